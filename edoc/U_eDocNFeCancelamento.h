#pragma once
// TF_eDocNFeCancelamento: the cancellation dialog of the native document
// manager. The manager hands over its selection (Q_NFeSelecionada), its sales
// parameters, whether its load-list page is shown and its callback
// (TF_eDoc_Nativo::InformacoesDoCancelamento), which the dialog calls with
// itself when the clerk confirms with "&OK" or leaves with "&Sair".
#include <functional>

#include "edoc/U_eDocCancelamentoComum.h"

class TF_eDocNFeCancelamento : public TF_eDocCancelamentoComum {
public:
  using TCallback = std::function<void(ui::Component* sender)>;
  TF_eDocNFeCancelamento(ui::Component* AOwner, TCallback pProcedure, bool pTabRomaneioVisible,
                         db::DataSet* Q_ParametrosVendas, db::DataSet* Q_NFeSelecionada);

  // "&Sair"; the base's B_Sair is the "&OK" here.
  ui::SpeedButton* SpeedButton3;

  void FormCreate(ui::Component* sender);
  // Kept for the manager; it does nothing.
  void informacoesCancelamento(ui::Component* Sender) { (void)Sender; }

protected:
  void EntregaRespostas(bool confirmado) override;

private:
  TCallback callback_;
};

extern TF_eDocNFeCancelamento* F_eDocNFeCancelamento;
