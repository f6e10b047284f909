#pragma once
// TF_DevolucaoDigitacaoPedido ("Digitação Pedido"): the order that invoices
// returned goods again, entered on the return wizard's Q_Pedido. A new header
// takes its key from the company's order sequence, the header save checks the
// client, agent, region, price table, payment condition and kind of charge;
// "&Adiciona Itens" copies the returned items (once per product) and links the
// order to the return; an item save checks its table and price rules. Closing
// drops an order left without items (asking first when an item has no price)
// and, after "&Grava", puts the order into a new load list with the returned
// load's plate, seal and carrier. Nothing here commits: the returns screen's
// transaction carries it.
#include <functional>
#include <string>

#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

class TF_DevolucaoMercadoriaAssistente;

class TF_DevolucaoDigitacaoPedido : public TF_DetailGrid2 {
public:
  explicit TF_DevolucaoDigitacaoPedido(ui::Component* owner);
  ~TF_DevolucaoDigitacaoPedido() override;

  bool efetivado = false;
  bool Historico_Pedido = false;
  int LimiteItensPedido = 0;
  int especie_pagamento_cliente = 0;
  int tabela_preco_descentralizada = 0;
  int vFiltroCategoriaVenda = 0;          // the company's category filter 0-3
  std::string vFiltro_digitacao_pedido;   // "R" by sales region, "E" by sales team
  // History use: the current title of the screen showing the order ("&Devolução" shows its return details).
  std::function<double()> TituloHistorico;

  db::Query Q_Item_Pedido;
  db::UpdateSQL UpdQ_Item_Pedido;
  db::DataSource DSQ_Item_Pedido{&Q_Item_Pedido};
  db::Query Q_VerificaPermissao;
  db::Query Q_PPL_TABELA_PRECO;

  ui::DBEdit* DBEditEmpresa;
  ui::DBEdit* DBEditCliente;
  ui::DBEdit* DBEditRepresentante;
  ui::DBEdit* DBEditCategoria;
  ui::DBEdit* DBEditTabela;
  ui::DBEdit* DBEditCondicao;
  ui::DBEdit* DBEditEspecie;
  ui::DBEdit* DBEditRegiao;
  ui::DBEdit* DBEditEquipe;
  ui::DBEdit* DBEditSecao;
  ui::Panel* pnlEquipe;  // sales team (order entry by team)
  ui::Panel* pnlRegiao;  // sales region (otherwise)
  ui::Panel* pnlSecao;   // commercial section, shown for a client that has sections
  ui::Memo* MemoObsRomaneio;  // "Obs. Romaneio"
  ui::CheckBox* CheckBoxEntrega;  // "Data Entrega"
  ui::DBDateEdit* DBDateEditEntrega;
  ui::GroupBox* GroupBoxCredito;  // "Situação do Cliente "
  ui::Label* lblLimiteCredito;
  ui::Label* lblLimiteDebito;     // open titles and post-dated cheques
  ui::Label* lblLimitePedido;
  ui::Label* lblSituacaoCliente;
  ui::Label* lblPedidosPendentes;
  ui::Label* lblSaldo;            // credit limit - debit - pending orders
  ui::PageControl* PageControl1;
  ui::TabSheet* TabProdutos;      // "&Produtos"
  ui::TabSheet* TabDescontos;     // "Descontos"
  ui::DBEdit* DBEditDescontoPromocional;
  ui::DBEdit* DBEditDescontoDuplicata;  // the financial discount
  ui::DBEdit* DBEditDescontoEspecial;
  ui::Label* lblValorTotalPedido;  // "Valor Total Pedido"
  ui::Label* lblPesoTotalPedido;   // "Peso Total Pedido"
  ui::SpeedButton* b_adiciona;   // "&Adiciona Itens"
  ui::SpeedButton* b_Composicao;
  ui::SpeedButton* SpeedButton4;  // deletes the current item
  ui::SpeedButton* b_devolucao;
  ui::GridTableView* DBGrid1;

  TF_DevolucaoMercadoriaAssistente& Assistente() const;
  void FormShow(ui::Component* sender);
  void Q_PedidoAfterInsert(db::DataSet& ds);
  void Q_PedidoBeforePost(db::DataSet& ds);
  void Q_Item_PedidoBeforePost(db::DataSet& ds);
  void Q_Item_PedidoAfterPost(db::DataSet& ds);
  void b_adicionaClick(ui::Component* sender);
  void b_ComposicaoClick(ui::Component* sender);
  void SpeedButton4Click(ui::Component* sender);
  // The "Und" column: G, K and P give "KG", N and U give "UN".
  void TeclaUnidade(char16_t key);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  // The header fields: a field's exit checks what was typed and fills its descriptions; F3 or
  // the field's button lists what may be typed there and runs the exit on the chosen row.
  enum class Campo { Empresa, Representante, Cliente, Equipe, Regiao, Categoria, Tabela, Condicao, Especie, Secao };
  void SaiCampo(Campo campo);
  // The statement of a field's lookup, the filter values written in as numbers.
  std::string SqlPesquisa(Campo campo);
  void Pesquisa(Campo campo);
  void b_novoClick(ui::Component* sender);       // "&Novo"
  void b_devolucaoClick(ui::Component* sender);  // "&Devolução"
  void DBGrid1KeyPress(ui::Component* sender, char16_t& key);
  void CheckBoxEntregaClick(ui::Component* sender);
  // Posts and applies the header into the open transaction (no commit).
  void Grava() override;
  void B_GravaClick(ui::Component* sender);
  void ReabreItens();
  void AtualizaRodape();
  void AtualizaCredito();
  void CalculaDescontos();

private:
  void GravaCabecalho();
  void Abertura();
  void SaiCampoAgora(Campo campo);
  void HabilitaEntrega();
  void SaiCliente();
  void SaiRepresentante();
  int VisualizarPedidos();
  bool representanteDigitando_ = false;
  bool saindo_ = false;
  double codigoRepresentanteConectado_ = 0;
  std::string tipoRepresentante_;
  double Pedido() const;
  bool sair_ = false;
};

extern TF_DevolucaoDigitacaoPedido* F_DevolucaoDigitacaoPedido;
