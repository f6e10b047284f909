#include "purchases/U_Dados_XML_Novo.h"

#include "foundation/U_TALVO_Telas.h"

TF_Dados_XML_Novo* F_Dados_XML_Novo = nullptr;

TF_Dados_XML_Novo::TF_Dados_XML_Novo(ui::Component* owner) : ui::Form(owner, "F_Dados_XML_Novo") {
  SetCaption("Importação XML");
}

void TF_Dados_XML_Novo::ImportaXML() { FuncaoNaoDisponivel("Importa XML"); }

std::function<TF_Dados_XML_Novo*(ui::Component* owner)>& CriaDadosXML() {
  static std::function<TF_Dados_XML_Novo*(ui::Component*)> f;
  return f;
}
