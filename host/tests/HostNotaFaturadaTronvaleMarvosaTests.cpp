// The billing clerks of the Tronvale (72) and Marvosa (71) plants print their
// trucks' invoices (load lists 8830 and 8831) from the issued-invoice list's
// "&Nota Fiscal" on their firms' forms, in talvo-host on a virtual X display
// through the window system: "Faturamento" -> the load list -> both invoices
// marked -> the first form's number -> the printer's set-up of each invoice.
// The first run closes each preview unprinted and nothing is written; the
// second sends each job to a PDF file and the invoices are marked printed in
// the plant's series, under the numbers they carry.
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
#include "platform/print/JanelaPreview.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"

namespace fs = std::filesystem;
using namespace host_test;

namespace {

constexpr const char* kPassword = "Senha-Das-Notas-Tronvale-71";
constexpr const char* kRolePassword = "ROLE7T2MV1";

struct Caso {
  const char* nome;
  const char* exportacao;
  int empresa, romaneio, chaves[2];
  double numeros[2];
  const char* serie;
  int linhas, colunas;
};

struct Nota {
  std::string situacao, serie;
  double numero = 0;
  bool dataImpressao = false;
};

class HostNotaFaturadaTronvaleMarvosa : public ::testing::TestWithParam<Caso> {
protected:
  void SetUp() override {
    if (!VirtualDisplay::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
    dir_ = fs::temp_directory_path() / ("talvo-host-nota-" + std::string(GetParam().nome) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_ = (dir_ / "talvo.db").string();
    database::CopyDemoDatabase(db_, {"DEMO", kPassword, kRolePassword});
    db::Connection::OpenFile(db_)->ExecuteWith("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_NOTA_SAIDA = :e",
                                               {{"e", GetParam().exportacao}});
    setenv("TALVO_ROLE_PASSWORD", kRolePassword, 1);
    options_.db = db_;
    options_.pluginDir = TALVO_BIN_DIR;
    options_.company = GetParam().empresa;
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
        "SELECT N.SITUACAO, N.SERIE, N.NOTA_SAIDA, P.DATA_IMPRESSAO_NOTA FROM TALVO_MAT.NOTA_SAIDA N"
        "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO WHERE N.SEQUENCIAL_NOTA_SAIDA = :k");
    st.Bind("k", db::Value(chave));
    Nota n;
    if (st.Step()) n = {st.Column(0).AsString(), st.Column(1).AsString(), st.Column(2).AsFloat(), !st.Column(3).IsNull()};
    return n;
  }

  // One pass of the clerk: the truck's invoices printed from the list; each
  // job previewed and closed, or sent to the PDF file.
  void Imprime(bool preview) {
    const Caso& caso = GetParam();
    const fs::path pdf = dir_ / "notas.pdf";
    jobs_.clear();
    setups_ = previews_ = 0;
    Desk desk;
    desk.On("", [&](QWidget* w) {
      if (auto* setup = dynamic_cast<print::DialogoSetup*>(w)) {
        ++setups_;
        // The run proposes the preview; the clerk's choice then stands for the run's later invoices.
        if (setups_ == 1) { EXPECT_TRUE(setup->findChild<QCheckBox*>()->isChecked()) << "the form proposes the preview"; }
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
        ++previews_;
        Settle();
        if (previews_ == 1) {
          EXPECT_TRUE(ui::GrabToPng(janela, ShotPath(std::string("host-nota-fiscal-") + caso.nome + "-visualizacao")));
        }
        for (QPushButton* b : janela->findChildren<QPushButton*>())
          if (b->text() == "&Fechar") Click(b);
        return;
      }
      if (qobject_cast<QProgressDialog*>(w)) return;
      ADD_FAILURE() << "unexpected window " << w->metaObject()->className();
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    });
    desk.On("F_Numero_Nota", [&](QWidget* w) {
      auto* f = dynamic_cast<ui::Form*>(w);
      Click(f->Find<ui::SpeedButton>("B_OK")->Widget());
    });
    desk.On("F_Faturamento", [&](QWidget* w) { AbreRomaneio(w, caso.romaneio); });
    desk.On("F_Nota_Faturada", [&](QWidget* w) {
      auto* notas = dynamic_cast<ui::Form*>(w);
      WaitFor([&] { return notas->isActiveWindow(); });
      auto* grid = notas->Find<ui::DBGrid>("DBGrid1");
      MarcaNotas(grid, {caso.chaves[0], caso.chaves[1]});
      // Without the preview each job goes to the file the set-up named; kept here as well.
      print::EntregaFn anterior;
      if (!preview)
        anterior = print::DefineEntrega([&](const print::Trabalho& t, print::ImpressoraMatricial& p) {
          jobs_.push_back(t);
          p.EnviaSemPreview(t);
        });
      Click(notas->Find<ui::SpeedButton>("b_imprime_nota")->Widget());
      WaitFor([&] { return preview ? previews_ == 2 : jobs_.size() == 2; });
      Settle();
      if (!preview) print::DefineEntrega(anterior);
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
  int setups_ = 0, previews_ = 0;
};

}  // namespace

TEST_P(HostNotaFaturadaTronvaleMarvosa, TheTrucksInvoicesPrintFromTheIssuedInvoiceListAndAreMarkedOnlyOnceTheyWentOut) {
  const Caso& caso = GetParam();
  for (int chave : caso.chaves) ASSERT_EQ(Le(chave).situacao, "G") << chave;

  // Previewed and closed: nothing written.
  Imprime(true);
  EXPECT_EQ(setups_, 2) << "a set-up for each invoice";
  EXPECT_EQ(previews_, 2);
  for (int chave : caso.chaves) {
    SCOPED_TRACE(chave);
    const Nota n = Le(chave);
    EXPECT_EQ(n.situacao, "G");
    EXPECT_FALSE(n.dataImpressao);
  }

  // Sent to the file: each invoice printed under its number, in the plant's series.
  Imprime(false);
  EXPECT_EQ(setups_, 2);
  ASSERT_EQ(jobs_.size(), 2u) << "a job for each invoice";
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(caso.chaves[i]);
    EXPECT_EQ(jobs_[i].geometria.linhas, caso.linhas);
    EXPECT_EQ(jobs_[i].geometria.colunas, caso.colunas);
    const Nota n = Le(caso.chaves[i]);
    EXPECT_EQ(n.situacao, "I");
    EXPECT_EQ(n.serie, caso.serie);
    EXPECT_EQ(n.numero, caso.numeros[i]);
    EXPECT_TRUE(n.dataImpressao);
  }
  EXPECT_EQ(jobs_[1].paginas.size(), 2u) << "the long invoice over two pages";
}

INSTANTIATE_TEST_SUITE_P(
    Formularios, HostNotaFaturadaTronvaleMarvosa,
    ::testing::Values(Caso{"tronvale", "ex_impressao_nota_saida_tronvale", 72, 8830, {881201, 881202}, {72001, 72002}, "2", 96, 175},
                      Caso{"marvosa", "ex_impressao_nota_saida_marvosa", 71, 8831, {881211, 881212}, {71001, 71002}, "3", 72, 83}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });
