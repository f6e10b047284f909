// TALVO.SO_NUMERO, TALVO.SO_CARACTER and TALVO.POS: text functions the
// system's SQL calls inside statements.
//
// so_numero(texto): the digits of the text, in order ("11.222.333/0001-81"
// gives "11222333000181"); Null, or a text without digits, gives Null.
// so_caracter(texto): the text without its digits ("NF-123/A" gives "NF-/A");
// Null when nothing is left.
// pos(procurado, texto): the 1-based position of the first occurrence of
// procurado in texto, 0 when absent (Null when either is Null), as Delphi's Pos.
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

db::Value Filtra(const std::vector<db::Value>& a, bool digitos) {
  if (a.empty() || a[0].IsNull()) return db::Value();
  std::string out;
  for (char ch : a[0].AsString())
    if ((ch >= '0' && ch <= '9') == digitos) out += ch;
  return out.empty() ? db::Value() : db::Value(out);  // Oracle's '' is Null
}

}  // namespace

void RegisterTalvoSoNumero() {
  db::RegisterRoutine("TALVO.SO_NUMERO", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) { return Filtra(a, true); });
  db::RegisterRoutine("TALVO.SO_CARACTER", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) { return Filtra(a, false); });
  db::RegisterRoutine("TALVO.POS", db::RoutineKind::Function, [](db::Connection&, std::vector<db::Value>& a) {
    if (a.size() < 2 || a[0].IsNull() || a[1].IsNull()) return db::Value();
    const auto at = a[1].AsString().find(a[0].AsString());
    return db::Value(int64_t(at == std::string::npos ? 0 : at + 1));
  });
}

}  // namespace database::packages
