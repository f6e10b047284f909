#pragma once
// TF_AtualizaObservacaoNota ("Atualizar Observação das Notas "): the body
// observation of the invoices selected in F_Nota_Faturada's list, replaced
// ("Sobrepor") or added after the current text with a blank ("Acrescentar");
// only invoices still "G" change, all of them in one transaction.
#include "foundation/C_Filter.h"
#include "platform/ui/Controls.h"

class TF_AtualizaObservacaoNota : public TFilter {
public:
  explicit TF_AtualizaObservacaoNota(ui::Component* owner);

  ui::Label* Label1;  // "Opção"
  ui::RadioButton* DezeziRadioButton1;  // "Sobrepor"
  ui::RadioButton* DezeziRadioButton2;  // "Acrescentar"
  ui::GroupBox* GroupBox1;  // "Observação Corpo"
  ui::Memo* Memo1;

  void FormShow(ui::Component* sender);
  void B_OKClick(ui::Component* sender);
};

extern TF_AtualizaObservacaoNota* F_AtualizaObservacaoNota;
