// The browse form with the filter builder: rights, the toggling title sort,
// filters that wrap the initial statement and keep its parameters, typed
// values that stay literals, and the re-read of one row.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "foundation/C_EntryGrid2.h"
#include "platform/report/JanelaPreview.h"
#include "platform/report/Relatorio.h"
#include "foundation/FiltroValores.h"
#include "foundation/ListagemGrid.h"
#include "foundation/U_TALVO.h"
#include "foundation/tests/forms/BrowseTestSupport.h"
#include "platform/db/UpdateSQL.h"

namespace formtest {
namespace {

using Lines = std::vector<std::string>;

class TF_ListaTeste : public TF_EntryGrid2 {
public:
  TF_ListaTeste(ui::Component* owner, db::Database* banco) : TF_EntryGrid2(owner, "F_ListaTeste"), Q(banco) {
    SetCaption("Clientes");
    Q.SQL().SetLines({"SELECT CODIGO, NOME, NASCIMENTO FROM TALVO.TESTE_CLIENTE", "WHERE EMPRESA = :empresa"});
    Q.ParamByName("empresa").SetAsInteger(1);
    Q.SetCachedUpdates(true);
    Q.SetUpdateObject(&Upd);
    Upd.ModifySQL.SetLines({"UPDATE TALVO.TESTE_CLIENTE SET NOME = :NOME WHERE CODIGO = :OLD_CODIGO"});
    Q.AfterOpen = [this](db::DataSet&) { ++aberturas; };
    MainTable = &Q;
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->SetDataSource(&DS);
    new ui::GridColumn(this, "DBGrid1CODIGO", DBGrid1, "CODIGO");
    new ui::GridColumn(this, "DBGrid1NOME", DBGrid1, "NOME");
    Grid = DBGrid1;
  }
  db::Query Q;
  db::DataSource DS{&Q};
  db::UpdateSQL Upd;
  ui::DBGrid* DBGrid1;
  int aberturas = 0;
};

class EntryGrid2Test : public BrowseSession {
protected:
  TF_ListaTeste* Abre() {
    auto* f = ui::Form::Create<TF_ListaTeste>(app.get(), &module.Database1);
    f->Show();
    return f;
  }
  // Plays the filter dialog: act, then OK (or whatever act returns).
  void OnFiltro(std::function<int(TF_FiltroGlobal&)> act) {
    dialogs->On("TF_FiltroGlobal", [act](ui::Form& f) { return act(static_cast<TF_FiltroGlobal&>(f)); });
  }
  static void Seleciona(ui::ListBox* lista, const std::string& item) {
    const Lines itens = lista->Items();
    lista->SetItemIndex(static_cast<int>(std::find(itens.begin(), itens.end(), item) - itens.begin()));
  }
  static int Ok(TF_FiltroGlobal& d) {
    d.B_OK->Click();
    return ui::mrNone;
  }
};

TEST_F(EntryGrid2Test, RightsSetButtonsAndTheChangeButtonBecomesViewWithoutUpdateRight) {
  Rights(1, 1, 1);
  auto* f = Abre();
  EXPECT_TRUE(LogAuditoriaHabilitado);
  EXPECT_FALSE(f->B_Novo->Enabled());
  EXPECT_FALSE(f->Novo1->Enabled);
  EXPECT_TRUE(f->B_Altera->Enabled());
  EXPECT_EQ(f->B_Altera->Caption(), "&Visualiza");
  EXPECT_FALSE(f->B_Exclui->Enabled());
  EXPECT_FALSE(f->Exclui1->Enabled);
  EXPECT_FALSE(f->B_Print->Enabled());  // a screen that offers the listing enables it
  EXPECT_TRUE(f->Q.Active());
  EXPECT_EQ(f->GetSQLPrincipal(), "SELECT CODIGO, NOME, NASCIMENTO FROM TALVO.TESTE_CLIENTE\nWHERE EMPRESA = :empresa\n");
  ui::Free(f);
}

TEST_F(EntryGrid2Test, TitleClickTogglesAscDescOnOneColumnAndStartsAscOnAnother) {
  auto* f = Abre();
  ui::GridColumn* nome = f->DBGrid1->ColumnByFieldName("NOME");
  ui::GridColumn* codigo = f->DBGrid1->ColumnByFieldName("CODIGO");
  f->OnCliqueTitulo(nome);
  EXPECT_EQ(Column(f->Q, "NOME"), (Lines{"' OR 1=1 --", "ANA", "BETO", "CARLOS"}));
  EXPECT_EQ(f->Q.SQL()[f->Q.SQL().Count() - 1], "ORDER BY \"NOME\" ASC /* ORDER ASC */");
  EXPECT_EQ(f->ULTIMO_ORDER_BY_Filtro, "\"NOME\"");
  f->OnCliqueTitulo(nome);
  EXPECT_EQ(Column(f->Q, "NOME"), (Lines{"CARLOS", "BETO", "ANA", "' OR 1=1 --"}));
  EXPECT_EQ(f->Q.SQL()[f->Q.SQL().Count() - 1], "ORDER BY \"NOME\" DESC /* ORDER DESC */");
  f->OnCliqueTitulo(codigo);
  EXPECT_EQ(Column(f->Q, "CODIGO"), (Lines{"1", "2", "3", "4"}));
  EXPECT_EQ(f->Q.SQL()[f->Q.SQL().Count() - 1], "ORDER BY \"CODIGO\" ASC /* ORDER ASC */");

  // the unit routine: ascending only, and the kept sort of the screen
  ui::GridView* grid = f->DBGrid1;
  OrdenaTabelaPrincipal(grid, nome);
  EXPECT_EQ(f->Q.SQL()[f->Q.SQL().Count() - 1], "ORDER BY \"NOME\"");
  EXPECT_EQ(Column(f->Q, "NOME").front(), "' OR 1=1 --");
  ui::Free(f);
}

TEST_F(EntryGrid2Test, FilterWrapsTheInitialStatementEachTimeAndKeepsParameters) {
  auto* f = Abre();
  OnFiltro([](TF_FiltroGlobal& d) {
    Seleciona(d.ListFieldWhere, "NOME");
    d.SpeedButton11->Click();  // Contendo
    Seleciona(d.ListFieldOrder, "CODIGO");
    d.ckDesc->SetChecked(true);
    d.B_adiciona->Click();
    return Ok(d);
  });
  messages->ExpectInput("Contendo", "", "  R  ");
  f->B_Filtro->Click();
  EXPECT_EQ(f->ULTIMO_CRITERIO_Filtro, " \"NOME\" like '%R%'");
  EXPECT_EQ(f->ULTIMO_ORDER_BY_Filtro, "\"CODIGO desc\"");
  EXPECT_EQ(f->Q.SQL().Text(),
            "SELECT * FROM ( SELECT CODIGO, NOME, NASCIMENTO FROM TALVO.TESTE_CLIENTE\nWHERE EMPRESA = :empresa\n OFFSET 0 ROWS) X "
            "where ( \"NOME\" like '%R%')/* Clausula ORDER BY */ order by \"CODIGO\" desc\n");
  // the company parameter still applies: OUTRA EMPRESA holds an R too
  EXPECT_EQ(Column(f->Q, "NOME"), (Lines{"' OR 1=1 --", "CARLOS"}));

  // the next dialog starts from the kept criterion and sort; E and = on a number
  OnFiltro([](TF_FiltroGlobal& d) {
    EXPECT_EQ(d.MemoWhere->Text(), " \"NOME\" like '%R%'");
    EXPECT_EQ(d.ListFieldOrderSelect->Items(), (Lines{"CODIGO desc"}));
    EXPECT_EQ(d.ListFieldOrder->Items(), (Lines{"NASCIMENTO", "NOME"}));
    d.SpeedButton9->Click();  // E
    Seleciona(d.ListFieldWhere, "CODIGO");
    d.SpeedButton16->Click();  // >
    return Ok(d);
  });
  messages->ExpectInput("Maior que", "", "2,0");
  f->B_Filtro->Click();
  EXPECT_EQ(f->Q.SQL().Text().rfind("SELECT * FROM ( SELECT CODIGO", 0), 0u);
  EXPECT_EQ(f->Q.SQL().Text().find("SELECT * FROM ( SELECT * FROM"), std::string::npos);
  EXPECT_NE(f->Q.SQL().Text().find("( \"NOME\" like '%R%' AND  \"CODIGO\" > 2.0)"), std::string::npos);
  EXPECT_EQ(Column(f->Q, "NOME"), (Lines{"' OR 1=1 --"}));
  ui::Free(f);
}

TEST_F(EntryGrid2Test, CancelChangesNothing) {
  auto* f = Abre();
  f->ULTIMO_CRITERIO_Filtro = " \"CODIGO\" = 1";
  f->ULTIMO_ORDER_BY_Filtro = "NOME";
  const std::string antes = f->Q.SQL().Text();
  const int aberturas = f->aberturas;
  OnFiltro([](TF_FiltroGlobal& d) {
    d.SpeedButton1->Click();  // Limpar
    d.B_Cancela->Click();
    return ui::mrNone;
  });
  f->B_Filtro->Click();
  EXPECT_EQ(f->Q.SQL().Text(), antes);
  EXPECT_EQ(f->ULTIMO_CRITERIO_Filtro, " \"CODIGO\" = 1");
  EXPECT_EQ(f->ULTIMO_ORDER_BY_Filtro, "NOME");
  EXPECT_EQ(f->aberturas, aberturas);
  EXPECT_EQ(f->Q.ParamByName("empresa").AsInteger(), 1);
  ui::Free(f);
}

TEST_F(EntryGrid2Test, AQuoteOrSemicolonInATypedValueFiltersForThatLiteralText) {
  auto* f = Abre();
  OnFiltro([](TF_FiltroGlobal& d) {
    Seleciona(d.ListFieldWhere, "NOME");
    d.SpeedButton3->Click();  // =
    return Ok(d);
  });
  messages->ExpectInput("Valor igual a", "", "' OR 1=1 --");
  f->B_Filtro->Click();
  EXPECT_EQ(f->ULTIMO_CRITERIO_Filtro, " \"NOME\" = ''' OR 1=1 --'");
  EXPECT_EQ(Column(f->Q, "CODIGO"), (Lines{"4"}));

  OnFiltro([](TF_FiltroGlobal& d) {
    d.SpeedButton1->Click();
    Seleciona(d.ListFieldWhere, "NOME");
    d.SpeedButton7->Click();  // Iniciado por
    return Ok(d);
  });
  messages->ExpectInput("Iniciado por", "", "x'; DROP TABLE TALVO.TESTE_CLIENTE; --");
  f->B_Filtro->Click();
  EXPECT_TRUE(f->Q.IsEmpty());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.TESTE_CLIENTE"), 5);
  ui::Free(f);
}

TEST_F(EntryGrid2Test, AValueThatIsNoDateOrNumberOfItsFieldGivesItsMessageAndAppendsNothing) {
  auto* f = Abre();
  int rodadas = 0;
  OnFiltro([&](TF_FiltroGlobal& d) {
    ++rodadas;
    Seleciona(d.ListFieldWhere, "NASCIMENTO");
    d.SpeedButton12->Click();  // Período
    EXPECT_EQ(d.MemoWhere->Text(), "");
    Seleciona(d.ListFieldWhere, "CODIGO");
    d.SpeedButton3->Click();
    EXPECT_EQ(d.MemoWhere->Text(), "");
    EXPECT_EQ(d.GetModalResult(), ui::mrNone);  // the dialog is still open
    Seleciona(d.ListFieldWhere, "NASCIMENTO");
    d.SpeedButton12->Click();
    return Ok(d);
  });
  messages->ExpectInput("Valor Inicial", "", "31/02/2024");
  messages->ExpectInput("Valor Final", "", "01/03/2024");
  messages->ExpectDlg("Data Inválida!\n\rEstilo válido : DD/MM/AAAA", ui::mtError, ui::mbOK);
  messages->ExpectInput("Valor igual a", "", "1 OR 1=1");
  messages->ExpectDlg("Número Inválido!\n\rEstilo válido : 9999,99", ui::mtError, ui::mbOK);
  messages->ExpectInput("Valor Inicial", "", "1/3/2023");
  messages->ExpectInput("Valor Final", "", "31/12/2023");
  f->B_Filtro->Click();
  EXPECT_EQ(rodadas, 1);
  EXPECT_EQ(f->ULTIMO_CRITERIO_Filtro,
            " \"NASCIMENTO\" BETWEEN TO_DATE('01/03/2023', 'DD-MM-YYYY') AND TO_DATE('31/12/2023', 'DD-MM-YYYY')");
  EXPECT_TRUE(f->Q.Active());
  ui::Free(f);
}

TEST_F(EntryGrid2Test, ABrokenCriterionKeepsTheDialogOpenAndNeverReachesTheQuery) {
  auto* f = Abre();
  const std::string antes = f->Q.SQL().Text();
  // the runner calls the script again while the dialog stays open
  dialogs->On("TF_FiltroGlobal", [&, first = true](ui::Form& form) mutable {
    auto& d = static_cast<TF_FiltroGlobal&>(form);
    if (first) {
      first = false;
      d.MemoWhere->SetText("\"NOME\" = 'A'; DELETE FROM TALVO.TESTE_CLIENTE");
      d.B_OK->Click();
      EXPECT_EQ(d.GetModalResult(), ui::mrNone);
      d.MemoWhere->SetText("\"NOME\" = 'A') OR (1 = 1");
      d.B_OK->Click();
      EXPECT_EQ(d.GetModalResult(), ui::mrNone);
      d.MemoWhere->SetText("\"SEM_CAMPO\" = 1");
      d.B_OK->Click();
      EXPECT_EQ(d.GetModalResult(), ui::mrNone);
      d.MemoWhere->SetText("UPPER(\"NOME\", 1) = 'A'");
      d.B_OK->Click();
      EXPECT_EQ(d.GetModalResult(), ui::mrNone);
    }
    d.B_Cancela->Click();
    return ui::mrNone;
  });
  const std::string erro = "Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r";
  messages->ExpectDlg(erro + "';' não é permitido no critério", ui::mtError, ui::mbOK);
  messages->ExpectDlg(erro + "parênteses não balanceados", ui::mtError, ui::mbOK);
  messages->ExpectDlg(erro + "o critério só usa os campos da tela (\"SEM_CAMPO\" não é um deles)", ui::mtError,
                      ui::mbOK);
  // a criterion the database rejects: not its text, which may quote rows the screen does not show
  messages->ExpectDlg(erro + "o banco de dados não aceitou o critério; confira os campos, os operadores e os valores",
                      ui::mtError, ui::mbOK);
  f->B_Filtro->Click();
  EXPECT_EQ(f->Q.SQL().Text(), antes);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.TESTE_CLIENTE"), 5);
  ui::Free(f);
}

TEST_F(EntryGrid2Test, ATypedCriterionReachesOnlyWhatTheScreensStatementReads) {
  auto* f = Abre();
  const std::string antes = f->Q.SQL().Text();
  const char* const criterios[] = {
      "EXISTS (SELECT 1 FROM \"SYS.USERS\")",
      "\"CODIGO\" < TALVO.SQ_NOTIFICACAO.NEXTVAL",
      "EXISTS (SELECT 1 FROM TALVO_VEN.ROMANEIO)",
      "CAST(1 AS [x']) = 1) OR (1=1 OR 1 = CAST(1 AS [y'])",
      ":a(') IS NULL) OR (1=1 OR :b(') IS NULL",
      "\"CODIGO\" IN (SELECT C.CODIGO FROM TALVO.TESTE_CLIENTE C WHERE C.NOME LIKE '%R%')",
      "\"NOME\" = TALVO_USER()",
  };
  dialogs->On("TF_FiltroGlobal", [&, first = true](ui::Form& form) mutable {
    auto& d = static_cast<TF_FiltroGlobal&>(form);
    if (first) {
      first = false;
      for (const char* criterio : criterios) {
        d.MemoWhere->SetText(criterio);
        d.B_OK->Click();
        EXPECT_EQ(d.GetModalResult(), ui::mrNone) << criterio;
      }
    }
    d.B_Cancela->Click();
    return ui::mrNone;
  });
  const std::string erro = "Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r";
  const std::string subconsulta = erro + "sub-consultas e outras tabelas não são permitidas no critério";
  messages->ExpectDlg(subconsulta, ui::mtError, ui::mbOK);
  messages->ExpectDlg(erro + "o critério só usa os campos da tela (\"TALVO.\" não é um deles)", ui::mtError, ui::mbOK);
  messages->ExpectDlg(subconsulta, ui::mtError, ui::mbOK);
  messages->ExpectDlg(erro + "colchetes e crases não são permitidos no critério", ui::mtError, ui::mbOK);
  messages->ExpectDlg(erro + "parênteses não balanceados", ui::mtError, ui::mbOK);
  messages->ExpectDlg(subconsulta, ui::mtError, ui::mbOK);
  messages->ExpectDlg(erro + "a função TALVO_USER não é permitida no critério", ui::mtError, ui::mbOK);
  f->B_Filtro->Click();
  EXPECT_EQ(f->Q.SQL().Text(), antes);
  EXPECT_EQ(session->NextVal("TALVO.SQ_NOTIFICACAO"), 1) << "the refused criterion took no number";
  ui::Free(f);
}

TEST_F(EntryGrid2Test, OrdinaryTypedCriteriaKeepWorkingAndTheFilteredStatementRunsUnderTheScreensPolicy) {
  auto* f = Abre();
  const struct {
    const char* criterio;
    Lines codigos;
  } casos[] = {
      {"\"CODIGO\" > 2", {"3", "4"}},
      {"\"NOME\" LIKE 'B%' OR \"NOME\" = 'ANA'", {"2", "3"}},
      {"\"CODIGO\" IN (1, 3)", {"1", "3"}},
      {"LOWER(\"NOME\") = 'carlos' OR \"CODIGO\" * 2 = 4", {"1", "2"}},
      {"NVL(\"NASCIMENTO\", SYSDATE) >= TO_DATE('17/03/2023', 'DD/MM/YYYY')", {"2", "3", "4"}},
  };
  for (const auto& c : casos) {
    f->ULTIMO_CRITERIO_Filtro = c.criterio;
    f->AplicaFiltro("");
    EXPECT_NE(f->Q.SQL().Text().find(c.criterio), std::string::npos) << c.criterio;
    f->Q.First();
    EXPECT_EQ(Column(f->Q, "CODIGO"), c.codigos) << c.criterio;
  }
  EXPECT_EQ(f->Q.GetReadPolicy().schemas, (Lines{"TALVO"}));
  // re-sorting re-runs the filtered statement under the same policy
  f->OnCliqueTitulo(f->DBGrid1->ColumnByFieldName("NOME"));
  EXPECT_EQ(Column(f->Q, "NOME"), (Lines{"' OR 1=1 --", "ANA", "BETO"}));
  ui::Free(f);
}

TEST_F(EntryGrid2Test, AplicaFiltroJoinsTheExtraConditionWithoutTheDialog) {
  auto* f = Abre();
  f->ULTIMO_CRITERIO_Filtro = "\"CODIGO\" > 1";
  f->AplicaFiltro("\"CODIGO\" < 4");
  EXPECT_EQ(f->ULTIMA_CONDICAO_EXTRA, "\"CODIGO\" < 4");
  EXPECT_NE(f->Q.SQL().Text().find("where (\"CODIGO\" > 1) AND (\"CODIGO\" < 4)"), std::string::npos);
  EXPECT_EQ(Column(f->Q, "CODIGO"), (Lines{"2", "3"}));
  EXPECT_EQ(dialogs->Shown().size(), 0u);
  ui::Free(f);
}

TEST_F(EntryGrid2Test, AtualizaValueFieldsRefreshesTheOneRowAndLeavesOtherPendingChanges) {
  auto* f = Abre();
  db::Query& q = f->Q;
  ASSERT_TRUE(q.Locate("CODIGO", 2));
  q.Edit();
  q.FieldByName("NOME").SetAsString("ANA PENDENTE");
  q.Post();
  ASSERT_TRUE(q.Locate("CODIGO", 3));
  Sql("UPDATE TALVO.TESTE_CLIENTE SET NOME = 'BETO NOVO' WHERE CODIGO = 3");

  f->AtualizaValueFields("CODIGO");
  EXPECT_EQ(q.FieldByName("NOME").AsString(), "BETO NOVO");
  EXPECT_EQ(q.GetUpdateStatus(), db::UpdateStatus::Unmodified);
  EXPECT_TRUE(q.UpdatesPending());
  ASSERT_TRUE(q.Locate("CODIGO", 2));
  EXPECT_EQ(q.GetUpdateStatus(), db::UpdateStatus::Modified);
  EXPECT_EQ(q.FieldByName("NOME").AsString(), "ANA PENDENTE");
  // the pending change is still written when the screen applies it
  q.ApplyUpdates();
  q.CommitUpdates();
  EXPECT_EQ(session->QueryValue("SELECT NOME FROM TALVO.TESTE_CLIENTE WHERE CODIGO = 2").AsString(), "ANA PENDENTE");
  EXPECT_EQ(session->QueryValue("SELECT NOME FROM TALVO.TESTE_CLIENTE WHERE CODIGO = 3").AsString(), "BETO NOVO");
  ui::Free(f);
}

TEST_F(EntryGrid2Test, PrintCallsTheListingHookAlsoFromTheMenuWhileTheButtonIsDisabled) {
  auto* f = Abre();
  int previews = 0;
  auto preview = report::DefineExibicaoPreview([&](report::JanelaPreview&) { ++previews; });
  f->Imprime1->Click();
  report::DefineExibicaoPreview(preview);
  EXPECT_EQ(previews, 1) << "the grid's listing opens in the preview";
  std::string titulo;
  auto antes = DefineImpressaoListagem([&](ui::Form&, ui::ListingSource& fonte, const std::string& t) {
    titulo = t;
    EXPECT_EQ(fonte.ListingColumns().size(), 2u);
  });
  f->Imprime1->Click();
  DefineImpressaoListagem(antes);
  EXPECT_EQ(titulo, "Listagem Clientes");
  ui::Free(f);
}

TEST(FiltroValores, LiteralsOfEachFieldClass) {
  std::string l;
  EXPECT_EQ(LiteralTexto("O'BRIEN; --"), "'O''BRIEN; --'");
  EXPECT_TRUE(LiteralData("1/2/2024", l));
  EXPECT_EQ(l, "TO_DATE('01/02/2024', 'DD-MM-YYYY')");
  EXPECT_FALSE(LiteralData("31/02/2024", l));
  EXPECT_FALSE(LiteralData("01/01/2024') OR (1=1", l));
  const std::vector<std::pair<std::string, std::string>> numeros{{"5", "5"}, {" -12,50 ", "-12.50"}, {"+3.25", "3.25"}};
  for (const auto& [texto, esperado] : numeros) {
    EXPECT_TRUE(LiteralNumero(texto, l)) << texto;
    EXPECT_EQ(l, esperado);
  }
  for (const char* ruim : {"", "1 OR 1=1", "1;", "1,2,3", "1e5", "0x10", "--1"}) EXPECT_FALSE(LiteralNumero(ruim, l)) << ruim;
  EXPECT_EQ(ItensDaLista("1, 2 ,3"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(ItensDaLista("'A,B', 'O''K' ,C"), (std::vector<std::string>{"A,B", "O'K", "C"}));
  EXPECT_EQ(ProblemaNaCondicao("(\"A\" = ';') AND \"B\" = '--'"), "");
  EXPECT_EQ(ProblemaNaCondicao("\"A\" = 1 -- x"), "comentários não são permitidos no critério");
  EXPECT_EQ(ProblemaNaCondicao("\"A\" = 'x"), "texto sem aspas de fechamento");
  EXPECT_EQ(ProblemaNaCondicao("(\"A\" = 1"), "parênteses não balanceados");
}

TEST(FiltroValores, QuotingsAndVariablesOnlySqliteKnowsCannotTakeACriterionOutOfItsParentheses) {
  // SQLite reads [ ], ` ` and a variable's "(...)" as one token; the check read a quote
  // there, and texts like these passed it while SQLite closed the criterion's parenthesis.
  const struct {
    const char* condicao;
    const char* problema;
  } casos[] = {
      {"[a'] = 1) OR (1=1", "colchetes e crases não são permitidos no critério"},
      {"CAST(1 AS [x']) = 1) OR (1=1 OR 1 = CAST(1 AS [y'])", "colchetes e crases não são permitidos no critério"},
      {"CAST(1 AS `x'`) = 1) OR (1=1 OR 1 = CAST(1 AS `y'`)", "colchetes e crases não são permitidos no critério"},
      {"\"NOME\" = [NOME]", "colchetes e crases não são permitidos no critério"},
      {":a(') IS NULL) OR (1=1 OR :b(') IS NULL", "parênteses não balanceados"},
      {"$a(') IS NULL) OR (1=1 OR $b(') IS NULL", "parênteses não balanceados"},
      {"#a(') IS NULL) OR (1=1 OR @b(') IS NULL", "parênteses não balanceados"},
      // inside a literal they are only text
      {"\"NOME\" = '[a''] `b` :c(''x'')'", ""},
      {"\"NOME\" LIKE '%)%' AND (\"CODIGO\" = 1)", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(ProblemaNaCondicao(c.condicao), c.problema) << c.condicao;
}

}  // namespace
}  // namespace formtest
