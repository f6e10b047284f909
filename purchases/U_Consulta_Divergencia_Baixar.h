#pragma once
// TF_Consulta_Divergencia_Baixar ("Informe uma Justificativa..."): the justification a clerk gives
// when a purchase invoice's divergences are cleared, directly or through the approval workflow.
// Created for one use and released by its caller; OK only with a text, Esc cancels.
#include "foundation/C_Filter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"

class TF_Consulta_Divergencia_Baixar : public TFilter {
public:
  explicit TF_Consulta_Divergencia_Baixar(ui::Component* owner);

  ui::Memo* Memo1;  // at most 250 characters, the length the header keeps
  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* Cancela1;  // Esc

  // An empty justification is refused and the memo keeps the focus; else the result is OK.
  void B_OKClick(ui::Component* sender);
  void B_CancelaClick(ui::Component* sender);
};

extern TF_Consulta_Divergencia_Baixar* F_Consulta_Divergencia_Baixar;
