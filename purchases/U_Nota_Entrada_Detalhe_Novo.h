#pragma once
// TF_Nota_Entrada_Detalhe_Novo: the header/detail form of one purchase
// invoice. It edits the list's Q_Nota_Entrada as its MainTable and holds the
// state, controls and queries the header's save checks read: the tax
// authority's answer on the access key, the producer's NF-e, the unified
// chart of accounts, the expense contract, the close/reopen button, the key
// and party edits, the accounting, animal-order and numbering queries.
#include <string>

#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Nota_Entrada_Detalhe_Novo : public TF_DetailGrid2 {
public:
  explicit TF_Nota_Entrada_Detalhe_Novo(ui::Component* owner);
  ~TF_Nota_Entrada_Detalhe_Novo() override;

  // The situation the tax authority gave the access key ("CANCELADA", "NÃO LOCALIZADA" …).
  std::string ErroChaveAcessoSefaz;
  // 1: the invoice is a rural producer's own NF-e.
  int vNFE_Produtor_Rural = 0;
  // 1: the unified chart of accounts (a commitment is a ledger account).
  int plano_contas_unificado = 0;
  // 1: the expense-contract fields are in use.
  int contrato_despesa = 0;
  bool valida_ordem_compra_animais = false;

  ui::Panel* pnlCabecalho;
  ui::Label* lblEmpresa;
  ui::DBEdit* DBEdit_Empresa;
  ui::SpeedButton* btnEmpresa;
  ui::Label* lblCategoria;
  ui::DBEdit* DBEdit_Categoria;
  ui::SpeedButton* btnCategoria;
  ui::Label* Label1;  // "Fornecedor" or "Cliente"
  ui::DBEdit* DBEdit1;
  ui::Label* lblEntrada;
  ui::DBDateEdit* DBDateEdit_Entrada;
  ui::Label* lblEmissao;
  ui::DBDateEdit* DBDateEdit_Emissao;
  ui::Label* lblModelo;
  ui::DBEdit* DBEdit_Modelo;
  ui::Label* lblSerie;
  ui::DBEdit* DBEdit_Serie;
  ui::Label* lblChave;
  ui::DBEdit* DBEdit_ChaveAcessoNFe;
  ui::Image* imgChaveValidaSefaz;
  ui::Button* b_conferir_nota;  // "&Fechar Nota", "&Reabrir Nota" while the invoice is closed
  ui::PageControl* PageControl1;
  ui::TabSheet* TabSheetDados;
  ui::TabSheet* TabSheetItens;

  db::Query Q_ContaContabil;
  db::Query qryOrdCompAnimais;
  db::Query Q_NumeroNFe;

  // Binds the header edits to the list's header dataset.
  void LigaCabecalho(db::DataSource* fonte);
  // Binds the party edit to the supplier (0) or to the client (1) and names it.
  void HabilitaFornecedorOuCliente(int devolucao);
  // The header column behind the party edit.
  const std::string& CampoParte() const { return campoParte_; }
  // True when the invoice's category asks that purchase orders be issued before the invoice.
  bool validar_emissao_compra();
  // The situation letter of the invoice's electronic document; "D" when it has none.
  std::string retornaSituacaoNfe(double sequencialNotaEntrada);
  // Reopens Q_ContaContabil for the account and the invoice's company.
  void verifica_conta_contabil(const db::Value& conta);
  // Whether the invoice is closed (the close/reopen button reads "&Reabrir Nota").
  bool NotaFechada() const;
  // Moves the focus to the control when the form is showing.
  void Foca(ui::Control* controle);

private:
  std::string campoParte_ = "CODIGO_FORNECEDOR";
  db::DataSource* fonte_ = nullptr;
};

extern TF_Nota_Entrada_Detalhe_Novo* F_Nota_Entrada_Detalhe_Novo;
