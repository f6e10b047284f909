// The legacy screen's payable titles: the load's titles and the category exit's titles of a CT-e.
#include <stdexcept>

#include "purchases/U_ImportacaoXml.h"

namespace compras {

void ImportacaoXml::CarregaTitulosV1() { throw std::logic_error("esboço"); }  // esboço

void ImportacaoXml::geraTitulosAutomaticosV1() { throw std::logic_error("esboço"); }  // esboço

}  // namespace compras
