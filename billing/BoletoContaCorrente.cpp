#include "billing/BoletoContaCorrente.h"

#include <QDate>
#include <QString>
#include <stdexcept>

#include "foundation/U_Datamodule_Library.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace boleto {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

[[noreturn]] void Recusa(const std::string& texto) {
  ui::MessageDlg(texto, ui::mtError, ui::mbOK);
  ui::Abort();
}

}  // namespace

slip::ContaCorrente ContaCorrente(const DadosContaCorrente& t) {
  db::Connection& sessao = DataModule_Library->Database1.Session();
  if (t.pastaImagens.IsNull()) Recusa("É necessário informar o caminho das imagens nos Parâmetros Financeiro! ");
  slip::ContaCorrente c;
  {
    db::Statement st = sessao.Prepare(
        "SELECT A.CODIGO_AGENCIA, A.DIGITO_AGENCIA FROM TALVO_FIN.CONTA_CORRENTE CC "
        "  LEFT JOIN TALVO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA "
        " WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :c");
    st.BindAll({{"c", t.contaCorrente}});
    if (st.Step()) {
      c.CodigoAgencia = st.Column(0).IsNull() ? QString() : Q(st.Column(0).AsString());
      const QString digito = st.Column(1).IsNull() ? QString() : Q(st.Column(1).AsString()).trimmed();
      if (!digito.isEmpty()) c.CodigoAgencia += "-" + digito;
    }
    st.Reset();
  }
  c.NumeroContaCorrente = Q(t.numeroConta + "-" + t.digitoConta);
  c.CodigoCedente = Q(t.cedenteFormatado).trimmed();
  // The component's own range; the document carries the database's number.
  c.InicioNossoNumero = "1";
  c.FimNossoNumero = "4";
  c.ProximoNossoNumero = "2";
  c.CodigoBanco = Q(t.codigoBanco);
  c.Carteira = Q(t.carteira);

  auto& email = c.PadroesBoleto.PadroesBoletoEmail;
  const std::string servidor = sys::DeploymentSetting("SmtpServidorCobreBemX");
  email.SMTP.Servidor = Q(servidor.empty() ? "localhost" : servidor);
  email.SMTP.Porta = 25;
  email.SMTP.Usuario = Q(sys::DeploymentSetting("SmtpUsuarioCobreBemX"));
  email.SMTP.Senha = Q(sys::DeploymentSetting("SmtpSenhaCobreBemX"));  // handed to the mailer only, never logged
  email.URLImagensCodigoBarras = Q(sys::DeploymentSetting("UrlImagensCodigoBarrasCobreBemX"));
  email.URLLogotipo = Q(sys::DeploymentSetting("UrlLogotipoCobreBemX"));
  email.PadroesEmail.Assunto = QStringLiteral("Boleto de Cobrança");
  email.PadroesEmail.EmailFrom.Endereco = Q(t.emailFinanceiro);
  email.PadroesEmail.EmailFrom.Nome = Q(t.nomeEmpresa);
  email.PadroesEmail.FormaEnvio = 0;
  QString pasta = Q(t.pastaImagens.AsString());
  if (!pasta.endsWith('\\')) pasta += '\\';
  auto& impresso = c.PadroesBoleto.PadroesBoletoImpresso;
  impresso.CaminhoImagensCodigoBarras = pasta;
  impresso.ArquivoLogotipo = pasta + "BannerCBX.gif";
  impresso.MargemSuperior = 3;

  c.DocumentosCobranca.Clear();
  const db::Value html = sessao.QueryValue(
      "SELECT B.HTML_BOLETO_COBREBEMX FROM TALVO_FIN.BANCO B WHERE B.CODIGO_BANCO = :BANCO "
      "AND B.HTML_BOLETO_COBREBEMX IS NOT NULL",
      {{"BANCO", db::Value(t.codigoBanco)}});
  if (!html.IsNull() && !html.AsString().empty()) {
    impresso.LayoutBoleto = "PadraoReciboPersonalizado";
    impresso.HTMLReciboPersonalizado = Q(html.AsString());
  } else {
    impresso.LayoutBoleto = "CarnetReciboTopo";
  }
  slip::DocumentoCobranca& d = c.DocumentosCobranca.Add();
  d.NumeroDocumento = Q(t.numeroDocumento);
  d.NomeSacado = Q(t.nomeSacado);
  (t.tipoInscricao == "F" ? d.CPFSacado : d.CNPJSacado) = Q(t.documentoSacado);
  d.EnderecoSacado = Q(t.endereco);
  d.BairroSacado = Q(t.bairro);
  d.CidadeSacado = Q(t.cidade);
  d.EstadoSacado = Q(t.uf);
  d.CepSacado = Q(t.cep);
  const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
  d.DataDocumento = hoje;
  if (!t.vencimento.empty()) d.DataVencimento = Q(t.vencimento);
  d.DataProcessamento = hoje;
  d.ValorDocumento = t.valor;
  if (t.calculoMora == "METODO_C")
    d.PercentualJurosDiaAtraso = t.moraDiaria;
  else
    d.ValorJurosDiaAtraso = t.moraDiaria;
  if (t.calculoMulta == "METODO_A")
    d.PercentualMultaAtraso = t.multa;
  else
    d.valorMultaAtraso = t.multa;
  d.ValorDesconto = t.desconto;
  // The component's percentage of daily interest is never sent: under METODO_C the slip carries
  // no daily interest at all.
  d.PercentualJurosDiaAtraso = 0;
  d.ValorOutrosAcrescimos = 0;
  d.PadroesBoleto.Demonstrativo.clear();
  d.PadroesBoleto.InstrucoesCaixa = Q(t.instrucoes);
  d.EnderecosEmailSacado.Add().Nome = d.NomeSacado;
  d.ControleProcessamentoDocumento = {};
  d.NossoNumero = Q(t.nossoNumero);
  if (!d.NossoNumero.isEmpty() && d.NossoNumero.size() < c.MascaraNossoNumero().toInt() + 1)
    d.CalculaDacNossoNumero = true;
  bool ok = false;
  const qlonglong nn = d.NossoNumero.toLongLong(&ok);
  if (d.NossoNumero.isEmpty() || (ok && nn == 0))
    Recusa("Nosso Número em branco ou Inválido (" + t.nossoNumero + ")");
  if (!ok) throw std::runtime_error("Nosso Número inválido: '" + t.nossoNumero + "' não é um número inteiro.");
  return c;
}

}  // namespace boleto
