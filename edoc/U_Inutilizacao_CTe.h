#pragma once
// TF_Inutilizacao_CTe: voiding of a CT-e number range of a chosen company and
// issuing carrier through the document-manager service (the authority's own
// CT-e voiding service is off), with its register TALVO_FIS.CTE_INUTILIZACAO.
#include <string>

#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

class TF_Inutilizacao_CTe : public TF_DetailGrid5 {
public:
  explicit TF_Inutilizacao_CTe(ui::Component* owner);

  // The emitter's entity code to start with; 0: the company's own carrier.
  void fncSetEmitente(double pEmitente) { vEmitente = pEmitente; }
  void gerenciaChamadaInutilizacao(double, double) {}

  ui::ComboBox* cmbEmpresa;
  ui::Edit* edtEmitente;
  ui::SpeedButton* sbEmitente;
  ui::Label* lblNomeEmitente;
  ui::Edit* edtSerie;
  ui::Edit* edtFaixaInicial;
  ui::Edit* edtFaixaFinal;
  ui::Edit* edtMotivo;
  ui::GridTableView* cxGridInutilizacoes;
  db::Query Q_Inutilizacoes;
  db::DataSource DS_Inutilizacoes{&Q_Inutilizacoes};

  double vEmitente = 0;
  double vIdEmitente = 0;  // the chosen emitter's entity id
  std::string vProtocolo, vRetorno;

  void FormShow(ui::Component* sender);
  void B_GravaClick(ui::Component* sender);
  void edtEmitenteExit(ui::Component* sender);
  void cmbEmpresaChange(ui::Component* sender);
  void sbEmitenteClick(ui::Component* sender);
  void setarEmitenteDefault();
  void atualizaGrid();
  void inutiliza();
  int EmpresaEscolhida() const;

private:
  std::vector<int> empresas_;
};
