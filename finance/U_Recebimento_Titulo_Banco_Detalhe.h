#pragma once
// TF_Recebimento_Titulo_Banco_Detalhe ("Detalhes Recebimento Título"): the
// title dialog of a settlement. It edits one work row of the settlement
// screen (gross and net value, two surcharges and two discounts with their
// accounting accounts, date and note), recalculates net from gross or gross
// from net, refuses a surcharge or discount above 0 without its account and,
// on save, writes the row back to where its query reads it (the session's
// work table, or the four account codes of a stored settlement). Tag is 1
// after a save and 0 after the user left.
#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Recebimento_Titulo_Banco_Detalhe : public TF_DetailGrid2 {
public:
  explicit TF_Recebimento_Titulo_Banco_Detalhe(ui::Component* owner);

  // Only the accounts may change (an amended stored settlement).
  void SomenteContas();
  // The net (Bruto mode) or the gross (Líquido mode) from the other values.
  void Recalcula();

  void Grava() override;
  void FormShow(ui::Component* sender);
  void B_SairClick(ui::Component* sender);
  void RadioClick(ui::Component* sender);
  void ContaExit(ui::Component* sender);
  void ValorExit(ui::Component* sender);
  void ContaLookup(ui::Component* sender);

  db::DataSource DS;
  ui::DBText* DBText1;  // species
  ui::DBText* DBText2;  // title number
  ui::DBText* DBText3;  // due date
  ui::DBText* DBText4;  // value
  ui::DBText* DBText5;  // open value
  ui::RadioButton* Radio_Bruto;
  ui::RadioButton* Radio_Liquido;
  ui::DBEdit* DBEdit1;   // VALOR_BRUTO
  ui::DBEdit* DBEdit6;   // VALOR_LIQUIDO
  ui::DBEdit* DBEdit7;   // ACRESCIMO1
  ui::DBEdit* DBEdit8;   // ACRESCIMO2
  ui::DBEdit* DBEdit9;   // DESCONTO1
  ui::DBEdit* DBEdit10;  // DESCONTO2
  ui::DBEdit* DBEdit11;  // CONTA_CA1
  ui::DBEdit* DBEdit12;  // CONTA_CA2
  ui::DBEdit* DBEdit13;  // CONTA_CD1
  ui::DBEdit* DBEdit14;  // CONTA_CD2
  ui::SpeedButton* b_ca1;
  ui::SpeedButton* b_ca2;
  ui::SpeedButton* b_cd1;
  ui::SpeedButton* b_cd2;
  ui::Label* Label22;  // account descriptions
  ui::Label* Label1;
  ui::Label* Label2;
  ui::Label* Label3;
  ui::DBDateEdit* DezeziDBDateTimeEdit1;
  ui::DBMemo* DBMemo1;

private:
  double Local() const;
  bool somenteContas_ = false;
};
