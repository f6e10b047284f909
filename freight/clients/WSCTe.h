#pragma once
// The freight platform's CT-e service ("CTe"): its interface `ICTe`, the
// records only it declares and its registry are generated from WSCTe.contracts
// (freight/clients/WSCTe_gen.h); the cargo records it shares keep one
// definition and go by this module's class names (`WSCTe::Protocolos2`,
// `WSCTe::Empresa2` …). This adds the binding, as the cargo service's.
#include <memory>
#include <string>

#include "freight/clients/WSCTe_gen.h"

namespace freight::clients::WSCTe {

// Binds a proxy: an empty address takes the built-in endpoint
// HostPadrao() + "/SGT.WebService/CTe.svc" (with the WSDL flag, the
// description's address, recorded with service "CTe" and port
// "BasicHttpBinding_ICTe"); no transport: one is created; a given one keeps
// its headers and hooks.
std::unique_ptr<ICTe> GetICTe(bool useWsdl = false, std::string addr = {},
                              std::shared_ptr<net::SoapClient> transporte = nullptr);

}  // namespace freight::clients::WSCTe
