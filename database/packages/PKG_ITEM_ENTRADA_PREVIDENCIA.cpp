// The social-security withholding of a purchased service and the batch quantities of its products:
// - TALVO_MAT.PKG_ITEM_ENTRADA.CALCULAR_IMPOSTOS_PREVIDENCIA(base, aliquota, principal in out,
//   base_15, aliquota_15, base_20, aliquota_20, base_25, aliquota_25, adicional in out): the
//   principal withholding is base x rate / 100 and the additional one the sum of the three special
//   retirement bases x their rates / 100, each product rounded to cents; a missing base or rate
//   counts 0. Writes nothing.
// - TALVO_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(sequencial_produto, quantidade): a
//   quantity of a sales product in the stock unit of its material, by the material's conversion
//   (PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA) of the product's unit; a product without a
//   unit counts in the material's; 0 for an unknown product or no quantity.
#include <vector>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/OracleFunctions.h"
#include "platform/db/Routines.h"

namespace database::packages {

const char* const kSqlQuantidadeConvertidaProduto =
    "SELECT NVL((SELECT TALVO_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(P.CODIGO_MATERIAL, :quantidade,"
    "                   P.UNIDADE_MEDIDA)"
    "              FROM TALVO_VEN.PRODUTO P WHERE P.SEQUENCIAL_PRODUTO = :produto), 0) FROM DUAL";

namespace {

db::Value Arg(const std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }
double Num(const db::Value& v) { return v.IsNull() ? 0.0 : v.AsFloat(); }
// One base x rate (percent) in cents.
double Parcela(const std::vector<db::Value>& a, size_t base, size_t aliquota) {
  return db::DecimalRound(Num(Arg(a, base)) * Num(Arg(a, aliquota)) / 100.0, 2);
}

}  // namespace

void RegisterPkgItemEntradaPrevidencia() {
  db::RegisterRoutine("TALVO_MAT.PKG_ITEM_ENTRADA.CALCULAR_IMPOSTOS_PREVIDENCIA", db::RoutineKind::Procedure,
                      [](db::Connection&, std::vector<db::Value>& a) {
                        if (a.size() < 10) a.resize(10);
                        a[2] = db::Value(Parcela(a, 0, 1));
                        a[9] = db::Value(db::DecimalRound(Parcela(a, 3, 4) + Parcela(a, 5, 6) + Parcela(a, 7, 8), 2));
                        return db::Value();
                      });
  db::RegisterRoutine("TALVO_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        return c.QueryValue(kSqlQuantidadeConvertidaProduto,
                                            {{"produto", Arg(a, 0)}, {"quantidade", Arg(a, 1)}});
                      });
}

}  // namespace database::packages
