#pragma once
// The invoice tax and nature-of-operation functions SQL calls: one statement
// each over the invoice key (:nota), shared by the workstation routine and
// the server's SQL function.
#include <string>
#include <vector>

namespace database::packages {

struct FuncaoImpostoNota {
  const char* nome;
  const char* sql;
  bool texto = false;  // returns text (a nature-of-operation code), else a number
};
const std::vector<FuncaoImpostoNota>& FuncoesImpostoNota();

}  // namespace database::packages
