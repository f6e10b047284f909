/*
 * Runs a real TLS server on a thread of the test process, so a client goes through its whole
 * transport. Each handler logs the request through Registra and then answers from the public
 * tables a test fills beforehand. Registration hands out ids made from the nosso número, the query
 * and print routes take ids, and printing returns a protocol for the download route. Configuracao
 * points a client at the bound port, and Pedidos returns copies of the log. One mutex covers the
 * log and the tables while handlers run; a test writing to the tables takes no lock, so it must do
 * so between requests.
 */
#pragma once
// A fake of the slip registration service over HTTPS on loopback, with a
// certificate made at test time: it records every request and answers each
// title by its nosso número (registration), each integration id (query,
// print request) and each protocol (download, which may take a few looks).
#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "finance/U_PlugBoleto.h"
#include "platform/sys/PrivateFiles.h"

namespace plugboleto_teste {

namespace fs = std::filesystem;

// The loopback certificate, made once per process.
inline const fs::path& Certificados() {
  // The static makes openssl run on the first call only. If it throws, nothing is stored and the
  // next call tries again.
  static const fs::path dir = [] {
    const fs::path d = sys::NewPrivateFolder("talvo-plugboleto-");
    const std::string s = d.string();
    // The address is in subjectAltName because clients check an IP host against that entry; -nodes
    // leaves the key without a passphrase, so the server can load it unattended.
    const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
                            "-addext subjectAltName=IP:127.0.0.1 -keyout " +
                            s + "/key.pem -out " + s + "/cert.pem >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) throw std::runtime_error("openssl não gerou o certificado de teste");
    return d;
  }();
  return dir;
}

// A small PDF with bytes that are not text (and a CR LF inside).
inline std::string PdfDeTeste() {
  std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\r\n1 0 obj <<>> endobj\ntrailer <<>>\n%%EOF\n";
  // The length is given because the first byte is zero: built from the bare literal, the string
  // would be empty. A client that handles the PDF as C text loses this tail.
  pdf += std::string("\x00\xFF\x80", 3);
  return pdf;
}

// One request as received; a header that was not sent is left as an empty string.
struct Pedido {
  std::string metodo, caminho, consulta, corpo, contentType, cnpjSh, tokenSh, cnpjCedente;
};

// An answer a test prepares; unless it says otherwise the status is 200.
struct Resposta {
  int status = 200;
  std::string corpo;
};

class FakePlugBoleto {
public:
  // The handlers capture this but run only once the thread listens, when the members are already
  // built.
  FakePlugBoleto()
      : srv((Certificados() / "cert.pem").string().c_str(), (Certificados() / "key.pem").string().c_str()) {
    srv.Post("/api/v1/boletos/lote", [this](const httplib::Request& r, httplib::Response& res) {
      Registra(r);
      // With exceptions off, a body that is not JSON gives a discarded value that is no array, so
      // nosso stays empty. Only the first title of a lot picks the answer.
      const auto lista = nlohmann::json::parse(r.body, nullptr, false);
      std::string nosso;
      if (lista.is_array() && !lista.empty()) nosso = lista[0].value("TituloNossoNumero", "");
      // Taken after Registra, which locks the same mutex itself; std::mutex is not recursive, so
      // locking earlier would hang the handler.
      std::lock_guard<std::mutex> g(m);
      auto it = registro.find(nosso);
      if (it != registro.end()) {
        res.status = it->second.status;
        res.set_content(it->second.corpo, "application/json");
        return;
      }
      // Without a prepared answer the registration succeeds: nosso número 123 gets the id ID-123.
      res.set_content(R"({"_status":"sucesso","_dados":{"_sucesso":[{"idintegracao":"ID-)" + nosso +
                          R"(","situacao":"SALVO"}],"_falha":[]}})",
                      "application/json");
    });
    srv.Get("/api/v1/boletos", [this](const httplib::Request& r, httplib::Response& res) {
      Registra(r);
      // Parameter names are case-sensitive, and both spellings are accepted here; motivo only
      // records which one came.
      const bool motivo = r.has_param("idIntegracao");
      std::string ids = motivo ? r.get_param_value("idIntegracao") : r.get_param_value("IdIntegracao");
      nlohmann::json dados = nlohmann::json::array();
      std::lock_guard<std::mutex> g(m);
      size_t i = 0;
      // Splits at commas: "A,B" gives A, then B, and leaves at the missing comma. With "A," i
      // equals the size, which substr still allows, and the empty piece is skipped.
      while (i <= ids.size()) {
        const size_t v = ids.find(',', i);
        const std::string id = ids.substr(i, v == std::string::npos ? std::string::npos : v - i);
        // Unknown ids are left out of the array instead of being reported as failed.
        if (!id.empty() && !desconhecidos.count(id))
          dados.push_back({{"idintegracao", id},
                           {"situacao", falhas.count(id) ? "FALHA" : "EMITIDO"},
                           {"motivo", falhas.count(id) ? falhas[id] : ""}});
        if (v == std::string::npos) break;
        i = v + 1;
      }
      res.set_content(nlohmann::json{{"_status", "sucesso"}, {"_dados", dados}}.dump(), "application/json");
    });
    srv.Post("/api/v1/boletos/impressao/lote", [this](const httplib::Request& r, httplib::Response& res) {
      Registra(r);
      std::lock_guard<std::mutex> g(m);
      // A prepared refusal comes first, before the body is read; its text is ignored while the
      // status is 200.
      if (impressao.status != 200) {
        res.status = impressao.status;
        res.set_content(impressao.corpo, "application/json");
        return;
      }
      const auto j = nlohmann::json::parse(r.body, nullptr, false);
      if (j.is_object() && j.contains("Boletos"))
        for (const auto& id : j["Boletos"])
          if (falhas.count(id.get<std::string>())) {
            // One failing id fails the whole lot. The HTTP status stays 200, so the client has to
            // read the body, and no protocol is used up.
            res.set_content(R"({"_status":"erro","_dados":{"situacao":"FALHA"}})", "application/json");
            return;
          }
      const std::string protocolo = "PROT" + std::to_string(++protocolos);
      res.set_content(R"({"_status":"sucesso","_dados":{"situacao":"PROCESSANDO","protocolo":")" + protocolo + R"("}})",
                      "application/json");
    });
    srv.Get(R"(/api/v1/boletos/impressao/lote/(.+))", [this](const httplib::Request& r, httplib::Response& res) {
      Registra(r);
      std::lock_guard<std::mutex> g(m);
      const std::string protocolo = r.matches[1];
      // The count starts at 0 for each protocol and rises with every look: with pronto at 2, the
      // first two looks get 404 and the third the PDF.
      if (olhadas[protocolo]++ < pronto) {
        res.status = 404;
        res.set_content(R"({"_status":"erro","_mensagem":"Impressão em processamento"})", "application/json");
        return;
      }
      res.set_content(pdf, "application/pdf");
    });
    // Binding before the thread starts makes the port, picked by the system, known at once.
    port = srv.bind_to_any_port("127.0.0.1");
    // The constructor then waits until the server runs, so neither a first request nor an early
    // stop can come before it listens.
    thread = std::thread([this] { srv.listen_after_bind(); });
    while (!srv.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Stopping makes the listening call return, and only then can the join finish. A std::thread
  // destroyed while joinable would end the process.
  ~FakePlugBoleto() {
    srv.stop();
    if (thread.joinable()) thread.join();
  }

  // One URL ends in a slash and the other does not, so a client has to join paths correctly in
  // both forms. The self-signed certificate serves as its own authority.
  TConfiguracaoPlugBoleto Configuracao() const {
    TConfiguracaoPlugBoleto c;
    c.UrlApiPlugBoleto = "https://127.0.0.1:" + std::to_string(port);
    c.UrlDownloadPlugBoleto = "https://127.0.0.1:" + std::to_string(port) + "/";
    c.CnpjIntegradorPlugBoleto = "01001001000113";
    c.TokenIntegradorPlugBoleto = "f22b97c0c9a3d41ac0a3875aba69e5aa";
    c.CnpjCedentePlugBoleto = "11222333000181";
    c.CaPlugBoleto = (Certificados() / "cert.pem").string();
    c.TempoEsperaMs = 5000;
    return c;
  }

  // Returns a copy made under the lock, so a test can walk it while requests still arrive.
  std::vector<Pedido> Pedidos() {
    std::lock_guard<std::mutex> g(m);
    return pedidos;
  }
  // Takes no lock of its own, since Pedidos() already does. The path must match exactly, without
  // its query, and the order of arrival is kept.
  std::vector<Pedido> Pedidos(const std::string& metodo, const std::string& caminho) {
    std::vector<Pedido> r;
    for (const Pedido& p : Pedidos())
      if (p.metodo == metodo && p.caminho == caminho) r.push_back(p);
    return r;
  }

  // Answers per nosso número (registration) and per id (query, print).
  std::map<std::string, Resposta> registro;
  std::set<std::string> desconhecidos;         // the query answers "[]"
  std::map<std::string, std::string> falhas;   // id -> reason: the print request says "FALHA"
  Resposta impressao;                          // a status other than 200 refuses print requests
  int pronto = 0;                              // looks at a protocol before its PDF is there
  std::string pdf = PdfDeTeste();
  // Stays 0 until the constructor has bound the server.
  int port = 0;

private:
  // Locks m itself, so a handler must call it before taking the lock.
  void Registra(const httplib::Request& r) {
    std::lock_guard<std::mutex> g(m);
    Pedido p;
    p.metodo = r.method;
    p.caminho = r.path;
    // Rebuilds the query as k=v pairs joined by "&", from parameters the server has already
    // decoded.
    for (const auto& [k, v] : r.params) p.consulta += (p.consulta.empty() ? "" : "&") + k + "=" + v;
    p.corpo = r.body;
    p.contentType = r.get_header_value("Content-Type");
    p.cnpjSh = r.get_header_value("cnpj-sh");
    p.tokenSh = r.get_header_value("token-sh");
    p.cnpjCedente = r.get_header_value("cnpj-cedente");
    pedidos.push_back(p);
  }

  // Members are destroyed in reverse order, so the log and the mutex would go before the thread;
  // the destructor joins it first for that reason.
  httplib::SSLServer srv;
  std::thread thread;
  std::mutex m;
  std::vector<Pedido> pedidos;
  std::map<std::string, int> olhadas;
  int protocolos = 0;
};

}  // namespace plugboleto_teste
