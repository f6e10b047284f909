#pragma once
// TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo "Importação de XML CTe 2.00 e NFe 3.10": the import screen of NF-e 3.10 and CT-e 2.00
// over its import model. The intake pages open it through CriaImportacaoXmlV2() (AbreImportacaoXmlV2).
#include <memory>

#include "purchases/U_ImportacaoXmlTela.h"

namespace compras {

class TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo : public TelaImportacaoXml {
public:
  explicit TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(ui::Component* owner);
};

// The opening filled into CriaImportacaoXmlV2().
std::unique_ptr<::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> AbreImportacaoXmlV2(ui::Component* owner);

}  // namespace compras
