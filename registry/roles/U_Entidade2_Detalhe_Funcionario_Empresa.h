#pragma once
// TF_Entidade2_Detalhe_Funcionario_Empresa: one entity's employee records, one line per
// company, from which the employee form opens for a new record ("Novo") or for the line's
// company ("Altera"); "Exclui" deletes the company's latest record of the entity after the
// question. The entity detail shows it when the payroll is in use and the entity has records.
#include "foundation/C_EntryGrid5.h"
#include "platform/ui/Grid.h"

class TF_Entidade2_Detalhe_Funcionario_Empresa : public TF_EntryGrid5 {
public:
  explicit TF_Entidade2_Detalhe_Funcionario_Empresa(ui::Component* owner);
  ~TF_Entidade2_Detalhe_Funcionario_Empresa() override;
  ui::GridTableView* cxGridTV;
  // Binds the entity and opens the list.
  void Abre(double idEntidade);
  void FormShow(ui::Component* sender);
  void B_NovoClick(ui::Component* sender);
  void B_AlteraClick(ui::Component* sender);
  void B_ExcluiClick(ui::Component* sender);

private:
  double idEntidade_ = 0;
};

extern TF_Entidade2_Detalhe_Funcionario_Empresa* F_Entidade2_Detalhe_Funcionario_Empresa;

namespace registro {
// The employee role of the detail's current entity: the list first when the payroll is in use
// (UTILIZA_FOLHA_PAGAMENTO 1) and the entity has records, else the employee form directly.
void AbreFuncionario(ui::Component& detalhe);
}  // namespace registro
