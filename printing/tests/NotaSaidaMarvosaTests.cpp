// The Marvosa outgoing invoice: one job per invoice on its billing type's
// port from the form's print button against a golden file, the pages of 11
// rows (10 between two carried lines), "Folha xx / yy" per invoice, titles
// three a row, the public body's ICMS and the reduced bases on line 59, the
// missing port, and the write-back only once the job went out.
#include <gtest/gtest.h>

#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "foundation/LayoutsImpressao.h"
#include "platform/db/Connection.h"
#include "platform/print/GoldenTest.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "printing/U_ImpressaoNotaSaidaMarvosa.h"
#include "printing/tests/NotaSaidaTeste.h"

namespace nota_saida_teste {
namespace {

// Expected by the test of the missing port, which registers it before the run.
constexpr const char* kSemPorta = "Não há cadastro de porta para impressão para o tipo de faturamento.";

// Passes the layout on by name, so the button reaches the routine through the registered layout
// and not by a direct call.
void ex_impressao_nota_saida_marvosa(void* p) { ImprimeLayout("ImprimeNotaSaidaMarvosa", TipoImpressao::NotaSaida, p); }
// The export's name has to agree with the one SetUp writes to the configuration, and the layout's
// with the one the wrapper passes.
const ExportacaoImpressao kExportacao[] = {{"ex_impressao_nota_saida_marvosa", TipoImpressao::NotaSaida,
                                            "ImprimeNotaSaidaMarvosa", &ex_impressao_nota_saida_marvosa, nullptr}};

// Clock times change from run to run and would break the golden comparison. The replacement is as
// long as the time, eight characters, so the columns behind it do not move.
std::string SemHora(std::string s) { return std::regex_replace(s, std::regex("\\d\\d:\\d\\d:\\d\\d"), "HH:MM:SS"); }

// Adds to the common fixture what this form reads besides: a billing type with its port, a state
// with its region and a representative. Most tests print through Imprime and read the last job
// through Em and Texto.
class NotaSaidaMarvosa : public NotaSaidaTeste {
 protected:
  void SetUp() override {
    NotaSaidaTeste::SetUp();
    RegistraExportacoesImpressao(kExportacao, std::size(kExportacao));
    RegistraLayoutNotaSaidaMarvosa();
    // Orders 11, 12 and 13 get loading places 1, 2 and 3, while their invoices 101, 102 and 103
    // are stored as 502, 501 and 503. The two orders differ, so the jobs show which one the run
    // follows. Region 2 given to SP is the one GrupoIcms relies on.
    for (const char* s : {
             "UPDATE TALVO.CONFIG_TALVO SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_marvosa'",
             "INSERT INTO TALVO_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, DESCRICAO, PORTA_IMPRESSORA)"
             " VALUES (3, 'VENDA', 'LPT2')",
             "INSERT INTO TALVO_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'SAO PAULO', 2)",
             "INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME_FANTASIA, FONE) VALUES (31, 'JOAO VENDAS',"
             " ' 6733001122')",
             "UPDATE TALVO_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 31, ORDEM_CARREGAMENTO = SEQUENCIAL_PEDIDO - 10",
         })
      Sql(s);
  }
  // Undoes the registrations by the names in the same table row before the base fixture goes.
  void TearDown() override {
    RemoveExportacaoImpressao(kExportacao[0].nome);
    RemoveLayoutImpressao(kExportacao[0].rotina);
    NotaSaidaTeste::TearDown();
  }

  // The form has to be open before the selection is made, and the routine is then called without
  // the button.
  void Imprime(const std::vector<int>& chaves) {
    Abre();
    Seleciona(chaves);
    ImprimeNotaSaidaMarvosa(&F_Nota_Faturada);
  }
  // An index beyond the captured jobs throws and fails the test, instead of reading past the end.
  const print::Trabalho& Trabalho(size_t i) { return captura->Trabalhos().at(i); }
  // Needs at least one captured job; after a run of several invoices it is the one with the
  // highest stored number.
  const print::Trabalho& Ultimo() { return captura->Trabalhos().back(); }
  int Paginas() { return static_cast<int>(Ultimo().paginas.size()); }
  // Pages count from 1, the vector from 0.
  std::string Texto(int pagina, int linha) { return Ultimo().paginas.at(static_cast<size_t>(pagina - 1)).Texto(linha); }
  // Columns count from 1. A row that ends before the column reads as empty, and only blanks at the
  // end are dropped, so leading blanks are part of what a test compares.
  std::string Em(int pagina, int linha, int coluna, size_t n = std::string::npos) {
    const std::string t = Texto(pagina, linha);
    if (t.size() < static_cast<size_t>(coluna)) return {};
    std::string s = t.substr(static_cast<size_t>(coluna - 1), n);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
  // The printing date is checked only for being filled, as its value depends on when the test
  // runs.
  bool DataImpressa(int pedido) {
    return !session_
                ->QueryValue("SELECT DATA_IMPRESSAO_NOTA FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p",
                             {{"p", pedido}})
                .IsNull();
  }
  // An ICMS group row of group 1 for category 1 and the region of SP.
  void GrupoIcms(double aliquota, double reducao) {
    // The row's key is fixed at 1, so a test can call this once.
    Sql("INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO,"
        " CODIGO_REGIAO_UF, ALIQUOTA_ICMS, PERCENTUAL_REDUCAO_BASE) VALUES (1, 1, 1, 2, :a, :r)",
        {{"a", aliquota}, {"r", reducao}});
  }
};

std::string Junta(const std::vector<print::Trabalho>& trabalhos) {
  std::string s;
  for (const auto& t : trabalhos) s += print::TextoGolden(t);
  // The times are masked after joining, in one pass over all jobs.
  return SemHora(s);
}

// --- the run -------------------------------------------------------------------------------------------

TEST_F(NotaSaidaMarvosa, ThePrintButtonPrintsEachInvoiceOnItsPortUnderItsStoredNumber) {
  Abre();
  // The order of the marks must not matter: the jobs below come as 102, 101, 103, by stored
  // number.
  MarcaNaGrade({103, 101, 102});
  form->b_imprime_notaClick(nullptr);

  ASSERT_EQ(captura->Trabalhos().size(), 3u) << "one job per invoice";
  // The printer is set up once per invoice, since each one may belong to a billing type with
  // another port.
  EXPECT_EQ(captura->ChamadasSetup(), 3);
  for (const auto& t : captura->Trabalhos()) {
    EXPECT_EQ(t.geometria.linhas, 72);
    EXPECT_EQ(t.geometria.colunas, 83);
    EXPECT_TRUE(t.preview) << "the preview is proposed";
  }
  EXPECT_TRUE(print::CoincideComGolden(Junta(captura->Trabalhos()), "printing/tests/fixtures/nota-saida-marvosa.txt"));
  // The port comes from the billing type SetUp inserted.
  EXPECT_EQ(form->RDprint.PortaComunicacao, "LPT2");
  const struct {
    size_t job;
    int chave, pedido;
    const char* numero;
  } casos[] = {{0, 102, 12, "000501"}, {1, 101, 11, "000502"}, {2, 103, 13, "000503"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.chave);
    EXPECT_EQ(Linha(c.job, 1, 6).substr(69, 6), c.numero);
    EXPECT_EQ(Linha(c.job, 1, 69).substr(70, 6), c.numero);
    EXPECT_EQ(Situacao(c.chave), "I");
    EXPECT_TRUE(DataImpressa(c.pedido));
  }
  // This form prints the number already stored, so neither the titles nor the sequence may move.
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"502-1", "502-2"}));
  EXPECT_EQ(Sequencia(), 4212);
  // After the run the form holds the number of the last invoice printed.
  EXPECT_EQ(form->numero_nota_inicial, 503);
}

TEST_F(NotaSaidaMarvosa, TheFreightBoxFollowsTheSessionsCompany) {
  // A FOB invoice of company 1 shows its freight only by the parameter of the desk's company (4).
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET TIPO_FRETE = 'F' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  Sql("UPDATE TALVO_VEN.PRODUTO SET TIPO_FRETE = 'F'");
  // Opposite settings for the two companies: with the invoice's own company asked, the box would
  // stay blank.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET IMPRIME_FRETE_NOTA = 0 WHERE CODIGO_EMPRESA = 1");
  Sql("UPDATE TALVO_VEN.PARAMETROS SET IMPRIME_FRETE_NOTA = 1 WHERE CODIGO_EMPRESA = 4");
  // Has to come before Imprime, which opens the form and prints in one go.
  Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(4); END;");
  Imprime({101});
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  // The amount is set to the right of ten columns, hence the four blanks.
  EXPECT_EQ(Em(1, 49, 3, 10), "    150,00") << Texto(1, 49);
}

TEST_F(NotaSaidaMarvosa, OnlyAJobThatWentOutWritesTheInvoiceBack) {
  // The case that does print comes last: it leaves the invoices at 'I', and the two before it have
  // to start from 'G'.
  const struct {
    const char* nome;
    bool setup, imprimeDoPreview;
    const char* situacao;
  } casos[] = {{"preview closed unprinted", true, false, "G"},
               {"set-up cancelled", false, true, "G"},
               {"printed from the preview", true, true, "I"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The old capture is ended before the new one is built; with the assignment alone both would
    // exist for a moment and the old one would be destroyed last.
    captura.reset();
    captura = std::make_unique<print::Captura>(c.setup);
    captura->ImprimeDoPreview(c.imprimeDoPreview);
    if (c.setup) {
      Imprime({101, 102});
    } else {
      // Cancelling at the first invoice leaves the second unprinted as well, as the checks on 102
      // confirm.
      EXPECT_THROW(Imprime({101, 102}), ui::EAbort) << "a cancelled set-up ends the run quietly";
    }
    EXPECT_EQ(Situacao(101), c.situacao);
    EXPECT_EQ(Situacao(102), c.situacao);
    // The order's printing date and the invoice's situation have to change together or not at all.
    EXPECT_EQ(DataImpressa(11), std::string(c.situacao) == "I");
    EXPECT_FALSE(session_->InTransaction());
  }
}

// The invoices before the one without a port stay printed; the rest of the selection does not print.
TEST_F(NotaSaidaMarvosa, ABillingTypeWithoutAPortStopsTheRun) {
  // The new category has kind 'NS', for which no billing type with a port is set up.
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE, OPERACAO)"
      " VALUES (99, 'SIMPLES REMESSA', '1', 'NS', 'R')");
  // Invoice and order are both moved to the new category, so the two agree.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET ESPECIE = 'NS', SEQUENCIAL_CATEGORIA_PEDIDO = 99 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  Sql("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 99 WHERE SEQUENCIAL_PEDIDO = 11");
  messages->ExpectDlg(kSemPorta, ui::mtWarning, ui::mbOK);
  // By stored number the run goes 102, 101, 103 and stops at the second.
  EXPECT_THROW(Imprime({102, 101, 103}), ui::EAbort);
  messages->VerifyDone();
  EXPECT_EQ(Situacao(102), "I") << "printed before the stop";
  EXPECT_EQ(Situacao(101), "G");
  EXPECT_EQ(Situacao(103), "G") << "not reached";
  // A job may have been opened without printing a page, so only those with pages count as gone
  // out.
  size_t saidas = 0;
  for (const auto& t : captura->Trabalhos()) saidas += t.paginas.empty() ? 0 : 1;
  EXPECT_EQ(saidas, 1u);
  EXPECT_FALSE(session_->InTransaction());
}

// --- pages ---------------------------------------------------------------------------------------------

TEST_F(NotaSaidaMarvosa, RowsAPageLeaveLine36ToTheCarriedLineAndLine37ToTheAuthorisation) {
  // Up to 11 rows fit one page, and no rows still give a page. The first and the last page hold
  // 11, a page between them 10, because it has a carried line at both ends. So 32 rows are 11 + 10
  // + 11, and the 33rd forces a fourth page: 11 + 10 + 10 + 2.
  const struct {
    int rows;
    std::vector<int> porPagina;
  } casos[] = {{0, {0}},       {11, {11}},         {12, {11, 1}},         {22, {11, 11}},
               {23, {11, 10, 2}}, {32, {11, 10, 11}}, {33, {11, 10, 10, 2}}};
  for (const auto& c : casos) EXPECT_EQ(nota_saida::RowsPorPaginaMarvosa(c.rows), c.porPagina) << c.rows;
}

TEST_F(NotaSaidaMarvosa, LongInvoicesCarryTheirTotalAndNumberTheirPagesEach) {
  // A seal would add a row of its own; without it the rows are exactly the products, and the
  // counts below hold.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET NUMERO_LACRE = NULL");  // product rows only
  const struct {
    int chave, rows, paginas;
  } casos[] = {{411, 11, 1}, {412, 12, 2}, {422, 22, 2}, {423, 23, 3}};
  // Key and stored number are the same and ascending, so job k belongs to case k.
  for (const auto& c : casos) NotaComItens(c.chave, c.chave, c.rows);
  Imprime({411, 412, 422, 423});
  ASSERT_EQ(captura->Trabalhos().size(), 4u);
  for (size_t k = 0; k < 4; ++k) {
    const auto& c = casos[k];
    SCOPED_TRACE(c.rows);
    const print::Trabalho& t = Trabalho(k);
    ASSERT_EQ(static_cast<int>(t.paginas.size()), c.paginas);
    const auto linha = [&](int p, int l) { return t.paginas.at(static_cast<size_t>(p - 1)).Texto(l); };
    // The code of the product at place i, counted from 1: for invoice 411 the eleventh is 1000 +
    // 41100 + 11 = 42111.
    const auto produto = [&](int i) { return std::to_string(1000 + c.chave * 100 + i); };
    EXPECT_NE(linha(1, 35).find(produto(11)), std::string::npos) << "the 11th row on 35";
    if (c.paginas == 1) {
      EXPECT_EQ(linha(1, 36), "");
      EXPECT_EQ(linha(1, 37), "") << "no authorisation text on a single page";
      EXPECT_EQ(linha(1, 65), "");
      continue;
    }
    EXPECT_NE(linha(1, 36).find("A TRANSPORTAR"), std::string::npos);
    // Eleven rows of 10,00 each.
    EXPECT_NE(linha(1, 36).find("110,00"), std::string::npos);
    EXPECT_NE(linha(1, 37).find("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"), std::string::npos);
    // A page that is not the last shows asterisks where the totals would stand, so nobody takes a
    // partial sum for the invoice's.
    EXPECT_EQ(linha(1, 47).substr(1, 10), "**********");
    EXPECT_EQ(linha(1, 65).substr(12), "Folha 01 / 0" + std::to_string(c.paginas) + " - Continua...");
    // The next page opens with the carried total on 25 and its rows from 26.
    EXPECT_NE(linha(2, 25).find("DE TRANSPORTE"), std::string::npos);
    EXPECT_NE(linha(2, 25).find("110,00"), std::string::npos);
    EXPECT_NE(linha(2, 26).find(produto(12)), std::string::npos);
    EXPECT_EQ(linha(2, 18).find(':'), std::string::npos) << "the exit time on the first page only";
    const int ultima = c.paginas;
    // The count starts again with each invoice; it does not run on through the selection.
    EXPECT_EQ(linha(ultima, 65).substr(12), "Folha 0" + std::to_string(ultima) + " / 0" + std::to_string(ultima));
    EXPECT_EQ(linha(ultima, 47).find('*'), std::string::npos) << "the totals on the last page";
    if (c.rows == 22) {
      EXPECT_NE(linha(2, 36).find(produto(22)), std::string::npos) << "the last page holds 11 rows";
      EXPECT_EQ(linha(2, 37).find("A TRANSPORTAR"), std::string::npos);
    }
    if (c.rows == 23) {
      // Between two carried lines ten rows, so the carried-out line keeps clear of line 37.
      EXPECT_NE(linha(2, 35).find(produto(21)), std::string::npos);
      EXPECT_NE(linha(2, 36).find("A TRANSPORTAR"), std::string::npos);
      EXPECT_NE(linha(2, 36).find("210,00"), std::string::npos);
      EXPECT_EQ(linha(2, 37).find("A TRANSPORTAR"), std::string::npos);
      EXPECT_EQ(linha(2, 65).substr(12), "Folha 02 / 03 - Continua...");
      // The third page has the carried total on 25, row 22 on 26 and row 23 on 27.
      EXPECT_NE(linha(3, 27).find(produto(23)), std::string::npos);
    }
  }
}

TEST_F(NotaSaidaMarvosa, TitlesPrintThreeARowFromLine21) {
  // Titles 3 and 4 join the two the invoice already has, one more than a row holds. They fall due
  // 84 and 112 days after 16/03/2026, on 08/06 and 06/07, with values 300,00 and 400,00.
  for (int t = 3; t <= 4; ++t) {
    Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR,"
        " DATA_VENCIMENTO) VALUES (:t, 1, :num, :v, TO_DATE('16/03/2026', 'DD/MM/YYYY') + 28 * :t)",
        {{"t", t}, {"num", "502-" + std::to_string(t)}, {"v", 100.0 * t}});
    // A title reaches the page through its link to the order and the invoice, so the title row
    // alone would not do.
    Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,"
        " SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (:t, :t, 11, 101)",
        {{"t", t}});
  }
  Imprime({101});
  // The three places in a row are 26 columns apart, with the value 11 columns after its date; the
  // fourth title returns to the first place one line down.
  const struct {
    int linha, cData, cValor;
    const char *data, *valor;
  } casos[] = {{21, 8, 19, "13/04/2026", "  1.397,50"},
               {21, 34, 45, "11/05/2026", "  1.397,50"},
               {21, 60, 71, "08/06/2026", "    300,00"},
               {22, 8, 19, "06/07/2026", "    400,00"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.data);
    EXPECT_EQ(Em(1, c.linha, c.cData, 10), c.data);
    EXPECT_EQ(Em(1, c.linha, c.cValor, 10), c.valor);
  }
  EXPECT_EQ(Em(1, 22, 30), "");
}

// --- line 59 --------------------------------------------------------------------------------------------

// Invoice 101: ICMS bases 1.250,00 and 1.400,00 of products of group 1.
TEST_F(NotaSaidaMarvosa, APublicBodyIsShownTheIcmsDiscounted) {
  // Invoice 101 is of category 1, the same category GrupoIcms writes its row for.
  Sql("UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET VENDA_ORGAO_PUBLICO = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
  GrupoIcms(12, 10);
  Imprime({101});
  // (1.250,00 - 125,00) x 12% + (1.400,00 - 140,00) x 12% = 135,00 + 151,20
  EXPECT_EQ(Em(1, 59, 2), "Valor do ICMS descontado R$ 286,20");
}

// Three reduced rates: two on line 59, the third on the line after.
TEST_F(NotaSaidaMarvosa, EveryReducedBasePrintsTwoALine) {
  GrupoIcms(12, 10);
  // Five tax rows give three entries: rows 2 and 3 have the same rate and base and count once, and
  // row 5 has no observation and is left out.
  const struct {
    int id;
    double aliquota, base;
    const char* observacao;
  } tributos[] = {{1, 7, 500, "RED. BASE"}, {2, 12, 1125, "RED. BASE"}, {3, 12, 1125, "RED. BASE"},
                  {4, 18, 300, "RED. BASE"}, {5, 4, 999, nullptr}};
  Sql("DELETE FROM TALVO_FIS.TRIBUTACAO_SAIDA");  // the tax rows are this test's own
  for (const auto& t : tributos)
    Sql("INSERT INTO TALVO_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO,"
        " CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, OBSERVACOES) VALUES (:i, 101, 1, 1, :b, :a, :o)",
        {{"i", t.id}, {"b", t.base}, {"a", t.aliquota}, {"o", t.observacao ? db::Value(t.observacao) : db::Value()}});
  Imprime({101});
  // The condensed label ends on paper before its amount: both print whole, the label first.
  const struct {
    int linha;
    const char *rotulo, *valor;
  } casos[] = {{59, "Base C.Reduz.7", "500,00"}, {59, "Base C.Reduz.12", "1.125,00"}, {60, "Base C.Reduz.18", "300,00"}};
  size_t depois = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.rotulo);
    const std::string linha = Texto(1, c.linha);
    const size_t rotulo = linha.find(c.rotulo, c.linha == 60 ? 0 : depois);
    // Stops here if the label is missing, since the search for the amount starts from the label's
    // position.
    ASSERT_NE(rotulo, std::string::npos) << linha;
    depois = linha.find(c.valor, rotulo + std::string(c.rotulo).size());
    EXPECT_NE(depois, std::string::npos) << linha;
  }
  EXPECT_EQ(Em(1, 59, 2, 13), "Base C.Reduz.");
  EXPECT_EQ(Em(1, 60, 2, 13), "Base C.Reduz.");
  EXPECT_EQ(Em(1, 60, 27), "") << "a repeated pair counts once";
  EXPECT_EQ(Texto(1, 59).find("4%"), std::string::npos) << "a row without observation is no reduced base";
}

// A client with a valid SUFRAMA registration gets no rate column.
TEST_F(NotaSaidaMarvosa, AValidSuframaClientGetsNoRateColumn) {
  // Invoice 102 is stored as 501 and 101 as 502, so job 0 is the SUFRAMA client's and job 1 the
  // other's.
  Imprime({102, 101});
  // The rate stands in columns 76 and 77; a row of 74 characters ends before it, while the second
  // job shows 12 there.
  EXPECT_EQ(Linha(0, 1, 25).size(), 74u) << Linha(0, 1, 25);
  EXPECT_EQ(Linha(1, 1, 25).substr(75, 2), "12");
}

}  // namespace
}  // namespace nota_saida_teste
