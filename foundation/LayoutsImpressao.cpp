#include "foundation/LayoutsImpressao.h"

#include <map>
#include <stdexcept>

namespace {
std::map<std::string, LayoutImpressao>& Layouts() {
  static std::map<std::string, LayoutImpressao> layouts;
  return layouts;
}
}  // namespace

void RegistraLayoutImpressao(const std::string& rotina, LayoutImpressao layout) { Layouts()[rotina] = std::move(layout); }

void RemoveLayoutImpressao(const std::string& rotina) { Layouts().erase(rotina); }

bool LayoutImpressaoRegistrado(const std::string& rotina) { return Layouts().count(rotina) > 0; }

std::string TextoLayoutNaoDisponivel(const std::string& rotina) {
  return "A impressão " + rotina + " ainda não está disponível nesta versão do sistema.";
}

void ImprimeLayout(const std::string& rotina, void* formulario) {
  auto it = Layouts().find(rotina);
  if (it == Layouts().end() || !it->second) throw std::runtime_error(TextoLayoutNaoDisponivel(rotina));
  it->second(formulario);
}
