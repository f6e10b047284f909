// The readers of an item's tax groups as the supplier wrote them.
#include "purchases/U_ImportacaoXml.h"

namespace compras {

xmlbinding::IXMLNodePtr ImportacaoXml::FilhoExistente(const xmlbinding::IXMLNodePtr& pai, const std::string& nome) {
  if (!pai) return nullptr;
  return pai->Get_ChildNodes()->FindNode(nome);  // esboço
}

void ImportacaoXml::retornaICMSItem(const xmlbinding::IXMLNodePtr&) {}     // esboço
void ImportacaoXml::retornaICMSCTe(const xmlbinding::IXMLNodePtr&) {}      // esboço
void ImportacaoXml::retornaIPIItem(const xmlbinding::IXMLNodePtr&) {}      // esboço
void ImportacaoXml::retornaPISItem(const xmlbinding::IXMLNodePtr&) {}      // esboço
void ImportacaoXml::retornaCOFINSItem(const xmlbinding::IXMLNodePtr&) {}   // esboço

}  // namespace compras
