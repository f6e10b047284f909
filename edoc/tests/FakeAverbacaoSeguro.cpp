/*
 * Runs a small HTTP server on the loopback interface that plays the insurance endorsement web
 * service for tests. Requests arrive on the server's threads and are recorded, while the test sets
 * the next answer and reads the record from its own, so one mutex guards both. Answers are either
 * fixed or computed from the request body, and the helpers wrap a return text in the SOAP
 * envelope.
 */
#include "edoc/tests/FakeAverbacaoSeguro.h"

#include <httplib.h>

#include <chrono>

namespace edoc::test {

// The system picks a free port, so parallel runs do not collide. The constructor returns only once
// the server is running, so a test can send at once.
FakeAverbacao::FakeAverbacao() : server_(std::make_unique<httplib::Server>()) {
  server_->Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard<std::mutex> l(mutex_);
    pedidos_.push_back({req.path, req.get_header_value("SOAPAction"), req.get_header_value("Content-Type"), req.body});
    res.status = status_;
    res.set_content(respostaCom_ ? respostaCom_(req.body) : resposta_, contentType_);
  });
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Stopping ends the listening call, without which the join would wait forever.
FakeAverbacao::~FakeAverbacao() {
  server_->stop();
  thread_.join();
}

std::string EnvelopeRetornoAverbacao(const std::string& retorno) {
  std::string escapado;
  // Escaping "<" and "&" is enough for XML text here; ">" stays as it is.
  for (char c : retorno) escapado += c == '<' ? std::string("&lt;") : c == '&' ? std::string("&amp;") : std::string(1, c);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
         "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><ns1:averbaCTe20Response "
         "xmlns:ns1=\"urn:ATMWebSvr\"><Response>" + escapado + "</Response></ns1:averbaCTe20Response>"
         "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

std::string RetornoAverbadoDemo(const std::string& corpoPedido, const std::string& protocolo,
                                const std::string& data, const std::string& hora) {
  // The CT-e's XML travels escaped as the text of xmlCTe: its number is "&lt;nCT&gt;…&lt;/nCT&gt;".
  std::string numero;
  const std::string inicio = "&lt;nCT&gt;", fim = "&lt;/nCT&gt;";
  // If either mark is missing the number stays empty and the answer is still built.
  if (const size_t a = corpoPedido.find(inicio); a != std::string::npos)
    if (const size_t b = corpoPedido.find(fim, a); b != std::string::npos)
      numero = corpoPedido.substr(a + inicio.size(), b - a - inicio.size());
  return EnvelopeRetornoAverbacao("<Response><AVERBADO><NUMDOC>" + numero + "</NUMDOC><SERIEDOC>1</SERIEDOC>"
                                  "<PROTOCOLO><DATA>" + data + "</DATA><HORA>" + hora + "</HORA><PROTOCOLONUMERO>" +
                                  protocolo + "</PROTOCOLONUMERO></PROTOCOLO></AVERBADO></Response>");
}

void FakeAverbacao::Responde(const std::string& retorno) { RespondeEnvelope(EnvelopeRetornoAverbacao(retorno)); }

// Takes precedence over the fixed answer until RespondeEnvelope clears it; status and content type
// stay as last set.
void FakeAverbacao::RespondeCom(std::function<std::string(const std::string&)> resposta) {
  std::lock_guard<std::mutex> l(mutex_);
  respostaCom_ = std::move(resposta);
}

void FakeAverbacao::RespondeEnvelope(const std::string& envelope, int status, const std::string& tipo) {
  std::lock_guard<std::mutex> l(mutex_);
  respostaCom_ = nullptr;
  resposta_ = envelope;
  status_ = status;
  contentType_ = tipo;
}

// Returns a copy, so the caller can read it while requests keep coming.
std::vector<PedidoSoap> FakeAverbacao::Pedidos() {
  std::lock_guard<std::mutex> l(mutex_);
  return pedidos_;
}

}  // namespace edoc::test
