#pragma once
// TF_CriterioPagamentoComissao ("Critério Pagamento Comissão"): one payment
// criterion of an agent's commission (title species, share, receiving
// supplier, company), a row of the agent screen's Q_PagamentoComissao saved
// and deleted by the base dialog in a transaction of its own.
#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_CriterioPagamentoComissao : public TF_DetailGrid5 {
public:
  explicit TF_CriterioPagamentoComissao(ui::Component* owner);
  db::DataSource DS_Criterio;
  ui::DBEdit* dbeEspecie;
  ui::SpeedButton* sbEspecie;
  ui::DBEdit* dbeDescricaoEspecie;
  ui::DBEdit* dbePercentual;
  ui::DBEdit* dbeEntidade;
  ui::SpeedButton* sbEntidade;
  ui::DBEdit* dbeNomeEntidade;
  ui::DBEdit* dbeEmpresa;
  ui::SpeedButton* sbEmpresa;
  ui::DBEdit* dbeNomeEmpresa;
  void dbeEspecieExit(ui::Component* sender);
  void dbeEntidadeExit(ui::Component* sender);
  void dbeEmpresaExit(ui::Component* sender);

private:
  db::Field& C(const char* campo) { return DS_Criterio.GetDataSet()->FieldByName(campo); }
  bool Editando() const;
};
