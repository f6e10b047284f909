// Convert + validate + sign of 1 000 invoices of 20 items each.
//   build/bin/talvo_fiscal_bench
// The test certificate is made with the openssl tool in a temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/fiscal/NFeConverter.h"
#include "platform/fiscal/XmlSigner.h"

namespace {

const std::string kSchemas = std::string(TALVO_REFERENCE_DIR) + "/nfe-xsd/PL_009_V4";

std::string readText(const std::string& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The two-item test invoice grown to 20 items, numbered `n`.
std::string invoice(const std::string& base, int n) {
  const size_t itemStart = base.find("INCLUIRITEM");
  const size_t itemEnd = base.find("SALVARITEM", itemStart) + std::string("SALVARITEM\n").size();
  const size_t lastItemEnd = base.rfind("SALVARITEM") + std::string("SALVARITEM\n").size();
  std::string item = base.substr(itemStart, itemEnd - itemStart);
  std::string out = base.substr(0, itemStart);
  for (int i = 1; i <= 20; ++i) {
    std::string it = item;
    const size_t k = it.find("NITEM_H02=1");
    it.replace(k, 11, "NITEM_H02=" + std::to_string(i));
    out += it;
  }
  out += base.substr(lastItemEnd);
  const size_t nnf = out.find("nNF_B08=");
  const size_t eol = out.find('\n', nnf);
  out.replace(nnf, eol - nnf, "nNF_B08=" + std::to_string(100000 + n));
  return out;
}

std::filesystem::path benchDir() {
  return std::filesystem::temp_directory_path() / ("talvo_fiscal_bench_" + std::to_string(getpid()));
}

std::string makePfx() {
  static std::string made;
  if (!made.empty()) return made;
  auto dir = benchDir();
  std::filesystem::create_directories(dir);
  const std::string d = dir.string();
  const std::string cmd = "cd '" + d +
                          "' && openssl req -x509 -newkey rsa:2048 -nodes -keyout k.pem -out c.pem "
                          "-days 2 -subj /CN=bench >/dev/null 2>&1 && openssl pkcs12 -export "
                          "-inkey k.pem -in c.pem -out c.pfx -passout pass:bench >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) std::abort();
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(benchDir(), ec);
  });
  made = d + "/c.pfx";
  return made;
}

std::vector<std::string> invoices() {
  const std::string base =
      readText(std::string(TALVO_SOURCE_DIR) + "/platform/fiscal/tests/fixtures/nota_dois_itens.tx2");
  std::vector<std::string> texts;
  for (int i = 0; i < 1000; ++i) texts.push_back(invoice(base, i));
  return texts;
}

void ConvertValidateSign1000x20(benchmark::State& state) {
  const std::vector<std::string> texts = invoices();
  fiscal::Certificate cert(makePfx(), "bench");
  fiscal::XmlSigner signer(cert);
  fiscal::NFeConverter converter(kSchemas);
  converter.convert(texts.front());  // schemas loaded outside the measure
  size_t bytes = 0;
  for (auto _ : state) {
    for (const auto& t : texts) {
      auto docs = converter.convert(t);
      std::string s = signer.sign(docs.front().xml, "infNFe");
      bytes += s.size();
      benchmark::DoNotOptimize(s);
    }
  }
  state.counters["docs_per_s"] =
      benchmark::Counter(static_cast<double>(texts.size()) * state.iterations(),
                         benchmark::Counter::kIsRate);
  state.counters["kB_per_doc"] = static_cast<double>(bytes) / 1024.0 /
                                 (static_cast<double>(texts.size()) * state.iterations());
}
BENCHMARK(ConvertValidateSign1000x20)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two halves apart: conversion with its schema check, and the signature.
void ConvertValidateOnly1000x20(benchmark::State& state) {
  const std::vector<std::string> texts = invoices();
  fiscal::NFeConverter converter(kSchemas);
  converter.convert(texts.front());
  for (auto _ : state)
    for (const auto& t : texts) benchmark::DoNotOptimize(converter.convert(t));
  state.counters["docs_per_s"] = benchmark::Counter(1000.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(ConvertValidateOnly1000x20)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void SignOnly1000x20(benchmark::State& state) {
  const std::vector<std::string> texts = invoices();
  fiscal::NFeConverter converter(kSchemas);
  std::vector<std::string> xml;
  for (const auto& t : texts) xml.push_back(converter.convert(t).front().xml);
  fiscal::Certificate cert(makePfx(), "bench");
  fiscal::XmlSigner signer(cert);
  for (auto _ : state)
    for (const auto& x : xml) benchmark::DoNotOptimize(signer.sign(x, "infNFe"));
  state.counters["docs_per_s"] = benchmark::Counter(1000.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(SignOnly1000x20)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
