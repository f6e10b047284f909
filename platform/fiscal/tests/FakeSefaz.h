#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace httplib { class SSLServer; }

namespace fiscal::test {

// A tax authority on 127.0.0.1 for tests: HTTPS with a test server certificate, client
// certificate required and checked against the test CA. It validates every message
// against the official schemas and every signature against the test CA, and answers
// with the published status codes: 103/104/100 (received, processed, authorised),
// 204 and 539 (duplicates), 225 (schema), 297 (signature), 101/135/573 (cancellation),
// 102/241 (voiding), 107/108 (status), 217 (unknown key).
class FakeSefaz {
 public:
  FakeSefaz(std::string schemaDir, std::string serverCert, std::string serverKey,
            std::string caCert);
  ~FakeSefaz();

  int port() const { return port_; }
  std::string url(const std::string& service) const;
  void setStatusDown(bool down) { statusDown_ = down; }
  int requests(const std::string& service) const;
  int epecEvents() const { return epecEvents_; }

 private:
  std::string handle(const std::string& service, const std::string& body);
  std::string autorizacao(const std::string& msg);
  std::string retAutorizacao(const std::string& msg);
  std::string consulta(const std::string& msg);
  std::string evento(const std::string& msg);
  std::string inutilizacao(const std::string& msg);
  std::string status(const std::string& msg);
  std::string nextProtocol();

  struct Note {
    std::string cnpjSerieNumero;
    std::string nProt;
    std::string dhRecbto;
    bool cancelled = false;
    std::string eventoProt;
    std::string procEvento;
  };
  std::string schemaDir_, caPem_;
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  int port_ = 0;
  bool statusDown_ = false;
  mutable std::mutex mutex_;
  std::map<std::string, Note> notes_;                  // by access key
  std::map<std::string, std::string> numbers_;         // cnpj|serie|nNF -> key
  std::map<std::string, std::string> receipts_;        // nRec -> protNFe elements
  std::set<std::string> voided_;                       // cnpj|serie|nNF
  std::map<std::string, int> requests_;
  long long sequence_ = 0;
  int epecEvents_ = 0;
};

}  // namespace fiscal::test
