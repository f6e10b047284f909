// The global lookup dialogs over a small list of entities: the statement
// they build, the search condition and its bound word, the rows found and
// the value returned.
#include <QFontMetrics>
#include <QTableView>
#include <algorithm>

#include "database/Schema.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/C_PesquisaGlobal5Report.h"
#include "foundation/TitleClickSort.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"

namespace {

// Fixture that gives each test its own database and a data module joined to it. The five rows are
// chosen for the searches: "abc" occurs in two names with different case, one name holds an
// apostrophe and one a percent sign, two rows share the city Goiania, and rows 3 and 5 have ATIVA
// 0. Changing a row changes the expected lists throughout the tests below.
class Pesquisa : public ui::testing::ScreenTest {
protected:
  // The former DataModule_Library is saved before module_ takes its place, so that TearDown can
  // put it back. AttachHandle gets a bare pointer while session_ remains the owner of the
  // connection.
  void SetUp() override {
    ScreenTest::SetUp();
    session_ = database::NewTestDatabase();
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    module_.Database1.AttachHandle(session_.get());
    const char* rows[][4] = {
        {"1", "Frigorifico Abcde", "Goiania", "1"},
        {"2", "Mercado Central", "Anapolis", "1"},
        {"3", "O'Brien Carnes", "Goiania", "0"},
        {"4", "Casa 100% Boi", "Itumbiara", "1"},
        {"5", "Acougue abc", "Rio Verde", "0"},
    };
    // The ids and flags are written as text in the table and turned into numbers by std::stod. All
    // four values are bound, so the apostrophe in O'Brien needs no doubling here.
    for (auto& r : rows)
      session_->ExecuteWith("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CIDADE, ATIVA) VALUES (:i, :n, :c, :a)",
                            {{"i", db::Value(std::stod(r[0]))}, {"n", r[1]}, {"c", r[2]}, {"a", db::Value(std::stod(r[3]))}});
  }
  // The base class is torn down first, then the handle is detached while session_ still holds the
  // connection, and last the global pointer returns to its former value. Leaving the global on
  // module_ would make it dangle once the fixture is destroyed.
  void TearDown() override {
    ScreenTest::TearDown();
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
  }
  // The NOME of every row the dialog's query holds, in order.
  static std::vector<std::string> Nomes(db::Query& q) {
    std::vector<std::string> out;
    for (q.First(); !q.Eof(); q.Next()) out.push_back(q.FieldByName("NOME").AsString());
    // The rewind matters to callers: after Nomes the current row is the first one, so a B_OK click
    // that follows returns that row unless the test moves the cursor again.
    q.First();
    return out;
  }
  // Fills in a search without running it; the caller still clicks the search button or sends
  // Enter. Field and operator are found by their exact text. A text that is not in the list gives
  // an index one past the last entry, so the spelling must match what the dialog offers.
  static void Criterio(TF_PesquisaGlobalCriterio& f, const std::string& coluna, const std::string& operador,
                       const std::string& palavra) {
    auto itens = f.ComboBox1->Items();
    f.ComboBox1->SetItemIndex(static_cast<int>(std::find(itens.begin(), itens.end(), coluna) - itens.begin()));
    itens = f.ComboBox2->Items();
    f.ComboBox2->SetItemIndex(static_cast<int>(std::find(itens.begin(), itens.end(), operador) - itens.begin()));
    f.Word_Search->SetText(palavra);
  }

  // The dialogs count result and default fields from 1, so here 1 is ID_ENTIDADE, 2 is NOME and 3
  // is CIDADE.
  const std::string sql_ = "SELECT ID_ENTIDADE, NOME, CIDADE FROM TALVO_VEN.ENTIDADE";
  // Declared before module_, so it is destroyed after it: the connection outlives the module that
  // was attached to it.
  std::unique_ptr<db::Connection> session_;
  TDataModule_Library module_;
  TDataModule_Library* previous_ = nullptr;
};

}  // namespace

// Predicado writes the value into the text itself, unlike MontaCondicao, which leaves a parameter.
// The value is trimmed, its quotes are doubled and the whole is quoted, even for a number: " abc "
// with Contendo gives LIKE '%abc%' and 10 gives '10'. The comparison is exact, so the trailing
// space counts.
TEST(PesquisaPredicado, OperatorsWriteTheirConditionWithTheValueAsOneLiteral) {
  struct Caso {
    const char* op;
    const char* valor;
    const char* esperado;
  } casos[] = {
      {"Contendo", " abc ", "LIKE '%abc%' "},
      {"Iniciado", "abc", "LIKE 'abc%' "},
      {"Finalizado", "abc", "LIKE '%abc' "},
      {"=", "10", "= '10' "},
      {"<>", "x", "<> 'x' "},
      {">=", "b", ">= 'b' "},
      {"Contendo", "O'Brien", "LIKE '%O''Brien%' "},
      {"=", "x' OR '1'='1", "= 'x'' OR ''1''=''1' "},
  };
  for (const auto& c : casos) EXPECT_EQ(TF_PesquisaGlobal2::Predicado(c.op, c.valor), c.esperado) << c.op << c.valor;
  // An operator outside the known ones is refused with an exception, since it would otherwise
  // become part of the condition as plain text.
  EXPECT_THROW(TF_PesquisaGlobal2::Predicado("; DROP", "x"), std::invalid_argument);
}

// MontaCondicao returns the statement line and the word apart. The case function goes around the
// column and the same conversion is applied to the word, since converting one side alone would
// lose matches. The wildcards belong to the bound value, never to the line.
TEST(PesquisaPredicado, CaseModesShapeTheColumnAndTheBoundWord) {
  auto c = MontaCondicao(ModoCaixa::Maiusculas, "NOME", "Contendo", "abc");
  EXPECT_EQ(c.linha, "WHERE Upper(\"NOME\") LIKE :VALOR_PESQUISA ");
  EXPECT_EQ(c.valor, "%ABC%");
  // The word is trimmed and lowered before the wildcard is added: " Açou " with Iniciado becomes
  // açou%, with the ç kept.
  c = MontaCondicao(ModoCaixa::Minusculas, "NOME", "Iniciado", " Açou ");
  EXPECT_EQ(c.linha, "WHERE Lower(\"NOME\") LIKE :VALOR_PESQUISA ");
  EXPECT_EQ(c.valor, "açou%");
  // Identico leaves both the column and the word as they are, and a comparison operator adds no
  // wildcard.
  c = MontaCondicao(ModoCaixa::Identico, "ID", "<=", "Ab");
  EXPECT_EQ(c.linha, "WHERE \"ID\" <= :VALOR_PESQUISA ");
  EXPECT_EQ(c.valor, "Ab");
}

TEST_F(Pesquisa, Global2WrapsTheStatementSearchesByUpperCaseAndNeverPicksByItself) {
  // The handler plays the user while Open shows the dialog, and its return value is the modal
  // result. It has to be registered before Open is called.
  dialogs->On("TF_PesquisaGlobal2", [&](ui::Form& form) {
    auto& f = static_cast<TF_PesquisaGlobal2&>(form);
    // The caller's statement becomes an inner select, so conditions and sorting can name its
    // result columns whatever it contains. The last two lines are markers for where the condition
    // and the order go.
    EXPECT_EQ(f.Query.SQL().Lines(), (std::vector<std::string>{"SELECT * FROM (", sql_, ")", kClausulaWhere,
                                                                kClausulaOrderBy}));
    EXPECT_EQ(f.ComboBox1->Items(), (std::vector<std::string>{"ID_ENTIDADE", "NOME", "CIDADE"}));
    EXPECT_EQ(f.ComboBox1->Text(), "NOME") << "default field 2";
    EXPECT_EQ(f.ComboBox2->Text(), "Contendo") << "default operator 1";
    EXPECT_TRUE(f.Panel1->Visible());
    EXPECT_EQ(f.Query.RecordCount(), 5);
    EXPECT_TRUE(f.RadioMaiuscula->Checked());
    f.Word_Search->SetText("abc");
    f.B_Pesquisa->Click();
    // The condition is inserted right after the WHERE marker at index 3, which pushes the ORDER BY
    // marker from 4 to 5.
    EXPECT_EQ(f.Query.SQL()[4], "WHERE Upper(\"NOME\") LIKE :VALOR_PESQUISA ");
    EXPECT_EQ(Nomes(f.Query), (std::vector<std::string>{"Frigorifico Abcde", "Acougue abc"}));
    Criterio(f, "NOME", "Iniciado", "merc");
    f.B_Pesquisa->Click();
    EXPECT_EQ(Nomes(f.Query), (std::vector<std::string>{"Mercado Central"}));
    EXPECT_EQ(f.GetModalResult(), ui::mrNone) << "one row found does not close this dialog";
    // The last search left Mercado Central as the only row, so OK returns its ID_ENTIDADE, 2,
    // through result field 1.
    f.B_OK->Click();
    return f.GetModalResult();
  });
  auto* f = app->CreateForm<TF_PesquisaGlobal2>();
  EXPECT_EQ(f->Open(sql_, 1, 2, 1, pgWordSearch).AsInteger(), 2);
  EXPECT_FALSE(f->Query.Active()) << "closed after Open";

  // Registering the same class name again sets a new user for the next Open. The form itself is
  // reused, as Open does not free it; the test does so at the end.
  dialogs->On("TF_PesquisaGlobal2", [](ui::Form& form) {
    auto& f = static_cast<TF_PesquisaGlobal2&>(form);
    EXPECT_FALSE(f.Panel1->Visible()) << "single style hides the search";
    EXPECT_FALSE(f.Pesquisar1->Enabled);
    f.B_Cancela->Click();
    return f.GetModalResult();
  });
  EXPECT_TRUE(f->Open(sql_, 1, 2, 1, pgSingle).IsNull());
  ui::Free(f);
}

// The word reaches the database as a bound value, so quotes, comment signs and even the
// parameter's own name are just characters to look for. Wildcards act inside the pattern: "100%"
// with Contendo is bound as %100%%, and "_ercado" with Iniciado as _ERCADO%, where the underscore
// stands for the M.
TEST_F(Pesquisa, TheWordNeverChangesTheStatement) {
  struct Caso {
    const char* palavra;
    const char* modo;  // operator
    std::vector<std::string> nomes;
  } casos[] = {
      {"o'b", "Contendo", {"O'Brien Carnes"}},
      {"x' OR '1'='1", "Contendo", {}},
      {"') OR 1=1 --", "=", {}},
      {":VALOR_PESQUISA", "Contendo", {}},
      // LIKE wildcards stay wildcards, as users of these dialogs type them
      {"100%", "Contendo", {"Casa 100% Boi"}},
      {"%", "Contendo", {"Frigorifico Abcde", "Mercado Central", "O'Brien Carnes", "Casa 100% Boi", "Acougue abc"}},
      {"_ercado", "Iniciado", {"Mercado Central"}},
  };
  dialogs->On("TF_PesquisaGlobal2", [&](ui::Form& form) {
    auto& f = static_cast<TF_PesquisaGlobal2&>(form);
    // The cases run in one open dialog on purpose, so each search also has to replace the
    // condition left by the one before.
    for (const auto& c : casos) {
      Criterio(f, "NOME", c.modo, c.palavra);
      f.B_Pesquisa->Click();
      // Five lines of wrapped statement plus one condition make 6. If conditions piled up, the
      // seventh case would reach 12.
      EXPECT_EQ(f.Query.SQL().Count(), 6) << c.palavra;
      EXPECT_EQ(Nomes(f.Query), c.nomes) << c.palavra;
    }
    f.B_Cancela->Click();
    return f.GetModalResult();
  });
  auto* f = app->CreateForm<TF_PesquisaGlobal2>();
  EXPECT_TRUE(f->Open(sql_, 1, 2, 1, pgWordSearch).IsNull());
  ui::Free(f);
}

TEST_F(Pesquisa, CaseModesAndTitleClickOfGlobal2) {
  dialogs->On("TF_PesquisaGlobal2", [&](ui::Form& form) {
    auto& f = static_cast<TF_PesquisaGlobal2&>(form);
    f.RadioIdentico->SetChecked(true);
    Criterio(f, "NOME", "Contendo", "abc");
    f.B_Pesquisa->Click();
    // "Frigorifico Abcde" drops out because its A is upper case, while the pattern is %abc% and
    // the column is compared unconverted.
    EXPECT_EQ(Nomes(f.Query), (std::vector<std::string>{"Acougue abc"})) << "identical: case counts";
    f.RadioMinuscula->SetChecked(true);
    // The word is typed in capitals to show that the lower-case mode converts it as well as the
    // column; both names are found again.
    Criterio(f, "NOME", "Contendo", "ABC");
    f.B_Pesquisa->Click();
    EXPECT_EQ(Nomes(f.Query), (std::vector<std::string>{"Frigorifico Abcde", "Acougue abc"}));
    // A title click sorts and keeps the search condition and its word.
    f.DBGrid1->ClickTitle(f.DBGrid1->ColumnByFieldName("NOME"));
    EXPECT_EQ(f.Query.SQL().Lines().back(), "ORDER BY \"NOME\"");
    EXPECT_EQ(Nomes(f.Query), (std::vector<std::string>{"Acougue abc", "Frigorifico Abcde"}));
    // Nomes left the cursor on Acougue abc, whose city is Rio Verde. Moving to the other row makes
    // the returned Goiania prove that the current row is used, not the first.
    f.Query.Locate("NOME", db::Value("Frigorifico Abcde"));
    f.B_OK->Click();
    return f.GetModalResult();
  });
  auto* f = app->CreateForm<TF_PesquisaGlobal2>();
  EXPECT_EQ(f->Open(sql_, 3, 2, 1, pgWordSearch).AsString(), "Goiania");
  ui::Free(f);
}

// Field numbers count the statement's own columns, ROWID included: result field 2 is ID_ENTIDADE
// and default field 3 is NOME, although ROWID is hidden and is no criterion. The order field "
// NOME " is trimmed and quoted. Operator numbers depend on the dialog: 3 is Contendo here, while
// in TF_PesquisaGlobal2 it is 1.
TEST_F(Pesquisa, Global5PicksASingleRowSortsByTheOrderFieldAndHidesRowId) {
  const std::string sql = "SELECT ROWID, ID_ENTIDADE, NOME FROM TALVO_VEN.ENTIDADE";
  int rodadas = 0;
  dialogs->On("TF_PesquisaGlobal5", [&](ui::Form& form) {
    auto& f = static_cast<TF_PesquisaGlobal5&>(form);
    ++rodadas;
    EXPECT_EQ(f.Query.SQL().Lines().back(), "ORDER BY \"NOME\"");
    EXPECT_EQ(Nomes(f.Query).front(), "Acougue abc");
    EXPECT_EQ(f.ComboBox1->Items(), (std::vector<std::string>{"ID_ENTIDADE", "NOME"}));
    EXPECT_EQ(f.ComboBox1->Text(), "NOME") << "entry 2 chosen before ROWID left the list";
    EXPECT_EQ(f.ComboBox2->Text(), "Contendo");
    EXPECT_FALSE(f.DBGrid1->ColumnByFieldName("ROWID")->Visible());
    EXPECT_TRUE(f.DBGrid1->ColumnByFieldName("NOME")->Visible());
    EXPECT_FALSE(f.B_Localiza->Enabled()) << "no word yet";
    // The search button follows the word field at once, without a search in between.
    f.Word_Search->SetText("goi");
    EXPECT_TRUE(f.B_Localiza->Enabled());
    // The letter "a" is in several names, so the dialog stays open on the first row. "brien" then
    // leaves one row, and the search itself sets mrOk without a click on OK, giving id 3.
    Criterio(f, "NOME", "Contendo", "a");
    f.B_Localiza->Click();
    EXPECT_EQ(f.GetModalResult(), ui::mrNone) << "several rows: the user chooses";
    EXPECT_EQ(f.Query.RecNo(), 1);
    Criterio(f, "NOME", "Contendo", "brien");
    f.B_Localiza->Click();
    EXPECT_EQ(f.GetModalResult(), ui::mrOk) << "exactly one row is taken at once";
    return f.GetModalResult();
  });
  auto* f = app->CreateForm<TF_PesquisaGlobal5>();
  EXPECT_EQ(f->Open(sql, 2, 3, 3, pgWordSearch, " NOME ").AsInteger(), 3);
  // The expectations inside the handler are checked only if it runs. The counter makes sure that
  // the dialog was shown, and just once.
  EXPECT_EQ(rodadas, 1);

  // The comma expression clicks Cancel and then hands back mrNone, so Open has to yield null
  // without being given mrOk.
  dialogs->On("TF_PesquisaGlobal5", [](ui::Form& form) { return static_cast<TF_PesquisaGlobal5&>(form).B_Cancela->Click(), ui::mrNone; });
  EXPECT_TRUE(f->Open(sql, 2, 3, 3, pgWordSearch, "").IsNull()) << "cancel";
  ui::Free(f);
}

// A caller's values travel as bound parameters and stay bound through a search.
// The lookup's columns show the descriptions found whole (a long one up to the limit) and
// the search mode's caption is not cut.
TEST_F(Pesquisa, ColumnsFitTheRowsFoundAndTheCaptionsShowWhole) {
  const std::string longo = "PROTEINA TEXTURIZADA DE SOJA CONCENTRADA";
  session_->ExecuteWith("UPDATE TALVO_VEN.ENTIDADE SET NOME = :n WHERE ID_ENTIDADE = 2", {{"n", longo}});
  // Sixty of the widest letters need far more room than the 420 limit, so the exact width shows
  // that the limit was applied and not the text's own size.
  session_->ExecuteWith("UPDATE TALVO_VEN.ENTIDADE SET CIDADE = :c WHERE ID_ENTIDADE = 4", {{"c", std::string(60, 'W')}});
  dialogs->On("TF_PesquisaGlobal5", [&](ui::Form& form) {
    auto& f = static_cast<TF_PesquisaGlobal5&>(form);
    // The text is measured with the table's own font; another font would give a width that says
    // nothing about what the column can show.
    const QFontMetrics fm(f.DBGrid1->Table()->font());
    EXPECT_GE(f.DBGrid1->ColumnByFieldName("NOME")->Width(), fm.horizontalAdvance(QString::fromStdString(longo)));
    EXPECT_EQ(f.DBGrid1->ColumnByFieldName("CIDADE")->Width(), 420) << "a very long text stops at the limit";
    return ui::mrCancel;
  });
  auto* f = app->CreateForm<TF_PesquisaGlobal5>();
  f->Open(sql_, 2, 2, 1, pgWordSearch, "");
  ui::Free(f);
  // This dialog is created but not opened, so the caption must already fit when the form is built.
  auto* g = app->CreateForm<TF_PesquisaGlobal>();
  const QLabel& modo = *g->Label1;
  EXPECT_GE(modo.width(), modo.fontMetrics().horizontalAdvance(modo.text()));
  ui::Free(g);
}

TEST_F(Pesquisa, Global5BindsTheCallersParametersThroughASearch) {
  // Collects the names seen on opening and after the search. An Open with no rows adds one entry
  // and an Open with rows adds two, so the size also tells how far the handler went.
  std::vector<std::vector<std::string>> vistos;
  dialogs->On("TF_PesquisaGlobal5", [&](ui::Form& form) {
    auto& f = static_cast<TF_PesquisaGlobal5&>(form);
    vistos.push_back(Nomes(f.Query));
    // Without rows there is nothing to search, and cancelling makes Open return null.
    if (f.Query.IsEmpty()) return ui::mrCancel;
    Criterio(f, "NOME", "Contendo", "abc");
    f.B_Localiza->Click();
    vistos.push_back(Nomes(f.Query));
    return ui::mrOk;
  });
  auto* f = app->CreateForm<TF_PesquisaGlobal5>();
  // The caller's statement has its own WHERE, parameter and ORDER BY. The city with quotes in it
  // is compared as one whole value and matches no row.
  const db::Value v = f->Open("SELECT ID_ENTIDADE, NOME FROM TALVO_VEN.ENTIDADE WHERE CIDADE = :CIDADE ORDER BY NOME", 1,
                              2, 1, pgWordSearch, "", {{"CIDADE", db::Value("Goiania' OR '1'='1")}});
  EXPECT_TRUE(v.IsNull()) << "a value is never statement text: no row";
  ASSERT_EQ(vistos.size(), 1u);
  EXPECT_TRUE(vistos[0].empty());
  vistos.clear();
  EXPECT_EQ(f->Open("SELECT ID_ENTIDADE, NOME FROM TALVO_VEN.ENTIDADE WHERE CIDADE = :CIDADE ORDER BY NOME", 1, 2, 1,
                    pgWordSearch, "", {{"CIDADE", db::Value("Goiania")}})
                .AsInteger(),
            1);
  // Both Goiania rows are there on opening and "abc" narrows them to one. Had the search lost the
  // value of :CIDADE, the second list could not be just this row, as Acougue abc in Rio Verde
  // matches the word too.
  EXPECT_EQ(vistos, (std::vector<std::vector<std::string>>{{"Frigorifico Abcde", "O'Brien Carnes"},
                                                          {"Frigorifico Abcde"}}));
  ui::Free(f);
}

// The same contract as in TF_PesquisaGlobal5, but Open takes no order field here and one row found
// does not close the dialog; the handler returns mrOk itself.
TEST_F(Pesquisa, Global2BindsTheCallersParametersThroughASearch) {
  std::vector<std::vector<std::string>> vistos;
  dialogs->On("TF_PesquisaGlobal2", [&](ui::Form& form) {
    auto& f = static_cast<TF_PesquisaGlobal2&>(form);
    vistos.push_back(Nomes(f.Query));
    if (f.Query.IsEmpty()) return ui::mrCancel;
    Criterio(f, "NOME", "Contendo", "abc");
    f.B_Pesquisa->Click();
    vistos.push_back(Nomes(f.Query));
    return ui::mrOk;
  });
  auto* f = app->CreateForm<TF_PesquisaGlobal2>();
  const char* sql = "SELECT ID_ENTIDADE, NOME FROM TALVO_VEN.ENTIDADE WHERE CIDADE = :CIDADE ORDER BY NOME";
  EXPECT_TRUE(f->Open(sql, 1, 2, 1, pgWordSearch, {{"CIDADE", db::Value("Goiania' OR '1'='1")}}).IsNull())
      << "a value is never statement text: no row";
  EXPECT_EQ(f->Open(sql, 1, 2, 1, pgWordSearch, {{"CIDADE", db::Value("Goiania")}}).AsInteger(), 1);
  // Both calls write to the same list: the empty entry comes from the first Open, the other two
  // from the second.
  EXPECT_EQ(vistos, (std::vector<std::vector<std::string>>{
                        {}, {"Frigorifico Abcde", "O'Brien Carnes"}, {"Frigorifico Abcde"}}));
  ui::Free(f);
}

// This dialog does not wrap a statement. The caller writes it straight into Query with :WordSearch
// in place and sets ResultField and WordSearch before Open.
TEST_F(Pesquisa, GlobalSearchesThroughTheCallersWordParameter) {
  auto* f = app->CreateForm<TF_PesquisaGlobal>();
  f->Query.SQL().Add("SELECT ID_ENTIDADE, NOME, CIDADE FROM TALVO_VEN.ENTIDADE");
  f->Query.SQL().Add(" WHERE UPPER(NOME) LIKE :WordSearch");
  f->ResultField = 2;
  f->WordSearch = true;
  dialogs->On("TF_PesquisaGlobal", [&](ui::Form& form) {
    auto& g = static_cast<TF_PesquisaGlobal&>(form);
    EXPECT_TRUE(g.Panel1->Visible());
    EXPECT_EQ(g.Word_Search->Text(), "");
    // The empty word is bound as %%, which matches any name, so the dialog opens with all five
    // rows.
    EXPECT_EQ(g.Query.ParamByName("WordSearch").AsString(), "%%");
    EXPECT_EQ(g.Query.RecordCount(), 5);
    struct {
      RadioButton* modo;
      const char* palavra;
      std::vector<std::string> nomes;
    } casos[] = {
        {g.RadioButton1, " abc ", {"Frigorifico Abcde", "Acougue abc"}},
        {g.RadioButton2, "merc", {"Mercado Central"}},
        {g.RadioButton3, "abc", {"Acougue abc"}},
        {g.RadioButton1, "'", {"O'Brien Carnes"}},
    };
    for (auto& c : casos) {
      c.modo->SetChecked(true);
      g.Word_Search->SetText(c.palavra);
      g.B_Pesquisa->Click();
      EXPECT_EQ(Nomes(g.Query), c.nomes) << c.palavra;
    }
    g.B_OK->Click();
    return g.GetModalResult();
  });
  EXPECT_EQ(f->Open().AsString(), "O'Brien Carnes");
  // GetResults reads the other columns of the chosen row, counted from 1, independently of
  // ResultField.
  EXPECT_EQ(f->GetResults(1).AsInteger(), 3);
  EXPECT_EQ(f->GetResults(3).AsString(), "Goiania");

  dialogs->On("TF_PesquisaGlobal", [](ui::Form& form) {
    auto& g = static_cast<TF_PesquisaGlobal&>(form);
    g.B_Cancela->Click();
    return g.GetModalResult();
  });
  // Since the former results survive a cancel, a caller has to look at the null from Open before
  // using GetResults.
  EXPECT_TRUE(f->Open().IsNull());
  EXPECT_EQ(f->GetResults(2).AsString(), "O'Brien Carnes") << "cancel keeps the former results";
  ui::Free(f);
}

TEST_F(Pesquisa, WordSearchBindsTheCallersValuesThroughEverySearch) {
  std::vector<std::vector<std::string>> vistos;
  dialogs->On("TF_PesquisaGlobal", [&](ui::Form& form) {
    auto& g = static_cast<TF_PesquisaGlobal&>(form);
    vistos.push_back(Nomes(g.Query));
    // The cast is needed because the lambda declares no return type, and all its returns must
    // deduce the same one as GetModalResult.
    if (g.Query.IsEmpty()) return static_cast<int>(ui::mrCancel);
    g.RadioButton1->SetChecked(true);
    g.Word_Search->SetText("abc");
    g.B_Pesquisa->Click();
    vistos.push_back(Nomes(g.Query));
    g.B_OK->Click();
    return g.GetModalResult();
  });
  const char* sql = "SELECT ID_ENTIDADE, NOME FROM TALVO_VEN.ENTIDADE WHERE CIDADE = :CIDADE"
                    " AND UPPER(NOME) LIKE :WordSearch ORDER BY NOME";
  // PesquisaPorPalavra takes the statement, the result field and the caller's values in one call.
  // The values must stay bound beside :WordSearch when the search runs again.
  EXPECT_TRUE(PesquisaPorPalavra(app.get(), sql, 2, {{"CIDADE", db::Value("Goiania' OR '1'='1")}}).IsNull())
      << "a value is never statement text: no row";
  EXPECT_EQ(PesquisaPorPalavra(app.get(), sql, 2, {{"CIDADE", db::Value("Goiania")}}).AsString(), "Frigorifico Abcde");
  EXPECT_EQ(vistos, (std::vector<std::vector<std::string>>{
                        {}, {"Frigorifico Abcde", "O'Brien Carnes"}, {"Frigorifico Abcde"}}));
  ui::Free(F_PesquisaGlobal);
  // The dialog stays in the global F_PesquisaGlobal after the calls, so the test frees it and
  // clears the pointer; otherwise later code could reach a freed form.
  F_PesquisaGlobal = nullptr;
}

// The direction is kept in the statement itself, in the trailing comment: ORDER ASC turns to DESC
// on the next click and DESC back to ASC. An order by another field is replaced by an ascending
// one. A plain order by the same field without that comment is removed altogether. Text before the
// cut keeps its spaces and case, which explains the doubled blank before "where".
TEST(PesquisaOrdena, TitleClickCutsAtWhereAndOrderByAndTogglesTheDirection) {
  struct Caso {
    const char* texto;
    const char* campo;
    const char* esperado;
  } casos[] = {
      {"select * from t\n", "NOME", "select * from t order by \"NOME\" ASC /* ORDER ASC */"},
      {"select * from t where a = 1 order by b", "NOME",
       "select * from t  where a = 1 order by \"NOME\" ASC /* ORDER ASC */"},
      {"select * from t where a = 1 order by \"NOME\" ASC /* ORDER ASC */", "NOME",
       "select * from t  where a = 1 order by \"NOME\" DESC /* ORDER DESC */"},
      {"select * from t where a = 1 order by \"NOME\" DESC /* ORDER DESC */", "NOME",
       "select * from t  where a = 1 order by \"NOME\" ASC /* ORDER ASC */"},
      {"SELECT * FROM T ORDER BY \"NOME\"", "NOME", "SELECT * FROM T "},
      {"SELECT * FROM T\nWHERE X LIKE :WordSearch\n", "ID", "SELECT * FROM T\n where X LIKE :WordSearch order by \"ID\" ASC /* ORDER ASC */"},
  };
  for (const auto& c : casos) EXPECT_EQ(TextoOrdenadoConsulta(c.texto, c.campo), c.esperado) << c.texto;
}

TEST_F(Pesquisa, GlobalTitleClickKeepsTheWordAndAFailedSortRestoresTheStatement) {
  auto* f = app->CreateForm<TF_PesquisaGlobal>();
  f->Query.SQL().Add("SELECT ID_ENTIDADE, NOME FROM TALVO_VEN.ENTIDADE WHERE UPPER(NOME) LIKE :WordSearch");
  f->WordSearch = true;
  // Expected once for the whole test: the two good sorts must not bring up this message, only the
  // click on the missing field.
  messages->ExpectDlg("Erro no filtro!", ui::mtError, ui::mbOK);
  dialogs->On("TF_PesquisaGlobal", [&](ui::Form& form) {
    auto& g = static_cast<TF_PesquisaGlobal&>(form);
    // The letter "c" occurs in all five names, so the lists below show the sorting alone.
    g.Word_Search->SetText("c");
    g.B_Pesquisa->Click();
    g.DBGrid1->ClickTitle(g.DBGrid1->ColumnByFieldName("NOME"));
    EXPECT_EQ(Nomes(g.Query), (std::vector<std::string>{"Acougue abc", "Casa 100% Boi", "Frigorifico Abcde",
                                                          "Mercado Central", "O'Brien Carnes"}));
    g.DBGrid1->ClickTitle(g.DBGrid1->ColumnByFieldName("NOME"));
    EXPECT_EQ(Nomes(g.Query).front(), "O'Brien Carnes") << "second click: descending";
    const std::string antes = g.Query.SQL().Text();
    ui::GridColumn* coluna = g.DBGrid1->ColumnByFieldName("NOME");
    // The column is pointed at a field the result does not have, so the sorted statement fails.
    // The former text, descending order included, must come back and the query must be open again,
    // or the user would be left with an empty grid.
    coluna->SetFieldName("NAO_EXISTE");
    g.DBGrid1->ClickTitle(coluna);
    EXPECT_EQ(g.Query.SQL().Text(), antes);
    EXPECT_TRUE(g.Query.Active());
    g.B_Cancela->Click();
    return g.GetModalResult();
  });
  EXPECT_TRUE(f->Open().IsNull());
  ui::Free(f);
}

namespace {

TF_PesquisaGlobal5Report& Report(ui::Form& form) { return static_cast<TF_PesquisaGlobal5Report&>(form); }

// True when the parameters hold their defaults. Open restores these whether a row was chosen, the
// dialog was cancelled or the statement failed, so a caller fills in the parameters anew before
// each Open.
bool Padroes(const TParametrosPesquisa& p) {
  return p.Sql.empty() && p.ResultField == 1 && p.DefaultField == 2 && p.DefaultOperator == 3 &&
         p.nomeCampoAtivo.empty() && p.Style == pgWordSearch && !p.utilizaMultiplasSelecao;
}

}  // namespace

TEST_F(Pesquisa, ReportSingleSelectionReturnsTheCurrentRowAndResetsItsParameters) {
  auto* f = app->CreateForm<TF_PesquisaGlobal5Report>();
  EXPECT_TRUE(Padroes(f->parametrosPesquisa));
  f->parametrosPesquisa.Sql = "SELECT ID_ENTIDADE, NOME, CIDADE FROM TALVO_VEN.ENTIDADE ORDER BY ID_ENTIDADE";
  f->parametrosPesquisa.ResultField = 2;
  f->parametrosPesquisa.DefaultField = 3;
  f->parametrosPesquisa.DefaultOperator = 1;
  dialogs->On("TF_PesquisaGlobal5Report", [&](ui::Form& form) {
    auto& r = Report(form);
    EXPECT_FALSE(r.pnlMultiplasSelecao->Visible());
    EXPECT_FALSE(r.grdColunSelecionado->Visible());
    EXPECT_FALSE(r.pnlAtivo->Visible()) << "no status column";
    EXPECT_EQ(r.ComboBox1->Text(), "CIDADE");
    EXPECT_EQ(r.ComboBox2->Text(), "Iniciado");
    EXPECT_EQ(r.Query.RecordCount(), 5) << "the first search runs with the empty word";
    // ColunasDados counts from 0 while the parameters count from 1: entry 1 is the second field,
    // and entry 3 has no field in a statement of three.
    EXPECT_EQ(r.ColunasDados[1]->FieldName(), "NOME");
    EXPECT_FALSE(r.ColunasDados[3]->Visible()) << "only as many columns as fields";
    Criterio(r, "CIDADE", "Iniciado", "goi");
    r.B_Localiza->Click();
    EXPECT_EQ(r.GetModalResult(), ui::mrNone);
    // The search leaves the Goiania rows 1 and 3 in id order. One step forward reaches O'Brien
    // Carnes, so the result is the current row and not simply the first.
    r.Query.Next();
    r.B_OK->Click();
    return r.GetModalResult();
  });
  auto lista = f->Open();
  // A cancelled dialog and a failed statement give no list at all, so this has to hold before the
  // list is read.
  ASSERT_TRUE(lista);
  EXPECT_EQ(*lista, (std::vector<std::string>{"O'Brien Carnes"}));
  EXPECT_TRUE(Padroes(f->parametrosPesquisa)) << "defaults after every Open";
  EXPECT_EQ(f->Query.GetDatabase(), nullptr) << "no hold on the data module, which LibExit frees first";

  f->parametrosPesquisa.Sql = "SELECT ID_ENTIDADE, NOME FROM TALVO_VEN.ENTIDADE";
  f->parametrosPesquisa.utilizaMultiplasSelecao = true;
  dialogs->On("TF_PesquisaGlobal5Report", [](ui::Form& form) {
    Report(form).B_Cancela->Click();
    return Report(form).GetModalResult();
  });
  EXPECT_FALSE(f->Open()) << "cancel: no list";
  EXPECT_TRUE(Padroes(f->parametrosPesquisa));

  f->parametrosPesquisa.Sql = "SELECT NAO_EXISTE FROM TALVO_VEN.ENTIDADE";
  // Set away from its default so that the check after the failure proves a reset even though the
  // dialog was never shown.
  f->parametrosPesquisa.ResultField = 4;
  EXPECT_FALSE(f->Open()) << "a refused statement gives no list";
  EXPECT_TRUE(Padroes(f->parametrosPesquisa));
  EXPECT_EQ(dialogs->Count("TF_PesquisaGlobal5Report"), 2) << "the failing one never showed";
  ui::Free(f);
}

TEST_F(Pesquisa, ReportMultipleSelectionReturnsTheTickedRows) {
  const std::string sql = "SELECT 0 SEL, ID_ENTIDADE, NOME FROM TALVO_VEN.ENTIDADE ORDER BY ID_ENTIDADE";
  auto* f = app->CreateForm<TF_PesquisaGlobal5Report>();
  // Sets the parameters on each call because Open resets them. The handler copies usuario, since
  // it stays registered after abre has returned and a reference would dangle.
  auto abre = [&](std::function<void(TF_PesquisaGlobal5Report&)> usuario) {
    f->parametrosPesquisa.Sql = sql;
    f->parametrosPesquisa.utilizaMultiplasSelecao = true;
    f->parametrosPesquisa.ResultField = 1;  // the caller's first column, after SEL
    dialogs->On("TF_PesquisaGlobal5Report", [usuario](ui::Form& form) {
      usuario(Report(form));
      return Report(form).GetModalResult();
    });
    return f->Open();
  };

  auto lista = abre([](TF_PesquisaGlobal5Report& r) {
    EXPECT_TRUE(r.pnlMultiplasSelecao->Visible());
    EXPECT_TRUE(r.grdColunSelecionado->Visible());
    EXPECT_EQ(r.grdColunSelecionado->FieldName(), "SEL");
    EXPECT_EQ(r.grdColunSelecionado->Caption(), "");
    EXPECT_EQ(r.ComboBox1->Items(), (std::vector<std::string>{"ID_ENTIDADE", "NOME"})) << "SEL is no criterion";
    auto& v = *r.cxGrid1DBTableView1;
    v.Flush();
    // Rows count from 0, so 3 is id 4 and 1 is id 2. They are ticked in reverse so that the result
    // shows it follows the rows and not the order of the clicks.
    v.ToggleCheckBox(3, r.grdColunSelecionado);
    v.ToggleCheckBox(1, r.grdColunSelecionado);
    r.B_OK->Click();
  });
  ASSERT_TRUE(lista);
  EXPECT_EQ(*lista, (std::vector<std::string>{"2", "4"})) << "ticked rows in row order";

  lista = abre([](TF_PesquisaGlobal5Report& r) {
    r.b_SelecionarTodos->Click();
    r.Query.SetRecNo(2);
    // Every row was ticked just before, so inverting clears them all. The double click on row 5 is
    // then the only tick left, which gives the single result "5".
    r.b_InverterSelecao->Click();  // all off
    EXPECT_EQ(r.Query.RecNo(), 2) << "the cursor returns";
    r.Query.SetRecNo(5);
    r.cxGrid1DBTableView1DblClick(nullptr);  // ticks the row and means OK
  });
  ASSERT_TRUE(lista);
  EXPECT_EQ(*lista, (std::vector<std::string>{"5"}));

  lista = abre([](TF_PesquisaGlobal5Report& r) {
    r.b_SelecionarTodos->Click();
    r.b_DesmarcarTodos->Click();
    r.B_OK->Click();
  });
  // OK with nothing ticked gives a list that exists and is empty, which a caller can tell from a
  // cancel.
  ASSERT_TRUE(lista);
  EXPECT_TRUE(lista->empty()) << "nothing ticked among several rows";

  lista = abre([](TF_PesquisaGlobal5Report& r) {
    Criterio(r, "NOME", "Contendo", "merc");
    // A search that leaves one row accepts it without a tick, whereas several unticked rows give
    // an empty list.
    r.B_Localiza->Click();  // one row: chosen at once, unticked
  });
  ASSERT_TRUE(lista);
  EXPECT_EQ(*lista, (std::vector<std::string>{"2"}));
  ui::Free(f);
}

TEST_F(Pesquisa, ReportStatusFilterOnlyWhenTheResultHasTheColumn) {
  auto* f = app->CreateForm<TF_PesquisaGlobal5Report>();
  // The word INATIVO in the statement is no reason for a status filter.
  f->parametrosPesquisa.Sql = "SELECT ID_ENTIDADE, NOME, 'INATIVO' SITUACAO FROM TALVO_VEN.ENTIDADE";
  dialogs->On("TF_PesquisaGlobal5Report", [](ui::Form& form) {
    auto& r = Report(form);
    EXPECT_FALSE(r.pnlAtivo->Visible());
    EXPECT_EQ(r.Query.RecordCount(), 5);
    r.B_Cancela->Click();
    return r.GetModalResult();
  });
  EXPECT_FALSE(f->Open());

  f->parametrosPesquisa.Sql = "SELECT ID_ENTIDADE, NOME, ATIVA ATIVO FROM TALVO_VEN.ENTIDADE ORDER BY ID_ENTIDADE";
  messages->ExpectDlg("Informe uma das situações, \"Ativo\" ou \"Inativo\" !", ui::mtInformation, ui::mbOK);
  dialogs->On("TF_PesquisaGlobal5Report", [](ui::Form& form) {
    auto& r = Report(form);
    EXPECT_TRUE(r.pnlAtivo->Visible());
    EXPECT_EQ(r.grdAtivo->FieldName(), "ATIVO");
    EXPECT_FALSE(r.grdAtivo->Visible());
    EXPECT_EQ(r.ComboBox1->Items(), (std::vector<std::string>{"ID_ENTIDADE", "NOME"}));
    // The dialog starts with active rows alone: ids 1, 2 and 4, whose ATIVA is 1.
    EXPECT_EQ(Nomes(r.Query), (std::vector<std::string>{"Frigorifico Abcde", "Mercado Central", "Casa 100% Boi"}))
        << "active rows first";
    // Changing a box filters at once, with no click on the search button: both boxes give 5 rows,
    // inactive alone gives ids 3 and 5.
    r.chkInativos->SetChecked(true);
    EXPECT_EQ(r.Query.RecordCount(), 5);
    r.chkAtivos->SetChecked(false);
    EXPECT_EQ(Nomes(r.Query), (std::vector<std::string>{"O'Brien Carnes", "Acougue abc"}));
    r.cxGrid1DBTableView1->Flush();
    // Nomes put the cursor back on row 0, which therefore has the focus colours; the red of an
    // inactive row is looked up on row 1.
    EXPECT_EQ(r.cxGrid1DBTableView1->DrawInfo(1, 2).FontColor, QColor(Qt::red)) << "inactive rows in red";
    EXPECT_EQ(r.cxGrid1DBTableView1->DrawInfo(0, 2).Background, QColor(10, 36, 106)) << "focused row";
    // Clearing the last box would leave no status to show, so the dialog asks for one and keeps
    // the two inactive rows.
    r.chkInativos->SetChecked(false);  // neither: the message, the rows stay
    EXPECT_EQ(r.Query.RecordCount(), 2);
    r.B_Cancela->Click();
    return r.GetModalResult();
  });
  EXPECT_FALSE(f->Open());
  ui::Free(f);
}

TEST_F(Pesquisa, KeysSearchFromTheWordAndChooseFromTheGrid) {
  dialogs->On("TF_PesquisaGlobal5", [&](ui::Form& form) {
    auto& f = static_cast<TF_PesquisaGlobal5&>(form);
    EXPECT_EQ(f.ActiveControl(), f.Word_Search);
    Criterio(f, "CIDADE", "Iniciado", "goi");
    // The same key does two things depending on the focus. In the word it searches and moves to
    // the grid, so the next Enter accepts the current row. The two rows are ids 1 and 3, and Next
    // makes the second one the result.
    f.SendKey(Qt::Key_Return);  // Enter in the word: search, then the grid
    EXPECT_EQ(f.Query.RecordCount(), 2);
    EXPECT_EQ(f.ActiveControl(), f.DBGrid1);
    f.Query.Next();
    f.SendKey(Qt::Key_Return);  // Enter in the grid: OK
    return f.GetModalResult();
  });
  auto* f = app->CreateForm<TF_PesquisaGlobal5>();
  EXPECT_EQ(f->Open(sql_ + " ORDER BY ID_ENTIDADE", 2, 2, 1, pgWordSearch, "").AsString(), "O'Brien Carnes");

  dialogs->On("TF_PesquisaGlobal5", [&](ui::Form& form) {
    form.SendKey(Qt::Key_Escape);
    return static_cast<TF_PesquisaGlobal5&>(form).GetModalResult();
  });
  EXPECT_TRUE(f->Open(sql_, 2, 2, 1, pgWordSearch, "").IsNull());
  ui::Free(f);
}

// Combines the tick column SEL with the status column ATIVO in one statement. Inactive rows are
// switched on and one row is ticked so that the saved picture has both features in use.
TEST_F(Pesquisa, ReviewPictureOfTheMultiSelectLookup) {
  auto* f = app->CreateForm<TF_PesquisaGlobal5Report>();
  f->parametrosPesquisa.Sql = "SELECT 0 SEL, ID_ENTIDADE, NOME, CIDADE, ATIVA ATIVO FROM TALVO_VEN.ENTIDADE";
  f->parametrosPesquisa.utilizaMultiplasSelecao = true;
  f->parametrosPesquisa.DefaultField = 2;
  dialogs->On("TF_PesquisaGlobal5Report", [](ui::Form& form) {
    auto& r = Report(form);
    r.chkInativos->SetChecked(true);
    r.cxGrid1DBTableView1->Flush();
    r.cxGrid1DBTableView1->ToggleCheckBox(1, r.grdColunSelecionado);
    EXPECT_FALSE(ui::SaveReviewShot(&r, "TF_PesquisaGlobal5Report").empty());
    r.B_Cancela->Click();
    return r.GetModalResult();
  });
  EXPECT_FALSE(f->Open());
  ui::Free(f);
}
