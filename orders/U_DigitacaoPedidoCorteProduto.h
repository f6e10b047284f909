#pragma once
// TF_DigitacaoPedidoCorteProduto ("Cortar Produto do Pedido"): cuts part of the order detail's
// current item away and records the cut on the item (quantity cut, date, user, reason), so that
// it can later be discarded or taken back into an order of the same client (the cut list).
#include <functional>
#include <string>

#include "foundation/C_Form5.h"
#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_DigitacaoPedidoDetalhe;

namespace corte {

// The cut of `quantidade` (the item's unit) off the item, in one transaction: the item's quantity
// goes down (never below 0), and, inside the replication mode, the cut is recorded (added to the
// quantity cut, the taken-back quantity reset to 0, shipped flag 1 when nothing is left).
void CortaItem(db::Database& banco, double sequencialItemPedido, double quantidade, const std::string& justificativa);

// Runs `escrita` between TALVO.PKG_RPL.ENABLE_REPLICATION_MODE and DISABLE_REPLICATION_MODE, the
// mode switched off again also when the write fails (the failure passes on).
void EmModoReplicacao(db::Database& banco, const std::function<void()>& escrita);

}  // namespace corte

class TF_DigitacaoPedidoCorteProduto : public TF_Single_Form5 {
public:
  TF_DigitacaoPedidoCorteProduto(ui::Component* owner, TF_DigitacaoPedidoDetalhe* detalhe);

  ui::SpeedButton* btnCortarProduto;
  ui::MenuItem* mnuCortarProduto;
  ui::DBText* txtCodigoProduto;
  ui::DBText* txtNomeProduto;
  ui::DBText* txtQuantidade;
  ui::DBText* txtDescUnidade;
  ui::DBText* txtValorUnitario;
  ui::DBText* txtQuantidadeOriginal;
  ui::DBText* txtQuantidadeCorte;
  ui::NumberEdit* nedtQtdeCortar;
  ui::Memo* mmJustificativa;

  void FormShow(ui::Component* sender);
  void btnCortarProdutoClick(ui::Component* sender);

private:
  TF_DigitacaoPedidoDetalhe* detalhe_;
};

extern TF_DigitacaoPedidoCorteProduto* F_DigitacaoPedidoCorteProduto;
