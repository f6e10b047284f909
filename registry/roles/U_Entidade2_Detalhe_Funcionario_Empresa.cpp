/*
 * Lists one entity's employee records and opens the employee form over them.
 * registro::AbreFuncionario chooses between this list and the form itself. New and Change hand the
 * work to a modal TF_Entidade2_Funcionario, while Delete is done here through the cached updates
 * of MainTable. Abre stores the entity in idEntidade_, and the button handlers reopen the list
 * with it, so Abre has to run before the buttons are used.
 */
#include "registry/roles/U_Entidade2_Detalhe_Funcionario_Empresa.h"

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/roles/U_Entidade2_Funcionario.h"

TF_Entidade2_Detalhe_Funcionario_Empresa* F_Entidade2_Detalhe_Funcionario_Empresa = nullptr;

namespace {
// A company code no company has: the employee form then opens without a record, for a new one.
constexpr double kNenhumaEmpresa = 543281;

// Frees the form when the scope ends, also when ShowModal or a query throws.
struct Libera {
  ui::Component* f;
  ~Libera() { ui::Free(f); }
};
}  // namespace

TF_Entidade2_Detalhe_Funcionario_Empresa::TF_Entidade2_Detalhe_Funcionario_Empresa(ui::Component* owner)
    : TF_EntryGrid5(owner, "F_Entidade2_Detalhe_Funcionario_Empresa") {
  SetCaption("Funcionário");
  SetClientSize(560, 320);
  MainTable.SetDatabase(&DataModule_Library->Database1);
  // Grouping folds repeated hirings into one line and keeps the highest codes: records 10 and 17
  // of one name in one company appear as 17. NOME is part of the group, so two names in one
  // company give two lines.
  MainTable.SQL().SetLines({
      "SELECT /* PRG # 8650*/ T.CODIGO_EMPRESA, T.RAZAO_SOCIAL, T.NOME, MAX(T.CODIGO_FUNCIONARIO) CODIGO_FUNCIONARIO,",
      "       MAX(T.CODIGO_RE) CODIGO_RE",
      "  FROM (SELECT F.CODIGO_EMPRESA, E.RAZAO_SOCIAL, F.NOME, F.CODIGO_FUNCIONARIO, F.CODIGO_RE",
      "          FROM TALVO_RH.FUNCIONARIO F JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = F.CODIGO_EMPRESA",
      "         WHERE F.ID_ENTIDADE = :id_entidade and f.tipo   ='PR') T",
      " GROUP BY T.CODIGO_EMPRESA, T.RAZAO_SOCIAL, T.NOME",
      " ORDER BY T.CODIGO_EMPRESA",
  });
  // The key is the MAX of the group, so deleting the line above removes record 17, and the
  // reopened list then shows record 10.
  UPD_MainTable.DeleteSQL.SetText("DELETE FROM TALVO_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO");
  // A grouped result has no single table row behind it, so the deletion waits in the cache until
  // ApplyUpdates sends DeleteSQL.
  MainTable.SetCachedUpdates(true);
  MainTable.SetUpdateObject(&UPD_MainTable);
  for (ui::SpeedButton* b : {B_Localiza, B_Filtro, B_Print, B_Pesquisa_Principal}) {
    b->SetVisible(false);
    b->SetEnabled(false);
  }
  for (ui::MenuItem* m : {Filtro1, Imprime1}) m->Visible = false;
  cxGridTV = new ui::GridTableView(this, "cxGridTV", this);
  cxGridTV->SetAlign(ui::Align::Client);
  cxGridTV->SetReadOnly(true);
  cxGridTV->SetDataSource(&DS_MainTable);
  for (auto [campo, titulo, largura] : {std::tuple{"CODIGO_EMPRESA", "Código", 80}, std::tuple{"RAZAO_SOCIAL", "Empresa", 420}}) {
    auto* c = new ui::GridColumn(this, std::string("cxGridTV") + campo, cxGridTV, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
  }
  B_Novo->OnClick = ui::Handler(this, &TF_Entidade2_Detalhe_Funcionario_Empresa::B_NovoClick);
  Novo1->OnClick = B_Novo->OnClick;
  B_Altera->OnClick = ui::Handler(this, &TF_Entidade2_Detalhe_Funcionario_Empresa::B_AlteraClick);
  Altera1->OnClick = B_Altera->OnClick;
  B_Exclui->OnClick = ui::Handler(this, &TF_Entidade2_Detalhe_Funcionario_Empresa::B_ExcluiClick);
  Exclui1->OnClick = B_Exclui->OnClick;
  cxGridTV->OnDblClick = [this](ui::Component*) {
    if (B_Altera->Enabled()) B_AlteraClick(B_Altera);
  };
  // The base form's handler is kept and called first; assigning OnShow alone would drop it.
  auto mostraBase = OnShow;
  OnShow = [this, mostraBase](ui::Component* s) {
    if (mostraBase) mostraBase(s);
    FormShow(s);
  };
  F_Entidade2_Detalhe_Funcionario_Empresa = this;
}

TF_Entidade2_Detalhe_Funcionario_Empresa::~TF_Entidade2_Detalhe_Funcionario_Empresa() {
  if (F_Entidade2_Detalhe_Funcionario_Empresa == this) F_Entidade2_Detalhe_Funcionario_Empresa = nullptr;
}

void TF_Entidade2_Detalhe_Funcionario_Empresa::Abre(double idEntidade) {
  // Kept for the later reopenings. The query is closed before its parameter changes and opened
  // again to read the new rows.
  idEntidade_ = idEntidade;
  MainTable.Close();
  MainTable.ParamByName("id_entidade").SetAsFloat(idEntidade);
  MainTable.Open();
}

void TF_Entidade2_Detalhe_Funcionario_Empresa::FormShow(ui::Component*) {
  if (!F_Entidade2_Detalhe) return;
  db::Query& e = F_Entidade2_Detalhe->qryEntidade;
  SetCaption("Funcionário: " + e.FieldByName("CODIGO_ENTIDADE").AsString() + " - " + e.FieldByName("NOME").AsString());
}

void TF_Entidade2_Detalhe_Funcionario_Empresa::B_NovoClick(ui::Component*) {
  MainTable.Close();
  {
    // The inner block frees the form before Abre reads the list again with what the form saved.
    auto* f = ui::Form::Create<TF_Entidade2_Funcionario>(this);
    Libera libera{f};
    f->AbreQuery(idEntidade_, 0, kNenhumaEmpresa);
    f->ShowModal();
  }
  Abre(idEntidade_);
}

void TF_Entidade2_Detalhe_Funcionario_Empresa::B_AlteraClick(ui::Component*) {
  if (MainTable.IsEmpty()) return;
  {
    auto* f = ui::Form::Create<TF_Entidade2_Funcionario>(this);
    Libera libera{f};
    f->AbreQuery(idEntidade_, MainTable.FieldByName("CODIGO_RE").AsFloat(), MainTable.FieldByName("CODIGO_EMPRESA").AsFloat());
    // When the query finds no record there is nothing to edit, and the form opens as it is.
    if (!f->qryFuncionario.IsEmpty()) f->qryFuncionario.Edit();
    f->ShowModal();
  }
  Abre(idEntidade_);
}

void TF_Entidade2_Detalhe_Funcionario_Empresa::B_ExcluiClick(ui::Component*) {
  if (MainTable.IsEmpty()) return;
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  db::Database& base = DataModule_Library->Database1;
  try {
    // Delete only marks the cached row; ApplyUpdates runs the statement. Commit and Rollback are
    // skipped when no transaction is open.
    MainTable.Delete();
    MainTable.ApplyUpdates();
    if (base.InTransaction()) base.Commit();
  } catch (...) {
    if (base.InTransaction()) base.Rollback();
    // Drops the pending deletion so that it is not sent again, then rereads the list before the
    // error goes on to the caller.
    MainTable.CancelUpdates();
    Abre(idEntidade_);
    throw;
  }
  MainTable.CommitUpdates();
  Abre(idEntidade_);
}

void registro::AbreFuncionario(ui::Component& detalhe) {
  const double id = F_Entidade2_Detalhe->qryEntidade.FieldByName("ID_ENTIDADE").AsFloat();
  auto* lista = ui::Form::Create<TF_Entidade2_Detalhe_Funcionario_Empresa>(&detalhe);
  Libera liberaLista{lista};
  if (LeConfiguracao("UTILIZA_FOLHA_PAGAMENTO").AsInteger() == 1) {
    // The list has to be opened before it is shown, because its being empty decides whether the
    // form is used instead.
    lista->Abre(id);
    if (!lista->MainTable.IsEmpty()) {
      lista->ShowModal();
      return;
    }
  }
  auto* f = ui::Form::Create<TF_Entidade2_Funcionario>(&detalhe);
  Libera libera{f};
  f->ShowModal();
}
