// TALVO_MAT.GERAR_NUMERO_NFE(codigo_empresa, serie): the next invoice number of
// the company's series. The last number given is kept in
// TALVO_MAT.NUMERACAO_NFE; a series without a row starts after the highest
// invoice already stored in it, so numbers typed before the counter existed
// are never given twice. The counter is raised in the caller's transaction, so
// a rolled-back billing gives its numbers back; its row is locked before it is
// read, so a second session waits for the first and never takes the same number.
// On a server this routine is the server's function of the same rules (ServerFunctions.cpp).
//
// The purchase invoices the company prints itself are numbered by their kind:
// "NE" an entry invoice, "DS" a return, "NEP" a rural producer's own NF-e. Each
// kind keeps its own counter, and none gives a number that a purchase invoice
// printed by the company (its category's IMPRIME_NOTA_DEVOLUCAO 1) already holds.
#include <algorithm>

#include "database/packages/Faturamento.h"
#include "platform/db/DbError.h"
#include "database/packages/Packages.h"
#include "platform/db/Routines.h"

namespace database::packages {

int64_t ProximoNumeroNfe(db::Connection& c, const db::Value& empresa, const db::Value& serie) {
  // On a server the counter is the server's function, the one its SQL callers reach: one
  // definition for both, never two that could drift apart.
  if (c.Server())
    return c.QueryValue("SELECT TALVO_MAT.GERAR_NUMERO_NFE(:e, :s) FROM DUAL", {{"e", empresa}, {"s", serie}})
        .AsInteger();
  if (empresa.IsNull()) db::RaiseApplicationError(20001, "Empresa não informada para a numeração da nota fiscal.");
  const db::Value s = serie.IsNull() || serie.AsString().empty() ? db::Value("1") : serie;
  const db::Value guardado = c.QueryValue(
      "SELECT ULTIMO_NUMERO FROM TALVO_MAT.NUMERACAO_NFE WHERE CODIGO_EMPRESA = :e AND SERIE = :s FOR UPDATE",
      {{"e", empresa}, {"s", s}});
  const int64_t emitidas =
      c.QueryValue("SELECT NVL(MAX(NOTA_SAIDA), 0) FROM TALVO_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :e AND SERIE = :s",
                   {{"e", empresa}, {"s", s}})
          .AsInteger();
  int64_t proximo = std::max(guardado.AsInteger(), emitidas) + 1;
  const std::string tipo = s.AsString();
  if (tipo == "NE" || tipo == "DS" || tipo == "NEP") {
    const int64_t entradas =
        c.QueryValue("SELECT NVL(MAX(N.NOTA_ENTRADA), 0) FROM TALVO_MAT.NOTA_ENTRADA N"
                     "  JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA"
                     " WHERE N.CODIGO_EMPRESA = :e AND C.IMPRIME_NOTA_DEVOLUCAO = 1",
                     {{"e", empresa}})
            .AsInteger();
    proximo = std::max(proximo, entradas + 1);
  }
  if (guardado.IsNull()) {
    try {
      c.ExecuteWith("INSERT INTO TALVO_MAT.NUMERACAO_NFE (CODIGO_EMPRESA, SERIE, ULTIMO_NUMERO) VALUES (:e, :s, :n)",
                    {{"e", empresa}, {"s", s}, {"n", proximo}});
    } catch (const db::DbError& e) {
      // Another session made the series' counter first: its row is locked and read now.
      if (e.Code() != db::ora::UniqueConstraint) throw;
      return ProximoNumeroNfe(c, empresa, serie);
    }
  } else {
    c.ExecuteWith("UPDATE TALVO_MAT.NUMERACAO_NFE SET ULTIMO_NUMERO = :n WHERE CODIGO_EMPRESA = :e AND SERIE = :s",
                  {{"e", empresa}, {"s", s}, {"n", proximo}});
  }
  return proximo;
}

void RegisterTalvoMatGerarNumeroNfe() {
  db::RegisterRoutine("TALVO_MAT.GERAR_NUMERO_NFE", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        return db::Value(ProximoNumeroNfe(c, a.size() > 0 ? a[0] : db::Value(),
                                                          a.size() > 1 ? a[1] : db::Value()));
                      });
}

}  // namespace database::packages
