// talvo-fake-averbacao: the loopback stand-in of the insurer's endorsement service that
// scripts/demo starts for the demo's insured CT-e (the host setting HostAverbacaoSeguro,
// environment TALVO_HOST_AVERBACAO_SEGURO, points at it).
//   talvo-fake-averbacao [--port N] [--address A]
// Every averbaCTe20 posted to /index.soap is endorsed: the reply names the CT-e number read
// from the XML sent (nCT), today's date and time and a new protocol number. Serves until it
// is stopped (SIGTERM or SIGINT), then lists on standard output the CT-e it endorsed (never
// the credentials the requests carry).
#include <httplib.h>

#include "edoc/tests/FakeAverbacaoSeguro.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The text between `inicio` and `fim` after the first `inicio`, or empty.
std::string Entre(const std::string& s, const std::string& inicio, const std::string& fim) {
  const size_t a = s.find(inicio);
  if (a == std::string::npos) return {};
  const size_t b = s.find(fim, a + inicio.size());
  return b == std::string::npos ? std::string() : s.substr(a + inicio.size(), b - a - inicio.size());
}

std::string Agora(const char* formato) {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char b[32];
  std::strftime(b, sizeof b, formato, &tm);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  int porta = 18096;
  std::string endereco = "127.0.0.1";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--port" && i + 1 < argc) porta = std::atoi(argv[++i]);
    else if (a == "--address" && i + 1 < argc) endereco = argv[++i];
    else {
      std::fprintf(stderr, "uso: talvo-fake-averbacao [--port N] [--address A]\n");
      return 2;
    }
  }
  sigset_t sinais;
  sigemptyset(&sinais);
  sigaddset(&sinais, SIGTERM);
  sigaddset(&sinais, SIGINT);
  pthread_sigmask(SIG_BLOCK, &sinais, nullptr);  // the server's threads inherit the mask

  httplib::Server servidor;
  std::mutex mutex;
  std::vector<std::string> averbados;
  int protocolo = 0;
  servidor.Post("/index.soap", [&](const httplib::Request& req, httplib::Response& res) {
    const std::string numero = Entre(req.body, "&lt;nCT&gt;", "&lt;/nCT&gt;");
    const bool cancelamento = req.body.find("procEventoCTe") != std::string::npos;
    std::string numeroProtocolo;
    {
      std::lock_guard<std::mutex> l(mutex);
      char b[24];
      std::snprintf(b, sizeof b, "06%013d", ++protocolo);
      numeroProtocolo = b;
      averbados.push_back((cancelamento ? "cancelamento " : "averbação ") + (numero.empty() ? "?" : numero) + " " +
                          numeroProtocolo);
    }
    res.set_content(edoc::test::RetornoAverbadoDemo(req.body, numeroProtocolo, Agora("%d/%m/%Y"), Agora("%H:%M:%S")),
                    "text/xml; charset=UTF-8");
  });
  if (!servidor.bind_to_port(endereco, porta)) {
    std::fprintf(stderr, "talvo-fake-averbacao: a porta %d de %s não está livre\n", porta, endereco.c_str());
    return 1;
  }
  std::thread escuta([&] { servidor.listen_after_bind(); });
  std::printf("Serviço de averbação de demonstração em http://%s:%d/index.soap\n", endereco.c_str(), porta);
  std::fflush(stdout);
  int sinal = 0;
  sigwait(&sinais, &sinal);
  servidor.stop();
  escuta.join();
  std::lock_guard<std::mutex> l(mutex);
  for (const std::string& a : averbados) std::printf("%s\n", a.c_str());
  return 0;
}
