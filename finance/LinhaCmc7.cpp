/*
 * Validates and cuts a cheque's CMC-7 line: the cleaned text must pass the length, digit and
 * check-digit tests before its groups are returned.
 */
#include "finance/LinhaCmc7.h"

#include "foundation/U_Utilitarios.h"

int DigitoModulo10(const std::string& digitos) {
  int soma = 0, peso = 2;
  for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) {
    const int p = (*it - '0') * peso;
    soma += p / 10 + p % 10;
    peso = peso == 2 ? 1 : 2;
  }
  // The outer modulo turns a 10 into 0; "18" sums (1 + 6) + 1 = 8 and gives 2.
  return (10 - soma % 10) % 10;
}

std::optional<TLinhaCmc7> LeLinhaCmc7(const std::string& texto) {
  const std::string l = RemoveCaracteres(texto);
  if (l.size() != 30) return std::nullopt;
  for (char c : l)
    if (c < '0' || c > '9') return std::nullopt;
  auto dv = [&](size_t pos) { return l[pos] - '0'; };
  if (DigitoModulo10(l.substr(8, 10)) != dv(7) || DigitoModulo10(l.substr(0, 7)) != dv(18) ||
      DigitoModulo10(l.substr(19, 10)) != dv(29))
    return std::nullopt;
  return TLinhaCmc7{l, l.substr(0, 3), l.substr(3, 4), l.substr(8, 3), l.substr(11, 6), l.substr(17, 1),
                    l.substr(19, 10)};
}
