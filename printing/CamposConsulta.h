#pragma once
// A layout's query fields as the forms print them: a field the query lacks or
// that is null reads as empty text, 0 or no date, so one composition serves
// the item and header queries of every billing method.
#include <string>

#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"

namespace impressao {

inline std::string Campo(const db::Query& q, const char* nome) {
  const db::Field* c = q.FindField(nome);
  return c && !c->IsNull() ? c->AsString() : std::string();
}
inline double Numero(const db::Query& q, const char* nome) {
  const db::Field* c = q.FindField(nome);
  return c && !c->IsNull() ? c->AsFloat() : 0.0;
}
inline bool Nulo(const db::Query& q, const char* nome) {
  const db::Field* c = q.FindField(nome);
  return !c || c->IsNull();
}
// A date field as dd/mm/yyyy.
inline std::string Data(const db::Query& q, const char* nome) {
  const db::Field* c = q.FindField(nome);
  return c && !c->IsNull() ? db::FormatDateTime("dd/mm/yyyy", c->AsDateTime()) : std::string();
}

}  // namespace impressao
