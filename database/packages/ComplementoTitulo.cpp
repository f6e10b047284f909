// TALVO_FIN.COMPLEMENTO_TITULO(P_SEQUENCIAL_NOTA_ENTRADA, P_COMPLEMENTO_TITULO,
// P_COMPLEMENTO_TITULO_NUMERO out, p_numero_complemento): the number (NUMERO_TITULO)
// of the purchase invoice's next title. It is the invoice's number, followed by
// "-" and the complement number when one above 0 is passed; when the company
// numbers its titles (P_COMPLEMENTO_TITULO = 1) "/" and the title's place among
// the invoice's own titles follow (the titles already stored whose
// SEQUENCIAL_NOTA_ENTRADA is the invoice, neither advances 'A' nor contract
// titles 'T' nor titles of tax lines, plus one). An unknown invoice gives Null.
#include <cmath>
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

std::string Inteiro(double v) { return std::to_string(std::llround(v)); }
double Numero(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }

}  // namespace

void RegisterComplementoTitulo() {
  db::RegisterRoutine(
      "TALVO_FIN.COMPLEMENTO_TITULO", db::RoutineKind::Procedure, [](db::Connection& c, std::vector<db::Value>& a) {
        a.resize(4);
        const db::Value nota = a[0];
        const db::Value numero = c.QueryValue(
            "SELECT NOTA_ENTRADA FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n", {{"n", nota}});
        if (nota.IsNull() || numero.IsNull()) {
          a[2] = db::Value();
          return db::Value();
        }
        std::string texto = Inteiro(Numero(numero));
        if (Numero(a[3]) > 0) texto += "-" + Inteiro(Numero(a[3]));
        if (Numero(a[1]) == 1) {
          const double titulos = Numero(c.QueryValue(
              "SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :n"
              " AND SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL AND NVL(ORIGEM, 'M') NOT IN ('A', 'T')",
              {{"n", nota}}));
          texto += "/" + Inteiro(titulos + 1);
        }
        a[2] = db::Value(texto);
        return db::Value();
      });
}

}  // namespace database::packages
