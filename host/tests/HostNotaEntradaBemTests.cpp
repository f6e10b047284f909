// A clerk in talvo-host on the demo database registers a fixed asset on a purchase invoice:
// "Notas Entrada" → "&Altera" on draft 6220 (category 1316, acquisitions under the asset control) →
// "Modifica" on its road scale → "Detalhes Item Entrada", tab "Patrimônio": the description, the
// category of 12,5 % (8 years, both locked), brand and model typed; "Gerar CIAP" with the unit ICMS
// of 1.176,00 and "Gerar Parcelas" give 48 instalments; "&Grava" stores the item with its asset.
// Runs on a virtual X display (Xvfb) with the real billing plug-in.
#include <gtest/gtest.h>
#include <unistd.h>
#include <QTabWidget>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "database/demo/DemoTemplate.h"
#include "host/HostWindow.h"
#include "host/tests/ClerkDriver.h"
#include "host/tests/NotaEntradaClerk.h"
#include "host/tests/VirtualDisplay.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Dos-Bens-7a41";
constexpr const char* kRolePassword = "ROLE7BENS41";

using host_test::Click;
using host_test::Desk;
using host_test::ShotPath;
using host_test::WaitFor;

// Accepts a child widget and works on its top-level window. Activation is granted asynchronously
// by the window system, so it waits up to 5000 ms; typing relies on the right window having the
// focus.
void Ativa(QWidget* w) {
  w = w->window();
  if (w->isActiveWindow()) return;
  w->activateWindow();
  WaitFor([w] { return w->isActiveWindow(); }, 5000);
}
// A missing control is recorded as a failure under its name and gives nullptr, so Digita and Clica
// skip the step instead of crashing.
QWidget* W(ui::Form& f, const char* nome) {
  auto* c = f.Find<ui::Control>(nome);
  EXPECT_NE(c, nullptr) << nome;
  return c ? c->Widget() : nullptr;
}
// Replaces the field's text but stays in it; callers follow with Sai when the next step depends on
// the value having been entered.
void Digita(ui::Form& f, const char* nome, const std::string& texto) {
  QWidget* w = W(f, nome);
  if (!w) return;
  Ativa(w);
  Click(w);
  // End comes first so that Shift+Home selects the whole line; from mid-text it would select only
  // what stands left of the cursor.
  QTest::keyClick(w->window()->windowHandle(), Qt::Key_End);
  QTest::keyClick(w->window()->windowHandle(), Qt::Key_Home, Qt::ShiftModifier);
  QTest::keyClick(w->window()->windowHandle(), Qt::Key_Delete);
  host_test::Type(w, QString::fromStdString(texto));
}
// Tab moves the focus on, so whatever the form does on leaving a field has run before the test
// reads or clicks further.
void Sai(ui::Form& f) {
  Ativa(&f);
  host_test::Key(&f, Qt::Key_Tab);
  host_test::Settle();
}
void Clica(ui::Form& f, const char* nome) {
  if (QWidget* w = W(f, nome)) {
    Ativa(w);
    Click(w);
  }
}
void Pagina(ui::Form& f, const char* controle, const char* pagina) {
  static_cast<QTabWidget*>(f.Find<ui::PageControl>(controle))->setCurrentWidget(f.Find<ui::TabSheet>(pagina));
  host_test::Settle();
}
// Adapts a step on a form to the widget callback Desk expects. The step is copied into the
// callback, but locals it captures by reference must outlive the desk's use of it.
Desk::Screen NaTela(std::function<void(ui::Form&)> passo) {
  return [passo](QWidget* w) {
    if (auto* f = dynamic_cast<ui::Form*>(w)) passo(*f);
    else ADD_FAILURE() << "not a form: " << w->objectName().toStdString();
  };
}
std::string Todas(const Desk& desk) {
  std::string s;
  for (const auto& m : desk.Messages()) s += "  «" + m + "»\n";
  return s;
}

class HostNotaEntradaBem : public host_test::nota_entrada::Balcao {
protected:
  HostNotaEntradaBem() : Balcao("talvo-host-nota-entrada-bem", kPassword, kRolePassword) {}
};

}  // namespace

// The screens are scripted before the host starts, innermost first: the list opens the invoice,
// which opens the item. The steps store what they see in locals, checked once all screens have
// closed.
TEST_F(HostNotaEntradaBem, AnAssetItemOfADemoDraftRegistersItsAssetWith48CiapInstalments) {
  Desk balcao;
  // A match at position 0 makes this a prefix test, so the rest of the prompt may vary.
  balcao.Answers([](const std::string& texto) { return texto.rfind("Dados alterados", 0) == 0 ? "Não" : ""; });
  std::string vida, taxa, modelo;
  bool vidaTravada = false;
  // Stays -1 when the grid has no data set, which tells that case from an empty one with 0 rows.
  int parcelas = -1;
  balcao.On("F_Nota_Entrada_Detalhe_Novo", NaTela([&](ui::Form& f) {
    WaitFor([&] { return f.isActiveWindow(); });
    Clica(f, "b_modifica_item");
    host_test::Settle();
    Clica(f, "B_Sair");
  }));
  balcao.On("F_Nota_Entrada_Detalhe_Item_Novo", NaTela([&](ui::Form& i) {
    WaitFor([&] { return i.isActiveWindow(); });
    Pagina(i, "PageControl1", "TabSheet1");
    Digita(i, "DBEdit21", "BALANÇA RODOVIÁRIA 80 T");
    Digita(i, "DBEdit22", "131601");
    // Life and rate are never typed: they are read after the category is left, and 8 years
    // corresponds to 100 / 8 = 12,5 %.
    Sai(i);
    Pagina(i, "pcPatrimonio", "TabSheet4");
    vida = i.Find<ui::DBEdit>("DBEdit27")->Text();
    taxa = i.Find<ui::DBEdit>("DBEdit31")->Text();
    vidaTravada = !i.Find<ui::DBEdit>("DBEdit27")->Enabled();
    Digita(i, "DBEdit25", "1");
    Sai(i);
    // The typed 1 is not the stored key; the saved asset is expected with ID_MODELO_BEM 131601.
    Digita(i, "DBEdit24", "1");
    Sai(i);
    modelo = i.Find<ui::DBEdit>("DBEditDescModelo")->Text();
    Clica(i, "cbGerarCIAP");
    host_test::Settle();
    Digita(i, "DBValorCredito", "1176");
    // The credit is left before the instalments are generated from it.
    Sai(i);
    Clica(i, "bGerarParcelas");
    host_test::Settle();
    Pagina(i, "pcPatrimonio", "tsCiap");
    // Counts the instalments on screen before saving; the stored rows are counted separately at
    // the end.
    auto* grade = i.Find<ui::DBGrid>("cxgCiap");
    parcelas = grade && grade->DataSource() && grade->DataSource()->GetDataSet()
                   ? grade->DataSource()->GetDataSet()->RecordCount()
                   : -1;
    EXPECT_TRUE(ui::GrabToPng(&i, ShotPath("host-nota-entrada-item-patrimonio")));
    Clica(i, "B_Grava");
  }));
  bool abriu = false;
  balcao.On("F_Nota_Entrada_Novo", NaTela([&](ui::Form& l) {
    // Set before any check that could end this step early, so a false value means the list never
    // opened.
    abriu = true;
    WaitFor([&] { return l.isActiveWindow(); });
    auto* v = l.Find<ui::GridView>("view_NotasEntrada");
    db::DataSet* q = v && v->DataSource() ? v->DataSource()->GetDataSet() : nullptr;
    ASSERT_NE(q, nullptr);
    // Locates by the internal sequence 131622, not by the invoice number 6220.
    ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(131622)));
    Clica(l, "B_Altera");
    Clica(l, "B_Sair");
  }));
  host_ = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host_, nullptr);
  ASSERT_TRUE(host_test::ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Notas Entrada"));
  // The flag is raised while the list is still open, so the wait also needs every modal window
  // gone; otherwise the captured values would be read too early.
  WaitFor([&] { return abriu && !QApplication::activeModalWidget(); });
  ASSERT_TRUE(abriu) << "Notas Entrada did not open";
  EXPECT_EQ(vida, "8") << Todas(balcao);
  // Looks only for the digits 12, leaving the display format of the decimals open.
  EXPECT_NE(taxa.find("12"), std::string::npos) << taxa;
  EXPECT_TRUE(vidaTravada);
  EXPECT_EQ(modelo, "Rodoviária 80 t");
  EXPECT_EQ(parcelas, 48) << Todas(balcao);
  // Closing the host first makes the queries below check what it left in the database, not what
  // its screens held.
  host_.reset();
  auto c = Base();
  // Exactly 1 catches a missing asset as well as a duplicate.
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 131622"
                          " AND ID_CATEGORIA = 131601 AND VIDA_UTIL = 8 AND ID_MODELO_BEM = 131601"
                          " AND VALOR_BASE_CIAP = 1176 AND CODIGO_OBJETO_CUSTO = 54")
                .AsInteger(),
            1)
      << Todas(balcao);
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = 131622")
                .AsInteger(),
            48);
  // The count alone would miss wrong amounts: an even split is 1176 / 48 = 24,50 each, and the sum
  // must return the full credit.
  EXPECT_DOUBLE_EQ(c->QueryValue("SELECT SUM(VALOR) FROM TALVO_MAT.ITEM_ENTRADA_BEM_CIAP"
                                 " WHERE SEQUENCIAL_ITEM_ENTRADA = 131622")
                       .AsFloat(),
                   1176.0);
  EXPECT_EQ(c->QueryValue("SELECT DESCRICAO_BEM FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 131622")
                .AsString(),
            "BALANÇA RODOVIÁRIA 80 T");
}
