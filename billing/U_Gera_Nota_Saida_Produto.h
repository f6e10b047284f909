#pragma once
// TF_Gera_Nota_Saida_Produto ("Detalhes do Produto"): one product of a manual
// invoice. Leaving the product code fills the item from the load list's
// orders and the price table; saving checks the quantity and the ICMS group
// and, through the commit hook (MarcaLotesItem), marks every lot the item
// took. Inside the billing run's transaction the save and the removal join it:
// a refused or failing save undoes only its own work and commits nothing.
#include "foundation/C_DetailGrid2.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Gera_Nota_Saida;

class TF_Gera_Nota_Saida_Produto : public TF_DetailGrid2 {
public:
  explicit TF_Gera_Nota_Saida_Produto(ui::Component* owner);

  ui::Panel* Panel1;
  ui::DBEdit* DBEdit1;  // product code
  ui::SpeedButton* b_produto;
  ui::DBText* DBTextDescricao;
  ui::DBEdit* DBEdit2;  // quantity
  ui::DBEdit* DBEdit3;  // unit price
  ui::DBEdit* DBEdit4;  // weight (read only)
  ui::DBEdit* DBEdit5;  // line value (read only)

  bool sair = false;

  TF_Gera_Nota_Saida* Tela() const { return tela_; }

  void Grava() override;
  // "Deseja excluir registro?" then the deletion of the current item.
  void Exclui(db::Query& MTable);

  void FormShow(ui::Component* sender);
  void DBEdit1Exit(ui::Component* sender);
  void b_produtoClick(ui::Component* sender);
  void B_SairClickProduto(ui::Component* sender);

private:
  TF_Gera_Nota_Saida* tela_ = nullptr;
};

extern TF_Gera_Nota_Saida_Produto* F_Gera_Nota_Saida_Produto;
