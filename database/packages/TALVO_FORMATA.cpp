// TALVO.FORMATA_CNPJ and TALVO.FORMATA_CPF: a document's digits in the
// registry's mask ("11.222.333/0001-81", "529.982.247-25"), zeros in front
// when digits are missing. Null stays Null; a text with more digits than the
// document has, or none at all, comes back unchanged, so nothing is cut off.
//
// TALVO.FORMATA_RG_INSCRICAO(inscricao, tipo_pessoa, uf): a state
// registration in the mask of the state that issued it ("110042490114" of
// SP is "110.042.490.114"). Only a registration whose digits fill one of the
// state's masks exactly is masked; anything else (a foreign client "E", an
// unknown state, "ISENTO", an identity card number of another length) comes
// back as stored. Null stays Null.
#include <algorithm>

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

// The masks of each state's registration ('9' a digit), shortest first.
const std::vector<std::pair<std::string, std::vector<std::string>>>& MascarasInscricaoEstadual() {
  static const std::vector<std::pair<std::string, std::vector<std::string>>> m = {
      {"AC", {"99.999.999/999-99"}}, {"AL", {"999999999"}},      {"AM", {"99.999.999-9"}},
      {"AP", {"999999999"}},         {"BA", {"999999-99", "9999999-99"}},
      {"CE", {"99999999-9"}},        {"DF", {"99.999999.999-99"}}, {"ES", {"999.999.99-9"}},
      {"GO", {"99.999.999-9"}},      {"MA", {"999999999"}},      {"MG", {"999.999.999/9999"}},
      {"MS", {"99.999.999-9"}},      {"MT", {"9999999999-9"}},   {"PA", {"99-999999-9"}},
      {"PB", {"99999999-9"}},        {"PE", {"9999999-99", "99.9.999.9999999-9"}},
      {"PI", {"999999999"}},         {"PR", {"99999999-99"}},    {"RJ", {"99.999.99-9"}},
      {"RN", {"99.999.999-9", "99.9.999.999-9"}},                {"RO", {"9999999999999-9"}},
      {"RR", {"99999999-9"}},        {"RS", {"999/9999999"}},    {"SC", {"999.999.999"}},
      {"SE", {"99999999-9"}},        {"SP", {"999.999.999.999"}}, {"TO", {"99.99.999999-9"}},
  };
  return m;
}

db::Value FormataRgInscricao(const db::Value& inscricao, const db::Value& tipoPessoa, const db::Value& uf) {
  if (inscricao.IsNull()) return db::Value();
  const std::string texto = inscricao.AsString();
  if ((!tipoPessoa.IsNull() && tipoPessoa.AsString() == "E") || uf.IsNull()) return db::Value(texto);
  std::string d;
  for (char c : texto) {
    if (c >= '0' && c <= '9')
      d.push_back(c);
    else if (c != '.' && c != '-' && c != '/' && c != ' ')
      return db::Value(texto);
  }
  for (const auto& [estado, mascaras] : MascarasInscricaoEstadual()) {
    if (estado != uf.AsString()) continue;
    for (const std::string& mascara : mascaras) {
      if (static_cast<size_t>(std::count(mascara.begin(), mascara.end(), '9')) != d.size()) continue;
      std::string r;
      size_t i = 0;
      for (char c : mascara) r.push_back(c == '9' ? d[i++] : c);
      return db::Value(r);
    }
  }
  return db::Value(texto);
}

}  // namespace

void RegisterTalvoFormata() {
  db::RegisterRoutine("TALVO.FORMATA_RG_INSCRICAO", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) {
                        a.resize(3);
                        return FormataRgInscricao(a[0], a[1], a[2]);
                      });
  db::RegisterRoutine("TALVO.FORMATA_CNPJ", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) { return Formata(a, 14, true); });
  db::RegisterRoutine("TALVO.FORMATA_CPF", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) { return Formata(a, 11, false); });
}

}  // namespace database::packages
