#pragma once
// The statements of the order list, in the Oracle form the database layer reads.
namespace pedido_sql {

// One branch of the list's inner level; the two branches differ in the
// sales-team join and visibility (see U_DigitacaoPedidoSql.cpp).
extern const char* const kListaPedidos;
extern const char* const kItemPedido;
// The situation texts of one order (parameter SEQUENCIAL_PEDIDO) by the list's rule.
extern const char* const kBuscaSituacao;
// The situation texts (SITUACAO_PED) of the orders under key 2 of TALVO.CLAUSULA_IN, one row each.
extern const char* const kSituacaoPedidosChaveDois;
extern const char* const kEmpresas;
extern const char* const kVerificaPermissao;
extern const char* const kFuncionario;
extern const char* const kParametros;
extern const char* const kObservacoes;
extern const char* const kAtualizaObservacoes;
// The order row of TALVO_VEN.PEDIDO as the list's update object writes it.
extern const char* const kInserePedido;
extern const char* const kAtualizaPedido;
extern const char* const kExcluiPedido;
extern const char* const kAcordoComercial;

}  // namespace pedido_sql
