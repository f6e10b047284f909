// The ApisulLog requests of the trip-monitoring form's layout "A" against the
// fake SMP service over HTTPS, on both back-ends: the insert's request against
// its golden envelope (token first, only the members set, the SOAP action),
// the delivery points (one per client address, the total counted once, the
// street cut), each outcome's lines, log rows and what the load list keeps,
// the search and the cancellation, and an identity without "/". No line, log
// row or captured request holds the token.
#include <gtest/gtest.h>

#include <QString>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "database/Schema.h"
#include "database/demo/DemoTemplate.h"
#include "platform/db/Connection.h"
#include "services/WSApisulLog.h"
#include "services/apisul/ApisulLog.h"
#include "services/tests/FakeApisul.h"
#include "services/tests/FakeServicos.h"

namespace {

using services::testing::FakeServicos;
using services::testing::RespostaSMP;
using services::testing::ServicoSMPFalso;

// The path the fake service is mounted on and the end of the address the context carries; the demo
// test also expects the demo registry to hold this same path.
constexpr const char* kCaminho = "/apisul/ApisulLog.Integracao.SMP.svc";
// The token as text, searched for in everything the tests capture. It must stay the same number
// that ExigeToken is given, or the fake expects another one than the context sends.
constexpr const char* kToken = "48213";

// Trailing line breaks are dropped, so an editor's final newline in the golden file makes no
// difference. A file that can't be opened reads as empty text, and the comparison with the request
// then fails.
std::string Golden(const std::string& nome) {
  std::ifstream in(std::string(TALVO_SOURCE_DIR) + "/services/tests/golden/" + nome);
  std::stringstream s;
  s << in.rdbuf();
  std::string t = s.str();
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
  return t;
}

// One line handed to exibirLog, with its colour.
struct LinhaLog {
  std::string texto;
  int cor;
};
// One call of gravaLog, its four arguments in their order.
struct RegistroLog {
  std::string prefixo;
  long status;
  std::string enviado, retorno;
};

// Each test gets its own fake service and database. Load list 8801 has a carrier, vehicle, driver,
// orders and invoices; 8802 has nothing but its company. The callbacks of Contexto gather what the
// monitoring code reports into the members below, which the tests then compare.
class Apisul : public ::testing::Test {
protected:
  void SetUp() override {
    smp_.Monta(fake_, kCaminho);
    // The same number as kToken, here as an integer.
    smp_.ExigeToken(48213);
    banco_ = database::NewTestDatabase();
    // The golden envelope and the expected delivery points are derived from these rows, so a
    // changed value here has to be changed there too. The total expected is that of the two
    // invoices in situation 'I', 1000.25 + 500.25 = 1500.50; the one in 'C' stays out, and the six
    // orders together would give 1570.50.
    for (const char* sql : {
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (1, 'Frigorífico Demo', '12345678000190')",
             "INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC) "
             "VALUES (7, 'Transportes Rota', '98765432000110')",
             "INSERT INTO TALVO_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO) VALUES (3, 'TRUCK')",
             "INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, CODIGO_TIPO) VALUES (20, 'ABC-1D 23', 3)",
             "INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, TIPO_ENTIDADE) VALUES (70, 'João Motorista', "
             "'12345678909', 'F')",
             "INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) "
             "VALUES (700, 7, 'João Motorista', 70)",
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ENDERECO, NUMERO, CIDADE, UF, CEP) "
             "VALUES (101, ' Rua da Conceição ', ' 120 ', 'Campo Grande', 'MS', '79.002-000')",
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ENDERECO, NUMERO, CIDADE, UF, CEP) "
             "VALUES (102, 'Avenida Afonso Pena', '4000', 'Campo Grande', 'MS', '79002-010')",
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ENDERECO, NUMERO, CIDADE, UF, CEP) "
             "VALUES (103, 'Calle Mayor', '5', 'Asunción', 'EX', '')",
             "INSERT INTO TALVO_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, ENDERECO, NUMERO, CIDADE, UF, CEP) "
             "VALUES (55, 102, 'Rodovia BR-163 Distrito Industrial de São João Marcelino', '10500', "
             "'São Gabriel do Oeste da Serra de Maracaju', 'MS', '79490-000')",
             // Two orders at the client's address and one shipped to it from another client: one point;
             // the second client's own address and its delivery place: two points; abroad: none.
             "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, "
             "ORDEM_CARREGAMENTO, VALOR_TOTAL) VALUES (1001, 1, 101, 8801, 1, 300)",
             "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, "
             "ORDEM_CARREGAMENTO, VALOR_TOTAL) VALUES (1002, 1, 101, 8801, 2, 400)",
             "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_CLIENTE_REMESSA, "
             "SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, VALOR_TOTAL) VALUES (1006, 1, 103, 101, 8801, 2, 50)",
             "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, "
             "ORDEM_CARREGAMENTO, VALOR_TOTAL) VALUES (1003, 1, 102, 8801, 3, 500)",
             "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, "
             "SEQUENCIAL_LOCAL_ENTREGA, ORDEM_CARREGAMENTO, VALOR_TOTAL) VALUES (1004, 1, 102, 8801, 55, 4, 250.5)",
             "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, "
             "ORDEM_CARREGAMENTO, VALOR_TOTAL) VALUES (1005, 1, 103, 8801, 5, 70)",
             "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO, "
             "VALOR_TOTAL) VALUES (5001, 1, 8801, 'I', 1000.25)",
             "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO, "
             "VALOR_TOTAL) VALUES (5002, 1, 8801, 'I', 500.25)",
             "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO, "
             "VALOR_TOTAL) VALUES (5003, 1, 8801, 'C', 99)",
             "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA_SAIDA, OBSERVACOES, "
             "SEQUENCIAL_TRANSPORTADORA, CODIGO_VEICULO, CODIGO_MOTORISTA) VALUES (8801, 1, "
             "TO_DATE('30/12/2026 14:35:00', 'DD/MM/YYYY HH24:MI:SS'), 'Carga refrigerada', 7, 20, 7)",
             "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (8802, 1)"})
      banco_->Execute(sql);
    // A new object for each test, so nothing it may remember passes from one test to the next.
    apisul_ = CriaMonitoramentoApisul();
  }

  // A context for one load list, wired to the fixture. The lambdas hold the fixture's pointer, so
  // a context must not outlive its test; copies of it report to the same members.
  ContextoApisul Contexto(double romaneio = 8801) {
    ContextoApisul c;
    c.banco = banco_.get();
    c.codigoEmpresa = 1;
    c.sequencialRomaneio = romaneio;
    // The blanks around the token are deliberate input: the envelopes are expected to carry it
    // trimmed.
    c.token = std::string(" ") + kToken + " ";
    c.url = fake_.Endereco() + kCaminho;
    c.idIntegracaoApi = 12;
    c.nomeRecurso = "SMP";
    c.caFile = fake_.Certificado();
    // Five seconds bound a call, so a fake that doesn't answer ends in a failed test and not in a
    // hang.
    c.tempoLimiteMs = 5000;
    c.exibirLog = [this](const std::string& t, int cor) { linhas_.push_back({t, cor}); };
    // Stands for the form's log: the lines shown so far, each ended by a line feed. The expected
    // log rows are compared with this text, so clearing linhas_ between steps also restarts it.
    c.textoLog = [this] {
      std::string s;
      for (const auto& l : linhas_) s += l.texto + "\n";
      return s;
    };
    // Overwrites the text before it, so mmRequest_ holds just the latest capture.
    c.capturaRequisicao = [this](const std::string& r) { mmRequest_ = r; };
    c.gravaLog = [this](const std::string& p, long st, const std::string& e, const std::string& r) {
      log_.push_back({p, st, e, r});
    };
    return c;
  }
  // The stored "number/year" of the load list. A null reads as "(nulo)", which keeps it apart from
  // an empty text.
  std::string Identidade(double romaneio = 8801) {
    const db::Value v = banco_->QueryValue("SELECT ID_INTEGRACAO_APISUL FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :r",
                                           {{"r", db::Value(romaneio)}});
    return v.IsNull() ? "(nulo)" : v.AsString();
  }
  // The load list's monitoring status, read the same way: "(nulo)" is a status never written, not
  // the "0" that a cancellation leaves.
  std::string Status(double romaneio = 8801) {
    const db::Value v = banco_->QueryValue("SELECT STATUS_MONITORAMENTO FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :r",
                                           {{"r", db::Value(romaneio)}});
    return v.IsNull() ? "(nulo)" : v.AsString();
  }
  // Writes the identity directly, without a call to the service; a null pointer stores NULL and so
  // makes the load list sendable again.
  void DefineIdentidade(const char* id, double romaneio = 8801) {
    banco_->ExecuteWith("UPDATE TALVO_VEN.ROMANEIO SET ID_INTEGRACAO_APISUL = :id WHERE SEQUENCIAL_ROMANEIO = :r",
                        {{"id", id ? db::Value(std::string(id)) : db::Value()}, {"r", db::Value(romaneio)}});
  }
  // The shown lines without their colours, for comparing a whole sequence at once.
  std::vector<std::string> Textos() {
    std::vector<std::string> t;
    for (const auto& l : linhas_) t.push_back(l.texto);
    return t;
  }
  // Nothing the test saw holds the token.
  void SemToken() {
    // Looks at what linhas_ and log_ hold now: lines and rows cleared earlier in a test are not
    // looked at, so a test with several steps has to call this before clearing if those steps
    // matter.
    for (const auto& l : linhas_) EXPECT_EQ(l.texto.find(kToken), std::string::npos) << l.texto;
    for (const auto& r : log_) {
      EXPECT_EQ(r.enviado.find(kToken), std::string::npos) << r.enviado;
      EXPECT_EQ(r.retorno.find(kToken), std::string::npos) << r.retorno;
    }
    EXPECT_EQ(mmRequest_.find(kToken), std::string::npos) << mmRequest_;
  }

  // Members are destroyed from the last to the first: the monitoring object goes before the
  // database, and the SMP service before the fake it was mounted on.
  FakeServicos fake_;
  ServicoSMPFalso smp_;
  std::unique_ptr<db::Connection> banco_;
  std::unique_ptr<IMonitoramentoApisul> apisul_;
  std::vector<LinhaLog> linhas_;
  std::vector<RegistroLog> log_;
  // A starting mark no request can equal. It tells a capture that was cleared, which reads empty,
  // from one that was never touched.
  std::string mmRequest_ = "(antes)";
};

// The street gives way and the number doesn't: 60 letters with "1234" keep 45, because the comma
// and the number take 5 of the 50 places. In the last case "77" leaves 47: 20 + 3 + 24. The cases
// also fix that blanks at the ends go, that accented capitals turn plain while small letters keep
// their accents, and that an empty number still leaves the comma.
TEST(ApisulEndereco, StreetAndNumberAreCutToFiftyWithTheNumberWhole) {
  const std::string rua60(60, 'R'), rua45(45, 'S');
  struct Caso {
    std::string rua, numero, esperado;
  } casos[] = {
      {rua60, "1234", std::string(45, 'R') + ",1234"},                  // 50 characters
      {rua45, "1234567890", std::string(35, 'S') + ",1234567890"},      // 46 characters
      {std::string(45, 'T'), "1234", std::string(45, 'T') + ",1234"},   // exactly 50: whole
      {"  Praça São João  ", " 12 ", "Praça São João,12"},  // only the capitals are plain
      {"AVENIDA CONCEIÇÃO DAS GRAÇAS E DOS LEÕES", "", "AVENIDA CONCEICAO DAS GRACAS E DOS LEOES,"},
      {std::string(20, 'x') + "ÇÃÕ" + std::string(37, 'y'), "77", std::string(20, 'x') + "CAO" + std::string(24, 'y') + ",77"},
  };
  for (const Caso& c : casos) {
    const std::string r = EnderecoApisul(c.rua, c.numero);
    EXPECT_EQ(r, c.esperado) << c.rua << " / " << c.numero;
    // Counted through QString because the limit is in characters: in UTF-8 an accented letter
    // takes two bytes, and std::string::size would count both.
    EXPECT_LE(QString::fromStdString(r).size(), 50) << r;
  }
}

// The whole life of a first insert: the request on the wire, what the load list stores, the lines
// shown, the captured request and the log row, then a second send that must stay off the network.
TEST_F(Apisul, InsertSendsTheGoldenEnvelopeAndStoresTheIdentity) {
  ContextoApisul c = Contexto();
  const ResultadoApisul r = apisul_->InsereSMP(c);
  EXPECT_TRUE(r.sucesso) << r.mensagem;
  EXPECT_EQ(r.identidade, "5001/2026");
  const auto pedidos = fake_.Pedidos();
  // An ASSERT, since the next lines index the first request.
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].path, kCaminho);
  EXPECT_EQ(pedidos[0].soapAction, "http://tempuri.org/ISMP/InsereSMP");
  // Compared byte for byte, so the order of the elements, the namespaces and the absence of unset
  // members are all checked together.
  EXPECT_EQ(pedidos[0].body, Golden("apisul-insere-smp.xml"));

  // The identity joins the number and the year of the answer with "/"; search and cancel later
  // take it apart again.
  EXPECT_EQ(Identidade(), "5001/2026");
  // The code of the answer's success entry, here 1, becomes the status.
  EXPECT_EQ(Status(), "1");
  EXPECT_EQ(Textos(), (std::vector<std::string>{"Enviando Romaneio:8801", "Código: 1 - SMP incluída com sucesso",
                                                "SMP Inserido"}));
  EXPECT_EQ(linhas_[1].cor, kCorMonitoramentoVerde);
  // The captured request is what went, without the token.
  std::string semToken = pedidos[0].body;
  // Masks the one token of the envelope as the capture is expected to. Were the token not in the
  // body, find would give npos and replace would throw, which also fails the test.
  semToken.replace(semToken.find(kToken), std::string(kToken).size(), "***");
  EXPECT_EQ(mmRequest_, semToken);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].prefixo, "InsereSMP");
  EXPECT_EQ(log_[0].status, 200);
  EXPECT_EQ(log_[0].enviado, semToken);
  // The row is written after "SMP Inserido" is shown, so it holds all three lines; the search
  // writes its row earlier.
  EXPECT_EQ(log_[0].retorno, "Enviando Romaneio:8801\nCódigo: 1 - SMP incluída com sucesso\nSMP Inserido\n");
  SemToken();

  // Sent once: the next send only says so.
  linhas_.clear();
  // Emptied so that the checks below see the second send alone.
  log_.clear();
  const ResultadoApisul outra = apisul_->InsereSMP(c);
  EXPECT_EQ(Textos(), std::vector<std::string>{"Romaneio já possui SMP"});
  // The stored identity comes back although nothing was sent.
  EXPECT_EQ(outra.identidade, "5001/2026");
  // The count still includes the first insert: one request in all means the second send made none.
  EXPECT_EQ(fake_.Pedidos().size(), 1u);
  EXPECT_TRUE(log_.empty());
}

// Six orders come down to three points. Orders 1001, 1002 and 1006 share the address of client
// 101, 1006 through its shipping client; 1003 uses the own address of client 102 and 1004 its
// delivery place; 1005 is abroad and gives none.
TEST_F(Apisul, DeliveryPointsAreOnePerClientAddressEachWithTheTotalOnce) {
  const auto locais = LocaisEntregaApisul(*banco_, 1, 8801);
  // Must stop the test on another count, because the loop below indexes the expected table by the
  // size of the result.
  ASSERT_EQ(locais.size(), 3u);
  struct Esperado {
    const char* cliente;
    const char* endereco;
    const char* municipio;
    const char* cep;
  } esperados[] = {
      {"102", "Rodovia BR-163 Distrito Industrial de São Jo,10500", "São Gabriel do Oeste da Serra ", "79490000"},
      {"102", "Avenida Afonso Pena,4000", "Campo Grande", "79002010"},
      {"101", "Rua da Conceição,120", "Campo Grande", "79002000"},
  };
  // The points are expected from the highest loading order down: 4, then 3, then the merged ones.
  // The town is cut to 30 characters, which leaves a blank at the end of the first one, and the
  // postal code keeps its digits alone.
  for (size_t i = 0; i < locais.size(); ++i) {
    EXPECT_EQ(locais[i].codigoCliente, esperados[i].cliente) << i;
    EXPECT_EQ(locais[i].endereco, esperados[i].endereco) << i;
    EXPECT_EQ(locais[i].municipio, esperados[i].municipio) << i;
    EXPECT_EQ(locais[i].cep, esperados[i].cep) << i;
    EXPECT_EQ(locais[i].valor, "1500.50") << i;  // the invoices that stand, not once per order
    EXPECT_EQ(locais[i].estado, "MS");
  }
}

// Unset members must be left out of the envelope, not sent empty. The names are searched as plain
// text, so an empty or nil element would be found as well. The insert still succeeds and stores
// its identity.
TEST_F(Apisul, ALoadListWithoutVehicleDriverOrPointsSendsNeither) {
  ContextoApisul c = Contexto(8802);
  const ResultadoApisul r = apisul_->InsereSMP(c);
  EXPECT_TRUE(r.sucesso) << r.mensagem;
  const std::string corpo = fake_.Pedidos().at(0).body;
  for (const char* ausente : {"Veiculos", "Motoristas", "Pontos", "DataInicioViagem", "CNPJEmbarcador", "AnoSMP", "NumeroSMP"})
    EXPECT_EQ(corpo.find(ausente), std::string::npos) << ausente << ": " << corpo;
  EXPECT_EQ(Identidade(8802), "5001/2026");
}

TEST_F(Apisul, InsertOutcomes) {
  // The scripted answers. Members not set here keep the defaults of RespostaSMP.
  RespostaSMP recusa;
  recusa.transacaoOk = false;
  recusa.erros = {{12, "CNPJ da transportadora não cadastrado"}, {31, "Placa sem rastreador"}};
  // Warnings but no success entry: it separates storing the identity, which needs an accepted
  // transaction, from writing the status, which needs a success entry.
  RespostaSMP semSucesso;
  semSucesso.numero = 77;
  semSucesso.ano = 2026;
  semSucesso.avisos = {{5, "Motorista com cadastro vencendo"}};
  RespostaSMP variosSucessos;
  variosSucessos.numero = 78;
  variosSucessos.ano = 2026;
  variosSucessos.sucessos = {{1, "SMP incluída com sucesso"}, {17, "SMP em análise de risco"}};
  RespostaSMP falha;
  falha.falha = "Erro interno do serviço";
  RespostaSMP indisponivel;
  indisponivel.statusHttp = 503;
  // One scripted answer with what it must leave behind. The first line shown is the same in all
  // cases and is not listed; "(nulo)" means the column must still be null.
  struct Caso {
    const char* nome;
    RespostaSMP resposta;
    bool sucesso;
    std::vector<std::pair<std::string, int>> linhas;  // after "Enviando Romaneio:8801"
    long statusLog;
    std::string identidade, status;
  } casos[] = {
      {"refused with its entries", recusa, false,
       {{"Código: 12 - Mensagem: CNPJ da transportadora não cadastrado", kCorMonitoramentoVermelho},
        {"Código: 31 - Mensagem: Placa sem rastreador", kCorMonitoramentoVermelho}},
       400, "(nulo)", "(nulo)"},
      {"accepted without a success entry: the identity is stored all the same", semSucesso, true,
       {{"Código: 5 - Motorista com cadastro vencendo", kCorMonitoramentoAzul}, {"SMP Inserido", kCorMonitoramentoVerde}},
       200, "77/2026", "(nulo)"},
      {"several success entries: the last one's code is the load list's status", variosSucessos, true,
       {{"Código: 1 - SMP incluída com sucesso", kCorMonitoramentoVerde},
        {"Código: 17 - SMP em análise de risco", kCorMonitoramentoVerde},
        {"SMP Inserido", kCorMonitoramentoVerde}},
       200, "78/2026", "17"},
      {"a fault", falha, false, {{"Erro: Erro interno do serviço", kCorMonitoramentoVermelho}}, 500, "(nulo)", "(nulo)"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    // A leftover identity, such as the 78/2026 of the third case, would make the next insert
    // answer that the load list already has one, without calling the service.
    DefineIdentidade(nullptr);
    // Cleared as well, or the status 17 of one case would still stand in the next and hide a wrong
    // write.
    banco_->Execute("UPDATE TALVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = NULL WHERE SEQUENCIAL_ROMANEIO = 8801");
    linhas_.clear();
    log_.clear();
    // Scripts the answer to the insert that follows.
    smp_.Roteiro("InsereSMP", k.resposta);
    ContextoApisul c = Contexto();
    const ResultadoApisul r = apisul_->InsereSMP(c);
    EXPECT_EQ(r.sucesso, k.sucesso);
    // One more than listed, for the opening line; the loop relies on this count when it reads i +
    // 1.
    ASSERT_EQ(linhas_.size(), k.linhas.size() + 1);
    for (size_t i = 0; i < k.linhas.size(); ++i) {
      EXPECT_EQ(linhas_[i + 1].texto, k.linhas[i].first);
      EXPECT_EQ(linhas_[i + 1].cor, k.linhas[i].second);
    }
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0].status, k.statusLog);
    // The row stores the captured request, in which the token is already masked.
    EXPECT_EQ(log_[0].enviado, mmRequest_);
    EXPECT_NE(log_[0].enviado.find("<InsereSMP "), std::string::npos);
    // A fault logs its error line alone, without the opening line and without a line feed; the
    // other outcomes log the whole text shown so far.
    EXPECT_EQ(log_[0].retorno, k.statusLog == 500 ? "Erro: Erro interno do serviço" : c.textoLog());
    EXPECT_EQ(Identidade(), k.identidade);
    EXPECT_EQ(Status(), k.status);
    SemToken();
  }

  // An HTTP error without a fault: the failure's text, a 500 row, nothing stored.
  DefineIdentidade(nullptr);
  log_.clear();
  // Kept out of the table because the exact text of the failure is not fixed: it is enough that it
  // names the code 503. The log row carries 500, not the service's own code.
  smp_.Roteiro("InsereSMP", indisponivel);
  ContextoApisul c = Contexto();
  const ResultadoApisul r = apisul_->InsereSMP(c);
  EXPECT_FALSE(r.sucesso);
  EXPECT_NE(r.mensagem.find("503"), std::string::npos) << r.mensagem;
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].status, 500);
  EXPECT_EQ(Identidade(), "(nulo)");
}

// Two failures that happen before anything is sent, a missing address and a token that can't be
// read as a number. Both must still leave one log row with 500.
TEST_F(Apisul, AFailureBeforeTheCallIsLoggedWithoutAnEarlierRequest) {
  ContextoApisul c = Contexto();
  c.url.clear();  // no address in the registry: nothing built in is called
  const ResultadoApisul r = apisul_->InsereSMP(c);
  EXPECT_FALSE(r.sucesso);
  EXPECT_TRUE(fake_.Pedidos().empty());
  // A failure without a request is logged all the same, so the row is the trace of the attempt.
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].status, 500);
  EXPECT_EQ(log_[0].enviado, "") << "the hidden memo is cleared when the insert starts";
  // Empty and not "(antes)": the insert cleared the capture before it failed, so an earlier
  // request can't end up in this row.
  EXPECT_EQ(mmRequest_, "");
  // rfind with position 0 tests the beginning of the text; the message goes on after this part.
  EXPECT_EQ(log_[0].retorno.rfind("Erro: Endereço do serviço SMP da ApisulLog não configurado", 0), 0u) << log_[0].retorno;

  // A token that is no number is no call either.
  log_.clear();
  // Assigned anew to get the address back, so that the token is the one thing wrong.
  c = Contexto();
  c.token = "abc";
  EXPECT_FALSE(apisul_->InsereSMP(c).sucesso);
  EXPECT_TRUE(fake_.Pedidos().empty());
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].status, 500);
}

// Follows one SMP through its states: inserted, searched, cancelled, and then gone for both
// operations.
TEST_F(Apisul, SearchAndCancelOfAnInsertedSMP) {
  ContextoApisul c = Contexto();
  // The insert supplies the identity that the next calls need, so the test can't go on without it.
  ASSERT_TRUE(apisul_->InsereSMP(c).sucesso);
  linhas_.clear();
  log_.clear();

  ResultadoApisul r = apisul_->ConsultaSMP(c);
  EXPECT_TRUE(r.sucesso);
  EXPECT_EQ(Textos(), (std::vector<std::string>{"Iniciando Busca Romaneio:8801", "Pendente"}));
  EXPECT_EQ(linhas_[1].cor, kCorMonitoramentoVerde);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].prefixo, "BuscaSMP");
  EXPECT_EQ(log_[0].status, 200);
  // The search logs no request text, unlike the insert.
  EXPECT_EQ(log_[0].enviado, "");
  EXPECT_EQ(log_[0].retorno, "Iniciando Busca Romaneio:8801\n") << "the row is written before the status line";
  const auto busca = fake_.Pedidos().back();
  EXPECT_EQ(busca.soapAction, "http://tempuri.org/ISMP/BuscaSMP");
  // The parameter element is in the service's namespace and its members in the data contract's,
  // hence the prefix on one and the default namespace on the others. The year stands before the
  // number because data contract members go in alphabetical order. Both values come from splitting
  // "5001/2026" at the slash.
  EXPECT_NE(busca.body.find("<BuscaSMP xmlns=\"http://tempuri.org/\"><token>48213</token><q:buscaSMPModeloIntegracao "
                            "xmlns:q=\"http://tempuri.org/\" "
                            "xmlns=\"http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Chamada\">"
                            "<AnoSMP>2026</AnoSMP><NumeroSMP>5001</NumeroSMP></q:buscaSMPModeloIntegracao></BuscaSMP>"),
            std::string::npos)
      << busca.body;
  // The capture still holds the earlier insert.
  EXPECT_EQ(mmRequest_.find("BuscaSMP"), std::string::npos) << "only the insert's request is captured";

  linhas_.clear();
  log_.clear();
  r = apisul_->CancelaSMP(c);
  EXPECT_TRUE(r.sucesso);
  EXPECT_EQ(Textos(), (std::vector<std::string>{"Cancelando Romaneio:8801", "Cancelamento SMP Concluído"}));
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].prefixo, "CancelamentoSMP");
  EXPECT_EQ(log_[0].status, 200);
  // Cancelling frees the load list: the identity goes back to null, so it can be sent again, while
  // the status becomes "0" and not null.
  EXPECT_EQ(Identidade(), "(nulo)");
  EXPECT_EQ(Status(), "0");
  // The fake has dropped the SMP too, so the cancellation carried the right number and year.
  EXPECT_FALSE(smp_.Conhece(5001, 2026));
  EXPECT_EQ(fake_.Pedidos().back().soapAction, "http://tempuri.org/ISMP/CancelaSMP");

  // Now there is no SMP: neither is asked.
  for (auto op : {&IMonitoramentoApisul::ConsultaSMP, &IMonitoramentoApisul::CancelaSMP}) {
    linhas_.clear();
    // Taken before the call, since the fake keeps counting over the whole test.
    const size_t antes = fake_.Pedidos().size();
    // Calls the operation through its member pointer, so both get the same checks.
    EXPECT_FALSE(((*apisul_).*op)(c).sucesso);
    EXPECT_EQ(Textos(), std::vector<std::string>{"Romaneio não possui SMP, necessita ser enviado"});
    EXPECT_EQ(linhas_[0].cor, kCorMonitoramentoAzul);
    EXPECT_EQ(fake_.Pedidos().size(), antes);
  }
  SemToken();
}

// The insert asks only whether an identity is there, while search and cancel need a number and a
// year on the two sides of "/". A text such as "5001" therefore blocks all three.
TEST_F(Apisul, AnIdentityWithoutSlashIsPresentForTheInsertAndAbsentForSearchAndCancel) {
  DefineIdentidade("5001");
  ContextoApisul c = Contexto();
  // The lines are not cleared between the three calls, so the comparison below also checks their
  // order.
  apisul_->InsereSMP(c);
  apisul_->ConsultaSMP(c);
  apisul_->CancelaSMP(c);
  EXPECT_EQ(Textos(), (std::vector<std::string>{"Romaneio já possui SMP", "Romaneio não possui SMP, necessita ser enviado",
                                                "Romaneio não possui SMP, necessita ser enviado"}));
  EXPECT_TRUE(fake_.Pedidos().empty());
  EXPECT_TRUE(log_.empty());
  // None of the refused operations repaired or erased the odd value.
  EXPECT_EQ(Identidade(), "5001");
}

TEST_F(Apisul, SearchAndCancelRefusalsAndFailures) {
  // Makes the fake know the SMP without an insert, so the refusals below come from the scripted
  // answers.
  smp_.ConheceSMP(640, 2025, "Em viagem");
  DefineIdentidade("640/2025");
  // A status other than the "0" of a cancellation, so that a wrong write would show.
  banco_->Execute("UPDATE TALVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '1' WHERE SEQUENCIAL_ROMANEIO = 8801");
  RespostaSMP recusa;
  recusa.transacaoOk = false;
  recusa.erros = {{404, "SMP não encontrada"}};
  // An accepted transaction that reports the SMP as not cancelled; it must not free the load list.
  RespostaSMP naoCancelada;
  naoCancelada.cancelada = false;
  RespostaSMP falha;
  falha.falha = "Tempo esgotado no serviço";
  using Op = ResultadoApisul (IMonitoramentoApisul::*)(ContextoApisul&);
  // One scripted refusal or failure. An empty statusLog means no row at all, and an empty retorno
  // means that the row holds the whole text shown.
  struct Caso {
    const char* nome;
    const char* operacao;
    Op op;
    RespostaSMP resposta;
    std::vector<std::string> linhas;
    std::vector<long> statusLog;
    std::string retorno;
  } casos[] = {
      {"search refused", "BuscaSMP", &IMonitoramentoApisul::ConsultaSMP, recusa,
       {"Iniciando Busca Romaneio:8801", "Código: 404 - Mensagem: SMP não encontrada"}, {400}, ""},
      {"search call failed", "BuscaSMP", &IMonitoramentoApisul::ConsultaSMP, falha,
       {"Iniciando Busca Romaneio:8801", "Erro: Tempo esgotado no serviço"}, {500}, "Erro: Tempo esgotado no serviço"},
      {"cancel refused", "CancelaSMP", &IMonitoramentoApisul::CancelaSMP, recusa,
       {"Cancelando Romaneio:8801", "Código: 404 - Mensagem: SMP não encontrada"}, {400}, ""},
      {"cancel accepted without cancelling: nothing written", "CancelaSMP", &IMonitoramentoApisul::CancelaSMP, naoCancelada,
       {"Cancelando Romaneio:8801"}, {}, ""},
      {"cancel call failed", "CancelaSMP", &IMonitoramentoApisul::CancelaSMP, falha,
       {"Cancelando Romaneio:8801", "Erro: Tempo esgotado no serviço"}, {400}, "Erro: Tempo esgotado no serviço"},
  };
  // No case needs the load list reset, because each must leave the identity and the status as it
  // found them; the end of the loop checks that.
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    linhas_.clear();
    log_.clear();
    // The script goes by the service's operation name, which must belong to the method in op:
    // BuscaSMP for ConsultaSMP.
    smp_.Roteiro(k.operacao, k.resposta);
    ContextoApisul c = Contexto();
    const ResultadoApisul r = ((*apisul_).*(k.op))(c);
    EXPECT_FALSE(r.sucesso);
    EXPECT_EQ(Textos(), k.linhas);
    // Zero rows is a valid expectation here, so the sizes are compared before the rows. A failed
    // search call is expected as 500 but a failed cancel call as 400.
    ASSERT_EQ(log_.size(), k.statusLog.size());
    for (size_t i = 0; i < log_.size(); ++i) {
      EXPECT_EQ(log_[i].status, k.statusLog[i]);
      // Search and cancel follow the insert's rule: a failed call logs its error line alone, a
      // refusal the text shown.
      EXPECT_EQ(log_[i].retorno, k.retorno.empty() ? c.textoLog() : k.retorno);
    }
    EXPECT_EQ(Identidade(), "640/2025");
    EXPECT_EQ(Status(), "1");
  }
}

// The demo company of layout "A" as docs/demo.md tells it: company 131's registry
// leads to the SMP service of talvo-fake-servicos (port 18099, here the test's
// fake), and its billed load list 8870 becomes SMP 5001/2026 with two delivery
// points carrying the load list's R$ 89.280,50 each; the search reads its status
// and the cancellation frees the load list.
TEST(ApisulDemo, Company131SendsItsBilledLoadListAndCancelsIt) {
  database::DemoCredentials cred;
  cred.password = "demo";
  cred.rolePassword = "papel";
  std::unique_ptr<db::Connection> banco;
  // The process number keeps test runs at the same time from sharing one database file.
  const std::filesystem::path pasta =
      std::filesystem::temp_directory_path() / ("talvo-apisul-demo-" + std::to_string(::getpid()));
  if (database::TestsOnServer()) {
    banco = database::NewServerDemoDatabase(cred);
  } else {
    // Removes what an earlier run with the same process number may have left, so the copy starts
    // in an empty folder.
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    database::CopyDemoDatabase((pasta / "demo.db").string(), cred);
    banco = db::Connection::OpenFile((pasta / "demo.db").string());
    // The file is opened first and the session logged in afterwards, with the credentials the copy
    // was made with.
    banco->Login(cred.user, cred.password);
  }
  FakeServicos fake;
  ServicoSMPFalso smp;
  smp.Monta(fake, kCaminho);
  smp.ExigeToken(48213);

  std::string url, token, recurso;
  {
    // The block ends the statement before the operations write through the same connection.
    db::Statement q = banco->Prepare(
        "SELECT A.URL, R.STORED_PROCEDURE, A.TOKEN, R.NOME_RECURSO FROM TALVO_VEN.PARAMETROS P "
        "JOIN TALVO_MAT.INTEGRACAO_API A ON A.ID_INTEGRACAO_API = P.ID_API_APISUL "
        "JOIN TALVO_MAT.INTEGRACAO_RECURSO R ON R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API AND R.NOME_RECURSO = 'SMP' "
        "WHERE P.CODIGO_EMPRESA = 131 AND P.LAYOUT_INTEGRACAO = 'A'");
    ASSERT_TRUE(q.Step()) << "company 131 names no ApisulLog API with its resource SMP";
    // The service's path is kept in the resource's STORED_PROCEDURE column, so the address is the
    // API's URL followed directly by it.
    url = q.Column(0).AsString() + q.Column(1).AsString();
    token = q.Column(2).AsString();
    recurso = q.Column(3).AsString();
  }
  const std::string demo = "https://127.0.0.1:18099";
  // Has to stop the test on failure: the next lines cut the address at the length of this prefix.
  ASSERT_EQ(url.rfind(demo, 0), 0u) << url;
  EXPECT_EQ(url.substr(demo.size()), kCaminho);
  // The fake listens on another port, so just the beginning is exchanged and the path stays the
  // one the registry gave.
  url = fake.Endereco() + url.substr(demo.size());

  std::vector<std::string> linhas;
  ContextoApisul c;
  c.banco = banco.get();
  c.codigoEmpresa = 131;
  c.sequencialRomaneio = 8870;
  c.token = token;
  c.url = url;
  c.nomeRecurso = recurso;
  c.caFile = fake.Certificado();
  c.tempoLimiteMs = 5000;
  // Of the callbacks this is the one set; the operations have to work with the log, the capture
  // and the text callbacks left empty.
  c.exibirLog = [&](const std::string& t, int) { linhas.push_back(t); };
  auto apisul = CriaMonitoramentoApisul();
  // The column name is joined into the statement because a bind can't stand for a name; it is
  // given fixed names only.
  auto valor = [&](const char* coluna) {
    const db::Value v = banco->QueryValue(std::string("SELECT ") + coluna +
                                          " FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 8870");
    return v.IsNull() ? std::string("(nulo)") : v.AsString();
  };
  EXPECT_EQ(valor("STATUS_MONITORAMENTO"), "0");

  const ResultadoApisul inserida = apisul->InsereSMP(c);
  EXPECT_TRUE(inserida.sucesso) << inserida.mensagem;
  EXPECT_EQ(inserida.identidade, "5001/2026");
  EXPECT_EQ(linhas, (std::vector<std::string>{"Enviando Romaneio:8870", "Código: 1 - SMP incluída com sucesso",
                                              "SMP Inserido"}));
  EXPECT_EQ(valor("ID_INTEGRACAO_APISUL"), "5001/2026");
  const std::string corpo = fake.Pedidos().at(0).body;
  size_t pontos = 0;
  // The value is searched with the signs of its tags on both sides, so a longer number that ends
  // in the same digits is not counted. Each further search starts one character after the last
  // hit.
  for (size_t p = corpo.find(">89280.50<"); p != std::string::npos; p = corpo.find(">89280.50<", p + 1)) ++pontos;
  EXPECT_EQ(pontos, 2u) << corpo;
  // One value each from the vehicle, its type, the driver and a company number: the demo rows
  // reach the envelope, not only the total.
  for (const char* presente : {"APS1B23", "TRUCK REFRIGERADO", "LUCAS PEREIRA DA ROCHA", "45678912000134"})
    EXPECT_NE(corpo.find(presente), std::string::npos) << presente << ": " << corpo;

  linhas.clear();
  // An insert that finds an identity counts as a success, though it sends nothing.
  EXPECT_TRUE(apisul->InsereSMP(c).sucesso);
  EXPECT_EQ(linhas, std::vector<std::string>{"Romaneio já possui SMP"});

  linhas.clear();
  EXPECT_TRUE(apisul->ConsultaSMP(c).sucesso);
  EXPECT_EQ(linhas, (std::vector<std::string>{"Iniciando Busca Romaneio:8870", "Pendente"}));

  linhas.clear();
  EXPECT_TRUE(apisul->CancelaSMP(c).sucesso);
  // Looks at the last line alone; the full sequence is checked in the fixture's tests.
  EXPECT_EQ(linhas.back(), "Cancelamento SMP Concluído");
  EXPECT_EQ(valor("ID_INTEGRACAO_APISUL"), "(nulo)");
  // Back at the value it had before the insert, so the demo load list can go through the same
  // round again.
  EXPECT_EQ(valor("STATUS_MONITORAMENTO"), "0");
  // Closes the database before its folder is deleted. The context still holds the plain pointer
  // and must not be used after this. With the server's database the folder was never made, and
  // remove_all accepts a missing path.
  banco.reset();
  std::filesystem::remove_all(pasta);
}

TEST(ApisulBinding, NoBuiltInAddressAndTheDescriptionsServiceAndPort) {
  namespace smp = services::apisul::ApisulLog;
  // Raised while binding, before a transport is made or anything is sent.
  EXPECT_THROW(smp::GetISMP(false, ""), std::runtime_error);
  auto t = std::make_shared<net::SoapClient>(net::SoapSettings{});
  // A hook that does nothing; it is there to show that the binding leaves it in place.
  t->beforeSend = [](std::string&) {};
  // The returned client is dropped at once. The transport lives on through t, and the settings
  // read below are those the binding wrote into it.
  smp::GetISMP(true, "https://smp.exemplo/ApisulLog.Integracao.SMP.svc?wsdl", t);
  EXPECT_EQ(t->settings().url, "https://smp.exemplo/ApisulLog.Integracao.SMP.svc");
  EXPECT_EQ(t->settings().wsdlLocation, "https://smp.exemplo/ApisulLog.Integracao.SMP.svc?wsdl");
  EXPECT_EQ(t->settings().service, "SMP");
  EXPECT_EQ(t->settings().port, "BasicHttpBinding_ISMP");
  EXPECT_TRUE(t->beforeSend) << "a given transport keeps its hooks";
  // The same transport bound again without the flag: the description's address of the first
  // binding must not survive.
  smp::GetISMP(false, "https://outro/SMP.svc", t);
  EXPECT_EQ(t->settings().url, "https://outro/SMP.svc");
  EXPECT_EQ(t->settings().wsdlLocation, "");
}

}  // namespace
