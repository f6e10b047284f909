// The database's say on closing, cancelling and moving an order.
#include <gtest/gtest.h>

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace {

// Each test gets a fresh database holding order 10 of company 1 with two live items and a
// cancelled one. The tests call the package routines directly through SQL blocks and read the
// tables afterwards, with no screen in between.
class PedidoSituacaoRotinas : public ::testing::Test {
protected:
  void SetUp() override {
    c = database::NewTestDatabase();
    c->CreateUser("VENDEDOR", "pw");
    c->Login("VENDEDOR", "pw");
    c->Execute("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (7, '000107', 'PICANHA')");
    // Reason 1 is the one a move writes on the source order; reason 2 is for cancelling by hand.
    c->Execute("INSERT INTO TALVO_VEN.MOTIVO_CANCELAMENTO (SEQUENCIAL_MOTIVO_CANCELAMENTO, DESCRICAO) VALUES (1, 'MOVIDO')");
    c->Execute("INSERT INTO TALVO_VEN.MOTIVO_CANCELAMENTO (SEQUENCIAL_MOTIVO_CANCELAMENTO, DESCRICAO) VALUES (2, 'DESISTENCIA')");
    // The user is allowed in companies 1 and 2 alone, which is what makes company 3 a refused
    // destination in the move test.
    for (int e : {1, 2})
      c->ExecuteWith("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT USER, :e FROM DUAL",
                     {{"e", db::Value(e)}});
    Pedido(10, 1, "A");
    // The third argument is the price sold and the fourth the minimum: item 100 is 0.50 above its
    // minimum, item 101 one cent below it.
    Item(100, 10, 20.0, 19.5);
    Item(101, 10, 19.99, 20.0);
    Item(102, 10, 5, 1, 1);  // cancelled: neither checked nor moved
  }
  // The number is the key plus 9000, so order 10 reads as 9010 in a message and shows whether the
  // text gives number or key. Closed, printed and shipment 77 are set so that a copy that resets
  // them can be told from one that does not.
  void Pedido(int chave, int empresa, const char* situacao) {
    c->ExecuteWith(
        "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, SITUACAO,"
        " FECHADO, SEQUENCIAL_ROMANEIO, IMPRESSO, VALOR_TOTAL) VALUES (:p, :e, :n, 500, :s, 1, 77, 1, 130.5)",
        {{"p", db::Value(chave)}, {"e", db::Value(empresa)}, {"n", db::Value(chave + 9000)}, {"s", db::Value(situacao)}});
  }
  // Quantity 3 with 2 already shipped: a copied item has to keep the first and drop the second.
  void Item(int chave, int pedido, double valor, double minimo, int cancelado = 0) {
    c->ExecuteWith(
        "INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
        " VALOR_UNITARIO, VALOR_UNITARIO_MINIMO, CANCELADO, QUANTIDADE_EXPEDIDO) VALUES (:i, :p, 7, 3, :v, :m, :c, 2)",
        {{"i", db::Value(chave)}, {"p", db::Value(pedido)}, {"v", db::Value(valor)}, {"m", db::Value(minimo)},
         {"c", db::Value(cancelado)}});
  }
  std::string Validacao(int pedido) {
    // As the closing block asks it.
    db::Params p{{"p", db::Value(pedido)}, {"texto", db::Value()}};
    // The function's result comes back through the second parameter, so p has to be a named
    // variable, and its order matters because the result is read by position.
    c->Execute("BEGIN :texto := TALVO_VEN.PKG_PEDIDO.VALIDAR_PEDIDO(:p); END;", p);
    const db::Value v = p[1].value;
    // Oracle treats an empty string as null, so both count as "no objection" and print as one
    // visible mark.
    return v.IsNull() || v.AsString().empty() ? "<null>" : v.AsString();
  }
  // Gives the database's message, or an empty text when the block ran through. Just DbError is
  // caught; another exception still fails the test.
  std::string Erro(const std::string& bloco, db::Params params) {
    try {
      c->ExecuteWith(bloco, std::move(params));
    } catch (const db::DbError& e) {
      return e.what();
    }
    return "";
  }
  std::string Situacao(int pedido) {
    return c->QueryValue("SELECT SITUACAO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p", {{"p", db::Value(pedido)}})
        .AsString();
  }
  std::unique_ptr<db::Connection> c;
};

// The parameter names are written here in lower case and in the move block in upper case; the
// callers bind them in the same spelling.
const char* kCancelar = "BEGIN talvo_ven.pkg_pedido.cancelar(:sequencial_pedido, :data, :sequencial_motivo); END;";
const char* kMover = "BEGIN TALVO_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA(:SEQUENCIAL_PEDIDO_ORIGEM, :CODIGO_EMPRESA_DESTINO); END;";

}  // namespace

// The cases build on each other in one database: what a case writes is still there for the next,
// so their order must not change. Item 101 sells at 19.99 with a minimum of 20.00; a release at
// 19.995 is still above the price and does not help, while one at 19.99 does. The last case also
// shows precedence: the client is still blocked by then, yet the missing items are reported.
TEST_F(PedidoSituacaoRotinas, ValidationGivesTheFirstReasonAnOrderMayNotCloseOrNull) {
  struct Caso {
    const char* passo;
    const char* sql;
    const char* esperado;
  } casos[] = {
      {"a price one cent under its minimum", "",
       "O produto 000107 do pedido 9010 está abaixo do preço mínimo sem liberação de preço."},
      {"a release above the price does not cover it",
       "INSERT INTO TALVO_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO,"
       " SEQUENCIAL_ITEM_PEDIDO, PRECO_LIBERADO) VALUES (1, 1, 7, 101, 19.995)",
       "O produto 000107 do pedido 9010 está abaixo do preço mínimo sem liberação de preço."},
      {"released at the price sold", "UPDATE TALVO_VEN.LIBERACAO_PRECO SET PRECO_LIBERADO = 19.99", "<null>"},
      {"an unblocked client passes",
       "INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE)"
       " VALUES (1, TO_DATE('01/01/2026', 'DD/MM/YYYY'), 'D', 500)",
       "<null>"},
      {"the newest block row decides",
       "INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE)"
       " VALUES (2, TO_DATE('01/02/2026', 'DD/MM/YYYY'), 'B', 500)",
       "O cliente 500 está bloqueado: o pedido 9010 não pode ser fechado."},
      {"only cancelled items left", "UPDATE TALVO_VEN.ITEM_PEDIDO SET CANCELADO = 1",
       "O pedido 9010 não possui itens."},
  };
  for (const Caso& k : casos) {
    // A case with an empty statement checks the data as it stands.
    if (*k.sql) c->Execute(k.sql);
    EXPECT_EQ(Validacao(10), k.esperado) << k.passo;
  }
  // With no order row there is no number to show, so this message carries the key.
  EXPECT_EQ(Validacao(99), "Pedido 99 não encontrado.");
}

// The refusals come first and share one database, which works because a refused call must leave
// the orders as they were. The same order 11 is then cancelled once its invoice is out of the way.
TEST_F(PedidoSituacaoRotinas, CancellingRefusesWithNothingWrittenAndOtherwiseStoresDateUserAndReason) {
  Pedido(11, 1, "A");
  // Situation 'N' is a live invoice here; it is what blocks order 11 until it turns to 'C' below.
  c->Execute("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, SITUACAO) VALUES (1, 1, 11, 'N')");
  Pedido(12, 1, "C");
  struct Caso {
    int pedido, motivo;
    const char* erro;
  } casos[] = {
      {99, 2, "Pedido 99 não encontrado."},
      {12, 2, "O pedido 9012 já está cancelado."},
      {10, 5, "Motivo de cancelamento 5 não cadastrado."},
      {10, 0, "Motivo de cancelamento 0 não cadastrado."},
      {11, 2, "O pedido 9011 possui nota fiscal não cancelada."},
  };
  for (const Caso& k : casos) {
    // The date is null in the refused calls, and the expected messages show that the other checks
    // answer regardless of it.
    const std::string erro =
        Erro(kCancelar, {{"sequencial_pedido", db::Value(k.pedido)}, {"data", db::Value()}, {"sequencial_motivo", db::Value(k.motivo)}});
    EXPECT_NE(erro.find(k.erro), std::string::npos) << erro;
    // ORA-20001 lies in the range Oracle leaves to applications, so this tells a refusal raised by
    // the package from a failure of the engine.
    EXPECT_NE(erro.find("ORA-20001"), std::string::npos) << erro;
  }
  // Orders 10 and 11 were both refused above and must still be approved.
  EXPECT_EQ(Situacao(10), "A");
  EXPECT_EQ(Situacao(11), "A");

  c->Execute("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'C'");
  // The date travels as a day number marked as a date: 46000 is 09/12/2025 and the half day is
  // 12:00, so the check below also proves that the time of day is kept.
  db::Params p{{"sequencial_pedido", db::Value(11)}, {"data", db::Value(46000.5), true}, {"sequencial_motivo", db::Value(2)}};
  c->Execute(kCancelar, p);
  auto st = c->Prepare(
      "SELECT SITUACAO, TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI'), USUARIO_CANCELAMENTO, SEQUENCIAL_MOTIVO_CANCELAMENTO"
      " FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 11");
  // Stops the test when the row is missing, since the columns below can only be read on a row.
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.Column(0).AsString(), "C");
  EXPECT_EQ(st.Column(1).AsString(), "09/12/2025 12:00");
  EXPECT_EQ(st.Column(2).AsString(), c->QueryValue("SELECT USER FROM DUAL").AsString());
  EXPECT_EQ(st.Column(3).AsInteger(), 2);
}

// Refused moves are tried first and must leave no copy behind; then order 10 moves to company 2
// and both sides are checked, the copy as a fresh open order and the source as cancelled but
// complete.
TEST_F(PedidoSituacaoRotinas, MovingCopiesTheOrderAndItsLiveItemsIntoThePermittedCompanyAndCancelsTheSource) {
  Pedido(13, 1, "F");
  // Company 3 exists but has no EMPRESA_USUARIO row for the user, so its refusal comes from the
  // permission and not from an unknown company.
  c->Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'SEM PERMISSAO')");
  struct Caso {
    int pedido;
    // Held as a database value and not an int so that one case can pass null, which gets the same
    // answer as moving to the order's own company.
    db::Value destino;
    const char* erro;
  } casos[] = {
      {99, 2, "Pedido 99 não encontrado."},
      {13, 2, "O pedido 9013 está faturado e não pode ser movido."},
      {10, 1, "Informe uma empresa de destino diferente da empresa do pedido."},
      {10, db::Value(), "Informe uma empresa de destino diferente da empresa do pedido."},
      {10, 3, "Empresa 3 não permitida para o usuário."},
  };
  for (const Caso& k : casos) {
    const std::string erro =
        Erro(kMover, {{"SEQUENCIAL_PEDIDO_ORIGEM", db::Value(k.pedido)}, {"CODIGO_EMPRESA_DESTINO", k.destino}});
    EXPECT_NE(erro.find(k.erro), std::string::npos) << erro;
  }
  // Orders 10 and 13 and nothing else: a half-made copy from a refused move would show up here.
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO").AsInteger(), 2);

  EXPECT_EQ(Erro(kMover, {{"SEQUENCIAL_PEDIDO_ORIGEM", db::Value(10)}, {"CODIGO_EMPRESA_DESTINO", db::Value(2)}}), "");
  EXPECT_EQ(Situacao(10), "C");
  // The move picks the cancelling reason by itself; the caller passes none.
  EXPECT_EQ(c->QueryValue("SELECT SEQUENCIAL_MOTIVO_CANCELAMENTO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10").AsInteger(), 1);
  // Company 2 had no orders before the move, so the company alone identifies the copy.
  auto st = c->Prepare(
      "SELECT SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SITUACAO, FECHADO, SEQUENCIAL_ROMANEIO, IMPRESSO, CODIGO_CLIENTE, VALOR_TOTAL"
      " FROM TALVO_VEN.PEDIDO WHERE CODIGO_EMPRESA = 2");
  ASSERT_TRUE(st.Step());
  const db::Value novo = st.Column(0);
  // The copy is numbered after its own new key and does not take over 9010.
  EXPECT_EQ(st.Column(1).AsInteger(), novo.AsInteger());
  EXPECT_EQ(st.Column(2).AsString(), "A");
  // Closing, shipment and print mark belong to the source and start over: closed 1 becomes 0,
  // shipment 77 becomes null, printed 1 becomes 0. Client and total are carried over.
  EXPECT_EQ(st.Column(3).AsInteger(), 0);
  EXPECT_TRUE(st.Column(4).IsNull());
  EXPECT_EQ(st.Column(5).AsInteger(), 0);
  EXPECT_EQ(st.Column(6).AsInteger(), 500);
  EXPECT_DOUBLE_EQ(st.Column(7).AsFloat(), 130.5);
  // A second row would mean the order was copied twice.
  EXPECT_FALSE(st.Step());
  auto itens = c->Prepare(
      "SELECT VALOR_UNITARIO, QUANTIDADE, QUANTIDADE_EXPEDIDO FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :p"
      " ORDER BY SEQUENCIAL_ITEM_PEDIDO");
  itens.Bind("p", novo);
  std::vector<double> valores;
  while (itens.Step()) {
    valores.push_back(itens.Column(0).AsFloat());
    EXPECT_DOUBLE_EQ(itens.Column(1).AsFloat(), 3);
    // The source items have 2 shipped; a copy starts with nothing shipped.
    EXPECT_TRUE(itens.Column(2).IsNull());
  }
  // Items 100 and 101 in their old order. Item 102, at 5.00, is absent because it was cancelled.
  EXPECT_EQ(valores, (std::vector<double>{20.0, 19.99}));
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 10").AsInteger(), 3)
      << "the source keeps its items";
}

// An approved network order: one order per store column with a quantity, only the live items;
// a pending one waits; undone unless a store order is invoiced.
TEST_F(PedidoSituacaoRotinas, NetworkOrdersAreGeneratedPerStoreAndUndone) {
  // Order 10 is approved by SetUp, so it is set back to 'E' here to see that generation waits for
  // approval.
  c->Execute("UPDATE TALVO_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1, SITUACAO = 'E' WHERE SEQUENCIAL_PEDIDO = 10");
  // Item 100 sends 2 to store 501 and 3 to store 502. Item 101 sends 1 to 501 and names 502
  // without a quantity, and the cancelled item 102 asks 5 for 501.
  c->Execute("INSERT INTO TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
             "CODIGO_CLIENTE_1, QUANTIDADE_1, CODIGO_CLIENTE_2, QUANTIDADE_2) VALUES (TALVO_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, 100, 10, 501, 2, 502, 3)");
  c->Execute("INSERT INTO TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
             "CODIGO_CLIENTE_1, QUANTIDADE_1, CODIGO_CLIENTE_2) VALUES (TALVO_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, 101, 10, 501, 1, 502)");
  c->Execute("INSERT INTO TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
             "CODIGO_CLIENTE_1, QUANTIDADE_1) VALUES (TALVO_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, 102, 10, 501, 5)");
  // Generated orders are recognised by the source key they carry.
  auto gerados = [&] {
    return c->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 10").AsInteger();
  };
  c->Execute("BEGIN TALVO_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE(10); END;");
  EXPECT_EQ(gerados(), 0) << "a pending order waits";
  c->Execute("UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 10");
  c->Execute("BEGIN TALVO_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE(10); END;");
  // One order for store 501 and one for 502, although store 501 appears in three distribution
  // rows.
  EXPECT_EQ(gerados(), 2);
  // 2 from item 100 plus 1 from item 101; with the cancelled item it would be 8.
  EXPECT_EQ(c->QueryValue("SELECT SUM(I.QUANTIDADE) FROM TALVO_VEN.ITEM_PEDIDO I JOIN TALVO_VEN.PEDIDO P"
                          " ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO WHERE P.SEQUENCIAL_PEDIDO_ORIGEM = 10"
                          " AND P.CODIGO_CLIENTE = 501")
                .AsFloat(),
            3)
      << "the cancelled item is not distributed";
  // Once distributed, the source order itself ends up cancelled.
  EXPECT_EQ(c->QueryValue("SELECT SITUACAO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10").AsString(), "C");
  // One invoiced store order is enough to refuse the whole undo, and the count afterwards shows
  // that the other order was not removed either.
  c->Execute("UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'F' WHERE CODIGO_CLIENTE = 502 AND SEQUENCIAL_PEDIDO_ORIGEM = 10");
  EXPECT_THROW(c->Execute("BEGIN TALVO_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE(10); END;"), db::DbError);
  EXPECT_EQ(gerados(), 2);
  c->Execute("UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO_ORIGEM = 10");
  c->Execute("BEGIN TALVO_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE(10); END;");
  EXPECT_EQ(gerados(), 0);
  // Order 10 was the only order at the start, so an item of another order could only be a leftover
  // of the store orders.
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO <> 10").AsInteger(), 0);
}

// The store orders' items take their keys from the item sequence, one each,
// in the order of the source items, and keep the copied columns.
TEST_F(PedidoSituacaoRotinas, NetworkOrderItemsTakeTheirKeysFromTheItemSequenceInItemOrder) {
  c->Execute("UPDATE TALVO_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1 WHERE SEQUENCIAL_PEDIDO = 10");
  // Item 101 is distributed before item 100 on purpose: the keys checked below follow the items,
  // so they cannot come from the order of these rows.
  c->Execute("INSERT INTO TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
             "CODIGO_CLIENTE_1, QUANTIDADE_1) VALUES (TALVO_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, 101, 10, 501, 4)");
  c->Execute("INSERT INTO TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
             "CODIGO_CLIENTE_1, QUANTIDADE_1) VALUES (TALVO_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, 100, 10, 501, 2)");
  // Reading NEXTVAL uses up a value, so the first generated item must get antes + 1.
  const int64_t antes = c->QueryValue("SELECT TALVO_VEN.SQ_ITEM_PEDIDO.NEXTVAL FROM DUAL").AsInteger();
  c->Execute("BEGIN TALVO_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE(10); END;");
  auto st = c->Prepare("SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.QUANTIDADE, I.VALOR_UNITARIO, I.QUANTIDADE_EXPEDIDO"
                       "  FROM TALVO_VEN.ITEM_PEDIDO I JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO"
                       " WHERE P.SEQUENCIAL_PEDIDO_ORIGEM = 10 ORDER BY I.SEQUENCIAL_ITEM_PEDIDO");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.Column(0).AsInteger(), antes + 1);
  EXPECT_EQ(st.Column(1).AsFloat(), 2) << "item 100 first";
  EXPECT_EQ(st.Column(2).AsFloat(), 20.0);
  EXPECT_TRUE(st.Column(3).IsNull());
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.Column(0).AsInteger(), antes + 2);
  EXPECT_EQ(st.Column(1).AsFloat(), 4);
  EXPECT_EQ(st.Column(2).AsFloat(), 19.99);
  EXPECT_FALSE(st.Step());
  // Two items, two keys: the next value is antes + 3 only if generation took exactly one value per
  // item.
  EXPECT_EQ(c->QueryValue("SELECT TALVO_VEN.SQ_ITEM_PEDIDO.NEXTVAL FROM DUAL").AsInteger(), antes + 3);
}
