#include "platform/print/FormularioPapel.h"

#include <QPrinterInfo>
#include <QSizeF>
#include <QString>
#include <cmath>
#include <map>
#include <mutex>

namespace print {

namespace {
std::mutex& Trava() {
  static std::mutex m;
  return m;
}
std::map<std::string, FormularioPapel>& Formularios() {
  static std::map<std::string, FormularioPapel> f;
  return f;
}
std::string Numero(double mm) {
  const double r = std::round(mm * 10) / 10;
  return r == std::floor(r) ? std::to_string(static_cast<long long>(r)) : QString::number(r, 'f', 1).toStdString();
}
}  // namespace

QPageSize FormularioPapel::Pagina() const {
  return QPageSize(QSizeF(larguraMm, alturaMm), QPageSize::Millimeter, QString::fromStdString(nome),
                   QPageSize::ExactMatch);
}

std::string FormularioPapel::MidiaCups() const {
  return "Custom." + Numero(larguraMm) + "x" + Numero(alturaMm) + "mm";
}

std::function<std::string()>& ImpressoraPadrao() {
  static std::function<std::string()> f = [] { return QPrinterInfo::defaultPrinterName().toStdString(); };
  return f;
}

void DefineFormulario(const std::string& impressora, const FormularioPapel& formulario) {
  std::lock_guard<std::mutex> g(Trava());
  Formularios()[impressora] = formulario;
}

std::optional<FormularioPapel> FormularioDe(const std::string& impressora) {
  std::lock_guard<std::mutex> g(Trava());
  auto it = Formularios().find(impressora);
  if (it == Formularios().end()) return std::nullopt;
  return it->second;
}

void LimpaFormularios() {
  std::lock_guard<std::mutex> g(Trava());
  Formularios().clear();
}

}  // namespace print
