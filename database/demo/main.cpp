// talvo-demo-db --out FILE [--user NAME]
// talvo-demo-db --server CONNINFO [--user NAME]
// talvo-demo-db --master FILE
// talvo-demo-db --nota-saida EXPORT (--db FILE | --server CONNINFO)
// talvo-demo-db --certificado EXPORT | --guia EXPORT (--db FILE | --server CONNINFO)
//   the sanitary certificate / transit guide layout the certificate and guide dialog prints
// talvo-demo-db --livro-autoridade FILE (--db FILE | --server CONNINFO)
// talvo-demo-db --xml-armazenados FILE (--db FILE | --server CONNINFO)
// talvo-demo-db --pasta-livros DIR (--db FILE | --server CONNINFO)
//   company 1's fiscal books folder (where "Exportar XML" writes): one under the demo's own folder
// Creates the demo database: a file, or on the server database CONNINFO names
// (its administrator's password from PGPASSFILE). The passwords come from the environment
// (TALVO_DEMO_PASSWORD, TALVO_ROLE_PASSWORD and, for the optional supervisor
// login, TALVO_DEMO_SUPERVISOR_PASSWORD), never from the command line.
#include <cstdlib>
#include <iostream>
#include <string>

#include "database/demo/DemoBuilder.h"
#include "platform/db/Connection.h"

// Turns the command line into one job on the demo database and reports the result through the exit
// code. Options are gathered first. The jobs are then tested in a fixed order, from the invoice
// layout down to the master file, and the first one requested runs and returns, so a second job on
// the same command line is ignored. Building the demo database is what remains when no other job
// was named. Exit code 2 means unusable arguments, 1 an exception caught while working, whose text
// goes to stderr, and 0 success.
int main(int argc, char** argv) {
  std::string out, server, master, file, notaSaida, layoutCertificado, layoutGuia, livro, armazenados, pastaLivros;
  database::DemoCredentials cred;
  // Starts at 1 because argv[0] is the program's name.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // The i + 1 test keeps the read of the value inside argv, and ++i consumes it. With "--out
    // demo.db", i goes from 1 to 2 here and the loop moves on to 3. The value is taken as it
    // stands, even if it looks like an option, and a repeated option keeps its last value.
    if (a == "--out" && i + 1 < argc) out = argv[++i];
    else if (a == "--server" && i + 1 < argc) server = argv[++i];
    else if (a == "--master" && i + 1 < argc) master = argv[++i];
    else if (a == "--user" && i + 1 < argc) cred.user = argv[++i];
    else if (a == "--db" && i + 1 < argc) file = argv[++i];
    else if (a == "--nota-saida" && i + 1 < argc) notaSaida = argv[++i];
    else if (a == "--certificado" && i + 1 < argc) layoutCertificado = argv[++i];
    else if (a == "--guia" && i + 1 < argc) layoutGuia = argv[++i];
    else if (a == "--livro-autoridade" && i + 1 < argc) livro = argv[++i];
    else if (a == "--xml-armazenados" && i + 1 < argc) armazenados = argv[++i];
    else if (a == "--pasta-livros" && i + 1 < argc) pastaLivros = argv[++i];
    else {
      // Reached by an unknown option and also by a known one that comes last without its value,
      // since the length test fails in each branch above. Nothing has been opened or written yet.
      std::cerr << "usage: talvo-demo-db --out FILE | --server CONNINFO [--user NAME] | --master FILE"
                   " | --nota-saida EXPORT (--db FILE | --server CONNINFO)"
                   " | --certificado EXPORT | --guia EXPORT (--db FILE | --server CONNINFO)"
                   " | --livro-autoridade FILE (--db FILE | --server CONNINFO)"
                   " | --xml-armazenados FILE (--db FILE | --server CONNINFO)"
                   " | --pasta-livros DIR (--db FILE | --server CONNINFO)\n";
      return 2;
    }
  }
  // An empty string stands for "not given", so an option passed with an empty value does not
  // select its job.
  if (!notaSaida.empty()) {
    // The two sides are equal when both targets are missing or both are given. Past this check
    // exactly one is set, which lets the choice below look at file alone.
    if (file.empty() == server.empty()) {
      std::cerr << "talvo-demo-db: --nota-saida takes --db FILE or --server CONNINFO\n";
      return 2;
    }
    try {
      auto c = file.empty() ? db::Connection::OpenServer(server) : db::Connection::OpenFile(file);
      // There is no WHERE clause, so the layout goes into every row of CONFIG_TALVO.
      c->ExecuteWith("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_NOTA_SAIDA = :e", {{"e", notaSaida}});
    } catch (const std::exception& e) {
      std::cerr << "talvo-demo-db: " << e.what() << "\n";
      return 1;
    }
    std::cout << "invoice layout of the demo: " << notaSaida << "\n";
    return 0;
  }
  // These two options share one job and one connection, so both layouts can be set in a single
  // run.
  if (!layoutCertificado.empty() || !layoutGuia.empty()) {
    if (file.empty() == server.empty()) {
      std::cerr << "talvo-demo-db: --certificado and --guia take --db FILE or --server CONNINFO\n";
      return 2;
    }
    try {
      auto c = file.empty() ? db::Connection::OpenServer(server) : db::Connection::OpenFile(file);
      // Each layout is updated only if its option came, so setting one leaves the other as stored.
      if (!layoutCertificado.empty())
        c->ExecuteWith("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_CERTIFICADO_INSPECAO = :e", {{"e", layoutCertificado}});
      if (!layoutGuia.empty())
        c->ExecuteWith("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_GUIA_TRANSITO = :e", {{"e", layoutGuia}});
    } catch (const std::exception& e) {
      std::cerr << "talvo-demo-db: " << e.what() << "\n";
      return 1;
    }
    // Printed after the try block, so a failure in either update reports no layout as set.
    if (!layoutCertificado.empty()) std::cout << "certificate layout of the demo: " << layoutCertificado << "\n";
    if (!layoutGuia.empty()) std::cout << "transit guide layout of the demo: " << layoutGuia << "\n";
    return 0;
  }
  if (!livro.empty()) {
    if (file.empty() == server.empty()) {
      std::cerr << "talvo-demo-db: --livro-autoridade takes --db FILE or --server CONNINFO\n";
      return 2;
    }
    try {
      auto c = file.empty() ? db::Connection::OpenServer(server) : db::Connection::OpenFile(file);
      database::WriteDemoAuthorityBook(*c, livro);
    } catch (const std::exception& e) {
      std::cerr << "talvo-demo-db: " << e.what() << "\n";
      return 1;
    }
    std::cout << "demo tax authority's book: " << livro << "\n";
    return 0;
  }
  if (!armazenados.empty()) {
    if (file.empty() == server.empty()) {
      std::cerr << "talvo-demo-db: --xml-armazenados takes --db FILE or --server CONNINFO\n";
      return 2;
    }
    try {
      auto c = file.empty() ? db::Connection::OpenServer(server) : db::Connection::OpenFile(file);
      database::WriteDemoXmlStoreDocuments(*c, armazenados);
    } catch (const std::exception& e) {
      std::cerr << "talvo-demo-db: " << e.what() << "\n";
      return 1;
    }
    std::cout << "demo XML store's documents: " << armazenados << "\n";
    return 0;
  }
  if (!pastaLivros.empty()) {
    if (file.empty() == server.empty()) {
      std::cerr << "talvo-demo-db: --pasta-livros takes --db FILE or --server CONNINFO\n";
      return 2;
    }
    try {
      auto c = file.empty() ? db::Connection::OpenServer(server) : db::Connection::OpenFile(file);
      // Each start names its own folder: the row is set, or added once.
      c->ExecuteWith("UPDATE TALVO_FIS.PARAMETRO_LIVROS SET CAMINHO_BASE = :c WHERE CODIGO_EMPRESA = 1",
                     {{"c", pastaLivros}});
      // Complements the update above. When company 1 has no row, the update matches nothing and
      // this adds it. On a later run the update changes the folder and NOT EXISTS makes this
      // insert nothing, so the row is not duplicated.
      c->ExecuteWith("INSERT INTO TALVO_FIS.PARAMETRO_LIVROS (CODIGO_EMPRESA, CAMINHO_BASE) SELECT 1, :c FROM DUAL"
                     " WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIS.PARAMETRO_LIVROS WHERE CODIGO_EMPRESA = 1)",
                     {{"c", pastaLivros}});
    } catch (const std::exception& e) {
      std::cerr << "talvo-demo-db: " << e.what() << "\n";
      return 1;
    }
    std::cout << "company 1's fiscal books folder: " << pastaLivros << "\n";
    return 0;
  }
  // Needs only its own path: --db, --server and --user have no effect on this job.
  if (!master.empty()) {
    try {
      database::BuildDemoMasterDatabase(master);
    } catch (const std::exception& e) {
      std::cerr << "talvo-demo-db: " << e.what() << "\n";
      return 1;
    }
    std::cout << "demo master database created: " << master << "\n";
    return 0;
  }
  // Exactly one destination is accepted: neither, or both together, ends here. A --db file does
  // not count as a destination.
  if (out.empty() == server.empty()) {
    std::cerr << "talvo-demo-db: --out FILE or --server CONNINFO is required\n";
    return 2;
  }
  const char* pw = std::getenv("TALVO_DEMO_PASSWORD");
  const char* role = std::getenv("TALVO_ROLE_PASSWORD");
  // getenv returns null for an unset variable, and a std::string must not be built from null, so
  // an unset variable becomes an empty string. The same holds for the other variables below.
  cred.password = pw ? pw : "";
  cred.rolePassword = role ? role : "";
  const char* supervisor = std::getenv("TALVO_DEMO_SUPERVISOR_PASSWORD");
  cred.supervisorPassword = supervisor ? supervisor : "";
  // Also read from the environment, and it too may be unset.
  const char* certificado = std::getenv("TALVO_DEMO_CERTIFICADO");
  cred.certificado = certificado ? certificado : "";
  try {
    // The earlier check left just one of out and server filled, so testing server is enough to
    // choose the builder.
    if (server.empty()) database::BuildDemoDatabase(out, cred);
    else database::BuildDemoServerDatabase(server, cred);
  } catch (const std::exception& e) {
    std::cerr << "talvo-demo-db: " << e.what() << "\n";
    return 1;
  }
  // For a server build the message does not repeat CONNINFO.
  std::cout << "demo database created: " << (server.empty() ? out : "on the server") << "\n";
  return 0;
}
