/*
 * Edits one billing species of a client: a code, its description and a default flag. The code can
 * be typed or picked in the global search, and both ways end in DBEdit3Exit, which looks the code
 * up and fills the description and the charge type in MainTable. Liga must bind the controls to
 * the query before they can show a row.
 */
#include "registry/U_Entidade2_Cliente_Detalhe_Especie_Cobranca.h"

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"

TF_Entidade2_Cliente_Detalhe_Especie_Cobranca::TF_Entidade2_Cliente_Detalhe_Especie_Cobranca(ui::Component* owner)
    : TGravacaoPropriaCliente(owner, "F_Entidade2_Cliente_Detalhe_Especie_Cobranca") {
  SetCaption("Detalhes Espécie Cobrança ");
  SetClientSize(470, 120);
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  auto* l = new ui::Label(this, "lbEspecie", corpo);
  l->SetCaption("Espécie");
  l->SetBounds(8, 8, 120, 14);
  DBEdit3 = new ui::DBEdit(this, "DBEdit3", corpo);
  DBEdit3->SetBounds(8, 24, 70, 21);
  b_especie = new ui::SpeedButton(this, "b_especie", corpo);
  b_especie->SetCaption("...");
  b_especie->SetHint("Pesquisar (F3)");
  b_especie->SetBounds(80, 24, 23, 21);
  DBEdit1 = new ui::DBEdit(this, "DBEdit1", corpo);
  DBEdit1->SetBounds(106, 24, 354, 21);
  // The description is derived from the code by DBEdit3Exit, so it is neither typed nor reached
  // with Tab.
  DBEdit1->SetReadOnly(true);
  DBEdit1->SetColor(ui::ReadOnlyColor());
  DBEdit1->SetTabStop(false);
  cbPadrao = new ui::DBCheckBox(this, "cbPadrao", corpo);
  cbPadrao->SetCaption("Padrão");
  cbPadrao->SetBounds(8, 56, 120, 17);
  FirstTabField = DBEdit3;
  b_especie->OnClick = ui::Handler(this, &TF_Entidade2_Cliente_Detalhe_Especie_Cobranca::b_especieClick);
  DBEdit3->OnExit = ui::Handler(this, &TF_Entidade2_Cliente_Detalhe_Especie_Cobranca::DBEdit3Exit);
  DBEdit3->OnKeyDown = [this](ui::Component*, int& key, int) {
    // F3 in the code edit does the same as the "..." button; other keys pass through unchanged.
    if (key != Qt::Key_F3) return;
    key = 0;
    ui::Dispatch(this, [this] { b_especieClick(b_especie); });
  };
}

void TF_Entidade2_Cliente_Detalhe_Especie_Cobranca::Liga(db::Query& q) {
  if (DS_Especie.GetDataSet() == &q) return;
  DS_Especie.SetDataSet(&q);
  DBEdit3->SetField(ui::BindField(&DS_Especie, "ID_ESPECIE_COBRANCA"));
  DBEdit1->SetField(ui::BindField(&DS_Especie, "DESCRICAO_ESPECIE_COBRANCA"));
  cbPadrao->SetField(ui::BindField(&DS_Especie, "PADRAO"));
}

void TF_Entidade2_Cliente_Detalhe_Especie_Cobranca::b_especieClick(ui::Component*) {
  // The search form is shared and created on first use, so the query text and options are set
  // again before each opening.
  if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::Form::Create<TF_PesquisaGlobal>(GetApplication());
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(
      "SELECT descricao \"Descrição\", id_especie_cobranca \"Código\" FROM TALVO_FIN.ESPECIE_COBRANCA");
  // The second column, id_especie_cobranca, is the one handed back and stored below.
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = false;
  const db::Value v = F_PesquisaGlobal->Open();
  if (v.IsNull() || !MainTable) return;
  if (!Editando()) MainTable->Edit();
  MainTable->FieldByName("ID_ESPECIE_COBRANCA").SetValue(v);
  // Setting the field from code does not leave the edit, so the lookup is called directly.
  DBEdit3Exit(DBEdit3);
}

void TF_Entidade2_Cliente_Detalhe_Especie_Cobranca::DBEdit3Exit(ui::Component*) {
  if (!MainTable || !Editando()) return;
  // In decode the last argument is the default: "CH" gives "Cheque-Pré", while a type outside the
  // three listed gives "À Vista".
  auto q = DataModule_Library->Database1.Session().Prepare(
      "SELECT descricao, decode(tipo, 'CO', 'Cobrança', 'CA', 'Carteira','CH', 'Cheque-Pré', 'À Vista')"
      " FROM TALVO_FIN.ESPECIE_COBRANCA WHERE id_especie_cobranca = :id");
  q.Bind("id", MainTable->FieldByName("ID_ESPECIE_COBRANCA").Value());
  const bool achou = q.Step();
  // An unknown code sets both fields to null, so no description from an earlier code stays behind.
  MainTable->FieldByName("DESCRICAO_ESPECIE_COBRANCA").SetValue(achou ? q.Column(0) : db::Value());
  MainTable->FieldByName("TIPO_COBRANCA").SetValue(achou ? q.Column(1) : db::Value());
}
