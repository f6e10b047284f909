// esboço: the demo rows of the XML import's save (filled by the issue that builds it).
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedImportacaoXmlGravacaoAprendizado(db::Connection&, const std::string&) {}

}  // namespace database::demo
