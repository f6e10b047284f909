#include "foundation/LayoutsImpressao.h"

#include <map>
#include <optional>
#include <stdexcept>

namespace {

struct Layout {
  std::optional<TipoImpressao> tipo;  // none: any one-argument export
  LayoutImpressao um;
  LayoutImpressao2 dois;
};

std::map<std::string, Layout>& Layouts() {
  static std::map<std::string, Layout> layouts;
  return layouts;
}

std::map<std::string, const ExportacaoImpressao*>& Exportacoes() {
  static std::map<std::string, const ExportacaoImpressao*> exportacoes;
  return exportacoes;
}

// The layout under the name that answers an export of that kind, or null.
const Layout* Procura(const std::string& rotina, std::optional<TipoImpressao> tipo) {
  auto it = Layouts().find(rotina);
  if (it == Layouts().end()) return nullptr;
  const Layout& l = it->second;
  if (tipo && l.tipo && *l.tipo != *tipo) return nullptr;
  const bool doisArgumentos = tipo ? ArgumentosImpressao(*tipo) == 2 : false;
  if (doisArgumentos ? !l.dois : !l.um) return nullptr;
  return &l;
}

}  // namespace

int ArgumentosImpressao(TipoImpressao tipo) {
  switch (tipo) {
    case TipoImpressao::NotaSaida:
    case TipoImpressao::Duplicata:
    case TipoImpressao::DuplicataEdoc:
    case TipoImpressao::CertificadoSanitario:
    case TipoImpressao::GuiaTransito:
    case TipoImpressao::NotaEntrada:
      return 1;
    case TipoImpressao::NotaSaidaAvulsaServico:
    case TipoImpressao::BoletoCliente:
    case TipoImpressao::BoletosBanco:
    case TipoImpressao::NotaAvulsa:
    case TipoImpressao::NotaDevolucao:
      return 2;
  }
  return 1;
}

void RegistraLayoutImpressao(const std::string& rotina, LayoutImpressao layout) {
  Layouts()[rotina] = Layout{std::nullopt, std::move(layout), {}};
}

void RegistraLayoutImpressao(const std::string& rotina, TipoImpressao tipo, LayoutImpressao layout) {
  if (ArgumentosImpressao(tipo) != 1)
    throw std::logic_error("layout " + rotina + " registered with one argument for a two-argument kind");
  Layouts()[rotina] = Layout{tipo, std::move(layout), {}};
}

void RegistraLayoutImpressao(const std::string& rotina, TipoImpressao tipo, LayoutImpressao2 layout) {
  if (ArgumentosImpressao(tipo) != 2)
    throw std::logic_error("layout " + rotina + " registered with two arguments for a one-argument kind");
  Layouts()[rotina] = Layout{tipo, {}, std::move(layout)};
}

void RemoveLayoutImpressao(const std::string& rotina) { Layouts().erase(rotina); }

bool LayoutImpressaoRegistrado(const std::string& rotina) { return Layouts().count(rotina) > 0; }

bool LayoutImpressaoRegistrado(const std::string& rotina, TipoImpressao tipo) {
  return Procura(rotina, tipo) != nullptr;
}

std::string TextoLayoutNaoDisponivel(const std::string& rotina) {
  return "A impressão " + rotina + " ainda não está disponível nesta versão do sistema.";
}

void ImprimeLayout(const std::string& rotina, void* formulario) {
  const Layout* l = Procura(rotina, std::nullopt);
  if (!l) throw std::runtime_error(TextoLayoutNaoDisponivel(rotina));
  l->um(formulario);
}

void ImprimeLayout(const std::string& rotina, TipoImpressao tipo, void* formulario) {
  const Layout* l = ArgumentosImpressao(tipo) == 1 ? Procura(rotina, tipo) : nullptr;
  if (!l) throw std::runtime_error(TextoLayoutNaoDisponivel(rotina));
  l->um(formulario);
}

void ImprimeLayout(const std::string& rotina, TipoImpressao tipo, void* primeiro, void* segundo) {
  const Layout* l = ArgumentosImpressao(tipo) == 2 ? Procura(rotina, tipo) : nullptr;
  if (!l) throw std::runtime_error(TextoLayoutNaoDisponivel(rotina));
  l->dois(primeiro, segundo);
}

void RegistraExportacoesImpressao(const ExportacaoImpressao* tabela, std::size_t quantidade) {
  for (std::size_t i = 0; i < quantidade; ++i) Exportacoes()[tabela[i].nome] = &tabela[i];
}

void RemoveExportacaoImpressao(const std::string& nome) { Exportacoes().erase(nome); }

const ExportacaoImpressao* ExportacaoImpressaoPorNome(const std::string& nome) {
  auto it = Exportacoes().find(nome);
  return it == Exportacoes().end() ? nullptr : it->second;
}

const ExportacaoImpressao* ExportacaoImpressaoDisponivel(const std::string& nome, TipoImpressao tipo) {
  const ExportacaoImpressao* e = ExportacaoImpressaoPorNome(nome);
  if (!e || e->tipo != tipo) return nullptr;
  if (ArgumentosImpressao(tipo) == 1 ? !e->um : !e->dois) return nullptr;
  return LayoutImpressaoRegistrado(e->rotina, tipo) ? e : nullptr;
}
