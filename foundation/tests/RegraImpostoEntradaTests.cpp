// The automatic entry-tax rules: the switch and its start date, and the three searches, each
// walked level by level (the best rule removed, the next level answers) down to "no rule".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/U_RegraImpostoEntrada.h"
#include "foundation/tests/TestSession.h"
#include "platform/db/DbError.h"
#include "platform/db/DelphiDate.h"

namespace {

const double kEntrada = db::EncodeDate(2026, 11, 20) + 15.5 / 24;  // 15:30 on the entry day

class RegraImpostoEntrada : public BaseDadosTeste {
protected:
  db::Database& Base() { return module.Database1; }
  static db::Value Nulo(int v) { return v < 0 ? db::Value() : db::Value(v); }
  double Id(const TRetornaRegra& r) { return r.empty() ? -1 : r[0].AsFloat(); }

  // natureza/enquadramento/classificacao: -1 null.
  void Icms(int id, int natureza, int enquadramento, int classificacao, const char* origem = "MS", int categoria = 7) {
    Sql("INSERT INTO TALVO_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA,"
        " UF_ORIGEM, UF_DESTINO, NATUREZA_ESTABELECIMENTO, ENQUADRAMENTO_ESTABELECIMENTO, ID_CLASSIFICACAO_FISCAL,"
        " CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA)"
        " VALUES (:id, :cat, :o, 'MS', :n, :e, :c, '1102', '000', 12)",
        {{"id", id}, {"cat", categoria}, {"o", origem}, {"n", Nulo(natureza)}, {"e", Nulo(enquadramento)},
         {"c", Nulo(classificacao)}});
  }
  TRetornaRegra BuscaIcms(double data = kEntrada) { return RetornaRegraICMS(Base(), 7, "MS", "MS", 2, 1, 50, data); }
  void Ipi(int id, int classificacao, int entidade, int categoria = 7) {
    Sql("INSERT INTO TALVO_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA,"
        " ID_CLASSIFICACAO_FISCAL, ID_ENTIDADE, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, DEBITA_IPI)"
        " VALUES (:id, :cat, :c, :e, '49', 5, 1)",
        {{"id", id}, {"cat", categoria}, {"c", Nulo(classificacao)}, {"e", Nulo(entidade)}});
  }
  void PisCofins(int id, int classificacao, int enquadramento, int entidade) {
    Sql("INSERT INTO TALVO_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS,"
        " SEQUENCIAL_CATEGORIA_ENTRADA, ID_CLASSIFICACAO_FISCAL, ENQUADRAMENTO_ESTABELECIMENTO, ID_ENTIDADE,"
        " CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS, CREDITA_COFINS)"
        " VALUES (:id, 7, :c, :q, :e, '50', 1.65, 7.6, 1)",
        {{"id", id}, {"c", Nulo(classificacao)}, {"q", Nulo(enquadramento)}, {"e", Nulo(entidade)}});
  }
  // Answers of the search while the best rule is removed after each answer, ending with 0.
  template <class Busca>
  std::vector<double> Niveis(const char* tabela, const char* chave, Busca busca) {
    std::vector<double> ids;
    for (int volta = 0; volta < 12; ++volta) {
      const double id = Id(busca());
      ids.push_back(id);
      if (id <= 0) break;
      Sql(std::string("DELETE FROM ") + tabela + " WHERE " + chave + " = :id", {{"id", id}});
    }
    return ids;
  }
};

TEST_F(RegraImpostoEntrada, TheSwitchIsTheConfiguredStartDate) {
  EXPECT_FALSE(ImpostoEntradaAutomatico(Base()));  // no configuration row
  EXPECT_TRUE(InicioImpostoEntradaAutomatico(Base()).IsNull());
  Sql("INSERT INTO TALVO.CONFIG_TALVO (CODIGO_PAIS_EMPRESA) VALUES (1058)");
  EXPECT_FALSE(ImpostoEntradaAutomatico(Base()));
  EXPECT_TRUE(InicioImpostoEntradaAutomatico(Base()).IsNull());
  Sql("UPDATE TALVO.CONFIG_TALVO SET INICIO_IMPOSTO_ENTRADA_AUTO = :d",
      {db::Param{"d", db::Value(db::EncodeDate(2026, 12, 1)), true}});
  EXPECT_TRUE(ImpostoEntradaAutomatico(Base()));
  EXPECT_EQ(InicioImpostoEntradaAutomatico(Base()).AsFloat(), db::EncodeDate(2026, 12, 1));
}

// Nature 2, framing 1, classification 50 asked; one rule per level, "not informed" written as
// null in one pass and as 0 in the other; rules of another origin, category or nature never answer.
TEST_F(RegraImpostoEntrada, IcmsTakesTheMostSpecificOfEightLevels) {
  for (const int nenhum : {-1, 0}) {
    SCOPED_TRACE(nenhum < 0 ? "not informed as null" : "not informed as 0");
    Sql("DELETE FROM TALVO_FIS.PARAMETRO_IMP_ENT_ICMS");
    const int n = nenhum;
    Icms(90, 2, 1, 50, "SP");         // another origin
    Icms(91, 2, 1, 50, "MS", 8);      // another category
    Icms(92, 3, n, n);                // another nature
    Icms(93, n, 2, n);                // another framing
    Icms(94, n, n, 51);               // another classification
    Icms(8, n, n, n);
    Icms(7, n, 1, n);
    Icms(6, n, n, 50);
    Icms(5, 2, n, n);
    Icms(4, n, 1, 50);
    Icms(3, 2, n, 50);
    Icms(2, 2, 1, n);
    Icms(1, 2, 1, 50);
    EXPECT_EQ(Niveis("TALVO_FIS.PARAMETRO_IMP_ENT_ICMS", "ID_PARAMETRO_IMP_ENT_ICMS", [&] { return BuscaIcms(); }),
              (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 0}));
  }
}

TEST_F(RegraImpostoEntrada, ARuleIsInForceOnBothEndsOfItsWindowToTheDay) {
  const double dia = db::EncodeDate(2026, 11, 20);
  const struct {
    const char* caso;
    db::Value inicial, final_;
    bool vale;
  } casos[] = {
      {"no window", {}, {}, true},
      {"ends on the entry day, at midnight", {}, db::Value(dia), true},
      {"ends the day before, late in the evening", {}, db::Value(dia - 1 + 23.9 / 24), false},
      {"starts on the entry day, later than the entry's time", db::Value(dia + 18.0 / 24), {}, true},
      {"starts the next day", db::Value(dia + 1), {}, false},
      {"a window of the entry day only", db::Value(dia + 20.0 / 24), db::Value(dia + 1.0 / 24), true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Sql("DELETE FROM TALVO_FIS.PARAMETRO_IMP_ENT_ICMS");
    Icms(1, 2, 1, 50);
    Sql("UPDATE TALVO_FIS.PARAMETRO_IMP_ENT_ICMS SET DATA_INICIAL = :i, DATA_FINAL = :f",
        {db::Param{"i", c.inicial, true}, db::Param{"f", c.final_, true}});
    EXPECT_EQ(Id(BuscaIcms()), c.vale ? 1 : 0);
  }
}

// The columns by position, as the screens read them; nothing found is the single 0.
TEST_F(RegraImpostoEntrada, AFoundRuleGivesItsColumnsInOrderAndNoneTheSingleZero) {
  for (auto r : {BuscaIcms(), RetornaRegraIPI(Base(), 7, 50, 13, kEntrada),
                 RetornaRegraPisCofins(Base(), 7, 50, 1, 13, kEntrada)}) {
    ASSERT_EQ(r.size(), 1u);  // an empty rule table
    EXPECT_EQ(r[0].AsInteger(), 0);
  }
  Icms(1, 2, 1, 50);
  Sql("UPDATE TALVO_FIS.PARAMETRO_IMP_ENT_ICMS SET ALIQUOTA_REDUCAO = 33.33, ALIQUOTA_ICMS_INTERNO = 17,"
      " CREDITA_ICMS = 1, FORMATO_ICMS_ST_RETIDO = 2");
  Ipi(2, 50, 13);
  PisCofins(3, 50, 1, 13);
  Sql("UPDATE TALVO_FIS.PARAMETRO_IMP_ENT_PISCOFINS SET CODIGO_BASE_CREDITO = '01', CODIGO_TIPO_CREDITO = '02'");
  const TRetornaRegra icms = BuscaIcms();
  ASSERT_EQ(icms.size(), 28u);
  EXPECT_EQ(icms[1].AsInteger(), 7);
  EXPECT_EQ(icms[2].AsString(), "MS");
  EXPECT_EQ(icms[4].AsInteger(), 2);
  EXPECT_TRUE(icms[6].IsNull());  // no window: null stays null
  EXPECT_EQ(icms[8].AsString(), "1102");
  EXPECT_EQ(icms[9].AsString(), "000");
  EXPECT_EQ(icms[10].AsFloat(), 12);
  EXPECT_EQ(icms[11].AsFloat(), 33.33);
  EXPECT_EQ(icms[20].AsInteger(), 50);
  EXPECT_EQ(icms[22].AsInteger(), 1);
  EXPECT_EQ(icms[25].AsInteger(), 2);
  EXPECT_EQ(icms[27].AsFloat(), 17);
  const TRetornaRegra ipi = RetornaRegraIPI(Base(), 7, 50, 13, kEntrada);
  ASSERT_EQ(ipi.size(), 14u);
  EXPECT_EQ(ipi[0].AsInteger(), 2);
  EXPECT_EQ(ipi[2].AsInteger(), 13);
  EXPECT_EQ(ipi[5].AsString(), "49");
  EXPECT_EQ(ipi[6].AsFloat(), 5);
  EXPECT_EQ(ipi[11].AsInteger(), 50);
  EXPECT_EQ(ipi[13].AsInteger(), 1);
  const TRetornaRegra pis = RetornaRegraPisCofins(Base(), 7, 50, 1, 13, kEntrada);
  ASSERT_EQ(pis.size(), 19u);
  EXPECT_EQ(pis[0].AsInteger(), 3);
  EXPECT_EQ(pis[2].AsInteger(), 1);
  EXPECT_EQ(pis[3].AsInteger(), 13);
  EXPECT_EQ(pis[6].AsString(), "01");
  EXPECT_EQ(pis[7].AsString(), "02");
  EXPECT_EQ(pis[8].AsString(), "50");
  EXPECT_EQ(pis[9].AsFloat(), 1.65);
  EXPECT_EQ(pis[10].AsFloat(), 7.6);
  EXPECT_EQ(pis[16].AsInteger(), 50);
  EXPECT_EQ(pis[18].AsInteger(), 1);
}

// Supplier 13, classification 50: the supplier's own rule first, then a rule of the
// classification written for another supplier, then one without classification.
TEST_F(RegraImpostoEntrada, IpiFallsBackToAnotherSuppliersRuleOfTheClassification) {
  Ipi(90, 50, 13, 8);  // another category
  Ipi(91, 51, 13);     // another classification
  Ipi(3, -1, 14);
  Ipi(2, 50, 14);
  Ipi(1, 50, 13);
  EXPECT_EQ(Niveis("TALVO_FIS.PARAMETRO_IMP_ENT_IPI", "ID_PARAMETRO_IMP_ENT_IPI",
                   [&] { return RetornaRegraIPI(Base(), 7, 50, 13, kEntrada); }),
            (std::vector<double>{1, 2, 3, 0}));
}

TEST_F(RegraImpostoEntrada, PisCofinsTakesTheMostSpecificOfFiveLevels) {
  PisCofins(91, 51, 1, 13);  // another classification
  PisCofins(92, 50, 2, -1);  // another framing, no supplier: only level 4 takes it
  PisCofins(5, -1, 3, 14);
  PisCofins(3, 50, 0, 13);
  PisCofins(2, 50, 1, 0);
  PisCofins(1, 50, 1, 13);
  EXPECT_EQ(Niveis("TALVO_FIS.PARAMETRO_IMP_ENT_PISCOFINS", "ID_PARAMETRO_IMP_ENT_PISCOFINS",
                   [&] { return RetornaRegraPisCofins(Base(), 7, 50, 1, 13, kEntrada); }),
            (std::vector<double>{1, 2, 3, 92, 5, 0}));
}

// Supplier 0 and framing 0 asked: rules without them, null or 0, are the level-1 rules.
TEST_F(RegraImpostoEntrada, PisCofinsWithoutSupplierFindsTheRulesWrittenWithoutOne) {
  PisCofins(4, 50, 1, 13);
  PisCofins(1, 50, -1, -1);
  PisCofins(2, 50, 0, 0);
  const auto ids = Niveis("TALVO_FIS.PARAMETRO_IMP_ENT_PISCOFINS", "ID_PARAMETRO_IMP_ENT_PISCOFINS",
                          [&] { return RetornaRegraPisCofins(Base(), 7, 50, 0, 0, kEntrada); });
  ASSERT_EQ(ids.size(), 4u);
  const std::vector<double> sem{1, 2};  // the same level: either first
  EXPECT_TRUE(std::is_permutation(ids.begin(), ids.begin() + 2, sem.begin()));
  EXPECT_EQ(ids[2], 4);  // the supplier's rule only at level 4
  EXPECT_EQ(ids[3], 0);
}

// Each search is one statement; a failing one reaches the caller instead of passing for "no rule".
TEST_F(RegraImpostoEntrada, ASearchIsOneStatementAndItsFailureIsNotAMissingRule) {
  Icms(1, 2, 1, 50);
  sent.clear();
  BuscaIcms();
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                          [](const std::string& s) { return s.find("PARAMETRO_IMP_ENT_ICMS") != std::string::npos; }),
            1);
  Sql("DROP TABLE TALVO_FIS.PARAMETRO_IMP_ENT_ICMS");
  EXPECT_THROW(BuscaIcms(), db::DbError);
  Sql("DROP TABLE TALVO_FIS.PARAMETRO_IMP_ENT_PISCOFINS");
  EXPECT_THROW(RetornaRegraPisCofins(Base(), 7, 50, 1, 13, kEntrada), db::DbError);
}

}  // namespace
