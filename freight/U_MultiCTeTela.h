#pragma once
// TF_MultiCTe, "Multi CTe": the exchange of one billed load list with the
// freight platform. The header (load list, carrier, plate, the load's
// situation and its MDF-e), the invoices with their integration and CT-e,
// the operations and the progress pane. The send, the resolve with the
// import of the CT-e and the cancellation work through MultiCTe
// (freight/MultiCTe.h); the returned CT-e and MDF-e print or open as one
// merged PDF, handed to the desktop.
#include "foundation/C_Form5.h"
#include "freight/MultiCTe.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

class TF_MultiCTe : public TF_Single_Form5 {
public:
  explicit TF_MultiCTe(ui::Component* owner);

  double FSequencialRomaneio = 0;
  // The authorities the platform's certificate is checked against (empty: the system's).
  std::string caPlataforma;

  db::Query Q_Romaneio;
  db::Query Q_NotasFiscais;
  db::UpdateSQL UPD_NotasFiscais;
  db::DataSource DS_NotasFiscais{&Q_NotasFiscais};

  ui::SpeedButton* B_Localiza;
  ui::Label *lblRomaneio, *lblTransportador, *lblPlaca, *lblSituacaoCarga, *lblMDFeNumero, *lblMDFeSituacao;
  ui::GridBandedTableView* viewNotas;
  ui::SpeedButton *b_SelecionarTodos, *b_DesmarcarTodos, *b_InverterSelecao;
  ui::Button *btnVisualizaMDFe, *btnImprimeMDFe, *btnEnviarNFe, *btnResolveNFe, *btnCancelaNFe, *btnVisualizaCTe,
      *btnImprimeCTe;
  ui::RichLog* RichProgresso;

  void FormShow(ui::Component* sender);
  void B_LocalizaClick(ui::Component* sender);
  void btnEnviarNFeClick(ui::Component* sender);
  void btnResolveNFeClick(ui::Component* sender);
  void btnCancelaNFeClick(ui::Component* sender);
  void btnVisualizaCTeClick(ui::Component* sender);
  void btnImprimeCTeClick(ui::Component* sender);
  void btnVisualizaMDFeClick(ui::Component* sender);
  void btnImprimeMDFeClick(ui::Component* sender);
  void exibirLog(const std::string& texto, int cor);
  // 1 selects all (with more than 50 rows, asks to select only the first
  // 50), 0 none, 2 inverts.
  void MarcaNotas(int valor);
  // acao 0 prints, 1 opens; tipo 0 the selected CT-e, 1 the MDF-e: their stored PDFs
  // written to the temporary folder, merged into "Merge.pdf" and handed to the desktop.
  void ImprimeVisualizaPdf(int acao, int tipo);
  // One stored PDF written to the temporary folder; its path ("" without a row).
  std::string GravaPdfTemporario(double idDocumento, int tipo);
  int QuantidadeSelecionados();

private:
  void Pdf(int acao, int tipo, const std::string& prefixo);
  // The ids of the selected rows with a CT-e, in the grid's order; none selected refused.
  std::vector<double> CTesSelecionados();
  freight::MultiCTe Exchange();
  // The CT-e buttons by the first invoice row, set by the refresh only.
  void BotoesCTe();
};
