#pragma once
// TF_AprovacaoTituloPagarDetalhe ("Detalhes da Devolução"): what the returns did
// to a title to receive and its order: the title's collection instructions,
// the returned items with their amounts, reasons and kinds, and the agent's
// commission account of the order. The screen that opens it hands it its
// current title through TOrigemDetalhesDevolucao: the client history (history
// mode, with the order of its return order form) or the financial approval.
#include <functional>

#include "foundation/C_Consult_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"

// What the opening screen supplies.
struct TOrigemDetalhesDevolucao {
  std::function<double()> TituloAtual;     // SEQUENCIAL_TITULO_RECEBER of its current title
  std::function<double()> PedidoHistorico;  // history mode: the return order form's order
  // Approval mode: shows the current title read-only in the receivables screens.
  std::function<void()> VisualizaTituloReceber;
};

class TF_AprovacaoTituloPagarDetalhe : public TF_Consult_Form {
public:
  explicit TF_AprovacaoTituloPagarDetalhe(ui::Component* owner);

  bool titulo_historico = false;
  TOrigemDetalhesDevolucao Origem;

  db::Query Q_Detalhes, Q_Instrucao, Q_Comissao, Q_ContaCorrente;
  db::DataSource DS_Instrucao{&Q_Instrucao}, DS_Comissao{&Q_Comissao}, DS_ContaCorrente{&Q_ContaCorrente};
  ui::Label* lblPedido;
  ui::Label* lblNota;
  ui::Label* lblTitulo;
  ui::Label* lblAgente;
  ui::PageControl* PageControl1;
  ui::TabSheet* TabInstrucoes;
  ui::TabSheet* TabItens;
  ui::TabSheet* TabContaCorrente;
  ui::GridTableView* GridInstrucoes;
  ui::GridTableView* GridItens;
  ui::GridTableView* GridConta;
  ui::Label* lblTotalBase;
  ui::Label* lblComissao;
  ui::Label* lblExtorno;
  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* TituloReceber1;  // Ctrl+T

  void FormShow(ui::Component* sender);
  void b_detalheClick(ui::Component* sender);  // "&Título Receber"
  void b_imprimeClick(ui::Component* sender);  // "&Pedido"
  // Opens the four queries for a title and an order.
  void Abre(double titulo, double pedido);
};
