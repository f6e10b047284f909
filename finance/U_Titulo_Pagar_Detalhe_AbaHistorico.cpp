// The read-only tabs of the title to pay detail: the payment history with its
// totals by currency and its printout, the cancelled electronic payments and
// settlements, the approval events, the conversions the title took part in
// and the advance titles that paid it.
#include <QString>
#include <cmath>
#include <memory>

#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "finance/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "finance/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "foundation/BaseFormParts.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Preview.h"
#include "foundation/U_TALVO.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/report/FonteDataSet.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

namespace {

// The foreign currencies the title was paid in, numbered in the order of their
// first bank movement.
#define TP_MOEDAS_PAGAMENTO                                                                                        \
  "SELECT X.MOEDA, ROW_NUMBER() OVER (ORDER BY X.ORDEM, X.MOEDA) N FROM ("                                         \
  " SELECT NVL(P.CODIGO_INDICE, T.CODIGO_INDICE) MOEDA, MIN(NVL(P.SEQUENCIAL_MOVIMENTO_BANCARIO, 0)) ORDEM"        \
  "   FROM TALVO_FIN.PAGAMENTO_TITULO P"                                                                           \
  "   JOIN TALVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR"                      \
  "  WHERE P.SEQUENCIAL_TITULO_PAGAR = :titulo"                                                                    \
  "    AND TO_CHAR(NVL(P.CODIGO_INDICE, T.CODIGO_INDICE)) <>"                                                     \
  "        NVL((SELECT MAX(C.MOEDA_NACIONAL) FROM TALVO.CONFIG_TALVO C), '-')"                                    \
  "  GROUP BY NVL(P.CODIGO_INDICE, T.CODIGO_INDICE)) X"

// Reading CONFIG_TALVO through MAX gives one row even when the table is empty, so the fields can
// be read right after opening. The macro is pasted twice, once for N = 1 and once for N = 2, and
// both copies take the same :titulo. With national currency 1 and payments in 5 and then 2, the
// two columns bring 5 and 2. A title paid in a single foreign currency leaves the second one null.
const char* kConfigTalvo =
    "SELECT /*PRG #4044*/ NVL(CF.CONTA_MOEDA_INTERNACIONAL, 0) CONTA_MOEDA_INTERNACIONAL, CF.MOEDA_NACIONAL,"
    " CF.MOEDA_ESTRANGEIRA1, CF.MOEDA_ESTRANGEIRA2,"
    " (SELECT M.MOEDA FROM (" TP_MOEDAS_PAGAMENTO ") M WHERE M.N = 1) MOEDA_INTERNACIONAL1,"
    " (SELECT M.MOEDA FROM (" TP_MOEDAS_PAGAMENTO ") M WHERE M.N = 2) MOEDA_INTERNACIONAL2"
    " FROM (SELECT MAX(CONTA_MOEDA_INTERNACIONAL) CONTA_MOEDA_INTERNACIONAL, MAX(MOEDA_NACIONAL) MOEDA_NACIONAL,"
    "              MAX(MOEDA_ESTRANGEIRA1) MOEDA_ESTRANGEIRA1, MAX(MOEDA_ESTRANGEIRA2) MOEDA_ESTRANGEIRA2"
    "         FROM TALVO.CONFIG_TALVO) CF";

// Settled by currency: the payments in their own currency, the invoice
// settlements in the title's. The foreign totals are those of the configured
// foreign currencies unless the configuration counts the title's own payment
// currencies, or the configured one settled nothing.
const char* kResumo =
    "SELECT /*PRG #4044*/ R.VALOR_LIQUIDADO_N,"
    " CASE WHEN R.CONTA = 0 AND R.CFG1 <> 0 THEN R.CFG1 ELSE R.TIT1 END VALOR_LIQUIDADO1_E,"
    " CASE WHEN R.CONTA = 0 AND R.CFG2 <> 0 THEN R.CFG2 ELSE R.TIT2 END VALOR_LIQUIDADO2_E,"
    " CASE WHEN R.CONTA = 0 AND R.CFG1 <> 0 THEN R.E1 END MOEDA_CONFIGURADA1,"
    " CASE WHEN R.CONTA = 0 AND R.CFG2 <> 0 THEN R.E2 END MOEDA_CONFIGURADA2"
    " FROM (SELECT MAX(CF.CONTA) CONTA, MAX(CF.E1) E1, MAX(CF.E2) E2,"
    "        SUM(CASE WHEN L.MOEDA = CF.N THEN L.VALOR ELSE 0 END) VALOR_LIQUIDADO_N,"
    "        SUM(CASE WHEN L.MOEDA = CF.E1 THEN L.VALOR ELSE 0 END) CFG1,"
    "        SUM(CASE WHEN L.MOEDA = CF.E2 THEN L.VALOR ELSE 0 END) CFG2,"
    "        SUM(CASE WHEN L.MOEDA = :moeda_internacional1 THEN L.VALOR ELSE 0 END) TIT1,"
    "        SUM(CASE WHEN L.MOEDA = :moeda_internacional2 THEN L.VALOR ELSE 0 END) TIT2"
    "   FROM (SELECT NVL(MAX(CONTA_MOEDA_INTERNACIONAL), 0) CONTA, MAX(MOEDA_NACIONAL) N, MAX(MOEDA_ESTRANGEIRA1) E1,"
    "                MAX(MOEDA_ESTRANGEIRA2) E2 FROM TALVO.CONFIG_TALVO) CF"
    "   LEFT JOIN (SELECT TO_CHAR(NVL(P.CODIGO_INDICE, T.CODIGO_INDICE)) MOEDA, P.VALOR_LIQUIDO VALOR"
    "                FROM TALVO_FIN.PAGAMENTO_TITULO P"
    "                JOIN TALVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR"
    "               WHERE P.SEQUENCIAL_TITULO_PAGAR = :titulo"
    "              UNION ALL"
    "              SELECT TO_CHAR(T.CODIGO_INDICE), F.VALOR_LIQUIDO FROM TALVO_FIN.PAGAMENTO_FATURA F"
    "                JOIN TALVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR"
    "               WHERE F.SEQUENCIAL_TITULO_PAGAR = :titulo) L ON 1 = 1) R";

// The left joins keep a cancellation in the list when its electronic payment or modality is not
// found. A RETORNO outside the four codes comes out null, since the CASE has no ELSE. The
// identifier in the ORDER BY settles the order of cancellations with the same date.
const char* kHistoricoCancelamentoPagFor =
    "SELECT /*PRG #4044*/ PE.NUMERO_PAGAMENTO, PE.DATA_PAGAMENTO,"
    " M.MODALIDADE_PAGAMENTO || ' - ' || M.DESCRICAO_MODALIDADE MODALIDADE,"
    " CASE H.RETORNO WHEN 'E' THEN 'Enviado' WHEN 'O' THEN 'OK' WHEN 'R' THEN 'Rejeitado'"
    "   WHEN 'F' THEN 'Finalizado' END RETORNO,"
    " H.USUARIO_CANCELAMENTO, H.DATA_CANCELAMENTO, H.DATA_BAIXA"
    " FROM TALVO_FIN.HISTORICO_CANCELAMENTO_PAGFOR H"
    " LEFT JOIN TALVO_FIN.PAGAMENTO_ELETRONICO PE ON PE.ID_PAGAMENTO_ELETRONICO = H.ID_PAGAMENTO_ELETRONICO"
    " LEFT JOIN TALVO_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = H.ID_TITULO_PAGAR_MODALIDADE"
    " WHERE H.SEQUENCIAL_TITULO_PAGAR = :titulo"
    " ORDER BY H.DATA_CANCELAMENTO DESC, H.ID_HISTORICO_CANCELAMENTO_PAGF DESC";

// ID_DOCUMENTO is matched together with TIPO = 'P'. Without that condition a row of another type
// with the same number would appear as a cancellation of this title.
const char* kHistoricoCancelamento =
    "SELECT /*PRG #4044*/ H.DATA_CRIACAO, H.DATA, H.USUARIO, H.VALOR"
    " FROM TALVO_FIN.HISTORICO_CANCELAMENTO_LIQUIDA H WHERE H.TIPO = 'P' AND H.ID_DOCUMENTO = :titulo"
    " ORDER BY H.DATA_CRIACAO DESC, H.ID_HISTORICO_CANCELAMENTO DESC";

// The aggregate guarantees one row, and NVL turns "no parameters found" into 1, the value for
// which AbreHistoricos hides the approval tab. With :todas = 1 the company is ignored and the
// highest count among all parameter rows is taken.
const char* kParametros =
    "SELECT /*PRG #4044*/ NVL(MAX(P.QTDE_APROVACAO_FINANCEIRA), 1) QTDE_APROVACAO_FINANCEIRA"
    " FROM TALVO_FIN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :empresa OR :todas = 1";

// The creation event is not stored as an approval: it is built from the title with identifier 0,
// so it sorts ahead of approvals with positive identifiers. The query therefore has a row even for
// a title nobody has approved, and its emptiness can't decide whether the tab is shown. A null or
// unlisted TIPO is described as 'Pendente'.
const char* kHistoricoAprovacao =
    "SELECT /*PRG #4044*/ 0 ID_EVENTO, 'C' TIPO, 'Criação' TIPO_DESCRICAO, T.USUARIO_CRIACAO USUARIO,"
    " T.DATA_CRIACAO DATA FROM TALVO_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo"
    " UNION ALL"
    " SELECT A.ID_TITULO_PAGAR_APROVACAO, A.TIPO,"
    " CASE A.TIPO WHEN 'V' THEN 'Visto' WHEN 'A' THEN 'Aprovação' WHEN 'R' THEN 'Redirecionada'"
    "   WHEN 'N' THEN 'Não Aprovado' ELSE 'Pendente' END, A.USUARIO, A.DATA"
    " FROM TALVO_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_TITULO_PAGAR = :titulo"
    " ORDER BY 1, 5";

// The conversion a title took part in: the first one naming it as a
// destination, else as an origin.
const char* kConversaoDoTitulo =
    "SELECT /*PRG #4044*/ NVL(MIN(CASE WHEN SEQUENCIAL_TITULO_DESTINO = :titulo THEN SEQUENCIAL_CONVERSAO END),"
    " MIN(SEQUENCIAL_CONVERSAO)) FROM TALVO_FIN.ITEM_CONVERSAO_PAGAR"
    " WHERE SEQUENCIAL_TITULO_ORIGEM = :titulo OR SEQUENCIAL_TITULO_DESTINO = :titulo";

// Builds the query of either side of a conversion. Both arguments must be string literals, as they
// are joined to the text by the preprocessor, and valor may use the aliases C and T. The titles
// are found with IN rather than by joining the items, so a title with several items in the
// conversion still gives one row. The column aliases are the field names shared by both grids,
// PintaConversao and the tab test in AbreHistoricos.
#define TP_CONVERSAO(coluna, valor)                                                                               \
  "SELECT /*PRG #4044*/ T.SEQUENCIAL_TITULO_PAGAR CHAVE, F.RAZAO_SOCIAL FORNECEDOR, T.DATA_EMISSAO EMISSAO,"      \
  " T.DATA_VENCIMENTO VENCIMENTO, " valor " VALOR, T.CODIGO_EMPRESA_LOCAL LOCAL_COBRANCA, T.CODIGO_EMPRESA EMPRESA,"  \
  " T.NUMERO_TITULO, C.SEQUENCIAL_CONVERSAO CONVERSAO, C.DATA, E.CODIGO_ESPECIE ESP"                               \
  " FROM TALVO_FIN.CONVERSAO_TITULO_PAGAR C"                                                                       \
  " JOIN TALVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR IN (SELECT I." coluna                              \
  "   FROM TALVO_FIN.ITEM_CONVERSAO_PAGAR I WHERE I.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO)"               \
  " LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"                                 \
  " LEFT JOIN TALVO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"             \
  " WHERE C.SEQUENCIAL_CONVERSAO = :conversao ORDER BY T.SEQUENCIAL_TITULO_PAGAR"

// An origin shows what this conversion took from it, not its full value. A title of 1000 with two
// items of 300 and 200 in the conversion appears once, with 500.
const char* kConversaoOrigem = TP_CONVERSAO(
    "SEQUENCIAL_TITULO_ORIGEM",
    "(SELECT SUM(I.VALOR) FROM TALVO_FIN.ITEM_CONVERSAO_PAGAR I WHERE I.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO"
    " AND I.SEQUENCIAL_TITULO_ORIGEM = T.SEQUENCIAL_TITULO_PAGAR)");
// A destination shows the value of the title itself, so no sum over the items is needed.
const char* kConversaoDestino = TP_CONVERSAO("SEQUENCIAL_TITULO_DESTINO", "T.VALOR");

// The window sum has an empty OVER (), so it covers the whole result and repeats on each row:
// payments of 100 and 50 give two rows, both with TOTAL_PAGO 150.
const char* kTitulosAdiantamento =
    "SELECT /*PRG #4044*/ A.NUMERO_TITULO, A.VALOR, A.DATA_BAIXA, A.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, P.VALOR_PAGO,"
    " SUM(P.VALOR_PAGO) OVER () TOTAL_PAGO"
    " FROM TALVO_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO P"
    " JOIN TALVO_FIN.TITULO_PAGAR A ON A.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_ADIANTAMENTO"
    " LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR"
    " WHERE P.SEQUENCIAL_TITULO_PAGAR = :titulo ORDER BY A.SEQUENCIAL_TITULO_PAGAR";

// The opposite direction of kTitulosAdiantamento: here the current title is the advance and the
// rows are the titles it paid. The parameter is called CHAVE, not titulo, and Reabre has to be
// given that name.
const char* kTipoBaixa =
    "SELECT /*PRG #4044*/ T.NUMERO_TITULO, T.DATA_BAIXA, F.RAZAO_SOCIAL, P.DATA, P.VALOR_PAGO"
    " FROM TALVO_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO P"
    " JOIN TALVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR"
    " LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
    " WHERE P.SEQUENCIAL_TITULO_ADIANTAMENTO = :CHAVE ORDER BY P.DATA, T.NUMERO_TITULO";

// Text made of blanks counts as empty, the same as null.
bool Vazio(const db::Field& f) { return f.IsNull() || QString::fromStdString(f.AsString()).trimmed().isEmpty(); }

// Finds the symbol of a currency code. The code may arrive as text, as the configuration queries
// deliver it, and is turned into a number for the lookup by CODIGO_INDICE. A null or empty code,
// or one without a symbol, gives an empty string, so the captions built from it show empty
// parentheses instead of failing.
std::string Cifra(const db::Value& indice) {
  if (indice.IsNull() || indice.AsString().empty()) return "";
  const db::Value c = BuscaCampo("TALVO_FIN.INDICE", "CIFRA", "CODIGO_INDICE", db::Value(indice.AsFloat()));
  return c.IsNull() ? std::string() : c.AsString();
}

// Runs a query again for another title. It is closed first because new parameter values take
// effect only on a new opening, and that opening also runs the AfterOpen handler, which sets the
// display formats again.
void Reabre(db::Query& q, const std::vector<std::pair<const char*, db::Value>>& params) {
  q.Close();
  for (const auto& [nome, valor] : params) q.ParamByName(nome).SetValue(valor);
  q.Open();
}

// The fields named here must exist in the query, which has to be open; this is why it is called
// from an AfterOpen handler.
void Formata(db::Query& q, std::initializer_list<const char*> campos, const char* formato) {
  for (const char* c : campos) q.FieldByName(c).DisplayFormat = formato;
}

// Creates a client-aligned grid whose columns follow the order of the list. Column components are
// named by joining the grid's name and the field, as in "dbg_OrigemCHAVE", so the same list can
// serve two grids of one owner as long as their names differ. The data source is attached last,
// when the columns are already in place.
ui::DBGrid* Grade(ui::Component* dono, const std::string& nome, QWidget* pai, db::DataSource* fonte,
                  const std::vector<std::pair<const char*, const char*>>& colunas) {
  auto* g = new ui::DBGrid(dono, nome, pai);
  g->SetAlign(ui::Align::Client);
  for (const auto& [campo, titulo] : colunas) {
    auto* c = new ui::GridColumn(dono, nome + campo, g, campo);
    c->SetCaption(titulo);
  }
  g->SetDataSource(fonte);
  return g;
}

// A conversion grid: the current title's rows navy and bold, the focused
// selected row white, the others black.
void PintaConversao(ui::DBGrid* g, const TF_Titulo_Pagar_Detalhe* d) {
  // The handler keeps the form's pointer and reads MainTable at each drawing, so it follows a
  // change of title without being installed again. The form must live as long as the grid.
  g->OnCustomDrawCell = [d](ui::GridView*, ui::CellDrawInfo& c) {
    if (c.Selected && c.Focused) {
      c.FontColor = Qt::white;
      return;
    }
    // Without a main table no row counts as the current title, and all are drawn black and plain.
    const bool atual = d->MainTable && c.Record.Value("CHAVE").AsFloat() ==
                                           d->MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR").AsFloat();
    c.FontColor = atual ? QColor(0, 0, 128) : QColor(Qt::black);
    c.Bold = atual;
  };
}

}  // namespace

// Builds the controls of the history tabs and prepares their queries, without opening any of them.
// The tab sheets and PopupMenu1 must already exist, and this has to run before AbreHistoricos,
// which opens the queries configured here and touches the panels and labels created below.
void TF_Titulo_Pagar_Detalhe::CriaAbasHistorico() {
  db::Database* base = &DataModule_Library->Database1;
  for (db::Query* q : {&Q_ConfigTalvo, &Q_Resumo, &Q_HistoricoCancelamentoPagFor, &Q_HistoricoCancelamento,
                       &Q_Parametros, &Q_HistoricoAprovacao, &Q_ConversaoOrigem, &Q_ConversaoDestino,
                       &Q_TitulosAdiantamento, &Q_TipoBaixa})
    q->SetDatabase(base);
  Q_ConfigTalvo.SQL().SetText(kConfigTalvo);
  Q_Resumo.SQL().SetText(kResumo);
  Q_HistoricoCancelamentoPagFor.SQL().SetText(kHistoricoCancelamentoPagFor);
  Q_HistoricoCancelamento.SQL().SetText(kHistoricoCancelamento);
  Q_Parametros.SQL().SetText(kParametros);
  Q_HistoricoAprovacao.SQL().SetText(kHistoricoAprovacao);
  Q_ConversaoOrigem.SQL().SetText(kConversaoOrigem);
  Q_ConversaoDestino.SQL().SetText(kConversaoDestino);
  Q_TitulosAdiantamento.SQL().SetText(kTitulosAdiantamento);
  Q_TipoBaixa.SQL().SetText(kTipoBaixa);
  // For Q_Baixa, as for Q_NotaEntrada further down, just the event handlers are installed here;
  // neither its text nor its database is set in this method.
  Q_Baixa.AfterOpen = [this](db::DataSet& ds) { Q_BaixaAfterOpen(ds); };
  // The totals take the display format of the title's VALOR if it has a decimal point, and two
  // decimals otherwise. A title shown with "#,##0.0000" thus gets totals with four decimals, while
  // an empty format or a missing MainTable falls back to "##,###,##0.00".
  Q_Resumo.AfterOpen = [this](db::DataSet& ds) {
    const std::string formato = MainTable ? MainTable->FieldByName("VALOR").DisplayFormat : std::string();
    for (const char* c : {"VALOR_LIQUIDADO_N", "VALOR_LIQUIDADO1_E", "VALOR_LIQUIDADO2_E"})
      ds.FieldByName(c).DisplayFormat = formato.find('.') == std::string::npos ? "##,###,##0.00" : formato;
    // The totals were drawn when the query opened, before their format was set.
    for (ui::DBText* t : {DBTextLiquidadoN, DBTextLiquidado1E, DBTextLiquidado2E})
      if (t) t->Refresh();
  };
  Q_HistoricoCancelamento.AfterOpen = [](db::DataSet& ds) { ds.FieldByName("VALOR").DisplayFormat = "##,###,##0.00"; };
  // The part after the semicolon is the format for negative values, which keep a leading minus
  // sign.
  Q_TitulosAdiantamento.AfterOpen = [](db::DataSet& ds) {
    for (const char* c : {"VALOR", "VALOR_PAGO", "TOTAL_PAGO"}) ds.FieldByName(c).DisplayFormat = ",0.00;-,0.00";
  };
  Q_TipoBaixa.AfterOpen = [](db::DataSet& ds) { ds.FieldByName("VALOR_PAGO").DisplayFormat = ",0.00;-,0.00"; };
  for (db::Query* q : {&Q_ConversaoOrigem, &Q_ConversaoDestino})
    q->AfterOpen = [](db::DataSet& ds) { ds.FieldByName("VALOR").DisplayFormat = ",0.00;-,0.00"; };

  // --- "Histórico Pagamento": the grid, the totals under it and the print button.
  QWidget* h = TabSheet3->Widget();
  // The totals occupy a strip at the bottom and the grid, aligned to the client area, takes the
  // rest. The inner panels start at 2 and are 110 high, so they end at 112 within the 116 of the
  // strip.
  pnlTotaisHistorico = new ui::Panel(this, "pnlTotaisHistorico", h);
  pnlTotaisHistorico->SetAlign(ui::Align::Bottom);
  pnlTotaisHistorico->SetHeight(116);
  QWidget* pt = pnlTotaisHistorico->Widget();
  // Small factories for the repeated controls; they all take the form as owner and differ in the
  // parent widget that places them.
  auto painel = [this](const char* nome, QWidget* pai, int x, int w) {
    auto* p = new ui::Panel(this, nome, pai);
    p->SetBounds(x, 2, w, 110);
    return p;
  };
  auto rotulo = [this](const char* nome, const std::string& texto, QWidget* pai, int x, int y, int w) {
    auto* l = new ui::Label(this, nome, pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 16);
    return l;
  };
  auto valor = [this](const char* nome, QWidget* pai, int x, int y) {
    auto* t = new ui::DBText(this, nome, pai);
    t->SetBounds(x, y, 150, 16);
    t->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return t;
  };
  pnlLegenda = painel("pnlLegenda", pt, 0, 180);
  rotulo("lbLegenda", "Legenda", pnlLegenda->Widget(), 8, 4, 160);
  // Red here must stay the same colour that the payment grid gives to rows with ESTORNO = 1, or
  // the legend stops explaining the grid.
  auto* estorno = rotulo("lbLegendaEstorno", "Estorno", pnlLegenda->Widget(), 8, 24, 160);
  estorno->SetFontColor(Qt::red);
  rotulo("lbLegendaPagamento", "Pagamento", pnlLegenda->Widget(), 8, 44, 160);
  // The four panels stand side by side: 0 to 180, 185 to 594, 602 to 676 and 680 to 980.
  // MostraPaineisMoeda repeats these positions and widths, so a change here has to be made there
  // too.
  pnlMoedaNacional = painel("pnlMoedaNacional", pt, 185, 409);
  QWidget* pn = pnlMoedaNacional->Widget();
  lbMoedaNacional = rotulo("lbMoedaNacional", "Moeda Nacional", pn, 8, 4, 250);
  lbLiquidadoNacional = rotulo("lbLiquidadoNacional", "Liquidado", pn, 8, 25, 180);
  DBTextLiquidadoN = valor("DBTextLiquidadoN", pn, 200, 25);
  LbEstrangeira1 = rotulo("LbEstrangeira1", "Liquidado", pn, 8, 48, 180);
  DBTextLiquidado1E = valor("DBTextLiquidado1E", pn, 200, 48);
  LbEstrangeira2 = rotulo("LbEstrangeira2", "Liquidado", pn, 8, 71, 180);
  DBTextLiquidado2E = valor("DBTextLiquidado2E", pn, 200, 71);
  // This position suits two foreign lines above it; AjustaMoedasHistorico moves the pair up when
  // there are fewer. DBText11 gets its field in Q_BaixaAfterOpen, because its source depends on
  // whether there is any history.
  lbEmAberto = rotulo("lbEmAberto", "Em Aberto", pn, 8, 94, 180);
  DBText11 = valor("DBText11", pn, 200, 94);
  pnlCotacao = painel("pnlCotacao", pt, 602, 74);
  rotulo("lbCotacao", "Cotação", pnlCotacao->Widget(), 4, 4, 66);
  DBTextCotacaoHoje = new ui::DBText(this, "DBTextCotacaoHoje", pnlCotacao->Widget());
  DBTextCotacaoHoje->SetBounds(4, 25, 66, 16);
  pnlMoedaEstrangeira = painel("pnlMoedaEstrangeira", pt, 680, 300);
  lbMoedaEstrangeira = rotulo("lbMoedaEstrangeira", "", pnlMoedaEstrangeira->Widget(), 8, 4, 200);
  rotulo("lbValorMoedaEstrangeira", "Valor", pnlMoedaEstrangeira->Widget(), 8, 25, 100);
  DBTextLiquidadoTitulo = valor("DBTextLiquidadoTitulo", pnlMoedaEstrangeira->Widget(), 120, 25);
  // These three bindings are fixed, unlike that of the open value: the summary query chooses which
  // currency fills each foreign column, and the controls need not change.
  for (auto [t, campo] : {std::pair{DBTextLiquidadoN, "VALOR_LIQUIDADO_N"},
                          std::pair{DBTextLiquidado1E, "VALOR_LIQUIDADO1_E"},
                          std::pair{DBTextLiquidado2E, "VALOR_LIQUIDADO2_E"}})
    t->SetField(ui::BindField(&DS_Resumo, campo));

  DBGrid1 = Grade(this, "DBGridBaixa", h, &DS_Baixa,
                  {{"CONCILIADO", "Conc."}, {"DATA", "Data"}, {"CODIGO_TIPO_BAIXA", "Tipo"}, {"CIFRA", "Moeda"},
                   {"VALOR_BRUTO", "Bruto"}, {"ACRESCIMOS", "Acréscimos"}, {"DESCONTOS", "Descontos"},
                   {"VALOR_LIQUIDO", "Líquido"}, {"BANCO", "Banco"}, {"AGENCIA", "Agência"}, {"CONTA", "Conta"},
                   {"DOCUMENTO", "Documento"}, {"USUARIO", "Usuário"}, {"SITUACAO", "Situação"}});
  // A reversal is painted red, the other events black; the focused selected row white.
  DBGrid1->OnCustomDrawCell = [](ui::GridView*, ui::CellDrawInfo& c) {
    // White comes first so that a selected reversal stays readable on the selection colour. It
    // needs both conditions: a selected row in a grid without focus keeps its red or black.
    if (c.Selected && c.Focused)
      c.FontColor = Qt::white;
    else
      c.FontColor = c.Record.Value("ESTORNO").AsFloat() == 1 ? QColor(Qt::red) : QColor(Qt::black);
  };
  b_imprimir = new ui::Button(this, "b_imprimir", pnlLegenda->Widget());
  b_imprimir->SetCaption("Im&prime");
  b_imprimir->SetBounds(8, 74, 90, 26);
  b_imprimir->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::b_imprimirClick);
  ui::MenuItem* MenuItem6 = AddMenuItem(*this, PopupMenu1, "MenuItem6", "Im&prime", "Ctrl+P");
  // The shortcut goes through the button and respects its state, so Ctrl+P does nothing while
  // Q_BaixaAfterOpen has it disabled for lack of history.
  MenuItem6->OnClick = [this](ui::Component*) {
    if (b_imprimir->Enabled()) b_imprimir->Click();
  };

  // --- "Nota Entrada" (or "Compensação"): the invoices, the advance's totals and its payments.
  QWidget* n = TabSheet6->Widget();
  p_Total = new ui::Panel(this, "p_Total", n);
  p_Total->SetAlign(ui::Align::Bottom);
  p_Total->SetHeight(46);
  {
    QWidget* pp = p_Total->Widget();
    // Each label and value pair is 150 wide and advances 170, which leaves a gap of 20: the four
    // columns start at 8, 178, 348 and 518.
    int x = 8;
    for (auto [campo, titulo] : {std::pair{"VALOR_ADIANTAMENTO", "Adiantamento"}, std::pair{"T_COMPENSADO", "Compensado"},
                                 std::pair{"T_RESARCIDO", "Ressarcido"}, std::pair{"SALDO", "Saldo"}}) {
      rotulo((std::string("lbTotal") + campo).c_str(), titulo, pp, x, 4, 150);
      auto* t = valor((std::string("DBTextTotal") + campo).c_str(), pp, x, 22);
      t->SetField(ui::BindField(&DS_Total, campo));
      x += 170;
    }
  }
  gbTipoBaixa = new ui::GroupBox(this, "gbTipoBaixa", n);
  gbTipoBaixa->SetCaption("Tipo Baixa");
  gbTipoBaixa->SetAlign(ui::Align::Bottom);
  gbTipoBaixa->SetHeight(150);
  // Lists the titles that the current one paid as an advance; its query receives the current title
  // in the parameter CHAVE.
  dbgTipoBaixa = Grade(this, "dbgTipoBaixa", gbTipoBaixa->Widget(), &DS_TipoBaixa,
                       {{"NUMERO_TITULO", "Número Título"}, {"DATA_BAIXA", "Liquidação"}, {"RAZAO_SOCIAL", "Fornecedor"},
                        {"DATA", "Data"}, {"VALOR_PAGO", "Valor Pago"}});
  gbNotaEntrada = new ui::GroupBox(this, "gbNotaEntrada", n);
  gbNotaEntrada->SetCaption("Nota Entrada");
  gbNotaEntrada->SetAlign(ui::Align::Client);
  auto* pnlNotaEntrada = new ui::Panel(this, "pnlNotaEntrada", gbNotaEntrada->Widget());
  pnlNotaEntrada->SetAlign(ui::Align::Top);
  pnlNotaEntrada->SetHeight(32);
  SpeedButton6 = new ui::Button(this, "SpeedButton6", pnlNotaEntrada->Widget());
  SpeedButton6->SetCaption("&Vencimentos");
  SpeedButton6->SetBounds(4, 3, 110, 26);
  SpeedButton6->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::SpeedButton6Click);
  ui::MenuItem* Vencimentos1 = AddMenuItem(*this, PopupMenu1, "Vencimentos1", "&Vencimentos", "Alt+V");
  // Like the print item, the menu entry follows the state of its button.
  Vencimentos1->OnClick = [this](ui::Component*) {
    if (SpeedButton6->Enabled()) SpeedButton6->Click();
  };
  B_AnexosNotaEntrada = new ui::Button(this, "B_AnexosNotaEntrada", pnlNotaEntrada->Widget());
  B_AnexosNotaEntrada->SetCaption(" &Anexos");
  B_AnexosNotaEntrada->SetBounds(118, 3, 110, 26);
  B_AnexosNotaEntrada->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick);
  // The formats are set before the common handler is called, and again at each opening. The scroll
  // handler below calls that same method without them, since moving between rows does not change
  // the fields.
  Q_NotaEntrada.AfterOpen = [this](db::DataSet& ds) {
    for (const char* c : {"VALOR_TOTAL", "VALOR_PAGO", "ADIANTAMENTO"}) ds.FieldByName(c).DisplayFormat = ",0.00";
    Q_NotaEntradaAfterOpen(ds);
  };
  // Moving the cursor reevaluates the attachments button as well, so its state is not tied to the
  // opening alone.
  Q_NotaEntrada.AfterScroll = [this](db::DataSet& ds) { Q_NotaEntradaAfterOpen(ds); };
  dbgNotaEntrada = Grade(this, "dbgNotaEntrada", gbNotaEntrada->Widget(), &DS_NotaEntrada,
                         {{"NOTA_ENTRADA", "Nota"}, {"ESPECIE", "Espécie"}, {"SERIE", "Série"},
                          {"DATA_ENTRADA", "Entrada"}, {"DATA_EMISSAO", "Emissão"}, {"DESC_CATEGORIA", "Categoria"},
                          {"VALOR_TOTAL", "Valor Total"}, {"VALOR_PAGO", "Valor Pago"},
                          {"ADIANTAMENTO", "Adiantamento"}, {"ORDEM_COMPRA", "Ordem Compra"}});

  // --- the other histories.
  dbgCancelamentoPagFor =
      Grade(this, "dbgCancelamentoPagFor", TabSheet7->Widget(), &DS_HistoricoCancelamentoPagFor,
            {{"NUMERO_PAGAMENTO", "Nº Pagamento"}, {"DATA_PAGAMENTO", "Data Pagamento"}, {"MODALIDADE", "Modalidade"},
             {"RETORNO", "Retorno"}, {"USUARIO_CANCELAMENTO", "Usuário Cancelamento"},
             {"DATA_CANCELAMENTO", "Data Cancelamento"}, {"DATA_BAIXA", "Data Baixa"}});
  dbgCancelamentoBaixa = Grade(this, "dbgCancelamentoBaixa", tbHistoricoCancelamentoBaixa->Widget(),
                               &DS_HistoricoCancelamento,
                               {{"DATA_CRIACAO", "Cancelamento"}, {"DATA", "Data"}, {"USUARIO", "Usuário"},
                                {"VALOR", "Valor"}});
  dbgHistoricoAprovacao = Grade(this, "dbgHistoricoAprovacao", tbsHistoricoAprovacao->Widget(), &DS_HistoricoAprovacao,
                                {{"TIPO_DESCRICAO", "Evento"}, {"USUARIO", "Usuário"}, {"DATA", "Data"}});
  // One list serves both conversion grids because TP_CONVERSAO gives the two queries the same
  // aliases. A column added here must be added to the macro.
  const std::vector<std::pair<const char*, const char*>> conversao = {
      {"CHAVE", "Chave"},          {"FORNECEDOR", "Fornecedor"}, {"EMISSAO", "Emissão"},
      {"VENCIMENTO", "Vencimento"}, {"VALOR", "Valor"},           {"LOCAL_COBRANCA", "Local"},
      {"EMPRESA", "Empresa"},       {"NUMERO_TITULO", "Número Título"}, {"CONVERSAO", "Conversão"},
      {"DATA", "Data"},             {"ESP", "Esp"}};
  auto* gbOrigem = new ui::GroupBox(this, "gbConversaoOrigem", tbs_Conversao->Widget());
  gbOrigem->SetCaption("Origem");
  gbOrigem->SetAlign(ui::Align::Top);
  gbOrigem->SetHeight(190);
  dbg_Origem = Grade(this, "dbg_Origem", gbOrigem->Widget(), &DS_ConversaoOrigem, conversao);
  auto* gbDestino = new ui::GroupBox(this, "gbConversaoDestino", tbs_Conversao->Widget());
  gbDestino->SetCaption("Destino");
  gbDestino->SetAlign(ui::Align::Client);
  dbg_Destino = Grade(this, "dbg_Destino", gbDestino->Widget(), &DS_ConversaoDestino, conversao);
  // Painted after both grids exist, with the same rule on the two sides: the current title stands
  // out wherever it appears.
  PintaConversao(dbg_Origem, this);
  PintaConversao(dbg_Destino, this);
  dbgTitulosAdiantamento = Grade(this, "dbgTitulosAdiantamento", tabTitulosAdiantamento->Widget(),
                                 &DS_TitulosAdiantamento,
                                 {{"NUMERO_TITULO", "Número Título"}, {"VALOR", "Valor"}, {"DATA_BAIXA", "Liquidação"},
                                  {"CODIGO_FORNECEDOR", "Fornecedor"}, {"RAZAO_SOCIAL", "Nome"},
                                  {"VALOR_PAGO", "Valor Pago"}, {"TOTAL_PAGO", "Total Pago"}});
  // These four tabs start hidden and AbreHistoricos shows them according to what it finds for the
  // title. The tab of cancelled settlements is not part of this rule: its visibility is not
  // touched here or there.
  for (ui::TabSheet* t : {TabSheet7, tbs_Conversao, tabTitulosAdiantamento, tbsHistoricoAprovacao})
    t->SetTabVisible(false);
}

// --- opening -------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::Q_BaixaAfterOpen(db::DataSet& ds) {
  // DESCONTO_DIARIO, VALOR_ABERTO, VALOR_COTACAO and VALOR_LIQUIDADO have no column in the grid,
  // but Q_Baixa must still bring them, since they are looked up by name here.
  Formata(Q_Baixa,
          {"ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_BRUTO", "DESCONTO_DIARIO", "VALOR_ABERTO", "VALOR_COTACAO",
           "VALOR_LIQUIDADO"},
          "##,###,##0.00");
  // This state also governs the print menu item, which checks the button before clicking it.
  b_imprimir->SetEnabled(!ds.IsEmpty());
  // "Em Aberto": the history's open value, or the title's updated value without history.
  TF_Titulo_Pagar* lista = Lista();
  // The binding is chosen at each opening because the same control serves both cases. With no
  // payment rows there is no VALOR_ABERTO to show, and the value comes from the row of the title
  // list instead.
  if (!ds.IsEmpty())
    DBText11->SetField(ui::BindField(&DS_Baixa, "VALOR_ABERTO"));
  else if (lista)
    DBText11->SetField(ui::BindField(&lista->DS_TituloPagar, "VALOR_ATUALIZADO"));
}

// Reloads the histories for the current title and decides which tabs appear. The order matters:
// Q_ConfigTalvo opens first because its payment currencies are parameters of Q_Resumo, and
// AjustaMoedasHistorico comes last because it reads both. Q_Baixa and Q_NotaEntrada are not opened
// here. Without a main table nothing is touched.
void TF_Titulo_Pagar_Detalhe::AbreHistoricos() {
  if (!MainTable) return;
  const db::Value chave = F("SEQUENCIAL_TITULO_PAGAR").Value();
  Reabre(Q_ConfigTalvo, {{"titulo", chave}});
  // The currencies go as text because the summary compares them with TO_CHAR codes. A missing one
  // goes as null, which equals nothing, so its total is 0. Example with CONTA 0, payments of 100
  // in currency 5 and configured currency 2: CFG1 is 0, so VALOR_LIQUIDADO1_E takes the 100 of
  // currency 5 and MOEDA_CONFIGURADA1 is null. Had the 100 been paid in 2, CFG1 would supply it
  // and MOEDA_CONFIGURADA1 would be 2.
  Reabre(Q_Resumo, {{"titulo", chave},
                    {"moeda_internacional1", Q_ConfigTalvo.FieldByName("MOEDA_INTERNACIONAL1").IsNull()
                                                 ? db::Value()
                                                 : db::Value(Q_ConfigTalvo.FieldByName("MOEDA_INTERNACIONAL1").AsString())},
                    {"moeda_internacional2", Q_ConfigTalvo.FieldByName("MOEDA_INTERNACIONAL2").IsNull()
                                                 ? db::Value()
                                                 : db::Value(Q_ConfigTalvo.FieldByName("MOEDA_INTERNACIONAL2").AsString())}});
  Reabre(Q_HistoricoCancelamentoPagFor, {{"titulo", chave}});
  // Shown only to titles with at least one cancelled electronic payment.
  TabSheet7->SetTabVisible(!Q_HistoricoCancelamentoPagFor.IsEmpty());
  // A title without company sends todas = 1, which makes the query's condition true for all
  // parameter rows and takes the highest approval count. The -1 just fills the company parameter,
  // whose comparison no longer decides anything in that case.
  const bool semEmpresa = Vazio(F("CODIGO_EMPRESA"));
  Reabre(Q_Parametros, {{"empresa", semEmpresa ? db::Value(-1.0) : F("CODIGO_EMPRESA").Value()},
                        {"todas", db::Value(semEmpresa ? 1.0 : 0.0)}});
  Reabre(Q_HistoricoAprovacao, {{"titulo", chave}});
  // The tab depends on the number of approvals required, not on the events found, since the
  // creation row is in the query anyway. A company that requires a single approval does not see
  // it.
  tbsHistoricoAprovacao->SetTabVisible(Q_Parametros.FieldByName("QTDE_APROVACAO_FINANCEIRA").AsFloat() > 1);
  Reabre(Q_TipoBaixa, {{"CHAVE", chave}});
  // Conversions.
  {
    // The query prefers a conversion that has the title as destination. If the title is an origin
    // in conversion 3 and a destination in conversion 7, the result is 7; taking the lowest number
    // alone would give 3, and the test below would hide the tab of a title that a conversion did
    // create.
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(kConversaoDoTitulo);
    q.ParamByName("titulo").SetValue(chave);
    q.Open();
    // The aggregate returns one row even without conversions, with a null that becomes 0. The two
    // queries below still open with that 0, so the grids do not keep the rows of the previous
    // title.
    sequencial_conversao = q.Fields(0).IsNull() ? 0 : q.Fields(0).AsFloat();
  }
  Reabre(Q_ConversaoOrigem, {{"conversao", db::Value(sequencial_conversao)}});
  Reabre(Q_ConversaoDestino, {{"conversao", db::Value(sequencial_conversao)}});
  // Shown to the titles a conversion made, not to those it only took.
  bool destino = false;
  // The loop stops at the first match, but Next still runs before the condition is checked again,
  // so the cursor ends past the row found.
  for (Q_ConversaoDestino.First(); !Q_ConversaoDestino.Eof() && !destino; Q_ConversaoDestino.Next())
    destino = Q_ConversaoDestino.FieldByName("CHAVE").AsFloat() == chave.AsFloat();
  // Puts the cursor back on the first row, since the grid shares this query and would otherwise
  // open in the middle or at the end.
  Q_ConversaoDestino.First();
  tbs_Conversao->SetTabVisible(destino);
  Reabre(Q_TitulosAdiantamento, {{"titulo", chave}});
  tabTitulosAdiantamento->SetTabVisible(!Q_TitulosAdiantamento.IsEmpty());
  Reabre(Q_HistoricoCancelamento, {{"titulo", chave}});
  // Captions and panel sizes depend on the currencies just read, so they are redone at each change
  // of title.
  AjustaMoedasHistorico();
}

// --- currency panels ---------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::MostraPaineisMoeda(bool mostra) {
  // Lays out the panels with or without the foreign currency pair. The legend and the national
  // panel are visible in both layouts.
  pnlLegenda->SetVisible(true);
  pnlMoedaNacional->SetVisible(true);
  pnlCotacao->SetVisible(mostra);
  pnlMoedaEstrangeira->SetVisible(mostra);
  if (mostra) {
    // Raised in this order, the last of the list ends up on top, so the quotation and foreign
    // panels are not left behind the national one, which in the other layout reaches over their
    // place.
    for (ui::Panel* p : {pnlLegenda, pnlMoedaNacional, pnlCotacao, pnlMoedaEstrangeira}) p->Widget()->raise();
    pnlLegenda->SetLeft(0);
    // Only the horizontal measures change. Top and height are kept as they are, because the height
    // belongs to AjustaMoedasHistorico, which sets it by the number of foreign lines.
    pnlMoedaNacional->SetBounds(185, pnlMoedaNacional->Top(), 409, pnlMoedaNacional->Height());
    pnlCotacao->SetLeft(602);
    pnlMoedaEstrangeira->SetLeft(680);
  } else {
    // Without the pair the national panel grows from 409 to 608 and ends at 793, over the place of
    // the quotation and part of the foreign panel, both hidden by now.
    pnlMoedaNacional->SetBounds(185, pnlMoedaNacional->Top(), 608, pnlMoedaNacional->Height());
  }
}

// Fits the totals strip to the currencies of the title: captions, visible lines, positions and
// bindings. Q_ConfigTalvo must be open, while a closed Q_Resumo is tolerated and treated as having
// no configured currency.
void TF_Titulo_Pagar_Detalhe::AjustaMoedasHistorico() {
  if (!MainTable) return;
  const db::Value nacional = Q_ConfigTalvo.FieldByName("MOEDA_NACIONAL").Value();
  lbMoedaNacional->SetCaption("Moeda Nacional (" + Cifra(nacional) + ") ");
  // The numeric code is written without decimals so that it can be compared as text with the
  // national currency: 2 becomes "2". A title without currency gives an empty string.
  const std::string indice = Vazio(F("CODIGO_INDICE")) ? std::string() : db::FormatFloat("0", F("CODIGO_INDICE").AsFloat());
  const std::string cifraTitulo = Cifra(F("CODIGO_INDICE").Value());
  lbMoedaEstrangeira->SetCaption(cifraTitulo);
  // The foreign panels appear when the title has a currency and it is not the national one: "2"
  // against "1" shows them, "1" against "1" does not. If no national currency is configured, a
  // title with a currency shows them as well.
  MostraPaineisMoeda(!indice.empty() && (nacional.IsNull() || nacional.AsString() != indice));
  // The foreign "Liquidado" lines: the currencies the title was paid in (or
  // the configured ones whose totals the summary took).
  struct Linha {
    ui::Label* rotulo;
    ui::DBText* valor;
    // This field of Q_ConfigTalvo decides whether the line is visible; the next one, from
    // Q_Resumo, decides which symbol its caption carries.
    const char* moeda;
    const char* configurada;
  };
  int linhas = 0;
  for (const Linha& l : {Linha{LbEstrangeira1, DBTextLiquidado1E, "MOEDA_INTERNACIONAL1", "MOEDA_CONFIGURADA1"},
                         Linha{LbEstrangeira2, DBTextLiquidado2E, "MOEDA_INTERNACIONAL2", "MOEDA_CONFIGURADA2"}}) {
    const db::Value paga = Q_ConfigTalvo.FieldByName(l.moeda).Value();
    const db::Value configurada = Q_Resumo.Active() ? Q_Resumo.FieldByName(l.configurada).Value() : db::Value();
    // Visibility follows the currencies of the payments, even when the amount comes from the
    // configured currency.
    const bool mostra = !paga.IsNull() && !paga.AsString().empty();
    // The symbol has to match the amount. If the title was first paid in 5 but the summary took
    // its first total from configured currency 2, the caption must name 2; naming 5 would label
    // the value with the wrong currency.
    l.rotulo->SetCaption("Liquidado (" + Cifra(configurada.IsNull() ? paga : configurada) + ") ");
    l.rotulo->SetVisible(mostra);
    l.valor->SetVisible(mostra);
    linhas += mostra ? 1 : 0;
  }
  // Positions for no line and for two lines; the case of one line is corrected below. With two,
  // the last row runs from 94 to 110, the whole height of the panel.
  lbEmAberto->SetTop(linhas ? 94 : 68);
  DBText11->SetTop(linhas ? 94 : 68);
  pnlMoedaNacional->SetHeight(linhas == 0 ? 83 : linhas == 1 ? 93 : 110);
  // A single line is necessarily the first, because the query numbers the currencies from 1
  // without gaps. The slot of the second, at 71, is then free and "Em Aberto" moves into it.
  if (linhas == 1) {
    lbEmAberto->SetTop(71);
    DBText11->SetTop(71);
  }
  // The quotation and the title's value come from the row of the title list, so they are bound
  // only when the form has a list.
  if (TF_Titulo_Pagar* lista = Lista()) DBTextCotacaoHoje->SetField(ui::BindField(&lista->DS_TituloPagar, "COTACAO_HOJE"));
  if (TF_Titulo_Pagar* lista = Lista())
    DBTextLiquidadoTitulo->SetField(ui::BindField(&lista->DS_TituloPagar, "VALOR"));
}

// --- printing ---------------------------------------------------------------------------------

namespace {

// Builds a fixed text of the report. The font is filled in only for bold text; the others leave it
// unset. Code that adjusts the font of the returned element must therefore have asked for bold.
report::Elemento Texto(double x, double y, double w, const std::string& t, bool negrito = false,
                       report::Alinhamento a = report::Alinhamento::Esquerda) {
  report::Elemento e;
  e.tipo = report::TipoElemento::Texto;
  e.x = x;
  e.y = y;
  e.largura = w;
  e.altura = 4;
  e.texto = t;
  e.alinhamento = a;
  if (negrito) {
    report::Fonte f;
    f.tamanho = 8;
    f.negrito = true;
    e.fonte = f;
  }
  return e;
}
// Builds a column value of the detail band. The position 0.5 and height 4 fit in the band's height
// of 5, so there is no vertical position to choose.
report::Elemento Campo(double x, double w, const std::string& c, const std::string& formato = "",
                       report::Alinhamento a = report::Alinhamento::Esquerda) {
  report::Elemento e;
  e.tipo = report::TipoElemento::Campo;
  e.x = x;
  e.y = 0.5;
  e.largura = w;
  e.altura = 4;
  e.campo = c;
  e.formato = formato;
  e.alinhamento = a;
  return e;
}
// A horizontal rule as wide as the columns of the report, which add up to 190.
report::Elemento Linha(double y) {
  report::Elemento e;
  e.tipo = report::TipoElemento::Linha;
  e.y = y;
  e.largura = 190;
  return e;
}
std::string Valor(double v) { return db::FormatFloat("#,0.00;-#,0.00", v); }
// Square brackets would be read as fields of the row.
std::string Literal(std::string s) {
  // Works on a copy and swaps one character for another, so "Loja [2]" prints as "Loja (2)" and
  // the length stays the same.
  for (char& c : s)
    if (c == '[') c = '(';
    else if (c == ']') c = ')';
  return s;
}

}  // namespace

// "&Vencimentos": the titles of the invoice under the cursor of the invoice tab.
void TF_Titulo_Pagar_Detalhe::SpeedButton6Click(ui::Component*) {
  // The button can be clicked with the tab empty or before the invoices are loaded, and there is
  // no row to read then.
  if (!Q_NotaEntrada.Active() || Q_NotaEntrada.IsEmpty()) return;
  const double nota = Q_NotaEntrada.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat();
  // A key below 1 identifies no invoice, so the window is not opened.
  if (nota < 1) return;
  auto* f = ui::Form::Create<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>(this);
  // Frees the form on leaving the method, also when ShowModal throws.
  struct Libera {
    ui::Form* f;
    ~Libera() { ui::Free(f); }
  } libera{f};
  // Set before ShowModal, which does not return until the window is closed.
  f->pb_Sequencial_Nota_Entrada = nota;
  f->ShowModal();
}

// Prints the payment history in four steps: it assembles the report model, hands over the rows of
// Q_Baixa and the logo, shows the preview and then clears the data. The summary repeats the
// captions and totals of the screen, so AjustaMoedasHistorico must have run for the current title.
void TF_Titulo_Pagar_Detalhe::b_imprimirClick(ui::Component*) {
  // Checked again although the button is disabled without history, because the fields read below
  // need an open query with rows.
  if (!Q_Baixa.Active() || Q_Baixa.IsEmpty()) {
    ui::MessageDlg("Não há Dados para Imprimir! ", ui::mtInformation, ui::mbOK);
    return;
  }
  using report::Alinhamento;
  report::Modelo m;
  m.titulo = "Histórico Pagamento";
  // This name ties the detail band to the table registered further down; both have to be the same.
  m.dados = "historico";
  m.fonte.tamanho = 7;
  m.pagina.margemEsquerda = m.pagina.margemDireita = 10;
  const std::string empresa = F("RAZAO_SOCIAL_EMPRESA").AsString();
  m.cabecalhoPagina.altura = 34;
  {
    auto& e = m.cabecalhoPagina.elementos;
    report::Elemento logo;
    logo.tipo = report::TipoElemento::Imagem;
    // The same key under which the image is registered below; the element stays in the model even
    // when no logo is available.
    logo.imagem = "logotipo";
    logo.largura = 30;
    logo.altura = 16;
    e.push_back(logo);
    // Bold is what gives this element a font of its own; without it the next statement would have
    // no font to resize.
    report::Elemento titulo = Texto(40, 0, 110, "Histórico Pagamento", true, Alinhamento::Centro);
    titulo.fonte->tamanho = 12;
    titulo.altura = 6;
    e.push_back(titulo);
    // Names and numbers typed by users go through Literal, since a bracket in them would be taken
    // as a field.
    e.push_back(Texto(40, 7, 110, Literal(empresa), false, Alinhamento::Centro));
    // A title without due date prints a blank instead of a formatted null.
    const std::string vencimento =
        F("DATA_VENCIMENTO").IsNull() ? std::string() : db::FormatDateTime("dd/mm/yyyy", F("DATA_VENCIMENTO").AsDateTime());
    e.push_back(Texto(0, 18, 22, "N° Título:", true));
    e.push_back(Texto(22, 18, 60, Literal(F("NUMERO_TITULO").AsString())));
    e.push_back(Texto(100, 18, 22, "Vencimento:", true));
    e.push_back(Texto(122, 18, 30, vencimento));
    e.push_back(Texto(0, 23, 22, "Fornecedor:", true));
    e.push_back(Texto(22, 23, 76, Literal(F("RAZAO_SOCIAL_FORNECEDOR").AsString())));
    e.push_back(Texto(100, 23, 22, "Valor:", true));
    e.push_back(Texto(122, 23, 30, Valor(F("VALOR").AsFloat())));
    e.push_back(Linha(29));
  }
  struct Coluna {
    const char* campo;
    const char* titulo;
    double largura;
    // Marks an amount: aligned to the right and printed with two decimals.
    bool valor;
  };
  // The widths add up to 190, the length of the rules. Widening one column means narrowing
  // another, or the last ones pass the end of the rules.
  const Coluna colunas[] = {{"CONCILIADO", "Conc.", 8, false},     {"DATA", "Data", 16, false},
                            {"CODIGO_TIPO_BAIXA", "Tipo", 8, false}, {"CIFRA", "Moeda", 10, false},
                            {"VALOR_BRUTO", "Bruto", 17, true},      {"ACRESCIMOS", "Acréscimos", 16, true},
                            {"DESCONTOS", "Descontos", 16, true},    {"VALOR_LIQUIDO", "Líquido", 17, true},
                            {"BANCO", "Banco", 10, false},           {"AGENCIA", "Agência", 12, false},
                            {"CONTA", "Conta", 14, false},           {"DOCUMENTO", "Documento", 26, false},
                            {"USUARIO", "Usuário", 20, false}};
  m.cabecalhoColunas.altura = 6;
  m.detalhe.altura = 5;
  double x = 0;
  // Heading and value are created together at the same x, so they can't drift apart: the columns
  // start at 0, 8, 24, 32 and so on.
  for (const Coluna& c : colunas) {
    const Alinhamento a = c.valor ? Alinhamento::Direita : Alinhamento::Esquerda;
    m.cabecalhoColunas.elementos.push_back(Texto(x, 0.5, c.largura - 0.5, c.titulo, false, a));
    // The value is 1 narrower than its column, which keeps a right-aligned amount from touching
    // the text that follows. The field name is turned into a std::string because comparing two
    // char pointers would compare addresses, not text.
    m.detalhe.elementos.push_back(Campo(x, c.largura - 1, c.campo,
                                        c.valor ? "#,##0.00" : std::string(c.campo) == "DATA" ? "dd/mm/yyyy" : "",
                                        a));
    x += c.largura;
  }
  m.cabecalhoColunas.elementos.push_back(Linha(5.5));
  // The summary, with the currency lines the screen shows.
  const bool estrangeira = LbEstrangeira1->Visible() || DBTextLiquidado1E->Visible();
  // The labels' visibility, set for the current title, decides which totals are printed.
  const bool nacional = lbLiquidadoNacional->Visible() || DBTextLiquidadoN->Visible();
  // With all lines present there are five, at 3, 8, 13, 18 and 23, and the last ends at 27, within
  // this height.
  m.resumo.altura = 36;
  {
    auto& e = m.resumo.elementos;
    e.push_back(Linha(1));
    double y = 3;
    // Writes a caption and its amount and moves y down by 5. As y advances only when a line is
    // written, a currency left out leaves no gap.
    auto linha = [&](const std::string& rotulo, double v) {
      e.push_back(Texto(90, y, 65, Literal(rotulo), true));
      e.push_back(Texto(155, y, 35, Valor(v), false, Alinhamento::Direita));
      y += 5;
    };
    linha("Original", F("VALOR").AsFloat());
    linha("Atualizado", F("VALOR_LIQUIDO").AsFloat());
    // With a foreign line present the national one is called just "Liquidado". Alone, it carries
    // the panel's caption before it, whose trailing space separates the two words.
    if (nacional)
      linha(estrangeira ? "Liquidado" : lbMoedaNacional->Caption() + "Liquidado",
            Q_Resumo.FieldByName("VALOR_LIQUIDADO_N").AsFloat());
    // The caption is taken from the screen, so the printed symbol is the one chosen for this total
    // in AjustaMoedasHistorico.
    if (estrangeira) linha(LbEstrangeira1->Caption(), Q_Resumo.FieldByName("VALOR_LIQUIDADO1_E").AsFloat());
    // The open value is read from the first row, and the user may have left the cursor on another.
    // The grid shares the query, so its selection moves to the top as well.
    Q_Baixa.First();
    linha("Em Aberto", Q_Baixa.FieldByName("VALOR_ABERTO").AsFloat());
  }
  m.rodapePagina.altura = 6;
  m.rodapePagina.elementos.push_back(Linha(0.5));
  // These brackets are meant to be read by the report, which replaces them with the date and time,
  // and with the page number in the next element. They must not pass through Literal.
  m.rodapePagina.elementos.push_back(Texto(0, 1.5, 80, "Emissão : [Data] [Hora]"));
  m.rodapePagina.elementos.push_back(Texto(150, 1.5, 40, "Página [Pagina]", false, Alinhamento::Direita));

  RB_Relatorio.modelo = m;
  // Starts from empty data, so that the rows or the logo of an earlier printing do not remain,
  // even if that one ended in an exception.
  RB_Relatorio.dados = report::Dados();
  // The source is local while RB_Relatorio belongs to the form. It is declared before the preview
  // so that it is still alive while the report runs.
  report::FonteDataSet fonte(Q_Baixa, report::FonteDataSet::Modo::Valores);
  RB_Relatorio.dados.Tabela("historico", fonte);
  try {
    // No logo and a failure to load it have the same effect: the image is not registered and
    // printing goes on.
    if (std::unique_ptr<QImage> logo = LogotipoEmpresa()) RB_Relatorio.dados.Imagem("logotipo", *logo);
  } catch (...) {
    // the history goes without the logo
  }
  // The preview is created under the application, not under this form, and is freed by Libera at
  // the end of the method.
  auto* preview = ui::Form::Create<TF_Preview>(&LibraryApplication());
  struct Libera {
    ui::Form* f;
    ~Libera() { ui::Free(f); }
  } libera{preview};
  preview->Execute(RB_Relatorio);
  // Empties the member before the local source goes out of scope, so the form does not keep the
  // data of a finished report.
  RB_Relatorio.dados = report::Dados();
}

// --- the invoice's files ---------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::Q_NotaEntradaAfterOpen(db::DataSet& ds) {
  // Called both on opening and on scrolling, with the data set that raised the event. The button
  // is enabled by the presence of an invoice; whether it has attachments is found out only on the
  // click.
  B_AnexosNotaEntrada->SetEnabled(ds.Active() && !ds.IsEmpty());
}

void TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick(ui::Component*) {
  // Enabled is checked here too, so a call that does not come from a click on the button follows
  // the same rule.
  if (!B_AnexosNotaEntrada->Enabled() || !Q_NotaEntrada.Active() || Q_NotaEntrada.IsEmpty()) return;
  auto* f = ui::Form::Create<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>(this);
  struct Libera {
    ui::Component* f;
    ~Libera() { ui::Free(f); }
  } libera{f};
  // A reference into the form just created, valid until Libera frees it.
  db::Query& a = f->Q_NotaEntradaAnexos;
  a.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(Q_NotaEntrada.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
  // Opened before the window is shown, so the result decides whether it is shown at all.
  a.Open();
  // For an invoice without attachments the user gets the warning and the form is freed without
  // having appeared.
  if (a.IsEmpty()) {
    ui::MessageDlg("ATENÇÃO! A Nota Fiscal selecionada não possue anexos.", ui::mtWarning, ui::mbOK);
    return;
  }
  f->ShowModal();
}
