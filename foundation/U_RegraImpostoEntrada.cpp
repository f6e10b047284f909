#include "foundation/U_RegraImpostoEntrada.h"

#include "platform/db/Database.h"

bool ImpostoEntradaAutomatico(db::Database& base) { return !InicioImpostoEntradaAutomatico(base).IsNull(); }

db::Value InicioImpostoEntradaAutomatico(db::Database& base) {  // esboço
  return base.Session().QueryValue("SELECT MAX(INICIO_IMPOSTO_ENTRADA_AUTO) FROM TALVO.CONFIG_TALVO");
}

TRetornaRegra RetornaRegraICMS(db::Database&, int, const std::string&, const std::string&, int, int, int, double) {
  return {db::Value(0)};  // esboço
}
TRetornaRegra RetornaRegraIPI(db::Database&, int, int, int, double) { return {db::Value(0)}; }  // esboço
TRetornaRegra RetornaRegraPisCofins(db::Database&, int, int, int, int, double) { return {db::Value(0)}; }  // esboço
