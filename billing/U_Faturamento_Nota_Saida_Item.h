#pragma once
// TF_Faturamento_Nota_Saida_Item ("Detalhes Item"): one item of an outgoing
// invoice, for the invoice editor, with the item's weighings (the weighed
// lots whose count or total weight must match the item's quantity). The
// editor calls NovoRegistro, AlteraRegistro or ExcluiRegistro with its
// Q_Item_Saida; the item controls are bound to the editor's DS_Item_Saida.
// Weighings are written one by one as they are posted or deleted, and each
// moves the invoice's net weight by what it changed.
#include <string>

#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"

class TF_Faturamento_Nota_Saida;

class TF_Faturamento_Nota_Saida_Item : public TF_DetailGrid2 {
public:
  explicit TF_Faturamento_Nota_Saida_Item(ui::Component* owner);

  db::Query Q_Item_Lote;
  db::UpdateSQL Upd_Item_Lote;
  db::DataSource DS_Item_Lote{&Q_Item_Lote};

  ui::Panel* Panel1 = nullptr;
  ui::DBEdit* DBEdit1 = nullptr;  // "Produto" CODIGO_PRODUTO
  ui::SpeedButton* b_produto = nullptr;
  ui::DBText* DBTextProduto = nullptr;
  ui::DBEdit* DBEdit2 = nullptr;  // "Quantidade"
  ui::DBEdit* DBEdit3 = nullptr;  // "Valor Unitário"
  ui::Label* LabelDesconto = nullptr;
  ui::Label* LabelPercentual = nullptr;
  ui::DBEdit* DBEdit4 = nullptr;  // "Desconto"
  ui::DBEdit* DBEdit5 = nullptr;  // "Valor Total" (display)
  ui::DBEdit* DBEdit6 = nullptr;  // "Peso"
  ui::DBEdit* DBEdit7 = nullptr;  // "Valor Unit. Pauta" (display)
  ui::DBRadioGroup* DezeziDBRadioGroup1 = nullptr;  // "Peso" P / "Unidade" U
  ui::GroupBox* GroupPesagens = nullptr;
  ui::DBGrid* DBGrid1 = nullptr;
  ui::Panel* Panel4 = nullptr;
  ui::SpeedButton* B_Adiciona = nullptr;
  ui::SpeedButton* B_Modifica = nullptr;
  ui::SpeedButton* B_Exclui = nullptr;
  ui::PopupMenu* PopupPesagens = nullptr;

  // The editor that owns the dialog.
  TF_Faturamento_Nota_Saida* Editor() const;

  // Refuses (error, item back in edit, silent abort) weighings whose count
  // (item by unit) or total weight differs from the item's quantity.
  void Verifica_Pesagens();
  // Recomputes the displayed line total.
  void Valor_Total();

  // "&Novo": a pending weighing is posted and the weighings checked before
  // the item is saved and the next one inserted.
  void B_NovoClick(ui::Component* sender);

  void FormShow(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void b_produtoClick(ui::Component* sender);
  void DBEdit1Exit(ui::Component* sender);
  void ValorTotalExit(ui::Component* sender);
  void B_AdicionaClick(ui::Component* sender);
  void B_ModificaClick(ui::Component* sender);
  void B_ExcluiClick(ui::Component* sender);

  // The item being edited (the editor's Q_Item_Saida).
  db::Query& Item() const;

private:
  void PostaPesagem();
  // Writes the cached weighing change at once (its own transaction).
  void GravaPesagens();
  // Moves the invoice's net weight (left in edit, saved with the invoice).
  void SomaPesoLiquido(double diferenca);
  double diferenca_peso_ = 0;
};
