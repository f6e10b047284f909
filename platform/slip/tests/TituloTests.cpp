// The title object as the slip screens use it: the PDF file and its name,
// the layouts, the bar code read back from the PDF by a bar-code reader,
// the output modes, and titles of one run not leaking into each other.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/slip/Bancos.h"
#include "platform/slip/BarrasI25.h"
#include "platform/slip/Titulo.h"
#include "platform/slip/tests/Print.h"
#include "platform/slip/tests/TituloBase.h"

using namespace slip;
using slip_tests::App;
using slip_tests::Bradesco;

namespace {

bool TemPrograma(const char* p) { return !QStandardPaths::findExecutable(p).isEmpty(); }

QString Roda(const QString& prog, const QStringList& args) {
  QProcess proc;
  proc.start(prog, args);
  proc.waitForFinished(60000);
  return QString::fromUtf8(proc.readAllStandardOutput());
}

// The PDF's first page at 300 dpi, read by zbarimg: the digits it finds.
QString LeCodigoDoPdf(const QString& pdf, const QString& pasta) {
  const QString base = QDir(pasta).filePath(QStringLiteral("pagina"));
  Roda(QStringLiteral("pdftoppm"), {"-r", "300", "-png", "-singlefile", pdf, base});
  return Roda(QStringLiteral("zbarimg"), {"--raw", "-q", base + ".png"}).trimmed();
}

QString TextoDoPdf(const QString& pdf) {
  return Roda(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
}

class TituloPdf : public ::testing::Test {
protected:
  void SetUp() override {
    App();
    ASSERT_TRUE(dir_.isValid());
    Titulo::DefinePastaSaida(dir_.path());
  }
  void TearDown() override {
    Titulo::DefinePastaSaida(QString());
    Titulo::DefineImpressao(nullptr);
    Titulo::DefineVisualizacao(nullptr);
  }
  QStringList Arquivos() const { return QDir(dir_.path()).entryList({"*.pdf"}, QDir::Files); }

  QTemporaryDir dir_;
  Titulo gbBoleto;
};

TEST_F(TituloPdf, WritesTheFileUnderTheNameRule) {
  Bradesco(gbBoleto);
  gbBoleto.Instrucoes << QStringLiteral("Sujeito a protesto apos 03 dias do vencimento");
  gbBoleto.ValorMoraJuros = 1.5;
  QStringList instrucoes;
  QString path = gbBoleto.GerarPdf(QLatin1Char('X'), QStringLiteral("A"), &instrucoes);

  QFileInfo fi(path);
  EXPECT_EQ(fi.absolutePath(), QDir(dir_.path()).absolutePath());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Tit10004711-1\\d{14}\\.pdf$")).match(fi.fileName()).hasMatch())
      << fi.fileName().toStdString();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(5) == "%PDF-");
  EXPECT_GT(fi.size(), 2000);
  EXPECT_EQ(instrucoes, (QStringList{QStringLiteral("Após o vencimento cobrar mora de R$ 1,50 por dia de atraso"),
                                     QStringLiteral("Sujeito a protesto apos 03 dias do vencimento")}));
}

TEST_F(TituloPdf, DocumentNumberCannotLeaveTheFolder) {
  Bradesco(gbBoleto);
  gbBoleto.NumeroDocumento = QStringLiteral("../../x/y:z");
  QString path = gbBoleto.GerarPdf(QLatin1Char('X'), QStringLiteral("M"));
  EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(dir_.path()).absolutePath());
  EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("Tit1000------x-y-z")))
      << path.toStdString();
  EXPECT_EQ(Arquivos().size(), 1);
}

struct CasoLayout {
  const char* nome;
  void (*prepara)(Titulo&);
  Layout layout;
  const char* textoProprio;  // text only that layout prints
};

const CasoLayout kLayouts[] = {
    {"comum (Bradesco)", [](Titulo&) {}, Layout::Comum, "Beneficiário"},
    {"CAIXA",
     [](Titulo& t) {
       t.Cedente.ContaBancaria.Banco.Codigo = QStringLiteral("104");
       t.Cedente.CodigoCedente = QStringLiteral("000123456");
       t.NossoNumero = QStringLiteral("19");
     },
     Layout::Caixa104, "SAC CAIXA: 0800 726 0101"},
    {"BANESTES",
     [](Titulo& t) {
       t.Cedente.ContaBancaria.Banco.Codigo = QStringLiteral("021");
       t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("1234567");
       t.NossoNumero = QStringLiteral("12345678");
     },
     Layout::Banestes021, "Chave ASBACE: 1234567800001234567402122"},
    {"HSBC não registrada",
     [](Titulo& t) {
       t.Cedente.ContaBancaria.Banco.Codigo = QStringLiteral("399");
       t.CobrancaRegistrada = 0;
       t.Carteira = QStringLiteral("CNR");
       t.Cedente.CodigoCedente = QStringLiteral("1234567");
       t.NossoNumero = QStringLiteral("239104761");
       t.Cedente.Endereco.Rua = QStringLiteral("Rodovia BR-163, km 5");
       t.Cedente.Endereco.Complemento = QStringLiteral("79000-000 Campo Grande MS");
     },
     Layout::NaoRegistrada399, "Código do Cedente"},
};

TEST_F(TituloPdf, EachLayoutDecodesBackToItsBarCode) {
  const bool leitor = TemPrograma("pdftoppm") && TemPrograma("zbarimg") && TemPrograma("pdftotext");
  for (const CasoLayout& c : kLayouts) {
    SCOPED_TRACE(c.nome);
    Bradesco(gbBoleto);
    c.prepara(gbBoleto);
    EXPECT_EQ(gbBoleto.LayoutDoBanco(), c.layout);
    const QString codigo = gbBoleto.CodigoBarra().Codigo;
    const QString path = gbBoleto.GerarPdf(QLatin1Char('X'), QStringLiteral("A"));
    ASSERT_GT(QFileInfo(path).size(), 2000);
    if (!leitor) continue;
    EXPECT_EQ(LeCodigoDoPdf(path, dir_.path()), codigo);
    EXPECT_TRUE(TextoDoPdf(path).contains(QString::fromUtf8(c.textoProprio)));
  }
  if (!leitor) GTEST_SKIP() << "pdftoppm, zbarimg or pdftotext missing: bar codes not read back";
}

TEST_F(TituloPdf, SecondTitleOfARunCarriesNothingOfTheFirst) {
  Bradesco(gbBoleto);
  gbBoleto.SacadoAvalista.Nome = QStringLiteral("Avalista do Primeiro SA");
  gbBoleto.SacadoAvalista.NumeroCPFCGC = QStringLiteral("00998877000166");
  gbBoleto.ValorDesconto = 25.0;
  gbBoleto.DataDesconto = QDate(2025, 3, 20);
  gbBoleto.ValorDescontoAbatimento = 12.0;
  gbBoleto.EspecieDocumento = edFatura;
  gbBoleto.Instrucoes << QStringLiteral("Instrucao so do primeiro cliente.");
  QString primeiro = gbBoleto.GerarPdf(QLatin1Char('X'), QStringLiteral("A"));

  // The second title sets only what every title sets.
  Bradesco(gbBoleto);
  gbBoleto.NossoNumero = QStringLiteral("1001");
  gbBoleto.Sacado.Nome = QStringLiteral("Mercado Segundo");
  EXPECT_TRUE(gbBoleto.SacadoAvalista.Nome.isEmpty());
  EXPECT_TRUE(gbBoleto.ValorDesconto.Zero());
  EXPECT_TRUE(gbBoleto.ValorDescontoAbatimento.Zero());
  EXPECT_TRUE(gbBoleto.Instrucoes.isEmpty());
  EXPECT_EQ(gbBoleto.EspecieDocumento, edRecibo);
  QStringList instrucoes{QStringLiteral("lixo")};
  QString segundo = gbBoleto.GerarPdf(QLatin1Char('X'), QStringLiteral("A"), &instrucoes);
  EXPECT_TRUE(instrucoes.isEmpty());

  if (!TemPrograma("pdftotext")) GTEST_SKIP() << "pdftotext missing";
  const QString t1 = TextoDoPdf(primeiro), t2 = TextoDoPdf(segundo);
  for (const char* s : {"Avalista do Primeiro SA", "Instrucao so do primeiro cliente.", "Conceder desconto de R$ 25,00 até 20/03/2025", "12,00", "FAT"}) {
    EXPECT_TRUE(t1.contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(t2.contains(QString::fromUtf8(s))) << s;
  }
  EXPECT_TRUE(t2.contains(QStringLiteral("Mercado Segundo")));
}

TEST_F(TituloPdf, RefusedSlipWritesNothingAndStillResets) {
  Bradesco(gbBoleto);
  gbBoleto.SacadoAvalista.Nome = QStringLiteral("Avalista");
  gbBoleto.ValorDocumento = 100000000.00;
  try {
    gbBoleto.GerarPdf(QLatin1Char('X'), QStringLiteral("A"));
    FAIL() << "accepted an amount over the bar code's field";
  } catch (const SlipError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Valor do documento acima do limite do código de barras (99.999.999,99)."));
  }
  EXPECT_TRUE(Arquivos().isEmpty());
  EXPECT_TRUE(gbBoleto.SacadoAvalista.Nome.isEmpty());

  Bradesco(gbBoleto);
  gbBoleto.Cedente.ContaBancaria.Banco.Codigo = QStringLiteral("707");
  EXPECT_THROW(gbBoleto.GerarPdf(QLatin1Char('X'), QStringLiteral("A")), SlipError);
  EXPECT_TRUE(Arquivos().isEmpty());
}

TEST_F(TituloPdf, PrintAndPreviewModesHandTheFileOver) {
  QStringList chamadas;
  Titulo::DefineImpressao([&](const QString& p, const Titulo& t) {
    chamadas << QStringLiteral("I:") + QFileInfo(p).fileName().left(7) + QLatin1Char(':') + t.Sacado.Nome;
  });
  Titulo::DefineVisualizacao([&](const QString& p, const Titulo&) {
    chamadas << QStringLiteral("V:") + QString::number(QFileInfo(p).exists());
  });
  Bradesco(gbBoleto);
  gbBoleto.GerarPdf(QLatin1Char('I'), QStringLiteral("A"));
  Bradesco(gbBoleto);
  gbBoleto.GerarPdf(QLatin1Char('v'), QStringLiteral("A"));
  Bradesco(gbBoleto);
  gbBoleto.GerarPdf(QLatin1Char('X'), QStringLiteral("A"));
  Bradesco(gbBoleto);
  gbBoleto.Imprimir();  // direct print: the title, no file
  EXPECT_EQ(chamadas, (QStringList{QStringLiteral("I:Tit1000:Açougue Central"), QStringLiteral("V:1"),
                                   QStringLiteral("I::Açougue Central")}));
  // The name is the title's and the second's: outputs within one second
  // overwrite each other, so three outputs leave one to three files.
  const auto arquivos = Arquivos();
  EXPECT_GE(arquivos.size(), 1);
  EXPECT_LE(arquivos.size(), 3);
  for (const auto& a : arquivos) EXPECT_TRUE(QFileInfo(a).fileName().startsWith(QStringLiteral("Tit1000"))) << a.toStdString();
  Bradesco(gbBoleto);
  EXPECT_THROW(gbBoleto.GerarPdf(QLatin1Char('Z'), QStringLiteral("A")), SlipError);
}

// The direct print on the deployment's slip printer: a PDF file per slip, named by its bank
// number, whose bar code reads back; a printer that is not there says what to set.
TEST_F(TituloPdf, TheDirectPrintGoesToTheDeploymentsSlipPrinterOrSaysWhatToSet) {
  struct Ambiente {
    explicit Ambiente(const QByteArray& v) { qputenv("TALVO_IMPRESSORA_BOLETO", v); }
    ~Ambiente() { qunsetenv("TALVO_IMPRESSORA_BOLETO"); }
  };
  {
    Ambiente a(QDir(dir_.path()).filePath(QStringLiteral("boletos.pdf")).toUtf8());
    Bradesco(gbBoleto);
    const QString codigo = gbBoleto.CodigoBarra().Codigo;
    const QString arquivo =
        QDir(dir_.path()).filePath(QStringLiteral("boletos-") + SomenteDigitos(gbBoleto.NossoNumero) + ".pdf");
    gbBoleto.Imprimir();
    ASSERT_GT(QFileInfo(arquivo).size(), 2000) << arquivo.toStdString();
    if (TemPrograma("pdftoppm") && TemPrograma("zbarimg")) {
      EXPECT_EQ(LeCodigoDoPdf(arquivo, dir_.path()), codigo);
    }
  }
  {
    Ambiente a("Impressora Que Nao Existe");
    Bradesco(gbBoleto);
    try {
      gbBoleto.Imprimir();
      ADD_FAILURE() << "printed on a printer that is not there";
    } catch (const SlipError& e) {
      const QString m = QString::fromUtf8(e.what());
      EXPECT_TRUE(m.contains(QStringLiteral("\"Impressora Que Nao Existe\" não está disponível"))) << e.what();
      EXPECT_TRUE(m.contains(QStringLiteral("TALVO_IMPRESSORA_BOLETO"))) << e.what();
    }
  }
}

TEST_F(TituloPdf, DeliveryReceiptGuarantorAndPayerReceiptLine) {
  if (!TemPrograma("pdftotext")) GTEST_SKIP() << "pdftotext missing";
  Bradesco(gbBoleto);
  gbBoleto.ImprimeComprovanteEntrega = aSim;
  gbBoleto.Cedente.LinhaDigitavelRecibPagador = 1;
  gbBoleto.SacadoAvalista.Nome = QStringLiteral("Banco Cessionario SA");
  gbBoleto.SacadoAvalista.NumeroCPFCGC = QStringLiteral("000998877000166");
  gbBoleto.SacadoAvalista.TipoInscricao = tiPessoaJuridica;
  const QString linha = gbBoleto.CodigoBarra().LinhaDigitavel;
  const QString texto = TextoDoPdf(gbBoleto.GerarPdf(QLatin1Char('X'), QStringLiteral("A")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Comprovante de Entrega")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Banco Cessionario SA - CNPJ: 00.998.877/0001-66"))) << texto.toStdString();
  EXPECT_EQ(texto.count(linha), 2);  // payer's receipt and compensation slip
}

TEST(BarrasI25, ZintAndThePlainEncoderAgree) {
  const QString code = QStringLiteral("23796103700001000001234090000000100000123450");
  QVector<Barra> a = BarrasI25(code), b = BarrasI25Proprio(code);
  ASSERT_EQ(a.size(), b.size());
  for (int i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(a[i].x, b[i].x, 1e-6) << i;
    EXPECT_NEAR(a[i].largura, b[i].largura, 1e-6) << i;
  }
  // Start, 44 digits of 5 bars, stop.
  EXPECT_EQ(b.size(), 2 + 22 * 5 + 2);
}

}  // namespace
