#pragma once
// The message form of invoice printing: a question in two centred lines with
// "&Sim" and a second button, or, when the caller hides "&Sim", a notice
// with one button that leaves. `confirma` is true only after "&Sim".
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class TF_Faturamento_Mensagem : public ui::Form {
public:
  explicit TF_Faturamento_Mensagem(ui::Component* owner);

  ui::Label* Label1;
  ui::Label* Label2;
  ui::Button* BitBtn3;  // "&Sim"
  ui::Button* BitBtn2;  // "&Não", or "&Sair" when the question becomes a notice

  bool confirma = false;

  void BitBtn3Click(ui::Component* sender);
  void BitBtn2Click(ui::Component* sender);
  void FormKeyPress(ui::Component* sender, char16_t& key);
};
