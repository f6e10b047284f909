// TALVO_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO(id_agronomo,
// sequencial_nota_saida): issues the agronomic prescriptions of an invoice
// under the agronomist's open technical-responsibility record (the newest
// AGRONOMO_ART with ENCERRADO 0). Every item whose order item has a crop gets
// one emission per prescription of its base product (the product of the same
// material with box quantity 1, else the product itself) for that crop; an
// item already issued under a prescription is not issued again. Emissions are
// numbered per record after its highest number and dated today. Refused with
// ORA-20001, nothing written, when the agronomist has no open record.
#include <cmath>
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

db::Value ImprimeReceituario(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value agronomo = a.size() > 0 ? a[0] : db::Value();
  const db::Value nota = a.size() > 1 ? a[1] : db::Value();
  const db::Value art = c.QueryValue(
      "SELECT MAX(ID_AGRONOMO_ART) FROM TALVO_AGR.AGRONOMO_ART WHERE ID_AGRONOMO = :a AND NVL(ENCERRADO, 0) = 0",
      {{"a", agronomo}});
  if (art.IsNull())
    db::RaiseApplicationError(20001, "O agrônomo " + std::to_string(std::llround(agronomo.AsFloat())) +
                                         " não possui ART aberta.");
  struct Emissao {
    db::Value item, receituario;
  };
  std::vector<Emissao> novas;
  {
    auto st = c.Prepare(
        "SELECT I.ID_ITEM_SAIDA_PRODUTO, R.ID_RECEITUARIO"
        "  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
        "  JOIN TALVO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO"
        "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        "  JOIN TALVO_AGR.RECEITUARIO R ON R.ID_CULTURA = IP.ID_CULTURA"
        "   AND R.SEQUENCIAL_PRODUTO = NVL((SELECT MIN(B.SEQUENCIAL_PRODUTO) FROM TALVO_VEN.PRODUTO B"
        "                                    WHERE B.CODIGO_MATERIAL = P.CODIGO_MATERIAL"
        "                                      AND NVL(B.QUANTIDADE_EMBALAGEM, 1) = 1), P.SEQUENCIAL_PRODUTO)"
        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :n"
        "   AND NOT EXISTS (SELECT 1 FROM TALVO_AGR.EMISSAO_RECEITUARIO E"
        "                    WHERE E.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO"
        "                      AND E.ID_RECEITUARIO = R.ID_RECEITUARIO)"
        " ORDER BY I.ID_ITEM_SAIDA_PRODUTO, R.ID_RECEITUARIO");
    st.Bind("n", nota);
    while (st.Step()) novas.push_back({st.Column(0), st.Column(1)});
  }
  for (const Emissao& e : novas) {
    const double numero =
        c.QueryValue("SELECT NVL(MAX(NUMERO_RECEITA), 0) + 1 FROM TALVO_AGR.EMISSAO_RECEITUARIO WHERE ID_AGRONOMO_ART = :a",
                     {{"a", art}})
            .AsFloat();
    c.ExecuteWith(
        "INSERT INTO TALVO_AGR.EMISSAO_RECEITUARIO (ID_EMISSAO_RECEITUARIO, ID_ITEM_SAIDA_PRODUTO, ID_RECEITUARIO,"
        " ID_AGRONOMO_ART, NUMERO_RECEITA, DATA_EMISSAO)"
        " VALUES (TALVO_AGR.SQ_EMISSAO_RECEITUARIO.NEXTVAL, :i, :r, :a, :n, TRUNC(SYSDATE))",
        {{"i", e.item}, {"r", e.receituario}, {"a", art}, {"n", numero}});
  }
  return db::Value();
}

}  // namespace

void RegisterPkgEmissaoReceituario() {
  db::RegisterRoutine("TALVO_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return ImprimeReceituario(c, a); });
}

}  // namespace database::packages
