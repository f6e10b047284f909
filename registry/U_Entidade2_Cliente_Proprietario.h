#pragma once
// TF_Entidade2_Cliente_Proprietario ("Cliente Proprietário"): one owner of
// the client, a row of the client form's Q_Entidade2_Proprietario. The
// checks before the row is posted are the client form's; the dialog keeps
// the percentage last left in its edit for them.
#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2_Cliente_Proprietario : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_Cliente_Proprietario(ui::Component* owner);
  void Liga(db::Query& q);
  db::DataSource DS_Proprietario;
  ui::DBEdit* DBEdit3;  // name
  ui::DBEdit* DBEdit4;  // CPF/CNPJ, digits only
  ui::DBEdit* DBEdit1;  // percentage
  ui::DBDateEdit* DBDateEdit1;
  double percentual = 0;
  void DBEdit1Exit(ui::Component* sender);
};
