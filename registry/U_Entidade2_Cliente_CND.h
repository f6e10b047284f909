#pragma once
// TF_Entidade2_Cliente_CND ("Certidão de Negatividade de Débitos"): one
// debt-clearance certificate of the client (number, protocol, validity), a
// row of the client form's qryCND; the checks live on that query.
#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2_Cliente_CND : public TF_DetailGrid5 {
public:
  explicit TF_Entidade2_Cliente_CND(ui::Component* owner);
  void Liga(db::Query& q);
  db::DataSource DS_CND;
  ui::DBText* lbCodigo;
  ui::DBEdit* edtNome;  // number
  ui::DBEdit* edtProtocolo;
  ui::DBDateEdit* edtDataValidade;
};
