// A carrier role with an instalment rule for supplier 13320 and an open advance (13355-13359).
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedImportacaoXmlTitulos(db::Connection&, const std::string&) {}  // esboço

}  // namespace database::demo
