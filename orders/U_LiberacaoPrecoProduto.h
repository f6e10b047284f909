#pragma once
// TF_LiberacaoPrecoProduto ("Planilha de Liberação"): releases prices for many products at once,
// for one client, agent, table and payment condition over a range of days. The default products
// (TF_LiberacaoPrecoProdutoPadrao, "Produtos Padrão") are always listed at the table's minimum
// price; every row whose released price is set is written as a release, updating the release in
// range or inserting one, in a transaction of its own. Rows belong to the company of the combo.
#include <string>

#include "foundation/C_Form5.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

class TF_LiberacaoPrecoProduto : public TF_Single_Form5 {
public:
  explicit TF_LiberacaoPrecoProduto(ui::Component* owner);

  ui::Panel* pnlCabecalho;
  ui::DBLookupComboBox* dblEmpresa;
  ui::NumberEdit* NumEdit2;  // client entity code
  ui::Label* Label5;
  ui::NumberEdit* NumEdit1;  // agent entity code
  ui::Label* Label2;
  ui::Edit* NumEdit3;  // table number
  ui::Label* Label6;
  ui::Edit* NumEdit4;  // condition code
  ui::Label* Label9;
  // The header's lookups (F3 in the code edit clicks its button).
  ui::SpeedButton* SpeedButton8;  // clients
  ui::SpeedButton* SpeedButton2;  // agents of the client
  ui::SpeedButton* SpeedButton3;  // tables of the agent
  ui::SpeedButton* SpeedButton4;  // admissible conditions
  ui::CheckBox* CheckBox1;  // "Rede"
  ui::DateEdit* DezeziDateTimeEdit1;
  ui::DateEdit* DezeziDateTimeEdit2;
  ui::SpeedButton* b_execute;
  ui::SpeedButton* B_Adiciona;
  ui::SpeedButton* B_Exclui;
  ui::SpeedButton* b_produtos;
  ui::GridTableView* DTVProduto;
  // The grid's new-row line: a click appends a product row as "&Incluir" does.
  ui::SpeedButton* DTVProdutoNovaLinha;
  ui::Panel* Panel1;
  ui::Label* lblRodape;
  db::Query QEmpresa;
  db::Query Q_Produtos;
  db::DataSource DS_Produtos{&Q_Produtos};
  db::UpdateSQL UPD_Produtos;
  db::Query Q_Parametros;

  double v_codigo_representante = 0, v_codigo_cliente = 0, v_sequencial_tabela_preco = 0,
         v_sequencial_condicao_pagamento = 0, v_codigo_empresa = 0, v_variacao_unidade_vendida = 0;

  void FormShow(ui::Component* sender);
  void b_executeClick(ui::Component* sender);
  void NumEdit2Exit(ui::Component* sender);
  void NumEdit1Exit(ui::Component* sender);
  void NumEdit3Exit(ui::Component* sender);
  void NumEdit4Exit(ui::Component* sender);
  void CheckBox1Click(ui::Component* sender);
  void B_AdicionaClick(ui::Component* sender);
  void B_ExcluiClick(ui::Component* sender);
  void b_produtosClick(ui::Component* sender);
  void SpeedButton2Click(ui::Component* sender);
  void SpeedButton8Click(ui::Component* sender);
  void SpeedButton3Click(ui::Component* sender);
  void SpeedButton4Click(ui::Component* sender);
  // The product code column's button (and F3 there): the products that are not default products.
  void CodigoProdutoButtonClick();
  // Tab or Enter on the commission of a new row posts it and starts another.
  void FormKeyDown(ui::Component* sender, int& key, int shift);
  // Posts the new row and appends another, its first column focused.
  void IncluiOutraLinha();
  // The footnote of "Forçar Venda Liberada" while its column has the focus.
  void DTVProdutoFocusedItemChanged();
  void B_SairClick(ui::Component* sender);
  // Fills the current row from its product code.
  void CarregaProduto();
  void Q_ProdutosAfterOpen(db::DataSet& d);
  void Q_ProdutosAfterScroll(db::DataSet& d);
  void Q_ProdutosBeforePost(db::DataSet& d);
  // The quantity typed into a row of a table that varies with the quantity sold.
  void PesoMinimoValidate(const std::string& texto);

  // The company of the combo (0: "<Todas>").
  double EmpresaEscolhida() const;
  void SelecionaEmpresa(double codigo);

private:
  void AjustaBotoes();
  bool LiberarPorQuantidade();
};

// "Produtos Padrão": the products the spreadsheet always lists.
class TF_LiberacaoPrecoProdutoPadrao : public TF_Single_Form5 {
public:
  explicit TF_LiberacaoPrecoProdutoPadrao(ui::Component* owner);
  ui::DBGrid* DBGrid1;
  ui::SpeedButton* B_Adiciona;
  ui::SpeedButton* B_Exclui;
  db::Query Q_ProdutosPadrao;
  db::DataSource DS_ProdutosPadrao{&Q_ProdutosPadrao};
  void FormShow(ui::Component* sender);
  void B_AdicionaClick(ui::Component* sender);
  void B_ExcluiClick(ui::Component* sender);
  // Adds the product of that code (the lookup's choice).
  void Adiciona(const db::Value& codigo);
};
