// Settlement of titles to receive.
//
// TALVO_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(codigo_tipo_baixa): 1 when the
// session user may settle with the type: a type without rows in
// TALVO_FIN.TIPO_BAIXA_USUARIO is open to everyone, else only to the users
// listed (letter case ignored). PERMISSAO_CONTA_CORRENTE(codigo_tipo_baixa,
// sequencial_conta_corrente): the same for the bank accounts the type may
// credit (TALVO_FIN.TIPO_BAIXA_CONTA_CORRENTE). Null arguments give 0.
//
// TALVO_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(seq, data) and VALOR_MORA(seq,
// data): the fine (MULTA % of the open value) and the interest (MORA_DIARIA
// per day late) at that date, each rounded to cents; 0 on or before the due
// date. Their sum with the open value is VALOR_ATUALIZADO.
//
// TALVO_FIN.PKG_CHEQUE_PRE.EXCLUIR(sequencial_cheque_pre): removes a cheque
// of a settlement with its links and the settlement rows of its titles that
// no other cheque pays, in the caller's transaction (the titles open again).
// A cheque already cleared or returned is refused (ORA-20001).
// TALVO_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(sequencial_cheque_pre, data): what the
// cheque still owes on the day (no day: today): its VALOR while it is not
// cleared by then (a returned cheque still owes it), 0 once cleared; Null for
// an unknown cheque.
//
// TALVO_FIN.DESCRICAO_TITULO_RECEBER(seq): the title's client name.
// TALVO_FIN.DESCRICAO_REPRESENTANTE(codigo): the agent's name.
#include <cmath>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

db::Value Arg(const std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }

db::Value PermissaoUsuario(db::Connection& c, const std::vector<db::Value>& a) {
  if (Arg(a, 0).IsNull()) return db::Value(0);
  return c.QueryValue(
      "SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM TALVO_FIN.TIPO_BAIXA_USUARIO WHERE CODIGO_TIPO_BAIXA = :tipo)"
      "              OR EXISTS (SELECT 1 FROM TALVO_FIN.TIPO_BAIXA_USUARIO WHERE CODIGO_TIPO_BAIXA = :tipo"
      "                            AND UPPER(USERNAME) = UPPER(USER)) THEN 1 ELSE 0 END FROM DUAL",
      {{"tipo", Arg(a, 0)}});
}

db::Value PermissaoContaCorrente(db::Connection& c, const std::vector<db::Value>& a) {
  if (Arg(a, 0).IsNull() || Arg(a, 1).IsNull()) return db::Value(0);
  return c.QueryValue(
      "SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM TALVO_FIN.TIPO_BAIXA_CONTA_CORRENTE WHERE CODIGO_TIPO_BAIXA = :tipo)"
      "              OR EXISTS (SELECT 1 FROM TALVO_FIN.TIPO_BAIXA_CONTA_CORRENTE WHERE CODIGO_TIPO_BAIXA = :tipo"
      "                            AND SEQUENCIAL_CONTA_CORRENTE = :conta) THEN 1 ELSE 0 END FROM DUAL",
      {{"tipo", Arg(a, 0)}, {"conta", Arg(a, 1)}});
}

const char* kAberto = "GREATEST(NVL(T.VALOR, 0) - NVL(T.VALOR_BAIXADO, 0), 0)";

db::Value Acrescimo(db::Connection& c, const std::vector<db::Value>& a, bool multa) {
  if (Arg(a, 0).IsNull()) return db::Value();
  const db::Value data = Arg(a, 1).IsNull() ? db::Value(c.SysDate()) : Arg(a, 1);
  const std::string valor = multa ? std::string("ROUND(") + kAberto + " * NVL(T.MULTA, 0) / 100, 2)"
                                  : "ROUND(NVL(T.MORA_DIARIA, 0) * (TRUNC(:data) - TRUNC(T.DATA_VENCIMENTO)), 2)";
  return c.QueryValue("SELECT CASE WHEN TRUNC(:data) > TRUNC(T.DATA_VENCIMENTO) THEN " + valor +
                          " ELSE 0 END FROM TALVO_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :titulo",
                      {{"titulo", Arg(a, 0)}, {"data", data}});
}

db::Value ExcluiCheque(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value cheque = Arg(a, 0);
  db::Statement s = c.Prepare("SELECT DATA_BAIXA, DATA_DEVOLUCAO FROM TALVO_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :c");
  s.BindAll({{"c", cheque}});
  if (!s.Step()) {
    s.Reset();
    db::RaiseApplicationError(20001, "Cheque pré-datado inexistente!");
  }
  const bool usado = !s.Column(0).IsNull() || !s.Column(1).IsNull();
  s.Reset();
  if (usado) db::RaiseApplicationError(20001, "Cheque pré-datado já compensado ou devolvido não pode ser excluído!");
  // The settlement rows only this cheque pays go with it.
  c.ExecuteWith(
      "DELETE FROM TALVO_FIN.RECEBIMENTO_TITULO_CHEQUE"
      " WHERE ID_RECEBIMENTO_TITULO_CHEQUE IN (SELECT L.ID_RECEBIMENTO_TITULO_CHEQUE"
      "                                          FROM TALVO_FIN.LINK_RECEBIMENTO_CHEQUE L"
      "                                         WHERE L.SEQUENCIAL_CHEQUE_PRE = :c)"
      "   AND ID_RECEBIMENTO_TITULO_CHEQUE NOT IN (SELECT O.ID_RECEBIMENTO_TITULO_CHEQUE"
      "                                              FROM TALVO_FIN.LINK_RECEBIMENTO_CHEQUE O"
      "                                             WHERE O.SEQUENCIAL_CHEQUE_PRE <> :c)",
      {{"c", cheque}});
  c.ExecuteWith("DELETE FROM TALVO_FIN.LINK_RECEBIMENTO_CHEQUE WHERE SEQUENCIAL_CHEQUE_PRE = :c", {{"c", cheque}});
  c.ExecuteWith("DELETE FROM TALVO_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :c", {{"c", cheque}});
  return db::Value();
}

}  // namespace

const char* SqlValorAbertoChequePre() {
  return "SELECT CASE WHEN CH.DATA_BAIXA IS NOT NULL AND TRUNC(CH.DATA_BAIXA) <= TRUNC(NVL(:data, SYSDATE)) THEN 0"
         " ELSE NVL(CH.VALOR, 0) END FROM TALVO_FIN.CHEQUE_PRE CH WHERE CH.SEQUENCIAL_CHEQUE_PRE = :cheque";
}

void RegisterPkgTipoBaixa() {
  db::RegisterRoutine("TALVO_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return PermissaoUsuario(c, a); });
  db::RegisterRoutine("TALVO_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return PermissaoContaCorrente(c, a); });
  db::RegisterRoutine("TALVO_FIN.PKG_TITULO_RECEBER.VALOR_MULTA", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return Acrescimo(c, a, true); });
  db::RegisterRoutine("TALVO_FIN.PKG_TITULO_RECEBER.VALOR_MORA", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return Acrescimo(c, a, false); });
  db::RegisterRoutine("TALVO_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        a.resize(2);
                        return c.QueryValue(SqlValorAbertoChequePre(), {{"cheque", a[0]}, {"data", a[1]}});
                      });
  db::RegisterRoutine("TALVO_FIN.PKG_CHEQUE_PRE.EXCLUIR", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return ExcluiCheque(c, a); });
  db::RegisterRoutine("TALVO_FIN.DESCRICAO_TITULO_RECEBER", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        return c.QueryValue(
                            "SELECT C.RAZAO_SOCIAL FROM TALVO_FIN.TITULO_RECEBER T, TALVO_FIN.CLIENTE C"
                            " WHERE C.CODIGO_CLIENTE = T.CODIGO_CLIENTE AND T.SEQUENCIAL_TITULO_RECEBER = :t",
                            {{"t", Arg(a, 0)}});
                      });
  db::RegisterRoutine("TALVO_FIN.DESCRICAO_REPRESENTANTE", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        return c.QueryValue(
                            "SELECT RAZAO_SOCIAL FROM TALVO_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :r",
                            {{"r", Arg(a, 0)}});
                      });
}

}  // namespace database::packages
