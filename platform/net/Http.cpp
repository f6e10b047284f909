/*
 * Performs blocking HTTP requests over libcurl and builds file download and query encoding beside
 * them. Send resolves the limits, sets up one curl handle per call and runs it; during the
 * transfer libcurl calls back into functions that collect the body, collect the headers and watch
 * for silence. Those callbacks share small structs on Send's stack and can only stop the transfer,
 * so they leave a flag there, which Send reads afterwards to pick the error message. Failures
 * leave Send as HttpError.
 */
#include "platform/net/Http.h"

#include "platform/sys/PrivateFiles.h"
#include "platform/sys/Settings.h"

#include <curl/curl.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>

namespace net {

namespace {

// Global initialisation must happen once before any handle is made; call_once makes simultaneous
// first requests wait for it.
void InitCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State shared by Send and Append. The text belongs to the response, a limit of 0 accepts any
// size, and excedeu tells a refused reply from other write errors.
struct Corpo {
  std::string* texto = nullptr;
  long long limite = 0;
  bool excedeu = false;
};

// Refuses the rest of a reply past its limit (returning less than it got ends the transfer).
size_t Append(char* data, size_t size, size_t n, void* user) {
  auto* c = static_cast<Corpo*>(user);
  // Checked before appending, so the body never grows past the limit: with a limit of 100 and 90
  // bytes held, a block of 10 is taken and one of 11 ends the transfer.
  if (c->limite > 0 && static_cast<long long>(c->texto->size() + size * n) > c->limite) {
    c->excedeu = true;
    return 0;
  }
  c->texto->append(data, size * n);
  return size * n;
}

// Keeps the last status line and the headers after it: after a redirect or a
// 100-continue the final reply's win.
size_t Header(char* data, size_t size, size_t n, void* user) {
  auto* resp = static_cast<HttpResponse*>(user);
  std::string linha(data, size * n);
  while (!linha.empty() && (linha.back() == '\r' || linha.back() == '\n')) linha.pop_back();
  if (linha.rfind("HTTP/", 0) == 0) {
    resp->statusLine = linha;
    // Headers of an earlier reply are dropped as soon as a new status line arrives; otherwise a
    // redirect's headers would mix with the final ones.
    resp->headers.clear();
  } else if (const size_t dois = linha.find(':'); dois != std::string::npos) {
    size_t inicio = dois + 1;
    while (inicio < linha.size() && (linha[inicio] == ' ' || linha[inicio] == '\t')) ++inicio;
    // Split at the first colon only, so a value that has colons itself, such as a time, stays
    // whole. The blank line that ends the headers has no colon and is skipped.
    resp->headers.emplace_back(linha.substr(0, dois), linha.substr(inicio));
  }
  return size * n;
}

bool MesmoNome(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// State of the silence watch for one transfer. The counters start at -1 so that the first
// callback, even with 0 bytes both ways, counts as movement and restarts the clock.
struct Espera {
  using Relogio = std::chrono::steady_clock;
  long limiteMs = 0;
  curl_off_t recebidos = -1, enviados = -1;
  Relogio::time_point ultimo = Relogio::now();
  bool esgotou = false;
};

// The read time-out: abort when no byte came or went for longer than the limit.
int Progresso(void* user, curl_off_t, curl_off_t recebidos, curl_off_t, curl_off_t enviados) {
  auto* e = static_cast<Espera*>(user);
  const auto agora = Espera::Relogio::now();
  // Movement in either direction restarts the wait, so a long upload is not taken for a silent
  // server.
  if (recebidos != e->recebidos || enviados != e->enviados) {
    e->recebidos = recebidos;
    e->enviados = enviados;
    e->ultimo = agora;
    return 0;
  }
  if (std::chrono::duration_cast<std::chrono::milliseconds>(agora - e->ultimo).count() > e->limiteMs) {
    // A non-zero return makes libcurl abort with a generic code; the flag is what lets Send report
    // a read time-out.
    e->esgotou = true;
    return 1;
  }
  return 0;
}

// The address as messages show it: without query or user information.
std::string Endereco(const std::string& url) {
  std::string s = url.substr(0, url.find_first_of("?#"));
  const size_t esquema = s.find("://");
  const size_t inicio = esquema == std::string::npos ? 0 : esquema + 3;
  const size_t arroba = s.find('@', inicio);
  // An '@' counts as user information only before the first '/': "user:pw@host/p" becomes
  // "host/p", while "host/a@b" stays. Without a '/', find gives npos, which is greater than any
  // position.
  if (arroba != std::string::npos && arroba < s.find('/', inicio)) s.erase(inicio, arroba + 1 - inicio);
  return s;
}

// A limit the caller left to the default: the deployment's, else the built-in one.
template <class N>
N Limite(N pedido, const char* chave, N padrao) {
  // Only the -1 marker asks for the default; an explicit 0 is kept and means no limit.
  if (pedido != kDefaultTimeout) return pedido;
  const std::string v = sys::DeploymentSetting(chave);
  if (v.empty()) return padrao;
  N ms = 0;
  const auto [fim, erro] = std::from_chars(v.data(), v.data() + v.size(), ms);
  // The whole setting must be a non-negative number that fits: "5000" is used and "0" lifts the
  // limit, but "5000ms", "-1" or an overflowing value falls back to the built-in default.
  return erro == std::errc() && fim == v.data() + v.size() && ms >= 0 ? ms : padrao;
}

}  // namespace

HttpResponse Send(const HttpRequest& pedido) {
  // Works on a copy, so the resolved limits can be used below and shown in messages while the
  // caller's request keeps its markers.
  HttpRequest req = pedido;
  req.readTimeoutMs = Limite(pedido.readTimeoutMs, "httpReadTimeoutMs", kDefaultReadTimeoutMs);
  req.totalTimeoutMs = Limite(pedido.totalTimeoutMs, "httpTotalTimeoutMs", kDefaultTotalTimeoutMs);
  req.maxReplyBytes = Limite(pedido.maxReplyBytes, "httpMaxReplyBytes", kDefaultMaxReplyBytes);
  InitCurl();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) throw HttpError("Não foi possível iniciar a comunicação HTTP.");
  CURL* c = curl.get();
  HttpResponse resp;
  char erro[CURL_ERROR_SIZE] = {0};
  curl_slist* cabecalhos = nullptr;
  for (const auto& [nome, valor] : req.headers) cabecalhos = curl_slist_append(cabecalhos, (nome + ": " + valor).c_str());
  // libcurl keeps only a pointer to the header list, so the list must live until the transfer
  // ends; the guard frees it on a throw as well.
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> guarda(cabecalhos, curl_slist_free_all);

  curl_easy_setopt(c, CURLOPT_URL, req.url.c_str());
  // libcurl speaks many other schemes, file access among them; this keeps the address to web
  // requests.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals for its time-outs, which would disturb a program with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!req.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, req.caFile.c_str());
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, req.connectTimeoutMs);
  if (req.followRedirects) {
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  }
  if (req.totalTimeoutMs > 0) curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, req.totalTimeoutMs);
  if (!req.clientCertP12.empty()) {
    curl_easy_setopt(c, CURLOPT_SSLCERTTYPE, "P12");
    curl_easy_setopt(c, CURLOPT_SSLCERT, req.clientCertP12.c_str());
    curl_easy_setopt(c, CURLOPT_KEYPASSWD, req.clientCertPassword.c_str());
  }
  if (cabecalhos) curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos);
  if (!req.user.empty()) {
    curl_easy_setopt(c, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    curl_easy_setopt(c, CURLOPT_USERNAME, req.user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, req.password.c_str());
  }
  if (req.method == "GET") {
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  } else {
    // Setting the post fields already makes the request a POST, so only other methods need their
    // name put in; a PUT thus sends its body the same way.
    if (req.method != "POST") curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, req.method.c_str());
    // The body is not copied by libcurl, so req.body must stay unchanged until the transfer ends.
    // Its size is given explicitly because it may hold zero bytes.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, req.body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
  }
  Corpo corpo{&resp.body, req.maxReplyBytes};
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &corpo);
  // A reply announced longer than the limit is refused before its body comes.
  if (req.maxReplyBytes > 0) curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(req.maxReplyBytes));
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, Header);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &resp);
  Espera espera;
  espera.limiteMs = req.readTimeoutMs;
  if (req.readTimeoutMs > 0) {
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progresso);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &espera);
    // The progress callback is not called unless this is switched off; with a read limit of 0
    // neither is set and silence is not watched.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  }

  const CURLcode rc = curl_easy_perform(c);
  if (rc != CURLE_OK) {
    // Tested first, since a reply too large ends in two ways: an announced length gives the
    // file-size code, while one sent without a length is stopped by Append and surfaces as a write
    // error.
    if (corpo.excedeu || rc == CURLE_FILESIZE_EXCEEDED) {
      resp.body.clear();
      resp.body.shrink_to_fit();
      throw HttpError("A resposta de " + Endereco(req.url) + " passou do tamanho máximo aceito (" +
                      std::to_string(req.maxReplyBytes) + " bytes).");
    }
    if (espera.esgotou)
      throw HttpError("Tempo de leitura esgotado (" + std::to_string(req.readTimeoutMs) + " ms) em " +
                      Endereco(req.url) + ".");
    if (rc == CURLE_OPERATION_TIMEDOUT) {
      curl_off_t conectou = 0;
      // Connect and total time-outs share one result code. The connect time stays 0 while no
      // connection was made, which tells them apart.
      curl_easy_getinfo(c, CURLINFO_CONNECT_TIME_T, &conectou);
      if (conectou == 0)
        throw HttpError("Tempo de espera esgotado em " + Endereco(req.url) + ": a conexão não se completou em " +
                        std::to_string(req.connectTimeoutMs) + " ms.");
      throw HttpError("Tempo de espera esgotado em " + Endereco(req.url) + ": o serviço não concluiu a resposta em " +
                      std::to_string(req.totalTimeoutMs) + " ms.");
    }
    // The error buffer starts empty and holds the detailed reason when libcurl wrote one;
    // otherwise the code's general text is used.
    throw HttpError("Falha de comunicação com " + Endereco(req.url) + ": " +
                    (erro[0] ? std::string(erro) : std::string(curl_easy_strerror(rc))));
  }
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &resp.status);
  if (resp.statusLine.empty()) resp.statusLine = "HTTP " + std::to_string(resp.status);
  // The exception carries status and body, so a caller can still read the service's error reply.
  // Statuses below 400, such as an unfollowed 302, are returned normally.
  if (req.raiseOnHttpError && resp.status >= 400) throw HttpError(resp.statusLine, resp.status, resp.body);
  return resp;
}

std::string HttpResponse::Header(const std::string& name) const {
  for (const auto& [n, v] : headers)
    if (MesmoNome(n, name)) return v;
  return {};
}

void DownloadFile(const std::string& url, const std::string& file, long totalTimeoutMs) {
  auto branco = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  size_t ini = 0, fim = url.size();
  while (ini < fim && branco(url[ini])) ++ini;
  while (fim > ini && branco(url[fim - 1])) --fim;
  HttpRequest r;
  r.url = url.substr(ini, fim - ini);
  r.totalTimeoutMs = totalTimeoutMs;
  // The whole file is held in memory before it is written, so the default reply size limit also
  // bounds a download. An error status throws here, before the file is touched.
  const HttpResponse resposta = Send(r);
  try {
    sys::WriteFileSafely(file, resposta.body);
  } catch (const sys::PrivateFileError& e) {
    // Turned into HttpError with status 0, so callers have one exception type to catch for
    // transfer and file failures.
    throw HttpError(e.what());
  }
}

std::string EncodeQueryValue(const std::string& value) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Goes byte by byte as unsigned, which keeps ch >> 4 within the 16 hex digits for bytes above
  // 127: "é" in UTF-8 becomes "%C3%A9". '&' and '=' are encoded too, so pass single values, not a
  // whole query.
  for (unsigned char ch : value) {
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-' || ch == '_' ||
        ch == '.' || ch == '~') {
      out += static_cast<char>(ch);
    } else {
      out += '%';
      out += hex[ch >> 4];
      out += hex[ch & 15];
    }
  }
  return out;
}

}  // namespace net
