// The Abrenta return forms: the print dialog first and no Setup, company 6
// handed to the chemicals form, the item area over several pages (14 rows on
// the first page, 13 once a total was carried) with the carry lines, the
// asterisk fill, the page lines counted by a dry run and the number at every
// foot, the body observations in rows of 130, and Abrentix's own numbering.
#include <gtest/gtest.h>

#include "foundation/LayoutsImpressao.h"
#include "platform/db/FormatFloat.h"
#include "platform/print/GoldenTest.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "printing/U_ImpressaoNotaDevolucaoAbrenta.h"
#include "printing/tests/NotaDevolucaoTeste.h"

namespace nota_devolucao_teste {
namespace {

// Each test seeds the database, selects returns, prints through a registered routine and reads the
// captured pages back by page, line and column. The fixture answers the print dialog itself,
// counting the calls and returning `confirma`, so no test waits for a user. A test that prints
// again either takes a fresh capture, which makes its job number 0 again, or counts on from the
// jobs already captured. Return states and numbers are then read from the database to check what
// the print wrote.
class AbrentaDevolucao : public NotaDevolucaoTeste {
protected:
  // The base set-up runs first. The dialog handler captures this fixture, so the one it replaces
  // is kept and must be put back before the fixture is destroyed.
  void SetUp() override {
    NotaDevolucaoTeste::SetUp();
    RegistraLayoutsNotaDevolucaoAbrenta();
    anterior_ = ui::DefineExecucaoDialogo([this](ui::CommonDialog& d) {
      ++dialogos;
      EXPECT_EQ(d.Name(), "PrintDialog1");
      return confirma;
    });
  }
  void TearDown() override {
    ui::DefineExecucaoDialogo(anterior_);
    RemoveLayoutImpressao("ImprimeNotaDevolucaoAbrenta");
    RemoveLayoutImpressao("ImprimeNotaDevolucaoAbrentix");
    NotaDevolucaoTeste::TearDown();
  }
  // The reset destroys the old capture before the new one is constructed; assigning the new one
  // directly would leave both alive for a moment.
  void NovaCaptura() {
    captura.reset();
    captura = std::make_unique<print::Captura>();
  }
  // Hides the base method of the same name, so the golden test has to qualify that one. Asking for
  // a job that was not captured throws instead of returning 0.
  size_t Paginas(size_t trabalho = 0) { return captura->Trabalhos().at(trabalho).paginas.size(); }
  // Columns count from 1 and the text runs to the end of the line, so an equality check also
  // proves that nothing prints further right. A line that stops before the column gives an empty
  // string. It reads the first job only.
  std::string De(int pagina, int linha, size_t coluna) {
    const std::string t = Linha(0, pagina, linha);
    return t.size() >= coluna ? t.substr(coluna - 1) : std::string();
  }

  // The handler reads this at each call, so a test can refuse one print and accept the next.
  bool confirma = true;
  int dialogos = 0;
  ui::ExecucaoDialogo anterior_;
};

TEST_F(AbrentaDevolucao, OneGoldenPageGridPerForm) {
  // With form control on, Abrentix prints the entry invoice's number instead of counting in series
  // "6".
  Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = 1");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'MERCADORIA CONFERIDA NA DOCA 2' WHERE SEQUENCIAL_NOTA_SAIDA = 1001");
  const struct {
    const char* rotina;
    std::vector<int> devolucoes;
    const char* arquivo;
    int colunas;
  } casos[] = {{"ImprimeNotaDevolucaoAbrenta", {1, 2}, "nota-devolucao-abrenta.txt", 96},
               {"ImprimeNotaDevolucaoAbrenta", {6}, "nota-devolucao-abrenta-quimica.txt", 96},
               {"ImprimeNotaDevolucaoAbrentix", {1, 2}, "nota-devolucao-abrentix.txt", 166}};
  for (const auto& c : casos) {
    // Printing marks returns "I", and the cases share returns 1 and 2, so each case puts them back
    // to "G" first.
    Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G' WHERE ID_DEVOLUCAO_CLIENTE IN (1, 2, 6)");
    NovaCaptura();
    Seleciona(c.devolucoes);
    // Return 6 belongs to company 6: its page comes from the chemicals form, and the abort follows
    // once that job is captured, so the checks below hold for it too.
    if (c.devolucoes.front() == 6)
      EXPECT_THROW(Imprime(c.rotina), ui::EAbort);
    else
      Imprime(c.rotina);
    ASSERT_EQ(captura->Trabalhos().size(), 1u) << c.arquivo;
    const print::Trabalho& t = captura->Trabalhos()[0];
    EXPECT_EQ(t.geometria.linhas, 66);
    EXPECT_EQ(t.geometria.colunas, c.colunas);
    EXPECT_EQ(captura->ChamadasSetup(), 0) << "the print dialog, no Setup";
    EXPECT_TRUE(print::CoincideComGolden(NotaDevolucaoTeste::Paginas(), std::string("printing/tests/fixtures/") + c.arquivo));
    EXPECT_FALSE(session_->InTransaction());
  }
}

// Rows, pages and where the carry lines and page lines fall.
TEST_F(AbrentaDevolucao, RowsBreakAfterFourteenThenThirteenWithPageLinesFromTheDryRun) {
  // A page that fills exactly still opens another: 14 rows need a second page, and 14 + 13 = 27
  // need a third, while 26 stay on two. 40 is 14 + 13 + 13, hence four.
  const struct {
    int itens;
    size_t paginas;
  } casos[] = {{13, 1}, {14, 2}, {26, 2}, {27, 3}, {40, 4}};
  int id = 60;
  for (const auto& c : casos) {
    Devolucao(id, 1, 5000 + id, c.itens);
    NovaCaptura();
    Seleciona({id});
    Imprime("ImprimeNotaDevolucaoAbrenta");
    ASSERT_EQ(captura->Trabalhos().size(), 1u);
    ASSERT_EQ(Paginas(), c.paginas) << c.itens << " rows";
    const std::string total = db::FormatFloat("00", static_cast<double>(c.paginas));
    for (size_t p = 1; p <= c.paginas; ++p) {
      // The number is padded to six digits, so the first case, return 60, looks for 005060.
      EXPECT_NE(Linha(0, static_cast<int>(p), 62).find(db::FormatFloat("000000", 5000 + id)), std::string::npos)
          << "the number at every foot";
      const std::string folha = De(static_cast<int>(p), 56, 2);
      if (c.paginas == 1)
        EXPECT_EQ(folha, "") << "one page: no page line";
      else if (p < c.paginas)
        EXPECT_EQ(folha, "Folha " + db::FormatFloat("00", static_cast<double>(p)) + " / " + total + " - Continua...");
      else
        EXPECT_EQ(folha, "Folha " + total + " / " + total);
    }
    ++id;
  }
}

TEST_F(AbrentaDevolucao, FourteenAndTwentySevenRowsCarryAtTheirLines) {
  Devolucao(70, 1, 5070, 14);
  Devolucao(71, 1, 5071, 27);
  Seleciona({70});
  Imprime("ImprimeNotaDevolucaoAbrenta");
  ASSERT_EQ(Paginas(), 2u);
  EXPECT_NE(Linha(0, 1, 20).find("FIGADO BOVINO CONGELADO"), std::string::npos);
  EXPECT_NE(Linha(0, 1, 33).find("FIGADO BOVINO CONGELADO"), std::string::npos) << "the 14th row";
  EXPECT_EQ(De(1, 34, 28), "A TRANSPORTAR....    140,00");
  EXPECT_EQ(De(1, 36, 12), "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
  EXPECT_EQ(De(1, 39, 12).substr(0, 6), "******");
  EXPECT_EQ(De(1, 44, 2).substr(0, 16), "****************");
  EXPECT_NE(Linha(0, 2, 12).find("ACOUGUE CENTRAL LTDA"), std::string::npos) << "the header again";
  EXPECT_EQ(Linha(0, 2, 21), "") << "no row left, so no carry-over line";
  EXPECT_NE(Linha(0, 2, 39).find("140,00"), std::string::npos) << "the closing blocks on the last page";
  EXPECT_EQ(De(2, 48, 50).substr(0, 7), "ABRENTA");

  NovaCaptura();
  Seleciona({71});
  Imprime("ImprimeNotaDevolucaoAbrenta");
  ASSERT_EQ(Paginas(), 3u);
  EXPECT_EQ(De(2, 21, 10), "DE TRANSPORTE .....  140,00");
  EXPECT_NE(Linha(0, 2, 22).find("FIGADO"), std::string::npos) << "row 15";
  EXPECT_NE(Linha(0, 2, 34).find("FIGADO"), std::string::npos) << "row 27";
  // The carried total accumulates over the pages: 27 rows of 10,00, not the 13 of this page.
  EXPECT_EQ(De(2, 35, 28), "A TRANSPORTAR....    270,00");
  EXPECT_EQ(De(3, 56, 2), "Folha 03 / 03");
}

// Rows worth nothing leave the carry pending: the next page opens without
// it, the carry-over line comes at the first row after a value, and a page
// holds 14 rows while nothing was carried; the page total follows what was
// printed (41 rows of nothing take three pages, not four).
TEST_F(AbrentaDevolucao, ACarryOfNothingWaitsForARowWithAValue) {
  Devolucao(72, 1, 5072, 30);
  // Only the first 14 rows lose their value, so page 1 carries 0,00 and row 15 is the first worth
  // 10,00.
  Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM SET VALOR_UNITARIO = 0 WHERE ID_DEVOLUCAO_CLIENTE_ITEM <= 107214");
  Seleciona({72});
  Imprime("ImprimeNotaDevolucaoAbrenta");
  ASSERT_EQ(Paginas(), 3u);
  EXPECT_EQ(De(1, 34, 28), "A TRANSPORTAR....    0,00");
  EXPECT_NE(Linha(0, 2, 21).find("FIGADO"), std::string::npos) << "row 15 opens page 2 without a carry line";
  EXPECT_EQ(De(2, 22, 10), "DE TRANSPORTE .....  10,00") << "at the row after the first value";
  EXPECT_NE(Linha(0, 2, 34).find("FIGADO"), std::string::npos) << "row 27, the 13th of the page";
  EXPECT_EQ(De(2, 35, 28), "A TRANSPORTAR....    130,00");
  EXPECT_EQ(De(3, 21, 10), "DE TRANSPORTE .....  130,00");
  EXPECT_EQ(De(1, 56, 2), "Folha 01 / 03 - Continua...");
  EXPECT_EQ(De(3, 56, 2), "Folha 03 / 03");

  Devolucao(73, 1, 5073, 41);
  // All 41 rows are worth nothing here, so no carry line takes up a row: 14 + 14 + 13 = 41 fits
  // three pages, where 14 + 13 + 13 would leave one row over.
  Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM SET VALOR_UNITARIO = 0 WHERE ID_DEVOLUCAO_CLIENTE_ITEM > 107300");
  NovaCaptura();
  Seleciona({73});
  Imprime("ImprimeNotaDevolucaoAbrenta");
  ASSERT_EQ(Paginas(), 3u);
  EXPECT_EQ(De(1, 56, 2), "Folha 01 / 03 - Continua...");
  EXPECT_EQ(De(2, 56, 2), "Folha 02 / 03 - Continua...");
  EXPECT_EQ(De(3, 56, 2), "Folha 03 / 03");
  EXPECT_NE(Linha(0, 3, 33).find("FIGADO"), std::string::npos) << "row 41, the 13th of page 3";
}

TEST_F(AbrentaDevolucao, BodyObservationsDiscountsAndReferencedInvoices) {
  std::string obs;
  for (int k = 0; k < 30; ++k) obs += "OBSERVACAO";  // 300 characters
  // Two characters replace two, so the length stays 300 and the pieces still start at 0, 130 and
  // 260. The break falls five characters into the second piece.
  obs.replace(135, 2, "\r\n");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :o WHERE SEQUENCIAL_NOTA_SAIDA = 1001", {{"o", obs}});
  Seleciona({1, 7});
  Imprime("ImprimeNotaDevolucaoAbrenta");
  ASSERT_EQ(Paginas(), 2u);
  // Rows: two products, two discounts (the one of 0 without its value), then three pieces.
  EXPECT_NE(De(1, 22, 12).find("DESCONTO"), std::string::npos);
  EXPECT_NE(De(1, 22, 120).find("13,50"), std::string::npos);
  EXPECT_EQ(De(1, 23, 12).find(",00"), std::string::npos) << "a discount of 0 prints its text only";
  EXPECT_EQ(De(1, 24, 2), obs.substr(0, 130));
  EXPECT_EQ(De(1, 25, 2), obs.substr(130, 5)) << "a line break moves the second piece on";
  // The second piece goes on after the break: 5 + 2 + 123 make up its 130 characters, so three
  // pieces take four lines.
  EXPECT_EQ(De(1, 26, 2), obs.substr(137, 123));
  EXPECT_EQ(De(1, 27, 2), obs.substr(260, 40));
  EXPECT_EQ(De(1, 53, 23), "ENTRADA DEVOLUCAO REFERENTE A:");
  EXPECT_EQ(De(1, 54, 23), "NOTA FISCAL Nro. 7001 EMITIDA EM: 02/03/2026");
  EXPECT_EQ(De(2, 57, 23), "NOTA FISCAL Nro. 7703 EMITIDA EM: 02/03/2026") << "four of the seven";
  EXPECT_EQ(De(2, 58, 23), "");
}

TEST_F(AbrentaDevolucao, DialogGateCompanySixAndWriteBack) {
  confirma = false;
  Seleciona({1});
  Imprime("ImprimeNotaDevolucaoAbrenta");
  EXPECT_EQ(dialogos, 1);
  EXPECT_TRUE(captura->Trabalhos().empty()) << "not confirmed: no job";
  EXPECT_EQ(Situacao(1), "G");

  confirma = true;
  // Return 2 still goes out in the same job as return 1; the cancelled entry invoice only stops
  // the write-back.
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA = 2002");
  Seleciona({1, 2});
  Imprime("ImprimeNotaDevolucaoAbrenta");
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(Situacao(1), "I");
  EXPECT_EQ(NumeroImpresso(1).AsFloat(), 5001);
  EXPECT_EQ(Situacao(2), "G") << "its entry invoice cancelled: printed, not written";

  Seleciona({6});
  EXPECT_THROW(Imprime("ImprimeNotaDevolucaoAbrenta"), ui::EAbort) << "the head ends quietly after its sister";
  // The capture is not renewed in this test: the refused print added no job, the confirmed one is
  // job 0, and this one is job 1.
  ASSERT_EQ(captura->Trabalhos().size(), 2u) << "one job: the chemicals form's";
  EXPECT_EQ(Linha(1, 1, 4).substr(107, 2), "XX") << "company 6 prints on the chemicals form";
  EXPECT_EQ(Situacao(6), "I");
}

// Form control off: one more than the company's highest series "6" invoice,
// 1 for the first; a return printed before keeps its stored number.
TEST_F(AbrentaDevolucao, AbrentixNumbersFromSeriesSixWhenTheFormControlIsOff) {
  Seleciona({1, 2});
  Imprime("ImprimeNotaDevolucaoAbrentix");
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(De(1, 4, 144), "000001") << "no series 6 invoice yet: the first number is 1";
  EXPECT_EQ(De(1, 63, 144), "000001");
  EXPECT_EQ(NumeroImpresso(1).AsFloat(), 1);
  EXPECT_EQ(NumeroImpresso(2).AsFloat(), 2) << "the next return of the run, the next number";

  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SERIE = '6', ESPECIE = 'NF', NOTA_SAIDA = 880 WHERE SEQUENCIAL_NOTA_SAIDA = 1004");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SERIE = '6', ESPECIE = 'NF', NOTA_SAIDA = 990, CODIGO_EMPRESA = 4"
      " WHERE SEQUENCIAL_NOTA_SAIDA = 1005");
  // Return 1 has to be unprinted again, or it would keep the 1 stored by the first run, as return
  // 3 keeps its 5003.
  Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G' WHERE ID_DEVOLUCAO_CLIENTE = 1");
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET CODIGO_EMPRESA = 4 WHERE SEQUENCIAL_NOTA_ENTRADA = 2001");
  NovaCaptura();
  Seleciona({1, 3});
  Imprime("ImprimeNotaDevolucaoAbrentix");
  // 990 + 1, from the invoice moved to company 4 along with the return's entry invoice; counting
  // from the 880 would give 881.
  EXPECT_EQ(NumeroImpresso(1).AsFloat(), 991) << "company 4's own series";
  EXPECT_EQ(De(2, 4, 144), "005003") << "printed before: its stored number";
  EXPECT_EQ(NumeroImpresso(3).AsFloat(), 5003);

  Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = 1");
  // Clearing the 2 stored by the first run makes sure that the 5002 found below was written by
  // this print.
  Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G', NUMERO_NOTA_ENTRADA = NULL WHERE ID_DEVOLUCAO_CLIENTE = 2");
  Seleciona({2});
  Imprime("ImprimeNotaDevolucaoAbrentix");
  EXPECT_EQ(NumeroImpresso(2).AsFloat(), 5002) << "form control on: the entry invoice's number";
}

}  // namespace
}  // namespace nota_devolucao_teste
