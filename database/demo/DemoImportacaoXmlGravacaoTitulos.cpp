// The demo rows of the XML import save's payables. The titles of the demo's imports need nothing of
// their own: supplier 13320 and its advances are DemoDadosXml's, company 1's default title species
// DemoNotasEntradaTitulos'; without a collection parameter of the demo user the titles' local
// company is company 1.
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedImportacaoXmlGravacaoTitulos(db::Connection&, const std::string&) {}

}  // namespace database::demo
