// The card payment links' connection against the fake checkout API over
// HTTPS: the request each method letter sends, bearer and basic
// authentication, the result of each outcome (never an exception), the
// expired-link reply, and the log rows, which stay when the caller's
// transaction is rolled back; no row holds the token or the password.
#include <gtest/gtest.h>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "services/VelmorraCheckout_API_Conn.h"
#include "services/Webhooks_API_Conn.h"
#include "services/tests/FakeServicos.h"

namespace {

using services::testing::FakeServicos;

constexpr const char* kToken = "tok-7f3a9-bearer";
constexpr const char* kSenha = "chk-S3nha";

class CheckoutConn : public ::testing::Test {
protected:
  void SetUp() override {
    session_ = database::NewTestDatabase();
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    module_.Database1.AttachHandle(session_.get());
    session_->ExecuteWith("INSERT INTO TALVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, TOKEN)"
                          " VALUES (9, 'Checkout', :url, ' loja ', :senha, :token)",
                          {{"url", fake_.Endereco() + "/v1/"},
                           {"senha", CodificaSenhaIntegracao(kSenha)},
                           {"token", kToken}});
    session_->Execute("INSERT INTO TALVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API,"
                      " NOME_RECURSO, STORED_PROCEDURE) VALUES (90, 9, 'ConsultarPagamentoIDLink', 'links')");
    conn_ = std::make_unique<TVelmorraCheckoutConn>(*session_);
    conn_->caFile = fake_.Certificado();
  }
  void TearDown() override {
    conn_.reset();
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
  }
  struct Saida {
    std::string resultado, retorno;
    int status = 0;
  };
  Saida Pede(const std::string& letra, const std::string& parametro, TAutenticacao aut = TAutenticacao::OAUTH2,
             bool verifica = false, bool vigente = true, const std::string& recurso = "ConsultarPagamentoIDLink",
             const std::string& api = "9") {
    Saida s;
    nlohmann::ordered_json corpo = nlohmann::ordered_json::object();
    corpo["price"] = "123450";
    s.resultado = conn_->RequestJson(api, letra, "links", recurso, "4711", corpo, parametro, s.status, s.retorno,
                                     letra, aut, verifica, vigente);
    return s;
  }
  int64_t Linhas() { return session_->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.INTEGRACAO_LOG").AsInteger(); }
  std::string Texto(const std::string& sql) {
    const db::Value v = session_->QueryValue(sql);
    return v.IsNull() ? std::string() : v.AsString();
  }

  FakeServicos fake_;
  std::unique_ptr<db::Connection> session_;
  TDataModule_Library module_;
  TDataModule_Library* previous_ = nullptr;
  std::unique_ptr<TVelmorraCheckoutConn> conn_;
};

TEST_F(CheckoutConn, EachLetterSendsItsMethodToThePathWithTheBearerToken) {
  fake_.RespondeJson("/v1/links/abc", {200, "{\"id\":\"abc\"}"});
  fake_.RespondeJson("/v1/links", {201, "{\"id\":\"novo\"}"});
  struct Caso {
    const char* letra;
    const char* parametro;
    const char* metodo;
    const char* caminho;
  } casos[] = {{"I", "", "POST", "/v1/links"},       {"U", "abc", "PUT", "/v1/links/abc"},
               {"G", "abc", "GET", "/v1/links/abc"}, {"D", "abc", "DELETE", "/v1/links/abc"},
               {"X", "abc", "PATCH", "/v1/links/abc"}};
  for (const Caso& c : casos) {
    fake_.Limpa();
    const Saida s = Pede(c.letra, c.parametro);
    EXPECT_EQ(s.resultado, "OK") << c.letra;
    ASSERT_EQ(fake_.Pedidos().size(), 1u) << c.letra;
    const auto p = fake_.Pedidos()[0];
    EXPECT_EQ(p.method, c.metodo);
    EXPECT_EQ(p.path, c.caminho);  // no doubled slash, no trailing one without a parameter
    EXPECT_EQ(p.authorization, std::string("Bearer ") + kToken);
    EXPECT_EQ(p.contentType, "application/json");
    if (std::string(c.metodo) == "POST" || std::string(c.metodo) == "PUT") {
      EXPECT_EQ(p.body, "{\"price\":\"123450\"}");
    }
  }
  EXPECT_EQ(Pede("I", "").retorno, "{\"id\":\"novo\"}");
  EXPECT_EQ(Pede("I", "").status, 201);

  // Basic authentication with the trimmed user and the restored password.
  fake_.Limpa();
  EXPECT_EQ(Pede("I", "", TAutenticacao::BASIC).resultado, "OK");
  EXPECT_EQ(fake_.Pedidos().at(0).authorization, "Basic bG9qYTpjaGstUzNuaGE=");  // loja:chk-S3nha
}

TEST_F(CheckoutConn, EveryOutcomeIsAResultNeverAnException) {
  fake_.RespondeJson("/v1/links/bad", {400, "{\"message\":\"preço inválido\"}"});
  // A 400 with a body: the error object names it, the reply comes back as it was.
  Saida s = Pede("U", "bad");
  EXPECT_EQ(s.resultado, TConexao::JsonErro("Erro ao executar {\"message\":\"preço inválido\"}"));
  EXPECT_EQ(s.retorno, "{\"message\":\"preço inválido\"}");
  EXPECT_EQ(s.status, 400);

  // An empty 404 of a payments query: expired after the authorisation lapsed, an error while it holds.
  s = Pede("G", "sumiu", TAutenticacao::OAUTH2, true, false);
  EXPECT_EQ(s.resultado, "OK");
  EXPECT_EQ(s.status, 404);
  const nlohmann::json expirado = nlohmann::json::parse(s.retorno);
  EXPECT_EQ(expirado["orders"][0]["payment"]["status"], "EXPIRED");
  EXPECT_EQ(expirado["orders"][0]["payment"]["price"], "0");
  EXPECT_EQ(Pede("G", "sumiu", TAutenticacao::OAUTH2, true, true).resultado,
            TConexao::JsonErro("Erro ao executar "));
  EXPECT_EQ(Pede("G", "sumiu").resultado, TConexao::JsonErro("Erro ao executar "));

  // No URL: status 500 and no request; an unknown id likewise; a refused connection is a result too.
  fake_.Limpa();
  s = Pede("G", "x", TAutenticacao::OAUTH2, false, true, "ConsultarPagamentoIDLink", "8");
  EXPECT_EQ(s.resultado, TConexao::JsonErro("URL API não informado."));
  EXPECT_EQ(s.status, 500);
  EXPECT_TRUE(fake_.Pedidos().empty());
  session_->Execute("UPDATE TALVO_MAT.INTEGRACAO_API SET URL = 'https://127.0.0.1:1'");
  EXPECT_EQ(Pede("G", "x").resultado, TConexao::JsonErro("Erro ao executar "));
}

// Without the shared data module no session parameters reach the module: it is made all the same,
// and its connection fails with the message, as a result of the request and raised by the lookups.
TEST_F(CheckoutConn, WithoutSessionParametersTheConnectionFailsWithItsMessage) {
  DataModule_Library = nullptr;
  conn_ = std::make_unique<TVelmorraCheckoutConn>();
  const std::string mensagem = "Não foi possível conectar ao banco de dados.";
  EXPECT_EQ(Pede("G", "x").resultado, TConexao::JsonErro(mensagem));
  try {
    conn_->RecursoHabilitado("9", "ConsultarPagamentoIDLink");
    ADD_FAILURE() << "no failure";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), mensagem);
  }
  EXPECT_TRUE(fake_.Pedidos().empty());
  EXPECT_EQ(Linhas(), 0);
}

TEST_F(CheckoutConn, TheLogRowsNameTheOutcomeStayAfterARollbackAndHoldNoCredential) {
  fake_.RespondeJson("/v1/links/ok", {200, "{\"id\":\"ok\"}"});
  fake_.RespondeJson("/v1/links/bad", {400, "{\"message\":\"recusado\"}"});
  session_->StartTransaction();
  Pede("G", "ok");
  Pede("G", "bad");
  Pede("G", "ok", TAutenticacao::BASIC, false, true, "SemCadastro");  // sent, not logged
  Pede("G", "ok", TAutenticacao::BASIC, false, true, "");
  if (!database::TestsOnServer()) {
    EXPECT_EQ(Linhas(), 0);  // waiting for the caller's transaction
  }
  session_->Rollback();
  EXPECT_EQ(fake_.Pedidos().size(), 4u);
  EXPECT_EQ(Linhas(), 2);
  EXPECT_EQ(Texto("SELECT SITUACAO || '|' || RESOLVE_INTEGRACAO || '|' || IDENTIFICADOR || '|' || CHAVE"
                  " FROM TALVO_MAT.INTEGRACAO_LOG WHERE JSON_RETORNO = '{\"id\":\"ok\"}'"),
            "Integração Concluida|0|CONSULTA|4711");
  EXPECT_EQ(Texto("SELECT SITUACAO || '|' || MENSAGEM_RETORNO FROM TALVO_MAT.INTEGRACAO_LOG"
                  " WHERE JSON_RETORNO <> '{\"id\":\"ok\"}'"),
            "Integração Pendente (Cliente)|" + TConexao::JsonErro("Erro ao executar {\"message\":\"recusado\"}"));
  EXPECT_EQ(Texto("SELECT MIN(JSON_ENVIO) FROM TALVO_MAT.INTEGRACAO_LOG"), "{\"price\":\"123450\"}");
  // The resource's pointer moves after every logged exchange.
  EXPECT_EQ(Texto("SELECT ULTIMA_MENSAGEM FROM TALVO_MAT.INTEGRACAO_RECURSO"), "Integração com pendências");
  for (const char* coluna : {"JSON_ENVIO", "JSON_RETORNO", "MENSAGEM_RETORNO", "SITUACAO", "IDENTIFICADOR"})
    EXPECT_EQ(session_->QueryValue(std::string("SELECT COUNT(*) FROM TALVO_MAT.INTEGRACAO_LOG WHERE INSTR(") +
                                   coluna + ", :t) > 0 OR INSTR(" + coluna + ", :s) > 0",
                                   {{"t", kToken}, {"s", kSenha}})
                  .AsInteger(),
              0)
        << coluna;
}

TEST_F(CheckoutConn, TheRegistryIsReadByTheApisId) {
  EXPECT_TRUE(conn_->RecursoHabilitado("9", "consultarpagamentoidlink"));
  EXPECT_FALSE(conn_->RecursoHabilitado("9", "CriarLinkPagamento"));
  EXPECT_FALSE(conn_->RecursoHabilitado("8", "ConsultarPagamentoIDLink"));
  EXPECT_FALSE(conn_->RecursoHabilitado("9x", "ConsultarPagamentoIDLink"));
  EXPECT_EQ(conn_->RetornaNomeServico("9", "CONSULTARPAGAMENTOIDLINK"), "links");
  EXPECT_EQ(conn_->RetornaNomeServico("9", "Outro"), "Outro");
  EXPECT_THROW(conn_->RetornaNomeServico("nove", "Outro"), std::runtime_error);
  EXPECT_EQ(TVelmorraCheckoutConn::RetornaOperacao("X"), "update");
}

}  // namespace
