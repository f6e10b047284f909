#pragma once
// TF_Titulo_Pagar_Detalhe_Custo: one cost row of a title to pay ("Distribuição
// Financeira"): value, commitment (the ledger account under the unified chart
// of accounts), cost object, note and accounting history, bound to the
// detail's cost rows. Its exits check the codes against what the clerk may
// use; the row's checks before it is stored are the detail's.
#include <string>

#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Titulo_Pagar_Detalhe;

class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2 {
public:
  explicit TF_Titulo_Pagar_Detalhe_Custo(ui::Component* owner);
  ~TF_Titulo_Pagar_Detalhe_Custo() override;

  ui::DBEdit* DBEdit1;      // value
  ui::DBText* DBText13;     // distributed
  ui::DBText* DBText12;     // still to distribute
  ui::GroupBox* GroupBox1;  // "Destino"
  ui::Label* Label3;        // "Empenho" or "Conta Contábil"
  ui::DBEdit* DBEdit3;      // commitment
  ui::SpeedButton* b_empenho;
  ui::DBText* DBText2;
  ui::DBEdit* DBEdit2;      // cost object
  ui::SpeedButton* b_objeto;
  ui::DBText* DBText1;
  ui::Label* L_Conta_Contabil;
  ui::DBMemo* DBMemo1;      // note
  ui::Panel* Panelhistorico;
  ui::DBEdit* DBEdit4;      // accounting history code
  ui::SpeedButton* btn_historico;
  ui::DBText* DBText4;

  // The account of a commitment under the unified chart.
  db::Query Q_ContaContabil;
  int plano_contas_unificado = 0;

  // Binds the controls to the detail's cost rows and totals.
  void LigaDados(db::DataSource* custos, db::DataSource* totais);

  void FormShow(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void B_GravaClick(ui::Component* sender);
  // The account of the commitment decides whether the row takes a cost object:
  // the account's single linked object, one of the clerk's, or none.
  void verifica_conta_contabil(const db::Value& codigo_empenho);
  void b_empenhoClick(ui::Component* sender);
  void DBEdit3Exit(ui::Component* sender);
  void b_objetoClick(ui::Component* sender);
  void DBEdit2Exit(ui::Component* sender);
  void btn_historicoClick(ui::Component* sender);
  void DBEdit4Exit(ui::Component* sender);

  // The commitments, or cost objects, the clerk may choose for the title's
  // company (a code: only that one).
  std::string SqlEmpenhos(bool comCodigo) const;
  std::string SqlObjetos(bool comCodigo) const;

private:
  TF_Titulo_Pagar_Detalhe* Detalhe() const;
  db::Query& Linhas() const;
  db::Value Empresa() const;
  void DescreveConta();
};

extern TF_Titulo_Pagar_Detalhe_Custo* F_Titulo_Pagar_Detalhe_Custo;
