#pragma once
// TF_DigitacaoPedidoDetalheProdutoExportacao ("Detalhe Itens Exportação"): one entry invoice an
// indirect export references, with its export registration and the quantity exported, edited
// over the item detail's references query and saved at once.
#include "foundation/C_DetailGrid5.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_DigitacaoPedidoDetalheProduto;

class TF_DigitacaoPedidoDetalheProdutoExportacao : public TF_DetailGrid5 {
public:
  TF_DigitacaoPedidoDetalheProdutoExportacao(ui::Component* owner, TF_DigitacaoPedidoDetalheProduto* item);

  ui::DBEdit* edtNumeroRE;
  ui::DBEdit* edtChaveNotaEntrada;
  ui::SpeedButton* btnNotaEntrada;
  ui::DBText* txtNotaEntrada;
  ui::DBText* txtSerie;
  ui::DBText* txtDataEntrada;
  ui::DBText* txtFornecedor;
  ui::DBEdit* edtQuantidadeExportada;
  db::DataSource DS_Exportacao;

  // The entry invoices that can still be referenced for the item's product.
  void btnNotaEntradaClick(ui::Component* sender);
  void edtChaveNotaEntradaExit(ui::Component* sender);

private:
  TF_DigitacaoPedidoDetalheProduto* item_;
};

extern TF_DigitacaoPedidoDetalheProdutoExportacao* F_DigitacaoPedidoDetalheProdutoExportacao;
