#pragma once
// The freight-platform integration form of one load list (TF_MultiCTe), as
// the billing screen opens it: created owned by the caller, its load list
// set, shown modally and released. Until the form is in this version the
// opener is empty and the caller says the function is not available; tests
// put a recorder in.
#include <functional>

namespace ui {
class Component;
}

// Opens TF_MultiCTe modally for the load list FSequencialRomaneio and
// releases it when the user closes it.
using AberturaMultiCTe = std::function<void(ui::Component* dono, double FSequencialRomaneio)>;
inline AberturaMultiCTe& AbreMultiCTe() {
  static AberturaMultiCTe abre;
  return abre;
}
