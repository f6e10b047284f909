// Query routines of the screens: optional SQL blocks, text replacement,
// reopening on the same record, changed-record test and closing a form's
// queries; the deferral edit; the check messages through the message service.
#include <gtest/gtest.h>

#include "foundation/LibraryApplication.h"
#include "foundation/U_TALVO_Checks.h"
#include "foundation/U_TALVO_Telas.h"
#include "foundation/tests/TestSession.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/testing/ScreenTest.h"

namespace {

// --- optional SQL blocks -----------------------------------------------------------

const std::string kInativo =
    "SELECT N.SEQUENCIAL_NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA N WHERE 1 = 1\n"
    "/*CRITERIO-DATA(R) AND N.DATA_SAIDA BETWEEN ::inicio AND ::fim CRITERIO-DATA(R)*/\n"
    "/*CRITERIO-01(R) AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 9) "
    "CRITERIO-01(R)*/\n";
const std::string kAtivo =
    "SELECT N.SEQUENCIAL_NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA N WHERE 1 = 1\n"
    "/*CRITERIO-DATA(I)*/ AND N.DATA_SAIDA BETWEEN :inicio AND :fim /*CRITERIO-DATA(F)*/\n"
    "/*CRITERIO-01(R) AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 9) "
    "CRITERIO-01(R)*/\n";

TEST(AlternaBlocos, SwitchesNamedBlocksOnAndOff) {
  struct Caso {
    const char* nome;
    std::string sql;
    std::vector<std::string> nomes;
    bool ativa;
    std::string esperado;
  } casos[] = {
      {"activate turns :: into :", kInativo, {"CRITERIO-DATA"}, true, kAtivo},
      {"deactivate gives the inactive form back", kAtivo, {"CRITERIO-DATA"}, false, kInativo},
      {"unknown name leaves the text", kInativo, {"CRITERIO-XX"}, true, kInativo},
      {"a block already active stays", kAtivo, {"CRITERIO-DATA"}, true, kAtivo},
      {"the design's own example",
       "/*CRITERIO-01(I)*/ AND nota_saida.sequencial_nota_saida in (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE "
       "CHAVE = 9)         /*CRITERIO-01(F)*/",
       {"CRITERIO-01"},
       false,
       "/*CRITERIO-01(R) AND nota_saida.sequencial_nota_saida in (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE "
       "CHAVE = 9)         CRITERIO-01(R)*/"},
      {"each occurrence, several names",
       "/*A(R) x = ::p A(R)*/ /*B(R) y = ::q B(R)*/ /*A(R) z = ::p A(R)*/",
       {"A", "B"},
       true,
       "/*A(I)*/ x = :p /*A(F)*/ /*B(I)*/ y = :q /*B(F)*/ /*A(I)*/ z = :p /*A(F)*/"},
      {"only the named block's colons",
       "/*A(I)*/ x = :p /*A(F)*/ /*B(I)*/ y = :q /*B(F)*/",
       {"B"},
       false,
       "/*A(I)*/ x = :p /*A(F)*/ /*B(R) y = ::q B(R)*/"},
      {"a name ending like another's end marker",
       "/*NAO-FATURADO(R) a = ::x NAO-FATURADO(R)*/ /*FATURADO(R) b = ::y FATURADO(R)*/",
       {"FATURADO"},
       true,
       "/*NAO-FATURADO(R) a = ::x NAO-FATURADO(R)*/ /*FATURADO(I)*/ b = :y /*FATURADO(F)*/"},
      {"a start without its end is left", "/*A(R) x = ::p", {"A"}, true, "/*A(R) x = ::p"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(AlternaBlocosTexto(c.sql, c.nomes, c.ativa), c.esperado);
  }
}

class Consultas : public TestSession {};

TEST_F(Consultas, AlternaBlocosSqlRoundTripOnAQuery) {
  db::Query q(&module.Database1);
  q.SQL().SetText(kInativo);
  EXPECT_EQ(q.ParamCount(), 0) << "an inactive block makes no parameter";

  AlternaBlocosSql(q, {"CRITERIO-DATA", "CRITERIO-01"}, true);
  EXPECT_EQ(q.ParamCount(), 2);
  EXPECT_NE(q.ParamByName("inicio").Name(), "");
  EXPECT_NE(q.SQL().Text().find("/*CRITERIO-01(I)*/"), std::string::npos);

  AlternaBlocosSql(q, {"CRITERIO-01", "CRITERIO-DATA"}, false);
  EXPECT_EQ(q.SQL().Text(), kInativo);
  EXPECT_EQ(q.ParamCount(), 0);
}

TEST_F(Consultas, AnActiveBlockFiltersAndAnInactiveOneDoesNot) {
  db::Query q(&module.Database1);
  q.SQL().SetText("SELECT 1 AS X FROM DUAL WHERE 1 = 1\n/*FILTRO(R) AND 1 = ::valor FILTRO(R)*/");
  q.Open();
  EXPECT_EQ(q.RecordCount(), 1);
  q.Close();

  AlternaBlocosSql(q, {"FILTRO"}, true);
  q.ParamByName("valor").SetAsInteger(2);
  q.Open();
  EXPECT_EQ(q.RecordCount(), 0);
  q.Close();
  q.ParamByName("valor").SetAsInteger(1);
  q.Open();
  EXPECT_EQ(q.RecordCount(), 1);
}

TEST_F(Consultas, SubstituiNoSqlReplacesInEveryLine) {
  db::Query q(&module.Database1);
  q.SQL().SetLines({"SELECT * FROM TALVO_VEN.PEDIDO P", "WHERE 1 = 1 /*FILTRO*/", "/*FILTRO*/ ORDER BY 1 /*FILTRO*/"});
  SubstituiNoSql(q, "/*FILTRO*/", " AND P.CODIGO_EMPRESA = :empresa ");
  EXPECT_EQ(q.SQL().Lines(), (std::vector<std::string>{
                                 "SELECT * FROM TALVO_VEN.PEDIDO P",
                                 "WHERE 1 = 1  AND P.CODIGO_EMPRESA = :empresa ",
                                 " AND P.CODIGO_EMPRESA = :empresa  ORDER BY 1  AND P.CODIGO_EMPRESA = :empresa "}));
  EXPECT_EQ(q.ParamCount(), 1);
}

TEST_F(Consultas, AtualizaMantendoPosicaoReturnsToTheRecord) {
  Sql("CREATE TABLE TALVO.TESTE_POSICAO (ID NUMBER PRIMARY KEY, NOME VARCHAR2(20))");
  for (int i = 1; i <= 5; ++i)
    Sql("INSERT INTO TALVO.TESTE_POSICAO VALUES (:id, :nome)", {{"id", i * 10}, {"nome", "n" + std::to_string(i)}});
  db::Query q(&module.Database1);
  q.SQL().SetText("SELECT ID, NOME FROM TALVO.TESTE_POSICAO ORDER BY ID");
  q.Open();
  q.Locate("ID", db::Value(int64_t{30}));

  Sql("INSERT INTO TALVO.TESTE_POSICAO VALUES (5, 'antes')");  // moves the record down one row
  AtualizaMantendoPosicao(q);
  EXPECT_EQ(q.FieldByName("ID").AsInteger(), 30);
  EXPECT_EQ(q.RecordCount(), 6);

  Sql("DELETE FROM TALVO.TESTE_POSICAO");
  AtualizaMantendoPosicao(q);
  EXPECT_TRUE(q.IsEmpty());
}

// --- changed record -------------------------------------------------------------

class Alterados : public ::testing::Test {
protected:
  void SetUp() override {
    t.AddFieldDef("CODIGO", db::FieldType::Integer);
    t.AddFieldDef("NOME", db::FieldType::String, 40);
    t.AddFieldDef("OBS", db::FieldType::Memo);
    t.AddCalculatedField("ROTULO", db::FieldType::String, 20);
    t.OnCalcFields = [](db::DataSet& d) { d.FieldByName("ROTULO").SetAsString("calculado"); };
  }
  db::MemTable t;
};

TEST_F(Alterados, NoClosedOrEmptyDatasetHasChanges) {
  EXPECT_FALSE(DadosAlterados(nullptr));
  EXPECT_FALSE(DadosAlterados(&t)) << "closed";
  t.Open();
  EXPECT_FALSE(DadosAlterados(&t)) << "empty";
}

TEST_F(Alterados, InsertCountsFieldsThatAreNotNull) {
  t.Open();
  t.Append();
  EXPECT_FALSE(DadosAlterados(&t)) << "a new record with only nulls (the calculated field does not count)";
  t.FieldByName("NOME").SetAsString("Frigorífico");
  EXPECT_TRUE(DadosAlterados(&t)) << "a typed value in the first record of an empty table";
  t.FieldByName("NOME").Clear();
  EXPECT_FALSE(DadosAlterados(&t));
  t.FieldByName("CODIGO").SetAsInteger(0);
  EXPECT_TRUE(DadosAlterados(&t)) << "zero is a value";
}

TEST_F(Alterados, EditComparesWithTheOldValueAsText) {
  t.Open();
  t.Append();
  t.FieldByName("CODIGO").SetAsInteger(7);
  t.FieldByName("NOME").SetAsString("Boi");
  t.Post();
  EXPECT_FALSE(DadosAlterados(&t)) << "browse state";

  t.Edit();
  EXPECT_FALSE(DadosAlterados(&t));
  t.FieldByName("NOME").SetAsString("Vaca");
  EXPECT_TRUE(DadosAlterados(&t));
  t.FieldByName("NOME").SetAsString("Boi");
  EXPECT_FALSE(DadosAlterados(&t)) << "typed back to what it was";
  t.FieldByName("CODIGO").SetAsString("7");
  EXPECT_FALSE(DadosAlterados(&t)) << "the same value as text";
  t.FieldByName("OBS").SetAsString("nota");
  EXPECT_TRUE(DadosAlterados(&t)) << "a modified large field";
  t.Cancel();
  EXPECT_FALSE(DadosAlterados(&t));
}

// --- a form's queries -----------------------------------------------------------

class QueryComponente : public ui::Component, public db::Query {
public:
  QueryComponente(ui::Component* owner, std::string_view name, db::Database* database)
      : ui::Component(owner, name), db::Query(database) {}
};

class ConsultasDeTela : public Consultas {
protected:
  void SetUp() override {
    Consultas::SetUp();
    mensagens = std::make_shared<ui::testing::ScriptedMessages>();
    servico = std::make_unique<ui::ScopedMessageService>(mensagens);
    app = std::make_unique<ui::Application>();
  }
  void TearDown() override {
    form = nullptr;
    app.reset();
    mensagens->VerifyDone();
    servico.reset();
    Consultas::TearDown();
  }
  ui::Form* NovoForm() {
    form = ui::Form::Create<ui::Form>(app.get(), "F_Teste");
    return form;
  }
  std::shared_ptr<ui::testing::ScriptedMessages> mensagens;
  std::unique_ptr<ui::ScopedMessageService> servico;
  std::unique_ptr<ui::Application> app;
  ui::Form* form = nullptr;
};

TEST_F(ConsultasDeTela, FechaConsultasClosesTheFormsOpenQueries) {
  NovoForm();
  auto* a = new QueryComponente(form, "Q_A", &module.Database1);
  auto* b = new QueryComponente(form, "Q_B", &module.Database1);
  auto* fechada = new QueryComponente(form, "Q_Fechada", &module.Database1);
  for (auto* q : {a, b, fechada}) q->SQL().SetText("SELECT 1 AS X FROM DUAL");
  a->Open();
  b->Open();
  db::Query alheia(&module.Database1);  // not the form's
  alheia.SQL().SetText("SELECT 1 AS X FROM DUAL");
  alheia.Open();

  FechaConsultas(form);
  EXPECT_FALSE(a->Active());
  EXPECT_FALSE(b->Active());
  EXPECT_FALSE(fechada->Active());
  EXPECT_TRUE(alheia.Active());
}

// --- deferral edit --------------------------------------------------------------

TEST_F(ConsultasDeTela, HabilitaDiferimentoByFlagOrTaxSituation) {
  Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DIFERIMENTO) VALUES ('051', 1)");
  Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DIFERIMENTO) VALUES ('000', 0)");
  NovoForm();
  auto campo = std::make_shared<ui::testing::FakeField>("33,33");
  auto* edicao = new ui::DBEdit(form, "DBE_Diferimento");
  edicao->SetField(campo);

  struct Caso {
    std::string situacao;
    int flag;
    bool habilitado;
  } casos[] = {{"", 1, true}, {"051", 0, false}, {"051", -1, true}, {"000", -1, false}, {"", -1, false},
               {"999", -1, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.situacao + " " + std::to_string(c.flag));
    campo->Scroll("33,33");
    HabilitaDiferimento(c.situacao, edicao, c.flag);
    EXPECT_EQ(edicao->Enabled(), c.habilitado);
    EXPECT_EQ(campo->GetText(), c.habilitado ? "33,33" : "0");
    EXPECT_EQ(edicao->Color(), c.habilitado ? QColor(Qt::white) : ui::ReadOnlyColor());
  }
}

// --- the checks' message boxes --------------------------------------------------

TEST_F(ConsultasDeTela, CheckMessagesGoThroughTheLibrarysMessageBox) {
  ui::Application* anterior = Application;
  Application = app.get();
  mensagens->ExpectBox("ATENÇÃO: Não está homologada a impressão de boleto para a conta 1234-5, espécie de "
                       "cobrança 00013  e não será possível a emissão do boleto, por favor, contacte o "
                       "administrador do sistema!",
                       ".:: Advertência ::.");
  EXPECT_FALSE(BoletoHomologado("1234-5", true, 13, 7));
  Application = anterior;
  ASSERT_EQ(mensagens->Shown().size(), 1u);
  EXPECT_EQ(mensagens->Shown()[0].flags, ui::MB_OK | ui::MB_ICONWARNING);
  EXPECT_EQ(mensagens->Shown()[0].buttons, ui::mbOK);
}

TEST_F(ConsultasDeTela, BeforeTheLibraryStartsCheckMessagesOnlyGoToTheLog) {
  ui::Application* anterior = Application;
  Application = nullptr;
  EXPECT_FALSE(BoletoHomologado("1234-5", true, 13, 7));
  Application = anterior;
  EXPECT_TRUE(mensagens->Shown().empty());
}

}  // namespace
