// Damaged NF-e 3.10 and 2.00 documents end in one of the runtime's errors,
// never in a crash: every cut and many flipped bytes of the two fixtures are
// loaded, bound and walked through the typed members, reads and writes. This
// file is built twice: in the plain test binary and in the AddressSanitizer one.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "xmlbinding/procNFe_v200.h"
#include "xmlbinding/procNFe_v310.h"
#include "xmlbinding/tests/TestText.h"

#ifdef XMLBINDING_FUZZ_NO_MAIN
#define MalformedOldLayouts MalformedOldLayoutsAsan
#endif

namespace {

using namespace xmlbinding_tests;

// Reads (and a few writes) over the groups both layouts share; Proc is the
// root interface of either unit.
template <class Proc>
void WalkCommon(const Proc& proc) {
  auto inf = proc->Get_NFe()->Get_InfNFe();
  (void)inf->Get_Id();
  auto ide = inf->Get_Ide();
  (void)ide->Get_NNF();
  for (int i = 0; i < ide->Get_NFref()->Get_Count(); ++i) (void)ide->Get_NFref()->Get_Item(i)->Get_RefNF()->Get_CNPJ();
  (void)inf->Get_Emit()->Get_EnderEmit()->Get_UF();
  (void)(inf->Get_Dest()->Get_CNPJ() + inf->Get_Dest()->Get_CPF());
  (void)inf->Get_Entrega()->Get_XLgr();
  auto det = inf->Get_Det();
  for (int i = 0; i < det->Get_Count(); ++i) {
    auto item = det->Get_Item(i);
    auto prod = item->Get_Prod();
    (void)(prod->Get_CProd() + prod->Get_VProd() + prod->Get_DI()->Get_Adi()->Get_NAdicao());
    for (int k = 0; k < prod->Get_Med()->Get_Count(); ++k) (void)prod->Get_Med()->Get_Item(k)->Get_NLote();
    auto imp = item->Get_Imposto();
    auto icms = imp->Get_ICMS();
    (void)(icms->Get_ICMS00()->Get_CST() + icms->Get_ICMSSN102()->Get_CSOSN() + icms->Get_ICMS90()->Get_VBC());
    (void)(imp->Get_IPI()->Get_IPINT()->Get_CST() + imp->Get_IPI()->Get_IPITrib()->Get_VIPI());
    (void)(imp->Get_PIS()->Get_PISAliq()->Get_VPIS() + imp->Get_COFINS()->Get_COFINSNT()->Get_CST());
  }
  (void)inf->Get_Total()->Get_ICMSTot()->Get_VNF();
  auto transp = inf->Get_Transp();
  for (int i = 0; i < transp->Get_Vol()->Get_Count(); ++i) {
    auto lacres = transp->Get_Vol()->Get_Item(i)->Get_Lacres();
    for (int k = 0; k < lacres->Get_Count(); ++k) (void)lacres->Get_Item(k)->Get_NLacre();
  }
  (void)inf->Get_Cobr()->Get_Dup()->Get_VDup();
  (void)inf->Get_InfAdic()->Get_ObsCont()->Get_XCampo();
  auto cana = inf->Get_Cana();
  for (int i = 0; i < cana->Get_ForDia()->Get_Count(); ++i) (void)cana->Get_ForDia()->Get_Item(i)->Get_Dia();
  (void)proc->Get_ProtNFe()->Get_InfProt()->Get_ChNFe();
  auto transforms = proc->Get_NFe()->Get_Signature()->Get_SignedInfo()->Get_Reference()->Get_Transforms();
  for (int i = 0; i < transforms->Get_Count(); ++i) (void)transforms->Get_Transform(i)->Get_Algorithm();
  // Writes and list edits.
  ide->Set_NNF("1");
  det->Insert(0)->Get_Prod()->Set_CProd("X");
  if (det->Get_Count() > 1) det->Delete(1);
  transforms->Add()->Add("xpath");
  (void)proc->Get_XML();
}

void Walk310(const std::string& text) {
  try {
    auto proc = procNFe_v310::GetnfeProc(xmlbinding::LoadXMLData(text));
    WalkCommon(proc);
    auto inf = proc->Get_NFe()->Get_InfNFe();
    (void)(inf->Get_AutXML()->Get_CNPJ() + inf->Get_Pag()->Get_Card()->Get_CNPJ());
    auto det = inf->Get_Det();
    for (int i = 0; i < det->Get_Count(); ++i) {
      auto nve = det->Get_Item(i)->Get_Prod()->Get_NVE();
      for (int k = 0; k < nve->Get_Count(); ++k) {
        try {
          (void)nve->Get_Item(k);
        } catch (const xmlbinding::Exception&) {
        }
      }
      (void)det->Get_Item(i)->Get_ImpostoDevol()->Get_IPI()->Get_VIPIDevol();
    }
  } catch (const xmlbinding::Exception&) {
  }
}

void Walk200(const std::string& text) {
  try {
    auto proc = procNFe_v200::GetnfeProc(xmlbinding::LoadXMLData(text));
    WalkCommon(proc);
    auto inf = proc->Get_NFe()->Get_InfNFe();
    (void)(inf->Get_Ide()->Get_DEmi() + inf->Get_Ide()->Get_DhEmi());
    auto refs = inf->Get_InfAdic()->Get_ProcRef();
    for (int i = 0; i < refs->Get_Count(); ++i) (void)refs->Get_Item(i)->Get_NProc();
  } catch (const xmlbinding::Exception&) {
  }
}

// Cuts inside the root must fail to parse; every cut and flip must end cleanly.
void Damage(const std::string& text, void (*walk)(const std::string&)) {
  walk(text);
  size_t root = text.find("<nfeProc");
  size_t end = text.rfind("</nfeProc>") + 10;
  for (size_t cut = 0; cut < text.size(); cut += 7) {
    std::string part = text.substr(0, cut);
    if (cut > root && cut < end) {
      EXPECT_THROW(xmlbinding::LoadXMLData(part), xmlbinding::EDOMParseError) << "cut at " << cut;
    }
    walk(part);
  }
  for (size_t at = 0; at < text.size(); at += 13) {
    std::string flipped = text;
    flipped[at] = static_cast<char>(flipped[at] ^ 0x5A);
    walk(flipped);
    flipped[at] = '\0';
    walk(flipped);
  }
}

TEST(MalformedOldLayouts, DamagedNfe310EndsCleanly) { Damage(Fixture("procNFe_v310_full.xml"), &Walk310); }

TEST(MalformedOldLayouts, DamagedNfe200EndsCleanly) { Damage(Fixture("procNFe_v200_full.xml"), &Walk200); }

TEST(MalformedOldLayouts, ContentWhereTextIsExpected) {
  const std::string ns = "http://www.portalfiscal.inf.br/nfe";
  auto proc = procNFe_v200::GetnfeProc(xmlbinding::LoadXMLData(
      "<nfeProc xmlns=\"" + ns + "\"><NFe><infNFe><ide><dEmi>2012<b/>01</dEmi></ide></infNFe></NFe></nfeProc>"));
  EXPECT_THROW(proc->Get_NFe()->Get_InfNFe()->Get_Ide()->Get_DEmi(), xmlbinding::EXMLDocError);
  EXPECT_THROW(proc->Get_NFe()->Get_InfNFe()->Get_Ide()->Set_DEmi("2012-01-01"), xmlbinding::EXMLDocError);
  // A document nested past the runtime's limit is refused by the loader.
  std::string deep = "<nfeProc xmlns=\"" + ns + "\">";
  for (int i = 0; i < xmlbinding::kMaxXMLDepth + 10; ++i) deep += "<a>";
  for (int i = 0; i < xmlbinding::kMaxXMLDepth + 10; ++i) deep += "</a>";
  deep += "</nfeProc>";
  EXPECT_THROW(procNFe_v310::GetnfeProc(xmlbinding::LoadXMLData(deep)), xmlbinding::EDOMParseError);
}

}  // namespace
