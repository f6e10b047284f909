#pragma once
// TF_DistribuicaoMarchant ("Distribuição"): before a merchant load list is
// billed, the clerk splits the products of its merchant order among the
// agent's clients: one distribution per client with a payment condition, and
// under it the items (product, quantity, unit price) the client receives,
// edited through TF_DistribuicaoMarchantDetalhe. "A Distribuir" lists what
// is still to split. The variant by weight (TF_DistribuicaoMarchantPeso)
// shares this unit: it adds a collection species and a weight per item taken
// from the load list's weighed lots.
//
// The screen works on the load list's first order. Every save, undo and
// clean-up commits by itself (it is opened only from "Dis&tribuir").
#include <string>

#include "foundation/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"

class TF_Faturamento;
class TF_DistribuicaoMarchantDetalhe;

class TF_DistribuicaoMarchant : public TF_Single_Form {
public:
  explicit TF_DistribuicaoMarchant(ui::Component* owner);
  ~TF_DistribuicaoMarchant() override;

  // --- controls ------------------------------------------------------------------------
  ui::SpeedButton* b_executa;  // F9
  ui::SpeedButton* b_adiciona;
  ui::SpeedButton* b_modifica;
  ui::SpeedButton* b_exclui;
  ui::SpeedButton* b_desfaz;
  ui::MenuItem* Executa1;  // F9
  ui::Panel* Panel1;
  ui::Edit* Edit_Cliente;
  ui::SpeedButton* b_cliente;
  ui::Label* Label_Cliente;
  ui::Edit* Edit_Condicao;
  ui::SpeedButton* b_Condicao;
  ui::Label* Label_Condicao;
  ui::Label* Label_Distribuicao;
  ui::Edit* Edit_Distribuicao;
  ui::SpeedButton* b_distribuicao;
  ui::Label* Label_Pedido;
  ui::Label* Label_CondicaoPedido;
  ui::Label* Label_Agente;
  // by weight only
  ui::Edit* Edit_Especie = nullptr;
  ui::SpeedButton* B_especie = nullptr;
  ui::Label* Label_Especie = nullptr;
  ui::RadioGroup* RadioGroupPeso = nullptr;  // "Distribuição por peso:"
  ui::GridView* GridProduto;                 // "A Distribuir" (banded by weight)
  ui::GridTableView* GridItem;               // "Distribuição"

  // --- data sets ----------------------------------------------------------------------
  db::Query Q_Pedido;
  db::Query Q_Produto;  // "A Distribuir"
  db::Query Q_Distribuicao;
  db::UpdateSQL Upd_Distribuicao;
  db::Query Q_ItemDistribuicao;
  db::UpdateSQL Upd_ItemDistribuicao;
  db::DataSource DS_Pedido{&Q_Pedido};
  db::DataSource DS_Produto{&Q_Produto};
  db::DataSource DS_Distribuicao{&Q_Distribuicao};
  db::DataSource DS_ItemDistribuicao{&Q_ItemDistribuicao};

  // --- state ----------------------------------------------------------------------------
  double quantidade = 0;  // the item being modified, before the change; 0 while adding
  double sequencial_condicao = 0;
  double sequencial_distribuicao = 0;

  TF_DistribuicaoMarchantDetalhe* Detalhe = nullptr;

  bool PorPeso() const { return porPeso_; }
  // The load list (set by the opener from the billing screen's current row).
  double romaneio = 0;
  double Pedido() const;
  double Cliente() const;

  void FormShow(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void Edit_ClienteExit(ui::Component* sender);
  void Edit_CondicaoExit(ui::Component* sender);
  void Edit_DistribuicaoExit(ui::Component* sender);
  void Edit_EspecieExit(ui::Component* sender);
  void b_clienteClick(ui::Component* sender);
  void b_CondicaoClick(ui::Component* sender);
  void b_distribuicaoClick(ui::Component* sender);
  void B_especieClick(ui::Component* sender);
  void b_executaClick(ui::Component* sender);
  void b_adicionaClick(ui::Component* sender);
  void b_modificaClick(ui::Component* sender);
  void b_excluiClick(ui::Component* sender);
  void b_desfazClick(ui::Component* sender);
  void B_SairClickDistribuicao(ui::Component* sender);

  void AbreProdutos();
  void AbreDistribuicao(double distribuicao, double cliente, double pedido);
  void AbreItensDistribuicao(double distribuicao);
  double PreencheDistribuicao(const std::string& condicao, double cliente);
  bool LocalizaDistribuicaoCliente(double cliente, double pedido);
  void VerificaItensDistribuicao(bool saindo, double distribuicao);
  // Saves the shown distribution (creating it when needed) in its own transaction.
  void Grava();
  // The averages of the "A Distribuir" row of this product: the current row
  // when it shows the product, else the product's first row. False when the
  // product has no row.
  bool MediasProduto(double produto, double& medioProduto, double& medioEmbarcado, double& medioDistribuir);

protected:
  TF_DistribuicaoMarchant(ui::Component* owner, std::string_view nome, bool porPeso);

private:
  void Monta();
  void Q_ItemDistribuicaoAfterInsert(db::DataSet& d);
  void Q_ItemDistribuicaoBeforePost(db::DataSet& d);
  // A client of the order's agent (by weight: of any agent of the order's client) and not blocked.
  bool ClientePermitido(double cliente) const;
  bool CondicaoPermitida(double condicao, double cliente) const;
  void FocaCliente();
  bool porPeso_ = false;
};

extern TF_DistribuicaoMarchant* F_DistribuicaoMarchant;

// Shows the distribution by quantity ("A") or by weight ("M") modally for the
// billing screen's current load list and releases it.
void MostraDistribuicaoMarchant(TF_Faturamento& tela, bool porPeso);
