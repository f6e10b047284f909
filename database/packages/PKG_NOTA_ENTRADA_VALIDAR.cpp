// The purchase invoice's validation before it closes: the physical-receipt
// comparison per material (TALVO_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA, a
// table function) and VALIDAR_NOTA, which rewrites the invoice's divergences; the
// materials the closing notes on the invoice's payable titles and takes off again.
// The rules are in README.md, "Validation of a purchase invoice".
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "database/packages/Faturamento.h"
#include "database/packages/Packages.h"
#include "database/packages/PrecoEstoque.h"
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

// The invoice's receptions: by its number and series in the company, or the
// reception of a lot of one of its return reports.
const char* kRecepcaoDaNota =
    "R.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND R.NUMERO_NOTA_ENTRADA = N.NOTA_ENTRADA AND R.SERIE = N.SERIE\n"
    "        OR R.ID_RECEPCAO_PRODUTO IN (SELECT LD.ID_RECEPCAO_PRODUTO FROM TALVO_VEN.LOTE_DEVOLUCAO LD\n"
    "             JOIN TALVO_VEN.BOLETIM_OCORRENCIA_DEV BO ON BO.ID_BOLETIM_OCORRENCIA_DEV = LD.ID_BOLETIM_OCORRENCIA_DEV\n"
    "            WHERE BO.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)";

// Builds one row per material of the invoice's items; a material that was only received gets no
// row. An item in KG carries its weight in QUANTIDADE and its units in QUANTIDADE_UND, so 120.5 KG
// in 10 units gives QUANTIDADE_NOTA 10 and PESO_NOTA 120.5, while 10 of another unit gives 10 and
// 0. PESO_ITEM is 1 as soon as one of the material's items is in KG.
std::string SqlSomas() {
  // Each figure is its own scalar subquery, so several receptions, orders or returns of a material
  // never multiply one another's sums. The reception condition has an OR at its top level and
  // needs the parentheses around it, or the material filter would bind to its first half alone. It
  // also expects the aliases R and N, which is why N is joined in.
  return std::string(
             "SELECT M.CODIGO_MATERIAL, M.SEQUENCIAL_PRODUTO, M.QUANTIDADE_NOTA, M.PESO_NOTA,\n"
             "       (SELECT NVL(SUM(NVL(IR.QUANTIDADE, 0)), 0) FROM TALVO_VEN.ITEM_RECEPCAO_PRODUTO IR\n"
             "          JOIN TALVO_VEN.RECEPCAO_PRODUTO R ON R.ID_RECEPCAO_PRODUTO = IR.ID_RECEPCAO_PRODUTO\n"
             "          JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IR.SEQUENCIAL_PRODUTO\n"
             "          JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
             "         WHERE P.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND (") + kRecepcaoDaNota + ")) QUANTIDADE_RECEPCAO,\n"
         "       (SELECT NVL(SUM(NVL(IR.PESO, 0)), 0) FROM TALVO_VEN.ITEM_RECEPCAO_PRODUTO IR\n"
         "          JOIN TALVO_VEN.RECEPCAO_PRODUTO R ON R.ID_RECEPCAO_PRODUTO = IR.ID_RECEPCAO_PRODUTO\n"
         "          JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IR.SEQUENCIAL_PRODUTO\n"
         "          JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
         "         WHERE P.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND (" + kRecepcaoDaNota + ")) PESO_RECEPCAO,\n"
         // Re-invoiced: the items, not cancelled, of the re-invoicing orders of the invoice's reports.
         "       (SELECT NVL(SUM(NVL(IP.QUANTIDADE, 0)), 0) FROM TALVO_VEN.ITEM_PEDIDO IP\n"
         "          JOIN TALVO_VEN.BOLETIM_PEDIDO_REFATURADO BR ON BR.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
         "          JOIN TALVO_VEN.BOLETIM_OCORRENCIA_DEV BO ON BO.ID_BOLETIM_OCORRENCIA_DEV = BR.ID_BOLETIM_OCORRENCIA_DEV\n"
         "          JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
         "         WHERE BO.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL\n"
         "           AND NVL(IP.CANCELADO, 0) = 0) QUANTIDADE_REFATURAMENTO,\n"
         "       (SELECT NVL(SUM(NVL(IP.QUANTIDADE_PESO, 0)), 0) FROM TALVO_VEN.ITEM_PEDIDO IP\n"
         "          JOIN TALVO_VEN.BOLETIM_PEDIDO_REFATURADO BR ON BR.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
         "          JOIN TALVO_VEN.BOLETIM_OCORRENCIA_DEV BO ON BO.ID_BOLETIM_OCORRENCIA_DEV = BR.ID_BOLETIM_OCORRENCIA_DEV\n"
         "          JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
         "         WHERE BO.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL\n"
         "           AND NVL(IP.CANCELADO, 0) = 0) PESO_REFATURAMENTO,\n"
         // Returned: the items of the issued (not cancelled) outgoing returns linked to the invoice.
         "       (SELECT NVL(SUM(CASE WHEN UPPER(INF.UNIDADE) = 'KG' THEN 0 ELSE NVL(INF.QUANTIDADE, 0) END), 0)\n"
         "          FROM TALVO_MAT.ENTRADA_NOTA_DEVOLUCAO ED\n"
         "          JOIN TALVO_MAT.NOTA_DEVOLUCAO ND ON ND.ID_NOTA_DEVOLUCAO = ED.ID_NOTA_DEVOLUCAO\n"
         "          JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = ND.ID_NOTA_FISCAL\n"
         "          JOIN TALVO_NFE.ITEM_NOTA_FISCAL INF ON INF.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
         "          JOIN TALVO_VEN.PRODUTO P ON P.CODIGO_PRODUTO = INF.CODIGO_PRODUTO\n"
         "         WHERE ED.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL\n"
         "           AND NVL(NF.SITUACAO, 'A') <> 'C') QUANTIDADE_DEVOLUCAO,\n"
         "       (SELECT NVL(SUM(CASE WHEN UPPER(INF.UNIDADE) = 'KG' THEN NVL(INF.QUANTIDADE, 0) ELSE 0 END), 0)\n"
         "          FROM TALVO_MAT.ENTRADA_NOTA_DEVOLUCAO ED\n"
         "          JOIN TALVO_MAT.NOTA_DEVOLUCAO ND ON ND.ID_NOTA_DEVOLUCAO = ED.ID_NOTA_DEVOLUCAO\n"
         "          JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = ND.ID_NOTA_FISCAL\n"
         "          JOIN TALVO_NFE.ITEM_NOTA_FISCAL INF ON INF.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
         "          JOIN TALVO_VEN.PRODUTO P ON P.CODIGO_PRODUTO = INF.CODIGO_PRODUTO\n"
         "         WHERE ED.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL\n"
         "           AND NVL(NF.SITUACAO, 'A') <> 'C') PESO_DEVOLUCAO,\n"
         // The stock adjustments typed on the invoice: in its unit (kilos for a weight item).
         "       (SELECT NVL(SUM(NVL(AJ.QUANTIDADE, 0)), 0) FROM TALVO_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE AJ\n"
         "         WHERE AJ.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND AJ.CODIGO_MATERIAL = M.CODIGO_MATERIAL)\n"
         "         QUANTIDADE_AJUSTE,\n"
         "       M.PESO_ITEM,\n"
         "       NVL((SELECT PV.LIMITE_QUEBRA_PESO FROM TALVO_VEN.PARAMETROS PV JOIN TALVO_MAT.NOTA_ENTRADA N\n"
         "              ON N.CODIGO_EMPRESA = PV.CODIGO_EMPRESA WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA), 0)\n"
         "         TOLERANCIA\n"
         "  FROM (SELECT I.CODIGO_MATERIAL,\n"
         "               (SELECT MIN(P.SEQUENCIAL_PRODUTO) FROM TALVO_VEN.PRODUTO P WHERE P.CODIGO_MATERIAL = I.CODIGO_MATERIAL)\n"
         "                 SEQUENCIAL_PRODUTO,\n"
         "               SUM(CASE WHEN UPPER(I.CODIGO_UNIDADE_MEDIDA) = 'KG' THEN NVL(I.QUANTIDADE_UND, 0)\n"
         "                        ELSE NVL(I.QUANTIDADE, 0) END) QUANTIDADE_NOTA,\n"
         "               SUM(CASE WHEN UPPER(I.CODIGO_UNIDADE_MEDIDA) = 'KG' THEN NVL(I.QUANTIDADE, 0) ELSE 0 END) PESO_NOTA,\n"
         "               MAX(CASE WHEN UPPER(I.CODIGO_UNIDADE_MEDIDA) = 'KG' THEN 1 ELSE 0 END) PESO_ITEM\n"
         "          FROM TALVO_MAT.ITEM_ENTRADA I\n"
         "         WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND I.CODIGO_MATERIAL IS NOT NULL\n"
         "         GROUP BY I.CODIGO_MATERIAL) M";
}

// The differences: the invoice's figure less what the reception, re-invoicing,
// returns and adjustments account for; DIFERENCA_AJUSTE_MANUAL the units still
// missing or over, else 1 when the weight differs beyond the tolerance.
std::string SqlDivergenciaNota() {
  // Three levels are nested because a select list cannot use its own aliases: T holds the sums, S
  // the differences, the outer select the verdict. A positive difference means the invoice states
  // more than is accounted for. With 200 kg invoiced, 195 received and nothing else, the
  // difference is 5, or 2.5 percent: a tolerance of 2 gives 1 and a tolerance of 3 gives 0. A unit
  // difference is tested first and hides the weight verdict.
  return "SELECT S.CODIGO_MATERIAL, S.SEQUENCIAL_PRODUTO, S.QUANTIDADE_NOTA, S.PESO_NOTA,\n"
         "       S.QUANTIDADE_RECEPCAO, S.PESO_RECEPCAO, S.QUANTIDADE_REFATURAMENTO, S.PESO_REFATURAMENTO,\n"
         "       S.QUANTIDADE_DEVOLUCAO, S.PESO_DEVOLUCAO, S.QUANTIDADE_AJUSTE,\n"
         "       S.DIFERENCA_QUANTIDADE, S.DIFERENCA_PESO,\n"
         "       CASE WHEN S.PESO_NOTA > 0 THEN ROUND(ABS(S.DIFERENCA_PESO) * 100 / S.PESO_NOTA, 4) ELSE 0 END\n"
         "         PERCENTUAL_DIFERENCA_PESO,\n"
         "       S.TOLERANCIA,\n"
         "       CASE WHEN S.DIFERENCA_QUANTIDADE <> 0 THEN ABS(S.DIFERENCA_QUANTIDADE)\n"
         "            WHEN S.PESO_NOTA > 0 AND ABS(S.DIFERENCA_PESO) * 100 / S.PESO_NOTA > S.TOLERANCIA THEN 1\n"
         "            WHEN S.PESO_NOTA = 0 AND S.DIFERENCA_PESO <> 0 THEN 1 ELSE 0 END DIFERENCA_AJUSTE_MANUAL\n"
         "  FROM (SELECT T.*,\n"
         "               T.QUANTIDADE_NOTA - T.QUANTIDADE_RECEPCAO - T.QUANTIDADE_REFATURAMENTO - T.QUANTIDADE_DEVOLUCAO\n"
         "                 - CASE WHEN T.PESO_ITEM = 1 THEN 0 ELSE T.QUANTIDADE_AJUSTE END DIFERENCA_QUANTIDADE,\n"
         "               T.PESO_NOTA - T.PESO_RECEPCAO - T.PESO_REFATURAMENTO - T.PESO_DEVOLUCAO\n"
         "                 - CASE WHEN T.PESO_ITEM = 1 THEN T.QUANTIDADE_AJUSTE ELSE 0 END DIFERENCA_PESO\n"
         "          FROM (" + SqlSomas() + ") T) S\n"
         " ORDER BY S.CODIGO_MATERIAL";
}

// A divergence the validation finds: its kind (O, A), type (QT quantity, PR
// price, RF physical receipt, FI payables), text and the two values compared.
struct Achado {
  // The fields are filled by position, so their order matters to each push_back. ContraItens adds
  // the type VL for header totals. valorA is the invoice's side and valorB what it is held
  // against, both already formatted as text. ValidarNota recognises a divergence by
  // tipoDivergencia and descricao together, so descricao names the material or total but carries
  // no amounts.
  std::string tipo, tipoDivergencia, descricao, valorA, valorB;
};

// Shows up to four decimals and none for a whole number: 12.50 reads 12.5 and 100 reads 100. A
// null reads as 0. Material codes go through it too, so they appear without a decimal part.
std::string Numero(const db::Value& v) { return db::FormatFloat("0.####", v.IsNull() ? 0.0 : v.AsFloat()); }

// A figure in whole units of its last place, so 0.1 + 0.2 compares equal to 0.3.
long long Escala(double v, int casas) { return std::llround(db::RoundSignificant(v * std::pow(10.0, casas))); }

// Above and below the order: the invoice's materials against the approved items of its linked
// orders, the quantity against what is still pending, the unit price against the order's.
void ContraOrdem(db::Connection& c, const db::Value& nota, std::vector<Achado>& achados) {
  // Gives one row per material: the invoice's quantities summed and its highest unit price, then
  // the pending quantity and highest price of the approved order items. The order side sits in
  // scalar subqueries so that two order items of one material do not double the invoice's sum.
  auto st = c.Prepare(
      "SELECT I.CODIGO_MATERIAL, MAX(MT.DESCRICAO), SUM(NVL(I.QUANTIDADE, 0)), MAX(NVL(I.VALOR_UNITARIO, 0)),\n"
      "       (SELECT SUM(NVL(IC.QUANTIDADE, 0) - NVL(IC.QUANTIDADE_RECEBIDA, 0)) FROM TALVO_MAT.ITEM_COMPRA IC\n"
      "          JOIN TALVO_MAT.V_ORDEM_COMPRA_ENTREGUE OE ON OE.NUMERO_ORDEM_COMPRA = IC.NUMERO_ORDEM_COMPRA\n"
      "           AND OE.ANO_ORDEM_COMPRA = IC.ANO_ORDEM_COMPRA\n"
      "         WHERE OE.SEQUENCIAL_NOTA_ENTRADA = :nota AND IC.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
      "           AND NVL(IC.APROVADO, 0) = 1),\n"
      "       (SELECT MAX(NVL(IC.VALOR_UNITARIO, 0)) FROM TALVO_MAT.ITEM_COMPRA IC\n"
      "          JOIN TALVO_MAT.V_ORDEM_COMPRA_ENTREGUE OE ON OE.NUMERO_ORDEM_COMPRA = IC.NUMERO_ORDEM_COMPRA\n"
      "           AND OE.ANO_ORDEM_COMPRA = IC.ANO_ORDEM_COMPRA\n"
      "         WHERE OE.SEQUENCIAL_NOTA_ENTRADA = :nota AND IC.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
      "           AND NVL(IC.APROVADO, 0) = 1)\n"
      "  FROM TALVO_MAT.ITEM_ENTRADA I\n"
      "  LEFT JOIN TALVO_MAT.MATERIAL MT ON MT.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
      " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :nota AND I.CODIGO_MATERIAL IS NOT NULL\n"
      " GROUP BY I.CODIGO_MATERIAL ORDER BY I.CODIGO_MATERIAL");
  st.BindAll({{"nota", nota}});
  while (st.Step()) {
    // SUM over no rows is null, while an order item with nothing left pending gives 0. That is why
    // the NVL calls stay inside the SUM: one around it would turn a material outside the orders
    // into a pending quantity of 0 and report it as above the order.
    if (st.Column(4).IsNull()) continue;  // a material no linked order holds
    const std::string material = Numero(st.Column(0)) + " - " + st.Column(1).AsString();
    // Quantities are compared at four decimals and prices at six, as whole numbers. A quantity of
    // 10.00004 against 10 becomes 100000 on both sides and raises nothing.
    const long long quantidade = Escala(st.Column(2).AsFloat(), 4), pendente = Escala(st.Column(4).AsFloat(), 4);
    const long long preco = Escala(st.Column(3).AsFloat(), 6), precoOrdem = Escala(st.Column(5).AsFloat(), 6);
    // More than pending is obligatory and less is a warning, so a partial delivery does not weigh
    // like an excess: against 10 pending, 12 gives O and 8 gives A.
    if (quantidade != pendente)
      achados.push_back({quantidade > pendente ? "O" : "A", "QT",
                         "Quantidade do material " + material +
                             (quantidade > pendente ? " acima" : " abaixo") + " da pendente na ordem de compra",
                         Numero(st.Column(2)), Numero(st.Column(4))});
    // Tested apart from the quantity, so one material can yield both a QT and a PR divergence. The
    // values show two to six decimals: 5.5 reads 5.50.
    if (preco != precoOrdem)
      achados.push_back({preco > precoOrdem ? "O" : "A", "PR",
                         "Valor unitário do material " + material +
                             (preco > precoOrdem ? " acima" : " abaixo") + " do valor da ordem de compra",
                         db::FormatFloat("0.00####", st.Column(3).AsFloat()),
                         db::FormatFloat("0.00####", st.Column(5).AsFloat())});
  }
}

// The physical receipt, once the invoice has one: beyond the tolerance obligatory, a smaller
// weight difference a warning.
void ContraRecepcao(db::Connection& c, const db::Value& nota, std::vector<Achado>& achados) {
  // Here the reception condition stands alone in the WHERE, so its OR needs no parentheses.
  const db::Value temRecepcao = c.QueryValue(
      std::string("SELECT 1 FROM TALVO_VEN.RECEPCAO_PRODUTO R JOIN TALVO_MAT.NOTA_ENTRADA N\n"
                  "    ON N.SEQUENCIAL_NOTA_ENTRADA = :nota WHERE ") + kRecepcaoDaNota,
      {{"nota", nota}});
  // Without this exit, an invoice that nobody has received yet would be reported as missing its
  // whole quantity for each material.
  if (temRecepcao.IsNull()) return;
  // Wraps the same query the table function PPL_DIVERGENCIA_NOTA serves, so the validation and
  // that listing follow one set of rules. The outer ORDER BY is needed because the order of an
  // inner query is not guaranteed to survive.
  auto st = c.Prepare("SELECT D.CODIGO_MATERIAL, MT.DESCRICAO, CASE WHEN D.PESO_NOTA > 0 THEN 1 ELSE 0 END,\n"
                      "       D.QUANTIDADE_NOTA, D.PESO_NOTA, D.DIFERENCA_QUANTIDADE, D.DIFERENCA_PESO,\n"
                      "       D.DIFERENCA_AJUSTE_MANUAL\n"
                      "  FROM (" + SqlDivergenciaNota() + ") D\n"
                      "  LEFT JOIN TALVO_MAT.MATERIAL MT ON MT.CODIGO_MATERIAL = D.CODIGO_MATERIAL\n"
                      " ORDER BY D.CODIGO_MATERIAL");
  // The bind carries the long name because the wrapped query uses :SEQUENCIAL_NOTA_ENTRADA, unlike
  // the :nota of the other checks.
  st.BindAll({{"SEQUENCIAL_NOTA_ENTRADA", nota}});
  while (st.Step()) {
    const bool peso = st.Column(2).AsInteger() == 1;
    const double difQtd = st.Column(5).AsFloat(), difPeso = st.Column(6).AsFloat();
    // DIFERENCA_AJUSTE_MANUAL holds either the units that differ or the flag 1 for a weight beyond
    // tolerance, so a single threshold of 1 serves both.
    const bool alem = st.Column(7).AsFloat() >= 1;
    // A material is passed over only when its units agree to four decimals and its weight to
    // three. The verdict is tested first, so a weight difference too small for three decimals is
    // still reported when the query found it beyond the tolerance, as it can with a tolerance of
    // 0.
    if (!alem && Escala(difQtd, 4) == 0 && Escala(difPeso, 3) == 0) continue;
    const std::string material = Numero(st.Column(0)) + " - " + st.Column(1).AsString();
    const double daNota = peso && Escala(difQtd, 4) == 0 ? st.Column(4).AsFloat() : st.Column(3).AsFloat();
    const double diferenca = peso && Escala(difQtd, 4) == 0 ? difPeso : difQtd;
    // The second value is worked back from the difference, so it is all that accounts for the
    // invoice's figure: receptions, re-invoicing, returns and adjustments. With 200 kg invoiced, a
    // difference of 1 and a tolerance of 1 percent, 0.5 percent is within it: a warning with 200
    // and 199.
    achados.push_back({alem ? "O" : "A", "RF",
                       "Diferença na recepção física do material " + material +
                           (alem ? " além da tolerância" : " dentro da tolerância"),
                       db::FormatFloat("0.####", daNota), db::FormatFloat("0.####", daNota - diferenca)});
  }
}

// The header's totals against its items, to the cent: the goods (with the items' own discounts, as
// the header's products hold them), ICMS (when the header states it), ICMS-ST, IPI and freight,
// and the total those give with the header's discounts and expenses. Each difference is obligatory.
// An invoice without items is not compared.
void ContraItens(db::Connection& c, const db::Value& nota, std::vector<Achado>& achados) {
  // Columns 0 to 5 are the header's figures, 6 its expenses less its discounts, 7 to 11 the item
  // sums and 12 the import flag. The GROUP BY covers header columns of a single invoice, so at
  // most one row comes back. The category join has to match one row at most, or the item sums
  // would be multiplied. VALOR_ICMS has no NVL so that a missing value can be told apart below.
  auto st = c.Prepare(
      "SELECT NVL(N.TOTAL_PRODUTOS, 0) + NVL(N.VALOR_SERVICO, 0), N.VALOR_ICMS, NVL(N.SUBSTITUICAO_ICMS, 0),\n"
      "       NVL(N.VALOR_IPI, 0), NVL(N.FRETE, 0), NVL(N.VALOR_TOTAL, 0),\n"
      "       NVL(N.DESPESAS_ACESSORIAS, 0) - NVL(N.DESCONTOS, 0),\n"
      "       NVL(SUM(NVL(I.VALOR_MERCADORIA, 0) + NVL(I.VALOR_DESCONTO_ITEM, 0)), 0),\n"
      "       NVL(SUM(NVL(I.VALOR_ICMS_NFE, 0)), 0), NVL(SUM(NVL(I.VALOR_ICMS_ST, 0)), 0),\n"
      "       NVL(SUM(NVL(I.VALOR_IPI, 0)), 0), NVL(SUM(NVL(I.VALOR_FRETE, 0)), 0),\n"
      "       MAX(CASE WHEN NVL(CT.IMPORTACAO, 0) = 1 AND NVL(CT.PORTARIA_CAT108_2013, 0) = 1 THEN 1 ELSE 0 END)\n"
      "  FROM TALVO_MAT.NOTA_ENTRADA N\n"
      "  JOIN TALVO_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
      "  LEFT JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA CT ON CT.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA\n"
      " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :nota\n"
      " GROUP BY N.TOTAL_PRODUTOS, N.VALOR_SERVICO, N.VALOR_ICMS, N.SUBSTITUICAO_ICMS, N.VALOR_IPI, N.FRETE,\n"
      "          N.VALOR_TOTAL, N.DESPESAS_ACESSORIAS, N.DESCONTOS");
  st.BindAll({{"nota", nota}});
  // The inner join on the items leaves no group at all for such an invoice, so the first Step
  // already fails.
  if (!st.Step()) return;  // an invoice without items (a freight bill, a service) has nothing to add up
  // An import under CAT 108/2013 keeps the total as typed (it holds the import's taxes).
  const bool totalDigitado = st.Column(12).AsInteger() == 1;
  // Rounds each column once, after the database has summed it at full precision, so item fractions
  // add up before they are cut to cents: 19.99 becomes 1999.
  const auto centavos = [&](int i) { return Escala(st.Column(i).IsNull() ? 0.0 : st.Column(i).AsFloat(), 2); };
  const long long produtos = centavos(7), icms = centavos(8), icmsSt = centavos(9), ipi = centavos(10),
                  frete = centavos(11);
  // ICMS takes no part in this sum. The goods already have the item discounts added back, so the
  // header's discounts in column 6 come off just once; that column may be negative. Goods 1000.00,
  // expenses 10.00, discounts 50.00, ST 20.00, IPI 30.00 and freight 15.00 give 100000 - 4000 +
  // 2000 + 3000 + 1500 = 102500, that is 1025.00.
  const long long total = produtos + centavos(6) + icmsSt + ipi + frete;
  const auto texto = [](long long v) { return db::FormatFloat("0.00", static_cast<double>(v) / 100); };
  // One comparison of a header figure with its counterpart from the items, both in cents. A row
  // with compara false stays in the table but raises nothing.
  struct Total {
    const char* nome;
    long long cabecalho, itens;
    bool compara;
  };
  // A header that gives no ICMS (one typed on the screen, which has no box for it) is not compared.
  const Total totais[] = {{"dos produtos", centavos(0), produtos, true},
                          {"do ICMS", centavos(1), icms, !st.Column(1).IsNull() && centavos(1) != 0},
                          {"do ICMS ST", centavos(2), icmsSt, true},
                          {"do IPI", centavos(3), ipi, true},
                          {"do frete", centavos(4), frete, true},
                          {"total", centavos(5), total, !totalDigitado}};
  // Whole cents are compared exactly, so a difference of 0.01 is enough. The name "total" also
  // selects the wording, so renaming that row changes its message.
  for (const Total& t : totais)
    if (t.compara && t.cabecalho != t.itens)
      achados.push_back({"O", "VL",
                         std::string("Valor ") + t.nome + " da nota diferente " +
                             (std::string(t.nome) == "total" ? "do calculado pelos itens" : "da soma dos itens"),
                         texto(t.cabecalho), texto(t.itens)});
}

// A category that requires payables: the invoice must have one of its own.
void ContraFinanceiro(db::Connection& c, const db::Value& nota, std::vector<Achado>& achados) {
  // Yields a row only when the category demands a title and neither the invoice's own titles nor
  // its VENCIMENTOS_NOTA rows exist. An invoice without a category falls out of the inner join and
  // is not held to the rule; a null requirement counts as none.
  const db::Value falta = c.QueryValue(
      "SELECT 1 FROM TALVO_MAT.NOTA_ENTRADA N\n"
      "  JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA CT ON CT.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA\n"
      " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :nota AND NVL(CT.OBRIGATORIO_TITULO_PAGAR, 0) = 1\n"
      "   AND NOT EXISTS (SELECT 1 FROM TALVO_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)\n"
      "   AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)",
      {{"nota", nota}});
  // The values read as titles found, 0, against the least required, 1.
  if (!falta.IsNull())
    achados.push_back({"O", "FI", "A categoria da nota exige título a pagar e a nota não possui nenhum", "0", "1"});
}

// Works in four steps whose order matters: collect the findings, delete the open divergences, read
// those that remain, insert the findings not among them. It makes no commit, so the caller's
// transaction covers the deletion and the insertions together.
void ValidarNota(db::Connection& c, const db::Value& nota) {
  // An invoice not stored yet (a new one being saved) has nothing to validate.
  if (c.QueryValue("SELECT 1 FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :nota", {{"nota", nota}})
          .IsNull())
    return;
  // The four checks only read the database and append here; nothing is written until all of them
  // have run. Their order is also the order in which the new rows are inserted.
  std::vector<Achado> achados;
  ContraItens(c, nota, achados);
  ContraOrdem(c, nota, achados);
  ContraRecepcao(c, nota, achados);
  ContraFinanceiro(c, nota, achados);
  // Resolved divergences and those an occurrence of the console holds stay; the rest is found again.
  db::Params chave{{"nota", nota}};
  // A null SITUACAO counts as pending and is deleted. Without this step each run would keep
  // divergences that the invoice no longer has.
  c.Execute(
      "DELETE FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA\n"
      " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND NVL(SITUACAO, 'P') <> 'R'\n"
      "   AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_ENTRADA_OCORR_ITEM OI\n"
      "                    WHERE OI.ID_NOTA_ENTRADA_DIVERGENCIA = TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA.ID_NOTA_ENTRADA_DIVERGENCIA)",
      chave);
  // Holds the type and text of the rows the deletion spared.
  std::set<std::pair<std::string, std::string>> mantidas;
  // This has to be read after the deletion: rows about to be deleted would otherwise count as
  // kept, and their findings would be lost instead of written again.
  auto st = c.Prepare(
      "SELECT NVL(TIPO_DIVERGENCIA, ' '), NVL(DESCRICAO, ' ') FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA "
      "WHERE SEQUENCIAL_NOTA_ENTRADA = :nota");
  st.BindAll({{"nota", nota}});
  while (st.Step()) mantidas.insert({st.Column(0).AsString(), st.Column(1).AsString()});
  for (const Achado& a : achados) {
    // Amounts are not part of the comparison. Once the divergence "above the pending quantity" of
    // a material is resolved, a later run that finds it with another quantity adds no new row and
    // leaves the old values as they are.
    if (mantidas.count({a.tipoDivergencia, a.descricao})) continue;
    db::Params p{
        {"id", ChaveLivre(c, "TALVO_MAT.SQ_NOTA_ENTRADA_DIVERGENCIA", "TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA",
                          "ID_NOTA_ENTRADA_DIVERGENCIA")},
        {"nota", nota},
        {"tipo", a.tipo},
        {"tipo_divergencia", a.tipoDivergencia},
        {"descricao", a.descricao},
        {"valor_a", a.valorA},
        {"valor_b", a.valorB}};
    // New rows start as P, so the next run deletes and re-evaluates them unless they were resolved
    // or tied to an occurrence in the meantime.
    c.Execute(
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, TIPO,\n"
        "       SITUACAO, TIPO_DIVERGENCIA, DESCRICAO, VALOR_A, VALOR_B)\n"
        "VALUES (:id, :nota, :tipo, 'P', :tipo_divergencia, :descricao, :valor_a, :valor_b)",
        p);
  }
}

// The invoice's payable titles the closing notes its materials on: its own and those linked
// through VENCIMENTOS_NOTA, not advances or tax titles (origin A, T).
const char* kTitulosDaNota =
    "SEQUENCIAL_TITULO_PAGAR IN (SELECT T.SEQUENCIAL_TITULO_PAGAR FROM TALVO_FIN.TITULO_PAGAR T\n"
    "     WHERE T.SEQUENCIAL_NOTA_ENTRADA = :nota AND NVL(T.ORIGEM, 'M') NOT IN ('A', 'T')\n"
    "    UNION SELECT V.SEQUENCIAL_TITULO_PAGAR FROM TALVO_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = :nota)";

// "code - description" of each material of the invoice's items, in item order, ", " between them.
void ConcatenaItensObsTitulo(db::Connection& c, const db::Value& nota) {
  // Grouping lists a material once, placed by its first item: items of materials 15, 7 and 15 come
  // out as 15, then 7.
  auto st = c.Prepare(
      "SELECT I.CODIGO_MATERIAL, MAX(M.DESCRICAO), MIN(I.SEQUENCIAL_ITEM_ENTRADA) PRIMEIRO FROM TALVO_MAT.ITEM_ENTRADA I\n"
      "  LEFT JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
      " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :nota AND I.CODIGO_MATERIAL IS NOT NULL\n"
      " GROUP BY I.CODIGO_MATERIAL ORDER BY PRIMEIRO");
  st.BindAll({{"nota", nota}});
  std::string texto;
  // A material without a description adds its code alone, with no dash after it.
  while (st.Step())
    texto += (texto.empty() ? "" : ", ") + Numero(st.Column(0)) +
             (st.Column(1).IsNull() ? std::string() : " - " + st.Column(1).AsString());
  // Cut on a character, not inside one: the column holds 1024 bytes.
  if (texto.size() > 1024) {
    // The byte at position 1024 is the first one dropped. While it is a UTF-8 continuation byte
    // (top bits 10) the cut falls inside a character, so it moves back to that character's first
    // byte. A two-byte "ç" at positions 1023 and 1024 moves the cut to 1023 and is dropped whole.
    size_t corte = 1024;
    while (corte > 0 && (static_cast<unsigned char>(texto[corte]) & 0xC0) == 0x80) --corte;
    texto.resize(corte);
  }
  // An invoice without materials writes null, which clears whatever the titles held.
  db::Params p{{"texto", texto.empty() ? db::Value() : db::Value(texto)}, {"nota", nota}};
  // The text replaces the column rather than being added to it, so running it again with the same
  // items leaves the same note.
  c.Execute(std::string("UPDATE TALVO_FIN.TITULO_PAGAR SET OBSERVACAO_ITENS = :texto WHERE ") + kTitulosDaNota, p);
}

}  // namespace

// The name has to equal the bind name in SqlSomas, since the table function's argument is passed
// to the query under it.
const std::vector<std::string>& ArgumentosDivergenciaNota() {
  static const std::vector<std::string> a = {"SEQUENCIAL_NOTA_ENTRADA"};
  return a;
}
// The names follow the select list of SqlDivergenciaNota one for one, 16 in the same order, and
// the size of this list is handed over as the column count. A column added to the query has to be
// added here at the same place.
const std::vector<std::string>& ColunasDivergenciaNota() {
  static const std::vector<std::string> c = {
      "CODIGO_MATERIAL",      "SEQUENCIAL_PRODUTO",       "QUANTIDADE_NOTA",         "PESO_NOTA",
      "QUANTIDADE_RECEPCAO",  "PESO_RECEPCAO",            "QUANTIDADE_REFATURAMENTO", "PESO_REFATURAMENTO",
      "QUANTIDADE_DEVOLUCAO", "PESO_DEVOLUCAO",           "QUANTIDADE_AJUSTE",       "DIFERENCA_QUANTIDADE",
      "DIFERENCA_PESO",       "PERCENTUAL_DIFERENCA_PESO", "TOLERANCIA",              "DIFERENCA_AJUSTE_MANUAL"};
  return c;
}
// The text is assembled on the first call and kept for the life of the program, so the returned
// reference stays valid. Only the bind changes from call to call.
const std::string& SqlPplDivergenciaNota() {
  static const std::string sql = SqlDivergenciaNota();
  return sql;
}

// Makes one table function and three procedures callable by name; the helpers above are reachable
// from outside through these alone.
void RegisterPkgNotaEntradaValidar() {
  db::RegisterTableFunction("TALVO_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA", ArgumentosDivergenciaNota(),
                            ColunasDivergenciaNota(), [](db::Connection& c, const std::vector<db::Value>& a) {
                              return LinhasDaConsulta(c, SqlPplDivergenciaNota(), ArgumentosDivergenciaNota(), a,
                                                      ColunasDivergenciaNota().size());
                            });
  db::RegisterRoutine("TALVO_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        // Guarantees that a[0] exists: a call without arguments gets a null and
                        // extra ones are dropped. A null invoice matches no row in the existence
                        // test, so ValidarNota returns without touching anything.
                        a.resize(1);
                        ValidarNota(c, a[0]);
                        return db::Value();
                      });
  db::RegisterRoutine("TALVO_FIN.PKG_TITULO_PAGAR.CONCATENA_ITENS_OBS_TITULO", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        // With a null invoice the title condition matches nothing, so no title is
                        // updated.
                        a.resize(1);
                        ConcatenaItensObsTitulo(c, a[0]);
                        return db::Value();
                      });
  db::RegisterRoutine("TALVO_FIN.PKG_TITULO_PAGAR.APAGAR_ITENS_OBS_TITULO", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        a.resize(1);
                        db::Params p{{"nota", a[0]}};
                        // Uses the same title condition as the procedure that writes the note, so
                        // both act on the same set as long as the links stand. The whole column is
                        // emptied, whoever filled it; a title unlinked from the invoice in between
                        // keeps its text.
                        c.Execute(std::string("UPDATE TALVO_FIN.TITULO_PAGAR SET OBSERVACAO_ITENS = NULL WHERE ") +
                                      kTitulosDaNota,
                                  p);
                        return db::Value();
                      });
}

}  // namespace database::packages
