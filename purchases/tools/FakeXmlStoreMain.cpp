// talvo-fake-xmlstore: the loopback stand-in of the XML store's SOAP service (IPLV) that
// scripts/demo starts; the header form of a purchase invoice asks it for an access key.
//   talvo-fake-xmlstore --documentos FILE [--port N] [--address A]
// FILE holds the documents the tax authority addressed to the demo's companies, one a line:
// key, situation ("AUTORIZADA", "CANCELADA"...), the recipient's CNPJ and the issue date
// (dd/mm/yyyy), separated by tabs (talvo-demo-db --xml-armazenados writes it). Port 0 (the
// default) takes a free one. Prints its address once it listens, serves until it is stopped
// (SIGTERM or SIGINT), then lists the calls it answered.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "purchases/tests/FakeXmlStore.h"

int main(int argc, char** argv) {
  int porta = 0;
  std::string endereco = "127.0.0.1";
  std::string documentos;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--port" && i + 1 < argc) porta = std::atoi(argv[++i]);
    else if (a == "--address" && i + 1 < argc) endereco = argv[++i];
    else if (a == "--documentos" && i + 1 < argc) documentos = argv[++i];
    else {
      std::fprintf(stderr, "uso: talvo-fake-xmlstore --documentos ARQUIVO [--port N] [--address A]\n");
      return 2;
    }
  }
  if (documentos.empty()) {
    std::fprintf(stderr, "uso: talvo-fake-xmlstore --documentos ARQUIVO [--port N] [--address A]\n");
    return 2;
  }
  sigset_t sinais;
  sigemptyset(&sinais);
  sigaddset(&sinais, SIGTERM);
  sigaddset(&sinais, SIGINT);
  pthread_sigmask(SIG_BLOCK, &sinais, nullptr);  // the server's threads inherit the mask
  try {
    nota_entrada_teste::FakeXmlStore servico(porta, endereco);
    const int n = servico.carrega(documentos);
    std::printf("XML armazenados de demonstração em %s (%d documentos)\n", servico.url().c_str(), n);
    std::fflush(stdout);
    int sinal = 0;
    sigwait(&sinais, &sinal);
    for (const auto& c : servico.chamadas())
      std::printf("%s %s\n", c.operacao.c_str(), c.parametros.count("customwhere") ? c.parametros.at("customwhere").c_str() : "");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "talvo-fake-xmlstore: %s\n", e.what());
    return 1;
  }
  return 0;
}
