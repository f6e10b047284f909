#pragma once
// TF_DigitacaoPedidoDetalhesRedeLojas: "Redes Lojas", the stores of the
// order client's network (clients sharing its head-office CNPJ) ticked to
// receive a share of every item. "&Confirmar" writes the ticked stores into
// the order's distribution rows, each new store in the lowest free store
// column, in one transaction; with none ticked the rows are deleted.
#include <string>

#include "foundation/C_Form5.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

class TF_DigitacaoPedidoDetalhesRedeLojas : public TF_Single_Form5 {
public:
  explicit TF_DigitacaoPedidoDetalhesRedeLojas(ui::Component* owner);

  ui::SpeedButton* B_Adicionar;
  ui::GridTableView* cxGridRedesLojas;
  db::Query Q_RedesLojas;
  db::DataSource DS_RedesLojas{&Q_RedesLojas};
  db::UpdateSQL UpdRedesLojas;

  // The order whose stores are chosen (the detail's SEQUENCIAL_PEDIDO).
  double pedido = 0;
  int qtdeAdicionada = 0;

  void FormShow(ui::Component* sender);
  // Ticks or unticks the store of the current row; a tick of a blocked store
  // or past 50 stores is refused with its message and undone.
  void MarcaLoja(bool marcado);
  void B_AdicionarClick(ui::Component* sender);
  void gravarLojasSelecionadas();
};

extern TF_DigitacaoPedidoDetalhesRedeLojas* F_DigitacaoPedidoDetalhesRedeLojas;
