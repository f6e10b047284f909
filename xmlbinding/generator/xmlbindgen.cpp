// xmlbindgen: turns a binding description (.xmlb) into the C++ of a typed
// XML reader unit: one interface and one node class per class entry, the list
// classes of its repeated children, the entry routines and a table of the
// members for the schema checks. See xmlbinding/README.md for the format.
//
//   xmlbindgen <description.xmlb> <out.h> <out.cpp> <include path of out.h>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

enum class Kind { Attribute, Text, Node, List, TextList };

struct Member {
  Kind kind;
  std::string name;      // XML name
  std::string type;      // class suffix (node, list item)
  std::string listClass; // list class suffix (list, textlist)
  bool departs = false;
  std::string Prop() const {
    std::string p = name;
    p[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(p[0])));
    return p;
  }
};

enum class CollKind { None, Items, TextItems };

struct Class {
  std::string name;  // suffix
  std::string xsd;
  CollKind coll = CollKind::None;
  std::string itemTag, itemType;  // element collections
  std::vector<Member> members;
  // Registrations beyond those of the members ("register" lines), each with
  // the number of members declared before it, which fixes its place.
  struct Extra {
    size_t after;
    std::string tag, type;
  };
  std::vector<Extra> extraRegs;
  int line = 0;
};

struct ListClass {
  std::string name;     // suffix
  std::string itemType; // item class suffix; empty for a text list
};

struct Unit {
  std::string name, ns, absent = "document", rootTag, rootClass;
  std::set<std::string> entries = {"Get", "Load", "New"};
  std::vector<Class> classes;
  std::vector<ListClass> lists;
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& msg) {
  throw std::runtime_error(file + ":" + std::to_string(line) + ": " + msg);
}

Unit Parse(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot open " + file);
  Unit u;
  std::string raw;
  int ln = 0;
  Class* cur = nullptr;
  while (std::getline(in, raw)) {
    ++ln;
    auto hash = raw.find('#');
    if (hash != std::string::npos) raw.erase(hash);
    std::istringstream ss(raw);
    std::vector<std::string> t;
    for (std::string w; ss >> w;) t.push_back(w);
    if (t.empty()) continue;
    const std::string& k = t[0];
    auto need = [&](size_t n) {
      if (t.size() < n) Fail(file, ln, "too few words for '" + k + "'");
    };
    if (k == "unit") { need(2); u.name = t[1]; }
    else if (k == "namespace") { need(2); u.ns = t[1]; }
    else if (k == "absent") {
      need(2);
      if (t[1] != "empty" && t[1] != "document") Fail(file, ln, "absent is 'empty' or 'document'");
      u.absent = t[1];
    } else if (k == "root") { need(3); u.rootTag = t[1]; u.rootClass = t[2]; }
    else if (k == "entry") {
      need(2);
      u.entries.clear();
      for (size_t i = 1; i < t.size(); ++i) {
        if (t[i] != "Get" && t[i] != "Load" && t[i] != "New") Fail(file, ln, "entry is Get, Load or New");
        u.entries.insert(t[i]);
      }
      if (!u.entries.count("Get")) Fail(file, ln, "entry needs Get");
    } else if (k == "register") {
      need(3);
      if (!cur) Fail(file, ln, "register outside a class");
      cur->extraRegs.push_back({cur->members.size(), t[1], t[2]});
    }
    else if (k == "class") {
      need(2);
      u.classes.push_back({});
      cur = &u.classes.back();
      cur->name = t[1];
      cur->line = ln;
      for (size_t i = 2; i < t.size(); ++i) {
        if (t[i] == "xsd" && i + 1 < t.size()) cur->xsd = t[++i];
        else if (t[i] == "items" && i + 2 < t.size()) {
          cur->coll = CollKind::Items;
          cur->itemTag = t[++i];
          cur->itemType = t[++i];
        } else if (t[i] == "textitems" && i + 1 < t.size()) {
          cur->coll = CollKind::TextItems;
          cur->itemTag = t[++i];
        } else Fail(file, ln, "unknown class option '" + t[i] + "'");
      }
    } else {
      if (!cur) Fail(file, ln, "member outside a class");
      Member m;
      need(2);
      m.name = t[1];
      size_t next = 2;
      if (k == "attr") m.kind = Kind::Attribute;
      else if (k == "text") m.kind = Kind::Text;
      else if (k == "node") { need(3); m.kind = Kind::Node; m.type = t[2]; next = 3; }
      else if (k == "list") {
        need(3);
        m.kind = Kind::List;
        m.type = t[2];
        m.listClass = m.type + "List";
        next = 3;
      } else if (k == "textlist") { m.kind = Kind::TextList; m.listClass = m.name + "List"; }
      else Fail(file, ln, "unknown member kind '" + k + "'");
      for (size_t i = next; i < t.size(); ++i) {
        if (t[i] == "depart") m.departs = true;
        else if (t[i] == "class" && i + 1 < t.size()) m.listClass = t[++i];
        else Fail(file, ln, "unknown member option '" + t[i] + "'");
      }
      cur->members.push_back(m);
    }
  }
  if (u.name.empty() || u.rootTag.empty()) throw std::runtime_error(file + ": 'unit' and 'root' are required");

  // Checks: known classes, no accessor that would hide a runtime operation.
  std::set<std::string> known;
  for (auto& c : u.classes) {
    if (!known.insert(c.name).second) Fail(file, c.line, "class " + c.name + " twice");
  }
  static const std::set<std::string> reserved = {
      "Attribute", "AttributeNodes", "ChildNodes", "ChildValue", "HasChildNodes", "IsTextElement",
      "LocalName", "NamespaceURI", "NodeName", "NodeType", "NodeValue", "OwnerDocument",
      "ParentNode", "Prefix", "Text", "XML", "Assigned", "Count", "Node", "Item", "Collection",
      "DOMNode", "ReadOnly"};
  std::map<std::string, ListClass> lists;
  for (auto& c : u.classes) {
    std::set<std::string> props;
    for (auto& m : c.members) {
      if (reserved.count(m.Prop())) Fail(file, c.line, c.name + "." + m.name + " hides a runtime operation");
      if (!props.insert(m.Prop()).second) Fail(file, c.line, c.name + "." + m.name + " twice");
      if ((m.kind == Kind::Node || m.kind == Kind::List) && !known.count(m.type))
        Fail(file, c.line, "unknown class " + m.type + " in " + c.name);
      if (m.kind == Kind::List || m.kind == Kind::TextList) {
        if (known.count(m.listClass)) Fail(file, c.line, "list class " + m.listClass + " clashes with a class");
        auto [it, fresh] = lists.emplace(m.listClass, ListClass{m.listClass, m.kind == Kind::List ? m.type : ""});
        if (!fresh && it->second.itemType != (m.kind == Kind::List ? m.type : ""))
          Fail(file, c.line, "list class " + m.listClass + " with two item classes");
      }
    }
    if (c.coll == CollKind::Items && !known.count(c.itemType)) Fail(file, c.line, "unknown item class " + c.itemType);
    for (auto& x : c.extraRegs)
      if (!known.count(x.type)) Fail(file, c.line, "unknown class " + x.type + " in " + c.name);
  }
  if (!known.count(u.rootClass)) throw std::runtime_error(file + ": unknown root class " + u.rootClass);
  for (auto& [n, l] : lists) u.lists.push_back(l);
  return u;
}

std::string Ret(const Member& m) {
  switch (m.kind) {
    case Kind::Attribute:
    case Kind::Text: return "UnicodeString";
    case Kind::Node: return "IXML" + m.type + "Ptr";
    default: return "IXML" + m.listClass + "Ptr";
  }
}
bool Writable(const Member& m) { return m.kind == Kind::Attribute || m.kind == Kind::Text; }

int OwnOps(const Class& c) {
  int n = 0;
  for (auto& m : c.members) n += Writable(m) ? 2 : 1;
  if (c.coll != CollKind::None) n += 3;  // item accessor, Add, Insert
  return n;
}

// Operations in slot order: reads in member order (an element collection's
// item accessor at its place after the attributes), writes, then Add/Insert.
void Declare(std::ostream& o, const Class& c, bool pure) {
  const char* tail = pure ? " = 0;\n" : " override;\n";
  const char* virt = pure ? "  virtual " : "  ";
  bool itemDone = false;
  auto item = [&]() {
    if (c.coll == CollKind::None || itemDone) return;
    itemDone = true;
    std::string acc = c.itemTag;
    acc[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(acc[0])));
    if (c.coll == CollKind::Items) o << virt << "IXML" << c.itemType << "Ptr Get_" << acc << "(int Index)" << tail;
    else o << virt << "UnicodeString Get_" << acc << "(int Index)" << tail;
  };
  for (auto& m : c.members) {
    if (m.kind != Kind::Attribute) item();
    o << virt << Ret(m) << " Get_" << m.Prop() << "()" << tail;
  }
  item();
  for (auto& m : c.members)
    if (Writable(m)) o << virt << "void Set_" << m.Prop() << "(const UnicodeString& Value)" << tail;
  if (c.coll == CollKind::Items) {
    o << virt << "IXML" << c.itemType << "Ptr Add()" << tail;
    o << virt << "IXML" << c.itemType << "Ptr Insert(int Index)" << tail;
  } else if (c.coll == CollKind::TextItems) {
    o << virt << "xmlbinding::IXMLNodePtr Add(const UnicodeString& Value)" << tail;
    o << virt << "xmlbinding::IXMLNodePtr Insert(int Index, const UnicodeString& Value)" << tail;
  }
}

void DeclareList(std::ostream& o, const ListClass& l, bool pure) {
  const char* tail = pure ? " = 0;\n" : " override;\n";
  const char* virt = pure ? "  virtual " : "  ";
  if (!l.itemType.empty()) {
    std::string p = "IXML" + l.itemType + "Ptr";
    o << virt << p << " Add()" << tail << virt << p << " Insert(int Index)" << tail << virt << p
      << " Get_Item(int Index)" << tail;
  } else {
    o << virt << "xmlbinding::IXMLNodePtr Add(const UnicodeString& Value)" << tail << virt
      << "xmlbinding::IXMLNodePtr Insert(int Index, const UnicodeString& Value)" << tail << virt
      << "UnicodeString Get_Item(int Index)" << tail;
  }
}

void WriteHeader(std::ostream& o, const Unit& u) {
  o << "// Generated by xmlbindgen from " << u.name << ".xmlb. Do not edit.\n#pragma once\n\n"
    << "#include \"xmlbinding/XMLDoc.h\"\n\nnamespace " << u.name << " {\n\n"
    << "using xmlbinding::UnicodeString;\n"
    << "inline constexpr const char* TargetNamespace = \"" << u.ns << "\";\n\n";
  for (auto& c : u.classes) o << "class IXML" << c.name << ";\nclass TXML" << c.name << ";\n";
  for (auto& l : u.lists) o << "class IXML" << l.name << ";\nclass TXML" << l.name << ";\n";
  o << "\n";
  for (auto& c : u.classes) o << "using IXML" << c.name << "Ptr = std::shared_ptr<IXML" << c.name << ">;\n";
  for (auto& l : u.lists) o << "using IXML" << l.name << "Ptr = std::shared_ptr<IXML" << l.name << ">;\n";
  o << "\n// ---- interfaces\n\n";
  for (auto& c : u.classes) {
    o << "class IXML" << c.name << " : public virtual xmlbinding::"
      << (c.coll != CollKind::None ? "IXMLNodeCollection" : "IXMLNode") << " {\n public:\n";
    Declare(o, c, true);
    o << "};\n\n";
  }
  for (auto& l : u.lists) {
    o << "class IXML" << l.name << " : public virtual xmlbinding::IXMLNodeCollection {\n public:\n";
    DeclareList(o, l, true);
    o << "};\n\n";
  }
  o << "// ---- classes\n\n";
  for (auto& c : u.classes) {
    bool coll = c.coll != CollKind::None;
    o << "class TXML" << c.name << " : public xmlbinding::" << (coll ? "TXMLNodeCollection" : "TXMLNode")
      << ", public IXML" << c.name << " {\n";
    bool fields = false;
    for (auto& m : c.members)
      if (m.kind == Kind::List || m.kind == Kind::TextList) {
        if (!fields) o << " protected:\n";
        fields = true;
        o << "  IXML" << m.listClass << "* F" << m.Prop() << " = nullptr;\n";
      }
    o << "\n public:\n  TXML" << c.name << "();\n";
    bool construct = coll || !c.extraRegs.empty();
    for (auto& m : c.members)
      if (m.kind != Kind::Attribute && m.kind != Kind::Text) construct = true;
    if (construct) o << "  void AfterConstruction() override;\n";
    Declare(o, c, false);
    o << "};\n\n";
  }
  for (auto& l : u.lists) {
    o << "class TXML" << l.name << " : public xmlbinding::TXMLNodeCollection, public IXML" << l.name
      << " {\n public:\n  TXML" << l.name << "();\n";
    DeclareList(o, l, false);
    o << "};\n\n";
  }
  std::string root = u.rootTag;
  o << "// ---- entry routines\n\n"
    << "// Binds the document's root element \"" << u.rootTag << "\" in the target namespace.\n"
    << "IXML" << u.rootClass << "Ptr Get" << root << "(const xmlbinding::IXMLDocumentPtr& Doc);\n";
  if (u.entries.count("Load"))
    o << "IXML" << u.rootClass << "Ptr Load" << root << "(const std::string& FileName);\n";
  if (u.entries.count("New")) o << "IXML" << u.rootClass << "Ptr New" << root << "();\n";
  o << "\n"
    << "extern const xmlbinding::ClassMeta kClassMeta[];\nextern const int kClassMetaCount;\n\n"
    << "}  // namespace " << u.name << "\n";
}

void WriteSource(std::ostream& o, const Unit& u, const std::string& include) {
  o << "// Generated by xmlbindgen from " << u.name << ".xmlb. Do not edit.\n#include \"" << include
    << "\"\n\nnamespace " << u.name << " {\n\nusing namespace xmlbinding;\n\n"
    << "namespace {\nconstexpr AbsentPolicy kPolicy = AbsentPolicy::"
    << (u.absent == "empty" ? "EmptyGroup" : "DocumentOptions") << ";\n}\n\n";
  for (auto& c : u.classes) {
    std::string T = "TXML" + c.name;
    o << T << "::" << T << "() { SetAbsentPolicy(kPolicy); }\n";
    bool construct = c.coll != CollKind::None || !c.extraRegs.empty();
    for (auto& m : c.members)
      if (m.kind != Kind::Attribute && m.kind != Kind::Text) construct = true;
    if (construct) {
      o << "void " << T << "::AfterConstruction() {\n";
      auto extras = [&](size_t at) {
        for (auto& x : c.extraRegs)
          if (x.after == at) o << "  RegisterChildNode(\"" << x.tag << "\", &MakeNode<TXML" << x.type << ">);\n";
      };
      for (size_t i = 0; i < c.members.size(); ++i) {
        extras(i);
        auto& m = c.members[i];
        if (m.kind == Kind::Node || m.kind == Kind::List)
          o << "  RegisterChildNode(\"" << m.name << "\", &MakeNode<TXML" << m.type << ">);\n";
      }
      extras(c.members.size());
      if (c.coll == CollKind::Items)
        o << "  RegisterChildNode(\"" << c.itemTag << "\", &MakeNode<TXML" << c.itemType << ">);\n";
      for (auto& m : c.members) {
        if (m.kind == Kind::List)
          o << "  F" << m.Prop() << " = dynamic_cast<IXML" << m.listClass << "*>(CreateCollection(&MakeNode<TXML"
            << m.listClass << ">, &Implements<IXML" << m.type << ">, \"" << m.name << "\"));\n";
        else if (m.kind == Kind::TextList)
          o << "  F" << m.Prop() << " = dynamic_cast<IXML" << m.listClass << "*>(CreateCollection(&MakeNode<TXML"
            << m.listClass << ">, nullptr, \"" << m.name << "\"));\n";
      }
      if (c.coll == CollKind::Items)
        o << "  SetItemTag(\"" << c.itemTag << "\");\n  SetItemInterface(&Implements<IXML" << c.itemType << ">);\n"
          << "  TXMLNodeCollection::AfterConstruction();\n";
      else if (c.coll == CollKind::TextItems)
        o << "  SetItemTag(\"" << c.itemTag << "\");\n  SetItemInterface(nullptr);\n"
          << "  TXMLNodeCollection::AfterConstruction();\n";
      else
        o << "  TXMLNode::AfterConstruction();\n";
      o << "}\n";
    }
    for (auto& m : c.members) {
      std::string P = m.Prop();
      switch (m.kind) {
        case Kind::Attribute:
          o << "UnicodeString " << T << "::Get_" << P << "() { return AttrText(\"" << m.name << "\"); }\n"
            << "void " << T << "::Set_" << P << "(const UnicodeString& Value) { SetAttr(\"" << m.name
            << "\", Value); }\n";
          break;
        case Kind::Text:
          o << "UnicodeString " << T << "::Get_" << P << "() { return ChildText(\"" << m.name << "\"); }\n"
            << "void " << T << "::Set_" << P << "(const UnicodeString& Value) { SetChildText(\"" << m.name
            << "\", Value); }\n";
          break;
        case Kind::Node:
          o << Ret(m) << " " << T << "::Get_" << P << "() { return ChildNodeAs<IXML" << m.type << ">(\""
            << m.name << "\"); }\n";
          break;
        default:
          o << Ret(m) << " " << T << "::Get_" << P << "() { return Share(F" << P << "); }\n";
      }
    }
    if (c.coll != CollKind::None) {
      std::string acc = c.itemTag;
      acc[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(acc[0])));
      if (c.coll == CollKind::Items) {
        std::string I = "IXML" + c.itemType;
        o << I << "Ptr " << T << "::Get_" << acc << "(int Index) { return IntfCast<" << I
          << ">(ItemPtr(Index)); }\n"
          << I << "Ptr " << T << "::Add() { return IntfCast<" << I << ">(ShareNode(AddItem(-1))); }\n"
          << I << "Ptr " << T << "::Insert(int Index) { return IntfCast<" << I
          << ">(ShareNode(AddItem(Index))); }\n";
      } else {
        o << "UnicodeString " << T << "::Get_" << acc << "(int Index) { return ItemText(Index); }\n"
          << "IXMLNodePtr " << T << "::Add(const UnicodeString& Value) { return ShareNode(AddTextItem(-1, Value)); }\n"
          << "IXMLNodePtr " << T
          << "::Insert(int Index, const UnicodeString& Value) { return ShareNode(AddTextItem(Index, Value)); }\n";
      }
    }
    o << "\n";
  }
  for (auto& l : u.lists) {
    std::string T = "TXML" + l.name;
    o << T << "::" << T << "() { SetAbsentPolicy(kPolicy); }\n";
    if (!l.itemType.empty()) {
      std::string I = "IXML" + l.itemType;
      o << I << "Ptr " << T << "::Add() { return IntfCast<" << I << ">(ShareNode(AddItem(-1))); }\n"
        << I << "Ptr " << T << "::Insert(int Index) { return IntfCast<" << I << ">(ShareNode(AddItem(Index))); }\n"
        << I << "Ptr " << T << "::Get_Item(int Index) { return IntfCast<" << I << ">(ItemPtr(Index)); }\n\n";
    } else {
      o << "IXMLNodePtr " << T << "::Add(const UnicodeString& Value) { return ShareNode(AddTextItem(-1, Value)); }\n"
        << "IXMLNodePtr " << T
        << "::Insert(int Index, const UnicodeString& Value) { return ShareNode(AddTextItem(Index, Value)); }\n"
        << "UnicodeString " << T << "::Get_Item(int Index) { return ItemValueText(Index); }\n\n";
    }
  }
  std::string R = "IXML" + u.rootClass + "Ptr";
  o << R << " Get" << u.rootTag << "(const IXMLDocumentPtr& Doc) {\n"
    << "  return IntfCast<IXML" << u.rootClass << ">(Doc->GetDocBinding(\"" << u.rootTag << "\", &MakeNode<TXML"
    << u.rootClass << ">, TargetNamespace));\n}\n";
  if (u.entries.count("Load"))
    o << R << " Load" << u.rootTag << "(const std::string& FileName) { return Get" << u.rootTag
      << "(LoadXMLDocument(FileName)); }\n";
  if (u.entries.count("New")) o << R << " New" << u.rootTag << "() { return Get" << u.rootTag << "(NewXMLDocument()); }\n";
  o << "\n";

  // Member table.
  auto kindName = [](Kind k) {
    switch (k) {
      case Kind::Attribute: return "Attribute";
      case Kind::Text: return "Text";
      case Kind::Node: return "Node";
      case Kind::List: return "List";
      default: return "TextList";
    }
  };
  o << "namespace {\n";
  for (auto& c : u.classes) {
    o << "const MemberMeta kMembers_" << c.name << "[] = {\n";
    bool itemDone = false;
    auto item = [&]() {
      if (c.coll == CollKind::None || itemDone) return;
      itemDone = true;
      o << "  {\"" << c.itemTag << "\", MemberKind::" << (c.coll == CollKind::Items ? "Items" : "TextItems")
        << ", \"" << c.itemType << "\", false},\n";
    };
    for (auto& m : c.members) {
      if (m.kind != Kind::Attribute) item();
      o << "  {\"" << m.name << "\", MemberKind::" << kindName(m.kind) << ", \""
        << (m.kind == Kind::Node || m.kind == Kind::List ? m.type : "") << "\", " << (m.departs ? "true" : "false")
        << "},\n";
    }
    item();
    o << "  {nullptr, MemberKind::Text, \"\", false}};\n";
  }
  o << "}  // namespace\n\nconst ClassMeta kClassMeta[] = {\n";
  for (auto& c : u.classes) {
    int count = static_cast<int>(c.members.size()) + (c.coll != CollKind::None ? 1 : 0);
    o << "  {\"" << c.name << "\", \"" << c.xsd << "\", kMembers_" << c.name << ", " << count << ", " << OwnOps(c)
      << ", false},\n";
  }
  for (auto& l : u.lists) o << "  {\"" << l.name << "\", \"\", nullptr, 0, 3, true},\n";
  o << "};\nconst int kClassMetaCount = " << (u.classes.size() + u.lists.size()) << ";\n\n}  // namespace "
    << u.name << "\n";
}

void WriteIfChanged(const std::string& path, const std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (in) {
    std::ostringstream old;
    old << in.rdbuf();
    if (old.str() == text) return;
  }
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: xmlbindgen <description.xmlb> <out.h> <out.cpp> <include path of out.h>\n";
    return 2;
  }
  try {
    Unit u = Parse(argv[1]);
    std::ostringstream h, s;
    WriteHeader(h, u);
    WriteSource(s, u, argv[4]);
    WriteIfChanged(argv[2], h.str());
    WriteIfChanged(argv[3], s.str());
  } catch (const std::exception& e) {
    std::cerr << "xmlbindgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
