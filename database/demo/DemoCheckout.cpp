// Card payment links on the demo's fake checkout API (https://127.0.0.1:18099/checkout/v1,
// started by scripts/demo): the card kind 591 "Cartão - link de pagamento" is paid through the
// API "Checkout Cielo", and company 1's order 19103 (client 1, one item, still being typed) is
// paid by card. "&Fechar" of that order makes its payment link at the fake (link "lnk-demo-19103");
// cancelling it from the order list reads the link's payment (order number "ord-demo-19103",
// authorised), voids that transaction and deletes the link.
#include "database/demo/DemoParts.h"
#include "platform/db/Connection.h"

namespace database::demo {

void SeedCheckout(db::Connection& c, const std::string& user) {
  // The store's password "demo-safetrace", scrambled as the installation stores it (the
  // default deployment key); the token has lapsed, so the first call asks for a new one.
  c.Execute("INSERT INTO TALVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, TOKEN, VALIDADE_TOKEN)"
            " VALUES (19103, 'Checkout Cielo', 'https://127.0.0.1:18099/checkout/v1', 'loja-demo',"
            " '51FC2CCD78E20424C96EAD7FA155F3', NULL, NULL)");
  const struct {
    const char* recurso;
    const char* caminho;
  } recursos[] = {{"Token", "oauth/token"},
                  {"CriarLinkPagamento", "links"},
                  {"AtualizarLinkPagamento", "links"},
                  {"ConsultarLinkPagamento", "links"},
                  {"ExcluirLinkPagamento", "links"},
                  {"ConsultarPagamentoIDLink", "links"},
                  {"ConsultarPagamentoCheckoutOrderNumber", "orders"},
                  {"CapturarTransacao", "orders"},
                  {"CancelarTransacao", "orders"}};
  int id = 191031;
  for (const auto& r : recursos)
    c.ExecuteWith("INSERT INTO TALVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO,"
                  " STORED_PROCEDURE) VALUES (:id, 19103, :nome, :caminho)",
                  {{"id", id++}, {"nome", r.recurso}, {"caminho", r.caminho}});
  c.Execute("UPDATE TALVO_FIN.ESPECIE_COBRANCA SET ID_INTEGRACAO_API = 19103 WHERE ID_ESPECIE_COBRANCA = 591");

  // Client 1 may pay by card link.
  c.Execute("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_CLIENTE (ID_ESPECIE_COBRANCA_CLIENTE, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA,"
            " PADRAO) VALUES (TALVO_FIN.SQ_ESPECIE_COBRANCA_CLIENTE.NEXTVAL, 1, 591, 0)");
  // The card-paid order, open, like order 5001 but paid by card: 20 kg at R$ 50,00.
  c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, DATA_EMISSAO,"
                " DATA_CRIACAO, DATA_ENTREGA, SITUACAO, FECHADO, SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA,"
                " SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA,"
                " USUARIO_DIGITACAO, USUARIO_CRIACAO, SITUACAO_SINTEGRA, CODIGO_MODALIDADE_FRETE)"
                " SELECT 19103, 1, 19103, 1, TRUNC(SYSDATE), SYSDATE, TRUNC(SYSDATE) + 2, 'E', 0, 1, 591, 501, 501, 390,"
                " SEQUENCIAL_REGIAO_VENDA, UPPER(:u), UPPER(:u), 'H', 0 FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1",
                {{"u", user}});
  c.Execute("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
            " QUANTIDADE_ORIGINAL, VALOR_UNITARIO, VALOR_TOTAL_PRODUTO, EXPEDIDO, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO,"
            " TIPO_UNIDADE_MEDIDA) VALUES (191031, 19103, 5001, 20, 20, 50, 1000, 0, 0, 0, 'P')");
}

}  // namespace database::demo
