/*
 * Adds one subordinate line to an employee through a query that opens empty. A caller runs
 * PreparaDetalhe with the employee's code, which stores it and starts the new row; the user then
 * types a code or picks one by search, and dbeSubordinadoExit shows the matching name.
 * GravaSubordinado numbers the row, posts it into the cached updates, applies and commits them,
 * and hands the number to the employee form. The save button and the close question both end in
 * that method.
 */
#include "registry/roles/U_Entidade2_Funcionario_Subordinado.h"

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DbError.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/roles/U_Entidade2_Fornecedor.h"
#include "registry/roles/U_Entidade2_Funcionario.h"

namespace {
// Inserting counts as editing, so a line just started by PreparaDetalhe enables the save button
// and triggers the question on closing.
bool EmEdicao(const db::DataSet& q) {
  return q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert;
}
}  // namespace

TF_Entidade2_Funcionario_Subordinado::TF_Entidade2_Funcionario_Subordinado(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Entidade2_Funcionario_Subordinado") {
  SetCaption("Subordinado");
  SetClientSize(460, 130);
  qrySubordinado.SetDatabase(&DataModule_Library->Database1);
  qrySubordinado.SetCachedUpdates(true);
  qrySubordinado.SetUpdateObject(&usqlSubordinado);
  // The condition 1 = 0 keeps the result empty for whatever employee is asked for: the query
  // supplies the columns for a new line and loads no existing ones.
  qrySubordinado.SQL().SetText(
      "SELECT F.CODIGO_FUNCIONARIO, S.CODIGO_FUNCIONARIO CODIGO_SUBORDINADO, S.NOME NOME_SUBORDINADO,"
      " S.USERNAME USERNAME_SUBORDINADO, FS.SEQUENCIAL_SUBORDINADO, FS.APROVACAO_TITULO"
      " FROM TALVO_RH.FUNCIONARIO_SUBORDINADO FS JOIN TALVO_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = FS.CODIGO_FUNCIONARIO"
      " JOIN TALVO_RH.FUNCIONARIO S ON S.CODIGO_FUNCIONARIO = FS.CODIGO_SUBORDINADO AND F.CODIGO_EMPRESA = S.CODIGO_EMPRESA"
      " WHERE FS.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO AND 1 = 0");
  usqlSubordinado.InsertSQL.SetText(
      "INSERT INTO TALVO_RH.FUNCIONARIO_SUBORDINADO (SEQUENCIAL_SUBORDINADO, CODIGO_FUNCIONARIO, CODIGO_SUBORDINADO,"
      " APROVACAO_TITULO) VALUES (:SEQUENCIAL_SUBORDINADO, :CODIGO_FUNCIONARIO, :CODIGO_SUBORDINADO, :APROVACAO_TITULO)");
  usqlSubordinado.ModifySQL.SetText(
      "UPDATE TALVO_RH.FUNCIONARIO_SUBORDINADO SET SEQUENCIAL_SUBORDINADO = :SEQUENCIAL_SUBORDINADO,"
      " CODIGO_SUBORDINADO = :CODIGO_SUBORDINADO WHERE SEQUENCIAL_SUBORDINADO = :OLD_SEQUENCIAL_SUBORDINADO"
      " AND CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO");
  usqlSubordinado.DeleteSQL.SetText(
      "DELETE FROM TALVO_RH.FUNCIONARIO_SUBORDINADO WHERE SEQUENCIAL_SUBORDINADO = :OLD_SEQUENCIAL_SUBORDINADO"
      " AND CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO");
  // SEQUENCIAL_SUBORDINADO is filled only at saving and the joined name columns are not filled
  // here at all, so required flags would get in the way of Post.
  qrySubordinado.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };
  // Runs on Insert and ties the row to funcionario_, which must therefore be set beforehand. The
  // financial approval starts unmarked, as "0".
  qrySubordinado.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("CODIGO_FUNCIONARIO").SetAsFloat(funcionario_);
    ds.FieldByName("APROVACAO_TITULO").SetAsString("0");
  };
  B_Novo->SetVisible(false);
  B_Novo->SetWidth(0);
  auto* painel = new ui::Panel(this, "pnlSubordinado", this);
  painel->SetAlign(ui::Align::Client);
  new ui::Label(this, "lbTituloSubordinado", painel, "Subordinado", {12, 12, 80, 14});
  dbeSubordinado = new ui::DBEdit(this, "dbeSubordinado", painel);
  dbeSubordinado->SetBounds(12, 28, 90, 21);
  dbeSubordinado->SetMaxLength(10);
  dbeSubordinado->SetField(ui::BindField(&dsSubordinado, "CODIGO_SUBORDINADO"));
  sbPesquisaFuncionario = new ui::SpeedButton(this, "sbPesquisaFuncionario", painel);
  sbPesquisaFuncionario->SetCaption("...");
  sbPesquisaFuncionario->SetBounds(104, 28, 23, 21);
  lbSubordinado = new ui::Label(this, "lbSubordinado", painel, "", {132, 32, 310, 14});
  cbAprovacao = new ui::DBCheckBox(this, "cbAprovacao", painel);
  cbAprovacao->SetCaption("Aprovação Financeiro");
  cbAprovacao->SetBounds(12, 58, 200, 18);
  cbAprovacao->SetField(ui::BindField(&dsSubordinado, "APROVACAO_TITULO"));
  FirstTabField = dbeSubordinado;
  sbPesquisaFuncionario->OnClick = [this](ui::Component*) {
    FocaControle(dbeSubordinado);
    // The 2 selects the second column, Codigo_Funcionario, as the result; it goes into
    // CODIGO_SUBORDINADO below.
    const db::Value v = registro::PesquisaPalavra(
        *this,
        "SELECT Nome \"Nome\", Codigo_Funcionario \"Código\", Codigo_Empresa \"Empresa\" FROM TALVO_RH.Funcionario"
        " WHERE EXISTS (SELECT FE.CODIGO_FUNCIONARIO, FE.CODIGO_EMPRESA FROM TALVO_RH.FUNCIONARIO_EMPRESA FE"
        " WHERE FE.CODIGO_EMPRESA = FUNCIONARIO.CODIGO_EMPRESA) AND Nome like :wordsearch ",
        2);
    if (v.IsNull()) return;
    if (!EmEdicao(qrySubordinado)) qrySubordinado.Edit();
    qrySubordinado.FieldByName("CODIGO_SUBORDINADO").SetAsFloat(v.AsFloat());
    // A value set from code does not leave the edit box, so the exit handler is called by hand to
    // show the name.
    dbeSubordinadoExit(dbeSubordinado);
  };
  dbeSubordinado->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3) sbPesquisaFuncionario->Click();
  };
  dbeSubordinado->OnExit = ui::Handler(this, &TF_Entidade2_Funcionario_Subordinado::dbeSubordinadoExit);
  // Fires on changes to the row, so the save button follows the edit state and the name label
  // follows the code without waiting for the field to be left.
  dsSubordinado.OnDataChange = [this](db::DataSource&, db::Field*) {
    B_Grava->SetEnabled(EmEdicao(qrySubordinado));
    dbeSubordinadoExit(dbeSubordinado);
  };
  B_Grava->OnClick = [this](ui::Component*) {
    if (!GravaSubordinado()) return;
    SetModalResult(ui::mrOk);
    if (isVisible()) Close();
  };
  B_Sair->OnClick = [this](ui::Component*) {
    SetModalResult(ui::mrCancel);
    Close();
  };
  // After a successful save or with nothing being edited, closing goes ahead. Otherwise Yes closes
  // only if the save succeeds, No leaves the permission as it came in, and Cancel keeps the form
  // open.
  OnCloseQuery = [this](ui::Component*, bool& pode) {
    if (GetModalResult() == ui::mrOk || !EmEdicao(qrySubordinado)) return;
    const int r = GetApplication()->MessageBox("Deseja gravar os dados?", "Mensagem", ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION);
    if (r == ui::IDYES)
      pode = GravaSubordinado();
    else if (r != ui::IDNO)
      pode = false;
  };
}

void TF_Entidade2_Funcionario_Subordinado::PreparaDetalhe(double codigoFuncionario, bool insere) {
  // Must come before Insert, because the AfterInsert handler reads it.
  funcionario_ = codigoFuncionario;
  qrySubordinado.Close();
  qrySubordinado.ParamByName("CODIGO_FUNCIONARIO").SetAsFloat(codigoFuncionario);
  qrySubordinado.Open();
  if (insere) qrySubordinado.Insert();
}

void TF_Entidade2_Funcionario_Subordinado::dbeSubordinadoExit(ui::Component*) {
  // Cleared first, so a blank code does not keep the previous person's name on screen.
  lbSubordinado->SetCaption("");
  if (!qrySubordinado.Active() || qrySubordinado.FieldByName("CODIGO_SUBORDINADO").IsNull()) return;
  // A subordinate of another company than the current one shows no name.
  lbSubordinado->SetCaption(BuscaCampo("TALVO_RH.Funcionario", "Nome", "Codigo_Funcionario",
                                       qrySubordinado.FieldByName("CODIGO_SUBORDINADO").Value(),
                                       "CODIGO_EMPRESA = " + std::to_string(EmpresaAtual()))
                                .AsString());
}

bool TF_Entidade2_Funcionario_Subordinado::GravaSubordinado() {
  // A number is drawn on each attempt, so a refused save followed by a retry uses a new one and
  // leaves a gap in the sequence.
  const double sequencial = ProximaSequencia("TALVO_RH.SQ_SUBORDINADO");
  qrySubordinado.FieldByName("SEQUENCIAL_SUBORDINADO").SetAsFloat(sequencial);
  db::Database& base = DataModule_Library->Database1;
  try {
    // Post only moves the row into the cache; ApplyUpdates sends it to the database, and the
    // commit makes it permanent. The order cannot change.
    if (EmEdicao(qrySubordinado)) qrySubordinado.Post();
    qrySubordinado.ApplyUpdates();
    if (base.InTransaction()) base.Commit();
  } catch (const db::DbError& e) {
    if (base.InTransaction()) base.Rollback();
    const std::string m = e.what();
    // The constraint's name in the error text marks a repeated subordinate and gets a plain
    // message; other database errors are shown with their own text.
    GetApplication()->MessageBox(m.find("TALVO_RH.RH0487_0001") != std::string::npos ? "Este subordinado já está cadastrado." : m,
                                 "Mensagem", ui::MB_OK | ui::MB_ICONWARNING);
    // Back to editing, so the user can correct the line and save again.
    qrySubordinado.Edit();
    return false;
  }
  // Reached only after the commit; the cached changes are dropped here so that they are not
  // applied a second time.
  qrySubordinado.CommitUpdates();
  // The employee form may not be open, in which case the line is saved without a grid to refresh.
  if (F_Entidade2_Funcionario) F_Entidade2_Funcionario->AtualizaGridSubordinados(sequencial);
  return true;
}
