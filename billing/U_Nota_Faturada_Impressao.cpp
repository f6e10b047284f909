// Printing from the issued-invoice list: invoices ("&Nota Fiscal"), their
// duplicates ("&Duplicata") and their bank slips ("&Boleto").
//
// The list only prepares a run: it writes the selection where the layouts
// read it, fixes the first pre-printed form number with the clerk, hands the
// electronic invoices to the NF-e generator and calls the layout export the
// configuration names. The layout marks each invoice printed through the
// form's write-back statements, each in its own short transaction once that
// invoice's page is out; the run itself opens no transaction around the
// layout, so a layout that fails leaves the invoices already out marked and
// the rest as they were.
#include "billing/U_Nota_Faturada_Impressao.h"

#include <cmath>
#include <memory>

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Mensagem.h"
#include "billing/U_Nota_Faturada.h"
#include "billing/U_Nota_Faturada_Detalhe_Impressao.h"
#include "billing/U_Numero_Nota.h"
#include "billing/RomaneioMarchant.h"
#include "edoc/U_NFe.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Preview.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/FormatFloat.h"
#include "platform/report/FonteDataSet.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "foundation/DespachoImpressao.h"

namespace {

// Trims blanks, tabs and line ends from both ends. Text holding nothing else returns empty before
// the substr, which needs a valid start. For "  123 " the first kept index is 2 and the last is 4,
// so 4 - 2 + 1 = 3 characters are kept.
std::string Apara(const std::string& s) {
  const auto inicio = s.find_first_not_of(" \t\r\n");
  if (inicio == std::string::npos) return {};
  return s.substr(inicio, s.find_last_not_of(" \t\r\n") - inicio + 1);
}

// Decides where the selection goes: for these two values the invoice keys go to the scratch table
// under key 0, otherwise into the comma-separated text clausula_in. It also turns on the check of
// order against titles and the numbering by series and species.
bool FrigSoap(const std::string& ramo) { return ramo == "FRIG" || ramo == "SOAP"; }

// Amounts compared to the cent: the order's invoices against its titles.
bool MesmoValor(double a, double b) { return std::llround(a * 100) == std::llround(b * 100); }

// The list's controls come back on whichever way the walk over the selection ends.
class ControlesDesligados {
public:
  // Holds a reference, so the data set must outlive this object.
  explicit ControlesDesligados(db::DataSet& ds) : ds_(ds) { ds_.DisableControls(); }
  ~ControlesDesligados() { Liga(); }
  // May be called ahead of the destructor. The flag makes the second call do nothing, so one
  // DisableControls is matched by exactly one EnableControls.
  void Liga() {
    if (ligado_) return;
    ligado_ = true;
    ds_.EnableControls();
  }

private:
  db::DataSet& ds_;
  bool ligado_ = false;
};

// Frees a form on every way out of the scope, exceptions included. Setting f to null hands the
// release back to the caller.
template <class F>
struct Libera {
  F* f;
  ~Libera() {
    if (f) ui::Free(f);
  }
};

// The situation the invoices of a document without fiscal validity take once
// the document was printed.
void MarcaDocumentosImpressos() {
  db::Database& banco = DataModule_Library->Database1;
  // Joins a transaction that is already open and leaves its commit or rollback to whoever started
  // it. Only one started here is ended here.
  const bool propria = !banco.InTransaction();
  if (propria) banco.StartTransaction();
  try {
    // The selection is read from scratch key 0 when this runs, after printing, so those rows must
    // still be there by then. The invoice's own category decides; the order's category counts only
    // when the invoice has none.
    banco.Session().Execute(
        "UPDATE /*PRG#4492*/ TALVO_MAT.NOTA_SAIDA N SET SITUACAO = 'I'"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE K.CHAVE = 0)"
        "   AND EXISTS (SELECT 1 FROM TALVO_VEN.CATEGORIA_PEDIDO C"
        "                WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(N.SEQUENCIAL_CATEGORIA_PEDIDO,"
        "                        (SELECT P.SEQUENCIAL_CATEGORIA_PEDIDO FROM TALVO_VEN.PEDIDO P"
        "                          WHERE P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO))"
        "                  AND C.GERA_DOC_SEM_VALIDADE_FISCAL = 1)");
    if (propria) banco.Commit();
  } catch (...) {
    // A failed commit may already have ended the transaction, hence the second test before rolling
    // back. The error is passed on either way.
    if (propria && banco.InTransaction()) banco.Rollback();
    throw;
  }
}

// The detail rows of one document: its titles or its items, reopened for it.
std::unique_ptr<report::FonteDeLinhas> DetalheDoDocumento(db::Query& q, const report::FonteDeLinhas& mestre) {
  // A master without this column gives a negative index. The parameter then becomes null instead
  // of the index being used to read a value.
  const int i = mestre.IndiceDe("SEQUENCIAL_NOTA_SAIDA");
  // One query object serves every document in turn. It is closed first so that Open runs it again
  // with the new key.
  q.Close();
  q.ParamByName("sequencial_nota").SetValue(i < 0 ? db::Value() : mestre.Valor(static_cast<size_t>(i)));
  q.Open();
  return std::make_unique<report::FonteDataSet>(q);
}

}  // namespace

// --- "&Nota Fiscal" -------------------------------------------------------------------------

void TF_Nota_Faturada::b_imprime_notaClick(ui::Component*) {
  // The current row must itself be among the selected ones, because the series and species used
  // for numbering are read from it after the walk.
  if (DBGrid1->SelectedCount() == 0 || !DBGrid1->CurrentRowSelected()) {
    ui::MessageDlg("ATENÇÃO: É necessário selecionar a(s) nota(s) !", ui::mtInformation, ui::mbOK);
    DBGrid1->SetFocus();
    ui::Abort();
  }

  // The keys of the electronic invoices, as many as were selected.
  std::vector<int64_t> chavesNfe;
  bool documentoSemValidade = false;
  // Both carriers of the selection are emptied, whichever one this run will fill, so that nothing
  // from an earlier run is printed again.
  clausula_in.clear();
  LimpaClausulaIn(0);
  {
    ControlesDesligados controles(Q_Nota_Fiscal);
    const db::Bookmark atual = Q_Nota_Fiscal.GetBookmark();
    // The selected bookmarks are taken before the cursor starts to move, and the walk follows this
    // list rather than the grid.
    const std::vector<db::Bookmark> selecionadas = DBGrid1->SelectedRows();
    for (const db::Bookmark& b : selecionadas) {
      Q_Nota_Fiscal.GotoBookmark(b);
      const std::string situacao = Q_Nota_Fiscal.FieldByName("DESCRICAO_SITUACAO").AsString();
      // Cancelled and denied invoices enter neither the selection nor the electronic keys, and
      // their order is not checked against its titles.
      if (situacao == "Cancelada" || situacao == "Denegada") continue;

      const double chave = Q_Nota_Fiscal.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
      const bool frigSoap = FrigSoap(RamoAtual());
      if (frigSoap) {
        InsereClausulaIn(0, TVariant::Float(chave));
      } else {
        // The separator goes in only from the second key on: 101 and then 102 give "101,102".
        clausula_in += (clausula_in.empty() ? "" : ",") + db::FloatToStr(chave);
      }

      // In environment 2 every invoice goes to the electronic list, whatever this flag says. In
      // environment 1 an invoice with 0 goes there, while one with 1 asks for the document without
      // fiscal validity instead.
      const int semValidade = Q_Nota_Fiscal.FieldByName("GERA_DOC_SEM_VALIDADE_FISCAL").AsInteger();
      if (utiliza_nfe == 1 && (tipo_ambiente == 2 || (tipo_ambiente == 1 && semValidade == 0)))
        chavesNfe.push_back(static_cast<int64_t>(chave));
      if (utiliza_nfe == 1 && tipo_ambiente == 1 && semValidade == 1) documentoSemValidade = true;

      // The order's invoices must add up to its titles before they are printed.
      if (frigSoap && Q_Nota_Fiscal.FieldByName("CODIGO_PAIS").AsString() == "55" &&
          Q_Nota_Fiscal.FieldByName("OPERACAO_PEDIDO").AsString() != "B" &&
          Q_Nota_Fiscal.FieldByName("EXISTE_TITULO").AsInteger() != 0) {
        // Both queries are reopened with the same order, so the two totals compared below belong
        // together.
        const db::Value pedido = Q_Nota_Fiscal.FieldByName("SEQUENCIAL_PEDIDO").Value();
        Q_ConferePedido.Close();
        Q_ConferePedido.ParamByName("sequencial_pedido").SetValue(pedido);
        Q_ConferePedido.Open();
        Q_ConfereTitulo.Close();
        Q_ConfereTitulo.ParamByName("sequencial_pedido").SetValue(pedido);
        Q_ConfereTitulo.Open();
        const double valorNotas = Q_ConferePedido.FieldByName("VALOR_1").AsFloat();
        const double valorTitulos = Q_ConfereTitulo.FieldByName("VALOR_1").AsFloat();
        // Both sides are rounded to whole cents, so floating-point residue raises no alarm:
        // 100.004 and 100.00 both give 10000, while 100.006 gives 10001 and counts as different.
        if (!MesmoValor(valorNotas, valorTitulos)) {
          auto* mensagem = ui::Form::Create<TF_Faturamento_Mensagem>(&LibraryApplication());
          Libera<TF_Faturamento_Mensagem> libera{mensagem};
          // Blocking needs the parameter query open, with a row, and its flag at 1. In any other
          // case the clerk is asked whether to go on.
          const bool trava = Q_Parametros.Active() && !Q_Parametros.IsEmpty() &&
                             Q_Parametros.FieldByName("TRAVAR_FAT_VALOR_DIVERGENTE").AsInteger() == 1;
          mensagem->Label1->SetCaption("O Valor do Pedido " + pedido.AsString() + " (R$ " +
                                       db::FormatFloat("###,###,##0.00", valorNotas) + ") não confere ");
          const std::string titulos = "com o valor do Título (R$ " + db::FormatFloat("###,###,##0.00", valorTitulos);
          // The same dialog serves both cases. When blocking, BitBtn3 is hidden and BitBtn2
          // becomes the exit; otherwise both show, as an answer to the question.
          if (trava) {
            mensagem->Label2->SetCaption(titulos + ")!");
            mensagem->BitBtn3->SetVisible(false);
            mensagem->BitBtn2->SetCaption("&Sair");
            mensagem->BitBtn2->SetLeft(240);
            mensagem->BitBtn2->SetFontColor(Qt::black);
          } else {
            mensagem->Label2->SetCaption(titulos + ")! Deseja continuar?");
            mensagem->BitBtn3->SetVisible(true);
            mensagem->BitBtn2->SetCaption("&Não");
            mensagem->BitBtn2->SetLeft(320);
            mensagem->BitBtn2->SetFontColor(Qt::red);
          }
          mensagem->ShowModal();
          // The controls come back on before the abort, and the list stays on the diverging
          // invoice because the return to the starting row is skipped.
          if (!mensagem->confirma) {
            controles.Liga();
            ui::Abort();
          }
        }
      }
    }
    // Goes back to the clerk's row; the series and species below are read from it.
    Q_Nota_Fiscal.GotoBookmark(atual);
  }

  auto* numeroNota = ui::Form::Create<TF_Numero_Nota>(this);
  // Covers the aborts further down. On the normal way out the form is freed by hand and this guard
  // is disarmed.
  Libera<TF_Numero_Nota> liberaNumero{numeroNota};

  // homologacao is a subset of nfe. Environment 1 therefore runs only the electronic path,
  // environment 2 runs that and then the printed layout, and any other setting runs the layout
  // alone.
  const bool nfe = utiliza_nfe == 1 && (tipo_ambiente == 1 || tipo_ambiente == 2);
  const bool homologacao = utiliza_nfe == 1 && tipo_ambiente == 2;
  db::Connection& c = DataModule_Library->Database1.Session();

  if (controla_formulario > 0) {
    const double empresa = EmpresaTela();
    const std::string serie = Q_Nota_Fiscal.FieldByName("SERIE_CATEGORIA").AsString();
    const std::string especie = Q_Nota_Fiscal.FieldByName("ESPECIE_CATEGORIA").AsString();
    const bool frigSoap = FrigSoap(RamoAtual());
    // Three sources for the proposed number: the database function for electronic invoices in
    // environment 1, the highest number within company, series and species, or the company's own
    // sequence table.
    if (nfe && !homologacao) {
      v_numero_aux = c.QueryValue(" Select /*PRG#4492*/ talvo_mat.gerar_numero_nfe(:codigo_empresa,'NS') Nota_Saida "
                                  "   from dual ",
                                  {{"codigo_empresa", empresa}})
                         .AsFloat();
    } else if (frigSoap) {
      // NVL covers a series with no invoices yet, which starts at 1; with a highest number of 41
      // the proposal is 42.
      v_numero_aux = c.QueryValue("SELECT /*PRG#4492*/ NVL(MAX(NOTA_SAIDA), 0) + 1 FROM TALVO_MAT.NOTA_SAIDA"
                                  " WHERE CODIGO_EMPRESA = :codigo_empresa AND SERIE = :serie AND ESPECIE = :especie",
                                  {{"codigo_empresa", empresa}, {"serie", serie}, {"especie", especie}})
                         .AsFloat();
    } else {
      v_numero_aux = c.QueryValue("SELECT /*PRG#4492*/ NVL(MAX(SEQUENCIA_NOTA), 0) + 1"
                                  "  FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = :codigo_empresa",
                                  {{"codigo_empresa", empresa}})
                         .AsFloat();
    }

    numeroNota->ShowModal();
    try {
      // The proposal is set before the dialog opens, and the typed text is read from v_aux after
      // it closes. Text that does not convert ends the run here, before anything is generated or
      // printed.
      numero_nota_inicial = db::StrToFloat(Apara(v_aux));
    } catch (const std::exception&) {
      ui::MessageDlg("Número Inválido!", ui::mtWarning, ui::mbOK);
      ui::Abort();
    }

    if (!nfe || homologacao) {
      // Accepting the proposal raises no question. With 42 proposed, typing 42 goes straight on
      // and typing 50 asks first.
      if (v_numero_aux != numero_nota_inicial &&
          ui::MessageDlg("A última Nota de Saída impressa foi a " + db::FloatToStr(v_numero_aux) + "\r\n" +
                             "Confirma a Impressão da Nota de número: " + db::FloatToStr(numero_nota_inicial) + "?",
                         ui::mtInformation, ui::mbYesNo) != ui::mrYes)
        ui::Abort();
      // The starting number is looked up within the same company, series and species as the
      // proposal, so an equal number in another series does not stop the run.
      if (frigSoap &&
          c.QueryValue("SELECT /*PRG#4492*/ COUNT(*) FROM TALVO_MAT.NOTA_SAIDA"
                       " WHERE NOTA_SAIDA = :nota AND CODIGO_EMPRESA = :codigo_empresa"
                       "   AND SERIE = :serie AND ESPECIE = :especie",
                       {{"nota", numero_nota_inicial}, {"codigo_empresa", empresa}, {"serie", serie},
                        {"especie", especie}})
                  .AsInteger() > 0) {
        ui::MessageDlg(" Já existe uma Nota impressa com este mesmo número!", ui::mtError, ui::mbOK);
        ui::Abort();
      }
    }
  }

  // Without form control the dialog was never shown, so its ok flag is consulted only when control
  // is on.
  if (controla_formulario <= 0 || numeroNota->ok) {
    if (nfe) {
      // The generator comes from a factory that may be empty. In that case the clerk is told, and
      // in environment 2 the layout below still runs.
      if (!CriaNFe()) {
        FuncaoNaoDisponivel("Gerar NF-e");
      } else {
        TF_NFe* geradora = CriaNFe()(this);
        Libera<TF_NFe> liberaNfe{geradora};
        geradora->Show();
        // The typed number is passed only when form control obtained one in this run; otherwise -1
        // goes in its place, so a number left in the field from before is not used.
        geradora->gerarNFe(chavesNfe, static_cast<int>(chavesNfe.size()), "F",
                           controla_formulario > 0 ? numero_nota_inicial : -1, 1);
      }
      if (documentoSemValidade) {
        auto* preview = ui::Form::Create<TF_Preview>(&LibraryApplication());
        Libera<TF_Preview> liberaPreview{preview};
        // Must come before Execute: it reopens the documents and attaches the detail tables and
        // the after-print step.
        PreparaDocumentoSemValidade(*this);
        preview->Execute(ppReport_Doc);
      }
    }
    if (!nfe || homologacao) {
      DespachaImpressao([] { return LeConfiguracao("imprime_nota_saida"); }, TipoImpressao::NotaSaida,
                        &F_Nota_Faturada, kFalhaNotas);
    }
  }

  // Freed before the list is reactivated. Clearing the guard's pointer right after prevents a
  // second free at the end of the scope.
  ui::Free(numeroNota);
  liberaNumero.f = nullptr;
  Ativa_Query(RomaneioTela());
}

// --- the document without fiscal validity ---------------------------------------------------------

void PreparaDocumentoSemValidade(TF_Nota_Faturada& f) {
  f.Q_Doc.Close();
  f.Q_Doc.Open();
  // The company's logo, loaded once; a logo that cannot be read leaves the place empty.
  if (!f.ppReport_Doc.dados.ImagemPorNome("logotipo")) {
    try {
      if (auto logo = LogotipoEmpresa()) f.ppReport_Doc.dados.Imagem("logotipo", *logo);
    } catch (const std::exception&) {
    }
  }
  // The detail callbacks keep this pointer and use it whenever a document is laid out, so the form
  // must outlive any use of the report.
  TF_Nota_Faturada* form = &f;
  f.ppReport_Doc.dados.TabelaDetalhe(
      "tit", [form](const report::FonteDeLinhas& m) { return DetalheDoDocumento(form->Q_Tit, m); });
  f.ppReport_Doc.dados.TabelaDetalhe(
      "item", [form](const report::FonteDeLinhas& m) { return DetalheDoDocumento(form->Q_Item, m); });
  // Once its pages went to the printer, its invoices are printed.
  f.ppReport_Doc.AposImprimir = [] { MarcaDocumentosImpressos(); };
}

// --- "&Duplicata" -----------------------------------------------------------------------------

void TF_Nota_Faturada::b_imprime_duplicataClick(ui::Component*) {
  // Unlike the invoice button, this one does not require the current row to be selected, since
  // nothing is read from that row after the walk.
  if (DBGrid1->SelectedCount() == 0) {
    ui::MessageDlg("ATENÇÃO: É necessário selecionar a(s) duplicata(s) !", ui::mtInformation, ui::mbOK);
    ui::Abort();
  }
  // Key 1 is filled for every line of business because the title list is built from it. Key 0 and
  // clausula_in remain alternatives, as for invoices.
  LimpaClausulaIn(1);
  clausula_in.clear();
  LimpaClausulaIn(0);
  {
    ControlesDesligados controles(Q_Nota_Fiscal);
    const db::Bookmark atual = Q_Nota_Fiscal.GetBookmark();
    const std::vector<db::Bookmark> selecionadas = DBGrid1->SelectedRows();
    for (const db::Bookmark& b : selecionadas) {
      Q_Nota_Fiscal.GotoBookmark(b);
      const double chave = Q_Nota_Fiscal.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
      InsereClausulaIn(1, TVariant::Float(chave));
      if (FrigSoap(RamoAtual()))
        InsereClausulaIn(0, TVariant::Float(chave));
      else
        clausula_in += (clausula_in.empty() ? "" : ",") + db::FloatToStr(chave);
    }
    Q_Nota_Fiscal.GotoBookmark(atual);
  }
  // Has to run after key 1 is complete and before the dispatch, so that the titles under key 2
  // match this selection.
  ListaTitulosDuplicatas();
  // Cleared for each run, so that a value left by an earlier one does not carry over.
  VerificouCondEspeciais = false;
  DespachaImpressao([] { return LeConfiguracao("imprime_duplicata"); }, TipoImpressao::Duplicata, &F_Nota_Faturada,
                    kFalhaDuplicatas);
}

void TF_Nota_Faturada::ListaTitulosDuplicatas() {
  LimpaClausulaIn(2);
  // Collects open titles only, tied to a selected invoice directly or through the relationship
  // table. A title tied directly to invoice 10 and by relationship to invoice 11 enters key 2
  // once, even with both selected.
  DataModule_Library->Database1.Session().Execute(
      "INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO)"
      " SELECT DISTINCT 2, T.SEQUENCIAL_TITULO_RECEBER FROM TALVO_FIN.TITULO_RECEBER T"
      "  WHERE T.DATA_BAIXA IS NULL"
      "    AND (T.SEQUENCIAL_NOTA_SAIDA IN (SELECT K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE K.CHAVE = 1)"
      "     OR T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER"
      "          FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R"
      "         WHERE R.SEQUENCIAL_NOTA_SAIDA IN (SELECT K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE K.CHAVE = 1)))");
}

// --- "&Boleto" --------------------------------------------------------------------------------

void TF_Nota_Faturada::b_imprime_boletoClick(ui::Component*) {
  clausula_in.clear();
  // The factory is tested before the global pointer is touched, so an unavailable form leaves
  // nothing to undo.
  if (!CriaNotaFaturadaDetalheImpressao()) {
    FuncaoNaoDisponivel("Boleto");
    return;
  }
  F_Nota_Faturada_Detalhe_Impressao = CriaNotaFaturadaDetalheImpressao()(this);
  // The form is held in a global variable. On any way out it is freed and the variable goes back
  // to null, so no dangling pointer remains.
  struct LiberaVariavel {
    ~LiberaVariavel() {
      if (F_Nota_Faturada_Detalhe_Impressao) ui::Free(F_Nota_Faturada_Detalhe_Impressao);
      F_Nota_Faturada_Detalhe_Impressao = nullptr;
    }
  } libera;
  TF_Nota_Faturada_Detalhe_Impressao& d = *F_Nota_Faturada_Detalhe_Impressao;
  // Taken from the list's current row, not from the selection.
  d.Empresa = Q_Nota_Fiscal.FieldByName("CODIGO_EMPRESA").AsFloat();

  const double romaneio = RomaneioTela();
  const bool marchant = RomaneioComMarchant(DataModule_Library->Database1, romaneio);
  // The text is replaced before the parameter is set and the query opened. Both statements must
  // therefore accept the parameter "romaneio".
  if (marchant) d.Q_Nota.SQL().SetText(d.Q_NotaMarchant.SQL().Text());
  d.Q_Nota.Close();
  d.Q_Nota.ParamByName("romaneio").SetAsFloat(romaneio);
  d.Q_Nota.Open();

  d.Q_Indice.Close();
  d.Q_Indice.ParamByName("sequencial_romaneio").SetAsFloat(romaneio);
  d.Q_Indice.ParamByName("nota").SetAsString("F");
  d.Q_Indice.ParamByName("sequencial_nota_saida").SetAsFloat(0);
  d.Q_Indice.Open();
  // The date can be edited only when the index query returns rows, and it then starts from the
  // server's date rather than the workstation's.
  if (!d.Q_Indice.IsEmpty()) {
    d.DezeziDateTimeEdit1->SetEnabled(true);
    d.DezeziDateTimeEdit1->SetDate(DataHoraServidor());
  } else {
    d.DezeziDateTimeEdit1->SetEnabled(false);
  }
  // Blocks until the clerk closes the form; the guard above then frees it.
  d.ShowModal();
}
