/*
 * Edits one addition of an import declaration: its number, the manufacturer's supplier code and
 * the discount. Liga ties the inputs to the additions, while the handlers read and write
 * MainTable, so both have to be the same dataset. A code reaches the row by typing or through the
 * search button, and both ways end in DBEdtCodFabricanteExit, which looks the supplier up and
 * fills in its name and entity.
 */
#include "purchases/U_NotaEntradaDetalheItemAdicao_Novo.h"

#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"

TF_NotaEntradaDetalheItemAdicao_Novo* F_NotaEntradaDetalheItemAdicao_Novo = nullptr;

TF_NotaEntradaDetalheItemAdicao_Novo::TF_NotaEntradaDetalheItemAdicao_Novo(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_NotaEntradaDetalheItemAdicao_Novo") {
  SetCaption("Adição");
  SetClientSize(470, 150);
  const auto rotulo = [this](const char* nome, const char* texto, int x, int y, int w) {
    auto* l = new ui::Label(this, nome);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
  };
  const auto edit = [this](const char* nome, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome);
    e->SetBounds(x, y, w, 21);
    return e;
  };
  rotulo("lblNumeroAdicao", "Número Adição", 8, 50, 100);
  DBEdit1 = edit("DBEdit1", 8, 66, 60);
  DBEdit1->SetMaxLength(3);
  rotulo("lblCodFabricante", "Código Fabricante", 110, 50, 120);
  DBEdtCodFabricante = edit("DBEdtCodFabricante", 110, 66, 70);
  B_CodFabricante = new ui::SpeedButton(this, "B_CodFabricante");
  B_CodFabricante->SetCaption("...");
  B_CodFabricante->SetBounds(182, 66, 22, 21);
  DBTxtEsportador = edit("DBTxtEsportador", 206, 66, 256);
  // The name is filled in by DBEdtCodFabricanteExit from the code, so it is neither typed nor
  // reached with Tab.
  DBTxtEsportador->SetReadOnly(true);
  DBTxtEsportador->SetTabStop(false);
  rotulo("lblDesconto", "Desconto", 8, 94, 100);
  DBEdit3 = edit("DBEdit3", 8, 110, 100);
  B_CodFabricante->OnClick = ui::Handler(this, &TF_NotaEntradaDetalheItemAdicao_Novo::B_CodFabricanteClick);
  // F3 does what the button does, and nothing while the button is disabled.
  DBEdtCodFabricante->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && B_CodFabricante->Enabled()) B_CodFabricante->Click();
  };
  DBEdtCodFabricante->OnExit = ui::Handler(this, &TF_NotaEntradaDetalheItemAdicao_Novo::DBEdtCodFabricanteExit);
  FirstTabField = DBEdit1;
}

void TF_NotaEntradaDetalheItemAdicao_Novo::Liga(db::DataSet* adicoes) {
  DS_Adicao.SetDataSet(adicoes);
  DBEdit1->SetField(ui::BindField(&DS_Adicao, "NUMERO_ADICAO"));
  DBEdtCodFabricante->SetField(ui::BindField(&DS_Adicao, "CODIGO_FORNECEDOR"));
  DBTxtEsportador->SetField(ui::BindField(&DS_Adicao, "RAZAO_SOCIAL_FABRICANTE"));
  DBEdit3->SetField(ui::BindField(&DS_Adicao, "DESCONTO"));
}

void TF_NotaEntradaDetalheItemAdicao_Novo::B_CodFabricanteClick(ui::Component*) {
  if (!MainTable) return;
  if (DBEdtCodFabricante->CanFocus()) DBEdtCodFabricante->SetFocus();
  // The search form is a shared global: the first screen that needs it creates it and later ones
  // reuse it.
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  // Lists suppliers with SITUACAO 'A' only, the same condition the exit's lookup uses, so a code
  // chosen here is found there as well.
  const db::Value codigo = F_PesquisaGlobal2->Open(
      "SELECT /*PRG #1757*/ F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\", F.CGC \"CGC\","
      "       F.NOME_FANTASIA \"Fantasia\" FROM TALVO_MAT.FORNECEDOR F WHERE F.SITUACAO = 'A' ORDER BY F.RAZAO_SOCIAL",
      1, 2, 1, pgWordSearch);
  if (codigo.IsNull()) return;
  // A row already in Edit or Insert is left in that state; one being browsed has to enter Edit
  // before a field can be set.
  if (MainTable->State() != db::DataSetState::Edit && MainTable->State() != db::DataSetState::Insert) MainTable->Edit();
  MainTable->FieldByName("CODIGO_FORNECEDOR").SetValue(codigo);
  DBEdtCodFabricante->Refresh();
  // Called directly so that the name and entity follow the chosen code at once, without waiting
  // for the clerk to leave the field.
  DBEdtCodFabricanteExit(DBEdtCodFabricante);
}

void TF_NotaEntradaDetalheItemAdicao_Novo::DBEdtCodFabricanteExit(ui::Component*) {
  if (!MainTable) return;
  db::DataSet& d = *MainTable;
  // Passing through the field while only browsing must not change the row.
  if (d.State() != db::DataSetState::Edit && d.State() != db::DataSetState::Insert) return;
  // Moves the typed text into the field first; otherwise the lookup below would still use the
  // previous code.
  DBEdtCodFabricante->UpdateRecord();
  // Both stay null when the code is empty or the query finds no row, and the writes at the end
  // then wipe what an earlier code had filled in.
  db::Value razao, entidade;
  if (!d.FieldByName("CODIGO_FORNECEDOR").IsNull()) {
    auto st = DataModule_Library->Database1.Handle()->Prepare(
        "SELECT /*PRG #1757*/ RAZAO_SOCIAL, ID_ENTIDADE FROM TALVO_MAT.FORNECEDOR"
        " WHERE CODIGO_FORNECEDOR = :CODIGO AND SITUACAO = 'A'");
    st.BindAll({{"CODIGO", d.FieldByName("CODIGO_FORNECEDOR").Value()}});
    if (st.Step()) {
      razao = st.Column(0);
      entidade = st.Column(1);
    }
  }
  d.FieldByName("RAZAO_SOCIAL_FABRICANTE").SetValue(razao);
  // Kept as the entity's number in text, as the additions' manufacturer is stored.
  d.FieldByName("CODIGO_FABRICANTE")
      .SetValue(entidade.IsNull() ? db::Value() : db::Value(db::FormatFloat("0", entidade.AsFloat())));
}
