/*
 * Runs a small dialog that links one company to a staff record and tells the screen behind it. The
 * constructor wires the query, its update statements and the handlers. PreparaDetalhe must run
 * next, since it sets the staff code that AfterInsert copies into a new row and opens the query
 * the controls are bound to. From there the state of qryEmpresa steers everything: it enables the
 * save button and decides whether closing asks to save. GravaEmpresa posts, applies and commits,
 * then has the screen named in Entidade reload its list.
 */
#include "registry/roles/U_Entidade2_Funcionario_Empresa.h"

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DbError.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/roles/U_Entidade2_Fornecedor.h"
#include "registry/roles/U_Entidade2_Funcionario.h"
#include "registry/roles/U_Entidade2_Terceiro.h"

TF_Entidade2_Funcionario_Empresa::TF_Entidade2_Funcionario_Empresa(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Entidade2_Funcionario_Empresa") {
  SetCaption("Detalhes Empresa");
  SetClientSize(460, 110);
  qryEmpresa.SetDatabase(&DataModule_Library->Database1);
  qryEmpresa.SetCachedUpdates(true);
  qryEmpresa.SetUpdateObject(&usqlEmpresa);
  qryEmpresa.SQL().SetText(
      "SELECT F.SEQUENCIAL_FUNCIONARIO_EMPRESA, F.CODIGO_EMPRESA, F.CODIGO_FUNCIONARIO FROM TALVO_RH.FUNCIONARIO_EMPRESA F"
      " WHERE F.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO AND F.SEQUENCIAL_FUNCIONARIO_EMPRESA = :SEQUENCIAL_FUNCIONARIO_EMPRESA");
  usqlEmpresa.InsertSQL.SetText(
      "INSERT INTO TALVO_RH.FUNCIONARIO_EMPRESA (SEQUENCIAL_FUNCIONARIO_EMPRESA, CODIGO_FUNCIONARIO, CODIGO_EMPRESA)"
      " VALUES (:SEQUENCIAL_FUNCIONARIO_EMPRESA, :CODIGO_FUNCIONARIO, :CODIGO_EMPRESA)");
  usqlEmpresa.ModifySQL.SetText(
      "UPDATE TALVO_RH.FUNCIONARIO_EMPRESA SET SEQUENCIAL_FUNCIONARIO_EMPRESA = :SEQUENCIAL_FUNCIONARIO_EMPRESA,"
      " CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO, CODIGO_EMPRESA = :CODIGO_EMPRESA"
      " WHERE SEQUENCIAL_FUNCIONARIO_EMPRESA = :OLD_SEQUENCIAL_FUNCIONARIO_EMPRESA");
  usqlEmpresa.DeleteSQL.SetText(
      "DELETE FROM TALVO_RH.FUNCIONARIO_EMPRESA WHERE SEQUENCIAL_FUNCIONARIO_EMPRESA = :OLD_SEQUENCIAL_FUNCIONARIO_EMPRESA");
  // The key is filled in only by GravaEmpresa, so the dataset's own required checks are switched
  // off at each opening and a missing value is left to the database.
  qryEmpresa.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };
  // Reads funcionario_ at the moment of the insert, not when the handler is wired, so
  // PreparaDetalhe has to store the code before it calls Insert.
  qryEmpresa.AfterInsert = [this](db::DataSet& ds) { ds.FieldByName("CODIGO_FUNCIONARIO").SetAsFloat(funcionario_); };
  B_Novo->SetVisible(false);
  B_Novo->SetWidth(0);
  auto* painel = new ui::Panel(this, "pnlEmpresa", this);
  painel->SetAlign(ui::Align::Client);
  new ui::Label(this, "lbTituloEmpresa", painel, "Empresa", {12, 12, 80, 14});
  dbeEmpresa = new ui::DBEdit(this, "dbeEmpresa", painel);
  dbeEmpresa->SetBounds(12, 28, 70, 21);
  dbeEmpresa->SetField(ui::BindField(&dsEmpresa, "CODIGO_EMPRESA"));
  sbPesquisaEmpresa = new ui::SpeedButton(this, "sbPesquisaEmpresa", painel);
  sbPesquisaEmpresa->SetCaption("...");
  sbPesquisaEmpresa->SetBounds(84, 28, 23, 21);
  lbEmpresa = new ui::Label(this, "lbEmpresa", painel, "", {112, 32, 330, 14});
  FirstTabField = dbeEmpresa;
  sbPesquisaEmpresa->OnClick = [this](ui::Component*) {
    FocaControle(dbeEmpresa);
    const db::Value v = registro::PesquisaPalavra(
        *this, "SELECT Razao_Social \"Razão Social\", Codigo_Empresa \"Código\" FROM TALVO_FIS.Empresa WHERE Razao_Social like :wordsearch ",
        2);
    if (v.IsNull()) return;
    // A field can be written only in edit or insert. A row already in one of these states is left
    // as it is, so a new line stays an insert.
    if (qryEmpresa.State() != db::DataSetState::Edit && qryEmpresa.State() != db::DataSetState::Insert) qryEmpresa.Edit();
    qryEmpresa.FieldByName("CODIGO_EMPRESA").SetAsInteger(v.AsInteger());
    // Setting the field does not move the focus out of the edit, so the name beside the code is
    // refreshed by a direct call.
    dbeEmpresaExit(dbeEmpresa);
  };
  dbeEmpresa->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3) sbPesquisaEmpresa->Click();
  };
  dbeEmpresa->OnExit = ui::Handler(this, &TF_Entidade2_Funcionario_Empresa::dbeEmpresaExit);
  // Also fires when the query opens or changes state, which keeps both the save button and the
  // company name in step with the row.
  dsEmpresa.OnDataChange = [this](db::DataSource&, db::Field*) {
    const auto s = qryEmpresa.State();
    B_Grava->SetEnabled(s == db::DataSetState::Edit || s == db::DataSetState::Insert);
    dbeEmpresaExit(dbeEmpresa);
  };
  B_Grava->OnClick = [this](ui::Component*) {
    if (!GravaEmpresa()) return;
    // The result is set before Close because OnCloseQuery lets mrOk through without asking.
    SetModalResult(ui::mrOk);
    if (isVisible()) Close();
  };
  B_Sair->OnClick = [this](ui::Component*) {
    SetModalResult(ui::mrCancel);
    Close();
  };
  // Yes closes only if the save succeeds, No closes and leaves the changes unsaved, and Cancel
  // keeps the dialog open.
  OnCloseQuery = [this](ui::Component*, bool& pode) {
    const auto s = qryEmpresa.State();
    if (GetModalResult() == ui::mrOk || (s != db::DataSetState::Edit && s != db::DataSetState::Insert)) return;
    const int r = GetApplication()->MessageBox("Deseja gravar os dados?", "Mensagem", ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION);
    if (r == ui::IDYES)
      pode = GravaEmpresa();
    else if (r != ui::IDNO)
      pode = false;
  };
}

void TF_Entidade2_Funcionario_Empresa::PreparaDetalhe(double codigoFuncionario, double sequencial, bool insere) {
  funcionario_ = codigoFuncionario;
  qryEmpresa.Close();
  qryEmpresa.ParamByName("CODIGO_FUNCIONARIO").SetAsFloat(codigoFuncionario);
  qryEmpresa.ParamByName("SEQUENCIAL_FUNCIONARIO_EMPRESA").SetAsFloat(sequencial);
  qryEmpresa.Open();
  if (insere) qryEmpresa.Insert();
}

// Clears the name first, so a closed query or an empty code shows nothing instead of the previous
// company.
void TF_Entidade2_Funcionario_Empresa::dbeEmpresaExit(ui::Component*) {
  lbEmpresa->SetCaption("");
  if (!qryEmpresa.Active() || qryEmpresa.FieldByName("CODIGO_EMPRESA").IsNull()) return;
  lbEmpresa->SetCaption(
      BuscaCampo("TALVO_FIS.EMPRESA", "Razao_Social", "Codigo_Empresa", qryEmpresa.FieldByName("CODIGO_EMPRESA").Value()).AsString());
}

bool TF_Entidade2_Funcionario_Empresa::GravaEmpresa() {
  // The number is drawn before the post because it goes into the row as its key and later tells
  // the calling screen which line to select or show.
  const double sequencial = ProximaSequencia("TALVO_RH.SQ_FUNCIONARIO_EMPRESA");
  qryEmpresa.FieldByName("SEQUENCIAL_FUNCIONARIO_EMPRESA").SetAsFloat(sequencial);
  db::Database& base = DataModule_Library->Database1;
  try {
    if (qryEmpresa.State() == db::DataSetState::Edit || qryEmpresa.State() == db::DataSetState::Insert) qryEmpresa.Post();
    // With cached updates Post only stores the row in memory; ApplyUpdates sends the SQL, so a
    // refusal by the database surfaces here, before the commit.
    qryEmpresa.ApplyUpdates();
    if (base.InTransaction()) base.Commit();
  } catch (const db::DbError& e) {
    if (base.InTransaction()) base.Rollback();
    const std::string m = e.what();
    GetApplication()->MessageBox(m.find("TALVO_RH.RH0586_0008") != std::string::npos ? "Esta empresa já está cadastrada." : m,
                                 "Mensagem", ui::MB_OK | ui::MB_ICONWARNING);
    // The post has already taken the row out of edit. Going back to edit lets the user correct the
    // code, enables the save button and makes closing ask again.
    qryEmpresa.Edit();
    return false;
  }
  // Empties the cache of applied changes, and only after the database commit, so that a failed
  // save keeps its pending row.
  qryEmpresa.CommitUpdates();
  if (Entidade == "Funcionario" && F_Entidade2_Funcionario) F_Entidade2_Funcionario->AtualizaGridEmpresa(sequencial);
  if (Entidade == "Terceiro" && F_Entidade2_Terceiro) F_Entidade2_Terceiro->AtualizaGridEmpresa(sequencial);
  return true;
}
