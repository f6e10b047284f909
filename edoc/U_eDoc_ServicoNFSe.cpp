// The NFS-e page's own steps on the service screen.
#include "edoc/U_eDoc.h"

void TF_eDoc::AntesOperacaoNFSe() { AtualizaStatusNFSe(); }

std::string TF_eDoc::ImpressoraNFSe() {
  const std::string preferida = TF_eDoc_Frame::ImpressoraNFSe();
  if (!preferida.empty()) return preferida;
  // Printing through the manager with a printer chosen on the screen (its first entry is none).
  const bool preferencia = Q_UsuarioPreferencias.Active() && !Q_UsuarioPreferencias.IsEmpty() &&
                           Q_UsuarioPreferencias.FieldByName("UTILIZA_IMPRESSAO_EDOC").AsInteger() == 1;
  if (preferencia && ComboBoxImpressoras->ItemIndex() > 0) return ComboBoxImpressoras->Text();
  return {};
}
