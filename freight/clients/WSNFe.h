#pragma once
// The freight platform's NF-e service ("NFe"): its interface `INFe`, the
// records only it declares and its registry are generated from WSNFe.contracts
// (freight/clients/WSNFe_gen.h); the cargo records it shares keep one
// definition and go by this module's class names (`WSNFe::Protocolos4`,
// `WSNFe::NotaFiscal3` …). This adds the binding, as the cargo service's.
#include <memory>
#include <string>

#include "freight/clients/WSNFe_gen.h"

namespace freight::clients::WSNFe {

// Binds a proxy: an empty address takes the built-in endpoint
// HostPadrao() + "/SGT.WebService/NFe.svc" (with the WSDL flag, the
// description's address, recorded with service "NFe" and port
// "BasicHttpBinding_INFe"); no transport: one is created; a given one keeps
// its headers and hooks.
std::unique_ptr<INFe> GetINFe(bool useWsdl = false, std::string addr = {},
                              std::shared_ptr<net::SoapClient> transporte = nullptr);

}  // namespace freight::clients::WSNFe
