// TALVO.VALIDA_PIS(pis): the database's PIS/PASEP judge. Answers 1 for a number
// of eleven digits (punctuation ignored) whose last digit is the published
// module-11 check digit of the first ten (weights 3 2 9 8 7 6 5 4 3 2; a result
// of 10 or 11 is 0), and 0 for anything else, Null and the empty text included.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

bool PisCorreto(const std::string& texto) {
  std::string d;
  for (char c : texto) {
    if (c >= '0' && c <= '9')
      d.push_back(c);
    else if (c != '.' && c != '-' && c != ' ' && c != '/')
      return false;
  }
  if (d.size() != 11) return false;
  static const int pesos[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  int soma = 0;
  for (int i = 0; i < 10; ++i) soma += (d[i] - '0') * pesos[i];
  int digito = 11 - soma % 11;
  if (digito >= 10) digito = 0;
  return digito == d[10] - '0';
}

void RegisterTalvoValidaPis() {
  db::RegisterRoutine("TALVO.VALIDA_PIS", db::RoutineKind::Function, [](db::Connection&, std::vector<db::Value>& a) {
    if (a.empty() || a[0].IsNull()) return db::Value(0);
    return db::Value(PisCorreto(a[0].AsString()) ? 1 : 0);
  });
}

}  // namespace database::packages
