#pragma once
// Test helpers (GoogleTest, header only): compare printed pages or printer
// commands with a golden file. Run the tests with TALVO_UPDATE_GOLDEN=1 to
// write the files from the current output instead; review the diff before
// committing them.
//
//   print::Captura cap;
//   RunLayout();
//   EXPECT_TRUE(print::CoincideComGolden(print::TextoGolden(cap.Trabalhos().at(0)),
//                                        "printing/tests/fixtures/layout.txt"));
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/print/Pagina.h"

namespace print {

namespace golden_detail {

inline std::filesystem::path Caminho(const std::string& arquivo) {
  std::filesystem::path p(arquivo);
#ifdef TALVO_SOURCE_DIR
  if (p.is_relative()) p = std::filesystem::path(TALVO_SOURCE_DIR) / p;
#endif
  return p;
}

inline bool Regerar() {
  const char* v = std::getenv("TALVO_UPDATE_GOLDEN");
  return v && *v && std::string(v) != "0";
}

// Bytes shown with control characters spelled out, for failure messages.
inline std::string Visivel(const std::string& s) {
  static const char* const nomes[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                        "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                        "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                        "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
  std::string r;
  for (unsigned char c : s) {
    if (c < 32) r += std::string("<") + nomes[c] + ">";
    else if (c >= 127) {
      char b[8];
      std::snprintf(b, sizeof b, "<%02X>", c);
      r += b;
    } else r += static_cast<char>(c);
  }
  return r;
}

}  // namespace golden_detail

// Compares `atual` with the file; text files are compared line by line and
// the first differing line is reported, byte files by the first differing
// offset.
inline ::testing::AssertionResult CoincideComGolden(const std::string& atual,
                                                    const std::string& arquivo,
                                                    bool binario = false) {
  const auto caminho = golden_detail::Caminho(arquivo);
  if (golden_detail::Regerar()) {
    std::filesystem::create_directories(caminho.parent_path());
    std::ofstream(caminho, std::ios::binary) << atual;
    return ::testing::AssertionSuccess() << "golden file written: " << caminho;
  }
  std::ifstream in(caminho, std::ios::binary);
  if (!in)
    return ::testing::AssertionFailure()
           << "golden file missing: " << caminho << " (run with TALVO_UPDATE_GOLDEN=1 to create it)";
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string esperado = ss.str();
  if (esperado == atual) return ::testing::AssertionSuccess();

  auto falha = ::testing::AssertionFailure();
  falha << "output differs from " << caminho << " (TALVO_UPDATE_GOLDEN=1 rewrites it)\n";
  if (binario) {
    size_t i = 0;
    while (i < esperado.size() && i < atual.size() && esperado[i] == atual[i]) ++i;
    const size_t de = i < 16 ? 0 : i - 16;
    falha << "first difference at byte " << i << " (sizes " << esperado.size() << " / "
          << atual.size() << ")\n  expected: "
          << golden_detail::Visivel(esperado.substr(de, 48))
          << "\n  actual:   " << golden_detail::Visivel(atual.substr(de, 48));
    return falha;
  }
  std::istringstream a(esperado), b(atual);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool ha = static_cast<bool>(std::getline(a, la));
    const bool hb = static_cast<bool>(std::getline(b, lb));
    if (!ha && !hb) break;
    if (!ha || !hb || la != lb) {
      falha << "first difference at line " << n << "\n  expected: " << (ha ? la : "<end>")
            << "\n  actual:   " << (hb ? lb : "<end>");
      break;
    }
  }
  return falha;
}

inline ::testing::AssertionResult PaginaCoincideComGolden(const Pagina& p,
                                                          const std::string& arquivo) {
  return CoincideComGolden(TextoGolden(p), arquivo);
}

inline ::testing::AssertionResult TrabalhoCoincideComGolden(const Trabalho& t,
                                                            const std::string& arquivo) {
  return CoincideComGolden(TextoGolden(t), arquivo);
}

}  // namespace print
