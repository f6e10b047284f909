// The taxpayer registry query of the NF-e component (ConsCad 2.00).
#include <cctype>

#include "platform/fiscal/FiscalError.h"
#include "platform/fiscal/NFe.h"
#include "platform/fiscal/XmlSupport.h"

namespace fiscal {

// Builds and sends a taxpayer registry query for one document in one state. It normalises the
// state, type and number, throws FiscalError before the call if one of them fails its check, and
// returns what call gives back.
std::string NFe::ConsultarCadastro(const std::string& aDocumento, const std::string& aTipoDocumento,
                                   const std::string& aUF) {
  std::string uf = aUF, tipo = aTipoDocumento;
  for (auto& c : uf) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (auto& c : tipo) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (codigoUF(uf).empty() || uf == "AN")
    throw FiscalError("Consulta cadastro: UF inválida (\"" + aUF + "\")");
  std::string numero;
  // Punctuation is dropped, so "123.456.789-09" becomes the 11 digits that a CPF needs.
  for (char c : aDocumento)
    if (std::isdigit(static_cast<unsigned char>(c))) numero += c;
  // Zero means no fixed length: an IE passes with 1 to 14 digits.
  const size_t width = tipo == "CNPJ" ? 14 : tipo == "CPF" ? 11 : 0;
  if (tipo != "CNPJ" && tipo != "CPF" && tipo != "IE")
    throw FiscalError("Consulta cadastro: tipo de documento \"" + aTipoDocumento +
                      "\" inválido (use CNPJ, CPF ou IE)");
  if (numero.empty() || (width && numero.size() != width) || numero.size() > 14)
    throw FiscalError("Consulta cadastro: " + tipo + " inválido (\"" + aDocumento + "\")");
  // tipo doubles as the element name, so it must already be one of the three accepted values.
  const std::string msg = std::string("<ConsCad xmlns=\"") + kNFeNamespace +
                          "\" versao=\"2.00\"><infCons><xServ>CONS-CAD</xServ><UF>" + uf + "</UF><" +
                          tipo + ">" + numero + "</" + tipo + "></infCons></ConsCad>";
  return call("CadConsultaCadastro4", uf, msg, "consCad_v2.00.xsd");
}

}  // namespace fiscal
