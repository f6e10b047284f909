/*
 * Resolves the platform's host and binds the cargo proxy.
 */
#include "freight/clients/WSCargas.h"

#include "freight/clients/Ligacao.h"
#include "platform/sys/Settings.h"

namespace freight::clients::WSCargas {

std::string HostPadrao() {
  // LigaServico appends a path starting with a slash, so trailing ones are cut; a setting of only
  // slashes and blanks falls back to kHostPadrao.
  std::string h = sys::DeploymentSetting(kSettingHostPlataforma);
  while (!h.empty() && (h.back() == '/' || h.back() == ' ')) h.pop_back();
  return h.empty() ? kHostPadrao : h;
}

std::unique_ptr<ICargas> GetICargas(bool useWsdl, std::string addr, std::shared_ptr<net::SoapClient> transporte) {
  return std::make_unique<ICargas>(LigaServico(useWsdl, std::move(addr), std::move(transporte), "Cargas.svc", Interface()));
}

}  // namespace freight::clients::WSCargas
