#pragma once
// The statements of the order detail.
namespace pedido_detalhe_sql {

extern const char* const kCliente;
extern const char* const kVencimentos;        // the instalments' due dates the credit box shows
extern const char* const kCreditoCliente;     // the client's own figures
extern const char* const kCreditoClienteRPL;  // the replicated credit history
extern const char* const kPedidosDia;
extern const char* const kCategoria;
extern const char* const kItemPedido;
extern const char* const kPeso;
extern const char* const kInsereItem;
extern const char* const kModificaItem;
extern const char* const kModificaItemComissao;
extern const char* const kExcluiItem;

}  // namespace pedido_detalhe_sql
