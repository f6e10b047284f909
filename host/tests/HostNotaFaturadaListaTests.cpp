// The billing clerk of the Bralmira company (4, not a meat packer) prints the
// invoices of its truck (load list 72) from the issued-invoice list's "&Nota
// Fiscal" on a list-kind form, Calvestra's or Pastrilo's, in talvo-host on a
// virtual X display through the window system: "Faturamento" → the load list →
// the invoices marked → the first form's number → the printer's set-up; once
// the job went out the invoices are marked printed, keeping their numbers
// (under form control the forms' numbers go on the page only).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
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
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"

namespace fs = std::filesystem;
using namespace host_test;

namespace {

constexpr const char* kPassword = "Senha-Da-Lista-Bralmira-47";
constexpr const char* kRolePassword = "ROLE4L2ST8";

struct Caso {
  const char* exportacao;
  const char* trecho;  // a text of the form on the page (Calvestra: the first form's number)
  double primeiro, segundo;  // the invoices' numbers once printed
};

class HostNotaFaturadaLista : public ::testing::TestWithParam<Caso> {
protected:
  void SetUp() override {
    if (!VirtualDisplay::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
    dir_ = fs::temp_directory_path() / ("talvo-host-nota-lista-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_ = (dir_ / "talvo.db").string();
    database::CopyDemoDatabase(db_, {"DEMO", kPassword, kRolePassword});
    db::Connection::OpenFile(db_)->ExecuteWith("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_NOTA_SAIDA = :e",
                                               {{"e", GetParam().exportacao}});
    setenv("TALVO_ROLE_PASSWORD", kRolePassword, 1);
    options_.db = db_;
    options_.pluginDir = TALVO_BIN_DIR;
    options_.company = 4;
    host_ = host::StartGraphical(options_, kPassword);
    ASSERT_NE(host_, nullptr);
  }
  void TearDown() override {
    host_.reset();
    fs::remove_all(dir_);
  }
  std::pair<std::string, double> Le(int chave) {
    auto c = db::Connection::OpenFile(db_);
    auto st = c->Prepare("SELECT SITUACAO, NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k");
    st.Bind("k", db::Value(chave));
    if (!st.Step()) return {};
    return {st.Column(0).AsString(), st.Column(1).AsFloat()};
  }
  fs::path dir_;
  std::string db_;
  host::Options options_;
  std::unique_ptr<host::GraphicalHost> host_;
};

}  // namespace

TEST_P(HostNotaFaturadaLista, TheTrucksInvoicesPrintOnTheListKindFormFromTheIssuedInvoiceList) {
  const Caso& caso = GetParam();
  const fs::path pdf = dir_ / "notas.pdf";
  ASSERT_EQ(Le(2703).first, "G");
  ASSERT_EQ(Le(2704).first, "G");
  std::vector<print::Trabalho> jobs;
  int setups = 0;
  Desk desk;
  desk.On("", [&](QWidget* w) {
    if (auto* setup = dynamic_cast<print::DialogoSetup*>(w)) {
      ++setups;
      setup->findChild<QCheckBox*>()->setChecked(false);
      auto* destino = setup->findChild<QComboBox*>();
      destino->setCurrentIndex(destino->findText("Arquivo PDF"));
      setup->findChild<QLineEdit*>()->setText(QString::fromStdString(pdf.string()));
      for (QPushButton* b : setup->findChildren<QPushButton*>())
        if (b->text() == "&Confirmar") Click(b);
      return;
    }
    if (qobject_cast<QProgressDialog*>(w)) return;
    ADD_FAILURE() << "unexpected window " << w->metaObject()->className();
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
  });
  // The first form's number, as the form proposes it for the company.
  std::string proposto;
  desk.On("F_Numero_Nota", [&](QWidget* w) {
    auto* f = dynamic_cast<ui::Form*>(w);
    proposto = f->Find<ui::NumberEdit>("CurrencyEdit1")->Text();
    Click(f->Find<ui::SpeedButton>("B_OK")->Widget());
  });
  desk.On("F_Faturamento", [&](QWidget* w) { AbreRomaneio(w, 72); });
  desk.On("F_Nota_Faturada", [&](QWidget* w) {
    auto* notas = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return notas->isActiveWindow(); });
    auto* grid = notas->Find<ui::DBGrid>("DBGrid1");
    MarcaNotas(grid, {2703, 2704});
    const print::EntregaFn anterior = print::DefineEntrega([&](const print::Trabalho& t, print::ImpressoraMatricial& p) {
      jobs.push_back(t);
      p.EnviaSemPreview(t);
    });
    Click(notas->Find<ui::SpeedButton>("b_imprime_nota")->Widget());
    WaitFor([&] { return !jobs.empty(); });
    Settle();
    print::DefineEntrega(anterior);
    notas->windowHandle()->close();
  });
  ASSERT_TRUE(ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Faturamento"));

  EXPECT_EQ(desk.Messages(), std::vector<std::string>{});
  EXPECT_EQ(proposto, "1831");
  EXPECT_EQ(setups, 1) << "one set-up for the selection";
  ASSERT_EQ(jobs.size(), 1u) << "one job for the selection";
  EXPECT_EQ(jobs[0].geometria.linhas, 66);
  EXPECT_EQ(jobs[0].geometria.colunas, 80);
  const std::string texto = print::TextoGolden(jobs[0]);
  EXPECT_NE(texto.find(caso.trecho), std::string::npos) << texto;
  const auto primeira = Le(2703), segunda = Le(2704);
  EXPECT_EQ(primeira.first, "I");
  EXPECT_EQ(segunda.first, "I");
  EXPECT_EQ(primeira.second, caso.primeiro);
  EXPECT_EQ(segunda.second, caso.segundo);
}

INSTANTIATE_TEST_SUITE_P(Formularios, HostNotaFaturadaLista,
                         ::testing::Values(Caso{"ex_impressao_nota_saida_calvestra", "1831", 1833, 1834},
                                           Caso{"ex_impressao_nota_saida_pastrilo", "1834-1", 1833, 1834}),
                         [](const ::testing::TestParamInfo<Caso>& i) {
                           return std::string(i.param.exportacao).find("calvestra") != std::string::npos
                                      ? std::string("Calvestra")
                                      : std::string("Pastrilo");
                         });
