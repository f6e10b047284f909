/*
 * Keeps the table of units of measure: a list form shows the units and a dialog, created and owned
 * by the list, edits one of them. Both work on the same query, Query1, so the dialog holds no copy
 * of the row; Liga binds its controls to that query. The list's buttons hand the query to the
 * dialog, and a post passes through Query1BeforePost, which may stop it. The link to a CT-e unit
 * is guarded twice: the dialog checks that the code exists, the post that no other unit has it.
 */
#include "registry/roles/U_Unidade_Medida.h"

#include <QString>

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

TF_Unidade_Medida* F_Unidade_Medida = nullptr;
// Set by the list's constructor and cleared by whichever destructor runs first, so it doesn't
// outlive the dialog.
TF_Unidade_Medida_Detalhe* F_Unidade_Medida_Detalhe = nullptr;

namespace {
// A text of blanks alone counts as empty, just like a null.
bool Vazio(const db::Field& f) { return f.IsNull() || QString::fromStdString(f.AsString()).trimmed().isEmpty(); }
}  // namespace

TF_Unidade_Medida::TF_Unidade_Medida(ui::Component* owner) : TF_EntryGrid2(owner, "F_Unidade_Medida") {
  SetCaption("Unidade de Medida");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(560, 420);
  Query1.SetDatabase(&DataModule_Library->Database1);
  // Changes are held in the cache and written through the three statements of UpdateSQL1, which is
  // needed because the query joins a second table.
  Query1.SetCachedUpdates(true);
  Query1.SetUpdateObject(&UpdateSQL1);
  // The left join keeps units without a CT-e unit in the list. DESCRICAO_UNIDADE_CTE is there for
  // display and appears in none of the writing statements.
  Query1.SQL().SetText(
      "SELECT U.CODIGO_UNIDADE_MEDIDA, U.DESCRICAO, U.FATOR, U.UNIDADE_MEDIDA_CTE, C.DESCRICAO DESCRICAO_UNIDADE_CTE"
      " FROM TALVO_MAT.UNIDADE_MEDIDA U"
      " LEFT JOIN TALVO_FIS.V_CTE_UNIDADE_MEDIDA C ON C.CODIGO_UNIDADE_MEDIDA = U.UNIDADE_MEDIDA_CTE"
      " ORDER BY U.CODIGO_UNIDADE_MEDIDA");
  UpdateSQL1.InsertSQL.SetText(
      "INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO, FATOR, UNIDADE_MEDIDA_CTE)"
      " VALUES (:CODIGO_UNIDADE_MEDIDA, :DESCRICAO, :FATOR, :UNIDADE_MEDIDA_CTE)");
  // The code may change: the row is found by the code it had.
  UpdateSQL1.ModifySQL.SetText(
      "UPDATE TALVO_MAT.UNIDADE_MEDIDA SET CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA, DESCRICAO = :DESCRICAO,"
      " FATOR = :FATOR, UNIDADE_MEDIDA_CTE = :UNIDADE_MEDIDA_CTE WHERE CODIGO_UNIDADE_MEDIDA = :OLD_CODIGO_UNIDADE_MEDIDA");
  UpdateSQL1.DeleteSQL.SetText("DELETE FROM TALVO_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = :OLD_CODIGO_UNIDADE_MEDIDA");
  Query1.OnNewRecord = [this](db::DataSet& ds) { Query1NewRecord(ds); };
  Query1.BeforePost = [this](db::DataSet& ds) { Query1BeforePost(ds); };
  // Done after each open, as FormShow closes and reopens the query. With the marks off, the
  // dataset itself doesn't refuse a post because of an empty field.
  Query1.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };

  DBGrid1 = new ui::GridTableView(this, "DBGrid1", this);
  DBGrid1->SetAlign(ui::Align::Client);
  DBGrid1->SetReadOnly(true);
  for (auto [campo, titulo, largura] : {std::tuple{"CODIGO_UNIDADE_MEDIDA", "Sigla", 80},
                                        std::tuple{"DESCRICAO", "Descrição", 360}}) {
    auto* c = new ui::GridColumn(this, std::string("DBGrid1") + campo, DBGrid1, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
  }
  DBGrid1->SetDataSource(&DataSource1);
  cxGridTV = DBGrid1;
  MainTable = &Query1;
  B_Print->SetEnabled(true);
  // One dialog is created with the list and serves new, change and delete alike. It is bound to
  // Query1 here, before it can be shown.
  Detalhe = ui::Form::Create<TF_Unidade_Medida_Detalhe>(this);
  F_Unidade_Medida_Detalhe = Detalhe;
  Detalhe->Liga(Query1);
  OnShow = ui::Handler(this, &TF_Unidade_Medida::FormShow);
  B_Novo->OnClick = ui::Handler(this, &TF_Unidade_Medida::B_NovoClick);
  B_Altera->OnClick = ui::Handler(this, &TF_Unidade_Medida::B_AlteraClick);
  B_Exclui->OnClick = ui::Handler(this, &TF_Unidade_Medida::B_ExcluiClick);
  // A double click takes the same way as the change button, including its test for an empty list.
  DBGrid1->OnDblClick = [this](ui::Component*) { B_AlteraClick(B_Altera); };
  DBGrid1->OnTitleClick = [this](ui::GridView*, ui::GridColumn* c) {
    ui::Dispatch(this, [this, c] { OnCliqueTitulo(c); });
  };
}

// The detail dialog goes with the list that owns it.
TF_Unidade_Medida::~TF_Unidade_Medida() {
  // The pointers are cleared only if they still point to this list and its dialog, so closing one
  // list doesn't cut off another that has since taken the global.
  if (F_Unidade_Medida_Detalhe == Detalhe) F_Unidade_Medida_Detalhe = nullptr;
  if (F_Unidade_Medida == this) F_Unidade_Medida = nullptr;
}

void TF_Unidade_Medida::FormShow(ui::Component* sender) {
  TF_EntryGrid2::FormShow(sender);
  // Closing first forces a fresh read, so the list shows the table's current rows each time the
  // form is shown.
  Query1.Close();
  Query1.Open();
}

void TF_Unidade_Medida::B_NovoClick(ui::Component*) { Detalhe->NovoRegistro(Query1); }

void TF_Unidade_Medida::B_AlteraClick(ui::Component* sender) {
  TF_EntryGrid2::B_AlteraClick(sender);
  // Without a row there is nothing to change, so the dialog stays closed; deletion has the same
  // test.
  if (!Query1.Active() || Query1.IsEmpty()) return;
  Detalhe->AlteraRegistro(Query1);
}

void TF_Unidade_Medida::B_ExcluiClick(ui::Component* sender) {
  TF_EntryGrid2::B_ExcluiClick(sender);
  if (!Query1.Active() || Query1.IsEmpty()) return;
  Detalhe->ExcluiRegistro(Query1);
}

// New units start as "D", which the dialog's radio group shows as "Decimal".
void TF_Unidade_Medida::Query1NewRecord(db::DataSet& ds) { ds.FieldByName("FATOR").SetAsString("D"); }

void TF_Unidade_Medida::Query1BeforePost(db::DataSet& ds) {
  db::Field& codigo = ds.FieldByName("CODIGO_UNIDADE_MEDIDA");
  // The code is put in upper case before it is compared below, so that the comparison uses the
  // form that will be stored.
  codigo.SetAsString(QString::fromStdString(codigo.AsString()).toUpper().toStdString());
  // Units without a CT-e unit may be as many as needed; the one-to-one rule applies once a link is
  // filled.
  if (Vazio(ds.FieldByName("UNIDADE_MEDIDA_CTE"))) return;
  auto q = DataModule_Library->Database1.Session().Prepare(
      "SELECT CODIGO_UNIDADE_MEDIDA, DESCRICAO FROM TALVO_MAT.UNIDADE_MEDIDA WHERE UNIDADE_MEDIDA_CTE = :CTE"
      " AND CODIGO_UNIDADE_MEDIDA <> :CODIGO ORDER BY CODIGO_UNIDADE_MEDIDA");
  q.Bind("CTE", ds.FieldByName("UNIDADE_MEDIDA_CTE").AsString());
  // The unit's stored code: a unit whose code is being changed is not "another" unit.
  const db::Field& antigo = ds.FieldByName("CODIGO_UNIDADE_MEDIDA");
  // If "KG" is being renamed to "KGM", the table still has "KG" holding the link. Excluding "KGM"
  // would find the unit itself and refuse it, so the old code is excluded. A new unit has no old
  // code and uses the typed one.
  q.Bind("CODIGO", ds.State() == db::DataSetState::Edit && !antigo.OldValue().IsNull() ? antigo.OldValue().AsString()
                                                                                         : codigo.AsString());
  if (!q.Step()) return;
  ui::MessageDlg("Operação Não Permitida! A Unidade de Medida \"" + q.Column(0).AsString() + "-" + q.Column(1).AsString() +
                     "\" já está vinculada a esta Unidade de Medida CTe.\r\n"
                     "Somente é permitido vincular a Unidade de Medida de CTe a apenas uma Unidade de Medida!",
                 ui::mtWarning, ui::mbOK);
  // Raises the silent exception that ends the post, so the change isn't stored; the message above
  // has already told the user why.
  ui::Abort();
}

// --- detail ------------------------------------------------------------------------------------

TF_Unidade_Medida_Detalhe::TF_Unidade_Medida_Detalhe(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Unidade_Medida_Detalhe") {
  SetCaption("Detalhe de Unidade de Medida");
  SetClientSize(480, 210);
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  auto rotulo = [&](const char* nome, const char* texto, int x, int y, int w = 120) {
    new ui::Label(this, nome, corpo, texto, {x, y, w, 14});
  };
  rotulo("lbSigla", "Sigla", 8, 8);
  dbeSigla = new ui::DBEdit(this, "dbeSigla", corpo);
  dbeSigla->SetBounds(8, 24, 80, 21);
  dbeSigla->SetCharCase(ui::CharCase::Upper);
  dbeSigla->SetMaxLength(6);
  rotulo("lbDescricao", "Descrição", 96, 8);
  dbeDescricao = new ui::DBEdit(this, "dbeDescricao", corpo);
  dbeDescricao->SetBounds(96, 24, 376, 21);
  rgFator = new ui::DBRadioGroup(this, "rgFator", corpo);
  rgFator->SetCaption("Fator");
  rgFator->SetItems({"Inteiro", "Decimal"});
  // Parallel to the captions: "Inteiro" stores "I" and "Decimal" stores "D".
  rgFator->Values = {"I", "D"};
  rgFator->SetColumns(2);
  rgFator->SetBounds(8, 54, 220, 50);
  rotulo("lbUnidadeCTe", "Unidade Medida CTe", 8, 106, 160);
  dbeUnidadeCTe = new ui::DBEdit(this, "dbeUnidadeCTe", corpo);
  dbeUnidadeCTe->SetBounds(8, 122, 60, 21);
  dbeUnidadeCTe->SetMaxLength(2);
  sbPesquisaUnidadeCTe = new ui::SpeedButton(this, "sbPesquisaUnidadeCTe", corpo);
  sbPesquisaUnidadeCTe->SetCaption("...");
  sbPesquisaUnidadeCTe->SetBounds(70, 122, 22, 21);
  lbDescricaoUnidadeCTe = new ui::DBText(this, "lbDescricaoUnidadeCTe", corpo);
  lbDescricaoUnidadeCTe->SetBounds(98, 126, 300, 14);
  // The data binding is left to Liga, because the query belongs to the list and isn't known here.
  FirstTabField = dbeSigla;
  sbPesquisaUnidadeCTe->OnClick = ui::Handler(this, &TF_Unidade_Medida_Detalhe::sbPesquisaUnidadeCTeClick);
  dbeUnidadeCTe->OnExit = ui::Handler(this, &TF_Unidade_Medida_Detalhe::dbeUnidadeCTeExit);
  // F3 does the same as the search button, and does nothing while that button is disabled.
  dbeUnidadeCTe->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && sbPesquisaUnidadeCTe->Enabled()) sbPesquisaUnidadeCTe->Click();
  };
}

TF_Unidade_Medida_Detalhe::~TF_Unidade_Medida_Detalhe() {
  if (F_Unidade_Medida_Detalhe == this) F_Unidade_Medida_Detalhe = nullptr;
}

void TF_Unidade_Medida_Detalhe::Liga(db::Query& q) {
  // A second call with the same query returns at once, so the controls aren't bound twice.
  if (DS_Unidade.GetDataSet() == &q) return;
  DS_Unidade.SetDataSet(&q);
  dbeSigla->SetField(ui::BindField(&DS_Unidade, "CODIGO_UNIDADE_MEDIDA"));
  dbeDescricao->SetField(ui::BindField(&DS_Unidade, "DESCRICAO"));
  rgFator->SetField(ui::BindField(&DS_Unidade, "FATOR"));
  dbeUnidadeCTe->SetField(ui::BindField(&DS_Unidade, "UNIDADE_MEDIDA_CTE"));
  lbDescricaoUnidadeCTe->SetField(ui::BindField(&DS_Unidade, "DESCRICAO_UNIDADE_CTE"));
}

void TF_Unidade_Medida_Detalhe::sbPesquisaUnidadeCTeClick(ui::Component*) {
  if (!MainTable) return;
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open("SELECT /*PRG# 9111*/ U.CODIGO_UNIDADE_MEDIDA \"Código\", U.DESCRICAO \"Descrição\""
                                " FROM TALVO_FIS.V_CTE_UNIDADE_MEDIDA U ORDER BY U.DESCRICAO",
                                1, 2, 3, pgWordSearch, "");
  if (v.IsNull()) return;
  // The row is put into edit only after a choice, and not when it is already being edited or
  // inserted.
  if (MainTable->State() != db::DataSetState::Edit && MainTable->State() != db::DataSetState::Insert) MainTable->Edit();
  MainTable->FieldByName("UNIDADE_MEDIDA_CTE").SetValue(v);
  dbeUnidadeCTe->SetFocus();
  // The description comes from the exit handler, called directly because a value set from code
  // doesn't make the focus leave the edit.
  dbeUnidadeCTeExit(dbeUnidadeCTe);
}

void TF_Unidade_Medida_Detalhe::dbeUnidadeCTeExit(ui::Component*) {
  if (!MainTable) return;
  const auto s = MainTable->State();
  // Merely passing through the field while viewing a row must not change it.
  if (s != db::DataSetState::Edit && s != db::DataSetState::Insert) return;
  db::Field& cte = MainTable->FieldByName("UNIDADE_MEDIDA_CTE");
  if (Vazio(cte)) {
    // A text of blanks becomes a true null, and the old description goes with it.
    cte.Clear();
    MainTable->FieldByName("DESCRICAO_UNIDADE_CTE").Clear();
    return;
  }
  const db::Value d = BuscaCampo("TALVO_FIS.V_CTE_UNIDADE_MEDIDA", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", cte.AsString());
  if (!d.IsNull()) {
    MainTable->FieldByName("DESCRICAO_UNIDADE_CTE").SetValue(d);
    return;
  }
  // An unknown code is cleared with its description before the warning, so the row never keeps a
  // link to a CT-e unit that wasn't found. The user may still leave the field.
  cte.Clear();
  MainTable->FieldByName("DESCRICAO_UNIDADE_CTE").Clear();
  ui::MessageDlg("ATENÇÃO! Unidade Medida não localizada, por favor verifique!", ui::mtWarning, ui::mbOK);
}
