// The demo after a load list's send: load list 3's carrier gets its e-mail
// from the carrier's template and client 1 its invoice's expedition file in
// its ";" layout, with the boxes read for the invoice's order.
#include <gtest/gtest.h>

#include "edoc/U_eDoc_ArquivoExpedicao.h"
#include "edoc/U_eDoc_Frame.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/db/Query.h"

namespace {

// Runs the two steps that follow a send over one demo invoice, 2003, and checks what each leaves
// in the notification tables. Executa opens the selection, passes it with a log callback to the
// given step and returns the log. The steps run one after the other on the same data, each with
// its own newly opened selection.
class EmailsAposEnvioDemo : public DemoSessionTest {
protected:
  // One SELECT serves both steps, so it has more columns than the id, situation and company that
  // the carrier mail is given in EmailTransportadoraTeste.
  std::string Executa(const std::function<void(db::Query&, const LogManager&)>& passo) {
    db::Query selecao(&DataModule_Library->Database1);
    selecao.SQL().SetText(
        "SELECT NF.ID_NOTA_FISCAL, NF.SITUACAO, NF.CODIGO_EMPRESA, NF.ID_ENTIDADE_DEST, NF.NOME_DEST, "
        "NF.NUMERO_DOCUMENTO, NS.SEQUENCIAL_PEDIDO FROM TALVO_NFE.NOTA_FISCAL NF "
        "JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL WHERE NF.ID_NOTA_FISCAL = 2003");
    selecao.Open();
    std::string log;
    passo(selecao, [&](const std::string& t, int cor) { log += (cor == clLogVermelho ? "[red] " : "") + t + "\n"; });
    return log;
  }
};

TEST_F(EmailsAposEnvioDemo, LoadListThreesCarrierAndClientOneGetTheirMessages) {
  const std::string transportadora =
      Executa([](db::Query& s, const LogManager& log) { EnviarEmailTransportadora(s, log); });
  EXPECT_NE(transportadora.find("E-mail do Romaneio (3) enviado para Transportadora (1)."), std::string::npos)
      << transportadora;
  // The plate is left open by the trailing %, while the count of 1 also rules out a second message
  // to this address.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO.NOTIFICACAO WHERE DESTINATARIO = 'logistica@rotapantanal.com.br' "
                  "AND ASSUNTO LIKE 'Carga do romaneio 3 - placa %'")
                .AsInteger(),
            1);

  const std::string expedicao = Executa([](db::Query& s, const LogManager& log) {
    ArquivoExpedicao(log, GetNomeDiretorioTemp()).EnviaArquivoExpedicao(s);
  });
  EXPECT_EQ(expedicao.find("[red]"), std::string::npos) << expedicao;
  // The attachment is found by the invoice id in CHAVE and by a file name built on the invoice
  // number, 7003.
  const std::string anexo =
      Valor("SELECT A.ANEXO FROM TALVO.NOTIFICACAO_ANEXO A JOIN TALVO.NOTIFICACAO N ON N.ID_NOTIFICACAO = A.ID_NOTIFICACAO "
            "WHERE N.CHAVE = '2003' AND A.NOME_ARQUIVO = 'EXPEDICAO_NF7003.txt'")
          .AsString();
  EXPECT_EQ(std::count(anexo.begin(), anexo.end(), '\n'), 3) << anexo;
  // The first field is the invoice number padded with zeros to nine digits: 7003 becomes
  // 000007003.
  EXPECT_EQ(anexo.rfind("000007003;", 0), 0u) << anexo;
  EXPECT_NE(anexo.find(";SERRA AZUL\r\n"), std::string::npos) << anexo;
}

}  // namespace
