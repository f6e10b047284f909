#include "edoc/tests/FakeManagerService.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>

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

}  // namespace

FakeManagerService::FakeManagerService() : server_(std::make_unique<httplib::Server>()) {
  auto handle = [this](const httplib::Request& req, httplib::Response& res) {
    ManagerRequest r;
    r.method = req.method;
    r.path = req.path;
    for (const auto& [k, v] : req.params) r.params[k] = v;
    for (const auto& [k, v] : req.headers) r.headers[Minusculas(k)] = v;
    std::tie(r.user, r.password) = Basic(req.get_header_value("Authorization"));
    r.body = req.body;
    int status = 200;
    const std::string body = answer(r, status);
    res.status = status;
    res.set_content(body, "text/plain; charset=utf-8");
  };
  server_->Get(".*", handle);
  server_->Post(".*", handle);
  server_->Put(".*", handle);
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeManagerService::~FakeManagerService() {
  server_->stop();
  if (thread_.joinable()) thread_.join();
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

void FakeManagerService::on(const std::string& method, const std::string& path, Handler handler) {
  std::lock_guard<std::mutex> l(mutex_);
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
    requests_.push_back(r);
    delay = delayMs_;
    if (status_) {
      status = status_;
      return "Erro " + std::to_string(status_);
    }
    if (!user_.empty() && (r.user != user_ || r.password != password_)) {
      status = 401;
      return "Usuário ou senha inválidos";
    }
    if (r.method == "GET" && r.path == kConsCad) {
      const auto p = [&](const char* k) {
        const auto it = r.params.find(k);
        return it == r.params.end() ? std::string() : it->second;
      };
      const auto it = cadastros_.find(p("CNPJConsCad") + "|" + p("UF"));
      reply = it != cadastros_.end() ? it->second : cadastroPadrao_;
    } else if (const auto h = handlers_.find(r.method + " " + r.path); h != handlers_.end()) {
      handler = h->second;
    } else {
      status = 404;
      return "Caminho desconhecido: " + r.path;
    }
  }
  if (delay) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
  return handler ? handler(r) : reply;
}

}  // namespace edoc::test
