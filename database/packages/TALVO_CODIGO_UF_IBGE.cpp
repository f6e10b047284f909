// TALVO.CODIGO_UF_IBGE and TALVO.VALIDA_GTIN: what the NF-e text's queries
// ask of a state and of a bar code.
//
// codigo_uf_ibge(uf): the state's two-digit IBGE code ("SP" gives 35); Null for
// Null, "EX" or an unknown state.
// valida_gtin(codigo): 1 when the text is a GTIN-8, -12, -13 or -14 (digits
// only) whose last digit is its modulo-10 check digit, else 0.
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"
#include "platform/fiscal/NFe.h"

namespace database::packages {

namespace {

db::Value CodigoUfIbge(const std::vector<db::Value>& a) {
  if (a.empty() || a[0].IsNull()) return db::Value();
  const std::string codigo = fiscal::codigoUF(a[0].AsString());
  return codigo.empty() ? db::Value() : db::Value(int64_t(std::stoi(codigo)));
}

db::Value ValidaGtin(const std::vector<db::Value>& a) {
  if (a.empty() || a[0].IsNull()) return db::Value(int64_t(0));
  const std::string g = a[0].AsString();
  if (g.size() != 8 && g.size() != 12 && g.size() != 13 && g.size() != 14) return db::Value(int64_t(0));
  int soma = 0;
  for (size_t i = 0; i < g.size(); ++i) {
    if (g[i] < '0' || g[i] > '9') return db::Value(int64_t(0));
    if (i + 1 == g.size()) break;
    // Weights 3 and 1 alternate from the digit next to the check digit.
    const size_t daDireita = g.size() - 1 - i;
    soma += (g[i] - '0') * (daDireita % 2 == 1 ? 3 : 1);
  }
  const int digito = (10 - soma % 10) % 10;
  return db::Value(int64_t(digito == g.back() - '0' ? 1 : 0));
}

}  // namespace

void RegisterTalvoCodigoUfIbge() {
  db::RegisterRoutine("TALVO.CODIGO_UF_IBGE", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) { return CodigoUfIbge(a); });
  db::RegisterRoutine("TALVO.VALIDA_GTIN", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) { return ValidaGtin(a); });
}

}  // namespace database::packages
