// The order detail's credit box reads the client's limit, open debit and
// pending orders in its own statement instead of calling TALVO_FIN.PKG_CLIENTE's
// LIMITE_CREDITO, VALOR_DEBITO and PEDIDOS_PENDENTES (it is read before and
// after every item saved). The routine form is kept here as the reference: for
// clients covering the routines' cases both forms give the same row, every
// column alike in value, and the box the same texts. (The routines hand their
// figures over as binary floats, the statement as numbers, whole ones as whole
// numbers, as every NUMBER column reads: the values and texts are the same.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/Schema.h"
#include "orders/U_DigitacaoPedidoDetalheSql.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"

namespace {

// The three figures as the routines give them.
const char* const kFigurasRotinas =
    "          TALVO_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE) VALOR_CREDITO_TOTAL,\n"
    "          TALVO_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE) VALOR_DEBITO_FINANCEIRO,\n"
    "          TALVO_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0) VALOR_DEBITO_PEDIDOS_PENDENTES\n";

// Replaces the text from the line that holds `inicio` up to the end of `fim`.
std::string TrocaTrecho(const std::string& sql, const std::string& inicio, const std::string& fim,
                        const std::string& por) {
  size_t a = sql.find(inicio);
  if (a == std::string::npos) return {};
  const size_t b = sql.find(fim, a);
  if (b == std::string::npos) return {};
  a = sql.rfind('\n', a) + 1;
  return sql.substr(0, a) + por + sql.substr(b + fim.size());
}

// The same number, or else the same value.
bool Igual(const db::Value& a, const db::Value& b) {
  return a.IsNumber() && b.IsNumber() ? a.AsFloat() == b.AsFloat() : a == b;
}

std::string Texto(const db::Value& v) {
  return v.IsNull() ? std::string("<null>")
                    : (v.IsInteger() ? "int " : v.IsFloat() ? "float " : v.IsText() ? "text " : "") + v.AsString();
}

class CreditoRotinas : public ::testing::Test {
protected:
  void SetUp() override {
    c = database::NewTestDatabase();
    c->CreateUser("VENDEDOR", "pw");
    c->Login("VENDEDOR", "pw");
    for (const char* s : {
             "INSERT INTO TALVO_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, CODIGO_SITUACAO, DESCRICAO)"
             " VALUES (1, 1, 'LIBERADO')",
             "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, TOLERANCIA)"
             " VALUES (1, 'VENDA', 12.5)",
             "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (2, 'SEM TOLERANCIA')",
             "INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO,"
             " DESCRICAO) VALUES (1, '28', '28 DIAS')",
             "INSERT INTO TALVO_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES (1, 1, 28)",
             // A kilo product, one sold by units weighing by the kilo, a unit product,
             // one without net weight.
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, PESO_LIQUIDO)"
             " VALUES (1, '1', 'PICANHA', 'KG', 1)",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, UNIDADE_PESO,"
             " PESO_LIQUIDO) VALUES (2, '2', 'CAIXA COSTELA', 'CX', 'KG', 18.35)",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, PESO_LIQUIDO)"
             " VALUES (3, '3', 'BANDEJA', 'UN', 0.5)",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA)"
             " VALUES (4, '4', 'MIUDOS', 'KG')",
         })
      c->Execute(s);
    // 1: no limit, no titles, no orders.
    Cliente(1, db::Value());
    // 2: every kind of title and of pending item, cents that only add up when summed exactly.
    Cliente(2, db::Value(2000.55));
    Titulo(1, 2, db::Value(1000.10), db::Value(300.05));
    Titulo(2, 2, db::Value(0.1), db::Value());
    Titulo(3, 2, db::Value(0.2), db::Value(0));
    Titulo(4, 2, db::Value(), db::Value(10));  // no value: only what was received counts, against
    Titulo(5, 2, db::Value(5000), db::Value(), true);  // settled: out
    Pedido(1, 2, "A");
    Item(1, 1, 1, 0, "P", 10.5, 0, 0, 19.99);                          // kilos ordered
    Item(2, 1, 1, 1, "P", 10.5, 9.875, 0, 19.99);                      // shipped: the weight that left
    Item(3, 1, 1, 1, "P", 10.5, 0, 0, 19.99);                          // shipped without weight: as ordered
    Item(4, 1, 2, 0, "U", 3, 0, 0, 7.333);                             // boxes of a kilo product: by weight
    Item(5, 1, 2, 1, "U", 3, 0, 0, 7.333);                             // shipped, not weighed: boxes by net weight
    Item(6, 1, 2, 1, "U", 3, 54.9, 0, 7.333);                          // shipped and weighed
    Item(7, 1, 3, 0, "U", 7, 0, 0, 1.005);                             // units
    Item(8, 1, 3, 1, "U", 7, 0, 6, 1.005);                             // shipped units: those that left
    Item(9, 1, 3, 1, "U", 7, 0, 0, 1.005);                             // shipped, none counted: as ordered
    Item(10, 1, 4, 0, "U", 2, 0, 0, 3);                                // no net weight
    Item(11, 1, 1, 0, "P", 4, 0, 0, 10, 1);                            // cancelled: out
    Item(12, 1, 1, 0, "P", 4, 0, 0, db::Value());                      // no price
    Item(13, 1, 1, db::Value(), "P", db::Value(), db::Value(), db::Value(), 2.5);  // nothing typed
    Pedido(2, 2, "E");  // being typed, billed and cancelled orders: out
    Item(20, 2, 1, 0, "P", 100, 0, 0, 10);
    Pedido(3, 2, "F");
    Item(30, 3, 1, 0, "P", 100, 0, 0, 10);
    Pedido(4, 2, "C");
    Item(40, 4, 1, 0, "P", 100, 0, 0, 10);
    // 3: owes more than its limit; another client's titles and orders are not its own.
    Cliente(3, db::Value(100));
    Titulo(6, 3, db::Value(99.99), db::Value(0));
    Pedido(5, 3, "A");
    Item(50, 5, 1, 0, "P", 1, 0, 0, 0.02);
    // 4: a limit in the billions, with cents.
    Cliente(4, db::Value(987654321.07));
    Titulo(7, 4, db::Value(123456789.01), db::Value(0.01));
    // 5: an approved order without items.
    Cliente(5, db::Value(0));
    Pedido(6, 5, "A");
  }
  void Cliente(int codigo, const db::Value& limite) {
    c->ExecuteWith("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, SEQUENCIAL_SITUACAO_CLIENTE,"
                   " LIMITE_CREDITO, LIMITE_PEDIDO, BLOQUEIO_LIMITE, UF) VALUES (:c, :n, 1, :l, 500, 1, 'SP')",
                   {{"c", db::Value(codigo)}, {"n", db::Value("CLIENTE " + std::to_string(codigo))}, {"l", limite}});
  }
  void Titulo(int chave, int cliente, const db::Value& valor, const db::Value& baixado, bool baixa = false) {
    c->ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO,"
                   " CODIGO_CLIENTE, VALOR, VALOR_BAIXADO, DATA_BAIXA)"
                   " VALUES (:k, 1, :n, :c, :v, :b, CASE WHEN :baixa = 1 THEN TRUNC(SYSDATE) END)",
                   {{"k", db::Value(chave)}, {"n", db::Value("T" + std::to_string(chave))}, {"c", db::Value(cliente)},
                    {"v", valor}, {"b", baixado}, {"baixa", db::Value(baixa ? 1 : 0)}});
  }
  void Pedido(int chave, int cliente, const char* situacao) {
    c->ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
                   " SITUACAO) VALUES (:p, 1, :p, :c, :s)",
                   {{"p", db::Value(chave)}, {"c", db::Value(cliente)}, {"s", db::Value(situacao)}});
  }
  void Item(int chave, int pedido, int produto, const db::Value& expedido, const char* tipo, const db::Value& quantidade,
            const db::Value& peso, const db::Value& expedida, const db::Value& preco, int cancelado = 0) {
    c->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                   " EXPEDIDO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_PESO, QUANTIDADE_EXPEDIDO, VALOR_UNITARIO,"
                   " CANCELADO) VALUES (:i, :p, :pr, :e, :t, :q, :qp, :qe, :v, :c)",
                   {{"i", db::Value(chave)}, {"p", db::Value(pedido)}, {"pr", db::Value(produto)}, {"e", expedido},
                    {"t", db::Value(tipo)}, {"q", quantidade}, {"qp", peso}, {"qe", expedida}, {"v", preco},
                    {"c", db::Value(cancelado)}});
  }
  db::Params Parametros(int cliente, int categoria) {
    const db::Params vencimentos = {{"data_entrega", c->QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL"), true},
                                    {"sequencial_condicao_pagamento", db::Value(1)},
                                    {"codigo_empresa", db::Value(1)}};
    return {{"CODIGO_CLIENTE", db::Value(cliente)},
            {"vencimentos", c->QueryValue(pedido_detalhe_sql::kVencimentos, vencimentos)},
            {"sequencial_categoria_pedido", db::Value(categoria)}};
  }
  std::unique_ptr<db::Connection> c;
};

}  // namespace

TEST_F(CreditoRotinas, TheCreditBoxReadsTheSameFiguresAsTheRoutines) {
  const std::string novo = pedido_detalhe_sql::kCreditoCliente;
  EXPECT_EQ(novo.find("TALVO_FIN.PKG_CLIENTE."), std::string::npos) << "no routine left in the statement";
  const std::string antigo =
      TrocaTrecho(novo, "VALOR_CREDITO_TOTAL,", "\n            VALOR_DEBITO_PEDIDOS_PENDENTES\n", kFigurasRotinas);
  ASSERT_FALSE(antigo.empty());

  // The box as the detail shows it: every figure with its format.
  db::Database base;
  base.AttachHandle(c.get());
  auto caixa = [&](const std::string& sql, const db::Params& params) {
    db::Query q(&base);
    q.SQL().SetText(sql);
    for (const db::Param& p : params) q.ParamByName(p.name).SetValue(p.value);
    q.Open();
    std::vector<std::string> textos;
    for (int i = 0; i < q.FieldCount(); ++i) {
      db::Field& f = q.Fields(i);
      const std::string simples = f.AsString();
      if (f.IsNumeric()) f.DisplayFormat = "#,###,###,##0.00";
      textos.push_back(f.FieldName() + "=" + simples + " [" + f.DisplayText() + "]");
    }
    return textos;
  };

  int figuras = 0;
  for (int cliente : {1, 2, 3, 4, 5, 99})
    for (int categoria : {1, 2}) {
      SCOPED_TRACE("client " + std::to_string(cliente) + ", category " + std::to_string(categoria));
      const db::Params params = Parametros(cliente, categoria);
      db::Statement a = c->Prepare(antigo), n = c->Prepare(novo);
      a.BindAll(params);
      n.BindAll(params);
      const bool temA = a.Step(), temN = n.Step();
      ASSERT_EQ(temN, temA);
      if (!temA) continue;
      ASSERT_EQ(n.ColumnCount(), a.ColumnCount());
      for (int i = 0; i < a.ColumnCount(); ++i) {
        ASSERT_EQ(n.ColumnName(i), a.ColumnName(i));
        EXPECT_TRUE(Igual(n.Column(i), a.Column(i)))
            << "column " << a.ColumnName(i) << ": " << Texto(n.Column(i)) << " instead of " << Texto(a.Column(i));
      }
      EXPECT_FALSE(a.Step());
      EXPECT_FALSE(n.Step());
      EXPECT_EQ(caixa(novo, params), caixa(antigo, params));
      ++figuras;
    }
  EXPECT_EQ(figuras, 10) << "an unknown client has no row in either form";

  // The sums are the cases': 1000.10 - 300.05 + 0.1 + 0.2 - 10, and each item at its value rounded to cents.
  db::Statement n = c->Prepare(novo);
  n.BindAll(Parametros(2, 1));
  ASSERT_TRUE(n.Step());
  auto coluna = [&](const char* nome) {
    for (int i = 0; i < n.ColumnCount(); ++i)
      if (n.ColumnName(i) == nome) return db::FormatFloat("0.00", n.Column(i).AsFloat());
    return std::string("?");
  };
  EXPECT_EQ(coluna("VALOR_CREDITO_TOTAL"), "2000,55");
  EXPECT_EQ(coluna("VALOR_DEBITO_FINANCEIRO"), "690,35");
  // 209.90 + 197.40 + 209.90 + 403.68 + 403.68 + 402.58 + 7.04 + 6.03 + 7.04 + 0 + 0 + 0
  EXPECT_EQ(coluna("VALOR_DEBITO_PEDIDOS_PENDENTES"), "1847,25");
}
