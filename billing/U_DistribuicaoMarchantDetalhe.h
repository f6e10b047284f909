#pragma once
// TF_DistribuicaoMarchantDetalhe ("Detalhes Distribuição"): one product of a
// merchant distribution. Leaving the product code checks it against what is
// still to distribute of the order and brings the unit price; leaving the
// quantity holds it to what is free plus the item's own quantity before the
// change. The variant by weight (TF_DistribuicaoMarchantDetalhePeso) adds the
// item's weight.
#include <string>

#include "foundation/C_DetailGrid2.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_DistribuicaoMarchant;

class TF_DistribuicaoMarchantDetalhe : public TF_DetailGrid2 {
public:
  explicit TF_DistribuicaoMarchantDetalhe(ui::Component* owner);

  ui::Panel* Panel1;
  ui::DBEdit* Edit_Produto;
  ui::SpeedButton* b_produto;
  ui::DBText* Text_Descricao;
  ui::DBEdit* Edit_Quantidade;
  ui::DBEdit* Edit_ValorUnitario;
  ui::DBEdit* Edit_Peso = nullptr;  // by weight only

  // The order's products with what is left of each (for the typed code).
  db::Query Q_ProdutoDetalhe;

  TF_DistribuicaoMarchant* Tela() const { return tela_; }

  void FormShow(ui::Component* sender);
  void Edit_ProdutoExit(ui::Component* sender);
  void Edit_QuantidadeExit(ui::Component* sender);
  void b_produtoClick(ui::Component* sender);

protected:
  TF_DistribuicaoMarchantDetalhe(ui::Component* owner, std::string_view nome, bool porPeso);
  // The product query for a code; the remaining quantity is in QUANTIDADE.
  void AbreProdutoDetalhe(const std::string& codigo);
  // By weight: the item's weight by the screen's chosen average once some
  // weight of the product was distributed in the order.
  void PesoPorMedia();

private:
  void Monta();
  TF_DistribuicaoMarchant* tela_ = nullptr;
  bool porPeso_ = false;
  std::string codigoLembrado_;
};

extern TF_DistribuicaoMarchantDetalhe* F_DistribuicaoMarchantDetalhe;
