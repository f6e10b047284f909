// The reclassification webhook over a small shipped load list: two orders
// (the later one stored first), boxes shipped under another code in two
// warehouses and one box that kept its code; the document posted against its
// golden file, the operation inside it, and what the callers get when the
// webhook is off, the document is empty or the service fails.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "services/Webhooks_API_Conn.h"
#include "services/Webhooks_API_Reclassificacao.h"
#include "services/tests/FakeServicos.h"

namespace {

using services::testing::FakeServicos;

constexpr const char* kCaminho = "/webhooks/reclassificacao";

std::string Golden(const std::string& nome) {
  std::ifstream f(std::string(TALVO_SOURCE_DIR) + "/services/tests/golden/" + nome);
  std::stringstream s;
  s << f.rdbuf();
  return nlohmann::ordered_json::parse(s.str()).dump();
}

class Reclassificacao : public ::testing::Test {
protected:
  void SetUp() override {
    session_ = database::NewTestDatabase();
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    module_.Database1.AttachHandle(session_.get());
    Sql("INSERT INTO TALVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA)"
        " VALUES (5, 'VelmorraWebhooks', :url, 'erp', :senha)",
        {{"url", fake_.Endereco()}, {"senha", CodificaSenhaIntegracao("segredo")}});
    Sql("INSERT INTO TALVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO,"
        " STORED_PROCEDURE) VALUES (50, 5, 'Reclassificacao', 'webhooks/reclassificacao')");
    for (const auto& [seq, codigo] : {std::pair{1, "1010"}, {2, "2020"}, {3, "3030"}, {4, "4040"}})
      Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (:s, :c, 'P')",
          {{"s", seq}, {"c", codigo}});
    // The entry rows the items go into stock by, each of the item's product.
    for (const auto& [conta, produto] : {std::pair{31, 1}, {32, 2}})
      Sql("INSERT INTO TALVO_VEN.CONTA_CORRENTE_PRODUTO (SEQ_CONTA_CORRENTE, DESCRICAO, SEQUENCIAL_PRODUTO, ENTRADA_SAIDA)"
          " VALUES (:c, 'Terceiros', :p, 'E')",
          {{"c", conta}, {"p", produto}});
    // Order 11 is issued after order 10 but stored first; order 12 has no entry account.
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, DATA_EMISSAO)"
        " VALUES (11, 2, 77, TO_DATE('2026-12-29 14:05:00', 'YYYY-MM-DD HH24:MI:SS'))");
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, DATA_EMISSAO)"
        " VALUES (10, 1, 77, TO_DATE('2026-12-28 08:30:00', 'YYYY-MM-DD HH24:MI:SS'))");
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, DATA_EMISSAO)"
        " VALUES (12, 1, 77, TO_DATE('2026-12-27', 'YYYY-MM-DD'))");
    // (item, order, product sold, entry account)
    for (const auto& [item, pedido, produto, conta] :
         {std::tuple{101, 10, 1, 31}, {102, 10, 2, 32}, {111, 11, 1, 31}, {121, 12, 4, 0}})
      Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
          " SEQ_CONTA_CORRENTE_ENTRADA) VALUES (:i, :p, :pr, NULLIF(:c, 0))",
          {{"i", item}, {"p", pedido}, {"pr", produto}, {"c", conta}});
    // (box, item, order, product shipped, warehouse, weight)
    for (const auto& [caixa, item, pedido, produto, almox, peso] :
         {std::tuple{1, 101, 10, 3, 8, 20.5}, {2, 101, 10, 3, 8, 19.25}, {3, 111, 11, 3, 8, 21.0},
          {4, 101, 10, 3, 9, 18.0}, {5, 102, 10, 2, 8, 30.0}, {6, 121, 12, 3, 8, 10.0}})
      Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
          " SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, PESO) VALUES (:c, :i, :p, :pr, :a, :w)",
          {{"c", caixa}, {"i", item}, {"p", pedido}, {"pr", produto}, {"a", almox}, {"w", peso}});
  }
  void TearDown() override {
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
  }
  void Sql(const std::string& sql, db::Params p = {}) { session_->ExecuteWith(sql, std::move(p)); }
  std::string Post(const std::string& id, const std::string& operacao, const std::string& tipo = "FAT") {
    TReclassificacao r(*session_);
    r.caFile = fake_.Certificado();
    return r.Post_Reclassificacao(id, operacao, tipo, "N");
  }

  FakeServicos fake_;
  std::unique_ptr<db::Connection> session_;
  TDataModule_Library module_;
  TDataModule_Library* previous_ = nullptr;
};

// The first order's header (earliest issue) with the items of every order;
// the operation travels inside a POST and names the log row.
TEST_F(Reclassificacao, ALoadListPostsTheFirstOrdersHeaderWithTheItemsOfAllOrders) {
  fake_.RespondeJson(kCaminho, {200, "{\"status\":\"OK\",\"message\":\"recebido\"}"});
  EXPECT_EQ(Post("77", "I"), "OK");
  EXPECT_EQ(Post("77", "D"), "OK");
  const auto pedidos = fake_.Pedidos();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[0].method, "POST");
  EXPECT_EQ(pedidos[0].path, kCaminho);
  EXPECT_EQ(pedidos[0].body, Golden("reclassificacao-romaneio.json"));
  EXPECT_EQ(pedidos[1].method, "POST");
  nlohmann::ordered_json desfeito = nlohmann::ordered_json::parse(Golden("reclassificacao-romaneio.json"));
  desfeito["operacao"] = "delete";
  EXPECT_EQ(pedidos[1].body, desfeito.dump());
  std::string log;
  db::Statement q = session_->Prepare("SELECT IDENTIFICADOR, CHAVE FROM TALVO_MAT.INTEGRACAO_LOG ORDER BY ID_INTEGRACAO_LOG");
  while (q.Step()) log += (log.empty() ? "" : ", ") + q.Column(0).AsString() + " " + q.Column(1).AsString();
  EXPECT_EQ(log, "INCLUSÃO 77, EXCLUSÃO 77");
}

// Nothing to post is a success the caller goes on from, without a request.
TEST_F(Reclassificacao, NothingIsPostedWhenTheWebhookIsOffOrTheDocumentIsEmpty) {
  const struct {
    const char* caso;
    const char* preparo;
    const char* desfaz;
    const char* id;
    const char* tipo;
  } casos[] = {
      {"resource missing", "UPDATE TALVO_MAT.INTEGRACAO_RECURSO SET NOME_RECURSO = 'Outro'",
       "UPDATE TALVO_MAT.INTEGRACAO_RECURSO SET NOME_RECURSO = 'Reclassificacao'", "77", "FAT"},
      {"unknown load list", nullptr, nullptr, "78", "FAT"},
      {"not a number", nullptr, nullptr, "x", "FAT"},
      {"another kind", nullptr, nullptr, "77", "XY"},
      {"URL empty (last: it stays)", "UPDATE TALVO_MAT.INTEGRACAO_API SET URL = NULL", nullptr, "77", "FAT"},
  };
  for (const auto& c : casos) {
    if (c.preparo) Sql(c.preparo);
    EXPECT_EQ(Post(c.id, "I", c.tipo), "OK") << c.caso;
    if (c.desfaz) Sql(c.desfaz);
  }
  EXPECT_TRUE(fake_.Pedidos().empty());
}

TEST_F(Reclassificacao, AHeaderWithoutItemsAndAServiceFailureAreTheResult) {
  // Every box kept its code: the orders are there, the items are not.
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_PRODUTO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO IN (101, 111)");
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_PRODUTO = 2 WHERE SEQUENCIAL_ITEM_PEDIDO = 102");
  EXPECT_EQ(Post("77", "I"), "Não foi encontrado o item para a Reclassificacao informada: 77");
  EXPECT_TRUE(fake_.Pedidos().empty());

  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_PRODUTO = 3");
  fake_.RespondeJson(kCaminho, {500, "{\"status\":\"ERRO\",\"message\":\"fila parada\"}"});
  EXPECT_EQ(Post("77", "I"), "{\"status\":\"ERRO\",\"message\":\"fila parada\"}");
  fake_.RespondeJson(kCaminho, {200, "{\"status\":\"ERRO\",\"message\":\"produto desconhecido\"}"});
  EXPECT_EQ(Post("77", "I"), "produto desconhecido");
}

// The other three kinds over one small plant. Product 5 (material 81, stored in warehouse 8) is
// made of product 6 (material 82) and of the kit 8 (material 84, shipped by its composition of
// four pieces); product 7 (material 83) belongs to the kit only.
class ReclassificacaoProducao : public Reclassificacao {
protected:
  void SetUp() override {
    Reclassificacao::SetUp();
    for (const auto& [material, almox] : {std::pair{81, 8}, {82, 8}, {83, 8}, {84, 8}, {72, 8}})
      Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_ALMOXARIFADO, CODIGO_TIPO_ITEM_EFD)"
          " VALUES (:m, 'M', :a, '04')",
          {{"m", material}, {"a", almox}});
    // (product, code, material, loaded by composition, counts shipped quantities)
    for (const auto& [seq, codigo, material, kit, conta] :
         {std::tuple{5, "5050", 81, 0, 0}, {6, "6060", 82, 0, 0}, {7, "7070", 83, 0, 1}, {8, "8080", 84, 1, 0}})
      Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL,"
          " ROMANEIO_COMPOSICAO, APURACAO_QUANTIDADE_EXPEDIDA) VALUES (:s, :c, 'P', :m, :k, :q)",
          {{"s", seq}, {"c", codigo}, {"m", material}, {"k", kit}, {"q", conta}});
    Sql("UPDATE TALVO_VEN.PRODUTO SET CODIGO_MATERIAL = 72 WHERE SEQUENCIAL_PRODUTO = 2");
    for (const auto& [pai, filho, qtd] : {std::tuple{5, 6, 2}, {5, 8, 1}, {8, 7, 3}, {8, 6, 1}})
      Sql("INSERT INTO TALVO_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (:p, :f, :q)",
          {{"p", pai}, {"f", filho}, {"q", qtd}});

    // Production table 500 reclassifies: its order makes product 1, whose boxes entered as
    // product 2 (two boxes) and as product 1 itself (no reclassification).
    Sql("INSERT INTO TALVO_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, DATA_CRIACAO, OPERACAO)"
        " VALUES (500, 3, TO_DATE('2026-12-20 10:00:00', 'YYYY-MM-DD HH24:MI:SS'), 'C')");
    Sql("INSERT INTO TALVO_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, SEQUENCIAL_PRODUTO) VALUES (5001, 500, 1)");
    for (const auto& [item, produto] : {std::pair{5101, 2}, {5102, 1}})
      Sql("INSERT INTO TALVO_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, ID_ORDEM_PRODUCAO, SEQUENCIAL_PRODUTO)"
          " VALUES (:i, 500, 5001, :p)",
          {{"i", item}, {"p", produto}});
    for (const auto& [caixa, item, produto, peso] : {std::tuple{51, 5101, 2, 10.5}, {52, 5101, 2, 11.0}, {53, 5102, 1, 9.0}})
      Sql("INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_TABELA_PCP, SEQUENCIAL_PRODUTO, PESO,"
          " CODIGO_ALMOXARIFADO) VALUES (:c, :i, :p, :w, 8)",
          {{"c", caixa}, {"i", item}, {"p", produto}, {"w", peso}});

    // Purchase invoice 600 of supplier 70 bought product 5's material; its reception took in
    // product 6 twice, the kit and product 7; another supplier's reception of the same number
    // is not this invoice's.
    Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE,"
        " CODIGO_FORNECEDOR, DATA_ENTRADA) VALUES (600, 1, 4455, '1', 70,"
        " TO_DATE('2026-12-21 09:00:00', 'YYYY-MM-DD HH24:MI:SS'))");
    Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL)"
        " VALUES (6001, 600, 81)");
    for (const auto& [entidade, codigo] : {std::pair{700, 70}, {701, 71}}) {
      Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (:e, 'F')", {{"e", entidade}});
      Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (:c, :e, 'F')",
          {{"c", codigo}, {"e", entidade}});
    }
    for (const auto& [recepcao, entidade] : {std::pair{61, 700}, {62, 701}})
      Sql("INSERT INTO TALVO_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, NUMERO_NOTA_ENTRADA, SERIE,"
          " ID_ENTIDADE) VALUES (:r, 1, 4455, '1', :e)",
          {{"r", recepcao}, {"e", entidade}});
    for (const auto& [item, recepcao, produto, qtd, peso, almox] :
         {std::tuple{611, 61, 6, 0.0, 12.5, 8}, {612, 61, 6, 3.0, 13.0, 8}, {613, 61, 8, 2.0, 30.0, 8},
          {614, 61, 7, 5.0, 7.0, 9}, {621, 62, 6, 1.0, 50.0, 8}})
      Sql("INSERT INTO TALVO_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO,"
          " QUANTIDADE, PESO, CODIGO_ALMOXARIFADO) VALUES (:i, :r, :p, :q, :w, :a)",
          {{"i", item}, {"r", recepcao}, {"p", produto}, {"q", qtd}, {"w", peso}, {"a", almox}});

    // Production table 700 made product 5, weighed twice in deboning; product 6 left the stock
    // under the table's number by a reclassification, the kit came in.
    Sql("INSERT INTO TALVO_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, DATA_CRIACAO)"
        " VALUES (700, 2, TO_DATE('2026-12-22 07:00:00', 'YYYY-MM-DD HH24:MI:SS'))");
    Sql("INSERT INTO TALVO_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, SEQUENCIAL_PRODUTO) VALUES (7001, 700, 5)");
    for (const auto& [pesagem, peso] : {std::pair{71, 100.0}, {72, 110.5}})
      Sql("INSERT INTO TALVO_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_TABELA_PCP, ID_LOTE_ENTRADA, ID_ORDEM_PRODUCAO,"
          " PESO) VALUES (:p, 700, 51, 7001, :w)",
          {{"p", pesagem}, {"w", peso}});
    Sql("INSERT INTO TALVO_VEN.TIPO_MOVIMENTO_PRODUTO (ID_TIPO_MOVIMENTO, DESCRICAO, CLASSIFICACAO)"
        " VALUES (1, 'Reclassificação', 'R')");
    for (const auto& [conta, produto, sentido] : {std::tuple{71, 6, "S"}, {72, 8, "E"}})
      Sql("INSERT INTO TALVO_VEN.CONTA_CORRENTE_PRODUTO (SEQ_CONTA_CORRENTE, DOCUMENTO, SEQUENCIAL_PRODUTO,"
          " ENTRADA_SAIDA, ID_TIPO_MOVIMENTO, QUANTIDADE) VALUES (:c, 700, :p, :s, 1, 2)",
          {{"c", conta}, {"p", produto}, {"s", std::string(sentido)}});
    fake_.RespondeJson(kCaminho, {200, "{\"status\":\"OK\",\"message\":\"recebido\"}"});
  }

  static std::string Item(const char* origem, int almox, const char* destino, const char* quantidade, const char* peso) {
    const std::string a = std::to_string(almox);
    return std::string("{\"codigo_produto_origem\":\"") + origem + "\",\"codigo_almoxarifado_origem\":" + a +
           ",\"id_endereco_origem\":\" \",\"codigo_produto_destino\":\"" + destino +
           "\",\"codigo_almoxarifado_destino\":" + a + ",\"id_endereco_destino\":\" \",\"quantidade\":" +
           quantidade + ",\"peso\":" + peso + "}";
  }
};

// Each kind's document: its header (company, date, name) and its items, by origin and then
// destination, with what is no reclassification left out.
TEST_F(ReclassificacaoProducao, EachKindPostsItsOwnDocument) {
  const struct {
    const char* tipo;
    const char* id;
    std::string dados;
  } casos[] = {
      // The production order's product against the table row's; the box of the same product is no item.
      {"OP", "500", "{\"codigo_empresa\":3,\"data\":\"2026-12-20 10:00:00\",\"documento\":\"OP500\",\"itens\":[" +
                        Item("1010", 8, "2020", "2", "21.5") + "]}"},
      // The material bought against each received product's: product 6 counted one per item, the
      // kit by its composition; product 7 (in no composition the invoice bought) and the other
      // supplier's reception are left out.
      {"NF", "600", "{\"codigo_empresa\":1,\"data\":\"2026-12-21 09:00:00\",\"documento\":\"NE600\",\"itens\":[" +
                        Item("81", 8, "82", "2", "25.5") + "," + Item("81", 8, "84", "4", "30") + "]}"},
      // The component that left the stock against the order's product, weighed twice; the kit came in.
      {"EP", "700", "{\"codigo_empresa\":2,\"data\":\"2026-12-22 07:00:00\",\"documento\":\"EP700\",\"itens\":[" +
                        Item("82", 8, "5050", "2", "210.5") + "]}"},
  };
  size_t n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    EXPECT_EQ(Post(c.id, "I", c.tipo), "OK");
    const auto pedidos = fake_.Pedidos();
    ASSERT_EQ(pedidos.size(), ++n);
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(pedidos.back().body);
    EXPECT_EQ(j["id_integracao"], std::stoi(c.id));
    EXPECT_EQ(j["dados"].dump(), c.dados);
  }
}

// A table that is no reclassification has no document; one whose production leaves no item
// names the missing items; the load list's destination is the product its entry row holds.
TEST_F(ReclassificacaoProducao, WhatMakesAKindsDocumentAndItsItems) {
  Sql("UPDATE TALVO_PCP.TABELA_PCP SET OPERACAO = 'X' WHERE ID_TABELA_PCP = 500");
  EXPECT_EQ(Post("500", "I", "OP"), "OK");
  EXPECT_EQ(Post("500", "I", "EP"), "OK") << "no deboning weighed for its orders";
  Sql("UPDATE TALVO_VEN.CONTA_CORRENTE_PRODUTO SET ENTRADA_SAIDA = 'E' WHERE SEQ_CONTA_CORRENTE = 71");
  EXPECT_EQ(Post("700", "I", "EP"), "Não foi encontrado o item para a Reclassificacao informada: 700");
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET CODIGO_MATERIAL = 83 WHERE SEQUENCIAL_ITEM_ENTRADA = 6001");
  EXPECT_EQ(Post("600", "I", "NF"), "OK") << "no composition the invoice bought";
  EXPECT_TRUE(fake_.Pedidos().empty());

  Sql("UPDATE TALVO_VEN.CONTA_CORRENTE_PRODUTO SET SEQUENCIAL_PRODUTO = 4 WHERE SEQ_CONTA_CORRENTE = 31");
  EXPECT_EQ(Post("77", "I", "FAT"), "OK");
  ASSERT_EQ(fake_.Pedidos().size(), 1u);
  const nlohmann::ordered_json j = nlohmann::ordered_json::parse(fake_.Pedidos()[0].body);
  for (const auto& item : j["dados"]["itens"]) EXPECT_EQ(item["codigo_produto_destino"], "4040") << item.dump();
}

}  // namespace
