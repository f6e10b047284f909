#pragma once
// The client's attachments, one TALVO_FIN.ANEXO_CLIENTE row per file with a
// comment: the list TF_Entidade2_Cliente_Anexo ("Anexos") opens one with the
// program the workstation associates with its type; the dialog
// TF_Entidade2_Cliente_Anexo_Detalhe ("Detalhe Anexo") edits the comment and
// loads the file's bytes into the row.
#include <string>

#include "foundation/C_DetailGrid5.h"
#include "foundation/C_EntryGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2_Cliente_Anexo : public TF_EntryGrid5 {
public:
  explicit TF_Entidade2_Cliente_Anexo(ui::Component* owner);
  ui::SpeedButton* SpeedButton1;  // "Abrir"
  void FormShow(ui::Component* sender);
  void B_NovoClick(ui::Component* sender);
  void SpeedButton1Click(ui::Component* sender);
  // Where an attachment opens: the user's temporary folder and the stored
  // name's file part only (no folder, no ".."); empty for a name without one.
  static std::string ArquivoTemporario(const std::string& nomeAnexo);
  // Writes a stored file's bytes under its name and opens it: a document or a picture in the
  // temporary folder with the desktop's program, anything else only saved where the clerk chooses.
  // Returns the file written; empty when the clerk cancelled or the write failed (said).
  static std::string AbreArquivoGuardado(ui::Component* dono, const std::string& nomeAnexo, const std::string& bytes);
  // A stored file's bytes, from a binary or a text column (empty for null).
  static std::string BytesGuardados(const db::Value& v);
  std::string ultimoArquivo;  // the file last written by "Abrir"
};

class TF_Entidade2_Cliente_Anexo_Detalhe : public TF_DetailGrid5 {
public:
  explicit TF_Entidade2_Cliente_Anexo_Detalhe(ui::Component* owner);
  void Liga(db::Query& q);
  db::DataSource DS_Anexo;
  ui::DBEdit* dbeNomeAnexo;
  ui::DBMemo* OBSERVACAO;
  ui::SpeedButton* SpeedButton1;  // "Anexar Arquivo"
  void SpeedButton1Click(ui::Component* sender);
};
