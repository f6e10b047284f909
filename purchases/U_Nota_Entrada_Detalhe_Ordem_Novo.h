#pragma once
// TF_Nota_Entrada_Detalhe_Ordem_Novo "Detalhes Ordem Compra": one purchase-order link of the
// header form's invoice, typed as the order's document number (or picked from the open orders of
// the supplier's group in the invoice's company). Its save can generate the invoice's items from
// the order (when the configuration asks for it) and carries the orders' totals into the header.
#include "foundation/C_DetailGrid2.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Detalhe_Ordem_Novo : public TF_DetailGrid2 {
public:
  explicit TF_Nota_Entrada_Detalhe_Ordem_Novo(ui::Component* owner);

  TF_Nota_Entrada_Detalhe_Novo* Cabecalho = nullptr;
  ui::DBEdit* DBEdit1;  // "Ordem Compra": NUMERO_ORDEM
  ui::SpeedButton* b_pesquisa;
  ui::Label* lblData;
  ui::Label* lblProcesso;
  ui::Label* lblValor;

  void Liga(db::DataSource* fonte);
  void FormShowOrdem(ui::Component* sender);
  // The open orders this invoice may deliver; a pick is written and the edit's exit runs.
  void b_pesquisaClick(ui::Component* sender);
  // The typed order of the supplier's group, still open: its date, process and value shown and its
  // year and number taken; else "Ordem de Compra não cadastrada ou já baixada!".
  void DBEdit1Exit(ui::Component* sender);
  // Saves the link and, as configured, generates the invoice's items from the order; closes.
  void B_GravaClickOrdem(ui::Component* sender);
  // Saves the link, generates its items as configured and starts the next link.
  void B_NovoClickOrdem(ui::Component* sender);
  // The items of the order just linked (GERAR_ITEM_ENTRADA 1 and the items tab shown); false when
  // the link's save was refused.
  bool GeraItemEntrada();
  // The linked orders' goods, services, IPI, discount and additions written into the header.
  void atualizaDados();
  void TotaisDosItens();

  // The lookup's statement and the typed order's one, over the supplier's group (tests read them).
  static const char* const kSqlPesquisa;
  static const char* const kSqlOrdemDigitada;

private:
  void LimpaRotulos();
  // The items of the invoice's order (year, number), in a block that commits; an error rolls the
  // transaction back and goes on to the caller.
  void GeraItens(const db::Value& nota, const db::Value& ano, const db::Value& numero);
};

extern TF_Nota_Entrada_Detalhe_Ordem_Novo* F_Nota_Entrada_Detalhe_Ordem_Novo;
