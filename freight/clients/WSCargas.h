#pragma once
// The freight platform's cargo service ("Cargas"): its interface `ICargas`,
// reply and other records and registry are generated from WSCargas.contracts
// (freight/clients/WSCargas_gen.h); this adds the binding. Each call is a
// SOAP 1.1 document-style call through net::SoapClient; a result is the
// caller's, independent of the proxy; a nil or absent result gives no object;
// faults and transport failures raise with their text.
#include <memory>
#include <string>

#include "freight/clients/WSCargas_gen.h"

namespace freight::clients::WSCargas {

// The host of the built-in addresses is a deployment setting
// (TALVO_HOST_PLATAFORMA_FRETES or [deployment] HostPlataformaFretes of
// talvo.ini); without it, kHostPadrao, which reaches nothing. The system
// always passes its own address.
inline constexpr const char* kSettingHostPlataforma = "HostPlataformaFretes";
inline constexpr const char* kHostPadrao = "https://plataforma.invalid";
std::string HostPadrao();

// Binds a proxy: an empty address takes the built-in endpoint (with the
// WSDL flag, the description's address, kept as the location only); no
// transport: one is created. The exchange is SOAP 1.1 whatever the transport.
std::unique_ptr<ICargas> GetICargas(bool useWsdl = false, std::string addr = {},
                                    std::shared_ptr<net::SoapClient> transporte = nullptr);

}  // namespace freight::clients::WSCargas
