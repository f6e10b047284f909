#pragma once
// The boxes a warehouse's return file brought to a load list's orders, by
// order and product, with their weights and bar codes; read only.
#include "foundation/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Grid.h"

class TF_Faturamento_Detalhe_Romaneio_Remessa : public TF_Single_Form5 {
public:
  explicit TF_Faturamento_Detalhe_Romaneio_Remessa(ui::Component* owner);

  db::Query Q_Item_Pedido_Lote;
  db::DataSource DS_Item_Pedido_Lote{&Q_Item_Pedido_Lote};
  ui::GridTableView* grdLotes;

  // Reopens the lots of the load list's items.
  void Abre(const db::Value& romaneio);
  void FormShow(ui::Component* sender);
  void Q_Item_Pedido_LoteAfterOpen(db::DataSet& ds);
};
