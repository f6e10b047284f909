#pragma once
// A process-wide hook set for as long as this lives: `Define` installs a function and returns the
// one it replaces, which comes back when this ends, also when what ran under it threw (a hook
// left behind would call into a finished scope), or earlier by Devolve.
#include <utility>

namespace sys {

template <class Fn, Fn (*Define)(Fn)>
class GanchoDefinido {
 public:
  explicit GanchoDefinido(Fn fn) : anterior_(Define(std::move(fn))) {}
  ~GanchoDefinido() { Devolve(); }
  GanchoDefinido(const GanchoDefinido&) = delete;
  GanchoDefinido& operator=(const GanchoDefinido&) = delete;
  void Devolve() {
    if (ativo_) Define(std::move(anterior_));
    ativo_ = false;
  }

 private:
  Fn anterior_;
  bool ativo_ = true;
};

}  // namespace sys
