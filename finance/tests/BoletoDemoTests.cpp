// The demo company's open titles all go through the slip run: every bank of
// the demo (001, 237, 341, 756) gives a slip the engine accepts.
#include <unistd.h>

#include <filesystem>

#include "finance/U_eDocImpressaoBoleto.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/tests/DemoSessionTest.h"
#include "foundation/U_TALVO.h"
#include "platform/slip/CodigoBarras.h"
#include "platform/ui/testing/ScreenTest.h"

namespace fs = std::filesystem;

namespace {

class BoletoDemo : public DemoSessionTest {};

}  // namespace

TEST_F(BoletoDemo, EveryOpenTitleOfTheDemoGetsItsSlip) {
  slip::Titulo::DefinePastaSaida(QString::fromStdString(dir_.string()));
  {
    auto* f = app->CreateForm<TF_eDocImpressaoBoleto>();
    std::vector<int64_t> titulos;
    db::Statement st = session_->Prepare(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER FROM TALVO_FIN.TITULO_RECEBER T JOIN TALVO_FIN.ESPECIE_COBRANCA E "
        "ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA WHERE E.TIPO = 'CO' AND T.DATA_BAIXA IS NULL");
    while (st.Step()) titulos.push_back(st.Column(0).AsInteger());
    st.Reset();
    ASSERT_GE(titulos.size(), 8u);
    LimpaClausulaIn(10);
    for (int64_t t : titulos) InsereClausulaIn(10, TVariant::Int(t));
    f->Faturamento = 1;
    EXPECT_TRUE(f->GerarBoleto("M", "I", 0, std::floor(session_->SysDate()), "", false, false, false));
    EXPECT_EQ(session_->QueryValue("SELECT COUNT(DISTINCT SEQUENCIAL_TITULO_RECEBER) FROM TALVO_FIN.TITULO_RECEBER_BOLETO")
                  .AsInteger(),
              static_cast<int64_t>(titulos.size()));
    db::Statement l = session_->Prepare("SELECT LINHA_DIGITAVEL_BOLETO FROM TALVO_FIN.TITULO_RECEBER WHERE "
                                       "LINHA_DIGITAVEL_BOLETO IS NOT NULL");
    int linhas = 0;
    while (l.Step()) {
      ++linhas;
      EXPECT_TRUE(slip::ValidaLinhaDigitavel(QString::fromStdString(l.Column(0).AsString())));
    }
    l.Reset();
    EXPECT_EQ(linhas, static_cast<int>(titulos.size()));
    EXPECT_EQ(session_->QueryValue("SELECT COUNT(DISTINCT SUBSTR(LINHA_DIGITAVEL_BOLETO, 1, 3)) FROM "
                                  "TALVO_FIN.TITULO_RECEBER").AsInteger(),
              4);
    ui::Free(f);
  }
  slip::Titulo::DefinePastaSaida(QString());
}
