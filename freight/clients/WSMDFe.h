#pragma once
// The freight platform's MDF-e service ("MDFe"): its interface `IMDFe`, the
// records only it declares and its registry are generated from WSMDFe.contracts
// (freight/clients/WSMDFe_gen.h); the cargo records it shares keep one
// definition and go by this module's class names (`WSMDFe::Empresa4` is the
// company the cargo module calls `Empresa3`, `WSMDFe::Veiculo2` its
// `Veiculo4`). This adds the binding, as the cargo service's.
#include <memory>
#include <string>

#include "freight/clients/WSMDFe_gen.h"

namespace freight::clients::WSMDFe {

// Binds a proxy: an empty address takes the built-in endpoint
// HostPadrao() + "/SGT.WebService/MDFe.svc" (with the WSDL flag, the
// description's address, recorded with service "MDFe" and port
// "BasicHttpBinding_IMDFe"); no transport: one is created; a given one keeps
// its headers and hooks.
std::unique_ptr<IMDFe> GetIMDFe(bool useWsdl = false, std::string addr = {},
                                std::shared_ptr<net::SoapClient> transporte = nullptr);

}  // namespace freight::clients::WSMDFe
