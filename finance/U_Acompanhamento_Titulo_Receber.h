#pragma once
// TF_Acompanhamento_Titulo_Receber: the editor of one collection follow-up
// comment of a title and the day of the next follow-up, over the title
// detail's comment rows (LigaDados). Saving is the base dialog's.
#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Acompanhamento_Titulo_Receber : public TF_DetailGrid5 {
public:
  explicit TF_Acompanhamento_Titulo_Receber(ui::Component* owner);
  void LigaDados(db::DataSource* fonte);

  ui::Label* Label1;                       // "Comentários"
  ui::DBMemo* DBRichEdit1;                 // COMENTARIO
  ui::CheckBox* cbProxAcompanhamento;      // "Próximo Acompanhamento em"
  ui::DBDateEdit* DBEDATA_PROX_OCORRENCIA;

  void FormShow(ui::Component* sender);
  void cbProxAcompanhamentoClick(ui::Component* sender);

private:
  void HabilitaData(bool habilitada);
};
