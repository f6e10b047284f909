#pragma once
// TF_Nota_Entrada_Impressao ("Impressão"): completes the header of the purchase
// invoice on screen with the client, the rural property and the carrier before
// the invoice prints. OK checks the client, fills the client's CNPJ from the
// supplier's when the header has none and saves the header; Cancel undoes what
// the dialog wrote into the header. What it shows and checks depends on the
// configuration's billing calculation (METODO_A: no client row, properties of
// the livestock register; METODO_C: no client check).
#include <string>

#include "foundation/C_Filter.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Nota_Entrada_Impressao : public TFilter {
public:
  // `nota`: the header query (cached updates with its update object); `fonte`: its data source.
  TF_Nota_Entrada_Impressao(ui::Component* owner, db::Query& nota, db::DataSource& fonte);

  ui::Panel* pnCliente;
  ui::Label* Label1;  // "Cliente"
  ui::DBEdit* DBEdit1;  // CODIGO_CLIENTE
  ui::SpeedButton* b_Cliente;
  ui::DBText* DBText1;  // RAZAO_SOCIAL_CLIENTE
  ui::Panel* pnPropriedade;
  ui::Label* Label2;  // "Propriedade"
  ui::Edit* Edit_Propriedade;
  ui::SpeedButton* b_propriedade;
  ui::Label* Lb_Propriedade;
  ui::Panel* pnTransportadora;
  ui::Label* Label3;  // "Transportadora"
  ui::DBEdit* DBEdit2;  // SEQUENCIAL_TRANSPORTADORA
  ui::SpeedButton* b_transportadora;
  ui::Label* Lb_Transportadora;

  // calculo_faturamento of the configuration, as read when the dialog showed.
  std::string CalculoFaturamento;

  void FormShow(ui::Component* sender);
  void B_OKClick(ui::Component* sender);
  void B_CancelaClick(ui::Component* sender);
  void b_ClienteClick(ui::Component* sender);
  void DBEdit1Exit(ui::Component* sender);
  void DBEdit1KeyDown(ui::Component* sender, int& key, int shift);
  void b_propriedadeClick(ui::Component* sender);
  void Edit_PropriedadeExit(ui::Component* sender);
  void Edit_PropriedadeKeyDown(ui::Component* sender, int& key, int shift);
  void b_transportadoraClick(ui::Component* sender);
  void DBEdit2Exit(ui::Component* sender);
  void DBEdit2KeyDown(ui::Component* sender, int& key, int shift);

private:
  bool MetodoA() const { return CalculoFaturamento == "METODO_A"; }
  // Puts the header back as it was before the dialog, when it is still being edited.
  void DesfazCabecalho();
  db::Query& nota_;
  db::DataSource& fonte_;
};
