// The cost side of a purchase item:
// - TALVO_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(material, quantidade, unidade): the
//   quantity in the material's stock unit. No unit or the material's own unit: the quantity as it
//   is; a unit the material converts (TALVO_MAT.CONVERSAO_UNIDADE, factor above 0): quantity x
//   factor; any other unit, an unknown material or no quantity: 0 (no conversion).
// - TALVO_MAT.CALCULA_VALOR_UNITARIO(nota, material, desconto_nota, total_produtos): the cost of the
//   invoice's items of that material in cents: VALOR_TOTAL (merchandise, IPI and ST) less the item's
//   share of the invoice discount (only when the discount and the total given are above 0), plus its
//   expense share, freight and the withheld ST of an item without ST, less the taxes it credits
//   (ICMS, IPI, PIS, COFINS, ICMS ST by their CREDITA_* flags). The caller divides by the quantity.
// - TALVO_MAT.PKG_ITEM_ENTRADA.ATUALIZAR_DISTRIBUICAO_FINANC(item, desconto_antigo, despesas_antigas,
//   desconto_novo, despesas_novas): the item's cost lines (TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA of its
//   material, invoice and warehouse) take the change of its value, (new expenses - old) - (new
//   discount - old), in proportion to their values, each share in cents and the remainder on the
//   last line (highest key). Lines adding up to 0 share it equally. Commits nothing.
#include <cmath>
#include <cstdint>
#include <vector>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

const char* const kSqlQuantidadeConvertida =
    "SELECT CASE WHEN :quantidade IS NULL THEN 0"
    "            WHEN NOT EXISTS (SELECT 1 FROM TALVO_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :material) THEN 0"
    "            WHEN :unidade IS NULL OR :unidade = (SELECT M.CODIGO_UNIDADE_MEDIDA FROM TALVO_MAT.MATERIAL M"
    "                                                  WHERE M.CODIGO_MATERIAL = :material) THEN :quantidade"
    "            ELSE NVL((SELECT MAX(C.FATOR_CONVERSAO) FROM TALVO_MAT.CONVERSAO_UNIDADE C"
    "                       WHERE C.CODIGO_MATERIAL = :material AND C.UNIDADE_MEDIDA_CONVERSAO = :unidade"
    "                         AND C.FATOR_CONVERSAO > 0), 0) * :quantidade END FROM DUAL";

const char* const kSqlCalculaValorUnitario =
    "SELECT ROUND(NVL(SUM(NVL(I.VALOR_TOTAL, 0)"
    "                     - CASE WHEN NVL(:desconto_nota, 0) > 0 AND NVL(:total_produtos, 0) > 0"
    "                            THEN NVL(I.DESCONTO_NOTA, 0) ELSE 0 END"
    "                     + NVL(I.DESPESAS_ACESSORIAS, 0) + NVL(I.VALOR_FRETE, 0)"
    "                     + CASE WHEN NVL(I.VALOR_ICMS_ST, 0) <= 0 THEN NVL(I.VALOR_ICMS_ST_RETIDO, 0) ELSE 0 END"
    "                     - CASE WHEN I.CREDITA_ICMS = 1 THEN NVL(I.VALOR_ICMS_NFE, 0) ELSE 0 END"
    "                     - CASE WHEN I.CREDITA_IPI = 1 THEN NVL(I.VALOR_IPI, 0) ELSE 0 END"
    "                     - CASE WHEN I.CREDITA_PIS = 1 THEN NVL(I.VALOR_PIS_NFE, 0) ELSE 0 END"
    "                     - CASE WHEN I.CREDITA_COFINS = 1 THEN NVL(I.VALOR_COFINS_NFE, 0) ELSE 0 END"
    "                     - CASE WHEN I.CREDITA_ICMS_ST = 1 THEN NVL(I.VALOR_ICMS_ST, 0) ELSE 0 END), 0), 2)"
    "  FROM TALVO_MAT.ITEM_ENTRADA I"
    " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :nota AND I.CODIGO_MATERIAL = :material";

namespace {

db::Value Arg(const std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }
// Money in whole cents, so the shares add up exactly.
int64_t Centavos(const db::Value& v) { return v.IsNull() ? 0 : std::llround(v.AsFloat() * 100.0); }

void AtualizarDistribuicaoFinanc(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value item = Arg(a, 0);
  const int64_t variacao = (Centavos(Arg(a, 4)) - Centavos(Arg(a, 2))) - (Centavos(Arg(a, 3)) - Centavos(Arg(a, 1)));
  if (variacao == 0) return;
  struct Linha {
    db::Value id;
    int64_t valor;
  };
  std::vector<Linha> linhas;
  auto st = c.Prepare(
      "SELECT O.ID_OBJETO_CUSTO_ITEM_ENTRADA, NVL(O.VALOR, 0) FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA O"
      "  JOIN TALVO_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = O.SEQUENCIAL_NOTA_ENTRADA"
      "                               AND I.CODIGO_MATERIAL = O.CODIGO_MATERIAL"
      "                               AND I.CODIGO_ALMOXARIFADO = O.CODIGO_ALMOXARIFADO"
      " WHERE I.SEQUENCIAL_ITEM_ENTRADA = :item ORDER BY O.ID_OBJETO_CUSTO_ITEM_ENTRADA");
  st.BindAll({{"item", item}});
  int64_t soma = 0;
  while (st.Step()) {
    linhas.push_back({st.Column(0), Centavos(st.Column(1))});
    soma += linhas.back().valor;
  }
  int64_t distribuido = 0;
  for (size_t i = 0; i < linhas.size(); ++i) {
    const double n = static_cast<double>(linhas.size());
    int64_t parte = soma == 0 ? std::llround(static_cast<double>(variacao) / n)
                              : std::llround(static_cast<double>(variacao) * static_cast<double>(linhas[i].valor) /
                                             static_cast<double>(soma));
    if (i + 1 == linhas.size()) parte = variacao - distribuido;
    distribuido += parte;
    c.ExecuteWith("UPDATE TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET VALOR = :v WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :id",
                  {{"v", db::Value(static_cast<double>(linhas[i].valor + parte) / 100.0)}, {"id", linhas[i].id}});
  }
}

}  // namespace

void RegisterPkgItemEntradaCusto() {
  db::RegisterRoutine("TALVO_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        return c.QueryValue(kSqlQuantidadeConvertida,
                                            {{"material", Arg(a, 0)}, {"quantidade", Arg(a, 1)}, {"unidade", Arg(a, 2)}});
                      });
  db::RegisterRoutine("TALVO_MAT.CALCULA_VALOR_UNITARIO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        return c.QueryValue(kSqlCalculaValorUnitario, {{"nota", Arg(a, 0)},
                                                                       {"material", Arg(a, 1)},
                                                                       {"desconto_nota", Arg(a, 2)},
                                                                       {"total_produtos", Arg(a, 3)}});
                      });
  db::RegisterRoutine("TALVO_MAT.PKG_ITEM_ENTRADA.ATUALIZAR_DISTRIBUICAO_FINANC", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        AtualizarDistribuicaoFinanc(c, a);
                        return db::Value();
                      });
}

}  // namespace database::packages
