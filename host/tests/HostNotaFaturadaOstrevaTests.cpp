// Ostreva's billing clerk (company 60) prints the demo truck's invoices (load
// list 8820) from the issued-invoice list's "&Nota Fiscal" on the Ostreva
// form, in talvo-host on a virtual X display through the window system:
// "Faturamento" -> the load list -> two invoices marked -> the first form's
// number -> the system print dialog. Cancelled, nothing prints and nothing is
// written; confirmed, one job of two pages goes out and both invoices are
// marked printed under the form's numbers.
#include <gtest/gtest.h>

#include <QAbstractPrintDialog>
#include <QDialog>
#include <QMouseEvent>
#include <QProgressDialog>
#include <filesystem>
#include <string>
#include <vector>

#include "database/demo/DemoTemplate.h"
#include "host/HostWindow.h"
#include "host/tests/ClerkDriver.h"
#include "host/tests/NotaFaturadaClerk.h"
#include "host/tests/VirtualDisplay.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"

namespace fs = std::filesystem;
using namespace host_test;

namespace {

constexpr const char* kPassword = "Senha-Das-Notas-Ostreva-60";
constexpr const char* kRolePassword = "ROLE6O8NS4";

struct Nota {
  std::string situacao;
  double numero = 0;
  bool dataImpressao = false;
};

class HostNotaFaturadaOstreva : public ::testing::Test {
protected:
  void SetUp() override {
    if (!VirtualDisplay::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
    dir_ = fs::temp_directory_path() / ("talvo-host-nota-ostreva-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_ = (dir_ / "talvo.db").string();
    database::CopyDemoDatabase(db_, {"DEMO", kPassword, kRolePassword});
    db::Connection::OpenFile(db_)->Execute(
        "UPDATE TALVO.CONFIG_TALVO SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_ostreva'");
    setenv("TALVO_ROLE_PASSWORD", kRolePassword, 1);
    options_.db = db_;
    options_.pluginDir = TALVO_BIN_DIR;
    options_.company = 60;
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
        "SELECT N.SITUACAO, N.NOTA_SAIDA, P.DATA_IMPRESSAO_NOTA FROM TALVO_MAT.NOTA_SAIDA N"
        "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO WHERE N.SEQUENCIAL_NOTA_SAIDA = :k");
    st.Bind("k", db::Value(chave));
    Nota n;
    if (st.Step()) n = {st.Column(0).AsString(), st.Column(1).AsFloat(), !st.Column(2).IsNull()};
    return n;
  }

  // One pass of the clerk: 881101 and 881102 marked and printed from the
  // list, the system print dialog confirmed or cancelled.
  void Imprime(bool confirma) {
    jobs_.clear();
    dialogos_ = 0;
    Desk desk;
    desk.On("", [&](QWidget* w) {
      if (auto* d = qobject_cast<QAbstractPrintDialog*>(w)) {
        ++dialogos_;
        Settle();
        if (confirma)
          d->accept();
        else
          d->reject();
        return;
      }
      if (qobject_cast<QProgressDialog*>(w)) return;
      ADD_FAILURE() << "unexpected window " << w->metaObject()->className();
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    });
    desk.On("F_Numero_Nota", [&](QWidget* w) {
      auto* f = dynamic_cast<ui::Form*>(w);
      proposto_ = f->Find<ui::NumberEdit>("CurrencyEdit1")->Text();
      Click(f->Find<ui::SpeedButton>("B_OK")->Widget());
    });
    desk.On("F_Faturamento", [&](QWidget* w) { AbreRomaneio(w, 8820); });
    desk.On("F_Nota_Faturada", [&](QWidget* w) {
      auto* notas = dynamic_cast<ui::Form*>(w);
      WaitFor([&] { return notas->isActiveWindow(); });
      auto* grid = notas->Find<ui::DBGrid>("DBGrid1");
      MarcaNotas(grid, {881101, 881102});
      // The job the printer would get, kept here instead.
      const print::EntregaFn anterior =
          print::DefineEntrega([&](const print::Trabalho& t, print::ImpressoraMatricial&) { jobs_.push_back(t); });
      Click(notas->Find<ui::SpeedButton>("b_imprime_nota")->Widget());
      WaitFor([&] { return dialogos_ == 1 && (!confirma || jobs_.size() == 1); });
      Settle();
      print::DefineEntrega(anterior);
      notas->windowHandle()->close();
    });
    ASSERT_TRUE(ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Faturamento"));
    EXPECT_EQ(desk.Messages(), std::vector<std::string>{});
  }

  fs::path dir_;
  std::string db_;
  host::Options options_;
  std::unique_ptr<host::GraphicalHost> host_;
  std::vector<print::Trabalho> jobs_;
  int dialogos_ = 0;
  std::string proposto_;
};

}  // namespace

TEST_F(HostNotaFaturadaOstreva, TheTrucksInvoicesPrintOnTheOstrevaFormAfterThePrintDialog) {
  for (int chave : {881101, 881102}) ASSERT_EQ(Le(chave).situacao, "G") << chave;

  // The print dialog cancelled: no job, nothing written.
  Imprime(false);
  EXPECT_EQ(dialogos_, 1);
  EXPECT_TRUE(jobs_.empty());
  for (int chave : {881101, 881102}) {
    EXPECT_EQ(Le(chave).situacao, "G") << chave;
    EXPECT_FALSE(Le(chave).dataImpressao) << chave;
  }

  // Confirmed: one job of two pages on the form's page, both invoices under the form's numbers.
  Imprime(true);
  EXPECT_EQ(dialogos_, 1);
  ASSERT_EQ(jobs_.size(), 1u) << "one job for the selection";
  EXPECT_EQ(jobs_[0].geometria.linhas, 72);
  EXPECT_EQ(jobs_[0].geometria.colunas, 170);
  ASSERT_EQ(jobs_[0].paginas.size(), 2u);
  EXPECT_NE(jobs_[0].paginas[0].Texto(26).find("NCM"), std::string::npos);
  const double primeiro = db::StrToFloat(proposto_);
  ASSERT_GT(primeiro, 0) << proposto_;
  const Nota a = Le(881101), b = Le(881102);
  EXPECT_EQ(a.situacao, "I");
  EXPECT_EQ(b.situacao, "I");
  EXPECT_EQ(a.numero, primeiro);
  EXPECT_EQ(b.numero, primeiro + 1);
  EXPECT_TRUE(a.dataImpressao);
  EXPECT_NE(jobs_[0].paginas[1].Texto(7).find(db::FormatFloat("000000", primeiro + 1)), std::string::npos);
}
