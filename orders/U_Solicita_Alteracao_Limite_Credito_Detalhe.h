#pragma once
// TF_Solicita_Alteracao_Limite_Credito_Detalhe ("Detalhes Solicitação de Limite de Crédito"): one
// credit-limit request of the request list's query, with the client's current credit situation
// (limit, category tolerance, debt, pending orders, balance and order limit, and the same figures
// of its network when the client is a store of one). An approved request can no longer be
// changed; a stored one keeps its client.
#include <string>
#include <vector>

#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Solicita_Alteracao_Limite_Credito;

class TF_Solicita_Alteracao_Limite_Credito_Detalhe : public TF_DetailGrid5 {
public:
  TF_Solicita_Alteracao_Limite_Credito_Detalhe(ui::Component* owner, TF_Solicita_Alteracao_Limite_Credito* lista);

  // Binds the controls to the request query (the list's MainTable).
  void Liga(db::Query& q);
  // Files a new request of the client with the origin ("PD", "ES") and shows the dialog: only
  // for a user the request list would let in (its messages otherwise, and nothing is filed).
  void DadosCliente(double ACodigoCliente, const std::string& AOrigem);

  void FormShow(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void DBE_CodigoExit(ui::Component* sender);
  void B_ProcuraClienteClick(ui::Component* sender);
  // Labels and CNPJ/CPF mask by the person type "F" or "J".
  void configurarTipoPessoa(const std::string& tipo);
  // The "Rede" column, only for a store of a network.
  void exibirSituacaoRede();
  // Re-opens the client's credit situation and shows its figures.
  void AbreSituacaoCliente();

  db::DataSource DS_MainTable;
  db::Query Q_Situacao_Cliente;
  ui::Panel* pnlCorpo;
  ui::Label* lblCodigo;
  ui::DBEdit* DBE_Codigo;
  ui::SpeedButton* B_ProcuraCliente;
  ui::Label* lblCGC;
  ui::DBEdit* DBE_CGC;
  ui::Label* lblRazaoSocial;
  ui::DBEdit* DBE_RazaoSocial;
  ui::Label* lblNomeFantasia;
  ui::DBEdit* DBE_NomeFantasia;
  ui::Label* lblLimiteSolicitado;
  ui::DBNumberEdit* DBE_LimiteSolicitado;
  ui::Label* lblMotivo;
  ui::DBMemo* DBM_Motivo;
  ui::GroupBox* gbSolicitacao;
  ui::DBText* DBT_Situacao;
  ui::DBText* DBT_Usuario;
  ui::DBText* DBT_DataSituacao;
  ui::DBText* DBT_UsuarioAprovacao;
  ui::DBText* DBT_Origem;
  ui::GroupBox* gbSituacaoCliente;
  ui::Label* lblTituloCliente;
  ui::Label* lblTituloRede;
  // One row each: "Limite Crédito", "Tolerância Categ.", "Débito", "Pedidos Pendentes", "Saldo",
  // "Limite p/ Pedido"; the client's and the network's value.
  std::vector<ui::Label*> lblValorCliente;
  std::vector<ui::Label*> lblValorRede;
  ui::Label* lblDescricaoSituacao;

private:
  // The controls show or DadosCliente turned off; closing turns them on again.
  void Habilita(bool on);
  TF_Solicita_Alteracao_Limite_Credito* lista_;
};

extern TF_Solicita_Alteracao_Limite_Credito_Detalhe* F_Solicita_Alteracao_Limite_Credito_Detalhe;
