// TALVO_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE(id_cte): the inbound invoice of a
// subcontracted CT-e's freight letter, from the subcontractor (its supplier row) to the
// CT-e's company: number and series of the letter's CT-e, today's date, the letter's total
// as the service value, SEQUENCIAL_CARTA_FRETE naming the letter. A letter that has its
// invoice already gets no second one; a CT-e without a letter is refused. Writes in the
// caller's transaction.
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

db::Value GerarNotaEntradaCartaFrete(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value id = a.empty() ? db::Value() : a[0];
  const db::Value carta = c.QueryValue(
      "SELECT MIN(SEQUENCIAL_CARTA_FRETE) FROM TALVO_FIS.CTE_CARTA_FRETE WHERE ID_CTE = :id", {{"id", id}});
  if (carta.IsNull()) db::RaiseApplicationError(20001, "Carta frete do CTe não encontrada!");
  if (c.QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = :carta",
                   {{"carta", carta}})
          .AsInteger() > 0)
    return db::Value();
  c.ExecuteWith(
      "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, DATA_EMISSAO,"
      " CODIGO_FORNECEDOR, VALOR_SERVICO, VALOR_TOTAL, SITUACAO, SEQUENCIAL_CARTA_FRETE)"
      " SELECT TALVO_MAT.SQ_NOTA_ENTRADA.NEXTVAL, C.CODIGO_EMPRESA, C.NUMERO_DOCUMENTO, C.SERIE, TRUNC(SYSDATE),"
      "        (SELECT MIN(F.CODIGO_FORNECEDOR) FROM TALVO_MAT.FORNECEDOR F WHERE F.ID_ENTIDADE = C.SUBCONTRATADO_ID_ENTIDADE),"
      "        NVL(CF.TOTAL_SUBCONTRATACAO, 0), NVL(CF.TOTAL_SUBCONTRATACAO, 0), 'A', CF.SEQUENCIAL_CARTA_FRETE"
      "   FROM TALVO_FIS.CTE_CARTA_FRETE CF, TALVO_FIS.CTE C"
      "  WHERE CF.SEQUENCIAL_CARTA_FRETE = :carta AND C.ID_CTE = CF.ID_CTE",
      {{"carta", carta}});
  return db::Value();
}

}  // namespace

void RegisterPkgCteCartaFrete() {
  db::RegisterRoutine("TALVO_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return GerarNotaEntradaCartaFrete(c, a); });
}

}  // namespace database::packages
