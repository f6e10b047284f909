// Accounts and cost objects of the demo supplier's direct-application material (13360-13364).
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedImportacaoXmlDistribuicao(db::Connection&, const std::string&) {}  // esboço

}  // namespace database::demo
