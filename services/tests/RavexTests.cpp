// The trip-monitoring form's layout "X" against the Ravex fake over HTTPS
// behind its OAuth2 login: the billed trip of a load list (trip, deliveries,
// invoices with and without their CT-e, items; the ids written back; a second
// send sends only what is missing; the cancel with its reason clears the four
// kinds of id) and the master data ("Envia Carga" for the vehicle, the order's
// client type, state and city, reference point and products).
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <regex>

#include <nlohmann/json.hpp>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"
#include "services/RavexCadastros.h"
#include "services/RavexViagem.h"
#include "services/U_IntegracaoMonitoramentoViagens.h"
#include "services/Webhooks_API_Conn.h"
#include "services/tests/FakeRavex.h"
#include "services/tests/FakeServicos.h"

namespace {

using services::testing::FakeRavex;
using services::testing::FakeServicos;
using services::testing::PedidoRecebido;
using Json = nlohmann::json;

// Goes into the database encoded and into the fake as the login it accepts, so a successful login
// proves the encode and decode round trip. It is also the text searched for in the log rows to see
// that none carries it.
constexpr const char* kSenha = "Rvx-S3nha!";

// Fixture with one complete billed load list, number 600: two orders, two clients, two invoices
// and three invoice items, all without trip ids. The tests drive the real form or the ravex
// functions behind it, then look at three traces: the requests the fake received (Chamadas,
// Corpo), the ids left in the database (Ids, Texto) and the form's return memo (Linhas). Expected
// values below come from the rows inserted in SetUp, so a change to a row there moves expectations
// in several tests.
class Ravex : public ui::testing::ScreenTest {
protected:
  // The time zone is set first so that dates formatted later do not depend on the machine. POSIX
  // signs run backwards: "UTC+3" is three hours behind UTC.
  void SetUp() override {
    ScreenTest::SetUp();
    ::setenv("TZ", "UTC+3", 1);
    ::tzset();
    // Puts the Ravex routes on the general fake server, which records the requests and supplies
    // the address and certificate used below.
    ravex_.Monta(fake_);
    session_ = database::NewTestDatabase();
    // The library data module is a global pointer. The old value is kept for TearDown, because
    // this test's module dies with the fixture and the pointer must not outlive it.
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    // A raw pointer is attached: session_ still owns the connection, so the handle must be
    // detached before the connection goes.
    module_.Database1.AttachHandle(session_.get());
    db::Connection& c = *session_;
    c.Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CGC, UF)"
              " VALUES (1, 'FRIGORIFICO DEMO LTDA', 'FRIGODEMO', '11222333000181', 'MS')");
    // Layout 'X' selects the Ravex integration and 40 is the key of the INTEGRACAO_API row below.
    // The other two numbers show up in the requests: 77 as unidadeId and 55 as embarcadorId and
    // remetenteId.
    c.Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_MONITORAMENTO_VIAGEM, LAYOUT_INTEGRACAO,"
              " ID_API_RAVEX, ID_EMPRESA_RAVEX, ID_EMBARCADOR_RAVEX) VALUES (1, 1, 'X', 40, 77, 55)");
    // The base address ends in "/ravex/", and Chamadas and Corpo cut exactly that prefix off the
    // recorded paths. Changing it here means changing their substr(6) as well.
    c.ExecuteWith("INSERT INTO TALVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA)"
                  " VALUES (40, 'Ravex', :url, 'frigodemo', :senha)",
                  {{"url", fake_.Endereco() + "/ravex/"}, {"senha", CodificaSenhaIntegracao(kSenha)}});
    // One row per resource, with ids from 400 upwards. The name to path pairs come from the fake's
    // own list, so the form's addresses and the fake's routes cannot drift apart.
    int id = 400;
    for (const auto& [nome, caminho] : services::testing::RecursosRavex())
      c.ExecuteWith("INSERT INTO TALVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO,"
                    " STORED_PROCEDURE) VALUES (:id, 40, :nome, :caminho)",
                    {{"id", id++}, {"nome", nome}, {"caminho", caminho}});
    // The vehicle, its owner and fleet type; the load list of two orders of two clients.
    c.Execute("INSERT INTO TALVO_FRO.PROPRIETARIO (ID_PROPRIETARIO, CNPJ_CPF, NOME)"
              " VALUES (3, '44555666000199', 'TRANSPORTES PANTANAL LTDA')");
    // CAPACIDADE_M3 is what the vehicle type sends as cubagem, "52.5".
    c.Execute("INSERT INTO TALVO_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO, CAPACIDADE_KG, CAPACIDADE_M3)"
              " VALUES (8, 'TRUCK REFRIGERADO', 14000, 52.5)");
    c.Execute("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, TIPO_RODADO, ID_PROPRIETARIO,"
              " CODIGO_TIPO, TARA_KG, NUMERO_PATRIMONIO) VALUES (5, 'HQX4B21', '05', 3, 8, 7250.5, 'FROTA-12')");
    // A second vehicle of the same type, heavier than vehicle 5 (7900 against 7250.5) and not on
    // the load list. It lets a test tell the type's greatest tare from the tare of the vehicle
    // being sent.
    c.Execute("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, CODIGO_TIPO, TARA_KG)"
              " VALUES (6, 'HQX4B22', 8, 7900)");
    // KM_FINAL goes out as the trip's kmEstimado, and the list number 600 is the identifier by
    // which the trip is looked up at Ravex.
    c.Execute("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO, CODIGO_VEICULO,"
              " PLACA_VEICULO, KM_FINAL) VALUES (600, 1, 'F', 5, 'HQX4B21', 412)");
    c.Execute("INSERT INTO TALVO_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, DESCRICAO) VALUES (2, 'AÇOUGUE')");
    // Document, postcode and phone are stored with punctuation on purpose: the requests are
    // expected to carry digits alone, for example "(67) 3321-4455" as "6733214455". The 14 digit
    // document makes this client a company.
    c.Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, INSCRICAO_ESTADUAL, ENDERECO, NUMERO,"
              " BAIRRO, CEP, CIDADE, UF, LATITUDE, LONGITUDE, SEQUENCIAL_TIPO_CLIENTE, FONE, E_MAIL, CONTATO)"
              " VALUES (900, 'ACOUGUE BOM CORTE LTDA', '22.333.444/0001-55', '283456789', 'AVENIDA AFONSO PENA', '1500',"
              " 'CENTRO', '79002-010', 'CAMPO GRANDE', 'MS', '-20.4697110', '-54.6201210', 2, '(67) 3321-4455',"
              " 'compras@bomcorte.com.br', 'MARIA')");
    // The 11 digit document makes this client a person. It has no district and no coordinates of
    // its own.
    c.Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, ENDERECO, BAIRRO, CEP, CIDADE, UF,"
              " SEQUENCIAL_TIPO_CLIENTE) VALUES (901, 'JOSE DA SILVA', '123.456.789-09', 'RUA 14 DE JULHO', NULL,"
              " '79002000', 'CAMPO GRANDE', 'MS', 2)");
    // Client 901 delivers at its place in Dourados.
    c.Execute("INSERT INTO TALVO_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, ENDERECO, NUMERO, BAIRRO,"
              " CIDADE, UF, CEP, LATITUDE, LONGITUDE) VALUES (31, 901, 'AV. MARCELINO PIRES', '90', 'CENTRO',"
              " 'DOURADOS', 'MS', '79800-000', '-22.2210', '-54.8060')");
    // No delivery place here, so the client's address applies. It is loaded first and therefore
    // delivered last.
    c.Execute("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
              " SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, SITUACAO) VALUES (7001, 1, 17001, 900, 600, 1, 'F')");
    c.Execute("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
              " SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, SITUACAO, SEQUENCIAL_LOCAL_ENTREGA)"
              " VALUES (7002, 1, 17002, 901, 600, 2, 'F', 31)");
    // No Ravex id yet: this product is registered by the master data tests, and its items go with
    // an empty produtoId until then.
    c.Execute("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, PESO_BRUTO,"
              " PESO_LIQUIDO, UNIDADE_MEDIDA_INDEA) VALUES (1001, '1001', 'CONTRAFILE RESFRIADO', 'KG', 1, 1, 'KG')");
    // Already registered as 8802 and sold by the box. The gross weight of 20.5 per box gives an
    // item of 10 boxes a weight of 205.
    c.Execute("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, PESO_BRUTO,"
              " PESO_LIQUIDO, UNIDADE_MEDIDA_INDEA, ID_INTEGRACAO_RAVEX) VALUES (1002, '1002', 'COSTELA CONGELADA', 'CX',"
              " 20.5, 20, 'CX', '8802')");
    // The order asks for 1500 while the invoice item below has 1500.25, so the quantity in a
    // request shows which of the two was read.
    c.Execute("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
              " QUANTIDADE) VALUES (70011, 7001, 1001, 1500)");
    c.Execute("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
              " QUANTIDADE) VALUES (70012, 7001, 1002, 10)");
    c.Execute("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
              " QUANTIDADE) VALUES (70021, 7002, 1001, 200)");
    // One invoice (NF-e) per order; the first carried by an authorised CT-e.
    const struct {
      // The trip's totals are the sums of these two rows: value 45990.5 + 2450 = 48440.5, gross
      // weight 1705.25 + 210 = 1915.25, boxes 60 + 8 = 68. Values and weights are text, which
      // keeps them free of floating point rounding on their way into the database.
      int nota, pedido, cliente, numero;
      const char* valor;
      const char* bruto;
      const char* liquido;
      int caixas;
    } notas[] = {{8001, 7001, 900, 71001, "45990.5", "1705.25", "1700", 60},
                 {8002, 7002, 901, 71002, "2450", "210", "200", 8}};
    // Each row becomes an outgoing invoice and its NF-e, linked through SEQUENCIAL_NOTA_SAIDA.
    for (const auto& n : notas) {
      c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, CODIGO_CLIENTE,"
                    " SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, SITUACAO, VALOR_TOTAL, PESO_BRUTO, PESO_LIQUIDO,"
                    " QUANTIDADE_VOLUMES, UF) VALUES (:s, 1, :n, :c, 600, :p, 'A', :v, :b, :l, :q, 'MS')",
                    {{"s", n.nota}, {"n", n.numero}, {"c", n.cliente}, {"p", n.pedido}, {"v", n.valor},
                     {"b", n.bruto}, {"l", n.liquido}, {"q", n.caixas}});
      // The NF-e's key is the invoice's plus 1000, so 8001 becomes 9001 and 8002 becomes 9002. The
      // items below refer to these keys. They are local keys, unrelated to the 91xx ids the fake
      // hands out.
      c.ExecuteWith("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA,"
                    " NUMERO_DOCUMENTO, SERIE_DOCUMENTO, SITUACAO) VALUES (:id, 1, :s, :n, '1', 'A')",
                    {{"id", n.nota + 1000}, {"s", n.nota}, {"n", n.numero}});
    }
    c.Execute("INSERT INTO TALVO_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA_FISCAL, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO,"
              " DESCRICAO, UNIDADE, QUANTIDADE, VALOR_UNITARIO, QUANTIDADE_VOLUMES) VALUES"
              " (90011, 9001, 1, '1001', 'CONTRAFILE RESFRIADO', 'KG', 1500.25, 29.9, 50)");
    c.Execute("INSERT INTO TALVO_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA_FISCAL, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO,"
              " DESCRICAO, UNIDADE, QUANTIDADE, VALOR_UNITARIO, QUANTIDADE_VOLUMES) VALUES"
              " (90012, 9001, 2, '1002', 'COSTELA CONGELADA', 'CX', 10, 125.5, 10)");
    c.Execute("INSERT INTO TALVO_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA_FISCAL, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO,"
              " DESCRICAO, UNIDADE, QUANTIDADE, VALOR_UNITARIO, QUANTIDADE_VOLUMES) VALUES"
              " (90021, 9002, 1, '1001', 'CONTRAFILE RESFRIADO', 'KG', 200, 12.25, 8)");
    // The time of day is chosen so that a shift of three hours would be seen: it must leave as
    // 14:05:09.
    c.Execute("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, DATA_EMISSAO, VALOR_TOTAL_CARGA,"
              " SITUACAO) VALUES (51, 1, 3301, TO_DATE('30/12/2026 14:05:09', 'DD/MM/YYYY HH24:MI:SS'), 45990.5, 'A')");
    // Links the CT-e to invoice 8001 alone. Invoice 8002 stays without one and covers the request
    // that leaves the CT-e keys out.
    c.Execute("INSERT INTO TALVO_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE, SEQUENCIAL_PEDIDO,"
              " SEQUENCIAL_NOTA_SAIDA) VALUES (1, 1, 51, 7001, 8001)");
  }
  // The form works on the raw session pointer, so it is freed before the connection is detached.
  // The global module pointer is restored before the base class cleans up.
  void TearDown() override {
    if (f_) ui::Free(f_);
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
    ScreenTest::TearDown();
  }

  // Opens a fresh form on load list 600, freeing the one before. A reference from an earlier call
  // is dead after this, and Linhas then sees the new form's memo alone. The database and the fake
  // keep their state, which is how tests play a second visit to the screen.
  TF_IntegracaoMonitoramentoViagens& Abre() {
    if (f_) ui::Free(f_);
    f_ = ui::Form::Create<TF_IntegracaoMonitoramentoViagens>(nullptr, session_.get());
    // The fake serves HTTPS with its own certificate, so the form must be told of it before any
    // request. Company and load list are likewise set before FormShow, which is called directly
    // without showing a window.
    f_->caFile = fake_.Certificado();
    f_->vCodigoEmpresa = 1;
    f_->vSequencialRomaneio = 600;
    f_->FormShow(nullptr);
    return *f_;
  }
  // First value of the query as text. NULL comes back as an empty string, so a test that must tell
  // NULL from empty text puts COALESCE into its SQL.
  std::string Texto(const std::string& sql) {
    const db::Value v = session_->QueryValue(sql);
    return v.IsNull() ? std::string() : v.AsString();
  }
  // Each line ends in a newline, the last one too, so a search for "a\nb\n" also proves that the
  // two lines follow one another. Needs an open form: call Abre first.
  std::string Linhas() const {
    std::string r;
    for (const std::string& l : f_->memoRetorno->Lines()) r += l + "\n";
    return r;
  }
  // The requests after the login, "METHOD path".
  std::vector<std::string> Chamadas() {
    std::vector<std::string> r;
    // Logins are left out by their "/oauth/" path, so an empty list can still mean that a login
    // was tried. substr(6) drops "/ravex" and keeps the slash after it.
    for (const PedidoRecebido& p : fake_.Pedidos())
      if (p.path.find("/oauth/") == std::string::npos) r.push_back(p.method + " " + p.path.substr(6));
    return r;
  }
  // Body of the request numbered ordem, from 0, among those with the same method and path. The
  // counter goes down on matching requests alone, because && stops before it on the others: with
  // ordem 1 the first match tests 1 and leaves 0, and the second is returned. A request not found
  // fails the test and gives a null value.
  Json Corpo(const std::string& chamada, int ordem = 0) {
    for (const PedidoRecebido& p : fake_.Pedidos())
      if (p.method + " " + p.path.substr(6) == chamada && ordem-- == 0) return Json::parse(p.body);
    ADD_FAILURE() << "sem a chamada " << chamada;
    return {};
  }
  // The ids of the four kinds: trip | deliveries | invoices | items.
  std::string Ids() {
    // Joins the first column of all rows with commas and shows NULL as "-". The ORDER BY on local
    // keys fixes each id's position, so a missing id shows which record lacks it.
    const auto lista = [&](const std::string& sql) {
      std::string r;
      db::Statement s = session_->Prepare(sql);
      while (s.Step()) r += (r.empty() ? "" : ",") + (s.Column(0).IsNull() ? std::string("-") : s.Column(0).AsString());
      return r;
    };
    // Example after a full send: "9101|9103,9102|9104,9107|9105,9106,9108". Order 7001 comes first
    // in the second group but has the higher id, because its delivery was sent second.
    return lista("SELECT ID_VIAGEM_MONITORAMENTO FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 600") + "|" +
           lista("SELECT ID_ENTREGA_MONITORAMENTO FROM TALVO_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO") + "|" +
           lista("SELECT ID_INTEGRACAO_MONITORAMENTO FROM TALVO_NFE.NOTA_FISCAL ORDER BY ID_NOTA_FISCAL") + "|" +
           lista("SELECT ID_INTEGRACAO_MONITORAMENTO FROM TALVO_NFE.ITEM_NOTA_FISCAL ORDER BY ID_ITEM_NOTA_FISCAL");
  }

  FakeServicos fake_;
  // The user name must equal the USUARIO stored in SetUp, and the password is the shared constant,
  // or the login fails.
  FakeRavex ravex_{"frigodemo", kSenha};
  // Declared before module_, so it is destroyed after it: the module never outlives the connection
  // it was attached to.
  std::unique_ptr<db::Connection> session_;
  TDataModule_Library module_;
  TDataModule_Library* previous_ = nullptr;
  // Freed through ui::Free, by Abre or TearDown, so it is a plain pointer here.
  TF_IntegracaoMonitoramentoViagens* f_ = nullptr;
};

// --- The billed trip ------------------------------------------------------------------------------

TEST_F(Ravex, TheSendMakesTheTripWithItsDeliveriesInvoicesAndItemsAndWritesTheirIdsBack) {
  TF_IntegracaoMonitoramentoViagens& f = Abre();
  EXPECT_TRUE(f.btnEnviaCarga->Visible());
  f.btn_EnviaClick(nullptr);
  // One login serves all eleven requests below. A failure here stops the test, since nothing after
  // it would make sense.
  ASSERT_EQ(ravex_.Logins(), 1) << Linhas();
  // The lookups found nothing and the send went on; the last order loaded is delivery 1.
  EXPECT_EQ(Chamadas(), (std::vector<std::string>{
                            "GET /viagens-faturadas/identificador/600",
                            "POST /viagens-faturadas",
                            "GET /viagens-faturadas/9101/entregas/",
                            "POST /viagens-faturadas/9101/entregas",
                            "GET /viagens-faturadas/9101/entregas/",
                            "POST /viagens-faturadas/9101/entregas",
                            "POST /viagens-faturadas/9101/entregas/9103/notas-fiscais",
                            "POST /viagens-faturadas/9101/entregas/9103/notas-fiscais/9104/itens",
                            "POST /viagens-faturadas/9101/entregas/9103/notas-fiscais/9104/itens",
                            "POST /viagens-faturadas/9101/entregas/9102/notas-fiscais",
                            "POST /viagens-faturadas/9101/entregas/9102/notas-fiscais/9107/itens",
                        }))
      << Linhas();
  // The fake numbers everything from one counter in order of arrival: trip 9101, deliveries 9102
  // (order 7002) and 9103 (order 7001), invoice 9104 with items 9105 and 9106, invoice 9107 with
  // item 9108.
  EXPECT_EQ(Ids(), "9101|9103,9102|9104,9107|9105,9106,9108");
  EXPECT_NE(Linhas().find("Viagem Faturada não encontrada\nEnviando Viagem Faturada\nViagem Faturada enviada com sucesso\n"),
            std::string::npos);
  EXPECT_NE(Linhas().find("Notas Fiscal Concluída\n"), std::string::npos);
  EXPECT_TRUE(f.vViagemFaturada) << "the document managers report the send as done";

  const Json viagem = Corpo("POST /viagens-faturadas");
  // Numbers travel as text in this request, while the two flags further down are real booleans.
  // Comparing with quotes pins that down, because 412 and "412" are not equal in JSON.
  EXPECT_EQ(viagem["identificador"], "600");
  EXPECT_EQ(viagem["tipo"], "DIS");
  EXPECT_EQ(viagem["temperaturaMinima"], "0");
  EXPECT_EQ(viagem["pesoBrutoTotal"], "1915.25");
  EXPECT_EQ(viagem["valor"], "48440.5");
  EXPECT_EQ(viagem["quantidadeCaixas"], "68");
  EXPECT_EQ(viagem["kmEstimado"], "412");
  EXPECT_EQ(viagem["embarcadorId"], "55");
  EXPECT_EQ(viagem["unidadeId"], "77");
  EXPECT_EQ(viagem["veiculoId"], "") << "a vehicle not registered yet goes as an empty string";
  EXPECT_EQ(viagem["possuiOrdemEspecial"], false);
  EXPECT_EQ(viagem["computarIndicador"], true);
  // Just the shape is checked, with milliseconds and a final Z; the expected moment itself is not
  // pinned.
  const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
  EXPECT_TRUE(std::regex_match(viagem["estimativaInicio"].get<std::string>(), iso)) << viagem.dump();
  std::vector<std::string> chaves;
  for (auto it = viagem.begin(); it != viagem.end(); ++it) chaves.push_back(it.key());
  // The number of keys catches one added or dropped that the single checks above would not notice.
  EXPECT_EQ(chaves.size(), 28u);

  // The first delivery posted is order 7002, loaded last. Its weight of 210 is that of invoice
  // 8002.
  const Json entrega1 = Corpo("POST /viagens-faturadas/9101/entregas", 0);
  EXPECT_EQ(entrega1["sequencia"], "1");
  EXPECT_EQ(entrega1["cidade"], "DOURADOS/MS") << "the delivery place's city";
  // The final zero shows that the coordinate goes as the stored text and not through a number.
  EXPECT_EQ(entrega1["latitude"], "-22.2210");
  EXPECT_EQ(entrega1["pesoBruto"], "210");
  // Unlike the weights, this one is a JSON number.
  EXPECT_EQ(entrega1["cubagem"], 0);
  EXPECT_TRUE(entrega1["agendamentoDataHora"].is_null());
  EXPECT_EQ(entrega1["tipoCliente"], "AÇOUGUE");
  // Order 7001 has no delivery place, so its city is the client's.
  const Json entrega2 = Corpo("POST /viagens-faturadas/9101/entregas", 1);
  EXPECT_EQ(entrega2["sequencia"], "2");
  EXPECT_EQ(entrega2["cidade"], "CAMPO GRANDE/MS");

  // Every invoice goes as sequence "1"; the CT-e's keys only with the CT-e.
  const Json comCte = Corpo("POST /viagens-faturadas/9101/entregas/9103/notas-fiscais");
  EXPECT_EQ(comCte["sequencia"], "1");
  EXPECT_EQ(comCte["numero"], "71001");
  EXPECT_EQ(comCte["pesoBruto"], "1705.25");
  EXPECT_EQ(comCte["numeroCte"], "3301");
  // The stored time 14:05:09 goes out unchanged with a Z after it, although the process runs three
  // hours behind UTC. A conversion would give 17:05:09.
  EXPECT_EQ(comCte["dataEmissaoCte"], "2026-12-30T14:05:09.000Z");
  EXPECT_EQ(comCte["valorCte"], "45990.5");
  EXPECT_EQ(comCte["remetenteId"], "55");
  // This is the delivery's id at Ravex, not the order number 17001.
  EXPECT_EQ(comCte["numeroPedido"], "9103");
  const Json semCte = Corpo("POST /viagens-faturadas/9101/entregas/9102/notas-fiscais");
  EXPECT_EQ(semCte["sequencia"], "1");
  // The keys must be absent, not present with null.
  for (const char* k : {"numeroCte", "dataEmissaoCte", "valorCte"}) EXPECT_FALSE(semCte.contains(k)) << k;

  // Index 1 is the second item of the invoice: 10 boxes x 20.5 = 205.
  const Json caixa = Corpo("POST /viagens-faturadas/9101/entregas/9103/notas-fiscais/9104/itens", 1);
  EXPECT_EQ(caixa["sequencia"], "2");
  EXPECT_EQ(caixa["pesoBruto"], "205") << "boxes weigh their count times the product's gross weight";
  EXPECT_EQ(caixa["produtoId"], "8802");
  EXPECT_EQ(caixa["valorUnitario"], "125.5");
  // For an item sold by the kilo the weight is the quantity itself, 1500.25 from the invoice.
  // Product 1001 is not registered yet, hence the empty produtoId.
  const Json quilos = Corpo("POST /viagens-faturadas/9101/entregas/9103/notas-fiscais/9104/itens", 0);
  EXPECT_EQ(quilos["pesoBruto"], "1500.25");
  EXPECT_EQ(quilos["produtoId"], "");

  // A success row per step, none with the password.
  EXPECT_EQ(Texto("SELECT COUNT(*) FROM TALVO_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR LIKE 'Confirmação de Envio%'"), "5");
  EXPECT_EQ(Texto("SELECT COUNT(*) FROM TALVO_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = 'Envio Itens da Nota Fiscal"
                  " Concluído INCLUSÃO'"),
            "3");
  // Looks for the plain password in the logged request bodies, the place where a login's fields
  // would show up.
  EXPECT_EQ(Texto("SELECT COUNT(*) FROM TALVO_MAT.INTEGRACAO_LOG WHERE JSON_ENVIO LIKE '%" + std::string(kSenha) + "%'"),
            "0");
}

TEST_F(Ravex, AStoredTripIdSendsNoTripButWhatHasNoIdYet) {
  Abre().btn_EnviaClick(nullptr);
  // The trip stays; one invoice and one item lost their ids (as if their sends had failed).
  session_->Execute("UPDATE TALVO_NFE.NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = NULL WHERE ID_NOTA_FISCAL = 9002");
  // Item 90012 belongs to invoice 9001, which keeps its id, while invoice 9002 loses its own but
  // its item keeps one. This covers both ways in which a parent and its child can disagree.
  session_->Execute("UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = NULL"
                    " WHERE ID_ITEM_NOTA_FISCAL = 90012");
  // Clears the recorded requests, not what the fake knows: the second send still finds trip 9101
  // there.
  fake_.Limpa();
  TF_IntegracaoMonitoramentoViagens& f = Abre();
  f.btn_EnviaClick(nullptr);
  // The lookups run even when the local ids are present; what the missing ids decide is the POSTs.
  EXPECT_EQ(Chamadas(), (std::vector<std::string>{
                            "GET /viagens-faturadas/identificador/600",
                            "GET /viagens-faturadas/9101/entregas/",
                            "GET /viagens-faturadas/9101/entregas/",
                            "POST /viagens-faturadas/9101/entregas/9103/notas-fiscais/9104/itens",
                            "POST /viagens-faturadas/9101/entregas/9102/notas-fiscais",
                        }))
      << Linhas();
  // The invoice sent again keeps its item's id: that item is not sent twice.
  EXPECT_EQ(Ids(), "9101|9103,9102|9104,9110|9105,9109,9108");
  const std::string l = Linhas();
  EXPECT_NE(l.find("Viagem Faturada encontrada\nViagem já está integrado com Ravex\n"), std::string::npos) << l;
  EXPECT_NE(l.find("Entrega do pedido: 7001 já está integrado com Ravex\n"), std::string::npos);
  EXPECT_NE(l.find("Nota Fiscal Documento: 71001 Série: 1 já está integrado com Ravex\n"), std::string::npos);
  // A record with an id says so on its line; the one that is really sent shows its bare name.
  EXPECT_NE(l.find("Item Nota Fiscal: 90011 já está integrado com Ravex\nItem Nota Fiscal: 90012\n"), std::string::npos);
  EXPECT_NE(l.find("Item Nota Fiscal: 90021 já está integrado com Ravex\n"), std::string::npos);
}

TEST_F(Ravex, TheCancelSendsItsReasonAndClearsTheFourKindsOfId) {
  Abre().btn_EnviaClick(nullptr);
  // Guards the premise: without all ids in place, finding them cleared below would prove nothing.
  ASSERT_EQ(Ids(), "9101|9103,9102|9104,9107|9105,9106,9108");
  fake_.Limpa();
  TF_IntegracaoMonitoramentoViagens& f = Abre();
  // The answer has to be queued before the click, since the dialog is asked for inside the
  // handler.
  messages->ExpectDlg("Atenção! Confirma o cancelamento?!", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  f.btnCancelaClick(nullptr);
  // A single request cancels the trip. Deliveries, invoices and items get none of their own, yet
  // their local ids are cleared too.
  ASSERT_EQ(Chamadas(), std::vector<std::string>{"PUT /viagens-faturadas/9101/cancelamento"}) << Linhas();
  EXPECT_EQ(fake_.Pedidos().back().body, R"({"motivoId":20020})");
  EXPECT_EQ(Ids(), "-|-,-|-,-|-,-,-");
  EXPECT_TRUE(ravex_.Viagens().empty());
  EXPECT_NE(Linhas().find("Viagem Faturada cancelada com sucesso\n"), std::string::npos);
  // The whole trip can be sent again.
  fake_.Limpa();
  // With no ids left, the new send creates everything again. The numbers run on in the same order
  // as the first time: trip 9109, deliveries 9110 and 9111, invoice 9112 with items 9113 and 9114,
  // then 9115 with 9116.
  Abre().btn_EnviaClick(nullptr);
  EXPECT_EQ(Ids(), "9109|9111,9110|9112,9115|9113,9114,9116");
}

TEST_F(Ravex, ARefusedCancelKeepsTheIds) {
  Abre().btn_EnviaClick(nullptr);
  // The status is 200 and the refusal sits in the body, so success has to be read from the
  // "success" field. Treating any 200 as done would clear the ids of a trip that still runs.
  ravex_.Roteiro("PUT cancelamento", 200, R"({"success":false,"message":"Viagem em andamento"})");
  TF_IntegracaoMonitoramentoViagens& f = Abre();
  messages->ExpectDlg("Atenção! Confirma o cancelamento?!", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  f.btnCancelaClick(nullptr);
  // All ids must stay, because they are the link needed to try the cancel again later.
  EXPECT_EQ(Ids(), "9101|9103,9102|9104,9107|9105,9106,9108");
  EXPECT_NE(Linhas().find("Viagem em andamento"), std::string::npos);
}

// A failing step: what it shows, and what the send still did.
TEST_F(Ravex, AFailingStepEndsItsPartOfTheSend) {
  // Each case scripts one bad answer for a route and gives the memo line and the ids to expect.
  // The scripted answer is used once: in the refused item case the second item already gets its
  // id.
  const struct {
    const char* rota;
    int status;
    const char* resposta;
    const char* linha;
    const char* ids;
  } casos[] = {
      // A refused trip ends the send.
      {"POST viagens-faturadas", 200, R"({"success":false,"message":"Unidade inválida"})",
       "{\"success\":false,\"message\":\"Unidade inválida\"}\n", "-|-,-|-,-|-,-,-"},
      // A delivery that fails with the server ends the send before the invoices.
      {"POST entregas", 503, "serviço indisponível",
       "Atenção! Falha no Envio de Entrega - serviço indisponível, verique no console de integração\n",
       "9101|-,-|-,-|-,-,-"},
      // A refused invoice ends the invoices; the deliveries stay sent.
      {"POST notas-fiscais", 200, R"({"success":false,"message":"NF-e duplicada"})",
       "Atenção! Falha no Envio de Notas Fiscais - {\"success\":false,\"message\":\"NF-e duplicada\"}, verique no "
       "console de integração\n",
       "9101|9103,9102|-,-|-,-,-"},
      // A refused item is shown, and the next item still goes.
      {"POST itens", 200, R"({"success":false,"message":"Produto inválido"})",
       "{\"success\":false,\"message\":\"Produto inválido\"}\n", "9101|9103,9102|9104,9106|-,9105,9107"},
      // An item that fails with the server ends its invoice's items; the invoice stays sent, the next goes.
      {"POST itens", 500, "erro interno",
       "Atenção! Falha no Envio de Itens da Nota Fiscal - erro interno, verique no console de integração\n",
       "9101|9103,9102|9104,9105|-,-,9106"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.rota);
    // Each case starts with no local ids, as these updates cover the whole tables. The fake is not
    // reset, so its numbering carries over from case to case.
    session_->Execute("UPDATE TALVO_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = NULL");
    session_->Execute("UPDATE TALVO_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = NULL");
    session_->Execute("UPDATE TALVO_NFE.NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = NULL");
    session_->Execute("UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = NULL");
    // Set just before the form is opened, so the next request to this route gets it.
    ravex_.Roteiro(c.rota, c.status, c.resposta);
    TF_IntegracaoMonitoramentoViagens& f = Abre();
    f.btn_EnviaClick(nullptr);
    EXPECT_NE(Linhas().find(c.linha), std::string::npos) << Linhas();
    // The flag stays false even when most of the records were sent.
    EXPECT_FALSE(f.vViagemFaturada) << "an invoice or item without its id is no complete trip";
    const std::string ids = Ids();
    // The fake numbers on across cases: compare which ids are filled.
    std::string forma = ids, esperada = c.ids;
    // Turns each number into "n" and leaves "-" alone: "9101|9103,9102|-,-|-,-,-" becomes
    // "n|n,n|-,-|-,-,-". The message of the comparison still prints the real ids.
    for (std::string* s : {&forma, &esperada})
      *s = std::regex_replace(*s, std::regex(R"(\d+)"), "n");
    EXPECT_EQ(forma, esperada) << ids;
  }
}

TEST_F(Ravex, AWrongPasswordStopsBeforeAnyRequestOfTheTrip) {
  // Encoded like the right one, so what fails is the login itself and not the decoding.
  session_->ExecuteWith("UPDATE TALVO_MAT.INTEGRACAO_API SET SENHA = :s", {{"s", CodificaSenhaIntegracao("errada")}});
  TF_IntegracaoMonitoramentoViagens& f = Abre();
  f.btn_EnviaClick(nullptr);
  // The refused login is not in this list, which leaves "/oauth/" out.
  EXPECT_TRUE(Chamadas().empty());
  EXPECT_NE(Linhas().find("Erro ao executar {\"error\":\"invalid_grant\""), std::string::npos) << Linhas();
  // Cleared first because the send above may have left it set. The direct call then shows the
  // contract its callers rely on: a failed login gives an empty token.
  f.vErro = false;
  EXPECT_EQ(ravex::AutenticaRavex(f, 40), "");
  EXPECT_EQ(f.vIdentificador, "Validação Token Pendente");
}

TEST_F(Ravex, ATransshipmentLoadListIsRefusedBeforeAnyRequest) {
  // Marks the load list as a transshipment, the one change from the list that the other tests send
  // without trouble.
  session_->Execute("UPDATE TALVO_VEN.ROMANEIO SET TRANSBORDO_CARGA = 1");
  TF_IntegracaoMonitoramentoViagens& f = Abre();
  f.btn_EnviaClick(nullptr);
  EXPECT_TRUE(Chamadas().empty());
  EXPECT_NE(Linhas().find("Romaneio 600 não pode ser enviado à Ravex"), std::string::npos) << Linhas();
}

// --- Master data ----------------------------------------------------------------------------------

TEST_F(Ravex, EnviaCargaSendsTheTypeAndTheVehicleWhenNoCarrierIsFound) {
  // The owner decides whether the vehicle is sent. With a carrier id found, the handler stops
  // after the lookup; with none found, or no document to look up, the vehicle goes. The vehicle
  // type is sent first in all three, as the vehicle refers to its id.
  const struct {
    const char* nome;
    const char* transportadora;  // known at Ravex ("" none)
    const char* documento;       // the owner's
    std::vector<std::string> chamadas;
  } casos[] = {
      {"carrier not found", "", "44555666000199",
       {"POST /tipos-veiculo", "GET /transportadoras/44555666000199", "POST /veiculos"}},
      {"carrier found", "T-31", "44555666000199", {"POST /tipos-veiculo", "GET /transportadoras/44555666000199"}},
      {"owner without document", "", "", {"POST /tipos-veiculo", "POST /veiculos"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Clears what the case before registered; a record with an id is not sent again.
    session_->Execute("UPDATE TALVO_FRO.TIPO_FROTA SET ID_INTEGRACAO_RAVEX = NULL");
    session_->Execute("UPDATE TALVO_FRO.EQUIPAMENTO SET ID_INTEGRACAO_RAVEX = NULL");
    session_->Execute("UPDATE TALVO_FRO.PROPRIETARIO SET ID_INTEGRACAO_RAVEX = NULL");
    session_->ExecuteWith("UPDATE TALVO_FRO.PROPRIETARIO SET CNPJ_CPF = :d", {{"d", c.documento}});
    // The fake keeps this carrier for the rest of the test. The last case is not affected because
    // an owner without a document is not looked up. Keep this in mind when adding or moving cases.
    if (*c.transportadora) ravex_.ConheceTransportadora(c.documento, c.transportadora);
    fake_.Limpa();
    TF_IntegracaoMonitoramentoViagens& f = Abre();
    f.btnEnviaCargaClick(nullptr);
    EXPECT_EQ(Chamadas(), c.chamadas) << Linhas();
    EXPECT_FALSE(Texto("SELECT ID_INTEGRACAO_RAVEX FROM TALVO_FRO.TIPO_FROTA").empty());
    // Texto gives an empty string for NULL, which equals the "" of the cases without a carrier.
    EXPECT_EQ(Texto("SELECT ID_INTEGRACAO_RAVEX FROM TALVO_FRO.PROPRIETARIO"), c.transportadora);
    // Compares two booleans: the vehicle lacks an id exactly when its POST is not the last request
    // expected.
    EXPECT_EQ(Texto("SELECT ID_INTEGRACAO_RAVEX FROM TALVO_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = 5").empty(),
              c.chamadas.back() != "POST /veiculos");
  }
  // Limpa runs in each round, so this reads the last case, which posts both the type and the
  // vehicle. A new last case has to do so too.
  const Json tipo = Corpo("POST /tipos-veiculo");
  EXPECT_EQ(tipo["tara"], "7900") << "the greatest tare of the type's vehicles";
  EXPECT_EQ(tipo["cubagem"], "52.5");
  const Json veiculo = Corpo("POST /veiculos");
  EXPECT_EQ(veiculo["placa"], "HQX4B21");
  EXPECT_EQ(veiculo["frota"], "FROTA-12");
  // The vehicle's own tare, where its type above carried 7900.
  EXPECT_EQ(veiculo["tara"], "7250.5");
  EXPECT_EQ(veiculo["eixos"], "2");
  EXPECT_EQ(veiculo["tipoVeiculoId"], Texto("SELECT ID_INTEGRACAO_RAVEX FROM TALVO_FRO.TIPO_FROTA"));
  // A second "Envia Carga" finds everything registered and sends nothing.
  fake_.Limpa();
  // The type and the vehicle kept their ids from the last case. The owner still has neither
  // document nor id, and that causes no lookup.
  Abre().btnEnviaCargaClick(nullptr);
  EXPECT_TRUE(Chamadas().empty()) << Linhas();
}

TEST_F(Ravex, ARefusedVehicleTypeEndsEnviaCargaAndLogsItsFailure) {
  // A status of 404 on the first step, before the carrier or the vehicle is reached.
  ravex_.Roteiro("POST tipos-veiculo", 404, R"({"success":false,"message":"rota"})");
  TF_IntegracaoMonitoramentoViagens& f = Abre();
  f.btnEnviaCargaClick(nullptr);
  EXPECT_EQ(Chamadas(), std::vector<std::string>{"POST /tipos-veiculo"});
  // The step's red line, then the handler's empty line: a 404 is not translated here.
  EXPECT_NE(Linhas().find("Atenção! Falha no Envio do Tipo Veículo - {\"success\":false,\"message\":\"rota\"}, verifique"
                          " no console de integração\n\n"),
            std::string::npos)
      << Linhas();
  // The log row stays at its pending text, so the failed step can be found in the integration log.
  EXPECT_EQ(Texto("SELECT IDENTIFICADOR || '|' || SITUACAO FROM TALVO_MAT.INTEGRACAO_LOG"
                  " WHERE IDENTIFICADOR LIKE 'Envio de Tipo%'"),
            "Envio de Tipo Veículo Pendente INCLUSÃO|Integração Pendente (Cliente)");
  // The "-" proves that the row is there with NULL; Texto alone would give the same empty string
  // for both.
  EXPECT_EQ(Texto("SELECT COALESCE(ID_INTEGRACAO_RAVEX, '-') FROM TALVO_FRO.TIPO_FROTA"), "-");
}

TEST_F(Ravex, AnOrdersStateAndCityGoOnItsDeliveryPlaceWhenItHasAUfElseOnTheClient) {
  // The fake files cities under the state's id, so the city is found only if the id from the
  // state's answer was passed on.
  ravex_.ConheceEstado("MS", "50");
  ravex_.ConheceCidade("50", "DOURADOS", "5003702");
  ravex_.ConheceCidade("50", "CAMPO GRANDE", "5002704");
  TF_IntegracaoMonitoramentoViagens& f = Abre();
  // The functions below are called directly, without the button's handler, so the login has to be
  // made here.
  ASSERT_FALSE(ravex::AutenticaRavex(f, 40).empty());
  // Order 7002 goes first on purpose: it registers the client type and product 1001, and the
  // requests of 7001 then show what is not repeated.
  ASSERT_TRUE(ravex::CadastraPedidoRavex(f, 40, 7002)) << Linhas();
  ASSERT_TRUE(ravex::CadastraPedidoRavex(f, 40, 7001)) << Linhas();
  EXPECT_EQ(Texto("SELECT ID_UF_RAVEX || '/' || ID_CIDADE_RAVEX FROM TALVO_FIN.LOCAL_ENTREGA"), "50/5003702");
  // The client's own row stays untouched when the ids went to its delivery place.
  EXPECT_EQ(Texto("SELECT COALESCE(ID_UF_RAVEX, '-') FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 901"), "-");
  EXPECT_EQ(Texto("SELECT ID_UF_RAVEX || '/' || ID_CIDADE_RAVEX FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 900"),
            "50/5002704");
  // The client type once, each client as a reference point; the product with an id is not sent again.
  EXPECT_EQ(Chamadas(), (std::vector<std::string>{
                            "POST /grupos-referencia", "GET /estados/MS/Brasil", "GET /cidades/50/DOURADOS",
                            "POST /pontos-referencia", "POST /produtos", "GET /estados/MS/Brasil",
                            "GET /cidades/50/CAMPO GRANDE", "POST /pontos-referencia"}))
      << Linhas();
  // Client 901 with its 11 digit document. City, address and postcode are those of the delivery
  // place, the address with the number after a comma and the postcode without its hyphen.
  const Json pessoa = Corpo("POST /pontos-referencia", 0);
  EXPECT_EQ(pessoa["tipoPessoa"], "F");
  EXPECT_EQ(pessoa["cidadeId"], "5003702");
  EXPECT_EQ(pessoa["endereco"], "AV. MARCELINO PIRES, 90");
  EXPECT_EQ(pessoa["cep"], "79800000");
  const Json empresa = Corpo("POST /pontos-referencia", 1);
  EXPECT_EQ(empresa["tipoPessoa"], "J") << "a CNPJ is a company";
  // The stored "(67) 3321-4455" reduced to digits.
  EXPECT_EQ(empresa["telefone"], "6733214455");
  // Both clients share type 2, so the id from its single registration serves here too.
  EXPECT_EQ(empresa["grupoReferenciaId"], Texto("SELECT ID_INTEGRACAO_RAVEX FROM TALVO_FIN.TIPO_CLIENTE"));
  EXPECT_EQ(Corpo("POST /produtos")["codigo"], "1001");
  EXPECT_EQ(Texto("SELECT ID_INTEGRACAO_RAVEX FROM TALVO_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 1002"), "8802");
}

TEST_F(Ravex, AStateNotFoundStillLooksTheCityUp) {
  // The fake is told of no state or city here, so both lookups are answered but find nothing. The
  // order's registration still returns true.
  TF_IntegracaoMonitoramentoViagens& f = Abre();
  ASSERT_FALSE(ravex::AutenticaRavex(f, 40).empty());
  ASSERT_TRUE(ravex::CadastraPedidoRavex(f, 40, 7001)) << Linhas();
  const std::vector<std::string> c = Chamadas();
  // Stops before the indexes below could run past the end. c[0] is the client type's request.
  ASSERT_GE(c.size(), 3u);
  EXPECT_EQ(c[1], "GET /estados/MS/Brasil");
  EXPECT_EQ(c[2], "GET /cidades//CAMPO GRANDE") << "an empty state id in the city's address";
  EXPECT_NE(Linhas().find("Estado não encontrada\nBuscando Cidade...\nCidade não encontrada\n"), std::string::npos);
}

// A lookup that cannot reach Ravex fails without aborting: the state's red line has its prefix
// and the hint to the console, the city's is the error text alone.
TEST_F(Ravex, ALookupThatCannotReachRavexFailsWithItsOwnLine) {
  TF_IntegracaoMonitoramentoViagens& f = Abre();
  ASSERT_FALSE(ravex::AutenticaRavex(f, 40).empty());
  // Changed after the login, so a token is at hand and the failure comes from the lookup. Nothing
  // is expected to listen on that loopback port, so the connection fails without an answer.
  session_->Execute("UPDATE TALVO_MAT.INTEGRACAO_API SET URL = 'http://127.0.0.1:1/ravex/' WHERE ID_INTEGRACAO_API = 40");
  // Both lookups take the order's row as the query returns it; order 7001 gives the first one.
  const ravex::Linha pedido = ravex::PedidoRavex(*session_, 1, 7001)[0];
  for (const bool cidade : {false, true}) {
    SCOPED_TRACE(cidade ? "city" : "state");
    // Reset for each lookup, so that the flag checked afterwards was set by this one.
    f.vErro = false;
    // The memo grows through the test. Its length before the call lets the checks below see this
    // lookup's lines alone.
    const size_t antes = Linhas().size();
    EXPECT_FALSE(cidade ? ravex::ObterCidade(f, 40, "obterCidade", pedido) : ravex::ObterEstado(f, 40, "obterEstado", pedido));
    EXPECT_TRUE(f.vErro);
    std::string linha = Linhas().substr(antes);
    // Without a newline find gives npos, and npos + 1 is 0, so the text would stay whole rather
    // than throw.
    linha = linha.substr(linha.find('\n') + 1);  // after "Buscando ..."
    ASSERT_FALSE(linha.empty());
    if (cidade) {
      EXPECT_EQ(linha.find("Atenção!"), std::string::npos) << linha;
      EXPECT_EQ(linha.find("verifique"), std::string::npos) << linha;
    } else {
      // rfind from position 0 is a test for "starts with".
      EXPECT_EQ(linha.rfind("Atenção! Falha no ObterEstado - ", 0), 0u) << linha;
      EXPECT_NE(linha.find(", verifique no console de integração\n"), std::string::npos) << linha;
    }
  }
}

// The two updates: each goes as a PUT to the address of the record's stored Ravex id, the vehicle
// with its six keys (spot true), the reference point without its city; the id answered is kept. An
// update of an id Ravex does not know ends with its red line and the silent abort.
TEST_F(Ravex, TheUpdatesPutTheVehicleAndTheReferencePointByTheirStoredIds) {
  TF_IntegracaoMonitoramentoViagens& f = Abre();
  // Registers vehicle 5, as the fake knows no carrier for its owner. The next call registers
  // client 900, so both records have a Ravex id to update.
  f.btnEnviaCargaClick(nullptr);
  ASSERT_TRUE(ravex::CadastraPedidoRavex(f, 40, 7001)) << Linhas();
  const std::string veiculo = Texto("SELECT ID_INTEGRACAO_RAVEX FROM TALVO_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = 5");
  const std::string ponto = Texto("SELECT ID_INTEGRACAO_RAVEX FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 900");
  // An empty id would make the address end in a slash and the comparisons below meaningless.
  ASSERT_FALSE(veiculo.empty());
  ASSERT_FALSE(ponto.empty());
  fake_.Limpa();
  // The row is read anew, after the id was stored, because the PUT address is built from it.
  EXPECT_TRUE(ravex::alterarVeiculoRavex(f, 40, "alterarVeiculo", ravex::Veiculo(*session_, 5)[0]));
  EXPECT_TRUE(ravex::alterarPontoReferencia(f, 40, "alterarPontoReferencia", ravex::PedidoRavex(*session_, 1, 7001)[0]));
  EXPECT_EQ(Chamadas(), (std::vector<std::string>{"PUT /veiculos/" + veiculo, "PUT /pontos-referencia/" + ponto}));
  const Json v = Corpo("PUT /veiculos/" + veiculo);
  std::vector<std::string> chaves;
  for (const auto& [k, valor] : v.items()) chaves.push_back(k);
  // Sorted so that the comparison does not depend on the order in which the keys are kept. It
  // names the whole set, so an extra key fails as well.
  std::sort(chaves.begin(), chaves.end());
  EXPECT_EQ(chaves, (std::vector<std::string>{"cubagem", "frota", "peso", "spot", "tara", "tipoVeiculoId"}));
  EXPECT_EQ(v["spot"], true);
  EXPECT_EQ(v["tara"], "7250.5");
  const Json p = Corpo("PUT /pontos-referencia/" + ponto);
  EXPECT_FALSE(p.contains("cidadeId"));
  EXPECT_EQ(p["codigo"], "900");
  // The fake's own record of what it updated, which confirms that the ids were known to it and not
  // just present in the address.
  EXPECT_EQ(ravex_.Atualizados("veiculos"), std::vector<std::string>{veiculo});
  EXPECT_EQ(ravex_.Atualizados("pontos-referencia"), std::vector<std::string>{ponto});
  EXPECT_EQ(Texto("SELECT ID_INTEGRACAO_RAVEX FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 900"), ponto);
  EXPECT_NE(Linhas().find("Enviando Atualização Veículo...\nVeículo enviado com sucesso...\n"
                          "Alterando Ponto de Referência...\nPonto de Referência alterado com sucesso...\n"),
            std::string::npos)
      << Linhas();
  EXPECT_EQ(Texto("SELECT COUNT(*) FROM TALVO_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR LIKE"
                  " 'Update de Ponto de Referência Concluído%'"),
            "1");

  // The fake's numbers start above 9000, so '1' belongs to no vehicle there.
  session_->Execute("UPDATE TALVO_FRO.EQUIPAMENTO SET ID_INTEGRACAO_RAVEX = '1' WHERE CODIGO_EQUIPAMENTO = 5");
  // The abort is an exception of its own type, so a caller that goes on after an update has to
  // expect it.
  EXPECT_THROW(ravex::alterarVeiculoRavex(f, 40, "alterarVeiculo", ravex::Veiculo(*session_, 5)[0]), ui::EAbort);
  EXPECT_NE(Linhas().find("Atenção! Falha na Atualização do Veículo - "), std::string::npos) << Linhas();
  EXPECT_NE(Linhas().find(", verifique no console de integração\n"), std::string::npos) << Linhas();
  // A failed update leaves the stored id as it was.
  EXPECT_EQ(Texto("SELECT ID_INTEGRACAO_RAVEX FROM TALVO_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = 5"), "1");
  // The reference point's red line is its prefix and the reply, nothing after.
  session_->Execute("UPDATE TALVO_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = '1' WHERE CODIGO_CLIENTE = 900");
  // The vehicle's failure above already wrote the console hint, so just the text after this point
  // may be searched for it.
  const size_t antes = Linhas().size();
  EXPECT_THROW(ravex::alterarPontoReferencia(f, 40, "alterarPontoReferencia", ravex::PedidoRavex(*session_, 1, 7001)[0]),
               ui::EAbort);
  const std::string linha = Linhas().substr(antes);
  // The search for the hint starts at this prefix, so lines before it cannot disturb the result.
  const size_t em = linha.find("Atenção! Falha na Alteração do Ponto de Referência - ");
  ASSERT_NE(em, std::string::npos) << linha;
  EXPECT_EQ(linha.find("verifique", em), std::string::npos) << linha;
}

TEST_F(Ravex, TheScreenOfLayoutXAfterASend) {
  TF_IntegracaoMonitoramentoViagens& f = Abre();
  f.btn_EnviaClick(nullptr);
  // Shown after the send, so the memo in the picture holds its lines. The pending messages are
  // handled first to let the window draw itself, and an empty result from the screenshot counts as
  // a failure.
  f.Show();
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(&f, "TF_IntegracaoMonitoramentoViagens-Ravex").empty());
}

}  // namespace
