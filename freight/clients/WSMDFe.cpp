/*
 * Wraps the transport bound by LigaServico in an MDF-e proxy, which then shares ownership of a
 * transport the caller passed.
 */
#include "freight/clients/WSMDFe.h"

#include "freight/clients/Ligacao.h"

namespace freight::clients::WSMDFe {

std::unique_ptr<IMDFe> GetIMDFe(bool useWsdl, std::string addr, std::shared_ptr<net::SoapClient> transporte) {
  return std::make_unique<IMDFe>(LigaServico(useWsdl, std::move(addr), std::move(transporte), "MDFe.svc", Interface()));
}

}  // namespace freight::clients::WSMDFe
