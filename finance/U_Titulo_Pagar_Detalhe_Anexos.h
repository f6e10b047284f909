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
  // Set by the detail while it serves a goods return: the dialog edits the
  // row the detail put into insert or edit, "Grava" posts it (its post stores
  // it inside the returns screen's transaction, which nothing here commits)
  // and closes; "Novo" is off and closing asks Yes or No only.
  bool devolucao = false;

  void LigaDados(db::DataSource* anexos);

  void FormShow(ui::Component* sender);
  void B_NovoClick(ui::Component* sender);
  void B_AnexoClick(ui::Component* sender);
  void B_GravaClick(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);

private:
  db::DataSource* fonte_ = nullptr;
};

extern TF_Titulo_Pagar_Detalhe_Anexos* F_Titulo_Pagar_Detalhe_Anexos;
