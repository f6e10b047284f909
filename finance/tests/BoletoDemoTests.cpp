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
  // Nor the billed notes whose open titles go by slip ("Envia" sends them): load list 61's notes
  // 4214 and 4215 were sent to clients without one, and the send ended "Falha no Envio dos Boletos!".
  std::string notas;
  db::Statement n = session_->Prepare(
      "SELECT DISTINCT T.CODIGO_CLIENTE FROM TALVO_FIN.TITULO_RECEBER T"
      "  JOIN TALVO_FIN.PARAMETROS FP ON FP.CODIGO_EMPRESA = T.CODIGO_EMPRESA AND FP.ENVIAR_EMAIL_BOLETO = 1"
      "  JOIN TALVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND E.TIPO = 'CO'"
      "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
      " WHERE T.DATA_BAIXA IS NULL AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.ENTIDADE_EMAIL M"
      "                                             WHERE M.ID_ENTIDADE = C.ID_ENTIDADE AND M.TIPO_MAIL = 'FI')"
      " ORDER BY 1");
  while (n.Step()) notas += (notas.empty() ? "" : " ") + n.Column(0).AsString();
  n.Reset();
  EXPECT_EQ(notas, "");
}

// "Envia" on load list 61's notes makes and e-mails their slips: each note's run answers true, so the
// manager logs no "Falha no Envio dos Boletos!" (notes 4214 and 4215 failed for want of an address).
TEST_F(BoletoDemo, TheSlipsOfLoadList61sNotesAreSent) {
  slip::Titulo::DefinePastaSaida(QString::fromStdString(dir_.string()));
  std::vector<int64_t> notas;
  db::Statement st = session_->Prepare(
      "SELECT DISTINCT R.SEQUENCIAL_NOTA_SAIDA FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R"
      "  JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"
      "  JOIN TALVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND E.TIPO = 'CO'"
      "  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA"
      "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
      " WHERE P.SEQUENCIAL_ROMANEIO = 61 AND T.DATA_BAIXA IS NULL ORDER BY 1");
  while (st.Step()) notas.push_back(st.Column(0).AsInteger());
  st.Reset();
  ASSERT_EQ(notas.size(), 6u);
  session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  for (int64_t nota : notas) {
    SCOPED_TRACE(nota);
    LimpaClausulaIn(9);
    InsereClausulaIn(9, TVariant::Int(nota));
    auto* f = app->CreateForm<TF_eDocImpressaoBoleto>();
    f->Imprimir = 0;
    EXPECT_TRUE(f->GerarBoleto("A", "N", 0, std::floor(session_->SysDate()), "", false, true, false));
    ui::Free(f);
  }
  slip::Titulo::DefinePastaSaida(QString());
}
