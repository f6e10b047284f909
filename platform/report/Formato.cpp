#include "platform/report/Formato.h"

#include <cmath>
#include <cstdio>

#include "platform/db/DelphiDate.h"

namespace report {

namespace {

bool EhMascaraDeNumero(char c) { return c == '0' || c == '#' || c == ',' || c == '.'; }

std::string Agrupa(const std::string& inteiro, const std::string& milhar) {
  std::string r;
  const size_t n = inteiro.size();
  for (size_t i = 0; i < n; ++i) {
    r += inteiro[i];
    const size_t resto = n - 1 - i;
    if (resto > 0 && resto % 3 == 0) r += milhar;
  }
  return r;
}

std::string DoisDigitos(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

}  // namespace

std::string FormataNumero(double v, const std::string& mascara, const Separadores& sep) {
  // The mask: literal prefix, the digits part, literal suffix.
  size_t ini = 0;
  while (ini < mascara.size() && !EhMascaraDeNumero(mascara[ini])) ++ini;
  size_t fim = ini;
  while (fim < mascara.size() && EhMascaraDeNumero(mascara[fim])) ++fim;
  const std::string prefixo = mascara.substr(0, ini);
  const std::string corpo = mascara.substr(ini, fim - ini);
  const std::string sufixo = mascara.substr(fim);

  const size_t ponto = corpo.find('.');
  const std::string parteInteira = corpo.substr(0, ponto);
  const std::string parteDecimal = ponto == std::string::npos ? "" : corpo.substr(ponto + 1);
  const bool agrupa = parteInteira.find(',') != std::string::npos;
  size_t minInteiros = 0;
  for (char c : parteInteira) minInteiros += c == '0';
  size_t decimais = 0, minDecimais = 0;
  for (char c : parteDecimal) {
    if (c == '0' || c == '#') ++decimais;
    if (c == '0') minDecimais = decimais;
  }

  const double escala = std::pow(10.0, static_cast<double>(decimais));
  // Half away from zero on the decimal value as printed (2.675 -> 2.68).
  double arredondado = std::round(std::fabs(v) * escala * (1 + 1e-15)) / escala;
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(decimais), arredondado);
  std::string texto = buf;
  std::string inteiro = texto.substr(0, texto.find('.'));
  std::string fracao = decimais ? texto.substr(texto.find('.') + 1) : "";
  while (fracao.size() > minDecimais && fracao.back() == '0') fracao.pop_back();
  if (inteiro == "0" && minInteiros == 0) inteiro.clear();
  while (inteiro.size() < minInteiros) inteiro.insert(inteiro.begin(), '0');
  const bool zero = arredondado == 0.0;

  std::string r = agrupa ? Agrupa(inteiro, sep.milhar) : inteiro;
  if (!fracao.empty()) r += sep.decimal + fracao;
  if (r.empty()) r = "0";
  if (v < 0 && !zero) r = "-" + r;
  return prefixo + r + sufixo;
}

std::string FormataData(double dia, const std::string& mascara) {
  const db::DateParts p = db::DecodeDateTime(dia);
  std::string r;
  bool depoisDeHora = false;
  for (size_t i = 0; i < mascara.size();) {
    auto comeca = [&](const char* t) { return mascara.compare(i, std::char_traits<char>::length(t), t) == 0; };
    if (comeca("yyyy")) { r += std::to_string(p.year); i += 4; }
    else if (comeca("yy")) { r += DoisDigitos(p.year % 100); i += 2; }
    else if (comeca("dd")) { r += DoisDigitos(p.day); i += 2; }
    else if (comeca("d")) { r += std::to_string(p.day); i += 1; }
    else if (comeca("hh")) { r += DoisDigitos(p.hour); i += 2; depoisDeHora = true; continue; }
    else if (comeca("nn")) { r += DoisDigitos(p.minute); i += 2; }
    else if (comeca("mm")) { r += DoisDigitos(depoisDeHora ? p.minute : p.month); i += 2; }
    else if (comeca("ss")) { r += DoisDigitos(p.second); i += 2; }
    else { r += mascara[i]; ++i; continue; }
    depoisDeHora = false;
  }
  return r;
}

std::string FormataValor(const db::Value& v, TipoCampo tipo, const std::string& mascara,
                         const Separadores& sep) {
  if (v.IsNull()) return {};
  switch (tipo) {
    case TipoCampo::Data:
    case TipoCampo::DataHora:
      if (!v.IsNumber()) return v.AsString();
      return FormataData(v.AsFloat(), !mascara.empty()                ? mascara
                                      : tipo == TipoCampo::Data ? "dd/mm/yyyy"
                                                                : "dd/mm/yyyy hh:nn:ss");
    case TipoCampo::Inteiro:
    case TipoCampo::Numero:
      if (!mascara.empty()) return FormataNumero(v.AsFloat(), mascara, sep);
      if (v.IsInteger()) return std::to_string(v.AsInteger());
      if (v.IsFloat()) {
        std::string s = db::FormatNumber(v.AsFloat());
        if (auto p = s.find('.'); p != std::string::npos) s.replace(p, 1, sep.decimal);
        return s;
      }
      return v.AsString();
    case TipoCampo::Imagem:
      return {};
    case TipoCampo::Texto:
    case TipoCampo::Memo:
      if (!mascara.empty() && v.IsNumber()) return FormataNumero(v.AsFloat(), mascara, sep);
      return v.AsString();
  }
  return v.AsString();
}

}  // namespace report
