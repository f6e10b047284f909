/*
 * Ties this screen to generation V2 of the shared TelaImportacaoXml, which does the work, and
 * opens it through the AbreImportacaoXml template.
 */
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"

namespace compras {

TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(ui::Component* owner)
    : TelaImportacaoXml(owner, ImportacaoXml::Geracao::V2, "TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo") {}

std::unique_ptr<::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> AbreImportacaoXmlV2(ui::Component* owner) {
  return AbreImportacaoXml<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(owner);
}

}  // namespace compras
