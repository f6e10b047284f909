#pragma once
// TF_Entidade2_Cliente_Itens_Instrucao_Cobranca ("Itens das Instruções de
// Cobrança"): one collection instruction of the client, a row of the client
// form's Q_Instrucao_Cliente. An instruction whose complement type is "V"
// takes no complement.
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "registry/U_Entidade2_Cliente_GravacaoPropria.h"

class TF_Entidade2_Cliente_Itens_Instrucao_Cobranca : public TGravacaoPropriaCliente {
public:
  explicit TF_Entidade2_Cliente_Itens_Instrucao_Cobranca(ui::Component* owner);
  void Liga(db::Query& q);
  db::DataSource DS_Instrucao;
  ui::DBEdit* DBEdit3;  // instruction code
  ui::SpeedButton* b_familia;
  ui::DBEdit* DBEdit1;  // description
  ui::DBEdit* DBEdit2;  // complement
  void b_familiaClick(ui::Component* sender);
  void DBEdit3Exit(ui::Component* sender);
};
