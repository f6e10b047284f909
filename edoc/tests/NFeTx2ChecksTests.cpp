// The checks of an NF-e's document text that stand without the tag queries.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "edoc/U_eDoc_NFeTx2.h"

namespace {

// Runs the callable and returns the text of the exception it throws, or an empty string when it
// returns normally, so one comparison covers both outcomes. Something thrown that does not derive
// from std::exception passes through to the test.
std::string Mensagem(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

TEST(NFeTx2Checks, AccessKeyFromTheHeaderId) {
  const std::string chave = "35240311222333000181550010000045211000012345";
  EXPECT_EQ(ChaveAcessoDoIdNFe("NFe" + chave), chave);
  EXPECT_EQ(ChaveAcessoDoIdNFe(" NFe" + chave + " "), chave);
  // An id with nothing left once the prefix and the blanks are gone raises the error instead of
  // giving an empty key.
  for (const std::string vazio : {"", "NFe", "NFe   ", "   "})
    EXPECT_EQ(Mensagem([&] { ChaveAcessoDoIdNFe(vazio); }), "Atenção! A Chave de acesso não foi gerada corretamente!")
        << "[" << vazio << "]";
}

TEST(NFeTx2Checks, NaturalPersonIssuerSeries) {
  struct Caso {
    int serie;
    bool pessoaFisica;
    bool aceita;
  };
  // 920 and 969 are accepted, so the range includes both ends; 919 and 970 are refused for a
  // natural person only.
  const std::vector<Caso> casos = {{919, true, false}, {920, true, true},  {969, true, true},
                                   {970, true, false}, {1, true, false},   {1, false, true},
                                   {919, false, true}, {970, false, true}};
  for (const auto& c : casos) {
    const std::string m = Mensagem([&] { ValidaSerieEmitentePessoaFisica(c.serie, c.pessoaFisica); });
    if (c.aceita)
      EXPECT_EQ(m, "") << c.serie;
    else
      EXPECT_EQ(m, "Atenção! Série " + std::to_string(c.serie) +
                       " não permitida para emitente Pessoa Física. Para este tipo de emitente utilize série entre "
                       "920 e 969");
  }
}

class HashCSRTTests : public ::testing::Test {
protected:
  static constexpr const char* kEnv = "TALVO_CSRT_RESP_TECNICO";
  void SetUp() override {
    // The comma puts both assignments under the if. The flag keeps a variable that was set but
    // empty apart from one that was not set, which TearDown has to remove and not rewrite.
    if (const char* v = std::getenv(kEnv)) anterior_ = v, tinha_ = true;
  }
  void TearDown() override {
    if (tinha_)
      setenv(kEnv, anterior_.c_str(), 1);
    else
      unsetenv(kEnv);
  }
  std::string anterior_;
  bool tinha_ = false;
};

TEST_F(HashCSRTTests, Base64OfSha1OfCsrtAndKeyFitsTheField) {
  // The example of the technical note that introduced the field.
  const std::string chave = "41180678393592000146558900000006041028190697";
  EXPECT_EQ(HashCSRT("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO", chave), "aWv6LeEM4X6u4+qBI2OYZ8grigw=");

  // The blanks around the configured value must not enter the hash: the result equals the one of
  // the direct call above.
  setenv(kEnv, "  G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO ", 1);
  EXPECT_EQ(HashCSRTDaNota(1, chave), "aWv6LeEM4X6u4+qBI2OYZ8grigw=");
  EXPECT_EQ(HashCSRTDaNota(0, chave), "");
}

TEST_F(HashCSRTTests, SwitchedOnWithoutCsrtRefusesNamingTheSetting) {
  // The variable may come from the environment the tests run in, so it is removed here; TearDown
  // puts it back.
  unsetenv(kEnv);
  const std::string m = Mensagem([] { HashCSRTDaNota(1, "41180678393592000146558900000006041028190697"); });
  EXPECT_NE(m.find("\"csrtRespTecnico\""), std::string::npos) << m;
  // Switched off, the setting is not needed.
  EXPECT_EQ(HashCSRTDaNota(0, "41180678393592000146558900000006041028190697"), "");
}

}  // namespace
