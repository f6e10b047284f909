#pragma once
// TF_Entidade2_Fornecedor_Ocorrencia ("Fornecedor Ocorrência"): one dated note
// about the supplier, a row of the supplier screen's Q_Ocorrencia. A note
// someone took notice of ("Baixado") can no longer be changed.
#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2_Fornecedor_Ocorrencia : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_Fornecedor_Ocorrencia(ui::Component* owner);
  db::DataSource DS_Ocorrencia;
  ui::DBEdit* dbeNumero;
  ui::DBEdit* dbeUsuario;
  ui::DBEdit* dbeDataCriacao;
  ui::DBMemo* DBMemo1;  // the text
  ui::DBEdit* dbeUsuarioLeitura;
  ui::DBEdit* dbeDataLeitura;
  void FormShow(ui::Component* sender);
};
