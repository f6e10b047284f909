// The legacy screen's load on show, its category exit and its code lookups.
#include <stdexcept>

#include "purchases/U_ImportacaoXml.h"

namespace compras {

void ImportacaoXml::CarregaDadosNotaFiscalV1() { throw std::logic_error("esboço"); }  // esboço

void ImportacaoXml::edt_CategoriaEntradaExitV1() { throw std::logic_error("esboço"); }  // esboço

std::string ImportacaoXml::pesquisaCodigo(int) { throw std::logic_error("esboço"); }  // esboço

}  // namespace compras
