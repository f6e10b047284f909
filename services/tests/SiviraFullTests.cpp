// The load-list trip send over SiviraFull (layout "R") against the fake
// service over HTTPS, on both back-ends: the ImportarViagem request against
// its golden envelope, the stored copies (the password never in them), each
// outcome on the load list, the cancellation, the parameter gaps, the trip
// build's stops and totals, and the plug-in's number formatting left alone.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "database/Schema.h"
#include "database/demo/DemoTemplate.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "services/U_IntegracaoMonitoramento.h"
#include "services/Webhooks_API_Conn.h"
#include "services/tests/FakeServicos.h"
#include "services/tests/FakeSiviraFull.h"

namespace {

using services::testing::FakeServicos;
using services::testing::ServicoSiviraFullFalso;
using Desfecho = services::testing::ServicoSiviraFullFalso::Desfecho;

// Used twice over: the fake is mounted at this path, and the same path is appended to the fake's
// address to form WEB_SERVICE_URL, so the two cannot drift apart.
constexpr const char* kCaminho = "/sivirafull/Service.asmx";
// The password the fake demands at login, and also the text searched for in messages and stored
// copies. The clear-password row of the parameter table spells it out again, so change both
// together.
constexpr const char* kSenha = "s3nh4-Sv!";

// Reads a golden file whole and drops its trailing line breaks, so a file saved with a final
// newline still equals a text that ends without one. A file that cannot be opened gives an empty
// string, which shows up as a failed comparison and not as an error here.
std::string Golden(const std::string& nome) {
  std::ifstream in(std::string(TALVO_SOURCE_DIR) + "/services/tests/golden/" + nome);
  std::stringstream s;
  s << in.rdbuf();
  std::string t = s.str();
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
  return t;
}

// Gives each test its own fake service, its own seeded database and an integration object joined
// to both. Load list 8801 is the complete trip, 8802 has no invoice, and 8803 is a master with the
// children 8804 and 8805.
class SiviraFull : public ::testing::Test {
protected:
  void SetUp() override {
    sivira_.Monta(fake_, kCaminho);
    // The login must match the user and password written to PARAMETROS at the end of SetUp;
    // otherwise a send is answered with the refusal for an invalid user or password.
    sivira_.ExigeLogin("valedoapa", kSenha);
    banco_ = database::NewTestDatabase();
    // Adjacent literals join into one statement, so the comma after a closing quote is what
    // separates two statements; losing one would run two INSERTs together. The expected totals,
    // stops and golden texts are derived from these rows, so a changed value here has to be
    // followed through the tests.
    for (const char* sql : {
             "INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (10, 'Campo Grande', 'MS', 5002704)",
             "INSERT INTO TALVO_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) VALUES ('79002000', 'Rua 14 de Julho', 10)",
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CEP) VALUES (1, 'Frigorífico Demo', "
             "'12345678000190', '79002000')",
             "INSERT INTO TALVO_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (3, 'Centro-Oeste')",
             "INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, FONE) VALUES (70, 'João Motorista', '67999990000')",
             "INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (700, 7, "
             "'João Motorista', 70)",
             "INSERT INTO TALVO_PEC.PESAGEM (ID_PESAGEM, PESO_BRUTO) VALUES (40, 23456.5)",
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, "
             "LATITUDE, LONGITUDE) VALUES (101, 'Mercado Central', '11222333000181', 'Rua Barão do Rio Branco', '120', "
             "'Centro', 'Campo Grande', 'MS', '-20.4697', '-54.6201')",
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, ENDERECO, NUMERO, BAIRRO, CIDADE, UF) "
             "VALUES (102, 'Açougue Boi Bom', '44555666000122', 'Avenida Afonso Pena', '4000', 'Amambaí', 'Campo Grande', 'MS')",
             "INSERT INTO TALVO_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, CODIGO_LOCAL, ENDERECO, NUMERO, "
             "BAIRRO, CIDADE, UF, LATITUDE, LONGITUDE) VALUES (55, 102, 'L55', 'Rodovia BR-163', 'km 5', 'Distrito "
             "Industrial', 'São Gabriel do Oeste', 'MS', '-19.3950', '-54.5660')",
             "INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, FONE, E_MAIL) VALUES (9, "
             "'Carlos Vendas', '6733334444', 'carlos@demo.com.br')",
             "INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'QUILOGRAMA')",
             "INSERT INTO TALVO_VEN.EMBALAGEM (ID_EMBALAGEM, DESCRICAO, PESO) VALUES (4, 'CAIXA', 0.3)",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
             "ID_EMBALAGEM, EMBALAGEM_INDIVIDUAL, QUANTIDADE_EMBALAGEM, TARA_PRODUCAO) VALUES (1, '1001', "
             "'PICANHA BOVINA', 'KG', 4, 0.5, 2, 0.2)",
             "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_REGIAO_VENDA, "
             "SEQUENCIAL_TRANSPORTADORA, PLACA_VEICULO, CODIGO_MOTORISTA, ID_PESAGEM, STATUS_MONITORAMENTO) "
             "VALUES (8801, 1, 3, 7, 'ABC1D23', 7, 40, 'P')",
             // Client 101's stop holds two invoices (1000.25 + 234.31); client 102 has an order without
             // delivery point (and without representative) and one to its point 55: two stops.
             "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, "
             "ORDEM_CARREGAMENTO, CODIGO_REPRESENTANTE, DATA_ENTREGA) VALUES (1001, 1, 101, 8801, 1, 9, "
             "TO_DATE('02/01/2027 08:00:00', 'DD/MM/YYYY HH24:MI:SS'))",
             "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, "
             "ORDEM_CARREGAMENTO, DATA_ENTREGA) VALUES (1002, 1, 102, 8801, 2, TO_DATE('03/01/2027 10:30:00', "
             "'DD/MM/YYYY HH24:MI:SS'))",
             "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, "
             "SEQUENCIAL_LOCAL_ENTREGA, ORDEM_CARREGAMENTO, CODIGO_REPRESENTANTE) VALUES (1003, 1, 102, 8801, 55, 3, 9)",
             "INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE_PESO, QUANTIDADE_FATURAR) VALUES (10011, 1001, 1, 100, 10)",
             "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SEQUENCIAL_ROMANEIO, "
             "SEQUENCIAL_PEDIDO, SITUACAO, PESO_BRUTO, PESO_LIQUIDO, VALOR_TOTAL, OBSERVACOES_CORPO, DATA_SAIDA) "
             "VALUES (5001, 1, 1301, '1', 8801, 1001, 'I', 105.5, 100, 1000.25, 'Refrigerado', "
             "TO_DATE('31/12/2026 09:00:00', 'DD/MM/YYYY HH24:MI:SS'))",
             "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SEQUENCIAL_ROMANEIO, "
             "SEQUENCIAL_PEDIDO, SITUACAO, PESO_BRUTO, PESO_LIQUIDO, VALOR_TOTAL) VALUES (5004, 1, 1304, '1', 8801, 1001, "
             "'I', 20, 18, 234.31)",
             "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SEQUENCIAL_ROMANEIO, "
             "SEQUENCIAL_PEDIDO, SITUACAO, PESO_BRUTO, PESO_LIQUIDO, VALOR_TOTAL) VALUES (5002, 1, 1302, '1', 8801, 1002, "
             "'I', 50, 48, 700)",
             "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SEQUENCIAL_ROMANEIO, "
             "SEQUENCIAL_PEDIDO, SITUACAO, PESO_BRUTO, PESO_LIQUIDO, VALOR_TOTAL, DATA_SAIDA) VALUES (5003, 1, 1303, '1', "
             "8801, 1003, 'I', 30, 29, 300, TO_DATE('31/12/2026 09:00:00', 'DD/MM/YYYY HH24:MI:SS'))",
             "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_ROMANEIO, "
             "SEQUENCIAL_PEDIDO, SITUACAO, VALOR_TOTAL) VALUES (5005, 1, 1305, 8801, 1003, 'C', 999)",
             "INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (90001, 5001, 1, 10, 100, 100.025)",
             // A load list without approved invoice, and a master whose transshipment children carry its invoices.
             "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_REGIAO_VENDA, STATUS_MONITORAMENTO) "
             "VALUES (8802, 1, 3, 'P')",
             "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_REGIAO_VENDA, "
             "POSSUI_ROMANEIO_TRANSBORDO) VALUES (8803, 1, 3, 1)",
             "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, SEQUENCIAL_ROMANEIO_MESTRE, CODIGO_EMPRESA, TRANSBORDO_CARGA) "
             "VALUES (8804, 8803, 1, 1)",
             "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, SEQUENCIAL_ROMANEIO_MESTRE, CODIGO_EMPRESA, TRANSBORDO_CARGA) "
             "VALUES (8805, 8803, 1, 0)",
             "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, "
             "ORDEM_CARREGAMENTO) VALUES (1010, 1, 101, 8804, 1)",
             "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, "
             "ORDEM_CARREGAMENTO) VALUES (1011, 1, 102, 8805, 2)",
             "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, "
             "ORDEM_CARREGAMENTO) VALUES (1012, 1, 102, 8803, 3)",
             "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_ROMANEIO, "
             "SEQUENCIAL_PEDIDO, SITUACAO, VALOR_TOTAL) VALUES (5010, 1, 1310, 8804, 1010, 'I', 10)",
             "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_ROMANEIO, "
             "SEQUENCIAL_PEDIDO, SITUACAO, VALOR_TOTAL) VALUES (5011, 1, 1311, 8805, 1011, 'I', 20)",
             "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_ROMANEIO, "
             "SEQUENCIAL_PEDIDO, SITUACAO, VALOR_TOTAL) VALUES (5012, 1, 1312, 8803, 1012, 'I', 40)"})
      banco_->Execute(sql);
    // Kept apart from the list above because two values exist only at run time: the fake's address
    // and the encoded password. The password has to go through CodificaSenhaIntegracao, since one
    // stored in clear is turned down before the call.
    banco_->ExecuteWith(
        "INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_MONITORAMENTO_VIAGEM, LAYOUT_INTEGRACAO, "
        "WEB_SERVICE_URL, WEB_SERVICE_USUARIO, WEB_SERVICE_SENHA, CODIGO_CANCELAMENTO, TIPO_MONITORAMENTO, "
        "TEMPERATURA_MINIMA, TEMPERATURA_MAXIMA) VALUES (1, 1, 'R', :url, 'valedoapa', :senha, '12', 'REFRIGERADO', -18, -12)",
        {{"url", fake_.Endereco() + kCaminho}, {"senha", CodificaSenhaIntegracao(kSenha)}});
    // Comes last because it needs the open connection, and it takes the fake's certificate for the
    // HTTPS calls.
    integracao_ = std::make_unique<TIntegracaoMonitoramento>(*banco_, fake_.Certificado());
  }

  // Gathers what one call hands back. In the outcomes tested, protocolo is the service's number on
  // acceptance, 0 when the service refuses, and -1 when the send faults or is stopped beforehand.
  // It starts at 0, so a -1 was written by the call.
  struct Envio {
    std::string xmlEnvio, xmlRetorno, mensagem;
    int protocolo = 0;
  };
  // Sends for company 1 and returns the output arguments together. The password check sits here so
  // that each send made through the helper also proves its message clean of it, whatever the
  // outcome.
  Envio Envia(double romaneio = 8801) {
    Envio e;
    integracao_->EnviaViagemMonitoramento(e.xmlEnvio, e.xmlRetorno, e.protocolo, e.mensagem, true, romaneio, 1);
    EXPECT_EQ(e.mensagem.find(kSenha), std::string::npos) << e.mensagem;
    return e;
  }
  // Cancels trip id, the number the service gave on acceptance; the load list goes along as text.
  // The cast to an integer matters: std::to_string on the double 8801 would give "8801.000000".
  // The call has no argument for the request, so xmlEnvio stays empty.
  Envio Cancela(int id, double romaneio = 8801) {
    Envio e;
    integracao_->CancelaViagemMonitoramento(id, std::to_string(static_cast<long long>(romaneio)), "", e.mensagem, true,
                                            e.protocolo, e.xmlRetorno, 1);
    EXPECT_EQ(e.mensagem.find(kSenha), std::string::npos) << e.mensagem;
    return e;
  }
  // The column name is joined into the SQL because a bind variable cannot stand for an identifier;
  // callers pass literals. NULL comes back as "(nulo)", so a test can compare a cleared column
  // like any other text.
  std::string Coluna(const char* coluna, double romaneio = 8801) {
    const db::Value v = banco_->QueryValue(std::string("SELECT ") + coluna +
                                               " FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :r",
                                           {{"r", db::Value(romaneio)}});
    return v.IsNull() ? "(nulo)" : v.AsString();
  }
  // Asks the database who is logged in instead of fixing a name, so the user columns can be
  // checked whichever back-end runs the test.
  std::string Usuario() {
    const db::Value v = banco_->QueryValue("SELECT USER FROM DUAL");
    return v.IsNull() ? "(nulo)" : v.AsString();
  }
  // Builds the trip straight from the database with no HTTP call, so the stops and totals can be
  // checked as objects and not as XML.
  sivirafull::Viagem Monta(double romaneio) {
    sivirafull::Viagem v;
    MontaViagemMonitoramento(v, romaneio, *banco_);
    return v;
  }

  // Members are destroyed in reverse order: the integration goes before the connection it was
  // built on, and the fake server outlives the SiviraFull service mounted on it. Keep this order
  // when adding members.
  FakeServicos fake_;
  ServicoSiviraFullFalso sivira_;
  std::unique_ptr<db::Connection> banco_;
  std::unique_ptr<TIntegracaoMonitoramento> integracao_;
};

TEST_F(SiviraFull, AcceptedTripGoesAsTheGoldenRequestAndIsRecordedWithoutThePassword) {
  // A reference to the shared settings, so later reads see any change the send makes; antes is a
  // copy and keeps the starting value.
  db::FormatSettings& fs = db::DefaultFormatSettings();
  const char antes = fs.DecimalSeparator;
  const Envio e = Envia();
  EXPECT_EQ(e.protocolo, 7001) << e.mensagem;
  EXPECT_EQ(e.mensagem, "7001 - Viagem importada com sucesso.");
  // The plug-in's number formatting is left as it was.
  EXPECT_EQ(fs.DecimalSeparator, antes);

  const auto corpos = sivira_.Corpos("ImportarViagem");
  // Stops the test here if nothing or more than one request arrived, because corpos[0] is read
  // next.
  ASSERT_EQ(corpos.size(), 1u);
  EXPECT_EQ(corpos[0], Golden("sivirafull-importar-viagem.xml"));
  // The action is a fixed address of the service, even though the request itself goes to the
  // fake's own address.
  EXPECT_EQ(fake_.Pedidos().at(0).soapAction, "http://ravex.com.br/sivirafull/Service.asmx/ImportarViagem");

  // The copies: the user in Login, Senha empty, every member written; the password nowhere.
  std::string copia = e.xmlEnvio;
  // The copy carries the configured address as its namespace, and that address belongs to the
  // running fake. It is swapped for a placeholder so the golden file can stay constant.
  const std::string url = fake_.Endereco() + kCaminho;
  // Has to be an ASSERT: without a match, find would return npos and the replace below would
  // throw. Just the first occurrence is replaced, so a second address in the copy would remain in
  // the text and break the comparison.
  ASSERT_NE(copia.find("xmlns=\"" + url + "\""), std::string::npos) << copia;
  copia.replace(copia.find(url), url.size(), "{WEB_SERVICE_URL}");
  // With SIVIRA_DUMP set, the request body and the copy with its placeholder are written to /tmp
  // before the envelope is compared, so they can be held against the golden files even when that
  // check fails.
  if (std::getenv("SIVIRA_DUMP")) { std::ofstream("/tmp/sv-req.xml") << corpos[0]; std::ofstream("/tmp/sv-env.xml") << copia; }
  EXPECT_EQ(copia, Golden("sivirafull-envelope-envio.xml"));
  EXPECT_NE(e.xmlRetorno.find("<ImportarViagemResponse>\n        <Id>7001</Id>"), std::string::npos) << e.xmlRetorno;
  // The seed starts the load list at 'P', so 'A' can only come from the accepted send.
  EXPECT_EQ(Coluna("STATUS_MONITORAMENTO"), "A");
  EXPECT_EQ(Coluna("PROTOCOLO_ENVIO_MONI"), "7001");
  // The date comes from the moment of the send, so only its presence is checked.
  EXPECT_NE(Coluna("DATA_ENVIO_MONITORAMENTO"), "(nulo)");
  EXPECT_EQ(Coluna("USUARIO_ENVIO_MONITORAMENTO"), Usuario());
  // What is stored must be exactly what the caller received, so the checks on e.xmlEnvio above
  // hold for the column as well.
  EXPECT_EQ(Coluna("XML_ENVIO_MONITORAMENTO"), e.xmlEnvio);
  EXPECT_EQ(Coluna("XML_RETORNO_MONITORAMENTO"), e.xmlRetorno);
  for (const std::string& t : {e.xmlEnvio, e.xmlRetorno}) EXPECT_EQ(t.find(kSenha), std::string::npos);

  // With the comma or the point before, the send leaves it so.
  fs.DecimalSeparator = antes == ',' ? '.' : ',';
  // Sends the same load list again with the other separator: if antes was ',' this run has '.',
  // and the other way round. Both settings are thus covered.
  Envia();
  EXPECT_EQ(fs.DecimalSeparator, antes == ',' ? '.' : ',');
  // The settings are shared beyond this fixture, so the starting separator is put back for the
  // tests that follow.
  fs.DecimalSeparator = antes;
}

TEST_F(SiviraFull, RefusalKeepsTheLoadListPendingAndAFaultRecordsNothing) {
  // Plants an old protocol and user first. Without them the columns would be NULL from the seed,
  // and the checks for "(nulo)" below could not show that a refusal clears them.
  banco_->Execute("UPDATE TALVO_VEN.ROMANEIO SET PROTOCOLO_ENVIO_MONI = 55, USUARIO_ENVIO_MONITORAMENTO = 'X' "
                  "WHERE SEQUENCIAL_ROMANEIO = 8801");
  sivira_.Roteiro("ImportarViagem", Desfecho::Recusa, "Placa não cadastrada.");
  Envio e = Envia();
  EXPECT_EQ(e.protocolo, 0);
  EXPECT_EQ(e.mensagem, "0 - Placa não cadastrada.");
  // A refusal is an answer from the service: the status stays 'P', but the request and the
  // response are both recorded.
  EXPECT_EQ(Coluna("STATUS_MONITORAMENTO"), "P");
  EXPECT_EQ(Coluna("PROTOCOLO_ENVIO_MONI"), "(nulo)");
  EXPECT_EQ(Coluna("USUARIO_ENVIO_MONITORAMENTO"), "(nulo)");
  EXPECT_EQ(Coluna("XML_ENVIO_MONITORAMENTO"), e.xmlEnvio);
  EXPECT_NE(Coluna("XML_RETORNO_MONITORAMENTO").find("Placa não cadastrada."), std::string::npos);

  // Empties the column that the refusal has just filled, so that anything written during the fault
  // would show.
  banco_->Execute("UPDATE TALVO_VEN.ROMANEIO SET XML_ENVIO_MONITORAMENTO = NULL WHERE SEQUENCIAL_ROMANEIO = 8801");
  sivira_.Roteiro("ImportarViagem", Desfecho::Falha, "Servidor indisponível");
  e = Envia();
  // A fault gives -1 where a refusal gives 0, which lets a caller tell "no usable answer" from
  // "the service said no".
  EXPECT_EQ(e.protocolo, -1);
  EXPECT_EQ(e.mensagem, "Falha no envio do XML. Erro: Servidor indisponível");
  EXPECT_FALSE(e.xmlEnvio.empty());  // the request built stays the caller's
  EXPECT_EQ(Coluna("XML_ENVIO_MONITORAMENTO"), "(nulo)");
  EXPECT_EQ(Coluna("STATUS_MONITORAMENTO"), "P");

  // A wrong password is the service's refusal, and the message does not carry it.
  banco_->ExecuteWith("UPDATE TALVO_VEN.PARAMETROS SET WEB_SERVICE_SENHA = :s WHERE CODIGO_EMPRESA = 1",
                      {{"s", CodificaSenhaIntegracao("errada")}});
  // The wrong password is properly encoded, so it can be read and goes out to the fake; the login
  // check set in SetUp then refuses it. The message has the same "0 - " form as the other
  // refusals.
  e = Envia();
  EXPECT_EQ(e.mensagem, "0 - Usuário ou senha inválidos.");
}

TEST_F(SiviraFull, CancellationAcceptedCancelsAndARefusalKeepsTheTripAccepted) {
  // The fake has to hold trip 7001 before it can be cancelled, so the rest of the test depends on
  // this send.
  ASSERT_EQ(Envia().protocolo, 7001);
  // A trip number the fake never gave out brings the refusal, after which the load list must still
  // hold its accepted trip.
  Envio c = Cancela(9999);
  EXPECT_EQ(c.protocolo, 0);
  EXPECT_EQ(c.mensagem, "0 - Viagem 9999 não encontrada.");
  EXPECT_EQ(Coluna("STATUS_MONITORAMENTO"), "A");
  EXPECT_EQ(Coluna("PROTOCOLO_ENVIO_MONI"), "7001");
  EXPECT_EQ(Coluna("DATA_CANCELAMENTO_MONI"), "(nulo)");

  c = Cancela(7001);
  EXPECT_EQ(c.protocolo, 7001);
  EXPECT_EQ(c.mensagem, "7001 - Viagem cancelada.");
  EXPECT_NE(c.xmlRetorno.find("<CancelarViagemResponse xmlns="), std::string::npos) << c.xmlRetorno;
  EXPECT_EQ(Coluna("STATUS_MONITORAMENTO"), "C");
  EXPECT_NE(Coluna("DATA_CANCELAMENTO_MONI"), "(nulo)");
  EXPECT_EQ(Coluna("USUARIO_CANCELAMENTO_MONI"), Usuario());
  // Two cancellations were posted, the refused one first; back() takes the accepted one.
  const std::string corpo = sivira_.Corpos("CancelarViagem").back();
  // The value is the CODIGO_CANCELAMENTO seeded in PARAMETROS, and Identificador below is the load
  // list number passed as text.
  EXPECT_EQ(ServicoSiviraFullFalso::Elemento(corpo, "Anomalia"), "12");
  EXPECT_EQ(ServicoSiviraFullFalso::Elemento(corpo, "Identificador"), "8801");
  EXPECT_FALSE(sivira_.Conhece(7001));
}

TEST_F(SiviraFull, ParameterGapsStopBeforeAnythingIsSent) {
  struct Caso {
    const char* ajuste;
    // An empty message is an expected result too: without a parameter row, with monitoring
    // switched off or with another layout, the call ends silently. The row that clears both URL
    // and password expects the URL message, which fixes the order of the checks, and a user of one
    // blank counts as missing.
    const char* mensagem;
  } casos[] = {
      {"DELETE FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1", ""},
      {"UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 0", ""},
      {"UPDATE TALVO_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'X'", ""},
      {"UPDATE TALVO_VEN.PARAMETROS SET WEB_SERVICE_URL = NULL, WEB_SERVICE_SENHA = NULL",
       "URL do webservice não está parametrizado!"},
      {"UPDATE TALVO_VEN.PARAMETROS SET WEB_SERVICE_USUARIO = ' '", "O Usuário do webservice não está parametrizado!"},
      {"UPDATE TALVO_VEN.PARAMETROS SET WEB_SERVICE_SENHA = NULL", "A Senha do webservice não está parametrizado!"},
      // A password kept in clear is not sent.
      {"UPDATE TALVO_VEN.PARAMETROS SET WEB_SERVICE_SENHA = 's3nh4-Sv!'",
       "A Senha do webservice não pôde ser lida: grave-a de novo nos Parâmetros Comerciais."},
  };
  for (const Caso& c : casos) {
    // Each case starts from the complete parameters. Without the rollback at the end of the loop,
    // the DELETE of the first case would leave the later UPDATEs no row to change, and their
    // messages would not appear.
    banco_->Execute("SAVEPOINT caso");
    banco_->Execute(c.ajuste);
    const Envio e = Envia();
    EXPECT_EQ(e.mensagem, c.mensagem) << c.ajuste;
    EXPECT_EQ(e.protocolo, -1) << c.ajuste;
    // The cancellation passes through the same parameter checks, so it must give the same message.
    // Trip 7001 does not exist here, which does not matter because the call stops before the
    // service is asked.
    const Envio k = Cancela(7001);
    EXPECT_EQ(k.mensagem, c.mensagem) << c.ajuste;
    banco_->Execute("ROLLBACK TO SAVEPOINT caso");
  }
  // Counts requests of every kind, so it covers the sends and the cancellations of all the cases
  // together.
  EXPECT_TRUE(fake_.Pedidos().empty());
  EXPECT_EQ(Coluna("STATUS_MONITORAMENTO"), "P");
}

TEST_F(SiviraFull, TripBuildPutsEachInvoiceInOneStopAndRoundsTheTotals) {
  const sivirafull::Viagem v = Monta(8801);
  EXPECT_EQ(v.Identificador(), "8801");
  EXPECT_EQ(v.CodigoOrigem(), "5002704");
  EXPECT_EQ(v.Destino(), "Centro-Oeste");
  // The approved invoices add up to 1000.25 + 234.31 + 700 + 300 = 2234.56, rounded to one
  // decimal. Invoice 1305 has SITUACAO 'C' and its 999 is left out; with it the total would be
  // 3233.6.
  EXPECT_EQ(v.Valor()->text(), "2234.6");
  const auto entregas = v.Entregas();
  ASSERT_EQ(entregas.size(), 3u);
  // One expected stop. Weight and value are compared as text, so the number of decimals is part of
  // the check. For the first stop the weight is 105.5 + 20 = 125.5 and the value 1234.56 becomes
  // "1234.6". A stop at a delivery point carries that point's code instead of the client's CGC.
  struct Parada {
    int sequencia;
    std::string codigo, peso, valor;
    std::vector<std::string> notas;
  } esperadas[] = {
      {1, "11222333000181", "125.5", "1234.6", {"1301", "1304"}},  // 1000.25 + 234.31
      {2, "44555666000122", "50.0", "700.0", {"1302"}},            // client 102 without delivery point
      {3, "L55", "30.0", "300.0", {"1303"}},                      // its point 55: a stop of its own
  };
  // The ASSERT on three stops above keeps both arrays within bounds here.
  for (size_t i = 0; i < entregas.size(); ++i) {
    const auto& e = entregas[i];
    const Parada& x = esperadas[i];
    EXPECT_EQ(e.Sequencia(), x.sequencia) << i;
    EXPECT_EQ(e.Codigo(), x.codigo) << i;
    EXPECT_EQ(e.Peso()->text(), x.peso) << i;
    EXPECT_EQ(e.Valor()->text(), x.valor) << i;
    std::vector<std::string> notas;
    for (const auto& n : e.NotasFiscais()) notas.push_back(n.Numero());
    // Compares the order of the invoices as well as their numbers.
    EXPECT_EQ(notas, x.notas) << i;
    // Every stop carries the latest delivery date of the load list.
    EXPECT_EQ(e.EstimativaInicio()->text(), "2027-01-03T10:30:00.000Z") << i;
  }
  // The invoice whose order has no representative is read, with the representative's data empty.
  const auto notas102 = entregas[1].NotasFiscais();
  // The list is held in a named local so that this reference stays valid for the checks below.
  const auto& semVendedor = notas102.at(0);
  EXPECT_EQ(semVendedor.CodigoVendedor(), "");
  EXPECT_EQ(semVendedor.NomeVendedor(), "");
  // An invoice's value is written with two decimals, while stops and the trip use one: the same
  // 700 appears as "700.0" on its stop.
  EXPECT_EQ(semVendedor.Valor()->text(), "700.00");
  // The coordinates come from delivery point 55, with the closing zero kept as it is stored.
  EXPECT_EQ(entregas[2].Latitude()->text(), "-19.3950");
  // The item's gross weight from the order's shipped weight and packaging: 100 + (0.5 × 2 + 0.3 + 0.2) × 10.
  const auto notas101 = entregas[0].NotasFiscais();
  const auto itens = notas101.at(0).Itens();
  ASSERT_EQ(itens.size(), 1u);
  // The packaging weighs 0.5 × 2 + 0.3 + 0.2 = 1.5 for each of the 10 units, or 15 on top of the
  // 100 shipped, written with three decimals.
  EXPECT_EQ(itens[0].PesoTotalBruto()->text(), "115.000");

  // A master with transshipment children takes only the invoices of the children that carry its cargo.
  const sivirafull::Viagem t = Monta(8803);
  // Only child 8804 has TRANSBORDO_CARGA = 1, so invoice 1310 with its value of 10 is what
  // remains. The 20 of child 8805 and the 40 billed on the master itself stay out; all three
  // together would give "70.0".
  const auto paradasT = t.Entregas();
  ASSERT_EQ(paradasT.size(), 1u);
  const auto notasT = paradasT[0].NotasFiscais();
  ASSERT_EQ(notasT.size(), 1u);
  EXPECT_EQ(notasT[0].Numero(), "1310");
  EXPECT_EQ(t.Valor()->text(), "10.0");
}

TEST_F(SiviraFull, LoadListsThatCannotGoAsATripAreRefusedBeforeTheCall) {
  // 8802 was seeded without orders or invoices, so there is nothing to make a stop from.
  Envio e = Envia(8802);
  EXPECT_EQ(e.mensagem, "O romaneio 8802 não possui nota fiscal aprovada: a viagem não foi enviada ao monitoramento.");
  EXPECT_EQ(e.protocolo, -1);
  EXPECT_EQ(Coluna("STATUS_MONITORAMENTO", 8802), "P");

  // 256 lines: the trip's items are numbered in one byte, so the invoice is refused whole.
  banco_->Execute("SAVEPOINT linhas");
  for (int i = 2; i <= 256; ++i)
    banco_->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                        "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (:i, 5001, 1, 1, 1, 1)",
                        {{"i", 90000 + i}});
  e = Envia();
  EXPECT_EQ(e.mensagem, "A nota fiscal 1301 do romaneio 8801 tem 256 itens, mais que os 255 que a viagem do "
                        "monitoramento aceita: a viagem não foi enviada.");
  // Looks at both refused sends of this test: neither produced a request.
  EXPECT_TRUE(sivira_.Corpos("ImportarViagem").empty());
  EXPECT_EQ(Coluna("STATUS_MONITORAMENTO"), "P");
  banco_->Execute("ROLLBACK TO SAVEPOINT linhas");
}

}  // namespace

namespace {

// The demo as docs/demo.md tells it: company 133's parameters lead to the
// SiviraFull fake of talvo-fake-servicos (port 18099, here the test's fake)
// with the login "riotaquari"; its billed load list 8890 goes as trip 7001
// with two stops, and the cancellation marks it cancelled.
TEST(SiviraFullDemo, Company133SendsItsBilledLoadListAndCancelsIt) {
  database::DemoCredentials cred;
  cred.password = "demo";
  cred.rolePassword = "papel";
  std::unique_ptr<db::Connection> banco;
  // The process number in the name keeps test runs that go on at the same time out of each other's
  // database file.
  const std::filesystem::path pasta =
      std::filesystem::temp_directory_path() / ("talvo-sivirafull-demo-" + std::to_string(::getpid()));
  // On a server the demo database is created there; otherwise a copy of the demo file is opened
  // and logged into, so the template itself is not changed.
  if (database::TestsOnServer()) {
    banco = database::NewServerDemoDatabase(cred);
  } else {
    // A folder left behind by an earlier run with the same process number would otherwise bring
    // its old file along.
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    database::CopyDemoDatabase((pasta / "demo.db").string(), cred);
    banco = db::Connection::OpenFile((pasta / "demo.db").string());
    banco->Login(cred.user, cred.password);
  }
  FakeServicos fake;
  ServicoSiviraFullFalso sivira;
  sivira.Monta(fake, kCaminho);
  // The test writes no password to the database, so the accepted send below also shows that the
  // one kept in the demo's parameters can be read and matches this login.
  sivira.ExigeLogin("riotaquari", "rioTaquari-132");
  // The WHERE clause also asks for layout 'R' and the monitoring switch, so the address check
  // below fails if the demo loses either.
  const std::string url = banco->QueryValue("SELECT WEB_SERVICE_URL FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 133 "
                                            "AND LAYOUT_INTEGRACAO = 'R' AND UTILIZA_MONITORAMENTO_VIAGEM = 1")
                              .AsString();
  const std::string demo = "https://127.0.0.1:18099";
  ASSERT_EQ(url, demo + kCaminho);
  // Done only after the demo's own address has been checked. Nothing but the URL changes; user,
  // password and layout remain as the demo has them.
  banco->ExecuteWith("UPDATE TALVO_VEN.PARAMETROS SET WEB_SERVICE_URL = :u WHERE CODIGO_EMPRESA = 133",
                     {{"u", fake.Endereco() + kCaminho}});
  TIntegracaoMonitoramento t(*banco, fake.Certificado());
  std::string envio, retorno, mensagem;
  int protocolo = 0;
  t.EnviaViagemMonitoramento(envio, retorno, protocolo, mensagem, true, 8890, 133);
  EXPECT_EQ(mensagem, "7001 - Viagem importada com sucesso.");
  const std::string corpo = sivira.Corpos("ImportarViagem").at(0);
  size_t paradas = 0;
  // Counts opening tags, moving one character past each match so that the search goes on. The
  // closing bracket in the pattern keeps a longer name such as <Entregas> from being counted.
  for (size_t p = corpo.find("<Entrega>"); p != std::string::npos; p = corpo.find("<Entrega>", p + 1)) ++paradas;
  EXPECT_EQ(paradas, 2u) << corpo;
  EXPECT_NE(corpo.find("<Valor>60742.2</Valor>"), std::string::npos) << corpo;  // 37 440,00 + 23 302,20
  EXPECT_NE(corpo.find("<Motorista>MARCOS ANTÔNIO LIMA</Motorista>"), std::string::npos) << corpo;
  // Joins status and protocol in one value, so a single comparison covers both.
  EXPECT_EQ(banco->QueryValue("SELECT STATUS_MONITORAMENTO || ' ' || PROTOCOLO_ENVIO_MONI FROM TALVO_VEN.ROMANEIO "
                              "WHERE SEQUENCIAL_ROMANEIO = 8890")
                .AsString(),
            "A 7001");
  t.CancelaViagemMonitoramento(7001, "8890", "", mensagem, true, protocolo, retorno, 133);
  EXPECT_EQ(mensagem, "7001 - Viagem cancelada.");
  EXPECT_EQ(banco->QueryValue("SELECT STATUS_MONITORAMENTO FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 8890")
                .AsString(),
            "C");
  // The connection is closed before the folder with its database file is deleted. On a server the
  // folder was never created, and remove_all does nothing for a path that does not exist.
  banco.reset();
  std::filesystem::remove_all(pasta);
}

}  // namespace
