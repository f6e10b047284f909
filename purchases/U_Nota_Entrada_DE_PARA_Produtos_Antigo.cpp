/*
 * Ties the legacy screen to generation V1 of the shared TelaImportacaoXml and opens it through the
 * AbreImportacaoXml template.
 */
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_Antigo.h"

namespace compras {

TF_Nota_Entrada_DE_PARA_Produtos::TF_Nota_Entrada_DE_PARA_Produtos(ui::Component* owner)
    : TelaImportacaoXml(owner, ImportacaoXml::Geracao::V1, "TF_Nota_Entrada_DE_PARA_Produtos") {}

std::unique_ptr<::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> AbreImportacaoXmlV1(ui::Component* owner) {
  return AbreImportacaoXml<TF_Nota_Entrada_DE_PARA_Produtos>(owner);
}

}  // namespace compras
