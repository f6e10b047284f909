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

// The companies that e-mail their slips send one to every client they bill
// with a slip: a client without a financial address would end each "Envia"
// with "Falha no Envio dos Boletos!" although its slips were stored.
TEST_F(BoletoDemo, EveryClientBilledWithASlipHasAFinancialAddress) {
  std::string semEndereco;
  db::Statement st = session_->Prepare(
      "SELECT DISTINCT P.CODIGO_CLIENTE FROM TALVO_VEN.PEDIDO P"
      "  JOIN TALVO_FIN.PARAMETROS FP ON FP.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND FP.ENVIAR_EMAIL_BOLETO = 1"
      "  JOIN TALVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA AND E.TIPO = 'CO'"
      "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
      " WHERE P.SITUACAO = 'A' AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.ENTIDADE_EMAIL M"
      "                                         WHERE M.ID_ENTIDADE = C.ID_ENTIDADE AND M.TIPO_MAIL = 'FI')"
      " ORDER BY 1");
  while (st.Step()) semEndereco += (semEndereco.empty() ? "" : " ") + st.Column(0).AsString();
  st.Reset();
  EXPECT_EQ(semEndereco, "");
}
