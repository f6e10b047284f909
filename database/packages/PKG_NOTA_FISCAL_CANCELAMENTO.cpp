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
// The order, by the motive of the cancellation:
// - "D", the buyer gave the sale up: the order is cancelled ("C", with the date,
//   the user and the reprint flag) once it holds no other invoice that is not
//   cancelled or denied;
// - "N", the goods are billed again: with a destination order, the clerk moved
//   the shipped boxes there first, so the order is cancelled as for "D" and the
//   boxes the note's items held are freed for the destination's billing; with
//   none, the order itself goes back to approved ("A") with its boxes freed,
//   and its load list bills it again under a new number, with new titles.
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
  const std::string motivo = Arg(a, 4).IsNull() ? std::string() : Arg(a, 4).AsString();
  const db::Value pedido = n.at("SEQUENCIAL_PEDIDO");
  if (!n.at("SEQUENCIAL_NOTA_SAIDA").IsNull() && !pedido.IsNull()) {
    const db::Params nota{{"nota", n.at("SEQUENCIAL_NOTA_SAIDA")}};
    if (motivo == "N")
      c.ExecuteWith(
          "UPDATE TALVO_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL"
          " WHERE ID_ITEM_SAIDA_PRODUTO IN (SELECT I.ID_ITEM_SAIDA_PRODUTO FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
          "                                  WHERE I.SEQUENCIAL_NOTA_SAIDA = :nota)",
          nota);
    const bool semDestino = Arg(a, 6).IsNull() || Arg(a, 6).AsFloat() <= 0;
    if (motivo == "N" && semDestino)
      c.ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = :pedido AND SITUACAO = 'F'",
                    {{"pedido", pedido}});
    else if (motivo == "D" || motivo == "N")
      c.ExecuteWith(
          "UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE, USUARIO_CANCELAMENTO = TRIM(USER),"
          " REIMPRIMIR_NOTA = DECODE(NVL(:reimprime, 0), 0, 0, 1)"
          " WHERE SEQUENCIAL_PEDIDO = :pedido"
          "   AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_PEDIDO = :pedido"
          "                      AND NVL(NS.SITUACAO, 'G') NOT IN ('C', 'R'))",
          {{"pedido", pedido}, {"reimprime", Arg(a, 1)}});
  }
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
