/*
 * Sets up and tears down the logged-in session a benchmark works on, and runs the benchmark
 * program around it. The constructor opens the connection and logs in; AbreAplicacao then attaches
 * it to the data module and creates the application, which AbrePapel needs. RodaBenchmarks keeps
 * the QApplication alive from before prepara until after encerra.
 */
#include "registry/bench/DemoBench.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>

#include "database/Schema.h"
#include "database/demo/DemoTemplate.h"
#include "foundation/LibraryApplication.h"

namespace registry_bench {

DemoBench::DemoBench(const std::string& nome) {
  database::DemoCredentials cred;
  cred.password = "demo";
  cred.rolePassword = "papel";
  if (database::TestsOnServer()) {
    c = database::NewServerDemoDatabase(cred);
  } else {
    pasta = std::filesystem::temp_directory_path() / ("talvo-bench-" + nome + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta);
    database::CopyDemoDatabase((pasta / "demo.db").string(), cred);
    c = db::Connection::OpenFile((pasta / "demo.db").string());
  }
  c->Login("DEMO", "demo");
  c->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
}

void DemoBench::AbreAplicacao() {
  DataModule_Library = &modulo;
  modulo.Database1.AttachHandle(c.get());
  app = std::make_unique<ui::Application>();
  Application = app.get();
}

DemoBench::~DemoBench() {
  // Both forms go while the connection is still open, and the folder goes after it is closed. On
  // the server pasta stays empty, so nothing is deleted.
  if (papel_) ui::Free(papel_);
  if (detalhe) ui::Free(detalhe);
  if (app) modulo.Database1.DetachHandle();
  c.reset();
  if (!pasta.empty()) std::filesystem::remove_all(pasta);
}

int RodaBenchmarks(int argc, char** argv, const std::function<void()>& prepara, const std::function<void()>& encerra) {
  // Qt picks its platform while QApplication is constructed, so this must come first.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);
  prepara();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  encerra();
  return 0;
}

}  // namespace registry_bench
