#pragma once
// The insurer's endorsement web service (SOAP 1.1, RPC style, namespace "urn:ATMWebSvr",
// ISO-8859-1): the one operation the system calls, averbaCTe20, which takes the insurer's
// web-service user, password and contract code with the CT-e XML and answers the
// endorsement reply as text. The host comes from the deployment setting
// HostAverbacaoSeguro (environment TALVO_HOST_AVERBACAO_SEGURO; "https://host" goes over TLS; a bare host over plain HTTP, as the
// service is published); the endpoint path is fixed. The credentials go only into the
// request: never into a log, a message or an error text.
#include <memory>
#include <stdexcept>
#include <string>

inline constexpr const char* kSettingHostAverbacaoSeguro = "HostAverbacaoSeguro";

// The service could not be reached, answered a SOAP fault or a reply that is not one.
class EAverbacaoSeguro : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class ATMWebSvrPortType {
public:
  virtual ~ATMWebSvrPortType() = default;
  virtual std::string averbaCTe20(const std::string& usuario, const std::string& senha, const std::string& codatm,
                                  const std::string& xmlCTe) = 0;
};

// The client for `endereco`; empty: the host setting + "/index.soap". The WSDL form of the
// endpoint is not offered: the system always calls the plain one.
std::unique_ptr<ATMWebSvrPortType> GetATMWebSvrPortType(const std::string& endereco = "");

// The plain endpoint's address from a host setting: a scheme kept as given, a bare host
// taken as http. Refuses an empty setting naming it.
std::string EnderecoServicoAverbacao(const std::string& host);

// The envelope averbaCTe20 posts (UTF-8 text in, ISO-8859-1 bytes out; characters outside
// Latin-1 as character references), for the tests and the fake service.
std::string EnvelopeAverbaCTe20(const std::string& usuario, const std::string& senha, const std::string& codatm,
                                const std::string& xmlCTe);
// The text the operation answered, from the reply envelope (its declared encoding read);
// a fault or anything that is not a reply envelope is thrown as EAverbacaoSeguro.
std::string RespostaSoapATM(const std::string& corpo, const std::string& contentType = "");
