#pragma once
// Merging load lists: the billed load lists the billing screen collected
// (scratch list key 14 and its grouping list) are merged into the one with the
// lowest number. Their orders follow the target's loading order, per order
// situation and company; their invoices move along. The emptied load lists
// stay in place.
#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Grid.h"

// The columns of the billing screen's grouping list (Q_AgruparRomaneios):
// SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA_ROMANEIO, PEDIDOS, NOTAS_FISCAIS,
// PLACA_VEICULO, SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL. Defines them on an
// empty memory table and opens it.
void CriaListaAgrupamento(db::MemTable& lista);

class TF_Faturamento_Agrupar_Romaneios : public TF_DetailGrid5 {
public:
  explicit TF_Faturamento_Agrupar_Romaneios(ui::Component* owner);

  // The grouping list the grid shows (the screen's); set before showing.
  void SetListaAgrupamento(db::DataSet* lista);

  // Moves the orders and invoices of the listed load lists into the lowest
  // one, in one transaction (started when none is open, committed; rolled
  // back and raised again on failure). Returns the target load list.
  static double AgrupaRomaneios();

  void B_AgruparClick(ui::Component* sender);

  ui::GridBandedTableView* cxGrid1DBBandedTableView1;
  ui::GridColumn* cxGrid1DBBandedTableView1SEQUENCIAL_ROMANEIO;
  ui::GridColumn* cxGrid1DBBandedTableView1DATA_ROMANEIO;
  ui::GridColumn* cxGrid1DBBandedTableView1PEDIDOS;
  ui::GridColumn* cxGrid1DBBandedTableView1NOTAS_FISCAIS;
  ui::GridColumn* cxGrid1DBBandedTableView1PLACA_VEICULO;
  ui::GridColumn* cxGrid1DBBandedTableView1SEQUENCIAL_TRANSPORTADORA;
  ui::GridColumn* cxGrid1DBBandedTableView1RAZAO_SOCIAL;
  db::DataSource DS_AgruparRomaneios;
};

// What the billing screen's "&Agrupar" does once scratch key 14 and the
// grouping list are filled: creates the dialog, shows it modally, releases it.
void ExibeAgruparRomaneios(ui::Component* owner, db::DataSet& listaAgrupamento);
