#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace fiscal::test {

// One-session SMTP server on 127.0.0.1 for tests: answers the plain dialogue (no TLS,
// no AUTH) and records the envelope and the message.
class FakeSmtp {
 public:
  FakeSmtp() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    ::listen(fd_, 1);
    thread_ = std::thread([this] { serve(); });
  }
  ~FakeSmtp() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    if (thread_.joinable()) thread_.join();
  }
  int port() const { return port_; }
  // Waits for the session to end; read the fields only after this.
  void finish() {
    if (thread_.joinable()) thread_.join();
  }

  std::string mailFrom;
  std::vector<std::string> rcptTo;
  std::string data;
  std::vector<std::string> commands;

 private:
  void serve() {
    int c = ::accept(fd_, nullptr, nullptr);
    if (c < 0) return;
    timeval tv{10, 0};
    ::setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    auto say = [&](const std::string& s) { ::send(c, s.data(), s.size(), MSG_NOSIGNAL); };
    say("220 fake ESMTP\r\n");
    std::string buf;
    bool inData = false;
    char chunk[4096];
    for (;;) {
      ssize_t n = ::recv(c, chunk, sizeof chunk, 0);
      if (n <= 0) break;
      buf.append(chunk, static_cast<size_t>(n));
      for (;;) {
        if (inData) {
          size_t end = buf.find("\r\n.\r\n");
          if (end == std::string::npos) break;
          data = buf.substr(0, end + 2);
          buf.erase(0, end + 5);
          inData = false;
          say("250 queued\r\n");
          continue;
        }
        size_t eol = buf.find("\r\n");
        if (eol == std::string::npos) break;
        std::string line = buf.substr(0, eol);
        buf.erase(0, eol + 2);
        commands.push_back(line);
        std::string up = line.substr(0, 4);
        for (auto& ch : up) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (up == "EHLO") say("250-fake\r\n250 8BITMIME\r\n");
        else if (up == "HELO") say("250 fake\r\n");
        else if (up == "MAIL") { mailFrom = line.substr(10); say("250 ok\r\n"); }
        else if (up == "RCPT") { rcptTo.push_back(line.substr(8)); say("250 ok\r\n"); }
        else if (up == "DATA") { inData = true; say("354 go on\r\n"); }
        else if (up == "QUIT") { say("221 bye\r\n"); ::close(c); return; }
        else say("502 not here\r\n");
      }
    }
    ::close(c);
  }
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace fiscal::test
