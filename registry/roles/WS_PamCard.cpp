/*
 * Carries a requestTO to the service as a SOAP call and reads the reply's element back as a
 * responseTO, both laid out by a registry of types built at run time. GetWSTransacional reads the
 * deployment settings, points the transport at an address and hands it, with the namespace, to a
 * WSTransacional whose execute makes the call. The namespace ties the steps together, since types
 * are registered, looked up and written under it. The accessors reach members by their position in
 * the registered list, so that order and the accessors must change together.
 */
#include "registry/roles/WS_PamCard.h"

#include <map>
#include <mutex>

#include "platform/sys/Settings.h"

namespace WS_PamCard {

using namespace net::contract;

namespace {

// Blank-only text comes back empty, which lets the callers treat a setting made of spaces as not
// set. For " ab " the first kept index is 1 and the last 2, so the length is 2 - 1 + 1 = 2.
std::string Apara(std::string s) {
  const auto i = s.find_first_not_of(" \t\r\n");
  if (i == std::string::npos) return {};
  return s.substr(i, s.find_last_not_of(" \t\r\n") - i + 1);
}

std::string Namespace() { return Apara(sys::DeploymentSetting(kSettingNamespace)); }

}  // namespace

ServicoNaoConfigurado::ServicoNaoConfigurado()
    : std::runtime_error("O serviço de cartão frete não está configurado nesta instalação (endereço e namespace do "
                         "serviço PamCard).") {}

bool Configurado() { return !Apara(sys::DeploymentSetting(kSettingEndereco)).empty() && !Namespace().empty(); }

const Registry& Tipos(const std::string& ns) {
  // One registry per namespace, built on first use and kept.
  static std::mutex m;
  static std::map<std::string, std::unique_ptr<Registry>> porNamespace;
  std::lock_guard<std::mutex> g(m);
  // Indexing inserts a null pointer for a namespace not seen before, and that null is the signal
  // to build. Entries are not erased, so the reference returned stays usable after the lock is
  // released.
  auto& r = porNamespace[ns];
  if (!r) {
    r = std::make_unique<Registry>();
    r->AddRecord({.ns = ns, .xmlName = "fieldTO", .className = "fieldTO",
                  .members = {{.element = "key"}, {.element = "value"}}, .unqualified = true});
    r->AddArray({.ns = ns, .xmlName = "ArrayOffieldTO", .className = "ArrayOffieldTO", .itemKind = Kind::Record,
                 .itemTypeNamespace = ns, .itemTypeName = "fieldTO", .itemElement = "fields"});
    r->AddRecord({.ns = ns, .xmlName = "requestTO", .className = "requestTO",
                  .members = {{.element = "context"},
                              {.element = "fields", .kind = Kind::Array, .nillable = true, .typeNamespace = ns,
                               .typeName = "ArrayOffieldTO", .repeated = true}},
                  .unqualified = true});
    r->AddRecord({.ns = ns, .xmlName = "responseTO", .className = "responseTO",
                  .members = {{.element = "fields", .kind = Kind::Array, .nillable = true, .typeNamespace = ns,
                               .typeName = "ArrayOffieldTO", .repeated = true}},
                  .unqualified = true});
    // The types refer to one another by namespace and name, so this comes after all four are
    // registered.
    r->Resolve();
  }
  return *r;
}

fieldTO::fieldTO(const std::string& ns) : Handle(*Tipos(ns).FindRecord(ns, "fieldTO")) {}
std::string fieldTO::key() const { return GetText(record(), 0); }
void fieldTO::setKey(const std::string& v) { record().Set(std::size_t{0}, v); }
std::string fieldTO::value() const { return GetText(record(), 1); }
void fieldTO::setValue(const std::string& v) { record().Set(std::size_t{1}, v); }

requestTO::requestTO(const std::string& ns) : Handle(*Tipos(ns).FindRecord(ns, "requestTO")) {}
std::string requestTO::context() const { return GetText(record(), 0); }
void requestTO::setContext(const std::string& v) { record().Set(std::size_t{0}, v); }
std::vector<fieldTO> requestTO::fields() const { return RecordItems<fieldTO>(record(), 1); }
void requestTO::setFields(std::vector<fieldTO> items) { record().Set(std::size_t{1}, ArrayOfRecords(std::move(items))); }

std::vector<fieldTO> responseTO::fields() const {
  // A reply built on a null record reads as an empty list.
  if (!get()) return {};
  return RecordItems<fieldTO>(record(), 0);
}

responseTO WSTransacional::execute(const requestTO& arg0) const {
  const Registry& t = Tipos(ns_);
  Member parametro{.element = "arg0", .kind = Kind::Record, .typeNamespace = ns_, .typeName = "requestTO"};
  t.Resolve(parametro);
  Lent valor(arg0);
  net::SoapOperation op;
  op.serviceNamespace = ns_;
  op.name = "execute";
  op.soapAction = "";  // the service declares an empty action
  op.resultElement = "return";
  // "arg0" is unqualified like every element of the schema.
  op.writeParameters = [&](pugi::xml_node o) { WriteElement(o, ns_, {}, parametro, valor.value); };
  // writeParameters captures parametro and valor by reference, so both must stay alive until the
  // call returns.
  const net::SoapReply reply = transporte_->Call(op);
  return responseTO(ReadRecord(reply.result, *t.FindRecord(ns_, "responseTO")));
}

WSTransacional GetWSTransacional(bool useWsdl, std::string addr, std::shared_ptr<net::SoapClient> proxy) {
  const std::string endpoint = Apara(sys::DeploymentSetting(kSettingEndereco));
  const std::string ns = Namespace();
  // A missing endpoint is accepted only when a direct address replaces it: addr given with useWsdl
  // false passes, but the same addr with useWsdl true raises, because s.url would be empty.
  if (ns.empty() || (endpoint.empty() && (addr.empty() || useWsdl))) throw ServicoNaoConfigurado();
  if (!proxy) proxy = std::make_shared<net::SoapClient>(net::SoapSettings{});
  // This is a reference into the transport, so a proxy passed in is reconfigured for everyone who
  // shares it.
  net::SoapSettings& s = proxy->settings();
  if (const std::string ca = Apara(sys::DeploymentSetting(kSettingCa)); !ca.empty()) s.caFile = ca;
  if (useWsdl) {
    // The description is not read: it is recorded, and the calls go to the endpoint.
    s.wsdlLocation = addr.empty() ? endpoint + "-wsdl.xml?WSDL" : addr;
    s.service = s.port = "WSTransacional";
    s.url = endpoint;
  } else {
    s.url = addr.empty() ? endpoint : addr;
    // A reused transport may still carry the description, service and port of an earlier useWsdl
    // call.
    s.wsdlLocation.clear();
    s.service.clear();
    s.port.clear();
  }
  return WSTransacional(std::move(proxy), ns);
}

}  // namespace WS_PamCard
