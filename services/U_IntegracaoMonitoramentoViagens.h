#pragma once
// The trip-monitoring form of one load list (TF_IntegracaoMonitoramentoViagens),
// as the billing screen opens it: created owned by the library's application
// object, its public fields set, shown modally and released. Until the form
// is in this version the opener is empty and the caller says the function is
// not available; tests put a recorder in.
#include <functional>
#include <string>

// The fields the opener sets before showing the form.
struct TMonitoramentoViagens {
  int vCodigoEmpresa = 0;
  double vSequencialRomaneio = 0;
  std::string vForm;          // "Faturamento" for the layout "X"
  bool btnCorrigeVisivel = true;
  int btnCancelaLeft = -1;    // -1: where the form puts it
};

using AberturaMonitoramentoViagens = std::function<void(const TMonitoramentoViagens& campos)>;
inline AberturaMonitoramentoViagens& AbreMonitoramentoViagens() {
  static AberturaMonitoramentoViagens abre;
  return abre;
}
