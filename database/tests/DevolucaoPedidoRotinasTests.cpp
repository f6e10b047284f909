// The routines of a return of goods as the returns wizard and its views call
// them, on either database: the return record and its key, each returned
// product applied once onto the order's item, the refusals that write
// nothing, an order's invoices and a post-dated cheque's open value.
#include <gtest/gtest.h>

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Routines.h"

namespace {

// Gives every test a fresh database, a logged-in user and order 50 with three items, then drives
// the return routines through small helpers. A test first creates a return record with Inclui,
// whose key Atualiza needs to apply a product to the order, and then reads the outcome with Item
// or Conta. The invoice and cheque tests use only the connection and insert rows of their own.
class DevolucaoPedidoRotinas : public ::testing::Test {
protected:
  void SetUp() override {
    c = database::NewTestDatabase();
    // The login matters to the results: the return record is expected to carry this user's name in
    // USUARIO.
    c->CreateUser("DEVOLVE", "pw");
    c->Login("DEVOLVE", "pw");
    // order 50: product 7 twice (items 501, 502), product 8 once (503)
    const struct {
      // Item 502 goes in before 501 so that insertion order and key order differ; a routine that
      // took the first row inserted for product 7 would fail the test that expects 501.
      int item, produto;
    } itens[] = {{502, 7}, {501, 7}, {503, 8}};
    for (const auto& i : itens)
      c->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                     " QUANTIDADE) VALUES (:i, 50, :p, 10)",
                     {{"i", i.item}, {"p", i.produto}});
  }
  // Calls the routine by position, not through SQL. The sixth argument goes in as Null and comes
  // back holding the new record's key, so the vector must keep all six places.
  double Inclui(const db::Value& nota, const db::Value& motivo, const char* tipo, const db::Value& abatimento) {
    std::vector<db::Value> a = {db::Value(50), nota, motivo, db::Value(tipo), abatimento, db::Value()};
    db::FindRoutine("TALVO_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO")->fn(*c, a);
    return a[5].AsFloat();
  }
  // Order 50, reason 3 and kind 'D' are fixed here; a test that needs another reason or kind
  // writes out the block itself.
  void Atualiza(double id, int produto, double desconto, double quantidade) {
    c->ExecuteWith("BEGIN TALVO_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO(:id, 50, 3, :produto, 'D', :desconto,"
                   " :quantidade, NULL); END;",
                   {{"id", id}, {"produto", produto}, {"desconto", desconto}, {"quantidade", quantidade}});
  }
  // Reads an item as "quantity/discount/reason/kind". Unset columns show as 0 or '-', so an item
  // no return has touched reads "0/0/0/-".
  std::string Item(int item) {
    return c->QueryValue("SELECT NVL(QUANTIDADE_DEVOLVIDA, 0) || '/' || NVL(DESCONTO_DEVOLUCAO, 0) || '/' ||"
                         " NVL(CODIGO_MOTIVO_DEVOLUCAO, 0) || '/' || NVL(TIPO_DEVOLUCAO, '-')"
                         " FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :i",
                         {{"i", item}})
        .AsString();
  }
  int64_t Conta(const std::string& tabela) { return c->QueryValue("SELECT COUNT(*) FROM " + tabela).AsInteger(); }
  std::unique_ptr<db::Connection> c;
};

TEST_F(DevolucaoPedidoRotinas, TheReturnRecordGetsANewKeyAndItsOrderInvoiceReasonAndKind) {
  const double primeira = Inclui(db::Value(900), db::Value(3), "Q", db::Value(0));
  const double segunda = Inclui(db::Value(), db::Value(99), "O", db::Value(61));
  EXPECT_GT(primeira, 0);
  EXPECT_NE(primeira, segunda);
  // The author is checked inside the SQL and reduced to 'ok', because the date of the record
  // changes with each run and cannot be compared as text.
  const auto linha = [&](double id) {
    return c->QueryValue("SELECT SEQUENCIAL_PEDIDO_DEVOLVIDO || '/' || NVL(SEQUENCIAL_NOTA_SAIDA, 0) || '/' ||"
                         " CODIGO_MOTIVO_DEVOLUCAO || '/' || TIPO_DEVOLUCAO || '/' || NVL(SEQUENCIAL_PEDIDO_ABATIMENTO, 0)"
                         " || '/' || CASE WHEN UPPER(USUARIO) = 'DEVOLVE' AND DATA IS NOT NULL THEN 'ok' ELSE 'sem autor' END"
                         " FROM TALVO_VEN.DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = :id",
                         {{"id", id}})
        .AsString();
  };
  EXPECT_EQ(linha(primeira), "50/900/3/Q/0/ok") << "abatement order 0 is stored as none";
  EXPECT_EQ(linha(segunda), "50/0/99/O/61/ok") << "a reason without a row is accepted";
}

TEST_F(DevolucaoPedidoRotinas, RequiredArgumentsAreRefusedWithoutARecord) {
  const struct {
    db::Value motivo;
    // A Null reason, a reason of 0 and an empty kind are each refused. A reason of 0 counts as not
    // given, unlike reason 99 above, which has no row and is still accepted.
    const char* tipo;
  } casos[] = {{db::Value(), "D"}, {db::Value(0), "D"}, {db::Value(3), ""}};
  for (const auto& k : casos) {
    std::vector<db::Value> a = {db::Value(50), db::Value(900), k.motivo, db::Value(k.tipo), db::Value(), db::Value()};
    EXPECT_THROW(db::FindRoutine("TALVO_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO")->fn(*c, a), db::DbError) << k.tipo;
  }
  EXPECT_EQ(Conta("TALVO_VEN.DEVOLUCAO_PEDIDO"), 0);
}

TEST_F(DevolucaoPedidoRotinas, EachReturnedProductLandsOnceOnTheOrdersFirstItemAndReturnsAddUp) {
  const double id = Inclui(db::Value(900), db::Value(3), "D", db::Value());
  Atualiza(id, 7, 12.5, 2);
  Atualiza(id, 8, 0, 1.25);
  EXPECT_EQ(Item(501), "2/12.5/3/D") << "the product's first item (lowest key)";
  EXPECT_EQ(Item(502), "0/0/0/-");
  EXPECT_EQ(Item(503), "1.25/0/3/D");
  // the same item twice in one return is refused and changes nothing
  EXPECT_THROW(Atualiza(id, 7, 12.5, 2), db::DbError);
  EXPECT_EQ(Item(501), "2/12.5/3/D");
  // a second return adds to what the first left
  const double outra = Inclui(db::Value(900), db::Value(3), "R", db::Value());
  // Another reason and kind are passed to show which columns add up and which are replaced: 2 + 3
  // = 5 and 12.5 + 1.5 = 14, while reason 3 becomes 4 and kind D becomes R.
  c->ExecuteWith("BEGIN TALVO_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO(:id, 50, 4, 7, 'R', 1.5, 3, NULL); END;",
                 {{"id", outra}});
  EXPECT_EQ(Item(501), "5/14/4/R");
  // 2 + 1.25 + 3 = 6.25; the refused repeat would have made it 8.25, so this also proves that it
  // left no line behind.
  EXPECT_EQ(c->QueryValue("SELECT SUM(QUANTIDADE_DEVOLVIDA) FROM TALVO_VEN.ITEM_DEVOLUCAO_PEDIDO").AsFloat(), 6.25);
}

TEST_F(DevolucaoPedidoRotinas, AnItemThatCannotBeAppliedIsRefusedBeforeAnythingIsWritten) {
  const double id = Inclui(db::Value(900), db::Value(3), "D", db::Value());
  // Each case breaks one thing and keeps the rest valid, so the refusal can come only from that:
  // id + 100 was never issued, and order 50 has no product 9.
  const struct {
    double id;
    int produto;
    double desconto, quantidade;
    const char* porque;
  } casos[] = {{id + 100, 7, 0, 1, "unknown return"},
               {id, 9, 0, 1, "no item of the product"},
               {id, 7, -1, 1, "negative discount"},
               {id, 7, 0, -1, "negative quantity"}};
  for (const auto& k : casos) EXPECT_THROW(Atualiza(k.id, k.produto, k.desconto, k.quantidade), db::DbError) << k.porque;
  EXPECT_EQ(Conta("TALVO_VEN.ITEM_DEVOLUCAO_PEDIDO"), 0);
  EXPECT_EQ(Item(501), "0/0/0/-");
}

TEST_F(DevolucaoPedidoRotinas, AnOrdersInvoicesLeaveOutCancelledAndDeniedOnes) {
  // Order 50 reaches invoice 120 through its own column and 118 through the invoiced-order column.
  // Invoices 119 (situation C) and 121 (R) drop out, and 200 belongs to order 51. Invoice 118 has
  // the later key but the earlier day, so sorting by key would fail; having no series, it prints
  // without a dash.
  const struct {
    int seq, nota;
    const char* serie;
    const char* situacao;
    int pedido, faturado;
    double dia;
  } notas[] = {{1, 120, "1", "I", 50, 0, 45000}, {2, 118, nullptr, "G", 0, 50, 44990},
               {3, 119, "1", "C", 50, 0, 44995}, {4, 121, "1", "R", 50, 0, 45001}, {5, 200, "1", "I", 51, 0, 45000}};
  for (const auto& n : notas)
    c->ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SITUACAO,"
                   " SEQUENCIAL_PEDIDO, SEQUENCIAL_PEDIDO_FATURADO, DATA_EMISSAO) VALUES (:s, 1, :n, :serie, :sit, :p, :f, :d)",
                   {{"s", n.seq},
                    {"n", n.nota},
                    {"serie", n.serie ? db::Value(n.serie) : db::Value()},
                    {"sit", n.situacao},
                    {"p", n.pedido ? db::Value(n.pedido) : db::Value()},
                    {"f", n.faturado ? db::Value(n.faturado) : db::Value()},
                    {"d", n.dia}});
  const auto notasDo = [&](int pedido) {
    const db::Value v = c->QueryValue("SELECT SUBSTR(TALVO_VEN.NOTAS_PEDIDO(:p), 1, 100) FROM DUAL", {{"p", pedido}});
    return v.IsNull() ? std::string("<null>") : v.AsString();
  };
  EXPECT_EQ(notasDo(50), "118, 120-1") << "by issue day, the invoiced order's too";
  EXPECT_EQ(notasDo(52), "<null>");
}

TEST_F(DevolucaoPedidoRotinas, APostDatedChequeOwesItsValueUntilClearedByTheDay) {
  // Cheque 2 is cleared at 45000.6 and asked about at 45000.1, earlier on the same day: it must
  // already owe 0, so whole days are compared. Cheque 3 was returned, not cleared, and still owes
  // its 40.
  const struct {
    int id;
    double valor;
    db::Value baixa, devolucao;
  } cheques[] = {{1, 300.10, db::Value(), db::Value()},
                 {2, 80, db::Value(45000.6), db::Value()},
                 {3, 40, db::Value(), db::Value(45000.0)}};
  for (const auto& k : cheques)
    c->ExecuteWith("INSERT INTO TALVO_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_CLIENTE, VALOR, DATA_BAIXA, DATA_DEVOLUCAO)"
                   " VALUES (:i, 5, :v, :b, :d)",
                   {{"i", k.id}, {"v", k.valor}, {"b", k.baixa}, {"d", k.devolucao}});
  const struct {
    int cheque;
    double dia;
    double aberto;
  } casos[] = {{1, 45000, 300.10}, {2, 44999, 80}, {2, 45000.1, 0}, {3, 45010, 40}};
  for (const auto& k : casos)
    EXPECT_DOUBLE_EQ(c->QueryValue("SELECT TALVO_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(:c, :d) FROM DUAL",
                                   {{"c", k.cheque}, {"d", k.dia}})
                         .AsFloat(),
                     k.aberto)
        << k.cheque << " " << k.dia;
  // Without a day the routine answers for today: 300.10 + 0 + 40 = 340.10.
  EXPECT_DOUBLE_EQ(
      c->QueryValue("SELECT SUM(TALVO_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(SEQUENCIAL_CHEQUE_PRE)) FROM TALVO_FIN.CHEQUE_PRE").AsFloat(),
      340.10)
      << "today: the cleared cheque owes nothing";
  // A cheque that does not exist gives Null, not 0, so a caller can tell it from a paid one.
  EXPECT_TRUE(c->QueryValue("SELECT TALVO_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(9) FROM DUAL").IsNull());
}

}  // namespace
