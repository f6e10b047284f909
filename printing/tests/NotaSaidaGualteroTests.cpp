// The Gualtero outgoing invoice: the selection in one job after the print
// dialog, one page each, its page against a golden file, the numbers from
// the company's sequence or from the entered number, the write-back that
// renames the titles, the observations' line by the body's size and the
// tax summary's forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/print/GoldenTest.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "printing/U_ImpressaoNotaSaidaGualtero.h"
#include "printing/tests/NotaSaidaTeste.h"

namespace nota_saida_teste {
namespace {

// Prints the fixture's invoices on the Gualtero form and checks the page text together with the
// stored numbers, states, titles and sequence. Set-up puts a counting handler in place of the
// print dialog, sets the sequence to 100 and gives the items their lots; Imprime then opens the
// form, selects the keys and calls the layout. Most tests change a few rows by SQL first, print,
// and read the last captured job by page, line and column. An invoice in state "G" takes a new
// number and becomes "I"; one already in "I" is a reprint.
class Gualtero : public NotaSaidaTeste {
protected:
  void SetUp() override {
    NotaSaidaTeste::SetUp();
    // The handler captures this fixture, so the earlier one is kept for TearDown to put back. The
    // cast makes a test fail if the layout opens a dialog of another kind.
    dialogoAnterior_ = ui::DefineExecucaoDialogo([this](ui::CommonDialog& d) {
      ++dialogos;
      EXPECT_NE(dynamic_cast<ui::PrintDialog*>(&d), nullptr) << d.Name();
      return confirmaDialogo;
    });
    for (const char* s : {
             "UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 1 WHERE CODIGO_EMPRESA = 1",
             "UPDATE TALVO_MAT.NOTA_SAIDA SET SELO_FISCAL = 'SF0012345', OBSERVACAO = 'CARGA CONFERIDA NA EXPEDICAO'"
             " WHERE SEQUENCIAL_NOTA_SAIDA = 101",
             "UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 100 WHERE CODIGO_EMPRESA = 1",
         })
      Sql(s);
    Lotes();
  }
  void TearDown() override {
    ui::DefineExecucaoDialogo(dialogoAnterior_);
    NotaSaidaTeste::TearDown();
  }

  // The form's item query reads each item's weight from its lots: every
  // item without one gets a lot of its weight.
  void Lotes() {
    // The lot reuses the item's key as its own. NOT EXISTS lets a test call this again after
    // adding invoices, since items that already have a lot are passed over.
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_ITEM_SAIDA_PRODUTO,"
        " QUANTIDADE, PESO) SELECT I.ID_ITEM_SAIDA_PRODUTO, I.ID_ITEM_SAIDA_PRODUTO, I.ID_ITEM_SAIDA_PRODUTO,"
        " I.QUANTIDADE, I.PESO FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I WHERE NOT EXISTS (SELECT 1"
        " FROM TALVO_VEN.ITEM_PEDIDO_LOTE L WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO)");
  }

  void Imprime(const std::vector<int>& chaves) {
    Abre();
    Seleciona(chaves);
    ImprimeNotaSaidaGualtero(&F_Nota_Faturada);
  }
  const print::Trabalho& Ultimo() { return captura->Trabalhos().back(); }
  std::string Texto(int pagina, int linha) { return Ultimo().paginas.at(static_cast<size_t>(pagina - 1)).Texto(linha); }
  // The text from a column on (1-based), `n` characters.
  std::string Em(int pagina, int linha, int coluna, size_t n) {
    const std::string t = Texto(pagina, linha);
    // A line that ends before the column gives an empty string, where substr could throw for a
    // start past the end. Tests can therefore compare an absent field with "".
    return t.size() < static_cast<size_t>(coluna) ? std::string() : t.substr(static_cast<size_t>(coluna - 1), n);
  }
  std::string DataImpressao(int pedido) {
    // Only whether the date is set matters, so a set date comes back as the fixed word "impressa"
    // and a null one as empty.
    const db::Value v = session_->QueryValue(
        "SELECT DATA_IMPRESSAO_NOTA FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p", {{"p", pedido}});
    return v.IsNull() ? std::string() : "impressa";
  }

  bool confirmaDialogo = true;
  int dialogos = 0;
  ui::ExecucaoDialogo dialogoAnterior_;
};

// --- the job and its numbers -----------------------------------------------------------------------

TEST_F(Gualtero, TheSelectionPrintsInOneJobNumberedFromTheCompanysSequence) {
  // The keys are given out of order on purpose: the pages must follow the stored numbers, not the
  // selection.
  Imprime({103, 101, 102});
  EXPECT_EQ(dialogos, 1);
  EXPECT_EQ(captura->ChamadasSetup(), 0) << "the print dialog only";
  ASSERT_EQ(captura->Trabalhos().size(), 1u) << "one job for the whole selection";
  const print::Trabalho& t = Ultimo();
  ASSERT_EQ(t.paginas.size(), 3u);
  EXPECT_EQ(t.geometria.linhas, 66);
  EXPECT_EQ(t.geometria.colunas, 166);
  EXPECT_TRUE(print::CoincideComGolden(print::TextoGolden(t), "printing/tests/fixtures/nota-saida-gualtero.txt"));
  // Ascending stored number: 102 (501), 101 (502), 103 (503) take 101, 102, 103.
  const struct {
    int pagina, chave;
    const char* numero;
  } casos[] = {{1, 102, "000101"}, {2, 101, "000102"}, {3, 103, "000103"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.chave);
    EXPECT_EQ(Em(c.pagina, 2, 88, 6), c.numero);
    EXPECT_EQ(Em(c.pagina, 61, 86, 6), c.numero);
    // The printed text has leading zeros, so it is turned into a number before it is compared with
    // the stored one: "000102" equals 102.
    EXPECT_EQ(Numero(c.chave).AsFloat(), db::StrToFloat(c.numero));
    EXPECT_EQ(Situacao(c.chave), "I");
  }
  EXPECT_EQ(Sequencia(), 103);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"102-1", "102-2"}));
  EXPECT_EQ(DataImpressao(11), "impressa");
  // With numbers from the sequence the form ends on the last one used, 103. With entered numbers
  // it ends one past the last, as the next test shows with 503.
  EXPECT_EQ(form->numero_nota_inicial, 103);
  EXPECT_FALSE(session_->InTransaction()) << "the sequence lock ends with the write-back";
}

TEST_F(Gualtero, EnteredNumbersFollowOnAndTheSequenceTakesTheLast) {
  Abre();
  form->controla_formulario = 1;
  form->numero_nota_inicial = 500;
  Seleciona({101, 102, 103});
  ImprimeNotaSaidaGualtero(&F_Nota_Faturada);
  ASSERT_EQ(Ultimo().paginas.size(), 3u);
  EXPECT_EQ(Em(1, 2, 88, 6), "000500");
  EXPECT_EQ(Em(2, 2, 88, 6), "000501");
  EXPECT_EQ(Em(3, 61, 86, 6), "000502");
  // Invoice 102 has the lowest stored number, 501, so it takes the entered 500; 101 and 103 follow
  // with 501 and 502. The sequence then jumps from 100 to 502.
  EXPECT_EQ(Numero(102).AsFloat(), 500);
  EXPECT_EQ(Numero(101).AsFloat(), 501);
  EXPECT_EQ(Numero(103).AsFloat(), 502);
  EXPECT_EQ(Sequencia(), 502);
  EXPECT_EQ(form->numero_nota_inicial, 503);
}

TEST_F(Gualtero, AReprintShowsItsStoredNumberAndWritesNothing) {
  // State "I" makes this a reprint, and the low number 88 moves it ahead of 102, so the test also
  // shows that a reprint in first place uses up no sequence number.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = 88 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  Imprime({101, 102});
  ASSERT_EQ(Ultimo().paginas.size(), 2u);
  // 88 (101) comes first, then 102 (501) takes the sequence's next number.
  EXPECT_EQ(Em(1, 2, 88, 6), "000088");
  EXPECT_EQ(Em(1, 61, 86, 6), "000088");
  EXPECT_EQ(Em(2, 2, 88, 6), "000101");
  EXPECT_EQ(Numero(101).AsFloat(), 88);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"502-1", "502-2"})) << "a reprint renames no title";
  EXPECT_EQ(DataImpressao(11), "");
  EXPECT_EQ(Numero(102).AsFloat(), 101);
  EXPECT_EQ(Sequencia(), 101);
}

TEST_F(Gualtero, TitlesTakeTheNewNumberInFrontOfTheirSuffix) {
  // The old prefix 123 is not the invoice's stored 502, which shows that the part before the dash
  // is replaced whatever it holds: "123-2" becomes "456-2", and "123", which has no dash, becomes
  // "456".
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = '123-2' WHERE SEQUENCIAL_TITULO_RECEBER = 2");
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = '123' WHERE SEQUENCIAL_TITULO_RECEBER = 1");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 455 WHERE CODIGO_EMPRESA = 1");
  Imprime({101});
  EXPECT_EQ(Numero(101).AsFloat(), 456);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"456", "456-2"}));
}

TEST_F(Gualtero, ACompanyWithoutASequenceRowIsRefusedByName) {
  Sql("DELETE FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1");
  messages->ExpectDlg("Não há sequência de notas fiscais cadastrada para a empresa 1.", ui::mtInformation, ui::mbOK);
  EXPECT_THROW(Imprime({101}), ui::EAbort);
  messages->VerifyDone();
  // Holds both when no job was captured and when one was captured without pages.
  for (const auto& t : captura->Trabalhos()) EXPECT_TRUE(t.paginas.empty());
  EXPECT_EQ(Situacao(101), "G");
  EXPECT_EQ(Numero(101).AsFloat(), 502);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"502-1", "502-2"}));
  EXPECT_FALSE(session_->InTransaction());
}

TEST_F(Gualtero, ACancelledDialogPrintsAndWritesNothing) {
  // Set before Imprime, because the dialog handler reads the flag when the layout asks.
  confirmaDialogo = false;
  Imprime({101, 102});
  EXPECT_EQ(dialogos, 1);
  EXPECT_TRUE(captura->Trabalhos().empty());
  EXPECT_FALSE(form->RDprint.Aberto());
  EXPECT_EQ(Situacao(101), "G");
  EXPECT_EQ(Sequencia(), 100);
  EXPECT_FALSE(session_->InTransaction());
}

// The seal line follows the session's company, not the invoice's; the number the invoice's.
TEST_F(Gualtero, TheSessionsCompanyGivesTheParameters) {
  // The desk works for company 4 (no seal): company 1's invoice prints without the line.
  Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(4); END;");
  Imprime({101});
  EXPECT_EQ(Em(1, 15, 10, 42), "");
  EXPECT_EQ(Numero(101).AsFloat(), 101) << "company 1's sequence";
  EXPECT_EQ(Sequencia(4), 800);
  // In company 1 the line is there.
  Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  // The first print left the invoice in state "I", so this one is a reprint; the seal line depends
  // on the session's company and not on that state.
  Imprime({101});
  EXPECT_EQ(Em(1, 15, 10, 42), "ESTA NF ACOMPANHA SELO FISCAL N. SF0012345");
}

// --- the page's blocks -------------------------------------------------------------------------------

TEST_F(Gualtero, TheObservationsStartOnTheLineTheBodysSizeGives) {
  const struct {
    int rows, linha;
  } casos[] = {{9, 34}, {10, 33}, {12, 35}, {15, 36}};
  int chave = 400;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.rows);
    ++chave;
    NotaComItens(chave, chave, c.rows);
    // The new items have no lot yet, and the form reads their weight from it.
    Lotes();
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'MERCADORIA CONFERIDA NA DOCA' WHERE"
        " SEQUENCIAL_NOTA_SAIDA = :n",
        {{"n", chave}});
    Imprime({chave});
    EXPECT_EQ(Em(1, 23 + c.rows - 1, 1, 5), std::to_string(1000 + chave * 100 + c.rows));
    EXPECT_EQ(Em(1, c.linha, 11, 28), "MERCADORIA CONFERIDA NA DOCA");
  }
}

// Invoice 101: 2.650,00 of base and 318,00 of ICMS at 12%, freight 150,00 by a
// carrier charging 12% on it.
TEST_F(Gualtero, TheTaxSummaryFollowsTheFreightParameters) {
  const struct {
    const char* nome;
    int imprimeFrete;
    double percentual;
    // Without freight the base is 2.650,00 and 12% of it is 318,00. With freight, 150,00 leaves
    // the base, giving 2.500,00 and 300,00, and the freight's own 12% is 18,00. As a transport
    // service, 50% of 150,00 is 75,00 and 12% of that is 9,00. A percentage with freight printing
    // off leaves the block blank.
    std::vector<std::pair<int, std::string>> linhas;
  } casos[] = {
      {"without freight",
       0,
       0,
       {{52, " Nat Op Base Calc ICMS  Valor do ICMS Aliq"}, {53, "    6101     2.650,00         318,00  12,00"}}},
      {"with freight ICMS",
       1,
       0,
       {{53, "    6101      2.500,00                                300,00     12,00"},
        {54, " Base de Cálculo do Frete:          150,00              ICMS Frete:     18,00"}}},
      {"transport service",
       1,
       50,
       {{52, " SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"},
        {53, "    VALOR DA PRESTACAO R$              150,00"},
        {54, "    BASE DE CALCULO    R$               75,00"},
        {55, "    ICMS A SER RETIDO  R$                9,00"}}},
      {"no summary", 0, 50, {{52, ""}, {53, ""}}},
  };
  int pagina = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("UPDATE TALVO_VEN.PARAMETROS SET IMPRIME_FRETE_NOTA = :f, PERCENTUAL_BASE = :p WHERE CODIGO_EMPRESA = 1",
        {{"f", c.imprimeFrete}, {"p", c.percentual}});
    // Marked as printed, the invoice is a reprint in each round and takes no number from the
    // sequence.
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    Imprime({101});
    ++pagina;
    for (const auto& [linha, texto] : c.linhas) {
      // The expected texts carry no trailing blanks, so those of the page are cut before
      // comparing.
      std::string t = Texto(1, linha);
      while (!t.empty() && t.back() == ' ') t.pop_back();
      EXPECT_EQ(t, texto) << linha;
    }
  }
}

}  // namespace
}  // namespace nota_saida_teste
