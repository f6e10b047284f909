#pragma once
// A loopback stand-in for the insurer's endorsement SOAP service: it answers every POST with
// the envelope set (by default one wrapping an endorsement reply) and keeps the requests.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace edoc::test {

struct PedidoSoap {
  std::string path, soapAction, contentType, body;
};

class FakeAverbacao {
public:
  FakeAverbacao();
  ~FakeAverbacao();
  // The service's answer: the endorsement reply text escaped inside averbaCTe20Response.
  void Responde(const std::string& retorno);
  void RespondeEnvelope(const std::string& envelope, int status = 200, const std::string& tipo = "text/xml; charset=UTF-8");
  // The answer made from each request's body (as the demo's service answers).
  void RespondeCom(std::function<std::string(const std::string& corpo)> resposta);
  std::vector<PedidoSoap> Pedidos();
  int port() const { return port_; }
  // "127.0.0.1:port", for the host setting.
  std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }

private:
  std::function<std::string(const std::string&)> respostaCom_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::string resposta_, contentType_ = "text/xml";
  int status_ = 200;
  std::vector<PedidoSoap> pedidos_;
};

// The envelope wrapping an endorsement reply text.
std::string EnvelopeRetornoAverbacao(const std::string& retorno);

// The demo service's answer to an averbaCTe20 request: endorsed, naming the CT-e number of the
// XML sent (its nCT), with the protocol number and the date and time given.
std::string RetornoAverbadoDemo(const std::string& corpoPedido, const std::string& protocolo,
                                const std::string& data, const std::string& hora);

}  // namespace edoc::test
