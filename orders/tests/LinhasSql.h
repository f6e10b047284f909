#pragma once
// The rows of a query as text, for comparing what a test left in the database:
// the columns of a row joined by ":" (a null as "-", numbers as the user sees them),
// the rows joined by blanks.
#include <string>

#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"

namespace pedido_teste {

inline std::string LinhasSql(db::Connection& c, const std::string& sql) {
  db::Statement st = c.Prepare(sql);
  std::string out;
  while (st.Step()) {
    std::string linha;
    for (int i = 0; i < st.ColumnCount(); ++i) {
      const db::Value v = st.Column(i);
      linha += (i ? ":" : "") + (v.IsNull() ? std::string("-") : v.IsNumber() ? db::FormatNumber(v.AsFloat()) : v.AsString());
    }
    out += (out.empty() ? "" : " ") + linha;
  }
  return out;
}

}  // namespace pedido_teste
