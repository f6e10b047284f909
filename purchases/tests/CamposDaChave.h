#pragma once
// The fields of a document its access key names (state, year and month of issue, issuer,
// model, series, number), as infNFe or infCte holds them: the import refuses a document
// whose key is another one's, so a test document carries these first.
#include <string>

namespace compras_teste {

// The ide; dhEmi: the moment, by default the start of the first of the key's month (never
// in the future of a key of this month).
inline std::string IdeDaChave(const std::string& chave, bool nfe = true, std::string dhEmi = {}) {
  if (chave.size() != 44) return {};
  auto semZeros = [](const std::string& s) {
    const size_t i = s.find_first_not_of('0');
    return i == std::string::npos ? std::string("0") : s.substr(i);
  };
  if (dhEmi.empty()) dhEmi = "20" + chave.substr(2, 2) + "-" + chave.substr(4, 2) + "-01T00:00:00-04:00";
  return "<ide><cUF>" + chave.substr(0, 2) + "</cUF><mod>" + chave.substr(20, 2) + "</mod><serie>" +
         semZeros(chave.substr(22, 3)) + "</serie><" + (nfe ? "nNF>" : "nCT>") + semZeros(chave.substr(25, 9)) +
         (nfe ? "</nNF>" : "</nCT>") + "<dhEmi>" + dhEmi + "</dhEmi></ide>";
}

// The ide and the issuer's emit with its CNPJ.
inline std::string CamposDaChave(const std::string& chave, bool nfe = true, const std::string& dhEmi = {}) {
  if (chave.size() != 44) return {};
  return IdeDaChave(chave, nfe, dhEmi) + "<emit><CNPJ>" + chave.substr(6, 14) + "</CNPJ></emit>";
}

}  // namespace compras_teste
