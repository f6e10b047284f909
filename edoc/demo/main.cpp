// talvo-demo-nfe --db FILE --config DIR
// Once the demo database is made and its tax authority runs: every note the
// demo stores as authorised goes through the company's NF-e engine (text,
// signature, send, receipt) to that authority, so its stored document is the
// signed one the authority authorised and the authority's book knows it. The
// engines' settings (nfeConfig.ini) are those in DIR; the login password comes
// from the environment (TALVO_DEMO_PASSWORD), never from the command line.
//
// talvo-demo-nfe --db postgresql://HOST:PORT/DB --copia-de FILE
// The demo's server database, made from the same data, takes for the same notes
// what the file demo FILE keeps for them since it authorised them there (its
// signed documents and protocols, which the running authority's book knows): the
// authority would refuse the same keys sent a second time.
#include <iostream>
#include <string>

#include "database/Schema.h"
#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_AutorizaGravadas.h"
#include "foundation/FerramentaDemo.h"
#include "platform/db/Connection.h"

namespace {

int AutorizaNotas(db::Connection& session, const std::string& pasta, const int& mensagens) {
  PastaConfiguracaoEdoc() = pasta;
  const int n = AutorizaNotasGravadas(session);
  if (mensagens > 0) return 1;
  std::cout << "demo notes authorised: " << n << "\n";
  return 0;
}

int CopiaNotas(db::Connection& session, const std::string& origem, const int& mensagens) {
  auto arquivo = db::Connection::OpenFile(origem);
  const int n = CopiaNotasAutorizadas(*arquivo, session);
  if (mensagens > 0) return 1;
  std::cout << "demo notes copied: " << n << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return ExecutaFerramentaDemo(
      {"talvo-demo-nfe", "--config", database::RegisterPackages, AutorizaNotas, "--copia-de", CopiaNotas}, argc, argv);
}
