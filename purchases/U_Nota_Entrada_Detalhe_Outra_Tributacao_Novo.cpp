/*
 * Runs the dialog where a user enters or corrects a single extra tax on a purchase invoice. The
 * edits are bound to dataset fields and the exit handlers read MainTable, so a handler run from a
 * button sees the same data as one run by leaving an edit. Showing the form replays the type's
 * exit, locks controls by the header's SITUACAO and by insert state, then records the starting
 * base and rate. From there the type decides the rate and the retention panel, and base, rate and
 * check box all lead to Recalcula. Both lookups write their pick and then call the matching exit
 * handler themselves.
 */
#include "purchases/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"

TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo* F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo = nullptr;

namespace {

// Null reads as 0, so the tests below treat an empty code or rate the same as a typed zero.
double Num(const db::Field& f) { return f.IsNull() ? 0 : f.AsFloat(); }
std::string Texto(const db::Field& f) { return f.IsNull() ? std::string() : f.AsString(); }

TF_Nota_Entrada_Detalhe_Novo* Cabecalho() { return F_Nota_Entrada_Detalhe_Novo; }

// Gives an empty string when the header form or its dataset is absent; callers compare with "F"
// and "C", so that case counts as an open invoice.
std::string SituacaoCabecalho() {
  TF_Nota_Entrada_Detalhe_Novo* n = Cabecalho();
  return n && n->MainTable ? Texto(n->MainTable->FieldByName("SITUACAO")) : std::string();
}

// The colour flag is the inverse of the enabled flag: a disabled edit is painted as locked.
// Changing both here keeps look and behaviour in step.
void Habilita(ui::DBEdit* e, bool on) {
  e->SetEnabled(on);
  ui::ApplyEditColor(e->Widget(), !on);
}

// Skips a control that is hidden or cannot take focus, such as DBEdit5 while its panel is hidden,
// so handlers can ask for focus without checking the layout first.
void FocaSePuder(ui::Control* c) {
  if (c->Visible() && c->CanFocus()) c->SetFocus();
}

}  // namespace

TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo") {
  SetCaption("Detalhes Imposto");
  SetClientSize(520, 236);
  PanelDados = new ui::Panel(this, "PanelDados", this);
  PanelDados->SetAlign(ui::Align::Client);
  QWidget* p = PanelDados;
  const auto rotulo = [&](const char* nome, const char* texto, int x, int y, int w, QWidget* pai) {
    auto* l = new ui::Label(this, nome, pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
  };
  rotulo("lblImposto", "Tipo Imposto", 8, 8, 120, p);
  DBEdit4 = new ui::DBEdit(this, "DBEdit4", p);
  DBEdit4->SetBounds(8, 24, 80, 22);
  b_imposto = new ui::SpeedButton(this, "b_imposto", p);
  b_imposto->SetCaption("...");
  b_imposto->SetHint("Pesquisa os tipos de imposto (F3)");
  b_imposto->SetBounds(90, 24, 22, 22);
  DBTextImposto = new ui::DBText(this, "DBTextImposto", p);
  DBTextImposto->SetFontBold(true);
  DBTextImposto->SetBounds(118, 28, 390, 16);

  PanelCodigoRetencao = new ui::Panel(this, "PanelCodigoRetencao", p);
  PanelCodigoRetencao->SetBounds(0, 52, 520, 50);
  QWidget* r = PanelCodigoRetencao;
  rotulo("lblCodigoRetencao", "Código Retenção", 8, 4, 120, r);
  DBEdit5 = new ui::DBEdit(this, "DBEdit5", r);
  DBEdit5->SetBounds(8, 20, 80, 22);
  b_CodigoRetencao = new ui::SpeedButton(this, "b_CodigoRetencao", r);
  b_CodigoRetencao->SetCaption("...");
  b_CodigoRetencao->SetHint("Pesquisa os códigos de retenção do imposto (F3)");
  b_CodigoRetencao->SetBounds(90, 20, 22, 22);
  DBTextRetencao = new ui::DBText(this, "DBTextRetencao", r);
  DBTextRetencao->SetBounds(118, 24, 390, 16);

  // Holds the addresses of the member pointers, so the loop can create an edit and store it in the
  // right member.
  const struct {
    ui::DBEdit** e;
    const char* nome;
    const char* texto;
    int x;
  } valores[] = {{&DBEdit1, "DBEdit1", "Base Cálculo", 8},
                 {&DBEdit2, "DBEdit2", "Alíquota (%)", 146},
                 {&DBEdit3, "DBEdit3", "Valor", 254}};
  // The widths leave an 8 pixel gap: 8 + 130 ends at 138 before the rate at 146, and 146 + 100
  // ends at 246 before the value at 254. The x of 146 is also what selects the narrower width, so
  // moving the rate means changing that test too.
  for (const auto& v : valores) {
    rotulo((std::string("lbl") + v.nome).c_str(), v.texto, v.x, 108, 120, p);
    *v.e = new ui::DBEdit(this, v.nome, p);
    (*v.e)->SetBounds(v.x, 124, v.x == 146 ? 100 : 130, 22);
  }
  chkLiberadoImposto = new ui::DBCheckBox(this, "chkLiberadoImposto", p);
  chkLiberadoImposto->SetCaption("Alterar o valor do imposto");
  chkLiberadoImposto->SetHint("Alterar o valor do imposto");
  chkLiberadoImposto->SetBounds(254, 152, 220, 20);
  FirstTabField = DBEdit4;

  OnShow = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::FormShowOutraTributacao);
  DBEdit4->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit4Exit);
  DBEdit5->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit5Exit);
  DBEdit1->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit1Exit);
  DBEdit2->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit2Exit);
  b_imposto->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_impostoClick);
  b_CodigoRetencao->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_CodigoRetencaoClick);
  chkLiberadoImposto->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::chkLiberadoImpostoClick);
  // F3 does the button's work, and the Enabled test keeps the key from opening the lookup where
  // the button is locked.
  DBEdit4->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && b_imposto->Enabled()) b_imposto->Click();
  };
  DBEdit5->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && b_CodigoRetencao->Enabled()) b_CodigoRetencao->Click();
  };
}

// The handlers read MainTable and not the edits' text, so the source passed here has to feed the
// same dataset for typed values to reach them.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::Liga(db::DataSource* fonte) {
  DBEdit4->SetField(ui::BindField(fonte, "CODIGO_TIPO_IMPOSTO"));
  DBTextImposto->SetField(ui::BindField(fonte, "NOME_IMPOSTO"));
  DBEdit5->SetField(ui::BindField(fonte, "CODIGO_RETENCAO"));
  DBTextRetencao->SetField(ui::BindField(fonte, "DESCRICAO_CODIGO_RETENCAO"));
  DBEdit1->SetField(ui::BindField(fonte, "BASE_CALCULO"));
  DBEdit2->SetField(ui::BindField(fonte, "ALIQUOTA"));
  DBEdit3->SetField(ui::BindField(fonte, "IMPOSTO_CREDITADO"));
  chkLiberadoImposto->SetField(ui::BindField(fonte, "LIBERADO_IMPOSTO_CREDITADO"));
}

// Guards the field writes: the exit handlers also run while a line is merely being shown, when the
// dataset is in neither state.
bool TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::Editando() const {
  return MainTable && (MainTable->State() == db::DataSetState::Edit || MainTable->State() == db::DataSetState::Insert);
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::FormShowOutraTributacao(ui::Component* sender) {
  FirstTabField = DBEdit4;
  // The code is asked only once a type that needs it is known.
  PanelCodigoRetencao->SetVisible(false);
  TF_DetailGrid2::FormShow(sender);
  if (!MainTable) return;
  db::DataSet& t = *MainTable;
  // A line that already has a type gets its name, rate rule and retention panel back by running
  // the type's exit. This comes before the locking below, which has the last word on what is
  // enabled.
  if (Num(t.FieldByName("CODIGO_TIPO_IMPOSTO")) > 0) DBEdit4Exit(DBEdit4);
  const std::string situacao = SituacaoCabecalho();
  // For either status the line can be viewed but not changed: new, save, edits, lookups and check
  // box are all switched off.
  const bool fechada = situacao == "F" || situacao == "C";
  const bool inserindo = t.State() == db::DataSetState::Insert;
  for (ui::MenuItem* m : {Novo1, Grava1}) m->Enabled = !fechada;
  for (ui::SpeedButton* b : {B_Novo, B_Grava}) b->SetEnabled(!fechada);
  if (fechada) {
    for (ui::DBEdit* e : {DBEdit4, DBEdit5, DBEdit1, DBEdit2, DBEdit3}) Habilita(e, false);
    b_imposto->SetEnabled(false);
    b_CodigoRetencao->SetEnabled(false);
    chkLiberadoImposto->SetEnabled(false);
  } else {
    Habilita(DBEdit1, true);
    // The rate starts locked just for an existing line of a fixed-rate type. On a new line it
    // starts open, and leaving the type edit locks it if the chosen type is "F".
    Habilita(DBEdit2, !(!inserindo && Texto(t.FieldByName("TIPO_ALIQUOTA_IMP_RETENCAO")) == "F"));
    Habilita(DBEdit3, true);
    chkLiberadoImposto->SetEnabled(true);
    // Type and retention code can be chosen while inserting; an existing line keeps both, and
    // focus then starts on the base.
    Habilita(DBEdit4, inserindo);
    Habilita(DBEdit5, inserindo);
    b_imposto->SetEnabled(inserindo);
    b_CodigoRetencao->SetEnabled(inserindo);
  }
  FocaSePuder(DBEdit4->Enabled() ? static_cast<ui::Control*>(DBEdit4) : DBEdit1);
  // Taken after the type's exit, which may have written a fixed rate. Without this baseline, a
  // released line reopened with base 1000 would be compared with an older value on the first exit,
  // lose its tick and have its typed value recalculated.
  baseCalculo_Old = Num(t.FieldByName("BASE_CALCULO"));
  aliquota_Old = Num(t.FieldByName("ALIQUOTA"));
  baseCalculo_New = aliquota_New = 0;
  // Run by hand to bring the value edit's read-only state and colour in line with the stored tick.
  // On a released line being edited it also moves the focus to the value.
  chkLiberadoImpostoClick(chkLiberadoImposto);
}

// Takes the type's settings into the line, then decides whether a retention code is needed and
// where the focus goes. It reads the type from the field, so FormShowOutraTributacao and
// b_impostoClick can call it directly.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit4Exit(ui::Component*) {
  TF_Nota_Entrada_Detalhe_Novo* n = Cabecalho();
  if (!MainTable || !n) return;
  db::DataSet& t = *MainTable;
  const double tipo = Num(t.FieldByName("CODIGO_TIPO_IMPOSTO"));
  db::Connection& c = *DataModule_Library->Database1.Handle();
  // The lookup's freight rule; the category is told apart below, the country by the save.
  const std::string excluidos = n->TiposExcluidosOutraTributacao(true);
  // The excluded codes are joined in as SQL text, and the whole condition is dropped when there
  // are none because an empty NOT IN list is not valid SQL. Columns are read by position below, so
  // the select order must match: 1 is the rate kind, 2 the fixed rate, 3 the DIRF flag.
  auto st = c.Prepare(
      "SELECT /*PRG #1754*/ I.DESCRICAO, I.TIPO_ALIQUOTA_IMP_RETENCAO, I.ALIQUOTA_FIXA_IMP_RETENCAO, I.INCLUIR_DIRF,"
      "       I.RETENCAO_FONTE, I.BASE_CALCULO_CUMULATIVA"
      "  FROM TALVO_FIS.TIPO_IMPOSTO I WHERE I.CODIGO_TIPO_IMPOSTO = :TIPO" +
      (excluidos.empty() ? std::string() : " AND I.CODIGO_TIPO_IMPOSTO NOT IN (" + excluidos + ")"));
  st.BindAll({{"TIPO", db::Value(tipo)}});
  bool dirf = false;
  if (tipo > 0 && st.Step()) {
    const auto col = [&st](int i) { return st.Column(i); };
    const bool editando = Editando();
    // The settings are copied onto the line while it is being edited; a line merely shown keeps
    // what was stored with it.
    if (editando) {
      t.FieldByName("NOME_IMPOSTO").SetValue(col(0));
      t.FieldByName("TIPO_ALIQUOTA_IMP_RETENCAO").SetValue(col(1));
      t.FieldByName("RETENCAO_FONTE").SetValue(col(4));
      t.FieldByName("BASE_CALCULO_CUMULATIVA").SetValue(col(5));
    }
    DBTextImposto->Refresh();
    dirf = !col(3).IsNull() && col(3).AsFloat() == 1;
    // Checked while editing, so viewing a stored line whose type is no longer permitted raises no
    // message.
    if (editando && !n->TipoImpostoPermitidoCategoria(tipo)) {
      ui::MessageDlg("Atenção! Este tipo de imposto não é permitido para esta operação de entrada! "
                     "Verifique o cadastro de Tipo Imposto!",
                     ui::mtWarning, ui::mbOK);
      ui::Abort();
    }
    const std::string situacao = SituacaoCabecalho();
    // A fixed rate replaces whatever was typed: with a fixed rate of 1.5, a typed 3 becomes 1.5
    // and the edit is locked. The value itself is not recalculated here; that happens when the
    // base is left.
    if (!col(1).IsNull() && col(1).AsString() == "F") {
      Habilita(DBEdit2, false);
      if (editando) t.FieldByName("ALIQUOTA").SetValue(col(2));
      DBEdit2->Refresh();
    } else {
      Habilita(DBEdit2, situacao != "F" && situacao != "C");
    }
  } else {
    // The lookup's rule excludes the type: whether it takes a retention code is still asked.
    const db::Value d = c.QueryValue("SELECT /*PRG #1754*/ MAX(INCLUIR_DIRF) FROM TALVO_FIS.TIPO_IMPOSTO"
                                     " WHERE CODIGO_TIPO_IMPOSTO = :TIPO",
                                     {{"TIPO", db::Value(tipo)}});
    // MAX yields null when no row matches, so an unknown type ends up without a retention panel
    // instead of failing.
    dirf = !d.IsNull() && d.AsFloat() == 1;
  }
  // The panel must be shown before the focus call, since FocaSePuder ignores a control that is not
  // visible.
  PanelCodigoRetencao->SetVisible(dirf);
  if (dirf) {
    FocaSePuder(DBEdit5);
  } else {
    // A code entered for an earlier type is removed when the new type takes none, so it does not
    // stay on the line behind the hidden panel.
    if (Editando() && !t.FieldByName("CODIGO_RETENCAO").IsNull()) {
      t.FieldByName("CODIGO_RETENCAO").Clear();
      t.FieldByName("DESCRICAO_CODIGO_RETENCAO").Clear();
    }
    FocaSePuder(DBEdit1);
  }
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_impostoClick(ui::Component*) {
  TF_Nota_Entrada_Detalhe_Novo* n = Cabecalho();
  if (!MainTable || !n || !b_imposto->Enabled()) return;
  if (!F_PesquisaGlobal) F_PesquisaGlobal = GetApplication()->CreateForm<TF_PesquisaGlobal>();
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(
      "SELECT /*PRG #1754*/ I.CODIGO_TIPO_IMPOSTO \"Código\", I.DESCRICAO \"Nome\" FROM TALVO_FIS.TIPO_IMPOSTO I"
      " WHERE I.CODIGO_TIPO_IMPOSTO IN (" + n->SqlTiposOutraTributacao(true) + ") ORDER BY I.CODIGO_TIPO_IMPOSTO");
  // The header supplies both the inner select and its parameters; the names must match those in
  // the text just set.
  for (const db::Param& p : n->ParamsTiposOutraTributacao()) F_PesquisaGlobal->Query.ParamByName(p.name).SetValue(p.value);
  F_PesquisaGlobal->ResultField = 1;
  F_PesquisaGlobal->WordSearch = false;
  const db::Value codigo = F_PesquisaGlobal->Open();
  // A null result means nothing was picked, and the line is left as it was, without being put into
  // edit.
  if (codigo.IsNull()) return;
  if (!Editando()) MainTable->Edit();
  MainTable->FieldByName("CODIGO_TIPO_IMPOSTO").SetValue(codigo);
  DBEdit4->Refresh();
  // Setting the field does not leave the edit, so its exit is called here to load the picked
  // type's settings.
  DBEdit4Exit(DBEdit4);
}

namespace {

// The retention code's id and description when the type allows it.
bool RetencaoPermitida(double tipo, const db::Value& codigo, db::Value& id, db::Value& descricao) {
  // The code has to exist and be linked to this tax type, so one valid for another type finds no
  // row. On false, id and descricao are left untouched.
  auto st = DataModule_Library->Database1.Handle()->Prepare(
      "SELECT /*PRG #1754*/ R.ID_TIPO_RETENCAO_IRRF, R.DESCRICAO FROM TALVO_FIS.TIPO_RETENCAO_IRRF R"
      "  JOIN TALVO_FIS.TIPO_IMPOSTO_RET_PERMITIDO P ON P.ID_TIPO_RETENCAO_IRRF = R.ID_TIPO_RETENCAO_IRRF"
      " WHERE P.CODIGO_TIPO_IMPOSTO = :TIPO AND R.CODIGO_RETENCAO = :CODIGO");
  st.BindAll({{"TIPO", db::Value(tipo)}, {"CODIGO", codigo}});
  if (!st.Step()) return false;
  id = st.Column(0);
  descricao = st.Column(1);
  return true;
}

const char* const kRetencaoNaoPermitida =
    "Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o cadastro de Tipo Imposto!";

}  // namespace

// A hidden panel means the type takes no code, so nothing is demanded then. Otherwise an empty,
// zero or negative code is refused before the database is asked.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit5Exit(ui::Component*) {
  if (!MainTable || !Editando() || !PanelCodigoRetencao->Visible()) return;
  db::DataSet& t = *MainTable;
  if (Num(t.FieldByName("CODIGO_RETENCAO")) <= 0) {
    ui::MessageDlg("Atenção! Código Retenção não localizado. Por favor verifique.", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  db::Value id, descricao;
  if (!RetencaoPermitida(Num(t.FieldByName("CODIGO_TIPO_IMPOSTO")), t.FieldByName("CODIGO_RETENCAO").Value(), id,
                         descricao)) {
    ui::MessageDlg(kRetencaoNaoPermitida, ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  t.FieldByName("DESCRICAO_CODIGO_RETENCAO").SetValue(descricao);
  DBTextRetencao->Refresh();
  FocaSePuder(DBEdit1);
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_CodigoRetencaoClick(ui::Component*) {
  if (!MainTable || !b_CodigoRetencao->Enabled()) return;
  if (!F_PesquisaGlobal) F_PesquisaGlobal = GetApplication()->CreateForm<TF_PesquisaGlobal>();
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(
      "SELECT /*PRG #1754*/ R.CODIGO_RETENCAO \"Código Retenção\", R.DESCRICAO \"Descrição\""
      "  FROM TALVO_FIS.TIPO_RETENCAO_IRRF R"
      "  JOIN TALVO_FIS.TIPO_IMPOSTO_RET_PERMITIDO P ON P.ID_TIPO_RETENCAO_IRRF = R.ID_TIPO_RETENCAO_IRRF"
      " WHERE P.CODIGO_TIPO_IMPOSTO = :TIPO ORDER BY R.CODIGO_RETENCAO");
  // Limits the list to codes linked to the line's current type; an empty type is sent as 0.
  F_PesquisaGlobal->Query.ParamByName("TIPO").SetValue(db::Value(Num(MainTable->FieldByName("CODIGO_TIPO_IMPOSTO"))));
  F_PesquisaGlobal->ResultField = 1;
  F_PesquisaGlobal->WordSearch = false;
  const db::Value codigo = F_PesquisaGlobal->Open();
  if (codigo.IsNull()) return;
  if (!Editando()) MainTable->Edit();
  MainTable->FieldByName("CODIGO_RETENCAO").SetValue(codigo);
  DBEdit5->Refresh();
  DBEdit5Exit(DBEdit5);
}

// Writes to the dataset without checking its state, so callers must first make sure that MainTable
// exists and is being edited.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::Recalcula() {
  db::DataSet& t = *MainTable;
  const double aliquota = Num(t.FieldByName("ALIQUOTA"));
  // Base 1234.56 at 1.5 gives 18.5184, stored as 18.52. With a zero or empty rate, or with the
  // value released, the amount already in the field stays.
  if (aliquota != 0 && !chkLiberadoImposto->Checked())
    t.FieldByName("IMPOSTO_CREDITADO").SetAsFloat(ArredondaDecimais(2, aliquota / 100 * Num(t.FieldByName("BASE_CALCULO"))));
  DBEdit3->Refresh();
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit1Exit(ui::Component*) {
  if (!MainTable || !Editando()) return;
  baseCalculo_New = Num(MainTable->FieldByName("BASE_CALCULO"));
  // The tick has to go before Recalcula, which tests it. If a released line goes from base 1000 to
  // 1200 at 2%, the tick is cleared and the value becomes 24.00; leaving the edit with 1000
  // unchanged keeps the tick and the typed value.
  if (baseCalculo_New != baseCalculo_Old) chkLiberadoImposto->SetChecked(false);
  Recalcula();
  baseCalculo_Old = baseCalculo_New;
}

// Also called when the check box is cleared, which is how the calculated value replaces a typed
// one.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit2Exit(ui::Component*) {
  if (!MainTable || !Editando()) return;
  aliquota_New = Num(MainTable->FieldByName("ALIQUOTA"));
  if (aliquota_New != aliquota_Old) chkLiberadoImposto->SetChecked(false);
  Recalcula();
  aliquota_Old = aliquota_New;
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::chkLiberadoImpostoClick(ui::Component*) {
  if (!MainTable || !Editando()) return;
  const bool liberado = chkLiberadoImposto->Checked();
  db::Field& f = MainTable->FieldByName("LIBERADO_IMPOSTO_CREDITADO");
  // The field is set here to match the box, and written only on a difference so that a call from
  // the form's show does not alter an unchanged line.
  if (Num(f) != (liberado ? 1 : 0)) f.SetAsFloat(liberado ? 1 : 0);
  DBEdit3->SetReadOnly(!liberado);
  ui::ApplyEditColor(DBEdit3->Widget(), !liberado);
  // Releasing sends the user to the value to type it; withdrawing the release recalculates through
  // the rate's exit.
  if (liberado)
    FocaSePuder(DBEdit3);
  else
    DBEdit2Exit(DBEdit2);
}
