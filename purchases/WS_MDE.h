#pragma once
// Client of the XML store's SOAP service (interface IPLV): which documents the tax authority
// addressed to a company. Rpc-style calls: the operation element in the interface's namespace
// with one child per parameter, the SOAP action from the interface's template. The service's
// address (scheme, host and port) is the deployment setting "XmlStoreUrl"; the paths are fixed.
// Only the configured address is ever called.
#include <memory>
#include <string>
#include <vector>

#include "platform/net/Soap.h"

namespace ws_mde {

inline constexpr const char* kNamespace = "urn:U_PLV-IPLV";
inline constexpr const char* kNamespaceTipos = "urn:U_PLV";
inline constexpr const char* kAcaoModelo = "urn:U_PLV-IPLV#%operationName%";
inline constexpr const char* kCaminhoSoap = "/XmlDbWS.dll/soap/IPLV";
inline constexpr const char* kCaminhoWsdl = "/XmlDbWS.dll/wsdl/IPLV";
inline constexpr const char* kSettingEndereco = "XmlStoreUrl";

// One document the service holds.
struct NFeStruct {
  std::string chave, situacao, serie, dtautorizacao, dtemissao, dtcancelamento, docdestinatario,
      nomedestinatario, cnpj;
  int nnf = 0, codnf = 0;
  std::string xmldestinatario;
  int eventos = 0;
  std::string email;
};
using NFeStructArray = std::vector<NFeStruct>;

// The SOAP action of an operation: the template with the operation's name in place of its mark.
std::string AcaoSoap(const std::string& operacao);

class IPLV {
public:
  explicit IPLV(std::shared_ptr<net::SoapClient> transporte) : transporte_(std::move(transporte)) {}
  // The documents of the company (CNPJ digits) in the group issued in the period
  // ("dd/mm/yyyy"), at most `limit`, narrowed by the service's condition text.
  NFeStructArray ConsultaNotasDestinadas(const std::string& grupo, const std::string& cnpj,
                                         const std::string& datainicial, const std::string& datafinal, int limit,
                                         const std::string& customwhere);
  net::SoapClient& Transporte() { return *transporte_; }

private:
  std::shared_ptr<net::SoapClient> transporte_;
};

// The client on `addr`, or on the configured address when it is empty (no address configured:
// std::runtime_error with the message in Portuguese). A given transport keeps its hooks and
// time-outs; only its endpoint changes.
std::unique_ptr<IPLV> GetIPLV(bool useWsdl = false, std::string addr = {},
                              std::shared_ptr<net::SoapClient> transporte = nullptr);

}  // namespace ws_mde
