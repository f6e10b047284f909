/*
 * Fills a transport's settings with the endpoint and wraps it in the generated SOAP port; the
 * registration function runs the generated registries once, behind a static local that C++
 * initialises a single time even under concurrent calls.
 */
#include "services/sivirafull/WSIntegracaoRavex.h"

#include "services/sivirafull/WSIntegracaoRavexHttpGet_gen.h"
#include "services/sivirafull/WSIntegracaoRavexHttpPost_gen.h"

namespace services::sivirafull::WSIntegracaoRavex {

std::unique_ptr<SiviraFullWebServiceSoap> GetSiviraFullWebServiceSoap(bool useWsdl, const std::string& addr,
                                                                      std::shared_ptr<net::SoapClient> transporte) {
  std::string endereco = addr;
  if (endereco.empty()) endereco = std::string(kNamespaceSiviraFull) + (useWsdl ? "?WSDL" : "");
  if (!transporte) transporte = std::make_shared<net::SoapClient>(net::SoapSettings{});
  net::SoapSettings& s = transporte->settings();
  const net::contract::Interface& i = Interface();
  // An empty address with the flag becomes the built-in one plus "?WSDL"; cutting at the "?" gives
  // the built-in address back as the endpoint. An address without "?" is taken whole.
  s.url = useWsdl ? endereco.substr(0, endereco.find('?')) : endereco;
  s.wsdlLocation = useWsdl ? endereco : std::string();
  s.service = useWsdl ? i.service : std::string();
  s.port = useWsdl ? i.port : std::string();
  return std::make_unique<SiviraFullWebServiceSoap>(std::move(transporte));
}

}  // namespace services::sivirafull::WSIntegracaoRavex

namespace services::sivirafull {

void RegistraClienteSiviraFull() {
  static const bool feito = [] {
    (void)WSIntegracaoRavex::Interface();
    (void)WSIntegracaoRavex::Tipos();
    (void)WSIntegracaoRavexHttpGet::Interface();
    (void)WSIntegracaoRavexHttpPost::Interface();
    return true;
  }();
  (void)feito;
}

}  // namespace services::sivirafull
