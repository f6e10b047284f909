#pragma once
// SOAP 1.1 calls over the HTTP client, in the wrapped document style (the
// operation element in the service namespace holding one child per parameter,
// the reply read from "<Op>Response/<Op>Result") or in the RPC/encoded style
// (section 5 encoding: typed parameters, the result the response's first child). TLS peers are verified (the
// HTTP client always does); time-outs come from the caller's settings. Nothing
// is logged: the hooks let a caller see or keep the texts.
#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/net/Http.h"

namespace net {

inline constexpr const char* kSoapEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char* kXsdNamespace = "http://www.w3.org/2001/XMLSchema";
inline constexpr const char* kSoapEncodingNamespace = "http://schemas.xmlsoap.org/soap/encoding/";

struct SoapSettings {
  std::string url;
  long connectTimeoutMs = 30000;
  long readTimeoutMs = kDefaultTimeout;   // 0: no limit; by default the request's (HttpRequest)
  long totalTimeoutMs = kDefaultTimeout;  // 0: no limit; by default the request's
  std::string caFile;       // empty: the system's authorities
  // Recorded by a binding through a service description (which is not read):
  // its location, service and port. Empty for a binding to an endpoint.
  std::string wsdlLocation;
  std::string service;
  std::string port;
};

struct SoapOperation {
  std::string serviceNamespace{};
  std::string name{};
  std::string soapAction{};
  // Appends the parameter elements to the operation element (whose default
  // namespace is the service namespace; in the RPC style the operation is
  // prefixed "NS1" and parameters are unqualified, see AppendRpcParameter).
  std::function<void(pugi::xml_node operation)> writeParameters;
  // The result element inside "<Op>Response" (empty: "<Op>Result").
  std::string resultElement{};
  // RPC/encoded instead of wrapped document: the operation element carries
  // the encoding style, and the result is the first element child of
  // "<Op>Response" whatever its name, a reference (href="#id") followed.
  bool rpcEncoded = false;
};

// The reply of a call: the parsed envelope and its result element (the
// operation's resultElement, by default "<Op>Result"), which is
// empty when the reply has none. Nil results are the caller's to judge.
struct SoapReply {
  std::shared_ptr<pugi::xml_document> document;
  pugi::xml_node result;
  std::string text;
};

// A SOAP fault in the reply: the message is the fault's text.
class SoapFault : public std::runtime_error {
public:
  SoapFault(const std::string& faultString, std::string faultCode)
      : std::runtime_error(faultString), code_(std::move(faultCode)) {}
  const std::string& code() const { return code_; }

private:
  std::string code_;
};

// A reply that is not a SOAP envelope of the operation (or not XML at all).
class SoapError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class SoapClient {
public:
  explicit SoapClient(SoapSettings settings) : settings_(std::move(settings)) {}

  // Header elements the caller writes into the envelope's Header (none: no Header).
  std::function<void(pugi::xml_node header)> writeHeaders;
  // Sees the request text before it leaves and may rewrite it.
  std::function<void(std::string& request)> beforeSend;
  // Sees every reply's text as received (error replies too).
  std::function<void(const std::string& reply)> afterReceive;

  const SoapSettings& settings() const { return settings_; }
  SoapSettings& settings() { return settings_; }

  // The request text the call would send (before the before-send hook).
  std::string BuildRequest(const SoapOperation& op) const;

  // Posts the call and reads the reply. Throws SoapFault for a fault,
  // HttpError for a failed request or an error status without a fault (the
  // message then carries the reply's text) and SoapError for a reply that is
  // no envelope.
  SoapReply Call(const SoapOperation& op) const;

private:
  SoapSettings settings_;
};

// XML names as pugixml leaves them: the part after the prefix, and the
// namespace the prefix (or the default declaration) is bound to in scope.
std::string_view LocalName(pugi::xml_node node);
std::string NamespaceOf(pugi::xml_node node);
// The first child element with this local name (any prefix), or an empty node.
pugi::xml_node ChildByLocalName(pugi::xml_node parent, std::string_view local);
// Whether the element carries xsi:nil="true" (whatever prefix names the instance namespace).
bool IsNil(pugi::xml_node node);
// An RPC/encoded parameter: an unqualified element with its xsi:type ("xsd:string", "xsd:int").
pugi::xml_node AppendRpcParameter(pugi::xml_node operation, const char* name, const std::string& value,
                                  const char* xsdType = "xsd:string");
// The element an encoded reference (href="#id") points to in the same
// document; the node itself when it is no reference; an empty node when the
// target is missing.
pugi::xml_node Dereference(pugi::xml_node node);

}  // namespace net
