// The demo supplier's NF-e 2.00 and the carrier's CT-e 1.04 on the document service, for the
// legacy import screen.
#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedImportacaoXmlAntiga(db::Connection&, const std::string&) {}  // esboço

}  // namespace database::demo
