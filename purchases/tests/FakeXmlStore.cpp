/*
 * Runs an HTTP server on its own thread that answers one SOAP operation from a list of documents
 * held in memory. The constructor binds the port and starts the thread; each POST to the service
 * path then goes through responde, which parses the envelope, records the call and builds the
 * reply. Documents enter through adiciona, directly or by way of carrega. The test's thread and
 * the server's threads share the document list and the call log, so both are touched only under
 * mutex_.
 */
#include "purchases/tests/FakeXmlStore.h"

#include <httplib.h>
#include <pugixml.hpp>

#include <chrono>
#include <fstream>
#include <sstream>
#include <regex>
#include <stdexcept>

namespace nota_entrada_teste {

namespace {

// Drops the namespace prefix, so "SOAP-ENV:Body" gives "Body" and clients may choose their own
// prefixes.
std::string Local(const char* nome) {
  const std::string n = nome;
  const size_t c = n.find(':');
  return c == std::string::npos ? n : n.substr(c + 1);
}

// A null parent has no children and gives a null node back, so lookups can be chained without
// checks in between.
pugi::xml_node Filho(pugi::xml_node pai, const std::string& local) {
  for (pugi::xml_node c : pai.children())
    if (c.type() == pugi::node_element && Local(c.name()) == local) return c;
  return {};
}

// Enough for element text only: quotes stay as they are, so the result must not go into an
// attribute.
std::string Escapa(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '&') r += "&amp;";
    else if (c == '<') r += "&lt;";
    else if (c == '>') r += "&gt;";
    else r += c;
  }
  return r;
}

}  // namespace

FakeXmlStore::FakeXmlStore(int port, const std::string& address)
    : server_(std::make_unique<httplib::Server>()), address_(address) {
  server_->Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
    std::string acao = req.get_header_value("SOAPAction");
    // The size check keeps a lone quote character from being taken as both the opening and the
    // closing one.
    if (acao.size() >= 2 && acao.front() == '"' && acao.back() == '"') acao = acao.substr(1, acao.size() - 2);
    if (req.path != "/XmlDbWS.dll/soap/IPLV") {
      res.status = 404;
      res.set_content("não encontrado", "text/plain");
      return;
    }
    res.set_content(responde(req.body, acao), "text/xml; charset=utf-8");
  });
  // Binding happens here, before the thread exists, so that port_ is known to url() and a failure
  // is raised to the caller.
  port_ = port > 0 ? (server_->bind_to_port(address_, port) ? port : -1) : server_->bind_to_any_port(address_);
  if (port_ <= 0) throw std::runtime_error("não foi possível ouvir em " + address_ + ":" + std::to_string(port));
  // The constructor returns only once the server is running, so a request made right afterwards
  // finds it listening.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeXmlStore::~FakeXmlStore() {
  // stop() makes the listening call return; without the join, destroying a joinable thread would
  // terminate the program.
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string FakeXmlStore::url() const { return "http://" + address_ + ":" + std::to_string(port_); }

void FakeXmlStore::adiciona(const Documento& d) {
  std::lock_guard<std::mutex> l(mutex_);
  documentos_.push_back(d);
}

int FakeXmlStore::carrega(const std::string& arquivo) {
  std::ifstream f(arquivo);
  if (!f) throw std::runtime_error("não foi possível ler " + arquivo);
  std::string linha;
  int n = 0, numero = 0;
  while (std::getline(f, linha)) {
    ++numero;
    if (linha.empty() || linha[0] == '#') continue;
    std::istringstream campos(linha);
    Documento d;
    // An empty field in the middle is accepted, but an empty last one fails the read and raises.
    // Documents from earlier lines stay added.
    if (!std::getline(campos, d.chave, '\t') || !std::getline(campos, d.situacao, '\t') ||
        !std::getline(campos, d.cnpj, '\t') || !std::getline(campos, d.dtemissao, '\t') || d.chave.size() != 44)
      throw std::runtime_error(arquivo + ":" + std::to_string(numero) +
                               ": esperados chave (44 dígitos), situação, CNPJ e data separados por tabulação");
    adiciona(d);
    ++n;
  }
  return n;
}

std::vector<FakeXmlStore::Chamada> FakeXmlStore::chamadas() const {
  std::lock_guard<std::mutex> l(mutex_);
  return chamadas_;
}

std::string FakeXmlStore::responde(const std::string& corpo, const std::string& acao) {
  pugi::xml_document doc;
  doc.load_buffer(corpo.data(), corpo.size());
  pugi::xml_node op = Filho(Filho(doc.document_element(), "Body"), "ConsultaNotasDestinadas");
  Chamada c;
  c.acao = acao;
  c.operacao = op ? "ConsultaNotasDestinadas" : "";
  for (pugi::xml_node p : op.children())
    if (p.type() == pugi::node_element) c.parametros[Local(p.name())] = p.text().as_string();
  std::lock_guard<std::mutex> l(mutex_);
  // Recorded before the operation is judged, so an unknown one is logged too, with an empty
  // operacao and no parameters.
  chamadas_.push_back(c);
  const std::string env =
      "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\""
      " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
      " xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body>";
  if (!op)
    return env + "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Client</faultcode><faultstring>Operação desconhecida</faultstring>"
                 "</SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>";
  std::smatch m;
  // The lookup may insert an empty entry, but only in this local copy, not in the recorded call.
  // The string needs a name because m points into it.
  const std::string onde = c.parametros["customwhere"];
  const bool porChave = std::regex_search(onde, m, std::regex("chave like '([0-9]{44})'"));
  std::string itens;
  int n = 0;
  for (const Documento& d : documentos_) {
    // Without a key in the condition nothing matches and the reply is an empty array, not the
    // whole list.
    if (!porChave || d.chave != m[1].str() || d.cnpj != c.parametros["cnpj"]) continue;
    ++n;
    itens += "<item xsi:type=\"NS2:NFeStruct\"><chave xsi:type=\"xsd:string\">" + Escapa(d.chave) +
             "</chave><situacao xsi:type=\"xsd:string\">" + Escapa(d.situacao) +
             "</situacao><dtemissao xsi:type=\"xsd:string\">" + Escapa(d.dtemissao) +
             "</dtemissao><cnpj xsi:type=\"xsd:string\">" + Escapa(d.cnpj) + "</cnpj><nnf xsi:type=\"xsd:int\">" +
             d.chave.substr(25, 9) + "</nnf></item>";
  }
  return env +
         "<NS1:ConsultaNotasDestinadasResponse xmlns:NS1=\"urn:U_PLV-IPLV\" xmlns:NS2=\"urn:U_PLV\">"
         "<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS2:NFeStruct[" +
         std::to_string(n) + "]\">" + itens +
         "</return></NS1:ConsultaNotasDestinadasResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

}  // namespace nota_entrada_teste
