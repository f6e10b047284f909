/*
 * Builds the cancellation dialog on the shared base form by recasting its buttons: the inherited
 * B_Sair becomes the confirm button, and a newly added one leaves. The base's click handlers drive
 * the flow. The answer goes out through EntregaRespostas, which hands the dialog itself to the
 * stored callback; the manager's callback then takes the result of Dados().
 */
#include "edoc/U_eDocNFeCancelamento.h"

#include "edoc/U_eDoc_Nativo.h"

#include "foundation/BaseFormParts.h"

TF_eDocNFeCancelamento* F_eDocNFeCancelamento = nullptr;

TF_eDocNFeCancelamento::TF_eDocNFeCancelamento(ui::Component* AOwner, TCallback pProcedure, bool pTabRomaneioVisible,
                                               db::DataSet* Q_ParametrosVendas, db::DataSet* Q_NFeSelecionada)
    : TF_eDocCancelamentoComum(AOwner, "F_eDocNFeCancelamento"), callback_(std::move(pProcedure)) {
  B_Sair->SetCaption("&OK");
  B_Sair->SetHint("Confirma os dados");
  SpeedButton3 = AddToolButton(*this, ToolBar1, "SpeedButton3", "&Sair", "Fecha a tela", true);
  BotaoOK = B_Sair;
  BotaoSair = SpeedButton3;
  B_Sair->OnClick = ui::Handler<TF_eDocCancelamentoComum>(this, &TF_eDocCancelamentoComum::ConfirmaClick);
  SpeedButton3->OnClick = ui::Handler<TF_eDocCancelamentoComum>(this, &TF_eDocCancelamentoComum::SairClick);
  Liga(Q_NFeSelecionada, Q_ParametrosVendas, pTabRomaneioVisible);
  OnCreate = ui::Handler(this, &TF_eDocNFeCancelamento::FormCreate);
}

void TF_eDocNFeCancelamento::FormCreate(ui::Component* sender) {
  TF_Single_Form5::FormCreate(sender);
  vConfirma = false;
}

void TF_eDocNFeCancelamento::EntregaRespostas(bool) {
  // The flag is not looked at, so confirming and leaving reach the same callback.
  if (callback_) callback_(this);
}

// The native manager's callback lives beside the dialog it reads.
void TF_eDoc_Nativo::InformacoesDoCancelamento(ui::Component* sender) {
  auto* dialogo = dynamic_cast<TF_eDocNFeCancelamento*>(sender);
  // A sender of another type leaves DadosCancelamento as it was.
  if (!dialogo) return;
  DadosCancelamento = dialogo->Dados();
}
