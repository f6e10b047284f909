// A reply page of 1 000 people (Pessoa2), and a load (CargaIntegracao2) of
// 300 products and four vehicles written and read 1 000 times, through the
// generated classes and the table-driven writer and reader, against bare
// pugixml building, printing, parsing and walking the same XML; and a CT-e
// reply page of 100 documents with their PDFs, read and decoded.
//   talvo_freight_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <charconv>
#include <string>

#include "freight/clients/NamespacesWCF.h"
#include "freight/clients/WSCTe.h"
#include "freight/clients/WSCargas.h"

#include <QByteArray>
#include <cstring>

namespace {

using namespace freight::clients;
// Shared by both people benchmarks, as loop bound and as item count, so their rates compare
// directly.
constexpr int kPessoas = 1000;

// Collects pugixml's output in memory. The library may hand a document over in several chunks, so
// write has to append; assigning would keep just the last chunk.
struct Texto : pugi::xml_writer {
  std::string s;
  void write(const void* data, size_t size) override { s.append(static_cast<const char*>(data), size); }
};

// Built on the first call and kept for the life of the program, so the reference, and the c_str()
// taken from it, stay valid. Later calls cost no rebuilding inside the timed loops.
const std::string& NsPessoas() {
  static const std::string ns = NamespaceContrato("Dominio.ObjetosDeValor.Embarcador.Pessoas");
  return ns;
}

// The sum keeps the same number of digits for all i below kPessoas, so the people differ in value
// but not in the length of this field.
std::string Cnpj(int i) { return "0" + std::to_string(10000000000000 + i); }

// One iteration is a full round trip: fill 1000 objects, write them into a tree, print it, parse
// the text and read the objects back. The time reported is therefore the sum of both directions,
// not of writing or reading alone.
void BM_Pessoas_Layer(benchmark::State& state) {
  // Describes the element to write: its name, that it is a record, and the table for the record's
  // fields. It stays outside the loop, so setting it up is not timed.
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
      // The filled value is taken out of p, which is not used again. v has to live until
      // WriteElement has put it into the tree.
      const net::contract::Value v = p.release();
      net::contract::WriteElement(pagina, NsPessoas(), NsPessoas(), item, v);
    }
    Texto t;
    // Raw format prints no indentation or line breaks, so the parser below is measured on content
    // and not on padding.
    d.save(t, "", pugi::format_raw);

    pugi::xml_document lido;
    // load_buffer parses its own copy of the text, so t.s stays intact and the copy is part of the
    // measured time, here as in the raw variant.
    lido.load_buffer(t.s.data(), t.s.size());
    size_t n = 0;
    // Printing adds an XML declaration, but the default parse options drop it, so the first child
    // is Itens and its children are the people.
    for (pugi::xml_node c = lido.first_child().first_child(); c; c = c.next_sibling()) {
      WSCargas::Pessoa2 p(net::contract::ReadRecord(c, WSCargas::Pessoa2::TipoXml()));
      // Touches the fields read back and folds them into one number. The sum is a sink for the
      // work, not a check: nothing compares it with an expected value.
      n += p.CPFCNPJ().size() + p.RazaoSocial().size() + static_cast<size_t>(p.TipoPessoa()) +
           static_cast<size_t>(p.CodigoAtividade()) + p.DadosBancarios().Agencia().size() +
           static_cast<size_t>(p.DadosBancarios().TipoContaBanco()) + p.AtualizarEnderecoPessoa();
    }
    // Makes n count as used, so the optimizer cannot discard the reads that feed it.
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * kPessoas);
}

// The same round trip by hand, as the baseline. Children are appended in ordinal order, where
// capitals sort before small letters: CPFCNPJ comes before ClienteExterior. A field added to the
// layer variant has to be added here too, in both the writing and the reading half, or the two
// stop measuring equal work.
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
      // Stays 0 if the element is missing or not numeric: pugixml then gives an empty text or
      // from_chars leaves the variable alone. The views below point into lido and are valid as
      // long as it lives.
      int atividade = 0;
      const std::string_view a = c.child("CodigoAtividade").text().get();
      std::from_chars(a.data(), a.data() + a.size(), atividade);
      const std::string_view tipo = c.child("TipoPessoa").text().get();
      const std::string_view conta = c.child("DadosBancarios").child("TipoContaBanco").text().get();
      // Enumerations are compared as text and counted as small numbers. Apart from the lengths of
      // the two long texts, a person adds 1 for the type, 1 for the activity, 4 for "1234", 2 for
      // the account and 1 for the flag: 9.
      n += std::string(c.child("CPFCNPJ").text().get()).size() + std::string(c.child("RazaoSocial").text().get()).size() +
           (tipo == "Juridica") + static_cast<size_t>(atividade) +
           std::string(c.child("DadosBancarios").child("Agencia").text().get()).size() + (conta == "Poupança" ? 2 : 0) +
           (std::string_view(c.child("AtualizarEnderecoPessoa").text().get()) == "true");
    }
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * kPessoas);
}


constexpr int kProdutos = 300;
// The raw load uses this as the default namespace of the operation and again under the prefix q,
// while NsPedido and NsFrota become the defaults inside the products and the vehicle.
const std::string& NsCarga() {
  static const std::string ns = NamespaceContrato("Dominio.ObjetosDeValor.WebService.Carga");
  return ns;
}
const std::string& NsPedido() {
  static const std::string ns = NamespaceContrato("Dominio.ObjetosDeValor.Embarcador.Pedido");
  return ns;
}
const std::string& NsFrota() {
  static const std::string ns = NamespaceContrato("Dominio.ObjetosDeValor.Embarcador.Frota");
  return ns;
}
// Takes the digits and the number of decimals, avoiding binary fractions: Dec(1234567, 3) is
// 1234.567 and Dec(25500, 3) is 25.5.
net::contract::Decimal Dec(std::int64_t unscaled, int scale) { return net::contract::Decimal::FromScaled(unscaled, scale); }
// Gives a seven-character plate for a single digit, REB0A01 to REB0A03 for the three trailers;
// from 10 on it would grow to eight.
std::string Placa(int i) { return "REB0A0" + std::to_string(i); }

// Round trip of one load with nested lists and decimals. No item count is set, so the result reads
// as time per load, not per product.
void BM_Carga_Layer(benchmark::State& state) {
  const net::contract::Member raiz{.element = "cargaIntegracao", .kind = net::contract::Kind::Record,
                                   .record = &WSCargas::CargaIntegracao2::TipoXml()};
  for (auto _ : state) {
    WSCargas::CargaIntegracao2 c;
    c.NumeroCarga("62");
    c.PesoBruto(Dec(1234567, 3));
    std::vector<WSCargas::Produto3> produtos;
    for (int i = 0; i < kProdutos; ++i) {
      WSCargas::Produto3 p;
      p.CodigoProduto(std::to_string(1000 + i));
      p.DescricaoProduto("Traseiro bovino resfriado " + std::to_string(i));
      p.CodigoGrupoProduto("10");
      p.Quantidade(Dec(12 + i, 0));
      p.PesoUnitario(Dec(25500 + i, 3));
      p.ValorUnitario(Dec(189990 + i, 4));
      p.UnidadeMedida("KG");
      // An explicitly empty list; the raw variant writes the matching element without children,
      // and both add 0 for it when reading.
      p.ProdutoLotes({});
      produtos.push_back(std::move(p));
    }
    c.Produtos(std::move(produtos));
    WSCargas::Veiculo4 cavalo;
    cavalo.Placa("ABC1D23");
    cavalo.TipoVeiculo(Enumeradores::TipoVeiculo::Tracao);
    // The trailers are vehicles nested in the tractor, which makes four in all. They have to be in
    // place before cavalo is moved into the load, as it is not used afterwards.
    std::vector<WSCargas::Veiculo4> reboques;
    for (int i = 1; i <= 3; ++i) {
      WSCargas::Veiculo4 r;
      r.Placa(Placa(i));
      r.TipoVeiculo(Enumeradores::TipoVeiculo::Reboque);
      reboques.push_back(std::move(r));
    }
    cavalo.Reboques(std::move(reboques));
    c.Veiculo(std::move(cavalo));
    pugi::xml_document d;
    pugi::xml_node op = d.append_child("AdicionarCarga");
    op.append_attribute("xmlns") = NsCarga().c_str();
    op.append_attribute("xmlns:xsi") = net::kXsiNamespace;
    const net::contract::Value v = c.release();
    net::contract::WriteElement(op, NsCarga(), NsCarga(), raiz, v);
    Texto t;
    d.save(t, "", pugi::format_raw);

    pugi::xml_document lido;
    lido.load_buffer(t.s.data(), t.s.size());
    // The outer first child is AdicionarCarga, the inner one cargaIntegracao, the record itself.
    WSCargas::CargaIntegracao2 r(net::contract::ReadRecord(lido.first_child().first_child(), WSCargas::CargaIntegracao2::TipoXml()));
    // The decimals are dereferenced without a test, which relies on the writing half having set
    // them. Dropping a decimal setter above means dropping its read here.
    size_t n = r.NumeroCarga().size() + r.PesoBruto()->text().size();
    for (const auto& p : r.Produtos())
      n += p.CodigoProduto().size() + p.DescricaoProduto().size() + p.Quantidade()->text().size() +
           p.PesoUnitario()->text().size() + p.ValorUnitario()->text().size() + p.UnidadeMedida().size() +
           p.ProdutoLotes().size();
    for (const auto& x : r.Veiculo().Reboques()) n += x.Placa().size() + static_cast<size_t>(x.TipoVeiculo());
    benchmark::DoNotOptimize(n);
  }
}

// The load written and walked by hand, with the namespace declarations spelled out. Names and
// prefixes in the reading half are tied to those in the writing half.
void BM_Carga_Raw(benchmark::State& state) {
  for (auto _ : state) {
    pugi::xml_document d;
    pugi::xml_node op = d.append_child("AdicionarCarga");
    op.append_attribute("xmlns") = NsCarga().c_str();
    op.append_attribute("xmlns:xsi") = net::kXsiNamespace;
    pugi::xml_node c = op.append_child("cargaIntegracao");
    c.append_child("NumeroCarga").text() = "62";
    // Assigning to text() copies the characters into the document, so the temporary string may die
    // at the end of the statement.
    c.append_child("PesoBruto").text() = Dec(1234567, 3).text().c_str();
    // A declaration also applies to the element carrying it: q:Produtos itself belongs to the
    // load's namespace, while its unprefixed children fall under the new default, that of
    // NsPedido.
    pugi::xml_node ps = c.append_child("q:Produtos");
    ps.append_attribute("xmlns:q") = NsCarga().c_str();
    ps.append_attribute("xmlns") = NsPedido().c_str();
    for (int i = 0; i < kProdutos; ++i) {
      pugi::xml_node p = ps.append_child("Produto");
      p.append_child("CodigoGrupoProduto").text() = "10";
      p.append_child("CodigoProduto").text() = std::to_string(1000 + i).c_str();
      p.append_child("DescricaoProduto").text() = ("Traseiro bovino resfriado " + std::to_string(i)).c_str();
      p.append_child("PesoUnitario").text() = Dec(25500 + i, 3).text().c_str();
      // Here q is bound again, now to the namespace of NsPedido, and the default changes once more
      // for what would stand inside the list. The outer meaning of q returns after this element.
      pugi::xml_node l = p.append_child("q:ProdutoLotes");
      l.append_attribute("xmlns:q") = NsPedido().c_str();
      l.append_attribute("xmlns") = NamespaceContrato("Dominio.ObjetosDeValor.Embarcador.NFe").c_str();
      p.append_child("Quantidade").text() = Dec(12 + i, 0).text().c_str();
      p.append_child("UnidadeMedida").text() = "KG";
      p.append_child("ValorUnitario").text() = Dec(189990 + i, 4).text().c_str();
    }
    pugi::xml_node v = c.append_child("q:Veiculo");
    v.append_attribute("xmlns:q") = NsCarga().c_str();
    v.append_attribute("xmlns") = NsFrota().c_str();
    v.append_child("Placa").text() = "ABC1D23";
    // Appended before TipoVeiculo to keep the ordinal order and filled afterwards; the node handle
    // stays valid while siblings are added.
    pugi::xml_node rs = v.append_child("Reboques");
    v.append_child("TipoVeiculo").text() = "Tracao";
    for (int i = 1; i <= 3; ++i) {
      pugi::xml_node r = rs.append_child("Veiculo");
      r.append_child("Placa").text() = Placa(i).c_str();
      r.append_child("TipoVeiculo").text() = "Reboque";
    }
    Texto t;
    d.save(t, "", pugi::format_raw);

    pugi::xml_document lido;
    lido.load_buffer(t.s.data(), t.s.size());
    const pugi::xml_node r = lido.first_child().first_child();
    size_t n = std::string(r.child("NumeroCarga").text().get()).size() + std::string(r.child("PesoBruto").text().get()).size();
    // pugixml does not resolve namespaces, so the prefix is simply part of the name. Searching for
    // "Produtos" would find nothing and the loop would silently add 0.
    for (pugi::xml_node p = r.child("q:Produtos").first_child(); p; p = p.next_sibling())
      n += std::string(p.child("CodigoProduto").text().get()).size() + std::string(p.child("DescricaoProduto").text().get()).size() +
           std::string(p.child("Quantidade").text().get()).size() + std::string(p.child("PesoUnitario").text().get()).size() +
           std::string(p.child("ValorUnitario").text().get()).size() + std::string(p.child("UnidadeMedida").text().get()).size() +
           static_cast<size_t>(std::distance(p.child("q:ProdutoLotes").begin(), p.child("q:ProdutoLotes").end()));
    // A trailer adds 7 for its plate and 1 for its type, so the three add 24.
    for (pugi::xml_node x = r.child("q:Veiculo").child("Reboques").first_child(); x; x = x.next_sibling())
      n += std::string(x.child("Placa").text().get()).size() + (std::string_view(x.child("TipoVeiculo").text().get()) == "Reboque");
    benchmark::DoNotOptimize(n);
  }
}

// A reply page of 100 CT-e, each with its XML and a 200 KB PDF as base64
// text, as BuscarCTesPorCarga brings it: read into the generated classes and
// every PDF decoded, against bare pugixml walking it and decoding the same.
constexpr int kCTes = 100;

// Builds the reply once and hands both page benchmarks the same bytes. They call it ahead of their
// timed loops, so neither pays for the building.
const std::string& PaginaCTe() {
  static const std::string xml = [] {
    std::string pdf(200 * 1024, '\0');
    // A repeatable filler, not a real PDF: it starts 7, 138, 18 and runs through the values 0 to
    // 250 before repeating. Nothing here opens it; it is just encoded and decoded.
    for (size_t i = 0; i < pdf.size(); ++i) pdf[i] = static_cast<char>((i * 131 + 7) % 251);
    // fromRawData wraps the bytes without copying, so pdf has to outlive the call. 204800 bytes
    // become 273068 base64 characters, which puts the whole page at over 27 million.
    const std::string b64 = QByteArray::fromRawData(pdf.data(), static_cast<qsizetype>(pdf.size())).toBase64().toStdString();
    std::string s = "<BuscarCTesPorCargaResult xmlns:a=\"" + NamespaceContrato("SGT.WebService") +
                    "\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><a:CodigoMensagem>200</a:CodigoMensagem>"
                    "<a:Objeto><a:Itens xmlns:b=\"" + NamespaceContrato("Dominio.ObjetosDeValor.WebService.CTe") + "\">";
    // Starting at 100000 keeps the running part of the key at six digits for all documents. The
    // inner XML is escaped, so it arrives as the text of b:XML and not as child elements.
    for (int i = 0; i < kCTes; ++i)
      s += "<b:CTe><b:Chave>3526129876543200019957001000" + std::to_string(100000 + i) + "10001</b:Chave><b:DataEmissao>"
           "30/12/2026 10:00:00</b:DataEmissao><b:Numero>" + std::to_string(4000 + i) + "</b:Numero><b:PDF>" + b64 +
           "</b:PDF><b:ProtocolosDePedidos xmlns:c=\"" + kNamespaceArrays + "\"><c:int>90002</c:int></b:ProtocolosDePedidos>"
           "<b:Serie>1</b:Serie><b:SituacaoCTeSefaz>Autorizada</b:SituacaoCTeSefaz><b:XML>&lt;cteProc versao=\"4.00\"&gt;"
           "&lt;CTe/&gt;&lt;/cteProc&gt;</b:XML></b:CTe>";
    // The total is a literal 100 and does not follow kCTes; change the two together.
    return s + "</a:Itens><a:NumeroTotalDeRegistro>100</a:NumeroTotalDeRegistro></a:Objeto></BuscarCTesPorCargaResult>";
  }();
  return xml;
}

// Measures reading alone: parsing the page, filling the generated classes and decoding the PDFs.
// Nothing is written back.
void BM_PaginaCTe_Layer(benchmark::State& state) {
  const std::string& xml = PaginaCTe();
  for (auto _ : state) {
    pugi::xml_document d;
    d.load_buffer(xml.data(), xml.size());
    WSCTe::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2 r(
        net::contract::ReadRecord(d.first_child(), WSCTe::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2::TipoXml()));
    size_t n = 0;
    for (const WSCTe::CTe4& c : r.Objeto().Itens()) {
      // The named string keeps the base64 text alive while the unowned QByteArray view on it is
      // decoded.
      const std::string pdf = c.PDF();
      n += QByteArray::fromBase64(QByteArray::fromRawData(pdf.data(), static_cast<qsizetype>(pdf.size()))).size() +
           c.Chave().size() + static_cast<size_t>(c.Numero()) + c.XML().size() + c.ProtocolosDePedidos().size() +
           static_cast<size_t>(c.SituacaoCTeSefaz());
    }
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * kCTes);
}

// The same page walked directly. The prefixes a and b are matched literally, so they have to stay
// as PaginaCTe writes them.
void BM_PaginaCTe_Raw(benchmark::State& state) {
  const std::string& xml = PaginaCTe();
  for (auto _ : state) {
    pugi::xml_document d;
    d.load_buffer(xml.data(), xml.size());
    size_t n = 0;
    for (pugi::xml_node c : d.first_child().child("a:Objeto").child("a:Itens").children("b:CTe")) {
      // Points straight into the parsed document, without a copy. Its length is not stored there,
      // so strlen has to run over the whole text first.
      const char* pdf = c.child("b:PDF").text().get();
      // The decoded size dominates the sum: 204800 per document, against 4005 for the number of
      // the document with i = 5. An authorised situation adds 0.
      n += QByteArray::fromBase64(QByteArray::fromRawData(pdf, static_cast<qsizetype>(std::strlen(pdf)))).size() +
           std::string(c.child("b:Chave").text().get()).size() + static_cast<size_t>(c.child("b:Numero").text().as_int()) +
           std::string(c.child("b:XML").text().get()).size() +
           static_cast<size_t>(std::distance(c.child("b:ProtocolosDePedidos").begin(), c.child("b:ProtocolosDePedidos").end())) +
           (std::string_view(c.child("b:SituacaoCTeSefaz").text().get()) == "Autorizada" ? 0 : 1);
    }
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * kCTes);
}

BENCHMARK(BM_Pessoas_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pessoas_Raw)->Unit(benchmark::kMillisecond);
// The load pair runs a fixed 1000 iterations; for the other benchmarks the library picks the count
// from the running time.
BENCHMARK(BM_Carga_Layer)->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Carga_Raw)->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaginaCTe_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaginaCTe_Raw)->Unit(benchmark::kMillisecond);

}  // namespace

// Expands to main, which reads the benchmark flags and runs what was registered above. It has to
// stand outside the unnamed namespace, or the program would have no entry point.
BENCHMARK_MAIN();
