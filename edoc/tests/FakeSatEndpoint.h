#pragma once
// A loopback stand-in for the service that drives a terminal's SAT device
// ("/ManagerAPIWeb/nfce/..."): it records every request and answers each
// path with the reply the test set (an empty body when none is set).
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

struct SatRequest {
  std::string method, path, target, body, cookie;
  std::map<std::string, std::string> headers;  // names in lower case
};

class FakeSatEndpoint {
public:
  FakeSatEndpoint();
  ~FakeSatEndpoint();
  int port() const { return port_; }
  // The reply of every later request to `path` (without the query).
  void responder(const std::string& path, const std::string& body);
  std::vector<SatRequest> requests() const;

private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> replies_;
  std::vector<SatRequest> requests_;
};

}  // namespace edoc::test
