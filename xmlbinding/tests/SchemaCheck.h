// Checks a generated reader unit against its published schema: each member
// is an element or attribute of the class's type, of the matching kind, in
// the schema's sequence order, and a child class is the type of its element.
// Used by the schema test of every unit.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "xmlbinding/XMLDoc.h"

namespace schemacheck {

using xmlbinding::ClassMeta;
using xmlbinding::MemberKind;
using xmlbinding::MemberMeta;

inline const char* Local(const char* name) {
  const char* c = std::strchr(name, ':');
  return c ? c + 1 : name;
}
inline bool Is(pugi::xml_node n, const char* local) { return std::strcmp(Local(n.name()), local) == 0; }

class Schema {
 public:
  // Schema files of one layout, read from dir (the type names must be unique across them).
  Schema(const std::string& dir, const std::vector<std::string>& files) {
    docs_.reserve(files.size());  // nodes must not move
    for (auto& f : files) {
      docs_.emplace_back();
      auto r = docs_.back().load_file((dir + "/" + f).c_str());
      if (!r) throw std::runtime_error("cannot read " + f + ": " + r.description());
      for (auto t : docs_.back().document_element().children())
        if (Is(t, "complexType") && t.attribute("name")) types_[t.attribute("name").value()] = t;
    }
  }
  // Content type of a path: a named type, then element names below it.
  pugi::xml_node Resolve(const std::string& path) const {
    size_t slash = path.find('/');
    auto it = types_.find(path.substr(0, slash));
    if (it == types_.end()) return {};
    pugi::xml_node type = it->second;
    while (slash != std::string::npos) {
      size_t next = path.find('/', slash + 1);
      pugi::xml_node el = Element(type, path.substr(slash + 1, next - slash - 1));
      if (!el) return {};
      type = TypeOf(el);
      slash = next;
    }
    return type;
  }
  pugi::xml_node TypeOf(pugi::xml_node el) const {
    if (auto a = el.attribute("type")) {
      auto it = types_.find(Local(a.value()));
      return it == types_.end() ? pugi::xml_node() : it->second;
    }
    if (auto a = el.attribute("ref")) {
      for (auto& d : docs_)
        for (auto e : d.document_element().children())
          if (Is(e, "element") && std::strcmp(e.attribute("name").value(), Local(a.value())) == 0) return TypeOf(e);
      return {};
    }
    for (auto c : el.children())
      if (Is(c, "complexType")) return c;
    return {};
  }
  // Element declarations of a type's content model, in document order, not
  // descending into the declarations themselves.
  static void Elements(pugi::xml_node n, std::vector<pugi::xml_node>& out) {
    for (auto c : n.children()) {
      if (Is(c, "element")) out.push_back(c);
      else if (!Is(c, "annotation") && !Is(c, "attribute")) Elements(c, out);
    }
  }
  static void Attributes(pugi::xml_node n, std::vector<std::string>& out) {
    for (auto c : n.children()) {
      if (Is(c, "attribute")) out.push_back(c.attribute("name").value());
      else if (!Is(c, "element") && !Is(c, "annotation")) Attributes(c, out);
    }
  }
  static std::string NameOf(pugi::xml_node el) {
    return el.attribute("name") ? el.attribute("name").value() : Local(el.attribute("ref").value());
  }
  pugi::xml_node Element(pugi::xml_node type, const std::string& name) const {
    std::vector<pugi::xml_node> els;
    Elements(type, els);
    for (auto e : els)
      if (NameOf(e) == name) return e;
    return {};
  }
  // Repeats when the element or a group around it within its type may occur more than once.
  static bool Repeats(pugi::xml_node el) {
    for (auto n = el; n && !Is(n, "complexType"); n = n.parent()) {
      std::string m = n.attribute("maxOccurs").value();
      if (!m.empty() && m != "1") return true;
    }
    return false;
  }
  bool IsComplex(pugi::xml_node el) const { return static_cast<bool>(TypeOf(el)); }

 private:
  std::vector<pugi::xml_document> docs_;
  std::map<std::string, pugi::xml_node> types_;
};

inline const ClassMeta* FindClass(const ClassMeta* classes, int count, const std::string& name) {
  for (int i = 0; i < count; ++i)
    if (name == classes[i].name) return &classes[i];
  return nullptr;
}

// Runs the checks over every non-list class of a unit; returns the members
// marked as departing from the schema order ("Class.member").
inline std::set<std::string> ExpectUnitFollowsSchema(const Schema& xsd, const ClassMeta* classes, int count,
                                                     int* checkedClasses = nullptr) {
  std::set<std::string> departures;
  int classesSeen = 0;
  for (int i = 0; i < count; ++i) {
    const ClassMeta& c = classes[i];
    if (c.isList) continue;
    SCOPED_TRACE(c.name);
    pugi::xml_node type = xsd.Resolve(c.xsdPath);
    EXPECT_TRUE(type) << "no schema type at " << c.xsdPath;
    if (!type) continue;
    ++classesSeen;
    std::vector<pugi::xml_node> elements;
    Schema::Elements(type, elements);
    std::vector<std::string> attributes;
    Schema::Attributes(type, attributes);

    int lastAttr = -1, lastElement = -1;
    bool seenElement = false;
    for (int m = 0; m < c.memberCount; ++m) {
      const MemberMeta& mm = c.members[m];
      SCOPED_TRACE(mm.name);
      if (mm.kind == MemberKind::Attribute) {
        EXPECT_FALSE(seenElement) << "attributes come first";
        int at = -1;
        for (size_t k = 0; k < attributes.size(); ++k)
          if (attributes[k] == mm.name) at = static_cast<int>(k);
        EXPECT_GE(at, 0) << "not an attribute of " << c.xsdPath;
        if (at < 0) continue;
        EXPECT_GT(at, lastAttr) << "attribute out of schema order";
        lastAttr = at;
        continue;
      }
      seenElement = true;
      // A name may stand in two branches of a choice (IPI of imposto): take
      // the first place after the previous member.
      int at = -1;
      for (size_t k = 0; k < elements.size() && (at < 0 || at <= lastElement); ++k)
        if (Schema::NameOf(elements[k]) == mm.name) at = static_cast<int>(k);
      EXPECT_GE(at, 0) << "not an element of " << c.xsdPath;
      if (at < 0) continue;
      pugi::xml_node el = elements[static_cast<size_t>(at)];
      if (mm.departsFromSchemaOrder) {
        departures.insert(std::string(c.name) + "." + mm.name);
      } else {
        EXPECT_GT(at, lastElement) << "element out of schema order";
        lastElement = at;
      }
      switch (mm.kind) {
        case MemberKind::Text:
          EXPECT_FALSE(xsd.IsComplex(el)) << "a text member over a group";
          break;
        case MemberKind::TextList:
        case MemberKind::TextItems:
          EXPECT_FALSE(xsd.IsComplex(el));
          EXPECT_TRUE(Schema::Repeats(el)) << "a text list over a single element";
          break;
        case MemberKind::Node:
        case MemberKind::List:
        case MemberKind::Items: {
          if (mm.kind != MemberKind::Node) {
            EXPECT_TRUE(Schema::Repeats(el)) << "a list over a single element";
          }
          const ClassMeta* child = FindClass(classes, count, mm.type);
          EXPECT_NE(child, nullptr);
          if (!child) break;
          EXPECT_EQ(xsd.TypeOf(el), xsd.Resolve(child->xsdPath))
              << "class " << mm.type << " (" << child->xsdPath << ") is not the element's type";
          break;
        }
        default:
          break;
      }
    }
  }
  if (checkedClasses) *checkedClasses = classesSeen;
  return departures;
}

}  // namespace schemacheck
