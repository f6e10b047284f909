#pragma once
// The automatic entry-tax rules: the switch (the configured start date) and the three rule searches
// of a purchase item, one statement each. The import screens, the purchase-invoice item screen and
// the freight platform's CT-e import read them.
#include <string>
#include <vector>

#include "platform/db/Value.h"

namespace db {
class Database;
}

// The columns of the rule chosen, in the search's select order (the rule id first); a single 0 when
// no rule applies. Callers read the columns by position.
using TRetornaRegra = std::vector<db::Value>;

// True when TALVO.CONFIG_TALVO.INICIO_IMPOSTO_ENTRADA_AUTO is set.
bool ImpostoEntradaAutomatico(db::Database& base);
// That start date; null when the configuration has no row or no date.
db::Value InicioImpostoEntradaAutomatico(db::Database& base);

// The rule of the most specific level in force on the entry day (a day number, db::DelphiDate; its
// time is ignored). A database error reaches the caller: a failed search is not a missing rule.
TRetornaRegra RetornaRegraICMS(db::Database& base, int sequencial_categoria_entrada, const std::string& uf_origem,
                               const std::string& uf_destino, int natureza_estabelecimento,
                               int enquadramento_estabelecimento, int id_classificacao_fiscal, double Data_entrada);
TRetornaRegra RetornaRegraIPI(db::Database& base, int sequencial_categoria_entrada, int id_classificacao_fiscal,
                              int id_entidade, double Data_entrada);
TRetornaRegra RetornaRegraPisCofins(db::Database& base, int sequencial_categoria_entrada, int id_classificacao_fiscal,
                                    int enquadramento_estabelecimento, int id_entidade, double Data_entrada);
