// The Abrenta forms: the firm's form with its company dispatch, the chemicals
// company's form and the Abrentix plant's form.
#include <gtest/gtest.h>

#include "foundation/LayoutsImpressao.h"
#include "platform/print/GoldenTest.h"
#include "platform/print/JanelaPreview.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screenshot.h"
#include "printing/TelaNotaAvulsa.h"
#include "printing/U_ImpressaoNotaAvulsaAbrenta.h"
#include "printing/tests/NotaAvulsaTeste.h"

namespace nota_avulsa_teste {
namespace {

// The routine names are the keys to the layout registry: SetUp registers the layouts,
// ImprimeDaTela looks them up by these strings and TearDown removes them. The chemicals form has
// no name here, as it is reached through kAbrenta.
constexpr const char* kAbrenta = "ImprimeNotaAvulsaAbrenta";
constexpr const char* kAbrentix = "ImprimeNotaAvulsaAbrentix";

// Fixture that prints through the real layout registry from a real screen. The print dialog is
// answered by the confirma flag, and captura holds the resulting jobs, which the helpers below
// read as text.
class Abrenta : public NotaAvulsaTeste {
protected:
  void SetUp() override {
    NotaAvulsaTeste::SetUp();
    RegistraLayoutsNotaAvulsaAbrenta();
    // The handler in force before is kept in anterior_ and put back in TearDown. The lambda
    // captures this, so it must not stay installed after the fixture is gone. A dialog with
    // another name fails the test.
    anterior_ = ui::DefineExecucaoDialogo([this](ui::CommonDialog& d) {
      ++dialogos;
      EXPECT_EQ(d.Name(), "PrintDialog1");
      return confirma;
    });
    tela = ui::Form::Create<TF_Nota_Avulsa>(app.get(), &module_.Database1);
  }
  void TearDown() override {
    // The screen was created on the base fixture's application and database, so it is freed before
    // the base TearDown runs.
    ui::Free(tela);
    ui::DefineExecucaoDialogo(anterior_);
    RemoveLayoutImpressao(kAbrenta);
    RemoveLayoutImpressao(kAbrentix);
    NotaAvulsaTeste::TearDown();
  }
  void ImprimeDaTela(const std::string& rotina) {
    ImprimeLayout(rotina, TipoImpressao::NotaAvulsa, static_cast<ui::Component*>(tela), &impressora);
  }
  // The head of the firm ends with a silent abort after its chemicals form.
  void ImprimeAbrenta(bool quimica) {
    // The caller states which ending it expects. An abort from the firm's own form is not caught
    // here and fails the test.
    if (quimica) EXPECT_THROW(ImprimeDaTela(kAbrenta), ui::EAbort);
    else ImprimeDaTela(kAbrenta);
  }
  // Pages count from 1 and the first job is the one read. With no job or no such page, at()
  // throws, so tests assert the job and page counts first where these matter.
  std::string Linha(int pagina, int linha) {
    return captura->Trabalhos().at(0).paginas.at(static_cast<size_t>(pagina - 1)).Texto(linha);
  }
  // Columns count from 1. A line that ends before the column gives "" where substr could throw,
  // and a line that ends inside the field gives fewer than n characters.
  std::string Em(int pagina, int linha, int coluna, size_t n) {
    const std::string l = Linha(pagina, linha);
    return l.size() < static_cast<size_t>(coluna) ? std::string() : l.substr(static_cast<size_t>(coluna - 1), n);
  }
  void NovaCaptura() {
    // The reset destroys the old capture before the new one is constructed. Plain assignment would
    // build the new one while the old still lives, and the old destructor would run last.
    captura.reset();
    captura = std::make_unique<print::Captura>();
  }
  size_t PaginasDoTrabalho() { return captura->Trabalhos().at(0).paginas.size(); }
  // Pages and lines holding the text.
  std::vector<std::pair<int, int>> Onde(const std::string& texto) {
    // Results come in page order, then line order, so at(0) is the first occurrence. A line counts
    // once however often it holds the text.
    std::vector<std::pair<int, int>> out;
    for (int p = 1; p <= static_cast<int>(PaginasDoTrabalho()); ++p)
      for (int l = 1; l <= 66; ++l)
        if (Linha(p, l).find(texto) != std::string::npos) out.emplace_back(p, l);
    return out;
  }
  // The item key is the invoice key times 100 plus the row, so 30102 is row 2 of invoice 301. The
  // unit is rewritten too: leaving it out sets the row to KG, and "0" makes it a text row.
  void Descricao(int item, const std::string& d, const std::string& unidade = "KG") {
    Sql("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = :d, CODIGO_UNIDADE_MEDIDA = :u"
        " WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :i",
        {{"d", d}, {"u", unidade}, {"i", item}});
  }

  TF_Nota_Avulsa* tela = nullptr;
  // Read when the dialog opens, so a test can change the answer between two prints.
  bool confirma = true;
  int dialogos = 0;
  ui::ExecucaoDialogo anterior_;
};

using Posicoes = std::vector<std::pair<int, int>>;

// --- one golden grid per form -------------------------------------------------------------

TEST_F(Abrenta, EachFormPrintsItsGrid) {
  // The arguments are key, company, invoice number and number of rows. Company 6 is what turns the
  // selection {201, 210} into a chemicals run.
  Nota(210, 6, 6101, 1);
  // Notes print in pieces of 70, so this text gives the grid one full piece and one of 60.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = :o WHERE SEQUENCIAL_NOTA_SAIDA = 201",
      {{"o", std::string(70, 'A') + std::string(60, 'B')}});
  const struct {
    const char* rotina;
    std::vector<int> selecao;
    bool quimica;
    const char* arquivo;
  } casos[] = {{kAbrenta, {201, 202}, false, "nota-avulsa-abrenta.txt"},
               {kAbrenta, {201, 210}, true, "nota-avulsa-abrenta-quimica.txt"},
               {kAbrentix, {201, 202, 203}, false, "nota-avulsa-abrentix.txt"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.arquivo);
    NovaCaptura();
    // A finished print moves an invoice from 'G' to 'I', and the cases share invoice 201. The
    // reset gives them the same starting state.
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
    Seleciona(c.selecao);
    if (c.rotina == std::string(kAbrenta)) ImprimeAbrenta(c.quimica);
    else ImprimeDaTela(c.rotina);
    ASSERT_EQ(captura->Trabalhos().size(), 1u);
    EXPECT_EQ(captura->Trabalhos()[0].geometria.linhas, 66);
    EXPECT_EQ(captura->Trabalhos()[0].geometria.colunas, 166);
    EXPECT_TRUE(print::CoincideComGolden(Paginas(), std::string("printing/tests/fixtures/") + c.arquivo));
  }
}

// --- the dispatch and the confirmation ------------------------------------------------------

// The highest company of the selection decides; the chemicals form has its
// "XX" at column 108 and asks no Setup.
TEST_F(Abrenta, CompanySixSendsTheWholeSelectionToTheChemicalsForm) {
  Nota(210, 6, 6101, 1);
  Nota(211, 7, 7101, 1);
  const struct {
    std::vector<int> selecao;
    bool quimica;
    // In {210, 211} the companies are 6 and 7; 7 is the highest, so company 6's invoice goes out
    // on the firm's form as well. The empty selection still asks for the dialog and Setup, but
    // leaves no job.
    size_t paginas;
  } casos[] = {{{205, 210}, true, 2}, {{210, 211}, false, 2}, {{210}, true, 1}, {{201}, false, 1}, {{}, false, 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.selecao.size() << " invoices, chemicals " << c.quimica);
    NovaCaptura();
    dialogos = 0;
    Seleciona(c.selecao);
    ImprimeAbrenta(c.quimica);
    EXPECT_EQ(dialogos, 1) << "the print dialog once per run";
    EXPECT_EQ(captura->ChamadasSetup(), c.quimica ? 0 : 1);
    // A job without a page is dropped.
    ASSERT_EQ(captura->Trabalhos().size(), c.paginas ? 1u : 0u);
    // Without a job there is no page to read, and PaginasDoTrabalho would throw.
    if (!c.paginas) continue;
    ASSERT_EQ(PaginasDoTrabalho(), c.paginas);
    for (int p = 1; p <= static_cast<int>(c.paginas); ++p)
      EXPECT_EQ(Em(p, 4, c.quimica ? 108 : 106, 2), "XX") << p;
  }
}

TEST_F(Abrenta, ACancelledDialogOrSetupPrintsAndWritesNothing) {
  // The two refusals come before the accepted run because that run changes the state, title and
  // sequence they are checked against.
  Seleciona({201});
  confirma = false;
  ImprimeDaTela(kAbrenta);
  EXPECT_TRUE(captura->Trabalhos().empty());
  EXPECT_EQ(captura->ChamadasSetup(), 0);
  confirma = true;
  // Now the dialog is accepted and Setup refused. The run ends without an exception, and the
  // invoice and its title keep their stored values.
  captura->RespostaSetup(false);
  ImprimeDaTela(kAbrenta);
  EXPECT_EQ(Situacao(201), "G");
  EXPECT_EQ(Titulos().at(0), "123-1");
  captura->RespostaSetup(true);
  ImprimeDaTela(kAbrenta);
  EXPECT_EQ(Situacao(201), "I");
  // The accepted run replaces the part of the title number before the dash with the invoice number
  // and keeps the suffix: 123-1 becomes 987-1.
  EXPECT_EQ(Titulos().at(0), "987-1");
  EXPECT_EQ(Sequencia(1), 987);
  EXPECT_FALSE(session_->InTransaction());
}

// --- continued pages -----------------------------------------------------------------------

struct CasoPaginas {
  const char* rotina;
  int empresa, itens;
  size_t paginas;
  // Print lines, in order: first row on page 1, closing carry on page 1, opening carry on later
  // pages, first row there, closing carry there, totals. Zeros mark lines a one-page case never
  // looks at. The closing carry of a later page is compared just in the three-page case.
  int primeiraItem, transportar1, deTransporte, primeiraSeguinte, transportarSeguinte, totais;
};

TEST_F(Abrenta, ItemLinesContinueOnFurtherPagesWithTheCarriedTotal) {
  const CasoPaginas casos[] = {
      {kAbrenta, 1, 12, 1, 20, 0, 0, 0, 0, 39},
      {kAbrenta, 1, 13, 2, 20, 32, 21, 22, 33, 39},
      // Page 2 full to line 32, where the notes start: a page of header,
      // carry and lower blocks follows.
      {kAbrenta, 1, 23, 3, 20, 32, 21, 22, 33, 39},
      {kAbrenta, 6, 13, 1, 20, 0, 0, 0, 0, 39},
      {kAbrenta, 6, 14, 2, 20, 33, 20, 21, 33, 39},
      {kAbrenta, 6, 25, 2, 20, 33, 20, 21, 33, 39},
      {kAbrentix, 1, 10, 1, 24, 0, 0, 0, 0, 42},
      {kAbrentix, 1, 11, 2, 24, 34, 25, 26, 35, 42},
  };
  int chave = 300;
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.rotina << " company " << c.empresa << ", " << c.itens << " rows");
    NovaCaptura();
    // A new key for every case keeps the invoices apart and also changes the number: key 301 has
    // number 4301.
    ++chave;
    Nota(chave, c.empresa, 4000 + chave, c.itens);
    Seleciona({chave});
    if (c.rotina == std::string(kAbrenta)) ImprimeAbrenta(c.empresa == 6);
    else ImprimeDaTela(c.rotina);
    ASSERT_EQ(PaginasDoTrabalho(), c.paginas);
    // The forms print the number with six digits, so 4301 is looked for as "004301". The fixed
    // "00" relies on the numbers having four digits.
    const std::string numero = "00" + std::to_string(4000 + chave);
    // The blank after the number keeps "PRODUTO 1" from matching rows 10 and up.
    EXPECT_EQ(Onde("PRODUTO 1 ").at(0), std::make_pair(1, c.primeiraItem));
    const auto transportar = Onde("A TRANSPORTAR");
    const auto deTransporte = Onde("DE TRANSPORTE");
    // One closing and one opening line belong to each page change, so three pages have two of
    // each. The asserts also protect the indexing in the loop.
    ASSERT_EQ(transportar.size(), c.paginas - 1);
    ASSERT_EQ(deTransporte.size(), c.paginas - 1);
    for (size_t p = 1; p < c.paginas; ++p) {
      const int pagina = static_cast<int>(p);
      EXPECT_EQ(transportar[p - 1], std::make_pair(pagina, p == 1 ? c.transportar1 : c.transportarSeguinte));
      EXPECT_EQ(deTransporte[p - 1], std::make_pair(pagina + 1, c.deTransporte));
      EXPECT_EQ(Em(pagina, c.totais, 12, 6), "******") << "a page that continues has no totals";
      EXPECT_NE(Linha(pagina, c.rotina == std::string(kAbrentix) ? 63 : 62).find(numero), std::string::npos);
    }
    if (c.paginas > 1) {
      // The sum of the lines before the page change, brought forward with the next line.
      const int antes = c.empresa == 6 ? 13 : c.rotina == std::string(kAbrentix) ? 10 : 12;
      EXPECT_NE(Linha(1, c.transportar1).find("A TRANSPORTAR....    " + std::to_string(antes * 10) + ",00"),
                std::string::npos)
          << Linha(1, c.transportar1);
      EXPECT_NE(Linha(2, c.deTransporte).find("DE TRANSPORTE .....  " + std::to_string(antes * 10) + ",00"),
                std::string::npos);
      if (c.itens > antes) {
        EXPECT_EQ(Onde("PRODUTO " + std::to_string(antes + 1) + " ").at(0), std::make_pair(2, c.primeiraSeguinte));
      }
    }
    EXPECT_NE(Em(static_cast<int>(c.paginas), c.totais, 12, 6), "******") << "the last page has its totals";
    // Exactly one hit shows that the last row is neither lost nor printed again at a page change.
    EXPECT_EQ(Onde("PRODUTO " + std::to_string(c.itens) + " ").size(), 1u);
  }
}

// Abrentix moves the client's district on the pages that follow.
TEST_F(Abrenta, AbrentixDistrictMovesOnTheFollowingPages) {
  // Ten rows fill the first Abrentix page, so the eleventh forces the second.
  Nota(301, 1, 4301, 11);
  Seleciona({301});
  ImprimeDaTela(kAbrentix);
  ASSERT_EQ(PaginasDoTrabalho(), 2u);
  EXPECT_EQ(Em(1, 19, 79, 6), "CENTRO");
  EXPECT_EQ(Em(2, 19, 90, 6), "CENTRO");
}

// Continuation lines count against the page like rows: the pages follow the
// lines, and a page never carries twice.
TEST_F(Abrenta, LongDescriptionsTakeTheirLinesAndPagesFollow) {
  Nota(301, 1, 4301, 12);
  // Descriptions break at 40 characters. "PRODUTO 6 " and 60 X make 70, printed as 40 and 30; from
  // row 10 on the text has 71, which leaves 31 for the second line.
  for (int i = 1; i <= 12; ++i) Descricao(30100 + i, "PRODUTO " + std::to_string(i) + " " + std::string(60, 'X'));
  Seleciona({301});
  ImprimeDaTela(kAbrenta);
  ASSERT_EQ(PaginasDoTrabalho(), 3u) << "24 lines: 12, 11 and 1";
  for (int p = 1; p <= 3; ++p) {
    int transportar = 0, deTransporte = 0;
    for (int l = 1; l <= 66; ++l) {
      transportar += Linha(p, l).find("A TRANSPORTAR") != std::string::npos;
      deTransporte += Linha(p, l).find("DE TRANSPORTE") != std::string::npos;
    }
    EXPECT_EQ(transportar, p < 3 ? 1 : 0) << p;
    EXPECT_EQ(deTransporte, p > 1 ? 1 : 0) << p;
  }
  EXPECT_EQ(Em(1, 31, 12, 40), std::string(30, 'X')) << "row 6's second line closes page 1";
  EXPECT_EQ(Onde("PRODUTO 12 ").at(0), std::make_pair(2, 32));
  EXPECT_EQ(Linha(3, 22).substr(11), std::string(31, 'X')) << "the second line of row 12 is page 3's";
}

// A description of 95 characters on three lines; a row of unit '0' and a
// product past 200 characters are text rows: code and 140 characters a
// line, no values, nothing added to the total.
TEST_F(Abrenta, TextRowsPrintCodeAndDescriptionOnly) {
  Nota(301, 1, 4301, 3);
  Descricao(30101, std::string(40, 'A') + std::string(40, 'B') + std::string(15, 'C'));
  Descricao(30102, "OBSERVACAO " + std::string(139, 'T'), "0");
  Descricao(30103, std::string(201, 'L'));
  Seleciona({301});
  ImprimeDaTela(kAbrenta);
  // The blank after the 40 characters shows where the description field ends.
  EXPECT_EQ(Em(1, 20, 12, 41), std::string(40, 'A') + " ");
  EXPECT_EQ(Linha(1, 21).substr(11), std::string(40, 'B'));
  EXPECT_EQ(Linha(1, 22).substr(11), std::string(15, 'C'));
  EXPECT_EQ(Em(1, 20, 120, 10), "     10,00");
  EXPECT_EQ(Em(1, 23, 2, 7), "   3030");
  EXPECT_EQ(Em(1, 23, 12, 140), "OBSERVACAO " + std::string(129, 'T'));
  EXPECT_EQ(Linha(1, 24).substr(11), std::string(10, 'T'));
  EXPECT_EQ(Linha(1, 25).substr(11), std::string(140, 'L'));
  EXPECT_EQ(Linha(1, 26).substr(11), std::string(61, 'L'));
  for (int l : {23, 24, 25, 26}) EXPECT_EQ(Linha(1, l).find(",00"), std::string::npos) << l;
}

// Only text rows before a page change: nothing is carried, the next page's
// carry line stays blank and none prints later among the lines.
TEST_F(Abrenta, NoCarryLineUntilSomethingIsCarried) {
  Nota(301, 1, 4301, 14);
  for (int i = 1; i <= 12; ++i) Descricao(30100 + i, "TEXTO " + std::to_string(i), "0");
  Seleciona({301});
  ImprimeDaTela(kAbrenta);
  ASSERT_EQ(PaginasDoTrabalho(), 2u);
  // The closing line prints even with a zero sum; it is the opening line of the next page that
  // depends on something being carried.
  EXPECT_NE(Linha(1, 32).find("A TRANSPORTAR....    0,00"), std::string::npos) << Linha(1, 32);
  EXPECT_TRUE(Onde("DE TRANSPORTE").empty());
  EXPECT_EQ(Onde("PRODUTO 13 ").at(0), std::make_pair(2, 22));
  EXPECT_EQ(Onde("PRODUTO 14 ").at(0), std::make_pair(2, 23));
}

// --- lower blocks --------------------------------------------------------------------------

// Additional notes after a breakdown of one row: pieces 1 to 4 on lines 53
// to 56, the fifth on 57, no more; a note of 300 characters on three lines.
TEST_F(Abrenta, NotesInTheirPieces) {
  std::string adicionais;
  // Seven pieces of 70, one letter each, so a line tells which piece it came from. Pieces f and g
  // are past the limit of five.
  for (char ch = 'a'; ch < 'h'; ++ch) adicionais += std::string(70, ch);
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = :o WHERE SEQUENCIAL_NOTA_SAIDA = 201",
      {{"o", adicionais}});
  Sql("UPDATE TALVO_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = :o", {{"o", std::string(300, 'N')}});
  Seleciona({201});
  ImprimeDaTela(kAbrenta);
  EXPECT_EQ(Em(1, 50, 2, 8), "Nat. Op.");
  for (int l = 53; l <= 56; ++l) EXPECT_EQ(Em(1, l, 2, 70), std::string(70, static_cast<char>('a' + l - 53))) << l;
  // The fifth piece would span columns 2 to 71. Its first 28 columns are shared with the
  // classification pairs, so the check starts at column 30 and covers the remaining 42.
  EXPECT_EQ(Em(1, 57, 30, 42), std::string(42, 'e')) << "beside the classification pairs";
  EXPECT_TRUE(Onde("ffff").empty());
  // The 300 characters split into 139, 159 and 2: the first line of a note is shorter than the
  // second.
  EXPECT_EQ(Linha(1, 32).substr(5), std::string(139, 'N'));
  EXPECT_EQ(Linha(1, 33).substr(5), std::string(159, 'N'));
  EXPECT_EQ(Linha(1, 34).substr(5), "NN");
}

// The chemicals form: ICMS notes below short item blocks, notes marked for
// the decree's regime only for clients under it, the due-date line.
TEST_F(Abrenta, ChemicalsNotesAndDueDates) {
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 6 WHERE SEQUENCIAL_NOTA_SAIDA = 201");
  // One line a row.
  Sql("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = 'PICANHA BOVINA' WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 1");
  // A second note for the same group, flagged for the regime. The unflagged fixture note prints
  // for both kinds of client, this one just when the client's flag is 1.
  Sql("INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO,"
      " CODIGO_REGIAO_UF, CODIGO_SITUACAO_TRIBUTARIA, OBSERVACAO, REGIME_RICMS_DECRETO_49113)"
      " VALUES (2, 1, 1, 2, '000', 'REGIME ESPECIAL DO DECRETO 49113', 1)");
  const struct {
    int regimeCliente;
    int itens;  // of invoice 201 (it has two)
    int titulos;
    int linhaIcms;
    bool especial;
    // Two titles print with a separator before each date, a single title without one, and no title
    // leaves the label alone.
    const char* vencimento;
  } casos[] = {
      {0, 2, 2, 23, false, "Data Vencimento:  / 13/04/2026 / 11/05/2026"},
      {1, 2, 1, 23, true, "Data Vencimento: 13/04/2026"},
      {1, 3, 0, 35, true, "Data Vencimento:"},
  };
  // The order of the cases matters: titles are unlinked step by step from two to none, and the
  // third row is added in the last case. Nothing is restored in between.
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << "regime " << c.regimeCliente << ", " << c.itens << " rows, " << c.titulos
                                      << " titles");
    NovaCaptura();
    Sql("UPDATE TALVO_FIN.CLIENTE SET REGIME_RICMS_DECRETO_49113 = :r WHERE CODIGO_CLIENTE = 100",
        {{"r", c.regimeCliente}});
    if (c.itens == 3) {
      // The body note shares line 35 with the notes.
      Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 201");
      Sql("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA,"
          " CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL,"
          " CODIGO_SITUACAO_TRIBUTARIA) VALUES (9, 201, '3030', 'SODA', 'KG', 1, 1, 1, '090')");
    }
    // Keeps the links of titles up to the wanted count; the fixture's titles have keys 1 and 2.
    Sql("DELETE FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER > :t",
        {{"t", c.titulos}});
    Seleciona({201});
    ImprimeAbrenta(true);
    EXPECT_EQ(Em(1, 20, 22, 7), "PICANHA");
    std::vector<std::string> notas;
    for (int l = c.linhaIcms; l < c.linhaIcms + 2; ++l) notas.push_back(Em(1, l, 6, 32));
    EXPECT_EQ(notas[0], "ICMS DIFERIDO CONFORME ART. 12 D");
    // Comparing two booleans checks both directions: the flagged note must appear under the regime
    // and be absent otherwise.
    EXPECT_EQ(notas[1] == "REGIME ESPECIAL DO DECRETO 49113", c.especial) << notas[1];
    EXPECT_EQ(Linha(1, 56).substr(4), c.vencimento);
  }
}

// The due-date line is cut to 60 characters.
TEST_F(Abrenta, ChemicalsDueDateLineIsCutToSixty) {
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 6 WHERE SEQUENCIAL_NOTA_SAIDA = 201");
  // Three titles on top of the fixture's two, due on 1 June plus t days, so 4, 5 and 6 June.
  for (int t = 3; t <= 5; ++t) {
    Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR,"
        " DATA_VENCIMENTO, SEQUENCIAL_ESPECIE_TITULO) VALUES (:t, 6, :n, 10, TO_DATE('01/06/2026', 'DD/MM/YYYY') + :t, 1)",
        {{"t", t}, {"n", "123-" + std::to_string(t)}});
    Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,"
        " SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (:t, :t, 201)",
        {{"t", t}});
  }
  Seleciona({201});
  ImprimeAbrenta(true);
  // The label with its blank takes 17 characters and a date with its separator 13. Three dates
  // reach 56, which leaves four for " / 0".
  EXPECT_EQ(Linha(1, 56).substr(4), "Data Vencimento:  / 13/04/2026 / 11/05/2026 / 04/06/2026 / 0");
}

// Review picture: the first page of a continued Abrenta invoice.
TEST_F(Abrenta, ContinuedAbrentaPageInThePreview) {
  // One row more than page 1 holds, so the picture shows the closing carry line and the masked
  // totals.
  Nota(301, 1, 4301, 13);
  Seleciona({301});
  ImprimeDaTela(kAbrenta);
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  print::JanelaPreview janela(captura->Trabalhos()[0], [] {});
  janela.resize(1200, 900);
  janela.Zoom(0.7);
  // The preview counts pages from 0, unlike Linha and Em.
  janela.MostraPagina(0);
  janela.show();
  // Lets the pending window events run, so that the page is drawn before it is grabbed.
  ui::Application::ProcessMessages();
  const std::string nome = "nota-avulsa-abrenta";
  // Setting the variable, even to an empty value, writes the picture into the source tree's docs.
  // The test checks that the file could be saved, not what it shows.
  const std::string caminho = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                                  ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/" + nome + ".png"
                                  : ui::ReviewShotPath(nome);
  EXPECT_TRUE(ui::GrabToPng(&janela, caminho));
}

}  // namespace
}  // namespace nota_avulsa_teste
