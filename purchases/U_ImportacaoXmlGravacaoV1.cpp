// The legacy screen's save: the order of its steps, its checks, the transaction and the header row.
#include <stdexcept>

#include "purchases/U_ImportacaoXml.h"

namespace compras {

void ImportacaoXml::GravaNotaV1() { throw std::logic_error("esboço"); }  // esboço

double ImportacaoXml::InsereCabecalhoV1() { throw std::logic_error("esboço"); }  // esboço

}  // namespace compras
