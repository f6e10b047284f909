// Reading a fiscal document's XML by local names (any namespace prefix), for the routines that
// read received documents (PKG_MDE.cpp) and the demo's document store.
#pragma once

#include <pugixml.hpp>

#include <string>

namespace database::xml {

inline std::string NomeLocal(const pugi::xml_node& n) {
  const std::string qn = n.name();
  const auto dois = qn.find(':');
  return dois == std::string::npos ? qn : qn.substr(dois + 1);
}

// The first element of that local name at or under n.
inline pugi::xml_node Procura(pugi::xml_node n, const std::string& nome) {
  if (n.type() == pugi::node_element && NomeLocal(n) == nome) return n;
  for (pugi::xml_node f : n.children())
    if (pugi::xml_node achado = Procura(f, nome)) return achado;
  return {};
}

// The text of n's first child element of that local name; empty when there is none.
inline std::string Filho(pugi::xml_node n, const char* nome) {
  for (pugi::xml_node f : n.children())
    if (f.type() == pugi::node_element && NomeLocal(f) == nome) return f.text().get();
  return {};
}

}  // namespace database::xml
