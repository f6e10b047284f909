#pragma once
// TF_Nota_Entrada_DE_PARA_Produtos "Importação de XML": the legacy import screen of NF-e 2.00 and
// CT-e 1.04 over its import model. The intake pages open it through CriaImportacaoXmlV1()
// (AbreImportacaoXmlV1).
#include <memory>

#include "purchases/U_ImportacaoXmlTela.h"

namespace compras {

class TF_Nota_Entrada_DE_PARA_Produtos : public TelaImportacaoXml {
public:
  explicit TF_Nota_Entrada_DE_PARA_Produtos(ui::Component* owner);
};

// The opening filled into CriaImportacaoXmlV1().
std::unique_ptr<::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> AbreImportacaoXmlV1(ui::Component* owner);

}  // namespace compras
