#pragma once
// The lookup dialog of several rows: the caller fills parametrosPesquisa and
// calls Open, which returns the chosen values as texts (or no list on
// cancel). With multiple selection the statement's first column is the flag
// "SEL" (0/1), shown as a check box. A 0/1 status column can restrict the
// rows to active or inactive ones. The parameters return to their defaults
// after every Open. One instance, created at load (F_PesquisaGlobal5Report).
#include <memory>
#include <string>
#include <vector>

#include "foundation/C_PesquisaGlobalCriterio.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Grid.h"

struct TParametrosPesquisa {
  std::string Sql;
  int ResultField = 1;
  int DefaultField = 2;
  int DefaultOperator = 3;
  std::string nomeCampoAtivo;
  pgStyle Style = pgWordSearch;
  bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public TF_PesquisaGlobalCriterio {
public:
  explicit TF_PesquisaGlobal5Report(ui::Component* owner);

  ui::SpeedButton* B_Localiza;
  ui::Panel* Panel3;
  ui::Panel* Panel4;
  ui::Panel* Panel5;
  ui::Panel* pnlAtivo;
  ui::CheckBox* chkAtivos;
  ui::CheckBox* chkInativos;
  ui::Panel* pnlMultiplasSelecao;
  ui::SpeedButton* b_SelecionarTodos;
  ui::SpeedButton* b_DesmarcarTodos;
  ui::SpeedButton* b_InverterSelecao;
  ui::Panel* cxGrid1;
  ui::GridTableView* cxGrid1DBTableView1;
  ui::GridColumn* grdColunSelecionado;
  // The nine data columns (cxGrid1DBTableView1Column2 … Column10).
  std::vector<ui::GridColumn*> ColunasDados;
  ui::GridColumn* grdAtivo;
  db::UpdateSQL UPD_Query;

  TParametrosPesquisa parametrosPesquisa;

  // The chosen values as texts, or null on cancel or failure.
  std::unique_ptr<std::vector<std::string>> Open();

  void FormCreate(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void FormCloseQuery(ui::Component* sender, bool& canClose);
  void B_LocalizaClick(ui::Component* sender);
  void Word_SearchChange(ui::Component* sender);
  void chkAtivosClick(ui::Component* sender);
  void chkInativosClick(ui::Component* sender);
  void cxGrid1DBTableView1DblClick(ui::Component* sender);
  void cxGrid1DBTableView1CustomDrawCell(ui::GridView* view, ui::CellDrawInfo& cell);
  void b_SelecionarTodosClick(ui::Component* sender);
  void b_DesmarcarTodosClick(ui::Component* sender);
  void b_InverterSelecaoClick(ui::Component* sender);

protected:
  ui::ButtonBase* BotaoPesquisa() const override { return B_Localiza; }
  void FocaGrade() override { cxGrid1DBTableView1->SetFocus(); }
  void BeforeDestruction() override;

private:
  std::unique_ptr<std::vector<std::string>> Executa();
  void MontaSql();
  void Pesquisa();
  // Sets SEL of every row the view holds: 1, 0 or -1 for the opposite.
  void MarcaTodos(int valor);
  bool ajustandoSituacao_ = false;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
