#pragma once
// TF_Entidade2_Cliente_Agente ("Detalhes Agente"): one sales agent of the
// client, a row of the client form's Q_ClienteRepresentante, with the visit
// plan (periodicity, route, sequence, week days or day of the month) and the
// client's average purchase and order limit. The agent must belong to the
// client's sales region and should not be blocked (both only warn). Adding an
// agent the client had and excluded revives the old link instead.
#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2_Cliente_Agente : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_Cliente_Agente(ui::Component* owner);
  void Liga(db::Query& q);

  db::DataSource DS_Agente;
  ui::DBEdit* DBEdit1;  // agent code
  ui::SpeedButton* b_agente;
  ui::DBText* lbFantasia;
  ui::DBRadioGroup* rgPeriodicidade;
  ui::Label* lbDiaSemana;
  ui::DBComboBox* cbDiaVisita;
  ui::DBComboBox* cbDiaVisita2;
  ui::Label* lbDiaMes;
  ui::DBComboBox* cbDiaMesVisita;
  ui::DBEdit* DBEdit2;  // route
  ui::DBEdit* DBEdit3;  // visit sequence
  ui::DBEdit* DBEdit4;  // average purchase
  ui::DBEdit* DBEdit5;  // order limit

  void FormShow(ui::Component* sender);
  void rgPeriodicidadeClick(ui::Component* sender);
  void b_agenteClick(ui::Component* sender);
  void DBEdit1Exit(ui::Component* sender);
  void DBEdit1KeyDown(ui::Component* sender, int& key, int shift);
  void B_GravaClick(ui::Component* sender);
  void B_NovoClick(ui::Component* sender);
  // Shows the day controls the periodicity uses.
  void MostraDiasVisita();
  // Clears the day columns the periodicity does not keep, in the row and in the stored link.
  void ValidaVisita();

private:
  bool Reativou();
  void LimpaDadosVisita();
};
