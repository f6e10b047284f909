#include "platform/report/Formato.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// |v| rounded half away from zero to `decimais` places, worked on its 15
// significant decimal digits (as the value was typed, so 2.675 rounds to
// 2.68 although the nearest double is 2.67499...).
void ArredondaDecimal(double v, size_t decimais, std::string* inteiro, std::string* fracao) {
  char b[64];
  std::snprintf(b, sizeof b, "%.14e", std::fabs(v));
  std::string digitos = std::string(1, b[0]) + std::string(b + 2, 14);
  const int pos = std::atoi(std::strchr(b, 'e') + 1) + 1;  // digits before the point
  std::string i, f;
  if (pos <= 0) {
    i = "0";
    f = std::string(static_cast<size_t>(-pos), '0') + digitos;
  } else if (pos >= static_cast<int>(digitos.size())) {
    i = digitos + std::string(static_cast<size_t>(pos) - digitos.size(), '0');
  } else {
    i = digitos.substr(0, static_cast<size_t>(pos));
    f = digitos.substr(static_cast<size_t>(pos));
  }
  if (f.size() > decimais) {
    const bool sobe = f[decimais] >= '5';
    f.resize(decimais);
    if (sobe) {
      std::string tudo = i + f;
      size_t k = tudo.size();
      while (k > 0 && tudo[k - 1] == '9') tudo[--k] = '0';
      if (k == 0) tudo.insert(tudo.begin(), '1');
      else ++tudo[k - 1];
      i = tudo.substr(0, tudo.size() - decimais);
      f = tudo.substr(tudo.size() - decimais);
    }
  }
  f.resize(decimais, '0');
  const size_t nz = i.find_first_not_of('0');
  i = nz == std::string::npos ? "0" : i.substr(nz);
  *inteiro = i;
  *fracao = f;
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

  if (!std::isfinite(v)) return prefixo + (std::isnan(v) ? "NAN" : v > 0 ? "INF" : "-INF") + sufixo;
  std::string inteiro, fracao;
  ArredondaDecimal(v, decimais, &inteiro, &fracao);
  while (fracao.size() > minDecimais && fracao.back() == '0') fracao.pop_back();
  const bool zero = inteiro.find_first_not_of('0') == std::string::npos &&
                    fracao.find_first_not_of('0') == std::string::npos;
  if (inteiro == "0" && minInteiros == 0) inteiro.clear();
  while (inteiro.size() < minInteiros) inteiro.insert(inteiro.begin(), '0');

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
