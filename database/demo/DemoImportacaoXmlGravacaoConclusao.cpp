// The demo rows of what follows the XML import's save. The closing of an imported CT-e asks for its
// origin town, which the save finds by the document's IBGE code: the registry's Campo Grande (the
// start and end of the demo's CT-e 6322 and of the freight platform's 6428) carries it here, as the
// town's code it already has. The NF-e 6320 walk ("Dados XML" → "&Importar" → closed, reviewed,
// listed) needs nothing more than the rows the other parts seed.
#include <string>

#include "database/demo/DemoParts.h"
#include "platform/db/Connection.h"

namespace database::demo {

void SeedImportacaoXmlGravacaoConclusao(db::Connection& c, const std::string&) {
  c.Execute("UPDATE TALVO_FIN.CIDADE SET CODIGO_MUNICIPIO_IBGE = CODIGO_MUNICIPIO"
            " WHERE CODIGO_MUNICIPIO = 5002704 AND CODIGO_MUNICIPIO_IBGE IS NULL");
}

}  // namespace database::demo
