// Convert + check + sign of 200 MDF-e, against 200 NF-e whose signed XML is of like size.
//   build/bin/talvo_mdfe_bench
// Counters: docs_per_s, kB_per_doc of each; the MDF-e run also reports nfe_ms (the NF-e
// batch of like size, timed in the same iteration) and ratio (MDF-e time / NF-e time).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fiscal/AccessKey.h"
#include "platform/fiscal/MDFe.h"
#include "platform/fiscal/NFeConverter.h"
#include "platform/fiscal/XmlSigner.h"

namespace {

const std::string kSchemas = std::string(TALVO_REFERENCE_DIR) + "/nfe-xsd/PL_009_V4";
constexpr int kDocs = 200;

std::string readText(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::filesystem::path benchDir() {
  return std::filesystem::temp_directory_path() / ("talvo_mdfe_bench_" + std::to_string(getpid()));
}

std::string makePfx() {
  static std::string made;
  if (!made.empty()) return made;
  const auto dir = benchDir();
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

// The test invoice numbered `n` (its own key).
std::string invoice(const std::string& base, int n) {
  std::string t = base;
  const size_t at = t.find("nNF_B08=");
  t.replace(at, t.find('\n', at) - at, "nNF_B08=" + std::to_string(100000 + n));
  return t;
}

// The test manifest numbered `n` (the key computed from its fields), with `extra` more
// NF-e carried (to match a size).
std::string manifest(const std::string& base, int n, int extra) {
  std::istringstream in(base);
  std::string t;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("ID_3=", 0) == 0 || line.rfind("CDV_12=", 0) == 0) continue;
    if (line.rfind("NMDF_10=", 0) == 0) line = "NMDF_10=" + std::to_string(5000 + n) + "\r";
    t += line + "\n";
  }
  std::string blocks;
  for (int i = 0; i < extra; ++i) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "3524031122233300018155001%09d1%08d", 7000 + i, 20000000 + i);
    blocks += std::string("incluirinfNFe\r\nCHNFE_58=") + digits +
              std::to_string(fiscal::accessKeyCheckDigit(digits)) + "\r\nsalvarinfNFe\r\n";
  }
  const size_t at = t.find("salvarinfMunDescarga");
  return t.substr(0, at) + blocks + t.substr(at);
}

struct Batches {
  std::vector<std::string> nfe, mdfe;
  size_t nfeBytes = 0;
};

// NF-e: the two-item test invoice. MDF-e: the road test manifest, grown by carried NF-e
// until its signed XML is at least the invoice's size.
const Batches& batches() {
  static Batches b = [] {
    Batches r;
    const std::string src = std::string(TALVO_SOURCE_DIR) + "/platform/fiscal/tests/fixtures/";
    const std::string nfeBase = readText(src + "nota_dois_itens.tx2");
    const std::string mdfeBase = readText(src + "mdfe_rodoviario.tx2");
    fiscal::Certificate cert(makePfx(), "bench");
    fiscal::XmlSigner signer(cert);
    r.nfeBytes = signer.sign(fiscal::NFeConverter(kSchemas).convert(invoice(nfeBase, 0)).front().xml, "infNFe").size();
    fiscal::MDFe m;
    m.setCaminhoCertificado(makePfx());
    m.setSenhaCertificado("bench");
    int extra = 0;
    while (m.AssinarMDFe(m.ConverterTx2ParaXml(manifest(mdfeBase, 0, extra))).size() < r.nfeBytes) ++extra;
    for (int i = 0; i < kDocs; ++i) {
      r.nfe.push_back(invoice(nfeBase, i));
      r.mdfe.push_back(manifest(mdfeBase, i, extra));
    }
    return r;
  }();
  return b;
}

double convertSignNFe(const std::vector<std::string>& texts, size_t* bytes) {
  static fiscal::Certificate cert(makePfx(), "bench");
  static fiscal::XmlSigner signer(cert);
  static fiscal::NFeConverter converter(kSchemas);
  const auto t0 = std::chrono::steady_clock::now();
  for (const auto& t : texts) {
    std::string s = signer.sign(converter.convert(t).front().xml, "infNFe");
    if (bytes) *bytes += s.size();
    benchmark::DoNotOptimize(s);
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void ConvertCheckSign200MDFe(benchmark::State& state) {
  const Batches& b = batches();
  fiscal::MDFe m;
  m.setCaminhoCertificado(makePfx());
  m.setSenhaCertificado("bench");
  m.AssinarMDFe(m.ConverterTx2ParaXml(b.mdfe.front()));  // certificate loaded outside the measure
  convertSignNFe({b.nfe.front()}, nullptr);               // schemas loaded outside the measure
  size_t bytes = 0;
  double mdfeMs = 0, nfeMs = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    for (const auto& t : b.mdfe) {
      std::string s = m.AssinarMDFe(m.ConverterTx2ParaXml(t));
      bytes += s.size();
      benchmark::DoNotOptimize(s);
    }
    mdfeMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    nfeMs += convertSignNFe(b.nfe, nullptr);
    state.ResumeTiming();
  }
  state.counters["docs_per_s"] =
      benchmark::Counter(static_cast<double>(kDocs) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["kB_per_doc"] = static_cast<double>(bytes) / 1024.0 / (kDocs * state.iterations());
  state.counters["nfe_ms"] = nfeMs / state.iterations();
  state.counters["ratio"] = mdfeMs / nfeMs;
}
BENCHMARK(ConvertCheckSign200MDFe)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void ConvertValidateSign200NFeLikeSize(benchmark::State& state) {
  const Batches& b = batches();
  convertSignNFe({b.nfe.front()}, nullptr);
  size_t bytes = 0;
  for (auto _ : state) convertSignNFe(b.nfe, &bytes);
  state.counters["docs_per_s"] =
      benchmark::Counter(static_cast<double>(kDocs) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["kB_per_doc"] = static_cast<double>(bytes) / 1024.0 / (kDocs * state.iterations());
}
BENCHMARK(ConvertValidateSign200NFeLikeSize)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
