// The browse form with the criteria grid: the WHERE lines each row gives,
// the marker rewrite that keeps the sort, kept criteria, and buttons that
// follow rights and whether the list has a record.
#include <gtest/gtest.h>

#include <functional>

#include "foundation/C_EntryGrid5.h"
#include "platform/report/JanelaPreview.h"
#include "platform/report/Relatorio.h"
#include "foundation/FiltroValores.h"
#include "foundation/TitleClickSort.h"
#include "foundation/C_FiltroGlobal.h"
#include "foundation/tests/forms/BrowseTestSupport.h"
#include "platform/ui/Screenshot.h"

namespace formtest {
namespace {

using Lines = std::vector<std::string>;
using db::FieldType;

struct LinhaCaso {
  bool primeira;
  const char* conector;
  const char* campo;
  const char* operador;
  const char* valor1;
  const char* valor2;
  FieldType tipo;
  const char* linha;
};

TEST(CriteriaLines, EachOperatorGivesItsLine) {
  const LinhaCaso casos[] = {
      {true, "E ", "NOME   ", "CONTENDO", "abc ", "", FieldType::String, "  \"NOME\" LIKE '%abc%'"},
      {false, "OU", "CODIGO", "IGUAL", " 5", "", FieldType::Float, "OR  \"CODIGO\" = 5"},
      {false, "E", "CODIGO", "DENTRO", "1,2,3", "", FieldType::Float, "AND  \"CODIGO\" IN (1,2,3)"},
      {false, "E", "NOME", "DENTRO", "A, 'B,C'", "", FieldType::String, "AND  \"NOME\" IN ('A','B,C')"},
      {false, "E", "NOME", "NULO", "", "", FieldType::String, "AND  \"NOME\" IS NULL "},
      {false, "E", "NASCIMENTO", "ENTRE", "1/1/2024", "31/1/2024", FieldType::DateTime,
       "AND  \"NASCIMENTO\" BETWEEN TO_DATE('01/01/2024', 'DD-MM-YYYY') AND TO_DATE('31/01/2024', 'DD-MM-YYYY')"},
      {false, "E", "NOME", "INICIADO", "O'B", "", FieldType::String, "AND  \"NOME\" LIKE 'O''B%'"},
      {false, "E", "NOME", "FINALIZADO", "x", "", FieldType::String, "AND  \"NOME\" LIKE '%x'"},
      {false, "E", "NOME", "MAIOR IGUAL", "' OR 1=1 --", "", FieldType::String, "AND  \"NOME\" >= ''' OR 1=1 --'"},
      {false, "E", "CODIGO", "MENOR IGUAL", "2,5", "", FieldType::Integer, "AND  \"CODIGO\" <= 2.5"},
      {false, "E", "CODIGO", "DIFERENTE", "7", "", FieldType::Integer, "AND  \"CODIGO\" <> 7"},
  };
  for (const LinhaCaso& c : casos) {
    SCOPED_TRACE(c.operador);
    EXPECT_EQ(LinhaCriterio(c.primeira, c.conector, c.campo, c.operador, c.valor1, c.valor2, c.tipo), c.linha);
  }
}

TEST(CriteriaLines, AValueThatIsNoDateOrNumberOfItsFieldIsRefused) {
  auto mensagem = [](const char* op, const char* v, FieldType t) {
    try {
      LinhaCriterio(true, "E", "X", op, v, "", t);
    } catch (const ValorFiltroInvalido& e) {
      return std::string(e.what());
    }
    return std::string("(accepted)");
  };
  EXPECT_EQ(mensagem("IGUAL", "31/02/2024", FieldType::DateTime), "Data Inválida!\n\rFormato válido : DD/MM/AAAA");
  EXPECT_EQ(mensagem("IGUAL", "5 OR 1=1", FieldType::Float), "Número Inválido!\n\rFormato válido : 9999,99");
  EXPECT_EQ(mensagem("DENTRO", "1,2); DELETE FROM T; --", FieldType::Float),
            "Número Inválido!\n\rFormato válido : 9999,99");
  EXPECT_EQ(mensagem("DENTRO", "", FieldType::Float), "Informe os valores da lista separados por vírgula.");
}

class TF_Lista5Teste : public TF_EntryGrid5 {
public:
  explicit TF_Lista5Teste(ui::Component* owner) : TF_EntryGrid5(owner, "F_Lista5Teste") {
    SetCaption("Clientes");
    MainTable.SQL().SetLines({"SELECT CODIGO, NOME, NASCIMENTO FROM TALVO.TESTE_CLIENTE"});
    cxGrid1DBTableView1 = new ui::GridTableView(this, "cxGrid1DBTableView1");
    cxGrid1DBTableView1->SetDataSource(&DS_MainTable);
    new ui::GridColumn(this, "cxGrid1DBTableView1NOME", cxGrid1DBTableView1, "NOME");
    cxGridTV = cxGrid1DBTableView1;
  }
  ui::GridTableView* cxGrid1DBTableView1;
};

struct Criterio {
  const char* conector;
  const char* campo;
  const char* operador;
  const char* valor1;
};

class EntryGrid5Test : public BrowseSession {
protected:
  TF_Lista5Teste* Abre() {
    auto* f = ui::Form::Create<TF_Lista5Teste>(app.get());
    f->Show();
    return f;
  }
  // The dialog gets these rows (replacing the ones it starts with), then OK.
  void OnFiltro(std::vector<Criterio> linhas, std::function<void(TF_FiltroGlobal2&)> antes = nullptr) {
    dialogs->On("TF_FiltroGlobal2", [=](ui::Form& form) {
      auto& d = static_cast<TF_FiltroGlobal2&>(form);
      if (antes) antes(d);
      while (!d.Q_Criterio.IsEmpty()) d.DBNavigator1->BtnClick(ui::NavigateBtn::Delete);
      for (const Criterio& c : linhas) {
        d.Q_Criterio.Append();
        d.Q_Criterio.FieldByName("CONECTOR").SetAsString(c.conector);
        d.Q_Criterio.FieldByName("CAMPO").SetAsString(c.campo);
        d.Q_Criterio.FieldByName("OPERADOR").SetAsString(c.operador);
        d.Q_Criterio.FieldByName("VALOR1").SetAsString(c.valor1);
        d.Q_Criterio.Post();
      }
      d.B_OK->Click();
      return ui::mrNone;
    });
  }
};

TEST_F(EntryGrid5Test, CriteriaRewriteTheWherePartAndAnEmptyFilterRemovesItKeepingTheSort) {
  auto* f = Abre();
  OnFiltro({{"E", "NOME", "CONTENDO", "A"}, {"OU", "CODIGO", "IGUAL", "5"}});
  f->B_Filtro->Click();
  EXPECT_EQ(f->MainTable.SQL().Lines(),
            (Lines{"SELECT CODIGO, NOME, NASCIMENTO FROM TALVO.TESTE_CLIENTE", "/* Clausula WHERE */", "WHERE ",
                   "  \"NOME\" LIKE '%A%'", "OR  \"CODIGO\" = 5"}));
  EXPECT_EQ(Column(f->MainTable, "CODIGO"), (Lines{"1", "2", "5"}));
  EXPECT_EQ(f->Q_Criterio_Filtro2.RecordCount(), 2);

  // a sort keeps the criteria, a filter keeps the sort
  f->CliqueTitulo(f->cxGrid1DBTableView1->ColumnByFieldName("NOME"));
  EXPECT_EQ(Column(f->MainTable, "NOME"), (Lines{"ANA", "CARLOS", "OUTRA EMPRESA"}));
  OnFiltro({{"E", "CODIGO", "DENTRO", "1,2,3"}}, [](TF_FiltroGlobal2& d) {
    EXPECT_EQ(d.Q_Criterio.RecordCount(), 2);  // the kept rows
  });
  f->B_Filtro->Click();
  EXPECT_EQ(f->MainTable.SQL().Lines(),
            (Lines{"SELECT CODIGO, NOME, NASCIMENTO FROM TALVO.TESTE_CLIENTE", "/* Clausula WHERE */", "WHERE ",
                   "  \"CODIGO\" IN (1,2,3)", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
  EXPECT_EQ(Column(f->MainTable, "NOME"), (Lines{"ANA", "BETO", "CARLOS"}));

  OnFiltro({});
  f->B_Filtro->Click();
  EXPECT_EQ(f->MainTable.SQL().Lines(), (Lines{"SELECT CODIGO, NOME, NASCIMENTO FROM TALVO.TESTE_CLIENTE",
                                               "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
  EXPECT_EQ(f->MainTable.RecordCount(), 5);

  OnFiltro({{"E", "NOME", "NULO", ""}});
  f->B_Filtro->Click();
  EXPECT_EQ(f->MainTable.SQL()[3], "  \"NOME\" IS NULL ");
  EXPECT_TRUE(f->MainTable.IsEmpty());
  ui::Free(f);
}

TEST_F(EntryGrid5Test, InvalidOrRejectedCriteriaLeaveQueryAndKeptCriteriaAsTheyWere) {
  auto* f = Abre();
  OnFiltro({{"E", "NOME", "INICIADO", "C"}});
  f->B_Filtro->Click();
  const Lines antes = f->MainTable.SQL().Lines();

  OnFiltro({{"E", "NASCIMENTO", "IGUAL", "31/02/2024"}});
  messages->ExpectDlg("Data Inválida!\n\rFormato válido : DD/MM/AAAA", ui::mtError, ui::mbOK);
  f->B_Filtro->Click();
  OnFiltro({{"E", "CODIGO", "IGUAL", "1); DELETE FROM TALVO.TESTE_CLIENTE; --"}});
  messages->ExpectDlg("Número Inválido!\n\rFormato válido : 9999,99", ui::mtError, ui::mbOK);
  f->B_Filtro->Click();
  OnFiltro({{"E", "SEM_CAMPO", "IGUAL", "1"}});
  messages->ExpectDlg("Erro no Critério de Seleção!", ui::mtError, ui::mbOK);
  f->B_Filtro->Click();

  EXPECT_EQ(f->MainTable.SQL().Lines(), antes);
  EXPECT_TRUE(f->MainTable.Active());
  EXPECT_EQ(Column(f->MainTable, "NOME"), (Lines{"CARLOS"}));
  EXPECT_EQ(Column(f->Q_Criterio_Filtro2, "VALOR1"), (Lines{"C"}));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.TESTE_CLIENTE"), 5);

  // cancelling changes nothing either
  dialogs->On("TF_FiltroGlobal2", [](ui::Form& d) {
    static_cast<TF_FiltroGlobal2&>(d).B_Cancela->Click();
    return ui::mrNone;
  });
  f->B_Filtro->Click();
  EXPECT_EQ(f->MainTable.SQL().Lines(), antes);
  EXPECT_EQ(f->Q_Criterio_Filtro2.RecordCount(), 1);

  // closing the screen drops the kept criteria
  f->Close();
  EXPECT_FALSE(f->Q_Criterio_Filtro2.Active());
  ui::Free(f);
}

TEST_F(EntryGrid5Test, ANewCriteriaRowStartsWithAndEqualAndTheFirstField) {
  auto* f = Abre();
  dialogs->On("TF_FiltroGlobal2", [](ui::Form& form) {
    auto& d = static_cast<TF_FiltroGlobal2&>(form);
    d.DBNavigator1->BtnClick(ui::NavigateBtn::Insert);
    EXPECT_EQ(d.Q_Criterio.FieldByName("CONECTOR").AsString(), "E");
    EXPECT_EQ(d.Q_Criterio.FieldByName("OPERADOR").AsString(), "IGUAL");
    EXPECT_EQ(d.Q_Criterio.FieldByName("CAMPO").AsString(), "CODIGO");
    d.Q_Criterio.FieldByName("VALOR1").SetAsString("3");
    d.B_OK->Click();
    return ui::mrNone;
  });
  f->B_Filtro->Click();
  EXPECT_EQ(Column(f->MainTable, "NOME"), (Lines{"BETO"}));
  ui::Free(f);
}

TEST_F(EntryGrid5Test, ButtonsFollowRightsAndWhetherTheListHasARecord) {
  Rights(0, 1, 1);
  auto* f = Abre();
  EXPECT_TRUE(f->B_Novo->Enabled());
  EXPECT_TRUE(f->B_Altera->Enabled());  // the update right changes no button here
  EXPECT_TRUE(f->B_Print->Enabled());
  EXPECT_FALSE(f->B_Exclui->Enabled());  // delete denied, also with records
  EXPECT_FALSE(f->Exclui1->Enabled);
  EXPECT_TRUE(f->Imprime1->Enabled);

  OnFiltro({{"E", "CODIGO", "IGUAL", "99"}});
  f->B_Filtro->Click();
  EXPECT_TRUE(f->MainTable.IsEmpty());
  EXPECT_FALSE(f->B_Altera->Enabled());
  EXPECT_FALSE(f->Altera1->Enabled);
  EXPECT_FALSE(f->B_Print->Enabled());
  EXPECT_FALSE(f->B_Exclui->Enabled());
  ui::Free(f);

  Rights(1, 0, 0);
  f = Abre();
  EXPECT_FALSE(f->B_Novo->Enabled());
  EXPECT_FALSE(f->Novo1->Enabled);
  EXPECT_TRUE(f->B_Exclui->Enabled());
  // a button the screen hid is left alone
  f->B_Exclui->SetVisible(false);
  f->B_Exclui->SetEnabled(false);
  f->Ativa_Desativa_Botoes();
  EXPECT_FALSE(f->B_Exclui->Enabled());
  ui::Free(f);
}

TEST_F(EntryGrid5Test, TableViewTitleClickTakesTheColumnsOwnDirection) {
  auto* f = Abre();
  ui::GridColumn* nome = f->cxGrid1DBTableView1->ColumnByFieldName("NOME");
  nome->SetSortOrder(ui::SortOrder::Descending);
  f->CliqueTituloCxGrid(f->cxGrid1DBTableView1, nome);
  EXPECT_EQ(f->MainTable.SQL().Lines(), (Lines{"SELECT CODIGO, NOME, NASCIMENTO FROM TALVO.TESTE_CLIENTE",
                                               "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                               "ORDER BY \"NOME\" DESC"}));
  EXPECT_EQ(Column(f->MainTable, "NOME").front(), "OUTRA EMPRESA");
  nome->SetSortOrder(ui::SortOrder::Ascending);
  f->CliqueTituloCxGrid(f->cxGrid1DBTableView1, nome);
  EXPECT_EQ(f->MainTable.SQL()[f->MainTable.SQL().Count() - 1], "ORDER BY \"NOME\" ASC");
  EXPECT_EQ(f->MainTable.SQL().Count(), 4);

  int previews = 0;
  auto preview = report::DefineExibicaoPreview([&](report::JanelaPreview&) { ++previews; });
  f->B_Print->Click();
  report::DefineExibicaoPreview(preview);
  EXPECT_EQ(previews, 1) << "the grid's listing opens in the preview";
  ui::Free(f);
}

}  // namespace
}  // namespace formtest

namespace formtest {
namespace {

// Pictures of both filter dialogs for review (build/bin/screenshots).
TEST_F(EntryGrid5Test, FilterDialogsRenderForReview) {
  auto* f = Abre();
  std::string caminho2;
  dialogs->On("TF_FiltroGlobal2", [&](ui::Form& form) {
    auto& d = static_cast<TF_FiltroGlobal2&>(form);
    d.DBNavigator1->BtnClick(ui::NavigateBtn::Insert);
    d.Q_Criterio.FieldByName("CAMPO").SetAsString("NOME");
    d.Q_Criterio.FieldByName("OPERADOR").SetAsString("CONTENDO");
    d.Q_Criterio.FieldByName("VALOR1").SetAsString("FRIGO");
    d.Q_Criterio.Post();
    caminho2 = ui::SaveReviewShot(&d, "F_FiltroGlobal2");
    d.B_Cancela->Click();
    return ui::mrNone;
  });
  f->B_Filtro->Click();
  EXPECT_FALSE(caminho2.empty());

  auto* g = ui::Form::Create<TF_FiltroGlobal>(app.get());
  g->ListFieldWhere->SetItems({"CODIGO", "NOME", "NASCIMENTO"});
  g->MemoWhere->SetText(" \"NOME\" like '%FRIGO%' AND  \"CODIGO\" > 10");
  g->Show();
  EXPECT_FALSE(ui::SaveReviewShot(g, "F_FiltroGlobal").empty());
  ui::Free(g);
  ui::Free(f);
}

}  // namespace
}  // namespace formtest
