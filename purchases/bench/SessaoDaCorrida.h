#pragma once
// A purchase benchmark's database: a connection bound to a data module of its own, opened once for
// the run by the bench's `Abre` and never freed (it would outlive the application). Each call points
// the data module at it again, as the run's other benches point it at theirs.
#include <memory>
#include <utility>

#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"

namespace compras_bench {

struct Sessao {
  explicit Sessao(std::unique_ptr<db::Connection> conexao) : c(std::move(conexao)) {
    DataModule_Library = &module;
    module.Database1.AttachHandle(c.get());
  }
  std::unique_ptr<db::Connection> c;
  TDataModule_Library module;
};

// The session of the bench whose rows `Abre` writes.
template <std::unique_ptr<db::Connection> (*Abre)()>
Sessao& DaCorrida() {
  static Sessao* base = new Sessao(Abre());
  DataModule_Library = &base->module;
  return *base;
}

}  // namespace compras_bench
