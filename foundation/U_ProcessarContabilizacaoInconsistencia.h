#pragma once
// The list of accounting inconsistencies the online accounting integration
// recorded for the session's last failure, with its printed report.
#include <memory>
#include <string>

#include "foundation/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Grid.h"

namespace report {
class Relatorio;
class FonteConsulta;
}

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
public:
  explicit TF_ProcessarContabilizacaoInconsistencia(ui::Component* owner);
  ~TF_ProcessarContabilizacaoInconsistencia() override;

  std::unique_ptr<db::Query> Q_Inconsistencia;
  db::DataSource DS_Inconsistencia;
  ui::GridTableView* cxGrid1DBTableView1;
  ui::SpeedButton* B_Imprime;

  // The rows the report prints (the list's statement).
  std::unique_ptr<report::FonteConsulta> Q_Relatorio;

  std::string sEmpresaContabil;
  std::string sPeriodoContabil;

  void FormCreate(ui::Component* sender);
  void B_ImprimeClick(ui::Component* sender);
  // The report as it prints: title, company and period, one line per inconsistency.
  std::unique_ptr<report::Relatorio> Relatorio();
};

// Creates the list, reopens its query and shows it modally when it has rows;
// the screen is released either way. The error dialog calls it.
void ExibeInconsistenciasContabeis();
