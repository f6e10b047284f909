#pragma once
// The binding every freight-platform client shares: the address (the
// built-in one on HostPadrao() when none is given), the transport (a new one
// when none is given; a given one keeps its headers, hooks and timeouts, only
// its endpoint changes) and, with the WSDL flag, the description's location,
// service and port recorded on it. The exchange is SOAP 1.1 whatever the
// transport.
#include <memory>
#include <string>

#include "freight/clients/WSCargas.h"
#include "platform/net/Soap.h"

namespace freight::clients {

// `arquivo`: the service's file on the platform ("NFe.svc"); `interfaceRegistrada`
// gives the service and port.
std::shared_ptr<net::SoapClient> LigaServico(bool useWsdl, std::string addr, std::shared_ptr<net::SoapClient> transporte,
                                             const std::string& arquivo, const net::contract::Interface& interfaceRegistrada);

}  // namespace freight::clients
