// Values as printed: Delphi-style number masks with Brazilian separators,
// date masks, and defaults by column kind.
#include <gtest/gtest.h>

#include <limits>

#include "platform/db/DelphiDate.h"
#include "platform/report/Formato.h"

namespace report {
namespace {

TEST(Formato, NumberMasks) {
  const Separadores br;
  const struct {
    double v;
    const char* mascara;
    const char* esperado;
  } casos[] = {
      {1234567.891, "#,##0.00", "1.234.567,89"},
      {0.5, "#,##0.00", "0,50"},
      {-1234.5, "#,##0.00", "-1.234,50"},
      {2.675, "0.00", "2,68"},      // half away from zero on the printed value
      {-2.5, "0", "-3"},
      {-0.001, "0.00", "0,00"},     // no "-0,00"
      {12.5, "#,##0.###", "12,5"},
      {12, "#,##0.###", "12"},
      {0.25, "#.00", ",25"},
      {42, "000000", "000042"},
      {1500, "R$ #,##0.00", "R$ 1.500,00"},
      {37.5, "0.0 %", "37,5 %"},
      {1e15, "#,##0.00", "1.000.000.000.000.000,00"},  // no drift on large amounts
      {999.995, "#,##0.00", "1.000,00"},                // the carry runs through
      {0.0049, "0.00", "0,00"},
      {1.005, "0.00", "1,01"},
      {123456789.125, "0.00", "123456789,13"},
  };
  for (const auto& c : casos) EXPECT_EQ(FormataNumero(c.v, c.mascara, br), c.esperado) << c.mascara << " " << c.v;
  EXPECT_EQ(FormataNumero(1234.5, "#,##0.00", {".", ","}), "1,234.50");
  EXPECT_EQ(FormataNumero(std::numeric_limits<double>::quiet_NaN(), "#,##0.00", br), "NAN");
  EXPECT_EQ(FormataNumero(-std::numeric_limits<double>::infinity(), "#,##0.00", br), "-INF");
}

TEST(Formato, DateMasks) {
  const double d = db::EncodeDateTime({2026, 3, 5, 14, 7, 9, 0});
  EXPECT_EQ(FormataData(d, "dd/mm/yyyy"), "05/03/2026");
  EXPECT_EQ(FormataData(d, "d/mm/yy"), "5/03/26");
  EXPECT_EQ(FormataData(d, "dd/mm/yyyy hh:nn:ss"), "05/03/2026 14:07:09");
  EXPECT_EQ(FormataData(d, "hh:mm"), "14:07");  // mm after hh is minutes
  EXPECT_EQ(FormataData(d, "mm/yyyy"), "03/2026");
}

TEST(Formato, ValuesByColumnKind) {
  const Separadores br;
  const double d = db::EncodeDateTime({2026, 3, 5, 14, 7, 9, 0});
  EXPECT_EQ(FormataValor(db::Value(), TipoCampo::Numero, "#,##0.00", br), "");
  EXPECT_EQ(FormataValor(d, TipoCampo::Data, "", br), "05/03/2026");
  EXPECT_EQ(FormataValor(d, TipoCampo::DataHora, "", br), "05/03/2026 14:07:09");
  EXPECT_EQ(FormataValor(1.5, TipoCampo::Numero, "", br), "1,5");
  EXPECT_EQ(FormataValor(int64_t{7}, TipoCampo::Inteiro, "", br), "7");
  EXPECT_EQ(FormataValor("texto", TipoCampo::Texto, "", br), "texto");
  EXPECT_EQ(FormataValor(db::Blob{1, 2}, TipoCampo::Imagem, "", br), "");
}

}  // namespace
}  // namespace report
