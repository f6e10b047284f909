#pragma once
// TF_DigitacaoPedidoListaCortesProdutos ("Lista de Cortes de Produtos"): the pending and the
// discarded cuts of the order detail's client (every order, or only the order being edited);
// the user ticks pending cuts and discards them for good, or takes them back into the order being
// edited, as far as the stock covers them, after the order detail's limit checks.
#include "foundation/C_Form5.h"
#include "platform/db/Database.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

class TF_DigitacaoPedidoDetalhe;

namespace corte {

// What a recovery takes back of one pending cut: its remainder (cut less taken back) as far as
// the stock of its product covers the units; in units, kilos, the cut item's own unit, and its value.
struct Resgate {
  bool comEstoque = false;
  double sequencialProduto = 0;
  double unidades = 0;
  double quilos = 0;
  double quantidadeCorte = 0;  // in the cut item's unit: what is recorded as taken back
  double valor = 0;
};
Resgate PlanoResgate(db::Connection& c, double sequencialItemPedido);

// Discards the items under scratch key 19, in one transaction.
void DescartaCortes(db::Database& banco);
// Takes the items under scratch key 19 back into the order, in one transaction: to every item of
// the order with the product exactly what is recorded as taken back (in that item's unit), or a
// new item with it; the cut item records it inside the replication mode. Nothing is written
// when one item fails.
void RecuperaCortes(db::Database& banco, double sequencialPedido);

}  // namespace corte

class TF_DigitacaoPedidoListaCortesProdutos : public TF_Single_Form5 {
public:
  TF_DigitacaoPedidoListaCortesProdutos(ui::Component* owner, TF_DigitacaoPedidoDetalhe* detalhe);

  ui::RadioGroup* rdgTipoFiltro;
  ui::PageControl* pgcCortes;
  ui::TabSheet* tsPendentes;
  ui::TabSheet* tsDescartados;
  ui::SpeedButton* btnRecuperar;
  ui::SpeedButton* btnDescartar;
  ui::MenuItem* mnuRecuperar;
  ui::MenuItem* mnuDescartar;
  ui::Panel* pnlSelecao;
  ui::SpeedButton* btnSelecionarTodos;
  ui::SpeedButton* btnDesmarcarTodos;
  ui::SpeedButton* btnInverterSelecao;
  ui::GridBandedTableView* grdPendentes;
  ui::GridBandedTableView* grdDescartados;
  db::Query Q_Pendentes;
  db::UpdateSQL UpdQ_Pendentes;  // no statements: the selection stays in the cache
  db::DataSource DS_Pendentes{&Q_Pendentes};
  db::Query Q_Descartados;
  db::DataSource DS_Descartados{&Q_Descartados};

  void FormShow(ui::Component* sender);
  void AbreConsultas();
  // 1 selects, 0 clears, -1 inverts every pending row.
  void MarcaSelecao(int marca);
  void btnDescartarClick(ui::Component* sender);
  void btnRecuperarClick(ui::Component* sender);

private:
  TF_DigitacaoPedidoDetalhe* detalhe_;
};

extern TF_DigitacaoPedidoListaCortesProdutos* F_DigitacaoPedidoListaCortesProdutos;
