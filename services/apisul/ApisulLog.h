#pragma once
// The risk-management service "SMP" of ApisulLog: its interface `ISMP`, the
// data contracts and their registry are generated from ApisulLog.contracts
// (services/apisul/ApisulLog_gen.h). This adds the binding and the
// registrations the plug-in makes while it loads (with the VisiLog
// route-planner interface, registered only).
#include <memory>
#include <string>

#include "services/apisul/ApisulLog_gen.h"

namespace services::apisul::ApisulLog {

// Binds `ISMP` to a transport: the one given (its hooks and time-outs kept,
// only its endpoint set) or a new one. There is no built-in address: the
// endpoint is the one the outside-API registry gives (the API's URL and its
// resource "SMP"); an empty address raises. With the WSDL flag the address is
// the service description's: the endpoint is that address without its query,
// and the description, service "SMP" and port "BasicHttpBinding_ISMP" are
// recorded on the transport.
std::unique_ptr<ISMP> GetISMP(bool useWsdl, const std::string& addr, std::shared_ptr<net::SoapClient> transporte = nullptr);

}  // namespace services::apisul::ApisulLog

namespace services::apisul {

// The ApisulLog and VisiLog registrations, once per library, never undone.
void RegistraClientesApisul();

}  // namespace services::apisul
