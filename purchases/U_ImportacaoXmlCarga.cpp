// The load of the NF-e 4.00 screen (NF-e 4.00, CT-e 3.00 and 4.00) and its supplier advances.
#include "purchases/U_ImportacaoXml.h"

namespace compras {

void ImportacaoXml::CarregaDadosNotaFiscal() {}

double ImportacaoXml::TotalAdiantamentos() { return 0; }

}  // namespace compras
