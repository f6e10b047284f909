// The webhook connection against the fake JSON API over HTTPS: which API a
// name reaches, the request as it leaves, the reply's shape check, the log
// row of each outcome and the resolution of the pending rows of a key; no log
// row or message carries the API's credentials.
#include <gtest/gtest.h>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "services/Webhooks_API_Conn.h"
#include "services/tests/FakeServicos.h"

namespace {

using services::testing::FakeServicos;
using services::testing::RespostaJson;

constexpr const char* kSenha = "s3cr3t-Senha";
constexpr const char* kCaminho = "/api/reclassificacao";

class Conexao : public ::testing::Test {
protected:
  void SetUp() override {
    session_ = database::NewTestDatabase();
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    module_.Database1.AttachHandle(session_.get());
    session_->ExecuteWith("INSERT INTO TALVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA)"
                          " VALUES (7, 'VelmorraWebhooks', :url, ' webuser ', :senha)",
                          {{"url", fake_.Endereco() + "/"},
                           {"senha", CodificaSenhaIntegracao(std::string(" ") + kSenha + " ")}});
    session_->Execute("INSERT INTO TALVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API,"
                      " NOME_RECURSO, STORED_PROCEDURE) VALUES (70, 7, 'Reclassificacao', 'api/reclassificacao')");
    conexao_ = std::make_unique<TConexao>(*session_);
    conexao_->caFile = fake_.Certificado();
  }
  void TearDown() override {
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
  }
  std::string Post(const std::string& chave, int& status, const std::string& api = "VelmorraWebhooks") {
    nlohmann::ordered_json j = TConexao::RetornaHeadJson("Reclassificacao", "insert", chave);
    return conexao_->RequestJson(api, "I", "api/reclassificacao", chave, j, status, "I", "N");
  }
  std::string Texto(const std::string& sql) { return session_->QueryValue(sql).AsString(); }
  int64_t Linhas() { return session_->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.INTEGRACAO_LOG").AsInteger(); }
  std::string Situacoes() {
    std::string r;
    db::Statement s = session_->Prepare("SELECT SITUACAO, RESOLVE_INTEGRACAO FROM TALVO_MAT.INTEGRACAO_LOG"
                                        " ORDER BY ID_INTEGRACAO_LOG");
    while (s.Step()) r += (r.empty() ? "" : "; ") + s.Column(0).AsString() + " " + s.Column(1).AsString();
    return r;
  }

  FakeServicos fake_;
  std::unique_ptr<db::Connection> session_;
  TDataModule_Library module_;
  TDataModule_Library* previous_ = nullptr;
  std::unique_ptr<TConexao> conexao_;
};

TEST_F(Conexao, TheExactNameReachesTheApiWhileTheOnTestMatchesByContainment) {
  EXPECT_TRUE(conexao_->RecursoHabilitado("velmorra", "RECLASSIFICACAO"));
  EXPECT_FALSE(conexao_->RecursoHabilitado("velmorra", "Outro"));
  int status = 0;
  EXPECT_EQ(Post("1", status, "Velmorra"), TConexao::JsonErro("URL API não informado."));
  EXPECT_TRUE(fake_.Pedidos().empty());
  EXPECT_EQ(Linhas(), 0);
  EXPECT_EQ(conexao_->RetornaNomeServico("Velmorra", "reclassificacao"), "api/reclassificacao");
  EXPECT_EQ(conexao_->RetornaNomeServico("Velmorra", "Outro"), "Outro");
}

TEST_F(Conexao, TheRequestGoesOnceToThePathWithBasicAuthAndTheRenamedMessagePasses) {
  fake_.RespondeJson(kCaminho, {200, "{\"status\":\"OK\",\"mensagem\":\"recebido\"}"});
  int status = 0;
  EXPECT_EQ(Post("4711", status), "OK");
  EXPECT_EQ(status, 200);
  ASSERT_EQ(fake_.Pedidos().size(), 1u);
  const auto p = fake_.Pedidos()[0];
  EXPECT_EQ(p.path, kCaminho);  // one slash between the URL and the path
  EXPECT_EQ(p.method, "POST");
  EXPECT_EQ(p.contentType, "application/json");
  EXPECT_EQ(p.authorization, "Basic d2VidXNlcjpzM2NyM3QtU2VuaGE=");  // the trimmed user and password
  EXPECT_EQ(p.body, "{\"documento\":\"Reclassificacao\",\"operacao\":\"insert\",\"id_integracao\":4711}");
  EXPECT_EQ(Situacoes(), "Integração Concluida 0");
  EXPECT_EQ(Texto("SELECT IDENTIFICADOR || '|' || CHAVE || '|' || ID_INTEGRACAO_RECURSO FROM TALVO_MAT.INTEGRACAO_LOG"),
            "INCLUSÃO|4711|70");
  EXPECT_EQ(Texto("SELECT JSON_RETORNO FROM TALVO_MAT.INTEGRACAO_LOG"),
            "{\"status\":\"OK\",\"message\":\"recebido\"}");
  EXPECT_EQ(Texto("SELECT ULTIMA_MENSAGEM FROM TALVO_MAT.INTEGRACAO_RECURSO"), "Integração OK");
  EXPECT_EQ(Texto("SELECT PONTEIRO_INTEGRACAO FROM TALVO_MAT.INTEGRACAO_RECURSO").size(), 19u);
}

// Each outcome: what the caller gets and the rows left.
TEST_F(Conexao, EachOutcomeGivesItsResultAndItsLogRows) {
  struct Caso {
    const char* nome;
    RespostaJson resposta;
    bool levanta;
    std::string resultado;  // or the exception's text
    int status;
    std::string situacoes;
  };
  const std::string forma =
      "Atenção Json fora do padrão esperado pelo Velmorra ERP! Campos esperados: status e message, por favor verifique!";
  const Caso casos[] = {
      {"200 ERRO", {200, "{\"status\":\"ERRO\",\"message\":\"produto sem destino\"}"}, true, "produto sem destino", 200,
       "Integração Concluida 0; Integração Pendente (Cliente) 1"},
      {"sem message", {200, "{\"status\":\"OK\"}"}, true, forma, 200, "Integração Pendente (Cliente) 1"},
      {"403 vazio", {403, ""}, false, TConexao::JsonErro("403 : Permissão negada"), 403,
       "Integração Pendente (Cliente) 1"},
      {"500", {500, "{\"status\":\"Erro\",\"message\":\"banco fora\"}"}, false,
       "{\"status\":\"Erro\",\"message\":\"banco fora\"}", 500, "Integração Pendente (Servidor) 1"},
  };
  int chave = 100;
  for (const Caso& k : casos) {
    session_->Execute("DELETE FROM TALVO_MAT.INTEGRACAO_LOG");
    fake_.RespondeJson(kCaminho, k.resposta);
    int status = 0;
    std::string obtido;
    bool levantou = false;
    try {
      obtido = Post(std::to_string(++chave), status);
    } catch (const std::exception& e) {
      levantou = true;
      obtido = e.what();
    }
    EXPECT_EQ(levantou, k.levanta) << k.nome;
    EXPECT_EQ(obtido, k.resultado) << k.nome;
    EXPECT_EQ(status, k.status) << k.nome;
    EXPECT_EQ(Situacoes(), k.situacoes) << k.nome;
  }
  // The shape failure keeps the reply and names the shape in the message.
  EXPECT_EQ(Texto("SELECT COUNT(*) FROM TALVO_MAT.INTEGRACAO_LOG WHERE JSON_RETORNO IS NULL"), "1");  // the 500's
}

TEST_F(Conexao, AReplyWithoutMessageIsLoggedOnceWithTheReplyAndTheShapeText) {
  fake_.RespondeJson(kCaminho, {200, "{\"status\":\"OK\"}"});
  int status = 0;
  EXPECT_THROW(Post("9", status), std::runtime_error);
  EXPECT_EQ(Linhas(), 1);
  EXPECT_EQ(Texto("SELECT JSON_RETORNO FROM TALVO_MAT.INTEGRACAO_LOG"), "{\"status\":\"OK\"}");
  EXPECT_EQ(Texto("SELECT SUBSTR(MENSAGEM_RETORNO, 1, 17) FROM TALVO_MAT.INTEGRACAO_LOG"), "Atenção Json fora");
}

TEST_F(Conexao, ARefusedConnectionIsLoggedAsSuch) {
  session_->Execute("UPDATE TALVO_MAT.INTEGRACAO_API SET URL = 'https://127.0.0.1:1'");
  int status = 0;
  EXPECT_THROW(Post("5", status), std::runtime_error);
  EXPECT_EQ(Situacoes(), "Conexão Recusada (Servidor não está online) 1");
  EXPECT_EQ(Texto("SELECT ULTIMA_MENSAGEM FROM TALVO_MAT.INTEGRACAO_RECURSO"), "Não Houve Integração");
}

TEST_F(Conexao, TheLogRowsStayWhenTheCallersTransactionIsRolledBack) {
  // Billing posts inside its run and rolls the run back when the post fails.
  fake_.RespondeJson(kCaminho, {200, "{\"status\":\"ERRO\",\"message\":\"produto sem cadastro\"}"});
  std::unique_ptr<db::Connection> outra;
  if (database::TestsOnServer()) outra = database::NewServerSessionOn(*session_);
  session_->StartTransaction();
  session_->Execute("UPDATE TALVO_MAT.INTEGRACAO_API SET USUARIO = USUARIO");  // the run's own writes
  int status = 0;
  EXPECT_THROW(Post("812", status), std::runtime_error);
  if (outra) {
    // On the server the rows are committed at once, seen by another desk.
    EXPECT_EQ(outra->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.INTEGRACAO_LOG").AsInteger(), 2);
  } else {
    // On the embedded database they wait for the caller's write transaction.
    EXPECT_EQ(Linhas(), 0);
  }
  session_->Rollback();
  EXPECT_EQ(Situacoes(), "Integração Concluida 0; Integração Pendente (Cliente) 1");
  EXPECT_EQ(Texto("SELECT ULTIMA_MENSAGEM FROM TALVO_MAT.INTEGRACAO_RECURSO"), "Integração com pendências");
}

TEST_F(Conexao, ALaterExchangeResolvesThePendingRowsOfItsKeyAndLeavesThePointer) {
  fake_.RespondeJson(kCaminho, {500, "{\"status\":\"Erro\",\"message\":\"fora\"}"});
  int status = 0;
  Post("33", status);
  Post("34", status);  // another key: stays pending
  session_->Execute("UPDATE TALVO_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = 'antes', ULTIMA_MENSAGEM = 'antes'");
  fake_.RespondeJson(kCaminho, {200, "{\"status\":\"OK\",\"message\":\"ok\"}"});
  EXPECT_EQ(Post("33", status), "OK");
  EXPECT_EQ(Texto("SELECT RESOLVE_INTEGRACAO || '|' || ID_RESOLVE_INTEGRACAO FROM TALVO_MAT.INTEGRACAO_LOG"
                  " WHERE CHAVE = '33' AND SITUACAO LIKE '%Servidor%'"),
            "0|" + Texto("SELECT MAX(ID_INTEGRACAO_LOG) FROM TALVO_MAT.INTEGRACAO_LOG"));
  EXPECT_EQ(Texto("SELECT RESOLVE_INTEGRACAO FROM TALVO_MAT.INTEGRACAO_LOG WHERE CHAVE = '34'"), "1");
  EXPECT_EQ(Texto("SELECT PONTEIRO_INTEGRACAO || '|' || ULTIMA_MENSAGEM FROM TALVO_MAT.INTEGRACAO_RECURSO"),
            "antes|antes");
  // Nothing to resolve: the pointer moves.
  EXPECT_EQ(Post("35", status), "OK");
  EXPECT_EQ(Texto("SELECT ULTIMA_MENSAGEM FROM TALVO_MAT.INTEGRACAO_RECURSO"), "Integração OK");
}

TEST_F(Conexao, NoLogRowOrMessageCarriesTheCredentials) {
  const RespostaJson respostas[] = {{200, "{\"status\":\"OK\",\"message\":\"x\"}"},
                                    {200, "{\"status\":\"ERRO\",\"message\":\"y\"}"},
                                    {401, ""},
                                    {200, "nada"}};
  int status = 0;
  for (const RespostaJson& r : respostas) {
    fake_.RespondeJson(kCaminho, r);
    try {
      Post("8", status);
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()).find(kSenha), std::string::npos);
    }
  }
  session_->Execute("UPDATE TALVO_MAT.INTEGRACAO_API SET URL = 'https://127.0.0.1:1'");
  try {
    Post("8", status);
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()).find(kSenha), std::string::npos) << e.what();
  }
  EXPECT_EQ(Linhas(), 6);  // the reply with "ERRO" leaves two
  EXPECT_EQ(session_->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.INTEGRACAO_LOG WHERE INSTR(IDENTIFICADOR || SITUACAO"
                                 " || JSON_ENVIO || JSON_RETORNO || MENSAGEM_RETORNO || CHAVE, :s) > 0"
                                 " OR INSTR(JSON_RETORNO || MENSAGEM_RETORNO, 'webuser') > 0",
                                 {{"s", std::string(kSenha)}})
                .AsInteger(),
            0);
}

// The password rests scrambled with the deployment's key; one stored in clear
// (or under another key) is never sent, and the message names no part of it.
TEST_F(Conexao, ThePasswordRestsScrambledAndOneKeptInClearSendsNothing) {
  EXPECT_EQ(session_->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.INTEGRACAO_API WHERE INSTR(SENHA, :s) > 0",
                                 {{"s", std::string(kSenha)}})
                .AsInteger(),
            0);
  const std::string claras[] = {kSenha, "abc"};
  for (const std::string& clara : claras) {
    session_->ExecuteWith("UPDATE TALVO_MAT.INTEGRACAO_API SET SENHA = :s", {{"s", clara}});
    int status = 0;
    const std::string r = Post("9", status);
    EXPECT_EQ(r, TConexao::JsonErro("A senha da API VelmorraWebhooks não está gravada na forma codificada."
                                    " Grave-a novamente."));
    EXPECT_EQ(r.find(clara), std::string::npos);
  }
  EXPECT_TRUE(fake_.Pedidos().empty());
  EXPECT_EQ(Linhas(), 0);
}

TEST(ConexaoRotinas, OperationWordsCodesAndTheHeadObject) {
  const std::pair<const char*, const char*> operacoes[] = {
      {"D", "delete"}, {"I", "insert"}, {"U", "update"}, {"X", "update"}, {"", "update"}};
  for (const auto& [letra, palavra] : operacoes) EXPECT_EQ(TConexao::RetornaOperacao(letra), palavra) << letra;
  const std::pair<const char*, int> codigos[] = {{"I", 0}, {"U", 1}, {"G", 2}, {"D", 3}, {"P", 4}, {"", 4}};
  for (const auto& [letra, codigo] : codigos) EXPECT_EQ(TConexao::CodigoOperacao(letra), codigo) << letra;
  EXPECT_EQ(TConexao::RetornaHeadJson("Reclassificacao", "delete", "9007199254740993").dump(),
            "{\"documento\":\"Reclassificacao\",\"operacao\":\"delete\",\"id_integracao\":9007199254740993}");
  EXPECT_EQ(TConexao::JsonErro("x"), "{\"errorCode\":\"404\",\"status\":\"Erro\",\"message\":\"x\"}");
}

}  // namespace
