// The demo rows of what the XML import's save learns: none of its own. The save learns from the
// clerk's mapping of the demo documents over the pairs, conversions and supplier codes that
// DemoImportacaoXmlMapeamento already holds, and links the orders of DemoImportacaoXmlOrdens.
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedImportacaoXmlGravacaoAprendizado(db::Connection&, const std::string&) {}

}  // namespace database::demo
