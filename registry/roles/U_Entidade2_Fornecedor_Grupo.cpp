/*
 * Edits a single supplier, family and group row through a cached query whose inserts and updates
 * come from updGrupoFornecedor. A caller first runs PreparaDetalhe, which stores the supplier and
 * the mode and opens the query, and then Executa, which starts an insert or an edit by that mode.
 * The search buttons write into the dataset fields, and the data-change event refreshes the name
 * labels and the save button from them. Saving goes through GravaGrupoFornecedor, which turns a
 * database error into a message and otherwise passes the saved codes to the supplier screen's
 * grid.
 */
#include "registry/roles/U_Entidade2_Fornecedor_Grupo.h"

#include <string>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/DbError.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/roles/U_Entidade2_Fornecedor.h"

TF_Entidade2_Fornecedor_Grupo* F_Entidade2_Fornecedor_Grupo = nullptr;

namespace {
// NULL and empty text both count as no code, so callers need a single test before a lookup.
bool Vazio(const db::Value& v) { return v.IsNull() || v.AsString().empty(); }
}  // namespace

TF_Entidade2_Fornecedor_Grupo::TF_Entidade2_Fornecedor_Grupo(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Entidade2_Fornecedor_Grupo") {
  SetCaption("Família/Grupo");
  SetClientSize(460, 150);
  qryGrupoFornecedor.SetDatabase(&DataModule_Library->Database1);
  qryGrupoFornecedor.SetCachedUpdates(true);
  qryGrupoFornecedor.SetUpdateObject(&updGrupoFornecedor);
  // Filters on all three codes, so the dialog opens the line being changed and not the supplier's
  // whole list.
  qryGrupoFornecedor.SQL().SetText(
      "SELECT /*PRG # 4371*/ CODIGO_FORNECEDOR, CODIGO_FAMILIA, CODIGO_GRUPO FROM TALVO_MAT.GRUPO_FORNECEDOR"
      " WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND CODIGO_FAMILIA = :CODIGO_FAMILIA AND CODIGO_GRUPO = :CODIGO_GRUPO");
  updGrupoFornecedor.InsertSQL.SetText(
      "INSERT INTO TALVO_MAT.GRUPO_FORNECEDOR (CODIGO_FORNECEDOR, CODIGO_FAMILIA, CODIGO_GRUPO)"
      " VALUES (:CODIGO_FORNECEDOR, :CODIGO_FAMILIA, :CODIGO_GRUPO)");
  // The OLD_ parameters carry the codes as they were read, because the columns being changed are
  // also the ones that locate the row. Moving a line from family 3, group 7 to group 9 sets 9
  // where the group is still 7. The supplier is not in the SET list, so an edit cannot move a line
  // to another supplier.
  updGrupoFornecedor.ModifySQL.SetText(
      "UPDATE TALVO_MAT.GRUPO_FORNECEDOR SET CODIGO_FAMILIA = :CODIGO_FAMILIA, CODIGO_GRUPO = :CODIGO_GRUPO"
      " WHERE CODIGO_FORNECEDOR = :OLD_CODIGO_FORNECEDOR AND CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA"
      " AND CODIGO_GRUPO = :OLD_CODIGO_GRUPO");
  // Runs on each open and lifts the required flag from every field, so the flag does not hold back
  // a row with an empty code.
  qryGrupoFornecedor.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };
  // Reads fornecedor_ when the insert happens, not when the handler is set, so the new row gets
  // the supplier of the latest PreparaDetalhe. The dialog has no input for that code.
  qryGrupoFornecedor.AfterInsert = [this](db::DataSet& ds) { ds.FieldByName("CODIGO_FORNECEDOR").SetValue(fornecedor_); };

  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  // Builds one input row and hands the created controls back through the reference parameters. All
  // positions derive from y: with y = 52 the edit and button sit at 68 and the name label at 72.
  auto linha = [&](const char* rotulo, const char* nomeEdit, const char* campo, const char* nomeBotao,
                   const char* nomeRotulo, int y, ui::DBEdit*& e, ui::SpeedButton*& b, ui::Label*& l) {
    new ui::Label(this, std::string("lb") + nomeEdit, corpo, rotulo, {8, y, 100, 14});
    e = new ui::DBEdit(this, nomeEdit, corpo);
    e->SetBounds(8, y + 16, 70, 21);
    e->SetField(ui::BindField(&dsGrupoFornecedor, campo));
    b = new ui::SpeedButton(this, nomeBotao, corpo);
    b->SetCaption("...");
    b->SetHint("Pesquisar (F3)");
    b->SetBounds(80, y + 16, 23, 21);
    l = new ui::Label(this, nomeRotulo, corpo, "", {110, y + 20, 340, 14});
  };
  linha("Família", "dbeFamilia", "CODIGO_FAMILIA", "sbFamilia", "lbNomeFamilia", 8, dbeFamilia, sbFamilia, lbFamilia);
  linha("Grupo", "dbeGrupo", "CODIGO_GRUPO", "sbGrupo", "lbNomeGrupo", 52, dbeGrupo, sbGrupo, lbGrupo);
  FirstTabField = dbeFamilia;
  sbFamilia->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor_Grupo::sbFamiliaClick);
  sbGrupo->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor_Grupo::sbGrupoClick);
  dbeFamilia->OnExit = ui::Handler(this, &TF_Entidade2_Fornecedor_Grupo::dbeFamiliaExit);
  dbeGrupo->OnExit = ui::Handler(this, &TF_Entidade2_Fornecedor_Grupo::dbeGrupoExit);
  for (auto [e, b] : {std::pair{dbeFamilia, sbFamilia}, std::pair{dbeGrupo, sbGrupo}}) {
    // The handler outlives the loop, so it captures its own copy of the button pointer. Setting
    // key to 0 marks F3 as handled.
    ui::SpeedButton* botao = b;
    e->OnKeyDown = [botao](ui::Component*, int& key, int) {
      if (key != Qt::Key_F3) return;
      key = 0;
      botao->Click();
    };
  }
  // Reuses the exit handlers so the labels also follow values that arrive by opening the query or
  // by a search. Both run each time because the group's name depends on the family as well.
  dsGrupoFornecedor.OnDataChange = [this](db::DataSource&, db::Field*) {
    dbeFamiliaExit(dbeFamilia);
    dbeGrupoExit(dbeGrupo);
    B_Grava->SetEnabled(Editando());
  };
  dsGrupoFornecedor.OnStateChange = [this](db::DataSource&) { B_Grava->SetEnabled(Editando()); };
  // Keeps the handler the base class installed and runs it first, since it may set the action to
  // None. In that case the dialog stays up and the query must remain open with its row.
  OnClose = [this, fechaBase = OnClose](ui::Component* s, ui::CloseAction& a) {
    if (fechaBase) fechaBase(s, a);
    if (a != ui::CloseAction::None) qryGrupoFornecedor.Close();
  };
  F_Entidade2_Fornecedor_Grupo = this;
}

TF_Entidade2_Fornecedor_Grupo::~TF_Entidade2_Fornecedor_Grupo() {
  // Clears the global only while it still points here; if another dialog was built meanwhile, the
  // global belongs to that one.
  if (F_Entidade2_Fornecedor_Grupo == this) F_Entidade2_Fornecedor_Grupo = nullptr;
}

bool TF_Entidade2_Fornecedor_Grupo::Editando() const {
  const auto s = qryGrupoFornecedor.State();
  return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

void TF_Entidade2_Fornecedor_Grupo::PreparaDetalhe(const db::Value& CFornec, const db::Value& CFamilia,
                                                   const db::Value& CGrupo, bool Insere) {
  // Both members are set before the dataset is touched: AfterInsert needs fornecedor_ and Executa
  // needs insere_. The query is opened for a new line too, because a row can be inserted only into
  // an open dataset.
  fornecedor_ = CFornec;
  insere_ = Insere;
  qryGrupoFornecedor.Close();
  qryGrupoFornecedor.ParamByName("CODIGO_FORNECEDOR").SetValue(CFornec);
  qryGrupoFornecedor.ParamByName("CODIGO_FAMILIA").SetValue(CFamilia);
  qryGrupoFornecedor.ParamByName("CODIGO_GRUPO").SetValue(CGrupo);
  qryGrupoFornecedor.Open();
}

void TF_Entidade2_Fornecedor_Grupo::Executa() {
  if (insere_)
    NovoRegistro(qryGrupoFornecedor);
  else
    AlteraRegistro(qryGrupoFornecedor);
}

void TF_Entidade2_Fornecedor_Grupo::Grava() { GravaGrupoFornecedor(); }

bool TF_Entidade2_Fornecedor_Grupo::GravaGrupoFornecedor() {
  try {
    GravaRegistro(true);
  } catch (const db::DbError& e) {
    // The constraint name inside the error text picks the friendly message for a duplicate line;
    // other errors are shown in the database's own words.
    const std::string m = e.what();
    GetApplication()->MessageBox(m.find("TALVO_MAT.MAT0148_0005") != std::string::npos
                                     ? "Esta família e este grupo de materiais já estão cadastrados."
                                     : m,
                                 "Mensagem", ui::MB_OK | ui::MB_ICONWARNING);
    // Replaces the database error, already shown, with a silent abort, so the grid update below is
    // skipped and callers do not go on as if the line were saved.
    throw ui::EAbort();
  }
  // The supplier screen may not exist, so the saved line is announced only when it does.
  if (F_Entidade2_Fornecedor)
    F_Entidade2_Fornecedor->AtualizaGridFamiliaGrupo(qryGrupoFornecedor.FieldByName("CODIGO_FORNECEDOR").Value(),
                                                     qryGrupoFornecedor.FieldByName("CODIGO_FAMILIA").Value(),
                                                     qryGrupoFornecedor.FieldByName("CODIGO_GRUPO").Value());
  return true;
}

void TF_Entidade2_Fornecedor_Grupo::sbFamiliaClick(ui::Component*) {
  const db::Value v = registro::PesquisaPalavra(
      *this, "SELECT /*PRG # 4371*/ Nome \"Familia\", Codigo_Familia \"Código\" FROM TALVO_MAT.Familia ORDER BY Nome", 2,
      false);
  if (v.IsNull()) return;
  // A field can be assigned only in edit or insert state. The check leaves a row being inserted as
  // it is and starts an edit only from browsing.
  if (!Editando()) qryGrupoFornecedor.Edit();
  qryGrupoFornecedor.FieldByName("CODIGO_FAMILIA").SetValue(v);
  dbeFamiliaExit(dbeFamilia);
}

void TF_Entidade2_Fornecedor_Grupo::sbGrupoClick(ui::Component*) {
  // Tests the stored field and the text on screen, as the two can differ while the user is typing;
  // either one empty stops the search, which lists groups of one family.
  if (Vazio(qryGrupoFornecedor.FieldByName("CODIGO_FAMILIA").Value()) || Vazio(db::Value(dbeFamilia->Text()))) {
    GetApplication()->MessageBox("O código da família não é válido.", "Mensagem", ui::MB_OK | ui::MB_ICONINFORMATION);
    if (dbeFamilia->CanFocus()) dbeFamilia->SetFocus();
    return;
  }
  // Going through an integer gives plain digits for the SQL text, so 12.0 becomes "12" with no
  // decimal part.
  const std::string familia =
      std::to_string(static_cast<int64_t>(qryGrupoFornecedor.FieldByName("CODIGO_FAMILIA").AsFloat()));
  const db::Value v = registro::PesquisaPalavra(*this,
                                                "SELECT /*PRG # 4371*/ Nome \"Grupo\", Codigo_Grupo \"Código\""
                                                " FROM TALVO_MAT.Grupo WHERE Codigo_Familia = " +
                                                    familia + " AND (Nome LIKE :wordsearch) ORDER BY Nome",
                                                2);
  if (v.IsNull()) return;
  if (!Editando()) qryGrupoFornecedor.Edit();
  qryGrupoFornecedor.FieldByName("CODIGO_GRUPO").SetValue(v);
  dbeGrupoExit(dbeGrupo);
}

void TF_Entidade2_Fornecedor_Grupo::dbeFamiliaExit(ui::Component*) {
  // The data-change event can call this with the query closed; the label then keeps its last text.
  if (!qryGrupoFornecedor.Active()) return;
  const db::Value f = qryGrupoFornecedor.FieldByName("CODIGO_FAMILIA").Value();
  // An empty code skips the lookup, and a code with no match returns NULL; both leave the label
  // blank.
  const db::Value nome = Vazio(f) ? db::Value() : BuscaCampo("TALVO_MAT.FAMILIA", "NOME", "CODIGO_FAMILIA", f);
  lbFamilia->SetCaption(nome.IsNull() ? "" : nome.AsString());
}

void TF_Entidade2_Fornecedor_Grupo::dbeGrupoExit(ui::Component*) {
  if (!qryGrupoFornecedor.Active()) return;
  const db::Value f = qryGrupoFornecedor.FieldByName("CODIGO_FAMILIA").Value();
  const db::Value g = qryGrupoFornecedor.FieldByName("CODIGO_GRUPO").Value();
  db::Value nome;
  // The group is looked up inside its family, so both codes are needed: group 5 of family 12
  // searches CODIGO_GRUPO 5 with "codigo_familia = 12".
  if (!Vazio(f) && !Vazio(g))
    nome = BuscaCampo("TALVO_MAT.GRUPO", "NOME", "CODIGO_GRUPO", g,
                      "codigo_familia = " + std::to_string(static_cast<int64_t>(f.AsFloat())));
  lbGrupo->SetCaption(nome.IsNull() ? "" : nome.AsString());
}
