#pragma once
#include <stdexcept>
#include <string>
#include <utility>

namespace fiscal {

// Every refusal of the fiscal engine: a message a person can act on (which key, which
// line, which service), never a secret; a library's own text, when there is one, apart
// for the technical information.
class FiscalError : public std::runtime_error {
 public:
  explicit FiscalError(const std::string& msg, std::string tecnico = {})
      : std::runtime_error(msg), tecnico_(std::move(tecnico)) {}
  const std::string& Tecnico() const { return tecnico_; }

 private:
  std::string tecnico_;
};

}  // namespace fiscal
