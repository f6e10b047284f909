// Text and number utilities: padding, accents, check digits, rounding, digest,
// 6-bit encoding, number parsing and amounts in words.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"

TEST(Padding, CountsTheUntrimmedLengthAndNeverCuts) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {RetiraEspacosEsquerda("    x"), "x"},
      {RetiraEspacosDireita("\tx  "), "\tx"},  // only blanks go, tabs stay
      {RetiraEspacos("  a b  "), "a b"},
      {AlinhaDireita("ab", 5), "   ab"},
      {AlinhaDireita(" ab", 5), "  ab"},  // the blank counts, then is trimmed: 4 characters
      {AlinhaDireita("abcdef", 3), "abcdef"},
      {AlinhaEsquerda("ab", 5), "ab   "},
      {AlinhaEsquerda("ação", 6), "ação  "},  // characters, not bytes
      {CompletaZerosEsquerda("12", 5), "00012"},
      {CompletaZeros15("R$ 1.234,5"), "000000000012345"},
      {CompletaZeros15("sem número"), "000000000000000"},
      {RepeteCaractere("-", 3), "---"},
      {RepeteTexto("ab", 2), "abab"},
      {RepeteTexto("ab", -1), ""},
      {Espacos(0), ""},
      {ApagaTrecho("abcdef", 2, 3), "aef"},
      {ApagaTrecho("açúcar", 2, 2), "acar"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Characters, AccentsSymbolsAndFileNames) {
  EXPECT_EQ(RemoveAcentos("ÀÉÎÕÜ Çç Ññ Åå ação"), "AEIOU Cc Nn Åå acao");
  EXPECT_EQ(RemoveAcentosSimbolos("Æ Ü ü ß ² º \"x\" Œœ"), "A Ü ü b 2 o  x  RS");
  EXPECT_EQ(RemoveCaracteres("Ação! <a>: b?"), "Aão a b");
  EXPECT_EQ(TrocaCaracteresEspeciais("NF 12/2024: a*b"), "NF 12-2024- a-b");
  EXPECT_EQ(SomenteNumeros("12.345-6/x"), "123456");
  EXPECT_EQ(TrocaCaractere("a;b;c", ";", ","), "a,b,c");
  EXPECT_EQ(SubstituiTexto("aaaa", "aa", "b"), "bb");
  EXPECT_EQ(SubstituiTexto("abc", "", "x"), "abc");
  EXPECT_EQ(MesPorExtenso(3), "Março");
  EXPECT_EQ(NomeMes(12), "Dezembro");
}

TEST(Lines, JoinTrimsEachLineAndSplitDropsBreaks) {
  EXPECT_EQ(JuntaLinhas("  um \r\n\tdois\t\n três  \r"), "um dois três");

  std::vector<std::string> partes{"velho"};
  DivideLinhas("a|b\r\nc", "|", partes);
  EXPECT_EQ(partes, (std::vector<std::string>{"a", "bc"}));
  DivideLinhas("x;y|z", ";|", partes);
  EXPECT_EQ(partes, (std::vector<std::string>{"x", "y", "z"}));
}

TEST(Rounding, DecimalsTakeHalvesToEvenAndIntegersCutNegatives) {
  EXPECT_EQ(ArredondaDecimais(0, 2.5), 2);
  EXPECT_EQ(ArredondaDecimais(0, 3.5), 4);
  EXPECT_DOUBLE_EQ(ArredondaDecimais(2, 0.125), 0.12);
  EXPECT_DOUBLE_EQ(ArredondaDecimais(2, 3.3333), 3.33);
  EXPECT_EQ(ArredondaDecimais(0, -2.5), -2);
  EXPECT_DOUBLE_EQ(ArredondaDecimais(255, 1.5), 1.5) << "no overflow at the widest precision";
  // Ties are the decimal amount's, not its binary neighbour's.
  EXPECT_DOUBLE_EQ(ArredondaDecimais(2, 1.015), 1.02);
  EXPECT_DOUBLE_EQ(ArredondaDecimais(2, 20.30 * 5 / 100), 1.02);
  EXPECT_DOUBLE_EQ(ArredondaDecimais(2, 0.10 * 3), 0.30);
  EXPECT_DOUBLE_EQ(ArredondaDecimais(2, 1.025), 1.02) << "a true half goes to the even cent";
  EXPECT_EQ(ArredondaInteiro(2.5), 3);
  EXPECT_EQ(ArredondaInteiro(2.4999), 2);
  EXPECT_EQ(ArredondaInteiro(-1.5), -1);
  EXPECT_EQ(ArredondaInteiro(-1.6), -1);
}

TEST(CheckDigits, ModulesOfTheWorkedExamples) {
  EXPECT_EQ(DigitoModulo("123", 10), 0);
  EXPECT_EQ(DigitoModulo("123", 11), 6);
  EXPECT_EQ(DigitoModulo("1.2-3", 11), 6) << "non-digits do not advance the weight";
  EXPECT_EQ(DigitoModulo("", 11), 0);
  EXPECT_EQ(DigitoModulo("123", 7), 0);
  EXPECT_EQ(Modulo11("123", 9, false), "6");
  EXPECT_EQ(Modulo11("123", 9, true), "5");
  EXPECT_EQ(Modulo11("0", 9, false), "0");
  // 0001234 with weights 2,7,6,5,4,3,2: 1*5+2*4+3*3+4*2 = 30, remainder 8, digit 3.
  EXPECT_EQ(DigitoVerificadorBradesco("1234"), "3");
}

TEST(CheckDigits, BankSlipBarCodeAndDigitableLine) {
  const std::string barras = "00193373700000001000500940144816060680935031";
  EXPECT_TRUE(ValidaCodigoBarrasBoleto(barras));
  std::string errado = barras;
  errado[4] = '4';
  EXPECT_FALSE(ValidaCodigoBarrasBoleto(errado));

  const std::string linha = "00190500954014481606906809350314337370000000100";
  EXPECT_TRUE(ValidaLinhaDigitavel(linha));
  for (int pos : {10, 21, 32}) {
    std::string l = linha;
    l[pos - 1] = l[pos - 1] == '0' ? '1' : '0';
    EXPECT_FALSE(ValidaLinhaDigitavel(l)) << "digit at " << pos;
  }
  std::string quarto = linha;
  quarto[32] = '9';  // the general digit is not checked here
  EXPECT_TRUE(ValidaLinhaDigitavel(quarto));
}

TEST(Digest, Sha1OfThePublishedVectors) {
  TSha1Digest d{};
  Sha1Texto("abc", d);
  EXPECT_EQ(Sha1Hex(d), "a9993e364706816aba3e25717850c26c9cd0d89d");
  Sha1Texto("", d);
  EXPECT_EQ(Sha1Hex(d), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  Sha1Texto("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", d);
  EXPECT_EQ(Sha1Hex(d), "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
  // One byte per character: "é" digests as the single byte E9.
  TSha1Digest latin{};
  Sha1Texto("é", d);
  Sha1Texto(std::string("\xE9"), latin);
  EXPECT_EQ(Sha1Hex(d), Sha1Hex(latin));
}

TEST(Encoding, SixBitGroupsWithoutPadding) {
  EXPECT_EQ(Codifica6Bits(""), "");
  EXPECT_EQ(Codifica6Bits("abc"), "OM9Z");
  EXPECT_EQ(Codifica6Bits("A"), "GG");
  EXPECT_EQ(Codifica6Bits("AB"), "GK8");
}

namespace {
// Runs f under each locale the machine has, restoring the C locale afterwards.
template <typename F>
void SobCadaLocale(F f) {
  for (const char* nome : {"C", "pt_BR", "pt_BR.UTF-8", "pt_BR.ISO-8859-1"}) {
    if (!std::setlocale(LC_ALL, nome)) continue;
    SCOPED_TRACE(nome);
    f();
  }
  std::setlocale(LC_ALL, "C");
}
}  // namespace

TEST(TextoParaValor, ReadsTheTextsOwnFormatUnderAnyLocale) {
  SobCadaLocale([] {
    struct Case {
      const char* texto;
      double valor;
    } cases[] = {
        {"1.234,56", 1234.56}, {"1234,56", 1234.56}, {"-0,5", -0.5},     {" 12 ", 12},
        {"1234.56", 1234.56},  {"1.500", 1500},      {"1.234.567", 1234567}, {"42", 42},
        {"", -1},              {"abc", -1},          {"1,2,3", -1},      {"1.2.3", -1},
        {"R$ 10,00", -1},      {"12a", -1},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(TextoParaValor(c.texto, -1), c.valor) << c.texto;
  });
}

TEST(Words, AmountsInPortuguese) {
  struct Case {
    double valor;
    const char* texto;
  } cases[] = {
      {0.01, "um centavo"},
      {1.00, "um real"},
      {1000000.00, "um milhão de reais"},
      {2345.67, "dois mil trezentos e quarenta e cinco reais e sessenta e sete centavos"},
      {0, "zero reais"},
      {100, "cem reais"},
      {1100, "mil e cem reais"},
      {101.10, "cento e um reais e dez centavos"},
      {2000000000.5, "dois bilhões de reais e cinquenta centavos"},
      {1001000, "um milhão e mil reais"},
      {1234567.89,
       "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete reais e oitenta e nove centavos"},
      // Half a cent rounds up in decimal, as the figure printed beside the words does.
      {1.005, "um real e um centavo"},
      {112.345, "cento e doze reais e trinta e cinco centavos"},
      {2.675, "dois reais e sessenta e oito centavos"},
      {-0.004, "zero reais"},
  };
  for (const auto& c : cases) EXPECT_EQ(ValorPorExtenso(c.valor), c.texto) << c.valor;
}

TEST(Words, DatesAndDateParts) {
  const db::TDateTime d = db::EncodeDateTime({2024, 3, 5, 14, 30, 15, 250});
  EXPECT_EQ(DataPorExtenso(d, "Campo Grande"), "Campo Grande, 5 de Março de 2024");
  EXPECT_EQ(DataPorExtenso(d), "5 de Março de 2024");
  const TDataHoraDecomposta p = DecompoeDataHora(d);
  EXPECT_EQ(p.Ano, 2024);
  EXPECT_EQ(p.Mes, 3);
  EXPECT_EQ(p.Dia, 5);
  EXPECT_EQ(p.Hora, 14);
  EXPECT_EQ(p.Minuto, 30);
  EXPECT_EQ(p.Segundo, 15);
  EXPECT_EQ(p.Milissegundo, 250);
  EXPECT_EQ(PrimeiroDiaMes(d), db::EncodeDate(2024, 3, 1));
}

TEST(Variants, NullFallbackAndConditionReading) {
  EXPECT_EQ(SeNulo(db::Value(), 7), db::Value(7));
  EXPECT_EQ(SeNulo(db::Value(""), 7), db::Value(""));
  EXPECT_EQ(SeVariant(db::Value(1), "s", "n"), db::Value("s"));
  EXPECT_EQ(SeVariant(db::Value(0), "s", "n"), db::Value("n"));
  EXPECT_EQ(SeVariant(db::Value("True"), "s", "n"), db::Value("s"));
  EXPECT_EQ(SeVariant(db::Value(), "s", "n"), db::Value("n"));
}
