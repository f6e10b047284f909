/*
 * Lists the products cut from orders and lets the user either discard a cut or bring it back into
 * the order open in the detail form. Two queries feed the pending and discarded grids, and ticks
 * live in the FLAG column of the pending one. Both buttons copy the ticked item numbers into
 * TALVO.CLAUSULA_IN under key 19, and the functions in namespace corte then work from that list,
 * so it has to be filled before they are called. Recovery is sized by PlanoResgate, which serves
 * the limit checks before the write and the write itself.
 */
#include "orders/U_DigitacaoPedidoListaCortesProdutos.h"

#include <cmath>

#include "foundation/BaseFormParts.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "orders/RotinasPedido.h"
#include "orders/U_DigitacaoPedidoCorteProduto.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/db/Decimal.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

using pedido::Numero;
using pedido::Texto;

TF_DigitacaoPedidoListaCortesProdutos* F_DigitacaoPedidoListaCortesProdutos = nullptr;

namespace {

// The stock of the item's product for the company of the item's own order.
#define TALVO_ESTOQUE_CORTE(coluna)                                                                          \
  "(SELECT S." coluna " FROM TABLE(TALVO_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL(X.CODIGO_EMPRESA, 0,\n" \
  "    X.CODIGO_MATERIAL, TRUNC(SYSDATE), TRUNC(SYSDATE))) S WHERE S.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO)"

// A cut item with Q its quantity still cut (less what was taken back when `restante`).
#define TALVO_ITENS_CORTE(q)                                                                                  \
  "SELECT IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PRODUTO, IP.TIPO_UNIDADE_MEDIDA, IP.VALOR_UNITARIO,\n"    \
  "       NVL(IP.PESO_MEDIO_ESTOQUE, 0) M, " q " Q, IP.DATA_CORTE, IP.USUARIO_CORTE, IP.JUSTIFICATIVA_CORTE,\n"  \
  "       IP.DATA_DESCARTE, IP.USUARIO_DESCARTE, IP.QUANTIDADE_CORTE, IP.QUANTIDADE_RESGATADA,\n"                 \
  "       P.CODIGO_EMPRESA, P.NUMERO_PEDIDO, P.CODIGO_CLIENTE, P.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO,\n"       \
  "       PR.DESCRICAO DESCRICAO_PRODUTO, PR.CODIGO_UNIDADE_MEDIDA UNIDADE_MEDIDA_PRODUTO, PR.CODIGO_MATERIAL\n" \
  "  FROM TALVO_VEN.ITEM_PEDIDO IP\n"                                                                         \
  "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"                                 \
  "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"                            \
  " WHERE P.CODIGO_CLIENTE = DECODE(:CODIGO_CLIENTE, 0, P.CODIGO_CLIENTE, :CODIGO_CLIENTE)\n"                 \
  "   AND (:LISTA_PEDIDOS = 0 OR P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)\n"

// Gives Q both as kilos and as units, whichever way the item was sold. Type 'P' holds kilos
// already, and type 'U' holds units. Adding 0.499 before ROUND takes a part unit up to a whole
// one: Q = 10 kg with M = 4 gives 2.999, so 3 units, while Q = 8 gives 2.499, so 2. An average
// weight of 0 gives 0 units instead of a division error. PlanoResgate repeats this arithmetic in
// C++, so the two must change together.
#define TALVO_DERIVADOS_CORTE                                                                                   \
  "CASE WHEN X.TIPO_UNIDADE_MEDIDA = 'P' THEN X.Q ELSE ROUND(X.Q * X.M, 3) END PESO_CORTE,\n"                  \
  "  CASE WHEN X.TIPO_UNIDADE_MEDIDA = 'U' THEN X.Q WHEN X.M = 0 THEN 0 ELSE ROUND(X.Q / X.M + 0.499) END\n"   \
  "    QTDE_CORTE,\n"                                                                                           \
  "  DECODE(X.TIPO_UNIDADE_MEDIDA, 'P', 'KG', 'UN') CODIGO_UNIDADE_MEDIDO"

// A cut stays pending until it is discarded or fully taken back: 10 cut and 4 recovered still
// shows 6. FLAG starts at 0 on every open, so reopening loses the ticks. The price applies to
// kilos when the product's unit is KG and to units otherwise, whatever the item's own type. The
// EXISTS hides items whose product has no row in the stock function. TO_NUMBER in the ordering
// needs numeric product codes.
const char* const kPendentes =
    "SELECT /*PRG #8959*/ Y.*,\n"
    "  ROUND(CASE WHEN Y.UNIDADE_MEDIDA_PRODUTO = 'KG' THEN Y.PESO_CORTE ELSE Y.QTDE_CORTE END * Y.VALOR_UNITARIO, 2)\n"
    "    VALOR_TOTAL_ITEM\n"
    "FROM (SELECT 0 FLAG, X.CODIGO_PRODUTO, X.DESCRICAO_PRODUTO, X.UNIDADE_MEDIDA_PRODUTO, X.NUMERO_PEDIDO,\n"
    "  " TALVO_DERIVADOS_CORTE ", X.VALOR_UNITARIO,\n"
    "  " TALVO_ESTOQUE_CORTE("QTDE_DISPONIVEL_PRODUCAO") " DISPONIVEL_CAIXA,\n"
    "  " TALVO_ESTOQUE_CORTE("PESO_DISPONIVEL_PRODUCAO") " DISPONIVEL_PESO,\n"
    "  X.DATA_CORTE, X.USUARIO_CORTE, X.JUSTIFICATIVA_CORTE, X.DATA_DESCARTE, X.USUARIO_DESCARTE,\n"
    "  X.SEQUENCIAL_ITEM_PEDIDO\n"
    "FROM (" TALVO_ITENS_CORTE("NVL(IP.QUANTIDADE_CORTE, 0) - NVL(IP.QUANTIDADE_RESGATADA, 0)")
    "   AND NVL(IP.QUANTIDADE_CORTE, 0) > 0 AND IP.DATA_DESCARTE IS NULL AND IP.USUARIO_DESCARTE IS NULL\n"
    "   AND NVL(IP.QUANTIDADE_CORTE, 0) <> NVL(IP.QUANTIDADE_RESGATADA, 0)) X\n"
    " WHERE EXISTS (SELECT 1 FROM TABLE(TALVO_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL(X.CODIGO_EMPRESA, 0,\n"
    "    X.CODIGO_MATERIAL, TRUNC(SYSDATE), TRUNC(SYSDATE))) S WHERE S.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO)\n"
    ") Y\n"
    "ORDER BY TO_NUMBER(Y.CODIGO_PRODUTO), Y.DATA_CORTE";

// Shows the full cut quantity, without taking off what was recovered before the discard. An item
// needs both the discard date and the user to appear here, and the pending query asks for both to
// be null, so no item is in both lists.
const char* const kDescartados =
    "SELECT /*PRG #8959*/ X.CODIGO_PRODUTO, X.DESCRICAO_PRODUTO, X.NUMERO_PEDIDO, " TALVO_DERIVADOS_CORTE ",\n"
    "  X.VALOR_UNITARIO, X.DATA_DESCARTE, X.USUARIO_DESCARTE\n"
    "FROM (" TALVO_ITENS_CORTE("NVL(IP.QUANTIDADE_CORTE, 0)")
    "   AND IP.DATA_DESCARTE IS NOT NULL AND IP.USUARIO_DESCARTE IS NOT NULL) X\n"
    "ORDER BY TO_NUMBER(X.CODIGO_PRODUTO), X.DATA_DESCARTE DESC";

// Rounds to a number of decimal places, halves away from zero as Oracle's ROUND does on NUMBER.
// The scaled value goes through RoundSignificant first because binary doubles can fall just short
// of a half: 1.005 * 100 is stored slightly below 100.5, and std::round alone would make it 100
// instead of 101.
double Casas(int casas, double v) {
  const double f = std::pow(10.0, casas);
  return std::round(db::RoundSignificant(v * f)) / f;
}

}  // namespace

namespace corte {

// Works out how much of an item's remaining cut the present stock can cover, without writing
// anything. The result carries the same amount as units, as kilos and, in quantidadeCorte, in the
// cut item's own measure. The early returns leave the fields not yet set at the defaults of
// Resgate, and RecuperaCortes takes a quantidadeCorte of 0 or less as nothing to do.
Resgate PlanoResgate(db::Connection& c, double sequencialItemPedido) {
  auto st = c.Prepare(
      "SELECT /*PRG #8959*/ X.TIPO_UNIDADE_MEDIDA, X.M, X.Q, X.SEQUENCIAL_PRODUTO, X.VALOR_UNITARIO,\n"
      "  X.UNIDADE_MEDIDA_PRODUTO,\n"
      "  " TALVO_ESTOQUE_CORTE("QTDE_DISPONIVEL_PRODUCAO") ",\n"
      "  " TALVO_ESTOQUE_CORTE("PESO_DISPONIVEL_PRODUCAO") "\n"
      "FROM (" TALVO_ITENS_CORTE("NVL(IP.QUANTIDADE_CORTE, 0) - NVL(IP.QUANTIDADE_RESGATADA, 0)")
      "   AND IP.SEQUENCIAL_ITEM_PEDIDO = :ITEM) X");
  // Zero turns off the client and order filters of the shared select, so the item number alone
  // picks the row.
  st.Bind("CODIGO_CLIENTE", db::Value(0.0));
  st.Bind("LISTA_PEDIDOS", db::Value(0.0));
  st.Bind("SEQUENCIAL_PEDIDO", db::Value(0.0));
  st.Bind("ITEM", db::Value(sequencialItemPedido));
  Resgate r;
  if (!st.Step()) return r;
  const std::string tipo = Texto(st.Column(0));
  const double m = Numero(st.Column(1)), resto = Numero(st.Column(2)), preco = Numero(st.Column(4));
  const double caixas = Numero(st.Column(6)), peso = Numero(st.Column(7));
  r.sequencialProduto = Numero(st.Column(3));
  // Units and kilos must both be above zero; a product with one of them at zero counts as out of
  // stock.
  r.comEstoque = caixas > 0 && peso > 0;
  if (!r.comEstoque || resto <= 0) return r;
  // Same rounding up as QTDE_CORTE in the queries: 10 kg left at an average of 4 kg makes 3 units.
  const double unidadesResto = tipo == "U" ? resto : m == 0 ? 0 : std::round(db::RoundSignificant(resto / m + 0.499));
  const double quilosResto = tipo == "P" ? resto : Casas(3, resto * m);
  // The unit count alone decides whether the stock covers the whole remainder; the kilos in stock
  // matter just for the test above zero.
  if (caixas >= unidadesResto) {
    r.unidades = unidadesResto;
    r.quilos = quilosResto;
    r.quantidadeCorte = resto;
  } else {
    r.unidades = caixas;
    // Partial recovery takes every unit in stock and converts it at the average weight. With 10 kg
    // left, an average of 4 kg and 2 units in stock, it gives 2 units and 8 kg, leaving 2 kg
    // pending. The min keeps a weight item from getting back more kilos than it still has cut.
    r.quilos = tipo == "P" ? std::min(resto, Casas(3, caixas * m)) : Casas(3, caixas * m);
    // Has to be in the measure of QUANTIDADE_CORTE, units for 'U' and kilos for 'P', because
    // RecuperaCortes adds it to QUANTIDADE_RESGATADA and the pending query compares those two
    // columns.
    r.quantidadeCorte = tipo == "U" ? caixas : r.quilos;
  }
  // The product's unit chooses what the price multiplies. For 8 kg in 2 units at 5.25, a KG
  // product is worth 42.00 and one sold by unit 10.50.
  r.valor = Casas(2, (Texto(st.Column(5)) == "KG" ? r.quilos : r.unidades) * preco);
  return r;
}

// Stamps date and user on every item listed under key 19, which moves them from the pending query
// to the discarded one. An empty list updates nothing. Errors are rethrown to the caller.
void DescartaCortes(db::Database& banco) {
  // Opens a transaction when none is running, and then commits or rolls back itself. Inside a
  // caller's transaction it does neither, so the caller decides the outcome.
  const bool propria = !banco.InTransaction();
  if (propria) banco.StartTransaction();
  try {
    banco.Session().Execute(
        "UPDATE /*PRG #8959*/ TALVO_VEN.ITEM_PEDIDO SET DATA_DESCARTE = SYSDATE, USUARIO_DESCARTE = USER\n"
        " WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT C.NUMERO FROM TALVO.CLAUSULA_IN C WHERE C.CHAVE = 19)");
    if (propria) banco.Commit();
  } catch (...) {
    // The transaction is tested again because the failure may already have ended it.
    if (propria && banco.InTransaction()) banco.Rollback();
    throw;
  }
}

// Adds what the stock covers of each listed cut to the given order, then credits that amount on
// the cut item. The cut items may come from other orders, as the list can show them all. When it
// opens the transaction itself, a failure on one item undoes the whole list.
void RecuperaCortes(db::Database& banco, double sequencialPedido) {
  db::Connection& c = banco.Session();
  // The list is read into memory first, so its cursor is out of scope before the updates begin.
  std::vector<double> itens;
  {
    auto st = c.Prepare("SELECT /*PRG #8959*/ C.NUMERO FROM TALVO.CLAUSULA_IN C WHERE C.CHAVE = 19 ORDER BY C.NUMERO");
    while (st.Step()) itens.push_back(Numero(st.Column(0)));
  }
  const bool propria = !banco.InTransaction();
  if (propria) banco.StartTransaction();
  try {
    for (double item : itens) {
      // The plan is made again here, so the amounts follow the stock and the recovered quantity at
      // the time of writing, not the figures in the grid.
      const Resgate r = PlanoResgate(c, item);
      if (r.quantidadeCorte <= 0) continue;
      // A line of the receiving order that already holds the product, with its own measure and
      // present quantity.
      struct Alvo {
        double item;
        std::string tipo;
        double quantidade;
      };
      std::vector<Alvo> alvos;
      {
        auto st = c.Prepare(
            "SELECT /*PRG #8959*/ SEQUENCIAL_ITEM_PEDIDO, TIPO_UNIDADE_MEDIDA, NVL(QUANTIDADE, 0)\n"
            "  FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND SEQUENCIAL_PRODUTO = :PRODUTO\n"
            " ORDER BY SEQUENCIAL_ITEM_PEDIDO");
        st.Bind("PEDIDO", db::Value(sequencialPedido));
        st.Bind("PRODUTO", db::Value(r.sequencialProduto));
        while (st.Step()) alvos.push_back({Numero(st.Column(0)), Texto(st.Column(1)), Numero(st.Column(2))});
      }
      for (const Alvo& a : alvos) {
        // The addition follows the measure of the receiving line, which may differ from that of
        // the cut item. For a recovery of 2 units and 8 kg, a line of 5 units goes to 7 and a
        // weight line of 20 kg goes to 28.
        const double nova = db::RoundSignificant(a.quantidade + (a.tipo == "P" ? r.quilos : r.unidades));
        c.ExecuteWith("UPDATE /*PRG #8959*/ TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE = :QUANTIDADE, EXPEDIDO = :EXPEDIDO\n"
                      " WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM",
                      {{"QUANTIDADE", db::Value(nova)},
                       {"EXPEDIDO", db::Value(nova == 0 ? 1.0 : 0.0)},
                       {"ITEM", db::Value(a.item)}});
      }
      // With no line for the product, one is created from the cut item, with its price, shipping
      // mode, measure and average weight. As the measure is copied too, quantidadeCorte can be
      // stored unconverted.
      if (alvos.empty())
        c.ExecuteWith(
            "INSERT /*PRG #8959*/ INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO,\n"
            "  SEQUENCIAL_PEDIDO, QUANTIDADE, QUANTIDADE_ORIGINAL, VALOR_UNITARIO, MODO_EMBARQUE,\n"
            "  VALOR_UNITARIO_TABELA, TIPO_UNIDADE_MEDIDA, PESO_MEDIO_ESTOQUE, EXPEDIDO)\n"
            "SELECT TALVO_VEN.SQ_ITEM_PEDIDO.NEXTVAL, I.SEQUENCIAL_PRODUTO, :PEDIDO, :QUANTIDADE, :QUANTIDADE,\n"
            "  I.VALOR_UNITARIO, I.MODO_EMBARQUE, I.VALOR_UNITARIO_TABELA, I.TIPO_UNIDADE_MEDIDA,\n"
            "  I.PESO_MEDIO_ESTOQUE, 0\n"
            "  FROM TALVO_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_ITEM_PEDIDO = :ITEM",
            {{"PEDIDO", db::Value(sequencialPedido)},
             {"QUANTIDADE", db::Value(r.quantidadeCorte)},
             {"ITEM", db::Value(item)}});
      // Adds to the column instead of replacing it, so partial recoveries accumulate: of 10 cut, 8
      // now and 2 later reach 10 and the item leaves the pending list. NVL covers the first
      // recovery, when the column may still be null.
      corte::EmModoReplicacao(banco, [&] {
        c.ExecuteWith(
            "UPDATE /*PRG #8959*/ TALVO_VEN.ITEM_PEDIDO\n"
            "   SET QUANTIDADE_RESGATADA = NVL(QUANTIDADE_RESGATADA, 0) + :RESGATADA\n"
            " WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM",
            {{"RESGATADA", db::Value(r.quantidadeCorte)}, {"ITEM", db::Value(item)}});
      });
    }
    if (propria) banco.Commit();
  } catch (...) {
    if (propria && banco.InTransaction()) banco.Rollback();
    throw;
  }
}

}  // namespace corte

// Builds the controls, ties the queries to the grids and attaches the events, but opens no query;
// FormShow does that. The detail form is kept as a plain pointer and used without a null test, so
// it must exist for as long as this form is in use.
TF_DigitacaoPedidoListaCortesProdutos::TF_DigitacaoPedidoListaCortesProdutos(ui::Component* owner,
                                                                             TF_DigitacaoPedidoDetalhe* detalhe)
    : TF_Single_Form5(owner, "F_DigitacaoPedidoListaCortesProdutos"), detalhe_(detalhe) {
  SetCaption("Lista de Cortes de Produtos");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(1000, 460);
  btnRecuperar = AddToolButton(*this, ToolBar1, "btnRecuperar", "&Recuperar", "Recuperar Produto", true);
  btnDescartar = AddToolButton(*this, ToolBar1, "btnDescartar", "&Descartar", "Descartar Produto", true);
  PlaceBefore(btnRecuperar, B_Sair);
  PlaceBefore(btnDescartar, B_Sair);
  mnuRecuperar = AddMenuItem(*this, PopupMenu3, "mnuRecuperar", "Recuperar ", "");
  mnuDescartar = AddMenuItem(*this, PopupMenu3, "mnuDescartar", "Descartar", "");
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  corpo->SetBevelOuter(ui::BevelKind::None);
  rdgTipoFiltro = new ui::RadioGroup(this, "rdgTipoFiltro", corpo);
  rdgTipoFiltro->SetCaption("Filtro");
  // The position of each option is sent as LISTA_PEDIDOS, so the order matters: 0 lists every
  // order and 1 just the current one.
  rdgTipoFiltro->SetItems({"Todos", "Meu Pedido"});
  rdgTipoFiltro->SetColumns(2);
  rdgTipoFiltro->SetBounds(6, 2, 240, 52);
  // Set while OnClick is still unattached, so it cannot start the queries before their SQL and
  // database are assigned.
  rdgTipoFiltro->SetItemIndex(0);
  pgcCortes = new ui::PageControl(this, "pgcCortes", corpo);
  pgcCortes->SetBounds(6, 58, 988, 394);
  tsPendentes = new ui::TabSheet(this, "tsPendentes", pgcCortes);
  tsPendentes->SetCaption("Pendentes");
  tsDescartados = new ui::TabSheet(this, "tsDescartados", pgcCortes);
  tsDescartados->SetCaption("Descartados");
  pnlSelecao = new ui::Panel(this, "pnlSelecao", tsPendentes);
  pnlSelecao->SetBevelOuter(ui::BevelKind::None);
  pnlSelecao->SetBounds(4, 4, 420, 28);
  auto botao = [&](const char* nome, const char* texto, int x) {
    auto* b = new ui::SpeedButton(this, nome, pnlSelecao);
    b->SetCaption(texto);
    b->SetBounds(x, 2, 130, 24);
    return b;
  };
  btnSelecionarTodos = botao("btnSelecionarTodos", "Selecionar Todos", 0);
  btnDesmarcarTodos = botao("btnDesmarcarTodos", "Desmarcar Todos", 136);
  btnInverterSelecao = botao("btnInverterSelecao", "Inverter Seleção", 272);

  for (db::Query* q : {&Q_Pendentes, &Q_Descartados}) {
    q->SetDatabase(&DataModule_Library->Database1);
    // Lets the constant FLAG column be edited in memory; the ticks are read back from the dataset,
    // never from a table.
    q->SetCachedUpdates(true);
  }
  Q_Pendentes.SQL().SetText(kPendentes);
  Q_Pendentes.SetUpdateObject(&UpdQ_Pendentes);
  Q_Descartados.SQL().SetText(kDescartados);
  // Runs after each open and sets the buttons by whether there are rows. The click handlers and
  // the popup menu rely on that enabled state.
  Q_Pendentes.AfterOpen = [this](db::DataSet& d) {
    d.FieldByName("VALOR_UNITARIO").DisplayFormat = "###,##0.0000";
    d.FieldByName("VALOR_TOTAL_ITEM").DisplayFormat = "###,##0.00";
    for (const char* c : {"PESO_CORTE", "DISPONIVEL_PESO"}) d.FieldByName(c).DisplayFormat = "###,##0.000";
    const bool linhas = !d.IsEmpty();
    btnRecuperar->SetEnabled(linhas);
    btnDescartar->SetEnabled(linhas);
    pnlSelecao->SetEnabled(linhas);
  };
  Q_Descartados.AfterOpen = [](db::DataSet& d) {
    d.FieldByName("VALOR_UNITARIO").DisplayFormat = "###,##0.0000";
    d.FieldByName("PESO_CORTE").DisplayFormat = "###,##0.000";
  };

  // Describes one grid column; banda is the index, from 0, into the list of bands given to the
  // same grid.
  struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
    int banda;
  };
  auto grade = [&](const char* nome, QWidget* pai, db::DataSource* ds, std::vector<ui::GridBand> bandas,
                   std::initializer_list<Coluna> colunas) {
    auto* g = new ui::GridBandedTableView(this, nome, pai);
    g->SetDataSource(ds);
    g->SetBands(std::move(bandas));
    for (const Coluna& c : colunas) {
      // The name joins grid and field, as in grdPendentesFLAG, and the Find calls below depend on
      // that pattern.
      auto* col = new ui::GridColumn(this, std::string(nome) + c.campo, g, c.campo);
      col->SetCaption(c.titulo);
      col->SetWidth(c.largura);
      col->SetBand(c.banda);
      col->SetReadOnly(true);
    }
    g->SetShowFooter(true);
    return g;
  };
  grdPendentes = grade("grdPendentes", tsPendentes, &DS_Pendentes, {{""}, {"Corte"}, {""}, {"Estoque Diponível"}, {""}},
                       {{"FLAG", "...", 30, 0},
                        {"CODIGO_PRODUTO", "Código", 60, 0},
                        {"DESCRICAO_PRODUTO", "Descrição", 190, 0},
                        {"NUMERO_PEDIDO", "Pedido", 60, 0},
                        {"QTDE_CORTE", "Qtde", 50, 1},
                        {"PESO_CORTE", "KG", 70, 1},
                        {"CODIGO_UNIDADE_MEDIDO", "Unid.", 40, 2},
                        {"VALOR_UNITARIO", "Vlr. Unit.", 75, 2},
                        {"VALOR_TOTAL_ITEM", "Vlr. Total Item", 85, 2},
                        {"DISPONIVEL_CAIXA", "Qtde", 50, 3},
                        {"DISPONIVEL_PESO", "KG", 70, 3},
                        {"DATA_CORTE", "Data Corte", 110, 4},
                        {"USUARIO_CORTE", "Usuário Corte", 90, 4},
                        {"SEQUENCIAL_ITEM_PEDIDO", "Item", 50, 4},
                        {"JUSTIFICATIVA_CORTE", "Justificativa Corte", 200, 4}});
  grdPendentes->SetBounds(4, 34, 976, 328);
  grdPendentes->SetEditable(true);
  auto* flag = Find<ui::GridColumn>("grdPendentesFLAG");
  flag->SetKind(ui::ColumnKind::CheckBox);
  // Columns are created read-only, so this opens the tick box as the one the user can change.
  flag->SetReadOnly(false);
  Find<ui::GridColumn>("grdPendentesSEQUENCIAL_ITEM_PEDIDO")->SetVisible(false);
  grdPendentes->FooterSummaries = {{"QTDE_CORTE", ui::SummaryKind::Sum, ",0"},
                                   {"PESO_CORTE", ui::SummaryKind::Sum, ",0.000"},
                                   {"DISPONIVEL_CAIXA", ui::SummaryKind::Sum, ",0"},
                                   {"DISPONIVEL_PESO", ui::SummaryKind::Sum, ",0.000"}};
  grdPendentes->SummariesChanged();
  grdDescartados = grade("grdDescartados", tsDescartados, &DS_Descartados, {{""}, {"Corte"}, {""}},
                         {{"CODIGO_PRODUTO", "Código", 60, 0},
                          {"DESCRICAO_PRODUTO", "Descrição", 220, 0},
                          {"NUMERO_PEDIDO", "Pedido", 60, 0},
                          {"QTDE_CORTE", "Qtde", 60, 1},
                          {"PESO_CORTE", "KG", 80, 1},
                          {"CODIGO_UNIDADE_MEDIDO", "Unid.", 50, 2},
                          {"VALOR_UNITARIO", "Vlr. Unit.", 80, 2},
                          {"DATA_DESCARTE", "Data Descarte", 120, 2},
                          {"USUARIO_DESCARTE", "Usuário Descarte", 110, 2}});
  grdDescartados->SetAlign(ui::Align::Client);
  grdDescartados->FooterSummaries = {{"QTDE_CORTE", ui::SummaryKind::Sum, ",0"},
                                     {"PESO_CORTE", ui::SummaryKind::Sum, ",0.000"}};
  grdDescartados->SummariesChanged();

  OnShow = ui::Handler(this, &TF_DigitacaoPedidoListaCortesProdutos::FormShow);
  rdgTipoFiltro->OnClick = [this](ui::Component*) { AbreConsultas(); };
  btnSelecionarTodos->OnClick = [this](ui::Component*) { MarcaSelecao(1); };
  btnDesmarcarTodos->OnClick = [this](ui::Component*) { MarcaSelecao(0); };
  btnInverterSelecao->OnClick = [this](ui::Component*) { MarcaSelecao(-1); };
  btnDescartar->OnClick = ui::Handler(this, &TF_DigitacaoPedidoListaCortesProdutos::btnDescartarClick);
  btnRecuperar->OnClick = ui::Handler(this, &TF_DigitacaoPedidoListaCortesProdutos::btnRecuperarClick);
  // Going through the button makes the menu obey the same enabled state.
  mnuDescartar->OnClick = [this](ui::Component*) {
    if (btnDescartar->Enabled()) btnDescartar->Click();
  };
  mnuRecuperar->OnClick = [this](ui::Component*) {
    if (btnRecuperar->Enabled()) btnRecuperar->Click();
  };
}

void TF_DigitacaoPedidoListaCortesProdutos::FormShow(ui::Component* sender) {
  TF_Single_Form5::FormShow(sender);
  pgcCortes->SetActivePage(tsPendentes);
  AbreConsultas();
}

// Reloads both lists for the client and order now in the detail form's MainTable, which must be
// open. Parameters are set while the queries are closed, and ticks not yet acted on are lost.
void TF_DigitacaoPedidoListaCortesProdutos::AbreConsultas() {
  db::Query* m = detalhe_->MainTable;
  for (db::Query* q : {&Q_Pendentes, &Q_Descartados}) {
    q->Close();
    q->ParamByName("CODIGO_CLIENTE").SetAsFloat(Numero(m->FieldByName("CODIGO_CLIENTE").Value()));
    q->ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(Numero(m->FieldByName("SEQUENCIAL_PEDIDO").Value()));
    // No option chosen gives an index of -1, which is treated as listing all.
    q->ParamByName("LISTA_PEDIDOS").SetAsFloat(rdgTipoFiltro->ItemIndex() < 0 ? 0 : rdgTipoFiltro->ItemIndex());
  }
  Q_Pendentes.Open();
  Q_Descartados.Open();
}

// Sets FLAG on all pending rows: 1 ticks, 0 clears, and a negative value inverts, so a row at 1
// goes to 0 and any other to 1.
void TF_DigitacaoPedidoListaCortesProdutos::MarcaSelecao(int marca) {
  if (!Q_Pendentes.Active()) return;
  // The loop moves the dataset's cursor, so the position is saved and restored. With controls
  // disabled the grid doesn't follow each row.
  const int atual = Q_Pendentes.RecNo();
  Q_Pendentes.DisableControls();
  for (Q_Pendentes.First(); !Q_Pendentes.Eof(); Q_Pendentes.Next()) {
    const double agora = Numero(Q_Pendentes.FieldByName("FLAG").Value());
    Q_Pendentes.Edit();
    Q_Pendentes.FieldByName("FLAG").SetAsFloat(marca < 0 ? (agora == 1 ? 0 : 1) : marca);
    Q_Pendentes.Post();
  }
  if (atual > 0) Q_Pendentes.SetRecNo(atual);
  Q_Pendentes.EnableControls();
}

// Collects the ticked items, asks for confirmation, discards them and reloads both lists. Nothing
// is stamped before the user answers yes.
void TF_DigitacaoPedidoListaCortesProdutos::btnDescartarClick(ui::Component*) {
  if (!btnDescartar->Enabled()) return;
  // Enables the controls again on every way out, including the early returns and exceptions.
  struct Congela {
    db::Query& q;
    ~Congela() { q.EnableControls(); }
  } congela{Q_Pendentes};
  Q_Pendentes.DisableControls();
  const int atual = Q_Pendentes.RecNo();
  // Items left under key 19 by an earlier action would be discarded along with the new ones.
  LimpaClausulaIn(19);
  int selecionados = 0;
  for (Q_Pendentes.First(); !Q_Pendentes.Eof(); Q_Pendentes.Next())
    if (Numero(Q_Pendentes.FieldByName("FLAG").Value()) == 1) {
      InsereClausulaIn(19, TVariant::Float(Numero(Q_Pendentes.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value())));
      ++selecionados;
    }
  if (atual > 0) Q_Pendentes.SetRecNo(atual);
  if (selecionados == 0) {
    ui::MessageDlg("Não há itens selecionados para realizar o descarte!", ui::mtWarning, ui::mbOK);
    return;
  }
  if (ui::MessageDlg("Os itens selecionados serão descartados e não aparecerão mais como corte a ser resgatado. "
                     "Confirma Operação?",
                     ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
    return;
  corte::DescartaCortes(DataModule_Library->Database1);
  AbreConsultas();
}

// Lists the ticked items that have stock, checks the client's limits against their value, then
// recovers them into the current order and closes the form. The checks come before any change to
// order items, so a refusal leaves the orders as they were.
void TF_DigitacaoPedidoListaCortesProdutos::btnRecuperarClick(ui::Component*) {
  if (!btnRecuperar->Enabled()) return;
  struct Congela {
    db::Query& q;
    ~Congela() { q.EnableControls(); }
  } congela{Q_Pendentes};
  Q_Pendentes.DisableControls();
  const int atual = Q_Pendentes.RecNo();
  LimpaClausulaIn(19);
  int selecionados = 0;
  double pendente = 0;
  db::Connection& c = DataModule_Library->Database1.Session();
  for (Q_Pendentes.First(); !Q_Pendentes.Eof(); Q_Pendentes.Next()) {
    if (Numero(Q_Pendentes.FieldByName("FLAG").Value()) != 1) continue;
    // Counted before the stock test, so the warning about an empty selection appears just when
    // nothing was ticked, not when the ticked items lack stock.
    ++selecionados;
    if (Numero(Q_Pendentes.FieldByName("DISPONIVEL_PESO").Value()) <= 0 ||
        Numero(Q_Pendentes.FieldByName("DISPONIVEL_CAIXA").Value()) <= 0)
      continue;
    const double item = Numero(Q_Pendentes.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
    InsereClausulaIn(19, TVariant::Float(item));
    // The limits weigh what the recovery will add: the part the stock covers.
    pendente = db::RoundSignificant(pendente + corte::PlanoResgate(c, item).valor);
  }
  if (atual > 0) Q_Pendentes.SetRecNo(atual);
  // The order detail's limits.
  db::Query* m = detalhe_->MainTable;
  // Reopened with the client and company of the current order, so the limit type read below
  // belongs to them.
  detalhe_->Q_Cliente.Close();
  detalhe_->Q_Cliente.ParamByName("CODIGO_ENTIDADE").SetValue(m->FieldByName("CODIGO_ENTIDADE_CLIENTE").Value());
  detalhe_->Q_Cliente.ParamByName("CODIGO_EMPRESA").SetValue(m->FieldByName("CODIGO_EMPRESA").Value());
  detalhe_->Q_Cliente.Open();
  // The calls to recusa have no return after them and rely on Abort to leave the handler;
  // otherwise the recovery would go on after the refusal.
  auto recusa = [this](const char* texto) {
    GetApplication()->MessageBox(texto, ".:: Advertência ::.", ui::MB_OK | ui::MB_ICONEXCLAMATION);
    ui::Abort();
  };
  if (detalhe_->UltrapassouLimiteCredito(pendente, true))
    recusa("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
  // Type 'D' applies the daily limit; any other type, or no client row, applies the limit per
  // order. One of the two is checked, never both, and always after the credit limit.
  const bool porDia = !detalhe_->Q_Cliente.IsEmpty() &&
                      Texto(detalhe_->Q_Cliente.FieldByName("TIPO_LIMITE_PEDIDO").Value()) == "D";
  if (!porDia && detalhe_->UltrapassouLimitePedido(pendente))
    recusa("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
  if (porDia && detalhe_->UltrapassouLimiteDia(pendente))
    recusa("Valor do Pedido Ultrapassou o limite por Dia do Cliente !");
  if (selecionados == 0) {
    ui::MessageDlg("Não há itens selecionados para recuperar!", ui::mtWarning, ui::mbOK);
    return;
  }
  corte::RecuperaCortes(DataModule_Library->Database1, Numero(m->FieldByName("SEQUENCIAL_PEDIDO").Value()));
  // Reopening keeps the parameters already set. The discarded list needs no reload, since a
  // recovery doesn't touch the discard columns.
  Q_Pendentes.Close();
  Q_Pendentes.Open();
  Close();
}
