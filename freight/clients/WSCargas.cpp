#include "freight/clients/WSCargas.h"

#include "freight/clients/NamespacesWCF.h"

namespace freight::clients::WSCargas {

using net::contract::Kind;
using net::contract::Member;
using net::contract::Record;
using net::contract::RecordType;
using net::contract::Value;

namespace {

const std::string& NsSgt() {
  static const std::string ns = NamespaceContrato("SGT.WebService");
  return ns;
}

// The five members every reply record has, the result's kind in the middle.
std::vector<Member> MembrosRetorno(Member objeto) {
  objeto.element = "Objeto";
  return {{.element = "CodigoMensagem", .kind = Kind::Int},
          {.element = "DataRetorno", .nillable = true},
          {.element = "Mensagem", .nillable = true},
          std::move(objeto),
          {.element = "Status", .kind = Kind::Boolean}};
}

template <class T>
T Le(const Record& r, size_t i, T padrao) {
  const Value& v = r.Get(i);
  return std::holds_alternative<T>(v) ? std::get<T>(v) : padrao;
}

template <class R>
std::unique_ptr<R> Chama(net::SoapClient& t, const char* operacao, std::vector<net::contract::Parameter> params) {
  net::SoapOperation op;
  op.serviceNamespace = kNamespaceServico;
  op.name = operacao;
  op.soapAction = std::string(kNamespaceServico) + "ICargas/" + operacao;
  op.writeParameters = [&](pugi::xml_node o) { net::contract::WriteParameters(o, kNamespaceServico, params); };
  const net::SoapReply reply = t.Call(op);
  auto r = net::contract::ReadRecord(reply.result, R::Tipo());
  return r ? std::make_unique<R>(std::move(r)) : nullptr;
}

}  // namespace

const net::contract::Registry& Tipos() {
  static const net::contract::Registry* tipos = [] {
    auto* g = new net::contract::Registry;  // never undone: lives as long as the library
    g->AddRecord({.ns = NsSgt(), .xmlName = "RetornoOfboolean", .className = "RetornoOfboolean2",
                  .twinClass = "RetornoOfboolean", .members = MembrosRetorno({.kind = Kind::Boolean})});
    g->AddRecord({.ns = NsSgt(), .xmlName = "RetornoOfstring", .className = "RetornoOfstring2",
                  .twinClass = "RetornoOfstring", .members = MembrosRetorno({.nillable = true})});
    g->Resolve();
    return g;
  }();
  return *tipos;
}

int Retorno::CodigoMensagem() const { return Le<std::int32_t>(*r_, 0, 0); }
std::string Retorno::DataRetorno() const { return Le<std::string>(*r_, 1, {}); }
std::string Retorno::Mensagem() const { return Le<std::string>(*r_, 2, {}); }
bool Retorno::Status() const { return Le<bool>(*r_, 4, false); }

const RecordType& RetornoOfboolean2::Tipo() { return *Tipos().FindRecord(NsSgt(), "RetornoOfboolean"); }
bool RetornoOfboolean2::Objeto() const { return Le<bool>(*r_, 3, false); }

const RecordType& RetornoOfstring2::Tipo() { return *Tipos().FindRecord(NsSgt(), "RetornoOfstring"); }
std::string RetornoOfstring2::Objeto() const { return Le<std::string>(*r_, 3, {}); }

std::unique_ptr<RetornoOfboolean2> ICargas::FecharCarga(int protocoloIntegracaoCarga) {
  const Value p = std::int32_t{protocoloIntegracaoCarga};
  return Chama<RetornoOfboolean2>(*t_, "FecharCarga", {{{.element = "protocoloIntegracaoCarga", .kind = Kind::Int}, &p}});
}

std::unique_ptr<RetornoOfstring2> ICargas::BuscarReciboValePedagio(int protocoloCarga) {
  const Value p = std::int32_t{protocoloCarga};
  return Chama<RetornoOfstring2>(*t_, "BuscarReciboValePedagio", {{{.element = "protocoloCarga", .kind = Kind::Int}, &p}});
}

std::unique_ptr<ICargas> GetICargas(bool useWsdl, std::string addr, std::shared_ptr<net::SoapClient> transporte) {
  if (addr.empty()) addr = std::string(kHostPadrao) + "/SGT.WebService/Cargas.svc" + (useWsdl ? "?wsdl" : "");
  if (!transporte) transporte = std::make_shared<net::SoapClient>(net::SoapSettings{});
  // No service description is read: with the flag the address is only the
  // description's location, and the endpoint is the address without its query.
  transporte->settings().url = useWsdl ? addr.substr(0, addr.find('?')) : addr;
  return std::make_unique<ICargas>(std::move(transporte));
}

}  // namespace freight::clients::WSCargas
