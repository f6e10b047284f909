// Occurrence reports, cattle orders and the expense contract on the NF-e 4.00 import screen: the
// groups' buttons, the contract and instalment boxes with their lookups and F3.
#include <functional>

#include <QGroupBox>

#include "platform/ui/Events.h"
#include "purchases/U_ImportacaoXmlTela.h"

namespace compras {

namespace {

// The model's step between the boxes read and the boxes shown again, also when the step refuses.
void Passo(TelaImportacaoXml& t, const std::function<void()>& passo) {
  // The step must work on what the boxes show now, and MostraVinculos then writes the model's
  // fields back over them. A box missing from these copies would have its typed text replaced by
  // the model's older value.
  ImportacaoXml& m = t.modelo;
  m.edtContrato = t.edtContrato->Text();
  m.edtParcela = t.edtParcela->Text();
  m.edtDataVencimento = t.edtDataVencimento->Text();
  m.edt_Data = t.edt_Data->Text();
  // A step that refuses may already have changed a field or asked for the focus, so the boxes are
  // shown again before the same exception goes on.
  try {
    passo();
  } catch (...) {
    t.MostraVinculos();
    throw;
  }
  t.MostraVinculos();
}

// The "+" and "−" of a group's list, one under the other beside it (the group is low: the header's height).
void BotoesGrupo(TelaImportacaoXml* t, const char* painel, ui::GroupBox* grupo, ui::SpeedButton*& adiciona,
                 const char* nomeAdiciona, ui::SpeedButton*& exclui, const char* nomeExclui) {
  // The two pointer references are the screen's own fields and are filled here, so a handler can
  // be attached only after this call. The second button starts at 30, just below the first, which
  // ends at 2 + 26 = 28.
  auto* p = new ui::Panel(t, painel, grupo->Widget());
  p->SetAlign(ui::Align::Right);
  p->SetWidth(34);
  adiciona = new ui::SpeedButton(t, nomeAdiciona, p);
  adiciona->SetCaption("+");
  adiciona->SetHint("Adiciona registro ");
  adiciona->SetBounds(4, 2, 26, 26);
  exclui = new ui::SpeedButton(t, nomeExclui, p);
  exclui->SetCaption("−");
  exclui->SetHint("Exclui registro ");
  exclui->SetBounds(4, 30, 26, 26);
}

}  // namespace

// Needs the groups and boxes to exist already. Model steps started by a button or a box exit go
// through Passo; the financial rule alone writes straight to its model field.
void TelaImportacaoXml::LigaVinculos() {
  if (!pnTopoDireito) return;  // the NF-e 3.10 screen has none of these groups
  using T = TelaImportacaoXml;
  // Room for the row buttons beside the reports and for the two choices of the financial rule.
  gbBoletimOcorrencia->SetWidth(360);
  GRB_RegraFinanceira->SetHeight(56);
  // Takes away the inner frame of the choices. If the widget is no QGroupBox the cast gives null
  // and its look stays as it was.
  if (auto* caixa = qobject_cast<QGroupBox*>(cxDB_RegraFinanceira->Widget())) {
    caixa->setFlat(true);
    caixa->setStyleSheet("QGroupBox { border: 0; margin: 0; padding: 0; }");
  }
  BotoesGrupo(this, "pnlBotoesBO", gbBoletimOcorrencia, btnAdicionaBO, "btnAdicionaBO", btnExcluiBO, "btnExcluiBO");
  btnAdicionaBO->OnClick = [this](ui::Component*) { Passo(*this, [this] { modelo.AdicionaBoletim(); }); };
  btnExcluiBO->OnClick = [this](ui::Component*) { Passo(*this, [this] { modelo.ExcluiBoletim(); }); };
  BotoesGrupo(this, "pnlBotoesOcAnimais", gbOrdemCompraAnimais, btnAdicionaOcAnimais, "btnAdicionaOcAnimais",
              btnExcluiOcAnimais, "btnExcluiOcAnimais");
  btnAdicionaOcAnimais->OnClick = [this](ui::Component*) {
    // The focus moves before the step, so that the exit step of a box losing it ends before this
    // one begins and does not run inside it.
    if (cxGridOcAnimais->CanFocus()) cxGridOcAnimais->SetFocus();
    Passo(*this, [this] { modelo.AdicionaOrdemAnimais(); });
  };
  btnExcluiOcAnimais->OnClick = [this](ui::Component*) { Passo(*this, [this] { modelo.ExcluiOrdemAnimais(); }); };

  QWidget* c = gbContratoDespesas->Widget();
  btnContrato = new ui::SpeedButton(this, "btnContrato", c);
  btnContrato->SetCaption("...");
  btnContrato->SetBounds(142, 18, 22, 22);
  gbContratoDespesas->SetWidth(360);
  // The button ends at 142 + 22 = 164 and the text runs from 168 to 354, inside the group's 360.
  txtContrato->SetBounds(168, 20, 186, 16);
  btnParcela = new ui::SpeedButton(this, "btnParcela", c);
  btnParcela->SetCaption("...");
  btnParcela->SetBounds(142, 46, 22, 22);
  // The instalment is chosen through its lookup only.
  edtParcela->SetReadOnly(true);
  btnContrato->OnClick = [this](ui::Component*) { Passo(*this, [this] { modelo.PesquisaContrato(); }); };
  btnParcela->OnClick = [this](ui::Component*) { Passo(*this, [this] { modelo.PesquisaParcela(); }); };
  edtContrato->OnExit = ui::Handler(this, &T::edtContratoExit);
  edtParcela->OnExit = ui::Handler(this, &T::edtParcelaExit);
  edtDataVencimento->OnExit = ui::Handler(this, &T::edtDataVencimentoExit);
  edtContrato->OnKeyDown = [this](ui::Component*, int& key, int) {
    // F3 goes through the button's Click, so a disabled button closes the shortcut too.
    if (key == Qt::Key_F3 && btnContrato->Enabled()) btnContrato->Click();
  };
  edtParcela->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && btnParcela->Enabled()) btnParcela->Click();
  };
  cxDB_RegraFinanceira->OnClick = [this](ui::Component*) {
    const int i = cxDB_RegraFinanceira->ItemIndex();
    // MostraVinculos holds the reverse mapping (R is 0, C is 1, anything else is -1, no choice);
    // the two must change together.
    modelo.cxDB_RegraFinanceira = i == 0 ? "R" : i == 1 ? "C" : "";
  };
}

void TelaImportacaoXml::edtContratoExit(ui::Component*) {
  Passo(*this, [this] { modelo.edtContratoExit(); });
}

void TelaImportacaoXml::edtParcelaExit(ui::Component*) {
  Passo(*this, [this] { modelo.edtParcelaExit(); });
}

void TelaImportacaoXml::edtDataVencimentoExit(ui::Component*) {
  Passo(*this, [this] { modelo.edtDataVencimentoExit(); });
}

// Copies the model to the screen and runs no model step itself, so Passo can call it after a
// success and after a refusal alike.
void TelaImportacaoXml::MostraVinculos() {
  if (!pnTopoDireito) return;
  edtContrato->SetText(modelo.edtContrato);
  txtContrato->SetCaption(modelo.txtContrato);
  edtParcela->SetText(modelo.edtParcela);
  txtValor->SetCaption(modelo.txtValor);
  edtDataVencimento->SetText(modelo.edtDataVencimento);
  const std::string& regra = modelo.cxDB_RegraFinanceira;
  cxDB_RegraFinanceira->SetItemIndex(regra == "R" ? 0 : regra == "C" ? 1 : -1);
  cxDB_RegraFinanceira->SetEnabled(modelo.cxDB_RegraFinanceira_Enabled);
  // The focus request is used once. It is taken and cleared before SetFocus because leaving
  // another box can run its exit step and come back here, where a request still standing would be
  // applied again.
  const std::string foco = std::move(modelo.FocoVinculos);
  modelo.FocoVinculos.clear();
  ui::Control* alvo = foco == "edtContrato"         ? static_cast<ui::Control*>(edtContrato)
                      : foco == "edtParcela"        ? static_cast<ui::Control*>(edtParcela)
                      : foco == "edtDataVencimento" ? static_cast<ui::Control*>(edtDataVencimento)
                                                    : nullptr;
  // A name outside the three boxes leaves alvo null and the focus where it is.
  if (alvo && alvo->CanFocus() && !alvo->Focused()) alvo->SetFocus();
}

}  // namespace compras
