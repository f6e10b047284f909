/*
 * Builds the certificate dialog, binds it to the list that opens it and checks a row before it is
 * posted. The constructor creates the controls without fields, so Liga has to run before they can
 * show a row. ValidaCND reads the dataset directly and uses the dialog, when there is one, just to
 * place the focus.
 */
#include "registry/U_Entidade2_Cliente_CND.h"

#include <QString>

#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

TF_Entidade2_Cliente_CND::TF_Entidade2_Cliente_CND(ui::Component* owner, const char* nome)
    : TF_DetailGrid5(owner, nome) {
  SetCaption("Certidão de Negatividade de Débitos");
  // The tool bar takes the top of the client area: the body needs 185 below it.
  SetClientSize(420, 225);
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  auto rotulo = [&](const char* nome, const char* texto, int x, int y) {
    return new ui::Label(this, nome, corpo, texto, {x, y, 120, 14});
  };
  rotulo("lbCodigo", "Código", 8, 8);
  lbCodigo = new ui::DBText(this, "lbCodigoValor", corpo);
  lbCodigo->SetBounds(8, 26, 100, 14);
  rotulo("lbNumero", "Número", 8, 48);
  edtNome = new ui::DBEdit(this, "edtNome", corpo);
  edtNome->SetBounds(8, 64, 400, 21);
  edtNome->SetCharCase(ui::CharCase::Upper);
  rotulo("lbProtocolo", "Protocolo", 8, 92);
  edtProtocolo = new ui::DBEdit(this, "edtProtocolo", corpo);
  edtProtocolo->SetBounds(8, 108, 400, 21);
  edtProtocolo->SetCharCase(ui::CharCase::Upper);
  rotulo("lbDataValidade", "Data Validade", 8, 136);
  edtDataValidade = new ui::DBDateEdit(this, "edtDataValidade", corpo);
  edtDataValidade->SetBounds(8, 152, 120, 21);
  FirstTabField = edtNome;
}

void TF_Entidade2_Cliente_CND::Liga(db::Query& q, const char* chave) {
  // A second call with the same query returns at once, so the `chave` of the first call stays in
  // force for it.
  if (DS_CND.GetDataSet() == &q) return;
  DS_CND.SetDataSet(&q);
  lbCodigo->SetField(ui::BindField(&DS_CND, chave));
  edtNome->SetField(ui::BindField(&DS_CND, "NUMERO"));
  edtProtocolo->SetField(ui::BindField(&DS_CND, "PROTOCOLO"));
  edtDataValidade->SetField(ui::BindField(&DS_CND, "DATA_VALIDADE"));
}

void registro::ValidaCND(db::DataSet& ds, TF_Entidade2_Cliente_CND* d) {
  // The checks count on Abort not returning: the first refusal ends ValidaCND, and the clerk sees
  // one message at a time.
  auto recusa = [](const char* texto, ui::Control* foco) {
    ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
    if (foco && foco->CanFocus() && !foco->Focused()) foco->SetFocus();
    ui::Abort();
  };
  // Text made of spaces counts as blank: "   " is refused like an empty number.
  auto branco = [&ds](const char* c) { return QString::fromStdString(ds.FieldByName(c).AsString()).trimmed().isEmpty(); };
  if (branco("NUMERO")) recusa("ATENÇÃO! É necessário informar o Número da CND, por favor verifique.", d ? d->edtNome : nullptr);
  if (branco("PROTOCOLO"))
    recusa("ATENÇÃO! É necessário informar o Número da Protocolo, por favor verifique.", d ? d->edtProtocolo : nullptr);
  // The date is read as a number; zero or below means none was given.
  if (ds.FieldByName("DATA_VALIDADE").AsFloat() <= 0)
    recusa("ATENÇÃO! É necessário informar a Data de Validade, por favor verifique.", d ? d->edtDataValidade : nullptr);
}
