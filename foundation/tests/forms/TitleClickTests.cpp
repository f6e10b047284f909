// Title-click sorting by rewriting a query's SQL, and the provider-flag
// helpers of the 7 family.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QGuiApplication>

#include "foundation/C_Consult_Form5.h"
#include "foundation/C_Global_Form7.h"
#include "foundation/TitleClickSort.h"
#include "foundation/tests/TestSession.h"
#include "foundation/tests/forms/FormTestSupport.h"

namespace formtest {
namespace {

using Lines = std::vector<std::string>;

db::SqlText Sql(Lines lines) {
  db::SqlText s;
  s.SetLines(std::move(lines));
  return s;
}

TEST(TitleClickSql, LineMarkerWorkedExample) {
  db::SqlText s = Sql({"SELECT CODIGO, NOME FROM CLIENTE", "WHERE ATIVO = 1"});
  SortByMarkerLine(s, "NOME");
  EXPECT_EQ(s.Lines(), (Lines{"SELECT CODIGO, NOME FROM CLIENTE", "WHERE ATIVO = 1", "/* Clausula WHERE */",
                              "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
  SortByMarkerLine(s, "CODIGO");
  EXPECT_EQ(s.Lines(), (Lines{"SELECT CODIGO, NOME FROM CLIENTE", "WHERE ATIVO = 1", "/* Clausula WHERE */",
                              "/* Clausula ORDER BY */", "ORDER BY \"CODIGO\""}));
}

TEST(TitleClickSql, LineMarkerOnTheFirstLineCountsAsNone) {
  db::SqlText s = Sql({"/* Clausula ORDER BY */ SELECT * FROM CLIENTE"});
  SortByMarkerLine(s, "NOME");
  EXPECT_EQ(s.Lines(), (Lines{"/* Clausula ORDER BY */ SELECT * FROM CLIENTE", "/* Clausula WHERE */",
                              "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
}

TEST(TitleClickSql, LineMarkerCutsFromTheLastMarkerAndKeepsWhatComesBefore) {
  // a marker inside the statement (a sub-select) is not the sort clause
  db::SqlText s = Sql({"SELECT * FROM (SELECT * FROM T", "/* Clausula ORDER BY */", "ORDER BY A) X",
                       "/* Clausula ORDER BY */", "ORDER BY \"B\""});
  SortByMarkerLine(s, "C");
  EXPECT_EQ(s.Lines(), (Lines{"SELECT * FROM (SELECT * FROM T", "/* Clausula ORDER BY */", "ORDER BY A) X",
                              "/* Clausula ORDER BY */", "ORDER BY \"C\""}));
}

TEST(TitleClickSql, CriteriaGridVariantAddsTheWhereMarkerOnlyOnceAndCarriesTheDirection) {
  db::SqlText s = Sql({"SELECT * FROM T", "/* Clausula WHERE */"});
  SortByMarkerLine(s, "NOME", WhereMarker::WhenNothingCutAndMissing);
  EXPECT_EQ(s.Lines(), (Lines{"SELECT * FROM T", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                              "ORDER BY \"NOME\""}));
  db::SqlText plain = Sql({"SELECT * FROM T"});
  SortByMarkerLine(plain, "NOME", WhereMarker::WhenNothingCutAndMissing, "DESC");
  EXPECT_EQ(plain.Lines(), (Lines{"SELECT * FROM T", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                  "ORDER BY \"NOME\" DESC"}));
}

TEST(TitleClickSql, TextMarkerCutsAtTheFirstMarkerOrWrapsTheStatement) {
  db::SqlText s = Sql({"SELECT * FROM T ORDER BY A"});
  SortByMarkerText(s, "NOME");
  EXPECT_EQ(s.Lines(), (Lines{"SELECT * FROM (SELECT * FROM T ORDER BY A", ") X", "/* Clausula ORDER BY */",
                              "ORDER BY \"NOME\""}));
  SortByMarkerText(s, "CODIGO");
  EXPECT_EQ(s.Lines(), (Lines{"SELECT * FROM (SELECT * FROM T ORDER BY A", ") X", "/* Clausula ORDER BY */",
                              "ORDER BY \"CODIGO\""}));
  db::SqlText inline_ = Sql({"SELECT * FROM T /* Clausula ORDER BY */ ORDER BY A"});
  SortByMarkerText(inline_, "B");
  EXPECT_EQ(inline_.Lines(), (Lines{"SELECT * FROM T ", "/* Clausula ORDER BY */", "ORDER BY \"B\""}));
}

TEST(TitleClickSql, ToggleGivesAscThenDescOnOneColumnAndAscOnAnother) {
  db::SqlText s = Sql({"SELECT * FROM T", "/* Clausula ORDER BY */"});
  const std::vector<std::pair<std::string, std::string>> clicks{
      {"NOME", "ORDER BY \"NOME\" ASC /* ORDER ASC */"},
      {"NOME", "ORDER BY \"NOME\" DESC /* ORDER DESC */"},
      {"NOME", "ORDER BY \"NOME\" ASC /* ORDER ASC */"},
      {"CODIGO", "ORDER BY \"CODIGO\" ASC /* ORDER ASC */"},
  };
  for (const auto& [field, line] : clicks) {
    SortByMarkerTextToggle(s, field);
    EXPECT_EQ(s.Lines(), (Lines{"SELECT * FROM T", "/* Clausula ORDER BY */", line}));
  }
}

TEST(TitleClickSql, FieldNamesAreAlwaysQuotedIdentifiers) {
  EXPECT_EQ(QuotedFieldName("NOME"), "\"NOME\"");
  EXPECT_EQ(QuotedFieldName("A\"; DROP TABLE T; --"), "\"A\"\"; DROP TABLE T; --\"");
  db::SqlText s = Sql({"SELECT 1"});
  SortByMarkerLine(s, "X\"Y");
  EXPECT_EQ(s[s.Count() - 1], "ORDER BY \"X\"\"Y\"");
}

class TitleClickQuery : public TestSession {
protected:
  void SetUp() override {
    TestSession::SetUp();
    Sql("CREATE TABLE TALVO.TESTE_ORDEM (CODIGO NUMBER, NOME VARCHAR2(40))");
    Sql("INSERT INTO TALVO.TESTE_ORDEM VALUES (1, 'CARLOS')");
    Sql("INSERT INTO TALVO.TESTE_ORDEM VALUES (2, 'ANA')");
    Sql("INSERT INTO TALVO.TESTE_ORDEM VALUES (3, 'BETO')");
    app = std::make_unique<ui::Application>();
    query.SQL().SetLines({"SELECT CODIGO, NOME FROM TALVO.TESTE_ORDEM", "WHERE CODIGO > :minimo"});
    query.ParamByName("minimo").SetValue(0);
    query.Open();
  }
  void TearDown() override {
    query.Close();
    app.reset();
    TestSession::TearDown();
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (query.First(); !query.Eof(); query.Next()) out.push_back(query.FieldByName("NOME").AsString());
    return out;
  }
  std::unique_ptr<ui::Application> app;
  db::Query query{&module.Database1};
};

TEST_F(TitleClickQuery, ConsultFormSortsByTheClickedColumnAndKeepsParameters) {
  auto* f = ui::Form::Create<TF_Consult_Form5>(app.get());
  f->CliqueTitulo(query, "NOME");
  EXPECT_TRUE(query.Active());
  EXPECT_EQ(Names(), (Lines{"ANA", "BETO", "CARLOS"}));
  query.ParamByName("minimo").SetValue(1);
  f->CliqueTitulo(query, "CODIGO");
  EXPECT_EQ(Names(), (Lines{"ANA", "BETO"}));
  EXPECT_EQ(query.SQL().Lines(), (Lines{"SELECT CODIGO, NOME FROM TALVO.TESTE_ORDEM", "WHERE CODIGO > :minimo",
                                        "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                        "ORDER BY \"CODIGO\""}));
  ui::Free(f);
}

TEST_F(TitleClickQuery, AFailingReopenReachesTheCallerAndLeavesTheQueryClosed) {
  auto* f = ui::Form::Create<TF_Consult_Form5>(app.get());
  Sql("DROP TABLE TALVO.TESTE_ORDEM");
  EXPECT_ANY_THROW(f->CliqueTitulo(query, "NOME"));
  EXPECT_FALSE(query.Active());
  EXPECT_EQ(query.SQL()[query.SQL().Count() - 1], "ORDER BY \"NOME\"");
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  ui::Free(f);
}

TEST_F(TitleClickQuery, SetFlagFieldAndSetFlagKey) {
  auto* f = ui::Form::Create<TCF_Global_Form7>(app.get());
  db::Field& codigo = query.FieldByName("CODIGO");
  db::Field& nome = query.FieldByName("NOME");
  nome.Required = true;
  nome.Flags = db::pfInUpdate | db::pfInWhere | db::pfHidden;
  f->SetFlagField(query, {"NOME"}, db::pfInWhere);
  EXPECT_EQ(nome.Flags, db::ProviderFlags(db::pfInWhere));
  EXPECT_FALSE(nome.Required);
  EXPECT_ANY_THROW(f->SetFlagField(query, {"NADA"}, 0));

  nome.Flags = db::pfInUpdate | db::pfInWhere | db::pfHidden;
  f->SetFlagKey(query, {"CODIGO", "nome"});  // exact names only: "nome" is not NOME
  EXPECT_EQ(codigo.Flags, db::ProviderFlags(db::pfInUpdate | db::pfInWhere | db::pfInKey));
  EXPECT_EQ(nome.Flags, db::ProviderFlags(db::pfInUpdate | db::pfHidden));
  f->SetFlagKey(query, {"CODIGO", "NOME"});
  EXPECT_EQ(nome.Flags, db::ProviderFlags(db::pfInUpdate | db::pfInWhere | db::pfInKey));
  ui::Free(f);
}

}  // namespace
}  // namespace formtest
