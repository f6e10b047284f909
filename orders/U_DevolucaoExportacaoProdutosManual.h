#pragma once
// TF_DevolucaoExportacaoProdutosManual ("Exportação dos Produtos Expedidos -
// Manual"): when the returned boxes cannot be moved one by one, the clerk types
// per product of the re-invoicing order its shipped quantity and weight; the
// quantity to invoice follows the shipped quantity. Each edited row is written
// at once into the return's open transaction (nothing commits here).
#include "foundation/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

class TF_DevolucaoExportacaoProdutosManual : public TF_Single_Form {
public:
  explicit TF_DevolucaoExportacaoProdutosManual(ui::Component* owner);

  db::Query Q_Item_Pedido;
  db::UpdateSQL Upd_Item;
  db::DataSource DS_Item{&Q_Item_Pedido};
  ui::NumberEdit* EditPedido;
  ui::SpeedButton* b_pedido;
  ui::Label* lblCliente;
  ui::GridTableView* DBGrid1;

  void FormShow(ui::Component* sender);
  void EditPedidoExit(ui::Component* sender);
  void b_pedidoClick(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
};
