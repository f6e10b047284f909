/*
 * Ties this screen to generation V3 of the shared TelaImportacaoXml and opens it through the
 * AbreImportacaoXml template.
 */
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

namespace compras {

TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(ui::Component* owner)
    : TelaImportacaoXml(owner, ImportacaoXml::Geracao::V3, "TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo") {}

// The leading :: in the return type means the global interface, not the class of the same name in
// compras.
std::unique_ptr<::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> AbreImportacaoXmlV3(ui::Component* owner) {
  return AbreImportacaoXml<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(owner);
}

}  // namespace compras
