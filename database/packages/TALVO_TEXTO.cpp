// TALVO.RETIRA_ESPACOS, TALVO.RETIRA_ESPACOS_ENTER and TALVO.EXTENSO: text
// functions the slip and trade-bill statements call inside SQL.
//
// retira_espacos(texto): the text without any blank (Null stays Null).
// retira_espacos_enter(texto): the text without blanks and line breaks.
// extenso(valor): the amount in words in Portuguese with "real"/"reais" and
// "centavo"/"centavos", the same words as the system's amount in words
// (foundation's ValorPorExtenso; a test keeps the two equal): 2345.67 gives
// "dois mil trezentos e quarenta e cinco reais e sessenta e sete centavos".
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

const char* const kUnidades[] = {"zero",     "um",     "dois",      "três",      "quatro",  "cinco",   "seis",
                                 "sete",     "oito",   "nove",      "dez",       "onze",    "doze",    "treze",
                                 "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const char* const kDezenas[] = {"",         "",          "vinte",    "trinta",  "quarenta",
                                "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const char* const kCentenas[] = {"",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
                                 "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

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

// "um milhão" and above with nothing below take "de reais".
std::string Inteiro(int64_t n, bool* redondo) {
  *redondo = false;
  if (n == 0) return "zero";
  static const char* const singular[] = {"", "mil", "milhão", "bilhão", "trilhão"};
  static const char* const plural[] = {"", "mil", "milhões", "bilhões", "trilhões"};
  std::vector<int> grupos;  // least significant first
  for (int64_t v = n; v > 0; v /= 1000) grupos.push_back(static_cast<int>(v % 1000));
  std::string out;
  for (int i = static_cast<int>(grupos.size()) - 1; i >= 0; --i) {
    const int g = grupos[static_cast<size_t>(i)];
    if (g == 0) continue;
    std::string parte = (i == 1 && g == 1) ? "" : Grupo(g);
    if (i > 0) {
      const char* escala = g == 1 ? singular[std::min(i, 4)] : plural[std::min(i, 4)];
      parte = parte.empty() ? escala : parte + " " + escala;
    }
    if (!out.empty()) {
      bool resto = false;
      for (int k = i - 1; k >= 0; --k) resto = resto || grupos[static_cast<size_t>(k)] != 0;
      out += (!resto && (g < 100 || g % 100 == 0)) ? " e " : " ";
    }
    out += parte;
  }
  *redondo = grupos.size() > 2 && grupos[0] == 0 && grupos[1] == 0;
  return out;
}

std::string Extenso(double valor) {
  const bool negativo = valor < 0;
  const int64_t total = std::llround(std::fabs(valor) * 100.0);
  const int64_t inteiro = total / 100;
  const int centavos = static_cast<int>(total % 100);
  std::string out;
  bool redondo = false;
  if (inteiro > 0 || centavos == 0) {
    out = Inteiro(inteiro, &redondo);
    out += redondo ? " de " : " ";
    out += inteiro == 1 ? "real" : "reais";
  }
  if (centavos > 0) {
    if (!out.empty()) out += " e ";
    out += Grupo(centavos) + " " + (centavos == 1 ? "centavo" : "centavos");
  }
  return negativo && total > 0 ? "menos " + out : out;
}

// The first argument without any of the characters; Null, and a text left empty (Oracle's ''), give Null.
db::Value SemCaracteres(const std::vector<db::Value>& a, std::string_view retirar) {
  if (a.empty() || a[0].IsNull()) return db::Value();
  std::string s = a[0].AsString();
  s.erase(std::remove_if(s.begin(), s.end(), [retirar](char c) { return retirar.find(c) != std::string_view::npos; }),
          s.end());
  return s.empty() ? db::Value() : db::Value(s);
}

}  // namespace

void RegisterTalvoTexto() {
  db::RegisterRoutine("TALVO.RETIRA_ESPACOS", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) { return SemCaracteres(a, " "); });
  db::RegisterRoutine("TALVO.RETIRA_ESPACOS_ENTER", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) { return SemCaracteres(a, " \r\n"); });
  db::RegisterRoutine("TALVO.EXTENSO", db::RoutineKind::Function, [](db::Connection&, std::vector<db::Value>& a) {
    if (a.empty() || a[0].IsNull()) return db::Value();
    return db::Value(Extenso(a[0].AsFloat()));
  });
}

}  // namespace database::packages
