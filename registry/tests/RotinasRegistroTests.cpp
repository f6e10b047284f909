// The registry's database routines: the document masks of TALVO.FORMATA_CNPJ
// and TALVO.FORMATA_CPF.
#include <gtest/gtest.h>

#include "database/Schema.h"
#include "platform/db/Connection.h"

// Missing digits are filled with zeros on the left: "191" becomes 00000000191 and then
// 000.000.001-91. Text with more than 14 or 11 digits, or with none, comes back as it was. A value
// that already has its mask gives the same mask again.
TEST(FormataDocumento, MasksTheDigitsAndLeavesWhatItCannotMask) {
  auto c = database::NewTestDatabase();
  struct Caso {
    const char* funcao;
    const char* entrada;  // nullptr: Null
    const char* saida;    // nullptr: Null
  } casos[] = {
      {"FORMATA_CNPJ", "11222333000181", "11.222.333/0001-81"},
      {"FORMATA_CNPJ", "11.222.333/0001-81", "11.222.333/0001-81"},
      {"FORMATA_CNPJ", "1222333000181", "01.222.333/0001-81"},
      {"FORMATA_CNPJ", "112223330001811", "112223330001811"},
      {"FORMATA_CNPJ", "ISENTO", "ISENTO"},
      {"FORMATA_CNPJ", nullptr, nullptr},
      {"FORMATA_CPF", "52998224725", "529.982.247-25"},
      {"FORMATA_CPF", "191", "000.000.001-91"},
      {"FORMATA_CPF", "529 982 247 25", "529.982.247-25"},
      {"FORMATA_CPF", "5299822472500", "5299822472500"},
      {"FORMATA_CPF", nullptr, nullptr},
  };
  for (const auto& k : casos) {
    // A nullptr input is bound as a real Null and not as empty text, which the two Null cases
    // depend on.
    const db::Value v = c->QueryValue(std::string("SELECT TALVO.") + k.funcao + "(:d) FROM DUAL",
                                      {{"d", k.entrada ? db::Value(k.entrada) : db::Value()}});
    if (k.saida)
      EXPECT_EQ(v.AsString(), k.saida) << k.funcao << " " << k.entrada;
    else
      EXPECT_TRUE(v.IsNull()) << k.funcao;
  }
}
