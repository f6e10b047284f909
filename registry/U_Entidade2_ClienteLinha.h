#pragma once
// TF_Entidade2_ClienteLinha ("Preferências por Linha de Produto"): one product
// line of the client, a row of the client form's Q_Cliente_Linha, with the
// oldest production it accepts and, under "Restrição SIF", the inspection
// establishments whose goods of that line it refuses (rows of the client
// form's Q_RestricaoSIFCliente, stored as each is posted).
#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

class TF_Entidade2_ClienteLinha : public TF_DetailGrid5 {
public:
  explicit TF_Entidade2_ClienteLinha(ui::Component* owner);
  void Liga(db::Query& linha, db::Query& restricao);

  db::DataSource DS_Linha;
  db::DataSource DS_Restricao;
  db::Query* Q_Restricao = nullptr;
  ui::DBEdit* dbCodigoLinha;
  ui::SpeedButton* psqLinha;
  ui::DBEdit* dbDescricao;
  ui::DBEdit* dbLimiteDataProducao;  // "Dias máximo produção aceito"
  ui::GroupBox* gbRestricaoSIF;      // "Restrição SIF"
  ui::SpeedButton* b_addRestricao;
  ui::SpeedButton* b_ExcluiRestricao;
  ui::GridTableView* grdRestricao;

  void FormShow(ui::Component* sender);
  void psqLinhaClick(ui::Component* sender);
  void dbCodigoLinhaExit(ui::Component* sender);
  void b_addRestricaoClick(ui::Component* sender);
  void b_ExcluiRestricaoClick(ui::Component* sender);

private:
  // Stores a line row being typed and keeps it open for more changes.
  void GravaLinha();
};

extern TF_Entidade2_ClienteLinha* F_Entidade2_ClienteLinha;
