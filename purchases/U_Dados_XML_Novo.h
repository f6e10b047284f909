#pragma once
// TF_Dados_XML_Novo: the form that imports a supplier's NF-e or CT-e XML into
// a purchase invoice. The list creates it with itself as owner; until the
// import lands the form says the function is not available.
#include <functional>

#include "platform/ui/Form.h"

class TF_Dados_XML_Novo : public ui::Form {
public:
  explicit TF_Dados_XML_Novo(ui::Component* owner);
  // Imports the documents chosen on the intake page.
  virtual void ImportaXML();
};

extern TF_Dados_XML_Novo* F_Dados_XML_Novo;
// The import's creation hook, filled where the import is built; empty: the not-available form.
std::function<TF_Dados_XML_Novo*(ui::Component* owner)>& CriaDadosXML();
