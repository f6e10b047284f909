/*
 * Runs an HTTP server that plays a document-manager service and remembers what it was asked. Each
 * request is turned into a ManagerRequest and passed to answer, which records it and then tries,
 * in order, a forced status, the credentials, the kConsCad query, a set error, a registered
 * handler and the built-in replies. The notes sent live in notasNFe_, shared by the nfe and nfce
 * kinds and told apart by tipo; sending, querying, cancelling and resolving work on that list.
 * answer holds mutex_ while builtIn and its helpers run, so those helpers take no lock, while the
 * setters that shape the replies take it themselves.
 */
#include "edoc/tests/FakeManagerService.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <chrono>
#include <ctime>
#include <sstream>
#include <stdexcept>

#include "platform/fiscal/NFe.h"

namespace edoc::test {

namespace {

std::string Minusculas(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// user:password of a "Basic …" header.
std::pair<std::string, std::string> Basic(const std::string& header) {
  if (header.rfind("Basic ", 0) != 0) return {};
  static const std::string alfabeto = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string texto;
  // bits says how far the next whole byte is from the low end of valor; below zero the byte is not
  // complete yet. Q (16) brings bits to -2; T (19) makes valor 1043 and bits 4, and 1043 >> 4 is
  // 65, the letter A.
  int valor = 0, bits = -8;
  for (char c : header.substr(6)) {
    const size_t p = alfabeto.find(c);
    if (p == std::string::npos) break;
    valor = (valor << 6) + static_cast<int>(p);
    bits += 6;
    if (bits >= 0) {
      texto += static_cast<char>((valor >> bits) & 0xFF);
      bits -= 8;
    }
  }
  const size_t dois = texto.find(':');
  if (dois == std::string::npos) return {texto, {}};
  return {texto.substr(0, dois), texto.substr(dois + 1)};
}

// A form value decoded: "+" a blank, "%XX" a byte.
std::string Decodifica(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // A "%" without two hex digits after it is kept as it stands: "%41+b%" gives "A b%".
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
               std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// name=value lines (CR LF, CR or LF) into fields.
void Linhas(const std::string& texto, std::map<std::string, std::string>& campos) {
  // A CR LF pair gives a second, empty line, which has no "=" and is passed over.
  size_t inicio = 0;
  while (inicio < texto.size()) {
    size_t fim = texto.find_first_of("\r\n", inicio);
    if (fim == std::string::npos) fim = texto.size();
    const std::string linha = texto.substr(inicio, fim - inicio);
    // Only the first "=" separates, so a value may hold others; a repeated name keeps its last
    // value.
    if (const size_t igual = linha.find('='); igual != std::string::npos)
      campos[linha.substr(0, igual)] = linha.substr(igual + 1);
    inicio = fim + 1;
  }
}

// The fields of a form body: "&"-separated name=value pairs; a packed body
// (one encoded part without "=") holds name=value lines once decoded.
void Campos(ManagerRequest& r) {
  // The whole body is decoded as well, for callers that search it as plain text, as eventoNFe
  // does.
  r.decodedBody = Decodifica(r.body);
  if (r.body.empty()) return;
  // For example ID_A03%3D35%0D%0ANumLote%3D7 decodes to two lines and gives the fields ID_A03 = 35
  // and NumLote = 7.
  if (r.body.find('=') == std::string::npos && r.body.find('&') == std::string::npos) {
    Linhas(r.decodedBody, r.fields);
    return;
  }
  size_t inicio = 0;
  while (inicio <= r.body.size()) {
    size_t fim = r.body.find('&', inicio);
    if (fim == std::string::npos) fim = r.body.size();
    const std::string par = r.body.substr(inicio, fim - inicio);
    // Splitting comes before decoding, so an encoded %26 or %3D stays part of its value. The name
    // itself is kept as sent.
    if (const size_t igual = par.find('='); igual != std::string::npos)
      r.fields[par.substr(0, igual)] = Decodifica(par.substr(igual + 1));
    inicio = fim + 1;
  }
}

// The kind of document of a path "/ManagerAPIWeb/<kind>/<operation>".
std::pair<std::string, std::string> KindOperacao(const std::string& path) {
  // "/ManagerAPIWeb/nfe/envia" gives nfe and envia. A path outside the prefix gives two empty
  // words, and one with no second part an empty operation.
  static const std::string prefixo = "/ManagerAPIWeb/";
  if (path.rfind(prefixo, 0) != 0) return {};
  const std::string resto = path.substr(prefixo.size());
  const size_t barra = resto.find('/');
  if (barra == std::string::npos) return {resto, ""};
  return {resto.substr(0, barra), resto.substr(barra + 1)};
}

// The value of a query parameter, the name compared without letter case.
bool Parametro(const std::string& query, const std::string& nome, std::string* valor = nullptr) {
  const std::string procurado = Minusculas(nome);
  size_t inicio = 0;
  while (inicio <= query.size()) {
    size_t fim = query.find('&', inicio);
    if (fim == std::string::npos) fim = query.size();
    const std::string par = query.substr(inicio, fim - inicio);
    const size_t igual = par.find('=');
    // A name without "=" matches as well, which is how flags such as getconfig are found. The
    // first match answers, and *valor stays as it was when nothing matches, so callers pass an
    // empty string.
    if (Minusculas(par.substr(0, igual)) == procurado) {
      if (valor) *valor = igual == std::string::npos ? std::string() : Decodifica(par.substr(igual + 1));
      return true;
    }
    inicio = fim + 1;
  }
  return false;
}

// A one-page PDF with one line of text, built by hand (the demo's service runs without a GUI).
std::string PdfDeUmaPagina(const std::string& texto) {
  // The text goes between parentheses as it is, so it must hold no backslash and no unpaired
  // parenthesis.
  const std::string conteudo = "BT /F1 18 Tf 72 760 Td (" + texto + ") Tj ET\n";
  const std::vector<std::string> objetos = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
      "/Resources << /Font << /F1 5 0 R >> >> >>",
      "<< /Length " + std::to_string(conteudo.size()) + " >>\nstream\n" + conteudo + "endstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> posicoes;
  for (size_t i = 0; i < objetos.size(); ++i) {
    // The cross-reference table needs the byte offset at which each object starts, so it is noted
    // before the object is added.
    posicoes.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  // The table counts the free entry 0 as well: five objects give "0 6".
  pdf += "xref\n0 " + std::to_string(objetos.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t p : posicoes) {
    char linha[32];
    // An entry must be exactly 20 bytes: 10 digits, a blank, 5 digits, a blank, the letter, a
    // blank and the line feed.
    std::snprintf(linha, sizeof linha, "%010zu 00000 n \n", p);
    pdf += linha;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

}  // namespace

FakeManagerService::FakeManagerService(int port, const std::string& address) : address_(address), port_(port) {
  // pdf_ is filled before start() because the server can answer from the moment it runs.
  pdf_ = PdfDeUmaPagina("Documento do Manager eDoc de teste");
  start();
}

std::vector<std::string> FakeManagerService::impressos() const {
  std::lock_guard<std::mutex> l(mutex_);
  return impressos_;
}

std::string FakeManagerService::imprime(const ManagerRequest& r, const std::string& kind) {
  std::string nome, url, impressora;
  Parametro(r.query, kind == "nfse" ? "NumRPS" : "ChaveNota", &nome);
  // With url=1 the client gets an address to fetch, under the "arquivos" kind that builtIn answers
  // with pdf_, and no print is noted.
  if (Parametro(r.query, "url", &url) && url == "1") return this->url() + "/ManagerAPIWeb/arquivos/" + nome + ".pdf";
  Parametro(r.query, "Impressora", &impressora);
  // A print is noted as kind, document and printer, such as nfse|12|LASER; a missing parameter
  // leaves its place empty.
  impressos_.push_back(kind + "|" + nome + "|" + impressora);
  return "Documento impresso";
}

void FakeManagerService::start() {
  server_ = std::make_unique<httplib::Server>();
  auto handle = [this](const httplib::Request& req, httplib::Response& res, const std::string& corpo) {
    ManagerRequest r;
    r.method = req.method;
    r.path = req.path;
    if (const size_t q = req.target.find('?'); q != std::string::npos) r.query = req.target.substr(q + 1);
    for (const auto& [k, v] : req.params) r.params[k] = v;
    // Header names are lowercased here so that a lookup such as "cnpj" in builtIn finds them
    // however they were sent.
    for (const auto& [k, v] : req.headers) r.headers[Minusculas(k)] = v;
    std::tie(r.user, r.password) = Basic(req.get_header_value("Authorization"));
    r.body = corpo;
    r.cookie = req.get_header_value("Cookie");
    Campos(r);
    int status = 200;
    const std::string body = answer(r, status);
    res.status = status;
    res.set_content(body, "text/plain; charset=utf-8");
  };
  auto semCorpo = [handle](const httplib::Request& req, httplib::Response& res) { handle(req, res, req.body); };
  // The body read here: the library refuses a form larger than a few kilobytes, and a batch of NF-e is larger.
  auto comCorpo = [handle](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& leitor) {
    std::string corpo;
    leitor([&](const char* dados, size_t n) {
      corpo.append(dados, n);
      return true;
    });
    handle(req, res, corpo);
  };
  server_->Get(".*", semCorpo);
  server_->Post(".*", comCorpo);
  server_->Put(".*", comCorpo);
  // A free port is chosen only the first time: port_ then keeps it, so a service taken down and up
  // again by setFora returns at the same address.
  if (port_ == 0) {
    port_ = server_->bind_to_any_port(address_);
  } else if (!server_->bind_to_port(address_, port_)) {
    throw std::runtime_error("Porta " + std::to_string(port_) + " indisponível para o Manager eDoc de teste");
  }
  // The port is already bound here; the thread only serves it. The wait below lets start() return
  // once the server is running, so a stop() right after it finds a running server.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void FakeManagerService::stop() {
  if (!server_) return;
  // Stopping makes the listening call return, the join waits for the thread to leave, and only
  // then may the server it uses be destroyed. A second call finds no server and returns.
  server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

FakeManagerService::~FakeManagerService() { stop(); }

void FakeManagerService::setFora(bool fora) {
  // Repeating the present state must do nothing: a second start() would replace a server and a
  // thread still at work.
  if (fora == fora_) return;
  fora_ = fora;
  if (fora) stop();
  else start();
}

void FakeManagerService::setDelimitador(const std::string& d) {
  std::lock_guard<std::mutex> l(mutex_);
  delimitador_ = d;
}

void FakeManagerService::setModo(const std::string& kind, const std::string& modo) {
  std::lock_guard<std::mutex> l(mutex_);
  kinds_[kind].modo = modo;
}

std::string FakeManagerService::modo(const std::string& kind) const {
  std::lock_guard<std::mutex> l(mutex_);
  const auto it = kinds_.find(kind);
  // Looked up with find, as a const method can't create the kind; an unknown one reports the
  // default mode.
  return it == kinds_.end() ? Kind().modo : it->second.modo;
}

void FakeManagerService::setNumeroAutomatico(const std::string& kind, bool automatico) {
  std::lock_guard<std::mutex> l(mutex_);
  kinds_[kind].numeroAutomatico = automatico;
}

void FakeManagerService::setVencimentoCertificado(const std::string& kind, const std::string& vencimento) {
  std::lock_guard<std::mutex> l(mutex_);
  kinds_[kind].vencimento = vencimento;
}

void FakeManagerService::setTextoStatus(const std::string& kind, const std::string& texto) {
  std::lock_guard<std::mutex> l(mutex_);
  kinds_[kind].status = texto;
}

void FakeManagerService::setErro(const std::string& path, const std::string& classe, const std::string& mensagem) {
  std::lock_guard<std::mutex> l(mutex_);
  // An empty class takes the error for this path away again.
  if (classe.empty()) erros_.erase(path);
  else erros_[path] = {classe, mensagem};
}

ManagerRequest FakeManagerService::last(const std::string& path) const {
  std::lock_guard<std::mutex> l(mutex_);
  for (auto it = requests_.rbegin(); it != requests_.rend(); ++it)
    if (it->path == path) return *it;
  return {};
}

void FakeManagerService::clearRequests() {
  std::lock_guard<std::mutex> l(mutex_);
  requests_.clear();
}

void FakeManagerService::setCredentials(const std::string& user, const std::string& password) {
  std::lock_guard<std::mutex> l(mutex_);
  user_ = user;
  password_ = password;
}

void FakeManagerService::setStatus(int status) {
  std::lock_guard<std::mutex> l(mutex_);
  status_ = status;
}

void FakeManagerService::setDelayMs(int ms) {
  std::lock_guard<std::mutex> l(mutex_);
  delayMs_ = ms;
}

void FakeManagerService::setCadastro(const std::string& documento, const std::string& uf, const std::string& reply) {
  std::lock_guard<std::mutex> l(mutex_);
  cadastros_[documento + "|" + uf] = reply;
}

void FakeManagerService::setCadastroPadrao(const std::string& reply) {
  std::lock_guard<std::mutex> l(mutex_);
  cadastroPadrao_ = reply;
}

void FakeManagerService::setRoteiroDistribuicao(const std::vector<std::string>& respostas) {
  std::lock_guard<std::mutex> l(mutex_);
  roteiroDistribuicao_ = respostas;
}

void FakeManagerService::setArmazem(Armazem armazem) {
  std::lock_guard<std::mutex> l(mutex_);
  // The callback runs inside builtIn with mutex_ held, so it must not call a method here that
  // takes the lock.
  armazem_ = std::move(armazem);
}

std::vector<std::string> FakeManagerService::importados() const {
  std::lock_guard<std::mutex> l(mutex_);
  return importados_;
}

int FakeManagerService::distribuicoes() const {
  std::lock_guard<std::mutex> l(mutex_);
  return distribuicoes_;
}

void FakeManagerService::on(const std::string& method, const std::string& path, Handler handler) {
  std::lock_guard<std::mutex> l(mutex_);
  // One handler per method and path, the later one replacing the earlier. It goes before the
  // built-in replies but after an error set for the path.
  handlers_[method + " " + path] = std::move(handler);
}

std::vector<ManagerRequest> FakeManagerService::requests() const {
  std::lock_guard<std::mutex> l(mutex_);
  return requests_;
}

int FakeManagerService::count(const std::string& path) const {
  std::lock_guard<std::mutex> l(mutex_);
  return static_cast<int>(
      std::count_if(requests_.begin(), requests_.end(), [&](const ManagerRequest& r) { return r.path == path; }));
}

std::string FakeManagerService::answer(const ManagerRequest& r, int& status) {
  Handler handler;
  std::string reply;
  int delay;
  {
    std::lock_guard<std::mutex> l(mutex_);
    // Recorded first, so that refused requests also appear in requests() and count().
    requests_.push_back(r);
    delay = delayMs_;
    // Zero means no status is forced. A forced one, like a refused login or a set error, returns
    // at once without the delay.
    if (status_) {
      status = status_;
      return "Erro " + std::to_string(status_);
    }
    if (!user_.empty() && (r.user != user_ || r.password != password_)) {
      status = 401;
      return "Usuário ou senha inválidos";
    }
    // This query is matched before the errors and handlers, so neither applies to a GET of
    // kConsCad. A document and UF without a reply of their own get cadastroPadrao_.
    if (r.method == "GET" && r.path == kConsCad) {
      const auto p = [&](const char* k) {
        const auto it = r.params.find(k);
        return it == r.params.end() ? std::string() : it->second;
      };
      const auto it = cadastros_.find(p("CNPJConsCad") + "|" + p("UF"));
      reply = it != cadastros_.end() ? it->second : cadastroPadrao_;
    } else if (const auto e = erros_.find(r.path); e != erros_.end()) {
      return "Erro" + delimitador_ + e->second.first + delimitador_ + e->second.second;
    } else if (const auto h = handlers_.find(r.method + " " + r.path); h != handlers_.end()) {
      // The handler is only copied here and called after the lock is gone: it may then use this
      // object's own methods, and take locks of its own, without waiting on itself.
      handler = h->second;
    } else {
      reply = builtIn(r, status);
    }
  }
  // Slept outside the lock, so one slow reply leaves other requests and the test's setters free.
  if (delay) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
  return handler ? handler(r) : reply;
}

// tratado tells builtIn whether the operation was answered; when it is false the empty text is not
// a reply and builtIn goes on to its later branches. The caller holds mutex_.
std::string FakeManagerService::nfse(const ManagerRequest& r, const std::string& operacao, bool& tratado) {
  tratado = true;
  const std::string d = delimitador_;
  const auto linhaConsulta = [&](const RpsNFSe& n) {
    // Two empty columns stand between S and the date, which puts the date eighth, the number ninth
    // and the series tenth.
    return n.protocolo + d + n.id + d + "Autorizada" + d + "AUTORIZADA" + d + "S" + d + d + d + "19/12/2026 10:00:00" +
           d + n.numero + d + n.serie + d;
  };
  const auto valorFiltro = [](const std::string& filtro, const std::string& nome) {
    // The value ends at a blank, "+" or "&": in "nrps=12 and serie=A" nrps gives 12 and serie
    // gives A. A name not found gives an empty text, which the query below takes as no condition.
    const size_t a = filtro.find(nome + "=");
    if (a == std::string::npos) return std::string();
    const size_t b = a + nome.size() + 1;
    const size_t f = filtro.find_first_of("+ &", b);
    return filtro.substr(b, f == std::string::npos ? std::string::npos : f - b);
  };
  if (r.method == "POST" && operacao == "envia") {
    const auto f = r.fields.find("arquivo");
    const std::string texto = f == r.fields.end() ? std::string() : f->second;
    std::string resposta;
    RpsNFSe atual;
    std::istringstream linhas(texto);
    // The lot is read line by line: INCLUIRRPS clears the note being built, the fields fill it,
    // and SALVARRPS stores it. Other lines are passed over.
    for (std::string l; std::getline(linhas, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      const size_t igual = l.find('=');
      const std::string chave = l.substr(0, igual), valor = igual == std::string::npos ? "" : l.substr(igual + 1);
      if (l == "INCLUIRRPS") atual = RpsNFSe{};
      else if (chave == "NumeroRps" || chave == "Numerort") atual.numero = valor;
      else if (chave == "SerieRps" || chave == "codigoseriert") atual.serie = valor;
      else if (chave == "idIntegracao") atual.id = valor;
      else if (l == "SALVARRPS") {
        // idIntegracao is the identity: a second note with the same id is refused with its own
        // line and the stored one stays; the rest of the lot goes on.
        if (rpsNFSe_.count(atual.id)) {
          resposta += "EspdManNFSeJaExiste: rps(" + atual.numero + ") série(" + atual.serie + ") já existe\r\n";
        } else {
          // The handle is derived from the id, so 77 becomes H77, and discarding and querying can
          // find the note by it.
          atual.handle = "H" + atual.id;
          atual.protocolo = std::to_string(++protocoloNFe_ + 2026000000);
          rpsNFSe_[atual.id] = atual;
          resposta += atual.handle + d + atual.id + d + "RECEBIDA\r\n";
        }
      }
    }
    return resposta;
  }
  if (r.method == "POST" && (operacao == "resolve" || operacao == "email")) return "OK,Email enviado";
  if (r.method == "POST" && operacao == "descarta") {
    const auto h = r.fields.find("handle");
    for (auto it = rpsNFSe_.begin(); it != rpsNFSe_.end(); ++it)
      if (h != r.fields.end() && it->second.handle == h->second) {
        // Erasing invalidates the iterator, so the method returns before the loop could advance
        // it.
        rpsNFSe_.erase(it);
        return "OK";
      }
    return "Nenhum registro encontrado";
  }
  if (r.method == "GET" && operacao == "consulta") {
    std::string filtro;
    Parametro(r.query, "Filtro", &filtro);
    const std::string handle = valorFiltro(filtro, "handle"), id = valorFiltro(filtro, "idintegracao"),
                      nrps = valorFiltro(filtro, "nrps"), serie = valorFiltro(filtro, "serie");
    // Any one criterion is enough, but a number must come with its series. The first match in id
    // order is the whole answer, as the bare handle when only that field is asked.
    for (const auto& [chave, n] : rpsNFSe_) {
      if ((!handle.empty() && n.handle == handle) || (!id.empty() && n.id == id) ||
          (!nrps.empty() && n.numero == nrps && n.serie == serie)) {
        std::string campos;
        Parametro(r.query, "Campos", &campos);
        return campos == "handle" ? n.handle : linhaConsulta(n);
      }
    }
    return "Nenhum registro encontrado";
  }
  tratado = false;
  return {};
}

std::string FakeManagerService::builtIn(const ManagerRequest& r, int& status) {
  const auto [kind, operacao] = KindOperacao(r.path);
  // The index creates an unknown kind with its defaults, and the reference lets a change of mode
  // below last beyond this request.
  Kind& k = kinds_[kind];
  if (r.method == "GET" && operacao == "modo") {
    if (Parametro(r.query, "GETVENCIMENTOCERTIFICADO")) return k.vencimento;
    if (Parametro(r.query, "getconfig"))
      return "ModoOperacao=" + k.modo + "\r\nNumeroAutomatico=" + (k.numeroAutomatico ? "1" : "0") +
             "\r\nAMBIENTE=2\r\n";
    if (std::string novo; Parametro(r.query, "modo", &novo)) {
      k.modo = novo;
      return "Modo alterado para " + novo;
    }
    return "ModoOperacao=" + k.modo + "\r\n";
  }
  if (r.method == "GET" && operacao == "imprime") return imprime(r, kind);
  if (r.method == "GET" && kind == "arquivos") return pdf_;
  if (kind == "cte") {
    bool tratado = false;
    const std::string resposta = cte(r, tratado);
    if (tratado) return resposta;
  }
  if (kind == "nfse") {
    bool tratado = false;
    const std::string resposta = nfse(r, operacao, tratado);
    if (tratado) return resposta;
  }
  if (r.method == "GET" && r.path.rfind("/pdf/", 0) == 0) return "%PDF-1.4 " + r.path.substr(5);
  if (kind == "printmanager" && r.method == "POST") return "Documento enviado ao PrintManager";
  if ((kind == "nfe" || kind == "nfce") && r.method == "GET" && operacao == "imprime") {
    std::string url;
    if ((Parametro(r.query, "url", &url) && url == "1")) {
      std::string chave;
      Parametro(r.query, "chavenota", &chave);
      return this->url() + "/pdf/" + chave + ".pdf";
    }
    std::string impressora;
    Parametro(r.query, "Impressora", &impressora);
    return "Documento impresso em " + impressora;
  }
  // A document file the clerk loads by hand into the service's store: kept when it is an XML.
  if (kind == "nfe" && r.method == "POST" && operacao == "importa") {
    const auto f = r.fields.find("arquivo");
    const std::string texto = f == r.fields.end() ? std::string() : f->second;
    if (texto.find('<') == std::string::npos)
      return "EXCEPTION" + delimitador_ + "EspdManArquivoInvalidoException" + delimitador_ + "Arquivo XML inválido";
    // With a store set, it gives the key of the document and refuses it by throwing; a refused
    // file is neither listed in importados_ nor added to the notes.
    if (armazem_) {
      std::string chave;
      try {
        chave = armazem_(r.headers.count("cnpj") ? r.headers.at("cnpj") : std::string(), texto);
      } catch (const std::exception& e) {
        return erroServico("EspdManArquivoRecusadoException", e.what());
      }
      NotaNFe n;
      n.chave = chave;
      n.resposta = "autorizada";
      n.nfeProc = texto;
      // Loading the same document again replaces the copy held with XML instead of doubling it in
      // the queries.
      std::erase_if(notasNFe_, [&](const NotaNFe& x) { return x.chave == chave && !x.nfeProc.empty(); });
      notasNFe_.push_back(n);
    }
    importados_.push_back(texto);
    return "OK" + delimitador_ + "Arquivo importado";
  }
  if (kind == "nfce" && r.method == "POST" && operacao == "envia") return enviaPorChave(r, "nfce");
  if (kind == "nfce" && r.method == "GET" && operacao == "consulta") return consultaNFe(r, "nfce");
  if (kind == "nfce" && r.method == "POST" && (operacao == "cancela" || operacao == "resolve"))
    return eventoNFe(r, operacao, "nfce");
  if (kind == "nfce" && r.method == "POST" && operacao == "email") return "Email enviado";
  if (kind == "nfce" && r.method == "POST" && operacao == "descarta") {
    const auto f = r.fields.find("chaveNota");
    const std::string chave = f == r.fields.end() ? std::string() : f->second;
    for (NotaNFe& n : notasNFe_)
      if (n.tipo == "nfce" && n.chave == chave && !n.descartada) {
        // The note is only flagged: it vanishes from queries and events but still shows in
        // notasNFe().
        n.descartada = true;
        return "Nota descartada";
      }
    return erroServico("EspdManNFCeHandleNotFoundException", "Nota " + chave + " não encontrada");
  }
  if (kind == "nfe" && r.method == "POST" && operacao == "envia") {
    const auto f = r.fields.find("arquivo");
    // A request to fetch the documents the authority addressed to the company.
    if (f != r.fields.end() && f->second == "Documento=dfe") {
      ++distribuicoes_;
      if (roteiroDistribuicao_.empty()) return "137" + delimitador_ + "Nenhum documento localizado";
      const std::string resposta = roteiroDistribuicao_.front();
      // The last reply stays and repeats: a script of A and B answers A, B, B.
      if (roteiroDistribuicao_.size() > 1) roteiroDistribuicao_.erase(roteiroDistribuicao_.begin());
      return resposta;
    }
    // Without schemas the batch can't be converted, so a text that carries its key is registered
    // by the key alone; otherwise enviaNFe handles it.
    if (esquemasNFe_.empty() && f != r.fields.end() && f->second.find("ID_A03=") != std::string::npos)
      return enviaPorChave(r, "nfe");
    return enviaNFe(r);
  }
  if (kind == "nfe" && r.method == "GET" && operacao == "consulta") return consultaNFe(r);
  if (kind == "nfe" && r.method == "GET" && operacao == "xml") {
    std::string chave;
    Parametro(r.query, "ChaveNota", &chave);
    // Only a note that holds XML is served, so one still pending answers not found.
    for (const NotaNFe& n : notasNFe_)
      if (n.tipo == "nfe" && n.chave == chave && !n.descartada && !n.nfeProc.empty()) return n.nfeProc;
    return erroServico("EspdManNFeHandleNotFoundException", "Nota " + chave + " não encontrada");
  }
  if (kind == "nfe" && r.method == "POST" && operacao == "descarta") {
    const auto f = r.fields.find("chaveNota");
    const std::string chave = f == r.fields.end() ? std::string() : f->second;
    for (NotaNFe& n : notasNFe_)
      if (n.tipo == "nfe" && n.chave == chave && !n.descartada) {
        n.descartada = true;
        return "Nota descartada";
      }
    return erroServico("EspdManNFeHandleNotFoundException", "Nota " + chave + " não encontrada");
  }
  if (kind == "nfe" && r.method == "POST" && (operacao == "cancela" || operacao == "resolve"))
    return eventoNFe(r, operacao);
  if (r.method == "POST" && operacao == "inutiliza") {
    char p[32];
    // The number is 135 and the shared counter padded to twelve digits: 7 gives 135000000000007.
    std::snprintf(p, sizeof p, "135%012lld", ++protocoloNFe_);
    return std::string(p) + delimitador_ + "102" + delimitador_ +
           "Inutilizacao de numero homologado, faixa inutilizada" + delimitador_;
  }
  if (kind == "nfe" && r.method == "POST" && operacao == "email") return "Email enviado";
  if (r.method == "GET" && operacao == "status") {
    if (!k.status.empty()) return k.status;
    // Each status is its code and the delimiter before the text.
    return "AMBIENTE=2 - Homologação\r\nMODOATUAL=" + k.modo + "\r\nSCAN=107" + delimitador_ +
           "Serviço em Operação\r\nNORMAL=107" + delimitador_ + "Serviço em Operação\r\n[Estatística]\r\nDocumentos=0\r\n";
  }
  status = 404;
  return "Caminho desconhecido: " + r.path;
}

void FakeManagerService::setEsquemasNFe(const std::string& pasta) {
  std::lock_guard<std::mutex> l(mutex_);
  esquemasNFe_ = pasta;
}

void FakeManagerService::setRoteiroNFe(const std::vector<std::string>& roteiro, const std::string& padrao) {
  std::lock_guard<std::mutex> l(mutex_);
  roteiroNFe_ = roteiro;
  padraoNFe_ = padrao;
}

std::vector<FakeManagerService::NotaNFe> FakeManagerService::notasNFe() const {
  std::lock_guard<std::mutex> l(mutex_);
  return notasNFe_;
}

// It reads delimitador_ without locking, for its callers already run under answer's lock. With "|"
// as the delimiter a reply reads Erro|class|message.
std::string FakeManagerService::erroServico(const std::string& classe, const std::string& mensagem) const {
  return "Erro" + delimitador_ + classe + delimitador_ + mensagem;
}

namespace {

std::string Agora() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char b[32];
  std::strftime(b, sizeof b, "%d/%m/%Y %H:%M:%S", &tm);
  return b;
}

// The <NFe> elements of a converted batch, one per document.
std::vector<std::string> ElementosNFe(const std::string& xml) {
  std::vector<std::string> notas;
  size_t inicio = 0;
  for (;;) {
    // The character after the name must be a blank or ">", so that longer element names beginning
    // with the same letters are passed over.
    size_t a = xml.find("<NFe", inicio);
    while (a != std::string::npos && xml[a + 4] != ' ' && xml[a + 4] != '>') a = xml.find("<NFe", a + 1);
    if (a == std::string::npos) return notas;
    const size_t b = xml.find("</NFe>", a);
    if (b == std::string::npos) return notas;
    notas.push_back(xml.substr(a, b + 6 - a));
    inicio = b + 6;
  }
}

// A service reply of one note: status code, reason, state word.
struct RespostaNFe {
  const char* cstat;
  const char* motivo;
  const char* situacao;
};
RespostaNFe Resposta(const std::string& palavra) {
  if (palavra == "denegada") return {"302", "Uso Denegado: Irregularidade fiscal do destinatário", "DENEGADA"};
  if (palavra == "rejeitada") return {"225", "Rejeição: Falha no Schema XML da NFe", "REJEITADA"};
  if (palavra == "pendente") return {"103", "Lote recebido com sucesso", "RECEBIDA"};
  if (palavra == "duplicidade") return {"204", "Rejeição: Duplicidade de NF-e", "REJEITADA"};
  if (palavra == "cancelada") return {"101", "Cancelamento de NF-e homologado", "CANCELADA"};
  if (palavra == "registrada") return {"999", "Documento registrado em contingencia FS-DA", "REGISTRADA"};
  if (palavra == "foraprazo") return {"150", "Autorizado o uso da NF-e, autorizacao fora de prazo", "AUTORIZADA"};
  if (palavra == "contingencia")
    return {"124", "EPEC recebido pelo Sistema de Contingência Eletrônica", "RECEBIDA"};
  // "autorizada" falls through to here, as does "semxml", for which consultaNFe leaves the XML
  // out.
  return {"100", "Autorizado o uso da NF-e", "AUTORIZADA"};
}

std::string SemZeros(const std::string& s) {
  // 000000123 gives 123; a text of zeros only, or an empty one, gives 0.
  const size_t p = s.find_first_not_of('0');
  return p == std::string::npos ? std::string("0") : s.substr(p);
}

}  // namespace

std::string FakeManagerService::enviaNFe(const ManagerRequest& r) {
  const auto f = r.fields.find("arquivo");
  const std::string arquivo = f == r.fields.end() ? std::string() : f->second;
  std::string lote, texto;
  bool documento = false;
  size_t inicio = 0;
  while (inicio < arquivo.size()) {
    size_t fim = arquivo.find_first_of("\r\n", inicio);
    if (fim == std::string::npos) fim = arquivo.size();
    const std::string linha = arquivo.substr(inicio, fim - inicio);
    // The lot number counts only before the first INCLUIR; from there on the lines are the text
    // for the converter.
    if (!documento && linha.rfind("NumLote=", 0) == 0) lote = linha.substr(8);
    if (linha == "INCLUIR") documento = true;
    if (documento) texto += linha + "\n";
    inicio = fim + 1;
  }
  if (esquemasNFe_.empty()) return erroServico("EspdManNFeConfigException", "Esquemas da NF-e não configurados");
  std::vector<std::string> chaves, elementos;
  // The batch is converted as a whole before a note is stored, so a refused text leaves the list
  // and the script as they were.
  try {
    fiscal::NFe conversor;
    conversor.setDiretorioEsquemas(esquemasNFe_);
    elementos = ElementosNFe(conversor.ConverterLoteParaXml(texto));
    chaves = conversor.ChavesDoUltimoLote();
  } catch (const std::exception& e) {
    return erroServico("EspdManNFeConverterException", e.what());
  }
  // Keys and elements are paired by position, and an authorised key without an element gets an
  // nfeProc that holds the protocol alone.
  for (size_t i = 0; i < chaves.size(); ++i) {
    NotaNFe n;
    n.lote = lote;
    n.chave = chaves[i];
    if (!roteiroNFe_.empty()) {
      n.resposta = roteiroNFe_.front();
      roteiroNFe_.erase(roteiroNFe_.begin());
    } else {
      n.resposta = padraoNFe_;
    }
    // Made a std::string so that the comparisons below look at the text and not at pointers.
    const std::string cstat = Resposta(n.resposta).cstat;
    if (cstat == "100" || cstat == "302") {
      char p[32];
      std::snprintf(p, sizeof p, "135%012lld", ++protocoloNFe_);
      n.protocolo = p;
      n.dataAutorizacao = Agora();
    }
    if (cstat == "100")
      n.nfeProc = "<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">" +
                  (i < elementos.size() ? elementos[i] : std::string()) +
                  "<protNFe versao=\"4.00\"><infProt><chNFe>" + n.chave + "</chNFe><nProt>" + n.protocolo +
                  "</nProt><cStat>100</cStat></infProt></protNFe></nfeProc>";
    // Earlier notes with the key are flagged before the new one is added, or it would be flagged
    // with them. Queries then see only the latest sending.
    for (NotaNFe& antiga : notasNFe_)
      if (antiga.chave == n.chave) antiga.descartada = true;
    notasNFe_.push_back(n);
  }
  return "Lote " + lote + " recebido";
}

std::string FakeManagerService::consultaNFe(const ManagerRequest& r, const std::string& tipo) {
  std::string campos, filtro;
  Parametro(r.query, "Campos", &campos);
  Parametro(r.query, "Filtro", &filtro);
  const size_t igual = filtro.find('=');
  // Only lote and chave select; another name, or no filter, lets through every note of the kind
  // that isn't discarded.
  const std::string por = igual == std::string::npos ? filtro : filtro.substr(0, igual);
  std::string valor = igual == std::string::npos ? std::string() : filtro.substr(igual + 1);
  // "chave=<key>+and+situacao=AUTORIZADA": the key alone, and only authorised documents.
  const bool soAutorizadas = valor.find("situacao=AUTORIZADA") != std::string::npos;
  // Cut only after the test above, which needs the rest of the filter. A "+" still there after
  // decoding ends the key just as a blank does.
  if (const size_t e = valor.find_first_of(" +"); e != std::string::npos) valor = valor.substr(0, e);
  std::vector<std::string> nomes;
  // An empty Campos gives one empty name, so each note still answers with a line, an empty one.
  for (size_t i = 0; i <= campos.size();) {
    size_t v = campos.find(',', i);
    if (v == std::string::npos) v = campos.size();
    nomes.push_back(campos.substr(i, v - i));
    i = v + 1;
  }
  std::string resposta;
  for (const NotaNFe& n : notasNFe_) {
    if (n.tipo != tipo || n.descartada || (por == "lote" && n.lote != valor) || (por == "chave" && n.chave != valor))
      continue;
    const RespostaNFe rn = Resposta(n.resposta);
    if (soAutorizadas && std::string(rn.situacao) != "AUTORIZADA") continue;
    std::string linha;
    for (size_t i = 0; i < nomes.size(); ++i) {
      const std::string& c = nomes[i];
      // A field that is unknown or has no value leaves v empty, so its column stays and the later
      // ones keep their positions.
      std::string v;
      if (c == "nprotenvio") v = n.protocolo;
      else if (c == "chave") v = n.chave;
      else if (c == "cstat") v = rn.cstat;
      else if (c == "xmotivo" || c == "motivo") v = rn.motivo;
      else if (c == "situacao") v = rn.situacao;
      else if (c == "envemail") v = "0";
      else if (c == "dtAutorizacao") v = n.dataAutorizacao;
      else if (c == "nprotcanc") v = n.protocoloCancelamento;
      else if (c == "dtCancelamento") v = n.dataCancelamento;
      else if (c == "xmlcancdestinatario" && !n.protocoloCancelamento.empty())
        v = "<![CDATA[<procCancNFe versao=\"4.00\"><chNFe>" + n.chave + "</chNFe><nProt>" + n.protocoloCancelamento +
            "</nProt></procCancNFe>]]>";
      else if ((c == "nnf" || c == "numero") && n.chave.size() == 44) v = SemZeros(n.chave.substr(25, 9));
      else if (c == "serie" && n.chave.size() == 44) v = SemZeros(n.chave.substr(22, 3));
      else if (c == "xmldestinatario" && n.resposta != "semxml" && !n.nfeProc.empty())
        v = "<![CDATA[" + n.nfeProc + "]]>";
      linha += (i ? delimitador_ : std::string()) + v;
    }
    resposta += linha + "\r\n";
  }
  return resposta;
}

void FakeManagerService::adicionaDocumentoNFe(const std::string& chave, const std::string& nfeProc) {
  std::lock_guard<std::mutex> l(mutex_);
  NotaNFe n;
  n.chave = chave;
  n.resposta = "autorizada";
  n.nfeProc = nfeProc;
  notasNFe_.push_back(n);
}

void FakeManagerService::adicionaNotaNFe(const std::string& chave, const std::string& resposta) {
  std::lock_guard<std::mutex> l(mutex_);
  NotaNFe n;
  n.chave = chave;
  n.resposta = resposta;
  if (resposta == "autorizada" || resposta == "cancelada") {
    char p[32];
    std::snprintf(p, sizeof p, "135%012lld", ++protocoloNFe_);
    n.protocolo = p;
    n.dataAutorizacao = Agora();
  }
  if (resposta == "cancelada") {
    // The authorisation's number serves again here; consultaNFe gives the cancellation XML only
    // when this field is filled.
    n.protocoloCancelamento = n.protocolo;
    n.dataCancelamento = Agora();
  }
  notasNFe_.push_back(n);
}

std::string FakeManagerService::eventoNFe(const ManagerRequest& r, const std::string& operacao,
                                          const std::string& tipo) {
  std::string chave;
  // A cancellation's key is searched as "ChaveNota=" (10 characters) in the decoded body, a
  // resolve's is the field chaveNota; the two spellings differ.
  if (operacao == "cancela") {
    const size_t a = r.decodedBody.find("ChaveNota=");
    if (a != std::string::npos) chave = r.decodedBody.substr(a + 10, r.decodedBody.find_first_of("&\r\n", a) - a - 10);
  } else {
    const auto f = r.fields.find("chaveNota");
    if (f != r.fields.end()) chave = f->second;
  }
  for (NotaNFe& n : notasNFe_) {
    if (n.tipo != tipo || n.chave != chave || n.descartada) continue;
    if (operacao == "resolve") {
      // Only a note still under way becomes authorised, with an nfeProc made of the protocol
      // alone; one already settled is left as it is and gets the same reply.
      if (n.resposta == "pendente" || n.resposta == "contingencia" || n.resposta == "registrada") {
        n.resposta = "autorizada";
        char p[32];
        std::snprintf(p, sizeof p, "135%012lld", ++protocoloNFe_);
        n.protocolo = p;
        n.dataAutorizacao = Agora();
        n.nfeProc = "<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><protNFe versao=\"4.00\">"
                    "<infProt><chNFe>" + n.chave + "</chNFe><nProt>" + n.protocolo +
                    "</nProt><cStat>100</cStat></infProt></protNFe></nfeProc>";
      }
      return "Nota resolvida";
    }
    // A cancelled note no longer passes here, so a second cancellation is refused.
    if (n.resposta != "autorizada" && n.resposta != "semxml" && n.resposta != "foraprazo")
      return erroServico("EspdManNFeEventoException", "Rejeicao: NF-e nao autorizada");
    char p[32];
    std::snprintf(p, sizeof p, "135%012lld", ++protocoloNFe_);
    n.resposta = "cancelada";
    n.protocoloCancelamento = p;
    n.dataCancelamento = Agora();
    return std::string("135") + delimitador_ + p + delimitador_ + "Evento registrado e vinculado a NF-e";
  }
  return erroServico(tipo == "nfce" ? "EspdManNFCeHandleNotFoundException" : "EspdManNFeHandleNotFoundException",
                     "Nota " + chave + " não encontrada");
}

void FakeManagerService::setRoteiroNFCe(const std::vector<std::string>& roteiro, const std::string& padrao) {
  std::lock_guard<std::mutex> l(mutex_);
  roteiroNFCe_ = roteiro;
  padraoNFCe_ = padrao;
}

void FakeManagerService::adicionaNotaNFCe(const std::string& chave, const std::string& resposta) {
  // Called before the lock is taken, as it takes the same one and a thread can't lock a std::mutex
  // twice.
  adicionaNotaNFe(chave, resposta);
  std::lock_guard<std::mutex> l(mutex_);
  notasNFe_.back().tipo = "nfce";
}

std::string FakeManagerService::enviaPorChave(const ManagerRequest& r, const std::string& tipo) {
  const auto f = r.fields.find("arquivo");
  const std::string arquivo = f == r.fields.end() ? std::string() : f->second;
  std::map<std::string, std::string> linhas;
  // Repeated names keep their last value, so one sending registers one document.
  Linhas(arquivo, linhas);
  std::string chave = linhas["ID_A03"];
  // A prefix such as NFe goes; with no digit at all everything is erased and the length check
  // refuses the text.
  chave.erase(0, chave.find_first_of("0123456789"));
  if (chave.size() != 44) return erroServico("EspdManNFCeConverterException", "Chave de acesso inválida: " + chave);
  NotaNFe n;
  n.tipo = tipo;
  n.lote = linhas["NumLote"];
  n.chave = chave;
  // A reference, so that taking a word shortens the kind's own script and not a copy.
  std::vector<std::string>& roteiro = tipo == "nfce" ? roteiroNFCe_ : roteiroNFe_;
  if (!roteiro.empty()) {
    n.resposta = roteiro.front();
    roteiro.erase(roteiro.begin());
  } else {
    n.resposta = tipo == "nfce" ? padraoNFCe_ : padraoNFe_;
  }
  const std::string cstat = Resposta(n.resposta).cstat;
  // Late authorisation (150) counts as authorised here, with a protocol and an nfeProc whose cStat
  // repeats the code.
  if (cstat == "100" || cstat == "150" || cstat == "302") {
    char p[32];
    std::snprintf(p, sizeof p, "135%012lld", ++protocoloNFe_);
    n.protocolo = p;
    n.dataAutorizacao = Agora();
  }
  if (cstat == "100" || cstat == "150")
    n.nfeProc = "<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe Id=\"NFe" + chave +
                "\"/></NFe><protNFe versao=\"4.00\"><infProt><chNFe>" + chave + "</chNFe><nProt>" + n.protocolo +
                "</nProt><cStat>" + cstat + "</cStat></infProt></protNFe></nfeProc>";
  // Only notes of the same kind are replaced; nfe and nfce can hold the same key side by side.
  for (NotaNFe& antiga : notasNFe_)
    if (antiga.tipo == tipo && antiga.chave == n.chave) antiga.descartada = true;
  notasNFe_.push_back(n);
  return "Lote " + n.lote + " recebido";
}

}  // namespace edoc::test
