// TALVO_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS(data_base, sequencial_condicao_pagamento,
// codigo_empresa): the due dates an order's titles will have, as the credit box
// of the order detail shows them: one "DD/MM/YYYY" per instalment of the
// payment condition (TALVO_VEN.PARCELA_CONDICAO, by instalment number), each
// the base date plus the instalment's days moved to the next business day of
// the company (TALVO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO), joined by
// ", ". The base is the delivery date, today when it is empty. A condition
// without instalments gives an empty text.
#include <cmath>
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

void RegisterPkgPedido() {
  db::RegisterRoutine(
      "TALVO_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS", db::RoutineKind::Function,
      [](db::Connection& c, std::vector<db::Value>& a) {
        const db::Value base = a.size() > 0 ? a[0] : db::Value();
        const db::Value condicao = a.size() > 1 ? a[1] : db::Value();
        const db::Value empresa = a.size() > 2 ? a[2] : db::Value();
        if (condicao.IsNull()) return db::Value(std::string());
        auto st = c.Prepare(
            "SELECT TO_CHAR(TALVO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(:empresa,"
            " TRUNC(NVL(:base, SYSDATE)) + NVL(P.DIAS, 0)), 'DD/MM/YYYY')"
            "  FROM TALVO_VEN.PARCELA_CONDICAO P WHERE P.SEQUENCIAL_CONDICAO_PAGAMENTO = :condicao"
            " ORDER BY P.NUMERO_PARCELA");
        st.Bind("empresa", empresa);
        st.Bind("base", base);
        st.Bind("condicao", condicao);
        std::string texto;
        while (st.Step()) {
          if (!texto.empty()) texto += ", ";
          texto += st.Column(0).AsString();
        }
        return db::Value(texto);
      });
}

}  // namespace database::packages
