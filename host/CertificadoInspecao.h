#pragma once
// The host's side of the certificate screen, as the expedition uses it: a
// company (those the user may see), a period of load-list dates, one of the
// company's load lists of the period that has invoiced orders, and its orders
// (several at once, all marked when the load list is chosen). Dialog
// "TalvoCertificadoInspecao"; its lists are "empresa", "romaneios" and
// "pedidos", the dates "de" and "ate".
#include <string>
#include <vector>

class QWidget;

namespace db {
class Connection;
}

namespace host {

struct EscolhaCertificado {
  int empresa = 0;
  double romaneio = 0;
  std::vector<std::string> pedidos;  // SEQUENCIAL_PEDIDO keys, in the list's order
};

// Shows the dialog standing on `empresaAtual`; false when the clerk cancels
// or marks no order.
bool EscolheCertificado(QWidget* parent, db::Connection& c, int empresaAtual, const std::string& exportName,
                        EscolhaCertificado& escolha);

}  // namespace host
