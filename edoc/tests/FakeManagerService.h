#pragma once
// A loopback stand-in for the document-manager web API ("/ManagerAPIWeb/…")
// that the e-document screens talk to. It records every request (path,
// parameters, headers, basic-authentication user and password) and answers
// from what the test set: the registry query (nfe/conscad) by document and
// state, any other path through a handler. Credentials, a forced error status
// and a delay before answering can be set.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace edoc::test {

struct ManagerRequest {
  std::string method;
  std::string path;
  std::map<std::string, std::string> params;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string user, password;                  // from basic authentication
  std::string body;
};

class FakeManagerService {
public:
  FakeManagerService();
  ~FakeManagerService();
  FakeManagerService(const FakeManagerService&) = delete;
  FakeManagerService& operator=(const FakeManagerService&) = delete;

  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // Only these credentials are accepted (401 otherwise); an empty user accepts any request.
  void setCredentials(const std::string& user, const std::string& password);
  // Every request answered with this status (0: normal answers).
  void setStatus(int status);
  void setDelayMs(int ms);

  // Registry replies by document and state; the default reply for the others.
  void setCadastro(const std::string& documento, const std::string& uf, const std::string& reply);
  void setCadastroPadrao(const std::string& reply);

  // A further path of the service; the handler's text is the reply body.
  using Handler = std::function<std::string(const ManagerRequest&)>;
  void on(const std::string& method, const std::string& path, Handler handler);

  std::vector<ManagerRequest> requests() const;
  int count(const std::string& path) const;

  static constexpr const char* kConsCad = "/ManagerAPIWeb/nfe/conscad";

private:
  std::string answer(const ManagerRequest& r, int& status);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::string user_, password_;
  int status_ = 0;
  int delayMs_ = 0;
  std::map<std::string, std::string> cadastros_;  // documento|uf -> reply
  std::string cadastroPadrao_;
  std::map<std::string, Handler> handlers_;  // METHOD path -> handler
  std::vector<ManagerRequest> requests_;
};

}  // namespace edoc::test
