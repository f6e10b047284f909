// Invoices of companies without NF-e printed on paper forms from the print-only
// panel: the ticked invoices in typing, checked against the number of the form
// in the printer, each printed on the template of its order category (a report
// design kept in TALVO_FIS.LAYOUT_NOTA_FISCAL) and marked printed ("A"); and the
// cancellation of printed invoices, whole ("Integral") or of the form only
// ("Formulário", the invoice printed again).
#include <QString>
#include <memory>

#include "edoc/U_LayoutNotaFiscal.h"
#include "edoc/U_eDocCancelamentoComum.h"
#include "edoc/U_eDocValidaNumeroNota.h"
#include "edoc/U_eDoc_Frame.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/FormatFloat.h"
#include "platform/print/FormularioPapel.h"
#include "platform/report/FonteDataSet.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace {

// Everything here that goes through this session shares Database1 with the print queries and with
// the transaction of CancelaNotaImpressa.
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }
void Aviso(const std::string& texto) { ui::MessageDlg(texto, ui::mtWarning, ui::mbOK); }
// Blanks go from both ends, so a preferred printer stored as spaces only becomes empty and
// CriaNovoReport treats it as no preference.
std::string Apara(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// The invoice with the columns the templates print: every column of the
// invoice, the category's layout and description, texts of the totals.
constexpr const char* kSqlNotaFiscal = R"SQL(
SELECT NF.*, NVL(C.ID_LAYOUT_NOTA_FISCAL, 0) ID_LAYOUT_NOTA_FISCAL, C.DESCRICAO DESC_CATEGORIA,
       TO_CHAR(NF.VALOR_TOTAL, 'FM999999990D00') VALOR_TOTAL_TEXTO,
       TO_CHAR(NF.TOTAL_PRODUTOS, 'FM999999990D00') TOTAL_PRODUTOS_TEXTO,
       TO_CHAR(NF.PESO_BRUTO, 'FM999999990D00') PESO_BRUTO_TEXTO,
       TO_CHAR(NF.PESO_LIQUIDO, 'FM999999990D00') PESO_LIQUIDO_TEXTO,
       NS.SEQUENCIAL_PEDIDO, NS.DATA_SAIDA
  FROM TALVO_NFE.NOTA_FISCAL NF
  LEFT JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
  LEFT JOIN TALVO_VEN.CATEGORIA_PEDIDO C
    ON C.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(NF.CATEGORIA, P.SEQUENCIAL_CATEGORIA_PEDIDO)
 WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
)SQL";

// Its items in their order with the totals over all of them.
constexpr const char* kSqlItemNota = R"SQL(
SELECT I.*,
       (SELECT SUM(T.QUANTIDADE) FROM TALVO_NFE.ITEM_NOTA_FISCAL T WHERE T.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL)
         QUANTIDADE_TOTAL,
       (SELECT SUM(T.VALOR_TOTAL) FROM TALVO_NFE.ITEM_NOTA_FISCAL T WHERE T.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL)
         VALOR_TOTAL_ITENS
  FROM TALVO_NFE.ITEM_NOTA_FISCAL I
 WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
 ORDER BY I.NUMERO_ITEM, I.ID_ITEM_NOTA_FISCAL
)SQL";

// The key comes from the order category of the invoice, read first by kSqlNotaFiscal; LAYOUT holds
// the design as JSON text.
constexpr const char* kSqlReports =
    "SELECT ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT FROM TALVO_FIS.LAYOUT_NOTA_FISCAL "
    "WHERE ID_LAYOUT_NOTA_FISCAL = :ID_LAYOUT_NOTA_FISCAL";

// The printed text of an invoice's number, as the messages name it.
std::string NumeroNota(db::DataSet& selecao) { return db::FormatNumber(selecao.FieldByName("NUMERO_DOCUMENTO").AsFloat()); }

}  // namespace

void TF_eDoc_Frame::btnImprimeNotaClick(ui::Component*) { imprimeNotaLayout(*selecionarNFe()); }

// Counts by walking the whole query and then returns to the first row, which imprimeNotaLayout
// reads for the number dialog. The status test does not look at selecao but at the ids under key 1
// of CLAUSULA_IN, so both must describe the same invoices when this runs.
bool TF_eDoc_Frame::verificaSelecaoImpressaoLayout(db::Query& selecao) {
  int notas = 0;
  for (selecao.First(); !selecao.Eof(); selecao.Next()) ++notas;
  selecao.First();
  if (notas == 0) {
    Aviso("Atenção! Selecione uma nota para prosseguir! ");
    return false;
  }
  // The limit is inclusive: 50 invoices pass, 51 are refused as a whole.
  if (notas > 50) {
    Aviso("Atenção! Envio não permitido, selecione no máximo 50 Notas");
    return false;
  }
  // NVL makes an invoice without status count as not in typing; a plain comparison with null would
  // be neither true nor false and would leave it out of the count. A single invoice outside "D"
  // refuses the whole selection, before anything is printed.
  const db::Value fora = Sessao().QueryValue(
      "SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL WHERE NVL(SITUACAO, ' ') <> 'D' "
      "AND ID_NOTA_FISCAL IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1)",
      {});
  if (fora.AsInteger() > 0) {
    Aviso("Atenção! Somente é permitido imprimir Notas em Digitação!");
    return false;
  }
  return true;
}

// The layout form is created only to reach SetCustomForm and is destroyed on return. It runs once
// for the whole selection, before the first invoice asks for its paper size.
void TF_eDoc_Frame::AtribuiPropriedadesImpressora() {
  std::unique_ptr<TF_LayoutNotaFiscal> layouts(new TF_LayoutNotaFiscal(this));
  layouts->SetCustomForm("Custom", 18, 18);
}

// Starts every invoice from an empty report. Impressora stays empty unless the user's preferences
// are open, have a row and name a printer; imprimeNotaLayout looks up the page size of the default
// printer in that case.
void TF_eDoc_Frame::CriaNovoReport() {
  CurrentReport = std::make_unique<report::Relatorio>();
  CurrentReport->Impressora.clear();
  if (Q_UsuarioPreferencias.Active() && !Q_UsuarioPreferencias.IsEmpty()) {
    const std::string preferida = Apara(Q_UsuarioPreferencias.FieldByName("IMPRESSORA").AsString());
    if (!preferida.empty()) CurrentReport->Impressora = preferida;
  }
}

// The report's data is replaced before the sources are destroyed, so that it does not go on
// referring to tables whose sources no longer exist. Keep this order.
void TF_eDoc_Frame::RemovePipelinesNota() {
  if (CurrentReport) CurrentReport->dados = report::Dados();
  pipelinesNota_.clear();
}

// Loads one invoice and binds it to the report. The sources are picked by position, so
// pipelinesNota_ must be empty on entry: with the two of a previous invoice still there, the new
// ones would land at 2 and 3 and the report would get the old pair. RemovePipelinesNota has to run
// first.
void TF_eDoc_Frame::CriaPipelinesNota(double id_nota) {
  for (db::Query* q : {&Q_NotaFiscal, &Q_ItemNota}) {
    q->SetDatabase(&DataModule_Library->Database1);
    q->Close();
  }
  Q_NotaFiscal.SQL().SetText(kSqlNotaFiscal);
  Q_NotaFiscal.ParamByName("ID_NOTA_FISCAL").SetAsFloat(id_nota);
  Q_NotaFiscal.Open();
  Q_ItemNota.SQL().SetText(kSqlItemNota);
  Q_ItemNota.ParamByName("ID_NOTA_FISCAL").SetAsFloat(id_nota);
  Q_ItemNota.Open();
  pipelinesNota_.push_back(std::make_unique<report::FonteDataSet>(Q_NotaFiscal));
  pipelinesNota_.push_back(std::make_unique<report::FonteDataSet>(Q_ItemNota));
  // Only a call made before any report exists gets one here; the print loop has already created
  // its own.
  if (!CurrentReport) CriaNovoReport();
  CurrentReport->dados.Tabela("RBpp_NotaFiscal", *pipelinesNota_[0]);
  CurrentReport->dados.Tabela("RBpp_ItemNota", *pipelinesNota_[1]);
}

// A database failure is rethrown with a text of its own in front. By then the paper is already
// printed, and imprimeNotaLayout words its message accordingly.
void TF_eDoc_Frame::MarcaNotaImpressa(double id_nota) {
  try {
    Sessao().ExecuteWith("UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = :id_nota_fiscal",
                         {{"id_nota_fiscal", db::Value(id_nota)}});
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Problemas ao setar a situação da Nota para Impressa! \r") +
                             MensagemBanco(e.what()));
  }
}

// Takes each invoice through load, template, paper size, printing and marking before it touches
// the next. The first failure ends the run: if the second of three fails, the first is already
// printed and marked, and the third is not attempted.
void TF_eDoc_Frame::imprimeNotaLayout(db::Query& selecao) {
  if (!verificaSelecaoImpressaoLayout(selecao)) return;
  AtribuiPropriedadesImpressora();
  selecao.First();
  // The invoice in hand and whether it went to the printer already, for the message of a failure.
  std::string numero;
  // Goes back to false for each invoice and turns true only once Imprime has returned. An
  // exception with true therefore comes from the marking, one with false from a step before it,
  // and the catch below picks its text by that.
  bool impressa = false;
  try {
    std::unique_ptr<TF_eDocValidaNumeroNota> dialogo(new TF_eDocValidaNumeroNota(this));
    // The dialog compares against the first invoice only, and any answer other than OK prints
    // nothing.
    dialogo->v_numero_nota = selecao.FieldByName("NUMERO_DOCUMENTO").AsFloat();
    if (dialogo->ShowModal() == ui::mrOk) {
      for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        numero = NumeroNota(selecao);
        impressa = false;
        const double id = selecao.FieldByName("ID_NOTA_FISCAL").AsFloat();
        // The order matters: the new report takes the place of the old one, then the old sources
        // go, then the new ones are bound. Binding before the new report exists would lose the
        // data together with the old report.
        CriaNovoReport();
        RemovePipelinesNota();
        CriaPipelinesNota(id);
        const double layout = Q_NotaFiscal.FieldByName("ID_LAYOUT_NOTA_FISCAL").AsFloat();
        // The query turns a missing layout into 0, so this catches both a category without a
        // layout and an invoice for which no category was found. The user has been told by the
        // time Abort throws, and the EAbort handler adds no second message.
        if (layout <= 0) {
          ui::MessageDlg("Layout não cadastrado na Categoria " + Q_NotaFiscal.FieldByName("DESC_CATEGORIA").AsString() +
                             "! Por favor, verifique!",
                         ui::mtError, ui::mbOK);
          ui::Abort();
        }
        ppQ_Reports.SetDatabase(&DataModule_Library->Database1);
        ppQ_Reports.Close();
        ppQ_Reports.SQL().SetText(kSqlReports);
        ppQ_Reports.ParamByName("ID_LAYOUT_NOTA_FISCAL").SetAsFloat(layout);
        ppQ_Reports.Open();
        // Here the category does name a layout, but the table has no row with that id.
        if (ppQ_Reports.IsEmpty())
          throw std::runtime_error("O layout " + db::FormatNumber(layout) + " da Categoria " +
                                   Q_NotaFiscal.FieldByName("DESC_CATEGORIA").AsString() + " não existe!");
        CurrentReport->modelo = report::Modelo::DeJson(ppQ_Reports.FieldByName("LAYOUT").AsString());
        // The page of the paper form set on the printer the invoice goes to.
        const std::string impressora =
            CurrentReport->Impressora.empty() ? print::ImpressoraPadrao()() : CurrentReport->Impressora;
        // Must follow the loading of the template, which brings its own page and would overwrite
        // these sizes. When the printer has no known form, the template's page stays. Landscape is
        // switched off because width and height are already given as the paper lies.
        if (const auto formulario = print::FormularioDe(impressora)) {
          CurrentReport->modelo.pagina.largura = formulario->larguraMm;
          CurrentReport->modelo.pagina.altura = formulario->alturaMm;
          CurrentReport->modelo.pagina.paisagem = false;
        }
        CurrentReport->Imprime();
        impressa = true;
        // Marking comes after printing, so an invoice whose printing throws stays in typing and
        // can be selected again.
        MarcaNotaImpressa(id);
      }
    }
  } catch (const ui::EAbort&) {
    // The refusals were shown where they happened.
  } catch (const std::exception& e) {
    const std::string texto =
        impressa ? "A Nota " + numero + " foi impressa mas não foi marcada como Impressa (situação \"A\"): " + e.what()
                 : "A Nota " + numero + " não foi impressa: " + e.what();
    exibirLog(texto, clLogVermelho);
    ui::MessageDlg(texto, ui::mtError, ui::mbOK);
  }
  // Runs after success, after a refused dialog and after a failure alike; only a selection refused
  // by the check at the top skips it.
  RemarcaNotasProcessadas(selecao);
}

// --- cancelling printed invoices ----------------------------------------------------------------

void TF_eDoc_Frame::BtnCancelaIntegralClick(ui::Component*) { cancelarImpressao(0); }
void TF_eDoc_Frame::BtnCancelaFormularioClick(ui::Component*) { cancelarImpressao(1); }

// The form-only button needs the Romaneio tab in front besides the first flag. The two document
// buttons need either flag: (false, true) disables both cancel buttons but leaves these usable.
void TF_eDoc_Frame::habilitaControlesImpressao(bool habilitar, bool habilitarCasoException) {
  BtnCancelaIntegral->SetEnabled(habilitar);
  BtnCancelaFormulario->SetEnabled(habilitar && PageControl1->ActivePage() == TabSheetRomaneio);
  btnDocumentosPy->SetEnabled(habilitar || habilitarCasoException);
  btnComprovantePy->SetEnabled(habilitar || habilitarCasoException);
}

// pImprime is 1 for the form only and 0 for the whole invoice, and reaches the cancellation
// through the dialog's imprime flag.
void TF_eDoc_Frame::cancelarImpressao(int pImprime) {
  db::Query* selecao = selecionarNFe();
  std::unique_ptr<TF_eDocCancelamentoComum> dialogo;
  try {
    if (verificaSelecaoCancelamento(*selecao) &&
        ui::MessageDlg("Deseja realmente Cancelar esta(s) Nota(s)?", ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
      dialogo.reset(CriaDialogoCancelamento());
      dialogo->imprime = pImprime == 1;
      // The cancellation data outlives this method, so it is cleared before the run; otherwise a
      // confirmation from an earlier run could still be set when cancelar is tested below.
      Cancelamento() = TDadosCancelamento();
      habilitaControlesImpressao(false, false);
      gerenciaCancelamento(*selecao, *dialogo);
      dialogo.reset();
      if (Cancelamento().cancelar && TabSheetNFe->TabVisible()) {
        GroupCancelamento->SetHeight(50);
        GroupCancelamento->SetVisible(true);
        PnlProtocolo->SetVisible(false);
      }
    }
  } catch (const ui::EAbort&) {
    RemarcaNotasProcessadas(*selecao);
  } catch (const std::exception& e) {
    RemarcaNotasProcessadas(*selecao);
    exibirLog("", clLogVermelho);
    exibirLog(e.what(), clLogVermelho);
  }
  // Reached after success, refusal and logged failure, so the buttons disabled during the
  // cancellation come back in each case.
  habilitaControlesImpressao(true, false);
}

// Cancels one invoice, given that its status is "A" and the user confirmed. AbreCancelamento has
// to come first, because the status, date and number used below are read from Q_cancelamento.
void TF_eDoc_Frame::CancelaNotaImpressa(double id_nota) {
  AbreCancelamento(id_nota);
  if (Q_cancelamento.FieldByName("SITUACAO").AsString() != "A") {
    Aviso("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Impressa\"!");
    return;
  }
  if (!Cancelamento().cancelar) return;
  db::Database& banco = DataModule_Library->Database1;
  try {
    // An already open transaction is joined instead of nested, and the Commit below then ends it
    // together with whatever else it holds.
    if (!banco.InTransaction()) banco.StartTransaction();
    CancelarNFeBanco(id_nota, Q_cancelamento.FieldByName("DATA_CANCELAMENTO_NFE").Value());
    banco.Commit();
    exibirLog("Nota " + db::FormatNumber(Q_cancelamento.FieldByName("NUMERO_DOCUMENTO").AsFloat()) + " cancelada.",
              clLogVerde);
  } catch (const std::exception& e) {
    // The message box is left out only when the setting is exactly 5860; a missing setting still
    // shows it.
    const db::Value pais = LeConfiguracao("CODIGO_PAIS_EMPRESA");
    if (pais.IsNull() || pais.AsInteger() != 5860)
      ui::MessageDlg("Ocorreu um erro durante o cancelamento da Nota.\rVerifique a mensagem destacada em vermelho no "
                     "campo \"\"Progresso\"\" !",
                     ui::mtError, ui::mbOK);
    // The changes are undone before the exception leaves, so a caller that logs it finds no
    // half-done cancellation in an open transaction.
    if (banco.InTransaction()) banco.Rollback();
    throw std::runtime_error(MensagemBanco(e.what()));
  }
}
