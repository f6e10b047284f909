/*
 * Wraps the transport bound by LigaServico in a CT-e proxy; Interface() supplies the service and
 * port recorded with the WSDL flag.
 */
#include "freight/clients/WSCTe.h"

#include "freight/clients/Ligacao.h"

namespace freight::clients::WSCTe {

std::unique_ptr<ICTe> GetICTe(bool useWsdl, std::string addr, std::shared_ptr<net::SoapClient> transporte) {
  return std::make_unique<ICTe>(LigaServico(useWsdl, std::move(addr), std::move(transporte), "CTe.svc", Interface()));
}

}  // namespace freight::clients::WSCTe
