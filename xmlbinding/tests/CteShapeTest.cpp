// Shape of the CT-e readers: the operation count of every interface, and the
// member order of every class held against documents of each layout. No
// CT-e schema is at hand, so the documents stand in for it: every element
// of a fixture must be a member of its class, members must occur in member
// order, and together the fixtures must carry every member.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "xmlbinding/procCTe_v104.h"
#include "xmlbinding/procCTe_v200.h"

namespace {

using xmlbinding::ClassMeta;
using xmlbinding::MemberKind;

const char* kCteNs = "http://www.portalfiscal.inf.br/cte";

struct Unit {
  const ClassMeta* classes;
  int count;
  const ClassMeta* Find(const std::string& name) const {
    for (int i = 0; i < count; ++i)
      if (name == classes[i].name) return &classes[i];
    return nullptr;
  }
};
const Unit kV104{procCTe_v104::kClassMeta, procCTe_v104::kClassMetaCount};
const Unit kV200{procCTe_v200::kClassMeta, procCTe_v200::kClassMetaCount};

void ExpectOperationCounts(const Unit& unit, const std::map<std::string, int>& expected, int lists) {
  int listClasses = 0;
  for (int i = 0; i < unit.count; ++i) {
    const ClassMeta& c = unit.classes[i];
    SCOPED_TRACE(c.name);
    if (c.isList) {
      ++listClasses;
      EXPECT_EQ(c.ownOperations, 3);  // Add, Insert, Item
      continue;
    }
    auto it = expected.find(c.name);
    ASSERT_NE(it, expected.end()) << "class without an expected count";
    EXPECT_EQ(c.ownOperations, it->second);
  }
  EXPECT_EQ(listClasses, lists);
  EXPECT_EQ(unit.count - listClasses, static_cast<int>(expected.size()));
}

// Interfaces shared in shape by both layouts.
std::map<std::string, int> CommonCounts() {
  return {{"CteProc", 4}, {"TCTe", 2}, {"Ide", 66}, {"Toma03", 2}, {"Toma4", 17}, {"TEndereco", 20},
          {"Compl", 16}, {"Fluxo", 7}, {"Pass", 2}, {"Entrega", 6}, {"SemData", 2}, {"ComData", 4},
          {"NoPeriodo", 6}, {"SemHora", 2}, {"ComHora", 4}, {"NoInter", 6}, {"ObsCont", 4}, {"ObsFisco", 4},
          {"Emit", 9}, {"TEndeEmi", 18}, {"TEndReEnt", 20}, {"Exped", 13}, {"Receb", 13}, {"Dest", 16},
          {"VPrest", 5}, {"Comp", 4}, {"Imp", 5}, {"TImp", 7}, {"ICMS00", 8}, {"ICMS20", 10}, {"ICMS45", 2},
          {"ICMS60", 10}, {"ICMS90", 12}, {"ICMSOutraUF", 10}, {"ICMSSN", 2},
          {"InfCTeNorm", 9}, {"InfCarga", 7}, {"InfQ", 6},
          {"DocAnt", 3}, {"EmiDocAnt", 11}, {"IdDocAnt", 2}, {"IdDocAntPap", 10}, {"IdDocAntEle", 2},
          {"Seg", 10}, {"InfModal", 2}, {"Peri", 14}, {"VeicNovos", 12},
          {"Cobr", 2}, {"Fat", 8}, {"Dup", 6}, {"InfCteSub", 4}, {"TomaICMS", 5}, {"TomaNaoICMS", 2},
          {"InfCteAnu", 4},
          {"SignatureType", 5}, {"SignedInfoType", 5}, {"CanonicalizationMethod", 2}, {"SignatureMethod", 2},
          {"ReferenceType", 10}, {"TransformsType", 3}, {"TransformType", 5}, {"DigestMethod", 2},
          {"SignatureValueType", 2}, {"KeyInfoType", 3}, {"X509DataType", 2}, {"TProtCTe", 4}, {"InfProt", 18}};
}

TEST(CteShape, OperationCountsOfLayout104) {
  auto counts = CommonCounts();
  counts.insert({{"InfCte", 16}, {"Rem", 18}, {"InfNF", 31}, {"InfNFe", 4}, {"InfOutros", 10},
                 {"ContQt", 5}, {"LacContQt", 2}, {"RefNF", 14},
                 {"InfCteComp", 4}, {"VPresComp", 3}, {"CompComp", 4}, {"ImpComp", 5}});
  ExpectOperationCounts(kV104, counts, 16);
  EXPECT_EQ(kV104.count, 95);
}

TEST(CteShape, OperationCountsOfLayout200) {
  auto counts = CommonCounts();
  counts.insert({{"InfCte", 17}, {"Rem", 16}, {"InfDoc", 3}, {"InfNF", 34}, {"InfNFe", 8}, {"InfOutros", 14},
                 {"TUnidadeTransp", 8}, {"TUnidCarga", 7}, {"LacUnidTransp", 2}, {"LacUnidCarga", 2},
                 {"RefNF", 16}, {"InfCteComp", 2}, {"AutXML", 4}});
  ExpectOperationCounts(kV200, counts, 17);
  EXPECT_EQ(kV200.count, 97);
}

// The collections whose own operations do not follow the Add, Insert, Item
// of the lists: the item accessor comes first (after the attributes).
TEST(CteShape, ElementCollectionsPutTheItemAccessorFirst) {
  for (const Unit* u : {&kV104, &kV200}) {
    auto docAnt = u->Find("DocAnt");
    ASSERT_NE(docAnt, nullptr);
    ASSERT_EQ(docAnt->memberCount, 1);
    EXPECT_EQ(docAnt->members[0].kind, MemberKind::Items);
    EXPECT_STREQ(docAnt->members[0].name, "emiDocAnt");
    auto transform = u->Find("TransformType");
    ASSERT_NE(transform, nullptr);
    ASSERT_EQ(transform->memberCount, 2);
    EXPECT_STREQ(transform->members[0].name, "Algorithm");
    EXPECT_EQ(transform->members[1].kind, MemberKind::TextItems);
    EXPECT_STREQ(transform->members[1].name, "XPath");
  }
}

// ---- member order against documents --------------------------------------

const char* Local(const char* name) {
  const char* c = std::strchr(name, ':');
  return c ? c + 1 : name;
}
// An element that declares another namespace is not reached by name.
bool Foreign(pugi::xml_node el) {
  auto ns = el.attribute("xmlns");
  return ns && std::strcmp(ns.value(), kCteNs) != 0;
}

bool HasElementChild(pugi::xml_node n) {
  for (auto k : n.children())
    if (k.type() == pugi::node_element) return true;
  return false;
}

class OrderWalker {
 public:
  explicit OrderWalker(const Unit& unit) : unit_(unit) {}

  void Walk(const std::string& className, pugi::xml_node el, const std::string& path) {
    const ClassMeta* c = unit_.Find(className);
    ASSERT_NE(c, nullptr) << className;
    std::vector<pugi::xml_node> kids;
    for (auto k : el.children())
      if (k.type() == pugi::node_element && !Foreign(k)) kids.push_back(k);
    std::vector<bool> claimed(kids.size(), false);
    int lastEnd = -1;
    std::string lastName;
    for (int m = 0; m < c->memberCount; ++m) {
      const auto& mm = c->members[m];
      std::string key = std::string(c->name) + "." + mm.name;
      if (mm.kind == MemberKind::Attribute) {
        if (el.attribute(mm.name)) seen_.insert(key);
        continue;
      }
      std::vector<size_t> at;
      for (size_t k = 0; k < kids.size(); ++k)
        if (std::strcmp(Local(kids[k].name()), mm.name) == 0) at.push_back(k);
      if (at.empty()) continue;
      seen_.insert(key);
      for (size_t k : at) claimed[k] = true;
      EXPECT_GT(static_cast<int>(at.front()), lastEnd)
          << path << ": " << key << " stands before " << lastName << " in the document";
      lastEnd = static_cast<int>(at.back());
      lastName = mm.name;
      switch (mm.kind) {
        case MemberKind::Text:
        case MemberKind::TextList:
        case MemberKind::TextItems:
          for (size_t k : at) EXPECT_FALSE(HasElementChild(kids[k])) << path << "/" << mm.name << " holds elements";
          break;
        case MemberKind::Node:  // typed reads reach the first only
          Walk(mm.type, kids[at.front()], path + "/" + mm.name);
          break;
        case MemberKind::List:
        case MemberKind::Items:
          for (size_t k : at) Walk(mm.type, kids[k], path + "/" + mm.name);
          break;
        default:
          break;
      }
    }
    if (std::string(c->name) == "InfModal") return;  // the modal group stays generic
    for (size_t k = 0; k < kids.size(); ++k)
      EXPECT_TRUE(claimed[k]) << path << "/" << kids[k].name() << " is no member of " << c->name;
  }

  void WalkFile(const std::string& file) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((std::string(XMLBINDING_FIXTURES) + "/" + file).c_str())) << file;
    SCOPED_TRACE(file);
    Walk("CteProc", doc.document_element(), "cteProc");
  }

  std::set<std::string> Unseen() const {
    std::set<std::string> out;
    for (int i = 0; i < unit_.count; ++i) {
      const ClassMeta& c = unit_.classes[i];
      for (int m = 0; m < c.memberCount; ++m) {
        std::string key = std::string(c.name) + "." + c.members[m].name;
        if (!seen_.count(key)) out.insert(key);
      }
    }
    return out;
  }

 private:
  const Unit& unit_;
  std::set<std::string> seen_;
};

TEST(CteShape, Layout104MembersStandInDocumentOrderAndAllOccur) {
  OrderWalker w(kV104);
  w.WalkFile("procCTe_v104.xml");
  w.WalkFile("procCTe_v104_alternatives.xml");
  EXPECT_EQ(w.Unseen(), std::set<std::string>{});
}

TEST(CteShape, Layout200MembersStandInDocumentOrderAndAllOccur) {
  OrderWalker w(kV200);
  w.WalkFile("procCTe_v200.xml");
  w.WalkFile("procCTe_v200_alternatives.xml");
  EXPECT_EQ(w.Unseen(), std::set<std::string>{});
}

}  // namespace
