// TALVO_FIN.PKG_CLIENTE: a client's credit figures (limit, open debit, orders
// not billed yet) as the credit box of the load-list detail reads them, and
// TALVO_VEN.ATUALIZA_HIST_CREDITO_CLIENTE, which stores them as the client's
// replicated credit history.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

double Num(const db::Value& v) { return v.IsNull() ? 0.0 : v.AsFloat(); }

double LimiteCredito(db::Connection& c, const db::Value& cliente) {
  return Num(c.QueryValue("SELECT NVL(LIMITE_CREDITO, 0) FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :c",
                          {{"c", cliente}}));
}

// Open receivables: what is left of each title not settled.
double ValorDebito(db::Connection& c, const db::Value& cliente) {
  return Num(c.QueryValue("SELECT NVL(SUM(NVL(VALOR, 0) - NVL(VALOR_BAIXADO, 0)), 0) FROM TALVO_FIN.TITULO_RECEBER "
                          " WHERE CODIGO_CLIENTE = :c AND DATA_BAIXA IS NULL",
                          {{"c", cliente}}));
}

// Approved orders not billed yet, each at its value: an item by what left (weight, or
// units for unit items of a non-KG product), others by what was ordered; a unit item of
// a KG product by weight.
double PedidosPendentes(db::Connection& c, const db::Value& cliente) {
  return Num(c.QueryValue(kSqlPedidosPendentes, {{"cliente", cliente}}));
}

db::Value Arg(const std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }

}  // namespace

const char* const kSqlPedidosPendentes =
    "SELECT NVL(SUM(ROUND("
    "(CASE WHEN NVL(IP.EXPEDIDO, 0) = 1 THEN"
    "   CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' AND NVL(PR.UNIDADE_PESO, PR.UNIDADE_MEDIDA) = 'KG'"
    "          THEN DECODE(NVL(IP.QUANTIDADE_PESO, 0), 0, NVL(IP.QUANTIDADE, 0) * NVL(PR.PESO_LIQUIDO, 0), IP.QUANTIDADE_PESO)"
    "        WHEN IP.TIPO_UNIDADE_MEDIDA = 'U'"
    "          THEN DECODE(NVL(IP.QUANTIDADE_EXPEDIDO, 0), 0, NVL(IP.QUANTIDADE, 0), IP.QUANTIDADE_EXPEDIDO)"
    "        ELSE DECODE(NVL(IP.QUANTIDADE_PESO, 0), 0, NVL(IP.QUANTIDADE, 0), IP.QUANTIDADE_PESO) END"
    " ELSE"
    "   CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' AND NVL(PR.UNIDADE_PESO, PR.UNIDADE_MEDIDA) = 'KG'"
    "          THEN NVL(IP.QUANTIDADE, 0) * NVL(PR.PESO_LIQUIDO, 0)"
    "        ELSE NVL(IP.QUANTIDADE, 0) END"
    " END * NVL(IP.VALOR_UNITARIO, 0))"
    ", 2)), 0) "
    "  FROM TALVO_VEN.PEDIDO P"
    "  JOIN TALVO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
    "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
    " WHERE P.CODIGO_CLIENTE = :cliente AND P.SITUACAO = 'A' AND NVL(IP.CANCELADO, 0) = 0";

void RegisterPkgClienteCredito() {
  db::RegisterRoutine("TALVO_FIN.PKG_CLIENTE.LIMITE_CREDITO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        if (Arg(a, 0).IsNull()) return db::Value(0.0);
                        return db::Value(LimiteCredito(c, a[0]));
                      });
  db::RegisterRoutine("TALVO_FIN.PKG_CLIENTE.VALOR_DEBITO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        if (Arg(a, 0).IsNull()) return db::Value(0.0);
                        return db::Value(ValorDebito(c, a[0]));
                      });
  // (cliente, pedido_excluido, empresa): the two further arguments are
  // accepted for the callers' sake; 0 means none.
  db::RegisterRoutine("TALVO_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        if (Arg(a, 0).IsNull()) return db::Value(0.0);
                        return db::Value(PedidosPendentes(c, a[0]));
                      });
  // (P_CODIGO_CLIENTE in, P_ATUALIZOU in out, P_EMPRESA_LOCAL in): writes a new
  // history row with the client's current figures; P_ATUALIZOU 1 when written,
  // 0 for an unknown client.
  db::RegisterRoutine("TALVO_VEN.ATUALIZA_HIST_CREDITO_CLIENTE", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        if (a.size() < 2) a.resize(2);
                        a[1] = db::Value(int64_t{0});
                        const db::Value cliente = Arg(a, 0);
                        if (cliente.IsNull() ||
                            c.QueryValue("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :c",
                                         {{"c", cliente}})
                                    .AsInteger() == 0)
                          return db::Value();
                        const double credito = LimiteCredito(c, cliente);
                        const double debito = ValorDebito(c, cliente);
                        const double pendentes = PedidosPendentes(c, cliente);
                        c.ExecuteWith(
                            "INSERT INTO TALVO_VEN.HISTORICO_LIMITE_CREDITO_RPL (ID_HISTORICO_LIMITE_CREDITO,"
                            " CODIGO_CLIENTE, CODIGO_EMPRESA_LOCAL, DATA_ATUALIZACAO, VALOR_CREDITO_TOTAL,"
                            " VALOR_DEBITO_FINANCEIRO, VALOR_DEBITO_PEDIDOS_PENDENTES, VALOR_DEBITO_TOTAL,"
                            " VALOR_DISPONIVEL, OBSERVACAO_ATUALIZACAO, SITUACAO_ATUALIZACAO)"
                            " VALUES (TALVO_VEN.SQ_HISTORICO_LIMITE_CREDITO.NEXTVAL, :c, :e, SYSDATE, :cr, :db, :pp,"
                            " :db + :pp, :cr - :db - :pp, 'LIMITE ATUALIZADO', 1)",
                            {{"c", cliente}, {"e", Arg(a, 2)}, {"cr", credito}, {"db", debito}, {"pp", pendentes}});
                        a[1] = db::Value(int64_t{1});
                        return db::Value();
                      });
}

// TALVO_FIN.PKG_CLIENTE.SIF_BLOQUEADO(id_linha_cliente): the SIF codes a
// client refuses for one product line, in the order they were entered,
// separated by ", " (Null when there are none).
void RegisterPkgClienteSif() {
  db::RegisterRoutine("TALVO_FIN.PKG_CLIENTE.SIF_BLOQUEADO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        if (a.empty() || a[0].IsNull()) return db::Value();
                        auto q = c.Prepare("SELECT CODIGO_SIF FROM TALVO_VEN.RESTRICAO_SIF_CLIENTE"
                                           " WHERE ID_LINHA_CLIENTE = :linha AND CODIGO_SIF IS NOT NULL"
                                           " ORDER BY ID_RESTRICAO_SIF_CLIENTE");
                        q.Bind("linha", a[0]);
                        std::string lista;
                        while (q.Step()) lista += (lista.empty() ? "" : ", ") + q.Column(0).AsString();
                        return lista.empty() ? db::Value() : db::Value(lista);
                      });
}

}  // namespace database::packages
