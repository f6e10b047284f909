/*
 * Shows one credit request as a detail dialog over a query that the caller binds through Liga
 * before showing it. FormShow reads the state of MainTable: a row in insert unlocks value and
 * situation, a stored row leaves them locked. The situation code may be typed or picked in the
 * search, and both ways end in DBEdit2Exit, which looks up the description. The simulator takes
 * the requested value from the row, and hands it back only where that value may be changed.
 */
#include "registry/U_Entidade2_Cliente_Solicitacao_Credito.h"

#include "foundation/U_Datamodule_Library.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"

#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "registry/U_Simulador_Credito.h"

TF_Entidade2_Cliente_Solicitacao_Credito* F_Entidade2_Cliente_Solicitacao_Credito = nullptr;

TF_Entidade2_Cliente_Solicitacao_Credito::TF_Entidade2_Cliente_Solicitacao_Credito(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Entidade2_Cliente_Solicitacao_Credito") {
  SetCaption("Solicitação de Crédito");
  SetClientSize(470, 250);
  b_simulador = AddToolButton(*this, ToolBar1, "b_simulador", "Simulador", "Simulador de Crédito");
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  auto rotulo = [&](const char* nome, const char* texto, int x, int y, int w = 110) {
    return new ui::Label(this, nome, corpo, texto, {x, y, w, 14});
  };
  rotulo("lbData", "Data Solicitação", 8, 8);
  dbeData = new ui::DBEdit(this, "dbeData", corpo);
  dbeData->SetBounds(8, 24, 130, 21);
  // Date and user stay disabled for new and stored requests alike; FormShow does not touch them.
  dbeData->SetEnabled(false);
  rotulo("lbUsuario", "Usuário", 146, 8);
  dbeUsuario = new ui::DBEdit(this, "dbeUsuario", corpo);
  dbeUsuario->SetBounds(146, 24, 130, 21);
  dbeUsuario->SetEnabled(false);
  rotulo("lbValor", "Valor", 284, 8);
  dbeValor = new ui::DBEdit(this, "dbeValor", corpo);
  dbeValor->SetBounds(284, 24, 120, 21);
  rotulo("lbSituacao", "St Solicitada", 8, 50);
  DBEdit2 = new ui::DBEdit(this, "DBEdit2", corpo);
  DBEdit2->SetBounds(8, 66, 60, 21);
  sbPesquisaSituacao = new ui::SpeedButton(this, "sbPesquisaSituacao", corpo);
  sbPesquisaSituacao->SetCaption("...");
  sbPesquisaSituacao->SetBounds(70, 66, 22, 21);
  lbDescricaoSituacao = rotulo("lbDescricaoSituacao", "", 98, 70, 300);
  rotulo("lbObservacao", "Observação", 8, 92);
  dbmObservacao = new ui::DBMemo(this, "dbmObservacao", corpo);
  dbmObservacao->SetBounds(8, 108, 452, 80);
  FirstTabField = dbmObservacao;

  OnShow = ui::Handler(this, &TF_Entidade2_Cliente_Solicitacao_Credito::FormShow);
  sbPesquisaSituacao->OnClick = ui::Handler(this, &TF_Entidade2_Cliente_Solicitacao_Credito::sbPesquisaSituacaoClick);
  DBEdit2->OnExit = ui::Handler(this, &TF_Entidade2_Cliente_Solicitacao_Credito::DBEdit2Exit);
  // F3 in the code field acts as the search button and follows its enabled state. The key is
  // cleared so that nothing else handles it, and the search goes through ui::Dispatch instead of
  // being called inside the key event.
  DBEdit2->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key != Qt::Key_F3 || !sbPesquisaSituacao->Enabled()) return;
    key = 0;
    ui::Dispatch(this, [this] { sbPesquisaSituacaoClick(sbPesquisaSituacao); });
  };
  b_simulador->OnClick = ui::Handler(this, &TF_Entidade2_Cliente_Solicitacao_Credito::b_simuladorClick);
  F_Entidade2_Cliente_Solicitacao_Credito = this;
}

void TF_Entidade2_Cliente_Solicitacao_Credito::Liga(db::Query& q) {
  // Binding the same query again would change nothing, so a repeated call returns at once. With
  // another query, the source is switched first and the five fields are bound to it.
  if (DS_Limite.GetDataSet() == &q) return;
  DS_Limite.SetDataSet(&q);
  dbeData->SetField(ui::BindField(&DS_Limite, "DATA"));
  dbeUsuario->SetField(ui::BindField(&DS_Limite, "USUARIO"));
  dbeValor->SetField(ui::BindField(&DS_Limite, "VALOR_SOLICITADO"));
  DBEdit2->SetField(ui::BindField(&DS_Limite, "CODIGO_SITUACAO"));
  dbmObservacao->SetField(ui::BindField(&DS_Limite, "OBSERVACAO"));
}

void TF_Entidade2_Cliente_Solicitacao_Credito::FormShow(ui::Component* sender) {
  TF_DetailGrid2::FormShow(sender);
  // Only a row in insert counts as new. A stored request therefore keeps its value and situation,
  // and the search button is locked with them.
  const bool novo = MainTable && MainTable->State() == db::DataSetState::Insert;
  for (ui::Control* c : std::initializer_list<ui::Control*>{dbeValor, DBEdit2, sbPesquisaSituacao}) c->SetEnabled(novo);
  if (novo && DBEdit2->CanFocus()) DBEdit2->SetFocus();
  b_simulador->SetVisible(RamoAtividadeEmpresa(static_cast<double>(EmpresaAtual())) == "AGRI");
  // Run by hand because no field has been left yet; it shows the description of the code already
  // in the row.
  DBEdit2Exit(DBEdit2);
}

void TF_Entidade2_Cliente_Solicitacao_Credito::sbPesquisaSituacaoClick(ui::Component*) {
  if (!sbPesquisaSituacao->Enabled() || !MainTable) return;
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  const db::Value v = F_PesquisaGlobal2->Open(
      "SELECT CODIGO_SITUACAO \"Código\" , DESCRICAO \"Descrição\" FROM TALVO_FIN.SITUACAO_CLIENTE", 1, 2, 1, pgWordSearch);
  if (v.IsNull()) return;
  // A field can be set only in edit or insert, so a row merely being browsed is put into edit
  // before the chosen code goes in.
  if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
  MainTable->FieldByName("CODIGO_SITUACAO").SetValue(v);
  DBEdit2Exit(DBEdit2);
}

void TF_Entidade2_Cliente_Solicitacao_Credito::DBEdit2Exit(ui::Component*) {
  // Cleared before the tests, so that an empty code or a closed table does not leave the previous
  // description standing.
  lbDescricaoSituacao->SetCaption("");
  if (!MainTable || !MainTable->Active()) return;
  const db::Value codigo = MainTable->FieldByName("CODIGO_SITUACAO").Value();
  if (codigo.IsNull() || codigo.AsString().empty()) return;
  lbDescricaoSituacao->SetCaption(BuscaCampo("TALVO_FIN.SITUACAO_CLIENTE", "DESCRICAO", "CODIGO_SITUACAO", codigo).AsString());
}

void TF_Entidade2_Cliente_Solicitacao_Credito::b_simuladorClick(ui::Component*) {
  if (!MainTable) return;
  // Runs the pending exit handlers first, so that a value still being typed is in the field before
  // the simulator reads it.
  ExecutaOnExit(*this, true);
  auto* s = ui::Form::Create<TF_Simulador_Credito>(this);
  // Frees the dialog on each way out of the method, an exception included.
  struct Libera {
    ui::Component* f;
    ~Libera() { ui::Free(f); }
  } libera{s};
  s->valor = MainTable->FieldByName("VALOR_SOLICITADO").AsFloat();
  const auto estado = MainTable->State();
  // Both conditions must hold: the row takes changes and the value field is enabled. For a stored
  // request in edit, dbeValor is disabled, so altera is false, OK is greyed out and the simulated
  // value is not copied back.
  const bool altera = (estado == db::DataSetState::Edit || estado == db::DataSetState::Insert) && dbeValor->Enabled();
  s->B_OK->SetEnabled(altera);
  s->ShowModal();
  if (altera) MainTable->FieldByName("VALOR_SOLICITADO").SetAsFloat(s->valor);
}
