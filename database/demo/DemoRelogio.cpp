#include "database/demo/DemoRelogio.h"

#include <cmath>
#include <optional>

namespace database::demo {

namespace {

// One seeding at a time per thread; the demo's tools and the tests' templates make one each.
thread_local std::optional<double> momento;

double RelogioDoBanco(db::Connection& c) { return c.QueryValue("SELECT SYSDATE FROM DUAL").AsFloat(); }

}  // namespace

MomentoDemo::MomentoDemo(db::Connection& c) {
  if (momento) return;
  momento = RelogioDoBanco(c);
  dono_ = true;
}

MomentoDemo::~MomentoDemo() {
  if (dono_) momento.reset();
}

double Agora(db::Connection& c) { return momento ? *momento : RelogioDoBanco(c); }

double Hoje(db::Connection& c) { return std::floor(Agora(c)); }

namespace {

// The seconds of the demo's day gone at its making.
double Decorridos(db::Connection& c) {
  const double agora = Agora(c);
  return std::floor((agora - std::floor(agora)) * 86400.0);
}

}  // namespace

double NaHora(db::Connection& c, double dia, double horas) {
  if (dia != Hoje(c)) return dia + horas / 24;
  // Whole seconds, rounded down: a date column of the server keeps seconds, and a time rounded
  // up could pass the moment.
  return dia + std::floor(Decorridos(c) * horas / 24) / 86400.0;
}

double NoDiaDeHoje(db::Connection& c, double dias) { return std::floor(Decorridos(c) * dias) / 86400.0; }

}  // namespace database::demo
