#pragma once
// Small helpers the reader tests share: fixture text, joined values and the
// element children of a node.
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "xmlbinding/XMLDoc.h"

namespace xmlbinding_tests {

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
