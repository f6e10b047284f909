// The purchase invoices' tables that do more than hold rows: the key the database gives the
// compensation rows, and the views the fiscal books and the tax tab read, on both back-ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <vector>
#include <string>

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Params.h"
#include "platform/db/Value.h"

namespace {

void Nota(db::Connection& c, int sequencial, const char* data = "2026-03-10") {
  c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DATA_ENTRADA)"
                " VALUES (:s, 1, TO_DATE(:d, 'YYYY-MM-DD'))",
                {{"s", sequencial}, {"d", data}});
}

// The rows of a query, each column by its name.
std::vector<std::map<std::string, db::Value>> Linhas(db::Connection& c, const std::string& sql, const db::Params& p = {}) {
  auto st = c.Prepare(sql);
  st.BindAll(p);
  std::vector<std::map<std::string, db::Value>> linhas;
  while (st.Step()) {
    std::map<std::string, db::Value> l;
    for (int i = 0; i < st.ColumnCount(); ++i) l[st.ColumnName(i)] = st.Column(i);
    linhas.push_back(std::move(l));
  }
  return linhas;
}

// An amount as the books print it, with two decimals.
std::string Dinheiro(const db::Value& v) {
  char texto[32];
  std::snprintf(texto, sizeof texto, "%.2f", v.AsFloat());
  return texto;
}

}  // namespace

// Rows inserted without a key, one by one or many in one statement, each get their own number;
// a key given is kept, and the numbers are never given twice.
TEST(NotaEntradaTabelas, CompensationRowsGetTheirKeyFromTheDatabase) {
  auto c = database::NewTestDatabase();
  Nota(*c, 10);
  Nota(*c, 11);
  c->Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA_COMPENSACAO (ID_NOTA_ENTRADA_COMPENSACAO, SEQUENCIAL_NOTA_ENTRADA,"
             " SEQUENCIAL_TITULO_RECEBER) VALUES (NULL, 10, 501)");
  c->Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA_COMPENSACAO (ID_NOTA_ENTRADA_COMPENSACAO, SEQUENCIAL_NOTA_ENTRADA,"
             " SEQUENCIAL_TITULO_RECEBER) VALUES (9000, 10, 502)");
  c->Execute("DELETE FROM TALVO.CLAUSULA_IN WHERE CHAVE = 3");
  for (int titulo : {601, 602, 603})
    c->ExecuteWith("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (3, :n)", {{"n", titulo}});
  c->Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA_COMPENSACAO (ID_NOTA_ENTRADA_COMPENSACAO, SEQUENCIAL_NOTA_ENTRADA,"
             " SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_TITULO_PAGAR)"
             " SELECT NULL, 11, CI.NUMERO, NULL FROM TALVO.CLAUSULA_IN CI WHERE CI.CHAVE = 3");

  const auto linhas = Linhas(*c, "SELECT ID_NOTA_ENTRADA_COMPENSACAO, SEQUENCIAL_TITULO_RECEBER"
                                 " FROM TALVO_MAT.NOTA_ENTRADA_COMPENSACAO ORDER BY SEQUENCIAL_TITULO_RECEBER");
  std::set<int64_t> chaves;
  for (const auto& l : linhas) {
    ASSERT_FALSE(l.at("ID_NOTA_ENTRADA_COMPENSACAO").IsNull()) << l.at("SEQUENCIAL_TITULO_RECEBER").AsInteger();
    chaves.insert(l.at("ID_NOTA_ENTRADA_COMPENSACAO").AsInteger());
    if (l.at("SEQUENCIAL_TITULO_RECEBER").AsInteger() == 502) {
      EXPECT_EQ(l.at("ID_NOTA_ENTRADA_COMPENSACAO").AsInteger(), 9000);
    }
  }
  EXPECT_EQ(linhas.size(), 5u);
  EXPECT_EQ(chaves.size(), 5u);
  EXPECT_THROW(c->Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA_COMPENSACAO (ID_NOTA_ENTRADA_COMPENSACAO,"
                          " SEQUENCIAL_NOTA_ENTRADA) VALUES (9000, 11)"),
               std::exception);
}

// The part of an item's value outside the tax base is exempt or other by its tax situation.
TEST(NotaEntradaTabelas, IcmsAndIpiViewSplitsTheUntaxedValue) {
  auto c = database::NewTestDatabase();
  Nota(*c, 20);
  struct Caso {
    int item;
    const char* cstIcms;
    const char* cstIpi;
    double total, baseIcms, baseIpi;  // a base below 0: none
    const char* icmsIsentas, *icmsOutras, *ipiIsentas, *ipiOutras;
  };
  const Caso casos[] = {
      {1, "000", "00", 1000, 1000, 1000, "0.00", "0.00", "0.00", "0.00"},
      {2, "020", "49", 1000, 600, 0, "400.00", "0.00", "0.00", "1000.00"},
      {3, "040", "02", 500, -1, -1, "500.00", "0.00", "500.00", "0.00"},
      {4, "190", "03", 300, 100, 300, "0.00", "200.00", "0.00", "0.00"},
      {5, "51", nullptr, 80, -1, -1, "0.00", "80.00", "0.00", "80.00"},
      {6, "041", "54", 90, 120, 90, "0.00", "0.00", "0.00", "0.00"},
  };
  for (const Caso& k : casos)
    c->ExecuteWith("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
                   " CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI, VALOR_TOTAL, BASE_CALCULO_ICMS, BASE_CALCULO_IPI)"
                   " VALUES (:i, 20, :ci, :cp, :t, :bi, :bp)",
                   {{"i", k.item},
                    {"ci", k.cstIcms},
                    {"cp", k.cstIpi ? db::Value(k.cstIpi) : db::Value()},
                    {"t", db::Value(k.total)},
                    {"bi", k.baseIcms < 0 ? db::Value() : db::Value(k.baseIcms)},
                    {"bp", k.baseIpi < 0 ? db::Value() : db::Value(k.baseIpi)}});
  for (const Caso& k : casos) {
    const auto r = Linhas(*c, "SELECT V.VALOR_ICMS_ISENTAS, V.VALOR_ICMS_OUTRAS, V.VALOR_IPI_ISENTAS, V.VALOR_IPI_OUTRAS,"
                          " V.CODIGO_EMPRESA, V.DATA_ENTRADA FROM TALVO_FIS.V_NOTA_ENTRADA_ICMS V WHERE V.ID_ITEM_NOTA = :i",
                          {{"i", k.item}});
    ASSERT_EQ(r.size(), 1u) << k.item;
    EXPECT_EQ(Dinheiro(r[0].at("VALOR_ICMS_ISENTAS")), k.icmsIsentas) << k.item;
    EXPECT_EQ(Dinheiro(r[0].at("VALOR_ICMS_OUTRAS")), k.icmsOutras) << k.item;
    EXPECT_EQ(Dinheiro(r[0].at("VALOR_IPI_ISENTAS")), k.ipiIsentas) << k.item;
    EXPECT_EQ(Dinheiro(r[0].at("VALOR_IPI_OUTRAS")), k.ipiOutras) << k.item;
    EXPECT_EQ(r[0].at("CODIGO_EMPRESA").AsInteger(), 1);
    EXPECT_FALSE(r[0].at("DATA_ENTRADA").IsNull());
  }
}

// The credit goes to the home market, non-taxed or export columns by the credit type's first
// digit; an item without the credit has none anywhere.
TEST(NotaEntradaTabelas, PisCofinsViewSplitsTheCreditByItsType) {
  auto c = database::NewTestDatabase();
  Nota(*c, 30);
  struct Caso {
    int item;
    int credita;
    const char* tipo;
    const char* mi, *nt, *ex;  // PIS values; COFINS follow the same split
  };
  const Caso casos[] = {
      {1, 1, "101", "16.50", "0.00", "0.00"}, {2, 1, "201", "0.00", "16.50", "0.00"},
      {3, 1, "308", "0.00", "0.00", "16.50"}, {4, 1, "401", "16.50", "0.00", "0.00"},
      {5, 1, nullptr, "16.50", "0.00", "0.00"}, {6, 0, "101", "0.00", "0.00", "0.00"},
  };
  for (const Caso& k : casos)
    c->ExecuteWith("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CREDITA_PIS,"
                   " CREDITA_COFINS, CODIGO_TIPO_CREDITO, BASE_CALCULO_PIS, VALOR_PIS, BASE_CALCULO_COFINS, VALOR_COFINS)"
                   " VALUES (:i, 30, :c, :c, :t, 1000, 16.5, 1000, 76)",
                   {{"i", k.item}, {"c", k.credita}, {"t", k.tipo ? db::Value(k.tipo) : db::Value()}});
  for (const Caso& k : casos) {
    const auto r = Linhas(*c, "SELECT * FROM TALVO_FIS.V_NOTA_ENTRADA_PIS_COFINS WHERE ID_ITEM_NOTA = :i", {{"i", k.item}});
    ASSERT_EQ(r.size(), 1u) << k.item;
    EXPECT_EQ(Dinheiro(r[0].at("VALOR_PIS_MI")), k.mi) << k.item;
    EXPECT_EQ(Dinheiro(r[0].at("VALOR_PIS_NT")), k.nt) << k.item;
    EXPECT_EQ(Dinheiro(r[0].at("VALOR_PIS_EX")), k.ex) << k.item;
    const auto cofins = [](const char* pis) { return std::string(pis) == "16.50" ? "76.00" : "0.00"; };
    EXPECT_EQ(Dinheiro(r[0].at("VALOR_COFINS_MI")), cofins(k.mi)) << k.item;
    EXPECT_EQ(Dinheiro(r[0].at("VALOR_COFINS_NT")), cofins(k.nt)) << k.item;
    EXPECT_EQ(Dinheiro(r[0].at("VALOR_COFINS_EX")), cofins(k.ex)) << k.item;
    const auto base = [](const char* pis) { return std::string(pis) == "16.50" ? "1000.00" : "0.00"; };
    EXPECT_EQ(Dinheiro(r[0].at("BASE_PIS_MI")), base(k.mi)) << k.item;
    EXPECT_EQ(Dinheiro(r[0].at("BASE_COFINS_EX")), base(k.ex)) << k.item;
  }
}

// The tax tab reads every column of the tax line with the names of its nature and kind.
TEST(NotaEntradaTabelas, TaxLinesViewNamesNatureAndKind) {
  auto c = database::NewTestDatabase();
  Nota(*c, 40);
  c->Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) VALUES ('1.102', 'Compra para comercialização')");
  struct Caso {
    int tipo;
    const char* texto;
  };
  const Caso casos[] = {{1, "Tributado"}, {2, "Isentas"}, {3, "Outras"}, {4, "Diferença"}, {5, "Substituição Tributária"}};
  for (const Caso& k : casos)
    c->ExecuteWith("INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
                   " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ORIGEM,"
                   " ALIQUOTA_ICMS_CORRESP) VALUES (TALVO_MAT.SQ_TRIBUTACAO_ENTRADA.NEXTVAL, 40, 1, :t, :n, 100, 'M', 12)",
                   {{"t", k.tipo}, {"n", k.tipo == 5 ? "9.999" : "1.102"}});
  for (const Caso& k : casos) {
    const auto r = Linhas(*c, "SELECT TRIBUTACAO, DESCRICAO_NATUREZA_OPERACAO, ORIGEM, ALIQUOTA_ICMS_CORRESP, BASE_CALCULO"
                          " FROM TALVO_MAT.V_TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 40 AND CODIGO_TIPO_TRIBUTACAO = :t",
                          {{"t", k.tipo}});
    ASSERT_EQ(r.size(), 1u) << k.tipo;
    EXPECT_EQ(r[0].at("TRIBUTACAO").AsString(), k.texto);
    if (k.tipo == 5) EXPECT_TRUE(r[0].at("DESCRICAO_NATUREZA_OPERACAO").IsNull());
    else EXPECT_EQ(r[0].at("DESCRICAO_NATUREZA_OPERACAO").AsString(), "Compra para comercialização");
    EXPECT_EQ(r[0].at("ORIGEM").AsString(), "M");
    EXPECT_EQ(r[0].at("ALIQUOTA_ICMS_CORRESP").AsInteger(), 12);
  }
}

// The kind of documents an invoice relates, as its cost lookups filter by it; the tab change's
// generation routines can be called and, until their rules exist, write nothing.
TEST(NotaEntradaTabelas, ReferencedKindAndTheGenerationRoutines) {
  auto c = database::NewTestDatabase();
  for (int n : {50, 51, 52}) Nota(*c, n);
  c->Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO,"
             " NOTA_SAIDA_RELACIONADA, NOTA_ENTRADA_RELACIONADA) VALUES (1, 51, 'S', 900, NULL), (2, 52, 'S', 901, NULL),"
             " (3, 52, 'E', NULL, 50)");
  const struct {
    int nota, tipo;
  } casos[] = {{50, 0}, {51, 2}, {52, 1}, {99, 0}};
  for (const auto& k : casos)
    EXPECT_EQ(c->QueryValue("SELECT TALVO_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA(:s) REFERENCIADA FROM DUAL",
                            {{"s", k.nota}})
                  .AsInteger(),
              k.tipo)
        << k.nota;
  for (const char* bloco : {"BEGIN TALVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(:s); COMMIT; END;",
                            "BEGIN TALVO_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA(:s); COMMIT; END;",
                            "BEGIN TALVO_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_NOTA_FRETE(:s); COMMIT; END;"}) {
    db::Params p{{"s", db::Value(50)}};
    c->Execute(bloco, p);
  }
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.TRIBUTACAO_ENTRADA").AsInteger(), 0);
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA").AsInteger(), 0);
}

// Whether an invoice's items fall in a closed apuration of its company, counted in one row as the
// reopening asks: the period's bounds are inside it, an open period or another company's is not.
TEST(NotaEntradaTabelas, ClosedApurationsCountTheItemsOfTheirPeriod) {
  auto c = database::NewTestDatabase();
  c->Execute("INSERT INTO TALVO_FIS.APURACAO_ICMS (ID_APURACAO_ICMS, CODIGO_EMPRESA, DATA_INICIAL, DATA_FINAL, DATA_FECHAMENTO)"
             " VALUES (1, 1, TO_DATE('2026-03-01', 'YYYY-MM-DD'), TO_DATE('2026-03-31', 'YYYY-MM-DD'), TO_DATE('2026-04-05', 'YYYY-MM-DD')),"
             " (2, 1, TO_DATE('2026-04-01', 'YYYY-MM-DD'), TO_DATE('2026-04-30', 'YYYY-MM-DD'), NULL),"
             " (3, 2, TO_DATE('2026-05-01', 'YYYY-MM-DD'), TO_DATE('2026-05-31', 'YYYY-MM-DD'), TO_DATE('2026-06-05', 'YYYY-MM-DD'))");
  c->Execute("INSERT INTO TALVO_FIS.APURACAO_PIS_COFINS (ID_APURACAO_PIS_COFINS, CODIGO_EMPRESA, DATA_INICIAL, DATA_FINAL,"
             " DATA_FECHAMENTO) VALUES (1, 1, TO_DATE('2026-03-31', 'YYYY-MM-DD'), TO_DATE('2026-04-01', 'YYYY-MM-DD'),"
             " TO_DATE('2026-04-10', 'YYYY-MM-DD'))");
  const struct {
    int nota;
    const char* entrada;
    int icms, pisCofins;
  } casos[] = {
      {60, "2026-03-01", 1, 0}, {61, "2026-03-31", 1, 1}, {62, "2026-04-01", 0, 1},
      {63, "2026-04-15", 0, 0}, {64, "2026-05-10", 0, 0}, {65, "2026-02-28", 0, 0},
  };
  for (const auto& k : casos) {
    Nota(*c, k.nota, k.entrada);
    c->ExecuteWith("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, VALOR_TOTAL)"
                   " VALUES (:i, :n, 10)",
                   {{"i", k.nota * 10}, {"n", k.nota}});
  }
  for (const auto& k : casos) {
    const auto r = Linhas(
        *c,
        "SELECT (SELECT COUNT(*) FROM TALVO_FIS.V_NOTA_ENTRADA_ICMS V"
        " JOIN TALVO_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_ITEM_ENTRADA = V.ID_ITEM_NOTA"
        " JOIN TALVO_FIS.APURACAO_ICMS A ON A.CODIGO_EMPRESA = V.CODIGO_EMPRESA AND A.DATA_FECHAMENTO IS NOT NULL"
        " AND V.DATA_ENTRADA BETWEEN A.DATA_INICIAL AND A.DATA_FINAL"
        " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :n) APURACAO_ICMS_IPI,"
        " (SELECT COUNT(*) FROM TALVO_FIS.V_NOTA_ENTRADA_PIS_COFINS V"
        " JOIN TALVO_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_ITEM_ENTRADA = V.ID_ITEM_NOTA"
        " JOIN TALVO_FIS.APURACAO_PIS_COFINS A ON A.CODIGO_EMPRESA = V.CODIGO_EMPRESA AND A.DATA_FECHAMENTO IS NOT NULL"
        " AND V.DATA_ENTRADA BETWEEN A.DATA_INICIAL AND A.DATA_FINAL"
        " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :n) APURACAO_PIS_COFINS FROM DUAL",
        {{"n", k.nota}});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].at("APURACAO_ICMS_IPI").AsInteger(), k.icms) << k.entrada;
    EXPECT_EQ(r[0].at("APURACAO_PIS_COFINS").AsInteger(), k.pisCofins) << k.entrada;
  }
}

// The titles that cover an invoice: its own count their value and follow it; an attached advance
// counts what is open of it, at most what the invoice lacks; detaching or deleting takes the row away.
TEST(NotaEntradaTabelas, TitlesCoveringAnInvoiceAreWrittenAsTheyAreLinked) {
  auto c = database::NewTestDatabase();
  c->Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, VALOR_TOTAL) VALUES (20, 1, 1000)");
  c->Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, VALOR_TOTAL) VALUES (21, 1, 300)");
  const auto titulo = [&](int chave, double valor, const char* origem, const db::Value& nota) {
    c->ExecuteWith("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR,"
                   " NUMERO_TITULO, VALOR, ORIGEM, SEQUENCIAL_NOTA_ENTRADA) VALUES (:k, 1, 77, 'T' || :k, :v, :o, :n)",
                   {{"k", chave}, {"v", valor}, {"o", origem}, {"n", nota}});
  };
  const auto cobertura = [&] {
    std::string texto;
    for (const auto& l : Linhas(*c, "SELECT SEQUENCIAL_TITULO_PAGAR T, SEQUENCIAL_NOTA_ENTRADA N, VALOR_PAGO V,"
                                    " CODIGO_FORNECEDOR F FROM TALVO_MAT.VENCIMENTOS_NOTA ORDER BY 1, 2"))
      texto += std::to_string(l.at("T").AsInteger()) + ">" + std::to_string(l.at("N").AsInteger()) + ":" +
               Dinheiro(l.at("V")) + "/" + std::to_string(l.at("F").AsInteger()) + " ";
    return texto;
  };
  titulo(1, 600, "M", db::Value(20));      // the invoice's own title
  titulo(2, 500, "A", db::Value());        // an advance, not yet attached
  titulo(3, 80, "M", db::Value());         // a title of no invoice
  EXPECT_EQ(cobertura(), "1>20:600.00/77 ");
  // Attached, the advance covers only the 400 the invoice still lacks; the rest stays open for
  // another invoice, which takes at most what it lacks.
  c->Execute("UPDATE TALVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 20 WHERE SEQUENCIAL_TITULO_PAGAR = 2");
  EXPECT_EQ(cobertura(), "1>20:600.00/77 2>20:400.00/77 ");
  // The own title's value followed; rewriting the same link (as an update object does) adds nothing.
  c->Execute("UPDATE TALVO_FIN.TITULO_PAGAR SET VALOR = 550.25, SEQUENCIAL_NOTA_ENTRADA = 20 WHERE SEQUENCIAL_TITULO_PAGAR = 1");
  c->Execute("UPDATE TALVO_FIN.TITULO_PAGAR SET VALOR = 9999, SEQUENCIAL_NOTA_ENTRADA = 20 WHERE SEQUENCIAL_TITULO_PAGAR = 2");
  EXPECT_EQ(cobertura(), "1>20:550.25/77 2>20:400.00/77 ");
  // Detached: the row goes; deleted: so does the own title's.
  c->Execute("UPDATE TALVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = 2");
  c->Execute("DELETE FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1");
  EXPECT_EQ(cobertura(), "");
  // Moved from one invoice to another, the link moves; a contract title counts as an advance does.
  c->Execute("UPDATE TALVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 20 WHERE SEQUENCIAL_TITULO_PAGAR = 3");
  c->Execute("UPDATE TALVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 21 WHERE SEQUENCIAL_TITULO_PAGAR = 3");
  titulo(4, 1000, "T", db::Value(21));
  EXPECT_EQ(cobertura(), "3>21:80.00/77 4>21:220.00/77 ");
}
