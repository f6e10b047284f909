#pragma once
// TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao ("Detalhes Critério Expedição"): one
// expedition criterion of an order item, edited over the item detail's criteria query and saved
// at once in its own transaction. The date panel shows while the item detail has a date
// criterion chosen; the lot panel always shows.
#include "foundation/C_DetailGrid5.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_DigitacaoPedidoDetalheProduto;

class TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao : public TF_DetailGrid5 {
public:
  TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(ui::Component* owner, TF_DigitacaoPedidoDetalheProduto* item);

  ui::Panel* pnlData;
  ui::DBDateEdit* edtDataInicial;
  ui::DBDateEdit* edtDataFinal;
  ui::Panel* pnlLote;
  ui::DBEdit* edtNumeroLote;
  ui::DBEdit* edtQuantidade;
  db::DataSource DS_Criterio;

  void FormShow(ui::Component* sender);
  void B_GravaClick(ui::Component* sender);

private:
  TF_DigitacaoPedidoDetalheProduto* item_;
};

extern TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao* F_DigitacaoPedidoDetalheProdutoCriterioExpedicao;
