#pragma once
#include <string>
#include <vector>

namespace fiscal {

// Minimal synchronous HTTPS client over libcurl for the tax-authority services; the
// shared network layer will take its place. TLS peer and host verification are always
// on; only https URLs are accepted, since the documents and the client certificate must
// not travel in clear.
struct HttpRequest {
  std::string url;
  std::string body;
  std::vector<std::string> headers;
  std::string clientCertP12;  // PKCS#12 file of the client certificate, if any
  std::string clientCertPassword;
  std::string caFile;         // CA bundle for the server; empty: the system's
  long timeoutSeconds = 60;
};

struct HttpResponse {
  long status = 0;
  std::string body;
};

// Throws FiscalError when the request cannot be made (the message names the URL and
// curl's reason, never the password).
HttpResponse httpPost(const HttpRequest& req);

}  // namespace fiscal
