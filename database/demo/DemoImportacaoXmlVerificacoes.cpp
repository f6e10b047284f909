// The stock places the XML import's save checks: the materials 13341 (box) and 13342 (tape) of
// supplier 13320's NF-e 6320 are kept in warehouse 13340; warehouse 13375 (maintenance) keeps
// neither, so an item sent there is refused by "&Importar".
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedImportacaoXmlVerificacoes(db::Connection& c, const std::string&) {
  c.Execute("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA)"
            " VALUES (13375, 'Almoxarifado de manutenção', 'M', 1, 1)");
  for (double material : {13341.0, 13342.0})
    c.ExecuteWith("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) SELECT 13340, :m, 1"
                  " FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.ESTOQUE WHERE CODIGO_ALMOXARIFADO = 13340"
                  " AND CODIGO_MATERIAL = :m)",
                  {{"m", db::Value(material)}});
}

}  // namespace database::demo
