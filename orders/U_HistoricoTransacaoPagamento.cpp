/*
 * Shows the card payment operations of one order in a read-only grid. The constructor builds the
 * columns and loads the statement, and FormShow runs it for the order number held in
 * VSequencialPedido. The caller therefore has to set that number before showing the form;
 * otherwise the query looks for order 0.
 */
#include "orders/U_HistoricoTransacaoPagamento.h"

#include "foundation/U_Datamodule_Library.h"

namespace {

// The codes become texts here, so the grid needs no lookup. An operation with an unlisted code
// shows an empty text, while a status outside 1 to 7, null included, reads 'Chargeback'. The LEFT
// JOIN keeps operations whose reason has no row in the reason table.
const char* const kHistorico =
    "SELECT /*PRG# 0263*/\n"
    "       CASE H.OPERACAO WHEN 'A' THEN 'Pré-Autorização Crédito' WHEN 'C' THEN 'Cancelamento'\n"
    "                       WHEN 'P' THEN 'Consulta Pré-Autorização' WHEN 'F' THEN 'Consulta Faturamento'\n"
    "                       WHEN 'V' THEN 'Captura de Valor' ELSE '' END OPERACAO,\n"
    "       H.DATA, H.DATA_EVENTO, H.VIGENCIA_AUTORIZACAO, H.VALOR,\n"
    "       CASE H.STATUS WHEN 1 THEN 'Pendente' WHEN 2 THEN 'Pago' WHEN 3 THEN 'Negado' WHEN 4 THEN 'Expirado'\n"
    "                     WHEN 5 THEN 'Cancelado' WHEN 6 THEN 'Não Finalizado' WHEN 7 THEN 'Autorizado'\n"
    "                     ELSE 'Chargeback' END STATUS,\n"
    "       M.SIGNIFICADO MOTIVO\n"
    "  FROM TALVO_VEN.HISTORICO_TRANSACAO_CARTAO H\n"
    "  LEFT JOIN TALVO_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO M ON M.CODIGO_RESPOSTA = H.MOTIVO\n"
    " WHERE H.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
    " ORDER BY H.DATA, H.DATA_EVENTO";

}  // namespace

TF_HistoricoTransacaoPagamento::TF_HistoricoTransacaoPagamento(ui::Component* owner)
    : TF_Single_Form5(owner, "F_HistoricoTransacaoPagamento"),
      Q_HistoricoTransacaoPagamento(&DataModule_Library->Database1) {
  SetCaption("Histórico Transação Pagamento");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(1000, 320);
  grdHistorico = new ui::DBGrid(this, "grdHistorico", this);
  grdHistorico->SetAlign(ui::Align::Client);
  grdHistorico->SetReadOnly(true);
  grdHistorico->SetColumnAutoWidth(true);
  // The field names must match the column aliases of kHistorico, since the grid columns are bound
  // by name.
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"OPERACAO", "Operação", 160},    {"DATA", "Data", 120},     {"DATA_EVENTO", "Data Evento", 120},
                 {"VIGENCIA_AUTORIZACAO", "Vigência", 100}, {"VALOR", "Valor", 80}, {"STATUS", "Status", 90},
                 {"MOTIVO", "Motivo", 190}};
  for (const auto& c : colunas) {
    auto* col = new ui::GridColumn(this, std::string("grdHistorico") + c.campo, grdHistorico, c.campo);
    col->SetCaption(c.titulo);
    col->SetWidth(c.largura);
  }
  Q_HistoricoTransacaoPagamento.Name = "Q_HistoricoTransacaoPagamento";
  Q_HistoricoTransacaoPagamento.SQL().SetText(kHistorico);
  DS_HistoricoTransacaoPagamento.SetDataSet(&Q_HistoricoTransacaoPagamento);
  OnShow = ui::Handler(this, &TF_HistoricoTransacaoPagamento::FormShow);
}

void TF_HistoricoTransacaoPagamento::FormShow(ui::Component* sender) {
  TF_Single_Form5::FormShow(sender);
  // Closing first lets the form be shown again for another order: the new parameter takes effect
  // at the next Open.
  Q_HistoricoTransacaoPagamento.Close();
  Q_HistoricoTransacaoPagamento.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(VSequencialPedido);
  Q_HistoricoTransacaoPagamento.Open();
  Q_HistoricoTransacaoPagamento.FieldByName("VALOR").DisplayFormat = ",0.00";
  grdHistorico->SetDataSource(&DS_HistoricoTransacaoPagamento);
}
