#pragma once
// TF_Entidade2_Cliente_CND ("Certidão de Negatividade de Débitos"): one
// debt-clearance certificate (number, protocol, validity), a row of the
// client form's or the carrier form's certificate list, whose checks
// (ValidaCND) run before it is posted.
#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2_Cliente_CND : public TF_DetailGrid5 {
public:
  explicit TF_Entidade2_Cliente_CND(ui::Component* owner) : TF_Entidade2_Cliente_CND(owner, "F_Entidade2_Cliente_CND") {}
  // Binds the dialog to a certificate list whose key column is `chave`.
  void Liga(db::Query& q, const char* chave = "ID_CLIENTE_CND");
  db::DataSource DS_CND;
  ui::DBText* lbCodigo;
  ui::DBEdit* edtNome;  // number
  ui::DBEdit* edtProtocolo;
  ui::DBDateEdit* edtDataValidade;

protected:
  // The carrier's dialog is this one under its own form name.
  TF_Entidade2_Cliente_CND(ui::Component* owner, const char* nome);
};

namespace registro {
// The checks before a certificate row is posted: number, protocol, validity,
// each refusal focusing its edit of the dialog (when given).
void ValidaCND(db::DataSet& ds, TF_Entidade2_Cliente_CND* dialogo);
}  // namespace registro
