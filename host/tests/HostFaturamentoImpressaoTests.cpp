// The billing clerk of company 1 prints, in talvo-host on a virtual X display and
// through the loaded plug-in, the duplicates and the dot-matrix bank slips of a range
// of load lists from "Faturamento": "D&uplicatas" and "&Boletos" ask the range in the
// print-parameter dialog, then the layout the configuration names (Dranvik's printer
// file, shown first a duplicate a page) and the one the bank names (Bradesco's form) print
// the range's titles.
#include <gtest/gtest.h>

#include <sstream>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <filesystem>
#include <string>
#include <vector>

#include "database/demo/DemoTemplate.h"
#include "host/tests/DemoDoTeste.h"
#include "host/HostWindow.h"
#include "host/tests/ClerkDriver.h"
#include "host/tests/NotaFaturadaClerk.h"
#include "host/tests/VirtualDisplay.h"
#include "platform/db/Connection.h"
#include "platform/print/DialogoSetup.h"
#include "platform/print/EnvioBruto.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"

namespace fs = std::filesystem;
using namespace host_test;

namespace {

constexpr const char* kPassword = "Senha-Das-Duplicatas-61";
constexpr const char* kRolePassword = "ROLE4DUP61B";

QAction* MenuEntry(host::HostWindow& window, const QString& title) {
  for (QAction* a : window.ModulesMenu()->actions())
    if (a->text() == title) return a;
  return nullptr;
}

class HostFaturamentoImpressao : public ::testing::Test {
protected:
  void SetUp() override {
    if (!VirtualDisplay::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
    dir_ = fs::temp_directory_path() / ("talvo-host-faturamento-impressao-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    base_ = host_test::AbreDemoDoTeste(dir_, {"DEMO", kPassword, kRolePassword}, options_);
    setenv("TALVO_ROLE_PASSWORD", kRolePassword, 1);
    options_.pluginDir = TALVO_BIN_DIR;
    options_.company = 1;
    host_ = host::StartGraphical(options_, kPassword);
    ASSERT_NE(host_, nullptr);
  }
  void TearDown() override {
    host_.reset();
    base_.reset();
    fs::remove_all(dir_);
  }

  // Load list 61's titles: number, printed-duplicate state, slip number and
  // whether a digitable line is stored ("L").
  std::vector<std::string> Titulos() {
    auto st = base_->Prepare(
        "SELECT T.NUMERO_TITULO, T.SITUACAO_DUPLICATA, T.NUMERO_TITULO_BANCO, T.LINHA_DIGITAVEL_BOLETO"
        "  FROM TALVO_FIN.TITULO_RECEBER T"
        "  JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA"
        " WHERE N.SEQUENCIAL_ROMANEIO = 61 AND N.SITUACAO IN ('G', 'I') ORDER BY T.NUMERO_TITULO");
    std::vector<std::string> linhas;
    while (st.Step())
      linhas.push_back(st.Column(0).AsString() + " " + (st.Column(1).IsNull() ? "-" : st.Column(1).AsString()) + " " +
                       (st.Column(2).IsNull() ? "-" : st.Column(2).AsString()) + (st.Column(3).IsNull() ? "" : " L"));
    return linhas;
  }

  fs::path dir_;
  std::unique_ptr<db::Connection> base_;  // the test's own demo, on the run's back-end
  host::Options options_;
  std::unique_ptr<host::GraphicalHost> host_;
};

}  // namespace

TEST_F(HostFaturamentoImpressao, TheDuplicatesAndSlipsOfARangeOfLoadListsPrintFromTheBillingScreen) {
  QAction* faturamento = MenuEntry(*host_->window, "Faturamento");
  ASSERT_NE(faturamento, nullptr);
  // The demo's slip run issued every open title's slip: one of them goes back to never issued,
  // so the run shows both roads.
  base_->Execute(
      "UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL, LINHA_DIGITAVEL_BOLETO = NULL"
      " WHERE NUMERO_TITULO = '4213-1'");
  const std::vector<std::string> antes = Titulos();
  ASSERT_FALSE(antes.empty()) << "the demo's load list 61 has titles";

  std::vector<std::string> arquivos;  // the duplicates' printer files as they went out
  const print::EnvioBrutoFn envioAnterior =
      print::DefineEnvioBruto([&](const std::string& bytes, const print::DestinoBruto&) { arquivos.push_back(bytes); });
  // The jobs: the duplicates' pages on screen, printed from there as the preview's print button
  // does, and the slips'.
  std::vector<print::Trabalho> paginasDuplicatas, trabalhos;
  const print::EntregaFn entregaAnterior =
      print::DefineEntrega([&](const print::Trabalho& t, print::ImpressoraMatricial& p) {
        if (t.titulo == "Duplicatas") {
          paginasDuplicatas.push_back(t);
          if (t.preview) p.EnviaSemPreview(t);
          return;
        }
        trabalhos.push_back(t);
      });

  Desk desk;
  int setups = 0;
  desk.On("", [&](QWidget* w) {
    if (auto* setup = dynamic_cast<print::DialogoSetup*>(w)) {
      ++setups;
      if (auto* preview = setup->findChild<QCheckBox*>()) preview->setChecked(false);
      for (QPushButton* b : setup->findChildren<QPushButton*>())
        if (b->text() == "&Confirmar") Click(b);
      return;
    }
    ADD_FAILURE() << "unexpected window " << w->metaObject()->className();
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
  });
  // The range, and for the slips the first slip number twice and the bank, typed as a clerk does.
  int dialogos = 0;
  bool boletosVisiveis[2] = {true, false};
  desk.On("F_Faturamento_Impressao_Parametros", [&](QWidget* w) {
    auto* p = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return p->isActiveWindow(); }, 2000);
    auto campo = [&](const char* nome, const char* texto) {
      auto* e = p->Find<ui::NumberEdit>(nome);
      Click(e->Widget());
      Key(e->Widget(), Qt::Key_End);
      for (int i = 0; i < 12; ++i) Key(e->Widget(), Qt::Key_Backspace);
      Type(e->Widget(), texto);
    };
    const bool boletos = p->Find<ui::NumberEdit>("boleto_1")->Visible();
    if (dialogos < 2) boletosVisiveis[dialogos] = boletos;
    ++dialogos;
    campo("Romaneio_Inicial", "61");
    campo("Romaneio_Final", "61");
    if (boletos) {
      campo("boleto_1", "19");
      campo("boleto_2", "19");
      campo("CurrencyEdit1", "237");
    }
    EXPECT_TRUE(ui::GrabToPng(p, ShotPath(boletos ? "host-faturamento-boletos-intervalo"
                                                  : "host-faturamento-duplicatas-intervalo")));
    Click(p->Find<ui::SpeedButton>("B_OK")->Widget());
  });
  desk.On("F_Faturamento", [&](QWidget* w) {
    auto* billing = dynamic_cast<ui::Form*>(w);
    billing->resize(1180, 720);
    WaitFor([&] { return billing->isActiveWindow(); });
    Click(billing->Find<ui::SpeedButton>("b_duplicatas")->Widget());
    WaitFor([&] { return !arquivos.empty() && QApplication::activeModalWidget() == billing; });
    Settle();  // the desk sees the dialog hidden before it comes up again
    Click(billing->Find<ui::SpeedButton>("b_boletos")->Widget());
    WaitFor([&] { return !trabalhos.empty() && QApplication::activeModalWidget() == billing; });
    billing->Close();
  });
  faturamento->trigger();
  print::DefineEnvioBruto(envioAnterior);
  print::DefineEntrega(entregaAnterior);

  EXPECT_EQ(desk.Messages(), std::vector<std::string>{});
  EXPECT_EQ(dialogos, 2);
  EXPECT_FALSE(boletosVisiveis[0]) << "the duplicates ask the range only";
  EXPECT_TRUE(boletosVisiveis[1]) << "the slips ask the first number and the bank";

  // Dranvik's printer file, shown first a duplicate a page: a block per open title of the range's invoices.
  ASSERT_EQ(paginasDuplicatas.size(), 1u);
  EXPECT_TRUE(paginasDuplicatas[0].preview);
  EXPECT_EQ(paginasDuplicatas[0].paginas.size(), antes.size());
  ASSERT_EQ(arquivos.size(), 1u);
  const std::string& dup = arquivos[0];
  for (const char* titulo : {"4210-1", "4210-2", "4213-1", "4215-2"})
    EXPECT_NE(dup.find(titulo), std::string::npos) << titulo << " in\n" << dup;

  // Bradesco's form: one job, a page per title, numbered on from the first number typed.
  ASSERT_EQ(trabalhos.size(), 1u);
  EXPECT_GE(setups, 1);
  const std::string slips = print::TextoGolden(trabalhos[0]);
  EXPECT_NE(slips.find("4213-1"), std::string::npos) << slips;

  EXPECT_EQ(trabalhos[0].paginas.size(), antes.size());
  // Every title of the range is marked as having its duplicate printed; a
  // title whose slip was issued keeps its number and line, the others are
  // numbered on from the first number typed, in title order.
  std::vector<std::string> esperado;
  int proximo = 19;
  for (const std::string& a : antes) {
    std::istringstream campos(a);
    std::string titulo, duplicata, numero, linha;
    campos >> titulo >> duplicata >> numero >> linha;
    if (numero == "-" && linha.empty()) numero = std::to_string(proximo++);
    esperado.push_back(titulo + " I " + numero + (linha.empty() ? "" : " L"));
  }
  EXPECT_GT(proximo, 19) << "some titles of the range had no slip yet";
  EXPECT_NE(antes, esperado) << "the demo's titles wait for their duplicates and slips";
  EXPECT_EQ(Titulos(), esperado);
}

// "<Todos>" over every load list: company 1's slips only, each bank's on its form and,
// printed to PDF as the set-up offers it, each bank's in a file of its own.
TEST_F(HostFaturamentoImpressao, ASlipRunOverEveryLoadListPrintsTheCompanysSlipsABankAFile) {
  QAction* faturamento = MenuEntry(*host_->window, "Faturamento");
  ASSERT_NE(faturamento, nullptr);
  // Company 1 collects load list 66's invoice through Banco do Brasil: two banks in the run,
  // beside company 2's Banco do Brasil slips of load list 62.
  base_->Execute(
      "UPDATE TALVO_FIN.TITULO_RECEBER SET CODIGO_BANCO = 1 WHERE NUMERO_TITULO IN ('4301-1', '4301-2')");
  const fs::path pdf = dir_ / "boletos.pdf";
  std::vector<std::string> propostos;  // the file each bank's set-up offered
  std::vector<print::Trabalho> trabalhos;
  std::vector<std::string> arquivos;
  const print::EntregaFn entregaAnterior =
      print::DefineEntrega([&](const print::Trabalho& t, print::ImpressoraMatricial& p) {
        trabalhos.push_back(t);
        arquivos.push_back(p.ArquivoPdf);
        p.EnviaSemPreview(t);
      });
  Desk desk;
  desk.On("", [&](QWidget* w) {
    if (auto* setup = dynamic_cast<print::DialogoSetup*>(w)) {
      auto* arquivo = setup->findChild<QLineEdit*>();
      propostos.push_back(arquivo->text().toStdString());
      if (auto* preview = setup->findChild<QCheckBox*>()) preview->setChecked(false);
      if (propostos.size() == 1) {
        auto* destino = setup->findChild<QComboBox*>();
        destino->setCurrentIndex(destino->findText("Arquivo PDF"));
        arquivo->setText(QString::fromStdString(pdf.string()));
      }
      for (QPushButton* b : setup->findChildren<QPushButton*>())
        if (b->text() == "&Confirmar") Click(b);
      return;
    }
    if (qobject_cast<QProgressDialog*>(w)) return;  // pages on their way to the file
    ADD_FAILURE() << "unexpected window " << w->metaObject()->className();
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
  });
  desk.On("F_Faturamento_Impressao_Parametros", [&](QWidget* w) {
    auto* p = dynamic_cast<ui::Form*>(w);
    EXPECT_TRUE(WaitFor([&] { return p->isActiveWindow(); }, 2000));
    auto campo = [&](const char* nome, const char* texto) {
      auto* e = p->Find<ui::NumberEdit>(nome);
      Click(e->Widget());
      Key(e->Widget(), Qt::Key_End);
      for (int i = 0; i < 12; ++i) Key(e->Widget(), Qt::Key_Backspace);
      Type(e->Widget(), texto);
    };
    campo("Romaneio_Inicial", "1");
    campo("Romaneio_Final", "99999");
    campo("boleto_1", "19");
    campo("boleto_2", "19");
    Click(p->Find<ui::SpeedButton>("B_OK")->Widget());
  });
  desk.On("F_Faturamento", [&](QWidget* w) {
    auto* billing = dynamic_cast<ui::Form*>(w);
    EXPECT_TRUE(WaitFor([&] { return billing->isActiveWindow(); }));
    Click(billing->Find<ui::SpeedButton>("b_boletos")->Widget());
    EXPECT_TRUE(WaitFor([&] { return trabalhos.size() >= 2 && QApplication::activeModalWidget() == billing; }));
    billing->Close();
  });
  faturamento->trigger();
  print::DefineEntrega(entregaAnterior);

  // The run ends telling where the slips went.
  EXPECT_EQ(desk.Messages(), std::vector<std::string>{"Boletos gravados nos arquivos:\n" + pdf.string() + "\n" +
                                                       (dir_ / "boletos-237.pdf").string()});
  ASSERT_EQ(trabalhos.size(), 2u) << "a job per bank of company 1's titles";
  const std::string bb = print::TextoGolden(trabalhos[0]), bradesco = print::TextoGolden(trabalhos[1]);
  EXPECT_NE(bb.find("4301-1"), std::string::npos) << bb;
  EXPECT_NE(bradesco.find("4213-1"), std::string::npos) << bradesco;
  for (const std::string& texto : {bb, bradesco}) {
    EXPECT_EQ(texto.find("7051"), std::string::npos) << "company 2's slip in company 1's run:\n" << texto;
    EXPECT_EQ(texto.find("4211-"), std::string::npos) << "a cancelled invoice's slip:\n" << texto;
  }
  ASSERT_EQ(propostos.size(), 2u);
  EXPECT_EQ(propostos[1], (dir_ / "boletos-237.pdf").string()) << "the second bank's set-up offers a file of its own";
  EXPECT_EQ(arquivos, (std::vector<std::string>{pdf.string(), (dir_ / "boletos-237.pdf").string()}));
  for (const std::string& a : arquivos) EXPECT_GT(fs::file_size(a), 0u) << a;
  EXPECT_EQ(base_->QueryValue("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE '7051-%'"
                          " AND SITUACAO = 'I'").AsInteger(),
            0)
      << "company 2's titles stay as they were";
}

// The issued-invoice list's "&Boleto" lists the load list's live invoices: a cancelled
// and a denied invoice have no slip to print.
TEST_F(HostFaturamentoImpressao, TheInvoiceListsSlipDialogLeavesOutCancelledAndDeniedInvoices) {
  QAction* faturamento = MenuEntry(*host_->window, "Faturamento");
  ASSERT_NE(faturamento, nullptr);
  // The billing screen lists today's load lists: load list 61 left three days ago.
  base_->Execute(
      "UPDATE TALVO_VEN.ROMANEIO SET DATA = (SELECT R.DATA FROM TALVO_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = 41),"
      " DATA_SAIDA = (SELECT R.DATA_SAIDA FROM TALVO_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = 41)"
      " WHERE SEQUENCIAL_ROMANEIO = 61");
  std::vector<std::string> listadas;
  Desk desk;
  desk.On("F_Faturamento", [&](QWidget* w) { AbreRomaneio(w, 61); });
  desk.On("F_Nota_Faturada", [&](QWidget* w) {
    auto* notas = dynamic_cast<ui::Form*>(w);
    EXPECT_TRUE(WaitFor([&] { return notas->isActiveWindow(); }));
    Click(notas->Find<ui::SpeedButton>("b_imprime_boleto")->Widget());
    EXPECT_TRUE(WaitFor([&] { return !listadas.empty() && OnTop(notas); }));
    notas->windowHandle()->close();
  });
  desk.On("F_Nota_Faturada_Detalhe_Impressao", [&](QWidget* w) {
    auto* d = dynamic_cast<ui::Form*>(w);
    EXPECT_TRUE(WaitFor([&] { return d->isActiveWindow(); }));
    auto* grid = d->Find<ui::DBGrid>("DBGrid1");
    grid->Flush();
    for (int r = 0; r < grid->ViewRowCount(); ++r)
      listadas.push_back(grid->RecordOfViewRow(r).Value("NOTA_SAIDA").AsString());
    if (listadas.empty()) listadas.push_back("(nenhuma)");
    Click(d->Find<ui::SpeedButton>("b_Sair")->Widget());
  });
  faturamento->trigger();
  EXPECT_EQ(desk.Messages(), std::vector<std::string>{});
  EXPECT_EQ(listadas, (std::vector<std::string>{"4210", "4213", "4214", "4215"}));
}
