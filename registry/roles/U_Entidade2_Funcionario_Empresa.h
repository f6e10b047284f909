#pragma once
// TF_Entidade2_Funcionario_Empresa ("Detalhes Empresa"): adds one company to the
// companies a staff record may work in (TALVO_RH.FUNCIONARIO_EMPRESA); the employee
// form opens it (Entidade "Funcionario") and is told the new line. A repeated company
// is named by its constraint and the dialog stays open.
#include <string>

#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2_Funcionario_Empresa : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_Funcionario_Empresa(ui::Component* owner);
  db::Query qryEmpresa;
  db::UpdateSQL usqlEmpresa;
  db::DataSource dsEmpresa{&qryEmpresa};
  ui::DBEdit* dbeEmpresa;
  ui::SpeedButton* sbPesquisaEmpresa;
  ui::Label* lbEmpresa;
  std::string Entidade;
  void PreparaDetalhe(double codigoFuncionario, double sequencial, bool insere);
  // The save; false when the database refused the line (told in a box).
  bool GravaEmpresa();
  void dbeEmpresaExit(ui::Component* sender);

private:
  double funcionario_ = 0;
};
