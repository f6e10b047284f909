// Loading and walking a 500-item NF-e through the typed reader, against a bare
// pugixml parse of the same bytes.
//   talvo_xmlbinding_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "xmlbinding/procNFe_v400.h"

namespace {

using namespace procNFe_v400;

// The two-item fixture with its first item repeated up to 500 items.
const std::string& Document500() {
  static const std::string text = [] {
    std::ifstream in(XMLBINDING_FIXTURES "/procNFe_two_items.xml", std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string s = ss.str();
    size_t a = s.find("<det nItem=\"1\">");
    size_t b = s.find("<det nItem=\"2\">");
    std::string item = s.substr(a, b - a);
    std::string items;
    for (int i = 1; i <= 499; ++i) {
      std::string copy = item;
      copy.replace(copy.find("\"1\""), 3, "\"" + std::to_string(i) + "\"");
      items += copy;
    }
    s.replace(a, b - a, items);
    size_t c = s.find("<det nItem=\"2\">");
    s.replace(c, 15, "<det nItem=\"500\">");
    return s;
  }();
  return text;
}

size_t Add(size_t acc, const std::string& s) { return acc + s.size(); }

size_t WalkTyped(const IXMLTNfeProcPtr& proc) {
  size_t n = 0;
  auto inf = proc->Get_NFe()->Get_InfNFe();
  n = Add(n, inf->Get_Id());
  auto ide = inf->Get_Ide();
  for (auto s : {ide->Get_CUF(), ide->Get_CNF(), ide->Get_NatOp(), ide->Get_Mod(), ide->Get_Serie(), ide->Get_NNF(),
                 ide->Get_DhEmi(), ide->Get_TpNF(), ide->Get_CMunFG(), ide->Get_TpAmb()})
    n = Add(n, s);
  auto emit = inf->Get_Emit();
  n = Add(n, emit->Get_CNPJ() + emit->Get_XNome() + emit->Get_EnderEmit()->Get_UF() + emit->Get_IE());
  auto dest = inf->Get_Dest();
  n = Add(n, dest->Get_CNPJ() + dest->Get_CPF() + dest->Get_XNome() + dest->Get_EnderDest()->Get_CMun());
  auto det = inf->Get_Det();
  for (int i = 0, c = det->Get_Count(); i < c; ++i) {
    auto item = det->Get_Item(i);
    n = Add(n, item->Get_NItem());
    auto p = item->Get_Prod();
    for (auto s : {p->Get_CProd(), p->Get_CEAN(), p->Get_XProd(), p->Get_NCM(), p->Get_CFOP(), p->Get_UCom(),
                   p->Get_QCom(), p->Get_VUnCom(), p->Get_VProd(), p->Get_CEANTrib(), p->Get_UTrib(), p->Get_QTrib(),
                   p->Get_VUnTrib(), p->Get_VFrete(), p->Get_VDesc(), p->Get_VOutro(), p->Get_IndTot()})
      n = Add(n, s);
    auto nve = p->Get_NVE();
    for (int k = 0; k < nve->Get_Count(); ++k) n = Add(n, nve->Get_Item(k));
    auto rastro = p->Get_Rastro();
    for (int k = 0; k < rastro->Get_Count(); ++k) n = Add(n, rastro->Get_Item(k)->Get_NLote());
    auto imp = item->Get_Imposto();
    n = Add(n, imp->Get_VTotTrib());
    auto icms = imp->Get_ICMS();
    auto i00 = icms->Get_ICMS00();
    for (auto s : {i00->Get_Orig(), i00->Get_CST(), i00->Get_ModBC(), i00->Get_VBC(), i00->Get_PICMS(),
                   i00->Get_VICMS()})
      n = Add(n, s);
    n = Add(n, icms->Get_ICMS20()->Get_CST() + icms->Get_ICMSSN102()->Get_CSOSN());
    auto ipi = imp->Get_IPI();
    n = Add(n, ipi->Get_CEnq() + ipi->Get_IPITrib()->Get_CST() + ipi->Get_IPITrib()->Get_VBC() +
                   ipi->Get_IPITrib()->Get_PIPI() + ipi->Get_IPITrib()->Get_VIPI() + ipi->Get_IPINT()->Get_CST());
    auto pis = imp->Get_PIS()->Get_PISAliq();
    n = Add(n, pis->Get_CST() + pis->Get_VBC() + pis->Get_PPIS() + pis->Get_VPIS());
    auto cof = imp->Get_COFINS()->Get_COFINSAliq();
    n = Add(n, cof->Get_CST() + cof->Get_VBC() + cof->Get_PCOFINS() + cof->Get_VCOFINS());
    auto devol = item->Get_ImpostoDevol();
    n = Add(n, devol->Get_PDevol() + devol->Get_IPI()->Get_VIPIDevol() + item->Get_InfAdProd());
  }
  auto tot = inf->Get_Total()->Get_ICMSTot();
  for (auto s : {tot->Get_VBC(), tot->Get_VICMS(), tot->Get_VProd(), tot->Get_VFrete(), tot->Get_VDesc(),
                 tot->Get_VIPI(), tot->Get_VPIS(), tot->Get_VCOFINS(), tot->Get_VOutro(), tot->Get_VNF()})
    n = Add(n, s);
  auto transp = inf->Get_Transp();
  n = Add(n, transp->Get_ModFrete() + transp->Get_Transporta()->Get_UF() + transp->Get_VeicTransp()->Get_Placa());
  auto vol = transp->Get_Vol();
  for (int k = 0; k < vol->Get_Count(); ++k) {
    auto v = vol->Get_Item(k);
    n = Add(n, v->Get_Esp() + v->Get_PesoL() + v->Get_PesoB());
    auto lacres = v->Get_Lacres();
    for (int j = 0; j < lacres->Get_Count(); ++j) n = Add(n, lacres->Get_Item(j)->Get_NLacre());
  }
  n = Add(n, inf->Get_Cobr()->Get_Fat()->Get_VLiq() + inf->Get_Pag()->Get_DetPag()->Get_VPag());
  auto prot = proc->Get_ProtNFe()->Get_InfProt();
  n = Add(n, prot->Get_ChNFe() + prot->Get_NProt() + prot->Get_CStat());
  return n;
}

void BM_PugixmlParse(benchmark::State& state) {
  const std::string& text = Document500();
  for (auto _ : state) {
    pugi::xml_document doc;
    auto r = doc.load_buffer(text.data(), text.size(), pugi::parse_full | pugi::parse_ws_pcdata);
    benchmark::DoNotOptimize(r.status);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PugixmlParse)->Unit(benchmark::kMillisecond);

void BM_LoadOnly(benchmark::State& state) {
  const std::string& text = Document500();
  for (auto _ : state) {
    auto proc = GetnfeProc(xmlbinding::LoadXMLData(text));
    benchmark::DoNotOptimize(proc.get());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadOnly)->Unit(benchmark::kMillisecond);

void BM_LoadAndWalk500Items(benchmark::State& state) {
  const std::string& text = Document500();
  size_t n = 0;
  for (auto _ : state) {
    auto proc = GetnfeProc(xmlbinding::LoadXMLData(text));
    n += WalkTyped(proc);
  }
  benchmark::DoNotOptimize(n);
  state.SetItemsProcessed(state.iterations());  // documents per second
}
BENCHMARK(BM_LoadAndWalk500Items)->Unit(benchmark::kMillisecond);

// Every element and attribute of the tree through the generic node operations.
size_t WalkGeneric(const xmlbinding::IXMLNodePtr& node) {
  size_t n = 0;
  auto attrs = node->Get_AttributeNodes();
  for (int i = 0, c = attrs->Get_Count(); i < c; ++i) n += attrs->Get(i)->Get_Text().size();
  if (node->Get_IsTextElement()) return n + node->Get_Text().size();
  auto children = node->Get_ChildNodes();
  for (int i = 0, c = children->Get_Count(); i < c; ++i) {
    auto child = children->Get(i);
    if (child->Get_NodeType() == xmlbinding::ntElement) n += WalkGeneric(child);
  }
  return n;
}

void BM_LoadAndWalkEveryNode(benchmark::State& state) {
  const std::string& text = Document500();
  size_t n = 0;
  for (auto _ : state) {
    auto doc = xmlbinding::LoadXMLData(text);
    GetnfeProc(doc);
    n += WalkGeneric(doc->Get_DocumentElement());
  }
  benchmark::DoNotOptimize(n);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadAndWalkEveryNode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
