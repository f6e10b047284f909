// The header form's tab "Histórico do Bem": free notes per asset of the fixed-asset register that
// received costs from the invoice, typed in their dialog and written when it saves.
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/BotoesGrade.h"

namespace {

// Insert counts as editing too, so a new invoice that is still being typed is not sent through
// Edit() again before it is stored.
bool EmEdicao(const db::DataSet& d) {
  return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

}  // namespace

// Must run before the other methods here: it builds the query, the buttons they test and the
// dialog they call. TabSheetEquipamento has to exist already, as the button column and the grid
// are placed on it.
void TF_Nota_Entrada_Detalhe_Novo::CriaHistoricoEquip() {
  Q_HistoricoEquip.SetDatabase(&DataModule_Library->Database1);
  Q_HistoricoEquip.Name = "Q_HistoricoEquip";
  // The LEFT JOIN keeps a note listed even when its asset row is not found. OBSERVACAO is a
  // preview for the grid: RPAD pads or cuts the text to 50, and NVL gives it a blank to pad when
  // there is no text. The full text stays in OBSERVACOES.
  Q_HistoricoEquip.SQL().SetText(
      "SELECT /*PRG #1754*/ H.ID_HISTORICO_NOTA_EQUIPAMENTO, H.ID_BEM, H.SEQUENCIAL_NOTA_ENTRADA, H.OBSERVACOES,"
      "       B.DESCRICAO, B.CODIGO_BEM, RPAD(NVL(H.OBSERVACOES, ' '), 50) OBSERVACAO"
      "  FROM TALVO_MAT.HISTORICO_NOTA_EQUIPAMENTO H LEFT JOIN TALVO_FIS.BEM B ON B.ID_BEM = H.ID_BEM"
      " WHERE H.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
      " ORDER BY H.ID_HISTORICO_NOTA_EQUIPAMENTO");
  Upd_HistoricoEquip.InsertSQL.SetText(
      "INSERT INTO TALVO_MAT.HISTORICO_NOTA_EQUIPAMENTO (ID_HISTORICO_NOTA_EQUIPAMENTO, ID_BEM, SEQUENCIAL_NOTA_ENTRADA,"
      " OBSERVACOES) VALUES (:ID_HISTORICO_NOTA_EQUIPAMENTO, :ID_BEM, :SEQUENCIAL_NOTA_ENTRADA, :OBSERVACOES)");
  // The OLD_ parameter finds the row by the key it was read with. SEQUENCIAL_NOTA_ENTRADA is not
  // in the SET list, so an edit cannot move a note to another invoice.
  Upd_HistoricoEquip.ModifySQL.SetText(
      "UPDATE TALVO_MAT.HISTORICO_NOTA_EQUIPAMENTO SET ID_BEM = :ID_BEM, OBSERVACOES = :OBSERVACOES"
      " WHERE ID_HISTORICO_NOTA_EQUIPAMENTO = :OLD_ID_HISTORICO_NOTA_EQUIPAMENTO");
  Upd_HistoricoEquip.DeleteSQL.SetText(
      "DELETE FROM TALVO_MAT.HISTORICO_NOTA_EQUIPAMENTO"
      " WHERE ID_HISTORICO_NOTA_EQUIPAMENTO = :OLD_ID_HISTORICO_NOTA_EQUIPAMENTO");
  // Posting a row changes only the cache; the three statements above run when the updates are
  // applied, and no method here does that.
  Q_HistoricoEquip.SetCachedUpdates(true);
  Q_HistoricoEquip.SetUpdateObject(&Upd_HistoricoEquip);
  DS_HistoricoEquip.SetDataSet(&Q_HistoricoEquip);
  Q_HistoricoEquip.AfterInsert = [this](db::DataSet& ds) {
    // Ties the new row to the current invoice; BeforePost reads this value back as its :NOTA
    // parameter.
    if (MainTable) ds.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    // The key is drawn on insert, not on post, so a cancelled note leaves a gap in the numbering.
    ds.FieldByName("ID_HISTORICO_NOTA_EQUIPAMENTO").SetAsFloat(ProximaSequencia("TALVO_MAT.SQ_HISTORICO_NOTA_EQUIPAMENTO"));
  };
  // The asset must have a cost line in this invoice (its code may have been typed and not left).
  Q_HistoricoEquip.BeforePost = [this](db::DataSet& ds) {
    const db::Field& bem = ds.FieldByName("ID_BEM");
    // A null asset fails before any query runs. The count reads the database, so a cost line that
    // exists only on screen does not qualify.
    const bool apropriado =
        !bem.IsNull() &&
        DataModule_Library->Database1.Handle()
                ->QueryValue("SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA O"
                             " WHERE O.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND O.ID_BEM = :BEM",
                             {{"NOTA", ds.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}, {"BEM", bem.Value()}})
                .AsInteger() > 0;
    if (!apropriado) {
      ui::MessageDlg("Bem Inválido! Não existe lançamentos para o mesmo nesta nota !", ui::mtInformation, ui::mbOK);
      auto* dlg = F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo;
      // Focus moves only when the dialog is showing and the control accepts it; the Abort below
      // stops the post in every case.
      if (dlg && dlg->Visible() && dlg->DBEdit4->CanFocus()) dlg->DBEdit4->SetFocus();
      ui::Abort();
    }
    const db::Field& obs = ds.FieldByName("OBSERVACOES");
    // Refreshes the preview without a new query: a 55-character note shows its first 40 here, and
    // a null note stays null.
    ds.FieldByName("OBSERVACAO").SetValue(obs.IsNull() ? db::Value() : db::Value(obs.AsString().substr(0, 40)));
  };

  using T = TF_Nota_Entrada_Detalhe_Novo;
  pnlHistoricoEquip = compras::ColunaBotoes(
      this, "pnlHistoricoEquip", TabSheetEquipamento, 130, 8,
      {{&b_AdicionaHistorico, "b_AdicionaHistorico", "Adiciona registro ", nullptr,
        ui::Handler(this, &T::b_AdicionaHistoricoClick)},
       {&b_ModificaHist, "b_ModificaHist", "Modifica registro ", nullptr, ui::Handler(this, &T::b_ModificaHistClick)},
       {&b_ExcluiHistorico, "b_ExcluiHistorico", "Exclui registro ", nullptr, ui::Handler(this, &T::b_ExcluiHistoricoClick)}});
  grd_HistoricoEquip = new ui::DBGrid(this, "grd_HistoricoEquip", TabSheetEquipamento->Widget());
  grd_HistoricoEquip->SetAlign(ui::Align::Client);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"CODIGO_BEM", "Código", 80}, {"DESCRICAO", "Descrição", 300}, {"OBSERVACAO", "Observações", 420}};
  for (const auto& k : colunas) {
    auto* c = new ui::GridColumn(this, std::string("grd_HistoricoEquip") + k.campo, grd_HistoricoEquip, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
  }
  grd_HistoricoEquip->SetDataSource(&DS_HistoricoEquip);
  // Goes through the button, so a double click does nothing while changing is disabled.
  grd_HistoricoEquip->OnDblClick = [this](ui::Component*) {
    if (b_ModificaHist->Enabled()) b_ModificaHist->Click();
  };
  // One dialog is created without an owner and reused by the three click handlers. BeforePost
  // tests the pointer because it is assigned only here, after that handler is set.
  F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo =
      ui::Form::Create<TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo>(nullptr);
  F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo->Liga(&DS_HistoricoEquip);
}

// The query is closed so that it runs again with the current invoice number. Without a MainTable
// the parameter is null, the comparison matches no row and the grid is empty.
void TF_Nota_Entrada_Detalhe_Novo::AbreHistoricoEquip() {
  Q_HistoricoEquip.Close();
  Q_HistoricoEquip.ParamByName("SEQUENCIAL_NOTA_ENTRADA")
      .SetValue(MainTable ? MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value() : db::Value());
  Q_HistoricoEquip.Open();
}

void TF_Nota_Entrada_Detalhe_Novo::b_AdicionaHistoricoClick(ui::Component*) {
  if (!MainTable || !b_AdicionaHistorico->Enabled()) return;
  // The invoice is stored before a note points at it.
  if (!EmEdicao(*MainTable)) MainTable->Edit();
  Grava();
  // Returns the invoice to editing after Grava, so the user can go on changing it.
  MainTable->Edit();
  // Binds the query to the invoice as stored, before the dialog inserts into it.
  AbreHistoricoEquip();
  F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo->sequencialNotaEntrada =
      MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo->NovoRegistro(Q_HistoricoEquip);
  // Inserting sets no CODIGO_BEM or DESCRICAO in this code; running the join again fills them for
  // the grid.
  AbreHistoricoEquip();
}

// Unlike adding, this does not call Grava, so BeforePost checks the asset against the cost lines
// already in the database.
void TF_Nota_Entrada_Detalhe_Novo::b_ModificaHistClick(ui::Component*) {
  if (!MainTable || Q_HistoricoEquip.IsEmpty()) return;
  F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo->sequencialNotaEntrada =
      MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo->AlteraRegistro(Q_HistoricoEquip);
  AbreHistoricoEquip();
}

void TF_Nota_Entrada_Detalhe_Novo::b_ExcluiHistoricoClick(ui::Component*) {
  if (Q_HistoricoEquip.IsEmpty()) return;
  F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo->ExcluiRegistro(Q_HistoricoEquip);
  // Reads the list again whatever the outcome in the dialog, so the grid shows what the table
  // holds.
  AbreHistoricoEquip();
}
