#include "registry/U_Entidade2_Cliente_GravacaoPropria.h"

#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

TGravacaoPropriaCliente::TGravacaoPropriaCliente(ui::Component* owner, std::string_view name)
    : TF_DetailGrid2(owner, name) {
  B_Grava->OnClick = ui::Handler(this, &TGravacaoPropriaCliente::B_GravaClick);
  B_Novo->OnClick = ui::Handler(this, &TGravacaoPropriaCliente::B_NovoClick);
  B_Sair->OnClick = ui::Handler(this, &TGravacaoPropriaCliente::B_SairClick);
  OnCloseQuery = [this](ui::Component* s, bool& canClose) { FormCloseQuery(s, canClose); };
}

bool TGravacaoPropriaCliente::Editando() const {
  if (!MainTable) return false;
  const auto s = MainTable->State();
  return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

void TGravacaoPropriaCliente::Grava() {
  ExecutaOnExit(*this, true);
  try {
    if (Editando()) MainTable->Post();
    MainTable->ApplyUpdates();
  } catch (...) {
    if (!Editando() && !MainTable->IsEmpty()) MainTable->Edit();
    throw;
  }
  MainTable->CommitUpdates();
}

void TGravacaoPropriaCliente::B_GravaClick(ui::Component*) {
  Grava();
  SetModalResult(ui::mrOk);
  Close();
}

void TGravacaoPropriaCliente::B_NovoClick(ui::Component*) {
  if (Editando()) Grava();
  MainTable->Insert();
  DepoisDoNovo();
  RodaShow();
}

void TGravacaoPropriaCliente::B_SairClick(ui::Component*) {
  SetModalResult(ui::mrCancel);
  Close();
}

void TGravacaoPropriaCliente::FormCloseQuery(ui::Component*, bool& canClose) {
  if (!Editando()) return;
  const int r = GetApplication()->MessageBox("Deseja gravar os dados?", "Mensagem", ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION);
  if (r == ui::IDYES) {
    try {
      Grava();
    } catch (...) {
      canClose = false;
      ui::HandleException(this, std::current_exception());
    }
  } else if (r == ui::IDNO) {
    // The dialog closes; the row still typed is the base dialog's close question's to keep or drop.
  } else {
    canClose = false;
  }
}
