/*
 * Shows the boxes of a load list's orders in a grid that cannot be edited, grouped by order and
 * then by product. The constructor prepares the query and the grid but loads nothing; Abre sets
 * the load list's number and opens the query. Opening it triggers the formatting of the number
 * fields and expands the groups. Showing the form expands them once more, so the order in which
 * the caller opens and shows does not matter for the groups.
 */
#include "billing/U_Faturamento_Detalhe_Romaneio_Remessa.h"

#include "foundation/U_Datamodule_Library.h"
#include "platform/ui/Events.h"

TF_Faturamento_Detalhe_Romaneio_Remessa::TF_Faturamento_Detalhe_Romaneio_Remessa(ui::Component* owner)
    : TF_Single_Form5(owner, "F_Faturamento_Detalhe_Romaneio_Remessa") {
  SetCaption("Detalhes Pedidos Remessa Armazenagem");
  SetClientSize(900, 520);
  SetPosition(ui::Position::ScreenCenter);
  Q_Item_Pedido_Lote.SetDatabase(&DataModule_Library->Database1);
  // The inner query gives one row per box with a constant QUANTIDADE of 1, so adding it up counts
  // boxes, while QUANTIDADE_LOTE holds the units inside. The OVER () sums repeat the load list's
  // totals on each row. Boxes of 10.5 and 9.5 with 4 and 6 units give a total of 20, 10 units and
  // a mean of 2. The CASE returns 0 when there are no units, avoiding a division by zero.
  Q_Item_Pedido_Lote.SQL().SetText(
      "SELECT /*PRG# 4407*/ X.*,"
      "       SUM(X.PESO) OVER () PESO_TOTAL,"
      "       SUM(X.QUANTIDADE_LOTE) OVER () QUANTIDADE_UNIDADE,"
      "       CASE WHEN NVL(SUM(X.QUANTIDADE_LOTE) OVER (), 0) = 0 THEN 0"
      "            ELSE SUM(X.PESO) OVER () / SUM(X.QUANTIDADE_LOTE) OVER () END MEDIA_PESO_UNIDADE"
      "  FROM (SELECT P.SEQUENCIAL_PEDIDO, L.ID_ITEM_PEDIDO_LOTE, L.ID_LOTE, L.PESO, L.NUMERO_CAIXA, L.DATA_PRODUCAO,"
      "               L.ID_ITEM_RECEPCAO_PRODUTO, 1 QUANTIDADE, NVL(L.QUANTIDADE, 0) QUANTIDADE_LOTE,"
      "               PR.CODIGO_PRODUTO, PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO DESC_PRODUTO"
      "          FROM TALVO_VEN.ITEM_PEDIDO_LOTE L"
      "          JOIN TALVO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO"
      "          JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
      "          JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
      "         WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO) X"
      " ORDER BY X.SEQUENCIAL_PEDIDO, X.CODIGO_PRODUTO, X.ID_ITEM_PEDIDO_LOTE DESC");
  // Assigned before any opening, so the first Abre already gets its formats.
  Q_Item_Pedido_Lote.AfterOpen = [this](db::DataSet& d) { Q_Item_Pedido_LoteAfterOpen(d); };

  grdLotes = new ui::GridTableView(this, "grdLotes", this);
  grdLotes->SetAlign(ui::Align::Client);
  grdLotes->SetDataSource(&DS_Item_Pedido_Lote);
  grdLotes->SetEditable(false);
  grdLotes->SetShowFooter(true);
  // The last member is the grouping level: 0 is the outer group, 1 the inner one, and -1 a normal
  // column.
  struct Col {
    const char* campo;
    const char* titulo;
    int largura;
    int grupo;
  } cols[] = {{"SEQUENCIAL_PEDIDO", "Pedido", 70, 0},  {"DESC_PRODUTO", "Produto", 230, 1},
              {"QUANTIDADE", "Quantidade", 90, -1},    {"PESO", "Peso", 100, -1},
              {"NUMERO_CAIXA", "Número Caixa", 130, -1}, {"DATA_PRODUCAO", "Data Produção", 130, -1},
              {"ID_LOTE", "Código Barra", 200, -1}};
  for (const Col& c : cols) {
    auto* col = new ui::GridColumn(this, std::string("col") + c.campo, grdLotes, c.campo);
    col->SetCaption(c.titulo);
    col->SetWidth(c.largura);
    col->SetReadOnly(true);
    // Grouped columns show in the group rows only.
    if (c.grupo >= 0) {
      col->SetGroupIndex(c.grupo);
      col->SetVisible(false);
    }
  }
  // The first sum is the number of boxes, not of units, because each row carries 1.
  grdLotes->FooterSummaries = {{"QUANTIDADE", ui::SummaryKind::Sum, "0", nullptr},
                               {"PESO", ui::SummaryKind::Sum, ",0.000", nullptr}};
  // Each group shows the same two sums as the footer; it takes the list as it stands, so the
  // footer must be set first.
  grdLotes->GroupSummaries = grdLotes->FooterSummaries;
  OnShow = ui::Handler(this, &TF_Faturamento_Detalhe_Romaneio_Remessa::FormShow);
}

// May be called again for another load list: closing first makes the new number take effect on the
// reopening.
void TF_Faturamento_Detalhe_Romaneio_Remessa::Abre(const db::Value& romaneio) {
  Q_Item_Pedido_Lote.Close();
  Q_Item_Pedido_Lote.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
  Q_Item_Pedido_Lote.Open();
}

void TF_Faturamento_Detalhe_Romaneio_Remessa::FormShow(ui::Component* sender) {
  // The inherited handler runs first, because OnShow is pointed at this method and would not reach
  // it otherwise.
  TF_Single_Form5::FormShow(sender);
  grdLotes->FullExpand();
}

void TF_Faturamento_Detalhe_Romaneio_Remessa::Q_Item_Pedido_LoteAfterOpen(db::DataSet& d) {
  // The formats are applied on each opening, when the fields are there to be found by name.
  d.FieldByName("PESO").DisplayFormat = "0.000";
  d.FieldByName("QUANTIDADE_UNIDADE").DisplayFormat = "0";
  for (const char* c : {"PESO_TOTAL", "MEDIA_PESO_UNIDADE"}) d.FieldByName(c).DisplayFormat = ",0.000";
  // Reopening rebuilds the rows, so the groups are expanded again here and not only when the form
  // is shown.
  grdLotes->FullExpand();
}
