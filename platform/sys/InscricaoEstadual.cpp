#include "platform/sys/InscricaoEstadual.h"

#include <cctype>
#include <functional>
#include <initializer_list>
#include <map>

namespace sys {

namespace {

using Digitos = std::string;  // only '0'..'9'

int D(const Digitos& s, size_t i) { return s[i] - '0'; }

// Sum of the digits from position `de` (0-based) times the weights, in order.
int Soma(const Digitos& s, std::initializer_list<int> pesos, size_t de = 0) {
  int soma = 0;
  size_t i = de;
  for (int p : pesos) soma += D(s, i++) * p;
  return soma;
}

// Weights n, n-1, ..., 2 over the first n-1 digits.
int SomaDecrescente(const Digitos& s, int n) {
  int soma = 0;
  for (int i = 0; i < n - 1; ++i) soma += D(s, static_cast<size_t>(i)) * (n - i);
  return soma;
}

// The common modulo-11 digit: remainder 0 or 1 gives 0, else 11 - remainder.
int Dv11(int soma) {
  const int r = soma % 11;
  return r < 2 ? 0 : 11 - r;
}

// Modulo 11 where 10 and 11 become 0 and 1 (subtract 10).
int Dv11Menos10(int soma) {
  const int d = 11 - soma % 11;
  return d >= 10 ? d - 10 : d;
}

bool Prefixo(const Digitos& s, std::initializer_list<const char*> prefixos) {
  for (const char* p : prefixos)
    if (s.rfind(p, 0) == 0) return true;
  return false;
}

int64_t Numero(const Digitos& s, size_t de, size_t n) { return std::stoll(s.substr(de, n)); }

// A registration of n digits whose last digit is Dv11 of weights n..2.
bool Simples9(const Digitos& s) { return s.size() == 9 && Dv11(SomaDecrescente(s, 9)) == D(s, 8); }

bool AC_DF(const Digitos& s) {
  if (s.size() != 13) return false;
  const int d1 = Dv11(Soma(s, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  const int d2 = Dv11(Soma(s, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  return d1 == D(s, 11) && d2 == D(s, 12);
}

bool AC(const Digitos& s) { return Prefixo(s, {"01"}) && AC_DF(s); }
bool DF(const Digitos& s) { return Prefixo(s, {"07", "08"}) && AC_DF(s); }

bool AL(const Digitos& s) {
  if (s.size() != 9 || !Prefixo(s, {"24"})) return false;
  const int d = SomaDecrescente(s, 9) * 10 % 11;
  return (d == 10 ? 0 : d) == D(s, 8);
}

bool AP(const Digitos& s) {
  if (s.size() != 9 || !Prefixo(s, {"03"})) return false;
  const int64_t n = Numero(s, 0, 8);
  int p = 0, d = 0;
  if (n <= 3017000) {
    p = 5;
    d = 0;
  } else if (n <= 3019022) {
    p = 9;
    d = 1;
  }
  int dv = 11 - (p + SomaDecrescente(s, 9)) % 11;
  if (dv == 10) dv = 0;
  if (dv == 11) dv = d;
  return dv == D(s, 8);
}

bool AM(const Digitos& s) {
  if (s.size() != 9) return false;
  const int soma = SomaDecrescente(s, 9);
  const int dv = soma < 11 ? 11 - soma : Dv11(soma);
  return dv == D(s, 8);
}

bool BA(const Digitos& s) {
  if (s.size() != 8 && s.size() != 9) return false;
  const bool nove = s.size() == 9;
  const int teste = D(s, nove ? 1 : 0);
  const bool mod11 = teste == 6 || teste == 7 || teste == 9;
  auto dv = [&](int soma) {
    if (mod11) return Dv11(soma);
    const int r = soma % 10;
    return r == 0 ? 0 : 10 - r;
  };
  const size_t base = nove ? 7 : 6;  // digits before the two check digits
  // The second digit is computed first, over the base alone.
  int soma2 = 0;
  for (size_t i = 0; i < base; ++i) soma2 += D(s, i) * static_cast<int>(base + 1 - i);
  const int d2 = dv(soma2);
  int soma1 = d2 * 2;
  for (size_t i = 0; i < base; ++i) soma1 += D(s, i) * static_cast<int>(base + 2 - i);
  const int d1 = dv(soma1);
  return d1 == D(s, base) && d2 == D(s, base + 1);
}

bool GO(const Digitos& s) {
  if (s.size() != 9 || !Prefixo(s, {"10", "11", "15", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29"}))
    return false;
  const int64_t n = Numero(s, 0, 8);
  const int dv = D(s, 8);
  if (n == 11094402) return dv == 0 || dv == 1;
  const int r = SomaDecrescente(s, 9) % 11;
  int esperado = 11 - r;
  if (r == 0) esperado = 0;
  if (r == 1) esperado = (n >= 10103105 && n <= 10119997) ? 1 : 0;
  return dv == esperado;
}

bool MT(const Digitos& entrada) {
  if (entrada.size() > 11 || entrada.size() < 9) return false;
  const Digitos s = std::string(11 - entrada.size(), '0') + entrada;
  return Dv11(Soma(s, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == D(s, 10);
}

bool MG(const Digitos& s) {
  if (s.size() != 13) return false;
  // First digit: a zero goes in after the town code, weights 1, 2 from the
  // left, the digits of the products are added.
  const Digitos t = s.substr(0, 3) + "0" + s.substr(3, 8);
  int soma = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const int m = D(t, i) * (i % 2 == 0 ? 1 : 2);
    soma += m / 10 + m % 10;
  }
  const int d1 = (10 - soma % 10) % 10;
  const int d2 = Dv11(Soma(s, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
  return d1 == D(s, 11) && d2 == D(s, 12);
}

bool PR(const Digitos& s) {
  if (s.size() != 10) return false;
  return Dv11(Soma(s, {3, 2, 7, 6, 5, 4, 3, 2})) == D(s, 8) &&
         Dv11(Soma(s, {4, 3, 2, 7, 6, 5, 4, 3, 2})) == D(s, 9);
}

bool PE(const Digitos& s) {
  if (s.size() == 9) {
    return Dv11(Soma(s, {8, 7, 6, 5, 4, 3, 2})) == D(s, 7) && Dv11(Soma(s, {9, 8, 7, 6, 5, 4, 3, 2})) == D(s, 8);
  }
  if (s.size() == 14) {  // registrations from before the e-Fisco numbering
    const int d = 11 - Soma(s, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    return (d > 9 ? d - 10 : d) == D(s, 13);
  }
  return false;
}

bool RJ(const Digitos& s) { return s.size() == 8 && Dv11(Soma(s, {2, 7, 6, 5, 4, 3, 2})) == D(s, 7); }

bool RN(const Digitos& s) {
  if ((s.size() != 9 && s.size() != 10) || !Prefixo(s, {"20"})) return false;
  const int n = static_cast<int>(s.size());
  const int d = SomaDecrescente(s, n) * 10 % 11;
  return (d == 10 ? 0 : d) == D(s, static_cast<size_t>(n - 1));
}

bool RS(const Digitos& s) { return s.size() == 10 && Dv11(Soma(s, {2, 9, 8, 7, 6, 5, 4, 3, 2})) == D(s, 9); }

bool RO(const Digitos& s) {
  if (s.size() == 9)  // town code, five digits of the firm, digit
    return Dv11Menos10(Soma(s, {6, 5, 4, 3, 2}, 3)) == D(s, 8);
  if (s.size() == 14) return Dv11Menos10(Soma(s, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == D(s, 13);
  return false;
}

bool RR(const Digitos& s) {
  if (s.size() != 9 || !Prefixo(s, {"24"})) return false;
  return Soma(s, {1, 2, 3, 4, 5, 6, 7, 8}) % 9 == D(s, 8);
}

bool SP(const Digitos& s, bool rural) {
  auto d1 = [&](const Digitos& t) { return Soma(t, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10; };
  if (rural) return s.size() == 12 && d1(s) == D(s, 8);
  if (s.size() != 12) return false;
  return d1(s) == D(s, 8) && Soma(s, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10 == D(s, 11);
}

bool TO(const Digitos& s) {
  if (s.size() == 9) return Simples9(s);
  if (s.size() != 11) return false;
  const std::string tipo = s.substr(2, 2);
  if (tipo != "01" && tipo != "02" && tipo != "03" && tipo != "99") return false;
  const Digitos sem = s.substr(0, 2) + s.substr(4);
  return Dv11(SomaDecrescente(sem, 9)) == D(s, 10);
}

using Regra = std::function<bool(const Digitos&)>;

const std::map<std::string, Regra>& Regras() {
  static const std::map<std::string, Regra> regras = {
      {"AC", AC},
      {"AL", AL},
      {"AP", AP},
      {"AM", AM},
      {"BA", BA},
      {"CE", Simples9},
      {"DF", DF},
      {"ES", Simples9},
      {"GO", GO},
      {"MA", [](const Digitos& s) { return Prefixo(s, {"12"}) && Simples9(s); }},
      {"MT", MT},
      {"MS", [](const Digitos& s) { return Prefixo(s, {"28", "50"}) && Simples9(s); }},
      {"MG", MG},
      {"PA", [](const Digitos& s) { return Prefixo(s, {"15"}) && Simples9(s); }},
      {"PB", Simples9},
      {"PR", PR},
      {"PE", PE},
      {"PI", Simples9},
      {"RJ", RJ},
      {"RN", RN},
      {"RS", RS},
      {"RO", RO},
      {"RR", RR},
      {"SC", Simples9},
      {"SP", [](const Digitos& s) { return SP(s, false); }},
      {"SE", Simples9},
      {"TO", TO},
  };
  return regras;
}

}  // namespace

int ConsisteInscricaoEstadual(const std::string& inscricao, const std::string& uf) {
  std::string estado;
  for (char c : uf)
    if (c != ' ') estado.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));

  std::string texto;
  for (char c : inscricao)
    if (c != '.' && c != '-' && c != '/' && c != ' ') texto.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  if (texto == "ISENTO") return 0;

  const auto& regras = Regras();
  const auto it = regras.find(estado);
  if (it == regras.end()) return 1;

  // São Paulo's rural producers write a "P" before the twelve digits.
  const bool rural = estado == "SP" && !texto.empty() && texto[0] == 'P';
  if (rural) texto.erase(0, 1);
  if (texto.empty()) return 1;
  for (char c : texto)
    if (c < '0' || c > '9') return 1;
  const bool valida = rural ? SP(texto, true) : it->second(texto);
  return valida ? 0 : 1;
}

}  // namespace sys
