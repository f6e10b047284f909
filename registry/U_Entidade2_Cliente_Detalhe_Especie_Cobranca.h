#pragma once
// TF_Entidade2_Cliente_Detalhe_Especie_Cobranca ("Detalhes Espécie
// Cobrança "): one billing species of the client, a row of the client form's
// Q_Especie_Cobranca, and whether it is the client's default.
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "registry/U_Entidade2_Cliente_GravacaoPropria.h"

class TF_Entidade2_Cliente_Detalhe_Especie_Cobranca : public TGravacaoPropriaCliente {
public:
  explicit TF_Entidade2_Cliente_Detalhe_Especie_Cobranca(ui::Component* owner);
  void Liga(db::Query& q);
  db::DataSource DS_Especie;
  ui::DBEdit* DBEdit3;  // species
  ui::SpeedButton* b_especie;
  ui::DBEdit* DBEdit1;  // description
  ui::DBCheckBox* cbPadrao;
  void b_especieClick(ui::Component* sender);
  void DBEdit3Exit(ui::Component* sender);
};
