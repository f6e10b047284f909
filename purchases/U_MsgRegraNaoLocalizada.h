#pragma once
// TF_MsgRegraNaoLocalizada "ATENÇÃO": which entry-tax rules (ICMS, IPI, PIS/COFINS) were not found
// for a purchase-invoice item and with which keys they were sought: the item's product, the
// invoice's category and entry date, and per missing rule its keys (states, establishment nature
// and framing, supplier, NCM). One instance at a time in F_MsgRegraNaoLocalizada.
//
// The material exit calls MostraRegraNaoLocalizada(itemScreen, faltaIcms, faltaIpi, faltaPisCofins)
// when a rule is missing: it creates the dialog owned by the item screen, shows it modally over the
// item being typed (F_Nota_Entrada_Detalhe_Novo's Q_Item_Entrada) and its invoice
// (F_Nota_Entrada_Novo's Q_Nota_Entrada), and frees it when the clerk closes it.
#include <string>

#include "platform/db/DataSet.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class TF_MsgRegraNaoLocalizada : public ui::Form {
public:
  explicit TF_MsgRegraNaoLocalizada(ui::Component* owner);

  ui::Panel* pnTopo;
  ui::Image* imgAtencao;
  ui::Label* lblMensagem;
  ui::GroupBox* gbItem;  // " Ítem da Nota Entrada "
  ui::Edit* edtCodigoMaterial;
  ui::Edit* edtNomeMaterial;
  ui::Edit* edtCategoria;
  ui::Edit* edtNomeCategoria;
  ui::Edit* edtDataEntrada;
  ui::GroupBox* gbPISCOFINS;  // " Regra de PIS/COFINS não localizada "
  ui::Edit* edtFornecedorPisCofins;
  ui::Edit* edtRazaoPisCofins;
  ui::Edit* edtNcmPisCofins;
  ui::Edit* DBEdit15;  // "Enquadramento"
  ui::GroupBox* gbICMS;  // " Regra de ICMS não localizada "
  ui::Edit* edtUfOrigem;
  ui::Edit* edtUfDestino;
  ui::Edit* DBEdit6;  // "Natureza"
  ui::Edit* DBEdit7;  // "Enquadramento"
  ui::Edit* edtNcmIcms;
  ui::GroupBox* gbIPI;  // " Regra de IPI não localizada "
  ui::Edit* edtFornecedorIpi;
  ui::Edit* edtRazaoIpi;
  ui::Edit* edtNcmIpi;
  ui::Panel* pnBotom;
  ui::Button* cxButton1;  // "OK"

  // Fills the dialog from the item and the invoice, shows the groups of the missing rules and shows
  // it modally.
  void ChamaTela(const db::DataSet& item, const db::DataSet& nota, bool FaltaICMS, bool FaltaIPI,
                 bool FaltaPISCOFINS);
  // The same over the item the item screen edits and the invoice of the purchase-invoice list.
  void ChamaTela(bool FaltaICMS, bool FaltaIPI, bool FaltaPISCOFINS);
  // Fills and lays the dialog out without showing it.
  void Prepara(const db::DataSet& item, const db::DataSet& nota, bool FaltaICMS, bool FaltaIPI,
               bool FaltaPISCOFINS);

  void cxButton1Click(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
};

extern TF_MsgRegraNaoLocalizada* F_MsgRegraNaoLocalizada;

// The establishment nature and framing as the dialog names them (empty for another value).
std::string DescricaoNaturezaEstabelecimento(int natureza);

// Creates the dialog owned by `dono`, shows it for the missing rules and frees it.
void MostraRegraNaoLocalizada(ui::Component* dono, bool faltaIcms, bool faltaIpi, bool faltaPisCofins);
