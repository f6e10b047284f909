#pragma once
// Holds the list of titles to pay against the title routines: the list's
// statement opened for a day (every title, no search) and, for each row, its
// updated, open and settled value and today's rate next to what
// TALVO_FIN.PKG_TITULO_PAGAR and TALVO_FIN.VALOR_INDICE give for that title and day.
#include <gtest/gtest.h>

#include <string>

#include "finance/U_Titulo_PagarSql.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Database.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"

namespace titulo_pagar_teste {

// The rows the list gave; every value of each equal to the routine's to the
// millionth (well inside the cent).
inline int ConfereValoresComRotinas(db::Database& base, double dia, const std::string& usuario) {
  db::Query q(&base);
  q.SQL().SetLines(titulo_pagar_sql::ListaTitulos());
  AlternaBlocosSql(q, titulo_pagar_sql::BlocosCriterio(), false);
  q.ParamByName("HOJE").SetAsDate(dia);
  for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(p).SetAsString("S");
  for (const char* p : {"EMPRESA", "CHAVE", "RETORNO_PAGFOR"}) q.ParamByName(p).SetAsFloat(0);
  q.ParamByName("USUARIO").SetAsString(usuario);
  q.Open();
  int linhas = 0;
  for (q.First(); !q.Eof(); q.Next()) {
    ++linhas;
    const db::Params a = {{"t", q.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()}, {"d", dia}};
    const std::string onde = q.FieldByName("NUMERO_TITULO").AsString() + " (" +
                             q.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsString() + ") on " + db::DateToStr(dia);
    for (auto [coluna, rotina] :
         {std::pair{"VALOR_LIQUIDO", "TALVO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(:t, :d)"},
          std::pair{"VALOR_ABERTO", "TALVO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(:t, :d)"},
          std::pair{"VALOR_LIQUIDO_DOLAR", "ROUND(TALVO_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(:t, :d, 1), 2)"},
          std::pair{"COTACAO_HOJE", "NVL(TALVO_FIN.VALOR_INDICE((SELECT CODIGO_INDICE FROM TALVO_FIN.TITULO_PAGAR"
                                    " WHERE SEQUENCIAL_TITULO_PAGAR = :t), :d), 0)"}}) {
      const double esperado = base.Session().QueryValue(std::string("SELECT ") + rotina + " FROM DUAL", a).AsFloat();
      EXPECT_NEAR(q.FieldByName(coluna).AsFloat(), esperado, 1e-6) << coluna << " of " << onde;
    }
  }
  return linhas;
}

}  // namespace titulo_pagar_teste
