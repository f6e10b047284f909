/*
 * Lets the user mark boxes or pallets that are available for an order item's product and reserve
 * them for that item. A common base form builds the search box, the check grid and the query,
 * while each derived form supplies its SELECT, filter column, captions and its own Reserva.
 * AbreSelecao has to run before anything can be marked, because it stores the product the query is
 * bound to and opens the list. Marks stay in the query's cache until B_GravaClick posts the
 * current row and calls Reserva, which asks for confirmation, inserts reservation rows straight
 * through the database session, refreshes the item's reservation data and closes the form.
 */
#include "orders/U_DigitacaoPedidoDetalheReserva.h"

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "orders/RotinasPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/ui/Messages.h"

using pedido::Numero;

TF_DigitacaoPedidoDetalheReservaCaixa* F_DigitacaoPedidoDetalheReservaCaixa = nullptr;
TF_DigitacaoPedidoDetalheReservaPallet* F_DigitacaoPedidoDetalheReservaPallet = nullptr;

namespace {

// A box on sale for the product: a main box, neither shipped nor cancelled, past its
// incubation time, on a closed or stored pallet at an address of a chamber open for sale that
// is not the separation chamber of the company's sales parameters, its pallet without an open
// separation occurrence or a pallet reservation, the box not reserved.
#define TALVO_CAIXAS_DISPONIVEIS                                                                          \
  "SELECT LE.ID_LOTE_ENTRADA, LE.NUMERO_CAIXA, LE.ID_PALLET, CA.DESCRICAO CAMARA_DESCRICAO,\n"           \
  "       EC.DESCRICAO ENDERECO_DESCRICAO, P.FORMA_MOVIMENTACAO, NVL(LE.QUANTIDADE, 0) QUANTIDADE_CAIXA,\n"  \
  "       NVL(LE.DATA_IMPRESSA, NVL(LE.DATA_ETIQUETA, LE.DATA_PRODUCAO)) DATA_PRODUCAO, LE.DATA_VALIDADE\n" \
  "  FROM TALVO_PCP.LOTE_ENTRADA LE\n"                                                                     \
  "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"                           \
  "  JOIN TALVO_PCP.PALLET PL ON PL.ID_PALLET = LE.ID_PALLET\n"                                             \
  "  JOIN TALVO_MAT.ENDERECO_CAMARA EC ON EC.ID_ENDERECO = NVL(PL.ID_ENDERECO, LE.ID_ENDERECO)\n"          \
  "  JOIN TALVO_MAT.CAMARA CA ON CA.ID_CAMARA = EC.ID_CAMARA\n"                                            \
  " WHERE LE.SEQUENCIAL_PRODUTO = :sequencial_produto AND NVL(LE.PRINCIPAL, 1) = 1\n"                     \
  "   AND NVL(LE.DATA_IMPRESSA, NVL(LE.DATA_ETIQUETA, LE.DATA_PRODUCAO)) <=\n"                              \
  "       SYSDATE - NVL(P.TEMPO_INCUBACAO, 0) / 24\n"                                                       \
  "   AND NVL(LE.EXPEDIDO, 0) = 0 AND NVL(LE.CANCELADO, 0) = 0 AND PL.SITUACAO IN ('C', 'I')\n"            \
  "   AND NVL(CA.NAO_DISPONIVEL_VENDA, 0) = 0\n"                                                            \
  "   AND CA.ID_CAMARA NOT IN (SELECT NVL(PA.ID_CAMARA_SEPARACAO, -1) FROM TALVO_VEN.PARAMETROS PA\n"      \
  "        JOIN TALVO_MAT.V_ALMOXARIFADO A ON A.CODIGO_EMPRESA = PA.CODIGO_EMPRESA\n"                      \
  "       WHERE A.CODIGO_ALMOXARIFADO = CA.ID_ALMOXARIFADO)\n"                                                   \
  "   AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.LOTE_SEPARACAO_OCORRENCIA O\n"                               \
  "                    WHERE O.ID_PALLET = LE.ID_PALLET AND O.DATA_ESTORNO IS NULL)\n"                      \
  "   AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_RESERVA_PALLET RP WHERE RP.ID_PALLET = LE.ID_PALLET)\n" \
  "   AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_RESERVA_CAIXA RC WHERE RC.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA)"

// The availability query is wrapped as T so that Pesquisa can append a WHERE and an ORDER BY
// without touching the inner conditions. SELECIONADO is a literal '0', so rows start unmarked on
// each opening. The incubation time is divided by 24 because Oracle date arithmetic counts in
// days: 48 hours becomes SYSDATE - 2, and a box dated yesterday is left out.
const char* const kSelecaoCaixa =
    "SELECT /*PRG#270*/ '0' SELECIONADO, T.ID_LOTE_ENTRADA, T.NUMERO_CAIXA, T.ID_PALLET, T.CAMARA_DESCRICAO,\n"
    "       T.ENDERECO_DESCRICAO, T.DATA_PRODUCAO, T.DATA_VALIDADE FROM (\n" TALVO_CAIXAS_DISPONIVEIS "\n) T";
// Groups the available boxes by pallet and address; the outer TMP level lets the search filter and
// the sort work on the finished groups. QUANTIDADE sums the box quantities when FORMA_MOVIMENTACAO
// is 'L' and counts boxes otherwise: three boxes of 20 give 60 in the first case and 3 in the
// second. Only boxes of the bound product enter the sum, so on a mixed pallet it is less than the
// whole load.
const char* const kSelecaoPallet =
    "SELECT /*PRG#270*/ '0' SELECIONADO, TMP.ID_PALLET, TMP.CAMARA_DESCRICAO, TMP.ENDERECO_DESCRICAO,\n"
    "       TMP.DATA_PRODUCAO, TMP.DATA_VALIDADE, TMP.QUANTIDADE FROM (\n"
    "SELECT C.ID_PALLET, C.CAMARA_DESCRICAO, C.ENDERECO_DESCRICAO, MIN(C.DATA_PRODUCAO) DATA_PRODUCAO,\n"
    "       MIN(C.DATA_VALIDADE) DATA_VALIDADE,\n"
    "       SUM(CASE WHEN C.FORMA_MOVIMENTACAO = 'L' THEN C.QUANTIDADE_CAIXA ELSE 1 END) QUANTIDADE\n"
    "  FROM (\n" TALVO_CAIXAS_DISPONIVEIS "\n) C\n"
    " GROUP BY C.ID_PALLET, C.CAMARA_DESCRICAO, C.ENDERECO_DESCRICAO\n"
    ") TMP";

}  // namespace

// The item form is kept as a plain pointer and used again in Reserva, so it must outlive this
// form. The check column is created here, before the derived constructors add their data columns
// to the same grid.
TF_DigitacaoPedidoDetalheReserva::TF_DigitacaoPedidoDetalheReserva(ui::Component* owner, std::string_view name,
                                                                   TF_DigitacaoPedidoDetalheProduto* item,
                                                                   const char* caption, const char* pesquisa,
                                                                   const char* selecao, const char* filtro,
                                                                   const char* chave)
    : TF_DetailGrid5(owner, name), item_(item), selecao_(selecao), filtro_(filtro), chave_(chave) {
  SetCaption(caption);
  SetClientSize(700, 420);
  B_Novo->SetVisible(false);
  B_Grava->SetCaption("&Reservar");
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  edtPesquisa = new ui::Edit(this, "edtPesquisa", corpo);
  edtPesquisa->SetBounds(8, 8, 200, 21);
  btnPesquisa = new ui::SpeedButton(this, "btnPesquisa", corpo);
  btnPesquisa->SetCaption(pesquisa);
  btnPesquisa->SetBounds(214, 6, 120, 24);
  btnSelecionarTodos = new ui::SpeedButton(this, "btnSelecionarTodos", corpo);
  btnSelecionarTodos->SetCaption("Selecionar Todos");
  btnSelecionarTodos->SetBounds(400, 6, 130, 24);
  btnDesmarcarTodos = new ui::SpeedButton(this, "btnDesmarcarTodos", corpo);
  btnDesmarcarTodos->SetCaption("Desmarcar Todos");
  btnDesmarcarTodos->SetBounds(536, 6, 130, 24);
  grdSelecao = new ui::GridTableView(this, "grdSelecao", corpo);
  grdSelecao->SetBounds(8, 36, 684, 330);
  grdSelecao->SetDataSource(&DS_Selecao);
  // The grid has to be editable for the check boxes to be toggled; the derived forms therefore set
  // each of their own columns read-only.
  grdSelecao->SetEditable(true);
  auto* marca = new ui::GridColumn(this, "grdSelecaoSELECIONADO", grdSelecao, "SELECIONADO");
  marca->SetCaption("");
  marca->SetKind(ui::ColumnKind::CheckBox);
  marca->SetWidth(28);
  Q_Selecao.SetDatabase(&DataModule_Library->Database1);
  // The marks live in the selection's cache only: nothing of it is ever written.
  Q_Selecao.SetCachedUpdates(true);
  Q_Selecao.SetUpdateObject(&UpdSelecao);
  Q_Selecao.SQL().SetText(selecao_);
  btnPesquisa->OnClick = [this](ui::Component*) { ui::Dispatch(this, [this] { Pesquisa(); }); };
  edtPesquisa->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    key = 0;
    ui::Dispatch(this, [this] { Pesquisa(); });
  };
  btnSelecionarTodos->OnClick = [this](ui::Component*) { ui::Dispatch(this, [this] { MarcaSelecao(1); }); };
  btnDesmarcarTodos->OnClick = [this](ui::Component*) { ui::Dispatch(this, [this] { MarcaSelecao(0); }); };
  B_Grava->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalheReserva::B_GravaClick);
  SetKeyPreview(false);  // Enter does not move between controls here
}

// The product is kept in a member because every later search binds it again. Text already in the
// search box also filters this first opening.
void TF_DigitacaoPedidoDetalheReserva::AbreSelecao(double sequencialProduto) {
  produto_ = sequencialProduto;
  Pesquisa();
}

// Rebuilds the statement from selecao_ on each call, so filters of earlier searches do not pile
// up. Reopening fetches the rows afresh, so marks made before a new search are lost.
void TF_DigitacaoPedidoDetalheReserva::Pesquisa() {
  Q_Selecao.Close();
  std::string sql = selecao_;
  const std::string texto = pedido::Apara(edtPesquisa->Text());
  // The typed text is found as it stands: bound, with its own "%" and "_" taken literally.
  if (!texto.empty()) sql += " WHERE " + filtro_ + " LIKE :PESQUISA ESCAPE '\\'";
  // Oldest production date comes first. This order matters beyond display: the pallet form's
  // Reserva walks the rows in it, so the oldest marked pallets are used up first. Both SELECTs
  // must keep exposing these two column names.
  sql += " ORDER BY DATA_PRODUCAO, ENDERECO_DESCRICAO";
  Q_Selecao.SQL().SetText(sql);
  Q_Selecao.ParamByName("sequencial_produto").SetAsFloat(produto_);
  // PESQUISA exists in the statement only when the WHERE was added, so it is bound under the same
  // condition.
  if (!texto.empty()) {
    std::string padrao;
    for (char c : texto) {
      // The backslash is escaped too, since it is the ESCAPE character itself. Typing 10% gives
      // the pattern %10\%%, which finds values containing "10%" and not every value containing
      // "10".
      if (c == '%' || c == '_' || c == '\\') padrao += '\\';
      padrao += c;
    }
    Q_Selecao.ParamByName("PESQUISA").SetAsString("%" + padrao + "%");
  }
  Q_Selecao.Open();
}

// Works on the rows of the last search only, not on all the product's stock. Any argument other
// than 1 clears the marks, and nothing happens while the query is closed.
void TF_DigitacaoPedidoDetalheReserva::MarcaSelecao(int marca) {
  if (!Q_Selecao.Active()) return;
  for (Q_Selecao.First(); !Q_Selecao.Eof(); Q_Selecao.Next()) {
    Q_Selecao.Edit();
    Q_Selecao.FieldByName("SELECIONADO").SetAsString(marca == 1 ? "1" : "0");
    Q_Selecao.Post();
  }
  // The loop ends past the last row, so the cursor is put back at the top of the list.
  Q_Selecao.First();
}

// A check box just toggled may still belong to a row in edit state; posting it first makes that
// mark count when Reserva reads the rows.
void TF_DigitacaoPedidoDetalheReserva::B_GravaClick(ui::Component*) {
  if (Q_Selecao.Active() &&
      (Q_Selecao.State() == db::DataSetState::Edit || Q_Selecao.State() == db::DataSetState::Insert))
    Q_Selecao.Post();
  Reserva();
}

// --- boxes ---------------------------------------------------------------------------------------

TF_DigitacaoPedidoDetalheReservaCaixa::TF_DigitacaoPedidoDetalheReservaCaixa(ui::Component* owner,
                                                                             TF_DigitacaoPedidoDetalheProduto* item)
    : TF_DigitacaoPedidoDetalheReserva(owner, "F_DigitacaoPedidoDetalheReservaCaixa", item,
                                       "Detalhe - Seleção de Caixas", "&Pesquisar Caixa", kSelecaoCaixa,
                                       "T.NUMERO_CAIXA", "ID_LOTE_ENTRADA") {
  // The first entry spells out std::tuple and so fixes the element type the other braces convert
  // to; whichever entry stands first must keep it.
  for (auto [campo, titulo, largura] :
       {std::tuple{"NUMERO_CAIXA", "Caixa", 100}, {"ID_PALLET", "Pallet", 70}, {"CAMARA_DESCRICAO", "Câmara", 110},
        {"ENDERECO_DESCRICAO", "Endereço", 110}, {"DATA_PRODUCAO", "Data Produção", 110},
        {"DATA_VALIDADE", " Data Validade", 110}}) {
    auto* c = new ui::GridColumn(this, std::string("grdSelecao") + campo, grdSelecao, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
    c->SetReadOnly(true);
  }
}

// Reserves each marked box whole, without comparing the marks with the ordered quantity as the
// pallet form does. Answering anything but Yes leaves the form open with its marks; with no row
// marked, nothing is inserted but the form still closes.
void TF_DigitacaoPedidoDetalheReservaCaixa::Reserva() {
  if (ui::MessageDlg("Deseja incluir as Caixas selecionados na reserva?", ui::mtConfirmation, ui::mbYesNo) !=
      ui::mrYes)
    return;
  const db::Value item = item_->Detalhe()->Q_Item_Pedido.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value();
  for (Q_Selecao.First(); !Q_Selecao.Eof(); Q_Selecao.Next()) {
    if (pedido::Texto(Q_Selecao.FieldByName("SELECIONADO").Value()) != "1") continue;
    // The key comes from a sequence, and the date and user from the database session, not from
    // this machine. Once the row exists, the NOT EXISTS on ITEM_RESERVA_CAIXA keeps the box out of
    // later searches.
    DataModule_Library->Database1.Session().ExecuteWith(
        "INSERT INTO TALVO_VEN.ITEM_RESERVA_CAIXA (ID_ITEM_RESERVA_CAIXA, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE_ENTRADA,\n"
        "  DATA_RESERVA, USUARIO_RESERVA)\n"
        "VALUES (TALVO_VEN.SQ_ITEM_RESERVA_CAIXA.NEXTVAL, :ITEM, :CAIXA, SYSDATE, USER)",
        {{"ITEM", item}, {"CAIXA", Q_Selecao.FieldByName("ID_LOTE_ENTRADA").Value()}});
  }
  item_->AtualizaDadosReserva();
  Close();
}

// --- pallets -------------------------------------------------------------------------------------

TF_DigitacaoPedidoDetalheReservaPallet::TF_DigitacaoPedidoDetalheReservaPallet(ui::Component* owner,
                                                                               TF_DigitacaoPedidoDetalheProduto* item)
    : TF_DigitacaoPedidoDetalheReserva(owner, "F_DigitacaoPedidoDetalheReservaPallet", item,
                                       "Detalhe - Seleção de Pallet", "&Pesquisar Pallet", kSelecaoPallet,
                                       "TMP.ID_PALLET", "ID_PALLET") {
  // Each field name must match a column alias of kSelecaoPallet. The dates shown are the earliest
  // among the pallet's available boxes.
  for (auto [campo, titulo, largura] :
       {std::tuple{"ID_PALLET", "Pallet", 80}, {"CAMARA_DESCRICAO", "Câmara", 110},
        {"ENDERECO_DESCRICAO", "Endereço", 110}, {"DATA_PRODUCAO", "Menor Data Produção", 130},
        {"DATA_VALIDADE", "Menor Data Validade", 130}, {"QUANTIDADE", "Disponível", 80}}) {
    auto* c = new ui::GridColumn(this, std::string("grdSelecao") + campo, grdSelecao, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
    c->SetReadOnly(true);
  }
}

// Spreads the quantity still missing over the marked pallets in list order and stops once less
// than 1 remains. With 100 ordered and 30 reserved, 70 is missing: marked pallets of 40 and 50 are
// reserved for 40 and 30, and a third marked pallet is left alone.
void TF_DigitacaoPedidoDetalheReservaPallet::Reserva() {
  if (ui::MessageDlg("Deseja incluir os Pallet's selecionados na reserva?", ui::mtConfirmation, ui::mbYesNo) !=
      ui::mrYes)
    return;
  db::Query& itens = item_->Detalhe()->Q_Item_Pedido;
  const db::Value item = itens.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value();
  // Refreshed before the subtraction because TOTAL_RESERVA feeds it; a stale total would give a
  // wrong missing quantity.
  item_->AtualizaDadosReserva();
  // Both amounts are cut to whole units before subtracting. If the item is already fully reserved,
  // the result is zero or negative, the loop never runs and the form closes without an insert.
  int64_t falta = static_cast<int64_t>(Numero(itens.FieldByName("QUANTIDADE").Value())) -
                  static_cast<int64_t>(Numero(item_->Q_Reserva.FieldByName("TOTAL_RESERVA").Value()));
  for (Q_Selecao.First(); !Q_Selecao.Eof() && falta >= 1; Q_Selecao.Next()) {
    if (pedido::Texto(Q_Selecao.FieldByName("SELECIONADO").Value()) != "1") continue;
    const double disponivel = Numero(Q_Selecao.FieldByName("QUANTIDADE").Value());
    // Takes the smaller of what the pallet offers and what is missing. Even a partly reserved
    // pallet disappears from both selections afterwards, because the availability query tests only
    // whether ITEM_RESERVA_PALLET has a row for it, not the quantity.
    DataModule_Library->Database1.Session().ExecuteWith(
          "INSERT INTO TALVO_VEN.ITEM_RESERVA_PALLET (ID_ITEM_RESERVA_PALLET, SEQUENCIAL_ITEM_PEDIDO, ID_PALLET,\n"
          "  DATA_RESERVA, USUARIO_RESERVA, QUANTIDADE_RESERVADA)\n"
          "VALUES (TALVO_VEN.SQ_ITEM_RESERVA_PALLET.NEXTVAL, :ITEM, :PALLET, SYSDATE, USER, :QUANTIDADE)",
          {{"ITEM", item},
           {"PALLET", Q_Selecao.FieldByName("ID_PALLET").Value()},
           {"QUANTIDADE", db::Value(disponivel <= static_cast<double>(falta) ? disponivel : static_cast<double>(falta))}});
    // Only a reserved pallet covers part of what is missing.
    falta -= static_cast<int64_t>(disponivel);
  }
  // A second refresh, so that the item form also shows the rows just inserted.
  item_->AtualizaDadosReserva();
  Close();
}
