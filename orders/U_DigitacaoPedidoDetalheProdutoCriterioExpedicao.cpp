/*
 * Builds and runs the dialog that edits one row of the item screen's Q_CriterioExpedicao: a date
 * range or a lot number, plus a quantity. The bound edits write straight into that query through
 * DS_Criterio, so the dialog keeps no copy of the values. Showing it picks the visible inputs from
 * the item screen's radio buttons, and saving checks those inputs before handing over to the base
 * dialog's save.
 */
#include "orders/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"

#include <cmath>

#include "foundation/U_TALVO.h"
#include "orders/RotinasPedido.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao* F_DigitacaoPedidoDetalheProdutoCriterioExpedicao = nullptr;

namespace {

// The position is relative to pai, the control that shows the label, while dono is only its owner:
// x 120 inside pnlData, itself at x 8, lands at 128 in the body panel.
ui::Label* Rotulo(ui::Component* dono, const char* nome, const char* texto, QWidget* pai, int x, int y) {
  auto* l = new ui::Label(dono, nome, pai);
  l->SetCaption(texto);
  l->SetBounds(x, y, 110, 14);
  return l;
}

}  // namespace

// Keeps a plain pointer to the item screen, which must stay alive as long as this dialog, since
// showing it reads that screen's radio buttons and sets its criterio flag.
TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(
    ui::Component* owner, TF_DigitacaoPedidoDetalheProduto* item)
    : TF_DetailGrid5(owner, "F_DigitacaoPedidoDetalheProdutoCriterioExpedicao"), item_(item) {
  SetCaption("Detalhes Critério Expedição");
  SetClientSize(330, 200);
  DS_Criterio.SetDataSet(&item->Q_CriterioExpedicao);
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  pnlData = new ui::Panel(this, "pnlData", corpo);
  pnlData->SetBevelOuter(ui::BevelKind::None);
  pnlData->SetBounds(8, 6, 300, 44);
  Rotulo(this, "lbDataInicial", "Data Inicial", pnlData, 0, 2);
  edtDataInicial = new ui::DBDateEdit(this, "edtDataInicial", pnlData);
  edtDataInicial->SetBounds(0, 18, 100, 21);
  edtDataInicial->SetField(ui::BindField(&DS_Criterio, "DATA_INICIAL"));
  Rotulo(this, "lbDataFinal", "Data Final", pnlData, 120, 2);
  edtDataFinal = new ui::DBDateEdit(this, "edtDataFinal", pnlData);
  edtDataFinal->SetBounds(120, 18, 100, 21);
  edtDataFinal->SetField(ui::BindField(&DS_Criterio, "DATA_FINAL"));
  pnlLote = new ui::Panel(this, "pnlLote", corpo);
  pnlLote->SetBevelOuter(ui::BevelKind::None);
  pnlLote->SetBounds(8, 52, 300, 44);
  Rotulo(this, "lbNumeroLote", "Número Lote", pnlLote, 0, 2);
  edtNumeroLote = new ui::DBEdit(this, "edtNumeroLote", pnlLote);
  edtNumeroLote->SetBounds(0, 18, 220, 21);
  edtNumeroLote->SetField(ui::BindField(&DS_Criterio, "NUMERO_LOTE"));
  Rotulo(this, "lbQuantidade", "Quantidade", corpo, 8, 100);
  edtQuantidade = new ui::DBEdit(this, "edtQuantidade", corpo);
  edtQuantidade->SetBounds(8, 116, 100, 21);
  edtQuantidade->SetField(ui::BindField(&DS_Criterio, "QUANTIDADE"));
  FirstTabField = edtDataInicial;
  // Both handlers call the base version themselves; dropping either call would lose the base
  // dialog's work.
  OnShow = ui::Handler(this, &TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::FormShow);
  B_Grava->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::B_GravaClick);
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::FormShow(ui::Component* sender) {
  TF_DetailGrid5::FormShow(sender);
  // Set on every showing, even if the user then leaves without saving.
  item_->criterio = 1;
  pnlData->SetVisible(item_->RBDataProducao->Checked() || item_->RbDataValidade->Checked());
  // Relies on the visibility decided just above. Only a new row gets default dates, so altering a
  // criterion keeps its stored range.
  if (MainTable && MainTable->State() == db::DataSetState::Insert && pnlData->Visible()) {
    // Dropping the fraction removes the time of day: 45000.75 becomes 45000.
    const db::TDateTime hoje = std::floor(DataHoraServidor());
    MainTable->FieldByName("DATA_INICIAL").SetValue(db::Value(hoje));
    MainTable->FieldByName("DATA_FINAL").SetValue(db::Value(hoje));
  }
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::B_GravaClick(ui::Component* sender) {
  // Abort leaves the whole click handler, not just the lambda, so the first refusal stops later
  // checks and the save.
  auto recusa = [](const char* texto, ui::Control* c) {
    ui::MessageDlg(texto, ui::mtInformation, ui::mbOK);
    if (c->CanFocus()) c->SetFocus();
    ui::Abort();
  };
  if (pnlData->Visible()) {
    if (edtDataInicial->IsEmpty()) recusa("Data Inicial Deve Ser Preenchida.", edtDataInicial);
    if (edtDataFinal->IsEmpty()) recusa("Data Final Deve Ser Preenchida.", edtDataFinal);
    // Equal dates pass, which the one-day default range needs: the 10th to the 10th is accepted,
    // the 10th to the 9th refused.
    if (edtDataFinal->Date() < edtDataInicial->Date())
      recusa("Data Inicial Deve Ser Menor Que a Data Final", edtDataInicial);
  } else if (pnlLote->Visible() && pedido::Apara(edtNumeroLote->Text()).empty()) {
    // Reached only while the date panel is hidden; with dates showing, the lot may stay empty.
    recusa("Número do Lote dev ser Preenchido.", edtNumeroLote);
  }
  TF_DetailGrid5::B_GravaClick(sender);
}
