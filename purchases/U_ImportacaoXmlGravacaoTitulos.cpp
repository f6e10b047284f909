// The save's payables and links: cattle orders and occurrence reports tied to the invoice, the
// payable titles with their costs and approval, the transfer orders' box quantities.
#include "purchases/U_ImportacaoXml.h"

namespace compras {

void ImportacaoXml::VinculaOrdensAnimais(double) {}  // esboço

void ImportacaoXml::VinculaBoletins(double) {}  // esboço

void ImportacaoXml::InsereTitulos(double) {}  // esboço

void ImportacaoXml::AtualizaCaixasTransferencia(double) {}  // esboço

}  // namespace compras
