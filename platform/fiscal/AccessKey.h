#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace fiscal {

// Parts of the 44-digit NF-e access key.
struct AccessKeyParts {
  std::string cUF;     // 2 digits
  std::string aamm;    // year and month of issue, 4 digits
  std::string cnpj;    // issuer CNPJ, or CPF left-padded with zeros to 14
  std::string mod;     // 2 digits
  std::string serie;   // up to 3 digits
  std::string nNF;     // up to 9 digits
  std::string tpEmis;  // 1 digit
  std::string cNF;     // up to 8 digits
};

// Module-11 check digit of the digits given (weights 2 to 9 from the right; a
// remainder of 0 or 1 gives 0): the key's first 43, or the 35 of an FS-DA
// note's second bar code.
int accessKeyCheckDigit(const std::string& digits43);

// The 44-digit key; throws FiscalError when a part is not numeric or too long.
std::string buildAccessKey(const AccessKeyParts& p);

bool isValidAccessKey(const std::string& key);

// The parts a key of 44 digits names, each as the key writes it (series 3 and number 9
// digits, zeros in front); false, and nothing set, for any other text. Its check digit is
// not looked at.
bool splitAccessKey(const std::string& key, AccessKeyParts& parts);

// A numeric code (cNF) for a note whose text brings none: 8 random digits, never equal
// to the note's number `nNF` (the authority refuses that code, rejection 897). `draw`
// gives random 32-bit values; empty: the system's random device.
std::string generateNumericCode(const std::string& nNF,
                                const std::function<std::uint32_t()>& draw = {});

}  // namespace fiscal
