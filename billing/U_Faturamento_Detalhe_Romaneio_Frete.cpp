/*
 * Builds a dialog whose edits are bound to the load list record of the billing screen, so typed
 * values go straight into that record and not into a copy. The constructor creates and binds the
 * controls and puts FormShow ahead of the inherited show handler. On each showing, FormShow takes
 * the freight label and the edit permissions from the load list's detail form. Leaving the freight
 * value hands control back to that form for validation.
 */
#include "billing/U_Faturamento_Detalhe_Romaneio_Frete.h"

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "platform/ui/FieldDataLink.h"

TF_Faturamento_Detalhe_Romaneio_Frete::TF_Faturamento_Detalhe_Romaneio_Frete(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Faturamento_Detalhe_Romaneio_Frete") {
  SetCaption("Valor Frete");
  SetClientSize(560, 300);
  // The dialog works on the one load list already open, so adding a record is switched off both on
  // the button and in the menu item.
  B_Novo->SetVisible(false);
  B_Novo->SetEnabled(false);
  Novo1->Visible = false;
  Novo1->Enabled = false;
  // Without the billing form there is no source: the controls are still created but stay unbound,
  // which is why each SetField is guarded.
  db::DataSource* fonte = F_Faturamento ? &F_Faturamento->DS_Romaneio : nullptr;
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  auto rotulo = [&](const char* nome, const char* texto, int x, int y, int w = 120) {
    return new ui::Label(this, nome, corpo, texto, {x, y, w, 14});
  };
  auto edit = [&](const char* nome, const char* campo, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome, corpo);
    e->SetBounds(x, y, w, 21);
    if (fonte) e->SetField(ui::BindField(fonte, campo));
    return e;
  };
  lblValorFreteTabela = rotulo("lblValorFreteTabela", "Valor Frete", 8, 8, 130);
  dbeValorFreteTabela = edit("dbeValorFreteTabela", "VALOR_FRETE_TABELA", 8, 24, 120);
  rotulo("lblValorDescarga", "Descarga", 136, 8);
  dbeValorDescarga = edit("dbeValorDescarga", "VALOR_DESCARGA", 136, 24, 100);
  rotulo("lblValorPedagio", "Pedágio", 244, 8);
  dbeValorPedagio = edit("dbeValorPedagio", "VALOR_PEDAGIO", 244, 24, 100);
  rotulo("lblValorSeguro", "Seguro", 352, 8);
  dbeValorSeguro = edit("dbeValorSeguro", "VALOR_SEGURO", 352, 24, 90);
  rotulo("lblDespesaAdicionalFrete", "Desp. Adicional", 450, 8, 100);
  dbeDespesaAdicionalFrete = edit("dbeDespesaAdicionalFrete", "DESPESA_ADICIONAL_FRETE", 450, 24, 100);
  rotulo("lblJustificativa", "Justificativa", 8, 56);
  dbmJustificativa = new ui::DBMemo(this, "dbmJustificativa", corpo);
  dbmJustificativa->SetBounds(8, 72, 542, 160);
  if (fonte) dbmJustificativa->SetField(ui::BindField(fonte, "JUSTIFICATIVA_ALTERACAO_FRETE"));
  FirstTabField = dbeValorFreteTabela;
  dbeValorFreteTabela->OnExit = ui::Handler(this, &TF_Faturamento_Detalhe_Romaneio_Frete::dbeValorFreteTabelaExit);
  // Keeps the inherited handler, which the assignment below would otherwise replace. The lambda
  // holds it by copy because this local is gone when the event fires.
  auto mostraBase = OnShow;
  OnShow = [this, mostraBase](ui::Component* s) {
    FormShow(s);
    if (mostraBase) mostraBase(s);
  };
}

void TF_Faturamento_Detalhe_Romaneio_Frete::FormShow(ui::Component*) {
  TF_Faturamento_Detalhe_Romaneio* d = F_Faturamento_Detalhe_Romaneio;
  if (!d) return;
  // With no calculated row, the label keeps the caption it already has, at first "Valor Frete".
  if (d->Q_ValoresTelaAutomatico.Active() && !d->Q_ValoresTelaAutomatico.IsEmpty())
    lblValorFreteTabela->SetCaption(d->Q_ValoresTelaAutomatico.FieldByName("LABEL_FRETE").AsString());
  // The permissions are read on each showing, not in the constructor, so a change of the flags
  // between showings takes effect. The freight value and the justification are not restricted
  // here.
  const struct {
    ui::DBEdit* e;
    bool permite;
  } campos[] = {{dbeValorDescarga, d->vPermiteAlterarDescarga},
                {dbeValorPedagio, d->vPermiteAlterarPedagio},
                {dbeValorSeguro, d->vPermiteAlterarSeguro},
                {dbeDespesaAdicionalFrete, d->vPermiteAlterarDespAdic}};
  for (const auto& c : campos) {
    c.e->SetReadOnly(!c.permite);
    // Grey marks the fields that cannot be edited. White must be set explicitly, since the same
    // edit may have been grey on an earlier showing.
    c.e->SetColor(c.permite ? QColor(Qt::white) : QColor(240, 240, 240));
  }
}

void TF_Faturamento_Detalhe_Romaneio_Frete::dbeValorFreteTabelaExit(ui::Component*) {
  if (F_Faturamento_Detalhe_Romaneio) F_Faturamento_Detalhe_Romaneio->validarFreteContainer();
}
