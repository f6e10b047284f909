#pragma once
// The outside services of the integrations as one fake over HTTPS on
// loopback (certificate made when it starts): the ERP supplier's postal-code
// service (RPC/encoded SOAP at /WS/ConsultaCepWS.dll/soap/IPLVCep) answering
// from the addresses the test gives, and JSON APIs (the webhook) answering
// each path with the reply the test scripted (404 with an empty body when
// none), with every request recorded. A digest
// may be required: a call with another one gets a fault.
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/sys/PrivateFiles.h"

namespace services::testing {

struct PedidoRecebido {
  std::string path{};
  std::string soapAction{};
  std::string body{};
  std::string method{};
  std::string authorization{};
  std::string contentType{};
  std::string consulta{};  // the query's parameters, "name=value" joined by "&"
  std::string appTrafegus{};  // the header "X-App-Trafegus"
};

struct RespostaJson {
  int status = 200;
  std::string body;
};

struct EnderecoFalso {
  std::string cod_munic, cep, endereco, uf, nome_munic, bairro;  // cep: eight digits
};

inline constexpr const char* kCaminhoCep = "/WS/ConsultaCepWS.dll/soap/IPLVCep";

class FakeServicos {
public:
  // port 0: any free port of the loopback.
  explicit FakeServicos(int port = 0) {
    dir_ = sys::NewPrivateFolder("talvo_servicos_");
    const std::string d = dir_.string();
    if (std::system(("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
                     "-addext subjectAltName=IP:127.0.0.1 -keyout " + d + "/key.pem -out " + d +
                     "/cert.pem >/dev/null 2>&1")
                        .c_str()) != 0)
      throw std::runtime_error("openssl não gerou o certificado dos serviços falsos");
    srv_ = std::make_unique<httplib::SSLServer>((d + "/cert.pem").c_str(), (d + "/key.pem").c_str());
    srv_->Post(kCaminhoCep, [this](const httplib::Request& r, httplib::Response& res) {
      std::lock_guard<std::mutex> g(m_);
      std::string acao = r.get_header_value("SOAPAction");
      if (acao.size() >= 2 && acao.front() == '"') acao = acao.substr(1, acao.size() - 2);
      pedidos_.push_back({r.path, acao, r.body, r.method, r.get_header_value("Authorization"),
                          r.get_header_value("Content-Type"), {}});
      res.set_content(RespostaCep(acao, r.body, res.status), "text/xml; charset=utf-8");
    });
    const auto json = [this](const httplib::Request& r, httplib::Response& res) {
      std::lock_guard<std::mutex> g(m_);
      std::string consulta;
      for (const auto& [nome, valor] : r.params) consulta += (consulta.empty() ? "" : "&") + nome + "=" + valor;
      pedidos_.push_back({r.path, {}, r.body, r.method, r.get_header_value("Authorization"),
                          r.get_header_value("Content-Type"), consulta, r.get_header_value("X-App-Trafegus")});
      const auto it = json_.find(r.path);
      if (const auto soap = soap_.find(r.path); soap != soap_.end() && r.method == "POST") {
        std::string acao = r.get_header_value("SOAPAction");
        if (acao.size() >= 2 && acao.front() == '"') acao = acao.substr(1, acao.size() - 2);
        pedidos_.back().soapAction = acao;
        int status = 200;
        const std::string corpo = soap->second(acao, r.body, status);
        res.status = status;
        res.set_content(corpo, "text/xml; charset=utf-8");
        return;
      }
      for (const auto& [prefixo, servico] : rest_) {
        if (r.path.rfind(prefixo, 0) != 0) continue;
        int status = 200;
        std::string corpo;
        if (!servico(pedidos_.back(), status, corpo)) continue;
        res.status = status;
        if (!corpo.empty()) res.set_content(corpo, "application/json");
        return;
      }
      if (it == json_.end()) {
        res.status = 404;
        return;
      }
      res.status = it->second.status;
      if (!it->second.body.empty()) res.set_content(it->second.body, "application/json");
    };
    srv_->Post(".*", json);
    srv_->Put(".*", json);
    srv_->Delete(".*", json);
    srv_->Get(".*", json);
    srv_->Patch(".*", json);
    porta_ = port ? (srv_->bind_to_port("127.0.0.1", port) ? port : -1) : srv_->bind_to_any_port("127.0.0.1");
    if (porta_ <= 0) throw std::runtime_error("os serviços falsos não conseguiram a porta " + std::to_string(port));
    thread_ = std::thread([this] { srv_->listen_after_bind(); });
    while (!srv_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FakeServicos() {
    srv_->stop();
    thread_.join();
    std::filesystem::remove_all(dir_);
  }

  void AdicionaEndereco(EnderecoFalso e) {
    std::lock_guard<std::mutex> g(m_);
    enderecos_.push_back(std::move(e));
  }
  // The addresses the demo's postal-code service knows: the demo's towns as the demo writes
  // them (a town is matched by its exact name) and one town the demo lacks.
  void ConheceEnderecosDemo() {
    AdicionaEndereco({"5002704", "79002000", "Rua 14 de Julho", "MS", "Campo Grande", "Centro"});
    AdicionaEndereco({"5002704", "79002010", "Avenida Afonso Pena", "MS", "Campo Grande", "Centro"});
    AdicionaEndereco({"5002704", "79040010", "Rua dos Frigoríficos", "MS", "Campo Grande", "Vila Industrial"});
    AdicionaEndereco({"5003702", "79800000", "Av. Marcelino Pires", "MS", "Dourados", "Centro"});
    AdicionaEndereco({"5003702", "79824010", "Rua Hayel Bon Faker", "MS", "Dourados", "Jardim Caramuru"});
    AdicionaEndereco({"3550308", "01310100", "Av. Paulista", "SP", "São Paulo", "Bela Vista"});
    AdicionaEndereco({"5005707", "79950000", "Rua Campo Grande", "MS", "Naviraí", "Centro"});
  }
  // The reply of a JSON path (any method).
  void RespondeJson(const std::string& caminho, RespostaJson r) {
    std::lock_guard<std::mutex> g(m_);
    json_[caminho] = std::move(r);
  }
  // The card checkout API under prefixo as the demo knows it: any store login gets a token
  // for 20 minutes; every link made is the demo order 19103's (R$ 1.000,00), paid and
  // authorised by card, and its payment may be voided and the link deleted.
  void RespondeCheckoutDemo(const std::string& prefixo) {
    RespondeJson(prefixo + "/oauth/token", {200, "{\"access_token\":\"demo-token\",\"expires_in\":1200}"});
    RespondeJson(prefixo + "/links", {201, "{\"id\":\"lnk-demo-19103\",\"shortUrl\":\"" + Endereco() +
                                               "/pagar/lnk-demo-19103\",\"price\":\"100000\",\"expirationDate\":"
                                               "\"2099-12-31T23:59:00\"}"});
    RespondeJson(prefixo + "/links/lnk-demo-19103/payments",
                 {200, "{\"orders\":[{\"orderNumber\":\"ord-demo-19103\",\"payment\":{\"createdDate\":"
                       "\"2026-12-30T10:00:00\",\"status\":\"Authorized\",\"price\":100000}}]}"});
    RespondeJson(prefixo + "/orders/ord-demo-19103/void", {200, "{\"status\":5}"});
    RespondeJson(prefixo + "/links/lnk-demo-19103", {204, ""});
  }
  // The trip-monitoring services as the demo knows them: Trafegus (under /trafegus, basic
  // authentication) finds load list 8181's vehicle, driver and carrier, takes its trip as
  // trip 818100 and moves it to its first status; Pathfind (under /pathfind) logs any login
  // in, confirms load list 8281's loading on route 82810, takes its release request (202)
  // and, asked after it, says the release is done; a reversal is accepted.
  void RespondeMonitoramentoDemo() {
    RespondeJson("/trafegus/veiculo/TRF1A31", {200, R"({"veiculo":[{"codigo":"81811"}]})"});
    RespondeJson("/trafegus/motorista/39053344705", {200, R"({"motorista":[{"codigo":"81812"}]})"});
    RespondeJson("/trafegus/transportador/61234567000117", {200, R"({"transportador":[{"codigo":"81813"}]})"});
    RespondeJson("/trafegus/viagem", {200, R"({"viagem":[{"cod_viagem":"818100"}]})"});
    RespondeJson("/trafegus/viagem/818100/status", {201, R"({"status_viagem":"alterado"})"});
    RespondeJson("/pathfind/login", {200, R"({"token":"pathfind-demo-token"})"});
    RespondeJson("/pathfind/loading", {200, R"({"status":"OK"})"});
    RespondeJson("/pathfind/routes/82810/release", {202, R"({"id":"rel-82810"})"});
    RespondeJson("/pathfind/routes/82810/release/status", {200, R"({"status":"DONE"})"});
    RespondeJson("/pathfind/routes/82810/revert", {200, R"({"status":"REVERTED"})"});
  }
  // A SOAP service at a path: the handler gets the SOAPAction and the request
  // and gives the reply's text, setting its HTTP status when not 200.
  // A REST service under a path prefix, asked before the fixed replies: false
  // when it does not answer the request (the fixed replies then do).
  using ServicoRest = std::function<bool(const PedidoRecebido& pedido, int& status, std::string& corpo)>;
  void MontaRest(const std::string& prefixo, ServicoRest servico) {
    std::lock_guard<std::mutex> g(m_);
    rest_.emplace_back(prefixo, std::move(servico));
  }
  using ServicoSoap = std::function<std::string(const std::string& acao, const std::string& corpo, int& status)>;
  void MontaSoap(const std::string& caminho, ServicoSoap servico) {
    std::lock_guard<std::mutex> g(m_);
    soap_[caminho] = std::move(servico);
  }
  // The digest every postal-code call must carry (empty: any).
  void ExigeHash(std::string h) {
    std::lock_guard<std::mutex> g(m_);
    hash_ = std::move(h);
  }
  std::vector<PedidoRecebido> Pedidos() {
    std::lock_guard<std::mutex> g(m_);
    return pedidos_;
  }
  void Limpa() {
    std::lock_guard<std::mutex> g(m_);
    pedidos_.clear();
  }
  std::string Endereco() const { return "https://127.0.0.1:" + std::to_string(porta_); }
  std::string Certificado() const { return (dir_ / "cert.pem").string(); }

  // The text of a parameter element of a request (first occurrence).
  static std::string Parametro(const std::string& corpo, const std::string& nome) {
    const size_t a = corpo.find("<" + nome);
    if (a == std::string::npos) return {};
    const size_t b = corpo.find('>', a);
    if (b == std::string::npos || corpo[b - 1] == '/') return {};
    const size_t c = corpo.find("</" + nome + ">", b);
    return c == std::string::npos ? std::string() : Desescapa(corpo.substr(b + 1, c - b - 1));
  }

private:
  static std::string Desescapa(std::string s) {
    const std::pair<const char*, const char*> r[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                                     {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [de, para] : r)
      for (size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + 1)) s.replace(p, std::strlen(de), para);
    return s;
  }
  static std::string Escapa(const std::string& s) {
    std::string r;
    for (char ch : s) {
      if (ch == '&') r += "&amp;";
      else if (ch == '<') r += "&lt;";
      else if (ch == '>') r += "&gt;";
      else r += ch;
    }
    return r;
  }
  static std::string Maiusculas(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
  }
  static bool Contem(const std::string& onde, const std::string& o) {
    return o.empty() || Maiusculas(onde).find(Maiusculas(o)) != std::string::npos;
  }
  static std::string Envelope(const std::string& corpo) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
           "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
           "<SOAP-ENV:Body SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">" +
           corpo + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
  }
  static std::string Falha(const std::string& texto) {
    return Envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>" + Escapa(texto) +
                    "</faultstring></SOAP-ENV:Fault>");
  }
  // The list as a Delphi server writes it: the result a reference to the
  // array, each item a reference to its struct (multiRef elements).
  static std::string Lista(const std::string& operacao, const std::vector<EnderecoFalso>& itens) {
    std::string r = "<NS1:" + operacao + "Response xmlns:NS1=\"urn:U_PLV-IPLVCep\"><return href=\"#1\"/></NS1:" +
                    operacao + "Response><NS2:CepStructArray id=\"1\" xsi:type=\"SOAP-ENC:Array\" "
                    "SOAP-ENC:arrayType=\"NS2:CepStruct[" + std::to_string(itens.size()) +
                    "]\" xmlns:NS2=\"urn:ActionWebService\">";
    for (size_t i = 0; i < itens.size(); ++i) r += "<item href=\"#" + std::to_string(i + 2) + "\"/>";
    r += "</NS2:CepStructArray>";
    for (size_t i = 0; i < itens.size(); ++i) {
      const EnderecoFalso& e = itens[i];
      r += "<NS3:CepStruct id=\"" + std::to_string(i + 2) + "\" xsi:type=\"NS3:CepStruct\" "
           "xmlns:NS3=\"urn:ActionWebService\">";
      const std::pair<const char*, const std::string*> m[] = {{"cod_munic", &e.cod_munic}, {"cep", &e.cep},
                                                              {"endereco", &e.endereco},   {"uf", &e.uf},
                                                              {"nome_munic", &e.nome_munic}, {"bairro", &e.bairro}};
      for (const auto& [nome, valor] : m)
        r += std::string("<") + nome + " xsi:type=\"xsd:string\">" + Escapa(*valor) + "</" + nome + ">";
      r += "</NS3:CepStruct>";
    }
    return Envelope(r);
  }
  std::string RespostaCep(const std::string& acao, const std::string& corpo, int& status) {
    const std::string prefixo = "urn:U_PLV-IPLVCep#";
    if (!hash_.empty() && Parametro(corpo, "pHashAut") != hash_) {
      status = 500;
      return Falha("Instalação não reconhecida.");
    }
    std::vector<EnderecoFalso> achados;
    if (acao == prefixo + "ConsultaCep") {
      const std::string cep = Parametro(corpo, "cep");
      for (const EnderecoFalso& e : enderecos_)
        if (e.cep == cep) achados.push_back(e);
      return Lista("ConsultaCep", achados);
    }
    if (acao == prefixo + "ConsultaEndereco") {
      const int limite = std::atoi(Parametro(corpo, "limit").c_str());
      for (const EnderecoFalso& e : enderecos_)
        if (static_cast<int>(achados.size()) < limite && Contem(e.endereco, Parametro(corpo, "endereco")) &&
            Contem(e.bairro, Parametro(corpo, "bairro")) && Contem(e.nome_munic, Parametro(corpo, "nome_munic")) &&
            Contem(e.uf, Parametro(corpo, "uf")))
          achados.push_back(e);
      return Lista("ConsultaEndereco", achados);
    }
    status = 500;
    return Falha("Operação desconhecida: " + acao);
  }

  std::filesystem::path dir_;
  std::unique_ptr<httplib::SSLServer> srv_;
  int porta_ = 0;
  std::thread thread_;
  std::mutex m_;
  std::vector<PedidoRecebido> pedidos_;
  std::vector<EnderecoFalso> enderecos_;
  std::string hash_;
  std::map<std::string, RespostaJson> json_;
  std::map<std::string, ServicoSoap> soap_;
  std::vector<std::pair<std::string, ServicoRest>> rest_;
};

}  // namespace services::testing
