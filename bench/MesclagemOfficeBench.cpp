// A contract template filled for 200 master rows (one ODT each, every
// placeholder replaced) against 200 bare copies of the same template file.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <string>

#include "platform/office/Mesclagem.h"

namespace fs = std::filesystem;

namespace {

// The number of records merged by one side and of files copied by the other.
constexpr int kLinhas = 200;

struct Modelo {
  Modelo() {
    // The process id keeps simultaneous runs apart, and clearing the folder first removes what an
    // earlier process with the same id may have left.
    pasta = fs::temp_directory_path() / ("talvo-mescla-bench-" + std::to_string(::getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta / "saida");
    caminho = (pasta / "contrato.odt").string();
    // The angle brackets are written as entities because the text goes into XML. Four placeholders
    // in each of 60 paragraphs give 240 replacements per document.
    std::string corpo;
    // Two pages of clauses, a placeholder split over a span in each.
    for (int i = 0; i < 60; ++i)
      corpo += "<text:p>Cláusula " + std::to_string(i) + ": o contratante <text:span>&lt;&lt;CLI</text:span>ENTE&gt;&gt;"
               ", inscrito sob &lt;&lt;CNPJ&gt;&gt;, em &lt;&lt;CIDADE&gt;&gt;, valor &lt;&lt;VALOR&gt;&gt;.</text:p>";
    conteudo = std::string(R"(<?xml version="1.0" encoding="UTF-8"?><office:document-content)"
                           R"( xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
                           R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:text>)") +
               corpo + "</office:text></office:body></office:document-content>";
    int erro = 0;
    zip_t* z = zip_open(caminho.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    const std::string mime = "application/vnd.oasis.opendocument.text";
    // The type entry goes in first and is stored uncompressed, as the ODF package format expects,
    // so readers can recognise the file from its leading bytes.
    zip_int64_t i = zip_file_add(z, "mimetype", zip_source_buffer(z, mime.data(), mime.size(), 0), 0);
    zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
    // With a last argument of 0 the source only borrows the buffer, and libzip reads it in
    // zip_close. Both strings must therefore stay alive and unchanged until then.
    zip_file_add(z, "content.xml", zip_source_buffer(z, conteudo.data(), conteudo.size(), 0), 0);
    zip_close(z);
    // The field names carry no angle brackets, while the template wraps them in a pair on each
    // side.
    for (int r = 0; r < kLinhas; ++r)
      registros.push_back({{"CLIENTE", "CLIENTE " + std::to_string(r)}, {"CNPJ", "11.222.333/0001-81"},
                           {"CIDADE", "Campo Grande - MS"}, {"VALOR", "1.234,50"}});
  }
  ~Modelo() { fs::remove_all(pasta); }
  fs::path pasta;
  std::string caminho, conteudo;
  std::vector<office::RegistroMescla> registros;
};

Modelo& M() {
  static Modelo m;
  return m;
}

void BM_MesclaOdt200_Layer(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(office::MesclaDocumentos(M().caminho, M().registros, (M().pasta / "saida").string()));
}
BENCHMARK(BM_MesclaOdt200_Layer)->Unit(benchmark::kMillisecond);

// Overwriting is required: from the second iteration on the copies already exist, and copy_file
// would otherwise throw.
void BM_MesclaOdt200_Raw(benchmark::State& state) {
  for (auto _ : state)
    for (int r = 0; r < kLinhas; ++r)
      fs::copy_file(M().caminho, M().pasta / "saida" / ("copia_" + std::to_string(r) + ".odt"),
                    fs::copy_options::overwrite_existing);
}
BENCHMARK(BM_MesclaOdt200_Raw)->Unit(benchmark::kMillisecond);

}  // namespace

// Expands to main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
