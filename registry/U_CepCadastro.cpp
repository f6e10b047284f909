/*
 * Keeps the postal-code table through a list, an edit dialog and a printed listing that all work
 * on one query, Q_Cep. The list opens the query and passes it to the dialog, which binds its edits
 * to it once and edits the current row in place. Changes are cached and written by the statements
 * of Upd_Cep. The city's name is a joined column that the dialog fills in whenever the code
 * changes, so grid and dialog agree without a new read.
 */
#include "registry/U_CepCadastro.h"

#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"

namespace {

// The two columns the listing prints.
class ColunasCep : public GradeListavel {
public:
  // Keeps a reference only, so the dataset has to outlive this object.
  explicit ColunasCep(db::DataSet& d) : d_(d) {}
  db::DataSet* DataSetDaGrade() const override { return &d_; }
  std::vector<ColunaListagem> ColunasDaGrade() const override {
    ColunaListagem cep, cidade;
    cep.Titulo = "Cep";
    cep.Campo = "CEP";
    cep.Largura = 90;
    cidade.Titulo = "Cidade";
    cidade.Campo = "CIDADE";
    cidade.Largura = 300;
    return {cep, cidade};
  }

private:
  db::DataSet& d_;
};

}  // namespace

// --- the list ---------------------------------------------------------------------

TF_CepCadastro::TF_CepCadastro(ui::Component* owner) : TF_EntryGrid2(owner, "F_CepCadastro") {
  SetCaption("Cep");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(640, 460);
  Q_Cep.SetDatabase(&DataModule_Library->Database1);
  // Posted changes stay in the cache until they are applied. The update object then writes the
  // three columns of TALVO_FIN.CEP and leaves out CIDADE, which belongs to the joined table.
  Q_Cep.SetCachedUpdates(true);
  Q_Cep.SetUpdateObject(&Upd_Cep);
  Q_Cep.SQL().SetLines({"SELECT CEP.CEP, CEP.LOGRADOURO, CEP.CODIGO_CIDADE, C.DESCRICAO CIDADE",
                        "  FROM TALVO_FIN.CEP CEP",
                        "  LEFT JOIN TALVO_FIN.CIDADE C ON CEP.CODIGO_CIDADE = C.ID_CIDADE"});
  Upd_Cep.InsertSQL.SetLines({"INSERT INTO TALVO_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE)",
                              "VALUES (:CEP, :LOGRADOURO, :CODIGO_CIDADE)"});
  // The row is found by :OLD_CEP, the code as it was read, because the code itself can be edited:
  // changing 01310-100 to 01310-200 still has to reach the row stored as 01310-100.
  Upd_Cep.ModifySQL.SetLines({"UPDATE TALVO_FIN.CEP SET CEP = :CEP, LOGRADOURO = :LOGRADOURO,",
                              "       CODIGO_CIDADE = :CODIGO_CIDADE WHERE CEP = :OLD_CEP"});
  Upd_Cep.DeleteSQL.SetLines({"DELETE FROM TALVO_FIN.CEP WHERE CEP = :OLD_CEP"});
  // Set after each open because FormShow closes and reopens the query. The mask takes five digits,
  // a literal dash and three digits.
  Q_Cep.AfterOpen = [this](db::DataSet&) {
    Q_Cep.FieldByName("CEP").EditMask = "00000\\-000;1;_";
    // The city's name comes from an outer join and is never written: a code
    // without a city is allowed.
    Q_Cep.FieldByName("CIDADE").Required = false;
  };

  grdCep = new ui::DBGrid(this, "grdCep", this);
  grdCep->SetAlign(ui::Align::Client);
  grdCep->SetReadOnly(true);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"CEP", "Cep", 90}, {"LOGRADOURO", "Logradouro", 300}, {"CIDADE", "Cidade", 200}};
  for (const auto& k : colunas) {
    auto* c = new ui::GridColumn(this, std::string("grdCep") + k.campo, grdCep, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
  }
  grdCep->SetDataSource(&DS_Cep);
  // Grid and MainTable are inherited members; they tell the base form which grid and query this
  // list uses.
  Grid = grdCep;
  MainTable = &Q_Cep;
  B_Print->SetEnabled(true);
  // Made once, owned by the list and used again for each entry, so what Liga binds lasts between
  // calls.
  F_CepCadastroDetalhe = ui::Form::Create<TF_CepCadastroDetalhe>(this);

  OnShow = ui::Handler(this, &TF_CepCadastro::FormShow);
  B_Novo->OnClick = ui::Handler(this, &TF_CepCadastro::B_NovoClick);
  B_Altera->OnClick = ui::Handler(this, &TF_CepCadastro::B_AlteraClick);
  B_Exclui->OnClick = ui::Handler(this, &TF_CepCadastro::B_ExcluiClick);
  B_Print->OnClick = ui::Handler(this, &TF_CepCadastro::B_PrintClick);
  grdCep->OnDblClick = ui::Handler(this, &TF_CepCadastro::B_AlteraClick);
  grdCep->OnTitleClick = [this](ui::GridView*, ui::GridColumn* c) {
    ui::Dispatch(this, [this, c] { OnCliqueTitulo(c); });
  };
  MostraRelatorio = [](TF_Listagem& r) { r.Preview(); };
}

TF_CepCadastro::~TF_CepCadastro() = default;

// Reopening on each show brings in rows changed elsewhere since the last one.
void TF_CepCadastro::FormShow(ui::Component* sender) {
  TF_EntryGrid2::FormShow(sender);
  Q_Cep.Close();
  Q_Cep.Open();
}

void TF_CepCadastro::B_NovoClick(ui::Component*) {
  // The edits have to be bound before the entry method starts the record, or they would have no
  // field to show.
  F_CepCadastroDetalhe->Liga(Q_Cep);
  F_CepCadastroDetalhe->NovoRegistro(Q_Cep);
}

void TF_CepCadastro::B_AlteraClick(ui::Component*) {
  // A double click on the grid also lands here, so a closed or empty list has to be turned away
  // before the dialog tries to edit a row.
  if (!Q_Cep.Active() || Q_Cep.IsEmpty()) return;
  F_CepCadastroDetalhe->Liga(Q_Cep);
  F_CepCadastroDetalhe->AlteraRegistro(Q_Cep);
}

void TF_CepCadastro::B_ExcluiClick(ui::Component*) {
  if (!Q_Cep.Active() || Q_Cep.IsEmpty()) return;
  F_CepCadastroDetalhe->ExcluiRegistro(Q_Cep);
}

void TF_CepCadastro::B_PrintClick(ui::Component*) {
  // The rows as the list holds them: its filter and its order.
  TF_Relatorio_Cep relatorio(this);
  // The report is a local object filled first and shown second; whatever replaces MostraRelatorio
  // must have finished with it when it returns.
  relatorio.Monta(Q_Cep);
  MostraRelatorio(relatorio);
}

// --- the edit dialog ----------------------------------------------------------------

TF_CepCadastroDetalhe::TF_CepCadastroDetalhe(ui::Component* owner) : TF_DetailGrid2(owner, "F_CepCadastroDetalhe") {
  SetCaption("Detalhes Cep");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(520, 190);
  auto* corpo = new ui::Panel(this, "pnlCep", this);
  corpo->SetAlign(ui::Align::Client);
  lbCep = new ui::Label(this, "lbCep", corpo);
  lbCep->SetCaption("Cep");
  lbCep->SetBounds(10, 10, 100, 16);
  DBEdit1 = new ui::DBEdit(this, "DBEdit1", corpo);
  DBEdit1->SetBounds(10, 28, 100, 22);
  lbLogradouro = new ui::Label(this, "lbLogradouro", corpo);
  lbLogradouro->SetCaption("Logradouro");
  lbLogradouro->SetBounds(10, 56, 200, 16);
  DBEdit2 = new ui::DBEdit(this, "DBEdit2", corpo);
  DBEdit2->SetBounds(10, 74, 496, 22);
  lbCidade = new ui::Label(this, "lbCidade", corpo);
  lbCidade->SetCaption("Cidade");
  lbCidade->SetBounds(10, 102, 100, 16);
  DBEdit3 = new ui::DBEdit(this, "DBEdit3", corpo);
  DBEdit3->SetBounds(10, 120, 80, 22);
  b_cep = new ui::SpeedButton(this, "b_cep", corpo);
  b_cep->SetCaption("...");
  b_cep->SetHint("Pesquisar Cidade (F3)");
  b_cep->SetBounds(94, 119, 26, 24);
  edtNomeCidade = new ui::Edit(this, "edtNomeCidade", corpo);
  edtNomeCidade->SetReadOnly(true);
  edtNomeCidade->SetTabStop(false);
  edtNomeCidade->SetBounds(126, 120, 380, 22);
  FirstTabField = DBEdit1;

  b_cep->OnClick = ui::Handler(this, &TF_CepCadastroDetalhe::b_cepClick);
  DBEdit3->OnExit = ui::Handler(this, &TF_CepCadastroDetalhe::DBEdit3Exit);
  DBEdit3->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key != Qt::Key_F3) return;
    // Zeroing the key marks F3 as handled, so it is not processed further.
    key = 0;
    ui::Dispatch(this, [this] { b_cepClick(b_cep); });
  };
  // Fires as the row or its data changes, which keeps the unbound name edit in step with the
  // record.
  DS_Cep.OnDataChange = [this](db::DataSource&, db::Field*) { MostraCidade(); };
}

void TF_CepCadastroDetalhe::Liga(db::Query& q) {
  // The list calls this before each new or altered record; a query already bound keeps its field
  // links instead of getting a second set.
  if (DS_Cep.GetDataSet() == &q) return;
  DS_Cep.SetDataSet(&q);
  DBEdit1->SetField(ui::BindField(&DS_Cep, "CEP"));
  DBEdit2->SetField(ui::BindField(&DS_Cep, "LOGRADOURO"));
  DBEdit3->SetField(ui::BindField(&DS_Cep, "CODIGO_CIDADE"));
}

void TF_CepCadastroDetalhe::MostraCidade() {
  const db::DataSet* d = DS_Cep.GetDataSet();
  // A missing or closed dataset shows an empty name, since its fields cannot be read.
  edtNomeCidade->SetText(d && d->Active() ? d->FieldByName("CIDADE").AsString() : std::string());
}

void TF_CepCadastroDetalhe::b_cepClick(ui::Component*) {
  DBEdit3->SetFocus();
  // The search form is shared through a global pointer and owned by the application, so it
  // outlives this dialog and is made only on first use.
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  const db::Value v = F_PesquisaGlobal2->Open(
      "select id_cidade \"Código\", descricao \"Descrição\", uf \"UF\" from TALVO_FIN.cidade", 1, 2, 1, pgWordSearch);
  // Null means no city was chosen; the record stays as it was.
  if (v.IsNull() || !MainTable) return;
  // A field takes a value only while its row is being edited. A row already in insert or edit
  // keeps that state.
  if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
  MainTable->FieldByName("CODIGO_CIDADE").SetValue(v);
  // Setting the field in code does not raise the edit's exit event, so the name lookup is called
  // directly.
  DBEdit3Exit(DBEdit3);
}

void TF_CepCadastroDetalhe::DBEdit3Exit(ui::Component*) {
  if (!MainTable || !MainTable->Active()) return;
  // Moves the typed text into the field first; otherwise the lookup below would use the previous
  // code.
  DBEdit3->UpdateRecord();
  const db::Field& codigo = MainTable->FieldByName("CODIGO_CIDADE");
  // A cleared code skips the lookup and clears the name too, as a postal code may have no city.
  const db::Value nome = codigo.IsNull() ? db::Value()
                                         : BuscaCampo("TALVO_FIN.CIDADE", "DESCRICAO", "ID_CIDADE", codigo.Value());
  if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
  // Stored in the row for display only: the grid shows the new name at once, and no statement of
  // Upd_Cep writes it.
  MainTable->FieldByName("CIDADE").SetValue(nome);
  MostraCidade();
}

// --- the listing --------------------------------------------------------------------

TF_Relatorio_Cep::TF_Relatorio_Cep(ui::Component* owner) : TF_Listagem(owner, "F_Relatorio_Cep") {
  QRLabel1.Caption = "Cep";
}

// Has to run before the listing is shown. It takes the columns from ColunasCep, so the street,
// though visible in the grid, is not listed; the rows come from the caller's dataset.
void TF_Relatorio_Cep::Monta(db::DataSet& cep) {
  ColunasCep colunas(cep);
  CriaRelatorio(&colunas);
  QRLabel1.Caption = "Cep";
}
