// The reclassification webhook "VelmorraWebhooks" registered but switched off:
// its API has no address, so billing and its undo post nothing. Typing the
// demo's fake address (https://127.0.0.1:18099, started by scripts/demo) as
// its URL switches it on: "&Faturar" of a load list whose items draw on a product
// current account then posts its reclassified boxes to /webhooks/reclassificacao,
// which answers "OK" (no demo load list draws on one).
#include "database/demo/DemoParts.h"
#include "platform/db/Connection.h"

namespace database::demo {

void SeedWebhooks(db::Connection& c) {
  c.Execute("INSERT INTO TALVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO)"
            " VALUES (19102, 'VelmorraWebhooks', NULL, 'erp-demo')");
  c.Execute("INSERT INTO TALVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_API, NOME_RECURSO, ID_INTEGRACAO_RECURSO,"
            " STORED_PROCEDURE) VALUES (19102, 'Reclassificacao', 191021, 'webhooks/reclassificacao')");
}

}  // namespace database::demo
