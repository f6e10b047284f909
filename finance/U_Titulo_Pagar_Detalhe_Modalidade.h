#pragma once
// TF_Titulo_Pagar_Detalhe_Modalidade: the dialog of one payment modality of a
// title to pay. It edits the payable detail's current modality row in place
// (the detail's Q_Titulo_Modalidade through DS_Titulo_Modalidade): the paying
// bank on the top panel chooses one of thirteen bank pages.
#include <string>

#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2 {
public:
  explicit TF_Titulo_Pagar_Detalhe_Modalidade(ui::Component* owner);
  ~TF_Titulo_Pagar_Detalhe_Modalidade() override;

  // The paying bank's electronic-payment layout; "CNAB 240" selects the second Bradesco page.
  std::string leiaute_pagfor;
  std::string V_ModalidadePagamento;
  // The favoured party's bank as it stood when the dialog finished opening.
  double NovoCodBanco = 0;

  ui::Panel* Panel1;
  ui::DBEdit* DBEdit2;       // paying bank
  ui::DBText* DBText2;       // its name
  ui::SpeedButton* SpeedButton6;  // "Pesquisa Banco"
  ui::SpeedButton* SpeedButton7;  // "Cadastrar Bancos"
  ui::DBEdit* DBEdit1;       // value
  ui::Label* lblModalidade;
  ui::DBText* DBTextModalidade;  // the kind's caption
  ui::DBComboBox* DBComboBox1;   // kind list of the older Bradesco page

  ui::PageControl* PageControl1;
  ui::TabSheet* TabBrasil;
  ui::TabSheet* TabSantander;
  ui::TabSheet* tabBanrisul;
  ui::TabSheet* TabBradesco;
  ui::TabSheet* TabBradescoCNAB240;
  ui::TabSheet* TabItau;
  ui::TabSheet* TabReal;
  ui::TabSheet* TabHSBC;
  ui::TabSheet* TabUnibanco;
  ui::TabSheet* tabSafra;
  ui::TabSheet* tabSofisa;
  ui::TabSheet* TabCitibank;
  ui::TabSheet* TbSSicoob;

  // Binds the dialog's controls to the detail's modality rows.
  void Liga(db::DataSource* fonte);
  void FormShow(ui::Component* sender);
  // Shows the one bank page the paying bank selects (none for a bank without a page).
  void MostraTabBanco();
  // The page of a paying bank and layout (nullptr when the bank has none).
  ui::TabSheet* PaginaDoBanco(double banco, const std::string& leiaute) const;
  // Leaving the paying bank: the favoured bank's default, the bank's name and layout.
  void DBEdit2Exit(ui::Component* sender);
  void SpeedButton6Click(ui::Component* sender);
  void SpeedButton7Click(ui::Component* sender);
  // Writes the bar-code grid's values into the row (the grid comes with the bar-code screens).
  void SetaValorCampoBoleto(bool todosCampos);

private:
  db::Field& F(const char* campo) const;
};

extern TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade;
