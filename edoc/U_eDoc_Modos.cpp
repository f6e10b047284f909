#include "edoc/U_eDoc_Modos.h"

#include <QString>
#include <cctype>

namespace {

std::string Limpa(std::string s) {
  for (char& c : s)
    if (c == '|' || c == ';' || c == '\r' || c == '\n') c = ' ';
  return QString::fromStdString(s).trimmed().toStdString();
}

// The raw value after `marcador` up to the first of the end markers (the rest when none).
std::string Valor(const std::string& texto, const std::string& marcador, std::initializer_list<const char*> fins) {
  const size_t a = texto.find(marcador);
  if (a == std::string::npos) return {};
  const size_t de = a + marcador.size();
  size_t ate = std::string::npos;
  for (const char* f : fins) ate = std::min(ate, texto.find(f, de));
  return texto.substr(de, ate == std::string::npos ? std::string::npos : ate - de);
}

// A status value: its leading code and, after one separator, its text.
void CodigoETexto(const std::string& valor, std::string& codigo, std::string& texto) {
  size_t i = 0;
  while (i < valor.size() && (valor[i] == ' ' || valor[i] == '\t')) ++i;
  const size_t inicio = i;
  while (i < valor.size() && std::isdigit(static_cast<unsigned char>(valor[i]))) ++i;
  if (i > inicio && (i == valor.size() || !std::isalpha(static_cast<unsigned char>(valor[i])))) {
    codigo = valor.substr(inicio, i - inicio);
    // The separator between code and text: blanks, "|", ";" or a dash.
    while (i < valor.size() && (valor[i] == ' ' || valor[i] == '|' || valor[i] == ';' || valor[i] == '-')) ++i;
    texto = Limpa(valor.substr(i));
  } else {
    codigo.clear();
    texto = Limpa(valor);
  }
}

}  // namespace

std::string SvcDoEstado(const std::string& uf) {
  static const std::string an = "AC AL AP DF ES MG PB RJ RN RO RR RS SC SE SP TO";
  return uf.size() == 2 && an.find(uf) != std::string::npos ? "SVC-AN" : "SVC-RS";
}

TStatusServicoEdoc LeTextoStatusServico(const std::string& retorno) {
  TStatusServicoEdoc s;
  s.ambiente = Limpa(Valor(retorno, "AMBIENTE=", {"MODOATUAL"}));
  s.modo = Limpa(Valor(retorno, "MODOATUAL=", {"SCAN=", "NORMAL=", "[Estat"}));
  CodigoETexto(Valor(retorno, "SCAN=", {"NORMAL=", "[Estat"}), s.codigoScan, s.scan);
  CodigoETexto(Valor(retorno, "NORMAL=", {"[Estat"}), s.codigoNormal, s.normal);
  return s;
}

void ValidarStatusNFeParametros(const std::string& retorno, TStatusNFCe& status) {
  const TStatusServicoEdoc s = LeTextoStatusServico(retorno);
  status.Ambiente = s.ambiente;
  static const struct {
    const char* nome;
    int modo;
  } modos[] = {{"Normal", 0}, {"FSDA", 1}, {"FS", 1}, {"DPEC", 2}, {"SCAN", 3},
               {"SVCAN", 4},  {"EPEC", 4}, {"SVCRS", 5}};
  for (const auto& m : modos)
    if (s.modo == m.nome) status.Modo = m.modo;
  status.SitScan = s.scan;
  status.SitSefaz = s.normal;
}
