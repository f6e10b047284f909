// Numbers typed in the screens' fields, on a Brazilian workstation and in the
// C locale alike: amounts with and without grouping, and text that is no
// number refused with the field named rather than read as 0.
#include "foundation/NumeroDigitado.h"
#include "foundation/U_TALVO_Texto.h"
#include "platform/db/tests/NumericLocale.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/testing/ScreenTest.h"

namespace {

class NumeroDigitado : public ui::testing::ScreenTest {};

}  // namespace

TEST_F(NumeroDigitado, FieldsReadTheNumberAndRefuseTextNamingTheField) {
  struct Caso {
    const char* texto;
    db::NumberGrouping agrupamento;
    double valor;  // -1: refused
  } casos[] = {
      {"12,50", db::NumberGrouping::None, 12.5},          {"12.50", db::NumberGrouping::None, 12.5},
      {"1.234,56", db::NumberGrouping::Settings, 1234.56}, {"1.500", db::NumberGrouping::Settings, 1500},
      {"1.234,56", db::NumberGrouping::None, -1},          {"abc", db::NumberGrouping::None, -1},
      {"12abc", db::NumberGrouping::None, -1},             {"", db::NumberGrouping::None, -1},
  };
  testlocale::UnderEachLocale([&] {
    for (const auto& c : casos) {
      SCOPED_TRACE(c.texto);
      EXPECT_DOUBLE_EQ(NumeroOuPadrao(c.texto, -1, c.agrupamento), c.valor);
      if (c.valor >= 0) {
        EXPECT_DOUBLE_EQ(NumeroCampo(c.texto, "Valor", c.agrupamento), c.valor);
        continue;
      }
      messages->ExpectDlg("\"" + std::string(c.texto) + "\" não é um número válido para o campo \"Romaneio\".",
                          ui::mtWarning, ui::mbOK);
      EXPECT_THROW(NumeroCampo(c.texto, "Romaneio", c.agrupamento), ui::EAbort);
      messages->VerifyDone();
    }
    // The text's own punctuation, for stored texts of any origin.
    EXPECT_DOUBLE_EQ(TextoParaValor("1,234.56", -1), 1234.56);
    EXPECT_DOUBLE_EQ(TextoParaValor("1.234,56", -1), 1234.56);
    EXPECT_DOUBLE_EQ(TextoParaValor("1.2,5", -1), -1) << "a broken grouping is no number";
  });
}
