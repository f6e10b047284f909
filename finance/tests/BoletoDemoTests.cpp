// The demo company's open titles all go through the slip run: every bank of
// the demo (001, 237, 341, 756) gives a slip the engine accepts.
#include <unistd.h>

#include <filesystem>

#include "database/demo/DemoBuilder.h"
#include "finance/U_eDocImpressaoBoleto.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/slip/CodigoBarras.h"
#include "platform/ui/testing/ScreenTest.h"

namespace fs = std::filesystem;

namespace {

class BoletoDemo : public ui::testing::ScreenTest {};

}  // namespace

TEST_F(BoletoDemo, EveryOpenTitleOfTheDemoGetsItsSlip) {
  const fs::path dir = fs::temp_directory_path() / ("talvo-boleto-demo-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string arquivo = (dir / "demo.db").string();
  database::DemoCredentials cred;
  cred.password = "demo";
  cred.rolePassword = "papel";
  database::BuildDemoDatabase(arquivo, cred);
  auto session = db::Connection::OpenFile(arquivo);
  session->Login("DEMO", "demo");
  TDataModule_Library module;
  TDataModule_Library* antes = DataModule_Library;
  DataModule_Library = &module;
  module.Database1.AttachHandle(session.get());
  slip::Titulo::DefinePastaSaida(QString::fromStdString(dir.string()));
  {
    auto* f = app->CreateForm<TF_eDocImpressaoBoleto>();
    std::vector<int64_t> titulos;
    db::Statement st = session->Prepare(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER FROM TALVO_FIN.TITULO_RECEBER T JOIN TALVO_FIN.ESPECIE_COBRANCA E "
        "ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA WHERE E.TIPO = 'CO' AND T.DATA_BAIXA IS NULL");
    while (st.Step()) titulos.push_back(st.Column(0).AsInteger());
    st.Reset();
    ASSERT_GE(titulos.size(), 8u);
    LimpaClausulaIn(10);
    for (int64_t t : titulos) InsereClausulaIn(10, TVariant::Int(t));
    f->Faturamento = 1;
    EXPECT_TRUE(f->GerarBoleto("M", "I", 0, std::floor(session->SysDate()), "", false, false, false));
    EXPECT_EQ(session->QueryValue("SELECT COUNT(DISTINCT SEQUENCIAL_TITULO_RECEBER) FROM TALVO_FIN.TITULO_RECEBER_BOLETO")
                  .AsInteger(),
              static_cast<int64_t>(titulos.size()));
    db::Statement l = session->Prepare("SELECT LINHA_DIGITAVEL_BOLETO FROM TALVO_FIN.TITULO_RECEBER WHERE "
                                       "LINHA_DIGITAVEL_BOLETO IS NOT NULL");
    int linhas = 0;
    while (l.Step()) {
      ++linhas;
      EXPECT_TRUE(slip::ValidaLinhaDigitavel(QString::fromStdString(l.Column(0).AsString())));
    }
    l.Reset();
    EXPECT_EQ(linhas, static_cast<int>(titulos.size()));
    EXPECT_EQ(session->QueryValue("SELECT COUNT(DISTINCT SUBSTR(LINHA_DIGITAVEL_BOLETO, 1, 3)) FROM "
                                  "TALVO_FIN.TITULO_RECEBER").AsInteger(),
              4);
    ui::Free(f);
  }
  slip::Titulo::DefinePastaSaida(QString());
  module.Database1.DetachHandle();
  DataModule_Library = antes;
  session.reset();
  fs::remove_all(dir);
}
