// A reply page of 1 000 people (Pessoa2) written and read through the
// generated classes and the table-driven writer and reader, against bare
// pugixml building, printing, parsing and walking the same XML.
//   talvo_freight_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <charconv>
#include <string>

#include "freight/clients/NamespacesWCF.h"
#include "freight/clients/WSCargas.h"

namespace {

using namespace freight::clients;
constexpr int kPessoas = 1000;

struct Texto : pugi::xml_writer {
  std::string s;
  void write(const void* data, size_t size) override { s.append(static_cast<const char*>(data), size); }
};

const std::string& NsPessoas() {
  static const std::string ns = NamespaceContrato("Dominio.ObjetosDeValor.Embarcador.Pessoas");
  return ns;
}

std::string Cnpj(int i) { return "0" + std::to_string(10000000000000 + i); }

void BM_Pessoas_Layer(benchmark::State& state) {
  const net::contract::Member item{.element = "Pessoa", .kind = net::contract::Kind::Record,
                                   .record = &WSCargas::Pessoa2::TipoXml()};
  for (auto _ : state) {
    pugi::xml_document d;
    pugi::xml_node pagina = d.append_child("Itens");
    pagina.append_attribute("xmlns") = NsPessoas().c_str();
    pagina.append_attribute("xmlns:xsi") = net::kXsiNamespace;
    for (int i = 0; i < kPessoas; ++i) {
      WSCargas::Pessoa2 p;
      p.CPFCNPJ(Cnpj(i));
      p.RGIE("28" + std::to_string(1000000 + i));
      p.RazaoSocial("Frigorífico Três Lagoas Ltda " + std::to_string(i));
      p.NomeFantasia("Frigo TL");
      p.TipoPessoa(Enumeradores::TipoPessoa::Juridica);
      p.CodigoAtividade(1);
      p.NumeroCartaoCIOT("");
      p.ClienteExterior(false);
      p.AtualizarEnderecoPessoa(true);
      WSCargas::DadosBancarios2 b;
      b.Agencia("1234");
      b.TipoContaBanco(Enumeradores::TipoContaBanco::Poupança);
      p.DadosBancarios(std::move(b));
      const net::contract::Value v = p.release();
      net::contract::WriteElement(pagina, NsPessoas(), NsPessoas(), item, v);
    }
    Texto t;
    d.save(t, "", pugi::format_raw);

    pugi::xml_document lido;
    lido.load_buffer(t.s.data(), t.s.size());
    size_t n = 0;
    for (pugi::xml_node c = lido.first_child().first_child(); c; c = c.next_sibling()) {
      WSCargas::Pessoa2 p(net::contract::ReadRecord(c, WSCargas::Pessoa2::TipoXml()));
      n += p.CPFCNPJ().size() + p.RazaoSocial().size() + static_cast<size_t>(p.TipoPessoa()) +
           static_cast<size_t>(p.CodigoAtividade()) + p.DadosBancarios().Agencia().size() +
           static_cast<size_t>(p.DadosBancarios().TipoContaBanco()) + p.AtualizarEnderecoPessoa();
    }
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * kPessoas);
}

void BM_Pessoas_Raw(benchmark::State& state) {
  for (auto _ : state) {
    pugi::xml_document d;
    pugi::xml_node pagina = d.append_child("Itens");
    pagina.append_attribute("xmlns") = NsPessoas().c_str();
    pagina.append_attribute("xmlns:xsi") = net::kXsiNamespace;
    for (int i = 0; i < kPessoas; ++i) {
      pugi::xml_node p = pagina.append_child("Pessoa");
      p.append_child("AtualizarEnderecoPessoa").text() = "true";
      p.append_child("CPFCNPJ").text() = Cnpj(i).c_str();
      p.append_child("ClienteExterior").text() = "false";
      p.append_child("CodigoAtividade").text() = "1";
      pugi::xml_node b = p.append_child("DadosBancarios");
      b.append_child("Agencia").text() = "1234";
      b.append_child("TipoContaBanco").text() = "Poupança";
      p.append_child("NomeFantasia").text() = "Frigo TL";
      p.append_child("NumeroCartaoCIOT");
      p.append_child("RGIE").text() = ("28" + std::to_string(1000000 + i)).c_str();
      p.append_child("RazaoSocial").text() = ("Frigorífico Três Lagoas Ltda " + std::to_string(i)).c_str();
      p.append_child("TipoPessoa").text() = "Juridica";
    }
    Texto t;
    d.save(t, "", pugi::format_raw);

    pugi::xml_document lido;
    lido.load_buffer(t.s.data(), t.s.size());
    size_t n = 0;
    for (pugi::xml_node c = lido.first_child().first_child(); c; c = c.next_sibling()) {
      int atividade = 0;
      const std::string_view a = c.child("CodigoAtividade").text().get();
      std::from_chars(a.data(), a.data() + a.size(), atividade);
      const std::string_view tipo = c.child("TipoPessoa").text().get();
      const std::string_view conta = c.child("DadosBancarios").child("TipoContaBanco").text().get();
      n += std::string(c.child("CPFCNPJ").text().get()).size() + std::string(c.child("RazaoSocial").text().get()).size() +
           (tipo == "Juridica") + static_cast<size_t>(atividade) +
           std::string(c.child("DadosBancarios").child("Agencia").text().get()).size() + (conta == "Poupança" ? 2 : 0) +
           (std::string_view(c.child("AtualizarEnderecoPessoa").text().get()) == "true");
    }
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * kPessoas);
}

BENCHMARK(BM_Pessoas_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pessoas_Raw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
