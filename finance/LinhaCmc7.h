#pragma once
// The CMC-7 line of a Brazilian cheque, 30 digits: bank (1-3), agency
// (4-7), check digit (8), clearing code (9-11), cheque number (12-17),
// cheque type (18), check digit (19), account (20-29), check digit (30).
// Each check digit is the modulo-10 digit (weights 2 and 1 from the right,
// the digits of each product added) of a field of another group: 8 of
// clearing code, number and type, 19 of bank and agency, 30 of the account.
#include <optional>
#include <string>

struct TLinhaCmc7 {
  std::string linha;  // the 30 digits
  std::string banco, agencia, compensacao, numero, tipo, conta;
};

// The modulo-10 check digit of a run of digits.
int DigitoModulo10(const std::string& digitos);
// The line read from a reader or typed: the reader's framing characters
// ("!", ":", "<", ">", "?", "Ç", "ç") dropped; none unless 30 digits whose
// three check digits hold.
std::optional<TLinhaCmc7> LeLinhaCmc7(const std::string& texto);
