#pragma once
// TF_Entidade2_Cliente_Solicitacao_Credito ("Solicitação de Crédito"): one
// credit-limit request of the client (the client form's Q_Limite). A new
// request takes value and requested situation; a stored one only its
// observation. "Simulador" weighs the value against a crop (agribusiness).
#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2_Cliente_Solicitacao_Credito : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_Cliente_Solicitacao_Credito(ui::Component* owner);
  void Liga(db::Query& q);
  db::DataSource DS_Limite;
  ui::DBEdit* dbeData;
  ui::DBEdit* dbeUsuario;
  ui::DBEdit* dbeValor;
  ui::DBEdit* DBEdit2;  // requested situation code
  ui::SpeedButton* sbPesquisaSituacao;
  ui::Label* lbDescricaoSituacao;
  ui::DBMemo* dbmObservacao;
  ui::SpeedButton* b_simulador;
  void FormShow(ui::Component* sender);
  void sbPesquisaSituacaoClick(ui::Component* sender);
  void DBEdit2Exit(ui::Component* sender);
  void b_simuladorClick(ui::Component* sender);
};
extern TF_Entidade2_Cliente_Solicitacao_Credito* F_Entidade2_Cliente_Solicitacao_Credito;
