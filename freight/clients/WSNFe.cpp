/*
 * Wraps the transport bound by LigaServico in an NF-e proxy; a transport passed in has its
 * endpoint overwritten.
 */
#include "freight/clients/WSNFe.h"

#include "freight/clients/Ligacao.h"

namespace freight::clients::WSNFe {

std::unique_ptr<INFe> GetINFe(bool useWsdl, std::string addr, std::shared_ptr<net::SoapClient> transporte) {
  return std::make_unique<INFe>(LigaServico(useWsdl, std::move(addr), std::move(transporte), "NFe.svc", Interface()));
}

}  // namespace freight::clients::WSNFe
