#include "foundation/U_TALVO_Texto.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/OracleFunctions.h"

double TextoParaValor(const std::string& texto, double padrao) {
  double v = 0;
  return db::TryStrToFloat(texto, v, db::NumberGrouping::Either) ? v : padrao;
}

std::string SubstituiTexto(const std::string& texto, const std::string& velho, const std::string& novo) {
  if (velho.empty()) return texto;
  std::string out;
  size_t i = 0;
  for (;;) {
    const size_t p = texto.find(velho, i);
    if (p == std::string::npos) break;
    out.append(texto, i, p - i);
    out += novo;
    i = p + velho.size();
  }
  out.append(texto, i, std::string::npos);
  return out;
}

namespace {
std::string AparaControles(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  return s.substr(a, b - a);
}
}  // namespace

std::string JuntaLinhas(const std::string& texto) {
  // One line (nearly every value a document text writes): only its ends are trimmed.
  if (texto.find_first_of("\r\n") == std::string::npos) return AparaControles(texto);
  std::string out;
  size_t i = 0;
  bool primeira = true;
  while (i <= texto.size()) {
    size_t p = texto.find_first_of("\r\n", i);
    if (p == std::string::npos) p = texto.size();
    if (!primeira) out += ' ';
    out += AparaControles(texto.substr(i, p - i));
    primeira = false;
    if (p == texto.size()) break;
    // CR LF is one break.
    i = (texto[p] == '\r' && p + 1 < texto.size() && texto[p + 1] == '\n') ? p + 2 : p + 1;
  }
  return AparaControles(out);
}

void DivideLinhas(const std::string& texto, const std::string& separadores, std::vector<std::string>& linhas) {
  linhas.clear();
  std::u32string t;
  for (char32_t c : ParaU32(texto))
    if (c != U'\r' && c != U'\n') t.push_back(c);
  const std::u32string seps = ParaU32(separadores);
  std::u32string atual;
  for (char32_t c : t) {
    if (seps.find(c) != std::u32string::npos) {
      linhas.push_back(ParaUtf8(atual));
      atual.clear();
    } else {
      atual.push_back(c);
    }
  }
  linhas.push_back(ParaUtf8(atual));
}

std::string TrocaCaracteresEspeciais(const std::string& texto) {
  std::string out = texto;
  for (char& c : out)
    if (std::string_view("\"*/:<>?\\|").find(c) != std::string_view::npos) c = '-';
  return out;
}

std::string MesPorExtenso(int mes) { return NomeMes(mes); }

TDataHoraDecomposta DecompoeDataHora(db::TDateTime dataHora) {
  const db::DateParts p = db::DecodeDateTime(dataHora);
  return {static_cast<uint16_t>(p.year),   static_cast<uint16_t>(p.month),  static_cast<uint16_t>(p.day),
          static_cast<uint16_t>(p.hour),   static_cast<uint16_t>(p.minute), static_cast<uint16_t>(p.second),
          static_cast<uint16_t>(p.msec)};
}

db::TDateTime PrimeiroDiaMes(db::TDateTime data) {
  const db::DateParts p = db::DecodeDateTime(data);
  return db::EncodeDate(p.year, p.month, 1);
}

db::Value SeNulo(const db::Value& valor, const db::Value& alternativa) {
  return valor.IsNull() ? alternativa : valor;
}

db::Value SeVariant(const db::Value& condicao, const db::Value& seVerdadeiro, const db::Value& seFalso) {
  bool verdade = false;
  if (condicao.IsNumber()) {
    verdade = condicao.AsFloat() != 0;
  } else if (condicao.IsText()) {
    std::string t = condicao.AsString();
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    verdade = t == "true" || TextoParaValor(t, 0) != 0;
  }
  return verdade ? seVerdadeiro : seFalso;
}

// --- amounts in words ----------------------------------------------------------

namespace {

const char* const kUnidades[] = {"zero",  "um",       "dois",    "três",     "quatro",    "cinco",    "seis",
                                 "sete",  "oito",     "nove",    "dez",      "onze",      "doze",     "treze",
                                 "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const char* const kDezenas[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta",
                                "noventa"};
const char* const kCentenas[] = {"", "cento", "duzentos", "trezentos", "quatrocentos", "quinhentos", "seiscentos",
                                 "setecentos", "oitocentos", "novecentos"};

std::string Grupo(int n) {  // 1..999
  if (n == 100) return "cem";
  std::string out;
  const int c = n / 100, r = n % 100;
  if (c > 0) out = kCentenas[c];
  if (r > 0) {
    if (!out.empty()) out += " e ";
    if (r < 20) {
      out += kUnidades[r];
    } else {
      out += kDezenas[r / 10];
      if (r % 10) out += std::string(" e ") + kUnidades[r % 10];
    }
  }
  return out;
}

// Whole number in words; *redondo tells whether it ends in a million or more
// with nothing below ("um milhão" takes "de reais").
std::string Inteiro(int64_t n, bool* redondo) {
  if (n == 0) {
    *redondo = false;
    return "zero";
  }
  static const char* const singular[] = {"", "mil", "milhão", "bilhão", "trilhão"};
  static const char* const plural[] = {"", "mil", "milhões", "bilhões", "trilhões"};
  std::vector<int> grupos;  // least significant first
  for (int64_t v = n; v > 0; v /= 1000) grupos.push_back(static_cast<int>(v % 1000));
  std::string out;
  for (int i = static_cast<int>(grupos.size()) - 1; i >= 0; --i) {
    const int g = grupos[i];
    if (g == 0) continue;
    std::string parte = (i == 1 && g == 1) ? "" : Grupo(g);
    if (i > 0) {
      const char* escala = g == 1 ? singular[std::min(i, 4)] : plural[std::min(i, 4)];
      parte = parte.empty() ? escala : parte + " " + escala;
    }
    if (!out.empty()) {
      // "e" before the last group when it is below a hundred or whole hundreds.
      bool resto = false;
      for (int k = i - 1; k >= 0; --k) resto = resto || grupos[k] != 0;
      out += (!resto && (g < 100 || g % 100 == 0)) ? " e " : " ";
    }
    out += parte;
  }
  *redondo = grupos.size() > 2 && grupos[0] == 0 && grupos[1] == 0;
  return out;
}

}  // namespace

std::string ValorPorExtenso(double valor, const std::string& moedaSingular, const std::string& moedaPlural,
                            const std::string& centavoSingular, const std::string& centavoPlural) {
  const bool negativo = valor < 0;
  // The cents as the figure beside the words shows them: rounded in decimal,
  // half away from zero (112,345 is 112,35 there, not binary 112,3449...).
  int64_t total = 0;
  for (char c : db::DecimalRoundText(std::fabs(valor), 2))
    if (c >= '0' && c <= '9') total = total * 10 + (c - '0');
  const int64_t inteiro = total / 100;
  const int centavos = static_cast<int>(total % 100);
  std::string out;
  bool redondo = false;
  if (inteiro > 0 || centavos == 0) {
    out = Inteiro(inteiro, &redondo);
    out += redondo ? " de " : " ";
    out += inteiro == 1 ? moedaSingular : moedaPlural;
  }
  if (centavos > 0) {
    if (!out.empty()) out += " e ";
    out += Grupo(centavos) + " " + (centavos == 1 ? centavoSingular : centavoPlural);
  }
  return negativo && total > 0 ? "menos " + out : out;
}

std::string DataPorExtenso(db::TDateTime data, const std::string& cidade) {
  const db::DateParts p = db::DecodeDateTime(data);
  std::string out = std::to_string(p.day) + " de " + NomeMes(p.month) + " de " + std::to_string(p.year);
  return cidade.empty() ? out : cidade + ", " + out;
}
