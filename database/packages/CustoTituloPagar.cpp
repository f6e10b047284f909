// The cost rows of titles to pay (TALVO_FIN.CUSTO_TITULO_PAGAR).
//
// TALVO_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(nota, titulo, vencimento):
// replaces the title's cost rows by the invoice's cost split
// (TALVO_MAT.NOTA_ENTRADA_CUSTO, in key order) scaled to the title's value:
// each row's share in cents, the residue on the last row, so the rows add up
// to the title; origin "A" (the destination is the invoice's). An invoice
// without cost rows, or a split adding up to 0, leaves the title without rows.
// The due date is accepted for the callers' sake.
//
// TALVO_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR(p_id_tabela_rateio,
// p_sequencial_titulo_pagar): replaces the title's cost rows by the items of the
// apportionment table (TALVO_GER.TABELA_RATEIO_ITEM, in key order): PERCENTUAL
// of the title's value in cents, the residue on the last row when the shares
// add up to 100 %.
//
// TALVO_FIN.PROCURA_CONTA_EMPENHO(empenho, empresa, objeto): the ledger account
// number (TALVO_FIS.CONTA_CONTABIL.CONTA) of the commitment's link in the
// company (TALVO_GER.EMPENHO_CONTA) for that cost object, else of its link
// without cost object; Null when there is none.
//
// TALVO_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_DISTRIBUICAO_ENTRADA(p_id_tabela_rateio,
// p_codigo_almoxarifado, p_codigo_material, p_sequencial_nota_entrada): replaces
// the cost lines of the purchase item (TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA of the
// invoice, material and warehouse) by the table's items: PERCENTUAL of the item's
// value in cents, the residue on the last line when the shares add up to 100 %.
// The item's value is the distribution tab's: total, expenses and freight less
// the item's share of an apportioned invoice discount. A replaced line that was
// a trip expense gives the expense back.
//
// TALVO_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO(p_id_tabela_rateio,
// p_sequencial_nota_entrada): replaces the invoice's typed cost rows (origin "M")
// by the table's items: PERCENTUAL of what the rows from the items (origin "A")
// leave of the amount to apportion (the invoice's total; an ICMS transfer of
// value 0: its credited ICMS), in cents, the residue on the last row when the
// shares add up to 100 %. Each row's account is the commitment's own, else its
// link in the company for the cost object (or without one), else the account
// whose number is the commitment's code.
//
// TALVO_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_NOTA_FRETE(nota): a freight bill
// without cost rows takes the split of the invoices it carries
// (TALVO_MAT.FRETE_NOTA_ENTRADA): their rows summed by commitment, cost object
// and account, each sum's share of the bill's total in cents, the residue on the
// last row; origin "M", so the clerk may change them. A bill with rows, or whose
// invoices have none, is left as it is.
//
// None of the procedures commits: the caller's block does.
#include <cmath>
#include <cstdint>
#include <vector>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

const char* const kSqlProcuraContaEmpenho =
    "SELECT NVL((SELECT MIN(CC.CONTA) FROM TALVO_GER.EMPENHO_CONTA EC"
    "              JOIN TALVO_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = EC.CODIGO_CONTA_CONTABIL"
    "             WHERE EC.CODIGO_EMPENHO = :empenho AND EC.CODIGO_EMPRESA = :empresa"
    "               AND EC.CODIGO_OBJETO_CUSTO = :objeto),"
    "           (SELECT MIN(CC.CONTA) FROM TALVO_GER.EMPENHO_CONTA EC"
    "              JOIN TALVO_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = EC.CODIGO_CONTA_CONTABIL"
    "             WHERE EC.CODIGO_EMPENHO = :empenho AND EC.CODIGO_EMPRESA = :empresa"
    "               AND EC.CODIGO_OBJETO_CUSTO IS NULL)) FROM DUAL";

namespace {

struct Linha {
  db::Value empenho, objeto;
  double peso;
};

int64_t Centavos(double v) { return std::llround(v * 100.0); }

// Each weight's share of 'total' cents; the residue on the last when the weights add up to 'inteiro'.
std::vector<int64_t> Partes(int64_t total, const std::vector<Linha>& linhas, double inteiro) {
  double pesos = 0;
  for (const Linha& l : linhas) pesos += l.peso;
  const bool fecha = std::llround(pesos * 10000) == std::llround(inteiro * 10000);
  std::vector<int64_t> partes;
  int64_t soma = 0;
  for (size_t i = 0; i < linhas.size(); ++i) {
    int64_t parte = std::llround(static_cast<double>(total) * linhas[i].peso / inteiro);
    if (fecha && i + 1 == linhas.size()) parte = total - soma;
    soma += parte;
    partes.push_back(parte);
  }
  return partes;
}

// Writes the rows of the title: each weight's share of the title's value, the
// residue on the last row when the weights add up to 'inteiro'.
void Substitui(db::Connection& c, const db::Value& titulo, const std::vector<Linha>& linhas, double inteiro,
               const db::Value& origem) {
  const db::Value valor =
      c.QueryValue("SELECT NVL(VALOR, 0) FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :t", {{"t", titulo}});
  c.ExecuteWith("DELETE FROM TALVO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :t", {{"t", titulo}});
  if (valor.IsNull() || linhas.empty()) return;
  const std::vector<int64_t> partes = Partes(Centavos(valor.AsFloat()), linhas, inteiro);
  for (size_t i = 0; i < linhas.size(); ++i)
    c.ExecuteWith("INSERT INTO TALVO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR,"
                  " CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, ORIGEM, VALOR)"
                  " VALUES (TALVO_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :t, :e, :o, :origem, :v)",
                  {{"t", titulo}, {"e", linhas[i].empenho}, {"o", linhas[i].objeto}, {"origem", origem},
                   {"v", db::Value(static_cast<double>(partes[i]) / 100.0)}});
}

db::Value GeraCustoTituloPagar(db::Connection& c, std::vector<db::Value>& a) {
  const db::Value nota = a.size() > 0 ? a[0] : db::Value();
  const db::Value titulo = a.size() > 1 ? a[1] : db::Value();
  if (titulo.IsNull()) return db::Value();
  std::vector<Linha> linhas;
  double soma = 0;
  db::Statement s = c.Prepare(
      "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, NVL(VALOR, 0) FROM TALVO_MAT.NOTA_ENTRADA_CUSTO"
      " WHERE SEQUENCIAL_NOTA_ENTRADA = :n ORDER BY ID_NOTA_ENTRADA_CUSTO");
  s.BindAll({{"n", nota}});
  while (s.Step()) {
    linhas.push_back({s.Column(0), s.Column(1), s.Column(2).AsFloat()});
    soma += linhas.back().peso;
  }
  if (soma == 0) linhas.clear();
  Substitui(c, titulo, linhas, soma == 0 ? 1 : soma, db::Value(std::string("A")));
  return db::Value();
}

db::Value IncluirCustoTituloPagar(db::Connection& c, std::vector<db::Value>& a) {
  const db::Value tabela = a.size() > 0 ? a[0] : db::Value();
  const db::Value titulo = a.size() > 1 ? a[1] : db::Value();
  if (titulo.IsNull() || tabela.IsNull()) return db::Value();
  std::vector<Linha> linhas;
  db::Statement s = c.Prepare(
      "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, NVL(PERCENTUAL, 0) FROM TALVO_GER.TABELA_RATEIO_ITEM"
      " WHERE ID_TABELA_RATEIO = :r ORDER BY ID_TABELA_RATEIO_ITEM");
  s.BindAll({{"r", tabela}});
  while (s.Step()) linhas.push_back({s.Column(0), s.Column(1), s.Column(2).AsFloat()});
  Substitui(c, titulo, linhas, 100, db::Value());
  return db::Value();
}

db::Value IncluirDistribuicaoEntrada(db::Connection& c, std::vector<db::Value>& a) {
  const auto arg = [&a](size_t i) { return i < a.size() ? a[i] : db::Value(); };
  const db::Value tabela = arg(0), almoxarifado = arg(1), material = arg(2), nota = arg(3);
  if (tabela.IsNull() || nota.IsNull()) return db::Value();
  const db::Params item{{"n", nota}, {"m", material}, {"a", almoxarifado}};
  // The first item of the invoice with the material in the warehouse, as the tab reads it.
  db::Statement v = c.Prepare(
      "SELECT ROUND(NVL(I.VALOR_TOTAL, 0) + NVL(I.DESPESAS_ACESSORIAS, 0) + NVL(I.VALOR_FRETE, 0)"
      "     - CASE WHEN (SELECT NVL(SUM(O.VALOR_DESCONTO_ITEM), 0) FROM TALVO_MAT.ITEM_ENTRADA O"
      "                   WHERE O.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) > 0"
      "              OR NVL(N.TOTAL_PRODUTOS, 0) + NVL(N.VALOR_SERVICO, 0) = 0 OR NVL(N.DESCONTOS, 0) = 0 THEN 0"
      "            ELSE ROUND(N.DESCONTOS * (NVL(I.VALOR_MERCADORIA, 0) * 100"
      "                   / (NVL(N.TOTAL_PRODUTOS, 0) + NVL(N.VALOR_SERVICO, 0))) / 100, 2) END, 2)"
      "   FROM TALVO_MAT.ITEM_ENTRADA I"
      "   JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA"
      "  WHERE I.SEQUENCIAL_NOTA_ENTRADA = :n AND I.CODIGO_MATERIAL = :m AND I.CODIGO_ALMOXARIFADO = :a"
      "  ORDER BY I.SEQUENCIAL_ITEM_ENTRADA");
  v.BindAll(item);
  const db::Value valor = v.Step() ? v.Column(0) : db::Value();
  std::vector<Linha> linhas;
  db::Statement s = c.Prepare(
      "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, NVL(PERCENTUAL, 0) FROM TALVO_GER.TABELA_RATEIO_ITEM"
      " WHERE ID_TABELA_RATEIO = :r ORDER BY ID_TABELA_RATEIO_ITEM");
  s.BindAll({{"r", tabela}});
  while (s.Step()) linhas.push_back({s.Column(0), s.Column(1), s.Column(2).AsFloat()});
  if (valor.IsNull() || linhas.empty()) return db::Value();
  c.ExecuteWith("UPDATE TALVO_FIS.CTE_VIAGEM_DESPESA SET ID_OBJETO_CUSTO_ITEM_ENTRADA = NULL"
                " WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA IN (SELECT ID_OBJETO_CUSTO_ITEM_ENTRADA"
                "   FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n"
                "    AND CODIGO_MATERIAL = :m AND CODIGO_ALMOXARIFADO = :a)",
                item);
  c.ExecuteWith("DELETE FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n"
                " AND CODIGO_MATERIAL = :m AND CODIGO_ALMOXARIFADO = :a",
                item);
  const std::vector<int64_t> partes = Partes(Centavos(valor.AsFloat()), linhas, 100);
  for (size_t i = 0; i < linhas.size(); ++i)
    c.ExecuteWith("INSERT INTO TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA,"
                  " SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO,"
                  " VALOR) VALUES (TALVO_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA.NEXTVAL, :n, :m, :a, :e, :o, :v)",
                  {{"n", nota}, {"m", material}, {"a", almoxarifado}, {"e", linhas[i].empenho},
                   {"o", linhas[i].objeto}, {"v", db::Value(static_cast<double>(partes[i]) / 100.0)}});
  return db::Value();
}

// The amount an invoice apportions (the cost tab's rule).
const char* const kSqlValorNota =
    "SELECT CASE WHEN NVL(N.VALOR_TOTAL, 0) = 0 AND NVL(C.NOTA_TRANSFERENCIA_ICMS, 0) = 1"
    "            THEN (SELECT NVL(SUM(T.IMPOSTO_CREDITADO), 0) FROM TALVO_MAT.TRIBUTACAO_ENTRADA T"
    "                   WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND T.CODIGO_TIPO_IMPOSTO = 1"
    "                     AND NVL(T.CODIGO_TIPO_TRIBUTACAO, 0) <> 2 AND T.IMPOSTO_CREDITADO > 0)"
    "            ELSE NVL(N.VALOR_TOTAL, 0) END, N.CODIGO_EMPRESA"
    "  FROM TALVO_MAT.NOTA_ENTRADA N"
    "  LEFT JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA"
    " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :n";

db::Value ContaDoEmpenho(db::Connection& c, const db::Value& empenho, const db::Value& objeto, const db::Value& empresa) {
  if (empenho.IsNull()) return db::Value();
  const db::Value propria =
      c.QueryValue("SELECT CODIGO_CONTA_CONTABIL FROM TALVO_GER.EMPENHO WHERE CODIGO_EMPENHO = :e", {{"e", empenho}});
  if (!propria.IsNull()) return propria;
  const db::Value link = c.QueryValue(
      objeto.IsNull() ? "SELECT MIN(CODIGO_CONTA_CONTABIL) FROM TALVO_GER.EMPENHO_CONTA WHERE CODIGO_EMPENHO = :e"
                        " AND CODIGO_EMPRESA = :emp AND CODIGO_OBJETO_CUSTO IS NULL"
                      : "SELECT MIN(CODIGO_CONTA_CONTABIL) FROM TALVO_GER.EMPENHO_CONTA WHERE CODIGO_EMPENHO = :e"
                        " AND CODIGO_EMPRESA = :emp AND CODIGO_OBJETO_CUSTO = :o",
      {{"e", empenho}, {"emp", empresa}, {"o", objeto}});
  if (!link.IsNull()) return link;
  return c.QueryValue("SELECT MIN(CC.CODIGO_CONTA_CONTABIL) FROM TALVO_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :numero"
                      " AND (CC.CODIGO_EMPRESA = :emp OR CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA"
                      "      FROM TALVO_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :emp))",
                      {{"numero", db::Value(std::to_string(empenho.AsInteger()))}, {"emp", empresa}});
}

void InsereCustoNota(db::Connection& c, const db::Value& nota, const db::Value& empenho, const db::Value& objeto,
                     const db::Value& conta, int64_t centavos) {
  c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA,"
                " CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM)"
                " VALUES (TALVO_MAT.SQ_NOTA_ENTRADA_CUSTO.NEXTVAL, :n, :e, :o, :c, :v, 'M')",
                {{"n", nota}, {"e", empenho}, {"o", objeto}, {"c", conta},
                 {"v", db::Value(static_cast<double>(centavos) / 100.0)}});
}

db::Value IncluirNotaEntradaCusto(db::Connection& c, std::vector<db::Value>& a) {
  const db::Value tabela = a.size() > 0 ? a[0] : db::Value();
  const db::Value nota = a.size() > 1 ? a[1] : db::Value();
  if (tabela.IsNull() || nota.IsNull()) return db::Value();
  db::Statement n = c.Prepare(kSqlValorNota);
  n.BindAll({{"n", nota}});
  if (!n.Step()) return db::Value();
  const double valorNota = n.Column(0).IsNull() ? 0 : n.Column(0).AsFloat();
  const db::Value empresa = n.Column(1);
  std::vector<Linha> linhas;
  db::Statement s = c.Prepare(
      "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, NVL(PERCENTUAL, 0) FROM TALVO_GER.TABELA_RATEIO_ITEM"
      " WHERE ID_TABELA_RATEIO = :r ORDER BY ID_TABELA_RATEIO_ITEM");
  s.BindAll({{"r", tabela}});
  while (s.Step()) linhas.push_back({s.Column(0), s.Column(1), s.Column(2).AsFloat()});
  if (linhas.empty()) return db::Value();
  const db::Value doItem = c.QueryValue(
      "SELECT NVL(SUM(VALOR), 0) FROM TALVO_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = :n AND ORIGEM = 'A'",
      {{"n", nota}});
  const int64_t total = Centavos(valorNota) - Centavos(doItem.IsNull() ? 0 : doItem.AsFloat());
  c.ExecuteWith("DELETE FROM TALVO_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = :n"
                " AND (ORIGEM IS NULL OR ORIGEM <> 'A')",
                {{"n", nota}});
  const std::vector<int64_t> partes = Partes(total, linhas, 100);
  for (size_t i = 0; i < linhas.size(); ++i)
    InsereCustoNota(c, nota, linhas[i].empenho, linhas[i].objeto,
                    ContaDoEmpenho(c, linhas[i].empenho, linhas[i].objeto, empresa), partes[i]);
  return db::Value();
}

db::Value GeraCustoNotaFrete(db::Connection& c, std::vector<db::Value>& a) {
  const db::Value nota = a.empty() ? db::Value() : a[0];
  if (nota.IsNull()) return db::Value();
  const db::Value linhasProprias =
      c.QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = :n", {{"n", nota}});
  if (linhasProprias.AsInteger() > 0) return db::Value();
  std::vector<Linha> linhas;
  std::vector<db::Value> contas;
  double soma = 0;
  db::Statement s = c.Prepare(
      "SELECT NC.CODIGO_EMPENHO, NC.CODIGO_OBJETO_CUSTO, NC.CODIGO_CONTA_CONTABIL, SUM(NVL(NC.VALOR, 0)),"
      "       MIN(NC.ID_NOTA_ENTRADA_CUSTO) PRIMEIRA"
      "  FROM TALVO_MAT.FRETE_NOTA_ENTRADA F"
      "  JOIN TALVO_MAT.NOTA_ENTRADA_CUSTO NC ON NC.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA"
      " WHERE F.SEQUENCIAL_NOTA_FRETE = :n"
      " GROUP BY NC.CODIGO_EMPENHO, NC.CODIGO_OBJETO_CUSTO, NC.CODIGO_CONTA_CONTABIL"
      " ORDER BY PRIMEIRA");
  s.BindAll({{"n", nota}});
  while (s.Step()) {
    const double peso = s.Column(3).IsNull() ? 0 : s.Column(3).AsFloat();
    if (Centavos(peso) == 0) continue;
    linhas.push_back({s.Column(0), s.Column(1), peso});
    contas.push_back(s.Column(2));
    soma += peso;
  }
  if (linhas.empty() || Centavos(soma) == 0) return db::Value();
  db::Statement v = c.Prepare(kSqlValorNota);
  v.BindAll({{"n", nota}});
  if (!v.Step()) return db::Value();
  const int64_t total = Centavos(v.Column(0).IsNull() ? 0 : v.Column(0).AsFloat());
  if (total == 0) return db::Value();
  const std::vector<int64_t> partes = Partes(total, linhas, soma);
  for (size_t i = 0; i < linhas.size(); ++i)
    InsereCustoNota(c, nota, linhas[i].empenho, linhas[i].objeto, contas[i], partes[i]);
  return db::Value();
}

}  // namespace

void RegisterCustoTituloPagar() {
  db::RegisterRoutine("TALVO_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return IncluirNotaEntradaCusto(c, a); });
  db::RegisterRoutine("TALVO_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_NOTA_FRETE", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return GeraCustoNotaFrete(c, a); });
  db::RegisterRoutine("TALVO_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_DISTRIBUICAO_ENTRADA", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return IncluirDistribuicaoEntrada(c, a); });
  db::RegisterRoutine("TALVO_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return GeraCustoTituloPagar(c, a); });
  db::RegisterRoutine("TALVO_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return IncluirCustoTituloPagar(c, a); });
  db::RegisterRoutine("TALVO_FIN.PROCURA_CONTA_EMPENHO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        a.resize(3);
                        return c.QueryValue(kSqlProcuraContaEmpenho,
                                            {{"empenho", a[0]}, {"empresa", a[1]}, {"objeto", a[2]}});
                      });
}

}  // namespace database::packages
