#pragma once
// TF_DigitacaoPedidoParametroRelatorio: "Impressão de Pedidos", the print of
// the orders the list put under key 2 of TALVO.CLAUSULA_IN: the sale layout
// (one group per order with its items, continuous, one or two orders per
// page), the same orders on the dot-matrix printer, or the distribution
// layout (optionally only orders not printed yet). Printing to the printer
// marks those orders printed.
#include <memory>
#include <string>

#include "foundation/C_Print_Form5.h"
#include "platform/db/Query.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Controls.h"

class TF_DigitacaoPedidoParametroRelatorio : public TF_Print_Form5 {
public:
  explicit TF_DigitacaoPedidoParametroRelatorio(ui::Component* owner);

  ui::RadioGroup* RadioGroup1;  // "Venda", "Venda (Matricial)", "Distribuição"
  ui::RadioGroup* RadioGroup2;  // "Contínuo", "Um por Página", "Dois por Página"
  ui::CheckBox* CheckBox2;      // "Somente Pedidos não Impressos"
  ui::Label* Label2;            // the list's company
  db::Query Q_Pedidos;          // carries the marker /*FILTRO*/
  db::Query Q_ItemPedido;       // the items of the orders of key 2
  print::ImpressoraMatricial RDprint1;
  int vQtdePedidos = 0;

  void FormShow(ui::Component* sender);
  void RadioGroup1Click(ui::Component* sender);
  void RadioGroup2Click(ui::Component* sender);
  void B_ImprimeClick(ui::Component* sender);
  // The report of the "Venda" (0) or "Distribuição" (2) layout, or of print
  // model B (kModeloB), over the open queries.
  static constexpr int kModeloB = 3;
  std::unique_ptr<report::Relatorio> MontaRelatorio(int layout);
  // The list's current order is printed in model B (its company's
  // MODELO_IMPRESSAO_PEDIDO): the sale report in its own design, one order
  // per page, the layout and format locked.
  bool ModeloB() const;
  // Marks the orders of key 2 printed (IMPRESSO 1) and commits.
  void MarcaImpressos();

private:
  std::string textoPedidos_;  // Q_Pedidos as the list gave it
};

// One order on the dot-matrix printer from start line s: the order of
// `pedido`'s current row with its rows of `itens` (those of the same
// SEQUENCIAL_PEDIDO).
void ImprimePedidoMatricial(print::ImpressoraMatricial& rd, db::DataSet& pedido, db::DataSet& itens, int s);
