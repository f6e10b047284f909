// TF_Faturamento_Detalhe_Romaneio: the "Remessa Formação Lote" tab, the
// formation-lot remittances the load list's export orders draw on.
#include "billing/U_Faturamento.h"
#include "billing/U_FaturamentoRemessaFormacaoLote.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace {

// Null reads as 0. AtualizaRemessaFormacaoLote needs this for a load list without orders, where
// MAX returns null.
double Numero(const db::Value& v) { return v.IsNull() ? 0.0 : v.AsFloat(); }

}  // namespace

// Builds the tab's controls and its query once, without opening the query.
// AtualizaRemessaFormacaoLote opens it later, with the load list's number, and decides whether the
// tab is shown at all.
void TF_Faturamento_Detalhe_Romaneio::MontaRemessaFormacaoLote() {
  auto* barra = new ui::Panel(this, "pnlRemessaFormacaoLote", tabRemessaFormacaoLote);
  barra->SetAlign(ui::Align::Top);
  barra->SetHeight(32);
  btnInserirRemessaFormacaoLote = new ui::Button(this, "btnInserirRemessaFormacaoLote", barra);
  btnInserirRemessaFormacaoLote->SetCaption("&Incluir");
  btnInserirRemessaFormacaoLote->SetHint("Inclui Remessa Formação Lote");
  btnInserirRemessaFormacaoLote->SetBounds(6, 4, 90, 24);
  btnExcluirRemessaFormacaoLote = new ui::Button(this, "btnExcluirRemessaFormacaoLote", barra);
  btnExcluirRemessaFormacaoLote->SetCaption("E&xcluir");
  btnExcluirRemessaFormacaoLote->SetHint("Exclui Remessa Formação Lote");
  btnExcluirRemessaFormacaoLote->SetBounds(100, 4, 90, 24);
  grdRemessaFormacaoLote = new ui::GridTableView(this, "grdRemessaFormacaoLote", tabRemessaFormacaoLote);
  grdRemessaFormacaoLote->SetAlign(ui::Align::Client);
  grdRemessaFormacaoLote->SetDataSource(&DS_ItemPedidoExportacao);
  grdRemessaFormacaoLote->SetEditable(false);
  // The last member is the grouping level: order outside, invoice inside, and -1 for normal
  // columns.
  struct Col {
    const char* campo;
    const char* titulo;
    int largura;
    int grupo;
  } cols[] = {{"QUEBRA_1_PEDIDO", "Pedido", 200, 0},       {"GRUPO_2_NOTA", "NFe", 300, 1},
              {"CODIGO_PRODUTO", "Produto", 90, -1},        {"DESCRICAO_PRODUTO", "Descrição", 320, -1},
              {"QUANTIDADE_ENVIADA", "Qtde Lote", 110, -1}, {"QUANTIDADE_EXPORTADA", "Quantidade Exportado", 150, -1}};
  for (const Col& c : cols) {
    auto* col = new ui::GridColumn(this, std::string("colRemessa_") + c.campo, grdRemessaFormacaoLote, c.campo);
    col->SetCaption(c.titulo);
    col->SetWidth(c.largura);
    // Grouped columns show in the group rows only.
    if (c.grupo >= 0) {
      col->SetGroupIndex(c.grupo);
      col->SetVisible(false);
    }
  }
  Q_ItemPedidoExportacao.SetDatabase(&DataModule_Library->Database1);
  // QUANTIDADE_ENVIADA is what the invoice leaves for this item: the invoice's quantity of the
  // material less what other order items draw from the same invoice. With 1000 invoiced, 300 drawn
  // by other items and 200 by this one, it shows 700, since the item's own 200 is not subtracted.
  // Each NVL turns a missing sum into 0, without which the whole result would be null. The LEFT
  // JOINs keep rows whose client is not found.
  Q_ItemPedidoExportacao.SQL().SetText(
      "SELECT /*PRG# 4407*/ E.ID_ITEM_PEDIDO_EXPORTACAO, P.SEQUENCIAL_PEDIDO, CP.RAZAO_SOCIAL NOME_CLIENTE,"
      "       NS.NOTA_SAIDA, NS.SERIE, NS.DATA_EMISSAO, CN.RAZAO_SOCIAL NOME_CLIENTE_NOTA, PR.CODIGO_PRODUTO,"
      "       PR.DESCRICAO DESCRICAO_PRODUTO,"
      "       NVL((SELECT SUM(INF.QUANTIDADE) FROM TALVO_NFE.ITEM_NOTA_FISCAL INF"
      "              JOIN TALVO_VEN.PRODUTO PN ON PN.CODIGO_PRODUTO = INF.CODIGO_PRODUTO"
      "             WHERE INF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL AND PN.CODIGO_MATERIAL = E.CODIGO_MATERIAL), 0)"
      "       - NVL((SELECT SUM(E2.QUANTIDADE_EXPORTADA) FROM TALVO_VEN.ITEM_PEDIDO_EXPORTACAO E2"
      "               WHERE E2.SEQUENCIAL_NOTA_SAIDA = E.SEQUENCIAL_NOTA_SAIDA AND E2.CODIGO_MATERIAL = E.CODIGO_MATERIAL"
      "                 AND E2.SEQUENCIAL_ITEM_PEDIDO <> E.SEQUENCIAL_ITEM_PEDIDO), 0) QUANTIDADE_ENVIADA,"
      "       E.QUANTIDADE_EXPORTADA,"
      "       P.NUMERO_PEDIDO || ' - ' || CP.RAZAO_SOCIAL QUEBRA_1_PEDIDO,"
      "       'Formação Lote ' || ' - ' || NS.NOTA_SAIDA || ' - Série: ' || NS.SERIE || ' - Emissão: '"
      "         || TO_CHAR(NS.DATA_EMISSAO, 'DD/MM/YYYY') || ' -  Cliente:' || CN.RAZAO_SOCIAL GRUPO_2_NOTA"
      "  FROM TALVO_VEN.ITEM_PEDIDO_EXPORTACAO E"
      "  JOIN TALVO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = E.SEQUENCIAL_ITEM_PEDIDO"
      "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
      "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
      "  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = E.SEQUENCIAL_NOTA_SAIDA"
      "  LEFT JOIN TALVO_FIN.CLIENTE CP ON CP.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
      "  LEFT JOIN TALVO_FIN.CLIENTE CN ON CN.CODIGO_CLIENTE = NS.CODIGO_CLIENTE"
      " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"
      " ORDER BY P.SEQUENCIAL_PEDIDO, NS.NOTA_SAIDA, PR.CODIGO_PRODUTO");
  // With cached updates a Delete stays in memory until ApplyUpdates, which lets the delete handler
  // take it back on failure.
  Q_ItemPedidoExportacao.SetCachedUpdates(true);
  // The query joins several tables, so the delete is spelled out and touches just the export row.
  // The OLD_ prefix asks for the key as it was read.
  Upd_ItemPedidoExportacao.DeleteSQL.SetText(
      "DELETE FROM /*PRG# 4407*/ TALVO_VEN.ITEM_PEDIDO_EXPORTACAO"
      " WHERE ID_ITEM_PEDIDO_EXPORTACAO = :OLD_ID_ITEM_PEDIDO_EXPORTACAO");
  Q_ItemPedidoExportacao.SetUpdateObject(&Upd_ItemPedidoExportacao);
  // Captures nothing and works on the dataset it receives, so it applies again on each reopening.
  Q_ItemPedidoExportacao.AfterOpen = [](db::DataSet& d) {
    for (const char* c : {"QUANTIDADE_ENVIADA", "QUANTIDADE_EXPORTADA"}) d.FieldByName(c).DisplayFormat = ",0.000";
  };
  btnInserirRemessaFormacaoLote->OnClick =
      ui::Handler(this, &TF_Faturamento_Detalhe_Romaneio::btnInserirRemessaFormacaoLoteClick);
  btnExcluirRemessaFormacaoLote->OnClick =
      ui::Handler(this, &TF_Faturamento_Detalhe_Romaneio::btnExcluirRemessaFormacaoLoteClick);
}

// Adapts the tab to the orders now in the load list. It also sets the query's parameter, which the
// reopening after the insert dialog reuses.
void TF_Faturamento_Detalhe_Romaneio::AtualizaRemessaFormacaoLote() {
  const db::Value romaneio = Valor("SEQUENCIAL_ROMANEIO");
  // MAX makes one order of an export-lot category enough to show the tab. Flags 0, null and 1 give
  // 1 and show it; 0 and null give 0 and hide it; no orders at all gives null, which Numero turns
  // into 0.
  const bool visivel =
      Numero(DataModule_Library->Database1.Session().QueryValue(
          "SELECT /*PRG# 4407*/ MAX(NVL(CP.VENDA_EXPORTACAO_LOTE, 0)) VENDA_EXPORTACAO_LOTE"
          "  FROM TALVO_VEN.PEDIDO P"
          "  JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"
          " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
          {{"SEQUENCIAL_ROMANEIO", romaneio}})) == 1;
  tabRemessaFormacaoLote->SetTabVisible(visivel);
  // With the tab hidden the query is left as it was, neither closed nor reopened.
  if (!visivel) return;
  // Closed before the parameter changes, so that the opening below fetches the rows of this load
  // list.
  Q_ItemPedidoExportacao.Close();
  Q_ItemPedidoExportacao.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
  Q_ItemPedidoExportacao.Open();
  grdRemessaFormacaoLote->FullExpand();
  // The page control itself may be hidden, so it is shown before the tab is brought to the front.
  PageControl1->SetVisible(true);
  PageControl1->SetActivePage(tabRemessaFormacaoLote);
}

void TF_Faturamento_Detalhe_Romaneio::btnInserirRemessaFormacaoLoteClick(ui::Component*) {
  // The tab shows what the dialog stored, also when it ended in an error.
  auto reabre = [this] {
    AtualizaAposAcao("a lista de remessas de formação de lote", [this] {
      // Reopens with the parameter already set by AtualizaRemessaFormacaoLote; the load list has
      // not changed while the modal dialog was open.
      Q_ItemPedidoExportacao.Close();
      Q_ItemPedidoExportacao.Open();
      grdRemessaFormacaoLote->FullExpand();
    });
  };
  auto* dialogo = ui::Form::Create<TF_FaturamentoRemessaFormacaoLote>(this);
  // Frees the dialog on each way out. Since it is a local of the handler, this happens after
  // reabre has run, both on success and on error.
  struct Libera {
    TF_FaturamentoRemessaFormacaoLote* f;
    ~Libera() { ui::Free(f); }
  } libera{dialogo};
  // The dialog must know its load list before it is shown, as ShowModal returns only when the user
  // is done.
  dialogo->FSequencialRomaneio = Numero(Valor("SEQUENCIAL_ROMANEIO"));
  try {
    dialogo->ShowModal();
  } catch (...) {
    // Refreshes the grid before passing the error on, because the dialog may have stored rows
    // before it failed.
    reabre();
    throw;
  }
  reabre();
}

void TF_Faturamento_Detalhe_Romaneio::btnExcluirRemessaFormacaoLoteClick(ui::Component*) {
  db::Query& q = Q_ItemPedidoExportacao;
  // Without an open query and a current row there is nothing to delete, so the question is not
  // even asked.
  if (!q.Active() || q.IsEmpty()) return;
  if (ui::MessageDlg("Deseja excluir o registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  db::Database& base = DataModule_Library->Database1;
  // Remembers whether the transaction is begun here. If one was already open, this handler neither
  // commits nor rolls it back; its outcome stays with whoever started it.
  const bool inicia = !base.InTransaction();
  if (inicia) base.StartTransaction();
  try {
    // The order matters. Delete marks the row in the cache, ApplyUpdates sends the DELETE, and
    // Commit makes it permanent when the transaction is ours. CommitUpdates forgets the cached
    // change last, so a failing Commit can still be undone in the grid by CancelUpdates.
    q.Delete();
    q.ApplyUpdates();
    if (inicia) base.Commit();
    q.CommitUpdates();
  } catch (...) {
    if (inicia && base.InTransaction()) base.Rollback();
    // Brings the row back into the grid, as it is still in the table when our transaction was
    // rolled back.
    q.CancelUpdates();
    throw;
  }
  // Expands the groups again so that the remaining rows stay in view after the deletion.
  grdRemessaFormacaoLote->FullExpand();
}
