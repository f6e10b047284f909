#pragma once
// The client of the ERP supplier's postal-code service (SOAP, RPC/encoded,
// interface IPLVCep) and the identification every call carries: a digest
// that names the installation and company, and a line about the session.
// The service's address and the digest's three fixed pieces are deployment
// settings (servicoCep, caServicoCep, hashCepPrefixo, hashCepCodigo,
// hashCepSufixo); none of them is logged.
#include <memory>
#include <string>
#include <vector>

#include "platform/net/Soap.h"

namespace db {
class Connection;
}

// One address of the service.
struct CepStruct {
  std::string cod_munic;   // IBGE code of the town
  std::string cep;         // eight digits, no dash
  std::string endereco;    // street
  std::string uf;          // state
  std::string nome_munic;  // town name
  std::string bairro;      // district
};
using CepStructArray = std::vector<CepStruct>;

inline constexpr const char* kIPLVCepNamespace = "urn:U_PLV-IPLVCep";
inline constexpr const char* kCepTiposNamespace = "urn:ActionWebService";

class IPLVCep {
public:
  explicit IPLVCep(net::SoapSettings settings) : client_(std::move(settings)) {}
  // The addresses of one code (eight digits).
  CepStructArray ConsultaCep(const std::string& pHashAut, const std::string& cep, const std::string& pInfo);
  // At most limit addresses of the street, district, town and state given.
  CepStructArray ConsultaEndereco(const std::string& pHashAut, const std::string& endereco, const std::string& bairro,
                                  const std::string& nome_munic, const std::string& uf, int limit,
                                  const std::string& pInfo);
  net::SoapClient& Client() { return client_; }

private:
  net::SoapClient client_;
};

// The interface over SOAP-over-HTTP. An empty address takes the supplier's
// host (setting servicoCep, "https://host[:port]") with the service path, or
// with the description's path when useWSDL (recorded, never read).
std::unique_ptr<IPLVCep> GetIPLVCep(bool useWSDL = false, const std::string& addr = {});

// 32 upper-case hexadecimal digits: MD5 of the fixed prefix, the text and the
// fixed suffix. Raises when the deployment lacks the pieces.
std::string GeraHashAut(const std::string& texto);
// The upper-cased database name (at most 100 characters) followed by the
// digits of the current company's CNPJ; empty when the company has no row.
std::string IdentificacaoBase(db::Connection& c);
// pHashAut of every call: GeraHashAut of IdentificacaoBase and the fixed code.
std::string HashAutCep(db::Connection& c);
// "SR:<server host> CL:<workstation> DB:<database> U:<system user> UC:<database user>".
std::string InformacaoSessao(db::Connection& c);
