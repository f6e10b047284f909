#pragma once
// TF_Faturamento_Detalhe ("Detalhe do Romaneio"): the orders of one load list
// and of its child load lists. With "forma_faturamento" P, "&Voltar para
// Expedição" sends a shipped order that is not billed back to expedition.
#include "foundation/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Grid.h"

class TF_Faturamento_Detalhe : public TF_Single_Form {
public:
  explicit TF_Faturamento_Detalhe(ui::Component* owner);

  db::Query Q_Pedido;
  db::DataSource DS_Pedido{&Q_Pedido};
  ui::GridTableView* cxGrid1DBTableView1;
  ui::SpeedButton* b_VoltarExpedicao;

  // Opens the order list of the load list (the caller does, before showing).
  void AbrePedidos(double sequencialRomaneio);
  // Enabled for an order not cancelled whose EXPEDIDO is not 0.
  void HabilitaVoltar();
  void b_VoltarExpedicaoClick(ui::Component* sender);
};

extern TF_Faturamento_Detalhe* F_Faturamento_Detalhe;
