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
    Sql("INSERT INTO TALVO_VEN.CONTA_CORRENTE_PRODUTO (SEQ_CONTA_CORRENTE, DESCRICAO) VALUES (3, 'Terceiros')");
    // Order 11 is issued after order 10 but stored first; order 12 has no entry account.
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, DATA_EMISSAO)"
        " VALUES (11, 2, 77, TO_DATE('2026-12-29 14:05:00', 'YYYY-MM-DD HH24:MI:SS'))");
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, DATA_EMISSAO)"
        " VALUES (10, 1, 77, TO_DATE('2026-12-28 08:30:00', 'YYYY-MM-DD HH24:MI:SS'))");
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, DATA_EMISSAO)"
        " VALUES (12, 1, 77, TO_DATE('2026-12-27', 'YYYY-MM-DD'))");
    // (item, order, product sold, entry account)
    for (const auto& [item, pedido, produto, conta] :
         {std::tuple{101, 10, 1, 3}, {102, 10, 2, 3}, {111, 11, 1, 3}, {121, 12, 4, 0}})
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

// Production orders have no document here: their kinds are refused by name, never a false "OK",
// and nothing goes out; with the webhook off there is nothing to refuse.
TEST_F(Reclassificacao, ProductionOrderKindsAreRefusedWithoutARequest) {
  fake_.RespondeJson(kCaminho, {200, "{\"status\":\"OK\",\"message\":\"recebido\"}"});
  for (const char* tipo : {"OP", "EP"}) {
    SCOPED_TRACE(tipo);
    EXPECT_EQ(Post("77", "I", tipo), "Reclassificação do tipo " + std::string(tipo) +
                                         " não é enviada por este sistema: apenas notas de entrada (NF) e romaneios"
                                         " (FAT).");
  }
  EXPECT_TRUE(fake_.Pedidos().empty());
  Sql("UPDATE TALVO_MAT.INTEGRACAO_API SET URL = NULL");
  EXPECT_EQ(Post("77", "I", "OP"), "OK");
}

}  // namespace
