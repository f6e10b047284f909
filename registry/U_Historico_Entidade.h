#pragma once
// TF_Historico_Entidade: the field-level change log of the registry tables
// (TALVO.PARAMETRO_LOG) for a date range and one table or all of them. Lists
// every logged change of the period whose row key is a client's code, with
// the code of that client's entity; read only.
#include <string>
#include <vector>

#include "foundation/C_EntryGrid5.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

// The tables the history covers, in the order of the table filter (after "<<TODAS>>").
const std::vector<std::string>& TabelasHistoricoEntidade();

class TF_Historico_Entidade : public TF_EntryGrid5 {
public:
  explicit TF_Historico_Entidade(ui::Component* owner);

  ui::Panel* pnlFiltro;
  ui::Label* lbTabela;
  ui::ComboBox* cboTabela;
  ui::Label* lbAlteracaoInicial;
  ui::DateEdit* dtAlteracaoInicial;
  ui::Label* lbAlteracaoFinal;
  ui::DateEdit* dtAlteracaoFinal;
  ui::Button* b_executa;
  ui::DBGrid* grdHistorico;

  void FormShow(ui::Component* sender);
  void b_executaClick(ui::Component* sender);
};
