#include "platform/slip/Bancos.h"

#include <QSet>

namespace slip {

namespace {

QString D(const QString& text, int width, const char* what) {
  return Digitos(text, width, QString::fromUtf8(what));
}

QString Num(int n) { return QString::number(n); }

QString NomeDoBancoNaMensagem(const DadosTitulo& t) {
  const QString b = CodigoBanco3(t.Cedente.ContaBancaria.Banco.Codigo);
  return QStringLiteral("banco %1 (%2)").arg(b, NomeBanco(b));
}

// A code the bank needs to route the payment: blank or all zeros would
// print a slip that pays into nobody's account.
QString Obrigatorio(const DadosTitulo& t, const QString& text, const char* what, bool feminino = false) {
  const QString nome = QString::fromUtf8(what);
  const QString d = DigitosDoCampo(text, nome);
  const QString o = feminino ? QStringLiteral("a") : QStringLiteral("o");
  if (d.isEmpty())
    throw SlipError(QStringLiteral("%1 não informad%2: obrigatóri%2 no boleto do %3.")
                        .arg(nome, o, NomeDoBancoNaMensagem(t)));
  if (d.count(QLatin1Char('0')) == d.size())
    throw SlipError(QStringLiteral("%1 \"%2\" zerad%3: inválid%3 no boleto do %4.")
                        .arg(nome, text, o, NomeDoBancoNaMensagem(t)));
  return d;
}

// 11 - remainder with weights 2..maxWeight; the banks differ only in what
// the remainders 0, 1 (and 10) give.
int Onze(const QString& digits, int maxWeight = 9) { return 11 - Resto11(digits, maxWeight); }

QString AgenciaConta(const QString& ag, const QString& dvAg, const QString& conta,
                     const QString& dvConta) {
  QString s = ag;
  if (!dvAg.trimmed().isEmpty()) s += QLatin1Char('-') + dvAg.trimmed();
  s += QStringLiteral(" / ") + conta;
  if (!dvConta.trimmed().isEmpty()) s += QLatin1Char('-') + dvConta.trimmed();
  return s;
}

QString Carteira(const DadosTitulo& t, const QString& fallback) {
  return t.Carteira.trimmed().isEmpty() ? fallback : t.Carteira.trimmed();
}

// Banco do Brasil: free field by the length of the agreement (convênio).
CamposBanco BancoBrasil(const DadosTitulo& t) {
  const ContaBancaria& cb = t.Cedente.ContaBancaria;
  QString conv = DigitosDoCampo(t.Cedente.CodigoConvenio, QStringLiteral("Convênio"));
  if (conv.isEmpty()) conv = DigitosDoCampo(t.Cedente.CodigoCedente, QStringLiteral("Código do cedente"));
  while (conv.startsWith(QLatin1Char('0'))) conv.remove(0, 1);
  if (conv.isEmpty() || conv.size() > 7)
    throw SlipError(QStringLiteral("Convênio do Banco do Brasil \"%1\" inválido: use convênio de 4, "
                                   "6 ou 7 dígitos.").arg(t.Cedente.CodigoConvenio));
  conv = conv.size() <= 4 ? conv.rightJustified(4, QLatin1Char('0'))
         : conv.size() <= 6 ? conv.rightJustified(6, QLatin1Char('0'))
                            : conv;
  QString carteira = D(Carteira(t, QStringLiteral("18")), 2, "Carteira");
  QString nn = SomenteDigitos(t.NossoNumero);  // checked by CamposDoBanco
  CamposBanco c;
  c.CarteiraImpressa = carteira;
  c.AgenciaCodigoCedente = AgenciaConta(D(cb.CodigoAgencia, 4, "Agência"), cb.DigitoAgencia,
                                        D(cb.NumeroConta, 8, "Conta"), cb.DigitoConta);
  auto comConvenio = [&](int total) {
    if (nn.size() == total && nn.startsWith(conv)) return nn;
    return conv + D(nn, total - conv.size(), "Nosso número");
  };
  if (conv.size() == 7) {
    QString nn17 = comConvenio(17);
    c.CampoLivre = QStringLiteral("000000") + nn17 + carteira;
    c.NossoNumeroImpresso = nn17;
  } else if (conv.size() == 6 && (carteira == QLatin1String("16") || carteira == QLatin1String("18")) &&
             nn.size() == 17) {
    // "Nosso número livre" of 17 digits, service 21.
    c.CampoLivre = conv + nn + QStringLiteral("21");
    c.NossoNumeroImpresso = nn;
  } else {
    QString nn11 = comConvenio(11);
    // Agency and account go into the bar code: blank ones would pay into nobody's account.
    Obrigatorio(t, cb.CodigoAgencia, "Agência", true);
    Obrigatorio(t, cb.NumeroConta, "Conta", true);
    c.CampoLivre = nn11 + D(cb.CodigoAgencia, 4, "Agência") + D(cb.NumeroConta, 8, "Conta") + carteira;
    c.NossoNumeroImpresso = nn11 + QLatin1Char('-') + DvNossoNumeroBancoBrasil(nn11);
  }
  return c;
}

CamposBanco Santander(const DadosTitulo& t) {
  Obrigatorio(t, t.Cedente.CodigoCedente, "Código do beneficiário");
  QString cedente = D(t.Cedente.CodigoCedente, 7, "Código do beneficiário");
  QString nn12 = D(t.NossoNumero, 12, "Nosso número");
  QString dv = DvNossoNumeroSantander(nn12);
  QString carteira = D(Carteira(t, QStringLiteral("101")), 3, "Carteira");
  CamposBanco c;
  c.CampoLivre = QStringLiteral("9") + cedente + nn12 + dv + QStringLiteral("0") + carteira;
  c.NossoNumeroImpresso = nn12 + QLatin1Char('-') + dv;
  c.AgenciaCodigoCedente = D(t.Cedente.ContaBancaria.CodigoAgencia, 4, "Agência") +
                           QStringLiteral(" / ") + cedente;
  c.CarteiraImpressa = carteira;
  return c;
}

// CAIXA's old form: a payee code of 7 positions, or the payee identified by
// the account with no payee code. Its free field is not the SIGCB one, so
// reading it as SIGCB would print another payee (or payee 000000).
void RecusaCaixaFormaAntiga(const DadosTitulo& t) {
  const QString codigo = t.Cedente.CodigoCedente;
  QString significativos = DigitosDoCampo(codigo, QStringLiteral("Código do beneficiário"));
  while (significativos.startsWith(QLatin1Char('0'))) significativos.remove(0, 1);
  const QString conta = t.Cedente.ContaBancaria.NumeroConta;
  const QString base = QStringLiteral("Boleto da CAIXA no formato antigo não é suportado (%1): informe "
                                      "o código do beneficiário de 6 dígitos do SIGCB.");
  if (t.Cedente.Cedente7posicoes || significativos.size() == 7)
    throw SlipError(base.arg(QStringLiteral("código do beneficiário \"%1\" de 7 posições").arg(codigo.trimmed())));
  if (codigo.trimmed().isEmpty() && !SomenteDigitos(conta).isEmpty())
    throw SlipError(base.arg(QStringLiteral("código do beneficiário em branco e conta \"%1\" no lugar dele")
                                 .arg(conta.trimmed())));
}

// CAIXA, SIGCB: beneficiary code of 6 digits, nosso número of 17.
CamposBanco Caixa(const DadosTitulo& t) {
  RecusaCaixaFormaAntiga(t);
  Obrigatorio(t, t.Cedente.CodigoCedente, "Código do beneficiário");
  QString benef = D(t.Cedente.CodigoCedente, 6, "Código do beneficiário");
  QString dvBenef =
      DigitosDoCampo(t.Cedente.DigitoCodigoCedente, QStringLiteral("Dígito do código do beneficiário")).left(1);
  if (dvBenef.isEmpty()) {
    int d = Onze(benef);
    dvBenef = Num(d > 9 ? 0 : d);
  }
  QString nn = SomenteDigitos(t.NossoNumero);  // checked by CamposDoBanco
  QString nn17;
  if (nn.size() == 17) {
    nn17 = nn;
  } else if (nn.size() == 16 && nn.startsWith(QLatin1Char('4'))) {
    // Issuer and sequence without the modality (the direct-print path
    // drops the first character).
    nn17 = (t.CobrancaRegistrada == 0 ? QStringLiteral("2") : QStringLiteral("1")) + nn;
  } else {
    // Modality (1 registered, 2 unregistered) and issuer (4: the payee).
    nn17 = (t.CobrancaRegistrada == 0 ? QStringLiteral("2") : QStringLiteral("1")) +
           QStringLiteral("4") + D(nn, 15, "Nosso número");
  }
  QString livre = benef + dvBenef + nn17.mid(2, 3) + nn17.at(0) + nn17.mid(5, 3) + nn17.at(1) +
                  nn17.mid(8, 9);
  int dv = Onze(livre);
  CamposBanco c;
  c.CampoLivre = livre + Num(dv > 9 ? 0 : dv);
  c.NossoNumeroImpresso = nn17 + QLatin1Char('-') + DvNossoNumeroCaixa(nn17);
  c.AgenciaCodigoCedente = D(t.Cedente.ContaBancaria.CodigoAgencia, 4, "Agência") +
                           QStringLiteral(" / ") + benef + QLatin1Char('-') + dvBenef;
  c.CarteiraImpressa = Carteira(t, t.CobrancaRegistrada == 0 ? QStringLiteral("SR") : QStringLiteral("RG"));
  return c;
}

CamposBanco Bradesco(const DadosTitulo& t) {
  const ContaBancaria& cb = t.Cedente.ContaBancaria;
  Obrigatorio(t, cb.CodigoAgencia, "Agência", true);
  Obrigatorio(t, cb.NumeroConta, "Conta", true);
  QString ag = D(cb.CodigoAgencia, 4, "Agência");
  QString carteira = D(Carteira(t, QStringLiteral("09")), 2, "Carteira");
  QString nn11 = D(t.NossoNumero, 11, "Nosso número");
  QString conta = D(cb.NumeroConta, 7, "Conta");
  CamposBanco c;
  c.CampoLivre = ag + carteira + nn11 + conta + QStringLiteral("0");
  c.NossoNumeroImpresso = carteira + QLatin1Char('/') + nn11 + QLatin1Char('-') +
                          DvNossoNumeroBradesco(carteira, nn11);
  c.AgenciaCodigoCedente = AgenciaConta(ag, cb.DigitoAgencia, conta, cb.DigitoConta);
  c.CarteiraImpressa = carteira;
  return c;
}

CamposBanco Itau(const DadosTitulo& t) {
  const ContaBancaria& cb = t.Cedente.ContaBancaria;
  QString carteira = D(Carteira(t, QStringLiteral("109")), 3, "Carteira");
  static const QSet<QString> especiais = {"106", "107", "122", "142", "143", "195", "196", "198"};
  if (especiais.contains(carteira))
    throw SlipError(QStringLiteral("Carteira %1 do Itaú exige seu número e código do cliente no "
                                   "código de barras: emissão recusada.").arg(carteira));
  Obrigatorio(t, cb.CodigoAgencia, "Agência", true);
  Obrigatorio(t, cb.NumeroConta, "Conta", true);
  QString ag = D(cb.CodigoAgencia, 4, "Agência");
  QString conta = D(cb.NumeroConta, 5, "Conta");
  QString nn8 = D(t.NossoNumero, 8, "Nosso número");
  QString dacNN = Num(DacItau(ag, conta, carteira, nn8));
  QString dacConta = Num(Modulo10(ag + conta));
  CamposBanco c;
  c.CampoLivre = carteira + nn8 + dacNN + ag + conta + dacConta + QStringLiteral("000");
  c.NossoNumeroImpresso = carteira + QLatin1Char('/') + nn8 + QLatin1Char('-') + dacNN;
  c.AgenciaCodigoCedente = ag + QStringLiteral(" / ") + conta + QLatin1Char('-') + dacConta;
  c.CarteiraImpressa = carteira;
  return c;
}

QString JulianaDe(const DadosTitulo& t) {
  if (t.TipoIdentificadorBoleto != 4) return QStringLiteral("0000");
  if (!DigitosDoCampo(t.DataJuliana, QStringLiteral("Data juliana")).isEmpty())
    return D(t.DataJuliana, 4, "Data juliana");
  if (t.DataVencimento.isNull())
    throw SlipError(QStringLiteral("Cobrança não registrada HSBC vinculada ao vencimento exige a data de vencimento."));
  return QString::number(t.DataVencimento.dayOfYear()).rightJustified(3, QLatin1Char('0')) +
         Num(t.DataVencimento.year() % 10);
}

// HSBC: CNR (unregistered) by payee code, CSB (registered) by agency and account.
CamposBanco Hsbc(const DadosTitulo& t) {
  const ContaBancaria& cb = t.Cedente.ContaBancaria;
  CamposBanco c;
  if (t.CobrancaRegistrada == 0) {
    Obrigatorio(t, t.Cedente.CodigoCedente, "Código do cedente");
    QString cedente = D(t.Cedente.CodigoCedente, 7, "Código do cedente");
    QString numero = D(t.NossoNumero, 13, "Nosso número");
    c.CampoLivre = cedente + numero + JulianaDe(t) + QStringLiteral("2");
    c.NossoNumeroImpresso =
        NossoNumeroHsbcCnr(numero, cedente, t.DataVencimento, t.TipoIdentificadorBoleto);
    c.AgenciaCodigoCedente = cedente;
    c.CarteiraImpressa = QStringLiteral("CNR");
  } else {
    QString nn10 = D(t.NossoNumero, 10, "Nosso número");
    QString dv = DvNossoNumeroHsbcCsb(nn10);
    Obrigatorio(t, cb.CodigoAgencia, "Agência", true);
    Obrigatorio(t, cb.NumeroConta, "Conta", true);
    QString ag = D(cb.CodigoAgencia, 4, "Agência");
    DigitosDoCampo(cb.NumeroConta, QStringLiteral("Conta"));  // named as typed, before the joined text
    DigitosDoCampo(cb.DigitoConta, QStringLiteral("Dígito da conta"));
    QString conta = D(cb.NumeroConta + cb.DigitoConta, 7, "Conta");
    c.CampoLivre = nn10 + dv + ag + conta + QStringLiteral("001");
    c.NossoNumeroImpresso = nn10 + QLatin1Char('-') + dv;
    c.AgenciaCodigoCedente = ag + QStringLiteral(" / ") + conta;
    c.CarteiraImpressa = QStringLiteral("CSB");
  }
  return c;
}

// Sicoob: cooperative, modality, customer code, nosso número and instalment.
CamposBanco Sicoob(const DadosTitulo& t) {
  Obrigatorio(t, t.Cedente.ContaBancaria.CodigoAgencia, "Cooperativa", true);
  QString coop = D(t.Cedente.ContaBancaria.CodigoAgencia, 4, "Cooperativa");
  QString cart = DigitosDoCampo(t.Carteira, QStringLiteral("Carteira"));
  QString carteira = QStringLiteral("1"), modalidade = QStringLiteral("01");
  if (cart.size() == 3) {
    carteira = cart.left(1);
    modalidade = cart.mid(1, 2);
  } else if (!cart.isEmpty()) {
    carteira = D(cart, 1, "Carteira");
  }
  Obrigatorio(t, t.Cedente.CodigoCedente, "Código do cliente");
  DigitosDoCampo(t.Cedente.DigitoCodigoCedente, QStringLiteral("Dígito do código do cliente"));
  QString cliente = D(t.Cedente.CodigoCedente + t.Cedente.DigitoCodigoCedente, 7, "Código do cliente");
  QString nn7 = D(t.NossoNumero, 7, "Nosso número");
  QString dv = DvNossoNumeroSicoob(coop, cliente, nn7);
  QString parcela = D(t.Parcela.trimmed().isEmpty() ? QStringLiteral("1") : t.Parcela, 3, "Parcela");
  CamposBanco c;
  c.CampoLivre = carteira + coop + modalidade + cliente + nn7 + dv + parcela;
  c.NossoNumeroImpresso = nn7 + QLatin1Char('-') + dv;
  c.AgenciaCodigoCedente = coop + QStringLiteral(" / ") + cliente;
  c.CarteiraImpressa = carteira + QLatin1Char('/') + modalidade;
  return c;
}

// Banestes: the ASBACE key (nosso número, account, collection kind, bank).
CamposBanco Banestes(const DadosTitulo& t) {
  QString nn8 = D(t.NossoNumero, 8, "Nosso número");
  Obrigatorio(t, t.Cedente.ContaBancaria.NumeroConta, "Conta", true);
  QString conta = D(t.Cedente.ContaBancaria.NumeroConta, 11, "Conta");
  QString chave = nn8 + conta + (t.CobrancaRegistrada == 0 ? QStringLiteral("2") : QStringLiteral("4")) +
                  QStringLiteral("021");
  CamposBanco c;
  c.CampoLivre = chave + DvsChaveAsbace(chave);
  c.NossoNumeroImpresso = nn8 + QLatin1Char('-') + DvsNossoNumeroBanestes(nn8);
  const ContaBancaria& cb = t.Cedente.ContaBancaria;
  c.AgenciaCodigoCedente = AgenciaConta(D(cb.CodigoAgencia, 4, "Agência"), cb.DigitoAgencia, conta,
                                        cb.DigitoConta);
  c.CarteiraImpressa = Carteira(t, QStringLiteral("11"));
  return c;
}

CamposBanco Safra(const DadosTitulo& t) {
  const ContaBancaria& cb = t.Cedente.ContaBancaria;
  // Each part named as typed, before the joined texts.
  DigitosDoCampo(cb.CodigoAgencia, QStringLiteral("Agência"));
  DigitosDoCampo(cb.DigitoAgencia, QStringLiteral("Dígito da agência"));
  DigitosDoCampo(cb.NumeroConta, QStringLiteral("Conta"));
  DigitosDoCampo(cb.DigitoConta, QStringLiteral("Dígito da conta"));
  Obrigatorio(t, cb.CodigoAgencia, "Agência", true);
  Obrigatorio(t, cb.NumeroConta, "Conta", true);
  QString ag = D(cb.CodigoAgencia + cb.DigitoAgencia, 5, "Agência");
  QString conta = D(cb.NumeroConta + cb.DigitoConta, 9, "Conta");
  QString nn8 = D(t.NossoNumero, 8, "Nosso número");
  QString dv = DvNossoNumeroSafra(nn8);
  CamposBanco c;
  c.CampoLivre = QStringLiteral("7") + ag + conta + nn8 + dv + QStringLiteral("2");
  c.NossoNumeroImpresso = nn8 + QLatin1Char('-') + dv;
  c.AgenciaCodigoCedente = ag + QStringLiteral(" / ") + conta;
  c.CarteiraImpressa = Carteira(t, QStringLiteral("01"));
  return c;
}

using Regra = CamposBanco (*)(const DadosTitulo&);

Regra RegraDe(const QString& banco3) {
  if (banco3 == QLatin1String("001")) return BancoBrasil;
  if (banco3 == QLatin1String("021")) return Banestes;
  if (banco3 == QLatin1String("033")) return Santander;
  if (banco3 == QLatin1String("104")) return Caixa;
  if (banco3 == QLatin1String("237")) return Bradesco;
  if (banco3 == QLatin1String("341")) return Itau;
  if (banco3 == QLatin1String("399")) return Hsbc;
  if (banco3 == QLatin1String("422")) return Safra;
  if (banco3 == QLatin1String("756")) return Sicoob;
  return nullptr;
}

}  // namespace

QString CodigoBanco3(const QString& codigo) {
  QString d = SomenteDigitos(codigo);
  while (d.size() > 3 && d.startsWith(QLatin1Char('0'))) d.remove(0, 1);
  d = d.rightJustified(3, QLatin1Char('0'));
  if (d == QLatin1String("107") || d == QLatin1String("741")) return QStringLiteral("237");
  return d;
}

QString DigitoBanco(const QString& banco3) {
  int d = Onze(banco3);
  return Num(d > 9 ? 0 : d);
}

QString NomeBanco(const QString& b) {
  if (b == QLatin1String("001")) return QStringLiteral("Banco do Brasil");
  if (b == QLatin1String("021")) return QStringLiteral("BANESTES");
  if (b == QLatin1String("033")) return QStringLiteral("Santander");
  if (b == QLatin1String("104")) return QStringLiteral("CAIXA");
  if (b == QLatin1String("237")) return QStringLiteral("Bradesco");
  if (b == QLatin1String("341")) return QStringLiteral("Itaú");
  if (b == QLatin1String("399")) return QStringLiteral("HSBC");
  if (b == QLatin1String("422")) return QStringLiteral("Safra");
  if (b == QLatin1String("756")) return QStringLiteral("Sicoob");
  return b;
}

bool BancoSuportado(const QString& codigo) { return RegraDe(CodigoBanco3(codigo)) != nullptr; }

CamposBanco CamposDoBanco(const DadosTitulo& t) {
  const QString& codigo = t.Cedente.ContaBancaria.Banco.Codigo;
  if (SomenteDigitos(codigo).isEmpty())
    throw SlipError(QStringLiteral("Banco do boleto não informado."));
  QString b = CodigoBanco3(codigo);
  Regra r = RegraDe(b);
  if (!r)
    throw SlipError(QStringLiteral("O banco %1 não tem regras públicas de campo livre e nosso número "
                                   "para boleto emitido pelo beneficiário: emissão recusada.").arg(b));
  // Every bank's free field carries the nosso número: letters, blank or
  // zero would print a slip the bank cannot match to the title.
  Obrigatorio(t, t.NossoNumero, "Nosso número");
  CamposBanco c = r(t);
  c.BancoComDigito = b + QLatin1Char('-') + DigitoBanco(b);
  return c;
}

QString DvNossoNumeroBancoBrasil(const QString& nn) {
  // Weights 9..2 from the right, the remainder is the digit: the same as
  // 11 - remainder with weights 2..9.
  int r = (11 - Resto11(SomenteDigitos(nn))) % 11;
  return r == 10 ? QStringLiteral("X") : Num(r);
}

QString DvNossoNumeroSantander(const QString& nn12) {
  int r = Resto11(nn12);
  return Num(r <= 1 ? 0 : 11 - r);
}

QString DvNossoNumeroCaixa(const QString& nn17) {
  int d = Onze(nn17);
  return Num(d > 9 ? 0 : d);
}

QString DvNossoNumeroBradesco(const QString& carteira2, const QString& nn11) {
  int r = Resto11(carteira2 + nn11, 7);
  if (r == 0) return QStringLiteral("0");
  if (r == 1) return QStringLiteral("P");
  return Num(11 - r);
}

int DacItau(const QString& agencia4, const QString& conta5, const QString& carteira3,
            const QString& nn8) {
  static const QSet<QString> soCarteira = {"126", "131", "146", "150", "168"};
  if (soCarteira.contains(carteira3)) return Modulo10(carteira3 + nn8);
  return Modulo10(agencia4 + conta5 + carteira3 + nn8);
}

QString DvNossoNumeroSicoob(const QString& cooperativa4, const QString& cliente,
                            const QString& nn7) {
  QString seq = cooperativa4 + SomenteDigitos(cliente).rightJustified(10, QLatin1Char('0')) + nn7;
  static const int pesos[4] = {3, 1, 9, 7};
  int sum = 0;
  for (int i = 0; i < seq.size(); ++i) sum += seq[i].digitValue() * pesos[i % 4];
  int r = sum % 11;
  return Num(r <= 1 ? 0 : 11 - r);
}

QString DvsNossoNumeroBanestes(const QString& nn8) {
  int r1 = Resto11(nn8, 9);
  QString d1 = Num(r1 < 2 ? 0 : 11 - r1);
  int r2 = Resto11(nn8 + d1, 10);
  return d1 + Num(r2 < 2 ? 0 : 11 - r2);
}

QString DvsChaveAsbace(const QString& chave23) {
  int d1 = Modulo10(chave23);
  for (;;) {
    int r = Resto11(chave23 + Num(d1), 7);
    if (r == 0) return Num(d1) + QStringLiteral("0");
    if (r > 1) return Num(d1) + Num(11 - r);
    d1 = (d1 + 1) % 10;  // remainder 1: the first digit moves on and both are recomputed
  }
}

QString DvNossoNumeroSafra(const QString& nn8) {
  int r = Resto11(nn8);
  if (r == 0) return QStringLiteral("1");
  if (r == 1) return QStringLiteral("0");
  return Num(11 - r);
}

namespace {
// HSBC's digit: weights 9..2 from the right, remainder 0 or 10 gives 0.
int DigitoHsbc(const QString& digits) {
  int r = (11 - Resto11(digits)) % 11;
  return r == 10 ? 0 : r;
}
}  // namespace

QString NossoNumeroHsbcCnr(const QString& numero13, const QString& cedente7,
                           const QDate& vencimento, int tipoIdentificador) {
  QString base = numero13 + Num(DigitoHsbc(numero13));
  QString tipo = Num(tipoIdentificador == 4 ? 4 : 5);
  base += tipo;
  // Second digit over the sum of the number, the payee code and, when the
  // number is tied to the due date, the date as DDMMYY.
  qulonglong soma = base.toULongLong() + cedente7.toULongLong();
  if (tipo == QLatin1String("4") && vencimento.isValid())
    soma += vencimento.toString(QStringLiteral("ddMMyy")).toULongLong();
  return base + Num(DigitoHsbc(QString::number(soma)));
}

QString DvNossoNumeroHsbcCsb(const QString& nn10) {
  int r = Resto11(nn10, 7);
  return Num(r <= 1 ? 0 : 11 - r);
}

}  // namespace slip
