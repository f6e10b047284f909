#pragma once
// The freight platform's cargo service ("Cargas"): the binding, the wire
// registration of its operations, and its reply records. Each call is a
// SOAP 1.1 document-style call through net::SoapClient; the result is the
// caller's, independent of the proxy.
#include <memory>
#include <string>

#include "platform/net/DataContract.h"
#include "platform/net/Soap.h"

namespace freight::clients::WSCargas {

// The types of the service, registered once per library and never undone.
const net::contract::Registry& Tipos();

// A reply record: typed reads over the record's slots; a member the reply
// did not carry reads as its type's empty value with its flag clear.
class Retorno {
public:
  explicit Retorno(std::unique_ptr<net::contract::Record> r) : r_(std::move(r)) {}
  int CodigoMensagem() const;
  bool CodigoMensagem_Specified() const { return r_->Specified(0); }
  std::string DataRetorno() const;
  std::string Mensagem() const;
  bool Status() const;
  bool Status_Specified() const { return r_->Specified(4); }
  bool Objeto_Specified() const { return r_->Specified(3); }
  const net::contract::Record& Registro() const { return *r_; }

protected:
  std::unique_ptr<net::contract::Record> r_;
};

// "RetornoOfboolean" of SGT.WebService.
class RetornoOfboolean2 : public Retorno {
public:
  using Retorno::Retorno;
  static const net::contract::RecordType& Tipo();
  bool Objeto() const;
};

// "RetornoOfstring" of SGT.WebService.
class RetornoOfstring2 : public Retorno {
public:
  using Retorno::Retorno;
  static const net::contract::RecordType& Tipo();
  std::string Objeto() const;
};

// The service interface over its transport. A nil or absent result gives no
// object; faults and transport failures raise with their text.
class ICargas {
public:
  explicit ICargas(std::shared_ptr<net::SoapClient> transporte) : t_(std::move(transporte)) {}
  net::SoapClient& Transporte() { return *t_; }

  std::unique_ptr<RetornoOfboolean2> FecharCarga(int protocoloIntegracaoCarga);
  std::unique_ptr<RetornoOfstring2> BuscarReciboValePedagio(int protocoloCarga);

private:
  std::shared_ptr<net::SoapClient> t_;
};

// The default host of the built-in addresses (a deployment setting; the
// system always passes its own address).
inline constexpr const char* kHostPadrao = "https://plataforma.invalid";

// Binds a proxy: an empty address takes the built-in endpoint (with the
// WSDL flag, the description's address, kept as the location only); no
// transport: one is created. The exchange is SOAP 1.1 whatever the transport.
std::unique_ptr<ICargas> GetICargas(bool useWsdl = false, std::string addr = {},
                                    std::shared_ptr<net::SoapClient> transporte = nullptr);

}  // namespace freight::clients::WSCargas
