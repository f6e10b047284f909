#pragma once
// TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia ("Detalhes Ocorrência"):
// one occurrence of the client, a row of the client form's Q_Ocorrencia,
// and the one file it may carry (stored first as a row, then the file).
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "registry/U_Entidade2_Cliente_GravacaoPropria.h"

class TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia : public TGravacaoPropriaCliente {
public:
  explicit TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia(ui::Component* owner);
  void Liga(db::Query& q);
  db::DataSource DS_Ocorrencia;
  ui::DBEdit* DBEdit1;  // date and time
  ui::DBRadioGroup* rgTipoOcorrencia;
  ui::DBLookupComboBox* cbMotivo;
  ui::DBMemo* DBMemo1;  // history
  ui::DBEdit* edtNomeArquivo;
  ui::SpeedButton* btnArquivo;
  void FormShow(ui::Component* sender);
  void rgTipoOcorrenciaClick(ui::Component* sender);
  void btnArquivoClick(ui::Component* sender);

protected:
  void DepoisDoNovo() override;
};
