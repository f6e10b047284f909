// The interbank parts every bank shares: check digits, due-date factor,
// amount field, bar code and digitable line.
#include <gtest/gtest.h>

#include <QSet>

#include "platform/slip/tests/Print.h"

#include "platform/slip/Bancos.h"
#include "platform/slip/CodigoBarras.h"

using namespace slip;

namespace {

// Published factors: FEBRABAN's operating manual of the due-date factor
// (1000 on 03/07/2000 ... 9999 on 21/02/2025) and its restart at 1000 on
// 22/02/2025.
struct CasoFator {
  QDate data;
  int fator;
};

TEST(FatorVencimento, PublishedTableAndRestart) {
  const CasoFator casos[] = {
      {QDate(2000, 7, 3), 1000},  {QDate(2000, 7, 4), 1001},  {QDate(2012, 4, 27), 5316},
      {QDate(2025, 2, 20), 9998}, {QDate(2025, 2, 21), 9999}, {QDate(2025, 2, 22), 1000},
      {QDate(2025, 2, 23), 1001}, {QDate(2049, 10, 13), 9999}, {QDate(), 0},
  };
  for (const CasoFator& c : casos)
    EXPECT_EQ(FatorVencimento(c.data), c.fator) << c.data.toString(Qt::ISODate).toStdString();
}

TEST(FatorVencimento, DatesOutsideBothCyclesAreRefused) {
  for (QDate d : {QDate(2000, 7, 2), QDate(1997, 10, 7), QDate(2049, 10, 14), QDate(2060, 1, 1)}) {
    try {
      FatorVencimento(d);
      FAIL() << "accepted " << d.toString(Qt::ISODate).toStdString();
    } catch (const SlipError& e) {
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Data de vencimento ") + d.toString("dd/MM/yyyy") +
                                         QStringLiteral(" fora da faixa do fator de vencimento")))
          << e.what();
    }
  }
}

TEST(ValorEmCentavos, LimitsOfTheTenDigitField) {
  EXPECT_EQ(ValorEmCentavos(999999999900LL), 9999999999LL);  // 99 999 999,99
  EXPECT_EQ(ValorEmCentavos(50), 1);                            // 0,005 rounds up
  EXPECT_EQ(ValorEmCentavos(49), 0);
  EXPECT_THROW(ValorEmCentavos(1000000000000LL), SlipError);   // 100 000 000,00
  EXPECT_THROW(ValorEmCentavos(999999999950LL), SlipError);  // rounds over the limit
  EXPECT_THROW(ValorEmCentavos(-1), SlipError);
}

TEST(CheckDigits, Modulo10AndModulo11) {
  EXPECT_EQ(Modulo10(QStringLiteral("123")), 0);   // 6 + 2 + 2 = 10
  EXPECT_EQ(11 - Resto11(QStringLiteral("123")), 6);  // 6 + 6 + 4 = 16, remainder 5
  EXPECT_EQ(Modulo10(QStringLiteral("0")), 0);
  EXPECT_EQ(Modulo10(QStringLiteral("9")), 1);     // 18 -> 1 + 8 = 9
}

TEST(CodigoBarras, GeneralDigitNeverZeroOrTen) {
  // The general digit is 1 where 11 - remainder gives 0, 10 or 11: search
  // amounts that hit each remainder and check every code validates.
  QSet<int> vistos;
  for (int64_t cents = 1; cents < 400; ++cents) {
    QString code = MontaCodigoBarras("237", 1000, cents, QString(25, QLatin1Char('0')));
    int dv = code[4].digitValue();
    EXPECT_NE(dv, 0);
    EXPECT_TRUE(ValidaCodigoBarras(code)) << code.toStdString();
    vistos.insert(11 - Resto11(code.left(4) + code.mid(5)));
  }
  EXPECT_TRUE(vistos.contains(11) && vistos.contains(10) && vistos.contains(1));
}

TEST(LinhaDigitavel, RoundTripAndFormat) {
  QString code = MontaCodigoBarras("341", 9999, 123456, QStringLiteral("1101234567880057123457000"));
  QString linha = LinhaDigitavelNumeros(code);
  ASSERT_EQ(linha.size(), 47);
  EXPECT_EQ(CodigoBarrasDaLinha(linha), code);
  EXPECT_EQ(CodigoBarrasDaLinha(FormataLinhaDigitavel(linha)), code);
  EXPECT_TRUE(ValidaLinhaDigitavel(linha));
  QString f = FormataLinhaDigitavel(linha);
  EXPECT_EQ(f.size(), 54);
  EXPECT_EQ(f.mid(5, 1), ".");
  EXPECT_EQ(SomenteDigitos(f), linha);
  EXPECT_EQ(linha.mid(33), code.mid(5, 14));  // factor and value in field 5
  EXPECT_EQ(linha.mid(32, 1), code.mid(4, 1));
}

TEST(Validacao, OneWrongDigitIsCaught) {
  QString code = MontaCodigoBarras("001", 5316, 100, QStringLiteral("0000001234567000000012318"));
  QString linha = LinhaDigitavelNumeros(code);
  for (int pos : {9, 20, 31}) {  // the three field digits (positions 10, 21, 32)
    QString bad = linha;
    bad[pos] = QChar('0' + (bad[pos].digitValue() + 1) % 10);
    EXPECT_FALSE(ValidaLinhaDigitavel(bad)) << pos;
  }
  QString bad = code;
  bad[4] = QChar('0' + (bad[4].digitValue() % 9) + 1);
  EXPECT_FALSE(ValidaCodigoBarras(bad));
  EXPECT_FALSE(ValidaCodigoBarras(code.left(43)));
  EXPECT_FALSE(ValidaLinhaDigitavel(linha.left(46)));
}

TEST(Digitos, PadsAndRefusesOverflow) {
  EXPECT_EQ(Digitos("1234", 9, "Código"), "000001234");
  EXPECT_EQ(Digitos("000001234", 7, "Código"), "0001234");  // leading zeros may go
  EXPECT_EQ(Digitos("12.345-6", 6, "Conta"), "123456");
  EXPECT_THROW(Digitos("12345678", 7, "Código"), SlipError);
}

TEST(Digitos, LettersAreRefusedNotDropped) {
  // Separators go; anything else would change the number if dropped.
  const char* aceitos[][2] = {{"12.345-6", "123456"}, {" 1 234\t", "1234"}, {"", ""}, {"--", ""}};
  for (auto& c : aceitos) EXPECT_EQ(DigitosDoCampo(c[0], "Conta"), c[1]) << c[0];
  for (const char* texto : {"12A4", "ABCD", "XYZ", "1/2", "1,5", "12º"}) {
    try {
      Digitos(texto, 7, "Conta");
      ADD_FAILURE() << "accepted " << texto;
    } catch (const SlipError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Conta \"%1\" contém caracteres que não são dígitos: corrija o "
                                            "cadastro (só dígitos, pontos, hífens e espaços).")
                                 .arg(QString::fromUtf8(texto)));
    }
  }
}

}  // namespace
