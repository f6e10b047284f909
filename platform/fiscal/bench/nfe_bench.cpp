// Convert + validate + sign of 1 000 invoices of 20 items each.
//   build/bin/talvo_fiscal_bench
// The test certificate is made with the openssl tool in a temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// The two-item test invoice grown to 20 items (its two items ten times
// over), numbered `n`. The totals, the bill, its instalments and the payment
// are ten times the test invoice's, so the invoice still adds up and passes
// the authority's total checks the converter makes before signing.
std::string invoice(const std::string& base, int n) {
  const size_t itemsStart = base.find("INCLUIRITEM");
  const size_t itemsEnd = base.rfind("SALVARITEM") + std::string("SALVARITEM\n").size();
  const std::string items = base.substr(itemsStart, itemsEnd - itemsStart);
  std::string grown;
  int number = 0;
  for (int copy = 0; copy < 10; ++copy) {
    std::string block = items;
    for (size_t k = block.find("NITEM_H02="); k != std::string::npos; k = block.find("NITEM_H02=", k + 1)) {
      const size_t eol = block.find('\n', k);
      block.replace(k, eol - k, "NITEM_H02=" + std::to_string(++number));
    }
    grown += block;
  }
  static const char* const scaled[] = {"vBC_W03=",   "vICMS_W04=", "vProd_W07=", "vIPI_W12=",
                                       "vPIS_W13=",  "vCOFINS_W14=", "vNF_W16=", "vOrig_Y04=",
                                       "vLiq_Y06=",  "vDup_Y10=",  "VPAG_YA03="};
  auto scale = [](std::string text) {
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      for (const char* key : scaled) {
        if (line.rfind(key, 0) != 0) continue;
        const std::string value = line.substr(std::strlen(key));
        // Amounts with two decimals: ten times is exact in cents.
        const long long cents = std::llround(std::stod(value) * 100) * 10;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s%lld.%02lld", key, cents / 100, cents % 100);
        line = buf;
      }
      out += line + "\n";
    }
    return out;
  };
  std::string out = scale(base.substr(0, itemsStart)) + grown + scale(base.substr(itemsEnd));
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
