// Fuzz target of the loader and the CT-e readers (1.04 and 2.00): any input
// must end in a result or in one of the runtime's errors, never in a crash.
// Reads create absent elements here (the importer's setting), so a walk also
// grows the document it reads. libFuzzer: see README.md; without libFuzzer
// the CT-e asan test binary replays fuzz/corpus-cte through this function.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "xmlbinding/procCTe_v104.h"
#include "xmlbinding/procCTe_v200.h"

namespace {

void Walk(const xmlbinding::IXMLNodePtr& node, int depth) {
  if (!node || depth > xmlbinding::kMaxXMLDepth + 1) return;
  try {
    (void)node->Get_Text();
  } catch (const xmlbinding::Exception&) {
  }
  auto children = node->Get_ChildNodes();
  for (int i = 0, n = children->Get_Count(); i < n; ++i) Walk(children->Get(i), depth + 1);
}

template <class T>
void Guard(T&& step) {
  try {
    step();
  } catch (const xmlbinding::Exception&) {
  }
}

void Cte104(std::string_view text) {
  using namespace procCTe_v104;
  auto doc = xmlbinding::LoadXMLData(text);
  auto proc = GetcteProc(doc);
  auto inf = proc->Get_CTe()->Get_InfCte();
  Guard([&] { (void)inf->Get_Ide()->Get_Toma03()->Get_Toma(); });
  Guard([&] { (void)inf->Get_Ide()->Get_Toma4()->Get_EnderToma()->Get_XMun(); });
  Guard([&] {
    auto rem = inf->Get_Rem();
    for (int i = 0; i < rem->Get_InfNFe()->Get_Count(); ++i) (void)rem->Get_InfNFe()->Get_Item(i)->Get_Chave();
    for (int i = 0; i < rem->Get_InfNF()->Get_Count(); ++i) (void)rem->Get_InfNF()->Get_Item(i)->Get_LocRet()->Get_CNPJ();
  });
  Guard([&] {
    auto comp = inf->Get_VPrest()->Get_Comp();
    for (int i = 0; i < comp->Get_Count(); ++i) (void)comp->Get_Item(i)->Get_VComp();
  });
  Guard([&] { (void)inf->Get_Imp()->Get_ICMS()->Get_ICMS20()->Get_CST(); });
  Guard([&] {
    auto docAnt = inf->Get_InfCTeNorm()->Get_DocAnt();
    for (int i = 0; i < docAnt->Get_Count(); ++i) {
      auto ids = docAnt->Get_EmiDocAnt(i)->Get_IdDocAnt();
      for (int k = 0; k < ids->Get_Count(); ++k) (void)ids->Get_Item(k)->Get_IdDocAntEle()->Get_Count();
    }
    docAnt->Insert(0)->Set_CNPJ("1");
  });
  Guard([&] { (void)inf->Get_InfCteComp()->Get_ImpComp()->Get_ICMSComp()->Get_ICMS00()->Get_VBC(); });
  Guard([&] {
    auto transforms = proc->Get_CTe()->Get_Signature()->Get_SignedInfo()->Get_Reference()->Get_Transforms();
    for (int i = 0; i < transforms->Get_Count(); ++i) {
      auto t = transforms->Get_Transform(i);
      for (int k = 0; k < t->Get_Count(); ++k) (void)t->Get_XPath(k);
    }
    transforms->Add()->Insert(0, "xpath");
  });
  Guard([&] { (void)proc->Get_ProtCTe()->Get_InfProt()->Get_NProt(); });
  Walk(doc->Get_DocumentElement(), 0);
  (void)doc->Get_XML();
}

void Cte200(std::string_view text) {
  using namespace procCTe_v200;
  auto doc = xmlbinding::LoadXMLData(text);
  doc->Set_Options(doc->Get_Options() & ~xmlbinding::doNodeAutoCreate);  // reads that fail instead
  auto proc = GetcteProc(doc);
  Guard([&] {
    auto inf = proc->Get_CTe()->Get_InfCte();
    (void)inf->Get_Ide()->Get_NCT();
    auto infDoc = inf->Get_InfCTeNorm()->Get_InfDoc();
    auto nf = infDoc->Get_InfNF();
    for (int i = 0; i < nf->Get_Count(); ++i) {
      auto tu = nf->Get_Item(i)->Get_InfUnidTransp();
      for (int k = 0; k < tu->Get_Count(); ++k) {
        auto cargo = tu->Get_Item(k)->Get_InfUnidCarga();
        for (int m = 0; m < cargo->Get_Count(); ++m) (void)cargo->Get_Item(m)->Get_LacUnidCarga()->Get_Count();
        if (cargo->Get_Count() > 0) cargo->Delete(0);
      }
    }
  });
  doc->Set_Options(doc->Get_Options() | xmlbinding::doNodeAutoCreate);
  Guard([&] {
    auto inf = proc->Get_CTe()->Get_InfCte();
    (void)inf->Get_Imp()->Get_ICMS()->Get_ICMS00()->Get_CST();
    auto nfe = inf->Get_InfCTeNorm()->Get_InfDoc()->Get_InfNFe();
    for (int i = 0; i < nfe->Get_Count(); ++i) (void)nfe->Get_Item(i)->Get_Chave();
    nfe->Add()->Get_InfUnidTransp()->Add()->Get_LacUnidTransp()->Add()->Set_NLacre("L");
    inf->Get_AutXML()->Set_CPF("1");
  });
  Walk(doc->Get_DocumentElement(), 0);
  (void)doc->Get_XML();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Guard([&] { Cte104(text); });
  Guard([&] { Cte200(text); });
  return 0;
}
