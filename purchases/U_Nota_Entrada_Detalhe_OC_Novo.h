#pragma once
// TF_Nota_Entrada_Detalhe_OC_Novo "Notas de Entrada vinculadas ao Item da Ordem de Compra": an order
// item of a purchase invoice's item (its material, order, values and quantities) with every invoice
// linked to that order, newest number first, and what the order item asked of each.
#include <string>

#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

class TF_Nota_Entrada_Detalhe_OC_Novo : public TF_DetailGrid5 {
public:
  explicit TF_Nota_Entrada_Detalhe_OC_Novo(ui::Component* owner);

  // The current order item of `itens` (the header form's Q_ItensOrdemCompra) in the header and its
  // order's invoices in the grid.
  void Abre(const db::DataSet& itens);
  // Abre, then shown modally.
  void Mostra(const db::DataSet& itens);

  db::Query Q_Notas;
  db::DataSource DS_Notas{&Q_Notas};
  ui::GridTableView* grdNotas;
  ui::Label* lblMaterial;
  // The order item's figures, one label each, in the order of kRotulos.
  std::vector<ui::Label*> valores;
};
