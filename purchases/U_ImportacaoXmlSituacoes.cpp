// The CFOP rule of an item row and the checks of its CFOP and tax situations.
#include "purchases/U_ImportacaoXml.h"

namespace compras {

void ImportacaoXml::montaRegraCFOP() {}                          // esboço
void ImportacaoXml::LigaEventosFiscais() {}                      // esboço
void ImportacaoXml::ReducaoIcmsValidate(const std::string&) {}   // esboço

}  // namespace compras
