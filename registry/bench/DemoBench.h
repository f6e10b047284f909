#pragma once
// The demo company a registry benchmark works on, on either back-end
// (TALVO_TEST_BACKEND=postgresql: a fresh demo database on the server of TALVO_PG;
// otherwise a copy of the demo file in a folder of its own), the user DEMO on company 1;
// and the forms as the registry's detail opens them.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/ui/Application.h"
#include "registry/U_Entidade2_Detalhe.h"

namespace registry_bench {

struct DemoBench {
  // `nome` names the embedded copy's folder.
  explicit DemoBench(const std::string& nome);
  ~DemoBench();
  DemoBench(const DemoBench&) = delete;
  DemoBench& operator=(const DemoBench&) = delete;

  // The library's data module on the connection and the application forms are made in; after
  // the benchmark's own rows, as a clerk opens the screens on data already there.
  void AbreAplicacao();
  // The role form of `entidade` shown from an active entity's detail; freed with the demo.
  template <class Papel>
  Papel* AbrePapel(int entidade) {
    detalhe = app->CreateForm<TF_Entidade2_Detalhe>();
    detalhe->PreparaDetalhe(entidade, false);
    detalhe->situacao = "A";
    auto* papel = app->CreateForm<Papel>();
    papel_ = papel;
    papel->DoShowing();
    if (c->InTransaction()) c->Commit();
    return papel;
  }

  std::filesystem::path pasta;
  std::unique_ptr<db::Connection> c;
  TDataModule_Library modulo;
  std::unique_ptr<ui::Application> app;
  TF_Entidade2_Detalhe* detalhe = nullptr;

private:
  ui::Component* papel_ = nullptr;
};

// A benchmark program's main: Qt without a screen, `prepara` before the benchmarks and
// `encerra` after them.
int RodaBenchmarks(int argc, char** argv, const std::function<void()>& prepara, const std::function<void()>& encerra);

}  // namespace registry_bench
