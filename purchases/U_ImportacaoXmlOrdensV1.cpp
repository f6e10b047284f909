// The legacy screen's purchase orders: the items of the chosen orders on the "Itens Compra" tab.
#include <stdexcept>

#include "purchases/U_ImportacaoXml.h"

namespace compras {

void ImportacaoXml::carregaItensOrdemCompra() { throw std::logic_error("esboço"); }  // esboço

}  // namespace compras
