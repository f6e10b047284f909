#pragma once
// TF_Relatorio_Default5: the report frame of the 5 family, the same bands
// and texts as TF_Relatorio_Default; the logo is loaded before the report
// and before its header band prints, once per report object.
#include "foundation/U_Relatorio_Default.h"

class TF_Relatorio_Default5 : public TF_Relatorio_Default {
public:
  explicit TF_Relatorio_Default5(ui::Component* owner, std::string_view name = "F_Relatorio_Default5")
      : TF_Relatorio_Default(owner, name) {}

  void QuickRepBeforePrint() { F_Relatorio_DefaultBeforePrint(); }
  void QRBand2BeforePrint() { F_Relatorio_DefaultBeforePrint(); }
};
