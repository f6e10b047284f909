#pragma once
// TF_Entidade2_Representante_Detalhe_Suplente ("Detalhes Suplente"): one
// substitute of an agent in a period, a row of the agent screen's Q_Suplente,
// saved by the base dialog in a transaction of its own. The substitute is an
// agent of type "P" that does not substitute this agent yet.
#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2_Representante_Detalhe_Suplente : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_Representante_Detalhe_Suplente(ui::Component* owner);
  db::DataSource DS_Suplente;
  ui::DBEdit* dbeSuplente;
  ui::SpeedButton* sbSuplente;
  ui::DBEdit* dbeRazaoSocial;
  ui::DBDateEdit* dbeDataInicial;
  ui::DBDateEdit* dbeDataFinal;
  ui::DBEdit* dbeFone;
  ui::DBEdit* dbeCelular;
  ui::DBEdit* dbeEmail;
  void sbSuplenteClick(ui::Component* sender);
  void dbeSuplenteExit(ui::Component* sender);
};
