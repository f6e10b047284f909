#pragma once
// Small helpers the reader tests share: fixture text, joined values, the
// element children of a node, the namespaces and the message of a refusal.
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "xmlbinding/XMLDoc.h"

namespace xmlbinding_tests {

inline const std::string kNfeNs = "http://www.portalfiscal.inf.br/nfe";
inline const std::string kCteNs = "http://www.portalfiscal.inf.br/cte";
inline const std::string kDsigNs = "http://www.w3.org/2000/09/xmldsig#";
inline const std::string kXsiNs = "http://www.w3.org/2001/XMLSchema-instance";

// The message of the runtime's exception f raises, "" when it raises none.
template <class F>
std::string ErrorOf(F&& f) {
  try {
    f();
  } catch (const xmlbinding::Exception& e) {
    return e.what();
  }
  return "";
}

// The bytes of a file of the fixtures folder.
inline std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(XMLBINDING_FIXTURES) + "/" + name, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Values joined with '|', to hold a whole group against one expected line.
inline std::string J(std::initializer_list<std::string> values) {
  std::string out;
  bool first = true;
  for (auto& v : values) {
    out += (first ? "" : "|") + v;
    first = false;
  }
  return out;
}

// Names of the element children of a node, in document order.
inline std::string ChildNames(const xmlbinding::IXMLNodePtr& node) {
  std::string out;
  auto kids = node->Get_ChildNodes();
  for (int i = 0; i < kids->Get_Count(); ++i)
    if (kids->Get(i)->Get_NodeType() == xmlbinding::ntElement) out += (out.empty() ? "" : " ") + kids->Get(i)->Get_NodeName();
  return out;
}

}  // namespace xmlbinding_tests
