#pragma once
// What the two record-edit dialog bases (TF_DetailGrid2, TF_DetailGrid5)
// share: the caller's query edited in place with cached updates, the save
// inside a transaction on the shared database object, the delete, the
// rights of the host's menu entry, the read-only mode without update right
// and the question on closing with unsaved data.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "foundation/BaseFormParts.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Language.h"

// One control's state kept while the dialog is read-only.
struct TSavedObject {
  ui::Component* SavedObject = nullptr;
  std::string SavedClass;
  bool Enabled = false;
  bool ReadOnly = false;
  ui::NotifyEvent OnShow;
  ui::NotifyEvent OnEnter;
  ui::NotifyEvent OnExit;
  ui::KeyEvent OnKeyDown;
};
// Entry 0 holds the form's show handler; 1 upwards one button, menu item or grid each.
using TSavedObjects = std::array<TSavedObject, 513>;

class TDetailGridBase : public ui::Form {
public:
  // Entry methods: the caller calls one on a created dialog; each returns
  // when the dialog is closed.
  void NovoRegistro(db::Query& MTable);
  void AlteraRegistro(db::Query& MTable);
  void ConsultaRegistro(db::Query& MTable);

  void Altera();
  // Cancels every cached update of MainTable.
  void Cancela();

  void B_SairClick(ui::Component* sender);
  void Sair1Click(ui::Component* sender);
  void Grava1Click(ui::Component* sender);
  void Novo1Click(ui::Component* sender);
  void FormKeyPress(ui::Component* sender, char16_t& key);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void FormActivate(ui::Component* sender);

  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* Novo1;
  ui::MenuItem* Grava1;
  ui::MenuItem* Sair1;
  ui::MenuItem* N1;
  ui::PopupMenu* PopupMenu2;
  ui::MenuItem* Adiciona1;
  ui::MenuItem* Modifica1;
  ui::MenuItem* Exclui1;
  ui::Panel* Panel_ToolBar;
  ui::Bevel* Bevel_Panel;
  ui::Panel* Panel_TopToolBar;
  ui::ToolBar* ToolBar1;
  ui::SpeedButton* B_Novo;
  ui::SpeedButton* B_Grava;
  ui::SpeedButton* B_Sair;

  db::Query* MainTable = nullptr;
  int ButtonResult = 0;
  ui::Control* FirstTabField = nullptr;
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;
  // Called inside the transaction after the cached updates were applied and
  // before the commit; true after a deletion.
  std::function<void(bool)> OnCommit;
  std::function<void()> OnCancel;

  // How many saved states read-only mode holds (entry 0 included).
  int SavedCount() const { return SavedObjectsCount; }

protected:
  enum class Familia { Dois, Cinco };
  TDetailGridBase(ui::Component* owner, std::string_view name, Familia familia);

  // The record steps; the bases route them to their own Novo and Grava.
  virtual void ChamaNovo() = 0;
  virtual void ChamaGrava() = 0;
  void InsereRegistro();
  void GravaRegistro(bool executaOnExit);
  // Posts and applies the record inside the session's open transaction and commits nothing: the
  // calling form commits it with its own save. A failure undoes the save only, back to edit.
  void GravaNaTransacaoDoChamador();
  // Deletes the current record of MTable inside a transaction.
  void ExcluiAtual(db::Query& MTable);
  void LeDireitos();
  // Gives back what read-only mode took: the show handler and every saved state.
  void DesfazSomenteLeitura();
  void RodaShow();
  // "Dados alterados. Deseja gravar o registro?" in the dialog's language.
  virtual std::string TextoDadosAlterados() const = 0;

  Familia familia_;
  std::string LogTalvo;
  // What the record held when the dialog started editing it, and whether the
  // query already had unsaved changes then (a row ticked on the caller's grid):
  // the close question asks only about what changed in this dialog.
  struct Abertura {
    bool ativa = false;
    bool pendente = false;
    std::vector<std::string> valores;
  } abertura_;
  void GuardaAbertura();
  bool AlteradoNoDialogo() const;
  TSavedObjects SavedObjects;
  int SavedObjectsCount = 0;
  bool SaveObjectsNow = false;
};
