// Accounts that printed through an outside slip component: the settings
// and document the screens hand over come out as our slip.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "platform/slip/ContaCorrente.h"
#include "platform/slip/tests/Print.h"

using namespace slip;

namespace {

ContaCorrente Conta() {
  ContaCorrente c;
  c.CodigoBanco = "237";
  c.Carteira = "09";
  c.CodigoAgencia = "1234-5";
  c.NumeroContaCorrente = "12345-6";
  c.CodigoCedente = " 1234567 ";
  c.PadroesBoleto.PadroesBoletoEmail.PadroesEmail.EmailFrom.Nome = "Frigorífico Exemplo Ltda";
  c.PadroesBoleto.PadroesBoletoEmail.SMTP.Senha = "segredo-de-teste";
  DocumentoCobranca& d = c.DocumentosCobranca.Add();
  d.NumeroDocumento = "4711-1";
  d.NomeSacado = "Maria da Silva";
  d.CPFSacado = "11144477735";
  d.EnderecoSacado = "Rua das Flores, 100";
  d.CidadeSacado = "Campo Grande";
  d.EstadoSacado = "MS";
  d.CepSacado = "79000000";
  d.DataDocumento = "01/03/2025";
  d.DataVencimento = "31/03/2025";
  d.DataProcessamento = "01/03/2025";
  d.ValorDocumento = 1000.00;
  d.PercentualJurosDiaAtraso = 0.1;
  d.PercentualMultaAtraso = 2;
  d.ValorDesconto = 15;
  d.PadroesBoleto.InstrucoesCaixa = "Nota Fiscal 4711\r\nPedido 99";
  d.NossoNumero = "1000";
  return c;
}

TEST(ContaCorrente, DocumentBecomesTheSameSlipAsTheTitle) {
  ContaCorrente c = Conta();
  Titulo t = c.TituloDoDocumento(c.DocumentosCobranca.Itens[0]);
  // Same bank data as the Bradesco case of the bank table.
  EXPECT_EQ(t.CodigoBarra().LinhaDigitavel, "23791.23405 90000.000100 00001.234509 6 10370000100000");
  EXPECT_EQ(t.Sacado.TipoInscricao, tiPessoaFisica);
  EXPECT_EQ(t.Sacado.NumeroCPFCGC, "11144477735");
  EXPECT_DOUBLE_EQ(t.ValorMoraJuros.AsFloat(), 1.0);  // 0,1 % a day of 1 000,00
  EXPECT_DOUBLE_EQ(t.ValorDescontoAbatimento.AsFloat(), 15.0);
  EXPECT_EQ(t.InstrucoesImpressas(),
            (QStringList{"Após o vencimento cobrar mora de R$ 1,00 por dia de atraso",
                         "Após o vencimento cobrar multa de 2,00%", "Nota Fiscal 4711", "Pedido 99"}));
  EXPECT_EQ(c.MascaraNossoNumero(), "11");
}

TEST(ContaCorrente, PrintsEveryDocumentOrNone) {
  static int argc = 1;
  static char name[] = "t";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
  }
  QStringList impressos;
  Titulo::DefineImpressao([&](const QString&, const Titulo& t) { impressos << t.Sacado.Nome; });
  ContaCorrente c = Conta();
  c.ImprimeBoletosSemPreview();
  EXPECT_EQ(impressos, QStringList{"Maria da Silva"});

  // A second document with a zero number stops the print before the first.
  impressos.clear();
  DocumentoCobranca& d = c.DocumentosCobranca.Add();
  d = c.DocumentosCobranca.Itens[0];
  d.NossoNumero = "0";
  try {
    c.ImprimeBoletosSemPreview();
    FAIL();
  } catch (const SlipError& e) {
    EXPECT_EQ(e.Message(), "Nosso Número em branco ou Inválido (0)");
  }
  EXPECT_TRUE(impressos.isEmpty());
  Titulo::DefineImpressao(nullptr);
}

TEST(ContaCorrente, WithoutTheBankNothingIsGuessed) {
  ContaCorrente c = Conta();
  c.CodigoBanco.clear();
  EXPECT_THROW(c.TituloDoDocumento(c.DocumentosCobranca.Itens[0]), SlipError);
  c.CodigoBanco = "707";
  EXPECT_THROW(c.ImprimeBoletosSemPreview(), SlipError);
  EXPECT_EQ(c.MascaraNossoNumero(), "0");
}

}  // namespace
