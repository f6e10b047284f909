// The legacy screen's save: supplier codes, conversions and DE-PARA pairs learned; the cost split
// of direct-application items; purchase-order links; payable titles.
#include <stdexcept>

#include "purchases/U_ImportacaoXml.h"

namespace compras {

void ImportacaoXml::AprendeMaterialFornecedorV1() { throw std::logic_error("esboço"); }  // esboço

void ImportacaoXml::AprendeConversoesEParesV1() { throw std::logic_error("esboço"); }  // esboço

void ImportacaoXml::InsereCustoItemV1(double) { throw std::logic_error("esboço"); }  // esboço

void ImportacaoXml::InsereOrdensEntreguesV1(double) { throw std::logic_error("esboço"); }  // esboço

void ImportacaoXml::InsereTitulosV1(double) { throw std::logic_error("esboço"); }  // esboço

}  // namespace compras
