// Supplier 13320 (Serra Verde, DemoDadosXml) also carries freight: its entity is carrier 13355,
// whose freight bills are paid 30 %, 30 % and 40 % at 30, 60 and 90 days after the emission (rule
// 13355, the first of the three approved at once). Its CT-e 6322 of 180,00 in the freight category
// 13343 therefore gets 54,00, 54,00 and 72,00 when the import's category is left (the configuration
// closes freight in instalments, DemoNotasEntradaTitulos). Its two open advances are DemoDadosXml's.
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedImportacaoXmlTitulos(db::Connection& c, const std::string&) {
  c.Execute("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, CGC, CIDADE, UF,"
            " TIPO_PESSOA, ID_TRANSP_PARAMETROS) VALUES (13355, 13320, 'Serra Verde Transportes', '13320456000180',"
            " 'Campo Grande', 'MS', 'J', 13355)");
  c.Execute("INSERT INTO TALVO_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS, NUMERO, PERCENTUAL, DIAS_VENCIMENTO,"
            " CRITERIO_APROVACAO_PARCELAS) VALUES (13355, 1, 30, 30, 'S'), (13355, 2, 30, 60, 'S'),"
            " (13355, 3, 40, 90, 'S')");
}

}  // namespace database::demo
