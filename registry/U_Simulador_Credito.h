#pragma once
// TF_Simulador_Credito ("Simulador de Crédito"): what a requested credit
// stands for in a crop given as guarantee at a base date: the quantity of the
// crop's product (TALVO_AGR.PKG_CPR.CONVERTE_VALOR_UNIDADE), its hectares by
// the crop's average yield and its kilograms by the crop's factor. `valor`
// carries the requested value in and, after OK, out.
#include "foundation/C_Filter.h"
#include "platform/ui/Controls.h"

class TF_Simulador_Credito : public TFilter {
public:
  explicit TF_Simulador_Credito(ui::Component* owner);
  double valor = 0;
  ui::NumberEdit* edValor;
  ui::Edit* edCultura;
  ui::SpeedButton* SpeedButton1;
  ui::Label* lbCultura;
  ui::DateEdit* edDataBase;
  ui::Edit* edQuantidade;
  ui::Label* lbUnidade;
  ui::Edit* edQuantidadeHA;
  ui::Edit* edQuantidadeKG;
  void FormShow(ui::Component* sender);
  void edCulturaExit(ui::Component* sender);
  void edDataBaseExit(ui::Component* sender);
  void edQuantidadeExit(ui::Component* sender);
  void SpeedButton1Click(ui::Component* sender);
  void B_OKClick(ui::Component* sender);
  void B_CancelaClick(ui::Component* sender);
  void CalculaQuantidade();
  void CalculaConversao();
};
