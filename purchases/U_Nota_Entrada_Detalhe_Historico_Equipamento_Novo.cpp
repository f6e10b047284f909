/*
 * Puts one asset and a remark on a row of MainTable, accepting only assets with a cost line in the
 * invoice held in sequencialNotaEntrada. The code can be typed or picked: F3 clicks the search
 * button, the search stores the code picked, and both ways end in the exit check, which looks the
 * asset up and fills its key and description. sequencialNotaEntrada has to be set from outside and
 * the controls connected through Liga before the dialog is used, since both statements bind that
 * invoice.
 */
#include "purchases/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"

#include <QString>

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo* F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo = nullptr;

TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo") {
  SetCaption("Detalhes Histórico do Equipamento");
  SetClientSize(520, 210);
  auto* painel = new ui::Panel(this, "Panel1", this);
  painel->SetAlign(ui::Align::Client);
  auto rotulo = [this, painel](const char* nome, const char* texto, int y) {
    auto* l = new ui::Label(this, nome, painel);
    l->SetCaption(texto);
    l->SetBounds(8, y, 120, 14);
  };
  rotulo("lblBem", "Bem", 8);
  DBEdit4 = new ui::DBEdit(this, "DBEdit4", painel);
  DBEdit4->SetBounds(8, 24, 80, 22);
  b_equipamento = new ui::SpeedButton(this, "b_equipamento", painel);
  b_equipamento->SetCaption("...");
  b_equipamento->SetHint("Pesquisa os bens desta nota");
  b_equipamento->SetBounds(90, 24, 22, 22);
  DBEdit_Descricao = new ui::DBEdit(this, "DBEdit_Descricao", painel);
  DBEdit_Descricao->SetBounds(116, 24, 392, 22);
  DBEdit_Descricao->SetReadOnly(true);
  rotulo("lblObservacoes", "Observações", 54);
  DBMemo_Observacoes = new ui::DBMemo(this, "DBMemo_Observacoes", painel);
  DBMemo_Observacoes->SetBounds(8, 70, 500, 96);
  DBMemo_Observacoes->SetMaxLength(512);
  FirstTabField = DBEdit4;
  b_equipamento->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::b_equipamentoClick);
  DBEdit4->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::DBEdit4Exit);
  DBEdit4->OnKeyDown = [this](ui::Component* s, int& key, int shift) { DBEdit4KeyDown(s, key, shift); };
  OnShow = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::FormShowHistorico);
}

// DBEdit4Exit writes to MainTable and then refreshes the description, so fonte has to show that
// same dataset. ID_BEM has no control here: the exit check fills it.
void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::Liga(db::DataSource* fonte) {
  DBEdit4->SetField(ui::BindField(fonte, "CODIGO_BEM"));
  DBEdit_Descricao->SetField(ui::BindField(fonte, "DESCRICAO"));
  DBMemo_Observacoes->SetField(ui::BindField(fonte, "OBSERVACOES"));
}

void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::FormShowHistorico(ui::Component* sender) {
  FirstTabField = DBEdit4;
  TF_DetailGrid2::FormShow(sender);
}

void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::b_equipamentoClick(ui::Component*) {
  if (!MainTable) return;
  if (!F_PesquisaGlobal) F_PesquisaGlobal = GetApplication()->CreateForm<TF_PesquisaGlobal>();
  // The search form is shared through a global pointer and may still hold another search, so
  // statement, parameter and result column are set again on each click. The text comes before the
  // parameter because it defines NOTA.
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(
      "SELECT /*PRG #1754*/ B.CODIGO_BEM \"Código\", B.DESCRICAO \"Descrição\", B.ID_BEM \"Código Identificador\""
      "  FROM TALVO_FIS.BEM B"
      " WHERE EXISTS (SELECT 1 FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA O"
      "                WHERE O.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND O.ID_BEM = B.ID_BEM)"
      "   AND UPPER(B.DESCRICAO) LIKE :WORDSEARCH"
      " ORDER BY B.DESCRICAO");
  F_PesquisaGlobal->Query.ParamByName("NOTA").SetValue(sequencialNotaEntrada);
  // The value returned goes straight into CODIGO_BEM, so this has to keep pointing at B.CODIGO_BEM
  // if the select list is reordered.
  F_PesquisaGlobal->ResultField = 1;
  F_PesquisaGlobal->WordSearch = true;
  const db::Value codigo = F_PesquisaGlobal->Open();
  if (codigo.IsNull()) return;
  if (MainTable->State() != db::DataSetState::Edit && MainTable->State() != db::DataSetState::Insert) MainTable->Edit();
  MainTable->FieldByName("CODIGO_BEM").SetValue(codigo);
  DBEdit4->Refresh();
  // Setting the field from code does not leave the edit, so the check is called by hand; without
  // it ID_BEM and DESCRICAO would still describe the previous asset.
  DBEdit4Exit(DBEdit4);
}

void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::DBEdit4Exit(ui::Component*) {
  // Leaving the code once the note was saved (the dialog closing) checks nothing.
  if (!MainTable || (MainTable->State() != db::DataSetState::Edit && MainTable->State() != db::DataSetState::Insert))
    return;
  db::DataSet& h = *MainTable;
  auto st = DataModule_Library->Database1.Handle()->Prepare(
      "SELECT /*PRG #1754*/ B.CODIGO_BEM, B.ID_BEM, B.DESCRICAO FROM TALVO_FIS.BEM B"
      " WHERE B.CODIGO_BEM = :CODIGO AND EXISTS (SELECT 1 FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA O"
      "                                           WHERE O.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND O.ID_BEM = B.ID_BEM)");
  const db::Field& codigo = h.FieldByName("CODIGO_BEM");
  st.BindAll({{"CODIGO", codigo.IsNull() ? db::Value() : codigo.Value()}, {"NOTA", sequencialNotaEntrada}});
  // A null code is refused before the statement runs. Otherwise the first Step must find a row,
  // which proves both that the code exists and that the invoice has a cost line for it.
  if (codigo.IsNull() || !st.Step()) {
    ui::MessageDlg("Bem Inválido! Não existe lançamento para o mesmo nesta nota !", ui::mtInformation, ui::mbOK);
    if (Visible() && DBEdit4->CanFocus()) DBEdit4->SetFocus();
    // Abort ends the handler, so the focus has to move before it, and the writes below run only
    // with a row in st.
    ui::Abort();
  }
  h.FieldByName("CODIGO_BEM").SetValue(st.Column(0));
  h.FieldByName("ID_BEM").SetValue(st.Column(1));
  h.FieldByName("DESCRICAO").SetValue(st.Column(2));
  DBEdit_Descricao->Refresh();
}

void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::DBEdit4KeyDown(ui::Component*, int& key, int) {
  if (key == Qt::Key_F3) b_equipamento->Click();
}
