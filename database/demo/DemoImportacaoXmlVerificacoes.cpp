// Warehouse stock rows and CFOP exceptions of the save-time checks (13375-13379).
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedImportacaoXmlVerificacoes(db::Connection&, const std::string&) {}  // esboço

}  // namespace database::demo
