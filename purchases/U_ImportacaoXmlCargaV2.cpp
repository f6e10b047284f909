// The load of the NF-e 3.10 screen (NF-e 3.10, CT-e 2.00).
#include "purchases/U_ImportacaoXml.h"

namespace compras {

void ImportacaoXml::CarregaDadosNotaFiscalV2() {}

}  // namespace compras
