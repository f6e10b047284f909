#pragma once
// The orders of a load list and of the load lists whose master it is, for
// companies that bill per order; "Faturar" bills the load list through the
// billing screen and closes.
#include <functional>
#include <memory>

#include "foundation/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Grid.h"

class TF_Faturamento_Consulta_Pedidos : public TF_Single_Form {
public:
  explicit TF_Faturamento_Consulta_Pedidos(ui::Component* owner);
  ~TF_Faturamento_Consulta_Pedidos() override;

  // Opens the order list of the load list (and its children).
  void AbrePedidos(double sequencialRomaneio);

  std::unique_ptr<db::Query> Q_Pedidos;
  db::DataSource DS_Pedidos;
  ui::GridTableView* cxGrid1DBTableView1;
  ui::SpeedButton* b_Faturar;

  // The billing screen's billing routine (faturar); set by the screen.
  std::function<void()> Faturar;

  void b_FaturarClick(ui::Component* sender);
};
