// TALVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(sequencial_nota): the generated tax lines
// (ORIGEM 'A') of a purchase invoice, summed from its items: one line per tax, nature of operation
// (the item's CFOP) and kind of taxation.
//
// - ICMS (1): the item's kind when it has one, else 1 "Tributado" when it carries ICMS, else 3
//   "Outras". A taxed line takes the items' ICMS bases and values; an exempt or other line takes
//   the items' values as its base and no tax.
// - IPI (2), PIS (3), COFINS (4) and ISS (11): items with a base or a value of that tax, taxed (1).
// - ICMS substitution (5, kind 5): items with an ST base or value.
// The rate is the items' when they share one, else the value over the base (four places). The
// invoice's earlier generated lines (ORIGEM 'A' or null) are replaced; lines typed by hand ('M') stay.
// Nothing is committed here: the caller's block commits.
#include <string>
#include <vector>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

struct Imposto {
  int codigo;
  const char* tipo;     // the kind of taxation of an item
  const char* base;     // the item's part of the line's base
  const char* aliquota; // the item's rate
  const char* valor;    // the item's tax
  const char* filtro;   // which items give a line of this tax
};

// I is the item; every figure read as 0 when empty.
const Imposto kImpostos[] = {
    {1, "NVL(I.CODIGO_TIPO_TRIBUTACAO, CASE WHEN NVL(I.VALOR_ICMS_NFE, 0) <> 0 THEN 1 ELSE 3 END)",
     "CASE WHEN NVL(I.CODIGO_TIPO_TRIBUTACAO, CASE WHEN NVL(I.VALOR_ICMS_NFE, 0) <> 0 THEN 1 ELSE 3 END) = 1"
     " THEN NVL(I.BASE_CALCULO_ICMS, 0) ELSE NVL(I.VALOR_TOTAL, NVL(I.VALOR_MERCADORIA, 0)) END",
     "CASE WHEN NVL(I.CODIGO_TIPO_TRIBUTACAO, CASE WHEN NVL(I.VALOR_ICMS_NFE, 0) <> 0 THEN 1 ELSE 3 END) = 1"
     " THEN NVL(I.ICMS, 0) ELSE 0 END",
     "CASE WHEN NVL(I.CODIGO_TIPO_TRIBUTACAO, CASE WHEN NVL(I.VALOR_ICMS_NFE, 0) <> 0 THEN 1 ELSE 3 END) = 1"
     " THEN NVL(I.VALOR_ICMS_NFE, 0) ELSE 0 END",
     "1 = 1"},
    {2, "1", "NVL(I.BASE_CALCULO_IPI, 0)", "NVL(I.IPI, 0)", "NVL(I.VALOR_IPI, 0)",
     "(NVL(I.BASE_CALCULO_IPI, 0) <> 0 OR NVL(I.VALOR_IPI, 0) <> 0)"},
    {3, "1", "NVL(I.BASE_CALCULO_PIS, 0)", "NVL(I.ALIQUOTA_PERCENTUAL_PIS, 0)", "NVL(I.VALOR_PIS_NFE, 0)",
     "(NVL(I.BASE_CALCULO_PIS, 0) <> 0 OR NVL(I.VALOR_PIS_NFE, 0) <> 0)"},
    {4, "1", "NVL(I.BASE_CALCULO_COFINS, 0)", "NVL(I.ALIQUOTA_PERCENTUAL_COFINS, 0)", "NVL(I.VALOR_COFINS_NFE, 0)",
     "(NVL(I.BASE_CALCULO_COFINS, 0) <> 0 OR NVL(I.VALOR_COFINS_NFE, 0) <> 0)"},
    {11, "1", "NVL(I.BASE_CALCULO_ISS, 0)", "NVL(I.ALIQUOTA_ISS, 0)", "NVL(I.VALOR_ISS, 0)",
     "(NVL(I.BASE_CALCULO_ISS, 0) <> 0 OR NVL(I.VALOR_ISS, 0) <> 0)"},
    {5, "5", "NVL(I.BASE_CALCULO_ICMS_ST, 0)", "NVL(I.ALIQUOTA_ICMS_ST, 0)", "NVL(I.VALOR_ICMS_ST, 0)",
     "(NVL(I.BASE_CALCULO_ICMS_ST, 0) <> 0 OR NVL(I.VALOR_ICMS_ST, 0) <> 0)"},
};

std::string SqlLinhas(const Imposto& t) {
  const std::string tipo = t.tipo;
  return "SELECT G.CFOP, G.TIPO, ROUND(SUM(G.BASE), 2), MIN(G.ALIQUOTA), MAX(G.ALIQUOTA), ROUND(SUM(G.VALOR), 2),"
         "       MIN(G.REDUCAO), MAX(G.REDUCAO)"
         "  FROM (SELECT TRIM(I.CODIGO_NATUREZA_OPERACAO) CFOP, " + tipo + " TIPO, " + t.base + " BASE, " +
         t.aliquota + " ALIQUOTA, " + t.valor + " VALOR, NVL(I.REDUCAO_ICMS, 0) REDUCAO"
         "          FROM TALVO_MAT.ITEM_ENTRADA I"
         "         WHERE I.SEQUENCIAL_NOTA_ENTRADA = :nota AND " + t.filtro + ") G"
         " GROUP BY G.CFOP, G.TIPO ORDER BY G.CFOP, G.TIPO";
}

db::Value GeraTributacaoItem(db::Connection& c, std::vector<db::Value>& a) {
  const db::Value nota = a.empty() ? db::Value() : a[0];
  if (nota.IsNull()) return db::Value();
  db::Params chave{{"nota", nota}};
  c.Execute("DELETE FROM TALVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :nota"
            " AND (ORIGEM = 'A' OR ORIGEM IS NULL)",
            chave);
  struct Linha {
    int imposto;
    db::Value cfop, tipo, base, aliquota, valor, reducao;
  };
  std::vector<Linha> linhas;
  for (const Imposto& t : kImpostos) {
    auto st = c.Prepare(SqlLinhas(t));
    st.BindAll({{"nota", nota}});
    while (st.Step()) {
      const double base = st.Column(2).IsNull() ? 0 : st.Column(2).AsFloat();
      const double valor = st.Column(5).IsNull() ? 0 : st.Column(5).AsFloat();
      db::Value aliquota = st.Column(3);
      // Items of different rates: the line's rate is what its tax is of its base.
      if (aliquota.AsFloat() != st.Column(4).AsFloat())
        aliquota = base != 0 ? c.QueryValue("SELECT ROUND(:v * 100 / :b, 4) FROM DUAL", {{"v", st.Column(5)}, {"b", st.Column(2)}})
                             : db::Value(0);
      const db::Value reducao = t.codigo == 1 && st.Column(6).AsFloat() == st.Column(7).AsFloat() ? st.Column(6)
                                                                                                  : db::Value(0);
      linhas.push_back({t.codigo, st.Column(0), st.Column(1), db::Value(base), aliquota, db::Value(valor), reducao});
    }
  }
  for (const Linha& l : linhas) {
    db::Params p{{"nota", nota},        {"imposto", l.imposto}, {"cfop", l.cfop},   {"tipo", l.tipo},
                 {"base", l.base},      {"aliquota", l.aliquota}, {"valor", l.valor}, {"reducao", l.reducao}};
    c.Execute("INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
              " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA,"
              " IMPOSTO_CREDITADO, IMPOSTO_CALCULADO, REDUCAO_BASE_ICMS, ORIGEM)"
              " VALUES (TALVO_MAT.SQ_TRIBUTACAO_ENTRADA.NEXTVAL, :nota, :imposto, :tipo, :cfop, :base, :aliquota,"
              " :valor, :valor, :reducao, 'A')",
              p);
  }
  return db::Value();
}

}  // namespace

void RegisterPkgTributacaoEntrada() {
  db::RegisterRoutine("TALVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM", db::RoutineKind::Procedure,
                      GeraTributacaoItem);
}

}  // namespace database::packages
