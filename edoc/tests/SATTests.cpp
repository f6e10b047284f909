// CF-e SAT coupons through a loopback stand-in of the SAT's service: the
// creation checks, the send with its stored text, the offline query and the
// coupon row it rewrites only on change, cancellation, printing, the reply
// errors, the client's identification and the plain-letter replacement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edoc/U_SAT.h"
#include "edoc/tests/BaseEdocTeste.h"
#include "edoc/tests/FakeSatEndpoint.h"
#include "platform/net/Http.h"

namespace edoc::test {
namespace {

const ClienteSAT kCliente{"11222333000181", "LOJAS", "caixa4", "s3nh@-secreta"};
const char* const kChave = "CFe35261211222333000181599001234560000012345678";

class SATTests : public BaseEdocTeste {
protected:
  void SetUp() override {
    BaseEdocTeste::SetUp();
    Sql("INSERT INTO TALVO_PDV.PARAMETROS (CODIGO_EMPRESA, SAT_DELIMITADOR) VALUES (1, '|')");
    Sql("INSERT INTO TALVO_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, SAT_IP, SAT_PORTA, SAT_SERIE, FORMA_IMPRESSAO, "
        "NFCE_IMPRESSORA) VALUES (4, 1, '127.0.0.1', :porta, '900123', 'E', 'EPSON CX4')",
        {{"porta", std::to_string(sat_.port())}});
    Sql("INSERT INTO TALVO_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, SITUACAO) VALUES (800, 1, 4, 'P')");
  }
  std::string Coluna(const char* coluna) {
    const db::Value v = Valor(std::string("SELECT ") + coluna + " FROM TALVO_PDV.CUPOM WHERE ID_CUPOM = 800");
    return v.IsNull() ? "<null>" : v.AsString();
  }
  static std::string Mensagem(const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "<none>";
  }

  FakeSatEndpoint sat_;
};

TEST(SATReplaceCaracteres, AccentedLettersAndOrdinalSigns) {
  const struct {
    const char* de;
    const char* para;
  } casos[] = {
      {"Ação", "Acao"}, {"Nº 5ª", "N. 5."}, {"ÉÇÃÕÜ êîôû", "ECAOU eiou"}, {"sem acento 123", "sem acento 123"},
      {"", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(ReplaceCaracteres(c.de), c.para) << c.de;
}

TEST_F(SATTests, CreationRefusesAMissingAddressPortOrDelimiter) {
  const struct {
    const char* sql;
    const char* mensagem;
  } casos[] = {
      {"UPDATE TALVO_PDV.PDV SET SAT_IP = NULL",
       "Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT."},
      {"UPDATE TALVO_PDV.PDV SET SAT_IP = '127.0.0.1', SAT_PORTA = ' '",
       "Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT."},
      {"UPDATE TALVO_PDV.PDV SET SAT_PORTA = '1'",  // the next case's terminal has its port again
       nullptr},
      {"UPDATE TALVO_PDV.PARAMETROS SET SAT_DELIMITADOR = NULL",
       "O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado na "
       "talvo_pdv.parametros campo sat_delimitador."},
  };
  for (const auto& c : casos) {
    Sql(c.sql);
    const std::string m = Mensagem([] { TSAT sat(4, 800, nullptr, kCliente); });
    EXPECT_EQ(m, c.mensagem ? c.mensagem : "<none>") << c.sql;
  }
  EXPECT_EQ(Mensagem([] { TSAT sat(99, 800, nullptr, kCliente); }),
            "Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT.");
}

TEST_F(SATTests, QueryAuthorisedThenCancelledRewritesTheRowOnlyOnChange) {
  sat_.responder("/ManagerAPIWeb/nfce/consultaoffline",
                 std::string(kChave) + "|x|06000|y|2026-12-10|103015|123456|a|b|Autorizado|resto");
  TSAT sat(4, 800, nullptr, kCliente);
  TRetornoManager r;
  sat.ConsultarCFeSAT(r);
  EXPECT_EQ(r.situacao, "A");
  EXPECT_EQ(r.codigoRetorno, "100");
  EXPECT_EQ(r.descricaoRetorno, "Autorizado o uso da CFe pelo SAT.");
  EXPECT_EQ(r.numero_documento, "123456");
  EXPECT_EQ(r.chaveAcesso, kChave);
  EXPECT_EQ(sat.DataEmissao(), "10/12/2026");
  EXPECT_EQ(sat.descricao(), "Autorizado");
  EXPECT_EQ(Coluna("SITUACAO"), "A");
  EXPECT_EQ(Coluna("CHAVE_ACESSO"), kChave);
  EXPECT_EQ(Coluna("NUMERO_DOCUMENTO"), "123456");
  EXPECT_EQ(Coluna("SERIE_NFE"), "900123");
  EXPECT_EQ(Coluna("TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')"), "10/12/2026 10:30:15");

  const std::vector<SatRequest> pedidos = sat_.requests();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].method, "GET");
  EXPECT_EQ(pedidos[0].target, "/ManagerAPIWeb/nfce/consultaoffline?consulta=sat&filtro=idintegracao=800");
  EXPECT_EQ(pedidos[0].cookie, "ManagerAPIWeb=cnpj=11222333000181&grupo=LOJAS&usuario=caixa4&senha=s3nh@-secreta;");
  EXPECT_EQ(pedidos[0].headers.at("content-encoding"), "UFT-8");
  EXPECT_EQ(pedidos[0].headers.at("content-language"), "pt-br");

  // The same situation again: the row is left as it is.
  Sql("UPDATE TALVO_PDV.CUPOM SET NUMERO_DOCUMENTO = 1");
  sat.ConsultarCFeSAT(r);
  EXPECT_EQ(Coluna("NUMERO_DOCUMENTO"), "1");

  // Cancelled at the SAT: rewritten, the authorisation date kept.
  sat_.responder("/ManagerAPIWeb/nfce/consultaoffline",
                 std::string(kChave) + "|x|07000|y|20261211|090000|123456|a|b|Cancelado");
  TRetornoManager c;
  sat.ConsultarCFeSAT(c);
  EXPECT_EQ(c.situacao, "C");
  EXPECT_EQ(c.codigoRetorno, "101");
  EXPECT_EQ(c.descricaoRetorno, "Cancelamento Homologado pelo SAT.");
  EXPECT_EQ(Coluna("SITUACAO"), "C");
  EXPECT_EQ(Coluna("NUMERO_DOCUMENTO"), "123456");
  EXPECT_EQ(Coluna("TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')"), "10/12/2026 10:30:15");

  // Another status leaves result and row alone.
  sat_.responder("/ManagerAPIWeb/nfce/consultaoffline", std::string(kChave) + "|x|06098|y|20261211|0|9|a|b|Ocupado");
  TRetornoManager o;
  sat.ConsultarCFeSAT(o);
  EXPECT_EQ(o.situacao, "");
  EXPECT_EQ(Coluna("SITUACAO"), "C");
}

TEST_F(SATTests, QueryReplyErrors) {
  TSAT sat(4, 800, nullptr, kCliente);
  const struct {
    const char* resposta;
    const char* mensagem;
  } casos[] = {
      {"", "Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT"},
      {"nenhum registro foi encontrado", "O Cupom Consultado não foi encontrado no SAT."},
      {"sem delimitador algum",
       "O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está diferente do Delimitador "
       "configurado no NeverStop, por favor verifique."},
      {"EXCEPTION|EspdManSATException|SAT ocupado|tente de novo", " SAT ocupado|tente de novo"},
  };
  for (const auto& c : casos) {
    sat_.responder("/ManagerAPIWeb/nfce/consultaoffline", c.resposta);
    TRetornoManager r;
    EXPECT_EQ(Mensagem([&] { sat.ConsultarCFeSAT(r); }), c.mensagem) << c.resposta;
  }
  sat_.responder("/ManagerAPIWeb/nfce/consultaoffline", "Nenhum registro foi encontrado");
  TRetornoManager r;
  EXPECT_THROW(sat.ConsultarCFeSAT(r), TRegistroNaoEncontrado);
  EXPECT_EQ(Coluna("SITUACAO"), "P");
}

TEST_F(SATTests, SendStoresTheTextQueriesAndPrintsOnThePrinter) {
  sat_.responder("/ManagerAPIWeb/nfce/envia", std::string("777|") + kChave + "|06000|Emitido com sucesso");
  sat_.responder("/ManagerAPIWeb/nfce/consultaoffline", std::string(kChave) + "|x|06000|y|20261210|103015|42|a|b|ok");
  sat_.responder("/ManagerAPIWeb/nfce/imprime", "Impresso");
  const std::vector<std::string> texto = {"Formato=tx2", "IdIntegracao=800", "INCLUIR", "xNome_E04=José & Cia",
                                          "SALVAR"};
  TSAT sat(4, 800, nullptr, kCliente);
  TRetornoManager r;
  sat.EnviarTextoCFe(texto, r);
  EXPECT_EQ(sat.protocolo(), "777");
  EXPECT_EQ(r.situacao, "A");
  EXPECT_EQ(Coluna("TXT2"), "Formato=tx2\r\nIdIntegracao=800\r\nINCLUIR\r\nxNome_E04=José & Cia\r\nSALVAR");
  EXPECT_EQ(Coluna("SITUACAO"), "A");

  const std::vector<SatRequest> p = sat_.requests();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].method, "POST");
  EXPECT_EQ(p[0].path, "/ManagerAPIWeb/nfce/envia");
  EXPECT_EQ(p[0].body, net::EncodeQueryValue(Coluna("TXT2")));
  EXPECT_EQ(p[2].target, std::string("/ManagerAPIWeb/nfce/imprime?ChaveNota=") + kChave +
                             "&Url=0&ModoImpressao=impressora&Impressora=EPSON%20CX4&quantidade=1");
}

TEST_F(SATTests, SendRefusedStatusDelimiterAndEmptyReply) {
  const std::string prefixo = "Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\r";
  const struct {
    std::string resposta, mensagem;
  } casos[] = {
      {"777|KEY|06001|Codigo de ativacao invalido",
       "Problema ao Enviar CFe ao SAT: 777|KEY|06001|Codigo de ativacao invalido"},
      {"", "Problema ao Enviar CFe ao SAT: O retorno não foi preenchido pelo SAT"},
      {"777;KEY;06000",
       "O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está diferente do Delimitador "
       "configurado no NeverStop, por favor verifique."},
  };
  TSAT sat(4, 800, nullptr, kCliente);
  for (const auto& c : casos) {
    sat_.responder("/ManagerAPIWeb/nfce/envia", c.resposta);
    TRetornoManager r;
    EXPECT_EQ(Mensagem([&] { sat.EnviarTextoCFe({"INCLUIR", "SALVAR"}, r); }), prefixo + c.mensagem) << c.resposta;
    EXPECT_EQ(r.situacao, "");
  }
  // The text was stored before the reply was read; the coupon stays as it was.
  EXPECT_EQ(Coluna("TXT2"), "INCLUIR\r\nSALVAR");
  EXPECT_EQ(Coluna("SITUACAO"), "P");
  for (const SatRequest& p : sat_.requests()) EXPECT_EQ(p.path, "/ManagerAPIWeb/nfce/envia");
}

TEST_F(SATTests, CancelByKey) {
  sat_.responder("/ManagerAPIWeb/nfce/cancela", "55|07000|Cupom cancelado");
  TSAT sat(4, 800, nullptr, kCliente);
  TRetornoManager r = sat.CancelarCFESAT(kChave, "cliente desistiu");
  EXPECT_EQ(r.situacao, "C");
  EXPECT_EQ(r.descricaoRetorno, "|Cupom cancelado");
  const std::vector<SatRequest> p = sat_.requests();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].body, net::EncodeQueryValue(std::string("chavenota=") + kChave));

  sat_.responder("/ManagerAPIWeb/nfce/cancela", "55|07007|Prazo esgotado");
  r = sat.CancelarCFESAT(kChave, "");
  EXPECT_EQ(r.situacao, "");
  EXPECT_EQ(r.descricaoRetorno, "\r Problema ao Cancelar CFe pelo SAT. \r07007: |Prazo esgotado");
}

TEST_F(SATTests, PrintAsPdfAddressWithoutThePrinterMode) {
  Sql("UPDATE TALVO_PDV.PDV SET FORMA_IMPRESSAO = 'P'");
  sat_.responder("/ManagerAPIWeb/nfce/imprime", "http://127.0.0.1/pdf/cupom.pdf");
  TSAT sat(4, 800, nullptr, kCliente);
  EXPECT_EQ(sat.ImprimirCFE(kChave), "http://127.0.0.1/pdf/cupom.pdf");
  EXPECT_EQ(sat_.requests().at(0).target,
            std::string("/ManagerAPIWeb/nfce/imprime?ChaveNota=") + kChave + "&Url=1&ModoImpressao=PDF");
}

TEST_F(SATTests, AnUnreachableServiceNeverShowsThePassword) {
  int porta = 0;
  {
    FakeSatEndpoint fechado;
    porta = fechado.port();
  }
  Sql("UPDATE TALVO_PDV.PDV SET SAT_PORTA = :p", {{"p", std::to_string(porta)}});
  TSAT sat(4, 800, nullptr, kCliente);
  TRetornoManager r;
  const std::string m = Mensagem([&] { sat.EnviarTextoCFe({"INCLUIR", "SALVAR"}, r); });
  EXPECT_EQ(m.rfind("Ocorreu um erro ao enviar o CF-e ao SAT.", 0), 0u) << m;
  EXPECT_EQ(m.find("s3nh@"), std::string::npos) << m;
}

}  // namespace
}  // namespace edoc::test
