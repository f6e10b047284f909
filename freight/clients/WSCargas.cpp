#include "freight/clients/WSCargas.h"

#include "platform/sys/Settings.h"

namespace freight::clients::WSCargas {

std::string HostPadrao() {
  std::string h = sys::DeploymentSetting(kSettingHostPlataforma);
  while (!h.empty() && (h.back() == '/' || h.back() == ' ')) h.pop_back();
  return h.empty() ? kHostPadrao : h;
}

std::unique_ptr<ICargas> GetICargas(bool useWsdl, std::string addr, std::shared_ptr<net::SoapClient> transporte) {
  if (addr.empty()) addr = HostPadrao() + "/SGT.WebService/Cargas.svc" + (useWsdl ? "?wsdl" : "");
  if (!transporte) transporte = std::make_shared<net::SoapClient>(net::SoapSettings{});
  // No service description is read: with the flag the address is only the
  // description's location (service "Cargas", port "BasicHttpBinding_ICargas"
  // of Interface()), and the endpoint is the address without its query.
  transporte->settings().url = useWsdl ? addr.substr(0, addr.find('?')) : addr;
  return std::make_unique<ICargas>(std::move(transporte));
}

}  // namespace freight::clients::WSCargas
