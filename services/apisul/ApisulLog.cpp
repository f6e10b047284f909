/*
 * Sets up the two generated SOAP clients: GetISMP writes the endpoint into a transport's settings
 * and hands that transport to a new ISMP, while RegistraClientesApisul touches the generated
 * registries once.
 */
#include "services/apisul/ApisulLog.h"

#include <stdexcept>

#include "services/apisul/U_RoterizacaoVisilogWS_gen.h"

namespace services::apisul::ApisulLog {

std::unique_ptr<ISMP> GetISMP(bool useWsdl, const std::string& addr, std::shared_ptr<net::SoapClient> transporte) {
  if (addr.empty())
    throw std::runtime_error("Endereço do serviço SMP da ApisulLog não configurado: informe a URL da API e o recurso SMP "
                             "no Console de Integração.");
  // A shared transport is changed in place, so its other holders see the new endpoint too.
  if (!transporte) transporte = std::make_shared<net::SoapClient>(net::SoapSettings{});
  net::SoapSettings& s = transporte->settings();
  const net::contract::Interface& i = Interface();
  s.url = useWsdl ? addr.substr(0, addr.find('?')) : addr;
  // Without the flag these three are emptied, which wipes a description left by an earlier binding
  // of the same transport.
  s.wsdlLocation = useWsdl ? addr : std::string();
  s.service = useWsdl ? i.service : std::string();
  s.port = useWsdl ? i.port : std::string();
  return std::make_unique<ISMP>(std::move(transporte));
}

}  // namespace services::apisul::ApisulLog

namespace services::apisul {

void RegistraClientesApisul() {
  static const bool feito = [] {
    (void)ApisulLog::Interface();
    (void)ApisulLog::Tipos();
    (void)U_RoterizacaoVisilogWS::Interface();
    (void)U_RoterizacaoVisilogWS::Tipos();
    return true;
  }();
  (void)feito;
}

}  // namespace services::apisul
