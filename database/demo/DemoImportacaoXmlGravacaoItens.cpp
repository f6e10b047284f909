// The XML import save's items need no demo rows of their own: the tax situations, CFOPs and their PIS/COFINS
// credits the items of the demo NF-e 6320 are written with are those of DemoNotasEntradaItens.cpp.
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedImportacaoXmlGravacaoItens(db::Connection&, const std::string&) {}

}  // namespace database::demo
