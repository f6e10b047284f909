#pragma once
// TF_MotivoSintegra: "Motivo para Liberação do Pedido", the reason a user
// gives for enabling an order whose client the tax authority could not
// confirm. It only collects the text (Memo1) and whether it was confirmed
// (ok); the order detail stores it.
#include "foundation/C_Form5.h"
#include "platform/ui/Controls.h"

class TF_MotivoSintegra : public TF_Single_Form5 {
public:
  explicit TF_MotivoSintegra(ui::Component* owner);

  ui::Memo* Memo1;
  ui::SpeedButton* B_Cancelar;
  bool ok = false;

  void FormShow(ui::Component* sender);
  void B_SairClick(ui::Component* sender);
  void B_CancelarClick(ui::Component* sender);
  void FormCloseQuery(ui::Component* sender, bool& canClose);
};

extern TF_MotivoSintegra* F_MotivoSintegra;
