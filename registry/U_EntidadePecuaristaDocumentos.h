#pragma once
// TF_EntidadePecuaristaDocumentos ("Documentos Pecuarista"): one document of
// the rancher, a row of the rancher form's Q_Documentos, with its PDF file.
#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_EntidadePecuaristaDocumentos : public TF_DetailGrid5 {
public:
  explicit TF_EntidadePecuaristaDocumentos(ui::Component* owner);
  void Liga(db::Query& q);

  db::DataSource DS_Documento;
  ui::DBEdit* dbeCodigo;
  ui::DBEdit* dbeDescricao;
  ui::DBLookupComboBox* cbTipo;
  ui::DBEdit* dbeArquivo;
  ui::SpeedButton* sbArquivo;
  ui::DBDateEdit* dbeDataValidade;
  ui::DBDateEdit* dbeDataEmissao;
  ui::DBLookupComboBox* cbResultado;

  void FormShow(ui::Component* sender);
  // Chooses the PDF and stores it with the document (the document is saved first).
  void sbArquivoClick(ui::Component* sender);
};
