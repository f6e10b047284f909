// The unattended CT-e import of company 1: the freight service 13343 is kept in warehouse 13340
// (its own warehouse, where the CT-e's line goes); category 13343 "Frete sobre compras" charges the
// freight to account 13360; and the sales parameters send the freight platform's CT-e to that
// category with the account 13360 and the cost object 13361 "Expedição".
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedImportacaoCTeAutomatica(db::Connection& c, const std::string&) {
  c.Execute("UPDATE TALVO_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = 13340 WHERE CODIGO_MATERIAL = 13343");
  c.Execute("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) SELECT 13340, 13343, 1"
            " FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.ESTOQUE WHERE CODIGO_ALMOXARIFADO = 13340"
            " AND CODIGO_MATERIAL = 13343)");
  c.Execute("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET EMPENHO_FRETE = 13360 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 13343");
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET MULTICTE_CATEGORIA = 13343, MULTICTE_CONTA_CONTABIL = 13360,"
            " MULTICTE_OBJETO_CUSTO = 13361 WHERE CODIGO_EMPRESA = 1");
}

}  // namespace database::demo
