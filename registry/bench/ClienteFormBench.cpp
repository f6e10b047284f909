// Opening the client role form of a demo client (its tabs, look-ups and the
// commercial data read on show), as the registry's detail opens it: the time
// and the statements the session sends per opening, on either back-end
// (TALVO_TEST_BACKEND=postgresql runs it on the server of TALVO_PG).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>

#include "database/Schema.h"
#include "database/demo/DemoTemplate.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/db/bench/RoundTripCounters.h"
#include "platform/ui/Application.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Detalhe.h"

namespace {

struct Demo {
  std::filesystem::path pasta;
  std::unique_ptr<db::Connection> c;
  TDataModule_Library modulo;
  std::unique_ptr<ui::Application> app;

  Demo() {
    database::DemoCredentials cred;
    cred.password = "demo";
    cred.rolePassword = "papel";
    if (database::TestsOnServer()) {
      c = database::NewServerDemoDatabase(cred);
    } else {
      pasta = std::filesystem::temp_directory_path() / ("talvo-bench-cliente-" + std::to_string(::getpid()));
      std::filesystem::create_directories(pasta);
      database::CopyDemoDatabase((pasta / "demo.db").string(), cred);
      c = db::Connection::OpenFile((pasta / "demo.db").string());
    }
    c->Login("DEMO", "demo");
    c->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    DataModule_Library = &modulo;
    modulo.Database1.AttachHandle(c.get());
    app = std::make_unique<ui::Application>();
    Application = app.get();
  }
  ~Demo() {
    modulo.Database1.DetachHandle();
    c.reset();
    if (!pasta.empty()) std::filesystem::remove_all(pasta);
  }
};

std::unique_ptr<Demo> demo;

void BM_AbreFormularioCliente(benchmark::State& state) {
  Demo& d = *demo;
  db::bench::RoundTripCounters idas(*d.c);
  for (auto _ : state) {
    auto* detalhe = d.app->CreateForm<TF_Entidade2_Detalhe>();
    detalhe->PreparaDetalhe(1, false);
    detalhe->situacao = "A";
    auto* cliente = d.app->CreateForm<TF_Entidade2_Cliente>();
    cliente->DoShowing();
    ui::Free(cliente);
    ui::Free(detalhe);
    if (d.c->InTransaction()) d.c->Rollback();
  }
  idas.Report(state);
}
BENCHMARK(BM_AbreFormularioCliente)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);
  demo = std::make_unique<Demo>();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  demo.reset();
  return 0;
}
