// The tax authority's return codes the XML imports' divergence report names (13370-13374 are kept
// for this part). The demo stores no divergence: the report of any day prints its header and footer
// only. The DANFE of the import screens comes from the document parameters of company 1
// (DemoNotasDestinadas: the document manager scripts/demo starts on port 18095).
#include <string>
#include <utility>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedImportacaoXmlComandos(db::Connection& c, const std::string&) {
  for (auto [codigo, descricao] : {std::pair{217, "NF-e não consta na base de dados da SEFAZ"},
                                   std::pair{539, "Duplicidade de NF-e com diferença na chave de acesso"},
                                   std::pair{656, "Consumo indevido"}})
    c.ExecuteWith("INSERT INTO TALVO_MAT.DIVERGENCIAS_SEFAZ (CODIGO_RETORNO_SEFAZ, DESCRICAO_SEFAZ) VALUES (:c, :d)",
                  {{"c", codigo}, {"d", std::string(descricao)}});
}

}  // namespace database::demo
