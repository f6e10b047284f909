// The legacy screen's item mapping: NF-e 2.00 items and CT-e 1.04 components, and the material
// routine of a row.
#include <stdexcept>

#include "purchases/U_ImportacaoXml.h"

namespace compras {

void ImportacaoXml::buscaDeParaCategoriaV1() { throw std::logic_error("esboço"); }  // esboço

void ImportacaoXml::carregaDadosMaterial() { throw std::logic_error("esboço"); }  // esboço

}  // namespace compras
