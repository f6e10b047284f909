#include "platform/slip/Titulo.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QUrl>

#include "platform/slip/Bancos.h"
#include "platform/slip/PaginaBoleto.h"
#include "platform/sys/PrivateFiles.h"
#include "platform/sys/Settings.h"

namespace slip {

namespace {

QString g_pasta;

// The slips' printer is the deployment's "impressoraBoleto" when set: a printer's
// name, or a PDF file (each slip of a run in a file of its own, its bank number
// added to the name); otherwise the system's default printer.
QString ArquivoDoBoleto(const QString& modelo, const Titulo& t) {
  const QString nn = SomenteDigitos(t.NossoNumero);
  return modelo.left(modelo.size() - 4) + (nn.isEmpty() ? QString() : QLatin1Char('-') + nn) + modelo.right(4);
}

void ImprimePadrao(const QString&, const Titulo& t) {
  const QString configurada = QString::fromStdString(sys::DeploymentSetting("impressoraBoleto")).trimmed();
  QPrinter printer(QPrinter::HighResolution);
  if (configurada.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(ArquivoDoBoleto(configurada, t));
  } else if (!configurada.isEmpty()) {
    printer.setPrinterName(configurada);
  }
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setFullPage(true);
  QPainter p;
  if (!printer.isValid() || !p.begin(&printer))
    throw SlipError(
        (configurada.isEmpty() ? QStringLiteral("Nenhuma impressora disponível para imprimir o boleto.")
                               : QStringLiteral("A impressora de boletos \"%1\" não está disponível.").arg(configurada)) +
        QStringLiteral(" Cadastre a impressora padrão no serviço de impressão (CUPS) ou informe em "
                       "\"impressoraBoleto\" o nome da impressora ou um arquivo .pdf, no talvo.ini ao lado do host "
                       "ou na variável de ambiente TALVO_IMPRESSORA_BOLETO."));
  PintaBoleto(p, t);
  p.end();
}

void VisualizaPadrao(const QString& path, const Titulo&) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

Titulo::Saida& Impressao() {
  static Titulo::Saida s = ImprimePadrao;
  return s;
}
Titulo::Saida& Visualizacao() {
  static Titulo::Saida s = VisualizaPadrao;
  return s;
}

QString Dinheiro(const Moeda& m) {
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(m.AsFloat(), 'f', 2);
}

// File names take outside text (the document number): keep them to one
// plain name inside the output folder.
QString NomeSeguro(QString s) {
  static const QString proibidos = QStringLiteral("\"*/:<>?\\|");
  for (QChar& c : s)
    if (proibidos.contains(c) || c.unicode() < 32) c = QLatin1Char('-');
  s.replace(QStringLiteral(".."), QStringLiteral("--"));
  return s;
}

// How a refusal names the title: its document number and nosso número.
QString IdentificaTitulo(const Titulo& t) {
  const QString doc = t.NumeroDocumento.trimmed(), nn = t.NossoNumero.trimmed();
  if (!doc.isEmpty() && !nn.isEmpty()) return QStringLiteral("%1 (nosso número %2)").arg(doc, nn);
  if (!doc.isEmpty()) return doc;
  if (!nn.isEmpty()) return QStringLiteral("de nosso número ") + nn;
  return QStringLiteral("sem número");
}

struct VoltaAoPadrao {
  Titulo* t;
  ~VoltaAoPadrao() { t->Limpar(); }
};

}  // namespace

QString SiglaEspecie(TEspecieDocumento e) {
  switch (e) {
    case edDuplicataMercantil: return QStringLiteral("DM");
    case edDuplicataMercantialIndicacao: return QStringLiteral("DMI");
    case edDuplicataServico: return QStringLiteral("DS");
    case edNotaPromissoria: return QStringLiteral("NP");
    case edFatura: return QStringLiteral("FAT");
    case edOutros: return QStringLiteral("OU");
    case edRecibo: break;
  }
  return QStringLiteral("RC");
}

CamposBanco Titulo::Campos() const { return CamposDoBanco(*this); }

ResultadoCodigoBarra Titulo::CodigoBarra() const {
  CamposBanco c = CamposDoBanco(*this);
  // Qt keeps an impossible date (30/02) as a null one: without the
  // caller's explicit ask it must not become "Contra Apresentação".
  if (!DataVencimento.isValid() && !ContraApresentacao)
    throw SlipError(QStringLiteral("Título %1 sem data de vencimento válida: informe uma data existente "
                                   "(o boleto sem vencimento só sai quando pedido).")
                        .arg(IdentificaTitulo(*this)));
  int fator = FatorVencimento(DataVencimento);
  int64_t centavos = ValorEmCentavos(ValorDocumento.DezMilesimos);
  if (centavos == 0)
    throw SlipError(QStringLiteral("Título %1 com valor do documento 0,00: não há boleto sem valor.")
                        .arg(IdentificaTitulo(*this)));
  ResultadoCodigoBarra r;
  r.Codigo = MontaCodigoBarras(CodigoBanco3(Cedente.ContaBancaria.Banco.Codigo), fator, centavos,
                               c.CampoLivre);
  r.LinhaDigitavelNumeros = LinhaDigitavelNumeros(r.Codigo);
  r.LinhaDigitavel = FormataLinhaDigitavel(r.LinhaDigitavelNumeros);
  return r;
}

Layout Titulo::LayoutDoBanco() const {
  QString b = CodigoBanco3(Cedente.ContaBancaria.Banco.Codigo);
  if (b == QLatin1String("399") && CobrancaRegistrada == 0) return Layout::NaoRegistrada399;
  if (b == QLatin1String("104")) return Layout::Caixa104;
  if (b == QLatin1String("021")) return Layout::Banestes021;
  return Layout::Comum;
}

QStringList Titulo::InstrucoesImpressas() const {
  QStringList out;
  const QString data = QStringLiteral("dd/MM/yyyy");
  if (!ValorDesconto.Zero())
    out << (DataDesconto.isValid()
                ? QStringLiteral("Conceder desconto de R$ %1 até %2").arg(Dinheiro(ValorDesconto), DataDesconto.toString(data))
                : QStringLiteral("Conceder desconto de R$ %1").arg(Dinheiro(ValorDesconto)));
  if (!ValorAbatimento.Zero())
    out << (DataAbatimento.isValid()
                ? QStringLiteral("Conceder abatimento de R$ %1 até %2").arg(Dinheiro(ValorAbatimento), DataAbatimento.toString(data))
                : QStringLiteral("Conceder abatimento de R$ %1").arg(Dinheiro(ValorAbatimento)));
  if (!ValorMoraJuros.Zero())
    out << QStringLiteral("Após o vencimento cobrar mora de R$ %1 por dia de atraso").arg(Dinheiro(ValorMoraJuros));
  out += Instrucoes;
  return out;
}

QString Titulo::NomeArquivo(const QDateTime& agora) const {
  return NomeSeguro(QStringLiteral("Tit") + NossoNumero + NumeroDocumento +
                    agora.toString(QStringLiteral("ddMMyyyyhhmmss")) + QStringLiteral(".pdf"));
}

void Titulo::DefinePastaSaida(const QString& pasta) { g_pasta = pasta; }
QString Titulo::PastaSaida() { return g_pasta.isEmpty() ? QString::fromStdString(sys::PrivateFolder()) : g_pasta; }
void Titulo::DefineImpressao(Saida s) { Impressao() = s ? s : Saida(ImprimePadrao); }
void Titulo::DefineVisualizacao(Saida s) { Visualizacao() = s ? s : Saida(VisualizaPadrao); }

void Titulo::Limpar() { static_cast<DadosTitulo&>(*this) = DadosTitulo(); }

QString Titulo::GerarPdf(QChar modo, const QString& origem, QStringList* instrucoes) {
  Q_UNUSED(origem);
  VoltaAoPadrao volta{this};
  modo = modo.toUpper();
  if (modo != QLatin1Char('X') && modo != QLatin1Char('I') && modo != QLatin1Char('V'))
    throw SlipError(QStringLiteral("Modo de geração do boleto \"%1\" inválido (X, I ou V).").arg(modo));
  // Everything that can refuse the slip runs before a file exists.
  CodigoBarra();
  const QString path = QDir(PastaSaida()).filePath(NomeArquivo(QDateTime::currentDateTime()));
  {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("Talvo"));
    writer.setTitle(QStringLiteral("Boleto ") + NossoNumero);
    QPainter p;
    if (!p.begin(&writer))
      throw SlipError(QStringLiteral("Não foi possível criar o arquivo do boleto %1.").arg(path));
    PintaBoleto(p, *this);
    p.end();
  }
  if (QFileInfo(path).size() <= 0)
    throw SlipError(QStringLiteral("Não foi possível gravar o arquivo do boleto %1.").arg(path));
  if (instrucoes) *instrucoes = InstrucoesImpressas();
  if (modo == QLatin1Char('I')) Impressao()(path, *this);
  if (modo == QLatin1Char('V')) Visualizacao()(path, *this);
  return path;
}

QString Titulo::ArquivoDaImpressao() const {
  const QString configurada = QString::fromStdString(sys::DeploymentSetting("impressoraBoleto")).trimmed();
  return configurada.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? ArquivoDoBoleto(configurada, *this)
                                                                            : QString();
}

void Titulo::Imprimir() {
  VoltaAoPadrao volta{this};
  CodigoBarra();
  Impressao()(QString(), *this);
}

}  // namespace slip
