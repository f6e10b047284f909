// The HTTP client against loopback servers: what a request carries, error
// statuses, the read time-out, unreachable hosts, and https peer checks.
#include <httplib.h>
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/net/Http.h"

namespace fs = std::filesystem;

namespace {

// A server on a free loopback port, stopped when the test ends.
template <class S>
class Servidor {
public:
  template <class... A>
  explicit Servidor(A&&... a) : srv(std::forward<A>(a)...) {}
  void Inicia() {
    port = srv.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { srv.listen_after_bind(); });
    while (!srv.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Servidor() {
    srv.stop();
    if (thread.joinable()) thread.join();
  }
  S srv;
  int port = 0;
  std::thread thread;
};

TEST(Http, GetCarriesHeadersBasicAuthAndReturnsTheBody) {
  Servidor<httplib::Server> s;
  httplib::Request visto;
  s.srv.Get("/api", [&](const httplib::Request& r, httplib::Response& res) {
    visto = r;
    res.set_content("<ok/>", "text/xml");
  });
  s.Inicia();
  net::HttpRequest req;
  req.url = "http://127.0.0.1:" + std::to_string(s.port) + "/api?a=" + net::EncodeQueryValue("1 & 2/ç");
  req.headers = {{"encode", "true"}, {"grupo", "G1"}};
  req.user = "usuario";
  req.password = "s3nh@";
  const net::HttpResponse r = net::Send(req);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.statusLine, "HTTP/1.1 200 OK");
  EXPECT_EQ(r.body, "<ok/>");
  EXPECT_EQ(visto.get_header_value("encode"), "true");
  EXPECT_EQ(visto.get_header_value("grupo"), "G1");
  EXPECT_EQ(visto.get_header_value("Authorization"), "Basic dXN1YXJpbzpzM25oQA==");
  EXPECT_EQ(visto.get_param_value("a"), "1 & 2/ç");
}

TEST(Http, PostSendsTheBody) {
  Servidor<httplib::Server> s;
  s.srv.Post("/p", [&](const httplib::Request& r, httplib::Response& res) { res.set_content("eco:" + r.body, "text/plain"); });
  s.Inicia();
  net::HttpRequest req;
  req.method = "POST";
  req.url = "http://127.0.0.1:" + std::to_string(s.port) + "/p";
  req.body = "Grupo=1";
  EXPECT_EQ(net::Send(req).body, "eco:Grupo=1");
}

TEST(Http, RedirectsAreFollowedOnlyWhenAsked) {
  Servidor<httplib::Server> s;
  s.srv.Post("/velho", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect("/novo", 307); });
  s.srv.Post("/novo", [&](const httplib::Request& r, httplib::Response& res) { res.set_content("novo:" + r.body, "text/plain"); });
  s.Inicia();
  net::HttpRequest req;
  req.method = "POST";
  req.url = "http://127.0.0.1:" + std::to_string(s.port) + "/velho";
  req.body = "{}";
  req.raiseOnHttpError = false;
  EXPECT_EQ(net::Send(req).status, 307);
  req.followRedirects = true;
  const net::HttpResponse r = net::Send(req);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "novo:{}");
}

TEST(Http, ErrorStatusThrowsTheStatusLineUnlessAsked) {
  Servidor<httplib::Server> s;
  s.srv.Get("/x", [](const httplib::Request&, httplib::Response& res) {
    res.status = 401;
    res.set_content("negado", "text/plain");
  });
  s.Inicia();
  net::HttpRequest req;
  req.url = "http://127.0.0.1:" + std::to_string(s.port) + "/x";
  req.user = "u";
  req.password = "segredo-do-servico";
  try {
    net::Send(req);
    FAIL() << "401 sem erro";
  } catch (const net::HttpError& e) {
    EXPECT_EQ(std::string(e.what()), "HTTP/1.1 401 Unauthorized");
    EXPECT_EQ(e.status(), 401);
    EXPECT_EQ(e.body(), "negado");
  }
  req.raiseOnHttpError = false;
  const net::HttpResponse r = net::Send(req);
  EXPECT_EQ(r.status, 401);
  EXPECT_EQ(r.body, "negado");
}

TEST(Http, ReadTimeOutEndsAStalledReply) {
  Servidor<httplib::Server> s;
  s.srv.Get("/lento", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    res.set_content("tarde", "text/plain");
  });
  s.Inicia();
  net::HttpRequest req;
  req.url = "http://127.0.0.1:" + std::to_string(s.port) + "/lento?cnpj=1";
  req.readTimeoutMs = 200;
  try {
    net::Send(req);
    FAIL() << "sem tempo esgotado";
  } catch (const net::HttpError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Tempo de leitura esgotado (200 ms) em http://127.0.0.1:" + std::to_string(s.port) + "/lento.");
  }
}

TEST(Http, TotalTimeOutEndsAReplyThatTricklesForEver) {
  Servidor<httplib::Server> s;
  s.srv.Get("/gotas", [](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
      for (int i = 0; i < 30 && sink.is_writable(); ++i) {
        sink.write(".", 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      sink.done();
      return true;
    });
  });
  s.Inicia();
  net::HttpRequest req;
  req.url = "http://127.0.0.1:" + std::to_string(s.port) + "/gotas";
  req.readTimeoutMs = 1000;  // data keeps coming: only the total limit ends it
  req.totalTimeoutMs = 400;
  try {
    net::Send(req);
    FAIL() << "sem tempo esgotado";
  } catch (const net::HttpError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Tempo de espera esgotado em http://127.0.0.1:" + std::to_string(s.port) +
                                              "/gotas: ",
                                          0),
              0u)
        << e.what();
  }
}

// A service that answers without end (1 GiB, announced or not) fails at the reply limit
// with its message, the memory never holding more than about the limit.
TEST(Http, AReplyPastTheSizeLimitFailsWithItsMessageAndIsNotKept) {
  static const std::string mega(1 << 20, 'x');
  constexpr size_t kGiB = size_t{1} << 30;
  Servidor<httplib::Server> s;
  auto envia = [](size_t offset, size_t, httplib::DataSink& sink) {
    return offset < kGiB && sink.write(mega.data(), mega.size());
  };
  s.srv.Get("/sem-tamanho", [&](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [&, enviados = size_t{0}](size_t, httplib::DataSink& sink) mutable {
      if (enviados >= kGiB) {
        sink.done();
        return true;
      }
      enviados += mega.size();
      return sink.write(mega.data(), mega.size());
    });
  });
  s.srv.Get("/anunciada", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(kGiB, "text/plain", envia);
  });
  s.srv.Get("/cinco", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(size_t{5} << 20, 'y'), "text/plain");
  });
  s.Inicia();
  rusage antes{};
  getrusage(RUSAGE_SELF, &antes);
  for (const char* caminho : {"/sem-tamanho", "/anunciada"}) {
    net::HttpRequest req;
    req.url = "http://127.0.0.1:" + std::to_string(s.port) + caminho;
    try {
      net::Send(req);
      ADD_FAILURE() << "1 GiB taken whole: " << caminho;
    } catch (const net::HttpError& e) {
      EXPECT_EQ(std::string(e.what()), "A resposta de " + req.url + " passou do tamanho máximo aceito (" +
                                           std::to_string(net::kDefaultMaxReplyBytes) + " bytes).");
    }
  }
  rusage depois{};
  getrusage(RUSAGE_SELF, &depois);
  EXPECT_LT(depois.ru_maxrss - antes.ru_maxrss, 100 * 1024) << "kB more at the peak";
  // The limit is the caller's to name: 5 MiB pass under 8 and fail under 4.
  net::HttpRequest cinco;
  cinco.url = "http://127.0.0.1:" + std::to_string(s.port) + "/cinco";
  cinco.maxReplyBytes = 8 << 20;
  EXPECT_EQ(net::Send(cinco).body.size(), size_t{5} << 20);
  cinco.maxReplyBytes = 4 << 20;
  EXPECT_THROW(net::Send(cinco), net::HttpError);
}

TEST(Http, TheFinalRepliesHeadersAreKept) {
  Servidor<httplib::Server> s;
  s.srv.Get("/c", [](const httplib::Request&, httplib::Response& res) {
    res.headers.emplace("Set-Cookie", "A=1");
    res.headers.emplace("Set-Cookie", "B=2; Path=/");
    res.set_content("ok", "text/plain; charset=ISO-8859-1");
  });
  s.Inicia();
  net::HttpRequest req;
  req.url = "http://127.0.0.1:" + std::to_string(s.port) + "/c";
  const net::HttpResponse r = net::Send(req);
  EXPECT_EQ(r.Header("content-type"), "text/plain; charset=ISO-8859-1");
  EXPECT_EQ(r.Header("X-Nenhum"), "");
  std::vector<std::string> cookies;
  for (const auto& [nome, valor] : r.headers)
    if (nome == "Set-Cookie") cookies.push_back(valor);
  EXPECT_EQ(cookies, (std::vector<std::string>{"A=1", "B=2; Path=/"}));
}

TEST(Http, UnreachableHostNamesTheAddressNeverThePassword) {
  // A port that was free a moment ago: nothing listens there.
  int porta;
  {
    Servidor<httplib::Server> s;
    s.Inicia();
    porta = s.port;
  }
  net::HttpRequest req;
  req.url = "http://usuario:segredo@127.0.0.1:" + std::to_string(porta) + "/ManagerAPIWeb/nfe/conscad?cnpj=1";
  req.password = "segredo";
  try {
    net::Send(req);
    FAIL() << "sem erro";
  } catch (const net::HttpError& e) {
    const std::string m = e.what();
    EXPECT_EQ(m.rfind("Falha de comunicação com http://127.0.0.1:" + std::to_string(porta) + "/ManagerAPIWeb/nfe/conscad: ", 0),
              0u)
        << m;
    EXPECT_EQ(m.find("segredo"), std::string::npos) << m;
  }
}

// One request read raw from a loopback socket (httplib sorts the headers it
// parses, so their order is seen here), answered with a fixed 200.
class ServidorCru {
public:
  ServidorCru() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
    port = ntohs(a.sin_port);
    ::listen(fd_, 1);
    thread_ = std::thread([this] {
      const int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      char buf[4096];
      while (pedido.find("\r\n\r\n") == std::string::npos) {
        const ssize_t r = ::recv(c, buf, sizeof buf, 0);
        if (r <= 0) break;
        pedido.append(buf, static_cast<size_t>(r));
      }
      const std::string resposta = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
      ::send(c, resposta.data(), resposta.size(), 0);
      ::close(c);
    });
  }
  ~ServidorCru() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    if (thread_.joinable()) thread_.join();
  }
  int port = 0;
  std::string pedido;

private:
  int fd_ = -1;
  std::thread thread_;
};

TEST(Http, HeadersGoInTheGivenOrder) {
  ServidorCru s;
  net::HttpRequest req;
  req.url = "http://127.0.0.1:" + std::to_string(s.port) + "/api/v1/boletos";
  req.headers = {{"Content-Type", "application/json; charset=utf-8"}, {"cnpj-sh", "1"}, {"token-sh", "2"}, {"cnpj-cedente", "3"}};
  EXPECT_EQ(net::Send(req).body, "ok");
  const size_t a = s.pedido.find("Content-Type: application/json; charset=utf-8\r\n"), b = s.pedido.find("cnpj-sh: 1\r\n"),
               c = s.pedido.find("token-sh: 2\r\n"), d = s.pedido.find("cnpj-cedente: 3\r\n");
  ASSERT_NE(a, std::string::npos) << s.pedido;
  ASSERT_NE(d, std::string::npos) << s.pedido;
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_LT(c, d);
}

int Executa(const std::string& cmd) { return std::system((cmd + " >/dev/null 2>&1").c_str()); }

TEST(Http, HttpsPeerIsVerifiedAgainstTheGivenAuthority) {
  const fs::path dir = fs::temp_directory_path() / ("talvo_net_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string d = dir.string();
  ASSERT_EQ(Executa("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 "
                "-keyout " + d + "/key.pem -out " + d + "/cert.pem"),
            0);
  {
    Servidor<httplib::SSLServer> s((d + "/cert.pem").c_str(), (d + "/key.pem").c_str());
    s.srv.Get("/s", [](const httplib::Request&, httplib::Response& res) { res.set_content("seguro", "text/plain"); });
    s.Inicia();
    net::HttpRequest req;
    req.url = "https://127.0.0.1:" + std::to_string(s.port) + "/s";
    EXPECT_THROW(net::Send(req), net::HttpError);  // a certificate nobody vouches for
    req.caFile = d + "/cert.pem";
    EXPECT_EQ(net::Send(req).body, "seguro");
  }
  fs::remove_all(dir);
}

TEST(Http, QueryValuesAreEncoded) {
  EXPECT_EQ(net::EncodeQueryValue("12.345.678/0001-95"), "12.345.678%2F0001-95");
  EXPECT_EQ(net::EncodeQueryValue("a&b=c d"), "a%26b%3Dc%20d");
  EXPECT_EQ(net::EncodeQueryValue("SP"), "SP");
}

}  // namespace

#include "platform/net/Html.h"

namespace {

TEST(Html, EntitiesAreDecoded) {
  struct Caso {
    const char* entrada;
    const char* saida;
  } casos[] = {
      {"R&amp;D COM&Eacute;RCIO LTDA", "R&D COMÉRCIO LTDA"},
      {"S&#227;o Jo&#xE3;o &lt;Centro&gt;", "São João <Centro>"},
      {"&quot;Boi&quot; &apos;Gordo&apos; &ccedil;&ordm;", "\"Boi\" 'Gordo' çº"},
      {"AT&T; &naoexiste; & ; &#0; &#x110000; &#12a;", "AT&T; &naoexiste; & ; &#0; &#x110000; &#12a;"},
      {"Fim &amp", "Fim &amp"},
      {"", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(net::DecodeHtmlEntities(c.entrada), c.saida) << c.entrada;
}

}  // namespace

TEST(Http, DownloadWritesTheBodyOfATrimmedAddressAndFailsOnAnErrorStatus) {
  Servidor<httplib::Server> s;
  const std::string pdf("%PDF-1.4\n\0\xff binario", 20);
  s.srv.Get("/arquivo.pdf", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(pdf, "application/pdf");
  });
  s.srv.Get("/sumiu.pdf", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
  s.Inicia();
  const fs::path pasta = fs::temp_directory_path() / ("talvo-download-" + std::to_string(::getpid()));
  fs::create_directories(pasta);
  const std::string destino = (pasta / "baixado.pdf").string();
  const std::string base = "http://127.0.0.1:" + std::to_string(s.port);
  net::DownloadFile("  " + base + "/arquivo.pdf\r\n", destino);
  std::ifstream in(destino, std::ios::binary);
  const std::string lido((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(lido, pdf);
  // An error status leaves the earlier file as it was.
  EXPECT_THROW(net::DownloadFile(base + "/sumiu.pdf", destino), net::HttpError);
  EXPECT_TRUE(fs::exists(destino));
  EXPECT_EQ(fs::file_size(destino), pdf.size());
  EXPECT_THROW(net::DownloadFile(base + "/arquivo.pdf", (pasta / "nao-existe" / "x.pdf").string()), net::HttpError);

  // A link planted at the name is replaced, never followed: the file it names keeps its bytes.
  const fs::path vitima = pasta / "vitima.txt";
  std::ofstream(vitima) << "de outro";
  const fs::path plantado = pasta / "retorno.pdf";
  fs::create_symlink(vitima, plantado);
  net::DownloadFile(base + "/arquivo.pdf", plantado.string());
  EXPECT_FALSE(fs::is_symlink(plantado));
  EXPECT_EQ(fs::file_size(plantado), pdf.size());
  EXPECT_EQ((fs::status(plantado).permissions() & fs::perms::all), fs::perms::owner_read | fs::perms::owner_write);
  std::ifstream v(vitima);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(v)), std::istreambuf_iterator<char>()), "de outro");
  fs::remove_all(pasta);
}

namespace {
// A loopback port that takes connections (the system's backlog accepts them) and never answers.
class Silencioso {
public:
  Silencioso() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 16);
    socklen_t n = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
    port = ntohs(a.sin_port);
  }
  ~Silencioso() { ::close(fd_); }
  int port = 0;

private:
  int fd_ = -1;
};

struct Ambiente {
  const char* nome;
  Ambiente(const char* n, const char* valor) : nome(n) {
    if (valor) ::setenv(n, valor, 1);
  }
  ~Ambiente() { ::unsetenv(nome); }
};
}  // namespace

// The reply limit of a request that names none is the deployment's httpMaxReplyBytes; a request's
// own limit stands over it.
TEST(Http, TheDeploymentsReplyLimitHoldsForARequestThatNamesNone) {
  Servidor<httplib::Server> s;
  s.srv.Get("/cinco", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(5000, 'y'), "text/plain");
  });
  s.Inicia();
  const std::string url = "http://127.0.0.1:" + std::to_string(s.port) + "/cinco";
  const struct {
    const char* limite;     // the deployment's
    long long doPedido;     // the request's own (kDefaultTimeout: none)
    bool passa;
  } casos[] = {{"4096", net::kDefaultTimeout, false}, {"8192", net::kDefaultTimeout, true}, {"4096", 1 << 20, true}};
  for (const auto& c : casos) {
    Ambiente limite("TALVO_HTTP_MAX_REPLY_BYTES", c.limite);
    net::HttpRequest r;
    r.url = url;
    r.maxReplyBytes = c.doPedido;
    try {
      EXPECT_EQ(net::Send(r).body.size(), 5000u) << c.limite;
      EXPECT_TRUE(c.passa) << c.limite << " " << c.doPedido;
    } catch (const net::HttpError& e) {
      EXPECT_FALSE(c.passa) << c.limite << " " << c.doPedido;
      EXPECT_EQ(std::string(e.what()), "A resposta de " + url + " passou do tamanho máximo aceito (4096 bytes).");
    }
  }
}

// A service that accepts and never answers: a request that names no limit ends at the
// default ones (the deployment's when it sets them), each with its Portuguese message.
TEST(Http, ASilentServiceEndsEveryRequestAtItsLimit) {
  Silencioso s;
  const std::string url = "http://127.0.0.1:" + std::to_string(s.port) + "/ManagerAPIWeb/nfce/envia";
  const fs::path arquivo = fs::temp_directory_path() / "silencio.pdf";
  struct Caso {
    const char* what;
    const char* lendo;  // the deployment's httpReadTimeoutMs, httpTotalTimeoutMs
    const char* total;
    std::function<void()> chamada;
    std::string mensagem;
  } casos[] = {
      {"a request with the defaults", "300", nullptr, [&] {
         net::HttpRequest r;
         r.url = url;
         net::Send(r);
       }, "Tempo de leitura esgotado (300 ms) em " + url + "."},
      {"its own read limit", "60000", nullptr, [&] {
         net::HttpRequest r;
         r.url = url;
         r.readTimeoutMs = 250;
         net::Send(r);
       }, "Tempo de leitura esgotado (250 ms) em " + url + "."},
      {"no read limit, the default total", "0", "400", [&] {
         net::HttpRequest r;
         r.method = "POST";
         r.url = url;
         r.body = "Formato=tx2";
         net::Send(r);
       }, "Tempo de espera esgotado em " + url + ": o serviço não concluiu a resposta em 400 ms."},
      {"a download", "60000", nullptr, [&] { net::DownloadFile(url, arquivo.string(), 300); },
       "Tempo de espera esgotado em " + url + ": o serviço não concluiu a resposta em 300 ms."},
  };
  for (const Caso& c : casos) {
    Ambiente lendo("TALVO_HTTP_READ_TIMEOUT_MS", c.lendo), total("TALVO_HTTP_TOTAL_TIMEOUT_MS", c.total);
    try {
      c.chamada();
      ADD_FAILURE() << c.what << ": an answer came";
    } catch (const net::HttpError& e) {
      EXPECT_EQ(std::string(e.what()), c.mensagem) << c.what;
      EXPECT_EQ(e.status(), 0) << c.what;
    }
  }
  EXPECT_FALSE(fs::exists(arquivo));
}
