// The stock the item detail shows and the figures it asks of the database:
// TALVO_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL (production stock) and
// PPL_SALDO_COMERCIAL_DISPONIVEL (commercial stock), table functions over the
// boxes and pallets of finished goods; the sales quota still available
// (TALVO_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA); the average
// weight of a product's boxes in stock (TALVO_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO);
// the commission of an order item (TALVO_VEN.PKG_PEDIDO.COMISSAO). The rules
// are in README.md, "Item detail".
#include "database/packages/Packages.h"
#include "database/packages/PrecoEstoque.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

// A box on sale: the product's main box, neither shipped nor cancelled, on a
// closed or stored pallet at an address of a chamber open for sale (of the
// warehouse, when one is given), reserved neither as a box nor on its pallet.
std::string CaixaEmEstoque(const char* almoxarifado) {
  // The fragment opens at FROM and ends with its WHERE still open, so a caller puts its own SELECT
  // list before it and may append more AND conditions. It expects an outer PRODUTO aliased P. The
  // inner joins drop a box without a pallet or a known address, and the pallet's address wins over
  // the box's own. Null flags read as main box, not shipped, not cancelled, chamber open; a null
  // or 0 warehouse takes in all of them. The parameter is the text of a bind such as
  // ":almoxarifado", pasted in twice, not a value.
  return std::string(
             "  FROM TALVO_PCP.LOTE_ENTRADA LE\n"
             "  JOIN TALVO_PCP.PALLET PL ON PL.ID_PALLET = LE.ID_PALLET\n"
             "  JOIN TALVO_MAT.ENDERECO_CAMARA EC ON EC.ID_ENDERECO = NVL(PL.ID_ENDERECO, LE.ID_ENDERECO)\n"
             "  JOIN TALVO_MAT.CAMARA CA ON CA.ID_CAMARA = EC.ID_CAMARA\n"
             " WHERE LE.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
             "   AND NVL(LE.PRINCIPAL, 1) = 1 AND NVL(LE.EXPEDIDO, 0) = 0 AND NVL(LE.CANCELADO, 0) = 0\n"
             "   AND PL.SITUACAO IN ('C', 'I') AND NVL(CA.NAO_DISPONIVEL_VENDA, 0) = 0\n"
             "   AND (NVL(") + almoxarifado + ", 0) = 0 OR CA.ID_ALMOXARIFADO = " + almoxarifado + ")\n" +
         "   AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_RESERVA_CAIXA RC\n"
         "                    WHERE RC.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA AND RC.DATA_CANCELAMENTO IS NULL)\n"
         "   AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_RESERVA_PALLET RP\n"
         "                    WHERE RP.ID_PALLET = LE.ID_PALLET AND RP.DATA_CANCELAMENTO IS NULL)\n";
}

// What the open orders still take of a product for shipments up to a date:
// reader-mode items, not shipped, of orders neither cancelled nor invoiced.
std::string Pendente(const char* coluna) {
  // The result is a parenthesised scalar subquery, so it can stand as an operand; its NVL gives 0
  // when nothing is pending, as a null would wipe out the whole subtraction. The expression passed
  // in may use IT, PE and the outer P. The date compared falls back from shipment to delivery to
  // issue; when all three are null, or :DATA_EMBARQUE is, the test is unknown and the item takes
  // nothing from the stock.
  return std::string("(SELECT NVL(SUM(") + coluna + "), 0) FROM TALVO_VEN.ITEM_PEDIDO IT\n"
         "   JOIN TALVO_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO\n"
         "  WHERE IT.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND NVL(IT.MODO_EMBARQUE, 'L') = 'L'\n"
         "    AND NVL(IT.EXPEDIDO, 0) = 0 AND NVL(IT.ROTULO, '-') <> 'CANCELADO'\n"
         "    AND NVL(PE.SITUACAO, 'E') NOT IN ('C', 'F')\n"
         "    AND NVL(NVL(PE.DATA_EMBARQUE, PE.DATA_ENTREGA), PE.DATA_EMISSAO) <= :DATA_EMBARQUE)";
}

}  // namespace

// The binds of SqlSaldoDisponivel take their names from this list, which goes both to the
// registration and to LinhasDaConsulta beside the positional values, so a rename here has to be
// made in the SQL too.
const std::vector<std::string>& ArgumentosSaldoDisponivel() {
  static const std::vector<std::string> a = {"CODIGO_EMPRESA", "CODIGO_ALMOXARIFADO", "CODIGO_MATERIAL", "DATA",
                                             "DATA_EMBARQUE"};
  return a;
}
// Kept in the order of the SELECT list in SqlSaldoDisponivel; the size of this list is passed on
// as the query's column count, so a new column goes into both.
const std::vector<std::string>& ColunasSaldoDisponivel() {
  static const std::vector<std::string> c = {"SEQUENCIAL_PRODUTO", "QTDE_DISPONIVEL_PRODUCAO",
                                             "PESO_DISPONIVEL_PRODUCAO"};
  return c;
}
// Gives one row for each product of the material, with zeros when no box qualifies. Count and
// weight repeat the same box conditions and must change together, or they would describe different
// boxes. A box without a production date passes as if produced on :DATA, while a null :DATA
// matches no box and both figures become 0.
const std::string& SqlSaldoDisponivel() {
  static const std::string sql =
      "SELECT P.SEQUENCIAL_PRODUTO,\n"
      "       (SELECT COUNT(*)\n" + CaixaEmEstoque(":CODIGO_ALMOXARIFADO") +
      "           AND NVL(LE.DATA_PRODUCAO, :DATA) <= :DATA) QTDE_DISPONIVEL_PRODUCAO,\n"
      "       (SELECT NVL(SUM(NVL(LE.PESO, 0)), 0)\n" + CaixaEmEstoque(":CODIGO_ALMOXARIFADO") +
      "           AND NVL(LE.DATA_PRODUCAO, :DATA) <= :DATA) PESO_DISPONIVEL_PRODUCAO\n"
      "  FROM TALVO_VEN.PRODUTO P WHERE P.CODIGO_MATERIAL = :CODIGO_MATERIAL";
  return sql;
}

const std::vector<std::string>& ArgumentosSaldoComercialDisponivel() {
  static const std::vector<std::string> a = {"CODIGO_ALMOXARIFADO", "CODIGO_MATERIAL", "DATA", "DATA_EMBARQUE"};
  return a;
}
const std::vector<std::string>& ColunasSaldoComercialDisponivel() {
  static const std::vector<std::string> c = {"SEQUENCIAL_PRODUTO", "QUANTIDADE_DISPONIVEL", "PESO_DISPONIVEL"};
  return c;
}
// Takes the pending orders from the boxes on sale, once in units and once in weight. An item of
// unit 'P' holds its quantity as weight, so it takes 0 units and its quantity in weight; other
// items take their quantity in units and that times the product's net weight. With 10 boxes
// weighing 200, a net weight of 20, an order of 3 units and a 'P' item of 50, the row reads 10 - 3
// = 7 and 200 - (60 + 50) = 90. Nothing holds the figures at zero when orders exceed stock.
const std::string& SqlSaldoComercialDisponivel() {
  static const std::string sql =
      "SELECT P.SEQUENCIAL_PRODUTO,\n"
      "       (SELECT COUNT(*)\n" + CaixaEmEstoque(":CODIGO_ALMOXARIFADO") + ")\n"
      "       - " + Pendente("CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN 0 ELSE IT.QUANTIDADE END") +
      " QUANTIDADE_DISPONIVEL,\n"
      "       (SELECT NVL(SUM(NVL(LE.PESO, 0)), 0)\n" + CaixaEmEstoque(":CODIGO_ALMOXARIFADO") + ")\n"
      "       - " + Pendente("CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN IT.QUANTIDADE"
                           " ELSE IT.QUANTIDADE * NVL(P.PESO_LIQUIDO, 0) END") +
      " PESO_DISPONIVEL\n"
      "  FROM TALVO_VEN.PRODUTO P WHERE P.CODIGO_MATERIAL = :CODIGO_MATERIAL";
  return sql;
}

// Adds up what is left of each quota that fits the arguments; a null company, region, sector or
// date on the quota means no limit there. A quota of 100 with orders of 30 and 20 in its scope
// leaves 50. Invoiced orders still count against it, unlike in Pendente, and items of unit 'P' do
// not. TRUNC keeps the whole last day inside the period whatever the time of day. The outer NVL
// returns 0 when no quota fits, the same answer as for a quota used up.
const char* SqlEstoqueDisponivelCota() {
  return "SELECT NVL(SUM(Q.QUANTIDADE - (SELECT NVL(SUM(IT.QUANTIDADE), 0) FROM TALVO_VEN.ITEM_PEDIDO IT\n"
         "          JOIN TALVO_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO\n"
         "         WHERE IT.SEQUENCIAL_PRODUTO = Q.SEQUENCIAL_PRODUTO AND NVL(IT.TIPO_UNIDADE_MEDIDA, 'U') <> 'P'\n"
         "           AND NVL(IT.ROTULO, '-') <> 'CANCELADO' AND NVL(PE.SITUACAO, 'E') <> 'C'\n"
         "           AND (Q.CODIGO_EMPRESA IS NULL OR PE.CODIGO_EMPRESA = Q.CODIGO_EMPRESA)\n"
         "           AND (Q.SEQUENCIAL_REGIAO_VENDA IS NULL OR PE.SEQUENCIAL_REGIAO_VENDA = Q.SEQUENCIAL_REGIAO_VENDA)\n"
         "           AND (Q.SEQUENCIAL_SETOR_VENDA IS NULL OR PE.SEQUENCIAL_SETOR_VENDA = Q.SEQUENCIAL_SETOR_VENDA)\n"
         "           AND (Q.DATA_INICIAL IS NULL OR PE.DATA_EMISSAO >= Q.DATA_INICIAL)\n"
         "           AND (Q.DATA_FINAL IS NULL OR TRUNC(PE.DATA_EMISSAO) <= Q.DATA_FINAL))), 0)\n"
         "  FROM TALVO_VEN.COTA_PRODUTO Q\n"
         " WHERE Q.SEQUENCIAL_PRODUTO = :produto\n"
         "   AND (Q.CODIGO_EMPRESA IS NULL OR Q.CODIGO_EMPRESA = :empresa)\n"
         "   AND (Q.SEQUENCIAL_REGIAO_VENDA IS NULL OR Q.SEQUENCIAL_REGIAO_VENDA = :regiao)\n"
         "   AND (Q.SEQUENCIAL_SETOR_VENDA IS NULL OR Q.SEQUENCIAL_SETOR_VENDA = :setor)\n"
         "   AND (Q.DATA_INICIAL IS NULL OR Q.DATA_INICIAL <= :data)\n"
         "   AND (Q.DATA_FINAL IS NULL OR Q.DATA_FINAL >= TRUNC(:data))";
}

// Averages only boxes with a weight above zero: 20, 21 and an unweighed box give 20.5, not 13.667.
// With no such box AVG yields null, which is not turned into 0.
const std::string& SqlPesoMedio() {
  static const std::string sql = "SELECT ROUND(AVG(NVL(LE.PESO, 0)), 3)\n" +
                                 [] {
                                   std::string s = CaixaEmEstoque(":almoxarifado");
                                   // The product is the argument here, not a row of PRODUTO.
                                   const std::string de = "LE.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO";
                                   // The search text must stay identical to the condition in
                                   // CaixaEmEstoque: if it is not found, find returns npos and
                                   // replace throws std::out_of_range.
                                   s.replace(s.find(de), de.size(), "LE.SEQUENCIAL_PRODUTO = :produto");
                                   return s;
                                 }() +
                                 "   AND NVL(LE.DATA_PRODUCAO, :data) <= :data AND NVL(LE.PESO, 0) > 0";
  return sql;
}

// Without a product (the item's code still empty) the agent's own commission stands.
const char* SqlComissaoItem() {
  // MAX turns the line's commissions into one value, null when the agent has none for that line,
  // and NVL then falls back to the agent's own. A line commission of 0 is not null and therefore
  // stands. The left joins keep the order's row when product or agent has no match.
  return "SELECT NVL((SELECT MAX(LR.COMISSAO) FROM TALVO_VEN.LINHA_REPRESENTANTE LR\n"
         "             WHERE LR.CODIGO_REPRESENTANTE = PE.CODIGO_REPRESENTANTE\n"
         "               AND LR.SEQUENCIAL_LINHA = PR.SEQUENCIAL_LINHA), R.COMISSAO)\n"
         "  FROM TALVO_VEN.PEDIDO PE\n"
         "  LEFT JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = :produto\n"
         "  LEFT JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = PE.CODIGO_REPRESENTANTE\n"
         " WHERE PE.SEQUENCIAL_PEDIDO = :pedido";
}

void RegisterPkgSaldoEstoque() {
  db::RegisterTableFunction("TALVO_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL", ArgumentosSaldoDisponivel(),
                            ColunasSaldoDisponivel(), [](db::Connection& c, const std::vector<db::Value>& a) {
                              return LinhasDaConsulta(c, SqlSaldoDisponivel(), ArgumentosSaldoDisponivel(), a,
                                                      ColunasSaldoDisponivel().size());
                            });
  db::RegisterTableFunction("TALVO_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_COMERCIAL_DISPONIVEL",
                            ArgumentosSaldoComercialDisponivel(), ColunasSaldoComercialDisponivel(),
                            [](db::Connection& c, const std::vector<db::Value>& a) {
                              return LinhasDaConsulta(c, SqlSaldoComercialDisponivel(),
                                                      ArgumentosSaldoComercialDisponivel(), a,
                                                      ColunasSaldoComercialDisponivel().size());
                            });
  db::RegisterRoutine("TALVO_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        // Sizing the list first makes the indexes below valid when the caller
                        // passes fewer arguments; the added ones are default values. It changes
                        // the caller's own vector.
                        a.resize(6);
                        return c.QueryValue(SqlEstoqueDisponivelCota(), {{"empresa", a[0]},
                                                                         {"produto", a[1]},
                                                                         {"regiao", a[2]},
                                                                         {"setor", a[3]},
                                                                         {"data", a[4]}});
                      });
  db::RegisterRoutine("TALVO_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        a.resize(4);
                        // The date is read from the third position and the warehouse from the
                        // fourth.
                        return c.QueryValue(SqlPesoMedio(), {{"produto", a[0]}, {"data", a[2]}, {"almoxarifado", a[3]}});
                      });
  db::RegisterRoutine("TALVO_VEN.PKG_PEDIDO.COMISSAO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        a.resize(3);
                        // The order comes first and the product second, the reverse of the order
                        // in which the SQL mentions them; the binds go by name.
                        return c.QueryValue(SqlComissaoItem(), {{"pedido", a[0]}, {"produto", a[1]}});
                      });
}

}  // namespace database::packages
