// Checks a generated reader unit against a sample document written in its
// layout's element order, for layouts whose schema is not at hand: every
// class's path holds elements in the sample, the members present in each
// element stand in member order, and the members the sample never carries
// are reported so a test can hold them to the expected list.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "xmlbinding/XMLDoc.h"

namespace samplecheck {

inline const char* Local(const char* name) {
  const char* c = std::strchr(name, ':');
  return c ? c + 1 : name;
}

// Every element at a path of local names ("nfeProc/NFe/infNFe/det/prod"),
// the first step naming the document element.
inline std::vector<pugi::xml_node> ElementsAt(const pugi::xml_document& doc, const std::string& path) {
  std::vector<pugi::xml_node> level;
  size_t start = 0;
  bool first = true;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    std::vector<pugi::xml_node> next;
    if (first) {
      auto root = doc.document_element();
      if (step == Local(root.name())) next.push_back(root);
      first = false;
    } else {
      for (auto n : level)
        for (auto c : n.children())
          if (c.type() == pugi::node_element && step == Local(c.name())) next.push_back(c);
    }
    level.swap(next);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return level;
}

// Runs the checks over every non-list class; pathsOf gives the sample paths
// of a class (a class may stand for several elements). Returns the members
// ("Class.member") that no element of the sample carries.
inline std::set<std::string> ExpectUnitFollowsSample(
    const pugi::xml_document& sample, const xmlbinding::ClassMeta* classes, int count,
    const std::function<std::vector<std::string>(const xmlbinding::ClassMeta&)>& pathsOf) {
  using xmlbinding::MemberKind;
  std::set<std::string> missing;
  for (int i = 0; i < count; ++i) {
    const auto& c = classes[i];
    if (c.isList) continue;
    SCOPED_TRACE(c.name);
    std::vector<pugi::xml_node> elements;
    for (auto& p : pathsOf(c)) {
      auto at = ElementsAt(sample, p);
      EXPECT_FALSE(at.empty()) << "no element at " << p;
      elements.insert(elements.end(), at.begin(), at.end());
    }
    std::vector<bool> seen(static_cast<size_t>(c.memberCount), false);
    for (auto el : elements) {
      std::vector<std::string> names;
      for (auto ch : el.children())
        if (ch.type() == pugi::node_element) names.push_back(Local(ch.name()));
      int last = -1;
      for (int m = 0; m < c.memberCount; ++m) {
        const auto& mm = c.members[m];
        if (mm.kind == MemberKind::Attribute) {
          if (el.attribute(mm.name)) seen[static_cast<size_t>(m)] = true;
          continue;
        }
        int at = -1;
        for (size_t k = 0; k < names.size(); ++k)
          if (names[k] == mm.name) {
            at = static_cast<int>(k);
            break;
          }
        if (at < 0) continue;
        seen[static_cast<size_t>(m)] = true;
        if (mm.departsFromSchemaOrder) continue;
        EXPECT_GT(at, last) << mm.name << " out of the sample's order in " << el.path();
        last = at;
      }
    }
    for (int m = 0; m < c.memberCount; ++m)
      if (!seen[static_cast<size_t>(m)]) missing.insert(std::string(c.name) + "." + c.members[m].name);
  }
  return missing;
}

}  // namespace samplecheck
