#include "platform/fiscal/Mail.h"

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/fiscal/FiscalError.h"

namespace fiscal {

namespace {

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

std::string base64(const std::string& data) {
  std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(data.data()),
                                static_cast<int>(data.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string base64Lines(const std::string& data) {
  const std::string b = base64(data);
  std::string out;
  for (size_t i = 0; i < b.size(); i += 76) out += b.substr(i, 76) + "\r\n";
  return out;
}

bool isAscii(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

std::string encodeHeader(const std::string& s) {
  return isAscii(s) ? s : "=?UTF-8?B?" + base64(s) + "?=";
}

void checkHeader(const std::string& what, const std::string& v) {
  if (v.find_first_of("\r\n") != std::string::npos)
    throw FiscalError("E-mail: " + what + " com quebra de linha não é aceito");
}

void checkAddress(const std::string& a) {
  checkHeader("endereço", a);
  if (a.find('@') == std::string::npos || a.find_first_of("<>,; ") != std::string::npos)
    throw FiscalError("E-mail: endereço inválido \"" + a + "\"");
}

std::string join(const std::vector<std::string>& v) {
  std::string r;
  for (const auto& a : v) r += (r.empty() ? "" : ", ") + a;
  return r;
}

std::string contentType(const std::string& file) {
  std::string ext = std::filesystem::path(file).extension().string();
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".pdf") return "application/pdf";
  if (ext == ".xml") return "application/xml";
  if (ext == ".zip") return "application/zip";
  return "application/octet-stream";
}

std::string rfc5322Now() {
  char buf[64];
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S +0000", &tm);
  return buf;
}

}  // namespace

std::vector<std::string> splitAddresses(const std::string& list) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : list) {
    if (c == ',' || c == ';') {
      if (!trim(cur).empty()) out.push_back(trim(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!trim(cur).empty()) out.push_back(trim(cur));
  return out;
}

std::string buildMimeMessage(const MailMessage& m) {
  checkAddress(m.from);
  if (m.to.empty() && m.cc.empty() && m.bcc.empty())
    throw FiscalError("E-mail sem destinatário");
  for (const auto* list : {&m.to, &m.cc, &m.bcc})
    for (const auto& a : *list) checkAddress(a);
  checkHeader("assunto", m.subject);
  std::string boundary = m.boundary;
  if (boundary.empty()) {
    unsigned char rnd[12];
    RAND_bytes(rnd, sizeof rnd);
    boundary = "=_talvo_" + base64(std::string(reinterpret_cast<char*>(rnd), sizeof rnd));
    for (auto& c : boundary)
      if (c == '/' || c == '+') c = '_';
  }
  std::ostringstream o;
  o << "Date: " << (m.date.empty() ? rfc5322Now() : m.date) << "\r\n";
  o << "From: " << m.from << "\r\n";
  if (!m.to.empty()) o << "To: " << join(m.to) << "\r\n";
  if (!m.cc.empty()) o << "Cc: " << join(m.cc) << "\r\n";
  o << "Subject: " << encodeHeader(m.subject) << "\r\n";
  o << "MIME-Version: 1.0\r\n";
  o << "Content-Type: multipart/mixed; boundary=\"" << boundary << "\"\r\n\r\n";
  o << "--" << boundary << "\r\n";
  o << "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
  o << base64Lines(m.body);
  for (const auto& file : m.attachments) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw FiscalError("E-mail: anexo não encontrado: " + file);
    std::ostringstream data;
    data << in.rdbuf();
    const std::string name = std::filesystem::path(file).filename().string();
    checkHeader("nome de anexo", name);
    o << "--" << boundary << "\r\n";
    o << "Content-Type: " << contentType(file) << "; name=\"" << encodeHeader(name) << "\"\r\n";
    o << "Content-Transfer-Encoding: base64\r\n";
    o << "Content-Disposition: attachment; filename=\"" << encodeHeader(name) << "\"\r\n\r\n";
    o << base64Lines(data.str());
  }
  o << "--" << boundary << "--\r\n";
  return o.str();
}

namespace {
struct Upload {
  const std::string* data;
  size_t pos = 0;
};
size_t readUpload(char* buf, size_t size, size_t n, void* user) {
  auto* u = static_cast<Upload*>(user);
  const size_t len = std::min(size * n, u->data->size() - u->pos);
  std::memcpy(buf, u->data->data() + u->pos, len);
  u->pos += len;
  return len;
}
std::once_flag g_curlOnce;
}  // namespace

void sendMail(const MailServer& server, const MailMessage& m) {
  if (server.host.empty()) throw FiscalError("Servidor SMTP não configurado");
  checkHeader("servidor", server.host);
  const std::string message = buildMimeMessage(m);
  std::call_once(g_curlOnce, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* c = curl_easy_init();
  if (!c) throw FiscalError("Falha ao iniciar o cliente SMTP");
  const bool implicitTls = server.tls != MailTls::NotRequired && server.port == 465;
  const std::string url = (implicitTls ? "smtps://" : "smtp://") + server.host + ":" + std::to_string(server.port);
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!server.user.empty()) {
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_USERNAME, server.user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, server.password.c_str());
  } else {
    const long useSsl = server.tls == MailTls::Required      ? CURLUSESSL_ALL
                        : server.tls == MailTls::NotRequired ? CURLUSESSL_NONE
                                                             : CURLUSESSL_TRY;
    curl_easy_setopt(c, CURLOPT_USE_SSL, useSsl);
  }
  const std::string from = "<" + m.from + ">";
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
  curl_slist* rcpt = nullptr;
  for (const auto* list : {&m.to, &m.cc, &m.bcc})
    for (const auto& a : *list) rcpt = curl_slist_append(rcpt, ("<" + a + ">").c_str());
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
  Upload up{&message};
  curl_easy_setopt(c, CURLOPT_READFUNCTION, readUpload);
  curl_easy_setopt(c, CURLOPT_READDATA, &up);
  curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, server.timeoutSeconds);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  char err[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, err);
  const CURLcode rc = curl_easy_perform(c);
  curl_slist_free_all(rcpt);
  curl_easy_cleanup(c);
  if (rc != CURLE_OK)
    throw FiscalError("Falha ao enviar e-mail por " + server.host + ": " +
                      (err[0] ? std::string(err) : std::string(curl_easy_strerror(rc))));
}

}  // namespace fiscal
