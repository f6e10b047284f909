// TALVO.FORMATA_CNPJ and TALVO.FORMATA_CPF: a document's digits in the
// registry's mask ("11.222.333/0001-81", "529.982.247-25"), zeros in front
// when digits are missing. Null stays Null; a text with more digits than the
// document has, or none at all, comes back unchanged, so nothing is cut off.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

db::Value Formata(const std::vector<db::Value>& a, size_t tamanho, bool cnpj) {
  if (a.empty() || a[0].IsNull()) return db::Value();
  const std::string texto = a[0].AsString();
  std::string d;
  for (char c : texto)
    if (c >= '0' && c <= '9') d.push_back(c);
  if (d.empty() || d.size() > tamanho) return db::Value(texto);
  d.insert(0, tamanho - d.size(), '0');
  if (cnpj) return db::Value(d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12));
  return db::Value(d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9));
}

}  // namespace

void RegisterTalvoFormata() {
  db::RegisterRoutine("TALVO.FORMATA_CNPJ", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) { return Formata(a, 14, true); });
  db::RegisterRoutine("TALVO.FORMATA_CPF", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) { return Formata(a, 11, false); });
}

}  // namespace database::packages
