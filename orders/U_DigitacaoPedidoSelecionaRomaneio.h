#pragma once
// TF_DigitacaoPedidoSelecionaRomaneio ("Selecione o Romaneio"): the allocation
// screen that owns it takes an existing, still open load list instead of a new
// one. A candidate is not sealed, of the last 90 days, and belongs to the
// mode's rule: by team, a load list whose creator is a member of the sales
// team of one of its orders; by region, one whose region is among its
// creator's. "&Ok" writes the number into the owner (sequencial_romaneio,
// existe_romaneio) and closes; any other way out leaves `cancela` true.
#include <string>

#include "foundation/C_Form5.h"
#include "platform/ui/Controls.h"

class TF_AdicionaPedidoRomaneio;

class TF_DigitacaoPedidoSelecionaRomaneio : public TF_Single_Form5 {
public:
  explicit TF_DigitacaoPedidoSelecionaRomaneio(ui::Component* owner);

  ui::Label* Label1;
  ui::NumberEdit* NumEdit1;
  ui::SpeedButton* SpeedButton1;
  ui::SpeedButton* SpeedButton3;

  std::string vFiltroDigitacaoPedido = "R";
  bool cancela = true;
  // The allocation screen the choice goes to (the owner, when it is one).
  TF_AdicionaPedidoRomaneio* Tela = nullptr;

  void SpeedButton1Click(ui::Component* sender);
  void B_SairClick(ui::Component* sender);
  void SpeedButton3Click(ui::Component* sender);
};
