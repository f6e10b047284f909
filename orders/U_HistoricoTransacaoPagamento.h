#pragma once
// TF_HistoricoTransacaoPagamento: "Histórico Transação Pagamento", the
// operations of one order with the card payment service (pre-authorisation,
// queries, capture, cancellation) as the payment-link client recorded them,
// read only. The order detail opens it from its payment-situation button.
#include "foundation/C_Form5.h"
#include "platform/db/Query.h"
#include "platform/ui/Grid.h"

class TF_HistoricoTransacaoPagamento : public TF_Single_Form5 {
public:
  explicit TF_HistoricoTransacaoPagamento(ui::Component* owner);

  ui::DBGrid* grdHistorico;
  db::Query Q_HistoricoTransacaoPagamento;
  db::DataSource DS_HistoricoTransacaoPagamento;
  double VSequencialPedido = 0;

  void SetSequencialPedido(double ASequencialPedido) { VSequencialPedido = ASequencialPedido; }
  void FormShow(ui::Component* sender);
};
