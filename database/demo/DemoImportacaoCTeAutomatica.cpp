// esboço: the demo rows of the unattended CT-e import (filled by the issue that builds it).
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedImportacaoCTeAutomatica(db::Connection&, const std::string&) {}

}  // namespace database::demo
