// The import screens' lookups, kinds 0 to 10.
#include "purchases/U_ImportacaoXml.h"

namespace compras {

std::string ImportacaoXml::pesquisaCampo(int) { return {}; }

}  // namespace compras
