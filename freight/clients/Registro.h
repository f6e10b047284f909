#pragma once
// The registrations of the freight platform's client modules, made once while
// a plug-in loads (billingpatch and orderpatch alike), before any screen
// opens, in order: the shared enumerations, the cargo, NF-e, CT-e and MDF-e services, the NF-e data
// service. Nothing is ever unregistered; a second call does nothing.
namespace freight::clients {

void RegistraClientesPlataforma();

}  // namespace freight::clients
