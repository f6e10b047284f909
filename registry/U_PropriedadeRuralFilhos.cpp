/*
 * Builds the five dialogs that edit one row of a property's child lists, and the
 * code-with-description field they share. A constructor lays out the controls; Liga must then be
 * called with the row's query before the plain edits show anything, because it hands the query to
 * DS and binds them by column name. Coded fields differ: Monta binds both code and description to
 * DS during construction. From then on, leaving such an edit, or choosing a row in its search,
 * looks the description up in the database and writes it into the same row. The lease dialog also
 * derives its due date from the number of months.
 */
#include "registry/U_PropriedadeRuralFilhos.h"

#include <QKeyEvent>

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"

namespace propriedade_rural {

namespace {
// What is needed to look one kind of code up: the table and key column for the description query,
// the full SELECT for the search window, and the button's hint. The strings are literals, so the
// pointers stay valid for the whole run.
struct Fonte {
  const char* tabela;
  const char* chave;
  const char* pesquisa;
  const char* dica;
};
// The enum's numeric value is the index, so the rows must stand in the order of Cadastro's values.
// A new value needs its row at the same position, or codes would be looked up in another table.
const Fonte& FonteDe(Cadastro c) {
  static const Fonte fontes[] = {
      {"TALVO_AGR.CULTURA", "CODIGO_CULTURA",
       "SELECT descricao \"Descrição\",        codigo_cultura \"Cultura\"   FROM TALVO_AGR.CULTURA ", "Pesquisa Cultura"},
      {"TALVO_AGR.VARIEDADE", "CODIGO_VARIEDADE",
       "SELECT descricao \"Descrição\",        codigo_variedade \"Variedade\"   FROM TALVO_AGR.VARIEDADE ",
       "Pesquisa Variedade"},
      {"TALVO_MAT.UNIDADE_MEDIDA", "CODIGO_UNIDADE_MEDIDA",
       "SELECT descricao \"Descrição Unidade Medida\",        codigo_unidade_medida \"Unidade Medida\"   FROM "
       "TALVO_MAT.UNIDADE_MEDIDA ",
       "Pesquisa Unidade de Medida"}};
  return fontes[static_cast<int>(c)];
}
}  // namespace

// Returns the description for a code, or a null Value. A null or empty code returns at once,
// without a trip to the database.
db::Value Descricao(Cadastro c, const db::Value& codigo) {
  if (codigo.IsNull() || codigo.AsString().empty()) return db::Value();
  const Fonte& f = FonteDe(c);
  // MAX without GROUP BY gives one row even when no record matches, so an unknown code yields null
  // instead of an empty result. Only the table and column names from the fixed list are joined
  // into the text; the code itself travels as a parameter.
  return DataModule_Library->Database1.Session().QueryValue(
      std::string("SELECT MAX(DESCRICAO) FROM ") + f.tabela + " WHERE " + f.chave + " = :C", {{"C", codigo}});
}

// Builds the edit, its search (button and F3) and the description it fills.
CodigoDescrito Monta(ui::Form& dono, QWidget* pai, db::DataSource* ds, const std::string& nome, const char* campo,
                     const char* campoDescricao, Cadastro c, int x, int y) {
  // The caller's DS may still have no dataset here, since the dialogs call this from their
  // constructors. That is why the handlers below ask ds for its dataset each time they run and
  // give up when there is none.
  CodigoDescrito r;
  r.edit = new ui::DBEdit(&dono, "edt" + nome, pai);
  r.edit->SetBounds(x, y, 70, 21);
  r.edit->SetField(ui::BindField(ds, campo));
  r.botao = new ui::SpeedButton(&dono, "b_" + nome, pai);
  r.botao->SetCaption("...");
  r.botao->SetHint(FonteDe(c).dica);
  r.botao->SetBounds(x + 72, y, 22, 21);
  r.descricao = new ui::DBText(&dono, "lbDesc" + nome, pai);
  r.descricao->SetBounds(x + 100, y + 4, 220, 14);
  r.descricao->SetField(ui::BindField(ds, campoDescricao));
  // Owned copies for the handlers, which outlive this call and so should not depend on the
  // caller's char pointers.
  std::string campoS = campo, descS = campoDescricao;
  // Refreshes the description after the code changes. Outside Edit and Insert it does nothing, so
  // merely tabbing through a row that is being browsed neither queries nor writes.
  auto saida = [ds, campoS, descS, c](ui::Component*) {
    db::DataSet* q = ds->GetDataSet();
    if (!q) return;
    const auto s = q->State();
    if (s != db::DataSetState::Edit && s != db::DataSetState::Insert) return;
    // An empty or unknown code clears the description, so no stale text from the previous code
    // remains. The code itself is kept and no message is shown.
    q->FieldByName(descS).SetValue(Descricao(c, q->FieldByName(campoS).Value()));
  };
  r.edit->OnExit = saida;
  // r is a local returned by value, so the handlers capture the control pointers and not r, which
  // would be gone when they run.
  ui::DBEdit* edit = r.edit;
  ui::Form* f = &dono;
  r.botao->OnClick = [f, ds, campoS, c, edit, saida](ui::Component*) {
    db::DataSet* q = ds->GetDataSet();
    if (!q) return;
    const db::Value v = PesquisaGlobal5(f->GetApplication()).Open(FonteDe(c).pesquisa, 2, 1, 1, pgSingle, "");
    // A null result means nothing was chosen: code and description stay as they were, and the row
    // is not put into edit.
    if (v.IsNull()) return;
    // Must come before the writes: the code is set on a row in edit, and saida would skip the
    // description if the state were still Browse.
    if (q->State() == db::DataSetState::Browse) q->Edit();
    q->FieldByName(campoS).SetValue(v);
    // Called directly so that the description follows the choice at once, without waiting for the
    // user to leave the edit.
    saida(edit);
  };
  ui::SpeedButton* botao = r.botao;
  // F3 runs the button's own OnClick, so key and button share one search path. The key is zeroed
  // first to mark it as handled.
  r.edit->OnKeyDown = [&dono, botao](ui::Component*, int& key, int) {
    if (key != Qt::Key_F3) return;
    key = 0;
    ui::Dispatch(&dono, [botao] { botao->OnClick(botao); });
  };
  return r;
}

}  // namespace propriedade_rural

using propriedade_rural::Cadastro;
using propriedade_rural::Monta;

namespace {
// The panel fills the form's client area and is the parent of the dialog's controls, so their
// coordinates count from its top left corner.
ui::Panel* Corpo(ui::Form* f) {
  auto* corpo = new ui::Panel(f, "pnlCorpo", f);
  corpo->SetAlign(ui::Align::Client);
  return corpo;
}
// The height is fixed. Pass a smaller w where another control stands to the right on the same
// line, as the default width would reach over it.
ui::Label* Rotulo(ui::Form* f, QWidget* pai, const std::string& nome, const std::string& texto, int x, int y,
                  int w = 160) {
  auto* l = new ui::Label(f, nome, pai);
  l->SetCaption(texto);
  l->SetBounds(x, y, w, 14);
  return l;
}
// Leaves the edit unbound; the dialog's Liga gives it its field.
ui::DBEdit* Campo(ui::Form* f, QWidget* pai, const std::string& nome, int x, int y, int w) {
  auto* e = new ui::DBEdit(f, nome, pai);
  e->SetBounds(x, y, w, 21);
  return e;
}
}  // namespace

// --- registration ---------------------------------------------------------------------------

TF_PropriedadeRuralDetalheMatricula::TF_PropriedadeRuralDetalheMatricula(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_PropriedadeRuralDetalheMatricula") {
  // Rows are 46 pixels apart, with each edit 16 below its label: labels at 8, 54 and 100, edits at
  // 24, 70 and 116.
  SetCaption("Detalhes Matrícula");
  SetClientSize(360, 170);
  QWidget* c = Corpo(this);
  Rotulo(this, c, "lbNumero", "Número da Matrícula", 8, 8);
  DBEdit1 = Campo(this, c, "DBEdit1", 8, 24, 200);
  Rotulo(this, c, "lbAreaPlantada", "Área Plantada", 8, 54);
  DBEdit2 = Campo(this, c, "DBEdit2", 8, 70, 120);
  Rotulo(this, c, "lbHectares1", "Hectares", 132, 74, 60);
  Rotulo(this, c, "lbAreaTotal", "Área Total", 8, 100);
  DBEdit3 = Campo(this, c, "DBEdit3", 8, 116, 120);
  Rotulo(this, c, "lbHectares2", "Hectares", 132, 120, 60);
  FirstTabField = DBEdit1;
}

// Calling it again with the same query returns at once and keeps the bindings; another query
// rebinds everything. DS gets the query before the fields are bound through it. The query must
// supply the columns named here.
void TF_PropriedadeRuralDetalheMatricula::Liga(db::Query& q) {
  if (DS.GetDataSet() == &q) return;
  DS.SetDataSet(&q);
  DBEdit1->SetField(ui::BindField(&DS, "NUMERO_MATRICULA"));
  DBEdit2->SetField(ui::BindField(&DS, "AREA_PLANTADA"));
  DBEdit3->SetField(ui::BindField(&DS, "AREA_TOTAL"));
}

// --- partner ------------------------------------------------------------------------------------

TF_PropriedadeRuralSocioDetalhe::TF_PropriedadeRuralSocioDetalhe(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_PropriedadeRuralSocioDetalhe") {
  SetCaption("Propriedade Rural");
  SetClientSize(420, 170);
  QWidget* c = Corpo(this);
  Rotulo(this, c, "lbNome", "Nome", 8, 8);
  DBEdit1 = Campo(this, c, "DBEdit1", 8, 24, 400);
  DBEdit1->SetCharCase(ui::CharCase::Upper);
  Rotulo(this, c, "lbDocumento", "Documento", 8, 54);
  DBEdit2 = Campo(this, c, "DBEdit2", 8, 70, 180);
  Rotulo(this, c, "lbPercentual", "Percentual do Capital", 8, 100);
  DBEdit3 = Campo(this, c, "DBEdit3", 8, 116, 120);
  FirstTabField = DBEdit1;
}

// Same pattern as the registration dialog: repeated calls with one query cost nothing.
void TF_PropriedadeRuralSocioDetalhe::Liga(db::Query& q) {
  if (DS.GetDataSet() == &q) return;
  DS.SetDataSet(&q);
  DBEdit1->SetField(ui::BindField(&DS, "NOME"));
  DBEdit2->SetField(ui::BindField(&DS, "DOCUMENTO"));
  DBEdit3->SetField(ui::BindField(&DS, "PERCENTUAL_CAPITAL"));
}

// --- lease contract -------------------------------------------------------------------------------

TF_PropriedadeRuralDetalheArrendatario::TF_PropriedadeRuralDetalheArrendatario(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_PropriedadeRuralDetalheArrendatario") {
  SetCaption("Detalhes do Arrendatário");
  SetClientSize(440, 250);
  QWidget* c = Corpo(this);
  Rotulo(this, c, "lbNumeroRegistro", "Número do Registro", 8, 8);
  // The edit names do not follow the screen order: DBEdit2 is the registration number at the top
  // and DBEdit1 the months below it. FirstTabField is therefore DBEdit2.
  DBEdit2 = Campo(this, c, "DBEdit2", 8, 24, 200);
  Rotulo(this, c, "lbValidade", "Validade do Contrato", 8, 54);
  DBEdit1 = Campo(this, c, "DBEdit1", 8, 70, 80);
  Rotulo(this, c, "lbMeses", "mês (s)", 92, 74, 60);
  Rotulo(this, c, "lbVencimento", "Vencimento", 170, 54);
  DBDateEdit1 = new ui::DBDateEdit(this, "DBDateEdit1", c);
  DBDateEdit1->SetBounds(170, 70, 120, 21);
  Rotulo(this, c, "lbNome", "Nome", 8, 100);
  DBEdit3 = Campo(this, c, "DBEdit3", 8, 116, 420);
  DBEdit3->SetCharCase(ui::CharCase::Upper);
  Rotulo(this, c, "lbValor", "Valor do Contrato", 8, 146);
  DBEdit4 = Campo(this, c, "DBEdit4", 8, 162, 140);
  FirstTabField = DBEdit2;
  DBEdit1->OnExit = ui::Handler(this, &TF_PropriedadeRuralDetalheArrendatario::DBEdit1Exit);
}

void TF_PropriedadeRuralDetalheArrendatario::Liga(db::Query& q) {
  if (DS.GetDataSet() == &q) return;
  DS.SetDataSet(&q);
  DBEdit1->SetField(ui::BindField(&DS, "VALIDADE_CONTRATO"));
  DBDateEdit1->SetField(ui::BindField(&DS, "DATA_VENCIMENTO"));
  DBEdit2->SetField(ui::BindField(&DS, "NUMERO_REGISTRO"));
  DBEdit3->SetField(ui::BindField(&DS, "NOME_PROPRIETARIO_ARRENDATARIO"));
  DBEdit4->SetField(ui::BindField(&DS, "VALOR_CUSTO_CONTRATO"));
}

// Adds months to a date through a running count of months, with the month taken from zero so that
// division and remainder give year and month back. For 31 January 2024 plus 1: 2024 * 12 + 0 + 1 =
// 24289, which gives year 2024, remainder 1, so February. Day 31 is then cut to 29, the last day
// of that month. The count must not be negative.
db::TDateTime TF_PropriedadeRuralDetalheArrendatario::Vencimento(db::TDateTime hoje, int meses) {
  const db::DateParts p = db::DecodeDateTime(hoje);
  int total = p.year * 12 + (p.month - 1) + meses;
  const int ano = total / 12, mes = total % 12 + 1;
  return db::EncodeDate(ano, mes, std::min(p.day, db::DaysInMonth(ano, mes)));
}

// Works on MainTable, not on DS, and writes only while that row is in Edit or Insert.
void TF_PropriedadeRuralDetalheArrendatario::DBEdit1Exit(ui::Component*) {
  if (!MainTable) return;
  const auto s = MainTable->State();
  if (s != db::DataSetState::Edit && s != db::DataSetState::Insert) return;
  const db::Field& validade = MainTable->FieldByName("VALIDADE_CONTRATO");
  // With no months entered, a due date already in the row is left alone.
  if (validade.IsNull() || validade.AsString().empty()) return;
  // The months count from the moment DataHoraServidor returns, not from a date stored in the
  // contract. Each exit with a value recomputes the date, replacing one typed by hand.
  MainTable->FieldByName("DATA_VENCIMENTO")
      .SetAsDateTime(Vencimento(DataHoraServidor(), static_cast<int>(validade.AsInteger())));
}

// --- crop -------------------------------------------------------------------------------------------

TF_PropriedadeRuralCulturaDetalhe::TF_PropriedadeRuralCulturaDetalhe(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_PropriedadeRuralCulturaDetalhe") {
  SetCaption("Propriedade Rural Cultura");
  SetClientSize(480, 290);
  QWidget* c = Corpo(this);
  Rotulo(this, c, "lbCultura", "Cultura", 8, 8);
  // Crop and variety are independent lookups: the variety search lists the whole table, whatever
  // crop is chosen.
  Cultura = Monta(*this, c, &DS, "Cultura", "CODIGO_CULTURA", "DESCRICAO_CULTURA", Cadastro::Cultura, 8, 24);
  Rotulo(this, c, "lbVariedade", "Variedade", 8, 50);
  Variedade = Monta(*this, c, &DS, "Variedade", "CODIGO_VARIEDADE", "DESCRICAO_VARIEDADE", Cadastro::Variedade, 8, 66);
  rgPeriodo = new ui::DBRadioGroup(this, "rgPeriodo", c);
  rgPeriodo->SetCaption("Período");
  rgPeriodo->SetItems({"Safra", "Safrinha"});
  // Values are the texts stored in SAFRA_SAFRINHA and pair with the items by position. A caption
  // may be reworded, but changing a value would stop existing rows from matching their button.
  rgPeriodo->Values = {"Safra", "Safrinha"};
  rgPeriodo->SetColumns(2);
  rgPeriodo->SetBounds(8, 92, 220, 48);
  Rotulo(this, c, "lbAreaPlantio", "Área Plantio", 8, 142);
  edtAreaPlantio = Campo(this, c, "edtAreaPlantio", 8, 158, 100);
  Rotulo(this, c, "lbUnidadePlantio", "Unidade Plantio", 150, 142);
  // Both units use the same lookup but have their own code and description columns. The name
  // passed in must be unique in the form, since the names of the three controls are built from it.
  UnidadePlantio = Monta(*this, c, &DS, "UnidadePlantio", "UNIDADE_PLANTIO", "DESC_UNIDADE_PLANTIO", Cadastro::Unidade,
                         150, 158);
  Rotulo(this, c, "lbProdutividade", "Produtividade Estimada", 8, 188);
  edtProdutividade = Campo(this, c, "edtProdutividade", 8, 204, 100);
  Rotulo(this, c, "lbUnidadeProdutividade", "Unidade Produtividade", 150, 188);
  UnidadeProdutividade = Monta(*this, c, &DS, "UnidadeProdutividade", "UNIDADE_PRODUTIVIDADE",
                               "DESC_UNIDADE_PRODUTIVIDADE", Cadastro::Unidade, 150, 204);
  FirstTabField = Cultura.edit;
}

// Binds only the period and the two numbers; the four coded fields were bound by Monta in the
// constructor.
void TF_PropriedadeRuralCulturaDetalhe::Liga(db::Query& q) {
  if (DS.GetDataSet() == &q) return;
  DS.SetDataSet(&q);
  rgPeriodo->SetField(ui::BindField(&DS, "SAFRA_SAFRINHA"));
  edtAreaPlantio->SetField(ui::BindField(&DS, "AREA_PLANTIO"));
  edtProdutividade->SetField(ui::BindField(&DS, "PRODUTIVIDADE_ESTIMADA"));
}

// --- plot ---------------------------------------------------------------------------------------------

TF_PropriedadeRuralTalhaoDetalhe::TF_PropriedadeRuralTalhaoDetalhe(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_PropriedadeRuralTalhaoDetalhe") {
  SetCaption("Propriedade Rural Talhão");
  SetClientSize(500, 370);
  QWidget* c = Corpo(this);
  Rotulo(this, c, "lbNome", "Nome", 8, 8);
  edtNome = Campo(this, c, "edtNome", 8, 24, 300);
  edtNome->SetCharCase(ui::CharCase::Upper);
  Rotulo(this, c, "lbArea", "Área", 8, 54);
  edtArea = Campo(this, c, "edtArea", 8, 70, 100);
  Rotulo(this, c, "lbUnidadeArea", "Unidade Área", 120, 54);
  UnidadeArea = Monta(*this, c, &DS, "UnidadeArea", "UNIDADE_AREA", "DESC_UNIDADE_AREA", Cadastro::Unidade, 120, 70);
  Rotulo(this, c, "lbCoordenada", "Coord. Geo Referenciada", 8, 100);
  edtCoordenada = Campo(this, c, "edtCoordenada", 8, 116, 300);
  // The group box is the parent of the controls inside it, so their positions are relative to it:
  // an edit at 70, 20 in a box at 8, 144 appears at 78, 164 on the panel.
  auto* gbCultura = new ui::GroupBox(this, "gbCultura", c);
  gbCultura->SetCaption("Cultura");
  gbCultura->SetBounds(8, 144, 484, 80);
  Rotulo(this, gbCultura, "lbCulturaAnterior", "Anterior", 8, 24, 60);
  CulturaAnterior = Monta(*this, gbCultura, &DS, "CulturaAnterior", "CULTURA_ANTERIOR", "DESC_CULTURA_ANTERIOR",
                          Cadastro::Cultura, 70, 20);
  Rotulo(this, gbCultura, "lbCulturaAtual", "Atual", 8, 50, 60);
  CulturaAtual = Monta(*this, gbCultura, &DS, "CulturaAtual", "CULTURA_ATUAL", "DESC_CULTURA_ATUAL", Cadastro::Cultura,
                       70, 46);
  auto* gbVariedade = new ui::GroupBox(this, "gbVariedade", c);
  gbVariedade->SetCaption("Variedade");
  gbVariedade->SetBounds(8, 230, 484, 80);
  Rotulo(this, gbVariedade, "lbVariedadeAnterior", "Anterior", 8, 24, 60);
  // Previous and current values share one lookup but write to separate column pairs, so filling
  // one never touches the other.
  VariedadeAnterior = Monta(*this, gbVariedade, &DS, "VariedadeAnterior", "VARIEDADE_ANTERIOR",
                            "DESC_VARIEDADE_ANTERIOR", Cadastro::Variedade, 70, 20);
  Rotulo(this, gbVariedade, "lbVariedadeAtual", "Atual", 8, 50, 60);
  VariedadeAtual = Monta(*this, gbVariedade, &DS, "VariedadeAtual", "VARIEDADE_ATUAL", "DESC_VARIEDADE_ATUAL",
                         Cadastro::Variedade, 70, 46);
  FirstTabField = edtNome;
}

// Only name, area and coordinate are bound here. The unit and the four crop and variety fields
// already hang on DS and follow it when the query is set.
void TF_PropriedadeRuralTalhaoDetalhe::Liga(db::Query& q) {
  if (DS.GetDataSet() == &q) return;
  DS.SetDataSet(&q);
  edtNome->SetField(ui::BindField(&DS, "NOME"));
  edtArea->SetField(ui::BindField(&DS, "AREA"));
  edtCoordenada->SetField(ui::BindField(&DS, "COORDENADA_GEO_REFERENCIADA"));
}
