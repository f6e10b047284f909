#pragma once
// TF_MultiCTeMotivoCancelamento, "Motivo Cancelamento Carga MultiCTe": the
// reason typed for cancelling a load on the freight platform. "&Confirmar"
// closes with OK once the reason has 20 characters or more (line breaks
// count); the exit button closes without a result.
#include "foundation/C_Form5.h"
#include "platform/ui/Controls.h"

class TF_MultiCTeMotivoCancelamento : public TF_Single_Form5 {
public:
  explicit TF_MultiCTeMotivoCancelamento(ui::Component* owner);

  ui::SpeedButton* B_Confirmar;
  ui::Memo* edtMotivo;

  void FormShow(ui::Component* sender);
  void B_ConfirmarClick(ui::Component* sender);
  // The reason as typed, line breaks as CR LF (each counts).
  std::string Motivo() const;
};
