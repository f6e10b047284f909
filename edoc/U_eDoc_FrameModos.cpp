// The mode box of both managers: the FS-DA entry a company may not use, the
// change and close-up of the box, and the alert bar's button.
#include <memory>

#include "edoc/U_eDocContingenciaEPEC.h"
#include "edoc/U_eDoc_Frame.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

void TF_eDoc_Frame::DesabilitaModoFSDA(int indice, bool aplica) {
  if (vPermiteContigenciaFSDA || !aplica || indice < 0 || indice >= static_cast<int>(comboModo->Items().size()) ||
      comboModo->ItemObject(indice) == 1)
    return;
  if (indice == comboModo->ItemIndex()) comboModo->Tag = -1;
  comboModo->SetItemObject(indice, 1);
  comboModo->SetItemText(indice, comboModo->Items()[static_cast<size_t>(indice)] + " (Desabilitado)");
  comboModo->SetItemGreyed(indice, true);
}

void TF_eDoc_Frame::comboModoChange(ui::Component*) {
  escolhaModo_ = comboModo->ItemIndex();
  if (vPermiteContigenciaFSDA) return;
  if (comboModo->ItemIndex() >= 0 && comboModo->ItemObject(comboModo->ItemIndex()) == 1)
    comboModo->SetItemIndex(comboModo->Tag);
  else
    comboModo->Tag = comboModo->ItemIndex();
}

void TF_eDoc_Frame::comboModoCloseUp(ui::Component*) {
  const int escolhido = escolhaModo_;
  escolhaModo_ = -1;
  if (!vPermiteContigenciaFSDA && escolhido >= 0 && comboModo->ItemObject(escolhido) == 1) {
    comboModo->SetItemIndex(0);
    comboModo->Tag = 0;
    ui::MessageDlg("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais.", ui::mtWarning, ui::mbOK);
    return;
  }
  if (ui::MessageDlg("Deseja realmente mudar o Modo de Transmissão?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
    return;
  if (PaginaCTeAtiva()) {
    TFormaEmissao forma;
    LeFormaEmissaoCTe(forma);
    alterarModoCTe(forma.descricao);
  } else if (PaginaMDFeAtiva()) {
    AlteraModoMDFe(comboModo->ItemIndex() == 0 ? "NORMAL" : "CONTINGENCIA");
  } else {
    TFormaEmissao forma;
    LeFormaEmissaoNFe(forma);
    AlteraModoNFe(forma.descricao);
    HabilitarControleContingenciaEPEC(true);
  }
}

void TF_eDoc_Frame::btnContingenciaClick(ui::Component*) {
  TFormaEmissao forma;
  LeFormaEmissaoNFe(forma);
  if (forma.descricao != "Normal") {
    ui::MessageDlg("A forma de emissão deve estar no Modo Normal para realizar as transmissões. Por Favor Verifique",
                   ui::mtWarning, ui::mbOK);
    return;
  }
  AbreContingenciaEPEC();
}

void TF_eDoc_Frame::AbreContingenciaEPEC() {
  std::unique_ptr<TF_eDocContingenciaEPEC> dialogo(new TF_eDocContingenciaEPEC(this, this));
  F_eDocContingenciaEPEC = dialogo.get();
  struct Esquece {
    ~Esquece() { F_eDocContingenciaEPEC = nullptr; }
  } esquece;
  dialogo->ShowModal();
  // The alert follows what the run left.
  TFormaEmissao forma;
  LeFormaEmissaoNFe(forma);
  TrataIndicadoresContingencia(forma);
}
