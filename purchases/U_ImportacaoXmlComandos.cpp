// Commands of the import screens beside the items: the CT-e mapping learned at the save, the
// divergence report and the document's DANFE from the document manager.
#include <string>

#include "purchases/U_ImportacaoXml.h"

namespace compras {

void ImportacaoXml::gravaParametrosCte(const db::Query&) {}  // esboço

std::string ImportacaoXml::BaixaDanfe() { return {}; }  // esboço

void ImportacaoXml::ImprimeDivergencias() {}  // esboço

}  // namespace compras
