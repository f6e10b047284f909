// TALVO_VEN.PKG_TABELA_PRECO: the price list of one product for one order
// (PPL_TABELA_PRECO, a table function of one row) and the table price of a
// product (VALOR_UNITARIO_TABELA). The rules are in README.md, "Item detail".
#include "database/packages/Packages.h"
#include "database/packages/PrecoEstoque.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

// The product's price row in a table: the row of the order's payment
// condition; in a table not priced per condition ("CO"), else its first row.
#define TALVO_LINHA_PRECO_DE(tabela, produto)                                                          \
  "(SELECT I.ID_ITEM_PRECO FROM TALVO_VEN.ITEM_PRECO I\n"                                             \
  "   WHERE I.SEQUENCIAL_TABELA_PRECO = " tabela " AND I.SEQUENCIAL_PRODUTO = " produto "\n"           \
  "     AND (NVL(T.TIPO_PRECO, '-') <> 'CO' OR I.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQ_CONDICAO_PAGAMENTO)\n" \
  "   ORDER BY CASE WHEN I.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQ_CONDICAO_PAGAMENTO THEN 0 ELSE 1 END,\n" \
  "            I.ID_ITEM_PRECO LIMIT 1)"
#define TALVO_LINHA_PRECO(tabela) TALVO_LINHA_PRECO_DE(tabela, ":SEQ_PRODUTO")

// The price released for the product in table T: one for the item first, the newest first.
#define TALVO_LIBERACAO_PRECO_DE(produto, item)                                                          \
  "(SELECT LP.ID_LIBERACAO_PRECO FROM TALVO_VEN.LIBERACAO_PRECO LP\n"                                    \
  "  WHERE LP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"                                     \
  "    AND LP.SEQUENCIAL_PRODUTO = " produto "\n"                                                         \
  "    AND (LP.SEQUENCIAL_ITEM_PEDIDO IS NULL OR LP.SEQUENCIAL_ITEM_PEDIDO = " item ")\n"                  \
  "    AND (LP.DATA_VALIDADE IS NULL OR LP.DATA_VALIDADE >= TRUNC(:DATA))\n"                              \
  "    AND (LP.CODIGO_EMPRESA IS NULL OR LP.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"                          \
  "    AND (LP.CODIGO_CLIENTE IS NULL OR LP.CODIGO_CLIENTE = :CODIGO_CLIENTE)\n"                          \
  "    AND (LP.CODIGO_REPRESENTANTE IS NULL OR LP.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)\n"        \
  "    AND (LP.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL\n"                                                   \
  "         OR LP.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQ_CONDICAO_PAGAMENTO)\n"                             \
  "    AND (LP.DATA_VENCIMENTO IS NULL OR TRUNC(:DATA) BETWEEN LP.DATA_VENCIMENTO\n"                      \
  "         AND NVL(LP.DATA_VENCIMENTO_FINAL, LP.DATA_VENCIMENTO))\n"                                     \
  "  ORDER BY CASE WHEN LP.SEQUENCIAL_ITEM_PEDIDO IS NULL THEN 1 ELSE 0 END,\n"                          \
  "           LP.ID_LIBERACAO_PRECO DESC LIMIT 1)"

// The one minimum-price rule: the price row's minimum, else its price (a price per product first).
#define TALVO_PRECO_MINIMO_TABELA "NVL(NVL(IP.PRECO_MINIMO, NVL(ITP.PRECO, IP.PRECO)), 0)"
// The minimum an item may be sold at: the released price, else the table's minimum.
#define TALVO_PRECO_MINIMO                                                                               \
  "CASE WHEN NVL(L.PRECO_LIBERADO, 0) > 0 THEN L.PRECO_LIBERADO\n"                                       \
  "            ELSE " TALVO_PRECO_MINIMO_TABELA " END"

}  // namespace

const std::vector<std::string>& ArgumentosPplTabelaPreco() {
  static const std::vector<std::string> a = {
      "SEQ_TABELA_PRECO",        "SEQ_PRODUTO",          "CODIGO_EMPRESA",       "CODIGO_CLIENTE",
      "SEQ_CONDICAO_PAGAMENTO",  "DATA",                 "SEQUENCIAL_LINHA",     "SEQUENCIAL_REGIAO_VENDA",
      "CODIGO_REPRESENTANTE",    "SEQ_ESPECIE_COBRANCA", "ID_SECAO_COMERCIAL",   "PESO",
      "QUANTIDADE_PREVISTA",     "SEQUENCIAL_ITEM_PEDIDO", "ID_CAMPANHA_FIFO"};
  return a;
}

const std::vector<std::string>& ColunasPplTabelaPreco() {
  static const std::vector<std::string> c = {
      "VENDA_LIBERADA", "PRECO_FIFO",     "PRECO_TABELA",   "PRECO_MINIMO_TABELA",   "PRECO_MINIMO",
      "PRECO_LIBERADO", "PRECO_ACORDO",   "PRECO_PROMOCAO", "PRECO_MAXIMO",          "PESO_MINIMO_NEGOCIADO",
      "TABELA_PRECO_BASE", "SEQUENCIAL_PRODUTO_BASE", "NUMERO_TABELA_BASE", "PRECO_BASE"};
  return c;
}

const char* SqlPplTabelaPreco() {
  return "SELECT CASE WHEN NVL(IP.BLOQUEADO, 0) = 0 AND NVL(ITP.PRECO, IP.PRECO) > 0 THEN 1 ELSE 0 END VENDA_LIBERADA,\n"
         "       NVL((SELECT MAX(IC.PRECO_FIFO) FROM TALVO_VEN.CAMPANHA_FIFO_ITEM IC\n"
         "              JOIN TALVO_VEN.CAMPANHA_FIFO C ON C.ID_CAMPANHA_FIFO = IC.ID_CAMPANHA_FIFO\n"
         "             WHERE IC.ID_CAMPANHA_FIFO = :ID_CAMPANHA_FIFO AND IC.SEQUENCIAL_PRODUTO = :SEQ_PRODUTO\n"
         "               AND (C.DATA_VIGENCIA_INICIAL IS NULL OR C.DATA_VIGENCIA_INICIAL <= :DATA)\n"
         "               AND (C.DATA_VIGENCIA_FINAL IS NULL OR C.DATA_VIGENCIA_FINAL >= TRUNC(:DATA))), 0) PRECO_FIFO,\n"
         "       NVL(NVL(ITP.PRECO, IP.PRECO), 0) PRECO_TABELA,\n"
         "       " TALVO_PRECO_MINIMO_TABELA " PRECO_MINIMO_TABELA,\n"
         "       " TALVO_PRECO_MINIMO " PRECO_MINIMO,\n"
         "       NVL(L.PRECO_LIBERADO, 0) PRECO_LIBERADO,\n"
         "       NVL((SELECT A.PRECO_ACORDO FROM TALVO_VEN.ACORDO_PRECO A\n"
         "             WHERE A.SEQUENCIAL_PRODUTO = :SEQ_PRODUTO\n"
         "               AND (A.CODIGO_EMPRESA IS NULL OR A.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
         "               AND (A.CODIGO_CLIENTE IS NULL OR A.CODIGO_CLIENTE = :CODIGO_CLIENTE)\n"
         "               AND (A.CODIGO_REPRESENTANTE IS NULL OR A.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)\n"
         "               AND (A.ID_SECAO_COMERCIAL IS NULL OR A.ID_SECAO_COMERCIAL = :ID_SECAO_COMERCIAL)\n"
         "               AND (A.DATA_INICIAL IS NULL OR A.DATA_INICIAL <= :DATA)\n"
         "               AND (A.DATA_FINAL IS NULL OR A.DATA_FINAL >= TRUNC(:DATA))\n"
         "             ORDER BY CASE WHEN A.CODIGO_CLIENTE IS NULL THEN 1 ELSE 0 END, A.ID_ACORDO_PRECO LIMIT 1), 0)\n"
         "         PRECO_ACORDO,\n"
         "       NVL((SELECT PR.PRECO_PROMOCAO FROM TALVO_VEN.PROMOCAO_PRECO PR\n"
         "             WHERE PR.SEQUENCIAL_TABELA_PRECO = X.SEQUENCIAL_TABELA_PRECO\n"
         "               AND PR.SEQUENCIAL_PRODUTO = :SEQ_PRODUTO\n"
         "               AND (PR.SEQUENCIAL_REGIAO_VENDA IS NULL OR PR.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA)\n"
         "               AND (PR.DATA_INICIAL IS NULL OR PR.DATA_INICIAL <= :DATA)\n"
         "               AND (PR.DATA_FINAL IS NULL OR PR.DATA_FINAL >= TRUNC(:DATA))\n"
         "             ORDER BY CASE WHEN PR.SEQUENCIAL_REGIAO_VENDA IS NULL THEN 1 ELSE 0 END, PR.ID_PROMOCAO_PRECO\n"
         "             LIMIT 1), 0) PRECO_PROMOCAO,\n"
         "       NVL(IP.PRECO_MAXIMO, 999999999) PRECO_MAXIMO,\n"
         "       NVL(L.PESO_MINIMO_NEGOCIADO, NVL(:QUANTIDADE_PREVISTA, 0)) PESO_MINIMO_NEGOCIADO,\n"
         "       NVL(X.SEQUENCIAL_TABELA_PRECO_BASE, 0) TABELA_PRECO_BASE,\n"
         "       (SELECT MIN(B.SEQUENCIAL_PRODUTO) FROM TALVO_VEN.ITEM_PRECO B\n"
         "         WHERE B.SEQUENCIAL_TABELA_PRECO = X.SEQUENCIAL_TABELA_PRECO_BASE\n"
         "           AND B.SEQUENCIAL_PRODUTO = :SEQ_PRODUTO) SEQUENCIAL_PRODUTO_BASE,\n"
         "       (SELECT TB.NUMERO_TABELA FROM TALVO_VEN.TABELA_PRECO TB\n"
         "         WHERE TB.SEQUENCIAL_TABELA_PRECO = X.SEQUENCIAL_TABELA_PRECO_BASE) NUMERO_TABELA_BASE,\n"
         "       NVL((SELECT B.PRECO FROM TALVO_VEN.ITEM_PRECO B\n"
         "             WHERE B.SEQUENCIAL_TABELA_PRECO = X.SEQUENCIAL_TABELA_PRECO_BASE\n"
         "               AND B.SEQUENCIAL_PRODUTO = :SEQ_PRODUTO\n"
         "             ORDER BY CASE WHEN B.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQ_CONDICAO_PAGAMENTO THEN 0 ELSE 1 END,\n"
         "                      B.ID_ITEM_PRECO LIMIT 1), 0) PRECO_BASE\n"
         "  FROM (SELECT T.SEQUENCIAL_TABELA_PRECO, T.TIPO_PRECO, T.SEQUENCIAL_TABELA_PRECO_BASE,\n"
         "               " TALVO_LINHA_PRECO("T.SEQUENCIAL_TABELA_PRECO") " ID_ITEM_PRECO,\n"
         "               " TALVO_LIBERACAO_PRECO_DE(":SEQ_PRODUTO", ":SEQUENCIAL_ITEM_PEDIDO") " ID_LIBERACAO_PRECO\n"
         "          FROM TALVO_VEN.TABELA_PRECO T\n"
         "         WHERE T.SEQUENCIAL_TABELA_PRECO = :SEQ_TABELA_PRECO AND NVL(T.CANCELADO, 0) = 0) X\n"
         "  LEFT JOIN TALVO_VEN.ITEM_PRECO IP ON IP.ID_ITEM_PRECO = X.ID_ITEM_PRECO\n"
         "  LEFT JOIN TALVO_VEN.ITEM_TABELA_PRECO ITP ON ITP.SEQUENCIAL_TABELA_PRECO = X.SEQUENCIAL_TABELA_PRECO\n"
         "        AND ITP.SEQUENCIAL_PRODUTO = :SEQ_PRODUTO AND NVL(X.TIPO_PRECO, '-') <> 'CO'\n"
         "  LEFT JOIN TALVO_VEN.LIBERACAO_PRECO L ON L.ID_LIBERACAO_PRECO = X.ID_LIBERACAO_PRECO\n"
         " WHERE IP.ID_ITEM_PRECO IS NOT NULL OR ITP.SEQUENCIAL_PRODUTO IS NOT NULL";
}

const std::vector<std::string>& ArgumentosPrecosMinimosPedido() {
  static const std::vector<std::string> a = {"SEQUENCIAL_PEDIDO",      "SEQ_TABELA_PRECO", "CODIGO_EMPRESA",
                                             "CODIGO_CLIENTE",         "SEQ_CONDICAO_PAGAMENTO", "DATA",
                                             "CODIGO_REPRESENTANTE"};
  return a;
}

const std::vector<std::string>& ColunasPrecosMinimosPedido() {
  static const std::vector<std::string> c = {"ITEM", "PRECO_MINIMO"};
  return c;
}

const char* SqlPrecosMinimosPedido() {
  return "SELECT X.SEQUENCIAL_ITEM_PEDIDO ITEM, " TALVO_PRECO_MINIMO " PRECO_MINIMO\n"
         "  FROM (SELECT IT.SEQUENCIAL_ITEM_PEDIDO, IT.SEQUENCIAL_PRODUTO, T.SEQUENCIAL_TABELA_PRECO, T.TIPO_PRECO,\n"
         "               " TALVO_LINHA_PRECO_DE("T.SEQUENCIAL_TABELA_PRECO", "IT.SEQUENCIAL_PRODUTO") " ID_ITEM_PRECO,\n"
         "               " TALVO_LIBERACAO_PRECO_DE("IT.SEQUENCIAL_PRODUTO", "IT.SEQUENCIAL_ITEM_PEDIDO")
         " ID_LIBERACAO_PRECO\n"
         "          FROM TALVO_VEN.ITEM_PEDIDO IT\n"
         "          JOIN TALVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO =\n"
         "               CASE WHEN NVL(IT.SEQUENCIAL_TABELA_PRECO, 0) > 0 THEN IT.SEQUENCIAL_TABELA_PRECO\n"
         "                    ELSE :SEQ_TABELA_PRECO END\n"
         "           AND NVL(T.CANCELADO, 0) = 0\n"
         "         WHERE IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) X\n"
         "  LEFT JOIN TALVO_VEN.ITEM_PRECO IP ON IP.ID_ITEM_PRECO = X.ID_ITEM_PRECO\n"
         "  LEFT JOIN TALVO_VEN.ITEM_TABELA_PRECO ITP ON ITP.SEQUENCIAL_TABELA_PRECO = X.SEQUENCIAL_TABELA_PRECO\n"
         "        AND ITP.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO AND NVL(X.TIPO_PRECO, '-') <> 'CO'\n"
         "  LEFT JOIN TALVO_VEN.LIBERACAO_PRECO L ON L.ID_LIBERACAO_PRECO = X.ID_LIBERACAO_PRECO\n"
         " WHERE IP.ID_ITEM_PRECO IS NOT NULL OR ITP.SEQUENCIAL_PRODUTO IS NOT NULL";
}

const char* SqlPrecoMinimo() {
  return "SELECT " TALVO_PRECO_MINIMO_TABELA "\n"
         "  FROM TALVO_VEN.TABELA_PRECO T\n"
         "  LEFT JOIN TALVO_VEN.ITEM_PRECO IP ON IP.ID_ITEM_PRECO = " TALVO_LINHA_PRECO("T.SEQUENCIAL_TABELA_PRECO") "\n"
         "  LEFT JOIN TALVO_VEN.ITEM_TABELA_PRECO ITP ON ITP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
         "        AND ITP.SEQUENCIAL_PRODUTO = :SEQ_PRODUTO AND NVL(T.TIPO_PRECO, '-') <> 'CO'\n"
         " WHERE T.SEQUENCIAL_TABELA_PRECO = :SEQ_TABELA_PRECO AND NVL(T.CANCELADO, 0) = 0";
}

const char* SqlValorUnitarioTabela() {
  return "SELECT NVL(NVL(ITP.PRECO, IP.PRECO), 0)\n"
         "  FROM TALVO_VEN.TABELA_PRECO T\n"
         "  LEFT JOIN TALVO_VEN.ITEM_PRECO IP ON IP.ID_ITEM_PRECO =\n"
         "       (SELECT I.ID_ITEM_PRECO FROM TALVO_VEN.ITEM_PRECO I\n"
         "         WHERE I.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND I.SEQUENCIAL_PRODUTO = :produto\n"
         "           AND (NVL(T.TIPO_PRECO, '-') <> 'CO' OR I.SEQUENCIAL_CONDICAO_PAGAMENTO = :condicao)\n"
         "         ORDER BY CASE WHEN I.SEQUENCIAL_CONDICAO_PAGAMENTO = :condicao THEN 0 ELSE 1 END,\n"
         "                  I.ID_ITEM_PRECO LIMIT 1)\n"
         "  LEFT JOIN TALVO_VEN.ITEM_TABELA_PRECO ITP ON ITP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
         "        AND ITP.SEQUENCIAL_PRODUTO = :produto AND NVL(T.TIPO_PRECO, '-') <> 'CO'\n"
         " WHERE T.SEQUENCIAL_TABELA_PRECO = :tabela AND NVL(T.CANCELADO, 0) = 0";
}

db::TableRows LinhasDaConsulta(db::Connection& c, const std::string& sql, const std::vector<std::string>& nomes,
                               const std::vector<db::Value>& valores, size_t colunas) {
  db::Params p;
  for (size_t i = 0; i < nomes.size(); ++i) p.push_back({nomes[i], i < valores.size() ? valores[i] : db::Value()});
  db::Statement st = c.Prepare(sql);
  st.BindAll(p);
  db::TableRows linhas;
  while (st.Step()) {
    std::vector<db::Value> linha;
    for (size_t k = 0; k < colunas; ++k) linha.push_back(st.Column(static_cast<int>(k)));
    linhas.push_back(std::move(linha));
  }
  return linhas;
}

void RegisterPkgTabelaPreco() {
  db::RegisterTableFunction("TALVO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO", ArgumentosPplTabelaPreco(),
                            ColunasPplTabelaPreco(), [](db::Connection& c, const std::vector<db::Value>& a) {
                              return LinhasDaConsulta(c, SqlPplTabelaPreco(), ArgumentosPplTabelaPreco(), a,
                                                      ColunasPplTabelaPreco().size());
                            });
  db::RegisterTableFunction("TALVO_VEN.PKG_TABELA_PRECO.PRECOS_MINIMOS_PEDIDO", ArgumentosPrecosMinimosPedido(),
                            ColunasPrecosMinimosPedido(), [](db::Connection& c, const std::vector<db::Value>& a) {
                              return LinhasDaConsulta(c, SqlPrecosMinimosPedido(), ArgumentosPrecosMinimosPedido(), a,
                                                      ColunasPrecosMinimosPedido().size());
                            });
  // (tabela, produto, empresa, cliente, condicao, dia, linha, regiao[, representante]): the minimum
  // price of the product in the table, 0 without a price row.
  db::RegisterRoutine("TALVO_VEN.PKG_TABELA_PRECO.PRECO_MINIMO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        a.resize(9);
                        const db::Value v = c.QueryValue(
                            SqlPrecoMinimo(),
                            {{"SEQ_TABELA_PRECO", a[0]}, {"SEQ_PRODUTO", a[1]}, {"SEQ_CONDICAO_PAGAMENTO", a[4]}});
                        return v.IsNull() ? db::Value(0.0) : v;
                      });
  db::RegisterRoutine("TALVO_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        a.resize(6);
                        const db::Value v = c.QueryValue(
                            SqlValorUnitarioTabela(), {{"tabela", a[0]}, {"produto", a[1]}, {"condicao", a[3]}});
                        return v.IsNull() ? db::Value(0.0) : v;
                      });
}

}  // namespace database::packages
