// The change history: dates checked before the search, the day range taken
// whole, the table filter and the rows whose key is no client's code.
#include <cmath>

#include "database/ChangeLog.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "registry/U_Historico_Entidade.h"
#include "registry/tests/RegistryFixture.h"

namespace {

// Two clients and six log rows, four of which the list can show: the row for key 999 and the
// telephone table's row must stay out of each search. The form is built after the rows, and the
// tests drive it through its controls and b_executaClick.
class Historico : public RegistryTest {
protected:
  void SetUp() override {
    // The base comes first: it opens session_, which Entidade, Papel and Log write through.
    RegistryTest::SetUp();
    Entidade(1, "SUPERMERCADO BOA COMPRA LTDA", "J", "22.333.444/0001-81");
    Papel(1, 1);
    Entidade(2, "FRIGOBRAS CARNES LTDA", "J", "33.444.555/0001-81");
    Papel(2, 1);
    // The database logged the rows just made; the cases below want only their own.
    session_->Execute("DELETE FROM TALVO.PARAMETRO_LOG");
    // days ago (with a time of day), table, key, column
    Log(0.9, "TALVO_FIN.CLIENTE", "1", "E_MAIL", "a@b.com.br", "c@b.com.br");  // today, late... or early
    // Quando(0.0) is midday today and Quando(0.9) is 0.5 - 0.45 = 0.05 of a day, 01:12 today. This
    // row is therefore the newer of the two, and it comes first in the expected lists.
    Log(0.0, "TALVO_VEN.ENTIDADE", "2", "FONE", "(67) 3321-1000", "(67) 3321-1037");
    Log(2.3, "TALVO_VEN.ENTIDADE", "1", "NOME", "BOA COMPRA", "SUPERMERCADO BOA COMPRA LTDA");
    Log(5.0, "TALVO_MAT.FORNECEDOR", "2", "CEP", "79002-000", "79800-000");
    Log(1.0, "TALVO_VEN.ENTIDADE", "999", "NOME", "X", "Y");            // no client 999
    Log(1.0, "TALVO_VEN.TELEFONE_ENTIDADE", "1", "FONE", "1", "2");   // table not covered
    f = app->CreateForm<TF_Historico_Entidade>();
    f->DoShowing();
  }
  void TearDown() override {
    // The form goes before the base's TearDown, which detaches the session its dataset was opened
    // on.
    ui::Free(f);
    RegistryTest::TearDown();
  }
  // A change made the given number of days before now (fractions go back within the days).
  void Log(double dias, const char* tabela, const char* chave, const char* campo, const char* antes, const char* depois) {
    session_->ExecuteWith(
        "INSERT INTO TALVO.PARAMETRO_LOG (ID_PARAMETRO_LOG, NOME_TABELA, CHAVE_TABELA, NOME_CAMPO, VALOR_ANTERIOR, VALOR_ATUAL, OPERACAO,"
        " USUARIO, DATA_ALTERACAO) VALUES (TALVO.SQ_PARAMETRO_LOG.NEXTVAL, :t, :k, :c, :a, :d, 'U', 'GERENTE', :quando)",
        {{"t", tabela}, {"k", chave}, {"c", campo}, {"a", antes}, {"d", depois}, {"quando", db::Value(Quando(dias))}});
  }
  // Midday of today minus whole days, minus the fraction: every row keeps its day.
  static double Quando(double dias) {
    // The server's clock gives the day, in a number whose whole part is the date and whose
    // fraction is the time. For 2.3 the result is hoje - 2 + 0.5 - 0.15, two days ago at 08:24. A
    // fraction below 1 takes off less than half a day, so the row cannot slip into the day before.
    const double hoje = std::floor(DataHoraServidor());
    return hoje - std::floor(dias) + 0.5 - (dias - std::floor(dias)) * 0.5;
  }
  // Rows are read in the dataset's own order, so comparing the vector also checks the sorting. The
  // cursor is left at the end.
  std::vector<std::string> Linhas() {
    std::vector<std::string> r;
    auto& q = f->MainTable;
    for (q.First(); !q.Eof(); q.Next())
      r.push_back(q.FieldByName("NOME_TABELA").AsString() + " " + q.FieldByName("NOME_CAMPO").AsString() + " " +
                  q.FieldByName("CODIGO_ENTIDADE").AsString());
    return r;
  }
  TF_Historico_Entidade* f = nullptr;
};

}  // namespace

TEST_F(Historico, ListsByTableAndWholeDays) {
  const double hoje = std::floor(DataHoraServidor());
  EXPECT_EQ(f->cboTabela->Text(), "<<TODAS>>");
  EXPECT_EQ(f->dtAlteracaoInicial->Date(), hoje);
  EXPECT_EQ(f->dtAlteracaoFinal->Date(), hoje);
  // One search: the period as offsets from today and the table to choose. In the case "a day in
  // the middle" both dates are the same midnight, yet the row of 08:24 is expected, so the final
  // date has to cover its day to the end.
  struct Caso {
    const char* nome;
    double de, ate;  // days before today
    const char* tabela;
    std::vector<std::string> esperado;  // newest first
  } casos[] = {
      {"today, any time of day", 0, 0, "<<TODAS>>", {"TALVO_VEN.ENTIDADE FONE 2", "TALVO_FIN.CLIENTE E_MAIL 1"}},
      {"the whole week", 7, 0, "<<TODAS>>",
       {"TALVO_VEN.ENTIDADE FONE 2", "TALVO_FIN.CLIENTE E_MAIL 1", "TALVO_VEN.ENTIDADE NOME 1",
        "TALVO_MAT.FORNECEDOR CEP 2"}},
      {"one table", 7, 0, "TALVO_VEN.ENTIDADE", {"TALVO_VEN.ENTIDADE FONE 2", "TALVO_VEN.ENTIDADE NOME 1"}},
      {"a day in the middle", 2, 2, "<<TODAS>>", {"TALVO_VEN.ENTIDADE NOME 1"}},
      {"a table with nothing", 7, 0, "TALVO_RH.FUNCIONARIO", {}},
  };
  // Each case sets both dates and the table, so nothing is left over from the case before it.
  for (const auto& k : casos) {
    f->dtAlteracaoInicial->SetDate(hoje - k.de);
    f->dtAlteracaoFinal->SetDate(hoje - k.ate);
    f->cboTabela->SetText(k.tabela);
    f->b_executaClick(f);
    EXPECT_EQ(Linhas(), k.esperado) << k.nome;
  }
}

TEST_F(Historico, AChangeMadeNowIsLoggedByTheDatabaseAndListed) {
  // The tables offered by the form and the tables the database logs must be the same list, or
  // changes would be logged that no search could show.
  EXPECT_EQ(TabelasHistoricoEntidade(), database::TabelasComRegistroDeAlteracoes());
  // This row is logged by the database itself and not through Log, and the form's default period,
  // today to today, has to find it.
  session_->Execute("UPDATE TALVO_VEN.ENTIDADE SET NOME = 'FRIGOBRAS CARNES S/A' WHERE ID_ENTIDADE = 2");
  f->b_executaClick(f);
  auto& q = f->MainTable;
  // Both columns are needed: key 2 also has FONE and CEP rows, and NOME also occurs for key 1.
  ASSERT_TRUE(q.Locate("NOME_CAMPO;CHAVE_TABELA", {"NOME", "2"}));
  EXPECT_EQ(q.FieldByName("NOME_TABELA").AsString(), "TALVO_VEN.ENTIDADE");
  EXPECT_EQ(q.FieldByName("VALOR_ANTERIOR").AsString(), "FRIGOBRAS CARNES LTDA");
  EXPECT_EQ(q.FieldByName("VALOR_ATUAL").AsString(), "FRIGOBRAS CARNES S/A");
  EXPECT_EQ(q.FieldByName("CODIGO_ENTIDADE").AsString(), "2");
}

TEST_F(Historico, DatesAreCheckedBeforeSearching) {
  const double hoje = std::floor(DataHoraServidor());
  // A week gives a list with rows in it, so an emptied list would show in the count compared at
  // the end.
  f->dtAlteracaoInicial->SetDate(hoje - 7);
  f->b_executaClick(f);
  const int antes = f->MainTable.RecordCount();

  f->dtAlteracaoFinal->Clear();
  messages->ExpectDlg("Informe uma data inicial e final.", ui::mtInformation, ui::mbOK);
  f->b_executaClick(f);
  // The period now starts at hoje - 7 and ends at hoje - 8, one day the wrong way round.
  f->dtAlteracaoFinal->SetDate(hoje - 8);
  messages->ExpectDlg("A data inicial não pode ser maior que a data final.", ui::mtInformation, ui::mbOK);
  f->b_executaClick(f);
  EXPECT_EQ(f->MainTable.RecordCount(), antes) << "a refused search leaves the list as it was";
}

TEST_F(Historico, ReviewPicture) {
  // The default period would show today's two rows; a week brings in all four.
  f->dtAlteracaoInicial->SetDate(std::floor(DataHoraServidor()) - 7);
  f->b_executaClick(f);
  f->Show();
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(f, "TF_Historico_Entidade").empty());
}
