#pragma once
// TF_Unidade_Medida ("Unidade de Medida"): the units of measure of
// TALVO_MAT.UNIDADE_MEDIDA, each edited in TF_Unidade_Medida_Detalhe. A unit
// may stand for one unit of the CT-e's cargo, and no CT-e unit for two units.
#include "foundation/C_DetailGrid2.h"
#include "foundation/C_EntryGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

class TF_Unidade_Medida_Detalhe;

class TF_Unidade_Medida : public TF_EntryGrid2 {
public:
  explicit TF_Unidade_Medida(ui::Component* owner);
  ~TF_Unidade_Medida() override;

  db::Query Query1;
  db::UpdateSQL UpdateSQL1;
  db::DataSource DataSource1{&Query1};
  ui::GridTableView* DBGrid1;
  TF_Unidade_Medida_Detalhe* Detalhe = nullptr;

  void FormShow(ui::Component* sender);
  void B_NovoClick(ui::Component* sender);
  void B_AlteraClick(ui::Component* sender);
  void B_ExcluiClick(ui::Component* sender);
  void Query1NewRecord(db::DataSet& ds);
  void Query1BeforePost(db::DataSet& ds);
};

class TF_Unidade_Medida_Detalhe : public TF_DetailGrid2 {
public:
  explicit TF_Unidade_Medida_Detalhe(ui::Component* owner);
  ~TF_Unidade_Medida_Detalhe() override;
  void Liga(db::Query& q);

  db::DataSource DS_Unidade;
  ui::DBEdit* dbeSigla;
  ui::DBEdit* dbeDescricao;
  ui::DBRadioGroup* rgFator;
  ui::DBEdit* dbeUnidadeCTe;
  ui::SpeedButton* sbPesquisaUnidadeCTe;
  ui::DBText* lbDescricaoUnidadeCTe;

  void sbPesquisaUnidadeCTeClick(ui::Component* sender);
  void dbeUnidadeCTeExit(ui::Component* sender);
};

extern TF_Unidade_Medida* F_Unidade_Medida;
extern TF_Unidade_Medida_Detalhe* F_Unidade_Medida_Detalhe;
