#pragma once
// TF_Entidade2_Cliente_Documento_Credito ("Cliente - Documento Crédito"): a
// document the client delivers for its credit analysis (the client form's
// Q_Documentacao), one of the types its registration type asks for; due
// PRAZO_ENTREGA days after it is saved.
#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2_Cliente_Documento_Credito : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_Cliente_Documento_Credito(ui::Component* owner);
  void Liga(db::Query& q);
  db::DataSource DS_Documentacao;
  ui::DBEdit* DBEdit1;  // document type
  ui::SpeedButton* b_documento;
  ui::DBText* lbDescricao;
  void b_documentoClick(ui::Component* sender);
  void DBEdit1Exit(ui::Component* sender);
  void B_GravaClick(ui::Component* sender);
};
extern TF_Entidade2_Cliente_Documento_Credito* F_Entidade2_Cliente_Documento_Credito;
