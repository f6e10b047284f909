/*
 * Binds the shared cancellation dialog to the service document manager: it adds the OK button,
 * gives the base the manager's selection and sales parameters, and copies the answers into the
 * manager's DadosCancelamento. The base decides when EntregaRespostas runs, and may run it more
 * than once.
 */
#include "edoc/U_eDocCancelamento.h"

#include "edoc/U_eDoc.h"
#include "foundation/BaseFormParts.h"

TF_eDocCancelamento* F_eDocCancelamento = nullptr;

TF_eDocCancelamento::TF_eDocCancelamento(ui::Component* owner, TF_eDoc* tela)
    : TF_eDocCancelamentoComum(owner, "F_eDocCancelamento"), tela_(tela ? tela : F_eDoc) {
  SpeedButton3 = AddToolButton(*this, ToolBar1, "SpeedButton3", "&OK", "Confirma os dados", true);
  PlaceBefore(SpeedButton3, B_Sair);
  B_Sair->SetHint("Fecha a tela");
  BotaoOK = SpeedButton3;
  BotaoSair = B_Sair;
  SpeedButton3->OnClick = ui::Handler(this, &TF_eDocCancelamento::SpeedButton3Click);
  B_Sair->OnClick = ui::Handler(this, &TF_eDocCancelamento::B_SairClick);
  if (tela_) {
    // Read once, at creation; without this tab the base hides the motive and its panels.
    const bool romaneio = tela_->TabSheetRomaneio->TabVisible();
    Liga(&tela_->Q_NFeSelecionada, &tela_->Q_ParametrosVendas, romaneio);
  }
  OnCreate = ui::Handler(this, &TF_eDocCancelamento::FormCreate);
}

void TF_eDocCancelamento::FormCreate(ui::Component* sender) {
  TF_Single_Form5::FormCreate(sender);
  vConfirma = false;
}

void TF_eDocCancelamento::EntregaRespostas(bool confirmado) {
  // With neither a given screen nor F_eDoc there is nobody to answer.
  if (!tela_) return;
  // imprime counts only together with a confirmation; leaving the dialog passes 0.
  tela_->dadosCancelamento(MemoJustificativaCancelamento->Text(), vMotivoCancelamento, confirmado ? 1 : 0,
                           vPedidoDestino, vRecepcaoFisica, confirmado && imprime ? 1 : 0);
  // The transfers that stayed, for a cancellation that does not complete.
  tela_->DadosCancelamento.variosDocumentosComLeitor = vVariosDocumentosComLeitor;
  tela_->DadosCancelamento.transferencias = TransferenciasRealizadas;
}

// The service manager's callback lives beside the dialog that calls it.
void TF_eDoc::dadosCancelamento(const std::string& justificativa, const std::string& motivo, int confirmacao,
                                double pedidoDestino, double recepcaoFisica, int imprime) {
  DadosCancelamento.justificativa = justificativa;
  DadosCancelamento.motivo = motivo;
  DadosCancelamento.cancelar = confirmacao == 1;
  // The order and the reception arrive as double and are cut to int; 0 means none was given.
  DadosCancelamento.pedidoDestino = static_cast<int>(pedidoDestino);
  DadosCancelamento.recepcaoFisica = static_cast<int>(recepcaoFisica);
  DadosCancelamento.reimprime = imprime == 1;
}
