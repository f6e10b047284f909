/*
 * Runs the dialog that edits one collection instruction of a client and keeps the description and
 * the complement box in step with the instruction code. The caller binds the dialog to its query
 * with Liga and then starts a new row or an edit through the inherited form. The code can be typed
 * or picked in a search, and both ways end in DBEdit3Exit, which reads the description and
 * complement type again from the instruction table.
 */
#include "registry/U_Entidade2_Cliente_Itens_Instrucao_Cobranca.h"

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"

TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::TF_Entidade2_Cliente_Itens_Instrucao_Cobranca(ui::Component* owner)
    : TGravacaoPropriaCliente(owner, "F_Entidade2_Cliente_Itens_Instrucao_Cobranca") {
  SetCaption("Itens das Instruções de Cobrança");
  SetClientSize(470, 130);
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  auto rotulo = [&](const char* nome, const char* texto, int x, int y) {
    return new ui::Label(this, nome, corpo, texto, {x, y, 120, 14});
  };
  rotulo("lbInstrucao", "Instrução", 8, 8);
  DBEdit3 = new ui::DBEdit(this, "DBEdit3", corpo);
  DBEdit3->SetBounds(8, 24, 70, 21);
  b_familia = new ui::SpeedButton(this, "b_familia", corpo);
  b_familia->SetCaption("...");
  b_familia->SetHint("Pesquisar (F3)");
  b_familia->SetBounds(80, 24, 23, 21);
  DBEdit1 = new ui::DBEdit(this, "DBEdit1", corpo);
  DBEdit1->SetBounds(106, 24, 354, 21);
  DBEdit1->SetReadOnly(true);
  DBEdit1->SetColor(ui::ReadOnlyColor());
  DBEdit1->SetTabStop(false);
  rotulo("lbComplemento", "Complemento", 8, 52);
  DBEdit2 = new ui::DBEdit(this, "DBEdit2", corpo);
  DBEdit2->SetBounds(8, 68, 452, 21);
  FirstTabField = DBEdit3;
  b_familia->OnClick = ui::Handler(this, &TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::b_familiaClick);
  DBEdit3->OnExit = ui::Handler(this, &TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::DBEdit3Exit);
  // F3 does the work of the search button. The key is zeroed so that it counts as handled, and the
  // search goes through ui::Dispatch instead of being called directly.
  DBEdit3->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key != Qt::Key_F3) return;
    key = 0;
    ui::Dispatch(this, [this] { b_familiaClick(b_familia); });
  };
}

void TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::Liga(db::Query& q) {
  // Binding to the query already in use would change nothing, so a repeated call ends here.
  if (DS_Instrucao.GetDataSet() == &q) return;
  DS_Instrucao.SetDataSet(&q);
  DBEdit3->SetField(ui::BindField(&DS_Instrucao, "CODIGO_INSTRUCAO_COBRANCA"));
  DBEdit1->SetField(ui::BindField(&DS_Instrucao, "DESCRICAO"));
  DBEdit2->SetField(ui::BindField(&DS_Instrucao, "COMPLEMENTO"));
}

void TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::b_familiaClick(ui::Component*) {
  if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::Form::Create<TF_PesquisaGlobal>(GetApplication());
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(
      "SELECT descricao \"Descrição\", codigo_instrucao_cobranca \"Código\" FROM TALVO_FIN.INSTRUCAO_COBRANCA");
  // The code is the second column of the SELECT, so the search returns the code although the
  // description is shown first.
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = false;
  const db::Value v = F_PesquisaGlobal->Open();
  if (v.IsNull() || !MainTable) return;
  // A field can be set only in edit or insert state; a new row already under way is left as it is.
  if (!Editando()) MainTable->Edit();
  MainTable->FieldByName("CODIGO_INSTRUCAO_COBRANCA").SetValue(v);
  // The exit rule is called by hand so that a code picked in the search refreshes the same parts
  // as a typed one.
  DBEdit3Exit(DBEdit3);
}

void TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::DBEdit3Exit(ui::Component*) {
  if (!MainTable) return;
  const db::Value codigo = MainTable->FieldByName("CODIGO_INSTRUCAO_COBRANCA").Value();
  const db::Value descricao =
      BuscaCampo("TALVO_FIN.INSTRUCAO_COBRANCA", "DESCRICAO", "CODIGO_INSTRUCAO_COBRANCA", codigo);
  // Written only when the text differs, so leaving the box with an unchanged code does not mark
  // the row as changed. Outside an edit the row is not touched and just the complement box below
  // is updated.
  if (Editando() && MainTable->FieldByName("DESCRICAO").AsString() != descricao.AsString())
    MainTable->FieldByName("DESCRICAO").SetValue(descricao);
  const std::string tipo =
      BuscaCampo("TALVO_FIN.INSTRUCAO_COBRANCA", "TIPO_COMPLEMENTO", "CODIGO_INSTRUCAO_COBRANCA", codigo).AsString();
  // "V": the instruction carries no complement.
  DBEdit2->SetEnabled(tipo != "V");
  DBEdit2->SetColor(tipo == "V" ? ui::ReadOnlyColor() : QColor(Qt::white));
}
