// The runtime under the typed readers: binding the root, namespaces, the two
// modes for absent elements, text rules, lists and the error texts.
#include <gtest/gtest.h>

#include <string>

#include "xmlbinding/bindtest.h"
#include "xmlbinding/procNFe_v400.h"
#include "xmlbinding/tests/TestText.h"

namespace {

using namespace xmlbinding;
namespace nfe = procNFe_v400;
namespace bt = bindtest;

const std::string kBtNs = "urn:talvo:bindtest";

using xmlbinding_tests::ErrorOf;
using xmlbinding_tests::kNfeNs;
using xmlbinding_tests::kDsigNs;

// ---- binding the root -----------------------------------------------------

TEST(DocBinding, WrongRootOrNamespaceIsNotSupported) {
  const char* cases[] = {
      "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe/></NFe>",
      "<nfeProc versao=\"4.00\"><NFe/></nfeProc>",
      "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"/>",
      "<x:nfeProc xmlns:x=\"urn:other\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"/>",
      "<cteProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"/>",
  };
  for (const char* text : cases) {
    auto doc = LoadXMLData(text);
    EXPECT_EQ(ErrorOf([&] { nfe::GetnfeProc(doc); }), "Interface not supported") << text;
    EXPECT_THROW(nfe::GetnfeProc(doc), EIntfCastError);
  }
}

TEST(DocBinding, NamespaceComparesWithoutCaseAndPrefixesAreResolved) {
  auto a = nfe::GetnfeProc(LoadXMLData("<nfeProc xmlns=\"HTTP://www.PortalFiscal.inf.br/nfe\" versao=\"4.00\"/>"));
  EXPECT_EQ(a->Get_Versao(), "4.00");
  auto b = nfe::GetnfeProc(LoadXMLData(
      "<n:nfeProc xmlns:n=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><n:NFe><n:infNFe Id=\"NFe9\">"
      "<n:ide><n:nNF>77</n:nNF></n:ide></n:infNFe></n:NFe></n:nfeProc>"));
  EXPECT_EQ(b->Get_NFe()->Get_InfNFe()->Get_Id(), "NFe9");
  EXPECT_EQ(b->Get_NFe()->Get_InfNFe()->Get_Ide()->Get_NNF(), "77");
}

TEST(DocBinding, EmptyDocumentGetsRootInTheNamespace) {
  // A document made by code, never one loaded from text (blank text is refused).
  auto inactive = NewXMLDocument();
  inactive->Set_Active(false);
  for (auto doc : {NewXMLDocument(), inactive}) {
    auto proc = nfe::GetnfeProc(doc);
    EXPECT_EQ(proc->Get_NamespaceURI(), kNfeNs);
    EXPECT_EQ(proc->Get_Versao(), "");
    EXPECT_EQ(proc->Get_NFe()->Get_InfNFe()->Get_Ide()->Get_CUF(), "");
    EXPECT_EQ(doc->Get_XML(), "<nfeProc xmlns=\"" + kNfeNs + "\"/>");
  }
  auto fresh = nfe::NewnfeProc();
  fresh->Set_Versao("4.00");
  fresh->Get_NFe()->Get_InfNFe()->Get_Ide()->Set_NNF("5");
  EXPECT_EQ(fresh->Get_OwnerDocument()->Get_XML(),
            "<nfeProc xmlns=\"" + kNfeNs + "\" versao=\"4.00\"><NFe><infNFe><ide><nNF>5</nNF></ide></infNFe></NFe></nfeProc>");
}

TEST(DocBinding, InactiveDocumentIsParsedOnBinding) {
  auto doc = NewXMLDocument();
  doc->Set_XML("<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\"/>");
  EXPECT_FALSE(doc->Get_Active());
  EXPECT_THROW(nfe::GetnfeProc(doc), EIntfCastError);
  EXPECT_TRUE(doc->Get_Active());
}

TEST(DocBinding, RebindingKeepsEarlierObjectsUsable) {
  auto doc = LoadXMLData("<nfeProc xmlns=\"" + kNfeNs + "\" versao=\"4.00\"><NFe><infNFe Id=\"A\"/></NFe></nfeProc>");
  auto first = nfe::GetnfeProc(doc)->Get_NFe()->Get_InfNFe();
  auto second = nfe::GetnfeProc(doc)->Get_NFe()->Get_InfNFe();
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->Get_Id(), "A");
  second->Set_Id("B");
  EXPECT_EQ(first->Get_Id(), "B");
}

TEST(DocBinding, NodeKeepsItsDocumentAlive) {
  nfe::IXMLIdePtr ide;
  {
    auto proc = nfe::GetnfeProc(LoadXMLData("<nfeProc xmlns=\"" + kNfeNs + "\"><NFe><infNFe><ide><nNF>3</nNF></ide>"
                                            "</infNFe></NFe></nfeProc>"));
    ide = proc->Get_NFe()->Get_InfNFe()->Get_Ide();
  }
  EXPECT_EQ(ide->Get_NNF(), "3");
  auto dets = nfe::NewnfeProc()->Get_NFe()->Get_InfNFe()->Get_Det();
  dets->Add()->Set_NItem("1");
  EXPECT_EQ(dets->Get_Count(), 1);
}

// ---- namespaces -------------------------------------------------------------

TEST(Namespaces, SignatureIsFoundOnlyInTheXmlDsigNamespace) {
  const std::string text = "<nfeProc xmlns=\"" + kNfeNs + "\" versao=\"4.00\"><NFe><infNFe Id=\"NFe1\"/>"
                           "<Signature xmlns=\"" + kDsigNs + "\"><SignedInfo><Reference URI=\"#NFe1\"/></SignedInfo>"
                           "<SignatureValue>QUJD</SignatureValue></Signature></NFe></nfeProc>";
  auto doc = LoadXMLData(text);
  const std::string before = doc->Get_XML();
  auto nfeNode = nfe::GetnfeProc(doc)->Get_NFe();

  // Looked up in the NF-e namespace, as the typed member does, it is absent.
  EXPECT_EQ(nfeNode->Get_ChildNodes()->FindNode("Signature"), nullptr);
  EXPECT_EQ(nfeNode->Get_ChildNodes()->FindNode("Signature", kNfeNs), nullptr);
  auto typed = nfeNode->Get_Signature();
  EXPECT_FALSE(typed->Get_Assigned());
  EXPECT_EQ(typed->Get_SignedInfo()->Get_Reference()->Get_URI(), "");
  EXPECT_EQ(typed->Get_NamespaceURI(), kNfeNs);

  // In its own namespace it is there, as a plain node.
  auto sig = nfeNode->Get_ChildNodes()->FindNode("Signature", kDsigNs);
  ASSERT_NE(sig, nullptr);
  EXPECT_EQ(sig->Get_NamespaceURI(), kDsigNs);
  EXPECT_EQ(Supports<nfe::IXMLSignatureType>(sig), nullptr);
  EXPECT_EQ(sig->Get_ChildNodes()->FindNode("SignatureValue")->Get_Text(), "QUJD");
  EXPECT_EQ(doc->Get_XML(), before);
}

TEST(Namespaces, SignatureInTheNfeNamespaceIsTyped) {
  auto proc = nfe::GetnfeProc(LoadXMLData(
      "<nfeProc xmlns=\"" + kNfeNs + "\"><NFe><Signature Id=\"S\"><SignedInfo><Reference URI=\"#NFe1\">"
      "<DigestValue>ZGln</DigestValue></Reference></SignedInfo></Signature></NFe></nfeProc>"));
  auto sig = proc->Get_NFe()->Get_Signature();
  EXPECT_TRUE(sig->Get_Assigned());
  EXPECT_EQ(sig->Get_Id(), "S");
  EXPECT_EQ(sig->Get_SignedInfo()->Get_Reference()->Get_DigestValue(), "ZGln");
}

TEST(Namespaces, ChildInAnotherNamespaceUnderAutoCreateGetsASecondElement) {
  auto doc = LoadXMLData("<doc xmlns=\"" + kBtNs + "\"><name xmlns=\"urn:else\">x</name></doc>");
  auto root = bt::Getdoc(doc);
  EXPECT_EQ(root->Get_Name(), "");
  EXPECT_EQ(doc->Get_XML(), "<doc xmlns=\"" + kBtNs + "\"><name xmlns=\"urn:else\">x</name><name></name></doc>");
}

TEST(Namespaces, ElementWithoutNamespaceFindsChildrenInAnyNamespace) {
  // A lookup from an element in no namespace matches the tag alone, whatever namespace
  // the child declares.
  auto doc = LoadXMLData("<doc><name xmlns=\"urn:else\">x</name><p:party xmlns:p=\"" + kBtNs +
                         "\" kind=\"k\"/></doc>");
  auto root = doc->Get_DocumentElement();
  EXPECT_EQ(root->Get_NamespaceURI(), "");
  auto name = root->Get_ChildNodes()->FindNode("name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->Get_NamespaceURI(), "urn:else");
  EXPECT_EQ(root->Get_ChildValue("name"), "x");
  auto party = root->Get_ChildNodes()->FindNode("party");
  ASSERT_NE(party, nullptr);
  EXPECT_EQ(party->Get_Attribute("kind"), "k");
  EXPECT_EQ(root->Get_ChildNodes()->FindNode("nope"), nullptr);
}

TEST(Namespaces, NamesCompareWithCase) {
  auto root = bt::Getdoc(LoadXMLData("<doc xmlns=\"" + kBtNs + "\"><party><cnpj>1</cnpj></party></doc>"));
  root->Get_OwnerDocument()->Set_Options(0);
  EXPECT_EQ(ErrorOf([&] { root->Get_Party()->Get_CNPJ(); }), "Node \"CNPJ\" not found");
}

// ---- absent elements: the two modes ----------------------------------------

TEST(AbsentElements, AutoCreateAppendsAnEmptyElementAndFindsItAgain) {
  auto doc = LoadXMLData("<doc xmlns=\"" + kBtNs + "\"><party kind=\"x\"><CPF>123</CPF></party></doc>");
  auto root = bt::Getdoc(doc);
  auto party = root->Get_Party();
  EXPECT_EQ(party->Get_CNPJ(), "");
  EXPECT_EQ(party->Get_CPF(), "123");
  EXPECT_EQ(party->Get_CNPJ(), "");
  EXPECT_EQ(root->Get_Versao(), "");
  EXPECT_EQ(doc->Get_XML(), "<doc xmlns=\"" + kBtNs + "\" versao=\"\"><party kind=\"x\"><CPF>123</CPF><CNPJ></CNPJ>"
                            "</party></doc>");
  // An absent group is appended too, and the same object comes back.
  auto a = root->Get_Party();
  EXPECT_EQ(a.get(), party.get());
  EXPECT_EQ(root->Get_Entry()->Get_Count(), 0);
}

TEST(AbsentElements, WithoutAutoCreateReadsFailAndChangeNothing) {
  auto doc = LoadXMLData("<doc xmlns=\"" + kBtNs + "\"><party/></doc>");
  doc->Set_Options(doAttrNull);
  auto root = bt::Getdoc(doc);
  EXPECT_EQ(ErrorOf([&] { root->Get_Name(); }), "Node \"name\" not found");
  EXPECT_EQ(ErrorOf([&] { root->Get_Versao(); }), "Node \"versao\" not found");
  EXPECT_EQ(ErrorOf([&] { root->Get_Party()->Get_CNPJ(); }), "Node \"CNPJ\" not found");
  EXPECT_EQ(ErrorOf([&] { root->Get_ChildNodes()->Get_Node("nope"); }), "Node \"nope\" not found");
  EXPECT_EQ(doc->Get_XML(), "<doc xmlns=\"" + kBtNs + "\"><party/></doc>");
}

TEST(AbsentElements, NfeReaderLeavesTheDocumentUntouched) {
  const std::string text = "<nfeProc xmlns=\"" + kNfeNs + "\" versao=\"4.00\"><NFe><infNFe Id=\"N\"><ide>"
                           "<nNF>1</nNF><serie/></ide></infNFe></NFe></nfeProc>";
  auto doc = LoadXMLData(text);
  const std::string before = doc->Get_XML();
  auto inf = nfe::GetnfeProc(doc)->Get_NFe()->Get_InfNFe();
  EXPECT_EQ(inf->Get_Dest()->Get_CNPJ(), "");
  EXPECT_EQ(inf->Get_Dest()->Get_CPF(), "");
  EXPECT_EQ(inf->Get_Dest()->Get_EnderDest()->Get_UF(), "");
  EXPECT_FALSE(inf->Get_Dest()->Get_Assigned());
  EXPECT_EQ(inf->Get_Ide()->Get_Serie(), "");
  EXPECT_EQ(inf->Get_Versao(), "");
  EXPECT_EQ(inf->Get_Ide()->Get_NFref()->Get_Count(), 0);
  EXPECT_EQ(inf->Get_Transp()->Get_Vol()->Get_Count(), 0);
  EXPECT_EQ(inf->Get_Dest().get(), inf->Get_Dest().get());
  EXPECT_EQ(ErrorOf([&] { inf->Get_Transp()->Get_Vol()->Get_Item(0); }), "List index out of bounds (0)");
  // Reads of a document without the option behave alike.
  doc->Set_Options(0);
  EXPECT_EQ(inf->Get_Cobr()->Get_Fat()->Get_NFat(), "");
  EXPECT_EQ(doc->Get_XML(), before);
}

TEST(AbsentElements, WriteThroughAnEmptyGroupAddsTheMissingChain) {
  auto doc = LoadXMLData("<nfeProc xmlns=\"" + kNfeNs + "\"><NFe><infNFe><ide/></infNFe></NFe></nfeProc>");
  auto inf = nfe::GetnfeProc(doc)->Get_NFe()->Get_InfNFe();
  auto ender = inf->Get_Dest()->Get_EnderDest();
  ender->Set_UF("SP");
  EXPECT_EQ(inf->Get_Dest()->Get_EnderDest()->Get_UF(), "SP");
  EXPECT_TRUE(inf->Get_Dest()->Get_Assigned());
  EXPECT_EQ(doc->Get_XML(), "<nfeProc xmlns=\"" + kNfeNs + "\"><NFe><infNFe><ide/><dest><enderDest><UF>SP</UF>"
                            "</enderDest></dest></infNFe></NFe></nfeProc>");
}

// ---- text rules ----------------------------------------------------------------

TEST(TextMembers, ElementWithChildrenRaisesItsError) {
  auto doc = LoadXMLData("<doc xmlns=\"" + kBtNs + "\"><name><b>x</b></name><note>a<!--c-->b</note></doc>");
  auto root = bt::Getdoc(doc);
  EXPECT_EQ(ErrorOf([&] { root->Get_Name(); }), "Element \"name\" does not contain a single text node");
  EXPECT_EQ(ErrorOf([&] { root->Set_Name("y"); }), "Element \"name\" does not contain a single text node");
  EXPECT_EQ(ErrorOf([&] { root->Get_Note(); }), "Element \"note\" does not contain a single text node");
  auto proc = nfe::GetnfeProc(
      LoadXMLData("<nfeProc xmlns=\"" + kNfeNs + "\"><NFe><infNFe><ide><cUF><x/></cUF></ide></infNFe></NFe></nfeProc>"));
  EXPECT_EQ(ErrorOf([&] { proc->Get_NFe()->Get_InfNFe()->Get_Ide()->Get_CUF(); }),
            "Element \"cUF\" does not contain a single text node");
}

TEST(TextMembers, ValuesComeBackAsWritten) {
  auto root = bt::Getdoc(LoadXMLData("<doc xmlns=\"" + kBtNs + "\"><name>  two  blanks\n</name>"
                                     "<note><![CDATA[<raw> & text]]></note><party><CNPJ/></party></doc>"));
  EXPECT_EQ(root->Get_Name(), "  two  blanks\n");
  EXPECT_EQ(root->Get_Note(), "<raw> & text");
  EXPECT_EQ(root->Get_Party()->Get_CNPJ(), "");
}

TEST(TextMembers, WritesAppendAfterTheLastChildAndAttributesStay) {
  auto doc = LoadXMLData("<doc xmlns=\"" + kBtNs + "\" versao=\"1\"><note>n</note></doc>");
  auto root = bt::Getdoc(doc);
  root->Set_Name("first");
  root->Set_Versao("");
  root->Get_Party()->Set_Kind("k");
  EXPECT_EQ(doc->Get_XML(), "<doc xmlns=\"" + kBtNs + "\" versao=\"\"><note>n</note><name>first</name>"
                            "<party kind=\"k\"/></doc>");
}

// ---- lists --------------------------------------------------------------------

TEST(Lists, ItemsCountAndOutOfBounds) {
  auto root = bt::Getdoc(LoadXMLData("<doc xmlns=\"" + kBtNs + "\"><entry n=\"1\"/><name>x</name><entry n=\"2\"/>"
                                     "<entry xmlns=\"urn:else\" n=\"9\"/><Entry n=\"8\"/></doc>"));
  auto items = root->Get_Entry();
  ASSERT_EQ(items->Get_Count(), 2);
  EXPECT_EQ(items->Get_Item(1)->Get_N(), "2");
  EXPECT_EQ(items.get(), root->Get_Entry().get());
  for (int bad : {2, -1, 100}) {
    EXPECT_EQ(ErrorOf([&] { items->Get_Item(bad); }), "List index out of bounds (" + std::to_string(bad) + ")");
    EXPECT_THROW(items->Get_Item(bad), EListError);
  }
}

TEST(Lists, InsertAtZeroGoesBeforeEveryChild) {
  auto doc = LoadXMLData("<doc xmlns=\"" + kBtNs + "\">\n <name>x</name><entry n=\"1\"/></doc>");
  auto root = bt::Getdoc(doc);
  auto items = root->Get_Entry();
  items->Insert(0)->Set_N("0");
  EXPECT_EQ(items->Get_Count(), 2);
  EXPECT_EQ(items->Get_Item(0)->Get_N(), "0");
  EXPECT_EQ(doc->Get_XML(), "<doc xmlns=\"" + kBtNs + "\"><entry n=\"0\"/>\n <name>x</name><entry n=\"1\"/></doc>");
  // Positions count every child node; past the end is refused.
  items->Insert(4)->Set_N("last");
  items->Add()->Set_N("added");
  EXPECT_EQ(items->Get_Item(3)->Get_N(), "added");
  EXPECT_EQ(ErrorOf([&] { items->Insert(7); }), "Argument out of range");
  EXPECT_EQ(ErrorOf([&] { items->Insert(-2); }), "Argument out of range");
  EXPECT_EQ(items->Get_Count(), 4);
}

TEST(Lists, DeleteClearAndRemove) {
  auto doc = LoadXMLData("<doc xmlns=\"" + kBtNs + "\"><entry n=\"1\"/><entry n=\"2\"/><entry n=\"3\"/><name/></doc>");
  auto items = bt::Getdoc(doc)->Get_Entry();
  items->Delete(1);
  EXPECT_EQ(items->Get_Count(), 2);
  EXPECT_EQ(items->Get_Item(1)->Get_N(), "3");
  EXPECT_EQ(items->Remove(items->Get_Item(0)), 0);
  items->Clear();
  EXPECT_EQ(items->Get_Count(), 0);
  EXPECT_EQ(doc->Get_XML(), "<doc xmlns=\"" + kBtNs + "\"><name/></doc>");
}

TEST(Lists, TextListAndTextItemsReadEmptyDifferently) {
  auto root = bt::Getdoc(LoadXMLData("<doc xmlns=\"" + kBtNs + "\"><entry><tag>A1</tag><tag/><codes kind=\"k\">"
                                     "<code>X</code><code/></codes></entry></doc>"));
  auto item = root->Get_Entry()->Get_Item(0);
  auto tags = item->Get_Tag();
  EXPECT_EQ(tags->Get_Count(), 2);
  EXPECT_EQ(tags->Get_Item(0), "A1");
  EXPECT_EQ(ErrorOf([&] { tags->Get_Item(1); }), "Could not convert variant of type (Null) into type (OleStr)");
  auto codes = item->Get_Codes();
  EXPECT_EQ(codes->Get_Kind(), "k");
  EXPECT_EQ(codes->Get_Count(), 2);
  EXPECT_EQ(codes->Get_Code(0), "X");
  EXPECT_EQ(codes->Get_Code(1), "");
  auto added = codes->Add("Z");
  EXPECT_EQ(added->Get_Text(), "Z");
  EXPECT_EQ(codes->Insert(0, "W")->Get_Text(), "W");
  EXPECT_EQ(codes->Get_Code(0), "W");
  EXPECT_EQ(tags->Add("B2")->Get_NodeName(), "tag");
  EXPECT_EQ(tags->Get_Item(2), "B2");
}

TEST(Lists, CollectionWithoutItemTagRefusesToAdd) {
  auto root = bt::Getdoc(NewXMLDocument());
  auto list = dynamic_cast<TXMLNode*>(root.get())->CreateCollection(nullptr, nullptr, "");
  EXPECT_EQ(ErrorOf([&] { list->Get_Count(); }), "");
  struct Probe : TXMLNodeCollection {
    using TXMLNodeCollection::AddItem;
  };
  EXPECT_EQ(ErrorOf([&] { static_cast<Probe*>(list)->AddItem(-1); }), "ItemTag property is not initialized");
}

// ---- registrations and casts ---------------------------------------------------

TEST(Registrations, ReRegisteringATagReplacesItsClass) {
  auto doc = LoadXMLData("<doc xmlns=\"" + kBtNs + "\"><party kind=\"p\"/></doc>");
  auto root = bt::Getdoc(doc);
  EXPECT_NE(Supports<bt::IXMLParty>(root->Get_ChildNodes()->FindNode("party")), nullptr);
  dynamic_cast<TXMLNode*>(root.get())->RegisterChildNode("party", &MakeNode<bt::TXMLEntry>);
  auto party = root->Get_ChildNodes()->FindNode("party");
  EXPECT_EQ(Supports<bt::IXMLParty>(party), nullptr);
  EXPECT_NE(Supports<bt::IXMLEntry>(party), nullptr);
  EXPECT_EQ(ErrorOf([&] { root->Get_Party(); }), "Interface not supported");
}

TEST(Registrations, GenericNodeOperationsWorkOnTypedNodes) {
  auto proc = nfe::GetnfeProc(LoadXMLData(
      "<nfeProc xmlns=\"" + kNfeNs + "\"><NFe><infNFe><cobr><dup><nDup>1</nDup></dup><dup><nDup>2</nDup></dup>"
      "<dup><nDup>3</nDup></dup></cobr></infNFe></NFe></nfeProc>"));
  auto cobr = proc->Get_NFe()->Get_InfNFe()->Get_Cobr();
  std::string seen;
  for (auto n = cobr->Get_ChildNodes()->FindNode("dup"); n; n = n->NextSibling())
    if (n->Get_NodeName() == "dup") seen += n->Get_ChildValue("nDup");
  EXPECT_EQ(seen, "123");
  EXPECT_EQ(cobr->Get_Dup()->Get_NDup(), "1");
  EXPECT_EQ(cobr->Get_ChildNodes()->Get_Count(), 3);
  EXPECT_EQ(cobr->Get_ParentNode()->Get_NodeName(), "infNFe");
  EXPECT_EQ(cobr->Get_ChildNodes()->FindNode("fat"), nullptr);
}

}  // namespace
