#pragma once
// TF_ExportacaoProdutosExpedidos ("Exportação de Produtos Expedidos"): moves
// shipped label boxes (lots of TALVO_VEN.ITEM_PEDIDO_LOTE) from one sales order
// to another. Either order may live in the local database or, in a replicated
// installation, in the master database reached as "@MASTER"; every move is
// recorded in TALVO_VEN.CONTROLE_ETIQUETA and a move back erases that record.
//
// Callers:
//   - the NF-e cancellation dialogs ("Novo Faturamento"):
//       F_ExportacaoProdutosExpedidos = ui::Form::Create<TF_ExportacaoProdutosExpedidos>(owner);
//       F_ExportacaoProdutosExpedidos->SetarPedidoOrigemDestino(destino, origem);  // shown modally
//       bool feita = F_ExportacaoProdutosExpedidos->vFinalizadaTransferencia;
//       bool movidas = F_ExportacaoProdutosExpedidos->vCaixasTransferidas;
//       ui::Free(F_ExportacaoProdutosExpedidos); F_ExportacaoProdutosExpedidos = nullptr;
//     and to change their mind:
//       bool ok = F_ExportacaoProdutosExpedidos->DesfazerTransferenciaPedidoOrigemDestino(destino, origem);
//   - the goods-return wizard: sets executandoDevolucao, fills both orders and
//     moves everything (MoveTodasCaixas) or shows the window;
//   - a user working the window by hand with the four move buttons.
#include <string>
#include <vector>

#include "foundation/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

class TF_ExportacaoProdutosExpedidos : public TF_Single_Form {
public:
  explicit TF_ExportacaoProdutosExpedidos(ui::Component* owner);

  // ---- state (public; callers set the flags before use) ----
  double pedidoOrigemAntigo = 0;   // order numbers last validated in the two order fields
  double pedidoDestinoAntigo = 0;
  double nSeqItemPedidoDestino = 0;  // item chosen on each side (0: all items)
  double nSeqItemPedidoOrigem = 0;
  double nTodos = 0;  // 0 selected boxes, 1 all towards the destination, 2 all back to the origin
  std::string link_PedidoOrigem;   // "LOCAL" or "REMOTO" ("" until validated)
  std::string link_PedidoDestino;
  bool vSimilarComposicao = true;         // origin has composite or similar products: item by item
  bool vDesfazerTransferenciaPedido = false;  // undoing a cancellation's transfer (window not shown)
  bool executandoDevolucao = false;       // working for the goods-return wizard
  bool executandoCancelamentoNFe = false;  // working for an NF-e cancellation
  bool vFinalizadaTransferencia = false;  // no box is left on the origin order (set on closing)
  // Whether boxes were moved while the window was in use (any move, either
  // direction; cleared when DesfazerTransferenciaPedidoOrigemDestino moved them
  // back): a cancellation that does not complete knows there is a transfer to undo.
  bool vCaixasTransferidas = false;

  // ---- interface for the cancellation dialogs ----
  // Does nothing unless both are non-zero. Fills both orders with all items,
  // reads whether the origin has composite or similar products, and shows the
  // window modally unless vDesfazerTransferenciaPedido is set. A refusal
  // while the window validates the orders (an error box) ends in ui::EAbort;
  // a database error of a move rolls it back and is raised again.
  void SetarPedidoOrigemDestino(double pedidoDestino, double pedidoOrigem);
  // Moves every box of the destination back to the origin (no question). True
  // when done or nothing was to do; False (after an error box) when the origin
  // has composite or similar products and the destination still holds boxes.
  bool DesfazerTransferenciaPedidoOrigemDestino(double pedidoDestino, double pedidoOrigem);

  // ---- components ----
  ui::Panel* pnlOrigem;
  ui::GroupBox* gbOrigem;
  ui::Label* lblPedOrigem;
  ui::NumberEdit* nedtPedOrigem;
  ui::SpeedButton* btnPsqPedOrigem;
  ui::Label* lblClienteOrigem;
  ui::Label* lblItemOrigem;
  ui::NumberEdit* Edt_ItemOrigem;
  ui::SpeedButton* b_item_origem;
  ui::Label* lblProdutoOrigem;
  ui::DBGrid* cxGridOrigemDBTableView1;  // multi-selection

  ui::Panel* pnlMeio;
  ui::SpeedButton* btnOrigemDestino;        // ">"
  ui::SpeedButton* btnOrigemDestinoTodos;   // ">>"
  ui::SpeedButton* btnDestinoOrigem;        // "<"
  ui::SpeedButton* btnDestinoOrigemTodos;   // "<<"

  ui::Panel* pnlDestino;
  ui::GroupBox* gbDestino;
  ui::Label* lblPedDestino;
  ui::NumberEdit* nedtPedDestino;
  ui::SpeedButton* btnPsqPedDestino;
  ui::Label* lblClienteDestino;
  ui::Label* lblItemDestino;
  ui::NumberEdit* Edt_ItemDestino;
  ui::SpeedButton* b_item_destino;
  ui::Label* lblProdutoDestino;
  ui::DBGrid* cxGridDestinoDBTableView1;

  db::Query Q_Origem;
  db::DataSource DS_Origem{&Q_Origem};
  db::Query Q_Destino;
  db::DataSource DS_Destino{&Q_Destino};

  // ---- handlers ----
  void FormCreate(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void FormClose(ui::Component* sender);
  void nedtPedOrigemExit(ui::Component* sender);
  void nedtPedDestinoExit(ui::Component* sender);
  void Edt_ItemOrigemExit(ui::Component* sender);
  void Edt_ItemDestinoExit(ui::Component* sender);
  void btnPsqPedOrigemClick(ui::Component* sender);
  void btnPsqPedDestinoClick(ui::Component* sender);
  void b_item_origemClick(ui::Component* sender);
  void b_item_destinoClick(ui::Component* sender);
  void btnOrigemDestinoClick(ui::Component* sender);
  void btnOrigemDestinoTodosClick(ui::Component* sender);
  void btnDestinoOrigemClick(ui::Component* sender);
  void btnDestinoOrigemTodosClick(ui::Component* sender);

  // Moves every box of the origin to the destination without a question (the
  // return wizard's path when it does not show the window).
  void MoveTodasCaixas();
  // The move buttons' states after a list opens or moves.
  void AtualizaBotoes();

private:
  // Order lookup: client name, "LOCAL"/"REMOTO" or "" when not found.
  std::string LocalizaPedido(double pedido, bool origem, std::string& cliente);
  // The composite or similar message when the origin order must move item by item, else "".
  std::string OrigemCompostaOuSimilar(double pedido, const std::string& link);
  void AbreLista(db::Query& q, const std::string& link, double pedido, double codigoProduto);
  void ValidaItem(bool origem);
  void MoveCaixas(ui::DBGrid* origem, ui::DBGrid* destino, bool todos,
                  const std::string& linkDestino, const std::string& linkOrigem,
                  double seqItemPedidoDestino, double pedidoDestino, double pedidoOrigem);
  void ReabreListas();
  double codigoProdutoOrigem_ = 0;
  double codigoProdutoDestino_ = 0;
};

extern TF_ExportacaoProdutosExpedidos* F_ExportacaoProdutosExpedidos;
