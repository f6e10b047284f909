/*
 * Runs the registration accessors of the client modules once, the shared enumerations first, and
 * discards the references they return, because only the building of their static tables matters
 * here.
 */
#include "freight/clients/Registro.h"

#include "freight/clients/Enumeradores_gen.h"
#include "freight/clients/InvoiceCareServices1_gen.h"
#include "freight/clients/WSCTe_gen.h"
#include "freight/clients/WSCargas_gen.h"
#include "freight/clients/WSMDFe_gen.h"
#include "freight/clients/WSNFe_gen.h"

namespace freight::clients {

void RegistraClientesPlataforma() {
  // The static's initializer runs on the first call; a concurrent first caller waits until it
  // ends.
  static const bool feito = [] {
    (void)Enumeradores::Tipos();
    (void)WSCargas::Interface();
    (void)WSCargas::Tipos();
    (void)WSNFe::Interface();
    (void)WSNFe::Tipos();
    (void)WSCTe::Interface();
    (void)WSCTe::Tipos();
    (void)WSMDFe::Interface();
    (void)WSMDFe::Tipos();
    (void)InvoiceCareServices1::Interface();
    (void)InvoiceCareServices1::Tipos();
    return true;
  }();
  (void)feito;
}

}  // namespace freight::clients
