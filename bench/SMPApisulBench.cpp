// The insert request of an SMP of 200 route points (each with its cargo), one
// vehicle and one driver, written through the ApisulLog contract classes and
// the table-driven writer, against bare pugixml writing the same envelope;
// both texts are checked to be the same before the timing starts.
//   talvo_smp_apisul_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstdio>
#include <string>

#include "platform/net/Soap.h"
#include "services/apisul/ApisulLog.h"

namespace {

namespace smp = services::apisul::ApisulLog;
// Builds the same SOAP request in two ways: Pedido fills the contract objects and PelaCamada has
// the SOAP client write them, while Direto builds the XML tree by hand. kMesmoTexto compares both
// texts during static initialization, before main, and aborts on any difference. A change to a
// value, a field or the order on one side therefore has to be made on the other too, or the
// program does not start. Both benchmarks build their data and write it anew in each iteration.
constexpr int kPontos = 200;
// Used by kMesmoTexto's initializer, so both strings have to stay defined above it: within a file,
// such objects are initialized in order of definition.
const std::string kServico = "http://tempuri.org/";
const std::string kModelo = "http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo";

// Shared by both sides so the addresses cannot drift apart. Point 0 gives "Rua 0 de Julho,10" and
// point 12 gives "Rua 12 de Julho,112".
std::string Rua(int i) { return "Rua " + std::to_string(i) + " de Julho,1" + std::to_string(i); }

// Builds the tree from the inside out: each child is filled, moved into a vector, and the vector
// is moved into its parent. A child such as m, c or p must not be used after its move.
smp::SMPModeloIntegracao2 Pedido() {
  smp::SMPModeloIntegracao2 s;
  s.CNPJEmbarcador("12345678000190");
  s.CNPJTransportadora("98765432000110");
  // Direto writes this same text, so the comparison also shows that the milliseconds and the
  // offset survive parsing and writing.
  s.DataInicioViagem(*net::contract::DateTime::Parse("2026-12-30T00:00:00.000-03:00"));
  s.IdTipoOperacao(2);
  smp::MotoristaModeloIntegracao2 m;
  m.IdTipoDocumento(1);
  m.IdTipoMotorista(1);
  m.Nome("João Motorista");
  m.NumeroDocumento("12345678909");
  std::vector<smp::MotoristaModeloIntegracao2> ms;
  ms.push_back(std::move(m));
  s.Motoristas(std::move(ms));
  s.Observacao("Carga refrigerada");
  std::vector<smp::SMPPontoModeloIntegracao2> ps;
  for (int i = 0; i < kPontos; ++i) {
    smp::SMPPontoModeloIntegracao2 p;
    // 100 + i keeps the suffix at three digits: 79002100 for the first point, 79002299 for the
    // last. Beyond 900 points it would grow to four.
    p.CEP("79002" + std::to_string(100 + i));
    smp::SMPPontoCargaModeloIntegracao2 c;
    c.Projeto("DEMAIS PERCURSOS");
    c.TipoCarga("DIVERSOS");
    // The trailing zero has to survive, since the other side writes "1500.50".
    c.ValorCarga(*net::contract::Decimal::Parse("1500.50"));
    std::vector<smp::SMPPontoCargaModeloIntegracao2> cs;
    cs.push_back(std::move(c));
    p.Cargas(std::move(cs));
    p.Cidade("Campo Grande");
    p.Endereco(Rua(i));
    p.Estado("MS");
    p.IdTipoPontoSMP(2);
    p.Identificador(std::to_string(1000 + i));
    p.Pais("BR");
    p.TempoPermanencia(1);
    ps.push_back(std::move(p));
  }
  s.Pontos(std::move(ps));
  smp::VeiculoModeloIntegracao2 v;
  v.Autonomo(true);
  v.EmitenteCNPJ("98765432000110");
  v.IdPerfil(1);
  v.IdTipoClassificacao(1);
  v.IdTipoFaturamento(2);
  v.Placa("ABC1D23");
  v.TipoVeiculo("TRUCK");
  std::vector<smp::VeiculoModeloIntegracao2> vs;
  vs.push_back(std::move(v));
  s.Veiculos(std::move(vs));
  return s;
}

// Wraps the two arguments as contract values and lets the client build the envelope around them.
// No request is sent.
std::string PelaCamada(const smp::SMPModeloIntegracao2& s, const net::SoapClient& cliente) {
  const std::vector<net::contract::Member>& ms = *smp::Parametros("InsereSMP");
  // A 32-bit integer here; its written form has to equal the "48213" of the bare side.
  const net::contract::Value token = std::int32_t{48213};
  const net::contract::Lent pedido(s);
  net::SoapOperation op;
  op.serviceNamespace = kServico;
  op.name = "InsereSMP";
  op.soapAction = smp::Interface().SoapAction("InsereSMP");
  // The callback captures by reference and passes on the addresses of token and pedido.value, so
  // op must not be used after this function returns. ms[0] pairs with the token and ms[1] with the
  // request.
  op.writeParameters = [&](pugi::xml_node o) {
    net::contract::WriteParameters(o, kServico, {{ms[0], &token}, {ms[1], &pedido.value}});
  };
  return cliente.BuildRequest(op);
}

// Collects the output in a string. It appends because pugixml may hand the document over in
// several chunks.
struct Texto : pugi::xml_writer {
  std::string s;
  void write(const void* data, size_t size) override { s.append(static_cast<const char*>(data), size); }
};

void Campo(pugi::xml_node pai, const char* nome, const std::string& valor) {
  pai.append_child(nome).text() = valor.c_str();
}

// The same envelope written element by element.
std::string Direto() {
  pugi::xml_document d;
  pugi::xml_node env = d.append_child("SOAP-ENV:Envelope");
  env.append_attribute("xmlns:SOAP-ENV") = net::kSoapEnvelopeNamespace;
  env.append_attribute("xmlns:xsd") = net::kXsdNamespace;
  env.append_attribute("xmlns:xsi") = net::kXsiNamespace;
  pugi::xml_node op = env.append_child("SOAP-ENV:Body").append_child("InsereSMP");
  // The default namespace here covers the operation and the unprefixed token.
  op.append_attribute("xmlns") = kServico.c_str();
  Campo(op, "token", "48213");
  // The parameter itself belongs to the service namespace through the prefix q, while its own
  // default namespace switches to the model's, so the unprefixed fields beneath it fall there.
  pugi::xml_node s = op.append_child("q:smp");
  s.append_attribute("xmlns:q") = kServico.c_str();
  s.append_attribute("xmlns") = kModelo.c_str();
  Campo(s, "CNPJEmbarcador", "12345678000190");
  Campo(s, "CNPJTransportadora", "98765432000110");
  Campo(s, "DataInicioViagem", "2026-12-30T00:00:00.000-03:00");
  Campo(s, "IdTipoOperacao", "2");
  pugi::xml_node m = s.append_child("Motoristas").append_child("MotoristaModeloIntegracao");
  Campo(m, "IdTipoDocumento", "1");
  Campo(m, "IdTipoMotorista", "1");
  Campo(m, "Nome", "João Motorista");
  Campo(m, "NumeroDocumento", "12345678909");
  Campo(s, "Observacao", "Carga refrigerada");
  pugi::xml_node ps = s.append_child("Pontos");
  for (int i = 0; i < kPontos; ++i) {
    pugi::xml_node p = ps.append_child("SMPPontoModeloIntegracao");
    // Fields go in ordinal name order, capitals before small letters: CEP comes before Cargas, and
    // IdTipoPontoSMP before Identificador. Reordering them would break the match with the layer's
    // text.
    Campo(p, "CEP", "79002" + std::to_string(100 + i));
    pugi::xml_node c = p.append_child("Cargas").append_child("SMPPontoCargaModeloIntegracao");
    Campo(c, "Projeto", "DEMAIS PERCURSOS");
    Campo(c, "TipoCarga", "DIVERSOS");
    Campo(c, "ValorCarga", "1500.50");
    Campo(p, "Cidade", "Campo Grande");
    Campo(p, "Endereco", Rua(i));
    Campo(p, "Estado", "MS");
    Campo(p, "IdTipoPontoSMP", "2");
    Campo(p, "Identificador", std::to_string(1000 + i));
    Campo(p, "Pais", "BR");
    Campo(p, "TempoPermanencia", "1");
  }
  pugi::xml_node v = s.append_child("Veiculos").append_child("VeiculoModeloIntegracao");
  Campo(v, "Autonomo", "true");
  Campo(v, "EmitenteCNPJ", "98765432000110");
  Campo(v, "IdPerfil", "1");
  Campo(v, "IdTipoClassificacao", "1");
  Campo(v, "IdTipoFaturamento", "2");
  Campo(v, "Placa", "ABC1D23");
  Campo(v, "TipoVeiculo", "TRUCK");
  Texto t;
  // Raw output adds no indentation or line breaks, and pugixml's own declaration is turned off
  // because the next line puts one in front by hand.
  d.save(t, "", pugi::format_raw | pugi::format_no_declaration);
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + t.s;
}

// The constant exists for its initializer, which does the comparison.
const bool kMesmoTexto = [] {
  const std::string a = PelaCamada(Pedido(), net::SoapClient(net::SoapSettings{})), b = Direto();
  if (a != b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // Starts 60 bytes before the first difference, or at 0 when there are fewer, which keeps the
    // unsigned subtraction from wrapping. A difference at 100 shows bytes 40 to 179. If one text
    // is a prefix of the other, i stops at the shorter length, so substr still gets a valid start.
    const size_t de = i < 60 ? 0 : i - 60;
    std::fprintf(stderr, "the two requests differ at %zu:\n%s\n%s\n", i, a.substr(de, 140).c_str(), b.substr(de, 140).c_str());
    std::abort();
  }
  return true;
}();

// Built and written, as each send does.
void BM_InsereSMP200_Layer(benchmark::State& state) {
  // The client is made once, outside the timing.
  const net::SoapClient cliente(net::SoapSettings{});
  for (auto _ : state) {
    // Filling the objects is timed too, as Direto also creates its values while writing.
    const smp::SMPModeloIntegracao2 s = Pedido();
    benchmark::DoNotOptimize(PelaCamada(s, cliente));
  }
}
void BM_InsereSMP200_Raw(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Direto());
}

}  // namespace

BENCHMARK(BM_InsereSMP200_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsereSMP200_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
