#pragma once
// TF_Tipo_Tabela ("Tipos Tabela"): the price-table types of TALVO_VEN.TIPO_TABELA
// (approval, permission, price visibility in order entry, cost or sales table,
// sales campaign), each edited in TF_Tipo_Tabela_Detalhe made for that one
// action. The client form opens the list from "Cadastrar Tipo de Tabela".
#include "foundation/C_DetailGrid2.h"
#include "foundation/C_EntryGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

class TF_Tipo_Tabela : public TF_EntryGrid2 {
public:
  explicit TF_Tipo_Tabela(ui::Component* owner);

  db::Query Q_Tipo_Tabela;
  db::UpdateSQL Upd_Tipo_Tabela;
  db::DataSource DS_Tipo_Tabela{&Q_Tipo_Tabela};
  ui::GridTableView* cxGrid1DBTableView1;

  void FormShow(ui::Component* sender);
  // "Novo", "Altera", "Exclui" and the double click: the action follows the sender.
  void B_NovoClick(ui::Component* sender);
  void Q_Tipo_TabelaAfterInsert(db::DataSet& ds);
  void Q_Tipo_TabelaBeforePost(db::DataSet& ds);
};

class TF_Tipo_Tabela_Detalhe : public TF_DetailGrid2 {
public:
  explicit TF_Tipo_Tabela_Detalhe(ui::Component* owner);
  void Liga(db::Query& q);

  db::DataSource DS_Tipo_Tabela;
  ui::DBEdit* dbeCodigo;
  ui::DBEdit* dbeDescricao;
  ui::DBCheckBox* cbNecessitaAprovacao;
  ui::DBCheckBox* cbPermitirAlterarPreco;
  ui::DBCheckBox* cbTabelaCusto;
  ui::DBCheckBox* cbTabelaVenda;
  ui::DBCheckBox* cbCampanhaVenda;
};
