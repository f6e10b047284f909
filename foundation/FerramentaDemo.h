// What the demo's one-shot programs (run by scripts/demo once the demo database is
// made) share: their two arguments (--db names the demo's file or, as
// postgresql://HOST:PORT/DB, its server database, where DEMO logs in with the
// application role of the deployment's rolePassword), the login password from the environment
// (TALVO_DEMO_PASSWORD, never the command line), Qt without a display, every message
// printed instead of shown (nobody is there to answer; a message makes the run fail),
// and the DEMO session with the data module attached for the length of the work.
#pragma once

#include <functional>
#include <string>

namespace db {
class Connection;
}

struct FerramentaDemo {
  std::string programa;     // "talvo-demo-slips": the name its lines start with
  std::string opcaoPasta;   // "--out": the option naming the program's folder
  std::function<void()> preparaSessao;  // what must run before the session opens (the server's routines)
  // The work, on the logged-in session, given the folder and the count of messages
  // shown so far; its exit code. A message shown during it makes the program fail
  // whatever the work returns.
  std::function<int(db::Connection& sessao, const std::string& pasta, const int& mensagens)> trabalho;
  // A program that can also take its work's result from another demo database: the
  // option naming it ("--copia-de"), given instead of opcaoPasta, and that work, on the
  // logged-in session, given the other database's file.
  std::string opcaoOrigem;
  std::function<int(db::Connection& sessao, const std::string& origem, const int& mensagens)> copia;
};

// Runs the program; its exit code (2: wrong arguments, 1: a failure or a message).
int ExecutaFerramentaDemo(const FerramentaDemo& ferramenta, int argc, char** argv);
