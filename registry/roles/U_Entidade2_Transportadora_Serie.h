#pragma once
// TF_Entidade2_Transportadora_Serie ("Detalhes Configuração por Empresa"):
// a company's CT-e, out-of-state and MDF-e series for the carrier, a row of
// the carrier form's qryTransportadora_Serie (whose check holds).
#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2_Transportadora_Serie : public TF_DetailGrid5 {
public:
  explicit TF_Entidade2_Transportadora_Serie(ui::Component* owner);
  db::DataSource dsSerie;
  ui::DBText* lbCodigo;
  ui::DBEdit* edtEmpresa;
  ui::SpeedButton* SpeedButton3;  // the company lookup
  ui::DBText* edtNomeEmpresa;
  ui::DBEdit* edtSerie;
  ui::DBEdit* edtSerieForaEstado;
  ui::DBEdit* edtMDFE;
  void FormShow(ui::Component* sender);
  void SpeedButton3Click(ui::Component* sender);
  void edtEmpresaExit(ui::Component* sender);
  void edtMDFEExit(ui::Component* sender);
};
