#pragma once
// The analytic account the parameter packages of clients and suppliers create
// for an entity under a synthetic account of a company's group.
#include "platform/db/Connection.h"

namespace database::packages {

// The companies of :empresa's group (the company, its head office and its branches), as a subquery.
extern const char* const kGrupoEmpresa;

// Inserts an active account under the synthetic account numbered `numero` of a
// company of `empresa`'s group, numbered after its last child (trailing number
// plus one, as wide as before; the classification likewise), described by
// `nome`, of the synthetic account's company and kind, and returns its key.
// An unknown number or an account without children is refused with ORA-20001.
// The caller holds the statement scope that makes it all or nothing.
db::Value CriaContaAnalitica(db::Connection& c, const db::Value& empresa, const db::Value& numero, const db::Value& nome);

}  // namespace database::packages
