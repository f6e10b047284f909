#pragma once
// TF_Nota_Entrada_Detalhe_Item_Despesa_Novo "Distribuição Financiera de Despesa": the trip expenses
// the invoice's supplier billed that no cost line holds yet. The ticked ones become cost lines of the
// current item, each expense marked with its line, all in one transaction and within what is left
// to distribute of the item.
#include <string>

#include "foundation/C_EntryGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"

class TF_Nota_Entrada_Detalhe_Item_Novo;

class TF_Nota_Entrada_Detalhe_Item_Despesa_Novo : public TF_EntryGrid2 {
public:
  TF_Nota_Entrada_Detalhe_Item_Despesa_Novo(ui::Component* owner, TF_Nota_Entrada_Detalhe_Item_Novo* item);

  TF_Nota_Entrada_Detalhe_Item_Novo* Item;
  db::Query Q_ViagemDespesa;
  db::UpdateSQL UpdateSQL1;
  db::DataSource DS_ViagemDespesa;
  ui::GridBandedTableView* grdClientes;
  ui::ComboBox* ComboCampo;
  ui::ComboBox* ComboBox2;
  ui::Edit* edPesquisa;
  ui::SpeedButton* btnGravar;     // "&Grava"
  ui::SpeedButton* btnLocalizar;  // "&Localizar"
  ui::Button* btnMarcarTodosImportar;
  ui::Button* btnDesmarcarTodosImportar;
  ui::Button* btnInverterTodosImportar;
  ui::Label* lblTotal;

  // The supplier's free expenses for the company's accounts.
  void Abre(const db::Value& empresa, const db::Value& fornecedor);
  void FormShowDespesa(ui::Component* sender);
  void btnLocalizarClick(ui::Component* sender);
  void edPesquisaExit(ui::Component* sender);
  // 1 ticks, 0 unticks, -1 flips every row.
  void Marca(int como);
  // The ticked expenses as cost lines of the item, with their links; refused above the balance.
  void btnGravarClick(ui::Component* sender);
  double TotalSelecionado() const;

  // The search value of a column as typed (a text upper-cased, a number in the local format);
  // "Valor Inválido!" stops a text that is no number in a numeric column.
  std::string FormataValorPesquisa(const std::string& campo, const std::string& valor) const;

private:
  void AtualizaTotal();
};
