#pragma once
// The freight bills of the issued invoices (TF_Nota_Faturada_CTRC) as the
// issued-invoice list opens it: created owned by the list, shown modally and
// released. Until the form is in this version the opener is empty and the
// caller says the function is not available; tests put a recorder in.
#include <functional>

namespace ui {
class Component;
}

// Opens TF_Nota_Faturada_CTRC modally, owned by `dono`, and releases it.
using AberturaNotaFaturadaCTRC = std::function<void(ui::Component* dono)>;
inline AberturaNotaFaturadaCTRC& AbreNotaFaturadaCTRC() {
  static AberturaNotaFaturadaCTRC abre;
  return abre;
}
