// A supplier's NF-e 4.00 of 500 items loaded into the XML import model (the received bytes kept, the
// document bound, the load of the screen, and one item row per det with the supplier's side, as the
// category step posts them) against the bare reader: parse, bind and walk of the same item values.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/bench/MensagensContadas.h"
#include "xmlbinding/procNFe_v400.h"
#include "purchases/bench/EmpresaDoBench.h"
#include "purchases/bench/SessaoDaCorrida.h"

namespace {

using compras_bench::Sessao;

// Two benchmarks read the same generated invoice text, so the gap between their times is what the
// model, its grid and its session add to plain reading. Nfe500 builds the text before either
// timing loop starts. Only the Layer one calls Base, whose session gives the model its Database1;
// the Raw one needs no database. Each iteration starts from an empty model or vector, and the row
// count is checked after the loop, so lost items end as an error and not as a good time.
constexpr int kItens = 500;

std::string Nfe500() {
  // The totals are literals that fit kItens: 500 items of 125.00 make 62500.00, and 12% of 125.00
  // is the 15.00 of ICMS. A change to kItens must change them too.
  std::string x =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
      "<NFe><infNFe versao=\"4.00\" Id=\"NFe50270104252011000110550010000001231123456785\"><ide><mod>55</mod>"
      "<serie>1</serie><nNF>123</nNF><dhEmi>2027-01-15T10:30:00-04:00</dhEmi></ide><emit><CNPJ>04252011000110</CNPJ>"
      "<xNome>Fornecedor</xNome></emit><dest><CNPJ>11222333000181</CNPJ></dest>";
  for (int i = 1; i <= kItens; ++i) {
    const std::string n = std::to_string(i);
    x += "<det nItem=\"" + n + "\"><prod><cProd>P" + n + "</cProd><xProd>MATERIAL DE TESTE " + n +
         "</xProd><CFOP>5102</CFOP><uCom>KG</uCom><qCom>10.0000</qCom><vUnCom>12.5000000000</vUnCom>"
         "<vProd>125.00</vProd></prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><vBC>125.00</vBC>"
         "<pICMS>12.00</pICMS><vICMS>15.00</vICMS></ICMS00></ICMS></imposto></det>";
  }
  x += "<total><ICMSTot><vProd>62500.00</vProd><vNF>62500.00</vNF></ICMSTot></total><transp><modFrete>9</modFrete>"
       "</transp></infNFe></NFe></nfeProc>";
  return x;
}

// The bench's rows on a test database of its own.
std::unique_ptr<db::Connection> Abre() {
  auto c = database::NewTestDatabase();
  compras_bench::EmpresaComFornecedor(*c);
  c->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  return c;
}

// Abre has internal linkage, so DaCorrida<Abre> is an instantiation of this file alone, even where
// another bench has its own Abre.
Sessao& Base() { return compras_bench::DaCorrida<Abre>(); }

using compras_bench::Mensagens;

double Numero(const std::string& s) {
  double v = 0;
  // Text that does not convert counts as 0, so a bad number never stops the loop.
  return db::TryStrToFloat(s, v) ? v : 0;
}

void BM_ImportacaoXmlCarga_Layer(benchmark::State& state) {
  Sessao& s = Base();
  const std::string xml = Nfe500();
  ui::Application app;
  auto mensagens = std::make_shared<Mensagens>();
  // The shared pointer stays here as well, because the count and the last message are read after
  // the loop.
  ui::ScopedMessageService servico(mensagens);
  int linhas = 0;
  for (auto _ : state) {
    // Built inside the timed loop: RecordCount equals kItens only because the grid starts empty
    // each time.
    compras::ImportacaoXml m(compras::ImportacaoXml::Geracao::V3, s.module.Database1);
    m.CodigoEmpresa = 1;
    m.UfEmpresa = "MS";
    m.codigo_fornecedor = 1;
    m.nEspecie = "NFE";
    m.CarregaXML(xml);
    m.ExecutaWS("NFE");
    m.CarregaDadosNotaFiscal();
    // DocXML is walked only after the three load calls above have run.
    auto det = m.DocXML->Get_NFe()->Get_InfNFe()->Get_Det();
    db::MemTable& t = m.RxMemoryData;
    for (int i = 0; i < det->Get_Count(); ++i) {
      // Positions count from 0 while nItem counts from 1, so position 0 gives id_item "1".
      auto d = det->Get_Item(i);
      auto p = d->Get_Prod();
      t.Append();
      compras::ImportacaoXml::PoeTexto(t.FieldByName("ProdutoDe"), p->Get_CProd());
      compras::ImportacaoXml::PoeTexto(t.FieldByName("ProdutoDescricao"), p->Get_XProd());
      t.FieldByName("CfopDe").SetAsString(p->Get_CFOP());
      t.FieldByName("UnidadeMedida").SetAsString(p->Get_UCom());
      t.FieldByName("ProdutoQtde").SetAsFloat(Numero(p->Get_QCom()));
      t.FieldByName("ProdutoUnitario").SetAsFloat(Numero(p->Get_VUnCom()));
      t.FieldByName("ProdutoValor").SetAsFloat(Numero(p->Get_VProd()));
      // The chain goes straight to ICMS00, the one ICMS group that Nfe500 writes.
      t.FieldByName("IcmsDe").SetAsString(d->Get_Imposto()->Get_ICMS()->Get_ICMS00()->Get_CST());
      t.FieldByName("id_item").SetAsString(d->Get_NItem());
      t.Post();
    }
    linhas = t.RecordCount();
  }
  if (linhas != kItens) state.SkipWithError("items missing");
  if (mensagens->quantas > 0) state.SkipWithError(("a message was shown: " + mensagens->ultima).c_str());
}
BENCHMARK(BM_ImportacaoXmlCarga_Layer)->Unit(benchmark::kMillisecond);

void BM_ImportacaoXmlCarga_Raw(benchmark::State& state) {
  const std::string xml = Nfe500();
  struct Linha {
    std::string de, descricao, cfop, und, icms, item;
    double qtde, unitario, valor;
  };
  size_t linhas = 0;
  for (auto _ : state) {
    auto proc = procNFe_v400::GetnfeProc(xmlbinding::LoadXMLData(xml));
    auto det = proc->Get_NFe()->Get_InfNFe()->Get_Det();
    std::vector<Linha> itens;
    for (int i = 0; i < det->Get_Count(); ++i) {
      auto d = det->Get_Item(i);
      auto p = d->Get_Prod();
      // The values go in by position: the six strings of Linha first, then its three doubles.
      itens.push_back({p->Get_CProd(), p->Get_XProd(), p->Get_CFOP(), p->Get_UCom(),
                       d->Get_Imposto()->Get_ICMS()->Get_ICMS00()->Get_CST(), d->Get_NItem(), Numero(p->Get_QCom()),
                       Numero(p->Get_VUnCom()), Numero(p->Get_VProd())});
    }
    linhas = itens.size();
    // Keeps the optimizer from dropping rows that nothing else reads.
    benchmark::DoNotOptimize(itens);
  }
  if (linhas != kItens) state.SkipWithError("items missing");
}
BENCHMARK(BM_ImportacaoXmlCarga_Raw)->Unit(benchmark::kMillisecond);

}  // namespace
