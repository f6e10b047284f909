#pragma once
// TF_MotivoDevolucao ("Motivo Devolução"): the reasons a sale comes back
// (TALVO_VEN.MOTIVO_DEVOLUCAO_VENDA), the active or the inactive ones, each
// created, changed and deleted in TF_MotivoDevolucaoDetalhe, which lives as
// long as the list. The returns wizard opens the list from its reason page.
#include "foundation/C_DetailGrid2.h"
#include "foundation/C_EntryGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

class TF_MotivoDevolucaoDetalhe;

class TF_MotivoDevolucao : public TF_EntryGrid2 {
public:
  explicit TF_MotivoDevolucao(ui::Component* owner);

  db::Query Q_MotivoDevolucao;
  db::UpdateSQL UpdateSQL1;
  db::DataSource DS_MotivoDevolucao{&Q_MotivoDevolucao};
  ui::RadioGroup* rdgAtivos;  // "Ativo" (1) / "Inativo" (0)
  ui::GridTableView* cxGrid1DBTableView1;
  TF_MotivoDevolucaoDetalhe* F_MotivoDevolucaoDetalhe = nullptr;

  void FormShow(ui::Component* sender);
  void rdgAtivosClick(ui::Component* sender);
  // "Novo", "Altera" (and the double click), "Exclui": the action follows the sender.
  void B_NovoClick(ui::Component* sender);
  void Q_MotivoDevolucaoAfterInsert(db::DataSet& ds);
  void Q_MotivoDevolucaoBeforePost(db::DataSet& ds);
  // Reopens the list on the chosen radio item and focuses the grid.
  void Reabre();
};

class TF_MotivoDevolucaoDetalhe : public TF_DetailGrid2 {
public:
  explicit TF_MotivoDevolucaoDetalhe(ui::Component* owner);
  void Liga(db::Query& q);

  db::DataSource DS_Motivo;
  db::Query qrySetorOcorrenciaDevolucao;
  ui::DBEdit* DBEditCodigo;
  ui::DBEdit* DBEdit1;
  ui::DBCheckBox* ckbQuebraPeso;
  ui::DBCheckBox* ckbConfirmar;
  ui::DBCheckBox* ckbAtivo;
  ui::DBLookupComboBox* cmbSetorOcorrenciaDevolucao;

  void FormShow(ui::Component* sender);
};
