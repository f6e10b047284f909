#pragma once
// TF_DetailGrid2: the record-edit dialog of the older screens. Novo and
// Grava are virtual: a screen that overrides Grava changes saving
// everywhere (buttons, close question).
#include "foundation/DetailGridBase.h"

class TF_DetailGrid2 : public TDetailGridBase {
public:
  explicit TF_DetailGrid2(ui::Component* owner, std::string_view name = "F_DetailGrid2");

  // Asks "Deseja excluir registro?" and, on Yes, deletes the current record
  // of MTable inside a transaction (the dialog is not shown).
  void ExcluiRegistro(db::Query& MTable);

  virtual void Novo();
  // Saves: leaves the field being typed, posts, applies the cached updates
  // and commits the open transaction (also one the caller left open). A
  // failure undoes the save only (what the caller's transaction held before
  // stays pending), returns to edit with the change kept and re-raises.
  virtual void Grava();

  void B_NovoClick(ui::Component* sender);
  void B_GravaClick(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void FormCreate(ui::Component* sender);

  ui::LangStrings* siLang_F_DetailGrid2;

protected:
  void ChamaNovo() override { Novo(); }
  void ChamaGrava() override { Grava(); }
  std::string TextoDadosAlterados() const override { return "Dados alterados. Deseja gravar o registro?"; }

private:
  ui::Control* CurrentComponent = nullptr;
};
