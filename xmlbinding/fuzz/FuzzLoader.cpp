// Fuzz target of the loader and the NF-e 4.00 reader: any input must end in a
// result or in one of the runtime's errors, never in a crash.
// libFuzzer: see README.md. Without libFuzzer the asan test binary replays
// the corpus through the same function.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "xmlbinding/procNFe_v400.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace procNFe_v400;
  try {
    auto doc = xmlbinding::LoadXMLData(std::string_view(reinterpret_cast<const char*>(data), size));
    auto proc = GetnfeProc(doc);
    auto inf = proc->Get_NFe()->Get_InfNFe();
    (void)inf->Get_Id();
    (void)inf->Get_Ide()->Get_NNF();
    (void)inf->Get_Dest()->Get_CNPJ();
    auto det = inf->Get_Det();
    for (int i = 0; i < det->Get_Count(); ++i) {
      auto item = det->Get_Item(i);
      (void)item->Get_Prod()->Get_VProd();
      (void)item->Get_Imposto()->Get_ICMS()->Get_ICMS00()->Get_VBC();
      auto nve = item->Get_Prod()->Get_NVE();
      for (int k = 0; k < nve->Get_Count(); ++k) {
        try {
          (void)nve->Get_Item(k);
        } catch (const xmlbinding::Exception&) {
        }
      }
    }
    auto vol = inf->Get_Transp()->Get_Vol();
    for (int i = 0; i < vol->Get_Count(); ++i) (void)vol->Get_Item(i)->Get_Lacres()->Get_Count();
    (void)proc->Get_ProtNFe()->Get_InfProt()->Get_ChNFe();
    Walk(doc->Get_DocumentElement(), 0);
    // Writes through present and absent groups, and list edits.
    try {
      inf->Get_Ide()->Set_NNF("1");
      inf->Get_Dest()->Get_EnderDest()->Set_UF("SP");
      det->Insert(0)->Get_Prod()->Get_NVE()->Add("AA0001");
      if (det->Get_Count() > 1) det->Delete(1);
      auto sig = proc->Get_NFe()->Get_Signature()->Get_SignedInfo()->Get_Reference()->Get_Transforms();
      sig->Add()->Add("xpath");
      (void)sig->Get_Transform(0)->Get_XPath(0);
    } catch (const xmlbinding::Exception&) {
    }
    (void)doc->Get_XML();
  } catch (const xmlbinding::Exception&) {
  }
  return 0;
}
