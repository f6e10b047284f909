#pragma once
// TF_Solicita_Alteracao_Limite_Credito ("Solicitação de Limite de Crédito"): the credit-limit
// requests of a period, for one client or all, with new, change, delete and the listing print;
// each request is edited in the dialog TF_Solicita_Alteracao_Limite_Credito_Detalhe. A request is
// born pending ("P"); the credit analysis, outside this system, evaluates it and approves or
// refuses it. Only users with the right to request credit, in a company whose sales parameters
// turn the credit analysis on, may use the list, and the same check guards every request the
// order detail or the client role files through the dialog's DadosCliente.
#include <string>

#include "foundation/C_EntryGrid5.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

class TF_Solicita_Alteracao_Limite_Credito_Detalhe;

namespace limite_credito {

// The text shown for a request's state (`SITUACAO`) and for the place it was filed from
// (`ORIGEM`); empty for an unknown code.
std::string TextoSituacao(const std::string& situacao);
std::string TextoOrigem(const std::string& origem);

}  // namespace limite_credito

class TF_Solicita_Alteracao_Limite_Credito : public TF_EntryGrid5 {
public:
  explicit TF_Solicita_Alteracao_Limite_Credito(ui::Component* owner);
  ~TF_Solicita_Alteracao_Limite_Credito() override;

  ui::Panel* pnlFiltro;
  ui::Label* lblPeriodo;
  ui::DateEdit* edtDataInicial;
  ui::Label* lblA;
  ui::DateEdit* edtDataFinal;
  ui::Label* lblClienteTitulo;
  ui::NumberEdit* edtCliente;
  ui::SpeedButton* B_ClienteSolicitaLimite;
  ui::Label* lblCliente;
  ui::GridBandedTableView* gridManutencaoCredito;
  ui::MenuItem* Localiza1;
  db::Query Q_ValidaUsuario;

  void FormShow(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  // Re-opens the requests with the period and client of the top panel.
  void AbreSolicitacoes();
  void B_LocalizaClick(ui::Component* sender);
  void B_NovoClick(ui::Component* sender);
  void B_AlteraClick(ui::Component* sender);
  void B_ExcluiClick(ui::Component* sender);
  void B_ClienteSolicitaLimiteClick(ui::Component* sender);
  void edtClienteExit(ui::Component* sender);
  void MainTableNewRecord(db::DataSet& dataSet);
  // Reads the company's parameter and the connected user's right (Q_ValidaUsuario) and tells the
  // user why he may not request credit; false then.
  bool validarPermissaoSolicitacao();

  TF_Solicita_Alteracao_Limite_Credito_Detalhe* F_Solicita_Alteracao_Limite_Credito_Detalhe;
};

extern TF_Solicita_Alteracao_Limite_Credito* F_Solicita_Alteracao_Limite_Credito;

// Files a credit-limit request for the client, from the order detail ("PD") or the client role
// ("ES"): a request list, owned by the application and never shown, holds the request query; the
// dialog's DadosCliente files the request; the list is released afterwards.
void SolicitaCreditoCliente(double codigoCliente, const std::string& origem);
