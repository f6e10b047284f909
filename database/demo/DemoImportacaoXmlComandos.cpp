// The document parameters of the DANFE's address and the day's XML divergences (13370-13374).
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedImportacaoXmlComandos(db::Connection&, const std::string&) {}  // esboço

}  // namespace database::demo
