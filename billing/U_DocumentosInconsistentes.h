#pragma once
// The drill-down of the billing screen's status tiles: the outgoing invoices
// of billing (origin "A") of a company whose electronic documents are in the
// state the tile counts. "Exibir Notas" carries their load lists back to the
// billing screen (scratch list key 99) and closes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/C_Consult_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/Query.h"
#include "platform/ui/Grid.h"

class TF_DocumentosInconsistentes : public TF_Consult_Form5 {
public:
  explicit TF_DocumentosInconsistentes(ui::Component* owner);
  ~TF_DocumentosInconsistentes() override;

  // The twelve optional blocks of the query, all off at design.
  static const std::vector<std::string>& BlocosCriterio();

  std::unique_ptr<db::Query> Q_DocumentosInconsistentes;
  db::DataSource DS_DocumentosInconsistentes;
  ui::GridTableView* cxGrid1DBTableView1;
  ui::SpeedButton* b_ExibirNotas;

  // What the billing screen does with the listed documents: checks its four
  // situation filters, sets exibindoNotasPaineis, runs its search and takes
  // the load-list dates as its period. Set by the screen before showing.
  std::function<void(db::TDateTime menorData, db::TDateTime maiorData)> ExibeNotasNaTela;

  void b_ExibirNotasClick(ui::Component* sender);
};
