#pragma once
// TF_Entidade2_Cliente_Dependente ("Detalhe Dependentes"): one dependant of
// the client, a row of the client form's Q_Dependentes. "Sair" on a changed
// dependant stores the change; on a new one it goes through the base close.
#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2_Cliente_Dependente : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_Cliente_Dependente(ui::Component* owner);
  void Liga(db::Query& q);
  db::DataSource DS_Dependentes;
  ui::DBEdit* DBEdit1;  // name
  ui::DBDateEdit* DBDateEdit1;
  ui::DBEdit* DBEdit2;  // RG
  ui::DBEdit* DBEdit3;  // CPF
  ui::DBRadioGroup* rgSexo;
  ui::DBRadioGroup* rgGrauParentesco;
  ui::DBRadioGroup* rgSituacao;
  void DBEdit3Exit(ui::Component* sender);
  void B_SairClick(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
};
