#pragma once
// TF_Entidade2_Funcionario_Subordinado ("Subordinado"): adds one subordinate to a staff
// record (TALVO_RH.FUNCIONARIO_SUBORDINADO), opened by the employee form, which is told
// the new line; a repeated subordinate is named by its constraint.
#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2_Funcionario_Subordinado : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_Funcionario_Subordinado(ui::Component* owner);
  db::Query qrySubordinado;
  db::UpdateSQL usqlSubordinado;
  db::DataSource dsSubordinado{&qrySubordinado};
  ui::DBEdit* dbeSubordinado;
  ui::SpeedButton* sbPesquisaFuncionario;
  ui::Label* lbSubordinado;
  ui::DBCheckBox* cbAprovacao;
  void PreparaDetalhe(double codigoFuncionario, bool insere);
  bool GravaSubordinado();
  void dbeSubordinadoExit(ui::Component* sender);

private:
  double funcionario_ = 0;
};
