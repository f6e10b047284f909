#pragma once
// TF_Nota_Entrada_Detalhe_Anexos_Novo "Detalhes Anexos": one attachment of a purchase invoice, a
// file chosen from the workstation with its description. The row is saved first; the file's
// bytes are written into it afterwards, only when a file was chosen in this showing.
#include <string>

#include "foundation/C_DetailGrid5.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

class TF_Nota_Entrada_Detalhe_Anexos_Novo : public TF_DetailGrid5 {
public:
  explicit TF_Nota_Entrada_Detalhe_Anexos_Novo(ui::Component* owner);

  ui::DBEdit* edtArquivo;  // the file's name, read-only (F3 or the button chooses it)
  ui::SpeedButton* B_Anexo;
  ui::DBMemo* edtDescricao;
  ui::OpenDialog* OpenDialogAnexo;
  // The full path of the file chosen in this showing ("" when none).
  std::string arquivoAnexado;

  void Liga(db::DataSource* fonte);
  void FormShowAnexo(ui::Component* sender);
  void B_AnexoClick(ui::Component* sender);
  void edtArquivoKeyDown(ui::Component* sender, int& key, int shift);
};

extern TF_Nota_Entrada_Detalhe_Anexos_Novo* F_Nota_Entrada_Detalhe_Anexos_Novo;
