#include "edoc/tests/FakeAverbacaoSeguro.h"

#include <httplib.h>

#include <chrono>

namespace edoc::test {

FakeAverbacao::FakeAverbacao() : server_(std::make_unique<httplib::Server>()) {
  server_->Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard<std::mutex> l(mutex_);
    pedidos_.push_back({req.path, req.get_header_value("SOAPAction"), req.get_header_value("Content-Type"), req.body});
    res.status = status_;
    res.set_content(resposta_, contentType_);
  });
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeAverbacao::~FakeAverbacao() {
  server_->stop();
  thread_.join();
}

void FakeAverbacao::Responde(const std::string& retorno) {
  std::string escapado;
  for (char c : retorno) escapado += c == '<' ? std::string("&lt;") : c == '&' ? std::string("&amp;") : std::string(1, c);
  RespondeEnvelope(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
      "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><ns1:averbaCTe20Response "
      "xmlns:ns1=\"urn:ATMWebSvr\"><Response>" + escapado + "</Response></ns1:averbaCTe20Response>"
      "</SOAP-ENV:Body></SOAP-ENV:Envelope>");
}

void FakeAverbacao::RespondeEnvelope(const std::string& envelope, int status, const std::string& tipo) {
  std::lock_guard<std::mutex> l(mutex_);
  resposta_ = envelope;
  status_ = status;
  contentType_ = tipo;
}

std::vector<PedidoSoap> FakeAverbacao::Pedidos() {
  std::lock_guard<std::mutex> l(mutex_);
  return pedidos_;
}

}  // namespace edoc::test
