// The list's "Multi CTe" page: the freight platform's CT-e not yet finished (items' and
// complementary), the unattended import through the XML import forms (layout 3.00 to the newest
// form with the account and cost object, 4.00 to the other), the configuration gaps and refusals
// written on the row, and a failed import's text kept after its rollback.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "NotaEntradaFixture.h"
#include "freight/MultiCTe.h"
#include "purchases/U_Nota_Entrada_NovoSql.h"
#include "platform/fiscal/AccessKey.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"

namespace nota_entrada_teste {
namespace {

// The smallest document that carries a layout version. The outer and the inner element get the
// same value, so a test steers the import with the version alone; the import double never looks at
// the rest.
std::string XmlCte(const char* versao) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\""
                     " versao=\"") +
         versao + "\"><CTe><infCte versao=\"" + versao + "\"/></CTe></cteProc>";
}

// What the import forms were given, and how a save behaves.
struct Gravacao {
  std::string formulario;
  freight::DadosImportacaoCTe dados;
  // Whether the application had an exception handler set at the moment of the save; it cannot be
  // observed afterwards, because the page removes the handler when the import ends.
  bool tratadorInstalado = false;
};
// Shared record of what the import doubles did. It belongs to the fixture, because each double is
// created by the factory and handed over to its caller, while the tests read the results later.
struct Formularios {
  std::vector<std::string> lidas;  // form read with
  std::vector<Gravacao> gravadas;
  std::function<void()> aoGravar;  // runs inside the save (may write and throw)
};

// Replaces the real XML import forms: it records each call in the shared Formularios and writes
// nothing itself. It holds references only, so the record must outlive it.
class ImportacaoFalsa : public freight::ImportacaoNotaEntrada {
public:
  ImportacaoFalsa(Formularios& f, ui::Application* app) : f_(f), app_(app) {}
  void Le(const std::string& formulario, const std::string&) override { f_.lidas.push_back(formulario); }
  void Grava(const std::string& formulario, const freight::DadosImportacaoCTe& d) override {
    // The call is recorded before aoGravar runs, so a save that throws is still counted.
    f_.gravadas.push_back({formulario, d, static_cast<bool>(app_->OnException())});
    if (f_.aoGravar) f_.aoGravar();
  }

private:
  Formularios& f_;
  ui::Application* app_;
};

class NotaEntradaMultiCTe : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    // The automatic tax rules start ten days ago, so a CT-e issued yesterday, the default of
    // Cte(), falls after their start and may be imported.
    Sql("UPDATE TALVO.CONFIG_TALVO SET INICIO_IMPOSTO_ENTRADA_AUTO = :d", {db::Param{"d", db::Value(hoje - 10), true}});
    Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, POSSUI_CENTRO_CUSTO) "
        "VALUES (300, '3.1.02.004', 'Fretes sobre compras', 0)");
    Sql("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (7, 'Logística')");
    // A complete configuration for company 1: category 12 for items, 13 for complementary CT-e,
    // account 300 and cost object 7. Tests of a gap blank one of these values at a time.
    Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, ATIVAR_INTEGRACAO_MULTI_CTE, MULTICTE_CATEGORIA,"
        " MULTICTE_COMP_CATEGORIA, MULTICTE_CONTA_CONTABIL, MULTICTE_OBJETO_CUSTO) VALUES (1, 1, 12, 13, 300, 7)");
    // The factory is global and the lambda captures this fixture, so TearDown must clear it, or a
    // later test could call into a destroyed object.
    freight::AbreImportacaoNotaEntrada() = [this](db::Database&) {
      return std::make_unique<ImportacaoFalsa>(formularios, app.get());
    };
  }
  void TearDown() override {
    freight::AbreImportacaoNotaEntrada() = nullptr;
    NotaEntradaFixture::TearDown();
  }

  // Hides the fixture's Chave for this class. Only n varies, so the same n gives the same key
  // whatever issue date the row is given.
  static std::string Chave(int n) {
    return fiscal::buildAccessKey({"50", "2612", "04252011000110", "57", "1", std::to_string(n), "1", "12345678"});
  }
  // A CT-e of the platform: protocol n, of an item or complementary, issued `dias` ago.
  void Cte(int n, const db::Value& xml, bool complementar = false, int dias = 1, int finalizado = 0) {
    // The two tables differ in their id column and in SEQUENCIAL_ROMANEIO, which only items have,
    // hence the extra ", 1" in the values. Numbers follow from n: Cte(1, ...) has protocol 5001
    // and number 4101.
    Sql(std::string("INSERT INTO ") + (complementar ? "TALVO_VEN.MULTICTE_COMPLEMENTAR (ID_MULTICTE_COMPLEMENTAR"
                                                    : "TALVO_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO") +
            ", PROTOCOLO_INTEGRACAO, CTE_SITUACAO, CTE_NUMERO, CTE_SERIE, CTE_CHAVE_ACESSO, CTE_DATA_EMISSAO, CTE_XML,"
            " CTE_FINALIZADO) VALUES (:id" + (complementar ? "" : ", 1") + ", :p, 'A', :n, '1', :k, :d, :x, :f)",
        {{"id", n}, {"p", 5000 + n}, {"n", 4100 + n}, {"k", Chave(n)}, db::Param{"d", db::Value(hoje - dias), true}, {"x", xml},
         {"f", finalizado}});
  }
  std::string Erro(int n, bool complementar = false) {
    // MAX returns one row even when nothing matches, so an empty result means either no error text
    // or no such row; it does not prove that the CT-e exists.
    const db::Value v = Valor(std::string("SELECT MAX(CTE_LOG_ERROS) FROM ") +
                                  (complementar ? "TALVO_VEN.MULTICTE_COMPLEMENTAR" : "TALVO_VEN.ITEM_MULTICTE") +
                                  " WHERE PROTOCOLO_INTEGRACAO = :p",
                              {{"p", 5000 + n}});
    return v.IsNull() ? std::string() : v.AsString();
  }
  // Opens the list on the "Multi CTe" page and searches. The page is made active before the click
  // so that the search fills Q_MultiCTE, and the period starts 30 days back, which leaves out a
  // CT-e issued 60 days ago.
  TF_Nota_Entrada_Novo* Pagina() {
    Lista();
    lista->cxDataInicialMultiCTe->SetDate(hoje - 30);
    lista->pgPrincipal->SetActivePage(lista->tsMultiCTe);
    lista->btnLocaliza->Click();
    return lista;
  }
  db::Query& M() { return lista->Q_MultiCTE; }
  // Puts the query on the wanted row first, because the button imports the current one. TIPO is
  // compared as well as the protocol, since both tables number from 5000 + n. A failed ASSERT
  // leaves only this helper, and the calling test goes on.
  void Importa(int n, bool complementar = false) {
    bool achou = false;
    for (M().First(); !M().Eof(); M().Next()) {
      achou = M().FieldByName("PROTOCOLO_INTEGRACAO").AsFloat() == 5000 + n &&
              (M().FieldByName("TIPO").AsString() == "MultiCTe Complementar") == complementar;
      if (achou) break;
    }
    ASSERT_TRUE(achou) << n;
    lista->btnImportarMultiCTE->Click();
  }

  Formularios formularios;
};

TEST_F(NotaEntradaMultiCTe, ThePageListsTheUnfinishedCteOfBothTablesInThePeriod) {
  Cte(1, XmlCte("3.00"));
  Cte(2, XmlCte("4.00"), true);
  Cte(3, XmlCte("4.00"), false, 1, 1);  // finished: gone
  Cte(4, XmlCte("4.00"), false, 60);     // before the period
  Pagina();
  ASSERT_EQ(M().RecordCount(), 2);
  std::set<std::string> tipos;
  for (M().First(); !M().Eof(); M().Next()) {
    tipos.insert(M().FieldByName("TIPO").AsString());
    EXPECT_EQ(M().FieldByName("DESCRICAO_SITUACAO").AsString(), "Autorizada");
  }
  EXPECT_EQ(tipos, (std::set<std::string>{"MultiCTe", "MultiCTe Complementar"}));
  // a search by key ignores the period
  lista->ComboCampo->SetItemIndex(static_cast<int>(nota_entrada_sql::Campo::Chave));
  lista->ComboOperador->SetText("=");
  lista->Word_Search->SetText(Chave(4));
  lista->btnLocaliza->Click();
  // Row 4 was issued 60 days ago, outside the 30-day period, and is found by its key alone.
  ASSERT_EQ(M().RecordCount(), 1);
  EXPECT_EQ(M().FieldByName("CTE_CHAVE_ACESSO").AsString(), Chave(4));

  lista->Word_Search->SetText("");
  lista->btnLocaliza->Click();
  M().First();
  // Gives the first row an error text, and the search that follows loads it, so the picture shows
  // a row with a refusal.
  lista->GravaLogErroMultiCTE(M().FieldByName("PROTOCOLO_INTEGRACAO").AsFloat(), "Multi CTe importado com inconsistências.");
  lista->btnLocaliza->Click();
  lista->SetClientSize(1200, 500);
  EXPECT_FALSE(ui::SaveReviewShot(lista, "TF_Nota_Entrada_Novo-multi-cte").empty());
}

TEST_F(NotaEntradaMultiCTe, EachLayoutGoesToItsFormWithTheCompanysAccountsAndCategory) {
  Cte(1, XmlCte("3.00"));
  Cte(2, XmlCte("4.00"), true);
  Pagina();
  Importa(1);
  Importa(2, true);
  ASSERT_EQ(formularios.gravadas.size(), 2u);
  EXPECT_EQ(formularios.lidas, (std::vector<std::string>{"V3", "V3"}));  // the preparation reads with the newest
  const Gravacao& v3 = formularios.gravadas[0];
  EXPECT_EQ(v3.formulario, "V3");
  EXPECT_EQ(v3.dados.chaveAcesso, Chave(1));
  EXPECT_EQ(v3.dados.codigoEmpresa, 1);
  EXPECT_EQ(v3.dados.categoriaEntrada, "12");
  EXPECT_EQ(v3.dados.conta, "3.1.02.004");
  EXPECT_EQ(v3.dados.objetoCusto, 7);
  EXPECT_EQ(v3.dados.descricaoConta, "Fretes sobre compras");
  EXPECT_EQ(v3.dados.descricaoObjetoCusto, "Logística");
  // Cte() issues the document one day ago by default, and the entry date must follow the issue
  // date rather than today.
  EXPECT_EQ(v3.dados.dataEmissao, hoje - 1);
  EXPECT_EQ(v3.dados.dataEntrada, hoje - 1);
  EXPECT_TRUE(v3.tratadorInstalado);
  const Gravacao& v2 = formularios.gravadas[1];
  EXPECT_EQ(v2.formulario, "V2");
  EXPECT_EQ(v2.dados.categoriaEntrada, "13");  // the complementary category
  EXPECT_EQ(v2.dados.conta, "");
  EXPECT_FALSE(static_cast<bool>(app->OnException()));  // the handler is removed afterwards
  EXPECT_EQ(Erro(1), "");
  EXPECT_EQ(Erro(2, true), "");

  // The legacy layouts go to the legacy form, read and saved there, without the account.
  formularios = {};
  Cte(3, XmlCte("1.04"));
  // The version's exact text matters: "2.0" is imported through the legacy form here, while "2.00"
  // is refused in the next test.
  Cte(4, XmlCte("2.0"));
  // Rows 3 and 4 were inserted after the last search, so the page must search again before Importa
  // can find them.
  lista->btnLocaliza->Click();
  Importa(3);
  Importa(4);
  EXPECT_EQ(formularios.lidas, (std::vector<std::string>{"V1", "V1"}));
  ASSERT_EQ(formularios.gravadas.size(), 2u);
  for (const Gravacao& g : formularios.gravadas) {
    EXPECT_EQ(g.formulario, "V1");
    EXPECT_EQ(g.dados.categoriaEntrada, "12");
    EXPECT_EQ(g.dados.conta, "");
    EXPECT_EQ(g.dados.dataEntrada, g.dados.dataEmissao);
  }
  EXPECT_EQ(formularios.gravadas[0].dados.chaveAcesso, Chave(3));
  EXPECT_EQ(Erro(3), "");
  EXPECT_EQ(Erro(4), "");
}

TEST_F(NotaEntradaMultiCTe, GapsAndRefusalsAreWrittenOnTheRow) {
  // One gap per case: sql creates it, desfaz restores the configuration for the next case, and
  // texto is the message expected on the row. An empty texto means that the import must go
  // through.
  struct Caso {
    const char* sql;
    const char* desfaz;
    db::Value xml;
    std::string texto;
  } casos[] = {
      {"UPDATE TALVO.CONFIG_TALVO SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL",
       "UPDATE TALVO.CONFIG_TALVO SET INICIO_IMPOSTO_ENTRADA_AUTO = SYSDATE - 10", XmlCte("3.00"),
       "É necessário ativar as Regras de Imposto Automático para realizar a importação do Multi Cte"},
      {"UPDATE TALVO.CONFIG_TALVO SET INICIO_IMPOSTO_ENTRADA_AUTO = SYSDATE",
       "UPDATE TALVO.CONFIG_TALVO SET INICIO_IMPOSTO_ENTRADA_AUTO = SYSDATE - 10", XmlCte("3.00"),
       "Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático"},
      {"UPDATE TALVO_VEN.PARAMETROS SET MULTICTE_CATEGORIA = NULL", "UPDATE TALVO_VEN.PARAMETROS SET MULTICTE_CATEGORIA = 12",
       XmlCte("3.00"),
       "Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte!\rVerifique em: Parâmetros "
       "Módulo de Vendas -> Aba \"Multi CTe\" -> \"Categoria CTe\"."},
      {"UPDATE TALVO_VEN.PARAMETROS SET MULTICTE_CONTA_CONTABIL = NULL",
       "UPDATE TALVO_VEN.PARAMETROS SET MULTICTE_CONTA_CONTABIL = 300", XmlCte("3.00"),
       "Não foi configurado uma \"Conta Contábil\" para a importação do Multi Cte!\rVerifique em: Parâmetros Módulo de "
       "Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> \"Conta Contábil\"."},
      {"UPDATE TALVO_FIS.CONTA_CONTABIL SET POSSUI_CENTRO_CUSTO = 1", "UPDATE TALVO_FIS.CONTA_CONTABIL SET POSSUI_CENTRO_CUSTO = 0",
       XmlCte("3.00"), ""},  // the cost object is set: passes these checks
      {"SELECT 1 FROM DUAL", "SELECT 1 FROM DUAL", db::Value(),
       "Erro ao importar XML do CTe: Chave de Acesso: " + Chave(1) + " não encontrada!"},
      {"SELECT 1 FROM DUAL", "SELECT 1 FROM DUAL", XmlCte("2.00"),
       "Erro ao importar XML: Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe! - Chave de "
       "Acesso: " + Chave(1)},
  };
  Cte(1, XmlCte("3.00"));
  Pagina();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sql);
    Sql(c.sql);
    // The old text is planted so that an empty result proves that a successful import clears the
    // log, not merely that nothing was written. No WHERE is needed, as the table holds one row.
    Sql("UPDATE TALVO_VEN.ITEM_MULTICTE SET CTE_XML = :x, CTE_LOG_ERROS = 'antigo'", {{"x", c.xml}});
    lista->btnLocaliza->Click();
    lista->btnImportarMultiCTE->Click();
    EXPECT_EQ(Erro(1), c.texto);
    // The record is emptied at the end of each case, so this counts the present case alone: one
    // save when no message is expected, none after a refusal.
    EXPECT_EQ(formularios.gravadas.size(), c.texto.empty() ? 1u : 0u);
    EXPECT_EQ(M().FieldByName("CTE_LOG_ERROS").IsNull() ? "" : M().FieldByName("CTE_LOG_ERROS").AsString(), c.texto)
        << "the page is searched again";
    formularios.gravadas.clear();
    Sql(c.desfaz);
  }
  // a cost object required and not set
  Sql("UPDATE TALVO_FIS.CONTA_CONTABIL SET POSSUI_CENTRO_CUSTO = 1");
  // The row still carries the "2.00" XML of the last case, yet the cost object's message is
  // expected: the configuration is checked before the layout version is refused.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET MULTICTE_OBJETO_CUSTO = NULL");
  lista->btnImportarMultiCTE->Click();
  EXPECT_EQ(Erro(1), "Não foi configurado um \"Objeto de Custo\" para a importação do Multi Cte!\rVerifique em: "
                     "Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> \"Objeto de Custo\".");
}

// The save owns its transaction: the page neither commits what another screen left open nor rolls
// anything back; a refusal arriving as an exception is kept as the row's text.
TEST_F(NotaEntradaMultiCTe, TheImportLeavesTheTransactionsToTheSaveAndKeepsTheRefusal) {
  Cte(1, XmlCte("3.00"));
  Cte(2, XmlCte("4.00"), true);
  Pagina();
  db::Database& base = DataModule_Library->Database1;
  // The exception must not escape the click: its text ends up on the row, the handler is removed
  // all the same and no transaction stays open.
  formularios.aoGravar = [] { throw std::runtime_error("Erro ao importar nota 4101 - Multi CTe importado com inconsistências"); };
  Importa(1);
  EXPECT_EQ(Erro(1), "Erro ao importar nota 4101 - Multi CTe importado com inconsistências");
  EXPECT_FALSE(static_cast<bool>(app->OnException()));
  EXPECT_FALSE(base.InTransaction());

  // Another screen's open work: the import neither commits nor undoes it.
  formularios.aoGravar = nullptr;
  base.StartTransaction();
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 778)");
  Importa(2, true);
  // Two saves: the one that threw, recorded before it failed, and this one.
  EXPECT_EQ(formularios.gravadas.size(), 2u);
  EXPECT_TRUE(base.InTransaction());
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 778"), 1);
  // The row was visible above because the same session had inserted it. Its disappearance now
  // proves that the import did not commit the work left open.
  base.Rollback();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 778"), 0);

  // An exception the application catches during the import goes to the current row.
  M().First();
  lista->NotificarErroMultiCTE(nullptr, std::runtime_error("Categoria inválida"));
  // Either table may supply the first row, so the number and the table are derived from the row
  // itself: protocol 5002 gives n = 2.
  EXPECT_EQ(Erro(M().FieldByName("PROTOCOLO_INTEGRACAO").AsInteger() - 5000,
                 M().FieldByName("TIPO").AsString() == "MultiCTe Complementar"),
            "Categoria inválida");
}

}  // namespace
}  // namespace nota_entrada_teste
