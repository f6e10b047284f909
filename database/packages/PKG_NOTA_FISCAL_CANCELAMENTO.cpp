// The cancellation of an NF-e in the database, as the document managers run it
// before the tax authority is asked, inside the transaction they roll back
// when the authority refuses:
//
// TALVO_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(id_nota_fiscal, reimprime_nota,
// justificativa, data_cancelamento, motivo_cancelamento, id_recepcao_fisica,
// sequencia_pedido_destino): the NF-e keeps the justification, motive, date
// and user of the cancellation; its outgoing invoice is cancelled as billing
// cancels one (TALVO_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA: the invoice "C", its
// receivable titles removed). The note's situation is the manager's to set
// once the authority confirms. A note cancelled already is refused, so one
// cancellation never runs twice; so is an unknown note.
//
// TALVO.PKG_TALVO.SET_USUARIO(usuario): the user the session's package calls
// record (kept as package state).
#include "database/packages/Faturamento.h"
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

db::Value Arg(const std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }

db::Value CancelarNfe(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value id = Arg(a, 0);
  const auto linhas = LinhasPacote(
      c,
      "SELECT NF.NUMERO_DOCUMENTO, NF.SEQUENCIAL_NOTA_SAIDA, NF.USUARIO_CANCELAMENTO, NS.SEQUENCIAL_PEDIDO"
      "  FROM TALVO_NFE.NOTA_FISCAL NF"
      "  LEFT JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA"
      " WHERE NF.ID_NOTA_FISCAL = :id",
      {{"id", id}});
  if (linhas.empty()) db::RaiseApplicationError(20001, "NF-e " + id.AsString() + " não encontrada.");
  const LinhaPacote& n = linhas.front();
  if (!n.at("USUARIO_CANCELAMENTO").IsNull())
    db::RaiseApplicationError(20001, "A NF-e " + n.at("NUMERO_DOCUMENTO").AsString() + " já foi cancelada.");
  if (!n.at("SEQUENCIAL_NOTA_SAIDA").IsNull())
    c.ExecuteWith("BEGIN TALVO_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA(:pedido, :nota, :reimprime); END;",
                  {{"pedido", n.at("SEQUENCIAL_PEDIDO")}, {"nota", n.at("SEQUENCIAL_NOTA_SAIDA")},
                   {"reimprime", Arg(a, 1)}});
  c.ExecuteWith(
      "UPDATE TALVO_NFE.NOTA_FISCAL SET JUSTIFICATIVA_CANCELAMENTO = :justificativa,"
      " MOTIVO_CANCELAMENTO = :motivo, DATA_CANCELAMENTO = NVL(:data, SYSDATE), USUARIO_CANCELAMENTO = TRIM(USER)"
      " WHERE ID_NOTA_FISCAL = :id",
      {{"justificativa", Arg(a, 2)}, {"data", Arg(a, 3)}, {"motivo", Arg(a, 4)}, {"id", id}});
  return db::Value();
}

}  // namespace

void RegisterPkgNotaFiscalCancelamento() {
  db::RegisterRoutine("TALVO_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return CancelarNfe(c, a); });
  db::RegisterRoutine("TALVO.PKG_TALVO.SET_USUARIO", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        c.SetPackageState("USUARIO", Arg(a, 0));
                        return db::Value();
                      });
}

}  // namespace database::packages
