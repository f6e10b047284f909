#pragma once
// TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo "Importação de XML CTe 3.00 e NFe 4.00": the import screen of NF-e 4.00, CT-e 3.00 and 4.00
// over its import model. The intake pages open it through CriaImportacaoXmlV3() (AbreImportacaoXmlV3).
#include <memory>

#include "purchases/U_ImportacaoXmlTela.h"

namespace compras {

class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo : public TelaImportacaoXml {
public:
  explicit TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(ui::Component* owner);
};

// The opening filled into CriaImportacaoXmlV3().
std::unique_ptr<::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> AbreImportacaoXmlV3(ui::Component* owner);

}  // namespace compras
