#pragma once
// The print-parameter dialog of the billing screen ("Impressão"): a range of
// load lists, the base date of index-linked price tables and, for the callers
// that print bank slips, the first slip number, the bank and the print kind.
// The billing screen creates it hidden once and reuses it; controls a caller
// hides stay hidden.
#include <string>

#include "foundation/C_Filter.h"
#include "platform/ui/Controls.h"

class TF_Faturamento_Impressao_Parametros : public TFilter {
public:
  explicit TF_Faturamento_Impressao_Parametros(ui::Component* owner);

  ui::Label* Label1;
  ui::NumberEdit* Romaneio_Inicial;
  ui::Label* Label2;
  ui::NumberEdit* Romaneio_Final;
  ui::Label* Label3;
  ui::DateEdit* DezeziDateTimeEdit1;
  ui::Label* Label4;
  ui::NumberEdit* boleto_1;
  ui::Label* Label5;
  ui::NumberEdit* boleto_2;
  ui::Label* Label6;
  ui::NumberEdit* CurrencyEdit1;
  ui::SpeedButton* b_banco;
  ui::Label* L_NomeBanco;
  ui::RadioGroup* rgTipoImpressao;

  // "M" for "&Matricial", "L" for "&Laser".
  std::string Metodo_Impressao = "M";
  // The bank typed (0 when empty), set by OK.
  double Banco = 0;

  // Hides the bank-slip controls and their labels (the delivery order, the duplicates).
  void OcultaBoletos();
  // Shows them again (the bank slips).
  void MostraBoletos();

  void FormShow(ui::Component* sender);
  void B_OKClick(ui::Component* sender);
  void B_CancelaClick(ui::Component* sender);
  void rgTipoImpressaoClick(ui::Component* sender);
  void Romaneio_FinalExit(ui::Component* sender);
  void CurrencyEdit1Exit(ui::Component* sender);
  void CurrencyEdit1KeyDown(ui::Component* sender, int& key, int shift);
  void b_bancoClick(ui::Component* sender);

private:
  void Habilita(ui::NumberEdit* e, bool on);
};
