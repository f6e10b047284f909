/*
 * Builds a window filled by one read-only memo that starts empty, and keeps a global pointer to
 * the latest instance, which the destructor resets only while it still points there.
 */
#include "finance/U_Titulo_Pagar_Ocorrencia.h"

TF_Titulo_Pagar_Ocorrencia* F_Titulo_Pagar_Ocorrencia = nullptr;

TF_Titulo_Pagar_Ocorrencia::TF_Titulo_Pagar_Ocorrencia(ui::Component* owner)
    : TF_Single_Form5(owner, "F_Titulo_Pagar_Ocorrencia") {
  SetCaption("Observação");
  SetClientSize(520, 300);
  mObservacao = new ui::Memo(this, "mObservacao", this);
  mObservacao->SetAlign(ui::Align::Client);
  mObservacao->SetReadOnly(true);
  mObservacao->SetText("");
  F_Titulo_Pagar_Ocorrencia = this;
}

TF_Titulo_Pagar_Ocorrencia::~TF_Titulo_Pagar_Ocorrencia() {
  if (F_Titulo_Pagar_Ocorrencia == this) F_Titulo_Pagar_Ocorrencia = nullptr;
}
