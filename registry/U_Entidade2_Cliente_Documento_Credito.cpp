/*
 * Edits one credit document of a client, restricted to the document types that belong to the
 * client's registration type. A code is typed or picked by search, DBEdit1Exit checks it against
 * that type and fills the description, and B_GravaClick adds a due date to a new row before the
 * base saves it. The handlers depend on the client form, whose qryCliente supplies the
 * registration type and client code.
 */
#include "registry/U_Entidade2_Cliente_Documento_Credito.h"

#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Messages.h"
#include "registry/U_Entidade2_Cliente.h"

// Set by the constructor, so it points to the dialog created last.
TF_Entidade2_Cliente_Documento_Credito* F_Entidade2_Cliente_Documento_Credito = nullptr;

TF_Entidade2_Cliente_Documento_Credito::TF_Entidade2_Cliente_Documento_Credito(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Entidade2_Cliente_Documento_Credito") {
  SetCaption("Cliente - Documento Crédito");
  SetClientSize(440, 110);
  B_Novo->SetVisible(false);
  B_Novo->SetEnabled(false);
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  auto* l = new ui::Label(this, "lbDocumento", corpo);
  l->SetCaption("Documento");
  l->SetBounds(8, 8, 100, 14);
  DBEdit1 = new ui::DBEdit(this, "DBEdit1", corpo);
  DBEdit1->SetBounds(8, 24, 60, 21);
  b_documento = new ui::SpeedButton(this, "b_documento", corpo);
  b_documento->SetCaption("...");
  b_documento->SetBounds(70, 24, 22, 21);
  lbDescricao = new ui::DBText(this, "lbDescricao", corpo);
  lbDescricao->SetBounds(98, 28, 330, 14);
  FirstTabField = DBEdit1;
  b_documento->OnClick = ui::Handler(this, &TF_Entidade2_Cliente_Documento_Credito::b_documentoClick);
  DBEdit1->OnExit = ui::Handler(this, &TF_Entidade2_Cliente_Documento_Credito::DBEdit1Exit);
  DBEdit1->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key != Qt::Key_F3) return;
    key = 0;
    ui::Dispatch(this, [this] { b_documentoClick(b_documento); });
  };
  // Both the button and the menu entry are pointed at this class's handler; otherwise saving from
  // one of them would skip the due date.
  B_Grava->OnClick = ui::Handler(this, &TF_Entidade2_Cliente_Documento_Credito::B_GravaClick);
  Grava1->OnClick = ui::Handler(this, &TF_Entidade2_Cliente_Documento_Credito::B_GravaClick);
  F_Entidade2_Cliente_Documento_Credito = this;
}

void TF_Entidade2_Cliente_Documento_Credito::Liga(db::Query& q) {
  if (DS_Documentacao.GetDataSet() == &q) return;
  DS_Documentacao.SetDataSet(&q);
  DBEdit1->SetField(ui::BindField(&DS_Documentacao, "ID_TIPO_CADASTRO_DOCUMENTO"));
  lbDescricao->SetField(ui::BindField(&DS_Documentacao, "DESCRICAO"));
}

void TF_Entidade2_Cliente_Documento_Credito::b_documentoClick(ui::Component*) {
  // Without the client form there is no registration type or client code to filter the search by.
  if (!MainTable || !F_Entidade2_Cliente) return;
  db::Query& cliente = F_Entidade2_Cliente->qryCliente;
  // The list leaves out documents the client already has through NOT EXISTS, and the 2 selects the
  // code column as the result. The :WORDSEARCH parameter is not among the values passed here.
  const db::Value v = PesquisaPorPalavra(
      GetApplication(),
      "SELECT T.DESCRICAO \"Descrição\", T.ID_TIPO_CADASTRO_DOCUMENTO \"Código\" \n"
      "  FROM TALVO_FIN.TIPO_CADASTRO_DOCUMENTO T\n WHERE T.ID_TIPO_CADASTRO = :ID_TIPO_CADASTRO \n"
      "   AND NOT EXISTS ( SELECT 1 FROM TALVO_FIN.CLIENTE_DOCUMENTOS C \n"
      "                     WHERE C.CODIGO_CLIENTE = :CLIENTE \n"
      "                       AND C.ID_TIPO_CADASTRO_DOCUMENTO = T.ID_TIPO_CADASTRO_DOCUMENTO ) \n"
      "   AND T.DESCRICAO LIKE :WORDSEARCH \n ORDER BY T.ID_TIPO_CADASTRO_DOCUMENTO ",
      2,
      {{"ID_TIPO_CADASTRO", cliente.FieldByName("ID_TIPO_CADASTRO").Value()},
       {"CLIENTE", cliente.FieldByName("CODIGO_CLIENTE").Value()}});
  if (v.IsNull()) return;
  // Only a row at rest needs Edit; a row being inserted must stay in Insert state, because
  // B_GravaClick relies on it for the due date.
  if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
  MainTable->FieldByName("ID_TIPO_CADASTRO_DOCUMENTO").SetValue(v);
  // Picking a code does not leave the edit, so the same check and description lookup is called
  // here.
  DBEdit1Exit(DBEdit1);
}

void TF_Entidade2_Cliente_Documento_Credito::DBEdit1Exit(ui::Component*) {
  if (!MainTable || !MainTable->Active() || !F_Entidade2_Cliente) return;
  const db::Value tipo = MainTable->FieldByName("ID_TIPO_CADASTRO_DOCUMENTO").Value();
  // An empty code is let through without a message, so the edit can be left blank.
  if (tipo.IsNull()) return;
  // Both conditions must hold: a code that exists under another registration type also counts 0
  // and is refused.
  const db::Value achou = DataModule_Library->Database1.Session().QueryValue(
      "SELECT COUNT(*) FROM TALVO_FIN.TIPO_CADASTRO_DOCUMENTO WHERE ID_TIPO_CADASTRO_DOCUMENTO = :DOC"
      " AND ID_TIPO_CADASTRO = :TIPO",
      {{"DOC", tipo}, {"TIPO", F_Entidade2_Cliente->qryCliente.FieldByName("ID_TIPO_CADASTRO").Value()}});
  if (achou.AsInteger() == 0) {
    ui::MessageDlg("Este documento não pertence ao tipo de cadastro informado no cliente !", ui::mtWarning, ui::mbOK);
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    // Abort ends the handler and whatever called it, so the description lookup below is not
    // reached for a refused code.
    ui::Abort();
  }
  const db::Value d = BuscaCampo("TALVO_FIN.TIPO_CADASTRO_DOCUMENTO", "Descricao", "Id_Tipo_Cadastro_Documento", tipo);
  // A dataset in Browse state does not accept field changes, so the description is written only
  // while editing or inserting.
  if (MainTable->State() != db::DataSetState::Browse) MainTable->FieldByName("DESCRICAO").SetValue(d);
}

void TF_Entidade2_Cliente_Documento_Credito::B_GravaClick(ui::Component*) {
  if (!MainTable) return;
  ExecutaOnExit(*this, true);
  // Only a new row gets a due date here; changing an existing one leaves its date alone.
  if (MainTable->State() == db::DataSetState::Insert) {
    const db::Value prazo = BuscaCampo("TALVO_FIN.TIPO_CADASTRO_DOCUMENTO", "PRAZO_ENTREGA", "ID_TIPO_CADASTRO_DOCUMENTO",
                                       MainTable->FieldByName("ID_TIPO_CADASTRO_DOCUMENTO").Value());
    // Dates count in days, so a term of 15 saved on 10 March at 14:00 falls due on 25 March at
    // 14:00. A null term leaves the field untouched.
    if (!prazo.IsNull()) MainTable->FieldByName("DATA_VENCIMENTO").SetAsDateTime(DataHoraServidor() + prazo.AsFloat());
  }
  TF_DetailGrid2::B_GravaClick(B_Grava);
}
