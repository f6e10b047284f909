// The differential rate (DIFAL) of a purchase item: the form by the priority of its candidates, the
// database's single and double base, the ICMS tab's base and value over the ICMS base (a released
// base kept), and the "DIFAL" tab's destination share, origin share and poverty fund, the fund on
// the DIFAL base in both forms.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoDifal.h"
#include "purchases/tests/NotaEntradaFixture.h"

namespace nota_entrada_teste {
namespace {

// Checks the DIFAL functions from the choice of the form to the split between the states and the
// poverty fund. SetUp stores one item of 1000 with two classifications, Regra and direct updates
// add the candidates for the form, and Abre reloads item and invoice before the functions that
// work on open queries. The first two tests call the form and base functions with plain arguments;
// the last two let the tab functions write into the item and read its fields. Item edits stay
// cached, so Abre also undoes whatever a previous step calculated.
class NotaEntradaItemDifal : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    // The automatic entry taxes on since ten days ago.
    Sql("UPDATE TALVO.CONFIG_TALVO SET INICIO_IMPOSTO_ENTRADA_AUTO = :d, ATIVA_NOTA_ENTRADA_UNIFICADA = 1",
        {db::Param{"d", db::Value(hoje - 10), true}});
    // Classification 5 has no rule of its own and 6 has one with form D. Materials 7 and 9 point
    // to them, so the cases choose between the two by the material and classification they pass.
    Sql("INSERT INTO TALVO_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO,"
        " POSSUI_EXCECAO_REGRA_DIFAL, FORMA_CALCULO_DIFAL) VALUES (5, '23040010', 'Farelo de soja', 0, NULL),"
        " (6, '84321000', 'Arados', 1, 'D')");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, NOME, TIPO_MATERIAL, ID_CLASSIFICACAO_FISCAL)"
        " VALUES (7, 'Farelo de soja', 'Farelo de soja', 'M', 5), (9, 'Arado', 'Arado', 'M', 6)");
    Insere({1});
    // VALOR_MERCADORIA and BASE_CALCULO_ICMS start equal; a test that must tell them apart changes
    // one of them before opening the item.
    Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
        " VALOR_MERCADORIA, BASE_CALCULO_ICMS, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ICMS)"
        " VALUES (1, 1, 7, 1000, 1000, '000', '2556', 12)");
    item.SetDatabase(&DataModule_Library->Database1);
    nota.SetDatabase(&DataModule_Library->Database1);
    // Keeps the calculated fields out of the table, which is why they are null again after each
    // reopening.
    item.SetCachedUpdates(true);
    atualiza.ModifySQL.SetText("UPDATE TALVO_MAT.ITEM_ENTRADA SET FORMA_CALCULO_DIFAL = :FORMA_CALCULO_DIFAL"
                               " WHERE SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA");
    item.SetUpdateObject(&atualiza);
  }
  // An entry-tax ICMS rule of SP → MS for category 1 with its DIFAL form.
  void Regra(int id, const char* forma, int natureza = 0, int enquadramento = 0, int classificacao = 0,
             const char* extra = nullptr) {
    // A key of 0 is bound as null, which leaves the rule open for that key; the number of keys
    // filled decides its priority over other matching rules.
    Sql("INSERT INTO TALVO_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA,"
        " UF_ORIGEM, UF_DESTINO, NATUREZA_ESTABELECIMENTO, ENQUADRAMENTO_ESTABELECIMENTO, ID_CLASSIFICACAO_FISCAL,"
        " DIFAL_FORMA_CALCULO) VALUES (:i, 1, 'SP', 'MS', :n, :e, :c, :f)",
        {{"i", id}, {"n", natureza ? db::Value(natureza) : db::Value()},
         {"e", enquadramento ? db::Value(enquadramento) : db::Value()},
         {"c", classificacao ? db::Value(classificacao) : db::Value()}, {"f", forma}});
    // The text goes into the SET clause as it stands, so the caller writes a complete assignment
    // with its quotes. It covers columns that have no parameter of their own.
    if (extra) Sql(std::string("UPDATE TALVO_FIS.PARAMETRO_IMP_ENT_ICMS SET ") + extra +
                   " WHERE ID_PARAMETRO_IMP_ENT_ICMS = " + std::to_string(id));
  }
  std::string Forma(double material = 7, double classificacao = 5, const std::string& cfop = "2556") {
    // Asks for situation 000 from SP to MS, supplier 10 and today's date. Rules must fit these
    // values to count, and the cases below miss one of them at a time.
    return FormaCalculoDifal("000", "SP", "MS", 10, material, 1, 1, 1, classificacao, cfop, hoje);
  }
  // The item opened for editing on an SP → MS invoice, of this fiscal classification (the material's,
  // which its exit copies to the item).
  void Abre(const std::string& classificacao = "5") {
    // The classification is joined to the SQL unquoted, so the text "NULL" stores a real null. It
    // is written to the table because the query is reopened right after and would lose a cached
    // change.
    Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET ID_CLASSIFICACAO_FISCAL = " + classificacao +
        " WHERE SEQUENCIAL_ITEM_ENTRADA = 1");
    item.Close();
    item.SQL().SetText("SELECT IE.* FROM TALVO_MAT.ITEM_ENTRADA IE WHERE SEQUENCIAL_ITEM_ENTRADA = 1");
    item.Open();
    item.Edit();
    nota.Close();
    // The states, nature and framing are constants in the query. The rest comes from the stored
    // invoice, so a change to its SITUACAO is seen only after another Abre.
    nota.SQL().SetText("SELECT NE.*, 'MS' UF_EMPRESA, 'SP' UF_CLIENTE_FORNECEDOR, 1 NATUREZA_ESTABELECIMENTO,"
                       " 1 ENQUADRAMENTO FROM TALVO_MAT.NOTA_ENTRADA NE WHERE NE.SEQUENCIAL_NOTA_ENTRADA = 1");
    nota.Open();
  }
  double F(const char* c) { return item.FieldByName(c).AsFloat(); }
  void Poe(const char* c, double v) { item.FieldByName(c).SetAsFloat(v); }
  std::string T(const char* c) {
    const db::Field& f = item.FieldByName(c);
    return f.IsNull() ? "(nulo)" : f.AsString();
  }

  db::UpdateSQL atualiza;
  db::Query item, nota;
};

// In most cases the losing candidates carry the opposite form to the expected one, so the letter
// returned tells which candidate won.
TEST_F(NotaEntradaItemDifal, TheFormIsTheFirstCandidateByPriority) {
  struct Caso {
    const char* nome;
    // May be empty, for a case that runs on the reset state alone; the loop tests it before the
    // call.
    std::function<void(NotaEntradaItemDifal&)> prepara;
    std::string esperado;
    double material = 7, classificacao = 5;
  } casos[] = {
      {"no rule, no classification rule, a supplier without form: single base", nullptr, "U"},
      {"the supplier's form", [](NotaEntradaItemDifal& t) {
         t.Sql("UPDATE TALVO_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = 'D' WHERE CODIGO_FORNECEDOR = 10");
       }, "D"},
      {"the classification's own rule wins over the supplier", [](NotaEntradaItemDifal& t) {
         t.Sql("UPDATE TALVO_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = 'U' WHERE CODIGO_FORNECEDOR = 10");
       }, "D", 9, 6},
      {"nature and framing (order 1) over nature only (order 4) and the supplier", [](NotaEntradaItemDifal& t) {
         t.Sql("UPDATE TALVO_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = 'U' WHERE CODIGO_FORNECEDOR = 10");
         // The rule with fewer keys is stored first and says U, as does the supplier. Only the
         // second rule says D, so neither insertion order nor the supplier can give the expected
         // result.
         t.Regra(1, "U", 1);
         t.Regra(2, "D", 1, 1);
       }, "D"},
      {"all three keys (order 0) over nature and framing", [](NotaEntradaItemDifal& t) {
         t.Regra(1, "U", 1, 1);
         t.Regra(2, "D", 1, 1, 5);
       }, "D"},
      {"a rule without any key still wins over the classification's rule", [](NotaEntradaItemDifal& t) {
         // Material 9 with classification 6 would give D by its own rule; U shows that a rule
         // without keys still comes before it.
         t.Regra(1, "U");
       }, "U", 9, 6},
      {"a rule's empty form gives an empty form (double base)", [](NotaEntradaItemDifal& t) {
         t.Sql("UPDATE TALVO_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = 'U' WHERE CODIGO_FORNECEDOR = 10");
         // The rule is stored without DIFAL_FORMA_CALCULO. Its null ends the search as an empty
         // form and does not fall through to the supplier's U.
         t.Sql("INSERT INTO TALVO_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA,"
               " UF_ORIGEM, UF_DESTINO) VALUES (1, 1, 'SP', 'MS')");
       }, ""},
      {"a classification argument of 0 matches a rule of any classification", [](NotaEntradaItemDifal& t) {
         // The rule is for classification 6 and the material belongs to 5, yet an argument of 0
         // switches the comparison off. The next case passes 5 with the same rule and gets the
         // default U.
         t.Regra(1, "D", 0, 0, 6);
       }, "D", 7, 0},
      {"a rule of another classification does not match", [](NotaEntradaItemDifal& t) {
         t.Regra(1, "D", 0, 0, 6);
       }, "U"},
      {"a rule of another nature does not match", [](NotaEntradaItemDifal& t) { t.Regra(1, "D", 2); }, "U"},
      {"a rule of another CFOP or situation does not match", [](NotaEntradaItemDifal& t) {
         // Two rules, each wrong in one key: CFOP 2102 against 2556, and situation 020 against
         // 000. Both say D, so either one matching would show.
         t.Regra(1, "D", 0, 0, 0, "CODIGO_NATUREZA_OPERACAO = '2102'");
         t.Regra(2, "D", 0, 0, 0, "CODIGO_SITUACAO_TRIBUTARIA = '020'");
       }, "U"},
      {"a rule whose dates end before the entry does not match", [](NotaEntradaItemDifal& t) {
         t.Regra(1, "D");
         t.Sql("UPDATE TALVO_FIS.PARAMETRO_IMP_ENT_ICMS SET DATA_FINAL = :d", {db::Param{"d", db::Value(t.hoje - 1), true}});
       }, "U"},
      {"rules apply only while the unified entry is on", [](NotaEntradaItemDifal& t) {
         t.Regra(1, "D");
         t.Sql("UPDATE TALVO.CONFIG_TALVO SET ATIVA_NOTA_ENTRADA_UNIFICADA = 0");
       }, "U"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Undoes what the previous case prepared. The rules must go because the cases reuse their ids,
    // and the unified entry is switched on again because a case may turn it off.
    Sql("DELETE FROM TALVO_FIS.PARAMETRO_IMP_ENT_ICMS");
    Sql("UPDATE TALVO_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = NULL");
    Sql("UPDATE TALVO.CONFIG_TALVO SET ATIVA_NOTA_ENTRADA_UNIFICADA = 1");
    if (c.prepara) c.prepara(*this);
    EXPECT_EQ(Forma(c.material, c.classificacao), c.esperado);
  }
}

// The double base takes the origin's tax out and puts the internal rate in: 1000 - 120 = 880, 880
// / 0.82 = 1073.17, and 18 % of that less 120 is 73.17. A released base of 1100 skips the first
// part: 198 - 120 = 78.
TEST_F(NotaEntradaItemDifal, TheDatabaseGivesTheSingleAndTheDoubleBaseInCents) {
  struct Caso {
    const char* nome;
    const char* forma;
    double valor, diferencial, origem, interna;
    int libera;
    double digitada, base, difal;
  } casos[] = {
      {"single base: the value, 6 % of it", "U", 1000, 6, 12, 18, 0, 0, 1000, 60},
      {"double base: (1000 - 120) / 0.82, then 18 % of it less the origin's 120", "D", 1000, 6, 12, 18, 0, 0,
       1073.17, 73.17},
      {"an empty form is a double base", "", 1000, 6, 12, 18, 0, 0, 1073.17, 73.17},
      {"a released base is kept", "U", 1000, 6, 12, 18, 1, 1200, 1200, 72},
      {"a released double base is kept", "D", 1000, 6, 12, 18, 1, 1100, 1100, 78},
      {"cents: 333.33 at 4 %", "U", 333.33, 4, 7, 11, 0, 0, 333.33, 13.33},
      {"an internal rate of 100 has no double base", "D", 1000, 88, 12, 100, 0, 0, 0, -120},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The typed base counts only when the release flag is 1. At an internal rate of 100 the
    // divisor would be 0; the base then becomes 0 and the value is 0 less the origin's 120.
    const BaseValorDifal r =
        CalculaBaseValorDiferencialAliquota(c.forma, c.valor, c.diferencial, c.origem, c.interna, c.libera, c.digitada);
    EXPECT_DOUBLE_EQ(r.base, c.base);
    EXPECT_DOUBLE_EQ(r.valor, c.difal);
  }
  EXPECT_DOUBLE_EQ(DiferencialAliquota(db::Value(12.0), db::Value(18.0)), 6);
  // A null rate counts as 0, so the difference is the other rate whole; the origin rate is the
  // first argument and is subtracted from the second.
  EXPECT_DOUBLE_EQ(DiferencialAliquota(db::Value(), db::Value(4.0)), 4);
}

TEST_F(NotaEntradaItemDifal, TheIcmsTabTakesTheFormBaseAndValueOverTheIcmsBase) {
  Sql("UPDATE TALVO_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = 'D' WHERE CODIGO_FORNECEDOR = 10");
  // The ICMS base is set to 900 while the merchandise value stays 1000, so the results show which
  // of the two was used. It is stored before Abre, which reads it.
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET BASE_CALCULO_ICMS = 900, ALIQUOTA_ICMS_INTERNO = 18,"
      " ALIQUOTA_ESTADO_ORIGEM = 12");
  Abre();
  // Returns true when it has set the rate difference, here 18 - 12 = 6; on a closed invoice it
  // returns false and leaves the field alone.
  ASSERT_TRUE(AtualizaDiferencialAliquota(item, nota));
  EXPECT_DOUBLE_EQ(F("DIFERENCIAL_ALIQUOTA"), 6);
  CalculaDiferencialAliquota(item, nota, 0);
  EXPECT_EQ(T("FORMA_CALCULO_DIFAL"), "D");
  // (900 - 108) / 0.82 = 965.85; 18 % of it less 108.
  EXPECT_DOUBLE_EQ(F("BASE_DIFERENCIAL_ALIQUOTA"), 965.85);
  EXPECT_DOUBLE_EQ(F("VALOR_DIFERENCIAL_ALIQUOTA"), 65.85);
  // A base typed by hand stays; its value follows.
  Poe("LIBERA_BASE_DIF_ALIQUOTA", 1);
  Poe("BASE_DIFERENCIAL_ALIQUOTA", 1000);
  // The base typed is 1000, but the origin's tax still comes from the ICMS base: 180 - 108 = 72.
  CalculaDiferencialAliquota(item, nota, 0);
  EXPECT_DOUBLE_EQ(F("BASE_DIFERENCIAL_ALIQUOTA"), 1000);
  EXPECT_DOUBLE_EQ(F("VALOR_DIFERENCIAL_ALIQUOTA"), 72);
  // A category with occurrence reports keeps the stored form; without merchandise value the base
  // and value stay.
  item.FieldByName("FORMA_CALCULO_DIFAL").SetAsString("U");
  Poe("VALOR_MERCADORIA", 0);
  // The supplier's form is D, so a U that remains shows the stored form was kept. With U the value
  // would be 6 % of 1000, or 60; the 72 below shows it was not calculated again.
  CalculaDiferencialAliquota(item, nota, 1);
  EXPECT_EQ(T("FORMA_CALCULO_DIFAL"), "U");
  EXPECT_DOUBLE_EQ(F("VALOR_DIFERENCIAL_ALIQUOTA"), 72);
  // The complete recomputation waits for the classification; a closed invoice recomputes nothing.
  Poe("VALOR_MERCADORIA", 1000);
  Poe("LIBERA_BASE_DIF_ALIQUOTA", 0);
  Abre("NULL");
  RecalculaDifalItemCompleto(item, nota, 0);
  // Tested for null and not for 0, since a calculation that ran and gave 0 would be a different
  // outcome.
  EXPECT_TRUE(item.FieldByName("VALOR_DIFERENCIAL_ALIQUOTA").IsNull());
  Abre();
  // One call does what the two above did separately: with the rate difference null after the
  // reopening, it still ends at 65.85.
  RecalculaDifalItemCompleto(item, nota, 0);
  EXPECT_DOUBLE_EQ(F("VALOR_DIFERENCIAL_ALIQUOTA"), 65.85);
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET SITUACAO = 'F'");
  Abre();
  // An origin rate of 4 would make the difference 14, so the null checked below means that nothing
  // was written.
  Poe("ALIQUOTA_ESTADO_ORIGEM", 4);
  EXPECT_FALSE(AtualizaDiferencialAliquota(item, nota));
  EXPECT_TRUE(item.FieldByName("DIFERENCIAL_ALIQUOTA").IsNull());
}

// With a fund of 2 % the double base divides by 1 - 0.18 - 0.02: 880 / 0.8 = 1100. The fund is 22,
// and 198 - 120 = 78 is shared between the states. In the single base reduced by 10 %, 900 gives
// 162 - 120 = 42 and a fund of 18, while the base field still shows 1000.
TEST_F(NotaEntradaItemDifal, TheDifalTabSplitsTheDifalBetweenTheFundAndTheStates) {
  using Esperado = std::vector<std::pair<const char*, double>>;
  struct Caso {
    const char* nome;
    const char* forma;  // the supplier's
    double destino, interestadual, partilha, reducao, pobreza;
    ResultadoDifal resultado;
    Esperado esperado;
    // Last and with a default, so that the positional initializers can leave it out; only the case
    // without merchandise value gives it.
    double mercadoria = 1000;
  } casos[] = {
      {"single base 12 % → 18 %: the 60.00 to the destination", "U", 18, 12, 100, 0, 0, ResultadoDifal::Calculado,
       {{"DIFAL_BASE_ICMS_DESTINO", 1000}, {"DIFAL_VALOR_ICMS_DESTINO", 60}, {"DIFAL_VALOR_ICMS_INICIO", 0},
        {"DIFAL_VALOR_COMBATE_POBREZA", 0}}},
      {"single base shared 60/40", "U", 18, 12, 60, 0, 0, ResultadoDifal::Calculado,
       {{"DIFAL_VALOR_ICMS_DESTINO", 36}, {"DIFAL_VALOR_ICMS_INICIO", 24}}},
      {"single base reduced by 10 % in the destination, fund 2 % of the reduced base", "U", 18, 12, 100, 10, 2,
       ResultadoDifal::Calculado,
       {{"DIFAL_BASE_ICMS_DESTINO", 1000}, {"DIFAL_VALOR_ICMS_DESTINO", 42}, {"DIFAL_VALOR_COMBATE_POBREZA", 18}}},
      {"double base without fund: 73.17", "D", 18, 12, 100, 0, 0, ResultadoDifal::Calculado,
       {{"DIFAL_BASE_ICMS_DESTINO", 1073.17}, {"DIFAL_VALOR_ICMS_DESTINO", 73.17}, {"DIFAL_VALOR_ICMS_INICIO", 0},
        {"DIFAL_VALOR_COMBATE_POBREZA", 0}}},
      {"double base with fund 2 %: base 1100, DIFAL 100 = fund 22 + destination 78", "D", 18, 12, 100, 0, 2,
       ResultadoDifal::Calculado,
       {{"DIFAL_BASE_ICMS_DESTINO", 1100}, {"DIFAL_VALOR_COMBATE_POBREZA", 22}, {"DIFAL_VALOR_ICMS_DESTINO", 78},
        {"DIFAL_VALOR_ICMS_INICIO", 0}}},
      {"double base with fund, half the rest to each state", "D", 18, 12, 50, 0, 2, ResultadoDifal::Calculado,
       {{"DIFAL_VALOR_COMBATE_POBREZA", 22}, {"DIFAL_VALOR_ICMS_DESTINO", 39}, {"DIFAL_VALOR_ICMS_INICIO", 39}}},
      {"double base reduced by 10 %: (880 - 88) / 0.82", "D", 18, 12, 100, 10, 0, ResultadoDifal::Calculado,
       {{"DIFAL_BASE_ICMS_DESTINO", 965.85}, {"DIFAL_VALOR_ICMS_DESTINO", 53.85}}},
      {"no destination rate: all 0 and the clerk told", "U", 0, 12, 100, 0, 2, ResultadoDifal::SemAliquotaDestino,
       {{"DIFAL_BASE_ICMS_DESTINO", 0}, {"DIFAL_VALOR_ICMS_DESTINO", 0}, {"DIFAL_VALOR_ICMS_INICIO", 0},
        {"DIFAL_VALOR_COMBATE_POBREZA", 0}}},
      {"no interstate rate: all 0, nothing told", "U", 18, 0, 100, 0, 2, ResultadoDifal::Zerado,
       {{"DIFAL_BASE_ICMS_DESTINO", 0}, {"DIFAL_VALOR_ICMS_DESTINO", 0}, {"DIFAL_VALOR_COMBATE_POBREZA", 0}}},
      {"no merchandise value: the values stay, the share defaults to 100", "U", 18, 12, 0, 0, -1,
       ResultadoDifal::Calculado,
       {{"DIFAL_BASE_ICMS_DESTINO", 5}, {"DIFAL_VALOR_ICMS_DESTINO", 5}, {"DIFAL_PERCENTUAL_PARTILHA", 100},
        {"DIFAL_PERCENTUAL_POBREZA", 0}},
       0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // No rule is stored and classification 5 has none of its own, so the supplier's form is the
    // one that decides.
    Sql("UPDATE TALVO_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = :f WHERE CODIGO_FORNECEDOR = 10", {{"f", c.forma}});
    Abre();
    Poe("VALOR_MERCADORIA", c.mercadoria);
    Poe("DIFAL_ALIQUOTA_ICMS_DESTINO", c.destino);
    Poe("DIFAL_ALIQUOTA_INTERESTADUAL", c.interestadual);
    Poe("DIFAL_PERCENTUAL_PARTILHA", c.partilha);
    Poe("DIFAL_ALIQUOTA_REDUCAO_DESTINO", c.reducao);
    Poe("DIFAL_PERCENTUAL_POBREZA", c.pobreza);
    // Starts the four results at 5, a value no calculated case expects. An expected 0 must then
    // have been written, and a remaining 5 means the field was left alone.
    for (const char* v : {"DIFAL_BASE_ICMS_DESTINO", "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_VALOR_ICMS_INICIO",
                          "DIFAL_VALOR_COMBATE_POBREZA"})
      Poe(v, 5);
    EXPECT_EQ(CalculaDifal(item, nota, 0), c.resultado);
    EXPECT_EQ(T("FORMA_CALCULO_DIFAL"), c.forma);
    // A case lists only the fields it is about; the field name is added to the message because one
    // case checks several.
    for (const auto& [campo, valor] : c.esperado) EXPECT_DOUBLE_EQ(F(campo), valor) << campo;
  }
}

}  // namespace
}  // namespace nota_entrada_teste
