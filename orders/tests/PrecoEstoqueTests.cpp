// The database functions the item detail prices and shows stock with: the
// price list of a product for an order (a table function), the table price,
// the production and commercial stock over boxes and pallets, the quota still
// available, the average box weight and the item's commission. The same
// statements run on either back-end.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"

namespace {

// 19/12/2026 as a day number, the order's emission date.
constexpr double kHoje = 46375;

// Day numbers written in a statement (46375) as dates both back-ends store.
std::string ComDatas(const std::string& sql) {
  // Matches whole five-digit numbers from 46000 to 46999, so a quantity, key or price in that
  // range must not appear in a statement sent through here. Static, so the pattern is compiled
  // once.
  static const std::regex dia(R"(\b(46\d\d\d)\b)");
  std::string out;
  auto it = std::sregex_iterator(sql.begin(), sql.end(), dia);
  size_t last = 0;
  for (; it != std::sregex_iterator(); ++it) {
    // Copies the text between the previous match and this one, then writes the date in its place:
    // 46374 becomes TO_DATE('18/12/2026', 'DD/MM/YYYY').
    out += sql.substr(last, static_cast<size_t>(it->position(0)) - last);
    out += "TO_DATE('" + db::FormatDateTime("dd/mm/yyyy", std::stod((*it)[1].str())) + "', 'DD/MM/YYYY')";
    last = static_cast<size_t>(it->position(0) + it->length(0));
  }
  // The rest after the last match, which is the whole statement when no number matched.
  return out + sql.substr(last);
}

// Holds a database with two price tables and two products, where product 10 has a price in table 1
// under payment condition 1 and product 11 has none. Lista and Valor turn query results into text
// and numbers that a single comparison can check.
class PrecoEstoque : public ::testing::Test {
protected:
  // Statements with day numbers have to go through here; calling Execute directly would send the
  // bare number.
  void Sql(const std::string& sql) { c->Execute(ComDatas(sql)); }
  void SetUp() override {
    c = database::NewTestDatabase();
    for (const char* sql : {
             "INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, TIPO_PRECO) VALUES (1, 100, 'UN')",
             "INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, TIPO_PRECO) VALUES (2, 200, 'UN')",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, "
             "SEQUENCIAL_LINHA, PESO_LIQUIDO) VALUES (10, '10', 'PICANHA', 100, 5, 10)",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) "
             "VALUES (11, '11', 'SEM PRECO', 101)",
             "INSERT INTO TALVO_VEN.ITEM_PRECO (ID_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
             "SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO, PRECO_MAXIMO) VALUES (1, 1, 1, 10, 12, 11, 20)",
         })
      Sql(sql);
  }
  // The price list's row for product 10 (or the one given) as "column=value" of the columns asked, "no row" without one.
  std::string Lista(const std::vector<std::string>& colunas, double produto = 10, double item = 50,
                    double campanha = 3) {
    std::string sql = "SELECT ";
    // Puts the alias before each name: A and B become "PPL.A, PPL.B". The names go into the
    // statement as they are, so they must be columns the function returns.
    for (size_t i = 0; i < colunas.size(); ++i) sql += (i ? ", PPL." : "PPL.") + colunas[i];
    sql += " FROM TABLE(TALVO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(:T, :P, :E, :C, :CP, :D, :L, :R, :REP, :ESP, "
           ":SEC, :PESO, :QP, :ITEM, :FIFO)) PPL";
    db::Statement st = c->Prepare(sql);
    st.BindAll({{"T", 1},      {"P", produto}, {"E", 1},   {"C", 3},    {"CP", 1},     {"D", kHoje, true},
                {"L", 5},      {"R", 8},       {"REP", 4}, {"ESP", 1},  {"SEC", db::Value()},
                {"PESO", 0},   {"QP", 6},      {"ITEM", item}, {"FIFO", campanha}});
    // Just the first row is read, and no row at all is an answer of its own, different from a row
    // of zeros.
    if (!st.Step()) return "no row";
    std::string out;
    for (int i = 0; i < st.ColumnCount(); ++i) {
      const db::Value v = st.Column(i);
      // Null is spelled out so that it cannot pass for a price of 0.
      out += (i ? " " : "") + colunas[static_cast<size_t>(i)] + "=" + (v.IsNull() ? "null" : db::FormatNumber(v.AsFloat()));
    }
    return out;
  }
  // Null becomes -1, which no price, stock or commission in these tests can be, so it stays apart
  // from a real 0.
  double Valor(const std::string& sql, const db::Params& params = {}) {
    const db::Value v = c->QueryValue(sql, params);
    return v.IsNull() ? -1 : v.AsFloat();
  }
  std::unique_ptr<db::Connection> c;
};

}  // namespace

// Rows are added that compete for one price, and the text shows which one won. Of three releases,
// the general one at 10 loses to the item's own; the item's release at 9.5 ended on 46374, a day
// too early, and the one at 10.5 ends on 46375, which still counts. The result is 10.5 as released
// and minimum price and 2 as negotiated weight, while the table's own minimum stays 11.
TEST_F(PrecoEstoque, ThePriceListGivesEachPriceFromItsOwnRows) {
  // The expected texts list the values in this order, so a column added or moved here changes them
  // all.
  const std::vector<std::string> precos = {"VENDA_LIBERADA", "PRECO_TABELA",  "PRECO_MINIMO",  "PRECO_MINIMO_TABELA",
                                           "PRECO_MAXIMO",   "PRECO_LIBERADO", "PRECO_ACORDO", "PRECO_PROMOCAO",
                                           "PRECO_FIFO",     "PESO_MINIMO_NEGOCIADO"};
  // For agreements, client 3's price of 9 beats the general 9.1, and client 77's price of 1 does
  // not apply. The promotion for region 8 gives 8; the cheaper one at 7 is open to other regions
  // too but ended on 46000. None of these lowers PRECO_MINIMO, which stays 11 there, unlike a
  // release.
  struct Caso {
    const char* nome;
    // Run in order before the check and left in place afterwards, so a case that needs a clean
    // start begins by deleting what the earlier ones added.
    std::vector<std::string> ajuste;
    std::string esperado;
  } casos[] = {
      {"table 12, minimum 11, maximum 20; the planned quantity is the negotiated weight",
       {},
       "VENDA_LIBERADA=1 PRECO_TABELA=12 PRECO_MINIMO=11 PRECO_MINIMO_TABELA=11 PRECO_MAXIMO=20 PRECO_LIBERADO=0 "
       "PRECO_ACORDO=0 PRECO_PROMOCAO=0 PRECO_FIFO=0 PESO_MINIMO_NEGOCIADO=6"},
      {"a release for every order, an expired one, and the item's own, which wins",
       {"INSERT INTO TALVO_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
        "PRECO_LIBERADO, PESO_MINIMO_NEGOCIADO) VALUES (1, 1, 10, 10, 4)",
        "INSERT INTO TALVO_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
        "SEQUENCIAL_ITEM_PEDIDO, PRECO_LIBERADO, DATA_VALIDADE) VALUES (2, 1, 10, 50, 9.5, 46374)",
        "INSERT INTO TALVO_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
        "SEQUENCIAL_ITEM_PEDIDO, PRECO_LIBERADO, PESO_MINIMO_NEGOCIADO, DATA_VALIDADE) VALUES (3, 1, 10, 50, 10.5, 2, "
        "46375)"},
       "VENDA_LIBERADA=1 PRECO_TABELA=12 PRECO_MINIMO=10.5 PRECO_MINIMO_TABELA=11 PRECO_MAXIMO=20 PRECO_LIBERADO=10.5 "
       "PRECO_ACORDO=0 PRECO_PROMOCAO=0 PRECO_FIFO=0 PESO_MINIMO_NEGOCIADO=2"},
      {"the client's agreement before a general one; a promotion of the region; the item's FIFO campaign",
       {"DELETE FROM TALVO_VEN.LIBERACAO_PRECO",
        "INSERT INTO TALVO_VEN.ACORDO_PRECO (ID_ACORDO_PRECO, SEQUENCIAL_PRODUTO, PRECO_ACORDO) VALUES (1, 10, 9.1)",
        "INSERT INTO TALVO_VEN.ACORDO_PRECO (ID_ACORDO_PRECO, CODIGO_CLIENTE, SEQUENCIAL_PRODUTO, PRECO_ACORDO) "
        "VALUES (2, 3, 10, 9)",
        "INSERT INTO TALVO_VEN.ACORDO_PRECO (ID_ACORDO_PRECO, CODIGO_CLIENTE, SEQUENCIAL_PRODUTO, PRECO_ACORDO) "
        "VALUES (3, 77, 10, 1)",
        "INSERT INTO TALVO_VEN.PROMOCAO_PRECO (ID_PROMOCAO_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
        "SEQUENCIAL_REGIAO_VENDA, PRECO_PROMOCAO) VALUES (1, 1, 10, 8, 8)",
        "INSERT INTO TALVO_VEN.PROMOCAO_PRECO (ID_PROMOCAO_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
        "SEQUENCIAL_REGIAO_VENDA, PRECO_PROMOCAO, DATA_FINAL) VALUES (2, 1, 10, NULL, 7, 46000)",
        "INSERT INTO TALVO_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, DESCRICAO) VALUES (3, 'DIANTEIRO')",
        "INSERT INTO TALVO_VEN.CAMPANHA_FIFO_ITEM (ID_CAMPANHA_FIFO_ITEM, ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO, "
        "PRECO_FIFO) VALUES (1, 3, 10, 6.5)"},
       "VENDA_LIBERADA=1 PRECO_TABELA=12 PRECO_MINIMO=11 PRECO_MINIMO_TABELA=11 PRECO_MAXIMO=20 PRECO_LIBERADO=0 "
       "PRECO_ACORDO=9 PRECO_PROMOCAO=8 PRECO_FIFO=6.5 PESO_MINIMO_NEGOCIADO=6"},
      {"a blocked product, no minimum and no maximum stored",
       {"DELETE FROM TALVO_VEN.ACORDO_PRECO", "DELETE FROM TALVO_VEN.PROMOCAO_PRECO",
        "DELETE FROM TALVO_VEN.CAMPANHA_FIFO_ITEM",
        "UPDATE TALVO_VEN.ITEM_PRECO SET BLOQUEADO = 1, PRECO_MINIMO = NULL, PRECO_MAXIMO = NULL"},
       "VENDA_LIBERADA=0 PRECO_TABELA=12 PRECO_MINIMO=12 PRECO_MINIMO_TABELA=12 PRECO_MAXIMO=999999999 "
       "PRECO_LIBERADO=0 PRECO_ACORDO=0 PRECO_PROMOCAO=0 PRECO_FIFO=0 PESO_MINIMO_NEGOCIADO=6"},
      {"a cancelled table prices nothing", {"UPDATE TALVO_VEN.TABELA_PRECO SET CANCELADO = 1 WHERE SEQUENCIAL_TABELA_PRECO = 1"},
       "no row"},
  };
  // In the blocked case the row is still returned, with VENDA_LIBERADA 0. A missing minimum falls
  // back to the table price of 12 and a missing maximum to 999999999, which in effect means no
  // ceiling. A cancelled table, in contrast, returns no row.
  for (const Caso& k : casos) {
    for (const std::string& s : k.ajuste) Sql(s);
    EXPECT_EQ(Lista(precos), k.esperado) << k.nome;
  }
  EXPECT_EQ(Lista({"VENDA_LIBERADA"}, 11), "no row");  // a product the table does not price
}

// Follows the base price through three states: no base table, a base table that does not price the
// product, and one that does. The same second table then shows how the price type decides whether
// the payment condition matters.
TEST_F(PrecoEstoque, TheBaseTableAndTheTablePrice) {
  const std::vector<std::string> base = {"TABELA_PRECO_BASE", "SEQUENCIAL_PRODUTO_BASE", "NUMERO_TABELA_BASE", "PRECO_BASE"};
  // Without a base table, its key and price come back as 0 but product and number as null.
  EXPECT_EQ(Lista(base), "TABELA_PRECO_BASE=0 SEQUENCIAL_PRODUTO_BASE=null NUMERO_TABELA_BASE=null PRECO_BASE=0");
  Sql("UPDATE TALVO_VEN.TABELA_PRECO SET SEQUENCIAL_TABELA_PRECO_BASE = 2 WHERE SEQUENCIAL_TABELA_PRECO = 1");
  // The link alone is enough for number 200 to appear; the product stays null and the price 0
  // until table 2 has a row for product 10.
  EXPECT_EQ(Lista(base), "TABELA_PRECO_BASE=2 SEQUENCIAL_PRODUTO_BASE=null NUMERO_TABELA_BASE=200 PRECO_BASE=0");
  // The price is stored under condition 9 while Lista asks for condition 1. It is found all the
  // same, because table 2 is of type 'UN'.
  Sql("INSERT INTO TALVO_VEN.ITEM_PRECO (ID_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
             "SEQUENCIAL_PRODUTO, PRECO) VALUES (2, 2, 9, 10, 13)");
  EXPECT_EQ(Lista(base), "TABELA_PRECO_BASE=2 SEQUENCIAL_PRODUTO_BASE=10 NUMERO_TABELA_BASE=200 PRECO_BASE=13");

  // A table priced per condition gives only the order condition's price.
  const std::string valor = "SELECT TALVO_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA(:t, 10, 5, :cp, 3, 8) FROM DUAL";
  // Condition 1 is asked and the row of condition 9 answers, as for the base price above.
  EXPECT_DOUBLE_EQ(Valor(valor, {{"t", 2}, {"cp", 1}}), 13);
  // With type 'CO' the same question gives 0 for condition 1, and 13 only for condition 9, the one
  // the price was stored under.
  Sql("UPDATE TALVO_VEN.TABELA_PRECO SET TIPO_PRECO = 'CO' WHERE SEQUENCIAL_TABELA_PRECO = 2");
  EXPECT_DOUBLE_EQ(Valor(valor, {{"t", 2}, {"cp", 1}}), 0);
  EXPECT_DOUBLE_EQ(Valor(valor, {{"t", 2}, {"cp", 9}}), 13);
  // Table 1 is still of type 'UN' and keeps its price of 12, so the change touched table 2 alone.
  EXPECT_DOUBLE_EQ(Valor(valor, {{"t", 1}, {"cp", 1}}), 12);
}

// Boxes of product 10 (material 100) in warehouse 7: chamber 1 on sale, chamber 2 not.
TEST_F(PrecoEstoque, StockCountsTheBoxesOnSaleAndWhatOpenOrdersTake) {
  for (const char* sql : {
           "INSERT INTO TALVO_MAT.CAMARA (ID_CAMARA, DESCRICAO, ID_ALMOXARIFADO, NAO_DISPONIVEL_VENDA) VALUES (1, 'C1', 7, 0)",
           "INSERT INTO TALVO_MAT.CAMARA (ID_CAMARA, DESCRICAO, ID_ALMOXARIFADO, NAO_DISPONIVEL_VENDA) VALUES (2, 'C2', 7, 1)",
           "INSERT INTO TALVO_MAT.ENDERECO_CAMARA (ID_ENDERECO, ID_CAMARA, DESCRICAO) VALUES (1, 1, 'A-01')",
           "INSERT INTO TALVO_MAT.ENDERECO_CAMARA (ID_ENDERECO, ID_CAMARA, DESCRICAO) VALUES (2, 2, 'B-01')",
           "INSERT INTO TALVO_PCP.PALLET (ID_PALLET, SITUACAO, ID_ENDERECO) VALUES (1, 'C', 1)",
           "INSERT INTO TALVO_PCP.PALLET (ID_PALLET, SITUACAO, ID_ENDERECO) VALUES (2, 'I', 2)",
           "INSERT INTO TALVO_PCP.PALLET (ID_PALLET, SITUACAO, ID_ENDERECO) VALUES (3, 'I', 1)",
           "INSERT INTO TALVO_PCP.PALLET (ID_PALLET, SITUACAO, ID_ENDERECO) VALUES (4, 'A', 1)",
           "INSERT INTO TALVO_VEN.ITEM_RESERVA_PALLET (ID_ITEM_RESERVA_PALLET, SEQUENCIAL_ITEM_PEDIDO, ID_PALLET, "
           "QUANTIDADE_RESERVADA) VALUES (1, 99, 3, 1)",
       })
    Sql(sql);
  // The id also serves as box number. The production date is passed as a day number marked as a
  // date, so it does not need ComDatas.
  auto caixa = [&](int id, int pallet, double peso, double producao, int expedido = 0, int cancelado = 0) {
    c->ExecuteWith("INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, ID_PALLET, "
                   "PESO, DATA_PRODUCAO, EXPEDIDO, CANCELADO) VALUES (:id, :id, 10, :p, :peso, :d, :e, :c)",
                   {{"id", id}, {"p", pallet}, {"peso", peso}, {"d", db::Value(producao), true}, {"e", expedido}, {"c", cancelado}});
  };
  // These three are the plain stock: 10 + 11 + 12 = 33 kg in 3 boxes.
  caixa(1, 1, 10, kHoje - 2);
  caixa(2, 1, 11, kHoje - 1);
  caixa(3, 1, 12, kHoje);
  caixa(4, 1, 30, kHoje + 1);     // produced after today: commercial stock only
  caixa(5, 1, 50, kHoje - 1, 1);  // shipped
  caixa(6, 1, 50, kHoje - 1, 0, 1);  // cancelled
  caixa(7, 2, 50, kHoje - 1);     // chamber not on sale
  caixa(8, 3, 50, kHoje - 1);     // pallet reserved
  caixa(9, 4, 50, kHoje - 1);     // pallet being assembled
  caixa(10, 1, 50, kHoje - 1);    // reserved as a box
  Sql("INSERT INTO TALVO_VEN.ITEM_RESERVA_CAIXA (ID_ITEM_RESERVA_CAIXA, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE_ENTRADA) "
             "VALUES (1, 99, 10)");

  // Writes each row as "product:count:weight;" and joins them, so an unexpected extra row breaks
  // the comparison too. One set of values serves both statements, although the commercial one has
  // no :E. The shipping limit DE is kHoje + 3, that is 46378.
  auto saldo = [&](const std::string& sql, double almoxarifado) {
    db::Statement st = c->Prepare(sql);
    st.BindAll({{"E", 1}, {"A", almoxarifado}, {"M", 100}, {"D", kHoje, true}, {"DE", kHoje + 3, true}});
    std::string out;
    while (st.Step())
      out += db::FormatNumber(st.Column(0).AsFloat()) + ":" + db::FormatNumber(st.Column(1).AsFloat()) + ":" +
             db::FormatNumber(st.Column(2).AsFloat()) + ";";
    return out;
  };
  const std::string producao =
      "SELECT S.SEQUENCIAL_PRODUTO, S.QTDE_DISPONIVEL_PRODUCAO, S.PESO_DISPONIVEL_PRODUCAO "
      "FROM TABLE(TALVO_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL(:E, :A, :M, :D, :DE)) S";
  const std::string comercial =
      "SELECT S.SEQUENCIAL_PRODUTO, S.QUANTIDADE_DISPONIVEL, S.PESO_DISPONIVEL "
      "FROM TABLE(TALVO_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_COMERCIAL_DISPONIVEL(:A, :M, :D, :DE)) S";
  EXPECT_EQ(saldo(producao, 7), "10:3:33;");
  // The product keeps its row with zeros when the warehouse holds none of it.
  EXPECT_EQ(saldo(producao, 8), "10:0:0;");  // another warehouse
  // Warehouse 0 does not restrict the search here. Box 4 joins the other three: 33 + 30 = 63 kg in
  // 4 boxes.
  EXPECT_EQ(saldo(comercial, 0), "10:4:63;");

  // Open orders take their reader items for shipments up to the date: 2 units (20 kg) and 5 kg.
  Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO, DATA_EMISSAO, DATA_EMBARQUE) "
             "VALUES (1, 1, 'E', 46370, 46376)");
  // Order 2 ships on 46390, after the limit of 46378, and order 3 below is cancelled; neither
  // takes stock.
  Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO, DATA_EMISSAO, DATA_EMBARQUE) "
             "VALUES (2, 1, 'E', 46370, 46390)");
  Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO, DATA_EMISSAO, DATA_EMBARQUE) "
             "VALUES (3, 1, 'C', 46370, 46376)");
  // The columns are item, order, product, quantity, unit, shipping mode and shipped. Items 1 and 2
  // count; item 3 has mode 'B', item 4 is already shipped, and items 5 and 6 belong to orders 2
  // and 3.
  for (const char* sql : {
           "(1, 1, 10, 2, 'U', 'L', 0)", "(2, 1, 10, 5, 'P', 'L', 0)", "(3, 1, 10, 9, 'U', 'B', 0)",
           "(4, 1, 10, 9, 'U', 'L', 1)", "(5, 2, 10, 9, 'U', 'L', 0)", "(6, 3, 10, 9, 'U', 'L', 0)"})
    Sql(std::string("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                           "SEQUENCIAL_PRODUTO, QUANTIDADE, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO) VALUES ") + sql);
  // Two units at the product's net weight of 10 kg take 2 boxes and 20 kg, and the item sold by
  // weight takes 5 kg but no box: 4 - 2 = 2 and 63 - 20 - 5 = 38.
  EXPECT_EQ(saldo(comercial, 7), "10:2:38;");
  EXPECT_EQ(saldo(producao, 7), "10:3:33;");  // the production stock ignores orders

  // The average weight of the boxes on sale produced up to the date.
  EXPECT_DOUBLE_EQ(Valor("SELECT TALVO_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO(10, 1, :d, 7) FROM DUAL", {{"d", kHoje, true}}), 11);
  // Product 11 has no boxes, so the average is null, which Valor shows as -1, and not 0.
  EXPECT_DOUBLE_EQ(Valor("SELECT TALVO_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO(11, 1, :d, 7) FROM DUAL", {{"d", kHoje, true}}), -1);
}

// The quota of 100 is for region 8 from 46370 to 46380. Both orders are in that region, but only
// the first was issued within the period.
TEST_F(PrecoEstoque, QuotaLeftAndTheItemsCommission) {
  Sql("INSERT INTO TALVO_VEN.COTA_PRODUTO (ID_COTA_PRODUTO, CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, "
             "SEQUENCIAL_REGIAO_VENDA, DATA_INICIAL, DATA_FINAL, QUANTIDADE) VALUES (1, 1, 10, 8, 46370, 46380, 100)");
  Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO, DATA_EMISSAO, "
             "SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE) VALUES (1, 1, 'E', 46371, 8, 4)");
  Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO, DATA_EMISSAO, "
             "SEQUENCIAL_REGIAO_VENDA) VALUES (2, 1, 'E', 46360, 8)");
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, TIPO_UNIDADE_MEDIDA) VALUES (1, 1, 10, 30, 'U')");
  // Order 2 was issued on 46360, so its 40 units must not be taken off the quota.
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, TIPO_UNIDADE_MEDIDA) VALUES (2, 2, 10, 40, 'U')");
  const std::string cota =
      "SELECT TALVO_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA(1, :p, :r, NULL, :d, 0) FROM DUAL";
  EXPECT_DOUBLE_EQ(Valor(cota, {{"p", 10}, {"r", 8}, {"d", kHoje, true}}), 70);   // 100 less the 30 of the period
  EXPECT_DOUBLE_EQ(Valor(cota, {{"p", 10}, {"r", 9}, {"d", kHoje, true}}), 0);    // another region: no quota
  // kHoje + 30 is 46405, past the quota's last day of 46380, and what is left is 0 and not null.
  EXPECT_DOUBLE_EQ(Valor(cota, {{"p", 10}, {"r", 8}, {"d", kHoje + 30, true}}), 0);  // after the period

  // The line's commission for the agent, else the agent's own.
  Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, COMISSAO) VALUES (4, 2.5)");
  const std::string comissao = "SELECT TALVO_VEN.PKG_PEDIDO.COMISSAO(1, 10, 1) FROM DUAL";
  // No commission is stored for the line yet, so representative 4's own 2.5 applies.
  EXPECT_DOUBLE_EQ(Valor(comissao), 2.5);
  Sql("INSERT INTO TALVO_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA_REPRESENTANTE, CODIGO_REPRESENTANTE, SEQUENCIAL_LINHA, "
             "COMISSAO) VALUES (1, 4, 5, 3)");
  EXPECT_DOUBLE_EQ(Valor(comissao), 3);
}
