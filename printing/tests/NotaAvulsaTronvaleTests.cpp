// The Tronvale goods-and-services form: its grid, the print dialog first,
// the ICMS notes passing through the product block, the stub on every page,
// the titles in rows of two and the preview whose print button writes back.
#include <gtest/gtest.h>

#include "platform/print/GoldenTest.h"
#include "printing/U_ImpressaoNotaAvulsaTronvale.h"
#include "printing/tests/NotaAvulsaServicosTeste.h"

namespace nota_avulsa_teste {
namespace {

class NotaAvulsaTronvale : public NotaAvulsaServicosTeste {
protected:
  void SetUp() override {
    NotaAvulsaServicosTeste::SetUp();
    RegistraLayoutNotaAvulsaTronvale();
    Sql("UPDATE TALVO_FIN.CLIENTE SET NOME_FANTAZIA = 'ACOUGUE CENTRAL' WHERE CODIGO_CLIENTE = 100");
  }
  void TearDown() override {
    RemoveLayoutImpressao("ImprimeNotaAvulsaTronvale");
    NotaAvulsaServicosTeste::TearDown();
  }
  void Imprime() { ImprimeDaTela("ImprimeNotaAvulsaTronvale"); }
  void TerceiroTitulo() {
    Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR,"
        " DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, SEQUENCIAL_ESPECIE_TITULO)"
        " VALUES (3, 1, '123-3', 2500.75, TO_DATE('08/06/2026', 'DD/MM/YYYY'), TO_DATE('08/06/2026', 'DD/MM/YYYY'), 1)");
    Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,"
        " SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (3, 3, 201)");
  }
};

// The full invoice with three titles, two products (one of 120 characters)
// and their ICMS note, a service withholding income tax, the body note and a
// long additional note, on the 96 x 175 form; the carrier's number ".".
TEST_F(NotaAvulsaTronvale, PrintsItsGrid) {
  TerceiroTitulo();
  Linha(201, 3, "S", "MANUTENCAO DA CAMARA FRIA E RECARGA DE GAS REFRIGERANTE", 1000, 1.5, nullptr);
  Sql("UPDATE TALVO_VEN.TRANSPORTADORA SET CGC = '.' WHERE SEQUENCIAL_TRANSPORTADORA = 1");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = :o WHERE SEQUENCIAL_NOTA_SAIDA = 201",
      {{"o", std::string(60, 'A') + std::string(60, 'B') + std::string(10, 'C')}});
  Seleciona({201});
  Imprime();
  EXPECT_EQ(dialogos, 1);
  EXPECT_EQ(captura->ChamadasSetup(), 1);
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  const print::Trabalho& t = Trabalho();
  EXPECT_EQ(t.geometria.linhas, 96);
  EXPECT_EQ(t.geometria.colunas, 175);
  EXPECT_EQ(t.geometria.lpp, print::TamanhoLPP::Oito);
  EXPECT_EQ(t.geometria.padrao, print::FonteTamanho::S20cpp);
  EXPECT_TRUE(t.preview);
  EXPECT_TRUE(t.botaoImprimir);
  EXPECT_TRUE(print::CoincideComGolden(Paginas(), "printing/tests/fixtures/nota-avulsa-tronvale.txt"));
  // Two titles on line 25, the third opens line 26 in the first slot (short mask).
  EXPECT_EQ(Em(1, 25, 52).substr(0, 10), "  1.325,00");
  EXPECT_EQ(Em(1, 25, 90).substr(0, 10), "13/04/2026");
  EXPECT_EQ(Em(1, 25, 120), "  1.325,00                   11/05/2026");
  EXPECT_EQ(Em(1, 26, 52).substr(0, 10), "  2.500,75");
  EXPECT_EQ(Em(1, 26, 90), "08/06/2026");
  // 130 characters of additional note: 60 on line 82, 60 on 83, the rest left out.
  EXPECT_EQ(Em(1, 82, 26), std::string(60, 'A'));
  EXPECT_EQ(Em(1, 83, 26), std::string(60, 'B'));
  EXPECT_EQ(Paginas().find('C' + std::string(9, 'C')), std::string::npos);
  EXPECT_EQ(Em(1, 67, 135), ".");
  // Printed from the preview: written back once it went out.
  EXPECT_EQ(Situacao(201), "I");
}

TEST_F(NotaAvulsaTronvale, ACancelledPrintDialogOpensNoJob) {
  confirma = false;
  Seleciona({201});
  Imprime();
  EXPECT_EQ(dialogos, 1);
  EXPECT_EQ(captura->ChamadasSetup(), 0);
  EXPECT_TRUE(captura->Trabalhos().empty());
  EXPECT_EQ(Situacao(201), "G");
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"123-1", "123-2"}));
  EXPECT_EQ(Sequencia(1), 980);
}

// Every page of an invoice carries the stub on line 90; a page that
// continues is voided in its boxes and its services start again on 45.
TEST_F(NotaAvulsaTronvale, TheStubIsOnEveryPage) {
  NotaServicos(320, 11, 6);
  Seleciona({320});
  Imprime();
  ASSERT_EQ(Trabalho().paginas.size(), 2u);
  for (int p = 1; p <= 2; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(Em(p, 90, 80), std::string("ACOUGUE CENTRAL") + std::string(56, ' ') + "000320");
  }
  for (int l = 31; l <= 40; ++l) EXPECT_TRUE(Comeca(1, l, 11, "PRODUTO " + std::to_string(l - 30))) << l;
  EXPECT_EQ(Em(1, 41, 28), "A TRANSPORTAR....    100,00");
  for (int l = 45; l <= 49; ++l) EXPECT_TRUE(Comeca(1, l, 8, "SERVICO " + std::to_string(l - 44))) << l;
  EXPECT_EQ(Em(1, 50, 28), "A TRANSPORTAR....    50,00");
  EXPECT_TRUE(Comeca(1, 60, 3, "**********"));
  EXPECT_TRUE(Comeca(1, 72, 150, "**********"));
  EXPECT_EQ(Texto(1, 42).find('*'), std::string::npos) << "no service-total marks on this form";
  const std::string hora = Em(2, 20, 152);
  EXPECT_TRUE(hora.size() == 8 && hora[2] == ':' && hora[5] == ':') << Texto(2, 20);
  EXPECT_TRUE(Comeca(2, 31, 8, "DE TRANSPORTE ..... 100,00"));
  EXPECT_TRUE(Comeca(2, 32, 11, "PRODUTO 11"));
  EXPECT_TRUE(Comeca(2, 45, 2, "DE TRANSPORTE ..... 50,00"));
  EXPECT_TRUE(Comeca(2, 46, 8, "SERVICO 6"));
  EXPECT_EQ(Em(2, 60, 145), "    110,00") << "the products' total on the last page";
  EXPECT_EQ(Texto(2, 60).find('*'), std::string::npos);
}

// Ten short products and one ICMS note: the note's row is still to come
// after the tenth product, so the page breaks; the next page has the carry-in
// line, the note row's blank line, then the body note and the ICMS note.
TEST_F(NotaAvulsaTronvale, AnIcmsNoteRowTakesALineOfTheBlock) {
  Nota(321, 1, 321, 0);
  for (int p = 1; p <= 10; ++p) Linha(321, p, "P", "PRODUTO " + std::to_string(p), 10, 0, "1010");
  Sql("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET CODIGO_SITUACAO_TRIBUTARIA = '000' WHERE SEQUENCIAL_NOTA_SAIDA = 321");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'ENTREGAR NA DOCA 3.' WHERE SEQUENCIAL_NOTA_SAIDA = 321");
  Seleciona({321});
  Imprime();
  ASSERT_EQ(Trabalho().paginas.size(), 2u);
  EXPECT_TRUE(Comeca(1, 40, 11, "PRODUTO 10"));
  EXPECT_EQ(Em(1, 41, 28), "A TRANSPORTAR....    100,00");
  EXPECT_TRUE(Comeca(2, 31, 8, "DE TRANSPORTE ..... 100,00"));
  EXPECT_EQ(Texto(2, 32), "") << "the note row prints nothing";
  EXPECT_EQ(Texto(2, 33), "ENTREGAR NA DOCA 3.");
  EXPECT_EQ(Texto(2, 34), "ICMS DIFERIDO CONFORME ART. 12 DO RICMS");
  EXPECT_EQ(Vezes("ICMS DIFERIDO"), 1);
}

// Long notes under the lines: the body note in pieces of 150, each ICMS note
// in pieces of 145, from column 1.
TEST_F(NotaAvulsaTronvale, NotesRunInPiecesUnderTheLastLine) {
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :o WHERE SEQUENCIAL_NOTA_SAIDA = 201",
      {{"o", std::string(150, 'K') + std::string(20, 'L')}});
  Sql("UPDATE TALVO_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = :o", {{"o", std::string(145, 'M') + "NN"}});
  Seleciona({201});
  Imprime();
  // The first product on 31 to 34 (in four pieces), the second on 35, the note row's blank line, then the notes.
  EXPECT_EQ(Texto(1, 36), "");
  EXPECT_EQ(Texto(1, 37), std::string(150, 'K'));
  EXPECT_EQ(Texto(1, 38), std::string(20, 'L'));
  EXPECT_EQ(Texto(1, 39), std::string(145, 'M'));
  EXPECT_EQ(Texto(1, 40), "NN");
}

// The held product of the item loop: every row prints once and the run ends.
TEST_F(NotaAvulsaTronvale, AHeldProductStillPrintsAndTheRunEnds) {
  NotaServicos(322, 1, 13);
  Seleciona({322});
  Imprime();
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(Vezes("PRODUTO 1"), 1);
  for (int s = 1; s <= 13; ++s) EXPECT_EQ(Vezes("SERVICO " + std::to_string(s)), 1) << s;
  EXPECT_EQ(Trabalho().paginas.size(), 3u);
}

// The preview's print button stays active: printed from there the invoice is
// written back, closed unprinted it is not; printed before, never again.
TEST_F(NotaAvulsaTronvale, ThePreviewWritesBackOnlyWhatWentOut) {
  captura->ImprimeDoPreview(false);
  Seleciona({201});
  Imprime();
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(Situacao(201), "G");
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"123-1", "123-2"}));
  captura->ImprimeDoPreview(true);
  Imprime();
  EXPECT_EQ(Situacao(201), "I");
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"987-1", "987-2"}));
  EXPECT_EQ(Sequencia(1), 987);
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = '555-1' WHERE SEQUENCIAL_TITULO_RECEBER = 1");
  Imprime();
  EXPECT_EQ(captura->Trabalhos().size(), 3u);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"555-1", "987-2"}));
}

}  // namespace
}  // namespace nota_avulsa_teste
