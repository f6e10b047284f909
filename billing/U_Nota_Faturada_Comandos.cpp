// The commands of the issued-invoice list: add, change and delete through the
// outgoing-invoice editor, cancel, undo a billing, release printed invoices,
// volumes, body observation, freight bills, delivery order and prescriptions.
#include <QString>

#include "billing/NotaFiscalRegras.h"
#include "billing/U_AtualizaObservacaoNota.h"
#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Nota_Saida.h"
#include "billing/U_Nota_Faturada.h"
#include "billing/U_Nota_Faturada_Volumes.h"
#include "billing/U_Nota_Fiscal_Cancela.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Preview.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "freight/U_GerarFrete.h"
#include "freight/U_Nota_Faturada_CTRC.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"

namespace {

// The match is exact, so any other spelling or case of the branch counts as another branch.
bool FrigSoap(const std::string& ramo) { return ramo == "FRIG" || ramo == "SOAP"; }
std::string Data() { return db::DateToStr(DataHoraServidor()); }

// Does not return to its caller: ui::Abort raises EAbort, which ends the command.
// SpeedButton1Click relies on this and has no return of its own after the call.
void AvisaSemSelecao(ui::DBGrid* grid) {
  ui::MessageDlg("ATENÇÃO: É necessário selecionar a(s) nota(s) !", ui::mtInformation, ui::mbOK);
  grid->SetFocus();
  ui::Abort();
}

}  // namespace

// Run this after the buttons, DBGrid1 and Regras have been created, since each is dereferenced
// here without a null check.
void TF_Nota_Faturada::LigaComandos() {
  b_Adiciona->OnClick = ui::Handler(this, &TF_Nota_Faturada::b_AdicionaClick);
  b_modifica->OnClick = ui::Handler(this, &TF_Nota_Faturada::b_modificaClick);
  b_excluir->OnClick = ui::Handler(this, &TF_Nota_Faturada::b_excluirClick);
  b_Cancelar->OnClick = ui::Handler(this, &TF_Nota_Faturada::b_CancelarClick);
  B_Desfazer->OnClick = ui::Handler(this, &TF_Nota_Faturada::B_DesfazerClick);
  SpeedButton1->OnClick = ui::Handler(this, &TF_Nota_Faturada::SpeedButton1Click);
  b_volumes->OnClick = ui::Handler(this, &TF_Nota_Faturada::b_volumesClick);
  SpeedButton2->OnClick = ui::Handler(this, &TF_Nota_Faturada::SpeedButton2Click);
  b_Exportacao_Frete->OnClick = ui::Handler(this, &TF_Nota_Faturada::b_Exportacao_FreteClick);
  b_ordem_entrega->OnClick = ui::Handler(this, &TF_Nota_Faturada::b_ordem_entregaClick);
  b_receituario->OnClick = ui::Handler(this, &TF_Nota_Faturada::b_receituarioClick);
  // A double click changes the invoice when "&Modifica" may.
  DBGrid1->OnDblClick = [this](ui::Component*) {
    // Going through the button keeps one path for both gestures; the test stops a double click
    // from editing while the button is disabled or hidden.
    if (b_modifica->Enabled() && b_modifica->Visible()) b_modifica->Click();
  };
  // The payment-condition rule reads the code the editor shows.
  Regras->CondicaoDigitada = [] {
    // Looks the editor up at each call, because it is created only on first use. Until then, or
    // while it has no Edit3, the rule gets an empty text.
    return F_Faturamento_Nota_Saida && F_Faturamento_Nota_Saida->Edit3 ? F_Faturamento_Nota_Saida->Edit3->Text()
                                                                        : std::string();
  };
}

// Call it before the step it describes when the text quotes the current row. Cancellations and
// releases are recorded with the action "update", like changes.
void TF_Nota_Faturada::Auditoria(const std::string& texto, const std::string& acao) {
  Log_Talvo = texto;
  GravaLogAuditoria(Log_Talvo, acao, "F_Nota_Faturada");
}

// Only ever switches b_Adiciona off: in a "FRIG" list not yet distributed the button keeps the
// state it had. The branch comes from the current invoice, so the list must already stand on the
// right row. The weight is recalculated in every case.
void TF_Nota_Faturada::DepoisDeAlterar() {
  if (FrigSoap(RamoAtual()) && DistribuidoTela()) b_Adiciona->SetEnabled(false);
  CalculaPeso();
}

namespace {

// Creates the editor on first use and hands the same form to later calls through the global
// pointer, which the payment-condition rule reads too.
TF_Faturamento_Nota_Saida& Editor(TF_Nota_Faturada* lista) {
  if (!F_Faturamento_Nota_Saida) F_Faturamento_Nota_Saida = ui::Form::Create<TF_Faturamento_Nota_Saida>(lista);
  return *F_Faturamento_Nota_Saida;
}

}  // namespace

// --- add, change, delete ------------------------------------------------------------------------

void TF_Nota_Faturada::b_AdicionaClick(ui::Component*) {
  Auditoria("(Inclusão) - Usuário: " + UsuarioAtual() + " - Data: " + Data(), "insert");
  // The flag is 1 only while the editor runs. The catch resets it before passing the error on;
  // otherwise a failed insertion would leave the form marked as inserting.
  novo_registro = 1;
  try {
    Editor(this).NovoRegistro(Q_Nota_Fiscal);
  } catch (...) {
    novo_registro = 0;
    throw;
  }
  novo_registro = 0;
  Ativa_Query(RomaneioTela());
  CalculaPeso();
}

void TF_Nota_Faturada::b_modificaClick(ui::Component*) {
  // Built before the editor opens, so the audit text holds the number and total as they were
  // before the change.
  Auditoria("(Alteração) - Nota Saída: " + Q_Nota_Fiscal.FieldByName("NOTA_SAIDA").AsString() +
                " - Valor Total: " + Q_Nota_Fiscal.FieldByName("VALOR_TOTAL").AsString() +
                " - Usuário: " + UsuarioAtual() + " - Data: " + Data(),
            "update");
  Editor(this).AlteraRegistro(Q_Nota_Fiscal);
  // The list is reopened first because DepoisDeAlterar takes the branch from the current row.
  Ativa_Query(RomaneioTela());
  DepoisDeAlterar();
}

void TF_Nota_Faturada::b_excluirClick(ui::Component*) {
  Auditoria("(Exclusão) - Nota Saída: " + Q_Nota_Fiscal.FieldByName("NOTA_SAIDA").AsString() +
                " - Usuário: " + UsuarioAtual() + " - Data: " + Data(),
            "delete");
  // Taken while the row still exists; after the deletion the current row is another one or none.
  numero_nota = Q_Nota_Fiscal.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
  Editor(this).ExcluiRegistro(Q_Nota_Fiscal);
  DepoisDeAlterar();
}

// --- cancel ----------------------------------------------------------------------------------------

void TF_Nota_Faturada::b_CancelarClick(ui::Component*) {
  // All three fields must be 1 to send the user to the issuer. With 1, 1 and 0, for example, the
  // command goes on to the NF-e check below.
  if (utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1) {
    ui::MessageDlg("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Talvo.", ui::mtInformation, ui::mbOK);
    return;
  }
  // An invoice whose NF-e the authority authorised is cancelled there first: cancelling it here
  // alone would leave a legal document of a sale that no longer exists.
  const db::Value nfe = DataModule_Library->Database1.Session().QueryValue(
      "SELECT MAX(NF.SITUACAO) FROM TALVO_NFE.NOTA_FISCAL NF WHERE NF.ID_NOTA_FISCAL = :id AND NF.SITUACAO IN ('A', 'P')",
      {{"id", Q_Nota_Fiscal.FieldByName("ID_NOTA_FISCAL").Value()}});
  // MAX over no matching rows yields null, which means nothing blocks the cancellation. If both
  // 'A' and 'P' rows exist, MAX returns 'P' and the message says "em processamento".
  if (!nfe.IsNull()) {
    ui::MessageDlg("A nota fiscal " + Q_Nota_Fiscal.FieldByName("NOTA_SAIDA").AsString() +
                       " tem NF-e " + (nfe.AsString() == "A" ? "autorizada" : "em processamento") +
                       " pela SEFAZ.\rPara cancelá-la utilize o botão \"Cancela\" do e-Doc, que pede o cancelamento à "
                       "SEFAZ.",
                   ui::mtInformation, ui::mbOK);
    return;
  }
  Auditoria("(Cancelamento) - Nota Saída: " + Q_Nota_Fiscal.FieldByName("NOTA_SAIDA").AsString() +
                " - Usuário: " + UsuarioAtual() + " - Data: " + Data(),
            "update");
  F_Nota_Fiscal_Cancela = Application->CreateForm<TF_Nota_Fiscal_Cancela>();
  // Frees the form and clears the global pointer on every way out, including an exception from
  // ShowModal. It runs at the end of the method, so the form still exists while the list is
  // reopened.
  struct Libera {
    ~Libera() {
      ui::Free(F_Nota_Fiscal_Cancela);
      F_Nota_Fiscal_Cancela = nullptr;
    }
  } libera;
  F_Nota_Fiscal_Cancela->ShowModal();
  Ativa_Query(RomaneioTela());
  CalculaPeso();
}

// --- undo a billing ---------------------------------------------------------------------------------

void TF_Nota_Faturada::B_DesfazerClick(ui::Component*) {
  if (ui::MessageDlg("Deseja desfazer faturamento?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) ui::Abort();
  db::Database& banco = DataModule_Library->Database1;
  if (!banco.InTransaction()) banco.StartTransaction();
  try {
    db::Query q(&banco);
    q.SQL().SetText(
        "BEGIN \n"
        " TALVO_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(:seq_romaneio, :sequencial_pedido); \n"
        "END;");
    q.ParamByName("seq_romaneio").SetAsFloat(RomaneioTela());
    // The order is that of the current row, not of the marked rows, and is read before Ativa_Query
    // reopens the list.
    q.ParamByName("sequencial_pedido").SetAsFloat(Q_Nota_Fiscal.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    q.ExecSQL();
    if (banco.InTransaction()) banco.Commit();
  } catch (...) {
    // The error is passed on after the rollback, so the completion message and the refresh below
    // happen only when the procedure succeeded.
    if (banco.InTransaction()) banco.Rollback();
    throw;
  }
  ui::MessageDlg("Processamento Concluído!", ui::mtInformation, ui::mbOK);
  Ativa_Query(RomaneioTela());
  // Ativa_Query returns to the earlier invoice, but the counter needs the last row: its LINHA is
  // shown as the quantity, so a last LINHA of 12 gives "Quantidade: 12".
  Q_Nota_Fiscal.Last();
  lblQuantidade->SetCaption("Quantidade: " + Q_Nota_Fiscal.FieldByName("LINHA").AsString());
  lblTotal->SetCaption("Total: " + db::FormatFloat("###,###,##0.00", Q_Total.FieldByName("VALOR_TOTAL").AsFloat()));
}

// --- release printed invoices -----------------------------------------------------------------------

void TF_Nota_Faturada::SpeedButton1Click(ui::Component*) {
  // Marked rows are not enough; the current row must be one of them. Three marked rows with the
  // cursor on a fourth are refused.
  if (DBGrid1->SelectedCount() == 0 || !DBGrid1->CurrentRowSelected()) AvisaSemSelecao(DBGrid1);
  // Scratch key 0 is shared with the delivery order. Without this, invoices left there by an
  // earlier command would be released too.
  LimpaClausulaIn(0);
  {
    // The loop moves the list's own cursor, so the controls are detached meanwhile and the
    // bookmark brings the user back to the same row.
    Q_Nota_Fiscal.DisableControls();
    const db::Bookmark atual = Q_Nota_Fiscal.GetBookmark();
    for (const db::Bookmark& b : DBGrid1->SelectedRows()) {
      Q_Nota_Fiscal.GotoBookmark(b);
      // Stores the invoice's sequence, not its printed number; the queries and the update below
      // all pick their rows through it.
      InsereClausulaIn(0, TVariant::Float(Q_Nota_Fiscal.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat()));
    }
    Q_Nota_Fiscal.GotoBookmark(atual);
    Q_Nota_Fiscal.EnableControls();
  }
  if (ui::MessageDlg("Deseja liberar as Notas Selecionadas para uma nova impressão? ", ui::mtConfirmation,
                     ui::mbYesNo) != ui::mrYes)
    return;

  // Only printed invoices go back; a raised number some invoice of the same
  // company, series and species already holds stops the whole release.
  const char* kSelecionadas =
      "SELECT /*PRG#4492*/ N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA N"
      " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT numero FROM talvo.clausula_in WHERE chave = 0)"
      "   AND N.SITUACAO = 'I'";
  db::Database& banco = DataModule_Library->Database1;
  // True only when this method opened the transaction. A transaction of the caller is neither
  // committed nor rolled back here.
  const bool minha = !banco.InTransaction();
  if (minha) banco.StartTransaction();
  try {
    db::Query colisao(&banco);
    // Invoice 4711 would become 5711, so an existing 5711 blocks it whatever its situation. The
    // check looks at numbers before the update: with 100 and 1100 both selected, 100 is refused
    // although 1100 would itself move to 2100.
    colisao.SQL().SetText(
        "SELECT /*PRG#4492*/ N.NOTA_SAIDA, N.NOTA_SAIDA + 1000 NOVA FROM TALVO_MAT.NOTA_SAIDA N"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT numero FROM talvo.clausula_in WHERE chave = 0)"
        "   AND N.SITUACAO = 'I'"
        "   AND EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA X"
        "                WHERE X.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND X.SERIE = N.SERIE"
        "                  AND X.ESPECIE = N.ESPECIE AND X.NOTA_SAIDA = N.NOTA_SAIDA + 1000)"
        " ORDER BY N.NOTA_SAIDA");
    colisao.Open();
    if (!colisao.IsEmpty()) {
      const std::string nota = colisao.FieldByName("NOTA_SAIDA").AsString();
      const std::string nova = colisao.FieldByName("NOVA").AsString();
      // The numbers are already copied into strings, and the transaction ends before the dialog,
      // so none opened here stays open while the user reads.
      if (minha) banco.Rollback();
      ui::MessageDlg("A Nota " + nota + " não pode ser liberada: já existe a Nota " + nova +
                         " da mesma empresa, série e espécie. Nenhuma nota foi liberada.",
                     ui::mtInformation, ui::mbOK);
      ui::Abort();
    }
    db::Query liberadas(&banco);
    // The old numbers must be collected before the update: afterwards they are raised and the
    // rows, now 'G', no longer match the filter on 'I'.
    liberadas.SQL().SetText(kSelecionadas);
    liberadas.Open();
    std::vector<std::string> numeros;
    for (liberadas.First(); !liberadas.Eof(); liberadas.Next())
      numeros.push_back(liberadas.FieldByName("NOTA_SAIDA").AsString());
    liberadas.Close();
    db::Query q(&banco);
    // Repeats the filter on 'I', so selected invoices in another situation stay untouched. If none
    // is printed, no row changes and the command still ends normally.
    q.SQL().SetText(
        " update /*PRG#4492*/ talvo_mat.nota_saida \n"
        "    set nota_saida = nota_saida + 1000, \n"
        "        situacao = 'G'             \n"
        "  where sequencial_nota_saida in (select numero from talvo.clausula_in where chave = 0) \n"
        "    and situacao = 'I' ");
    q.ExecSQL();
    // One audit row per released invoice, under its old number: 4711 for the invoice that now has
    // 5711.
    for (const std::string& n : numeros)
      Auditoria("(Liberação) - Nota Saída: " + n + " - Usuário: " + UsuarioAtual() + " - Data: " + Data(), "update");
    if (minha) banco.Commit();
  } catch (const ui::EAbort&) {
    // The collision branch has already rolled back before its Abort, so this only lets the abort
    // through, ahead of the general handler.
    throw;
  } catch (...) {
    if (minha && banco.InTransaction()) banco.Rollback();
    throw;
  }
  ui::MessageDlg("Processo concluído com sucesso!", ui::mtInformation, ui::mbOK);
  Ativa_Query(RomaneioTela());
}

// --- volumes and observation -------------------------------------------------------------------------

void TF_Nota_Faturada::b_volumesClick(ui::Component*) {
  // Created once and kept for later clicks, unlike the observation form below, which lives for one
  // click.
  if (!F_Nota_Faturada_Volumes) F_Nota_Faturada_Volumes = new TF_Nota_Faturada_Volumes(this);
  F_Nota_Faturada_Volumes->AlteraRegistro(Q_Nota_Fiscal);
}

void TF_Nota_Faturada::SpeedButton2Click(ui::Component*) {
  F_AtualizaObservacaoNota = Application->CreateForm<TF_AtualizaObservacaoNota>();
  // Also runs when ShowModal throws, so the global pointer never keeps pointing to the freed form.
  struct Libera {
    ~Libera() {
      ui::Free(F_AtualizaObservacaoNota);
      F_AtualizaObservacaoNota = nullptr;
    }
  } libera;
  F_AtualizaObservacaoNota->ShowModal();
}

// --- freight bills -------------------------------------------------------------------------------------

void TF_Nota_Faturada::b_Exportacao_FreteClick(ui::Component*) {
  if (!b_Exportacao_Frete->Enabled()) return;
  if (DBGrid1->SelectedCount() == 0) {
    ui::MessageDlg("ATENÇÃO: É necessário selecionar a(s) nota(s) !", ui::mtInformation, ui::mbOK);
    return;
  }
  // The freight screens get the load list and the marked invoices from here.
  const NotasDoRomaneio notas{RomaneioTela(), &Q_Nota_Fiscal, DBGrid1->SelectedRows()};
  // The caption decides which command runs, so these texts must match what CaptionFreteCTRC
  // returns. With any other caption nothing opens.
  if (b_Exportacao_Frete->Caption() == "Gerar CTRC") {
    // The call returns a callable that may be empty; it is tested first, and the not-available
    // message takes its place.
    if (AbreGerarFrete())
      AbreGerarFrete()(notas);
    else
      FuncaoNaoDisponivel("Gerar CTRC");
  } else if (b_Exportacao_Frete->Caption() == "CTRC" && b_Exportacao_Frete->Visible()) {
    if (AbreNotaFaturadaCTRC())
      AbreNotaFaturadaCTRC()(this, notas);
    else
      FuncaoNaoDisponivel("CTRC");
  }
  // The freight screens may have changed what the next click should do, so the caption is worked
  // out again.
  if (b_Exportacao_Frete->Visible()) b_Exportacao_Frete->SetCaption(CaptionFreteCTRC());
}

// --- delivery order --------------------------------------------------------------------------------------

void TF_Nota_Faturada::b_ordem_entregaClick(ui::Component*) {
  // The order covers the whole load list: key 0 is refilled with its 'G' and 'I' invoices,
  // whatever rows are marked in the grid.
  LimpaClausulaIn(0);
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT /*PRG#4492*/ DISTINCT SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA"
      " WHERE SEQUENCIAL_ROMANEIO = :romaneio AND SITUACAO IN ('G', 'I')"
      " ORDER BY SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA");
  // The current row gives the load list; a closed or empty list has no row to read, so the form's
  // own value is used.
  q.ParamByName("romaneio").SetAsFloat(Q_Nota_Fiscal.Active() && !Q_Nota_Fiscal.IsEmpty()
                                           ? Q_Nota_Fiscal.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat()
                                           : RomaneioTela());
  q.Open();
  int n = 0;
  for (q.First(); !q.Eof(); q.Next(), ++n)
    InsereClausulaIn(0, TVariant::Float(q.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat()));
  // Stops before the report is opened, so an empty order is never previewed.
  if (n == 0) {
    ui::MessageDlg("Não há ordens de entrega a serem impressas !", ui::mtInformation, ui::mbOK);
    ui::Abort();
  }
  // Closing first makes Open read key 0 again; a data set left open would keep the rows of an
  // earlier order.
  Q_Ordem_Carregamento.Close();
  Q_Ordem_Carregamento.Open();
  auto* preview = Application->CreateForm<TF_Preview>();
  struct Libera {
    ui::Component* c;
    ~Libera() { ui::Free(c); }
  } libera{preview};
  // The data set must stay open while the report runs and is closed only afterwards; the preview
  // form is freed last, on leaving the method.
  preview->Execute(RP_Ordem_Carregamento);
  Q_Ordem_Carregamento.Close();
}
