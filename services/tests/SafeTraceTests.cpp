// The cattle-traceability send over a small load list: order 1001 of the
// programme's client (two boxes of a deboning of one slaughtered animal's
// quarter), order 1002 of a branch of the same group whose own flag is off,
// order 1003 of a client outside the programme. The library is the one the
// build makes (libDLLSafeTrace.so beside the test), talking to the loopback
// fake; the XML against its golden file, what is stored, sent, marked and
// noticed on success and on each kind of failure.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/sys/BrokenPipe.h"
#include "platform/ui/Messages.h"
#include "services/WSIntegracaoSafeTrace.h"
#include "services/Webhooks_API_Conn.h"
#include "services/tests/FakeServicos.h"

namespace {

using services::testing::FakeServicos;

// The path is part of the address stored in URL_SAFE_TRACE and is also the key under which the
// fake keeps its canned reply, so both must use this one constant.
constexpr const char* kCaminho = "/safetrace/LeitorCarnesWS";

// Sets an environment variable for the life of the object and puts the former state back at the
// end. The environment belongs to the whole process, so two objects on the same variable must end
// in the reverse order of their creation, as locals and members do.
class Ambiente {
public:
  Ambiente(const char* nome, const std::string& valor) : nome_(nome) {
    // The old value has to be copied before setenv runs, because the pointer getenv gives may not
    // outlive the change. The comma keeps both assignments under the if.
    if (const char* v = std::getenv(nome)) anterior_ = v, tinha_ = true;
    ::setenv(nome, valor.c_str(), 1);
  }
  ~Ambiente() {
    // A variable that was absent is removed again rather than set to "", since getenv tells the
    // two apart.
    if (tinha_) ::setenv(nome_.c_str(), anterior_.c_str(), 1);
    else ::unsetenv(nome_.c_str());
  }

private:
  std::string nome_, anterior_;
  // Kept apart from anterior_ because a variable can exist with an empty value, which must come
  // back as empty and not as unset.
  bool tinha_ = false;
};

// Records the error boxes instead of showing them.
class Mensagens : public ui::MessageService {
public:
  ui::MessageReply Show(const ui::MessageRequest& r) override {
    textos.push_back(r.text);
    return {};
  }
  std::vector<std::string> textos;
};

// Turns Latin-1 bytes into UTF-8 so that what went over the wire can be compared with the stored
// text. Bytes below 0x80 stay as they are; the others become two bytes. For example 0xED gives
// 0xC0|3 = 0xC3 and 0x80|0x2D = 0xAD, which is "í".
std::string DeLatin1(const std::string& s) {
  std::string o;
  // The loop variable must be unsigned: where char is signed, 0xED would be negative, pass the
  // test below 0x80 and be copied unconverted.
  for (unsigned char c : s) {
    if (c < 0x80) o += static_cast<char>(c);
    else o += static_cast<char>(0xC0 | (c >> 6)), o += static_cast<char>(0x80 | (c & 0x3F));
  }
  return o;
}

// Reads an expected XML as raw bytes, unlike JSON, which could be parsed and written again. Line
// breaks at the end are cut, so a final newline in the golden file does not count, while those
// inside the text do. A file that cannot be opened gives "", and the comparison fails on that.
std::string Golden(const std::string& nome) {
  std::ifstream f(std::string(TALVO_SOURCE_DIR) + "/services/tests/golden/" + nome);
  std::stringstream s;
  s << f.rdbuf();
  std::string t = s.str();
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
  return t;
}

// The slaughter side of one animal: lot, record, carcass weights, farm, owner and town.
void Abate(db::Connection& c, int registro, int lote, int propriedade, int empresa, const std::string& fazenda) {
  // The rows go to the connection passed in, not to the fixture's session, so the same animal can
  // be written into the test database or into the separate database of another unit.
  auto sql = [&](const std::string& s, db::Params p = {}) { c.ExecuteWith(s, std::move(p)); };
  sql("INSERT INTO TALVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, CODIGO_EMPRESA, DATA_ABATE)"
      " VALUES (:l, :e, TO_DATE('2026-12-18 05:10:00', 'YYYY-MM-DD HH24:MI:SS'))",
      {{"l", lote}, {"e", empresa}});
  sql("INSERT INTO TALVO_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, SEQUENCIAL_ABATE_LOTE, SEXO,"
      " QTDE_DENTES, ID_QUALIDADE_CARCACA, ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, CODIGO_EMPRESA)"
      " VALUES (:r, :l, 17, 'M', 4, 2, 80, :p, :e)",
      {{"r", registro}, {"l", lote}, {"p", propriedade}, {"e", empresa}});
  // One parameter serves both columns: the weighing takes the slaughter record's number as its own
  // id. The first weight, 140.5, is the one the link test looks for as 140.500.
  sql("INSERT INTO TALVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_REGISTRO_ABATE, PRIMEIRO_PESO, SEGUNDO_PESO)"
      " VALUES (:r, :r, 140.5, 1138.25)",
      {{"r", registro}});
  // From here on the keys are fixed (quality 2, species group 1, receptions 1 and 2, entity 95,
  // one town, one postal code) and do not depend on the arguments. A second call on the same
  // database would insert them again, so the caller has to delete them first.
  sql("INSERT INTO TALVO_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (2, 'MEDIANA')");
  sql("INSERT INTO TALVO_PEC.GRUPO_ESPECIE (ID_GRUPO_ESPECIE, DESCRICAO) VALUES (1, 'BOVINO')");
  // Two receptions of the purchase order: the highest invoice and guide are named.
  sql("INSERT INTO TALVO_PEC.RECEPCAO_GADO (ID_RECEPCAO_GADO, ID_ORDEM_COMPRA_GADO, NOTA_PRODUTOR, NUMERO_GTA,"
      " ID_GRUPO_ESPECIE) VALUES (1, 80, 4510, 88001, 1)");
  // The two maxima lie in different rows: invoice 4512 here and guide 88001 in the row before.
  // Taking the highest of each gives a pair that no single reception holds.
  sql("INSERT INTO TALVO_PEC.RECEPCAO_GADO (ID_RECEPCAO_GADO, ID_ORDEM_COMPRA_GADO, NOTA_PRODUTOR, NUMERO_GTA,"
      " ID_GRUPO_ESPECIE) VALUES (2, 80, 4512, 88000, 1)");
  // The farm reaches its town in two steps: its postal code finds the CEP row, whose
  // CODIGO_CIDADE, 5005707, finds the town and its state. Clearing the postal code breaks that
  // chain, which the second-deboning test relies on.
  sql("INSERT INTO TALVO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, CEP, NIRF, CAR)"
      " VALUES (:p, 95, :f, '79950000', '1234567', 'MS-5005707-ABCD')",
      {{"p", propriedade}, {"f", fazenda}});
  sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (95, 'João Pecuarista', '123.456.789-09')");
  sql("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, LATITUDE, LONGITUDE)"
      " VALUES (5005707, 5005707, 'NAVIRAÍ', 'MS', '-23.0618', '-54.1990')");
  sql("INSERT INTO TALVO_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) VALUES ('79950000', 'Rua Campo Grande', 5005707)");
}

// The members are public because the failure cases below are lambdas that receive a SafeTrace&;
// through such a reference they could not reach protected members, even from inside a test of this
// fixture.
class SafeTrace : public ::testing::Test {
public:
  // Builds one chain from load list to animal: load list 500, order 1001, item 1, batches 11 and
  // 12, boxes 111 and 112, table item 1, production table 70, weighing 700, quarter batch 7000,
  // quarter 1, slaughter record 900. The tests change single links of it, so a new row here can
  // alter what several of them expect.
  void SetUp() override {
    session_ = database::NewTestDatabase();
    // The library pointer is global to the program; the old value is kept so that TearDown can put
    // it back and no later test sees this fixture's module.
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    module_.Database1.AttachHandle(session_.get());
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CIDADE, UF, SIF)"
        " VALUES (1, 'Frigorífico Pantanal Ltda', '12.345.678/0001-90', 'CAMPO GRANDE', 'MS', '1234')");
    // The blanks around the user and the password are part of the test: ' 77 ' must reach the
    // service as "77". The password is stored encoded, as the Reclassificacao fixture also does.
    Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, INTEGRA_SAFE_TRACE, URL_SAFE_TRACE, USUARIO_SAFE_TRACE,"
        " SENHA_SAFE_TRACE, DESTINATARIO_SAFE_TRACE, ID_AUTO_TEXTO_SAFE_TRACE)"
        " VALUES (1, 1, :url, ' 77 ', :senha, 'rastreio@pantanal.com.br', 40)",
        {{"url", fake_.Endereco() + kCaminho}, {"senha", CodificaSenhaIntegracao(" segredo-st ")}});
    Sql("INSERT INTO TALVO.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT)"
        " VALUES (4, 'Safe Trace', 'erp@pantanal.com.br')");
    // The notice is this text with the tag replaced by the load list's number and the service's
    // reply added at the end, so the closing blank matters: "O romaneio 500 voltou: " and then the
    // reply.
    Sql("INSERT INTO TALVO.AUTO_TEXTO (ID_AUTO_TEXTO, NOME, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM)"
        " VALUES (40, 'Falha Safe Trace', 4, 'Safe Trace recusou', 'O romaneio <Sequencial_Romaneio> voltou: ')");
    // (client, programme flag, CNPJ, head office)
    for (const auto& [cliente, ativo, cgc, matriz] :
         {std::tuple{10, 1, "11.222.333/0001-44", ""}, {11, 0, "11.222.333/0002-25", "11.222.333/0001-44"},
          {12, 0, "55.666.777/0001-88", ""}})
      Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ATIVO_SAFE_TRACE, CGC, CGC_MATRIZ, RAZAO_SOCIAL)"
          " VALUES (:c, :a, :g, :m, 'Cliente')",
          {{"c", cliente}, {"a", ativo}, {"g", cgc}, {"m", matriz}});
    // All three orders travel on load list 500, so what decides which of them is sent is the
    // client: 10 has the flag, 11 has the CNPJ of 10 as its head office, and 12 has neither.
    for (const auto& [pedido, cliente] : {std::pair{1001, 10}, {1002, 11}, {1003, 12}})
      Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO)"
          " VALUES (:p, 1, :c, 500)",
          {{"p", pedido}, {"c", cliente}});
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO)"
        " VALUES (1, 1, 4567, 1001)");
    // Product 1 has an EAN-13 for the company (and a bar code), product 2 only its bar code.
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_BARRA)"
        " VALUES (1, '100', 'PICANHA BOVINA RESFRIADA A VÁCUO', '7891234000019')");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_BARRA)"
        " VALUES (2, '200', 'FRALDINHA', '2000')");
    Sql("INSERT INTO TALVO_VEN.PRODUTO_EAN (ID_PRODUTO_EAN, CODIGO_EMPRESA, CODIGO_PRODUTO, CODIGO_EAN,"
        " PADRAO_CODIGO_BARRA) VALUES (1, 1, '100', '7890000000017', '13')");
    // This EAN is for product 2 but belongs to company 2. Company 1 must not pick it up, which is
    // why order 1002 is expected to show the bar code 2000 instead of 7890000000024.
    Sql("INSERT INTO TALVO_VEN.PRODUTO_EAN (ID_PRODUTO_EAN, CODIGO_EMPRESA, CODIGO_PRODUTO, CODIGO_EAN,"
        " PADRAO_CODIGO_BARRA) VALUES (2, 2, '200', '7890000000024', '13')");
    for (const auto& [item, pedido, produto] : {std::tuple{1, 1001, 1}, {2, 1002, 2}})
      Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO)"
          " VALUES (:i, :p, :pr)",
          {{"i", item}, {"p", pedido}, {"pr", produto}});
    // (order-item batch, item, order, product, shipped weight)
    for (const auto& [lote, item, pedido, produto, peso] :
         {std::tuple{11, 1, 1001, 1, 1234.5}, {12, 1, 1001, 1, 20.25}, {21, 2, 1002, 2, 15.0}})
      Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
          " SEQUENCIAL_PRODUTO, PESO) VALUES (:l, :i, :p, :pr, :w)",
          {{"l", lote}, {"i", item}, {"p", pedido}, {"pr", produto}, {"w", peso}});
    // The boxes: 111 with a box number longer than the service takes; 112 without a slaughter date.
    Sql("INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, ID_ITEM_TABELA_PCP, CODIGO_SIF,"
        " SEQUENCIAL_PRODUTO, DATA_PRODUCAO, DATA_ABATE, ID_PALLET, ID_ITEM_PEDIDO_LOTE)"
        " VALUES (111, '000123456789012345', 1, '1234', 1, TO_DATE('2026-12-20 06:30:05', 'YYYY-MM-DD HH24:MI:SS'),"
        " TO_DATE('2026-12-18', 'YYYY-MM-DD'), 55, 11)");
    Sql("INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, ID_ITEM_TABELA_PCP, CODIGO_SIF,"
        " SEQUENCIAL_PRODUTO, DATA_PRODUCAO, ID_PALLET, ID_ITEM_PEDIDO_LOTE)"
        " VALUES (112, 'C2', 1, '1234', 1, TO_DATE('2026-12-20 07:00:00', 'YYYY-MM-DD HH24:MI:SS'), 55, 12)");
    // Box 121 names no table item, so order 1002 has a box but no production table behind it.
    // Tests that need a deboning for that order add box 122 or give this box a table item.
    Sql("INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, CODIGO_SIF, SEQUENCIAL_PRODUTO,"
        " DATA_PRODUCAO, ID_ITEM_PEDIDO_LOTE)"
        " VALUES (121, 'F1', '1234', 2, TO_DATE('2026-12-21 08:00:00', 'YYYY-MM-DD HH24:MI:SS'), 21)");
    // The deboning that filled boxes 111 and 112: table 70 deboned the quarter batch 7000.
    Sql("INSERT INTO TALVO_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, SIF, ID_TABELA_PCP) VALUES (1, '1234', 70)");
    Sql("INSERT INTO TALVO_PCP.FAMILIA (ID_FAMILIA, DESCRICAO) VALUES (3, 'DIANTEIRO')");
    Sql("INSERT INTO TALVO_PCP.TABELA_PCP (ID_TABELA_PCP, ID_FAMILIA) VALUES (70, 3)");
    // The quarter batch has no table item of its own, which ends the chain at table 70. In the
    // second-deboning test batch 8000 does have one, and the search goes a step further back.
    Sql("INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, CODIGO_SIF) VALUES (7000, 'Q1', '1234')");
    Sql("INSERT INTO TALVO_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_TABELA_PCP, ID_LOTE_ENTRADA, DATA_PESAGEM)"
        " VALUES (700, 70, 7000, TO_DATE('2026-12-19 10:00:00', 'YYYY-MM-DD HH24:MI:SS'))");
    // Ties the deboned batch to the animal: record 900 must be the one Abate writes on the next
    // line, otherwise the order has a table but no slaughter data.
    Sql("INSERT INTO TALVO_PCP.QUARTEIO (ID_QUARTEIO, ID_LOTE_ENTRADA, ID_REGISTRO_ABATE, BANDA) VALUES (1, 7000, 900, '2')");
    Abate(*session_, 900, 60, 90, 1, "FAZENDA BOA VISTA");
    // The default reply is a success; a test that wants another one replaces it before it calls
    // Envia.
    fake_.RespondeJson(kCaminho, {200, "<env><return>Sucesso: XML recebido</return></env>"});
  }
  // The handle is detached while the session still exists, and the global pointer is put back
  // before module_ is destroyed with the fixture. Without the second step it would point at a dead
  // object.
  void TearDown() override {
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
  }
  void Sql(const std::string& sql, db::Params p = {}) { session_->ExecuteWith(sql, std::move(p)); }
  // Reads one value as text, with NULL turned into "". A comparison with "" therefore cannot tell
  // a NULL from an empty text; queries where that matters use NVL or CASE instead.
  std::string Texto(const std::string& sql, db::Params p = {}) {
    const db::Value v = session_->QueryValue(sql, std::move(p));
    return v.IsNull() ? std::string() : v.AsString();
  }
  int64_t Conta(const std::string& sql) { return session_->QueryValue(sql).AsInteger(); }
  // Runs the send; the message it raised ("" when it did not).
  std::string Envia() {
    // Each call works with a new object, so a second run can know of the first only through the
    // database. The call is for company 1 and load list 500, the ones SetUp creates, and the XML
    // it hands back is not looked at here.
    TIntegracaoSafeTrace t(*session_);
    std::string xml;
    try {
      t.EnviaSafeTrace(xml, true, 1, 500);
    } catch (const std::exception& e) {
      // The text is copied into the returned string before the exception object goes away.
      return e.what();
    }
    return {};
  }

  FakeServicos fake_;
  // Must stay declared after fake_, since its value is the fake's certificate and members are
  // built in the order of declaration. It is in place before SetUp runs and is undone before fake_
  // is destroyed.
  Ambiente caFake_{"SAFETRACE_CA_FILE", fake_.Certificado()};
  std::unique_ptr<db::Connection> session_;
  TDataModule_Library module_;
  TDataModule_Library* previous_ = nullptr;
};

TEST_F(SafeTrace, OrderXmlMatchesItsGoldenFile) {
  TIntegracaoSafeTrace t(*session_);
  const TRomaneioSafeTrace r = t.CriaRomaneioSafeTrace(1001, 500);
  // Load list 500 holds three orders; asking for order 1001 must give that one alone. The ASSERT
  // also protects the index on the next line.
  ASSERT_EQ(r.pedidos.size(), 1u);
  EXPECT_EQ(GeraXmlTextoSafeTrace(r.pedidos[0]), Golden("safetrace_pedido_1001.xml"));
  // The load list's text is the declaration and the "pedidos" wrapper.
  EXPECT_EQ(GeraXmlTextoSafeTrace(r).rfind("<?xml version=\"1.0\"?>\n<pedidos><pedido><tipoProteina>BOVINO<", 0), 0u);
}

TEST_F(SafeTrace, OrderWithoutProductionTableHasNoEntriesAndOneWithoutBoxesHasNeither) {
  TIntegracaoSafeTrace t(*session_);
  // With at(0) a result without orders throws and is reported as a failure of this test, where [0]
  // would read past the end.
  const std::string semTabela = GeraXmlTextoSafeTrace(t.CriaRomaneioSafeTrace(1002, 500).pedidos.at(0));
  // The protein type comes from the species of the animals behind the order. No quarter is found
  // for order 1002, so the element is there but empty.
  EXPECT_NE(semTabela.find("<pedido><tipoProteina/><numeroPedido>1002</numeroPedido>"), std::string::npos) << semTabela;
  EXPECT_NE(semTabela.find("<entradas/><caixas><caixa>"), std::string::npos) << semTabela;
  // Its product has no EAN for this company: the bar code.
  EXPECT_NE(semTabela.find("<codigoProduto>2000</codigoProduto>"), std::string::npos);
  // Removes the order's only box but leaves its item and batch 21, so the order itself is still
  // built, now with both lists empty.
  Sql("DELETE FROM TALVO_PCP.LOTE_ENTRADA WHERE ID_ITEM_PEDIDO_LOTE = 21");
  const std::string semCaixas = GeraXmlTextoSafeTrace(t.CriaRomaneioSafeTrace(1002, 500).pedidos.at(0));
  EXPECT_NE(semCaixas.find("<entradas/><caixas/></pedido>"), std::string::npos) << semCaixas;
}

// Box 122 of order 1002 comes from table 80, which deboned batch 8000 that table 70 had made:
// the quarters table 70 deboned are the order's, owned by the purchase order's entity.
TEST_F(SafeTrace, ASecondDeboningTakesTheQuartersOfTheEarlierTableAndThePurchaseOrdersOwner) {
  Sql("INSERT INTO TALVO_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, SIF, ID_TABELA_PCP) VALUES (2, '1234', 80)");
  Sql("INSERT INTO TALVO_PCP.TABELA_PCP (ID_TABELA_PCP, ID_FAMILIA) VALUES (80, 3)");
  // Table item 1 is the link backwards: it says that table 70 made batch 8000. The search then
  // goes from box 122 to table 80, weighing 800, batch 8000, table 70, weighing 700 and batch
  // 7000, and so to record 900.
  Sql("INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, CODIGO_SIF, ID_ITEM_TABELA_PCP)"
      " VALUES (8000, 'R1', '1234', 1)");
  Sql("INSERT INTO TALVO_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_TABELA_PCP, ID_LOTE_ENTRADA, DATA_PESAGEM)"
      " VALUES (800, 80, 8000, TO_DATE('2026-12-20 09:00:00', 'YYYY-MM-DD HH24:MI:SS'))");
  Sql("INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, ID_ITEM_TABELA_PCP, CODIGO_SIF,"
      " SEQUENCIAL_PRODUTO, DATA_PRODUCAO, ID_ITEM_PEDIDO_LOTE)"
      " VALUES (122, 'F2', 2, '1234', 2, TO_DATE('2026-12-21 09:00:00', 'YYYY-MM-DD HH24:MI:SS'), 21)");
  // The fixture has purchase order number 80 on the slaughter record and the receptions but no row
  // for it. Adding the row with entity 96 makes the owner differ from the farm's entity 95, so the
  // XML shows which of the two was used.
  Sql("INSERT INTO TALVO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, ID_ENTIDADE) VALUES (80, 96)");
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (96, 'Maria Compradora', '987.654.321-00')");
  TIntegracaoSafeTrace t(*session_);
  const std::string x = GeraXmlTextoSafeTrace(t.CriaRomaneioSafeTrace(1002, 500).pedidos.at(0));
  EXPECT_NE(x.find("<tipoProteina>BOVINO</tipoProteina>"), std::string::npos) << x;
  // The earlier table and its weighing; the owner of the purchase order, not the farm's.
  EXPECT_NE(x.find("<entradas><entrada><codigoArquivo>1</codigoArquivo><numeroPedido>70</numeroPedido>"),
            std::string::npos) << x;
  // Weighing 700 belongs to the earlier table 70; 800, the second deboning's own weighing, would
  // mean that the search stopped one step too soon.
  EXPECT_NE(x.find("<loteDesossa>700</loteDesossa>"), std::string::npos) << x;
  // The owner's document is stored with dots and a dash and is expected here as digits alone. The
  // state still comes from the farm's town, not from the owner.
  EXPECT_NE(x.find("<razaoSocialPropriedade>Maria Compradora</razaoSocialPropriedade>"
                   "<cnpjPropriedade>98765432100</cnpjPropriedade><ufPropriedade>MS</ufPropriedade>"),
            std::string::npos) << x;
  EXPECT_EQ(x.find("</entrada><entrada>"), std::string::npos) << "one quarter";
  // Without the farm's postal code the quarter behind a second deboning is not named.
  Sql("UPDATE TALVO_PEC.PROPRIEDADE_RURAL SET CEP = NULL");
  // Built again from the database by the same object, so the missing postal code must show at
  // once; a result kept from the first call would still name the quarter.
  const std::string semCep = GeraXmlTextoSafeTrace(t.CriaRomaneioSafeTrace(1002, 500).pedidos.at(0));
  EXPECT_NE(semCep.find("<entradas/>"), std::string::npos) << semCep;
}

TEST_F(SafeTrace, SendStoresAndSendsEveryOrderOfTheGroupAndEndsSent) {
  EXPECT_EQ(Envia(), "");
  // The branch of the group (its own flag off) is built, stored and sent too; the outsider is not.
  EXPECT_EQ(Texto("SELECT COUNT(*) || '|' || MIN(SEQUENCIAL_PEDIDO) || '|' || MAX(SEQUENCIAL_PEDIDO)"
                  " FROM TALVO_VEN.SAFETRACE_PEDIDO"),
            "2|1001|1002");
  const auto pedidos = fake_.Pedidos();
  ASSERT_EQ(pedidos.size(), 2u);
  // Three texts must agree: the golden file, the XML stored for the order and, once its line ends
  // and character set are converted, the XML that was sent.
  const std::string guardado =
      Texto("SELECT XML_REMESSA FROM TALVO_VEN.SAFETRACE_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1001");
  EXPECT_EQ(guardado, Golden("safetrace_pedido_1001.xml"));
  // What went out: the stored text line by line with CR LF, the trimmed login, in 8 bits.
  std::string esperado = guardado;
  // Only the first line break is rewritten, so this holds while the stored XML has exactly one.
  // With none, find returns npos and replace throws. The last line has no break of its own in the
  // stored text, which is why one is added below.
  esperado.replace(esperado.find('\n'), 1, "\r\n");
  esperado += "\r\n";
  // The operation's element "xml" wraps its parameter "xml".
  const std::string operacao = FakeServicos::Parametro(pedidos[0].body, "xml");
  // The body nests two elements of the same name, so the parameter found first still begins with
  // the inner tag. Its five characters are skipped to reach the text itself.
  ASSERT_EQ(operacao.rfind("<xml>", 0), 0u) << pedidos[0].body;
  const std::string enviado = operacao.substr(5);
  // Byte ED alone is "í" in Latin-1; UTF-8 would need two bytes. The literal is split because a
  // hex escape takes every hex digit that follows, and the "f" of "fico" is one.
  EXPECT_NE(enviado.find("Frigor\xED" "fico"), std::string::npos);
  EXPECT_EQ(DeLatin1(enviado), esperado);
  EXPECT_EQ(FakeServicos::Parametro(pedidos[0].body, "codigoEmpresa"), "77");
  EXPECT_EQ(FakeServicos::Parametro(pedidos[0].body, "senha"), "segredo-st");
  EXPECT_EQ(pedidos[0].path, kCaminho);
  // The load list's row: sent, with the last order's XML; no notice.
  EXPECT_EQ(Texto("SELECT SITUACAO || '|' || ENVIADO_MANUAL || '|' || CASE WHEN DATA_ENVIO IS NULL THEN '-' ELSE 'd' END"
                  " FROM TALVO_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = 500"),
            "E|0|d");
  EXPECT_NE(Texto("SELECT XML_REMESSA FROM TALVO_VEN.SAFETRACE").find("<numeroPedido>1002</numeroPedido>"),
            std::string::npos);
  // A send that succeeds writes no notice, so the notices counted in the other tests come from the
  // failure alone.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO.NOTIFICACAO"), 0);
  // A second run keeps one row per load list and per order.
  EXPECT_EQ(Envia(), "");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.SAFETRACE"), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.SAFETRACE_PEDIDO"), 2);
}

TEST_F(SafeTrace, FailuresLeaveTheLoadListPendingWithOneNotice) {
  struct Caso {
    const char* nome;
    // Puts the fixture into the state of the case just before the send. What it changes has to be
    // undone at the end of the loop, or the next case would fail for the wrong reason.
    std::function<void(SafeTrace&)> prepara;
    const char* mensagem;  // what the raised message holds after "Falha no envio do XML. Erro: "
    const char* resposta;  // the reply the notice carries
  };
  const std::vector<Caso> casos = {
      {"reply with Falha", [](SafeTrace& t) { t.fake_.RespondeJson(kCaminho, {200, "<return>falha: estrutura invalida</return>"}); },
       "falha: estrutura invalida Pedido: 1001", "falha: estrutura invalida"},
      {"service error", [](SafeTrace& t) { t.fake_.RespondeJson(kCaminho, {500, "indisponivel"}); },
       "FALHA HTTP 500: indisponivel Pedido: 1001", "FALHA HTTP 500: indisponivel"},
      {"product without EAN or bar code",
       [](SafeTrace& t) {
         // Both sources of the product code have to go: with one of them left, order 1001 could
         // still be built. The failure then comes while the XML is made, so there is no reply and
         // the notice ends after its fixed text.
         t.Sql("DELETE FROM TALVO_VEN.PRODUTO_EAN");
         t.Sql("UPDATE TALVO_VEN.PRODUTO SET CODIGO_BARRA = NULL WHERE SEQUENCIAL_PRODUTO = 1");
       },
       "Erro na geração dos dados de Integração Safe Trace: ", ""},
      {"missing library", [](SafeTrace&) { ::setenv("TALVO_BIBLIOTECA_SAFE_TRACE", "libNaoExiste.so", 1); },
       "DLLSafeTrace não localizada na raiz da aplicação! Por favor verifique.", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Cleared for each case so that the count of one notice and the state read below belong to
    // this case and not to the one before.
    Sql("DELETE FROM TALVO.NOTIFICACAO");
    Sql("DELETE FROM TALVO_VEN.SAFETRACE");
    c.prepara(*this);
    // Envia catches the exception, so the unsetenv that follows runs after a failed send too and
    // the next case finds the real library again.
    const std::string erro = Envia();
    ::unsetenv("TALVO_BIBLIOTECA_SAFE_TRACE");
    // A match at position 0 is a "starts with" test: the raised message may go on after the
    // expected part, as it does where the build error adds its own detail.
    EXPECT_EQ(erro.rfind(std::string("Falha no envio do XML. Erro: ") + c.mensagem, 0), 0u) << erro;
    // The cases that get as far as the send, the missing library among them, leave the load list
    // as "P". When the XML cannot be built no state is stored, and Texto reads that as "".
    EXPECT_EQ(Texto("SELECT SITUACAO FROM TALVO_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = 500"),
              std::string(c.nome) == "product without EAN or bar code" ? "" : "P");
    // Stops here unless there is exactly one notice, because the queries that follow read a single
    // value without saying which row they mean.
    ASSERT_EQ(Conta("SELECT COUNT(*) FROM TALVO.NOTIFICACAO"), 1);
    EXPECT_EQ(Texto("SELECT ID_PROCESSO_NOTIFICACAO || '|' || TIPO || '|' || REMETENTE || '|' || DESTINATARIO || '|'"
                    " || ASSUNTO || '|' || ENVIADO || '|' || TABELA || '|' || CODIGO_EMPRESA FROM TALVO.NOTIFICACAO"),
              "4|E|erp@pantanal.com.br|rastreio@pantanal.com.br|Safe Trace recusou|0|TALVO_VEN.SAFETRACE|1");
    EXPECT_EQ(Texto("SELECT MENSAGEM FROM TALVO.NOTIFICACAO"), std::string("O romaneio 500 voltou: ") + c.resposta);
    // No message and no row carries the service's password.
    EXPECT_EQ(erro.find("segredo"), std::string::npos);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO.NOTIFICACAO WHERE MENSAGEM LIKE '%segredo%'"), 0);
    // Puts back what a case may have changed: the reply, the bar code and the EAN. The EAN is
    // inserted only where it is missing, since just one case deletes it. Company 2's EAN is not
    // restored, as company 1 does not use it.
    fake_.RespondeJson(kCaminho, {200, "<return>Sucesso</return>"});
    Sql("UPDATE TALVO_VEN.PRODUTO SET CODIGO_BARRA = '7891234000019' WHERE SEQUENCIAL_PRODUTO = 1");
    Sql("INSERT INTO TALVO_VEN.PRODUTO_EAN (ID_PRODUTO_EAN, CODIGO_EMPRESA, CODIGO_PRODUTO, CODIGO_EAN,"
        " PADRAO_CODIGO_BARRA) SELECT 1, 1, '100', '7890000000017', '13' FROM DUAL"
        " WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.PRODUTO_EAN WHERE ID_PRODUTO_EAN = 1)");
  }
  // A later good run sets the load list back to sent.
  EXPECT_EQ(Envia(), "");
  EXPECT_EQ(Texto("SELECT SITUACAO FROM TALVO_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = 500"), "E");
}

TEST_F(SafeTrace, NoticeWithoutAutoTextUsesTheDefaultTextAndSubject) {
  // SetUp creates the automatic text 40 and no 41, so the parameter now points at nothing. The
  // notice must still be written, with process 0, no sender and the built-in subject and text.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET ID_AUTO_TEXTO_SAFE_TRACE = 41");
  fake_.RespondeJson(kCaminho, {200, "<return>FALHA</return>"});
  EXPECT_NE(Envia(), "");
  // The key of the notice is the id of the load list's row in SAFETRACE, which is how a notice can
  // be traced back to its load list.
  EXPECT_EQ(Texto("SELECT ID_PROCESSO_NOTIFICACAO || '|' || NVL(REMETENTE, '-') || '|' || ASSUNTO || '|' || MENSAGEM"
                  " || '|' || CHAVE FROM TALVO.NOTIFICACAO"),
            "0|-|Falha envio/estrutura Integração Safe Trace|Falha ao enviar o XML de Integração Safe Trace para o "
            "romanenio 500.FALHA|" + Texto("SELECT ID_SAFETRACE FROM TALVO_VEN.SAFETRACE"));
}

TEST_F(SafeTrace, NoticeOutlivesTheCallersRollbackAndCommitsNothingOfIt) {
  fake_.RespondeJson(kCaminho, {200, "<return>Falha</return>"});
  // The caller has a transaction open with a row of its own, 999, when the send fails. After the
  // rollback the notice must remain and that row must be gone: a notice written in the same
  // transaction would vanish, and one committed on it would make row 999 permanent.
  session_->StartTransaction();
  Sql("INSERT INTO TALVO_VEN.SAFETRACE (ID_SAFETRACE, SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (99, 999, 'X')");
  EXPECT_NE(Envia(), "");
  session_->Rollback();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.SAFETRACE"), 0);  // the caller's work and the pending mark undone
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO.NOTIFICACAO"), 1);
}

TEST_F(SafeTrace, SwitchedOffOrUnconfiguredSendsNothing) {
  struct Caso {
    const char* ajuste;
    const char* mensagem;
  };
  // The first case also removes the address: with the integration off nothing is checked, so even
  // that raises no message. In the second, an address of blanks counts as missing. The recipient
  // is required before any send, although it is used for failure notices.
  const std::vector<Caso> casos = {
      {"INTEGRA_SAFE_TRACE = 0, URL_SAFE_TRACE = NULL", ""},
      {"URL_SAFE_TRACE = '  '", "URL do webservice não está parametrizado!"},
      {"USUARIO_SAFE_TRACE = NULL", "O Usuário do webservice não está parametrizado!"},
      {"SENHA_SAFE_TRACE = NULL", "A Senha do webservice não está parametrizado!"},
      {"DESTINATARIO_SAFE_TRACE = NULL",
       "O email do destinatário de Notificação em caso de falha de envio/estrutura não está parametrizado!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ajuste);
    // Sets all five parameters to usable values first, because the case before left one of them
    // empty and the check would stop there instead of at the one under test.
    Sql("UPDATE TALVO_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = 1, URL_SAFE_TRACE = 'https://x',"
        " USUARIO_SAFE_TRACE = 'u', SENHA_SAFE_TRACE = 's', DESTINATARIO_SAFE_TRACE = 'd'");
    Sql(std::string("UPDATE TALVO_VEN.PARAMETROS SET ") + c.ajuste);
    EXPECT_EQ(Envia(), c.mensagem);
    EXPECT_TRUE(fake_.Pedidos().empty());
    // The settings are checked before anything is written: a wrong configuration raises its
    // message but marks no load list and produces no notice.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.SAFETRACE"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO.NOTIFICACAO"), 0);
  }
}

// Order 1002's box came from a deboning of a quarter received from unit 2,
// whose slaughter records are read through its database link.
TEST_F(SafeTrace, QuarterOfAnotherUnitIsReadThroughItsDatabaseLink) {
  Sql("INSERT INTO TALVO_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, SIF, ID_TABELA_PCP) VALUES (2, '1234', 71)");
  // Gives box 121 the chain it lacks in the fixture: table item 2, table 71, weighing 710, batch
  // 7100, quarter 2, record 950. That record is not in the main test database unless the server
  // branch below puts it there.
  Sql("UPDATE TALVO_PCP.LOTE_ENTRADA SET ID_ITEM_TABELA_PCP = 2 WHERE ID_LOTE_ENTRADA = 121");
  Sql("INSERT INTO TALVO_PCP.TABELA_PCP (ID_TABELA_PCP, ID_FAMILIA) VALUES (71, 3)");
  Sql("INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, CODIGO_SIF) VALUES (7100, 'Q2', '4321')");
  Sql("INSERT INTO TALVO_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_TABELA_PCP, ID_LOTE_ENTRADA, DATA_PESAGEM)"
      " VALUES (710, 71, 7100, TO_DATE('2026-12-20 09:00:00', 'YYYY-MM-DD HH24:MI:SS'))");
  Sql("INSERT INTO TALVO_PCP.QUARTEIO (ID_QUARTEIO, ID_LOTE_ENTRADA, ID_REGISTRO_ABATE, BANDA) VALUES (2, 7100, 950, '1')");
  Sql("INSERT INTO TALVO.UNIDADE (CODIGO_EMPRESA, DESCRICAO, DBLINK) VALUES (2, 'Unidade Naviraí', 'unid2')");
  // Tells where the box came from: the check row for box 'F1' of order 1002 leads to item 300 and
  // reception 30, whose company of origin is 2, and that unit's row names the link unid2.
  Sql("INSERT INTO TALVO_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, CODIGO_EMPRESA_ORIGEM)"
      " VALUES (30, 1, 2)");
  Sql("INSERT INTO TALVO_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO) VALUES (300, 30)");
  Sql("INSERT INTO TALVO_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, ID_ITEM_RECEPCAO_PRODUTO,"
      " NUMERO_CAIXA, SEQUENCIAL_PEDIDO) VALUES (1, 300, 'F1', 1002)");

  // The process id keeps test programs running at the same time from sharing the file; removing it
  // first clears what an earlier run with the same id may have left.
  const std::filesystem::path remota =
      std::filesystem::temp_directory_path() / ("talvo_safetrace_unid2_" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(remota);
  const auto abateRemoto = [](db::Connection& c) {
    c.Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CIDADE, UF, SIF)"
              " VALUES (2, 'Frigorífico Naviraí', '98.765.432/0001-10', 'NAVIRAÍ', 'MS', '4321')");
    Abate(c, 950, 61, 91, 2, "ESTÂNCIA DO RIO");
  };
  // Declared outside the branch because the variable has to stay set until the XML has been built;
  // inside the else it would be gone before the link is used.
  std::unique_ptr<Ambiente> link;
  if (database::TestsOnServer()) {
    // A server database holds every unit's rows itself.
    Sql("DELETE FROM TALVO_PEC.QUALIDADE_CARCACA");
    // These are the tables Abate fills with fixed keys. SetUp has already run it on this session,
    // so the rows are removed before it runs here a second time; lots, records and farms have
    // numbers of their own and can stay.
    Sql("DELETE FROM TALVO_PEC.GRUPO_ESPECIE");
    Sql("DELETE FROM TALVO_PEC.RECEPCAO_GADO");
    Sql("DELETE FROM TALVO_VEN.ENTIDADE");
    Sql("DELETE FROM TALVO_FIN.CEP");
    Sql("DELETE FROM TALVO_FIN.CIDADE");
    abateRemoto(*session_);
  } else {
    auto c = database::NewTestDatabaseFile(remota.string());
    abateRemoto(*c);
    // The link name from the unit's row, unid2, is written in capitals in the variable that maps
    // it to a database file.
    link = std::make_unique<Ambiente>("TALVO_LINK_UNID2", remota.string());
  }
  TIntegracaoSafeTrace t(*session_);
  const std::string xml = GeraXmlTextoSafeTrace(t.CriaRomaneioSafeTrace(1002, 500).pedidos.at(0));
  // Removed before the checks, so a check that fails does not leave the file behind.
  std::filesystem::remove(remota);
  EXPECT_NE(xml.find("<tipoProteina>BOVINO</tipoProteina>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<numeroPedido>71</numeroPedido>"), std::string::npos) << xml;
  // The slaughterhouse must be that of unit 2, read from the same place as the animal; company 1,
  // which sends the order, has another SIF and name.
  EXPECT_NE(xml.find("<sifFrigorifico>4321</sifFrigorifico><razaosocialFrigorifico>Frigorífico Naviraí<"),
            std::string::npos) << xml;
  EXPECT_NE(xml.find("<nomePropriedade>ESTÂNCIA DO RIO</nomePropriedade>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<idBanda>1</idBanda><qtdeDentes>4</qtdeDentes><acabamento>MEDIANA</acabamento>"
                     "<pesoCarcacaQuente>140.500</pesoCarcacaQuente>"),
            std::string::npos) << xml;
}

// The library's own limits: a service that trickles its reply for ever ends at the total
// time, one that answers without end at the reply's size; both as a FALHA text.
TEST(SafeTraceBiblioteca, ASendEndsAtItsTotalTimeAndAReplyPastItsSizeIsAFailure) {
  httplib::Server srv;
  // Sends one byte every 100 ms, up to 100 of them, which takes about ten seconds. Because data
  // keeps arriving, a limit on the wait for each read would not end this call; a limit on the
  // whole call does. The loop stops early once the client has hung up.
  srv.Post("/gotas", [](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/xml", [](size_t, httplib::DataSink& sink) {
      for (int i = 0; i < 100 && sink.is_writable(); ++i) {
        sink.write(".", 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      sink.done();
      return true;
    });
  });
  // Static, so the handler can use it without a capture and it outlives the server's work.
  static const std::string mega(1 << 20, 'x');
  srv.Post("/enorme", [](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/xml", [](size_t offset, httplib::DataSink& sink) {
      // The provider is called again with a growing offset, one MiB at a time, up to 1 GiB. The
      // limit of 4194304 bytes is four such blocks, so the reply is over it long before it ends.
      return offset < (size_t{1} << 30) && sink.write(mega.data(), mega.size());
    });
  });
  // The system picks a free port. Binding happens here and not in the thread, so the number is
  // known before the address is put together.
  const int porta = srv.bind_to_any_port("127.0.0.1");
  std::thread servidor([&] { srv.listen_after_bind(); });
  while (!srv.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // RTLD_NOW makes a symbol that cannot be resolved fail here, with dlerror to explain it, and not
  // in the middle of a send. RTLD_LOCAL keeps the library's symbols to itself.
  void* h = dlopen((std::string(TALVO_BIN_DIR) + "/libDLLSafeTrace.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(h, nullptr) << dlerror();
  using EnvioXml = const char* (*)(const char*, const char*, const char*, const char*);
  // dlsym knows nothing of types, so the signature declared above must match the library's:
  // address, XML, user and password, with the result as text.
  auto envio = reinterpret_cast<EnvioXml>(dlsym(h, "envioXML"));
  ASSERT_NE(envio, nullptr);
  // One second for the whole call, in force for both sends below. The number appears in the
  // expected message, so the two must change together.
  Ambiente tempo{"SAFETRACE_TEMPO_TOTAL", "1"};
  const std::string base = "http://127.0.0.1:" + std::to_string(porta);
  const auto inicio = std::chrono::steady_clock::now();
  EXPECT_STREQ(envio((base + "/gotas").c_str(), "<x/>", "77", "s"),
               "FALHA na comunica\xE7\xE3o: o servi\xE7o n\xE3o respondeu em 1 segundos");
  // Four seconds leaves room for a slow machine above the one-second limit and is still well under
  // the ten seconds the full trickle would take.
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(4));
  EXPECT_STREQ(envio((base + "/enorme").c_str(), "<x/>", "77", "s"),
               "FALHA na comunica\xE7\xE3o: a resposta do servi\xE7o passou de 4194304 bytes");
  // Both results have been compared by now; neither envio nor a text it returned may be used once
  // the library is closed. The server is stopped before the join because its thread ends only when
  // listening does.
  dlclose(h);
  srv.stop();
  servidor.join();
}

// A service over TLS that hangs up right after the handshake: the request's write that
// follows fails. With SIGPIPE ignored, as the host and the plug-ins leave it, that is
// the call's failure, never the end of the program (the write happens in a child, so a
// SIGPIPE there ends only the child, and the test sees which).
TEST(SafeTraceBiblioteca, AServiceThatHangsUpAfterTheHandshakeIsTheCallsFailureNotTheProgramsEnd) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("talvo_pipe_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string d = dir.string();
  // Creates a self-signed certificate with the openssl command, which must be installed. The call
  // goes to an IP address, so the address is given as a subjectAltName and not just as the CN.
  ASSERT_EQ(std::system(("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext "
                         "subjectAltName=IP:127.0.0.1 -keyout " + d + "/key.pem -out " + d + "/cert.pem >/dev/null 2>&1")
                            .c_str()),
            0);
  // Eight MiB, more than the socket will normally take in one go, so the client is still writing
  // when the other side has closed.
  const std::string corpo(8 << 20, 'x');
  // Whether the close arrives before or during the write depends on timing, so the exchange is
  // repeated.
  for (int vez = 0; vez < 5; ++vez) {
    const pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
      // Done in the child, so the test program's own handling of the signal stays as it was.
      sys::IgnoreBrokenPipe();
      // Takes the connection and its handshake, then closes it.
      SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
      SSL_CTX_use_certificate_file(ctx, (d + "/cert.pem").c_str(), SSL_FILETYPE_PEM);
      SSL_CTX_use_PrivateKey_file(ctx, (d + "/key.pem").c_str(), SSL_FILETYPE_PEM);
      const int escuta = ::socket(AF_INET, SOCK_STREAM, 0);
      // The structure starts zeroed, so the port asked for is 0 and the system picks one;
      // getsockname then reads back which, and ntohs turns it into the number for the address.
      sockaddr_in end{};
      end.sin_family = AF_INET;
      end.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      socklen_t tam = sizeof end;
      ::bind(escuta, reinterpret_cast<sockaddr*>(&end), sizeof end);
      ::listen(escuta, 1);
      ::getsockname(escuta, reinterpret_cast<sockaddr*>(&end), &tam);
      const int porta = ntohs(end.sin_port);
      // The socket is already listening, so the client may connect before this thread reaches
      // accept: the connection waits in the queue.
      std::thread servidor([&] {
        const int c = ::accept(escuta, nullptr, nullptr);
        SSL* ssl = SSL_new(ctx);
        SSL_set_fd(ssl, c);
        SSL_accept(ssl);  // and hangs up before reading a byte of the request
        SSL_free(ssl);
        ::close(c);
      });
      ::setenv("SAFETRACE_CA_FILE", (d + "/cert.pem").c_str(), 1);
      void* h = dlopen((std::string(TALVO_BIN_DIR) + "/libDLLSafeTrace.so").c_str(), RTLD_NOW | RTLD_LOCAL);
      using EnvioXml = const char* (*)(const char*, const char*, const char*, const char*);
      // Without the library envio stays null, and the text used in its place does not begin with
      // FALHA, which the exit code reports as 3.
      auto envio = h ? reinterpret_cast<EnvioXml>(dlsym(h, "envioXML")) : nullptr;
      const std::string r = envio ? envio(("https://127.0.0.1:" + std::to_string(porta) + "/fecha").c_str(),
                                          corpo.c_str(), "77", "s")
                                  : "sem biblioteca";
      servidor.join();
      ::close(escuta);
      SSL_CTX_free(ctx);
      // Leaves at once, without the exit handlers and test clean-up the child inherited from the
      // parent. The code is 0 for the expected failure text and 3 for anything else; the compared
      // prefix stops before the first accented byte.
      std::_Exit(r.rfind("FALHA na comunica", 0) == 0 ? 0 : 3);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
    // Looks at the signal before the exit code: a child killed by SIGPIPE has no exit code to
    // read, and this is the very outcome the test is there to exclude.
    ASSERT_FALSE(WIFSIGNALED(estado)) << "ended by signal " << WTERMSIG(estado) << " in run " << vez;
    EXPECT_EQ(WEXITSTATUS(estado), 0) << "run " << vez;
  }
  std::filesystem::remove_all(dir);
}

TEST_F(SafeTrace, LinkThatIsNoIdentifierOrNotConfiguredIsRefused) {
  Sql("INSERT INTO TALVO_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, SIF, ID_TABELA_PCP) VALUES (2, '1234', 70)");
  // Box 121 now leads through table 70 to the quarter of batch 7000, and the check row below says
  // it came from unit 2. The quarter has to be read through that unit's link, so its name comes
  // into play.
  Sql("UPDATE TALVO_PCP.LOTE_ENTRADA SET ID_ITEM_TABELA_PCP = 2 WHERE ID_LOTE_ENTRADA = 121");
  Sql("INSERT INTO TALVO_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, CODIGO_EMPRESA_ORIGEM)"
      " VALUES (30, 1, 2)");
  Sql("INSERT INTO TALVO_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO) VALUES (300, 30)");
  Sql("INSERT INTO TALVO_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, ID_ITEM_RECEPCAO_PRODUTO,"
      " NUMERO_CAIXA, SEQUENCIAL_PEDIDO) VALUES (1, 300, 'F1', 1002)");
  Sql("INSERT INTO TALVO.UNIDADE (CODIGO_EMPRESA, DESCRICAO, DBLINK) VALUES (2, 'Unidade', 'X; DROP TABLE T')");
  TIntegracaoSafeTrace t(*session_);
  try {
    t.CriaRomaneioSafeTrace(1002, 500);
    // Reached only if nothing was thrown. It records the failure without leaving the test, so the
    // second half still runs.
    ADD_FAILURE() << "a link name that is no identifier was used";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Erro na geração dos dados de Integração Safe Trace: O link de banco de dados "
                           "\"X; DROP TABLE T\" da unidade não é um nome válido. Verifique o cadastro da unidade.");
  }
  if (database::TestsOnServer()) return;  // a server session maps no link to a database
  // This name is a valid identifier, so it passes the check of the first half and fails at the
  // next one: no setting says which database it stands for. The message names the setting, in
  // small letters, that would have to be added.
  Sql("UPDATE TALVO.UNIDADE SET DBLINK = 'UNID9'");
  try {
    t.CriaRomaneioSafeTrace(1002, 500);
    ADD_FAILURE() << "a link no setting maps was used";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("UNID9 da unidade não está configurado nesta instalação (link_unid9)"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
