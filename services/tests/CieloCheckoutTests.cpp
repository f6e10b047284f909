// Card payment links of one order against the fake checkout API over HTTPS:
// the token renewed once when it lapsed and reused while valid, each
// operation's request, capture and void by the invoice's total against the
// amount sent, and what each reply stores on the order and in its card
// history; the link deleted only when the service deleted it.
#include <gtest/gtest.h>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "services/Cielo_API_Checkout.h"
#include "services/Webhooks_API_Conn.h"
#include "services/tests/FakeServicos.h"

namespace {

using services::testing::FakeServicos;

class CieloCheckout : public ::testing::Test {
protected:
  void SetUp() override {
    s_ = database::NewTestDatabase();
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    module_.Database1.AttachHandle(s_.get());
    s_->ExecuteWith("INSERT INTO TALVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, TOKEN,"
                    " VALIDADE_TOKEN) VALUES (9, 'Checkout Cielo', :url, 'loja', :senha, 'velho', SYSDATE - 1)",
                    {{"url", fake_.Endereco() + "/v1"}, {"senha", CodificaSenhaIntegracao("segredo")}});
    int id = 90;
    for (const char* r : {"Token", "CriarLinkPagamento", "AtualizarLinkPagamento", "ConsultarLinkPagamento",
                          "ExcluirLinkPagamento", "ConsultarPagamentoIDLink", "ConsultarPagamentoCheckoutOrderNumber",
                          "CapturarTransacao", "CancelarTransacao"}) {
      const std::string caminho = std::string(r) == "Token" ? "oauth/token"
                                  : std::string(r).find("Link") != std::string::npos &&
                                          std::string(r) != "ConsultarPagamentoIDLink"
                                      ? "links"
                                  : std::string(r) == "ConsultarPagamentoIDLink" ? "links"
                                                                                 : "orders";
      s_->ExecuteWith("INSERT INTO TALVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO,"
                      " STORED_PROCEDURE) VALUES (:id, 9, :nome, :caminho)",
                      {{"id", id++}, {"nome", r}, {"caminho", caminho}});
    }
    s_->ExecuteScript(R"(
INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO_INTEGRACAO_API, ID_INTEGRACAO_API) VALUES (41, 'CARTAO LINK', 1, 9);
INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO_INTEGRACAO_API) VALUES (42, 'BOLETO', 0);
INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, PERCENTUAL_PRE_AUTORIZACAO) VALUES (1, 10);
INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, TIPO_UNIDADE_MEDIDA) VALUES (501, '501', 'PICANHA BOVINA RESFRIADA', 'K');
INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, SITUACAO, ID_ESPECIE_COBRANCA, DATA_ENTREGA) VALUES (700, 1, 8123, 5131, 'A', 41, SYSDATE + 2);
INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_TOTAL_PRODUTO) VALUES (7001, 700, 501, 12.5, 1000.10);
INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SITUACAO, ID_ESPECIE_COBRANCA) VALUES (701, 1, 8124, 'A', 42);
)");
    fake_.RespondeJson("/v1/oauth/token", {200, "{\"access_token\":\"novo-token\",\"expires_in\":1200}"});
    c_ = std::make_unique<TCieloCheckout>(*s_);
    c_->caFile = fake_.Certificado();
  }
  void TearDown() override {
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
  }
  std::string Texto(const std::string& sql) {
    const db::Value v = s_->QueryValue(sql);
    return v.IsNull() ? "<null>" : v.AsString();
  }
  // The card history as "operation status value" lines, oldest first.
  std::string Historico() {
    std::string r;
    db::Statement st = s_->Prepare("SELECT OPERACAO || ' ' || STATUS || ' ' || NVL(TO_CHAR(VALOR), '-')"
                                   " FROM TALVO_VEN.HISTORICO_TRANSACAO_CARTAO ORDER BY ID_HISTORICO_TRANSACAO_CARTAO");
    while (st.Step()) r += (r.empty() ? "" : "; ") + st.Column(0).AsString();
    return r;
  }
  void Autorizado(const std::string& valor, const std::string& situacao = "A") {
    s_->Execute("UPDATE TALVO_VEN.PEDIDO SET ORDER_NUMBER_LINK = 'ord-55', ID_LINK = 'lnk-1', CARTAO_SITUACAO = '" +
                situacao + "' WHERE SEQUENCIAL_PEDIDO = 700");
    s_->Execute("INSERT INTO TALVO_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO,"
                " OPERACAO, VALOR, STATUS, VIGENCIA_AUTORIZACAO) VALUES (TALVO_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL,"
                " 700, 'A', " + valor + ", 7, SYSDATE + 1)");
  }
  void Titulo(const std::string& valor) {
    s_->Execute("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR)"
                " VALUES (900, 1, '8123-1', " + valor + ")");
    s_->Execute("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,"
                " SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (1, 900, 700)");
  }

  FakeServicos fake_;
  std::unique_ptr<db::Connection> s_;
  TDataModule_Library module_;
  TDataModule_Library* previous_ = nullptr;
  std::unique_ptr<TCieloCheckout> c_;
  TCieloCheckout& checkout() { return *c_; }
};

TEST_F(CieloCheckout, ALinkIsMadeWithARenewedTokenStoredOnTheOrderAndTheTokenThenReused) {
  s_->Execute("INSERT INTO TALVO.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT)"
              " VALUES (3, 'Link de Pagamento', 'vendas@frigorifico.example')");
  s_->Execute("INSERT INTO TALVO.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM)"
              " VALUES (1, 3, 'Pedido #PEDIDO#', 'Pague em #LINK#')");
  s_->Execute("UPDATE TALVO_FIN.CLIENTE SET E_MAIL = 'compras@cliente.example' WHERE CODIGO_CLIENTE = 5131");
  if (s_->QueryValue("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 5131").AsInteger() == 0)
    s_->Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, E_MAIL) VALUES (5131, 'compras@cliente.example')");
  fake_.RespondeJson("/v1/links", {201, "{\"id\":\"lnk-1\",\"shortUrl\":\"https://pay.example/x1\",\"price\":\"110011\","
                                        "\"expirationDate\":\"2027-01-15T10:30:00\"}"});
  std::string resposta;
  ASSERT_EQ(checkout().CriarLinkPagamento("700", resposta), "OK");
  const auto pedidos = fake_.Pedidos();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[0].path, "/v1/oauth/token");
  EXPECT_EQ(pedidos[0].authorization.rfind("Basic ", 0), 0u);
  EXPECT_EQ(pedidos[1].method, "POST");
  EXPECT_EQ(pedidos[1].authorization, "Bearer novo-token");
  const nlohmann::ordered_json corpo = nlohmann::ordered_json::parse(pedidos[1].body);
  std::string membros;
  for (auto it = corpo.begin(); it != corpo.end(); ++it) membros += it.key() + " ";
  EXPECT_EQ(membros, "Type name description showDescription price weight shipping SoftDescriptor ");
  EXPECT_EQ(corpo["name"], "Pedido (8123)");
  EXPECT_EQ(corpo["price"], "110011");  // 1 000,10 plus the company's 10 %, in cents
  EXPECT_EQ(corpo["weight"], "12500");
  EXPECT_EQ(corpo["SoftDescriptor"], "Pedido8123");
  EXPECT_EQ(corpo["description"], "PICANHA BOVINA RESFR - 12,500(KG) - R$ 1.000,10|");
  EXPECT_EQ(corpo["shipping"].dump(), "{\"type\":\"Free\"}");
  EXPECT_EQ(Texto("SELECT ID_LINK || ' ' || URL_LINK || ' ' || SITUACAO || CARTAO_SITUACAO FROM TALVO_VEN.PEDIDO"
                  " WHERE SEQUENCIAL_PEDIDO = 700"),
            "lnk-1 https://pay.example/x1 EP");
  EXPECT_EQ(Historico(), "A 1 1100.11");
  EXPECT_EQ(Texto("SELECT TO_CHAR(VIGENCIA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI') FROM TALVO_VEN.HISTORICO_TRANSACAO_CARTAO"),
            "15/01/2027 10:30");
  EXPECT_EQ(Texto("SELECT DESTINATARIO || '|' || ASSUNTO || '|' || MENSAGEM FROM TALVO.NOTIFICACAO"),
            "compras@cliente.example|Pedido 8123|Pague em https://pay.example/x1");
  EXPECT_EQ(Texto("SELECT TOKEN FROM TALVO_MAT.INTEGRACAO_API"), "novo-token");

  // The renewed token is valid: the next operation sends no token request.
  fake_.Limpa();
  fake_.RespondeJson("/v1/links/lnk-1", {200, "{\"id\":\"lnk-1\",\"shortUrl\":\"https://pay.example/x1\",\"price\":110011}"});
  EXPECT_EQ(checkout().ConsultarLinkPagamento("700", resposta), "OK");
  ASSERT_EQ(fake_.Pedidos().size(), 1u);
  EXPECT_EQ(fake_.Pedidos()[0].method, "GET");
  EXPECT_EQ(fake_.Pedidos()[0].authorization, "Bearer novo-token");
}

TEST_F(CieloCheckout, ChecksRefuseBeforeAnyRequest) {
  std::string resposta;
  struct Caso {
    const char* nome;
    std::function<std::string()> chama;
    const char* mensagem;
  } casos[] = {
      {"not a card kind", [&] { return checkout().CriarLinkPagamento("701", resposta); },
       "Espécie de Cobrança não configurada para Checkout Cielo, Verifique."},
      {"no order", [&] { return checkout().CapturarTransacao("799", resposta); }, "Pedido não foi encontrado, Verifique."},
      {"no link", [&] { return checkout().ExcluirLinkPagamento("700", resposta); },
       "ID Link Checkout Cielo não localizado, Verifique."},
      {"no order number", [&] { return checkout().ConsultarPagamentoCheckoutOrderNumber("700", resposta); },
       "Order Number Link não gerado para o pedido, Verifique."},
  };
  for (const Caso& c : casos) EXPECT_EQ(c.chama(), c.mensagem) << c.nome;
  Autorizado("100", "C");
  EXPECT_EQ(checkout().CancelarTransacao("700", resposta), "A Transação já está cancelado no sistema Cielo, Verifique.");
  EXPECT_TRUE(fake_.Pedidos().empty());
}

TEST_F(CieloCheckout, CaptureAndVoidSendTheInvoicesTotalOnlyWhenItIsLowerAndRefuseAHigherOne) {
  struct Caso {
    const char* enviado;
    const char* nota;
    const char* consulta;  // nullptr: refused
  } casos[] = {{"1100.11", "1100.11", ""}, {"1100.11", "950.5", "amount=95050"}, {"1100.11", "1100.12", nullptr}};
  for (bool captura : {true, false}) {
    for (const Caso& c : casos) {
      s_->Execute("DELETE FROM TALVO_VEN.HISTORICO_TRANSACAO_CARTAO");
      s_->Execute("DELETE FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER");
      s_->Execute("DELETE FROM TALVO_FIN.TITULO_RECEBER");
      Autorizado(c.enviado);
      Titulo(c.nota);
      fake_.Limpa();
      const std::string caminho = std::string("/v1/orders/ord-55/") + (captura ? "capture" : "void");
      fake_.RespondeJson(caminho, {200, captura ? "{\"status\":2}" : "{\"status\":\"5\"}"});
      std::string resposta;
      const std::string r =
          captura ? checkout().CapturarTransacao("700", resposta) : checkout().CancelarTransacao("700", resposta);
      if (!c.consulta) {
        EXPECT_EQ(r, "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, "
                     "Verifique.");
        EXPECT_TRUE(fake_.Pedidos().empty());
        continue;
      }
      ASSERT_EQ(r, "OK") << c.nota;
      ASSERT_FALSE(fake_.Pedidos().empty()) << c.nota;
      const auto p = fake_.Pedidos().back();
      EXPECT_EQ(p.method, "PUT");
      EXPECT_EQ(p.path, caminho);
      EXPECT_EQ(p.consulta, c.consulta);
      EXPECT_EQ(Texto("SELECT CARTAO_SITUACAO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 700"), captura ? "A" : "C");
      EXPECT_EQ(Texto("SELECT OPERACAO || ' ' || STATUS || ' ' || TO_CHAR(VALOR) FROM TALVO_VEN.HISTORICO_TRANSACAO_CARTAO"
                      " WHERE OPERACAO <> 'A'"),
                std::string(captura ? "V 2 " : "C 5 ") + (c.consulta[0] ? "950.5" : "1100.11"));
    }
  }
}

TEST_F(CieloCheckout, ACaptureTheServiceRefusesStoresNothingWhileAVoidStoresItsStatus) {
  Autorizado("100");
  fake_.RespondeJson("/v1/orders/ord-55/capture", {200, "{\"status\":4}"});
  fake_.RespondeJson("/v1/orders/ord-55/void", {200, "{\"status\":4}"});
  std::string resposta;
  EXPECT_EQ(checkout().CapturarTransacao("700", resposta), "Erro ao capturar a transação: Transação expirada");
  EXPECT_EQ(Historico(), "A 7 100");
  EXPECT_EQ(checkout().CancelarTransacao("700", resposta), "OK");
  EXPECT_EQ(Historico(), "A 7 100; C 4 100");
  EXPECT_EQ(Texto("SELECT CARTAO_SITUACAO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 700"), "C");
}

TEST_F(CieloCheckout, PaymentsByLinkAfterTheAuthorisationLapsedCancelTheOrder) {
  Autorizado("100");
  s_->Execute("UPDATE TALVO_VEN.HISTORICO_TRANSACAO_CARTAO SET VIGENCIA_AUTORIZACAO = SYSDATE - 1");
  EXPECT_FALSE(checkout().AutorizacaoVigente("700"));
  fake_.RespondeJson("/v1/links/lnk-1/payments", {404, ""});
  std::string resposta;
  EXPECT_EQ(checkout().ConsultarPagamentoIDLink("700", resposta), "OK");
  EXPECT_EQ(Texto("SELECT SITUACAO || CARTAO_SITUACAO || ORDER_NUMBER_LINK FROM TALVO_VEN.PEDIDO"
                  " WHERE SEQUENCIAL_PEDIDO = 700"),
            "CCord-55");
  EXPECT_EQ(Historico(), "A 7 100; C 4 0");
  EXPECT_EQ(Texto("SELECT SITUACAO FROM TALVO_MAT.INTEGRACAO_LOG"), "Integração Pendente (Cliente)");
  // While it holds, the same empty 404 is an error and nothing is stored.
  s_->Execute("UPDATE TALVO_VEN.HISTORICO_TRANSACAO_CARTAO SET VIGENCIA_AUTORIZACAO = SYSDATE + 1");
  EXPECT_TRUE(checkout().AutorizacaoVigente("700"));
  EXPECT_EQ(checkout().ConsultarPagamentoIDLink("700", resposta), TConexao::JsonErro("Erro ao executar "));
  EXPECT_EQ(Historico(), "A 7 100; C 4 0");
}

TEST_F(CieloCheckout, ALinkIsClearedOnlyWhenTheServiceDeletedIt) {
  Autorizado("100");
  s_->Execute("UPDATE TALVO_VEN.PEDIDO SET URL_LINK = 'https://pay.example/x1' WHERE SEQUENCIAL_PEDIDO = 700");
  s_->Execute("DELETE FROM TALVO_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'ExcluirLinkPagamento'");
  std::string resposta;
  EXPECT_NE(checkout().ExcluirLinkPagamento("700", resposta), "OK");
  EXPECT_EQ(Texto("SELECT ID_LINK || ' ' || URL_LINK FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 700"),
            "lnk-1 https://pay.example/x1");
  EXPECT_TRUE(fake_.Pedidos().empty());
  s_->Execute("INSERT INTO TALVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO,"
              " STORED_PROCEDURE) VALUES (99, 9, 'ExcluirLinkPagamento', 'links')");
  fake_.RespondeJson("/v1/links/lnk-1", {204, ""});
  EXPECT_EQ(checkout().ExcluirLinkPagamento("700", resposta), "OK");
  ASSERT_FALSE(fake_.Pedidos().empty());
  EXPECT_EQ(fake_.Pedidos().back().method, "DELETE");
  EXPECT_EQ(Texto("SELECT NVL(ID_LINK, '-') || NVL(URL_LINK, '-') || CARTAO_SITUACAO FROM TALVO_VEN.PEDIDO"
                  " WHERE SEQUENCIAL_PEDIDO = 700"),
            "--C");
  EXPECT_EQ(Historico(), "A 7 100; C 5 -");
}

TEST_F(CieloCheckout, AFailedTokenRenewalStopsTheOperation) {
  Autorizado("100");
  fake_.RespondeJson("/v1/oauth/token", {401, "{\"error\":\"invalid_client\"}"});
  std::string resposta;
  EXPECT_EQ(checkout().CapturarTransacao("700", resposta), "Falha ao gerar novo token.");
  EXPECT_EQ(fake_.Pedidos().size(), 1u);  // the token request only
  EXPECT_EQ(Texto("SELECT TOKEN FROM TALVO_MAT.INTEGRACAO_API"), "velho");
}

TEST(CieloCheckoutStatus, WordsMapToTheirNumbers) {
  struct Caso {
    const char* palavra;
    int numero;
  } casos[] = {{"pending", 1}, {"PAGO", 2},    {"Denied", 3},         {"expired", 4},      {"Voided", 5},
               {"anulado", 5}, {"NÃO FINALIZADO", 6}, {"not finished", 6}, {"Authorized", 7}, {"chargeback", 8},
               {"", 0},        {" PAID", 0},   {"não finalizado", 0}};
  for (const Caso& c : casos) EXPECT_EQ(TCieloCheckout::StatusTransacao(c.palavra), c.numero) << c.palavra;
}

}  // namespace
