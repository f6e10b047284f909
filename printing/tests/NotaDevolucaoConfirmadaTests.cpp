// The return forms that ask the screen's print dialog first and number under
// form control (Ostreva, KalumboNorte): the dialog gate, the numbers drawn
// under the sequence lock and written back only once the job went out, the
// reprints, the observation in two lines, the tax summary and the limits.
#include <gtest/gtest.h>

#include "foundation/LayoutsImpressao.h"
#include "platform/print/GoldenTest.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "printing/tests/NotaDevolucaoTeste.h"

namespace nota_devolucao_teste {
namespace {

// Runs each of the two forms end to end: a test seeds rows through Sql, picks returns with
// Seleciona, calls a form's routine by name through Imprime, then reads the captured job in
// captura and the rows left in the database. The fixture swaps the dialog hook for the length of a
// test, so confirma gives the user's answer and dialogos counts the questions. Both forms share
// one test database, so where a run leaves a return printed or the sequence moved, the loops put
// the rows back before the next form needs them.
class Confirmadas : public NotaDevolucaoTeste {
protected:
  void SetUp() override {
    NotaDevolucaoTeste::SetUp();
    anterior_ = ui::DefineExecucaoDialogo([this](ui::CommonDialog& d) {
      ++dialogos;
      EXPECT_EQ(d.Name(), "PrintDialog1");
      return confirma;
    });
    // Gives return 1's entry invoice a tax row with an observation for the tax summary; the credit
    // agrees with its base and rate, 200 x 7% = 14.
    Sql("INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO,"
        " CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, CODIGO_TIPO_TRIBUTACAO, OBSERVACOES)"
        " VALUES (9, 2001, 1, '1.202', 200, 7, 14, 3, 'REDUCAO DE BASE CONFORME ANEXO I')");
  }
  void TearDown() override {
    // The installed hook captures this fixture, so the previous one goes back before the fixture
    // is destroyed.
    ui::DefineExecucaoDialogo(anterior_);
    NotaDevolucaoTeste::TearDown();
  }
  // Mind the polarity: the tests that expect numbers drawn from the sequence pass 0, those that
  // expect the stored number pass 1.
  void ControlaFormulario(const db::Value& v) { Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = :v", {{"v", v}}); }

  // Read by the hook at the moment the dialog runs, so a test may change it after SetUp.
  bool confirma = true;
  int dialogos = 0;
  ui::ExecucaoDialogo anterior_;
};

TEST_F(Confirmadas, OneGoldenPageGridPerForm) {
  ControlaFormulario(1);
  const struct {
    const char* rotina;
    const char* arquivo;
    int linhas, colunas;
  } casos[] = {{"ImprimeNotaDevolucaoOstreva", "nota-devolucao-ostreva.txt", 72, 170},
               {"ImprimeNotaDevolucaoKalumboNorte", "nota-devolucao-kalumbonorte.txt", 66, 166}};
  for (const auto& c : casos) {
    // The run before left both returns printed ("I"); back to "G", the second form starts from the
    // same state as the first.
    Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G' WHERE ID_DEVOLUCAO_CLIENTE IN (1, 2)");
    // Assigning make_unique alone would build the new capture while the old one still lives, hence
    // the reset first.
    captura.reset();  // the hooks of one capture at a time
    captura = std::make_unique<print::Captura>();
    Seleciona({1, 2});
    Imprime(c.rotina);
    ASSERT_EQ(captura->Trabalhos().size(), 1u) << c.rotina;
    const print::Trabalho& t = captura->Trabalhos()[0];
    EXPECT_EQ(t.geometria.linhas, c.linhas);
    EXPECT_EQ(t.geometria.colunas, c.colunas);
    EXPECT_EQ(t.paginas.size(), 2u);
    EXPECT_EQ(captura->ChamadasSetup(), 0) << "no Setup after the print dialog";
    EXPECT_TRUE(print::CoincideComGolden(Paginas(), std::string("printing/tests/fixtures/") + c.arquivo));
    EXPECT_EQ(NumeroImpresso(1).AsFloat(), 5001) << "the stored number without form control";
  }
  EXPECT_EQ(dialogos, 2);
}

// A cancelled dialog opens no job and writes nothing.
// Ostreva lists the returned items in the order they were entered; KalumboNorte by product code.
TEST_F(Confirmadas, OstrevaListsTheItemsAsEnteredKalumboNorteByProduct) {
  ControlaFormulario(1);
  // Product 1 again but entered last, so the two orders differ: as entered the prices run 25,00,
  // 40,00, 1,00, while by product 1,00 comes before 40,00.
  Sql("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA,"
      " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (13, 3001, 1, 3, 30, 1)");  // return 1's invoice
  // Where each item's unit price stands on the page: the print order of the item lines.
  const auto posicoes = [this](const char* rotina) {
    Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G' WHERE ID_DEVOLUCAO_CLIENTE = 1");
    captura.reset();
    captura = std::make_unique<print::Captura>();
    Seleciona({1});
    Imprime(rotina);
    const std::string p = Paginas();
    std::vector<size_t> v;
    for (const char* preco : {"25,00", "40,00", "1,00"}) {
      // The offset is that of the first match anywhere in the pages' text. A larger amount ending
      // in the same characters, such as 21,00 for "1,00", would be taken for the price if it
      // printed higher up.
      v.push_back(p.find(preco));
      // npos is the largest size_t, so a missing price would pass for the last one in the
      // comparisons below; it has to fail here.
      EXPECT_NE(v.back(), std::string::npos) << rotina << " " << preco;
    }
    return v;
  };
  const auto ostreva = posicoes("ImprimeNotaDevolucaoOstreva");
  EXPECT_LT(ostreva[0], ostreva[1]);
  EXPECT_LT(ostreva[1], ostreva[2]) << "item 12 before item 13";
  const auto kalumbo = posicoes("ImprimeNotaDevolucaoKalumboNorte");
  EXPECT_LT(kalumbo[2], kalumbo[1]) << "item 13 (product 1) before item 12 (product 2)";
}

TEST_F(Confirmadas, ACancelledPrintDialogOpensNoJob) {
  confirma = false;
  Seleciona({1});
  for (const char* r : {"ImprimeNotaDevolucaoOstreva", "ImprimeNotaDevolucaoKalumboNorte"}) {
    // Cancelling is a quiet return to the caller, unlike the limits, which raise EAbort. As
    // nothing is printed or written, both forms can share one capture and one selection.
    EXPECT_NO_THROW(Imprime(r)) << r;
    EXPECT_TRUE(captura->Trabalhos().empty()) << r;
    EXPECT_EQ(captura->ChamadasSetup(), 0) << r;
    EXPECT_EQ(Situacao(1), "G") << r;
  }
  EXPECT_EQ(dialogos, 2);
}

// Under form control two unprinted returns get the company's next numbers,
// written back with the sequence only once the job went out; a preview closed
// unprinted writes nothing and releases the numbers.
TEST_F(Confirmadas, FormControlNumbersTheReturnsConsecutivelyOnceTheJobWentOut) {
  ControlaFormulario(0);
  for (const char* r : {"ImprimeNotaDevolucaoOstreva", "ImprimeNotaDevolucaoKalumboNorte"}) {
    // Clearing the stored numbers and setting the sequence back to 5000 lets both forms expect the
    // same 5001 and 5002.
    Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G', NUMERO_NOTA_ENTRADA = NULL"
        " WHERE ID_DEVOLUCAO_CLIENTE IN (1, 2)");
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 5000 WHERE CODIGO_EMPRESA = 1");
    impressora.OpcoesPreview.Preview = true;
    captura->ImprimeDoPreview(false);
    Seleciona({1, 2});
    // The capture is kept across the runs, so the count beforehand is also the index of the job
    // about to be added.
    const size_t antes = captura->Trabalhos().size();
    Imprime(r);
    ASSERT_EQ(captura->Trabalhos().size(), antes + 1) << r;
    // The line that carries the return's number: 7 on Ostreva, 2 on KalumboNorte.
    const int linha = std::string(r).find("Ostreva") != std::string::npos ? 7 : 2;
    // The previewed page already shows 5000 + 1, although the checks below find the sequence still
    // at 5000.
    EXPECT_NE(Linha(antes, 1, linha).find("5001"), std::string::npos) << r;
    EXPECT_EQ(Situacao(1), "G") << r;
    EXPECT_EQ(Sequencia(1), 5000) << r;
    EXPECT_FALSE(session_->InTransaction()) << r << ": the lock is released";

    captura->ImprimeDoPreview(true);
    // Same selection again: since the closed preview kept nothing, the numbers start at 5001 once
    // more, not at 5003.
    Imprime(r);
    EXPECT_EQ(Situacao(1), "I") << r;
    EXPECT_EQ(NumeroImpresso(1).AsFloat(), 5001) << r;
    EXPECT_EQ(Situacao(2), "I") << r;
    EXPECT_EQ(NumeroImpresso(2).AsFloat(), 5002) << r;
    EXPECT_EQ(Sequencia(1), 5002) << r;
    EXPECT_FALSE(session_->InTransaction()) << r;
  }
}

// Printed ("I") or cancelled ("C") returns, and returns whose entry invoice
// was printed, print their stored number, draw none and write nothing.
TEST_F(Confirmadas, PrintedOrCancelledReturnsKeepTheirNumberAndDrawNone) {
  ControlaFormulario(0);
  // One selection covers three ways to keep a number: return 1 is still "G" but its entry invoice
  // is printed, 2 is cancelled, and 3 is already "I".
  Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'C' WHERE ID_DEVOLUCAO_CLIENTE = 2");
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_ENTRADA = 2001");
  Seleciona({1, 2, 3});
  for (const char* r : {"ImprimeNotaDevolucaoOstreva", "ImprimeNotaDevolucaoKalumboNorte"}) {
    const size_t antes = captura->Trabalhos().size();
    Imprime(r);
    ASSERT_EQ(captura->Trabalhos().size(), antes + 1) << r;
    const int linha = std::string(r).find("Ostreva") != std::string::npos ? 7 : 2;
    // Pages follow the order of the selection, one to a return, so page n belongs to the nth one
    // selected.
    EXPECT_NE(Linha(antes, 1, linha).find("5001"), std::string::npos) << r;
    EXPECT_NE(Linha(antes, 2, linha).find("5002"), std::string::npos) << r;
    EXPECT_NE(Linha(antes, 3, linha).find("5003"), std::string::npos) << r;
    EXPECT_EQ(Situacao(1), "G") << r;
    EXPECT_EQ(Situacao(2), "C") << r;
    EXPECT_EQ(Situacao(3), "I") << r;
    EXPECT_EQ(Sequencia(1), 5000) << r;
    EXPECT_FALSE(session_->InTransaction()) << r;
  }
}

TEST_F(Confirmadas, TheObservationTakesOneLineUpTo120CharactersElseTwo) {
  ControlaFormulario(1);
  // The first text sits exactly on the limit. The second, 450 characters, is cut after 150, and
  // the remaining 300 share the second line.
  const std::string a(120, 'A'), b = std::string(150, 'B') + std::string(300, 'C');
  const struct {
    const char* rotina;
    int linha, coluna;
  } casos[] = {{"ImprimeNotaDevolucaoOstreva", 41, 9}, {"ImprimeNotaDevolucaoKalumboNorte", 36, 11}};
  size_t trabalho = 0;
  for (const auto& c : casos) {
    Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE SET OBSERVACAO = :o WHERE ID_DEVOLUCAO_CLIENTE = 2", {{"o", a}});
    Seleciona({2});
    Imprime(c.rotina);
    // The table counts columns from 1 and substr from 0. Comparing through to the end of the line
    // also catches anything printed to the right of the observation.
    EXPECT_EQ(Linha(trabalho, 1, c.linha).substr(static_cast<size_t>(c.coluna - 1)), a) << c.rotina;
    // The job index moves on at the last check of each job, here and again after the second text.
    EXPECT_EQ(Linha(trabalho++, 1, c.linha + 1), "") << c.rotina;
    Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE SET OBSERVACAO = :o WHERE ID_DEVOLUCAO_CLIENTE = 2", {{"o", b}});
    Imprime(c.rotina);
    EXPECT_EQ(Linha(trabalho, 1, c.linha).substr(static_cast<size_t>(c.coluna - 1)), std::string(150, 'B')) << c.rotina;
    EXPECT_EQ(Linha(trabalho++, 1, c.linha + 1).substr(static_cast<size_t>(c.coluna - 1)), std::string(300, 'C'))
        << c.rotina;
  }
}

TEST_F(Confirmadas, APersonsNumberPrintsInGroupsOfThreeThreeThreeAndTwo) {
  ControlaFormulario(1);
  Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G' WHERE ID_DEVOLUCAO_CLIENTE = 3");
  Seleciona({3});
  Imprime("ImprimeNotaDevolucaoKalumboNorte");
  // Offset 109 is column 110; eleven digits and three separators make the 14 characters.
  EXPECT_EQ(Linha(0, 1, 10).substr(109, 14), "123.456.789-09");
  EXPECT_EQ(Linha(0, 1, 10).substr(1, 19), "200 - JOAO PECUARIS");
}

// The form's item lines (13 on Ostreva, 14 on KalumboNorte) and tax summary
// lines (10 and 8) are its limits: one more stops the run with the family's message.
TEST_F(Confirmadas, MoreItemsOrTaxRowsThanTheFormHoldsStopTheRun) {
  ControlaFormulario(1);
  const struct {
    const char* rotina;
    int itens, tributos;
  } casos[] = {{"ImprimeNotaDevolucaoOstreva", 13, 10}, {"ImprimeNotaDevolucaoKalumboNorte", 14, 8}};
  int id = 40;
  for (const auto& c : casos) {
    // Three new returns per form, 41 to 43 and then 44 to 46: one exactly full, one with an item
    // too many, one with too many tax rows.
    const int cabe = ++id, excede = ++id, tributos = ++id;
    Devolucao(cabe, 1, 5100 + cabe, c.itens);
    Devolucao(excede, 1, 5100 + excede, c.itens + 1);
    Devolucao(tributos, 1, 5100 + tributos, 1);
    // Runs one row past the limit, 11 on Ostreva and 9 on KalumboNorte. Keys lie 20 apart per
    // return, so 43 takes 1861 to 1871 and 46 takes 1921 to 1929 without a clash, and every row
    // has its own base.
    for (int t = 1; t <= c.tributos + 1; ++t)
      Sql("INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO,"
          " CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, CODIGO_TIPO_TRIBUTACAO)"
          " VALUES (:i, :k, 1, '1.202', :b, 7, 1, 3)",
          {{"i", 1000 + tributos * 20 + t}, {"k", 2000 + tributos}, {"b", t}});
    for (int recusada : {excede, tributos}) {
      // The return that fits goes first, so the run has a page done when it meets the refused one.
      Seleciona({cabe, recusada});
      // The first pass marks this return "I", and the check after the second pass would prove
      // nothing without the reset.
      Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G' WHERE ID_DEVOLUCAO_CLIENTE = :d", {{"d", cabe}});
      const size_t antes = captura->Trabalhos().size();
      // Too many tax rows raise the same message as too many items.
      messages->ExpectDlg("A nota possui mais itens que o permitido!", ui::mtInformation, ui::mbOK);
      EXPECT_THROW(Imprime(c.rotina), ui::EAbort) << c.rotina;
      messages->VerifyDone();
      // The abort does not discard the job: the page already done goes out and its return is
      // written back, while the refused one stays "G".
      ASSERT_EQ(captura->Trabalhos().size(), antes + 1) << c.rotina;
      EXPECT_EQ(captura->Trabalhos().back().paginas.size(), 1u) << c.rotina << ": the return that fits";
      EXPECT_EQ(Situacao(cabe), "I") << c.rotina;
      EXPECT_EQ(Situacao(recusada), "G") << c.rotina;
    }
  }
}

}  // namespace
}  // namespace nota_devolucao_teste
