/*
 * Runs an HTTP server on a thread of its own, where one handler records each GET or POST and looks
 * up its reply by path. The handler shares the records and replies with the test's calls, under
 * one mutex. The constructor returns only when the server is running, and the destructor stops it
 * before joining the thread.
 */
#include "edoc/tests/FakeSatEndpoint.h"

#include <httplib.h>

#include <cctype>
#include <chrono>

namespace edoc::test {

FakeSatEndpoint::FakeSatEndpoint() : server_(std::make_unique<httplib::Server>()) {
  auto handle = [this](const httplib::Request& req, httplib::Response& res) {
    SatRequest r;
    r.method = req.method;
    r.path = req.path;
    r.target = req.target;
    r.body = req.body;
    r.cookie = req.get_header_value("Cookie");
    for (const auto& [k, v] : req.headers) {
      std::string nome = k;
      for (char& c : nome) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      r.headers[nome] = v;
    }
    std::string body;
    {
      std::lock_guard<std::mutex> l(mutex_);
      requests_.push_back(r);
      if (auto it = replies_.find(req.path); it != replies_.end()) body = it->second;
    }
    res.set_content(body, "text/plain; charset=utf-8");
  };
  server_->Get(".*", handle);
  server_->Post(".*", handle);
  // Binding here, before the thread starts, means port() is already final when the constructor
  // returns.
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeSatEndpoint::~FakeSatEndpoint() {
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

void FakeSatEndpoint::responder(const std::string& path, const std::string& body) {
  std::lock_guard<std::mutex> l(mutex_);
  replies_[path] = body;
}

std::vector<SatRequest> FakeSatEndpoint::requests() const {
  std::lock_guard<std::mutex> l(mutex_);
  return requests_;
}

}  // namespace edoc::test
