/*
 * Looks up postal codes and addresses over SOAP and builds the two identification texts sent with
 * each lookup. The two queries go the same way: Operacao wraps the parameters, the SOAP client
 * sends them, and LeLista turns the result node into plain address structs. The digest is built in
 * steps: IdentificacaoBase reads database and company, HashAutCep appends the fixed code,
 * GeraHashAut adds prefix and suffix and hashes. A caller therefore needs a database session for
 * HashAutCep and InformacaoSessao first, then passes both texts to the client from GetIPLVCep.
 */
#include "services/WS_CEP.h"

#include <QCryptographicHash>
#include <QString>
#include <QSysInfo>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/db/Connection.h"
#include "platform/sys/Settings.h"

namespace {

// The unsigned char parameter matters: toupper is undefined for the negative values that accented
// bytes can have as plain char.
std::string Maiusculas(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  return s;
}

// In RPC/encoded replies an element may merely refer to another that holds its value, so the
// reference is resolved before the text is read.
std::string TextoDe(pugi::xml_node item, const char* membro) {
  return net::Dereference(net::ChildByLocalName(item, membro)).text().get();
}

CepStructArray LeLista(pugi::xml_node lista) {
  CepStructArray r;
  for (pugi::xml_node i = lista.first_child(); i; i = i.next_sibling()) {
    if (i.type() != pugi::node_element) continue;
    const pugi::xml_node e = net::Dereference(i);
    // Positional initialisation: the order must stay that of CepStruct's fields, since all six are
    // strings and a swap would still compile.
    r.push_back({TextoDe(e, "cod_munic"), TextoDe(e, "cep"), TextoDe(e, "endereco"), TextoDe(e, "uf"),
                 TextoDe(e, "nome_munic"), TextoDe(e, "bairro")});
  }
  return r;
}

// The action is namespace, "#" and name, e.g. "urn:U_PLV-IPLVCep#ConsultaCep". The callers'
// lambdas capture by reference, which holds because Call finishes within the same statement.
net::SoapOperation Operacao(const char* nome, std::function<void(pugi::xml_node)> parametros) {
  net::SoapOperation op;
  op.serviceNamespace = kIPLVCepNamespace;
  op.name = nome;
  op.soapAction = std::string(kIPLVCepNamespace) + "#" + nome;
  op.rpcEncoded = true;
  op.writeParameters = std::move(parametros);
  return op;
}

std::string Ajuste(const char* chave, size_t tamanho) {
  const std::string v = sys::DeploymentSetting(chave);
  // An exact byte count is required, because a piece of another length would silently give a
  // different digest. The message names the setting, not its value.
  if (v.size() != tamanho)
    throw std::runtime_error(std::string("A identificação do serviço de CEP não está configurada (") + chave + ").");
  return v;
}

}  // namespace

CepStructArray IPLVCep::ConsultaCep(const std::string& pHashAut, const std::string& cep, const std::string& pInfo) {
  const net::SoapReply r = client_.Call(Operacao("ConsultaCep", [&](pugi::xml_node o) {
    net::AppendRpcParameter(o, "pHashAut", pHashAut);
    net::AppendRpcParameter(o, "cep", cep);
    net::AppendRpcParameter(o, "pInfo", pInfo);
  }));
  return LeLista(r.result);
}

CepStructArray IPLVCep::ConsultaEndereco(const std::string& pHashAut, const std::string& endereco,
                                         const std::string& bairro, const std::string& nome_munic,
                                         const std::string& uf, int limit, const std::string& pInfo) {
  const net::SoapReply r = client_.Call(Operacao("ConsultaEndereco", [&](pugi::xml_node o) {
    net::AppendRpcParameter(o, "pHashAut", pHashAut);
    net::AppendRpcParameter(o, "endereco", endereco);
    net::AppendRpcParameter(o, "bairro", bairro);
    net::AppendRpcParameter(o, "nome_munic", nome_munic);
    net::AppendRpcParameter(o, "uf", uf);
    net::AppendRpcParameter(o, "limit", std::to_string(limit), "xsd:int");
    net::AppendRpcParameter(o, "pInfo", pInfo);
  }));
  return LeLista(r.result);
}

// A given address wins, and useWSDL then has no effect; the certificate file and the 60-second
// limit apply either way.
std::unique_ptr<IPLVCep> GetIPLVCep(bool useWSDL, const std::string& addr) {
  net::SoapSettings s;
  s.caFile = sys::DeploymentSetting("caServicoCep");
  s.totalTimeoutMs = 60000;
  if (!addr.empty()) {
    s.url = addr;
  } else {
    std::string host = sys::DeploymentSetting("servicoCep");
    if (host.empty()) throw std::runtime_error("O endereço do serviço de CEP não está configurado (servicoCep).");
    while (!host.empty() && host.back() == '/') host.pop_back();
    if (useWSDL) {
      s.wsdlLocation = host + "/WS/ConsultaCepWS.dll/wsdl/IPLVCep";
      s.service = "IPLVCepservice";
      s.port = "IPLVCepPort";
    }
    s.url = host + "/WS/ConsultaCepWS.dll/soap/IPLVCep";
  }
  return std::make_unique<IPLVCep>(std::move(s));
}

std::string GeraHashAut(const std::string& texto) {
  const std::string fonte = Ajuste("hashCepPrefixo", 2) + texto + Ajuste("hashCepSufixo", 7);
  // The length is passed explicitly, so the digest covers the exact bytes of the joined text.
  const QByteArray d = QCryptographicHash::hash(QByteArray(fonte.data(), static_cast<qsizetype>(fonte.size())),
                                                QCryptographicHash::Md5);
  return d.toHex().toUpper().toStdString();
}

std::string IdentificacaoBase(db::Connection& c) {
  const db::Value cnpj = c.QueryValue(
      "SELECT TALVO.SO_NUMERO(E.CGC) FROM TALVO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = TALVO.PKG_TALVO.Get_Empresa");
  // A null CNPJ can mean no company row or a row without the number; the count tells them apart.
  // Only the first gives an empty text, the second still gives the database name.
  if (cnpj.IsNull() && c.QueryValue("SELECT COUNT(*) FROM TALVO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = "
                                    "TALVO.PKG_TALVO.Get_Empresa")
                               .AsInteger() == 0)
    return {};
  // The cut applies to the name alone, so the digits are kept whole: database "talvo" with digits
  // "123" gives "TALVO123".
  return Maiusculas(c.DatabaseName()).substr(0, 100) + (cnpj.IsNull() ? std::string() : cnpj.AsString());
}

std::string HashAutCep(db::Connection& c) { return GeraHashAut(IdentificacaoBase(c) + Ajuste("hashCepCodigo", 1)); }

std::string InformacaoSessao(db::Connection& c) {
  std::string usuarioSistema;
  // getpwuid gives null for a user without an account entry; "U:" is then followed by nothing.
  if (const passwd* pw = ::getpwuid(::getuid())) usuarioSistema = pw->pw_name;
  return "SR:" + c.ServerHost() + " CL:" + QSysInfo::machineHostName().toStdString() + " DB:" + c.DatabaseName() +
         " U:" + usuarioSistema + " UC:" + c.SessionUser();
}
