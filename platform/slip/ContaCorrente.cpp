#include "platform/slip/ContaCorrente.h"

#include <QLocale>
#include <QRegularExpression>

#include "platform/slip/Bancos.h"

namespace slip {

namespace {

QDate Data(const QString& text) {
  return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// "1234-5" -> ("1234", "5").
QPair<QString, QString> NumeroDigito(const QString& text) {
  int dash = text.lastIndexOf(QLatin1Char('-'));
  if (dash < 0) return {text.trimmed(), QString()};
  return {text.left(dash).trimmed(), text.mid(dash + 1).trimmed()};
}

QString Dinheiro(double v) {
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

}  // namespace

QString ContaCorrente::MascaraNossoNumero() const {
  const QString b = CodigoBanco3(CodigoBanco);
  if (b == QLatin1String("001")) return QStringLiteral("17");
  if (b == QLatin1String("021") || b == QLatin1String("341") || b == QLatin1String("422"))
    return QStringLiteral("8");
  if (b == QLatin1String("033")) return QStringLiteral("12");
  if (b == QLatin1String("104")) return QStringLiteral("15");
  if (b == QLatin1String("237")) return QStringLiteral("11");
  if (b == QLatin1String("399")) return QStringLiteral("13");
  if (b == QLatin1String("756")) return QStringLiteral("7");
  return QStringLiteral("0");
}

Titulo ContaCorrente::TituloDoDocumento(const DocumentoCobranca& d) const {
  if (SomenteDigitos(CodigoBanco).isEmpty())
    throw SlipError(QStringLiteral("Conta de cobrança sem banco informado: não é possível imprimir o boleto."));
  const QString nn = d.NossoNumero.trimmed();
  if (nn.isEmpty() || SomenteDigitos(nn).toULongLong() == 0)
    throw SlipError(QStringLiteral("Nosso Número em branco ou Inválido (") + nn + QStringLiteral(")"));

  Titulo t;
  ContaBancaria& cb = t.Cedente.ContaBancaria;
  cb.Banco.Codigo = CodigoBanco;
  auto ag = NumeroDigito(CodigoAgencia);
  cb.CodigoAgencia = ag.first;
  cb.DigitoAgencia = ag.second;
  auto conta = NumeroDigito(NumeroContaCorrente);
  cb.NumeroConta = conta.first;
  cb.DigitoConta = conta.second;
  t.Cedente.CodigoCedente = CodigoCedente.trimmed();
  t.Cedente.Nome = PadroesBoleto.PadroesBoletoEmail.PadroesEmail.EmailFrom.Nome;
  t.Carteira = Carteira;

  t.NumeroDocumento = d.NumeroDocumento;
  t.NossoNumero = nn;
  t.Sacado.Nome = d.NomeSacado;
  if (!d.CPFSacado.trimmed().isEmpty()) {
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = d.CPFSacado;
  } else {
    t.Sacado.TipoInscricao = tiPessoaJuridica;
    t.Sacado.NumeroCPFCGC = d.CNPJSacado;
  }
  t.Sacado.Endereco.Rua = d.EnderecoSacado;
  t.Sacado.Endereco.Bairro = d.BairroSacado;
  t.Sacado.Endereco.Cidade = d.CidadeSacado;
  t.Sacado.Endereco.Estado = d.EstadoSacado;
  t.Sacado.Endereco.CEP = d.CepSacado;
  t.DataDocumento = Data(d.DataDocumento);
  // A document without due date is the no-due-date slip; a date that does
  // not exist ("31/02/2025") is refused, not printed as one.
  if (d.DataVencimento.trimmed().isEmpty()) {
    t.ContraApresentacao = true;
  } else {
    t.DataVencimento = Data(d.DataVencimento);
    if (!t.DataVencimento.isValid())
      throw SlipError(QStringLiteral("Data de vencimento \"%1\" inválida no documento %2: informe uma data "
                                     "existente no formato dd/mm/aaaa.")
                          .arg(d.DataVencimento, d.NumeroDocumento.trimmed().isEmpty()
                                                     ? QStringLiteral("sem número")
                                                     : d.NumeroDocumento.trimmed()));
  }
  t.DataProcessamento = QDateTime(Data(d.DataProcessamento), QTime(0, 0));
  t.ValorDocumento = d.ValorDocumento;
  t.ValorMoraJuros = d.ValorJurosDiaAtraso + d.ValorDocumento * d.PercentualJurosDiaAtraso / 100.0;
  t.ValorDescontoAbatimento = d.ValorDesconto;
  if (d.valorMultaAtraso > 0)
    t.Instrucoes << QStringLiteral("Após o vencimento cobrar multa de R$ %1").arg(Dinheiro(d.valorMultaAtraso));
  if (d.PercentualMultaAtraso > 0)
    t.Instrucoes << QStringLiteral("Após o vencimento cobrar multa de %1%").arg(Dinheiro(d.PercentualMultaAtraso));
  for (const QString& texto : {d.PadroesBoleto.Demonstrativo, d.PadroesBoleto.InstrucoesCaixa})
    for (const QString& linha : texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
      if (!linha.trimmed().isEmpty()) t.Instrucoes << linha.trimmed();
  return t;
}

void ContaCorrente::ImprimeBoletosSemPreview() {
  // Every document is checked before the first one prints.
  QVector<Titulo> titulos;
  for (const DocumentoCobranca& d : DocumentosCobranca.Itens) {
    titulos.push_back(TituloDoDocumento(d));
    titulos.back().CodigoBarra();
  }
  for (Titulo& t : titulos) t.Imprimir();
}

}  // namespace slip
