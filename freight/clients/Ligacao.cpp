#include "freight/clients/Ligacao.h"

namespace freight::clients {

std::shared_ptr<net::SoapClient> LigaServico(bool useWsdl, std::string addr, std::shared_ptr<net::SoapClient> transporte,
                                             const std::string& arquivo, const net::contract::Interface& i) {
  if (addr.empty()) addr = WSCargas::HostPadrao() + "/SGT.WebService/" + arquivo + (useWsdl ? "?wsdl" : "");
  if (!transporte) transporte = std::make_shared<net::SoapClient>(net::SoapSettings{});
  net::SoapSettings& s = transporte->settings();
  // No service description is read: with the flag the endpoint is the
  // description's address without its query.
  s.url = useWsdl ? addr.substr(0, addr.find('?')) : addr;
  s.wsdlLocation = useWsdl ? addr : std::string();
  s.service = useWsdl ? i.service : std::string();
  s.port = useWsdl ? i.port : std::string();
  return transporte;
}

}  // namespace freight::clients
