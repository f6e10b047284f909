// The general node operations every typed node inherits, run on a small
// document of each reader: copies, namespaces, attributes in a namespace,
// merging of text, the read-only flag, the owning list and resynchronising
// with the tree underneath.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "xmlbinding/bindtest.h"
#include "xmlbinding/procCTe_v104.h"
#include "xmlbinding/procCTe_v200.h"
#include "xmlbinding/procNFe_v200.h"
#include "xmlbinding/procNFe_v310.h"
#include "xmlbinding/procNFe_v400.h"
#include "xmlbinding/tests/TestText.h"

namespace {

using namespace xmlbinding;

const std::string kReadOnly = "Node is readonly";

using xmlbinding_tests::ErrorOf;
using xmlbinding_tests::kNfeNs;
using xmlbinding_tests::kCteNs;
using xmlbinding_tests::kDsigNs;
using xmlbinding_tests::kXsiNs;

// The nodes of one bound document that the cases work on, and the reader's
// typed view of "emit" (each reader has its own interface of that name).
struct Bound {
  IXMLDocumentPtr doc;
  IXMLNodePtr root, inf, emit;
  IXMLNodeCollectionPtr list;  // NF-e: infNFe's det; CT-e: vPrest's Comp
  std::function<std::string(const IXMLNodePtr&)> cnpj;
  std::function<std::string(const IXMLNodePtr&)> xNome;
  std::function<void(const IXMLNodePtr&, const std::string&)> setXNome;
  std::function<std::string(const IXMLNodePtr&)> xFant;  // absent in every document here
  std::function<void()> addItem;
};

template <class Emit>
void TypedEmit(Bound& b) {
  b.cnpj = [](const IXMLNodePtr& n) { return IntfCast<Emit>(n)->Get_CNPJ(); };
  b.xNome = [](const IXMLNodePtr& n) { return IntfCast<Emit>(n)->Get_XNome(); };
  b.setXNome = [](const IXMLNodePtr& n, const std::string& v) { IntfCast<Emit>(n)->Set_XNome(v); };
  b.xFant = [](const IXMLNodePtr& n) { return IntfCast<Emit>(n)->Get_XFant(); };
}

template <class Proc>
Bound NfeNodes(const Proc& proc) {
  Bound b;
  b.root = proc;
  b.doc = proc->Get_OwnerDocument();
  auto inf = proc->Get_NFe()->Get_InfNFe();
  b.inf = inf;
  b.emit = inf->Get_Emit();
  auto det = inf->Get_Det();
  b.list = det;
  b.addItem = [det] { det->Add(); };
  TypedEmit<std::remove_reference_t<decltype(*inf->Get_Emit())>>(b);
  return b;
}

template <class Proc>
Bound CteNodes(const Proc& proc) {
  Bound b;
  b.root = proc;
  b.doc = proc->Get_OwnerDocument();
  auto inf = proc->Get_CTe()->Get_InfCte();
  b.inf = inf;
  b.emit = inf->Get_Emit();
  auto comp = inf->Get_VPrest()->Get_Comp();
  b.list = comp;
  b.addItem = [comp] { comp->Add(); };
  TypedEmit<std::remove_reference_t<decltype(*inf->Get_Emit())>>(b);
  return b;
}

struct Reader {
  const char* name;
  bool nfe;
  const char* versao;
  bool autoCreate;  // absent members are appended on reading (every reader but NF-e 4.00)
  std::function<Bound(const IXMLDocumentPtr&)> bind;
};

const std::vector<Reader>& Readers() {
  static const std::vector<Reader> r = {
      {"NF-e 4.00", true, "4.00", false, [](auto d) { return NfeNodes(procNFe_v400::GetnfeProc(d)); }},
      {"NF-e 3.10", true, "3.10", true, [](auto d) { return NfeNodes(procNFe_v310::GetnfeProc(d)); }},
      {"NF-e 2.00", true, "2.00", true, [](auto d) { return NfeNodes(procNFe_v200::GetnfeProc(d)); }},
      {"CT-e 1.04", false, "1.04", true, [](auto d) { return CteNodes(procCTe_v104::GetcteProc(d)); }},
      {"CT-e 2.00", false, "2.00", true, [](auto d) { return CteNodes(procCTe_v200::GetcteProc(d)); }},
  };
  return r;
}

// A small document of the reader's layout; p is "" (default namespace) or a
// prefix with its colon ("n:"). The issuer's name carries a comment, as
// some suppliers' files do.
std::string Emit(const std::string& p) {
  return "<" + p + "emit><" + p + "CNPJ>11222333000181</" + p + "CNPJ><" + p + "xNome>ACME<!-- rev 2 --> LTDA</" + p +
         "xNome></" + p + "emit>";
}
std::string DocText(const Reader& r, const std::string& p) {
  const std::string& ns = r.nfe ? kNfeNs : kCteNs;
  std::string decl = p.empty() ? " xmlns=\"" + ns + "\"" : " xmlns:" + p.substr(0, p.size() - 1) + "=\"" + ns + "\"";
  std::string v = r.versao;
  if (r.nfe) {
    auto det = [&](const std::string& n, const std::string& code) {
      return "<" + p + "det nItem=\"" + n + "\"><" + p + "prod><" + p + "cProd>" + code + "</" + p + "cProd></" + p +
             "prod></" + p + "det>";
    };
    return "<" + p + "nfeProc" + decl + " versao=\"" + v + "\"><" + p + "NFe><" + p + "infNFe Id=\"NFe1\" versao=\"" + v +
           "\">" + Emit(p) + det("1", "A") + det("2", "B") + "</" + p + "infNFe></" + p + "NFe></" + p + "nfeProc>";
  }
  auto comp = [&](const std::string& name) {
    return "<" + p + "Comp><" + p + "xNome>" + name + "</" + p + "xNome><" + p + "vComp>1.00</" + p + "vComp></" + p + "Comp>";
  };
  return "<" + p + "cteProc" + decl + " versao=\"" + v + "\"><" + p + "CTe><" + p + "infCte Id=\"CTe1\" versao=\"" + v +
         "\">" + Emit(p) + "<" + p + "vPrest><" + p + "vTPrest>2.00</" + p + "vTPrest>" + comp("FRETE") + comp("PEDAGIO") +
         "</" + p + "vPrest></" + p + "infCte></" + p + "CTe></" + p + "cteProc>";
}

// Every case runs on each reader, with the namespace declared as default
// and with a prefix.
template <class F>
void ForEachReader(F&& f) {
  for (const auto& r : Readers())
    for (std::string p : {"", "n:"}) {
      SCOPED_TRACE(std::string(r.name) + (p.empty() ? " (default namespace)" : " (prefix n)"));
      auto doc = LoadXMLData(DocText(r, p));
      f(r, p, r.bind(doc));
    }
}

// ---- copies ------------------------------------------------------------------

TEST(NodeClone, KeepsNamespacesClassAndStaysApartFromTheDocument) {
  ForEachReader([](const Reader& r, const std::string& p, Bound b) {
    const std::string ns = r.nfe ? kNfeNs : kCteNs;
    const std::string decl = p.empty() ? "xmlns=\"" + ns + "\"" : "xmlns:n=\"" + ns + "\"";
    const std::string before = b.doc->Get_XML();

    auto copy = b.emit->CloneNode(true);
    EXPECT_EQ(copy->Get_XML(), "<" + p + "emit " + decl + ">" + Emit(p).substr(p.size() + 6));
    EXPECT_EQ(copy->Get_NamespaceURI(), ns);
    EXPECT_EQ(copy->FindNamespaceURI(p.empty() ? "" : "n"), ns);
    EXPECT_EQ(copy->Get_ParentNode(), nullptr);
    EXPECT_EQ(copy->Get_OwnerDocument(), b.doc);
    EXPECT_FALSE(copy->Get_ReadOnly());
    // Of the reader's class: the typed members read the copy's children.
    EXPECT_EQ(b.cnpj(copy), "11222333000181");
    copy->Set_ChildValue("CNPJ", "99");
    EXPECT_EQ(b.cnpj(copy), "99");
    EXPECT_EQ(b.cnpj(b.emit), "11222333000181");
    EXPECT_EQ(b.doc->Get_XML(), before);

    // Shallow: the element and its attributes, with the namespace kept.
    auto bare = b.inf->CloneNode(false);
    const std::string inf = r.nfe ? "infNFe Id=\"NFe1\"" : "infCte Id=\"CTe1\"";
    EXPECT_EQ(bare->Get_XML(), "<" + p + inf.substr(0, 6) + " " + decl + inf.substr(6) + " versao=\"" +
                                   r.versao + "\"/>");
    EXPECT_FALSE(bare->Get_HasChildNodes());
    EXPECT_EQ(b.doc->Get_XML(), before);
  });
}

TEST(NodeClone, CopiesOfAnAttributeAndOfAnAbsentGroup) {
  auto doc = LoadXMLData(DocText(Readers()[0], ""));
  auto b = Readers()[0].bind(doc);
  auto id = b.inf->Get_AttributeNodes()->FindNode("Id")->CloneNode(true);
  EXPECT_EQ(id->Get_NodeType(), ntAttribute);
  EXPECT_EQ(id->Get_Text(), "NFe1");
  id->Set_Text("NFe2");
  EXPECT_EQ(b.inf->Get_Attribute("Id"), "NFe1");

  // NF-e 4.00 reads an absent group as an empty one; its copy is that empty element.
  auto dest = procNFe_v400::GetnfeProc(doc)->Get_NFe()->Get_InfNFe()->Get_Dest();
  ASSERT_FALSE(dest->Get_Assigned());
  auto copy = IntfCast<procNFe_v400::IXMLDest>(dest->CloneNode(true));
  EXPECT_EQ(copy->Get_XML(), "<dest xmlns=\"" + kNfeNs + "\"/>");
  copy->Set_CNPJ("1");
  EXPECT_EQ(copy->Get_XML(), "<dest xmlns=\"" + kNfeNs + "\"><CNPJ>1</CNPJ></dest>");
  EXPECT_EQ(doc->Get_XML().find("<dest"), std::string::npos);
}

TEST(NodeClone, SurvivesReloadingTheDocument) {
  auto doc = LoadXMLData(DocText(Readers()[1], "n:"));
  auto copy = Readers()[1].bind(doc).emit->CloneNode(true);
  doc->LoadFromXML("<other/>");
  EXPECT_EQ(copy->Get_ChildNodes()->FindNode("CNPJ")->Get_Text(), "11222333000181");
}

// ---- namespaces ----------------------------------------------------------------

TEST(NodeNamespaces, LookupAndDeclarationFollowTheScope) {
  ForEachReader([](const Reader& r, const std::string& p, Bound b) {
    const std::string ns = r.nfe ? kNfeNs : kCteNs;
    const std::string prefix = p.empty() ? "" : "n";
    auto xNome = b.emit->Get_ChildNodes()->FindNode("xNome");
    EXPECT_EQ(xNome->FindNamespaceURI(prefix), ns);
    if (!p.empty()) {
      EXPECT_EQ(xNome->FindNamespaceURI("n:xNome"), ns);  // the prefix of a qualified name
    }
    EXPECT_EQ(xNome->FindNamespaceURI("xNome"), "");                      // a bare name is a prefix
    EXPECT_EQ(xNome->FindNamespaceURI("ds"), "");
    EXPECT_EQ(xNome->FindNamespaceURI("xml"), "http://www.w3.org/XML/1998/namespace");

    auto decl = xNome->FindNamespaceDecl(ns);
    ASSERT_NE(decl, nullptr);
    EXPECT_EQ(decl->Get_NodeType(), ntAttribute);
    EXPECT_EQ(decl->Get_NodeName(), p.empty() ? "xmlns" : "xmlns:n");
    EXPECT_EQ(decl->Get_ParentNode(), b.root);
    EXPECT_EQ(xNome->FindNamespaceDecl(kDsigNs), nullptr);

    b.emit->DeclareNamespace("ds", kDsigNs);
    EXPECT_EQ(xNome->FindNamespaceURI("ds"), kDsigNs);
    EXPECT_EQ(xNome->FindNamespaceDecl(kDsigNs)->Get_ParentNode(), b.emit);
    EXPECT_EQ(b.root->FindNamespaceURI("ds"), "");
    EXPECT_EQ(b.emit->Get_AttributeNodes()->Get_Count(), 1);
    // The typed members still find their elements.
    EXPECT_EQ(b.cnpj(b.emit), "11222333000181");

    // A nearer declaration of the same prefix hides the outer one.
    b.inf->DeclareNamespace(prefix, "urn:other");
    EXPECT_EQ(xNome->FindNamespaceDecl(ns), nullptr);
    EXPECT_EQ(xNome->FindNamespaceDecl("urn:other")->Get_ParentNode(), b.inf);
    EXPECT_EQ(b.inf->Get_NamespaceURI(), "urn:other");
    EXPECT_EQ(b.root->Get_NamespaceURI(), ns);
  });
}

TEST(NodeNamespaces, DeclaringOnWhatIsNoElementIsRefused) {
  auto b = Readers()[3].bind(LoadXMLData(DocText(Readers()[3], "")));
  auto id = b.inf->Get_AttributeNodes()->FindNode("Id");
  EXPECT_EQ(ErrorOf([&] { id->DeclareNamespace("ds", kDsigNs); }),
            "Namespaces can be declared on elements only, not on \"Id\"");
  EXPECT_EQ(ErrorOf([&] { b.emit->DeclareNamespace("xmlns", kDsigNs); }), "Invalid namespace prefix \"xmlns\"");
  EXPECT_FALSE(b.emit->HasAttribute("xmlns:xmlns"));
}

// ---- attributes in a namespace ----------------------------------------------------

TEST(NodeAttributesNS, ReadTestAndWriteByNamespace) {
  ForEachReader([](const Reader& r, const std::string& p, Bound b) {
    const std::string ns = r.nfe ? kNfeNs : kCteNs;
    // Unprefixed attributes are in no namespace, the default one notwithstanding.
    EXPECT_TRUE(b.inf->HasAttribute("Id", ""));
    EXPECT_FALSE(b.inf->HasAttribute("Id", ns));
    EXPECT_EQ(b.inf->GetAttributeNS("versao", ""), r.versao);
    EXPECT_EQ(b.inf->GetAttributeNS("versao", ns), "");
    EXPECT_TRUE(b.root->HasAttribute(p.empty() ? "xmlns" : "n", "http://www.w3.org/2000/xmlns/"));

    b.inf->SetAttributeNS("xsi:schemaLocation", kXsiNs, "nfe.xsd");
    EXPECT_EQ(b.inf->GetAttributeNS("schemaLocation", kXsiNs), "nfe.xsd");
    EXPECT_EQ(b.inf->GetAttributeNS("xsi:schemaLocation", kXsiNs), "nfe.xsd");
    EXPECT_EQ(b.inf->FindNamespaceURI("xsi"), kXsiNs);
    b.inf->SetAttributeNS("schemaLocation", kXsiNs, "v2.xsd");  // the same attribute, found by namespace
    // Without a prefix, one in scope is taken, else a new one declared.
    b.emit->SetAttributeNS("origem", kXsiNs, "1");
    b.emit->SetAttributeNS("lote", "urn:talvo:lote", "7");
    EXPECT_EQ(b.emit->GetAttributeNS("lote", "urn:talvo:lote"), "7");
    EXPECT_TRUE(b.emit->HasAttribute("origem", kXsiNs));
    EXPECT_FALSE(b.emit->HasAttribute("origem", ""));

    auto start = [](const IXMLNodePtr& n) {
      std::string x = n->CloneNode(false)->Get_XML();
      return x.substr(0, x.find('>') + 1);
    };
    const std::string decl = p.empty() ? "" : " xmlns:n=\"" + (r.nfe ? kNfeNs : kCteNs) + "\"";
    const std::string inf = r.nfe ? "infNFe Id=\"NFe1\"" : "infCte Id=\"CTe1\"";
    EXPECT_EQ(start(b.inf), "<" + p + inf.substr(0, 6) + (p.empty() ? " xmlns=\"" + ns + "\"" : decl) + inf.substr(6) +
                                " versao=\"" + r.versao + "\" xmlns:xsi=\"" + kXsiNs +
                                "\" xsi:schemaLocation=\"v2.xsd\"/>");
    EXPECT_EQ(b.emit->Get_XML().substr(0, b.emit->Get_XML().find('>') + 1),
              "<" + p + "emit xsi:origem=\"1\" xmlns:NS1=\"urn:talvo:lote\" NS1:lote=\"7\">");
  });
}

TEST(NodeAttributesNS, PrefixBoundElsewhereOrMissingNamespaceIsRefused) {
  auto b = Readers()[2].bind(LoadXMLData(DocText(Readers()[2], "n:")));
  const std::string before = b.doc->Get_XML();
  struct Case {
    const char* name;
    std::string ns;
    std::string error;
  } cases[] = {
      {"n:x", "urn:wrong", "Prefix \"n\" is bound to namespace \"" + kNfeNs + "\", not \"urn:wrong\""},
      {"q:x", "", "Attribute \"q:x\" has a prefix but no namespace"},
  };
  for (auto& c : cases) EXPECT_EQ(ErrorOf([&] { b.emit->SetAttributeNS(c.name, c.ns, "1"); }), c.error) << c.name;
  EXPECT_EQ(b.doc->Get_XML(), before);
  // The prefix bound to the same namespace (letter case aside) is fine.
  b.emit->SetAttributeNS("n:x", "HTTP://www.portalfiscal.inf.br/NFE", "1");
  EXPECT_EQ(b.emit->GetAttributeNS("x", kNfeNs), "1");
}

// ---- normalize and resync -------------------------------------------------------------

TEST(NodeNormalize, MergesTheTextLeftAroundARemovedComment) {
  ForEachReader([](const Reader&, const std::string& p, Bound b) {
    const std::string notSingle = "Element \"" + p + "xNome\" does not contain a single text node";
    EXPECT_EQ(ErrorOf([&] { b.xNome(b.emit); }), notSingle);

    // Remove the comment in the tree underneath, then take the change in.
    auto xNome = b.emit->Get_ChildNodes()->FindNode("xNome");
    auto el = xNome->Get_DOMNode().node();
    el.remove_child(el.first_child().next_sibling());
    b.emit->Resync();
    EXPECT_EQ(xNome->Get_ChildNodes()->Get_Count(), 2);
    EXPECT_EQ(ErrorOf([&] { b.xNome(b.emit); }), notSingle);

    b.emit->Normalize();
    EXPECT_EQ(xNome->Get_ChildNodes()->Get_Count(), 1);
    EXPECT_TRUE(xNome->Get_IsTextElement());
    EXPECT_EQ(b.xNome(b.emit), "ACME LTDA");
    b.setXNome(b.emit, "ACME S/A");
    EXPECT_EQ(b.xNome(b.emit), "ACME S/A");
  });
}

TEST(NodeNormalize, DropsEmptyTextAndLeavesCDataAlone) {
  auto doc = LoadXMLData("<doc xmlns=\"urn:talvo:bindtest\"><name>a<![CDATA[b]]>c</name><note/></doc>");
  auto root = bindtest::Getdoc(doc);
  EXPECT_EQ(root->Get_Note(), "");  // the read gives the empty element an empty text node
  EXPECT_EQ(doc->Get_XML(), "<doc xmlns=\"urn:talvo:bindtest\"><name>a<![CDATA[b]]>c</name><note></note></doc>");
  auto note = root->Get_ChildNodes()->FindNode("note");
  EXPECT_EQ(note->Get_ChildNodes()->Get_Count(), 1);
  root->Normalize();
  EXPECT_EQ(note->Get_ChildNodes()->Get_Count(), 0);
  EXPECT_EQ(root->Get_ChildNodes()->FindNode("name")->Get_ChildNodes()->Get_Count(), 3);
}

TEST(NodeResync, NodesRemovedUnderneathAreEmptiedAndListsCountAgain) {
  ForEachReader([](const Reader&, const std::string& p, Bound b) {
    auto first = b.list->Get_Node(0);
    auto second = b.list->Get_Node(1);
    auto host = first->Get_ParentNode();
    host->Get_DOMNode().node().remove_child(first->Get_DOMNode().node());
    host->Resync();
    EXPECT_EQ(b.list->Get_Count(), 1);
    EXPECT_FALSE(first->Get_Assigned());
    EXPECT_EQ(first->Get_XML(), "");
    EXPECT_EQ(ErrorOf([&] { first->AddChild("x"); }), "Node \"\" not found");
    // Kept nodes keep working; the list hands out the remaining item.
    EXPECT_TRUE(second->Get_Assigned());
    EXPECT_EQ(b.list->Get_Node(0)->Get_DOMNode().node(), second->Get_DOMNode().node());
    EXPECT_EQ(b.list->Get_Node(0)->Get_NodeName(), p + (b.list->Get_Node(0)->Get_LocalName()));

    // An element added underneath counts once the host is resynchronised.
    auto el = host->Get_DOMNode().node();
    el.append_copy(second->Get_DOMNode().node());
    host->Resync();
    EXPECT_EQ(b.list->Get_Count(), 2);
  });
}

// ---- read-only ------------------------------------------------------------------------

TEST(NodeReadOnly, RefusesEveryWriteAndLeavesTheDocumentAsItWas) {
  ForEachReader([](const Reader& r, const std::string&, Bound b) {
    auto cnpj = b.emit->Get_ChildNodes()->FindNode("CNPJ");
    EXPECT_FALSE(b.emit->Get_ReadOnly());
    b.emit->Set_ReadOnly(true);
    EXPECT_TRUE(b.emit->Get_ReadOnly());
    EXPECT_TRUE(cnpj->Get_ReadOnly());  // the flag covers the subtree
    EXPECT_FALSE(b.inf->Get_ReadOnly());
    const std::string before = b.doc->Get_XML();

    struct Write {
      const char* what;
      std::function<void()> run;
    } writes[] = {
        {"typed text write", [&] { b.setXNome(b.emit, "X"); }},
        {"child value", [&] { b.emit->Set_ChildValue("CNPJ", "1"); }},
        {"attribute", [&] { b.emit->SetAttribute("a", "1"); }},
        {"attribute in a namespace", [&] { b.emit->SetAttributeNS("xsi:a", kXsiNs, "1"); }},
        {"text of a child", [&] { cnpj->Set_Text("1"); }},
        {"node value of a child", [&] { cnpj->Set_NodeValue("1"); }},
        {"attribute node of a child", [&] {
           cnpj->SetAttribute("a", "1");
         }},
        {"add child", [&] { b.emit->AddChild("fone"); }},
        {"add child in a namespace", [&] { b.emit->AddChild("fone", "urn:x"); }},
        {"declare namespace", [&] { b.emit->DeclareNamespace("ds", kDsigNs); }},
        {"normalize", [&] { b.emit->Normalize(); }},
        {"child created on access", [&] { b.emit->Get_ChildNodes()->Get_Node("fone"); }},
    };
    for (auto& w : writes) {
      if (std::string(w.what) == "child created on access" && !r.autoCreate) continue;
      EXPECT_EQ(ErrorOf(w.run), kReadOnly) << w.what;
    }
    // Reading an absent member would append it: refused too where reads create.
    if (r.autoCreate) {
      EXPECT_EQ(ErrorOf([&] { b.xFant(b.emit); }), kReadOnly);
    } else {
      EXPECT_EQ(b.xFant(b.emit), "");
    }
    EXPECT_EQ(b.doc->Get_XML(), before);

    // Reads go on as before, and the flag comes off again.
    EXPECT_EQ(b.cnpj(b.emit), "11222333000181");
    EXPECT_EQ(cnpj->Get_Text(), "11222333000181");
    b.emit->Set_ReadOnly(false);
    b.emit->Set_ChildValue("CNPJ", "1");
    EXPECT_EQ(b.cnpj(b.emit), "1");
  });
}

TEST(NodeReadOnly, ListsOfAReadOnlyHostRefuseChangesAndANodeMayOptOut) {
  ForEachReader([](const Reader&, const std::string&, Bound b) {
    auto host = b.list->Get_Node(0)->Get_ParentNode();
    host->Set_ReadOnly(true);
    const std::string before = b.doc->Get_XML();
    EXPECT_EQ(ErrorOf(b.addItem), kReadOnly);
    EXPECT_EQ(ErrorOf([&] { b.list->Delete(0); }), kReadOnly);
    EXPECT_EQ(ErrorOf([&] { b.list->Remove(b.list->Get_Node(1)); }), kReadOnly);
    EXPECT_EQ(ErrorOf([&] { b.list->Clear(); }), kReadOnly);
    EXPECT_EQ(b.list->Get_Count(), 2);
    EXPECT_EQ(b.doc->Get_XML(), before);

    // The root read-only, one group made writable again (the host's own
    // flag, now false, keeps it writable too).
    host->Set_ReadOnly(false);
    b.root->Set_ReadOnly(true);
    b.emit->Set_ReadOnly(false);
    EXPECT_EQ(ErrorOf([&] { b.inf->Get_ParentNode()->SetAttribute("x", "9"); }), kReadOnly);
    EXPECT_EQ(ErrorOf([&] { b.root->SetAttribute("versao", "9"); }), kReadOnly);
    b.addItem();
    b.emit->CloneNode(true)->Set_ChildValue("CNPJ", "copies are writable");
    b.emit->SetAttribute("ok", "1");
    EXPECT_EQ(b.emit->Get_Attribute("ok"), "1");
  });
}

TEST(NodeReadOnly, AnEmptyElementReadsWithoutChange) {
  auto doc = LoadXMLData("<doc xmlns=\"urn:talvo:bindtest\"><note/></doc>");
  auto root = bindtest::Getdoc(doc);
  root->Set_ReadOnly(true);
  EXPECT_EQ(root->Get_Note(), "");
  EXPECT_EQ(doc->Get_XML(), "<doc xmlns=\"urn:talvo:bindtest\"><note/></doc>");
}

// ---- owning list, DOM node, transformation ---------------------------------------

TEST(NodeCollection, AnItemKnowsItsListAndOtherNodesHaveNone) {
  ForEachReader([](const Reader&, const std::string&, Bound b) {
    for (int i = 0; i < b.list->Get_Count(); ++i) EXPECT_EQ(b.list->Get_Node(i)->Get_Collection(), b.list) << i;
    EXPECT_EQ(b.emit->Get_Collection(), nullptr);
    EXPECT_EQ(b.root->Get_Collection(), nullptr);
    EXPECT_EQ(b.list->Get_Node(0)->CloneNode(true)->Get_Collection(), nullptr);
    // A list copies as a collection over a copy of its host's children.
    auto copy = Supports<IXMLNodeCollection>(b.list->CloneNode(true));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Get_Count(), 2);
    EXPECT_EQ(copy->Get_Node(1)->Get_Collection(), copy);
    copy->Delete(0);
    EXPECT_EQ(b.list->Get_Count(), 2);
  });
  // Items of an element that is itself a collection.
  auto doc = LoadXMLData(
      "<doc xmlns=\"urn:talvo:bindtest\"><entry><codes kind=\"k\"><code>1</code><code>2</code></codes></entry></doc>");
  auto codes = bindtest::Getdoc(doc)->Get_Entry()->Get_Item(0)->Get_Codes();
  EXPECT_EQ(codes->Get_Node(1)->Get_Collection(), codes);
}

TEST(NodeDOM, TheNodeUnderneathIsTheElementOrAttribute) {
  auto b = Readers()[4].bind(LoadXMLData(DocText(Readers()[4], "n:")));
  EXPECT_STREQ(b.emit->Get_DOMNode().node().name(), "n:emit");
  auto id = b.inf->Get_AttributeNodes()->FindNode("Id")->Get_DOMNode();
  EXPECT_STREQ(id.attribute().value(), "CTe1");
  EXPECT_EQ(id.parent(), b.inf->Get_DOMNode().node());
}

// ---- XSL transformations -------------------------------------------------------

const std::string kXslNs = "http://www.w3.org/1999/XSL/Transform";

// A stylesheet element whose prefix "d" names the reader's namespace.
IXMLNodePtr Sheet(const std::string& ns, const std::string& body, const std::string& output = "") {
  return LoadXMLData("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"" + kXslNs + "\" xmlns:d=\"" + ns +
                     "\" exclude-result-prefixes=\"d\">" +
                     output + body + "</xsl:stylesheet>")
      ->Get_DocumentElement();
}

// Copies the issuer's name and tax id into a new element; "/d:emit" only
// matches when the node keeps the namespace its ancestors declare.
const std::string kIssuerSheet =
    "<xsl:template match=\"/d:emit\"><issuer cnpj=\"{d:CNPJ}\"><xsl:value-of select=\"d:xNome\"/></issuer>"
    "</xsl:template>";

TEST(NodeTransform, TextFormGivesTheResultText) {
  const std::string noDecl = "<xsl:output omit-xml-declaration=\"yes\"/>";
  ForEachReader([&](const Reader& r, const std::string&, Bound b) {
    const std::string ns = r.nfe ? kNfeNs : kCteNs;
    const std::string before = b.doc->Get_XML();
    struct Case {
      const char* what;
      IXMLNodePtr sheet;
      std::string expected;
    } cases[] = {
        // The comment inside xNome is no part of its string value.
        {"xml", Sheet(ns, kIssuerSheet, noDecl), "<issuer cnpj=\"11222333000181\">ACME LTDA</issuer>\n"},
        {"declaration", Sheet(ns, kIssuerSheet),
         "<?xml version=\"1.0\"?>\n<issuer cnpj=\"11222333000181\">ACME LTDA</issuer>\n"},
        {"text", Sheet(ns, "<xsl:template match=\"/\"><xsl:value-of select=\"d:emit/d:CNPJ\"/></xsl:template>",
                       "<xsl:output method=\"text\"/>"),
         "11222333000181"},
        // Text here is UTF-8 whatever encoding the sheet asks for.
        {"encoding", Sheet(ns, "<xsl:template match=\"/\"><r>S\xC3\xA3o</r></xsl:template>",
                           "<xsl:output encoding=\"ISO-8859-1\"/>"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>S\xC3\xA3o</r>\n"},
    };
    for (const auto& c : cases) {
      std::string out = "old";
      b.emit->TransformNode(c.sheet, out);
      EXPECT_EQ(out, c.expected) << c.what;
    }
    EXPECT_EQ(b.doc->Get_XML(), before);
  });

  // NF-e 4.00 reads an absent group as an empty element and transforms it so.
  for (std::string p : {"", "n:"}) {
    auto doc = LoadXMLData(DocText(Readers()[0], p));
    auto dest = procNFe_v400::GetnfeProc(doc)->Get_NFe()->Get_InfNFe()->Get_Dest();
    ASSERT_FALSE(dest->Get_Assigned());
    std::string out;
    dest->TransformNode(Sheet(kNfeNs, "<xsl:template match=\"/d:dest\">children: <xsl:value-of select=\"count(node())\"/>"
                                      "</xsl:template>", "<xsl:output method=\"text\"/>"),
                        out);
    EXPECT_EQ(out, "children: 0") << p;
    EXPECT_EQ(doc->Get_XML().find("dest"), std::string::npos) << p;
  }
}

TEST(NodeTransform, DocumentFormLoadsTheResultAsAnyText) {
  ForEachReader([](const Reader& r, const std::string&, Bound b) {
    const std::string ns = r.nfe ? kNfeNs : kCteNs;
    const std::string before = b.doc->Get_XML();
    auto out = NewXMLDocument();
    b.emit->TransformNode(Sheet(ns, kIssuerSheet), out);
    auto issuer = out->Get_DocumentElement();
    ASSERT_NE(issuer, nullptr);
    EXPECT_EQ(issuer->Get_NodeName(), "issuer");
    EXPECT_EQ(issuer->Get_Attribute("cnpj"), "11222333000181");
    EXPECT_EQ(issuer->Get_Text(), "ACME LTDA");

    // A whole document copied with the issuer's name rewritten binds to the
    // reader like a loaded file, also into the source's own document.
    auto rewrite = Sheet(ns,
                         "<xsl:template match=\"@*|node()\"><xsl:copy><xsl:apply-templates select=\"@*|node()\"/>"
                         "</xsl:copy></xsl:template>"
                         "<xsl:template match=\"d:emit/d:xNome\"><xsl:copy>"
                         "<xsl:value-of select=\"concat(., ' (filial)')\"/></xsl:copy></xsl:template>");
    auto copy = NewXMLDocument();
    b.root->TransformNode(rewrite, copy);
    Bound c = r.bind(copy);
    EXPECT_EQ(c.xNome(c.emit), "ACME LTDA (filial)");
    EXPECT_EQ(c.cnpj(c.emit), "11222333000181");
    EXPECT_EQ(c.list->Get_Count(), 2);
    EXPECT_EQ(b.doc->Get_XML(), before);

    b.root->TransformNode(rewrite, b.doc);
    Bound again = r.bind(b.doc);
    EXPECT_EQ(again.xNome(again.emit), "ACME LTDA (filial)");
  });
}

TEST(NodeTransform, FailuresLeaveTheOutputAsItWas) {
  auto b = Readers()[0].bind(LoadXMLData(DocText(Readers()[0], "")));
  auto good = Sheet(kNfeNs, kIssuerSheet);
  auto out = LoadXMLData("<kept/>");
  std::string text = "kept";
  auto refused = [&](const IXMLNodePtr& sheet) {
    std::string a = ErrorOf([&] { b.emit->TransformNode(sheet, text); });
    std::string d = ErrorOf([&] { b.emit->TransformNode(sheet, out); });
    EXPECT_EQ(a, d);
    return a;
  };
  auto startsWith = [](const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; };

  EXPECT_EQ(ErrorOf([&] { b.emit->TransformNode(nullptr, text); }), "TransformNode needs a stylesheet node");
  EXPECT_EQ(ErrorOf([&] { b.emit->TransformNode(good, IXMLDocumentPtr()); }), "TransformNode needs a result document");
  EXPECT_EQ(ErrorOf([&] { b.inf->Get_AttributeNodes()->Get(0)->TransformNode(good, text); }),
            "Only elements can be transformed, not \"Id\"");
  EXPECT_EQ(ErrorOf([&] { b.emit->TransformNode(b.inf->Get_AttributeNodes()->Get(0), text); }),
            "The stylesheet must be an element node");

  // Stylesheets that do not compile: the reason comes with the message.
  std::string e = refused(Sheet(kNfeNs, "<xsl:template match=\"/\"><xsl:value-of select=\"d:xNome[\"/></xsl:template>"));
  EXPECT_TRUE(startsWith(e, "The stylesheet is not a valid XSL stylesheet: ")) << e;
  EXPECT_NE(e.find("d:xNome["), std::string::npos) << e;
  e = refused(LoadXMLData("<notasheet/>")->Get_DocumentElement());
  EXPECT_TRUE(startsWith(e, "The stylesheet is not a valid XSL stylesheet")) << e;
  e = refused(Sheet(kNfeNs, "<xsl:template match=\"/\"><xsl:value-of/></xsl:template>"));
  EXPECT_TRUE(startsWith(e, "The stylesheet is not a valid XSL stylesheet: ")) << e;

  // A transformation the sheet stops.
  e = refused(Sheet(kNfeNs, "<xsl:template match=\"/\"><xsl:message terminate=\"yes\">no issuer</xsl:message>"
                            "</xsl:template>"));
  EXPECT_TRUE(startsWith(e, "The XSL transformation failed: ")) << e;
  EXPECT_NE(e.find("no issuer"), std::string::npos) << e;

  // Text that is no document goes to the text form only.
  auto plain = Sheet(kNfeNs, "<xsl:template match=\"/\">just text</xsl:template>", "<xsl:output method=\"text\"/>");
  EXPECT_TRUE(startsWith(ErrorOf([&] { b.emit->TransformNode(plain, out); }),
                         "The XSL transformation's result is not an XML document: "));
  EXPECT_EQ(out->Get_XML(), "<kept/>");
  b.emit->TransformNode(plain, text);
  EXPECT_EQ(text, "just text");
  text = "kept";
  auto empty = Sheet(kNfeNs, "<xsl:template match=\"/\"/>");
  EXPECT_TRUE(startsWith(ErrorOf([&] { b.emit->TransformNode(empty, out); }),
                         "The XSL transformation's result is not an XML document: "));

  EXPECT_EQ(text, "kept");
  EXPECT_EQ(out->Get_XML(), "<kept/>");
}

TEST(NodeTransform, StylesheetsReachNoFiles) {
  const std::string secret = ::testing::TempDir() + "talvo_xsl_secret.xml";
  {
    std::ofstream f(secret);
    f << "<secret>hunter2</secret>";
  }
  auto b = Readers()[0].bind(LoadXMLData(DocText(Readers()[0], "")));
  for (const std::string& uri : {secret, "file://" + secret}) {
    SCOPED_TRACE(uri);
    auto sheet = Sheet(kNfeNs, "<xsl:template match=\"/\"><r><xsl:value-of select=\"document('" + uri +
                                   "')/secret\"/></r></xsl:template>");
    std::string out;
    std::string e = ErrorOf([&] { b.emit->TransformNode(sheet, out); });
    EXPECT_EQ(e.rfind("The XSL transformation failed: ", 0), 0u) << e;
    EXPECT_NE(e.find("refused"), std::string::npos) << e;
    EXPECT_EQ(e.find("hunter2"), std::string::npos) << e;
    EXPECT_EQ(out, "");
  }
  // Imports are read while compiling, before any transformation's rules.
  for (const char* el : {"import", "include"}) {
    auto sheet = LoadXMLData("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"" + kXslNs + "\"><xsl:" + el + " href=\"" +
                             secret + "\"/></xsl:stylesheet>")
                     ->Get_DocumentElement();
    std::string out;
    EXPECT_EQ(ErrorOf([&] { b.emit->TransformNode(sheet, out); }),
              "The stylesheet may not import or include other stylesheets")
        << el;
  }
  // Writing a file from the sheet is refused as well.
  const std::string written = ::testing::TempDir() + "talvo_xsl_written.xml";
  std::remove(written.c_str());
  auto writer = Sheet(kNfeNs, "<xsl:template match=\"/\"><xsl:document href=\"" + written +
                                  "\"><x/></xsl:document><r/></xsl:template>");
  writer->SetAttribute("version", "1.1");
  std::string out;
  EXPECT_NE(ErrorOf([&] { b.emit->TransformNode(writer, out); }), "");
  EXPECT_FALSE(std::ifstream(written).good());
  std::remove(secret.c_str());
}

}  // namespace
