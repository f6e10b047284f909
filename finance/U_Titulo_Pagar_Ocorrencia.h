#pragma once
// TF_Titulo_Pagar_Ocorrencia: the whole note of an occurrence of a title to
// pay, read-only ("Observação"); made for each view and released after it.
#include "foundation/C_Form5.h"
#include "platform/ui/Controls.h"

class TF_Titulo_Pagar_Ocorrencia : public TF_Single_Form5 {
public:
  explicit TF_Titulo_Pagar_Ocorrencia(ui::Component* owner);
  ~TF_Titulo_Pagar_Ocorrencia() override;

  ui::Memo* mObservacao;
};

extern TF_Titulo_Pagar_Ocorrencia* F_Titulo_Pagar_Ocorrencia;
