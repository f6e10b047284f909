// Open purchase orders of supplier 13320 with items and cost lines (13350-13354).
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedImportacaoXmlOrdens(db::Connection&, const std::string&) {}  // esboço

}  // namespace database::demo
