// Convert + check + sign of 200 CT-e, against 200 NF-e whose signed XML is of like size.
//   build/bin/talvo_cte_bench
// Counters: docs_per_s, kB_per_doc of each; the CT-e run also reports nfe_ms (the NF-e
// batch of like size, timed in the same iteration) and ratio (CT-e time / NF-e time).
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
#include "platform/fiscal/CTe.h"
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
  return std::filesystem::temp_directory_path() / ("talvo_cte_bench_" + std::to_string(getpid()));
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

std::string invoice(const std::string& base, int n) {
  std::string t = base;
  const size_t at = t.find("nNF_B08=");
  t.replace(at, t.find('\n', at) - at, "nNF_B08=" + std::to_string(100000 + n));
  return t;
}

// The road test CT-e numbered `n` (its key computed from the fields), carrying `extra`
// NF-e (to match a size).
std::string freightBill(const std::string& base, int n, int extra) {
  std::string t = base;
  const size_t at = t.find("nCT_12=");
  t.replace(at, t.find('\n', at) - at, "nCT_12=" + std::to_string(1000 + n));
  for (int i = 0; i < extra; ++i) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "3524034455566600019955001%09d1%08d", 7000 + i, 30000000 + i);
    t += std::string("incluirInfNFe\nchave_156=") + digits +
         std::to_string(fiscal::accessKeyCheckDigit(digits)) + "\nsalvarInfNFe\n";
  }
  return t;
}

struct Batches {
  std::vector<std::string> nfe, cte;
};

const Batches& batches() {
  static Batches b = [] {
    Batches r;
    const std::string src = std::string(TALVO_SOURCE_DIR) + "/platform/fiscal/tests/fixtures/";
    const std::string nfeBase = readText(src + "nota_dois_itens.tx2");
    const std::string cteBase = readText(src + "cte_rodoviario_400.tx2");
    fiscal::Certificate cert(makePfx(), "bench");
    fiscal::XmlSigner signer(cert);
    const size_t nfeBytes =
        signer.sign(fiscal::NFeConverter(kSchemas).convert(invoice(nfeBase, 0)).front().xml, "infNFe").size();
    fiscal::CTe c;
    c.setCaminhoCertificado(makePfx());
    c.setSenhaCertificado("bench");
    int extra = 1;
    while (c.AssinarCT(c.GerarXMLporTX2(freightBill(cteBase, 0, extra))).size() < nfeBytes) ++extra;
    for (int i = 0; i < kDocs; ++i) {
      r.nfe.push_back(invoice(nfeBase, i));
      r.cte.push_back(freightBill(cteBase, i, extra));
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

void ConvertCheckSign200CTe(benchmark::State& state) {
  const Batches& b = batches();
  fiscal::CTe c;
  c.setCaminhoCertificado(makePfx());
  c.setSenhaCertificado("bench");
  c.AssinarCT(c.GerarXMLporTX2(b.cte.front()));  // certificate loaded outside the measure
  convertSignNFe({b.nfe.front()}, nullptr);       // schemas loaded outside the measure
  size_t bytes = 0;
  double cteMs = 0, nfeMs = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    for (const auto& t : b.cte) {
      std::string s = c.AssinarCT(c.GerarXMLporTX2(t));
      bytes += s.size();
      benchmark::DoNotOptimize(s);
    }
    cteMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    nfeMs += convertSignNFe(b.nfe, nullptr);
    state.ResumeTiming();
  }
  state.counters["docs_per_s"] =
      benchmark::Counter(static_cast<double>(kDocs) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["kB_per_doc"] = static_cast<double>(bytes) / 1024.0 / (kDocs * state.iterations());
  state.counters["nfe_ms"] = nfeMs / state.iterations();
  state.counters["ratio"] = cteMs / nfeMs;
}
BENCHMARK(ConvertCheckSign200CTe)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
