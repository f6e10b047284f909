#pragma once
// One synchronous HTTP(S) request over libcurl: method, headers, body, basic
// authentication, connect, read and total time-outs and a reply size (limits by default). TLS peers and host names are
// always verified. Nothing is logged; error messages never carry the password.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace net {

// A request whose caller names no limit still ends: a service that accepts the connection
// and never answers is not waited on for ever.
inline constexpr long kDefaultTimeout = -1;
inline constexpr long kDefaultReadTimeoutMs = 60000;
inline constexpr long kDefaultTotalTimeoutMs = 180000;
// The largest reply taken: a service that sends without end does not fill the memory.
inline constexpr long long kDefaultMaxReplyBytes = 32LL * 1024 * 1024;

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  // Sent in this order, after the ones libcurl writes itself (Host, Accept).
  std::vector<std::pair<std::string, std::string>> headers;  // name, value
  std::string body;
  // Basic authentication when user is not empty.
  std::string user;
  std::string password;
  long connectTimeoutMs = 30000;
  // Longest wait without any data arriving; 0 waits for ever. kDefaultTimeout: the
  // deployment setting httpReadTimeoutMs, else kDefaultReadTimeoutMs.
  long readTimeoutMs = kDefaultTimeout;
  // Longest time for the whole request; 0 sets no limit. kDefaultTimeout: the deployment
  // setting httpTotalTimeoutMs, else kDefaultTotalTimeoutMs.
  long totalTimeoutMs = kDefaultTimeout;
  // Largest reply body taken, in bytes; a longer one fails with a message, nothing of it
  // kept. kDefaultTimeout: the deployment setting httpMaxReplyBytes, else kDefaultMaxReplyBytes.
  long long maxReplyBytes = kDefaultTimeout;
  // CA bundle for https servers; empty: the system's.
  std::string caFile;
  // Client certificate (PKCS#12 file) and its password, when the server asks for one.
  std::string clientCertP12;
  std::string clientCertPassword;
  // A status of 400 or more throws HttpError with the status line.
  bool raiseOnHttpError = true;
  // Follows the server's redirects (at most 10; the credentials only to the same host).
  bool followRedirects = false;
};

struct HttpResponse {
  long status = 0;
  std::string statusLine;  // "HTTP/1.1 200 OK"
  // The final reply's header lines (name, value), in the order received.
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  // The first header of that name (letter case ignored); empty when absent.
  std::string Header(const std::string& name) const;
};

// The request could not be made, timed out, or (raiseOnHttpError) the server
// answered with an error status. The message names the address without its
// query and the reason.
class HttpError : public std::runtime_error {
public:
  HttpError(const std::string& message, long status = 0, std::string body = {})
      : std::runtime_error(message), status_(status), body_(std::move(body)) {}
  // The error status (0 when no answer came) and the reply's body.
  long status() const { return status_; }
  const std::string& body() const { return body_; }

private:
  long status_;
  std::string body_;
};

HttpResponse Send(const HttpRequest& request);

// Downloads the address (GET) into `file`, replaced as sys::WriteFileSafely does (a
// link there is replaced, never followed; mode 0600). The address is trimmed
// of blanks and line breaks first (services answer it as a text line). An
// error status, a failed request or a file that cannot be written throws
// HttpError (nothing is written on an error status).
void DownloadFile(const std::string& url, const std::string& file, long totalTimeoutMs = 120000);

// Percent-encodes a query value (RFC 3986 unreserved characters stay).
std::string EncodeQueryValue(const std::string& value);

}  // namespace net
