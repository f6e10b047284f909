#pragma once
// SiviraFull, Ravex's trip-monitoring web service: the SOAP port
// `SiviraFullWebServiceSoap`, its data contracts and their registry are
// generated from WSIntegracaoRavex.contracts
// (services/sivirafull/WSIntegracaoRavex_gen.h); the plain-HTTP ports from
// WSIntegracaoRavexHttpGet/HttpPost.contracts, registered only. This adds the
// binding and the registrations the plug-in makes while it loads.
#include <memory>
#include <string>

#include "services/sivirafull/WSIntegracaoRavex_gen.h"

namespace services::sivirafull::WSIntegracaoRavex {

// The service's namespace, which is also its built-in address.
inline constexpr const char* kNamespaceSiviraFull = "http://ravex.com.br/sivirafull/Service.asmx";

// Binds the SOAP port to a transport: the one given (its hooks and time-outs
// kept, only its endpoint set) or a new one. An empty address is the built-in
// one (followed by "?WSDL" with the flag). With the WSDL flag the endpoint is
// the address without its query, and the description, service
// "SiviraFullWebService" and port "SiviraFullWebServiceSoap12" are recorded.
std::unique_ptr<SiviraFullWebServiceSoap> GetSiviraFullWebServiceSoap(bool useWsdl, const std::string& addr,
                                                                      std::shared_ptr<net::SoapClient> transporte = nullptr);

}  // namespace services::sivirafull::WSIntegracaoRavex

namespace services::sivirafull {

// The three ports and the contracts, once per library, never undone.
void RegistraClienteSiviraFull();

}  // namespace services::sivirafull
