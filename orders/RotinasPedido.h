#pragma once
// Small helpers the order screens' units share: field values with their
// empty defaults, a one-value query on the library's session, enabling an
// edit with its colour.
#include <QColor>
#include <string>

#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Value.h"
#include "platform/ui/Controls.h"

namespace pedido {

inline double Numero(const db::Value& v) { return v.IsNull() ? 0.0 : v.AsFloat(); }
inline std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }
// Without the blanks and tabs at either end.
inline std::string Apara(const std::string& s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}
inline db::Value Escalar(const std::string& sql, const db::Params& params) {
  return DataModule_Library->Database1.Session().QueryValue(sql, params);
}
inline void Habilita(ui::Edit* e, bool habilita) {
  e->SetEnabled(habilita);
  e->SetColor(habilita ? QColor(Qt::white) : QColor(0xF0, 0xF0, 0xF0));
}

}  // namespace pedido
