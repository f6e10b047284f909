/*
 * Shows one tax line of a purchase invoice and decides which of its fields can be changed. Liga
 * ties the controls to the columns of the line; on show, a line without a tax type gets defaults,
 * and HabilitaDesabilita then derives what is enabled from the dataset state, ORIGEM and the
 * freight flag held by F_Nota_Entrada_Detalhe_Novo. The handlers write straight to MainTable and
 * refresh the control concerned, so the source given to Liga must stand on that same dataset.
 */
#include "purchases/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"

#include <QRadioButton>

#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/FieldDataLink.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"

TF_Nota_Entrada_Detalhe_Tributacao_Novo* F_Nota_Entrada_Detalhe_Tributacao_Novo = nullptr;

namespace {

// Null reads as 0, which is no valid tax type or kind, so the tests below need no separate Null
// case.
double Num(const db::Field& f) { return f.IsNull() ? 0 : f.AsFloat(); }

}  // namespace

TF_Nota_Entrada_Detalhe_Tributacao_Novo::TF_Nota_Entrada_Detalhe_Tributacao_Novo(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Nota_Entrada_Detalhe_Tributacao_Novo") {
  SetCaption("Nota Entrada Tributação Detalhe ");
  SetClientSize(560, 300);
  PnlTributacao = new ui::Panel(this, "PnlTributacao", this);
  PnlTributacao->SetAlign(ui::Align::Client);
  QWidget* p = PnlTributacao;
  rtipoimposto = new ui::DBRadioGroup(this, "rtipoimposto", p);
  rtipoimposto->SetCaption("Tipo Imposto");
  rtipoimposto->SetBounds(8, 4, 130, 70);
  rtipoimposto->SetItems({"ICMS", "IPI"});
  // Values pair with the captions by position: the first button stores "1", the second "2".
  // Reordering one list alone would store wrong codes.
  rtipoimposto->Values = {"1", "2"};
  cx = new ui::DBRadioGroup(this, "cx", p);
  cx->SetCaption("Tipo Tributação");
  cx->SetBounds(146, 4, 400, 70);
  cx->SetColumns(3);
  cx->SetItems({"Tributado", "Isentas", "Outras", "Diferença", "Substituição Tributária"});
  cx->Values = {"1", "2", "3", "4", "5"};
  // Each row holds the address of a member pointer, so the loop below both creates the edit and
  // assigns the member. No DBEdit member may be used before that loop has run.
  const struct {
    ui::DBEdit** e;
    const char* nome;
    const char* rotulo;
    int x, y, largura;
  } edits[] = {{&DBEdit1, "DBEdit1", "Base Cálculo", 8, 96, 130},
               {&DBEdit2, "DBEdit2", "Alíquota (%)", 146, 96, 90},
               {&DBEdit3, "DBEdit3", "Valor Imposto", 244, 96, 130},
               {&DBEdit4, "DBEdit4", "Alíquota Correspondente (%)", 382, 96, 164},
               {&DBEdit5, "DBEdit5", "Observações", 8, 144, 538}};
  for (const auto& k : edits) {
    auto* l = new ui::Label(this, std::string("lbl") + k.nome, p);
    l->SetCaption(k.rotulo);
    l->SetBounds(k.x, k.y - 16, k.largura + 40, 14);
    *k.e = new ui::DBEdit(this, k.nome, p);
    (*k.e)->SetBounds(k.x, k.y, k.largura, 22);
  }
  FirstTabField = DBEdit1;
  OnShow = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Tributacao_Novo::FormShowTributacao);
  rtipoimposto->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Tributacao_Novo::rtipoimpostoClick);
  cx->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Tributacao_Novo::cxExit);
  DBEdit2->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Tributacao_Novo::DBEdit2Exit);
  B_Novo->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Tributacao_Novo::B_NovoClickTributacao);
  Novo1->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Tributacao_Novo::B_NovoClickTributacao);
  // Tabbing out of the last field saves the line and closes.
  PnlTributacao->OnExit = [this](ui::Component*) {
    // An exit that arrives with the form hidden, or with the record no longer in Edit or Insert,
    // saves nothing.
    if (Visible() && Editando()) B_GravaClick(B_Grava);
  };
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::Liga(db::DataSource* fonte) {
  rtipoimposto->SetField(ui::BindField(fonte, "CODIGO_TIPO_IMPOSTO"));
  cx->SetField(ui::BindField(fonte, "CODIGO_TIPO_TRIBUTACAO"));
  DBEdit1->SetField(ui::BindField(fonte, "BASE_CALCULO"));
  DBEdit2->SetField(ui::BindField(fonte, "ALIQUOTA"));
  DBEdit3->SetField(ui::BindField(fonte, "IMPOSTO_CREDITADO"));
  DBEdit4->SetField(ui::BindField(fonte, "ALIQUOTA_ICMS_CORRESP"));
  DBEdit5->SetField(ui::BindField(fonte, "OBSERVACOES"));
}

// Also false without a MainTable, so callers that test it may dereference the pointer afterwards.
bool TF_Nota_Entrada_Detalhe_Tributacao_Novo::Editando() const {
  return MainTable && (MainTable->State() == db::DataSetState::Edit || MainTable->State() == db::DataSetState::Insert);
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::FormShowTributacao(ui::Component* sender) {
  FirstTabField = DBEdit1;
  TF_DetailGrid2::FormShow(sender);
  if (!MainTable) return;
  // A Null tax reads as 0 and enters the block: the dataset is put in Edit if needed, and tax and
  // kind both become 1. On a line being inserted, HabilitaDesabilita then replaces kind 1 by 2, so
  // this block has to come first.
  const double imposto = Num(MainTable->FieldByName("CODIGO_TIPO_IMPOSTO"));
  if (imposto != 1 && imposto != 2) {
    if (!Editando()) MainTable->Edit();
    MainTable->FieldByName("CODIGO_TIPO_IMPOSTO").SetAsFloat(1);
    MainTable->FieldByName("CODIGO_TIPO_TRIBUTACAO").SetAsFloat(1);
  }
  HabilitaDesabilita();
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::HabilitaDesabilita() {
  if (!MainTable) return;
  db::DataSet& t = *MainTable;
  // The freight flag belongs to the invoice header, not to this line; without the header form or
  // its table the document counts as not freight.
  const bool frete = F_Nota_Entrada_Detalhe_Novo && F_Nota_Entrada_Detalhe_Novo->MainTable &&
                     Num(F_Nota_Entrada_Detalhe_Novo->MainTable->FieldByName("EH_FRETE")) == 1;
  const bool inserindo = t.State() == db::DataSetState::Insert;
  const bool manual = t.State() == db::DataSetState::Edit && !t.FieldByName("ORIGEM").IsNull() &&
                      t.FieldByName("ORIGEM").AsString() == "M";
  // Example: a line in Edit with ORIGEM "M" is editable, but the same line in a document with
  // EH_FRETE 1 is not.
  const bool editavel = (inserindo || manual) && !frete;
  // The colour helper takes the opposite flag, so both are set here together and the look cannot
  // drift from the enabled state.
  const auto habilita = [](ui::DBEdit* e, bool on) {
    e->SetEnabled(on);
    ui::ApplyEditColor(e->Widget(), !on);
  };
  habilita(DBEdit1, editavel);
  rtipoimposto->SetEnabled(editavel);
  cx->SetEnabled(editavel);
  if (editavel) {
    // Runs at each call while inserting, so a click on the tax type also puts the kind back to 2.
    if (inserindo) t.FieldByName("CODIGO_TIPO_TRIBUTACAO").SetAsFloat(2);
    // A line by hand is exempt or other: the taxed, difference and substitution kinds are not offered.
    for (int i : {0, 3, 4}) cx->RadioButton(i)->setEnabled(false);
    habilita(DBEdit2, false);
    habilita(DBEdit3, false);
    habilita(DBEdit4, true);
    habilita(DBEdit5, true);
  } else {
    habilita(DBEdit2, false);
    habilita(DBEdit3, false);
    habilita(DBEdit4, false);
  }
  cx->Refresh();
  rtipoimposto->Refresh();
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::rtipoimpostoClick(ui::Component*) { HabilitaDesabilita(); }

// Works on a line being inserted only; the observation of an existing line is not replaced when
// the kind is left.
void TF_Nota_Entrada_Detalhe_Tributacao_Novo::cxExit(ui::Component*) {
  if (!MainTable || MainTable->State() != db::DataSetState::Insert || !F_Nota_Entrada_Detalhe_Novo) return;
  TF_Nota_Entrada_Detalhe_Novo& n = *F_Nota_Entrada_Detalhe_Novo;
  // Starts at 0 because the result of the conversion is not tested. The nature comes from the
  // header form's edit, the company from its table, and a missing table gives company 0.
  double cfop = 0;
  db::TryStrToFloat(n.Edit1->Text(), cfop);
  const std::string obs = n.Observacao_Imposto(cfop, Num(MainTable->FieldByName("CODIGO_TIPO_IMPOSTO")),
                                               Num(MainTable->FieldByName("CODIGO_TIPO_TRIBUTACAO")),
                                               n.MainTable ? Num(n.MainTable->FieldByName("CODIGO_EMPRESA")) : 0);
  // An empty text is stored as Null. Whatever the field held before is overwritten either way.
  MainTable->FieldByName("OBSERVACOES").SetValue(obs.empty() ? db::Value() : db::Value(obs));
  DBEdit5->Refresh();
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::DBEdit2Exit(ui::Component*) {
  if (!Editando()) return;
  db::DataSet& t = *MainTable;
  // Example: rate 18 on base 1234.56 gives 222.2208, stored as 222.22. A Null rate or base counts
  // as 0 and gives a tax of 0.
  t.FieldByName("IMPOSTO_CREDITADO")
      .SetAsFloat(ArredondaDecimais(2, Num(t.FieldByName("ALIQUOTA")) * Num(t.FieldByName("BASE_CALCULO")) / 100));
  DBEdit3->Refresh();
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::B_NovoClickTributacao(ui::Component* sender) {
  TF_DetailGrid2::B_NovoClick(sender);
  // A generated line shown before may have left the group disabled by HabilitaDesabilita, and a
  // new line needs its tax type open to choice.
  rtipoimposto->SetEnabled(true);
}
