// TALVO_FIN.PKG_TITULO_PAGAR: amounts of titles to pay and releases of their
// due dates; TALVO_FIN.DESCRICAO_TITULO and TALVO_MAT.SITUACAO_FORNECEDOR.
//
// valor_liquidado(seq, data, moeda): the face amount settled up to the day
// (time ignored; no day: the server's today), in the title's currency: the
// VALOR_BRUTO of its payments (TALVO_FIN.PAGAMENTO_TITULO); a title settled
// without payment rows counts its VALOR_PAGO from its settlement day on. The
// currency is accepted for the callers' sake.
// valor_aberto(seq, data): 0 for a title settled by that day, else VALOR less
// the settled amount, never below 0.
// valor_atualizado(seq, data): what the title costs if paid that day: 0 once
// settled; else VALOR (less a positive rebate) plus, past the reference day,
// the fine MULTA and MORA_DIARIA per day, plus a fixed VALOR_JUROS, less the
// discount until DATA_DESCONTO (DESCONTO % of VALOR for TIPO_DESCONTO "P",
// the amount for "V") and DESCONTO_DIARIO per day before the issued due date
// (with a positive rebate only one of the two: the discount when there is
// one), plus TAXA_BOLETO; no rounding. The reference day is the issued due
// date DATA_VENCIMENTO_ORIGINAL, moved to the Monday when the day asked is
// that Monday and it fell on the weekend before. A title without an issued
// due date has neither fine, interest nor daily discount.
//
// LiberacaoVencimentoPagar(codigo_empresa, codigo_fornecedor, numero_titulo,
// usuario_liberado, data_vencimento) is 1 when TALVO_FIN.LIBERACAO_VENCIMENTO_PAGAR
// holds a release of that due date (the day; the time is ignored) of that
// title (blanks around it ignored) of that supplier in that company for that
// user (letter case and blanks ignored), else 0. A Null argument matches
// nothing, as in an Oracle comparison.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

// The settled amount of the title row T up to the day :data.
#define TP_LIQUIDADO                                                                                              \
  "NVL((SELECT SUM(P.VALOR_BRUTO) FROM TALVO_FIN.PAGAMENTO_TITULO P"                                              \
  "      WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"                                              \
  "        AND TRUNC(P.DATA) <= TRUNC(NVL(:data, SYSDATE))), 0)"                                                   \
  " + CASE WHEN T.DATA_BAIXA IS NOT NULL AND TRUNC(T.DATA_BAIXA) <= TRUNC(NVL(:data, SYSDATE))"                   \
  "         AND NOT EXISTS (SELECT 1 FROM TALVO_FIN.PAGAMENTO_TITULO P"                                            \
  "                          WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"                         \
  "        THEN NVL(T.VALOR_PAGO, 0) ELSE 0 END"

}  // namespace

const char* const kSqlValorLiquidadoPagar =
    "SELECT " TP_LIQUIDADO " FROM TALVO_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo";

const char* const kSqlValorAbertoPagar =
    "SELECT CASE WHEN T.DATA_BAIXA IS NOT NULL AND TRUNC(T.DATA_BAIXA) <= TRUNC(NVL(:data, SYSDATE)) THEN 0"
    "            ELSE GREATEST(NVL(T.VALOR, 0) - (" TP_LIQUIDADO "), 0) END"
    "  FROM TALVO_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo";

// The weekday is the Julian day modulo 7 (0 Monday, 5 Saturday, 6 Sunday).
const char* const kSqlValorAtualizadoPagar =
    "SELECT CASE WHEN X.DATA_BAIXA IS NOT NULL THEN 0 ELSE"
    "       X.BASE + X.MULTA_DEVIDA + X.JUROS_DEVIDOS + X.JUROS_FIXOS"
    "       - CASE WHEN X.ABATIMENTO > 0 THEN CASE WHEN X.DESCONTO_FIXO > 0 THEN X.DESCONTO_FIXO ELSE X.DESCONTO_DIA END"
    "              ELSE X.DESCONTO_FIXO + X.DESCONTO_DIA END"
    "       + X.TAXA_BOLETO END"
    "  FROM (SELECT Y.DATA_BAIXA, Y.ABATIMENTO, Y.TAXA_BOLETO,"
    "               Y.VALOR - CASE WHEN Y.ABATIMENTO > 0 THEN Y.ABATIMENTO ELSE 0 END BASE,"
    "               CASE WHEN Y.REFERENCIA IS NOT NULL AND Y.DIA > Y.REFERENCIA AND Y.MULTA > 0"
    "                    THEN Y.MULTA ELSE 0 END MULTA_DEVIDA,"
    "               CASE WHEN Y.REFERENCIA IS NOT NULL AND Y.DIA > Y.REFERENCIA AND Y.MORA_DIARIA > 0"
    "                    THEN (Y.DIA - Y.REFERENCIA) * Y.MORA_DIARIA ELSE 0 END JUROS_DEVIDOS,"
    "               CASE WHEN Y.VALOR_JUROS > 0 THEN Y.VALOR_JUROS ELSE 0 END JUROS_FIXOS,"
    "               CASE WHEN Y.DATA_DESCONTO IS NOT NULL AND Y.DATA_DESCONTO >= Y.DIA AND Y.DESCONTO > 0"
    "                    THEN CASE WHEN Y.TIPO_DESCONTO = 'V' THEN Y.DESCONTO ELSE Y.DESCONTO / 100 * Y.VALOR END"
    "                    ELSE 0 END DESCONTO_FIXO,"
    "               CASE WHEN Y.VENCIMENTO IS NOT NULL AND Y.VENCIMENTO > Y.DIA AND Y.DESCONTO_DIARIO > 0"
    "                    THEN Y.DESCONTO_DIARIO * (Y.VENCIMENTO - Y.DIA) ELSE 0 END DESCONTO_DIA"
    "          FROM (SELECT Z.*,"
    "                       CASE WHEN Z.SEMANA_DIA = 0 AND Z.SEMANA_VENCIMENTO = 5 THEN Z.VENCIMENTO + 2"
    "                            WHEN Z.SEMANA_DIA = 0 AND Z.SEMANA_VENCIMENTO = 6 THEN Z.VENCIMENTO + 1"
    "                            ELSE Z.VENCIMENTO END REFERENCIA"
    "                  FROM (SELECT T.DATA_BAIXA, NVL(T.VALOR, 0) VALOR, NVL(T.ABATIMENTO, 0) ABATIMENTO,"
    "                               NVL(T.TAXA_BOLETO, 0) TAXA_BOLETO, NVL(T.MULTA, 0) MULTA,"
    "                               NVL(T.MORA_DIARIA, 0) MORA_DIARIA, NVL(T.VALOR_JUROS, 0) VALOR_JUROS,"
    "                               NVL(T.DESCONTO, 0) DESCONTO, NVL(T.TIPO_DESCONTO, 'P') TIPO_DESCONTO,"
    "                               NVL(T.DESCONTO_DIARIO, 0) DESCONTO_DIARIO, TRUNC(T.DATA_DESCONTO) DATA_DESCONTO,"
    "                               TRUNC(T.DATA_VENCIMENTO_ORIGINAL) VENCIMENTO, TRUNC(NVL(:data, SYSDATE)) DIA,"
    "                               MOD(TO_NUMBER(TO_CHAR(NVL(:data, SYSDATE), 'J')), 7) SEMANA_DIA,"
    "                               MOD(TO_NUMBER(TO_CHAR(T.DATA_VENCIMENTO_ORIGINAL, 'J')), 7) SEMANA_VENCIMENTO"
    "                          FROM TALVO_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo) Z) Y) X";

const char* const kSqlDescricaoTitulo =
    "SELECT NVL(F.RAZAO_SOCIAL, C.RAZAO_SOCIAL) FROM TALVO_FIN.TITULO_PAGAR T"
    "  LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
    "  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
    " WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo";

const char* const kSqlSituacaoFornecedor =
    "SELECT CASE WHEN NVL(F.BLOQUEADO, 0) = 1 THEN 'B' ELSE F.SITUACAO END FROM TALVO_MAT.FORNECEDOR F"
    " WHERE F.CODIGO_FORNECEDOR = :fornecedor";

namespace {

db::Value Arg(const std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }

db::Value ValorLiquidado(db::Connection& c, const std::vector<db::Value>& a) {
  if (Arg(a, 0).IsNull()) return db::Value();
  return c.QueryValue(kSqlValorLiquidadoPagar, {{"titulo", Arg(a, 0)}, {"data", Arg(a, 1), true}});
}

db::Value ValorAberto(db::Connection& c, const std::vector<db::Value>& a) {
  if (Arg(a, 0).IsNull()) return db::Value();
  return c.QueryValue(kSqlValorAbertoPagar, {{"titulo", Arg(a, 0)}, {"data", Arg(a, 1), true}});
}

db::Value ValorAtualizado(db::Connection& c, const std::vector<db::Value>& a) {
  if (Arg(a, 0).IsNull()) return db::Value();
  return c.QueryValue(kSqlValorAtualizadoPagar, {{"titulo", Arg(a, 0)}, {"data", Arg(a, 1), true}});
}

db::Value LiberacaoVencimentoPagar(db::Connection& c, const std::vector<db::Value>& a) {
  for (size_t i = 0; i < 5; ++i)
    if (Arg(a, i).IsNull()) return db::Value(int64_t{0});
  const db::Value liberacoes = c.QueryValue(
      "select count(*) from talvo_fin.liberacao_vencimento_pagar "
      " where codigo_empresa = :codigo_empresa "
      "   and codigo_fornecedor = :codigo_fornecedor "
      "   and TRIM(numero_titulo) = TRIM(:numero_titulo) "
      "   and UPPER(TRIM(usuario_liberado)) = UPPER(TRIM(:usuario_liberado)) "
      "   and TRUNC(data_vencimento) = TRUNC(:data_vencimento)",
      {{"codigo_empresa", Arg(a, 0)},
       {"codigo_fornecedor", Arg(a, 1)},
       {"numero_titulo", db::Value(Arg(a, 2).AsString())},
       {"usuario_liberado", db::Value(Arg(a, 3).AsString())},
       {"data_vencimento", Arg(a, 4)}});
  return db::Value(int64_t{liberacoes.AsInteger() > 0 ? 1 : 0});
}

}  // namespace

void RegisterPkgTituloPagar() {
  db::RegisterRoutine("TALVO_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return ValorLiquidado(c, a); });
  db::RegisterRoutine("TALVO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return ValorAberto(c, a); });
  db::RegisterRoutine("TALVO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return ValorAtualizado(c, a); });
  db::RegisterRoutine("TALVO_FIN.DESCRICAO_TITULO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        if (Arg(a, 0).IsNull()) return db::Value();
                        return c.QueryValue(kSqlDescricaoTitulo, {{"titulo", Arg(a, 0)}});
                      });
  db::RegisterRoutine("TALVO_MAT.SITUACAO_FORNECEDOR", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        if (Arg(a, 0).IsNull()) return db::Value();
                        return c.QueryValue(kSqlSituacaoFornecedor, {{"fornecedor", Arg(a, 0)}});
                      });
  db::RegisterRoutine("TALVO_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return LiberacaoVencimentoPagar(c, a); });
}

}  // namespace database::packages
