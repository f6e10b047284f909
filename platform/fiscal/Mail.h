#pragma once
#include <string>
#include <vector>

namespace fiscal {

// How the connection is secured.
enum class MailTls {
  ByPort,       // port 465 TLS from the start, else STARTTLS when offered (required with a user name)
  Required,     // the account says the server is secure: 465 TLS from the start, else STARTTLS or nothing is sent
  NotRequired,  // the account says it is not: plain SMTP; a user name still requires STARTTLS
};

struct MailServer {
  std::string host;
  int port = 587;
  std::string user;
  std::string password;  // never logged nor shown, never sent without TLS
  long timeoutSeconds = 60;
  MailTls tls = MailTls::ByPort;
};

struct MailMessage {
  std::string from;
  std::vector<std::string> to, cc, bcc;
  std::string subject;  // UTF-8
  std::string body;     // UTF-8 plain text
  std::vector<std::string> attachments;  // file paths
  std::string date;     // RFC 5322 date; empty: now
  std::string boundary; // MIME boundary; empty: generated
};

// "a@x, b@y; c@z" -> {"a@x", "b@y", "c@z"}
std::vector<std::string> splitAddresses(const std::string& list);

// The message as sent (headers and MIME body, CR LF line ends). Bcc addresses are not
// written into the headers. Throws FiscalError on an address or subject with line breaks
// (they would add headers of their own) or an attachment that cannot be read.
std::string buildMimeMessage(const MailMessage& m);

// Sends through SMTP with libcurl, secured as server.tls says (MailTls): TLS from the
// start on port 465 unless the account says its server is not secure; STARTTLS is
// required whenever a user name is given, so the password never travels in clear.
void sendMail(const MailServer& server, const MailMessage& m);

}  // namespace fiscal
