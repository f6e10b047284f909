#pragma once
// TF_Nota_Entrada_Detalhe_Item_RegrasImposto "Regras de Impostos de Entrada": the automatic entry-tax
// rules applied to one purchase-invoice item, ICMS, IPI and PIS/COFINS side by side, each read by
// its id into a read-only vertical grid. The import screens and the purchase-invoice item screen
// create one shared instance without owner into F_Nota_Entrada_Detalhe_Item_RegrasImposto (it
// lives until the library unloads) and show it by ChamaTela with the item's three rule ids.
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBVerticalGrid.h"
#include "platform/ui/Form.h"

class TF_Nota_Entrada_Detalhe_Item_RegrasImposto : public ui::Form {
public:
  explicit TF_Nota_Entrada_Detalhe_Item_RegrasImposto(ui::Component* owner);
  ~TF_Nota_Entrada_Detalhe_Item_RegrasImposto() override;

  db::Query Q_ICMS, Q_IPI, Q_PISCOFINS;
  db::DataSource DS_ICMS{&Q_ICMS}, DS_IPI{&Q_IPI}, DS_PISCOFINS{&Q_PISCOFINS};
  ui::ToolBar* ToolBar1 = nullptr;
  ui::SpeedButton* B_Sair = nullptr;  // "&Sair"
  ui::GroupBox* gbICMS = nullptr;      // " ICMS "
  ui::GroupBox* gbIPI = nullptr;       // " IPI "
  ui::GroupBox* gbPISCOFINS = nullptr;  // " PIS/COFINS "
  ui::DBVerticalGrid* vgICMS = nullptr;
  ui::DBVerticalGrid* vgIPI = nullptr;
  ui::DBVerticalGrid* vgPISCOFINS = nullptr;
  double vID_ParametroICMS = 0, vID_ParametroIPI = 0, vID_ParametroPISCOFINS = 0;

  // Keeps the ids, shows the window modally (its show reads the three rules) and closes it.
  void ChamaTela(double ID_ParametroICMS, double ID_ParametroIPI, double ID_ParametroPISCOFINS);
  // Reads the three rules by the ids kept; an id of no rule leaves its grid empty.
  void FormShow(ui::Component* sender);
  // The three group boxes share the width, 100 pixels left for the margins.
  void FormResize(ui::Component* sender);
  void B_SairClick(ui::Component* sender);

protected:
  void resizeEvent(QResizeEvent* e) override;
};

extern TF_Nota_Entrada_Detalhe_Item_RegrasImposto* F_Nota_Entrada_Detalhe_Item_RegrasImposto;
// The shared instance, created into the calling screen's application when there is none yet.
TF_Nota_Entrada_Detalhe_Item_RegrasImposto* CriaRegrasImpostoEntrada(ui::Component* chamador);
