// talvo-fake-edoc: the loopback stand-in of the document-manager service that
// scripts/demo starts for the demo's service company (MENSAGEIRO "M").
//   talvo-fake-edoc [--port N] [--address A] [--certificado dd/mm/yyyy] [--esquemas DIR]
//                   [--documentos DIR] [--banco FILE | --servidor CONNINFO] [--armazenados FILE]
// NF-e posted to it are converted against the NF-e schemas (the checkout's by
// default) and authorised. --documentos: the suppliers' processed NF-e it keeps,
// one file "<key>.xml" each, answered by "nfe/xml". --banco / --servidor: the demo
// database a document loaded by hand ("nfe/importa") is filed in, among the
// company's received documents, as the platform's distribution files them; --armazenados: the
// list of those documents the demo's XML store and tax authority read, written again after each.
// Serves until it is stopped (SIGTERM or SIGINT), then lists on standard
// output the requests it received (path and query; never the cookie, which
// carries the password).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

#include "database/Schema.h"
#include "database/demo/DemoBuilder.h"
#include "database/demo/DemoDocumentoCarregado.h"
#include "platform/db/Connection.h"

#include "edoc/tests/FakeManagerMDFe.h"
#include "edoc/tests/FakeManagerService.h"

int main(int argc, char** argv) {
  int porta = 18095;
  std::string endereco = "127.0.0.1";
  std::string certificado = "31/12/2099 23:59:59";
  std::string esquemas = std::string(TALVO_REFERENCE_DIR) + "/nfe-xsd/PL_009_V4";
  std::string documentos, banco, servidor, armazenados;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--port" && i + 1 < argc) porta = std::atoi(argv[++i]);
    else if (a == "--address" && i + 1 < argc) endereco = argv[++i];
    else if (a == "--certificado" && i + 1 < argc) certificado = std::string(argv[++i]) + " 23:59:59";
    else if (a == "--esquemas" && i + 1 < argc) esquemas = argv[++i];
    else if (a == "--documentos" && i + 1 < argc) documentos = argv[++i];
    else if (a == "--banco" && i + 1 < argc) banco = argv[++i];
    else if (a == "--servidor" && i + 1 < argc) servidor = argv[++i];
    else if (a == "--armazenados" && i + 1 < argc) armazenados = argv[++i];
    else {
      std::fprintf(stderr,
                   "uso: talvo-fake-edoc [--port N] [--address A] [--certificado dd/mm/yyyy] [--esquemas DIR]"
                   " [--documentos DIR] [--banco ARQUIVO | --servidor CONNINFO] [--armazenados ARQUIVO]\n");
      return 2;
    }
  }
  sigset_t sinais;
  sigemptyset(&sinais);
  sigaddset(&sinais, SIGTERM);
  sigaddset(&sinais, SIGINT);
  pthread_sigmask(SIG_BLOCK, &sinais, nullptr);  // the server's threads inherit the mask
  try {
    edoc::test::FakeManagerService servico(porta, endereco);
    for (const char* kind : {"nfe", "nfce", "cte", "mdfe", "nfse"}) servico.setVencimentoCertificado(kind, certificado);
    servico.setEsquemasNFe(esquemas);
    if (!documentos.empty())
      for (const auto& e : std::filesystem::directory_iterator(documentos)) {
        if (e.path().extension() != ".xml") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream texto;
        texto << in.rdbuf();
        servico.adicionaDocumentoNFe(e.path().stem().string(), texto.str());
      }
    if (!banco.empty() || !servidor.empty()) {
      database::RegisterPackages();
      // A session a load: the host keeps the database open, and a document is loaded seldom.
      servico.setArmazem([banco, servidor, armazenados](const std::string& cnpj, const std::string& xml) {
        static std::mutex um;
        std::lock_guard<std::mutex> l(um);
        auto c = servidor.empty() ? db::Connection::OpenFile(banco) : db::Connection::OpenServer(servidor);
        const std::string chave = database::ArmazenaDocumentoCarregado(*c, cnpj, xml);
        if (!armazenados.empty()) database::WriteDemoXmlStoreDocuments(*c, armazenados);
        return chave;
      });
    }
    edoc::test::FakeManagerMDFe mdfe(servico);  // the manifests posted, converted by the MDF-e engine
    std::printf("Manager eDoc de demonstração em http://%s:%d\n", endereco.c_str(), servico.port());
    std::fflush(stdout);
    int sinal = 0;
    sigwait(&sinais, &sinal);
    for (const auto& r : servico.requests())
      std::printf("%s %s%s%s\n", r.method.c_str(), r.path.c_str(), r.query.empty() ? "" : "?", r.query.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "talvo-fake-edoc: %s\n", e.what());
    return 1;
  }
  return 0;
}
