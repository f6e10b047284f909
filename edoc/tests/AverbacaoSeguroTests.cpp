// The cargo-insurance endorsement client against a loopback stand-in of the insurer's
// SOAP service: which CT-e go and with which XML and credentials, the request's envelope
// and headers, the reply kinds (the incomplete ones among them), faults and the endpoint.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "edoc/U_AverbacaoSeguro.h"
#include "edoc/U_AverbacaoSeguroATM.h"
#include "edoc/tests/BaseEdocTeste.h"
#include "edoc/tests/FakeAverbacaoSeguro.h"

namespace edoc::test {
namespace {

// A complete acceptance: document fields directly under AVERBADO, date, time and number under
// PROTOCOLO. The parser test reads it as it is and the sending tests have the fake answer with it,
// so a changed value must be changed in the expectations of both.
const char* const kAverbado =
    "<Response><AVERBADO><NUMDOC>123</NUMDOC><SERIEDOC>1</SERIEDOC><FILIALDOC>01</FILIALDOC>"
    "<CNPJEMISSOR>11222333000181</CNPJEMISSOR><PROTOCOLO><DATA>19/12/2026</DATA><HORA>10:11:12</HORA>"
    "<PROTOCOLONUMERO>0601234</PROTOCOLONUMERO></PROTOCOLO></AVERBADO></Response>";

class AverbacaoSeguroTests : public BaseEdocTeste {
protected:
  // The base SetUp has to run first: it creates session_, which Sql() writes through, and attaches
  // it to the library's data module.
  void SetUp() override {
    BaseEdocTeste::SetUp();
    // The client takes its address from this variable. The port is known here because fake_ is a
    // member, built before SetUp runs; the final 1 overwrites a value already in the environment.
    setenv("TALVO_HOST_AVERBACAO_SEGURO", ("127.0.0.1:" + std::to_string(fake_.port())).c_str(), 1);
    // The password holds characters that XML text must escape, so the request test can see the
    // escaping. Insurer 2 has another code and user, so a request body shows which of the two rows
    // was chosen.
    Sql("INSERT INTO TALVO_FIS.SEGURADORA (ID_SEGURADORA, NOME, UTILIZA_WEB_SERVICE, CODIGO_ATM, USUARIO_WEB_SERVICE, "
        "SENHA_WEB_SERVICE) VALUES (1, 'SEGURADORA UM', 1, 'ATM-77', 'carreg', 'p@ss<&>w0rd')");
    Sql("INSERT INTO TALVO_FIS.SEGURADORA (ID_SEGURADORA, NOME, UTILIZA_WEB_SERVICE, CODIGO_ATM, USUARIO_WEB_SERVICE, "
        "SENHA_WEB_SERVICE) VALUES (2, 'SEGURADORA DOIS', 1, 'ATM-88', 'outro', 'outra')");
    // The authorised XML has a non-ASCII letter to make the change of encoding visible, and the
    // two documents have different root names, so a body shows which of them was sent.
    Sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, TIPO_CTE, SITUACAO, ARQUIVO_CTE, XML_CANCELAMENTO) VALUES "
        "(50, 0, 'A', '<cteProc>Transporte de carne bovina: São Paulo</cteProc>', '<procEventoCTe>cancelado</procEventoCTe>')");
    // The row that the sending tests rely on: insurer 1, responsible party 4, no endorsement
    // status yet. The tests below turn one of these conditions at a time against it.
    Seguro(501, 50, 1, 4, nullptr);
  }
  void TearDown() override {
    // The environment belongs to the process, not to the fixture: left set, it would point later
    // tests at a port whose listener is gone.
    unsetenv("TALVO_HOST_AVERBACAO_SEGURO");
    BaseEdocTeste::TearDown();
  }
  // A null situacao is bound as a database NULL, not as an empty text, so a row without a status
  // can be told from one with it.
  void Seguro(int id, int cte, int seguradora, int responsavel, const char* situacao) {
    Sql("INSERT INTO TALVO_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, ID_SEGURADORA, RESPONSAVEL_SEGURO, SITUACAO_AVERBACAO) "
        "VALUES (:id, :cte, :seg, :resp, :sit)",
        {{"id", id}, {"cte", cte}, {"seg", seguradora}, {"resp", responsavel},
         {"sit", situacao ? db::Value(std::string(situacao)) : db::Value()}});
  }
  FakeAverbacao fake_;
};

TEST(AverbacaoSeguroRetorno, ReplyKindsAndTheirFields) {
  const TXMLAverbacao a = LeRetornoAverbacao(kAverbado);
  EXPECT_EQ(a.tipoRetorno, TTipoRetorno::trAverbado);
  // The reply is kept whole and unchanged beside the parsed fields.
  EXPECT_EQ(a.XML, kAverbado);
  // Fields are joined with a separator so that a value landing in its neighbour's field also
  // fails, and the failure shows them side by side.
  EXPECT_EQ(a.NumDoc + "|" + a.SerieDoc + "|" + a.FilialDoc + "|" + a.CNPJEmissor, "123|1|01|11222333000181");
  EXPECT_EQ(a.DataAverbacao + " " + a.HoraAverbacao + " " + a.ProtocoloAverbacao, "19/12/2026 10:11:12 0601234");

  const TXMLAverbacao t = LeRetornoAverbacao(
      "<Response><TESTE><NUMDOC> 9 </NUMDOC><PROTOCOLO><PROTOCOLONUMERO>T-1</PROTOCOLONUMERO></PROTOCOLO></TESTE></Response>");
  EXPECT_EQ(t.tipoRetorno, TTipoRetorno::trTeste);
  EXPECT_EQ(t.NumDoc, " 9 ");  // node texts as they stand
  EXPECT_EQ(t.ProtocoloAverbacao, "T-1");
  EXPECT_EQ(t.DataAverbacao, "");  // no date: the caller stamps the server's

  const TXMLAverbacao e = LeRetornoAverbacao(
      "<Response><ERRO><NUMDOC>123</NUMDOC><ERRODETALHE><CODIGO>905</CODIGO><VALORENVIADO>10</VALORENVIADO>"
      "<VALORESPERADO>20</VALORESPERADO><LIMITE>5</LIMITE><DESCCOMPLETA>Valor acima do limite</DESCCOMPLETA>"
      "</ERRODETALHE></ERRO></Response>");
  EXPECT_EQ(e.tipoRetorno, TTipoRetorno::trErroAverbacao);
  // Code 905 stays an error, unlike 001 below, and its details fill the fields that tell sent,
  // expected and limit values apart.
  EXPECT_EQ(e.CodigoErro + "|" + e.ValorEnviado + "|" + e.ValorEsperado + "|" + e.Limite + "|" + e.DescCompletaErro,
            "905|10|20|5|Valor acima do limite");
  EXPECT_EQ(e.ProtocoloAverbacao, "");

  // "001": endorsed before; the protocol comes from the error details.
  const TXMLAverbacao j = LeRetornoAverbacao(
      "<Response><ERRO><NUMDOC>123</NUMDOC><ERRODETALHE><CODIGO>001</CODIGO><DESCCOMPLETA>Ja averbado</DESCCOMPLETA>"
      "<PROTOCOLO><DATA>18/12/2026</DATA><HORA>08:00:00</HORA><PROTOCOLONUMERO>0600001</PROTOCOLONUMERO></PROTOCOLO>"
      "</ERRODETALHE></ERRO></Response>");
  // An ERRO node with code 001 counts as endorsed. The code stays in CodigoErro, so a caller can
  // still tell a repeated endorsement from a first one.
  EXPECT_EQ(j.tipoRetorno, TTipoRetorno::trAverbado);
  EXPECT_EQ(j.CodigoErro, "001");
  EXPECT_EQ(j.DataAverbacao + " " + j.HoraAverbacao + " " + j.ProtocoloAverbacao, "18/12/2026 08:00:00 0600001");
}

TEST(AverbacaoSeguroRetorno, AnIncompleteReplyIsAnErrorSayingSo) {
  // Each reply is paired with the part of the message that names what is lacking. The parser is
  // expected to report the first gap by its node path, not with one general text.
  const struct {
    const char* resposta;
    const char* falta;
  } casos[] = {
      {"<Response><averbado>x</averbado></Response>", "falta o nó AVERBADO"},  // the kind by upper case, nodes as named
      {"<Response><AVERBADO><NUMDOC>1</NUMDOC></AVERBADO></Response>", "PROTOCOLO/PROTOCOLONUMERO de AVERBADO"},
      {"<Response><TESTE><PROTOCOLO><DATA>1</DATA></PROTOCOLO></TESTE></Response>", "PROTOCOLO/PROTOCOLONUMERO de TESTE"},
      {"<Response><ERRO><ERRODETALHE><DESCCOMPLETA>x</DESCCOMPLETA></ERRODETALHE></ERRO></Response>", "ERRODETALHE/CODIGO"},
      {"<Response><ERRO><ERRODETALHE><CODIGO>001</CODIGO></ERRODETALHE></ERRO></Response>", "do código 001"},
      {"<Response><OUTRO/></Response>", "falta o nó ERRO"},
      {"Servico indisponivel", "o texto não é XML"},
      {"", "o texto não é XML"},
  };
  // No exception is expected, not even for the empty text: the gap comes back as an error reply.
  // The raw text is kept for diagnosis and the protocol stays empty, so the result cannot pass for
  // an endorsement.
  for (const auto& c : casos) {
    const TXMLAverbacao r = LeRetornoAverbacao(c.resposta);
    EXPECT_EQ(r.tipoRetorno, TTipoRetorno::trErroAverbacao) << c.resposta;
    EXPECT_NE(r.DescCompletaErro.find("O retorno do serviço de averbação está incompleto"), std::string::npos) << c.resposta;
    EXPECT_NE(r.DescCompletaErro.find(c.falta), std::string::npos) << r.DescCompletaErro;
    EXPECT_EQ(r.XML, c.resposta);
    EXPECT_EQ(r.ProtocoloAverbacao, "");
  }
}

TEST_F(AverbacaoSeguroTests, OnlyANormalCTeWithAnIssuersLiveInsuranceRowIsSent) {
  // The first four cases find no row to send for, the last two find one whose insurer does not use
  // the service. A NULL flag counts the same as 0.
  const struct {
    const char* caso;
    const char* sql;
    TTipoRetorno tipo;
  } casos[] = {
      {"endorsement cancelled", "UPDATE TALVO_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'C'", TTipoRetorno::trNaoPossuiSeguradora},
      {"complement CT-e", "UPDATE TALVO_FIS.CTE SET TIPO_CTE = 1", TTipoRetorno::trNaoPossuiSeguradora},
      {"insured by the receiver", "UPDATE TALVO_FIS.CTE_SEGURO SET RESPONSAVEL_SEGURO = 2", TTipoRetorno::trNaoPossuiSeguradora},
      {"no insurance row", "DELETE FROM TALVO_FIS.CTE_SEGURO", TTipoRetorno::trNaoPossuiSeguradora},
      {"insurer without the service", "UPDATE TALVO_FIS.SEGURADORA SET UTILIZA_WEB_SERVICE = 0", TTipoRetorno::trNaoUtilizaWebService},
      {"service flag empty", "UPDATE TALVO_FIS.SEGURADORA SET UTILIZA_WEB_SERVICE = NULL", TTipoRetorno::trNaoUtilizaWebService},
  };
  for (const auto& c : casos) {
    // Each case changes the shared rows and is rolled back. Without that, the row deleted by "no
    // insurance row" would still be missing in the next case, which would then give
    // trNaoPossuiSeguradora instead of trNaoUtilizaWebService.
    session_->StartTransaction();
    Sql(c.sql);
    const TXMLAverbacao r = EnviaAverbacaoCTe(0, 50);
    EXPECT_EQ(r.tipoRetorno, c.tipo) << c.caso;
    // One comparison for three fields: the concatenation is empty just when each of them is.
    EXPECT_EQ(r.XML + r.ProtocoloAverbacao + r.NumDoc, "") << c.caso;
    session_->Rollback();
  }
  // Checked once after the loop, since the fake gathers the requests of the whole test: none of
  // the six cases reached the service.
  EXPECT_TRUE(fake_.Pedidos().empty());
  // A CT-e that does not exist gives -1. The load of CT-e 50 after it gives 1 and the fixture's
  // own data, the rollbacks having restored them.
  EXPECT_EQ(CarregaDadosAverbacao(999).retorno, -1);
  const TEnvioAverbacao d = CarregaDadosAverbacao(50);
  EXPECT_EQ(d.retorno, 1);
  EXPECT_TRUE(d.utilizaWebService);
  EXPECT_EQ(d.codAtm + "|" + d.usuario, "ATM-77|carreg");
}

TEST_F(AverbacaoSeguroTests, EndorsementAndCancellationGoAsTheServiceTakesThem) {
  fake_.Responde(kAverbado);
  // The first argument selects the document: 0 sends the authorised XML, 1 the cancellation XML.
  const TXMLAverbacao r = EnviaAverbacaoCTe(0, 50);
  EXPECT_EQ(r.tipoRetorno, TTipoRetorno::trAverbado);
  EXPECT_EQ(r.ProtocoloAverbacao, "0601234");
  EXPECT_EQ(r.XML, kAverbado);

  EnviaAverbacaoCTe(1, 50);
  const auto pedidos = fake_.Pedidos();
  // An assertion that ends the test, because the lines below index both requests.
  ASSERT_EQ(pedidos.size(), 2u);
  const PedidoSoap& p = pedidos[0];
  EXPECT_EQ(p.path, "/index.soap");
  // The quotes are part of the SOAPAction header's value, not of the C++ string alone.
  EXPECT_EQ(p.soapAction, "\"urn:ATMWebSvr#averbaCTe20\"");
  EXPECT_EQ(p.contentType, "text/xml; charset=ISO-8859-1");
  EXPECT_NE(p.body.find("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"), std::string::npos);
  EXPECT_NE(p.body.find("<NS1:averbaCTe20 xmlns:NS1=\"urn:ATMWebSvr\">"), std::string::npos);
  EXPECT_NE(p.body.find("<usuario xsi:type=\"xsd:string\">carreg</usuario>"), std::string::npos);
  // The password goes as stored, escaped as XML text.
  EXPECT_NE(p.body.find("<senha xsi:type=\"xsd:string\">p@ss&lt;&amp;&gt;w0rd</senha>"), std::string::npos);
  EXPECT_NE(p.body.find("<codatm xsi:type=\"xsd:string\">ATM-77</codatm>"), std::string::npos);
  // The CT-e's XML as text of the parameter, in Latin-1 bytes ("ã" is 0xE3).
  EXPECT_NE(p.body.find("<xmlCTe xsi:type=\"xsd:string\">&lt;cteProc&gt;Transporte de carne bovina: S\xE3o Paulo"),
            std::string::npos);
  // The cancellation sends the cancellation XML with the same credentials.
  EXPECT_NE(pedidos[1].body.find("&lt;procEventoCTe&gt;cancelado"), std::string::npos);
  // The authorised document must not travel with the cancellation. The search is case-sensitive,
  // so the "CTe" in the event's own name does not match.
  EXPECT_EQ(pedidos[1].body.find("cteProc"), std::string::npos);
  EXPECT_NE(pedidos[1].body.find("p@ss&lt;&amp;&gt;w0rd"), std::string::npos);
}

TEST_F(AverbacaoSeguroTests, TwoInsurersOnOneCTeTheFirstRowGoes) {
  // It is inserted after the fixture's row 501 but has the lower id, so insertion order would
  // choose ATM-77 and id order chooses ATM-88. Status "P" does not exclude a row as "C" does.
  Seguro(499, 50, 2, 4, "P");  // a lower id: the first row of the CT-e
  fake_.Responde(kAverbado);
  EnviaAverbacaoCTe(0, 50);
  ASSERT_EQ(fake_.Pedidos().size(), 1u);
  EXPECT_NE(fake_.Pedidos()[0].body.find("ATM-88"), std::string::npos);
}

TEST_F(AverbacaoSeguroTests, FaultsAndBrokenRepliesReachTheCallerWithoutTheCredentials) {
  auto erro = [&] {
    try {
      EnviaAverbacaoCTe(0, 50);
    } catch (const EAverbacaoSeguro& e) {
      return std::string(e.what());
    }
    return std::string("<none>");
  };
  // A fault arrives with HTTP 500, yet its faultstring is what the caller reads. The status line
  // is reported when the failing answer holds no envelope (502 below), and a 200 without an
  // envelope has its own message.
  fake_.RespondeEnvelope(
      "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
      "<SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>Usuario ou senha invalidos"
      "</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>",
      500);
  const std::string falha = erro();
  EXPECT_EQ(falha, "O serviço de averbação recusou a chamada: Usuario ou senha invalidos");
  fake_.RespondeEnvelope("<html>Bad gateway</html>", 502, "text/html");
  EXPECT_EQ(erro(), "O serviço de averbação respondeu HTTP/1.1 502 Bad Gateway.");
  fake_.RespondeEnvelope("<html><body>manutencao</body></html>", 200, "text/html");
  EXPECT_EQ(erro(), "O serviço de averbação não respondeu um envelope SOAP.");

  // The address is read at call time, so changing the variable between calls is enough to change
  // the outcome.
  setenv("TALVO_HOST_AVERBACAO_SEGURO", "127.0.0.1:1", 1);  // nobody listens
  const std::string fora = erro();
  // rfind with position 0 is a prefix test. What follows the prefix is the connection error's own
  // text, so it is left unchecked but printed on failure.
  EXPECT_EQ(fora.rfind("O serviço de averbação não respondeu: ", 0), 0u) << fora;
  unsetenv("TALVO_HOST_AVERBACAO_SEGURO");
  EXPECT_EQ(erro(), "O endereço do serviço de averbação de seguro não está configurado (HostAverbacaoSeguro).");
  // The searched part comes before the first character that gets escaped, so it would match the
  // password in its stored form and in its XML form.
  for (const std::string& m : {falha, fora}) EXPECT_EQ(m.find("p@ss"), std::string::npos) << m;
}

TEST(AverbacaoSeguroEndereco, TheHostSettingGivesThePlainEndpoint) {
  // A host without a scheme gets http, a given scheme is kept, a final slash is not doubled and
  // outer blanks are dropped. A path stays in front of the fixed page: ".../20" becomes
  // ".../20/index.soap".
  const struct {
    const char* host;
    const char* url;
  } casos[] = {
      {"webserver.averba.com.br", "http://webserver.averba.com.br/index.soap"},
      {"https://webserver.averba.com.br/", "https://webserver.averba.com.br/index.soap"},
      {" http://127.0.0.1:18096 ", "http://127.0.0.1:18096/index.soap"},
      {"https://seguro.exemplo/20", "https://seguro.exemplo/20/index.soap"},
  };
  for (const auto& c : casos) EXPECT_EQ(EnderecoServicoAverbacao(c.host), c.url) << c.host;
  // Blanks alone count as no address and throw, instead of giving a URL without a host.
  EXPECT_THROW(EnderecoServicoAverbacao("  "), EAverbacaoSeguro);
}

TEST(AverbacaoSeguroEnvelope, ALatin1ReplyIsReadInItsEncoding) {
  // The insurer's reply is escaped XML inside the envelope's own Response element, so it is read
  // in two steps: RespostaSoapATM takes the text out, LeRetornoAverbacao parses it. The content
  // type passed carries no charset, which leaves the XML declaration to say that byte F3 is "ó".
  const std::string envelope =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><SOAP-ENV:Envelope "
      "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><ns1:averbaCTe20Response "
      "xmlns:ns1=\"urn:ATMWebSvr\"><Response>&lt;Response&gt;&lt;ERRO&gt;&lt;ERRODETALHE&gt;&lt;CODIGO&gt;7&lt;/CODIGO&gt;"
      "&lt;DESCCOMPLETA&gt;Ap\xF3lice vencida&lt;/DESCCOMPLETA&gt;&lt;/ERRODETALHE&gt;&lt;/ERRO&gt;&lt;/Response&gt;"
      "</Response></ns1:averbaCTe20Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
  const TXMLAverbacao r = LeRetornoAverbacao(RespostaSoapATM(envelope, "text/xml"));
  EXPECT_EQ(r.tipoRetorno, TTipoRetorno::trErroAverbacao);
  EXPECT_EQ(r.DescCompletaErro, "Apólice vencida");
  // Code points beyond Latin-1 go as references; broken UTF-8 as "?".
  const std::string env = EnvelopeAverbaCTe20("u", "s", "c", "€ \xC3");
  // The euro sign is U+20AC, decimal 8364, hence the reference. C3 opens a two-byte UTF-8 sequence
  // that the text ends before completing, and becomes "?".
  EXPECT_NE(env.find(">&#8364; ?</xmlCTe>"), std::string::npos) << env;
}

}  // namespace
}  // namespace edoc::test
