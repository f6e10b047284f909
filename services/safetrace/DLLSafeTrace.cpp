// libDLLSafeTrace.so: the traceability service's client library, loaded by
// the ERP for each send. One export, envioXML(address, xml, user, password),
// 8-bit (Latin-1) zero-terminated texts in and out: it posts the operation "xml" of the
// service (SOAP 1.1, document style: the XML, the user as the company code,
// the password) to the address and answers the service's reply text, or a
// text with "FALHA" when the exchange failed. The answer stays valid until
// the next call on the same thread. The certificate authorities of an HTTPS
// address: the environment variable SAFETRACE_CA_FILE, else the system's. A send ends
// within two minutes, and a reply past 4 MiB is a failure.
#include <httplib.h>

#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace {

// The longest reply taken and the longest a send takes. SAFETRACE_TEMPO_TOTAL (seconds)
// shortens the time for the tests.
constexpr size_t kMaxResposta = 4 * 1024 * 1024;
std::chrono::seconds TempoTotal() {
  const char* v = std::getenv("SAFETRACE_TEMPO_TOTAL");
  long s = 0;
  if (v && *v) {
    const std::string t = v;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), s);
    if (erro != std::errc() || fim != t.data() + t.size() || s <= 0) s = 0;
  }
  return std::chrono::seconds(s > 0 ? s : 120);
}

std::string Escapa(const std::string& s) {
  std::string o;
  for (char c : s) {
    switch (c) {
      case '<': o += "&lt;"; break;
      case '>': o += "&gt;"; break;
      case '&': o += "&amp;"; break;
      default: o += c;
    }
  }
  return o;
}

std::string Desescapa(std::string s) {
  const std::pair<const char*, const char*> tabela[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                                        {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [de, para] : tabela)
    for (size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + 1)) s.replace(p, std::string(de).size(), para);
  return s;
}

// The text of the reply's "return" element, else the whole body.
std::string Retorno(const std::string& corpo) {
  const size_t a = corpo.find("<return");
  if (a == std::string::npos) return corpo;
  const size_t i = corpo.find('>', a);
  const size_t f = corpo.find("</return>", i);
  if (i == std::string::npos || f == std::string::npos) return corpo;
  return Desescapa(corpo.substr(i + 1, f - i - 1));
}

std::string Envia(const std::string& endereco, const std::string& xml, const std::string& usuario,
                  const std::string& senha) {
  const size_t esquema = endereco.find("://");
  if (esquema == std::string::npos) return "FALHA: endere\xE7o do servi\xE7o inv\xE1lido";
  const size_t barra = endereco.find('/', esquema + 3);
  const std::string base = endereco.substr(0, barra);
  const std::string caminho = barra == std::string::npos ? "/" : endereco.substr(barra);
  httplib::Client cli(base);
  cli.set_connection_timeout(10);
  cli.set_read_timeout(60);
  if (const char* ca = std::getenv("SAFETRACE_CA_FILE"); ca && *ca) cli.set_ca_cert_path(ca);
  const std::string corpo =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
      "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">"
      "<soapenv:Body><xml><xml>" + Escapa(xml) + "</xml><codigoEmpresa>" + Escapa(usuario) +
      "</codigoEmpresa><senha>" + Escapa(senha) + "</senha></xml></soapenv:Body></soapenv:Envelope>";
  httplib::Request pedido;
  pedido.method = "POST";
  pedido.path = caminho;
  pedido.headers = {{"SOAPAction", "\"xml\""}, {"Content-Type", "text/xml; charset=ISO-8859-1"}};
  pedido.body = corpo;
  // The reply is a short text: past kMaxResposta it is refused, not gathered.
  std::string resposta;
  bool grande = false;
  pedido.content_receiver = [&](const char* dados, size_t n, uint64_t, uint64_t) {
    if (resposta.size() + n > kMaxResposta) {
      grande = true;
      return false;
    }
    resposta.append(dados, n);
    return true;
  };
  // A service that keeps sending a little at a time never ends the read time-out: the
  // whole exchange ends at its total time, the connection shut from aside.
  const std::chrono::seconds tempoTotal = TempoTotal();
  std::mutex m;
  std::condition_variable fim;
  bool terminou = false, esgotou = false;
  std::thread vigia([&] {
    std::unique_lock<std::mutex> trava(m);
    if (!fim.wait_for(trava, tempoTotal, [&] { return terminou; })) {
      esgotou = true;
      cli.stop();
    }
  });
  auto r = cli.send(pedido);
  {
    std::lock_guard<std::mutex> trava(m);
    terminou = true;
  }
  fim.notify_all();
  vigia.join();
  if (esgotou) return "FALHA na comunica\xE7\xE3o: o servi\xE7o n\xE3o respondeu em " +
                      std::to_string(tempoTotal.count()) + " segundos";
  if (grande) return "FALHA na comunica\xE7\xE3o: a resposta do servi\xE7o passou de " +
                     std::to_string(kMaxResposta) + " bytes";
  if (!r) return "FALHA na comunica\xE7\xE3o: " + httplib::to_string(r.error());
  if (r->status != 200) return "FALHA HTTP " + std::to_string(r->status) + ": " + Retorno(resposta);
  return Retorno(resposta);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const char* envioXML(const char* endereco, const char* xml,
                                                                        const char* usuario, const char* senha) {
  thread_local std::string resposta;
  try {
    resposta = Envia(endereco ? endereco : "", xml ? xml : "", usuario ? usuario : "", senha ? senha : "");
  } catch (const std::exception& e) {
    resposta = std::string("FALHA: ") + e.what();
  }
  return resposta.c_str();
}
