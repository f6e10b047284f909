#pragma once
// TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo "Detalhes Histórico do Equipamento": one note
// on an asset of the fixed-asset register that received costs from the purchase invoice. Only an
// asset apportioned in the invoice can be chosen.
#include "foundation/C_DetailGrid2.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo : public TF_DetailGrid2 {
public:
  explicit TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo(ui::Component* owner);

  ui::DBEdit* DBEdit4;  // the asset's code (CODIGO_BEM)
  ui::SpeedButton* b_equipamento;
  ui::DBEdit* DBEdit_Descricao;
  ui::DBMemo* DBMemo_Observacoes;
  // The invoice whose apportioned assets may be chosen.
  db::Value sequencialNotaEntrada;

  void Liga(db::DataSource* fonte);
  void FormShowHistorico(ui::Component* sender);
  // The assets with a cost line in the invoice, searched by description; the code picked is checked.
  void b_equipamentoClick(ui::Component* sender);
  // The code must be an asset apportioned in the invoice: its key and description are written.
  void DBEdit4Exit(ui::Component* sender);
  void DBEdit4KeyDown(ui::Component* sender, int& key, int shift);
};

extern TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo* F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo;
