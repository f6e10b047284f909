// The demo rows of what follows the XML import's save: none of their own. The walk of supplier
// 13320's NF-e 6320 ("Dados XML" → "&Importar" → closed, reviewed, listed) runs on the rows the
// intake, the mapping, the titles and the purchase-invoice screens already seed.
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedImportacaoXmlGravacaoConclusao(db::Connection&, const std::string&) {}

}  // namespace database::demo
