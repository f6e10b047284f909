#pragma once
// A purchase invoice's or item's column as the item screens read it: a column the row lacks or
// that is empty counts 0 or the empty text, and texts come without their surrounding blanks.
#include <string>

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Value.h"

namespace campos_nota {

inline double Num(const db::DataSet* d, const char* nome) {
  const db::Field* f = d ? d->FindField(nome) : nullptr;
  return f && !f->IsNull() ? f->AsFloat() : 0;
}
inline double Num(const db::DataSet& d, const char* nome) { return Num(&d, nome); }
inline double Num(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }

inline std::string Texto(const db::DataSet* d, const char* nome) {
  const db::Field* f = d ? d->FindField(nome) : nullptr;
  if (!f || f->IsNull()) return {};
  const std::string t = f->AsString();
  const size_t i = t.find_first_not_of(" \t"), j = t.find_last_not_of(" \t");
  return i == std::string::npos ? std::string() : t.substr(i, j - i + 1);
}
inline std::string Texto(const db::DataSet& d, const char* nome) { return Texto(&d, nome); }

// The column's value, null when the row lacks it.
inline db::Value Valor(const db::DataSet* d, const char* nome) {
  const db::Field* f = d ? d->FindField(nome) : nullptr;
  return f ? f->Value() : db::Value();
}

}  // namespace campos_nota
