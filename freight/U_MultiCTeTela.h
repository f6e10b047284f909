#pragma once
// TF_MultiCTe, "Multi CTe": the exchange of one billed load list with the
// freight platform. The header (load list, carrier, plate, the load's
// situation and its MDF-e), the invoices with their integration and CT-e,
// the operations and the progress pane. The send, the resolve and the
// cancellation work through MultiCTe (freight/MultiCTe.h).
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
  void exibirLog(const std::string& texto, int cor);
  void MarcaNotas(int valor);

private:
  void NaoDisponivel(const std::string& funcao);
  freight::MultiCTe Exchange();
  // The CT-e buttons follow the current invoice row.
  void BotoesCTe();
};
