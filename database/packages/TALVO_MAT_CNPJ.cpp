// TALVO_MAT.CNPJ: the database's CNPJ judge. Answers "S" for a CNPJ whose two
// check digits are right (punctuation ignored) and "N" for anything else,
// Null, the empty text and fourteen equal digits included.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

int DigitoCnpj(const std::string& d, size_t n) {
  // Weights 2..9 from the right, repeating.
  int soma = 0, peso = 2;
  for (size_t i = n; i-- > 0;) {
    soma += (d[i] - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int r = soma % 11;
  return r < 2 ? 0 : 11 - r;
}

bool CnpjCorreto(const std::string& texto) {
  std::string d;
  for (char c : texto) {
    if (c >= '0' && c <= '9')
      d.push_back(c);
    else if (c != '.' && c != '/' && c != '-' && c != ' ')
      return false;
  }
  if (d.size() != 14) return false;
  // Fourteen equal digits keep the rule ("00.000.000/0000-00") and are no CNPJ.
  if (d.find_first_not_of(d[0]) == std::string::npos) return false;
  return DigitoCnpj(d, 12) == d[12] - '0' && DigitoCnpj(d, 13) == d[13] - '0';
}

}  // namespace

void RegisterTalvoMatCnpj() {
  db::RegisterRoutine("TALVO_MAT.CNPJ", db::RoutineKind::Function, [](db::Connection&, std::vector<db::Value>& a) {
    if (a.empty() || a[0].IsNull()) return db::Value("N");
    return db::Value(CnpjCorreto(a[0].AsString()) ? "S" : "N");
  });
}

}  // namespace database::packages
