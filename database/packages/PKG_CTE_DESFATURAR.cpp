// TALVO_FIS.PKG_CTE.DESFATURAR_CTE(p_id_viagem, p_id_cte) and
// TALVO_FIS.PKG_CTE.DESFATURAR_CTE_ROMANEIO(p_sequencial_romaneio, p_id_cte): the billing
// of a CT-e in typing undone ("Desfazer Manifestação" of the trip page): the receivable
// titles the CT-e gave (with their stored slips and links) go and the CT-e is open again
// (FECHADO 0), so it leaves the trip's list until it is closed again. The trip form checks
// that the CT-e belongs to the trip (a trip order row of it carries the CT-e or names it);
// the load-list form that it carries an invoice of the load list; 0 for either skips that
// check. Refused, with nothing changed, for an unknown CT-e, one that is not in typing, one
// outside the trip or load list, and one whose titles received anything. Writes in the
// caller's transaction (the manager's block commits).
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

db::Value Arg(const std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }

bool Zero(const db::Value& v) { return v.IsNull() || v.AsFloat() == 0; }

// The number the messages give the CT-e.
std::string NumeroCTe(const db::Value& numero, const db::Value& id) {
  const db::Value v = numero.IsNull() ? id : numero;
  return v.IsNull() ? std::string("?") : std::to_string(static_cast<long long>(v.AsFloat()));
}

// `pertence` is the SQL count that finds the CT-e (:id) in the trip or load list (:dono); empty: no check.
void Desfatura(db::Connection& c, const db::Value& id, const db::Value& dono, const std::string& pertence,
               const std::string& fora) {
  const db::Value situacao = c.QueryValue("SELECT NVL(SITUACAO, 'D') FROM TALVO_FIS.CTE WHERE ID_CTE = :id", {{"id", id}});
  if (situacao.IsNull()) db::RaiseApplicationError(20001, "CTe não encontrado!");
  const std::string numero =
      NumeroCTe(c.QueryValue("SELECT NUMERO_DOCUMENTO FROM TALVO_FIS.CTE WHERE ID_CTE = :id", {{"id", id}}), id);
  if (situacao.AsString() != "D")
    db::RaiseApplicationError(20001, "O CTe " + numero +
                                         " não está em digitação: somente é permitido desfazer o faturamento de CTe "
                                         "em digitação!");
  if (!pertence.empty() && !Zero(dono) &&
      c.QueryValue(pertence, {{"id", id}, {"dono", dono}}).AsInteger() == 0)
    db::RaiseApplicationError(20001, "O CTe " + numero + " não pertence " + fora + " " +
                                         std::to_string(static_cast<long long>(dono.AsFloat())) + "!");
  const std::string titulos =
      "(SELECT CT.SEQUENCIAL_TITULO_RECEBER FROM TALVO_FIS.CTE_TITULO_RECEBER CT WHERE CT.ID_CTE = :id)";
  const db::Value recebido = c.QueryValue(
      "SELECT MIN(T.NUMERO_TITULO) FROM TALVO_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER IN " + titulos +
          " AND (T.DATA_BAIXA IS NOT NULL OR NVL(T.VALOR_BAIXADO, 0) > 0"
          "      OR NVL(TALVO_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(T.SEQUENCIAL_TITULO_RECEBER), 0) > 0)",
      {{"id", id}});
  if (!recebido.IsNull())
    db::RaiseApplicationError(20001, "O CTe " + numero + " possui o título " + recebido.AsString() +
                                         " com recebimento: o faturamento não pode ser desfeito.");
  c.ExecuteWith("DELETE FROM TALVO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER IN " + titulos,
                {{"id", id}});
  c.ExecuteWith("DELETE FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN " + titulos, {{"id", id}});
  c.ExecuteWith("DELETE FROM TALVO_FIS.CTE_TITULO_RECEBER WHERE ID_CTE = :id", {{"id", id}});
  c.ExecuteWith("UPDATE TALVO_FIS.CTE SET FECHADO = 0 WHERE ID_CTE = :id", {{"id", id}});
}

// The CT-e's own trip order row, or one that names it, is of the trip.
const char* const kDaViagem =
    "SELECT COUNT(*) FROM TALVO_FIS.CTE_VIAGEM_PEDIDO VP, TALVO_FIS.CTE C"
    " WHERE C.ID_CTE = :id AND VP.ID_CTE_VIAGEM = :dono"
    "   AND (VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO OR VP.ID_CTE = C.ID_CTE)";

// A trip order row of the CT-e carries an invoice of the load list.
const char* const kDoRomaneio =
    "SELECT COUNT(*) FROM TALVO_FIS.CTE_VIAGEM_PEDIDO VP, TALVO_FIS.CTE C, TALVO_MAT.NOTA_SAIDA NS"
    " WHERE C.ID_CTE = :id AND (VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO OR VP.ID_CTE = C.ID_CTE)"
    "   AND NS.SEQUENCIAL_NOTA_SAIDA = VP.SEQUENCIAL_NOTA_SAIDA AND NS.SEQUENCIAL_ROMANEIO = :dono";

}  // namespace

void RegisterPkgCteDesfaturar() {
  db::RegisterRoutine("TALVO_FIS.PKG_CTE.DESFATURAR_CTE", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        Desfatura(c, Arg(a, 1), Arg(a, 0), kDaViagem, "à viagem");
                        return db::Value();
                      });
  db::RegisterRoutine("TALVO_FIS.PKG_CTE.DESFATURAR_CTE_ROMANEIO", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        Desfatura(c, Arg(a, 1), Arg(a, 0), kDoRomaneio, "ao romaneio");
                        return db::Value();
                      });
}

}  // namespace database::packages
