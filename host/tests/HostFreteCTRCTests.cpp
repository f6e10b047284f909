// The billing clerk of company 1 generates the road freight bills of the billed load list
// 8850 in talvo-host through the loaded plug-in, on a virtual X display: "Faturamento" →
// the load list → its three invoices marked → "Gerar CTRC" → "Gerar Frete" with the
// cargo's kind and nature → the freight-bill list shows the three pending bills; the
// issued-invoice form's button then reads "CTRC".
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "database/demo/DemoTemplate.h"
#include "host/HostWindow.h"
#include "host/tests/ClerkDriver.h"
#include "host/tests/NotaFaturadaClerk.h"
#include "host/tests/VirtualDisplay.h"
#include "platform/db/Connection.h"
#include "platform/print/DialogoSetup.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"

namespace fs = std::filesystem;
using namespace host_test;

namespace {

constexpr const char* kPassword = "Senha-Dos-Fretes-CTRC-83";
constexpr const char* kRolePassword = "ROLE8CT9RC";

// Starts the host in SetUp and keeps it as a member, so both tests begin with a running desk of
// company 1 on a fresh demo copy, and the database can be read while the host is still up.
class HostFreteCTRC : public ::testing::Test {
protected:
  void SetUp() override {
    if (!VirtualDisplay::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
    dir_ = fs::temp_directory_path() / ("talvo-host-frete-ctrc-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_ = (dir_ / "talvo.db").string();
    database::CopyDemoDatabase(db_, {"DEMO", kPassword, kRolePassword});
    setenv("TALVO_ROLE_PASSWORD", kRolePassword, 1);
    options_.db = db_;
    options_.pluginDir = TALVO_BIN_DIR;
    options_.company = 1;
    // A host that does not start is a fatal failure in SetUp, and gtest then skips the test body,
    // so the tests use host_ without checking it.
    host_ = host::StartGraphical(options_, kPassword);
    ASSERT_NE(host_, nullptr);
  }
  void TearDown() override {
    // Must come before remove_all: the host works on the database inside that folder. After a
    // skipped SetUp the pointer is null and the reset does nothing.
    host_.reset();
    fs::remove_all(dir_);
  }
  // One line per freight bill, as number|state|invoice|price type|nature, read through a
  // connection of its own so that it shows what reached the file. The fixed order by number lets
  // the whole result be compared as one text; a bill whose invoice is missing would drop out of
  // the join and show up as a missing line.
  std::string Fretes() {
    auto c = db::Connection::OpenFile(db_);
    auto st = c->Prepare("SELECT F.NUMERO_CTRC, F.SITUACAO, N.NOTA_SAIDA, F.TIPO_PRECO, F.ID_NATUREZA_CARGA"
                         "  FROM TALVO_PEC.FRETE_CTRC F JOIN TALVO_MAT.NOTA_SAIDA N"
                         "    ON N.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA_SAIDA ORDER BY F.NUMERO_CTRC");
    std::string r;
    while (st.Step())
      r += st.Column(0).AsString() + "|" + st.Column(1).AsString() + "|" + st.Column(2).AsString() + "|" +
           st.Column(3).AsString() + "|" + st.Column(4).AsString() + "\n";
    return r;
  }
  fs::path dir_;
  std::string db_;
  host::Options options_;
  std::unique_ptr<host::GraphicalHost> host_;
};

}  // namespace

TEST_F(HostFreteCTRC, TheBilledInvoicesOfALoadListGetTheirFreightBillsFromTheIssuedInvoiceForm) {
  // Handlers are tied to window names, not to the order they are written in: the load list comes
  // first, then the issued invoices, the freight form and the bill list.
  Desk desk;
  std::string antes, depois;
  // Stays -1 if the bill list never opens, which differs from a list that opened with 0 rows.
  int listados = -1;
  desk.On("F_Faturamento", [&](QWidget* w) { AbreRomaneio(w, 8850); });
  desk.On("F_Fretes_CTRC", [&](QWidget* w) {
    auto* lista = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return lista->isActiveWindow(); });
    auto* grid = lista->Find<ui::DBGrid>("DBGrid1");
    grid->Flush();
    // Counted while the list is open and checked at the end, after the windows are gone.
    listados = grid->ViewRowCount();
    lista->windowHandle()->close();
  });
  desk.On("F_GerarFrete", [&](QWidget* w) {
    auto* gerar = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return gerar->isActiveWindow(); });
    // The company's freight comes from the orders: the kind and the nature are asked.
    auto* tipo = gerar->Find<ui::RadioGroup>("rgTipoFrete");
    tipo->SetItemIndex(0);
    auto* natureza = gerar->Find<ui::Edit>("edtNaturezaAuto");
    // The click gives the field the keyboard focus that the typed key needs. The "1" entered here
    // is the last column expected from Fretes().
    Click(natureza->Widget());
    Type(natureza->Widget(), "1");
    Click(gerar->Find<ui::SpeedButton>("SpeedButton1")->Widget());
  });
  desk.On("F_Nota_Faturada", [&](QWidget* w) {
    auto* notas = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return notas->isActiveWindow(); });
    auto* grid = notas->Find<ui::DBGrid>("DBGrid1");
    MarcaNotas(grid, {8851, 8852, 8853});
    auto* botao = notas->Find<ui::SpeedButton>("b_Exportacao_Frete");
    // Read before the click, since the same button carries a different caption once the bills
    // exist.
    antes = botao->Caption();
    // Created before the click so that it can notice the bill list both opening and closing.
    Shown fretes("F_Fretes_CTRC");
    Click(botao->Widget());
    // Being on top is not enough, as the invoice window is also on top before the freight form
    // appears; the wait needs the list to have come and gone as well.
    ASSERT_TRUE(WaitFor([&] { return fretes.CameAndWent() && OnTop(notas); }));
    Settle();
    depois = botao->Caption();
    notas->windowHandle()->close();
  });
  ASSERT_TRUE(ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Faturamento"));

  EXPECT_EQ(desk.Messages(), std::vector<std::string>{});
  EXPECT_EQ(antes, "Gerar CTRC");
  EXPECT_EQ(listados, 3);
  EXPECT_EQ(depois, "CTRC");
  // Invoices 8851 to 8853 carry the numbers 4351 to 4353 and get bills 1 to 3, one each, in state
  // P.
  EXPECT_EQ(Fretes(), "1|P|4351|1|1\n2|P|4352|1|1\n3|P|4353|1|1\n");
}

// The same clerk then opens "CTRC" → "Editar CTRC": bill 2 printed alone and cancelled; the three
// marked and "&Imprime" refuses the cancelled one by number and prints nothing; bills 1 and 3
// printed together; both released for emission.
TEST_F(HostFreteCTRC, TheBillsArePrintedAroundACancelledOneAndReleasedForEmission) {
  Desk desk;
  // rfind with position 0 tests the start of the text only. Questions beginning with "Deseja" get
  // "Sim"; other messages get the empty answer.
  desk.Answers([](const std::string& texto) { return texto.rfind("Deseja", 0) == 0 ? "Sim" : ""; });
  std::vector<print::Trabalho> jobs;
  // Jobs land in the vector instead of going to a printer. The delivery that was set before is
  // kept and put back at the end, because the lambda refers to the local jobs and must not be
  // called after the test.
  const print::EntregaFn anterior =
      print::DefineEntrega([&](const print::Trabalho& t, print::ImpressoraMatricial&) { jobs.push_back(t); });
  // Takes the print setup dialog and confirms it. Another window that lands here is reported by
  // class and, if it is a dialog, rejected so that the run can go on.
  desk.On("", [&](QWidget* w) {
    if (auto* setup = dynamic_cast<print::DialogoSetup*>(w)) {
      if (auto* preview = setup->findChild<QCheckBox*>()) preview->setChecked(false);
      // Chosen by caption, with the & of the shortcut, which is part of a Qt button's text.
      for (QPushButton* b : setup->findChildren<QPushButton*>())
        if (b->text() == "&Confirmar") Click(b);
      return;
    }
    ADD_FAILURE() << "unexpected window " << w->metaObject()->className();
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
  });
  std::string situacoes;
  // Counts the openings of the bill list: 1 is the one after generation, closed at once, and 2 the
  // one from "Editar CTRC", where the work is done. The invoice window's handler waits on the same
  // counter.
  int listas = 0;
  desk.On("F_Faturamento", [&](QWidget* w) { AbreRomaneio(w, 8850); });
  desk.On("F_GerarFrete", [&](QWidget* w) {
    auto* gerar = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return gerar->isActiveWindow(); });
    gerar->Find<ui::RadioGroup>("rgTipoFrete")->SetItemIndex(0);
    auto* natureza = gerar->Find<ui::Edit>("edtNaturezaAuto");
    Click(natureza->Widget());
    Type(natureza->Widget(), "1");
    Click(gerar->Find<ui::SpeedButton>("SpeedButton1")->Widget());
  });
  desk.On("F_Nota_Faturada_CTRC", [&](QWidget* w) {
    auto* opcoes = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return opcoes->isActiveWindow(); });
    opcoes->Find<ui::RadioGroup>("RadioGroup1")->SetItemIndex(0);  // "Editar CTRC"
    Click(opcoes->Find<ui::SpeedButton>("SpeedButton2")->Widget());
  });
  desk.On("F_Fretes_CTRC", [&](QWidget* w) {
    auto* lista = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return lista->isActiveWindow(); });
    if (++listas == 1) {  // the list the generation shows
      lista->windowHandle()->close();
      return;
    }
    auto* grid = lista->Find<ui::DBGrid>("DBGrid1");
    // Marks bills by number as a user would: a plain click on the first drops the former selection
    // and Ctrl+click adds the rest. For {1, 3} that is a click on bill 1, then Ctrl+click on bill
    // 3. The row is looked up afresh for each number, and r stays -1 when the bill is not listed.
    auto marca = [&](const std::vector<int>& numeros) {
      for (size_t i = 0; i < numeros.size(); ++i) {
        grid->Flush();
        int r = -1;
        for (int k = 0; k < grid->ViewRowCount(); ++k)
          if (grid->RecordOfViewRow(k).Value("NUMERO_CTRC").AsInteger() == numeros[i]) r = k;
        ASSERT_GE(r, 0) << "bill " << numeros[i] << " is not listed";
        QWidget* top = grid->Widget()->window();
        // The event goes to the top-level window, so the centre of the cell is mapped from the
        // grid's coordinates to that window's.
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, i ? Qt::ControlModifier : Qt::NoModifier,
                          grid->Widget()->mapTo(top, grid->CellRect(r, grid->Column(1)).center()));
        QApplication::processEvents();
      }
      WaitFor([&] { return grid->SelectedCount() == static_cast<int>(numeros.size()); });
    };
    // A button may bring up a dialog or a message; the next step waits until the list is on top
    // again.
    auto clica = [&](const char* botao) {
      Click(lista->Find<ui::SpeedButton>(botao)->Widget());
      WaitFor([&] { return OnTop(lista); });
      Settle();
    };
    marca({2});
    clica("B_Print");
    WaitFor([&] { return jobs.size() == 1; });
    // "Editar CTRC" lists every state: the printed bill 2 is cancelled.
    marca({2});
    clica("B_Cancela");
    marca({1, 2, 3});
    // Bill 2 is cancelled by now, so this print must add no job; the wait for a second job comes
    // only after bills 1 and 3 are printed.
    clica("B_Print");
    marca({1, 3});
    clica("B_Print");
    WaitFor([&] { return jobs.size() == 2; });
    marca({1, 3});
    clica("b_liberar_emissao");
    lista->windowHandle()->close();
  });
  desk.On("F_Nota_Faturada", [&](QWidget* w) {
    auto* notas = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return notas->isActiveWindow(); });
    MarcaNotas(notas->Find<ui::DBGrid>("DBGrid1"), {8851, 8852, 8853});
    auto* botao = notas->Find<ui::SpeedButton>("b_Exportacao_Frete");
    Click(botao->Widget());  // "Gerar CTRC"
    // The counter tells the two clicks apart: listas is 1 after the bills are generated and 2
    // after the editing list. Being on top makes sure that list has closed again.
    WaitFor([&] { return OnTop(notas) && listas == 1; });
    Settle();
    Click(botao->Widget());  // "CTRC"
    WaitFor([&] { return OnTop(notas) && listas == 2; });
    Settle();
    notas->windowHandle()->close();
  });
  ASSERT_TRUE(ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Faturamento"));
  print::DefineEntrega(anterior);

  // Exact content and order: one question for the cancelling, then one refusal naming bill 2. A
  // refusal for a different bill or an extra message would fail here.
  EXPECT_EQ(desk.Messages(), (std::vector<std::string>{"Deseja Realmente Cancelar o CTRC ???",
                                                       ui::MessageDisplayText(
                                                           "O CTRC 2 está cancelado!\rNenhum frete foi impresso.")}));
  ASSERT_EQ(jobs.size(), 2u);
  // One page per bill: bill 2 alone, then bills 1 and 3 together.
  EXPECT_EQ(jobs[0].paginas.size(), 1u);
  EXPECT_EQ(jobs[1].paginas.size(), 2u);
  EXPECT_EQ(jobs[1].titulo, "Emissão dos Fretes");
  auto c = db::Connection::OpenFile(db_);
  // The CASE turns the freight invoice's key into 0 or 1, so the check does not depend on which
  // number it was given.
  auto st = c->Prepare("SELECT NUMERO_CTRC, SITUACAO, LIBERADO, CASE WHEN SEQUENCIAL_NOTA_SAIDA_FRETE IS NULL THEN 0"
                       " ELSE 1 END FROM TALVO_PEC.FRETE_CTRC ORDER BY 1");
  while (st.Step())
    situacoes += st.Column(0).AsString() + "|" + st.Column(1).AsString() + "|" + st.Column(2).AsString() + "|" +
                 st.Column(3).AsString() + "\n";
  // Bills 1 and 3 end in state I, released and with a freight invoice. Bill 2 stays C with 0|0,
  // although it was printed before its cancelling and marked again in the refused print.
  EXPECT_EQ(situacoes, "1|I|1|1\n2|C|0|0\n3|I|1|1\n");
}
