#include "platform/slip/CodigoBarras.h"

namespace slip {

namespace {
const QDate kBaseFator(1997, 10, 7);
const QDate kReinicio(2025, 2, 22);  // factor back to 1000
}  // namespace

QString SomenteDigitos(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out.append(c);
  return out;
}

QString DigitosDoCampo(const QString& text, const QString& what) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
      out.append(c);
    else if (c != QLatin1Char('.') && c != QLatin1Char('-') && !c.isSpace())
      throw SlipError(QStringLiteral("%1 \"%2\" contém caracteres que não são dígitos: corrija o "
                                     "cadastro (só dígitos, pontos, hífens e espaços).")
                          .arg(what, text));
  }
  return out;
}

QString Digitos(const QString& text, int width, const QString& what) {
  QString d = DigitosDoCampo(text, what);
  int lead = 0;
  while (d.size() - lead > width && d[lead] == QLatin1Char('0')) ++lead;
  d = d.mid(lead);
  if (d.size() > width)
    throw SlipError(QStringLiteral("%1 \"%2\" excede %3 dígitos.").arg(what, text).arg(width));
  return d.rightJustified(width, QLatin1Char('0'));
}

int Modulo10(const QString& digits) {
  int sum = 0, weight = 2;
  for (int i = digits.size() - 1; i >= 0; --i) {
    int p = digits[i].digitValue() * weight;
    sum += p / 10 + p % 10;
    weight = weight == 2 ? 1 : 2;
  }
  return (10 - sum % 10) % 10;
}

int Resto11(const QString& digits, int maxWeight) {
  int sum = 0, weight = 2;
  for (int i = digits.size() - 1; i >= 0; --i) {
    sum += digits[i].digitValue() * weight;
    weight = weight >= maxWeight ? 2 : weight + 1;
  }
  return sum % 11;
}

int DigitoGeralCodigoBarras(const QString& code44) {
  QString sem = code44.left(4) + code44.mid(5);
  int dv = 11 - Resto11(sem, 9);
  return (dv == 0 || dv == 10 || dv == 11) ? 1 : dv;
}

QDate PrimeiraDataFator() { return kBaseFator.addDays(1000); }
QDate UltimaDataFator() { return kReinicio.addDays(8999); }

int FatorVencimento(const QDate& vencimento) {
  if (vencimento.isNull()) return 0;
  if (vencimento < PrimeiraDataFator() || vencimento > UltimaDataFator())
    throw SlipError(QStringLiteral("Data de vencimento %1 fora da faixa do fator de vencimento "
                                   "(%2 a %3).")
                        .arg(vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                             PrimeiraDataFator().toString(QStringLiteral("dd/MM/yyyy")),
                             UltimaDataFator().toString(QStringLiteral("dd/MM/yyyy"))));
  if (vencimento < kReinicio) return static_cast<int>(kBaseFator.daysTo(vencimento));
  return 1000 + static_cast<int>(kReinicio.daysTo(vencimento));
}

int64_t ValorEmCentavos(int64_t valorDezMilesimos) {
  if (valorDezMilesimos < 0)
    throw SlipError(QStringLiteral("Valor do documento negativo não pode ser cobrado por boleto."));
  int64_t cents = (valorDezMilesimos + 50) / 100;  // half away from zero
  if (cents > 9999999999LL)
    throw SlipError(QStringLiteral("Valor do documento acima do limite do código de barras "
                                   "(99.999.999,99)."));
  return cents;
}

QString MontaCodigoBarras(const QString& banco3, int fator, int64_t centavos,
                          const QString& campoLivre25) {
  if (banco3.size() != 3 || SomenteDigitos(banco3) != banco3)
    throw SlipError(QStringLiteral("Código do banco \"%1\" inválido.").arg(banco3));
  if (campoLivre25.size() != 25 || SomenteDigitos(campoLivre25) != campoLivre25)
    throw SlipError(QStringLiteral("Campo livre do código de barras inválido (%1).").arg(campoLivre25));
  QString code = banco3 + QLatin1Char('9') + QLatin1Char('0') +
                 QString::number(fator).rightJustified(4, QLatin1Char('0')) +
                 QString::number(centavos).rightJustified(10, QLatin1Char('0')) + campoLivre25;
  code[4] = QChar('0' + DigitoGeralCodigoBarras(code));
  return code;
}

QString LinhaDigitavelNumeros(const QString& c) {
  QString f1 = c.left(4) + c.mid(19, 5);
  QString f2 = c.mid(24, 10);
  QString f3 = c.mid(34, 10);
  return f1 + QString::number(Modulo10(f1)) + f2 + QString::number(Modulo10(f2)) + f3 +
         QString::number(Modulo10(f3)) + c.mid(4, 1) + c.mid(5, 14);
}

QString FormataLinhaDigitavel(const QString& l) {
  return l.left(5) + QLatin1Char('.') + l.mid(5, 5) + QLatin1Char(' ') + l.mid(10, 5) +
         QLatin1Char('.') + l.mid(15, 6) + QLatin1Char(' ') + l.mid(21, 5) + QLatin1Char('.') +
         l.mid(26, 6) + QLatin1Char(' ') + l.mid(32, 1) + QLatin1Char(' ') + l.mid(33, 14);
}

QString CodigoBarrasDaLinha(const QString& line) {
  QString l = SomenteDigitos(line);
  if (l.size() != 47) return QString();
  return l.left(4) + l.mid(32, 1) + l.mid(33, 14) + l.mid(4, 5) + l.mid(10, 10) + l.mid(21, 10);
}

bool ValidaCodigoBarras(const QString& code) {
  QString c = SomenteDigitos(code);
  if (c.size() != 44) return false;
  return c[4].digitValue() == DigitoGeralCodigoBarras(c);
}

bool ValidaLinhaDigitavel(const QString& line) {
  QString l = SomenteDigitos(line);
  if (l.size() != 47) return false;
  return Modulo10(l.left(9)) == l[9].digitValue() && Modulo10(l.mid(10, 10)) == l[20].digitValue() &&
         Modulo10(l.mid(21, 10)) == l[31].digitValue();
}

}  // namespace slip
