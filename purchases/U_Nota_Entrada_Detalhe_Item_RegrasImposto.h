#pragma once
// TF_Nota_Entrada_Detalhe_Item_RegrasImposto "Regras de Impostos": the entry-tax rules applied to a
// purchase-invoice item (ICMS, IPI, PIS/COFINS), each read by its id, one row at most, read-only.
// The item screen creates one instance without owner into F_Nota_Entrada_Detalhe_Item_RegrasImposto,
// which lives until the library unloads, and shows it by ChamaTela with the item's three rule ids.
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"

class TF_Nota_Entrada_Detalhe_Item_RegrasImposto : public ui::Form {
public:
  explicit TF_Nota_Entrada_Detalhe_Item_RegrasImposto(ui::Component* owner);

  db::Query Q_RegraICMS, Q_RegraIPI, Q_RegraPisCofins;
  db::DataSource DS_RegraICMS{&Q_RegraICMS}, DS_RegraIPI{&Q_RegraIPI}, DS_RegraPisCofins{&Q_RegraPisCofins};
  ui::GroupBox* gbICMS;       // "ICMS"
  ui::GroupBox* gbIPI;        // "IPI"
  ui::GroupBox* gbPisCofins;  // "PIS/COFINS"
  ui::Panel* pnBotoes;
  ui::Button* btnFechar;  // "&Fechar"
  double IdRegraICMS = 0, IdRegraIPI = 0, IdRegraPisCofins = 0;

  // Keeps the ids, shows the view modally (its show reads the three rules) and closes it.
  void ChamaTela(double idIcms, double idIpi, double idPisCofins);
  // Reads the three rules by the ids kept.
  void FormShow(ui::Component* sender);
  void btnFecharClick(ui::Component* sender);
};

extern TF_Nota_Entrada_Detalhe_Item_RegrasImposto* F_Nota_Entrada_Detalhe_Item_RegrasImposto;
