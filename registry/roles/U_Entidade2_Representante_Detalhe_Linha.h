#pragma once
// TF_Entidade2_Representante_Detalhe_Linha ("Detalhes Linha Entidade Representante"): one product
// line of an agent with its discount, surcharge and whether the agent is the line's main one, a
// row of the agent screen's Q_Linha. Its save writes the row at once into the session's
// transaction, without committing.
#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2_Representante_Detalhe_Linha : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_Representante_Detalhe_Linha(ui::Component* owner);
  db::DataSource DS_Linha;
  ui::DBEdit* dbeCodigoLinha;
  ui::SpeedButton* sbLinha;
  ui::DBEdit* dbeDescricaoLinha;
  ui::DBEdit* dbeDesconto;
  ui::DBEdit* dbeAcrescimo;
  ui::DBCheckBox* cbPrincipal;
  void Grava() override;
  void sbLinhaClick(ui::Component* sender);
  // The typed code gives the line, when it exists and the agent has it not yet.
  void dbeCodigoLinhaExit(ui::Component* sender);
};
