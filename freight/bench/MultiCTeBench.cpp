// The exchange of a load list of 200 authorised invoices with the fake
// platform over loopback TLS: the send (one AdicionarCarga per invoice, the
// load closed at the last) and the resolve (each invoice's XML uploaded and
// tied, the load's 200 CT-e and its MDF-e fetched and stored, the CT-e
// import checks, the situation), against the same calls made bare through
// the generated clients with nothing read or written in the database.
//   talvo_freight_multicte_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "freight/clients/WSCTe.h"
#include "freight/clients/WSCargas.h"
#include "freight/clients/WSMDFe.h"
#include "freight/clients/WSNFe.h"
#include "freight/tests/CenarioMultiCTe.h"

namespace {

using namespace freight::clients;
using freight::testing::CargaFalsa;
constexpr int kNotas = 200;

// The scene of the exchange tests with 200 invoices and the platform's load
// holding one CT-e per order (load 9100, orders 9101 to 9300).
class Cena : public freight::testing::MultiCTeEnvio {
public:
  Cena() {
    SetUp();
    for (int i = 1; i <= kNotas; ++i) Nota(i, "A");
    CargaFalsa c{.protocolo = 9100, .pedido = 9101, .ctes = {}, .mdfes = {}, .outrosPedidos = {}};
    for (int i = 0; i < kNotas; ++i) {
      const std::string n = std::to_string(10000 + i);
      if (i > 0) c.outrosPedidos.push_back(9101 + i);
      c.ctes.push_back({.chave = "5026121122233300018157001000" + n + "10000" + n + "0",
                        .numero = 10000 + i,
                        .serie = 1,
                        .emissao = "30/12/2026 10:00:00",
                        .pedidos = {9101 + i},
                        .xml = "<cteProc versao=\"4.00\"><CTe><infCte Id=\"CTe" + n + "\"/></CTe></cteProc>",
                        .pdf = "%PDF-1.4 CT-e " + n + std::string(2000, 'x')});
    }
    c.mdfes.push_back({.chave = "50261211222333000181580020000003011000000310",
                       .numero = 301,
                       .serie = 2,
                       .emissao = "31/12/2026",
                       .autorizacao = "2026-12-31T10:00:00",
                       .cnpjEmitente = "44555666000199",
                       .emitente = "Transportes Rápidos Ltda",
                       .xml = "<mdfeProc/>",
                       .pdf = "%PDF-1.4 MDF-e 301"});
    docs_.Carga(std::move(c));
  }
  ~Cena() override { TearDown(); }

  // The load list as it was before its first send.
  void Recomeca() {
    Sql("DELETE FROM TALVO_VEN.ITEM_MULTICTE");
    Sql("DELETE FROM TALVO_VEN.ROMANEIO_MULTICTE");
    Sql("DELETE FROM TALVO_MAT.INTEGRACAO_LOG");
    aceitas_ = 0;
    f_.Limpa();
  }
  void EnviaResolve() {
    freight::MultiCTe m(base_, 700);
    m.caFile = f_.Certificado();
    m.exibirLog = [](const std::string&, int) {};
    m.Envia(false);
    m.Resolve();
  }
  // What the exchange asked of the platform, by action.
  std::map<std::string, int> Chamadas() {
    std::map<std::string, int> n;
    for (const auto& p : f_.Pedidos()) ++n[p.soapAction.substr(p.soapAction.rfind('/') + 1)];
    return n;
  }
  std::shared_ptr<net::SoapClient> Transporte() {
    auto t = std::make_shared<net::SoapClient>(net::SoapSettings{});
    t->settings().caFile = f_.Certificado();
    return t;
  }
  std::string Url(const char* servico) { return f_.Endereco() + "/SGT.WebService/" + servico; }
};

Cena& Scene() {
  static Cena* c = new Cena;  // lives until the process ends (the fake's threads with it)
  return *c;
}

void Contadores(benchmark::State& state, Cena& c) {
  int total = 0;
  for (const auto& [acao, n] : c.Chamadas()) total += n;
  state.counters["requests"] = total;
  state.SetItemsProcessed(state.iterations() * kNotas);
}

void BM_EnviaResolve_Layer(benchmark::State& state) {
  Cena& c = Scene();
  for (auto _ : state) {
    state.PauseTiming();
    c.Recomeca();
    state.ResumeTiming();
    c.EnviaResolve();
  }
  Contadores(state, c);
}

// The same requests the exchange makes, through the generated clients alone.
void BM_EnviaResolve_Raw(benchmark::State& state) {
  Cena& c = Scene();
  const std::string xml = freight::testing::MultiCTeEnvio::XmlNota(1);
  for (auto _ : state) {
    state.PauseTiming();
    c.Recomeca();
    state.ResumeTiming();
    std::vector<std::string> tokens;
    for (int i = 1; i <= kNotas; ++i) {
      auto cargas = WSCargas::GetICargas(false, c.Url("Cargas.svc"), c.Transporte());
      WSCargas::CargaIntegracao2 carga;
      carga.NumeroCarga("700");
      carga.NumeroPedidoEmbarcador(std::to_string(i));
      carga.FecharCargaAutomaticamente(i == kNotas);
      benchmark::DoNotOptimize(cargas->AdicionarCarga(carga));
    }
    for (int i = 1; i <= kNotas; ++i) {
      auto nfe = WSNFe::GetINFe(false, c.Url("NFe.svc"), c.Transporte());
      const auto r = nfe->EnviarArquivoXMLNFe({freight::Utf16LE(xml)});
      WSNFe::Protocolos4 protocolo;
      protocolo.protocoloIntegracaoCarga(9100);
      protocolo.protocoloIntegracaoPedido(9100 + i);
      std::vector<WSNFe::TokenNF2> t(1);
      t[0].Token(r->Objeto());
      benchmark::DoNotOptimize(WSNFe::GetINFe(false, c.Url("NFe.svc"), c.Transporte())->IntegrarNotasFiscais(protocolo, t));
    }
    const auto ctes = WSCTe::GetICTe(false, c.Url("CTe.svc"), c.Transporte())
                          ->BuscarCTesPorCarga(9100, Enumeradores::TipoDocumentoRetorno::Todos, 0, kNotas);
    size_t n = 0;
    for (const auto& e : ctes->Objeto().Itens()) n += e.PDF().size() + e.XML().size();
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(WSMDFe::GetIMDFe(false, c.Url("MDFe.svc"), c.Transporte())
                                 ->BuscarMDFesPorCarga(9100, Enumeradores::TipoDocumentoRetorno::PDF, 0, kNotas));
    WSCargas::Protocolos4 p;
    p.protocoloIntegracaoCarga(9100);
    for (int k = 0; k < 2; ++k)
      benchmark::DoNotOptimize(WSCargas::GetICargas(false, c.Url("Cargas.svc"), c.Transporte())->BuscarSituacaoCarga(p));
  }
  Contadores(state, c);
}

BENCHMARK(BM_EnviaResolve_Layer)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnviaResolve_Raw)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
