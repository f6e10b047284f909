#pragma once
// A loopback stand-in for the XML store's SOAP service (interface IPLV): it answers
// ConsultaNotasDestinadas from the documents the test gives it, narrowed by the key of the
// condition text (" chave like '<key>'") and by the company's CNPJ, and records every call
// (SOAP action, the parameters as sent).
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace nota_entrada_teste {

class FakeXmlStore {
public:
  // On a free port of the loopback (port 0), or on the one given (the demo's program).
  explicit FakeXmlStore(int port = 0, const std::string& address = "127.0.0.1");
  ~FakeXmlStore();
  FakeXmlStore(const FakeXmlStore&) = delete;
  FakeXmlStore& operator=(const FakeXmlStore&) = delete;

  // "http://<address>:<port>", what the deployment setting holds.
  std::string url() const;

  struct Documento {
    std::string chave, situacao, cnpj, dtemissao;
  };
  void adiciona(const Documento& d);
  // The documents of a file, one a line: key, situation, the recipient's CNPJ and the issue date
  // separated by tabs ("#" starts a comment line); how many it read. Raises on a malformed line.
  int carrega(const std::string& arquivo);

  struct Chamada {
    std::string acao;  // the SOAPAction header, without its quotes
    std::string operacao;
    std::map<std::string, std::string> parametros;
  };
  std::vector<Chamada> chamadas() const;

private:
  std::string responde(const std::string& corpo, const std::string& acao);
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::string address_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<Documento> documentos_;
  std::vector<Chamada> chamadas_;
};

}  // namespace nota_entrada_teste
