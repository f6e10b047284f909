// Widening observation lines of the transit guides to the form's width.
#include <gtest/gtest.h>

#include "foundation/U_JustificaTexto.h"

TEST(JustificaTexto, WidensGapsLeftToRightAndTheRestIntoTheLastGap) {
  struct Caso {
    const char* texto;
    int largura;
    const char* esperado;
  } casos[] = {
      {"A B C D", 12, "A  B  C    D"},
      {"AB CD", 8, "AB    CD"},
      {"ABC", 5, "ABC"},           // no blank: unchanged, shorter than the width
      {"", 5, ""},
      {"AB CD", 5, "AB CD"},       // exactly the width
      {"ABC DEF", 5, "ABC D"},     // longer: cut, no blank added
      {"AB ", 6, "AB    "},
      {"AÇÃO É", 8, "AÇÃO   É"},  // letters, not bytes
  };
  for (const Caso& c : casos) EXPECT_EQ(JustificaTexto(c.texto, c.largura), c.esperado) << c.texto << " / " << c.largura;
}
