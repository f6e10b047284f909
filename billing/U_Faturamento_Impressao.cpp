// The billing screen's prints of a range of load lists through the layouts
// the configuration names: the duplicates (TALVO.CONFIG_TALVO's
// imprime_duplicata, on the issued-invoice form) and the dot-matrix bank
// slips (the bank's PROCEDURE_IMPRIME_BOLETO, on this screen's titles query
// and printer).
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Impressao_Parametros.h"
#include "billing/U_Nota_Faturada.h"
#include "billing/U_Nota_Faturada_Detalhe_Impressao.h"
#include "foundation/DespachoImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/FormatFloat.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/ui/Messages.h"

namespace {

db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

}  // namespace

double TF_Faturamento::EmpresaDaTela() const {
  // Load-list numbers run over every company: a range names the screen's company's only.
  return empresa == 0 ? static_cast<double>(EmpresaAtual()) : empresa;
}

void TF_Faturamento::b_duplicatasClick(ui::Component*) {
  TimerDesligado guarda(*this);
  TF_Faturamento_Impressao_Parametros& p = *F_Faturamento_Impressao_Parametros;
  p.OcultaBoletos();
  if (p.ShowModal() != ui::mrOk || !F_Nota_Faturada) return;
  TF_Nota_Faturada& f = *F_Nota_Faturada;
  db::Statement st = Sessao().Prepare(
      "SELECT DISTINCT N.SEQUENCIAL_ROMANEIO, N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA N"
      " WHERE N.SEQUENCIAL_ROMANEIO BETWEEN :inicial AND :final AND N.SITUACAO IN ('G', 'I')"
      "   AND N.CODIGO_EMPRESA = :empresa"
      " ORDER BY N.SEQUENCIAL_ROMANEIO, N.NOTA_SAIDA");
  st.BindAll({{"inicial", p.Romaneio_Inicial->Value()},
              {"final", p.Romaneio_Final->Value()},
              {"empresa", EmpresaDaTela()}});
  std::vector<double> notas;
  double primeiroRomaneio = 0;
  while (st.Step()) {
    if (notas.empty()) primeiroRomaneio = st.Column(0).AsFloat();
    notas.push_back(st.Column(2).AsFloat());
  }
  st.Reset();
  if (notas.empty()) {
    ui::MessageDlg("Não há duplicatas a serem impressas !", ui::mtInformation, ui::mbOK);
    return;
  }
  // The issued-invoice form stands on the first load list, so the layouts
  // find its duplicate statement and merchant rule as its own print leaves them.
  f.PreparaRomaneio(primeiroRomaneio);
  f.clausula_in.clear();
  LimpaClausulaIn(1);
  for (double n : notas) {
    InsereClausulaIn(1, TVariant::Float(n));
    f.clausula_in += (f.clausula_in.empty() ? "" : ",") + db::FloatToStr(n);
  }
  f.ListaTitulosDuplicatas();
  f.VerificouCondEspeciais = false;
  DespachaImpressao([] { return LeConfiguracao("imprime_duplicata"); }, TipoImpressao::Duplicata, &F_Nota_Faturada,
                    kFalhaDuplicatas);
}

void TF_Faturamento::b_boletosClick(ui::Component*) {
  TimerDesligado guarda(*this);
  TF_Faturamento_Impressao_Parametros& p = *F_Faturamento_Impressao_Parametros;
  p.MostraBoletos();
  if (p.ShowModal() != ui::mrOk) return;
  if (p.Metodo_Impressao == "L") {
    // The laser slips are numbered by the bank's rules invoice by invoice.
    ui::MessageDlg("Os boletos a laser são impressos pelo botão \"Boleto\" das notas faturadas de cada romaneio.",
                   ui::mtInformation, ui::mbOK);
    return;
  }
  const double primeiro = p.boleto_1->Value();
  const double empresaLista = EmpresaDaTela();
  const std::string ramo = RamoAtividadeEmpresa(empresaLista);
  if ((ramo == "FRIG" || ramo == "SOAP") && (primeiro < 0 || primeiro > 99999999999.0)) {
    ui::MessageDlg("Número de Boleto inválido!", ui::mtError, ui::mbOK);
    return;
  }
  // The invoices of the range with open collection titles, and their banks.
  LimpaClausulaIn(0);
  Sessao().ExecuteWith(
      "INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO)"
      " SELECT DISTINCT 0, N.SEQUENCIAL_NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA N"
      "  WHERE N.SEQUENCIAL_ROMANEIO BETWEEN :inicial AND :final AND N.SITUACAO IN ('G', 'I')"
      "    AND N.CODIGO_EMPRESA = :empresa",
      {{"inicial", p.Romaneio_Inicial->Value()}, {"final", p.Romaneio_Final->Value()}, {"empresa", empresaLista}});
  double banco = p.Banco;
  std::set<double> bancos;
  {
    db::Statement st = Sessao().Prepare(
        "SELECT DISTINCT T.CODIGO_BANCO FROM TALVO_FIN.TITULO_RECEBER T"
        "  JOIN TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
        "  JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = RT.SEQUENCIAL_PEDIDO"
        "  JOIN TALVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
        " WHERE T.DATA_BAIXA IS NULL AND E.TIPO = 'CO' AND (T.CODIGO_BANCO = :banco OR :banco = 0)"
        "   AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)");
    st.BindAll({{"banco", banco}});
    while (st.Step())
      if (!st.Column(0).IsNull()) bancos.insert(st.Column(0).AsFloat());
    st.Reset();
  }
  if (bancos.empty()) {
    ui::MessageDlg("Não há boletos a serem impressos para este banco!", ui::mtError, ui::mbOK);
    return;
  }
  // "<Todos>" runs bank by bank, each bank's titles on its own layout, the
  // numbers going on from one bank's run to the next; a bank whose run did not
  // go out ends the run (its layout said why).
  if (banco != 0) bancos = {banco};
  double proximo = primeiro;
  std::string arquivoPrimeiroBanco;  // a run to PDF files writes each bank's slips to a file of its own
  std::vector<std::string> arquivos;
  // The files written are told when the run ends, also when a bank's run stopped it.
  struct Arquivos {
    std::vector<std::string>& lista;
    ~Arquivos() {
      if (std::uncaught_exceptions() == 0) AvisaArquivosDosBoletos(lista);
    }
  } avisa{arquivos};
  for (const double b : bancos) {
    if (!arquivoPrimeiroBanco.empty() && !RDprint.ArquivoPdf.empty())
      RDprint.ArquivoPdf = print::ArquivoPdfDaParte(arquivoPrimeiroBanco, db::FloatToStr(b));
    const double antes = TitulosSemNumero(b);
    Q_Impressao_Boleto.Close();
    Q_Impressao_Boleto.SQL().SetText(TF_Nota_Faturada_Detalhe_Impressao::SqlImpressaoBoleto());
    Q_Impressao_Boleto.ParamByName("numero_primeiro_boleto").SetAsFloat(proximo);
    Q_Impressao_Boleto.ParamByName("banco").SetAsFloat(b);
    if (p.DezeziDateTimeEdit1->Enabled())
      Q_Impressao_Boleto.ParamByName("data_base").SetAsDateTime(p.DezeziDateTimeEdit1->Date());
    else
      Q_Impressao_Boleto.ParamByName("data_base").Clear();
    const bool chamou = DespachaImpressao(
        [b] { return BuscaCampo("TALVO_FIN.BANCO", "PROCEDURE_IMPRIME_BOLETO", "CODIGO_BANCO", db::Value(b)); },
        TipoImpressao::BoletosBanco, &Q_Impressao_Boleto_Var, &RDprint_Var, kFalhaBoletos);
    if (chamou && RDprint.Saiu() && !RDprint.ArquivoPdf.empty()) arquivos.push_back(RDprint.ArquivoPdf);
    if (!chamou || !RDprint.Saiu()) return;
    if (arquivoPrimeiroBanco.empty()) arquivoPrimeiroBanco = RDprint.ArquivoPdf;
    proximo += antes - TitulosSemNumero(b);
  }
}

double TF_Faturamento::TitulosSemNumero(double banco) {
  // The run's titles of the bank that carry neither a bank number nor a stored line.
  db::Statement st = Sessao().Prepare(
      "SELECT COUNT(DISTINCT T.SEQUENCIAL_TITULO_RECEBER) FROM TALVO_FIN.TITULO_RECEBER T"
      "  JOIN TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
      "  JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = RT.SEQUENCIAL_PEDIDO"
      "  JOIN TALVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
      " WHERE T.DATA_BAIXA IS NULL AND E.TIPO = 'CO' AND T.CODIGO_BANCO = :banco"
      "   AND NULLIF(TRIM(T.NUMERO_TITULO_BANCO), '') IS NULL AND T.LINHA_DIGITAVEL_BOLETO IS NULL"
      "   AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)");
  st.BindAll({{"banco", banco}});
  const double n = st.Step() ? st.Column(0).AsFloat() : 0;
  st.Reset();
  return n;
}
