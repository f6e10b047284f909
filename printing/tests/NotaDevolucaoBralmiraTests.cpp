// The Bralmira return forms: the number drawn from the company's sequence at
// print time and written back once the job went out, pages of 19 item lines
// (18 after a carried total) with the carry lines and the asterisk fill, the
// number at each foot, and Novo's IPI columns.
#include <gtest/gtest.h>

#include "foundation/LayoutsImpressao.h"
#include "platform/print/GoldenTest.h"
#include "printing/tests/NotaDevolucaoTeste.h"

namespace nota_devolucao_teste {
namespace {

using Bralmira = NotaDevolucaoTeste;

TEST_F(Bralmira, OneGoldenPageGridPerFormWithTheNumbersDrawnAtPrintTime) {
  const struct {
    const char* rotina;
    const char* arquivo;
  } casos[] = {{"ImprimeNotaDevolucaoBralmira", "nota-devolucao-bralmira.txt"},
               {"ImprimeNotaDevolucaoBralmiraNovo", "nota-devolucao-bralmira-novo.txt"}};
  for (const auto& c : casos) {
    Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G' WHERE ID_DEVOLUCAO_CLIENTE IN (1, 2)");
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 5100 WHERE CODIGO_EMPRESA = 1");
    captura.reset();
    captura = std::make_unique<print::Captura>();
    Seleciona({1, 2});
    Imprime(c.rotina);
    ASSERT_EQ(captura->Trabalhos().size(), 1u) << c.rotina;
    const print::Trabalho& t = captura->Trabalhos()[0];
    EXPECT_EQ(t.geometria.linhas, 68);
    EXPECT_EQ(t.geometria.colunas, 80);
    EXPECT_EQ(captura->ChamadasSetup(), 0);
    EXPECT_TRUE(print::CoincideComGolden(Paginas(), std::string("printing/tests/fixtures/") + c.arquivo));
    EXPECT_EQ(NumeroImpresso(1).AsFloat(), 5101) << c.rotina;
    EXPECT_EQ(NumeroImpresso(2).AsFloat(), 5102) << c.rotina;
    EXPECT_EQ(Sequencia(1), 5102) << c.rotina;
    EXPECT_FALSE(session_->InTransaction());
  }
}

// The client block takes each value of the entry invoice's own rural
// property, else the client's; the property chosen on the screen is not read.
TEST_F(Bralmira, TheEntryInvoicesRuralPropertyGivesEachValueElseTheClients) {
  Sql("UPDATE TALVO_COOP.PROPRIEDADE_RURAL SET TELEFONE = '6733334444' WHERE ID_PROPRIEDADE_RURAL = 7");
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET ID_PROPRIEDADE_RURAL = 7 WHERE SEQUENCIAL_NOTA_ENTRADA ="
      " (SELECT SEQUENCIAL_NOTA_ENTRADA FROM TALVO_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = 1)");
  tela->id_propriedade_rural = 99;
  Seleciona({1});
  Imprime("ImprimeNotaDevolucaoBralmira");
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(Trecho(1, 13, 24, 20), "ESTRADA D'AGUA KM 4 ") << "the property's address";
  EXPECT_EQ(Trecho(1, 15, 24, 7), "TERENOS");
  EXPECT_EQ(Trecho(1, 15, 75, 10), "6733334444") << "the property's phone";
  EXPECT_EQ(Trecho(1, 15, 102, 9), "111222333") << "the property's registration";
  EXPECT_EQ(Trecho(1, 11, 101, 14), "12345678000190") << "the client's number: the property has none";
}

// 20 counted lines fill one page; 21 break after the 19th with the carried total.
TEST_F(Bralmira, MoreThanTwentyLinesBreakAfterNineteenWithCarryLines) {
  Devolucao(50, 1, 5150, 20);
  Devolucao(51, 1, 5151, 21);
  Seleciona({50, 51});
  Imprime("ImprimeNotaDevolucaoBralmira");
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  const print::Trabalho& t = captura->Trabalhos()[0];
  ASSERT_EQ(t.paginas.size(), 3u) << "20 lines on one page, 21 on two";
  EXPECT_NE(Linha(0, 1, 38).find("FIGADO BOVINO CONGELADO"), std::string::npos) << "the 20th item";
  EXPECT_EQ(Linha(0, 1, 39), "") << "no carry line on a page that holds its return";
  EXPECT_NE(Linha(0, 2, 37).find("FIGADO BOVINO CONGELADO"), std::string::npos) << "19 items: lines 19 to 37";
  EXPECT_EQ(Linha(0, 2, 38).substr(31), "A TRANSPORTAR....    190,00");
  EXPECT_EQ(Linha(0, 2, 41).substr(23, 6), "******");
  EXPECT_NE(Linha(0, 2, 64).find("5002"), std::string::npos) << "the number at the foot of the page that continues";
  EXPECT_EQ(Linha(0, 3, 19).substr(31), "DE TRANSPORTE .....  190,00");
  EXPECT_NE(Linha(0, 3, 13).find("01001-000"), std::string::npos) << "the continuation header's postal code";
  EXPECT_NE(Linha(0, 3, 21).find("FIGADO BOVINO CONGELADO"), std::string::npos);
  EXPECT_EQ(Linha(0, 3, 22), "") << "two items on the last page";
  EXPECT_NE(Linha(0, 3, 41).find("210,00"), std::string::npos) << "the totals on the last page";
}

// A return printed ("I") or cancelled ("C"), or whose entry invoice was,
// prints its stored number, draws none and writes nothing.
TEST_F(Bralmira, PrintedOrCancelledReturnsKeepTheirStoredNumber) {
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 5100 WHERE CODIGO_EMPRESA = 1");
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA = 2002");
  Seleciona({1, 2, 3});
  Imprime("ImprimeNotaDevolucaoBralmiraNovo");
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(Linha(0, 1, 3).substr(129), "5101") << "return 1: drawn";
  EXPECT_EQ(Linha(0, 2, 3).substr(129), "5002") << "entry invoice cancelled: its stored number";
  EXPECT_EQ(Linha(0, 3, 3).substr(129), "5003") << "printed before";
  EXPECT_EQ(Situacao(2), "G");
  EXPECT_EQ(Situacao(3), "I");
  EXPECT_EQ(Sequencia(1), 5101);
  // The next print of the untouched return still shows its stored number.
  Seleciona({2});
  Imprime("ImprimeNotaDevolucaoBralmira");
  EXPECT_EQ(Linha(1, 1, 3).substr(129), "5002");
  EXPECT_EQ(Sequencia(1), 5101);
}

}  // namespace
}  // namespace nota_devolucao_teste
