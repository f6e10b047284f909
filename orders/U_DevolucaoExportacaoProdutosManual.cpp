/*
 * Lets the clerk type shipped quantity and weight for the items of one order in an editable grid.
 * The order number comes from the list the caller left in TALVO.CLAUSULA_IN under key 0, from the
 * search button or from the keyboard, and all three ways end in EditPedidoExit, which loads the
 * client's name and the items. A posted row goes straight to the database through Upd_Item, inside
 * whatever transaction the session has open. Leaving the order field and closing the form both
 * post a row still being edited, so typed figures are not lost.
 */
#include "orders/U_DevolucaoExportacaoProdutosManual.h"

#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/ui/Application.h"
#include "platform/ui/Events.h"

namespace {

db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

}  // namespace

TF_DevolucaoExportacaoProdutosManual::TF_DevolucaoExportacaoProdutosManual(ui::Component* owner)
    : TF_Single_Form(owner, "F_DevolucaoExportacaoProdutosManual") {
  SetCaption("Exportação dos Produtos Expedidos - Manual");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(620, 420);
  Q_Item_Pedido.SetDatabase(&DataModule_Library->Database1);
  // Cached updates hold a posted row back until ApplyUpdates. The join of two tables is written
  // through the statement in Upd_Item, which touches ITEM_PEDIDO alone.
  Q_Item_Pedido.SetCachedUpdates(true);
  Q_Item_Pedido.SetUpdateObject(&Upd_Item);
  Q_Item_Pedido.SQL().SetLines(
      {"SELECT /*PRG#5122*/ P.CODIGO_PRODUTO, P.DESCRICAO, I.SEQUENCIAL_ITEM_PEDIDO, I.QUANTIDADE_EXPEDIDO,",
       "       I.QUANTIDADE_PESO, I.QUANTIDADE_FATURAR",
       "  FROM TALVO_VEN.ITEM_PEDIDO I JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
       " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
       " ORDER BY P.CODIGO_PRODUTO"});
  // The shipped quantity fills two columns: typing 12 stores 12 in QUANTIDADE_EXPEDIDO and 12 in
  // QUANTIDADE_FATURAR. The OLD_ parameter finds the row by its key as it was read.
  Upd_Item.ModifySQL.SetText(
      "UPDATE /*PRG#5122*/ TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO,"
      " QUANTIDADE_PESO = :QUANTIDADE_PESO, QUANTIDADE_FATURAR = :QUANTIDADE_EXPEDIDO"
      " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO");
  Q_Item_Pedido.BeforeInsert = [](db::DataSet&) { ui::Abort(); };  // no new row in the grid
  // ApplyUpdates sends the row and CommitUpdates then empties the cache, so the next post does not
  // send it again. Neither ends the database transaction.
  Q_Item_Pedido.AfterPost = [this](db::DataSet&) {
    Q_Item_Pedido.ApplyUpdates();
    Q_Item_Pedido.CommitUpdates();
  };
  // The formats are set after opening, when the fields can be looked up, and again at each
  // reopening for another order.
  Q_Item_Pedido.AfterOpen = [](db::DataSet& ds) {
    for (const char* c : {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO"}) ds.FieldByName(c).DisplayFormat = ",0.00";
  };

  auto* topo = new ui::Panel(this, "pnlPedido", this);
  topo->SetAlign(ui::Align::Top);
  topo->SetHeight(48);
  new ui::Label(this, "lbPedido", topo, "Pedido", QRect(8, 4, 80, 14));
  EditPedido = new ui::NumberEdit(this, "EditPedido", topo);
  EditPedido->SetBounds(8, 20, 90, 21);
  EditPedido->SetDecimalPlaces(0);
  EditPedido->SetThousands(false);
  EditPedido->OnExit = ui::Handler(this, &TF_DevolucaoExportacaoProdutosManual::EditPedidoExit);
  b_pedido = new ui::SpeedButton(this, "b_pedido", topo);
  b_pedido->SetCaption("...");
  b_pedido->SetHint("Pesquisa assessores");
  b_pedido->SetBounds(102, 20, 22, 21);
  b_pedido->OnClick = ui::Handler(this, &TF_DevolucaoExportacaoProdutosManual::b_pedidoClick);
  lblCliente = new ui::Label(this, "lblCliente", topo, "", QRect(134, 22, 470, 16));

  DBGrid1 = new ui::GridTableView(this, "DBGrid1", this);
  DBGrid1->SetAlign(ui::Align::Client);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
    bool leitura;
  } colunas[] = {{"CODIGO_PRODUTO", "Código", 70, true},
                 {"DESCRICAO", "Produto", 300, true},
                 {"QUANTIDADE_EXPEDIDO", "Quantidade", 100, false},
                 {"QUANTIDADE_PESO", "Peso", 100, false}};
  for (const auto& k : colunas) {
    auto* c = new ui::GridColumn(this, std::string("DBGrid1") + k.campo, DBGrid1, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
    c->SetReadOnly(k.leitura);
  }
  DBGrid1->SetDataSource(&DS_Item);
  OnShow = ui::Handler(this, &TF_DevolucaoExportacaoProdutosManual::FormShow);
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
}

void TF_DevolucaoExportacaoProdutosManual::FormShow(ui::Component* sender) {
  TF_Single_Form::FormShow(sender);
  // MIN gives one row even when nothing matches, so null means that the list holds no existing
  // order. With orders 310 and 325 listed, 310 is shown first and the other is reached through the
  // search.
  const db::Value pedido = Sessao().QueryValue(
      "SELECT /*PRG#5122*/ MIN(C.NUMERO) FROM TALVO.CLAUSULA_IN C"
      " WHERE C.CHAVE = 0 AND EXISTS (SELECT 1 FROM TALVO_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = C.NUMERO)");
  EditPedido->SetValue(pedido.IsNull() ? 0 : pedido.AsFloat());
  if (!pedido.IsNull()) EditPedidoExit(EditPedido);
}

void TF_DevolucaoExportacaoProdutosManual::EditPedidoExit(ui::Component*) {
  // This must come before the query is closed for another order, or the row being edited would be
  // dropped. Edit is the one state to test, as BeforeInsert refuses new rows.
  if (Q_Item_Pedido.Active() && Q_Item_Pedido.State() == db::DataSetState::Edit) Q_Item_Pedido.Post();
  const double pedido = EditPedido->Value();
  if (pedido == 0) return;
  const db::Value cliente = Sessao().QueryValue(
      "SELECT /*PRG#5122*/ C.RAZAO_SOCIAL FROM TALVO_VEN.PEDIDO P JOIN TALVO_FIN.CLIENTE C"
      " ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE WHERE P.SEQUENCIAL_PEDIDO = :p",
      {{"p", db::Value(pedido)}});
  // Null means that no order with a named client was found. The test comes before Close, so the
  // grid keeps the order it was showing.
  if (cliente.IsNull()) return;
  lblCliente->SetCaption(cliente.AsString());
  Q_Item_Pedido.Close();
  Q_Item_Pedido.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
  Q_Item_Pedido.Open();
}

void TF_DevolucaoExportacaoProdutosManual::b_pedidoClick(ui::Component*) {
  // The search form is created on first use, owned by the application, and reused afterwards.
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  const db::Value v = F_PesquisaGlobal2->Open(
      "SELECT /*PRG#5122*/ P.SEQUENCIAL_PEDIDO \"Pedido\", P.DATA_EMISSAO \"Data Emissão\", C.RAZAO_SOCIAL \"Cliente\""
      " FROM TALVO_VEN.PEDIDO P JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
      " WHERE P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)",
      1, 1, 3, pgSingle);
  if (v.IsNull()) return;
  EditPedido->SetValue(v.AsFloat());
  EditPedidoExit(EditPedido);
}

void TF_DevolucaoExportacaoProdutosManual::FormClose(ui::Component*, ui::CloseAction&) {
  if (Q_Item_Pedido.Active() && Q_Item_Pedido.State() == db::DataSetState::Edit) Q_Item_Pedido.Post();
}
