// The billing clerk of the Lindavar plant (company 15) prints the demo truck's
// invoices (load list 30) on the Belqui pre-printed form with the issued-invoice
// list's "&Nota Fiscal", in talvo-host on a virtual X display, through the
// window system: the first form's number, the printer's set-up for each
// invoice, the preview (whose print button the form keeps off) closed writes
// nothing; printed to a PDF file, the invoices take the form's numbers and are
// marked printed with their titles. Review pictures go to the review folder,
// or to docs/screens with TALVO_UPDATE_SCREENS=1.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <cctype>
#include <filesystem>
#include <fstream>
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
#include "platform/print/JanelaPreview.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"

namespace fs = std::filesystem;
using namespace host_test;

namespace {

constexpr const char* kPassword = "Senha-Da-Nota-Belqui-31";
constexpr const char* kRolePassword = "ROLE7B3NQ1";

QAction* MenuEntry(host::HostWindow& window, const QString& title) {
  for (QAction* a : window.ModulesMenu()->actions())
    if (a->text() == title) return a;
  return nullptr;
}

struct Nota {
  std::string situacao;
  double numero = 0;
  std::string titulo;
};

class HostNotaFaturadaImpressao : public ::testing::Test {
protected:
  void SetUp() override {
    if (!VirtualDisplay::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
    dir_ = fs::temp_directory_path() / ("talvo-host-nota-belqui-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_ = (dir_ / "talvo.db").string();
    database::CopyDemoDatabase(db_, {"DEMO", kPassword, kRolePassword});
    // The demo's switch of the invoice form (scripts/demo --nota-saida).
    db::Connection::OpenFile(db_)->Execute(
        "UPDATE TALVO.CONFIG_TALVO SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_belqui'");
    setenv("TALVO_ROLE_PASSWORD", kRolePassword, 1);
    options_.db = db_;
    options_.pluginDir = TALVO_BIN_DIR;
    options_.company = 15;
    host_ = host::StartGraphical(options_, kPassword);
    ASSERT_NE(host_, nullptr);
  }
  void TearDown() override {
    host_.reset();
    fs::remove_all(dir_);
  }

  Nota Le(int chave) {
    auto c = db::Connection::OpenFile(db_);
    auto st = c->Prepare(
        "SELECT N.SITUACAO, N.NOTA_SAIDA, MIN(T.NUMERO_TITULO) FROM TALVO_MAT.NOTA_SAIDA N"
        "  LEFT JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA = :k GROUP BY N.SITUACAO, N.NOTA_SAIDA");
    st.Bind("k", db::Value(chave));
    Nota n;
    if (st.Step()) n = {st.Column(0).AsString(), st.Column(1).AsFloat(), st.Column(2).AsString()};
    return n;
  }

  fs::path dir_;
  std::string db_;
  host::Options options_;
  std::unique_ptr<host::GraphicalHost> host_;
};

}  // namespace

TEST_F(HostNotaFaturadaImpressao, TheTrucksInvoicesPrintOnTheBelquiFormNumberedOnlyWhenTheyWentOut) {
  QAction* faturamento = MenuEntry(*host_->window, "Faturamento");
  ASSERT_NE(faturamento, nullptr);
  const fs::path pdf = dir_ / "notas-belqui.pdf";
  const Nota antes = Le(880301);
  ASSERT_EQ(antes.situacao, "G") << "the demo's invoice waits to be printed";

  bool preview = true;  // the clerk's choice in the set-up of this run
  int setups = 0, previews = 0;
  bool printButtonOff = false;
  std::vector<print::Trabalho> jobs;
  Desk desk;
  desk.On("", [&](QWidget* w) {
    if (auto* setup = dynamic_cast<print::DialogoSetup*>(w)) {
      ++setups;
      setup->findChild<QCheckBox*>()->setChecked(preview);
      if (!preview) {
        auto* destino = setup->findChild<QComboBox*>();
        destino->setCurrentIndex(destino->findText("Arquivo PDF"));
        setup->findChild<QLineEdit*>()->setText(QString::fromStdString(pdf.string()));
      }
      for (QPushButton* b : setup->findChildren<QPushButton*>())
        if (b->text() == "&Confirmar") Click(b);
      return;
    }
    if (auto* janela = dynamic_cast<print::JanelaPreview*>(w)) {
      ++previews;
      Settle();
      for (QPushButton* b : janela->findChildren<QPushButton*>())
        if (b->text() == "&Imprimir") printButtonOff = !b->isEnabled();
      if (previews == 1) { EXPECT_TRUE(ui::GrabToPng(janela, ShotPath("host-nota-fiscal-belqui-visualizacao"))); }
      for (QPushButton* b : janela->findChildren<QPushButton*>())
        if (b->text() == "&Fechar") Click(b);
      return;
    }
    if (qobject_cast<QProgressDialog*>(w)) return;  // pages on their way to the file
    ADD_FAILURE() << "unexpected window " << w->metaObject()->className();
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
  });
  // The first form's number: the one proposed, the company's next.
  std::string proposto;
  int numeros = 0;
  desk.On("F_Numero_Nota", [&](QWidget* w) {
    ++numeros;
    auto* f = dynamic_cast<ui::Form*>(w);
    proposto = f->Find<ui::NumberEdit>("CurrencyEdit1")->Text();
    Click(f->Find<ui::SpeedButton>("B_OK")->Widget());
  });
  desk.On("F_Faturamento", [&](QWidget* w) { AbreRomaneio(w, 30); });
  desk.On("F_Nota_Faturada", [&](QWidget* w) {
    auto* notas = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return notas->isActiveWindow(); });
    auto* grid = notas->Find<ui::DBGrid>("DBGrid1");
    auto* imprime = notas->Find<ui::SpeedButton>("b_imprime_nota")->Widget();
    auto marca = [&](const std::vector<int>& chaves) { MarcaNotas(grid, chaves); };
    // First to the preview, closed: nothing is written.
    marca({880301});
    EXPECT_TRUE(ui::GrabToPng(notas, ShotPath("host-nota-fiscal-belqui-lista")));
    Click(imprime);
    WaitFor([&] { return previews == 1; });
    // Then the two edible orders' invoices to the printer (a PDF file).
    preview = false;
    marca({880301, 880303});
    const print::EntregaFn anterior = print::DefineEntrega([&](const print::Trabalho& t, print::ImpressoraMatricial& p) {
      jobs.push_back(t);
      p.EnviaSemPreview(t);
    });
    Click(imprime);
    WaitFor([&] { return jobs.size() == 2; });
    print::DefineEntrega(anterior);
    notas->windowHandle()->close();
  });
  faturamento->trigger();

  EXPECT_EQ(desk.Messages(), std::vector<std::string>{});
  EXPECT_EQ(numeros, 2) << "the first form's number asked on each print";
  EXPECT_EQ(setups, 3) << "a set-up for each invoice";
  EXPECT_EQ(previews, 1);
  EXPECT_TRUE(printButtonOff) << "the form keeps the preview's print button off";
  // The company's next form number, past its highest printed one.
  EXPECT_EQ(proposto, "1604");

  // One job per invoice, in the invoices' number order, on the Belqui form with the truck's driver.
  ASSERT_EQ(jobs.size(), 2u);
  for (const print::Trabalho& t : jobs) {
    EXPECT_EQ(t.geometria.linhas, 100);
    EXPECT_EQ(t.geometria.colunas, 165);
    std::string texto = print::TextoGolden(t);
    for (char& ch : texto) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_NE(texto.find("CASA DE CARNES IVINHEMA"), std::string::npos) << texto;
    EXPECT_NE(texto.find("CARLOS PEREIRA"), std::string::npos) << texto;
  }
  std::ifstream arquivo(pdf, std::ios::binary);
  std::string inicio(4, '\0');
  arquivo.read(inicio.data(), 4);
  EXPECT_EQ(inicio, "%PDF");

  // After the preview nothing had changed; once out, the forms' numbers 1604 and 1605.
  const Nota primeira = Le(880301), terceira = Le(880303), segunda = Le(880302);
  EXPECT_EQ(primeira.situacao, "I");
  EXPECT_EQ(primeira.numero, 1604);
  EXPECT_EQ(primeira.titulo, "1604-1");
  EXPECT_EQ(terceira.situacao, "I");
  EXPECT_EQ(terceira.numero, 1605);
  EXPECT_EQ(terceira.titulo, "1605-1");
  EXPECT_EQ(segunda.situacao, "G") << "the invoice not chosen stays as it was";
  EXPECT_EQ(segunda.numero, 1602);
  EXPECT_EQ(segunda.titulo, "1602-1");
}
