// The legacy screen's save: item lines merged by material, then one item row each with its taxes.
#include <stdexcept>

#include "purchases/U_ImportacaoXml.h"

namespace compras {

void ImportacaoXml::AgrupaItensV1() { throw std::logic_error("esboço"); }  // esboço

void ImportacaoXml::InsereItensV1(double) { throw std::logic_error("esboço"); }  // esboço

}  // namespace compras
