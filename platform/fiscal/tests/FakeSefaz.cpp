#include "FakeSefaz.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "FiscalTestSupport.h"
#include "platform/fiscal/AccessKey.h"
#include "platform/fiscal/XmlSigner.h"
#include "platform/fiscal/XmlSupport.h"

namespace fiscal::test {

namespace {
const char* kNs = "http://www.portalfiscal.inf.br/nfe";
const char* kSoapNs = "http://www.w3.org/2003/05/soap-envelope";

// The request's <...DadosMsg>: its prefix ("nfe", "cte", "mdfe"), namespace and message.
struct Carried {
  std::string prefix = "nfe";
  std::string ns;
  std::string message;
};

Carried payload(const std::string& envelope, const std::string& service) {
  Carried c;
  c.ns = std::string("http://www.portalfiscal.inf.br/nfe/wsdl/") + service;
  XmlDoc d = parseXml(envelope, "SOAP");
  xmlNode* msg = nullptr;
  for (xmlNode* n = xmlDocGetRootElement(d.get()); n;) {
    if (n->type == XML_ELEMENT_NODE) {
      const std::string name = reinterpret_cast<const char*>(n->name);
      if (name.size() > 8 && name.compare(name.size() - 8, 8, "DadosMsg") == 0) {
        msg = n;
        break;
      }
    }
    // depth-first walk
    if (n->children) { n = n->children; continue; }
    while (n && !n->next) n = n->parent;
    if (n) n = n->next;
  }
  if (!msg) return c;
  const std::string name = reinterpret_cast<const char*>(msg->name);
  c.prefix = name.substr(0, name.size() - 8);
  if (msg->ns && msg->ns->href) c.ns = reinterpret_cast<const char*>(msg->ns->href);
  xmlNode* child = msg->children;
  while (child && child->type != XML_ELEMENT_NODE) child = child->next;
  if (child) {
    c.message = elementXml(child);
  } else {
    const std::string text = elementText(msg);
    c.message = text.empty() ? std::string() : gunzipBase64(text);
  }
  return c;
}

std::string soap(const Carried& c, const std::string& content) {
  return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"") + kSoapNs +
         "\"><soap:Body><" + c.prefix + "ResultMsg xmlns=\"" + c.ns + "\">" + content + "</" +
         c.prefix + "ResultMsg></soap:Body></soap:Envelope>";
}

bool schemaOk(const std::string& xml, const std::string& xsd) {
  XmlDoc d = parseXml(xml, "fake");
  return validateAgainst(d.get(), xsd).empty();
}
}  // namespace

std::string gunzipBase64(const std::string& text) {
  std::string clean;
  for (char ch : text)
    if (!std::isspace(static_cast<unsigned char>(ch))) clean += ch;
  std::string raw(clean.size(), '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(raw.data()),
                                reinterpret_cast<const unsigned char*>(clean.data()),
                                static_cast<int>(clean.size()));
  if (n < 0) throw std::runtime_error("mensagem em base64 inválida");
  size_t pad = 0;
  if (!clean.empty() && clean.back() == '=') ++pad;
  if (clean.size() > 1 && clean[clean.size() - 2] == '=') ++pad;
  raw.resize(static_cast<size_t>(n) - pad);
  z_stream z{};
  if (inflateInit2(&z, 15 + 32) != Z_OK) throw std::runtime_error("zlib");
  z.next_in = reinterpret_cast<Bytef*>(raw.data());
  z.avail_in = static_cast<uInt>(raw.size());
  std::string out;
  char buf[16384];
  int rc;
  do {
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof buf;
    rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) {
      inflateEnd(&z);
      throw std::runtime_error("mensagem compactada inválida");
    }
    out.append(buf, sizeof buf - z.avail_out);
  } while (rc != Z_STREAM_END);
  inflateEnd(&z);
  return out;
}

std::string FakeSefaz::now() {
  if (!realClock) return "2024-03-05T14:08:00-03:00";
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()) - 3 * 3600;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S-03:00", &tm);
  return buf;
}

bool FakeSefaz::notAfterNow(const std::string& dh) {
  int y, mo, d, h, mi, se, oh, om;
  char sinal;
  if (dh.size() != 25 || std::sscanf(dh.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%2d:%2d", &y, &mo, &d, &h, &mi, &se, &sinal,
                                     &oh, &om) != 9 || (sinal != '-' && sinal != '+'))
    return false;
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = se;
  const std::time_t instante = timegm(&tm) - (sinal == '-' ? -1 : 1) * (oh * 3600 + om * 60);
  return instante <= std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

namespace {

// One field of a state line: tabs, line breaks and the escape itself written as %XX.
std::string escapeField(const std::string& s) {
  std::string out;
  for (char ch : s) {
    if (ch == '%' || ch == '\t' || ch == '\n' || ch == '\r') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(ch));
      out += buf;
    } else {
      out += ch;
    }
  }
  return out;
}

std::string unescapeField(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> f;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    f.push_back(unescapeField(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start)));
    if (tab == std::string::npos) return f;
    start = tab + 1;
  }
}

}  // namespace

void FakeSefaz::keepStateIn(const std::string& file) {
  std::lock_guard<std::mutex> l(mutex_);
  stateFile_ = file;
  loadState();
}

void FakeSefaz::loadState() {
  std::ifstream in(stateFile_, std::ios::binary);
  if (!in) {
    if (std::filesystem::exists(stateFile_)) throw std::runtime_error("não foi possível ler " + stateFile_);
    return;
  }
  std::string line;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = splitFields(line);
    if (f[0] == "sequencia" && f.size() == 2) {
      sequence_ = std::stoll(f[1]);
    } else if (f[0] == "nfe" && f.size() == 8) {
      notes_[f[1]] = Note{f[2], f[3], f[4], f[5] == "1", f[6], f[7]};
      numbers_[f[2]] = f[1];
    } else if (f[0] == "inutilizada" && f.size() == 2) {
      voided_.insert(f[1]);
    } else if (f[0] == "recibo" && f.size() == 3) {
      receipts_[f[1]] = f[2];
    }
  }
  // A book that lists notes with protocols of its own shape goes on after the
  // highest of them, whatever count it names.
  for (const auto& [key, n] : notes_)
    for (const std::string& p : {n.nProt, n.eventoProt})
      if (p.size() == 15 && p.rfind("135", 0) == 0 && p.find_first_not_of("0123456789") == std::string::npos)
        sequence_ = std::max(sequence_, std::stoll(p.substr(3)));
}

void FakeSefaz::saveState() const {
  if (stateFile_.empty()) return;
  std::ostringstream out;
  out << "sequencia\t" << sequence_ << "\n";
  for (const auto& [key, n] : notes_)
    out << "nfe\t" << escapeField(key) << "\t" << escapeField(n.cnpjSerieNumero) << "\t" << escapeField(n.nProt)
        << "\t" << escapeField(n.dhRecbto) << "\t" << (n.cancelled ? "1" : "0") << "\t" << escapeField(n.eventoProt)
        << "\t" << escapeField(n.procEvento) << "\n";
  for (const std::string& v : voided_) out << "inutilizada\t" << escapeField(v) << "\n";
  for (const auto& [nRec, prots] : receipts_) out << "recibo\t" << escapeField(nRec) << "\t" << escapeField(prots) << "\n";
  // Written beside and renamed over, so a stop in the middle leaves the last whole state.
  const std::string tmp = stateFile_ + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f << out.str();
    if (!f.flush()) throw std::runtime_error("não foi possível gravar " + tmp);
  }
  std::filesystem::rename(tmp, stateFile_);
}

FakeSefaz::FakeSefaz(std::string schemaDir, std::string serverCert, std::string serverKey,
                     std::string caCert, int port, int waitForPortMs)
    : schemaDir_(std::move(schemaDir)), caPem_(readText(caCert)) {
  addService("NFeAutorizacao4", [this](const std::string& m) { return autorizacao(m); });
  addService("NFeRetAutorizacao4", [this](const std::string& m) { return retAutorizacao(m); });
  addService("NFeConsultaProtocolo4", [this](const std::string& m) { return consulta(m); });
  addService("NFeRecepcaoEvento4", [this](const std::string& m) { return evento(m); });
  addService("NFeInutilizacao4", [this](const std::string& m) { return inutilizacao(m); });
  addService("NFeStatusServico4", [this](const std::string& m) { return status(m); });
  installCTeServices(*this);
  installMDFeServices(*this);
  installCadastroServices(*this);

  server_ = std::make_unique<httplib::SSLServer>(serverCert.c_str(), serverKey.c_str(),
                                                 caCert.c_str());
  server_->Post(R"(/ws/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string service = req.matches[1];
    std::string reply;
    Carried carried;
    try {
      carried = payload(req.body, service);
      reply = handle(service, carried.message);
    } catch (const std::exception& e) {
      res.status = 500;
      res.set_content(std::string("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
                                  "<soap:Body><soap:Fault><soap:Reason><soap:Text>") +
                          e.what() + "</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>",
                      "application/soap+xml");
      return;
    }
    res.set_content(soap(carried, reply), "application/soap+xml; charset=utf-8");
  });
  if (!server_->is_valid())
    throw std::runtime_error("certificados do servidor ilegíveis (" + serverCert + ", " + serverKey + ", " + caCert + ")");
  // The library's own option (SO_REUSEPORT) lets a second listener of the same user share
  // the port, and the kernel would hand it half of the connections: the address is reused
  // only over connections that are closing (SO_REUSEADDR), never over a live listener.
  server_->set_socket_options([](int sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  if (port == 0) {
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ < 0) throw std::runtime_error("nenhuma porta livre em 127.0.0.1");
  } else {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitForPortMs);
    while (!server_->bind_to_port("127.0.0.1", port)) {
      if (std::chrono::steady_clock::now() >= until)
        throw std::runtime_error("porta " + std::to_string(port) + " em uso");
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    port_ = port;
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

FakeSefaz::~FakeSefaz() {
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string FakeSefaz::url(const std::string& service) const {
  return "https://127.0.0.1:" + std::to_string(port_) + "/ws/" + service;
}

int FakeSefaz::requests(const std::string& service) const {
  std::lock_guard<std::mutex> l(mutex_);
  auto it = requests_.find(service);
  return it == requests_.end() ? 0 : it->second;
}

std::string FakeSefaz::nextProtocol() {
  char buf[32];
  std::snprintf(buf, sizeof buf, "135%012lld", ++sequence_);
  return buf;
}

void FakeSefaz::addService(const std::string& service, Handler handler) {
  std::lock_guard<std::mutex> l(mutex_);
  handlers_[service] = std::move(handler);
}

std::vector<FakeSefaz::RecipientEvent> FakeSefaz::recipientEvents() const {
  std::lock_guard<std::mutex> l(mutex_);
  return recipientEvents_;
}

void FakeSefaz::knowDocumentsListedIn(const std::string& file) {
  std::lock_guard<std::mutex> l(mutex_);
  listedFile_ = file;
  listedTime_ = {};
  readListedDocuments();
}

void FakeSefaz::readListedDocuments() {
  std::error_code ec;
  const auto quando = std::filesystem::last_write_time(listedFile_, ec);
  if (ec || quando == listedTime_) return;
  std::ifstream in(listedFile_, std::ios::binary);
  if (!in) return;
  listedTime_ = quando;
  std::string line;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = splitFields(line);
    if (f.size() < 2 || f[0].size() != 44 || (f[1] != "AUTORIZADA" && f[1] != "CANCELADA")) continue;
    const std::string& chave = f[0];
    if (!(chave.substr(20, 2) == "57" ? knownCTe_.count(chave) : notes_.count(chave)))
      know(chave, f[1] == "CANCELADA");
  }
}

void FakeSefaz::knowDocument(const std::string& chave, bool cancelled) {
  std::lock_guard<std::mutex> l(mutex_);
  know(chave, cancelled);
}

void FakeSefaz::know(const std::string& chave, bool cancelled) {
  if (chave.size() == 44 && chave.substr(20, 2) == "57") {
    knownCTe_[chave] = cancelled;
    return;
  }
  Note n;
  n.cnpjSerieNumero = chave.substr(6, 14) + "|" + chave.substr(22, 3) + "|" + chave.substr(25, 9);
  n.nProt = nextProtocol();
  n.dhRecbto = FakeSefaz::now();
  n.cancelled = cancelled;
  notes_[chave] = n;
}

int FakeSefaz::noted(const std::string& what) const {
  std::lock_guard<std::mutex> l(mutex_);
  auto it = counters_.find(what);
  return it == counters_.end() ? 0 : it->second;
}

std::string FakeSefaz::handle(const std::string& service, const std::string& msg) {
  std::lock_guard<std::mutex> l(mutex_);
  if (!listedFile_.empty()) readListedDocuments();
  ++requests_[service];
  auto it = handlers_.find(service);
  if (it == handlers_.end()) throw std::runtime_error("serviço desconhecido " + service);
  std::string reply = it->second(msg);
  saveState();
  return reply;
}

std::string FakeSefaz::autorizacao(const std::string& msg) {
  auto ret = [](const std::string& cStat, const std::string& xMotivo, const std::string& extra) {
    return std::string("<retEnviNFe xmlns=\"") + kNs +
           "\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>FAKE</verAplic><cStat>" + cStat +
           "</cStat><xMotivo>" + xMotivo + "</xMotivo><cUF>35</cUF><dhRecbto>" + FakeSefaz::now() +
           "</dhRecbto>" + extra + "</retEnviNFe>";
  };
  if (!schemaOk(msg, schemaDir_ + "/enviNFe_v4.00.xsd"))
    return ret("225", "Rejeição: Falha no Schema XML do lote de NFe", "");
  XmlDoc d = parseXml(msg, "enviNFe");
  std::string prots;
  for (xmlNode* n = xmlDocGetRootElement(d.get())->children; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE || !xmlStrEqual(n->name, BAD_CAST "NFe")) continue;
    const std::string nfe = elementXml(n);
    xmlNode* inf = childElement(n, "infNFe");
    xmlChar* id = xmlGetProp(inf, BAD_CAST "Id");
    const std::string chave = std::string(reinterpret_cast<char*>(id)).substr(3);
    xmlFree(id);
    const std::string number = textOf(inf, "CNPJ") + "|" + textOf(inf, "serie") + "|" + textOf(inf, "nNF");
    std::string cStat, xMotivo, nProt;
    std::string why;
    if (!verifySignatures(nfe, "infNFe", &why, caPem_)) {
      cStat = "297"; xMotivo = "Rejeição: Assinatura difere do calculado";
    } else if (!isValidAccessKey(chave)) {
      cStat = "502"; xMotivo = "Rejeição: Erro na Chave de Acesso";
    } else if (realClock && !notAfterNow(textOf(inf, "dhEmi"))) {
      cStat = "703"; xMotivo = "Rejeição: Data-Hora de Emissão posterior ao horário de recebimento";
    } else if (notes_.count(chave)) {
      cStat = "204"; xMotivo = "Rejeição: Duplicidade de NF-e";
    } else if (numbers_.count(number) || voided_.count(number)) {
      cStat = "539"; xMotivo = "Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso";
    } else {
      cStat = "100"; xMotivo = "Autorizado o uso da NF-e";
      nProt = nextProtocol();
      notes_[chave] = Note{number, nProt, FakeSefaz::now(), false, {}, {}};
      numbers_[number] = chave;
    }
    prots += std::string("<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>FAKE</verAplic><chNFe>") +
             chave + "</chNFe><dhRecbto>" + FakeSefaz::now() + "</dhRecbto>" +
             (nProt.empty() ? "" : "<nProt>" + nProt + "</nProt>") + "<digVal>AAAA</digVal><cStat>" +
             cStat + "</cStat><xMotivo>" + xMotivo + "</xMotivo></infProt></protNFe>";
  }
  const std::string nRec = "35100" + std::to_string(1000000000 + ++sequence_);
  receipts_[nRec] = prots;
  return ret("103", "Lote recebido com sucesso",
             "<infRec><nRec>" + nRec + "</nRec><tMed>1</tMed></infRec>");
}

std::string FakeSefaz::retAutorizacao(const std::string& msg) {
  XmlDoc d = parseXml(msg, "consReciNFe");
  const std::string nRec = textOf(xmlDocGetRootElement(d.get()), "nRec");
  auto it = receipts_.find(nRec);
  const bool found = it != receipts_.end();
  return std::string("<retConsReciNFe xmlns=\"") + kNs +
         "\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>FAKE</verAplic><nRec>" + nRec +
         "</nRec><cStat>" + (found ? "104" : "106") + "</cStat><xMotivo>" +
         (found ? "Lote processado" : "Lote não localizado") +
         "</xMotivo><cUF>35</cUF><dhRecbto>" + FakeSefaz::now() + "</dhRecbto>" +
         (found ? it->second : "") + "</retConsReciNFe>";
}

std::string FakeSefaz::consulta(const std::string& msg) {
  if (!schemaOk(msg, schemaDir_ + "/consSitNFe_v4.00.xsd"))
    throw std::runtime_error("consSitNFe fora do esquema");
  XmlDoc d = parseXml(msg, "consSitNFe");
  const std::string chave = textOf(xmlDocGetRootElement(d.get()), "chNFe");
  auto it = notes_.find(chave);
  std::string body;
  if (it == notes_.end()) {
    body = "<cStat>217</cStat><xMotivo>Rejeição: NF-e não consta na base de dados da SEFAZ</xMotivo><cUF>35</cUF><dhRecbto>" + FakeSefaz::now() + "</dhRecbto><chNFe>" + chave + "</chNFe>";
  } else {
    const Note& n = it->second;
    body = std::string("<cStat>") + (n.cancelled ? "101" : "100") + "</cStat><xMotivo>" +
           (n.cancelled ? "Cancelamento de NF-e homologado" : "Autorizado o uso da NF-e") +
           "</xMotivo><cUF>35</cUF><dhRecbto>" + FakeSefaz::now() + "</dhRecbto><chNFe>" + chave +
           "</chNFe><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>FAKE</verAplic><chNFe>" +
           chave + "</chNFe><dhRecbto>" + n.dhRecbto + "</dhRecbto><nProt>" + n.nProt +
           "</nProt><digVal>AAAA</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>" +
           (n.cancelled ? n.procEvento : "");
  }
  return std::string("<retConsSitNFe xmlns=\"") + kNs +
         "\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>FAKE</verAplic>" + body + "</retConsSitNFe>";
}

std::string FakeSefaz::evento(const std::string& msg) {
  auto ret = [](const std::string& cStat, const std::string& xMotivo, const std::string& extra) {
    return std::string("<retEnvEvento xmlns=\"") + kNs +
           "\" versao=\"1.00\"><idLote>1</idLote><tpAmb>2</tpAmb><verAplic>FAKE</verAplic><cOrgao>35</cOrgao><cStat>" +
           cStat + "</cStat><xMotivo>" + xMotivo + "</xMotivo>" + extra + "</retEnvEvento>";
  };
  if (msg.find("<tpEvento>2102") != std::string::npos) return eventoDestinatario(msg);
  const bool epec = msg.find("<tpEvento>110140</tpEvento>") != std::string::npos;
  if (!schemaOk(msg, schemaDir_ + (epec ? "/envEPEC_v1.00.xsd" : "/envEventoCancNFe_v1.00.xsd")))
    return ret("215", "Rejeição: Falha no schema XML", "");
  std::string why;
  if (!verifySignatures(msg, "infEvento", &why, caPem_))
    return ret("297", "Rejeição: Assinatura difere do calculado", "");
  XmlDoc d = parseXml(msg, "envEvento");
  xmlNode* inf = findElement(xmlDocGetRootElement(d.get()), "infEvento");
  const std::string chave = textOf(inf, "chNFe");
  const std::string nProtNFe = textOf(inf, "nProt");
  if (epec) {
    ++epecEvents_;
    const std::string nProt = nextProtocol();
    return ret("128", "Lote de Evento Processado",
               std::string("<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>FAKE</verAplic><cOrgao>91</cOrgao><cStat>136</cStat>"
                           "<xMotivo>Evento registrado, mas não vinculado a NF-e</xMotivo><chNFe>") +
                   chave + "</chNFe><tpEvento>110140</tpEvento><xEvento>EPEC</xEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>" +
                   FakeSefaz::now() + "</dhRegEvento><nProt>" + nProt + "</nProt></infEvento></retEvento>");
  }
  std::string cStat, xMotivo, nProt;
  auto it = notes_.find(chave);
  if (realClock && !notAfterNow(textOf(inf, "dhEvento"))) {
    cStat = "577"; xMotivo = "Rejeição: A data do evento não pode ser maior que a data do processamento";
  } else if (it == notes_.end()) {
    cStat = "217"; xMotivo = "Rejeição: NF-e não consta na base de dados da SEFAZ";
  } else if (it->second.cancelled) {
    cStat = "573"; xMotivo = "Rejeição: Duplicidade de Evento";
  } else if (it->second.nProt != nProtNFe) {
    cStat = "222"; xMotivo = "Rejeição: Protocolo de Autorização de Uso difere do cadastrado";
  } else {
    cStat = "135"; xMotivo = "Evento registrado e vinculado a NF-e";
    nProt = nextProtocol();
  }
  const std::string retEvento =
      std::string("<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>FAKE</verAplic><cOrgao>35</cOrgao><cStat>") +
      cStat + "</cStat><xMotivo>" + xMotivo + "</xMotivo><chNFe>" + chave +
      "</chNFe><tpEvento>110111</tpEvento><xEvento>Cancelamento registrado</xEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>" +
      FakeSefaz::now() + "</dhRegEvento>" + (nProt.empty() ? "" : "<nProt>" + nProt + "</nProt>") +
      "</infEvento></retEvento>";
  if (cStat == "135") {
    it->second.cancelled = true;
    it->second.eventoProt = nProt;
    xmlNode* ev = findElement(xmlDocGetRootElement(d.get()), "evento");
    it->second.procEvento = "<procEventoNFe versao=\"1.00\">" + elementXml(ev) + retEvento + "</procEventoNFe>";
  }
  return ret("128", "Lote de Evento Processado", retEvento);
}

// The recipient's events arrive at the national environment: each key takes each kind once
// (573 for a second one), a cancelled note none (650).
std::string FakeSefaz::eventoDestinatario(const std::string& msg) {
  auto ret = [](const std::string& cStat, const std::string& xMotivo, const std::string& extra) {
    return std::string("<retEnvEvento xmlns=\"") + kNs +
           "\" versao=\"1.00\"><idLote>1</idLote><tpAmb>2</tpAmb><verAplic>FAKE</verAplic><cOrgao>91</cOrgao><cStat>" +
           cStat + "</cStat><xMotivo>" + xMotivo + "</xMotivo>" + extra + "</retEnvEvento>";
  };
  if (!schemaOk(msg, schemaDir_ + "/envConfRecebto_v1.00.xsd"))
    return ret("215", "Rejeição: Falha no schema XML", "");
  std::string why;
  if (!verifySignatures(msg, "infEvento", &why, caPem_))
    return ret("297", "Rejeição: Assinatura difere do calculado", "");
  XmlDoc d = parseXml(msg, "envEvento");
  xmlNode* inf = findElement(xmlDocGetRootElement(d.get()), "infEvento");
  const std::string chave = textOf(inf, "chNFe"), tpEvento = textOf(inf, "tpEvento");
  std::string cStat = "135", xMotivo = "Evento registrado e vinculado a NF-e", nProt;
  const auto nota = notes_.find(chave);
  bool repetido = false;
  for (const RecipientEvent& e : recipientEvents_) repetido = repetido || (e.chave == chave && e.tpEvento == tpEvento);
  if (nota != notes_.end() && nota->second.cancelled) {
    cStat = "650"; xMotivo = "Rejeição: Evento de manifestação para NF-e cancelada";
  } else if (repetido) {
    cStat = "573"; xMotivo = "Rejeição: Duplicidade de evento";
  } else {
    nProt = nextProtocol();
    recipientEvents_.push_back({chave, tpEvento, textOf(inf, "CNPJ"), textOf(inf, "xJust"), nProt});
  }
  return ret("128", "Lote de Evento Processado",
             std::string("<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>FAKE</verAplic><cOrgao>91</cOrgao><cStat>") +
                 cStat + "</cStat><xMotivo>" + xMotivo + "</xMotivo><chNFe>" + chave + "</chNFe><tpEvento>" + tpEvento +
                 "</tpEvento><xEvento>Manifestação do destinatário</xEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>" +
                 FakeSefaz::now() + "</dhRegEvento>" + (nProt.empty() ? "" : "<nProt>" + nProt + "</nProt>") +
                 "</infEvento></retEvento>");
}

std::string FakeSefaz::inutilizacao(const std::string& msg) {
  auto ret = [](const std::string& inner) {
    return std::string("<retInutNFe xmlns=\"") + kNs + "\" versao=\"4.00\"><infInut><tpAmb>2</tpAmb><verAplic>FAKE</verAplic>" +
           inner + "</infInut></retInutNFe>";
  };
  if (!schemaOk(msg, schemaDir_ + "/inutNFe_v4.00.xsd"))
    return ret("<cStat>225</cStat><xMotivo>Rejeição: Falha no Schema XML</xMotivo><cUF>35</cUF>");
  std::string why;
  if (!verifySignatures(msg, "infInut", &why, caPem_))
    return ret("<cStat>297</cStat><xMotivo>Rejeição: Assinatura difere do calculado</xMotivo><cUF>35</cUF>");
  XmlDoc d = parseXml(msg, "inutNFe");
  xmlNode* inf = findElement(xmlDocGetRootElement(d.get()), "infInut");
  const std::string cnpj = textOf(inf, "CNPJ"), serie = textOf(inf, "serie");
  const long ini = std::stol(textOf(inf, "nNFIni")), fin = std::stol(textOf(inf, "nNFFin"));
  for (long n = ini; n <= fin; ++n)
    if (numbers_.count(cnpj + "|" + serie + "|" + std::to_string(n)))
      return ret("<cStat>241</cStat><xMotivo>Rejeição: Um número da faixa já foi utilizado</xMotivo><cUF>35</cUF>");
  for (long n = ini; n <= fin; ++n) voided_.insert(cnpj + "|" + serie + "|" + std::to_string(n));
  return ret("<cStat>102</cStat><xMotivo>Inutilização de número homologado</xMotivo><cUF>35</cUF><ano>" +
             textOf(inf, "ano") + "</ano><CNPJ>" + cnpj + "</CNPJ><mod>55</mod><serie>" + serie +
             "</serie><nNFIni>" + std::to_string(ini) + "</nNFIni><nNFFin>" + std::to_string(fin) +
             "</nNFFin><dhRecbto>" + FakeSefaz::now() + "</dhRecbto><nProt>" + nextProtocol() + "</nProt>");
}

std::string FakeSefaz::status(const std::string& msg) {
  if (!schemaOk(msg, schemaDir_ + "/consStatServ_v4.00.xsd"))
    throw std::runtime_error("consStatServ fora do esquema");
  return std::string("<retConsStatServ xmlns=\"") + kNs +
         "\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>FAKE</verAplic><cStat>" +
         (statusDown_ ? "108" : "107") + "</cStat><xMotivo>" +
         (statusDown_ ? "Serviço Paralisado Momentaneamente (curto prazo)" : "Serviço em Operação") +
         "</xMotivo><cUF>35</cUF><dhRecbto>" + FakeSefaz::now() + "</dhRecbto><tMed>1</tMed></retConsStatServ>";
}

}  // namespace fiscal::test
