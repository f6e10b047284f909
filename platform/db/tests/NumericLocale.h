#pragma once
// Runs test code under the number locale of a Brazilian workstation, as a Qt
// program takes it from the environment (LC_NUMERIC pt_BR writes and reads
// "12,50"), then under the C locale; restores the locale it found.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace testlocale {

inline const char* BrazilianLocale() {
  for (const char* nome : {"pt_BR.UTF-8", "pt_BR.utf8", "pt_BR"})
    if (std::setlocale(LC_NUMERIC, nome)) return nome;
  return nullptr;
}

// Puts the Brazilian number locale in place for the scope (fails the test
// when the machine has none: scripts/install-deps installs it).
class BrazilianNumbers {
 public:
  BrazilianNumbers() : before_(std::setlocale(LC_NUMERIC, nullptr)) {
    const char* nome = BrazilianLocale();
    EXPECT_NE(nome, nullptr) << "no pt_BR locale on this machine (scripts/install-deps installs locales-all)";
  }
  ~BrazilianNumbers() { std::setlocale(LC_NUMERIC, before_.c_str()); }
  BrazilianNumbers(const BrazilianNumbers&) = delete;
  BrazilianNumbers& operator=(const BrazilianNumbers&) = delete;

 private:
  std::string before_;
};

// f() under pt_BR, then under C.
template <typename F>
void UnderEachLocale(F f) {
  {
    SCOPED_TRACE("LC_NUMERIC pt_BR");
    BrazilianNumbers br;
    f();
  }
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "C");
  {
    SCOPED_TRACE("LC_NUMERIC C");
    f();
  }
  std::setlocale(LC_NUMERIC, before.c_str());
}

}  // namespace testlocale
