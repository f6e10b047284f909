#pragma once
// TF_Entidade2_Representante_Detalhe_Regiao ("Detalhes Entidade Região Venda"): one sales region
// of an agent, chosen by sector, a new row of the agent screen's Q_Regiao_Venda. Its save writes
// the row through the regions view at once, into the session's transaction, without committing.
#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2_Representante_Detalhe_Regiao : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_Representante_Detalhe_Regiao(ui::Component* owner);
  db::DataSource DS_Regiao;
  ui::DBEdit* dbeSetor;
  ui::SpeedButton* sbSetor;
  ui::DBEdit* dbeNomeSetor;
  ui::DBEdit* dbeRegiao;
  ui::SpeedButton* sbRegiao;
  ui::DBEdit* dbeNomeRegiao;
  void Grava() override;
  void Novo() override;
  void sbSetorClick(ui::Component* sender);
  void sbRegiaoClick(ui::Component* sender);
  void dbeSetorExit(ui::Component* sender);
  void dbeRegiaoExit(ui::Component* sender);
};
