#pragma once
// TF_Nota_Entrada_Detalhe_Custo_Novo "Detalhes Distribuição Financeira": one cost row of a purchase
// invoice — commitment (the ledger account in the unified chart), cost object, account and value —
// edited on the invoice form's Q_DistribuicaoCusto. Each code is checked on leaving by the chart of
// accounts in use, the user's cost objects and the invoice's referenced notes; the row's save checks
// are the invoice form's (Q_DistribuicaoCustoBeforePost), which reuse the statements made here.
#include <string>

#include "foundation/C_DetailGrid2.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Detalhe_Custo_Novo : public TF_DetailGrid2 {
public:
  TF_Nota_Entrada_Detalhe_Custo_Novo(ui::Component* owner, TF_Nota_Entrada_Detalhe_Novo* nota);
  ~TF_Nota_Entrada_Detalhe_Custo_Novo() override;

  TF_Nota_Entrada_Detalhe_Novo* Nota;
  int plano_contas_unificado = 0;
  // The exits check only once the dialog has shown (changing a row clears it before opening).
  bool vchecaFormShow = false;
  // The commitment when the row or its edit was entered, and after leaving the edit.
  double old_conta = 0;
  double new_conta = 0;

  ui::Panel* pnlValor;
  ui::DBEdit* DBEdit4;  // VALOR
  ui::DBEdit* edtDistribuido;
  ui::DBEdit* edtADistribuir;
  ui::GroupBox* GroupBox1;  // "Destino"
  ui::Label* lblEmpenho;    // "Empenho" or, unified, "Conta Contábil"
  ui::DBEdit* DBEdit2;      // CODIGO_EMPENHO
  ui::SpeedButton* b_empenho;
  ui::DBEdit* DBEdit_DescricaoEmpenho;
  ui::DBEdit* DBEdit1;  // CODIGO_OBJETO_CUSTO
  ui::SpeedButton* b_ObjetoCusto;
  ui::DBEdit* DBEdit_DescricaoObjeto;
  ui::Panel* pnlConta;  // hidden in the unified chart
  ui::DBEdit* DBEdit3;  // CONTA
  ui::SpeedButton* b_ContaContabil;
  ui::DBEdit* DBEdit_DescricaoConta;

  // The account data of a commitment for the invoice's company.
  db::Query Q_ContaContabil;

  void FormShowCusto(ui::Component* sender);
  // The account data applied to the row's cost object.
  void verifica_conta_contabil(const db::Value& conta);
  void DBEdit2Enter(ui::Component* sender);
  void DBEdit2Exit(ui::Component* sender);
  void DBEdit1Exit(ui::Component* sender);
  void DBEdit3Exit(ui::Component* sender);
  void b_empenhoClick(ui::Component* sender);
  void b_ObjetoCustoClick(ui::Component* sender);
  void b_ContaContabilClick(ui::Component* sender);

  // The commitments allowed (code bound as :empenho, or the lookup); unified: accounts of the company.
  std::string SqlEmpenho(bool unificado, bool pesquisa) const;
  // The user's cost objects allowed for the commitment (:objeto_custo, or the lookup).
  std::string SqlObjeto(bool unificado, double objetosDaConta, bool pesquisa) const;
  // The active leaf accounts of the company the account lookup offers (:wordsearch).
  std::string SqlContaPesquisa() const;
  // The reference-kind condition on an account key column (empty for any other kind).
  std::string Restricao(const std::string& conta) const;
  // The values the statements above bind.
  db::Params Parametros() const;

private:
  db::DataSet& Linha() const;
  void Edita();
  bool Fechada() const;
  // Proposes the row's account (the commitment's own, its link for the cost object, the account of
  // the commitment's number) and checks it.
  void PropoeConta();
};

extern TF_Nota_Entrada_Detalhe_Custo_Novo* F_Nota_Entrada_Detalhe_Custo_Novo;
