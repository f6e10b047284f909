#pragma once
// TF_HistoricoManifesto "Histórico de Manifestação do Destinatário": the recipient's events of one
// access key, newest first, with the tax authority's reply. Opened from the invoice list ("&Sincronizar"
// reads the events again) or from the intake page (without it).
#include <string>

#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

class TF_HistoricoManifesto : public TF_DetailGrid5 {
public:
  explicit TF_HistoricoManifesto(ui::Component* owner);

  // The events of `chave`; `sincroniza` offers "&Sincronizar".
  void Abre(const std::string& chave, bool sincroniza);
  void B_GravaClick(ui::Component* sender);

  std::string chave, sEspecie, empresa;
  db::Query Q_Historico;
  db::DataSource DS_Historico{&Q_Historico};
  ui::GridTableView* grdHistorico;
  ui::DBMemo* memoRetorno;  // "Retorno Web Service"
};
