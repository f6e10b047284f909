#pragma once
// TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo "Detalhes da Distribuição Financeira": one
// cost line of a purchase item — the account, cost object, asset and value, and by the invoice's
// category the fuel quantity with the odometer or a service order. Each code is checked on leaving
// by the item's direct application, the chart of accounts in use and the invoice's referenced notes;
// the line's own save checks are the item screen's. A line taken from a trip expense is only viewed.
#include "foundation/C_DetailGrid2.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Nota_Entrada_Detalhe_Item_Novo;

class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo : public TF_DetailGrid2 {
public:
  TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo(ui::Component* owner, TF_Nota_Entrada_Detalhe_Item_Novo* item);

  ~TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo() override;

  TF_Nota_Entrada_Detalhe_Item_Novo* Item;
  int plano_contas_unificado = 0;

  ui::Label* lblDistribuido;
  ui::DBEdit* edtDistribuido;  // VALOR_DISTRIBUIDO
  ui::DBEdit* edtADistribuir;  // A_DISTRIBUIR
  ui::GroupBox* GroupBox1;     // "Destino"
  ui::Label* lblBem;
  ui::DBEdit* DBEdit4;  // CODIGO_BEM
  ui::SpeedButton* b_equipamento;
  ui::DBEdit* DBEdit_DescricaoBem;
  ui::Label* lblObjetoCusto;
  ui::DBEdit* DBEdit1;  // CODIGO_OBJETO_CUSTO
  ui::SpeedButton* b_objeto_custo;
  ui::DBEdit* DBEdit_DescricaoObjeto;
  ui::Label* lblConta;
  ui::DBEdit* DBEdit2;  // CODIGO_EMPENHO
  ui::SpeedButton* b_empenho;
  ui::DBEdit* DBEdit_DescricaoEmpenho;
  ui::DBEdit* DBEdit3;  // VALOR
  ui::GroupBox* gpbFrotas;  // "Frotas"
  ui::DBEdit* edtQuantidadeComb;
  ui::DBEdit* edtKMAtual;
  ui::GroupBox* grpManutencaoIndustrial;  // "Manutenção Industrial"
  ui::DBEdit* DBEditQTOS;
  ui::DBEdit* DBEditNROS;
  ui::SpeedButton* b_pesquisaOrdemServicoFrotas;
  ui::GroupBox* gpOrdemServicoFrotas;  // "Ordem de Serviço Frotas"
  ui::DBEdit* DBEdit5;
  ui::DBEdit* DBEdit6;
  ui::SpeedButton* b_OrdemServicoFrotas;

  // The invoice's category (asset, service orders), an asset's cost object and the account's profile.
  db::Query Q_INFORMAR_EQUIPAMENTO;
  db::Query Q_ObjCusto;
  db::Query Q_ContaContabil;

  void FormShowCusto(ui::Component* sender);
  // The account's profile applied to the cost object: its one allowed object filled and locked, an
  // account with cost centre left open, one without cleared and locked.
  void verifica_conta_contabil(const db::Value& conta);
  // Whether the account is valid in the unified chart (the lookup's company rule when 'pesquisa').
  bool ContaUnificadaValida(const db::Value& conta, bool pesquisa);
  void DBEdit2Exit(ui::Component* sender);
  void b_empenhoClick(ui::Component* sender);
  void DBEdit1Exit(ui::Component* sender);
  void b_objeto_custoClick(ui::Component* sender);
  void DBEdit4Exit(ui::Component* sender);
  void b_equipamentoClick(ui::Component* sender);
  void DBEditNROSExit(ui::Component* sender);
  void DBEdit6Exit(ui::Component* sender);
  void b_pesquisaOrdemServicoFrotasClick(ui::Component* sender);
  void b_OrdemServicoFrotasClick(ui::Component* sender);
  // Save and a new line, unless nothing is left to distribute.
  void B_NovoClickCusto(ui::Component* sender);

  // The account statement of a mode, for the check (code bound as :empenho) or the lookup.
  std::string SqlConta(bool pesquisa) const;

private:
  db::DataSet& Linha() const;
  void Edita();
  void Trava(bool travado);
  // The referenced-notes condition on an account (R1 or R2, or nothing).
  std::string Restricao(const std::string& conta, bool empresaOuFilial) const;
};

extern TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo* F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;
