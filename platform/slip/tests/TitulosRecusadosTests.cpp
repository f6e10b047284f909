// Titles the slip engine refuses instead of repairing them in silence: a
// value of 0,00, letters in a number field, a due date that does not exist,
// a blank payee code or nosso número, and CAIXA's old form. Each refusal
// names what is wrong and leaves no file and no print behind. The one slip
// without due date that stays is the one the caller asks for.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/slip/Bancos.h"
#include "platform/slip/ContaCorrente.h"
#include "platform/slip/Titulo.h"
#include "platform/slip/tests/Print.h"
#include "platform/slip/tests/TituloBase.h"

using namespace slip;
using slip_tests::App;
using slip_tests::Bradesco;

namespace {

// Starting points, from the shared Bradesco title: each one a slip the engine
// prints (checked below), so the one change a case makes is what gets it refused.
void Caixa(Titulo& t) {
  Bradesco(t);
  t.Cedente.ContaBancaria.Banco.Codigo = QStringLiteral("104");
  t.Cedente.ContaBancaria.NumeroConta.clear();  // SIGCB routes by the payee code alone
  t.Cedente.ContaBancaria.DigitoConta.clear();
  t.Carteira = QStringLiteral("RG");
  t.Cedente.CodigoCedente = QStringLiteral("000123456");
  t.NossoNumero = QStringLiteral("19");
}

void Santander(Titulo& t) {
  Bradesco(t);
  t.Cedente.ContaBancaria.Banco.Codigo = QStringLiteral("033");
  t.Carteira = QStringLiteral("101");
  t.Cedente.CodigoCedente = QStringLiteral("1234567");
  t.NossoNumero = QStringLiteral("566612457800");
}

void HsbcCnr(Titulo& t) {
  Bradesco(t);
  t.Cedente.ContaBancaria.Banco.Codigo = QStringLiteral("399");
  t.CobrancaRegistrada = 0;
  t.Carteira = QStringLiteral("CNR");
  t.Cedente.CodigoCedente = QStringLiteral("1234567");
  t.NossoNumero = QStringLiteral("239104761");
}

void Sicoob(Titulo& t) {
  Bradesco(t);
  t.Cedente.ContaBancaria.Banco.Codigo = QStringLiteral("756");
  t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("4321");
  t.Carteira = QStringLiteral("1");
  t.Cedente.CodigoCedente = QStringLiteral("123456");
  t.Cedente.DigitoCodigoCedente = QStringLiteral("7");
  t.NossoNumero = QStringLiteral("25");
}

void BancoDoBrasil(Titulo& t) {
  Bradesco(t);
  t.Cedente.ContaBancaria.Banco.Codigo = QStringLiteral("001");
  t.Carteira = QStringLiteral("18");
  t.Cedente.CodigoConvenio = QStringLiteral("1234567");
  t.NossoNumero = QStringLiteral("12345");
}

// The direct-print account's road: one document, dates as texts.
ContaCorrente Conta() {
  ContaCorrente c;
  c.CodigoBanco = QStringLiteral("237");
  c.Carteira = QStringLiteral("09");
  c.CodigoAgencia = QStringLiteral("1234-5");
  c.NumeroContaCorrente = QStringLiteral("12345-6");
  DocumentoCobranca& d = c.DocumentosCobranca.Add();
  d.NumeroDocumento = QStringLiteral("4711-1");
  d.NomeSacado = QStringLiteral("Maria da Silva");
  d.DataDocumento = QStringLiteral("01/03/2025");
  d.DataVencimento = QStringLiteral("31/03/2025");
  d.DataProcessamento = QStringLiteral("01/03/2025");
  d.ValorDocumento = 1000.00;
  d.NossoNumero = QStringLiteral("1000");
  return c;
}

DocumentoCobranca& Doc(ContaCorrente& c) { return c.DocumentosCobranca.Itens[0]; }

class TitulosRecusados : public ::testing::Test {
protected:
  void SetUp() override {
    App();
    ASSERT_TRUE(dir_.isValid());
    Titulo::DefinePastaSaida(dir_.path());
    Titulo::DefineImpressao([this](const QString&, const Titulo& t) { impressos_ << t.Sacado.Nome; });
  }
  void TearDown() override {
    Titulo::DefinePastaSaida(QString());
    Titulo::DefineImpressao(nullptr);
  }
  QStringList Arquivos() const { return QDir(dir_.path()).entryList(QDir::Files); }

  QTemporaryDir dir_;
  QStringList impressos_;
};

TEST_F(TitulosRecusados, EveryStartingPointPrints) {
  for (void (*base)(Titulo&) : {Bradesco, Caixa, Santander, HsbcCnr, Sicoob, BancoDoBrasil}) {
    Titulo t;
    base(t);
    SCOPED_TRACE(t.Cedente.ContaBancaria.Banco.Codigo.toStdString());
    EXPECT_NO_THROW(t.GerarPdf(QLatin1Char('X'), QStringLiteral("A")));
  }
  ContaCorrente c = Conta();
  EXPECT_NO_THROW(c.ImprimeBoletosSemPreview());
  EXPECT_EQ(impressos_, QStringList{QStringLiteral("Maria da Silva")});
}

// One bad title per row: either a title written to PDF, or a document of
// the direct-print account.
struct CasoRecusado {
  const char* nome;
  void (*titulo)(Titulo&);       // nullptr: the row goes through the account
  void (*conta)(ContaCorrente&);
  const char* mensagem;
};

const char* const kLetras =
    "contém caracteres que não são dígitos: corrija o cadastro (só dígitos, pontos, hífens e espaços).";

QString Esperada(const char* m) {
  QString s = QString::fromUtf8(m);
  return s.replace(QStringLiteral("{letras}"), QString::fromUtf8(kLetras));
}

const CasoRecusado kRecusados[] = {
    // Value.
    {"valor 0,00", [](Titulo& t) { Bradesco(t); t.ValorDocumento = 0.0; }, nullptr,
     "Título 4711-1 (nosso número 1000) com valor do documento 0,00: não há boleto sem valor."},
    {"valor que arredonda para 0,00", [](Titulo& t) { Bradesco(t); t.ValorDocumento = 0.004; }, nullptr,
     "Título 4711-1 (nosso número 1000) com valor do documento 0,00: não há boleto sem valor."},
    {"valor 0,00 sem número do documento",
     [](Titulo& t) { Bradesco(t); t.NumeroDocumento.clear(); t.ValorDocumento = 0.0; }, nullptr,
     "Título de nosso número 1000 com valor do documento 0,00: não há boleto sem valor."},
    {"valor 0,00 pela conta", nullptr, [](ContaCorrente& c) { Doc(c).ValorDocumento = 0; },
     "Título 4711-1 (nosso número 1000) com valor do documento 0,00: não há boleto sem valor."},

    // Letters in agency, account and nosso número.
    {"agência 12A4", [](Titulo& t) { Bradesco(t); t.Cedente.ContaBancaria.CodigoAgencia = "12A4"; }, nullptr,
     "Agência \"12A4\" {letras}"},
    {"agência ABCD", [](Titulo& t) { Bradesco(t); t.Cedente.ContaBancaria.CodigoAgencia = "ABCD"; }, nullptr,
     "Agência \"ABCD\" {letras}"},
    {"conta XYZ", [](Titulo& t) { Bradesco(t); t.Cedente.ContaBancaria.NumeroConta = "XYZ"; }, nullptr,
     "Conta \"XYZ\" {letras}"},
    {"conta com barra", [](Titulo& t) { Bradesco(t); t.Cedente.ContaBancaria.NumeroConta = "123/45"; }, nullptr,
     "Conta \"123/45\" {letras}"},
    {"conta XYZ no Safra (conta e dígito juntos)",
     [](Titulo& t) { Bradesco(t); t.Cedente.ContaBancaria.Banco.Codigo = "422"; t.Cedente.ContaBancaria.NumeroConta = "XYZ"; },
     nullptr, "Conta \"XYZ\" {letras}"},
    {"nosso número 12A4", [](Titulo& t) { Bradesco(t); t.NossoNumero = "12A4"; }, nullptr,
     "Nosso número \"12A4\" {letras}"},
    {"nosso número ABCD na CAIXA", [](Titulo& t) { Caixa(t); t.NossoNumero = "ABCD"; }, nullptr,
     "Nosso número \"ABCD\" {letras}"},
    {"nosso número com letra no Banco do Brasil", [](Titulo& t) { BancoDoBrasil(t); t.NossoNumero = "123B5"; },
     nullptr, "Nosso número \"123B5\" {letras}"},
    {"agência 12A4 pela conta", nullptr, [](ContaCorrente& c) { c.CodigoAgencia = "12A4-5"; },
     "Agência \"12A4\" {letras}"},
    {"conta XYZ pela conta", nullptr, [](ContaCorrente& c) { c.NumeroContaCorrente = "XYZ-6"; },
     "Conta \"XYZ\" {letras}"},
    {"nosso número 12A4 pela conta", nullptr, [](ContaCorrente& c) { Doc(c).NossoNumero = "12A4"; },
     "Nosso número \"12A4\" {letras}"},

    // Due dates that do not exist, as a date and as text.
    {"vencimento 30/02/2025", [](Titulo& t) { Bradesco(t); t.DataVencimento = QDate(2025, 2, 30); }, nullptr,
     "Título 4711-1 (nosso número 1000) sem data de vencimento válida: informe uma data existente "
     "(o boleto sem vencimento só sai quando pedido)."},
    {"vencimento não informado", [](Titulo& t) { Bradesco(t); t.DataVencimento = QDate(); }, nullptr,
     "Título 4711-1 (nosso número 1000) sem data de vencimento válida: informe uma data existente "
     "(o boleto sem vencimento só sai quando pedido)."},
    {"vencimento \"31/02/2025\"", nullptr, [](ContaCorrente& c) { Doc(c).DataVencimento = "31/02/2025"; },
     "Data de vencimento \"31/02/2025\" inválida no documento 4711-1: informe uma data existente no "
     "formato dd/mm/aaaa."},
    {"vencimento \"29/02/2025\"", nullptr, [](ContaCorrente& c) { Doc(c).DataVencimento = "29/02/2025"; },
     "Data de vencimento \"29/02/2025\" inválida no documento 4711-1: informe uma data existente no "
     "formato dd/mm/aaaa."},
    {"vencimento em outro formato", nullptr, [](ContaCorrente& c) { Doc(c).DataVencimento = "2025-03-31"; },
     "Data de vencimento \"2025-03-31\" inválida no documento 4711-1: informe uma data existente no "
     "formato dd/mm/aaaa."},

    // Blank payee code, per bank that routes by it.
    {"CAIXA sem código do beneficiário", [](Titulo& t) { Caixa(t); t.Cedente.CodigoCedente.clear(); }, nullptr,
     "Código do beneficiário não informado: obrigatório no boleto do banco 104 (CAIXA)."},
    {"Santander sem código do beneficiário", [](Titulo& t) { Santander(t); t.Cedente.CodigoCedente = "  "; },
     nullptr, "Código do beneficiário não informado: obrigatório no boleto do banco 033 (Santander)."},
    {"Santander com código zerado", [](Titulo& t) { Santander(t); t.Cedente.CodigoCedente = "0000000"; },
     nullptr, "Código do beneficiário \"0000000\" zerado: inválido no boleto do banco 033 (Santander)."},
    {"HSBC CNR sem código do cedente", [](Titulo& t) { HsbcCnr(t); t.Cedente.CodigoCedente.clear(); }, nullptr,
     "Código do cedente não informado: obrigatório no boleto do banco 399 (HSBC)."},
    {"Sicoob sem código do cliente", [](Titulo& t) { Sicoob(t); t.Cedente.CodigoCedente.clear(); }, nullptr,
     "Código do cliente não informado: obrigatório no boleto do banco 756 (Sicoob)."},

    // Blank or zeroed agency and account, per bank that puts them in the bar code.
    {"Bradesco sem agência", [](Titulo& t) { Bradesco(t); t.Cedente.ContaBancaria.CodigoAgencia.clear(); }, nullptr,
     "Agência não informada: obrigatória no boleto do banco 237 (Bradesco)."},
    {"Bradesco sem conta", [](Titulo& t) { Bradesco(t); t.Cedente.ContaBancaria.NumeroConta = "  "; }, nullptr,
     "Conta não informada: obrigatória no boleto do banco 237 (Bradesco)."},
    {"Itaú com conta zerada", [](Titulo& t) {
       Bradesco(t);
       t.Cedente.ContaBancaria.Banco.Codigo = QStringLiteral("341");
       t.Carteira = QStringLiteral("109");
       t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("00000");
     }, nullptr, "Conta \"00000\" zerada: inválida no boleto do banco 341 (Itaú)."},
    {"Sicoob sem cooperativa", [](Titulo& t) { Sicoob(t); t.Cedente.ContaBancaria.CodigoAgencia.clear(); }, nullptr,
     "Cooperativa não informada: obrigatória no boleto do banco 756 (Sicoob)."},
    {"Banco do Brasil de convênio de 4 sem agência", [](Titulo& t) {
       BancoDoBrasil(t);
       t.Cedente.CodigoConvenio = QStringLiteral("1234");
       t.Carteira = QStringLiteral("17");
       t.Cedente.ContaBancaria.CodigoAgencia.clear();
     }, nullptr, "Agência não informada: obrigatória no boleto do banco 001 (Banco do Brasil)."},

    // Blank nosso número.
    {"nosso número em branco", [](Titulo& t) { Bradesco(t); t.NossoNumero.clear(); }, nullptr,
     "Nosso número não informado: obrigatório no boleto do banco 237 (Bradesco)."},
    {"nosso número só com espaços na CAIXA", [](Titulo& t) { Caixa(t); t.NossoNumero = "   "; }, nullptr,
     "Nosso número não informado: obrigatório no boleto do banco 104 (CAIXA)."},
    {"nosso número zerado", [](Titulo& t) { Santander(t); t.NossoNumero = "000"; }, nullptr,
     "Nosso número \"000\" zerado: inválido no boleto do banco 033 (Santander)."},

    // CAIXA's old form, both ways.
    {"CAIXA código de 7 posições marcado", [](Titulo& t) {
       Caixa(t);
       t.Cedente.CodigoCedente = "001234567";
       t.Cedente.Cedente7posicoes = true;
     }, nullptr,
     "Boleto da CAIXA no formato antigo não é suportado (código do beneficiário \"001234567\" de 7 "
     "posições): informe o código do beneficiário de 6 dígitos do SIGCB."},
    {"CAIXA código de 7 posições sem a marca", [](Titulo& t) { Caixa(t); t.Cedente.CodigoCedente = "1234567"; },
     nullptr,
     "Boleto da CAIXA no formato antigo não é suportado (código do beneficiário \"1234567\" de 7 "
     "posições): informe o código do beneficiário de 6 dígitos do SIGCB."},
    {"CAIXA com o código na conta", [](Titulo& t) {
       Caixa(t);
       t.Cedente.CodigoCedente.clear();
       t.Cedente.ContaBancaria.NumeroConta = "870.00000123";
     }, nullptr,
     "Boleto da CAIXA no formato antigo não é suportado (código do beneficiário em branco e conta "
     "\"870.00000123\" no lugar dele): informe o código do beneficiário de 6 dígitos do SIGCB."},
    {"CAIXA com o código na conta, pela conta", nullptr, [](ContaCorrente& c) {
       c.CodigoBanco = "104";
       c.Carteira = "RG";
       c.CodigoCedente.clear();
       c.NumeroContaCorrente = "870.00000123-4";
     },
     "Boleto da CAIXA no formato antigo não é suportado (código do beneficiário em branco e conta "
     "\"870.00000123\" no lugar dele): informe o código do beneficiário de 6 dígitos do SIGCB."},
};

TEST_F(TitulosRecusados, EachIsRefusedWithItsMessageAndNothingWritten) {
  for (const CasoRecusado& c : kRecusados) {
    SCOPED_TRACE(c.nome);
    impressos_.clear();
    try {
      if (c.titulo) {
        Titulo t;
        c.titulo(t);
        t.SacadoAvalista.Nome = QStringLiteral("Avalista");
        try {
          t.GerarPdf(QLatin1Char('X'), QStringLiteral("A"));
        } catch (...) {
          EXPECT_TRUE(t.SacadoAvalista.Nome.isEmpty());  // back at the design values all the same
          throw;
        }
      } else {
        ContaCorrente conta = Conta();
        c.conta(conta);
        conta.ImprimeBoletosSemPreview();
      }
      ADD_FAILURE() << "accepted";
    } catch (const SlipError& e) {
      EXPECT_EQ(e.Message(), Esperada(c.mensagem));
    }
    EXPECT_TRUE(Arquivos().isEmpty()) << Arquivos().join(' ').toStdString();
    EXPECT_TRUE(impressos_.isEmpty());
  }
}

TEST_F(TitulosRecusados, SeparatorsInNumberFieldsStayAccepted) {
  Titulo limpo;
  Bradesco(limpo);
  const QString esperado = limpo.CodigoBarra().Codigo;
  Titulo t;
  Bradesco(t);
  t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral(" 1.234 ");
  t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12.345");
  t.NossoNumero = QStringLiteral("000-001 000");
  EXPECT_EQ(t.CodigoBarra().Codigo, esperado);
}

// The direct-print account hands a document without due date as a blank
// text: that is the one slip printed "Contra Apresentação".
TEST_F(TitulosRecusados, NoDueDateOnlyWhenAskedFor) {
  ContaCorrente c = Conta();
  Doc(c).DataVencimento = QStringLiteral("  ");
  Titulo doDocumento = c.TituloDoDocumento(Doc(c));
  EXPECT_TRUE(doDocumento.ContraApresentacao);
  EXPECT_EQ(doDocumento.CodigoBarra().Codigo.mid(5, 4), QStringLiteral("0000"));
  c.ImprimeBoletosSemPreview();
  EXPECT_EQ(impressos_, QStringList{QStringLiteral("Maria da Silva")});

  const QString pdf = doDocumento.GerarPdf(QLatin1Char('X'), QStringLiteral("A"));
  if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("Contra Apresentação")));
  }

  // On the title the ask is explicit, a date given wins over it, and the
  // ask does not outlive the slip it was made for.
  Titulo t;
  Bradesco(t);
  t.ContraApresentacao = true;
  EXPECT_EQ(t.CodigoBarra().Codigo.mid(5, 4), QStringLiteral("1037"));
  t.DataVencimento = QDate();
  EXPECT_EQ(t.CodigoBarra().Codigo.mid(5, 4), QStringLiteral("0000"));
  t.GerarPdf(QLatin1Char('X'), QStringLiteral("A"));
  EXPECT_FALSE(t.ContraApresentacao);
  Bradesco(t);
  t.DataVencimento = QDate(2025, 2, 30);
  EXPECT_THROW(t.CodigoBarra(), SlipError);
}

}  // namespace
