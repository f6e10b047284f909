#pragma once
// TF_Entidade2_Representante_Detalhe_Especie_Cobranca ("Detalhe Cobrança Entidade Representante"):
// one collection species of an agent with its minimum order, a row of the agent screen's
// Q_Especie_Pagamento. Its save writes the row at once into the session's transaction, without
// committing.
#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2_Representante_Detalhe_Especie_Cobranca : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_Representante_Detalhe_Especie_Cobranca(ui::Component* owner);
  db::DataSource DS_Especie;
  ui::DBEdit* dbeEspecie;
  ui::SpeedButton* sbEspecie;
  ui::DBEdit* dbeDescricaoEspecie;
  ui::DBEdit* dbePedidoMinimo;
  void Grava() override;
  void sbEspecieClick(ui::Component* sender);
  void dbeEspecieExit(ui::Component* sender);
};
