#pragma once
#include <stdexcept>
#include <string>

namespace fiscal {

// Every refusal of the fiscal engine: a message a person can act on (which key, which
// line, which service), never a secret.
class FiscalError : public std::runtime_error {
 public:
  explicit FiscalError(const std::string& msg) : std::runtime_error(msg) {}
};

}  // namespace fiscal
