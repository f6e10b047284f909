#pragma once
// TF_Entidade2_Transportadora_Seguro ("Detalhes Transportadora Seguro"): one
// cargo-insurance policy of the carrier, a row of the carrier form's
// qryTransportadora_Seguro; the checks live on that query.
#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2_Transportadora_Seguro : public TF_DetailGrid5 {
public:
  explicit TF_Entidade2_Transportadora_Seguro(ui::Component* owner);
  db::DataSource dsSeguro;
  ui::DBText* lbCodigo;
  ui::DBEdit* edtSeguradora;
  ui::SpeedButton* btnSeguradora;
  ui::DBText* lbNomeSeguradora;
  ui::DBEdit* edtApolice;
  ui::DBDateEdit* edtDataContrato;
  ui::DBDateEdit* edtDataValidade;
  ui::DBEdit* edtValorApolice;
  ui::DBEdit* edtValorFracionado;
  void FormShow(ui::Component* sender);
  void btnSeguradoraClick(ui::Component* sender);
  void edtSeguradoraExit(ui::Component* sender);
};
