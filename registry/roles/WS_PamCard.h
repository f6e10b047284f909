#pragma once
// The freight-payment-card provider's SOAP service "WSTransacional": one
// operation `execute` that takes a context and key/value pairs (`requestTO`
// of `fieldTO`) and answers with pairs (`responseTO`, the element "return").
// The schema leaves every element unqualified and writes lists as repeated
// "fields" elements. The endpoint, the service namespace and the authority
// that signs the provider's certificate are deployment settings; the peer is
// always verified.
#include <memory>
#include <string>
#include <vector>

#include "platform/net/DataContract.h"
#include "platform/net/Soap.h"

namespace WS_PamCard {

// Deployment settings (sys::DeploymentSetting): the service's endpoint
// ("https://host/sistemapamcard/services/WSTransacional"), its namespace and
// the authority file (empty: the system's authorities).
inline constexpr const char* kSettingEndereco = "EnderecoPamCard";
inline constexpr const char* kSettingNamespace = "NamespacePamCard";
inline constexpr const char* kSettingCa = "CaPamCard";

// Raised when the endpoint or the namespace is not configured.
class ServicoNaoConfigurado : public std::runtime_error {
public:
  ServicoNaoConfigurado();
};

// Whether both the endpoint and the namespace are set.
bool Configurado();

// The service's types, registered under the configured namespace.
const net::contract::Registry& Tipos(const std::string& ns);

class fieldTO : public net::contract::Handle {
public:
  explicit fieldTO(const std::string& ns);
  explicit fieldTO(net::contract::View v) : Handle(v) {}
  std::string key() const;
  void setKey(const std::string& v);
  std::string value() const;
  void setValue(const std::string& v);
};

class requestTO : public net::contract::Handle {
public:
  explicit requestTO(const std::string& ns);
  std::string context() const;
  void setContext(const std::string& v);
  std::vector<fieldTO> fields() const;
  // Takes over the items (owning handles).
  void setFields(std::vector<fieldTO> items);
};

// The reply's list of pairs.
class responseTO : public net::contract::Handle {
public:
  explicit responseTO(std::unique_ptr<net::contract::Record> r) : Handle(std::move(r)) {}
  std::vector<fieldTO> fields() const;
};

class WSTransacional {
public:
  WSTransacional(std::shared_ptr<net::SoapClient> transporte, std::string ns)
      : transporte_(std::move(transporte)), ns_(std::move(ns)) {}
  // Fault, transport failure and HTTP error raise with their text.
  responseTO execute(const requestTO& arg0) const;
  const net::SoapClient& transporte() const { return *transporte_; }
  const std::string& ns() const { return ns_; }

private:
  std::shared_ptr<net::SoapClient> transporte_;
  std::string ns_;
};

// The interface on the given transport (a new one when none). An empty address
// is the configured endpoint; with useWsdl the address is the service
// description, recorded on the transport with the service and port
// "WSTransacional", and the endpoint the configured one. Raises
// ServicoNaoConfigurado when the settings it needs are empty.
WSTransacional GetWSTransacional(bool useWsdl = false, std::string addr = {},
                                 std::shared_ptr<net::SoapClient> proxy = nullptr);

}  // namespace WS_PamCard
