/*
 * Builds, splits and checks the 44-digit access key: eight zero-padded parts make 43 digits, and
 * the check digit closes them. Only isValidAccessKey compares that digit; splitAccessKey looks at
 * length and digits alone. The functions share no state.
 */
#include "platform/fiscal/AccessKey.h"

#include <cctype>
#include <random>

#include "platform/fiscal/FiscalError.h"

namespace fiscal {

namespace {
bool allDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}
std::string pad(const std::string& v, size_t width, const char* what) {
  // An empty value is refused too, since allDigits fails on it; "7" with width 3 becomes "007".
  if (!allDigits(v) || v.size() > width)
    throw FiscalError(std::string("Chave de acesso: ") + what + " inválido (\"" + v + "\")");
  return std::string(width - v.size(), '0') + v;
}
}  // namespace

int accessKeyCheckDigit(const std::string& digits43) {
  int sum = 0, weight = 2;
  for (auto it = digits43.rbegin(); it != digits43.rend(); ++it) {
    // For "11" the sum is 1*2 + 1*3 = 5, so the check digit is 11 - 5 = 6.
    sum += (*it - '0') * weight;
    weight = weight == 9 ? 2 : weight + 1;
  }
  int r = sum % 11;
  return r < 2 ? 0 : 11 - r;
}

std::string buildAccessKey(const AccessKeyParts& p) {
  std::string k = pad(p.cUF, 2, "código da UF") + pad(p.aamm, 4, "ano e mês de emissão") +
                  pad(p.cnpj, 14, "CNPJ/CPF do emitente") + pad(p.mod, 2, "modelo") +
                  pad(p.serie, 3, "série") + pad(p.nNF, 9, "número") +
                  pad(p.tpEmis, 1, "tipo de emissão") + pad(p.cNF, 8, "código numérico");
  return k + std::to_string(accessKeyCheckDigit(k));
}

std::string generateNumericCode(const std::string& nNF,
                                const std::function<std::uint32_t()>& draw) {
  std::random_device device;
  // Text that is not 1 to 9 digits becomes ~0ULL, which no value below 100000000 can equal. The
  // length test also keeps stoull from overflowing.
  const unsigned long long number = allDigits(nNF) && nNF.size() <= 9 ? std::stoull(nNF) : ~0ULL;
  for (;;) {
    const std::uint32_t v = (draw ? draw() : device()) % 100000000u;
    if (v == number) continue;
    const std::string digits = std::to_string(v);
    return std::string(8 - digits.size(), '0') + digits;
  }
}

bool splitAccessKey(const std::string& key, AccessKeyParts& p) {
  if (key.size() != 44 || !allDigits(key)) return false;
  // The offsets follow buildAccessKey's order and widths; change both together.
  p = {key.substr(0, 2),  key.substr(2, 4),  key.substr(6, 14), key.substr(20, 2),
       key.substr(22, 3), key.substr(25, 9), key.substr(34, 1), key.substr(35, 8)};
  return true;
}

bool isValidAccessKey(const std::string& key) {
  return key.size() == 44 && allDigits(key) &&
         accessKeyCheckDigit(key.substr(0, 43)) == key[43] - '0';
}

}  // namespace fiscal
