/*
 * Builds a borderless message form and keeps the answer in confirma, which each way out shown here
 * sets before Close(), so that the caller can read it once the form has closed.
 */
#include "billing/U_Faturamento_Mensagem.h"

#include "foundation/BaseFormParts.h"

TF_Faturamento_Mensagem::TF_Faturamento_Mensagem(ui::Component* owner) : Form(owner, "F_Faturamento_Mensagem") {
  SetBorderStyle(ui::BorderStyle::None);
  SetPosition(ui::Position::ScreenCenter);
  // The form has to see the keys before the focused button does; FormKeyPress depends on it.
  SetKeyPreview(true);
  ApplyClassicFont(*this);
  SetClientSize(592, 146);
  // Without a border the form's edge is a drawn box.
  auto* borda = new ui::Bevel(this, "Bevel1");
  borda->SetShape(ui::Bevel::Shape::Box);
  borda->SetBounds(0, 0, 592, 146);

  Label1 = new ui::Label(this, "Label1");
  // With a fixed size the text is centred over the whole width of the form, whatever its length.
  Label1->SetAutoSize(false);
  Label1->SetWordWrap(true);
  Label1->SetAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  Label1->SetFontBold(true);
  Label1->SetFontSize(10);
  Label1->SetBounds(8, 14, 576, 40);

  Label2 = new ui::Label(this, "Label2");
  Label2->SetAutoSize(false);
  Label2->SetAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  Label2->SetFontBold(true);
  Label2->SetFontSize(10);
  Label2->SetBounds(8, 56, 576, 22);

  BitBtn3 = new ui::Button(this, "BitBtn3");
  BitBtn3->SetCaption("&Sim");
  BitBtn3->SetFontBold(true);
  BitBtn3->SetBounds(176, 98, 96, 30);

  BitBtn2 = new ui::Button(this, "BitBtn2");
  BitBtn2->SetCaption("&Não");
  BitBtn2->SetFontBold(true);
  BitBtn2->SetBounds(320, 98, 96, 30);

  BitBtn3->OnClick = ui::Handler(this, &TF_Faturamento_Mensagem::BitBtn3Click);
  BitBtn2->OnClick = ui::Handler(this, &TF_Faturamento_Mensagem::BitBtn2Click);
  OnKeyPress = ui::KeyHandler(this, &TF_Faturamento_Mensagem::FormKeyPress);
}

// The answer is set first, because Close() may hand control back to a caller that reads it.
void TF_Faturamento_Mensagem::BitBtn3Click(ui::Component*) {
  confirma = true;
  Close();
}

void TF_Faturamento_Mensagem::BitBtn2Click(ui::Component*) {
  confirma = false;
  Close();
}

void TF_Faturamento_Mensagem::FormKeyPress(ui::Component*, char16_t& key) {
  // A notice (no "&Sim") is left with Enter as with its one button.
  if (key == 13 && !BitBtn3->Visible()) {
    // Enter on a notice counts as leaving, not as a "yes". While "&Sim" is visible this handler
    // ignores Enter.
    confirma = false;
    Close();
  }
}
