#pragma once
// The interbank bank-slip bar code (44 digits) and its digitable line
// (47 digits), with the check digits and the due-date factor every bank
// shares. Per-bank free fields live in Bancos.h.
#include <QDate>
#include <QString>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace slip {

// A slip that cannot be produced: the message is the Portuguese text shown
// to the user (UTF-8 in what()).
class SlipError : public std::runtime_error {
public:
  explicit SlipError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& Message() const { return message_; }

private:
  QString message_;
};

// Only the characters 0 to 9 of the text.
QString SomenteDigitos(const QString& text);

// The digits of a typed number field. Dots, hyphens and blanks are the
// usual separators and are left out; any other character (a letter above
// all) is refused with a message naming what and the text as typed, since
// dropping it would print another number.
QString DigitosDoCampo(const QString& text, const QString& what);

// Digits of text written in exactly width digits, zeros in front. Leading
// zeros beyond the width are dropped; any other overflow, and any character
// DigitosDoCampo refuses, is refused with a message naming what (for
// example "Nosso número").
QString Digitos(const QString& text, int width, const QString& what);

// Modulo 10 as the interbank rules use it: weights 2, 1, 2, 1 ... from the
// rightmost digit, two-digit products added digit by digit; the digit is
// (10 - sum mod 10) mod 10.
int Modulo10(const QString& digits);

// Modulo-11 weighted sum: weights 2, 3, ... maxWeight from the rightmost
// digit, then again from 2. Returns the sum modulo 11 (the remainder), which
// each bank turns into its own digit.
int Resto11(const QString& digits, int maxWeight = 9);

// General check digit of a 44-digit bar code (position 5 left out of the
// sum): 11 - remainder, and 1 where that gives 0, 10 or 11.
int DigitoGeralCodigoBarras(const QString& code44);

// Due-date factor: days since 1997-10-07, restarted at 1000 on 2025-02-22
// after 9999 was reached on 2025-02-21. A null date gives 0 (no due date).
// Dates before 2000-07-03 or after the second cycle's last day are refused.
int FatorVencimento(const QDate& vencimento);
QDate PrimeiraDataFator();   // 2000-07-03, factor 1000 of the first cycle
QDate UltimaDataFator();     // 2049-10-13, factor 9999 of the second cycle

// Amount in cents for the 10-digit value field; refuses negative amounts and
// amounts over 99 999 999,99.
int64_t ValorEmCentavos(int64_t valorDezMilesimos);

// The 44 digits: bank (3), currency 9, general check digit, factor (4),
// value in cents (10), free field (25).
QString MontaCodigoBarras(const QString& banco3, int fator, int64_t centavos,
                          const QString& campoLivre25);

// The 47-digit line (digits only) and its printed form
// "AAAAA.AAAAA BBBBB.BBBBBB CCCCC.CCCCCC D EEEEEEEEEEEEEE".
QString LinhaDigitavelNumeros(const QString& code44);
QString FormataLinhaDigitavel(const QString& linha47);

// Back from a line to its bar code (for checks and readers).
QString CodigoBarrasDaLinha(const QString& linha47);

// Checks used where a slip comes from outside (payables): true when the
// general check digit of the bar code is right, and when the three field
// digits of the line are right. Non-digit characters are ignored.
bool ValidaCodigoBarras(const QString& code);
bool ValidaLinhaDigitavel(const QString& line);

}  // namespace slip
