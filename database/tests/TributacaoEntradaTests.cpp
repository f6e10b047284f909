// The generated tax lines of a purchase invoice (GERA_TRIBUTACAO_ITEM): summed from its items per
// tax, nature and kind of taxation; the earlier generated lines replaced, lines typed by hand kept.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Params.h"
#include "platform/db/Value.h"

namespace {

struct Item {
  int seq;
  const char* cfop;
  double valor, baseIcms, aliquotaIcms, icms;
  db::Value tipo;  // CODIGO_TIPO_TRIBUTACAO
  double baseIpi = 0, ipi = 0, valorIpi = 0;
  double baseSt = 0, aliquotaSt = 0, valorSt = 0;
};

void Insere(db::Connection& c, int nota, const Item& i) {
  c.ExecuteWith("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
                " CODIGO_NATUREZA_OPERACAO, VALOR_TOTAL, VALOR_MERCADORIA, BASE_CALCULO_ICMS, ICMS, VALOR_ICMS_NFE,"
                " CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO_IPI, IPI, VALOR_IPI, BASE_CALCULO_ICMS_ST, ALIQUOTA_ICMS_ST,"
                " VALOR_ICMS_ST)"
                " VALUES (:s, :n, :cfop, :v, :v, :bi, :ai, :i, :t, :bp, :ap, :p, :bs, :ast, :st)",
                {{"s", i.seq},        {"n", nota},         {"cfop", i.cfop},      {"v", i.valor},
                 {"bi", i.baseIcms},  {"ai", i.aliquotaIcms}, {"i", i.icms},     {"t", i.tipo},
                 {"bp", i.baseIpi},   {"ap", i.ipi},       {"p", i.valorIpi},    {"bs", i.baseSt},
                 {"ast", i.aliquotaSt}, {"st", i.valorSt}});
}

// The invoice's lines as "tax/nature/kind base rate value origin", in that order.
std::string Linhas(db::Connection& c, int nota) {
  auto st = c.Prepare(
      "SELECT CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA,"
      " IMPOSTO_CREDITADO, NVL(ORIGEM, '-') FROM TALVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n"
      " ORDER BY CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_TRIBUTACAO, ORIGEM");
  st.BindAll({{"n", nota}});
  std::string texto;
  while (st.Step()) {
    char linha[160];
    std::snprintf(linha, sizeof linha, "%lld/%s/%lld %.2f %.4f %.2f %s\n", static_cast<long long>(st.Column(0).AsInteger()),
                  st.Column(1).AsString().c_str(), static_cast<long long>(st.Column(2).AsInteger()),
                  st.Column(3).AsFloat(), st.Column(4).AsFloat(), st.Column(5).AsFloat(), st.Column(6).AsString().c_str());
    texto += linha;
  }
  return texto;
}

void Gera(db::Connection& c, const db::Value& nota) {
  db::Params p{{"s", nota}};
  c.Execute("BEGIN TALVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(:s); COMMIT; END;", p);
}

TEST(TributacaoEntrada, LinesPerTaxNatureAndKindFromTheItems) {
  auto c = database::NewTestDatabase();
  c->Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (60, 1), (61, 1)");
  // Two taxed items of 1102 at 12 % and 7 %, one with IPI and ST; an exempt one of 1102; one of
  // 1556 without ICMS and without a kind (other).
  Insere(*c, 60, {1, "1102", 1000.00, 1000.00, 12, 120.00, db::Value(1), 1000.00, 5, 50.00, 1200.00, 17, 84.00});
  Insere(*c, 60, {2, "1102", 333.33, 333.33, 7, 23.33, db::Value(1)});
  Insere(*c, 60, {3, "1102", 250.10, 0, 0, 0, db::Value(2)});
  Insere(*c, 60, {4, "1556", 80.05, 0, 0, 0, db::Value()});
  Insere(*c, 61, {9, "1102", 10, 10, 12, 1.20, db::Value(1)});
  // A line typed by hand and an earlier generated one (with and without origin) of invoice 60.
  c->Execute("INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
             " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA,"
             " IMPOSTO_CREDITADO, ORIGEM) VALUES (901, 60, 1, 3, '1102', 45.50, 0, 0, 'M'),"
             " (902, 60, 1, 1, '1102', 9999, 12, 1199.88, 'A'), (903, 60, 2, 1, '1102', 1, 1, 0.01, NULL)");
  Gera(*c, db::Value(60));
  EXPECT_EQ(Linhas(*c, 60),
            "1/1102/1 1333.33 10.7498 143.33 A\n"  // 143.33 over 1333.33: the items' rates differ
            "1/1102/2 250.10 0.0000 0.00 A\n"
            "1/1102/3 45.50 0.0000 0.00 M\n"
            "1/1556/3 80.05 0.0000 0.00 A\n"
            "2/1102/1 1000.00 5.0000 50.00 A\n"
            "5/1102/5 1200.00 17.0000 84.00 A\n");
  // Again: the same lines, not doubled; the other invoice untouched until it is generated.
  Gera(*c, db::Value(60));
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 60").AsInteger(), 6);
  EXPECT_EQ(Linhas(*c, 61), "");
  // Every item gone: only the hand line is left.
  c->Execute("DELETE FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 60");
  Gera(*c, db::Value(60));
  EXPECT_EQ(Linhas(*c, 60), "1/1102/3 45.50 0.0000 0.00 M\n");
  // No invoice: nothing happens.
  EXPECT_NO_THROW(Gera(*c, db::Value()));
}

// PIS, COFINS and ISS lines each take their own tax's bases, rates and values: a goods item with
// PIS and COFINS, a service item with the three, and a goods item with COFINS only.
TEST(TributacaoEntrada, PisCofinsAndIssLinesTakeTheirOwnTaxsFigures) {
  auto c = database::NewTestDatabase();
  c->Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (70, 1)");
  c->Execute("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
             " CODIGO_NATUREZA_OPERACAO, VALOR_TOTAL, VALOR_MERCADORIA, BASE_CALCULO_PIS, ALIQUOTA_PERCENTUAL_PIS,"
             " VALOR_PIS_NFE, BASE_CALCULO_COFINS, ALIQUOTA_PERCENTUAL_COFINS, VALOR_COFINS_NFE, BASE_CALCULO_ISS,"
             " ALIQUOTA_ISS, VALOR_ISS) VALUES"
             " (1, 70, '1102', 1000, 1000, 1000, 1.65, 16.50, 1000, 7.6, 76.00, NULL, NULL, NULL),"
             " (2, 70, '1933', 500, 500, 500, 0.65, 3.25, 500, 3, 15.00, 500, 5, 25.00),"
             " (3, 70, '1102', 200, 200, NULL, NULL, NULL, 200, 3, 6.00, NULL, NULL, NULL)");
  Gera(*c, db::Value(70));
  EXPECT_EQ(Linhas(*c, 70),
            "1/1102/3 1200.00 0.0000 0.00 A\n"
            "1/1933/3 500.00 0.0000 0.00 A\n"
            "3/1102/1 1000.00 1.6500 16.50 A\n"
            "3/1933/1 500.00 0.6500 3.25 A\n"
            "4/1102/1 1200.00 6.8333 82.00 A\n"  // 82,00 over 1 200,00: the rates differ
            "4/1933/1 500.00 3.0000 15.00 A\n"
            "11/1933/1 500.00 5.0000 25.00 A\n");
}

}  // namespace
