#pragma once
// TF_eDocCancelamento: the cancellation dialog of the service document
// manager. It works on the service screen's selection (Q_NFeSelecionada)
// and sales parameters, and hands its answers to the screen's
// dadosCancelamento when the clerk confirms with "&OK" or leaves with "&Sair".
#include "edoc/U_eDocCancelamentoComum.h"

class TF_eDoc;

class TF_eDocCancelamento : public TF_eDocCancelamentoComum {
public:
  // The screen the dialog answers (null: the form variable F_eDoc).
  explicit TF_eDocCancelamento(ui::Component* owner, TF_eDoc* tela = nullptr);

  // "&OK"; the base's B_Sair is the "&Sair" here.
  ui::SpeedButton* SpeedButton3;

  void FormCreate(ui::Component* sender);
  void SpeedButton3Click(ui::Component* sender) { ConfirmaClick(sender); }
  void B_SairClick(ui::Component* sender) { SairClick(sender); }

protected:
  void EntregaRespostas(bool confirmado) override;

private:
  TF_eDoc* tela_;
};

extern TF_eDocCancelamento* F_eDocCancelamento;
