#pragma once
// TF_Titulo_Pagar_Detalhe_Anexos: one file attached to a title to pay ("Título
// Pagar Detalhe Anexos"), bound to the detail's attachments: the file chosen
// on the workstation (its name is stored, its bytes after the row) and its
// description.
#include <string>

#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

class TF_Titulo_Pagar_Detalhe_Anexos : public TF_DetailGrid5 {
public:
  explicit TF_Titulo_Pagar_Detalhe_Anexos(ui::Component* owner);
  ~TF_Titulo_Pagar_Detalhe_Anexos() override;

  ui::DBEdit* edtArquivo;    // NOME_ARQUIVO
  ui::SpeedButton* B_Anexo;
  ui::OpenDialog* OpenDialogAnexo;
  ui::DBEdit* edtDescricao;  // DESCRICAO
  // The full name of the file chosen in this showing (empty: none).
  std::string arquivoAnexado;

  void LigaDados(db::DataSource* anexos);

  void FormShow(ui::Component* sender);
  void B_NovoClick(ui::Component* sender);
  void B_AnexoClick(ui::Component* sender);

private:
  db::DataSource* fonte_ = nullptr;
};

extern TF_Titulo_Pagar_Detalhe_Anexos* F_Titulo_Pagar_Detalhe_Anexos;
