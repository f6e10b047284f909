// An expense contract with open instalments, an occurrence report of a card-paid order, cattle orders (13365-13369).
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedImportacaoXmlVinculos(db::Connection&, const std::string&) {}  // esboço

}  // namespace database::demo
