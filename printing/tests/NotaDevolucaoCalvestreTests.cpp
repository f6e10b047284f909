// The Calvestre return form: returns in entry-number order, pages of 18 item
// lines (17 after the carried total) with each row's ICMS note kept beside
// it, the entry invoice's stored number under any form control, the volumes
// of the returned invoices, four of them listed, and the return alone marked
// printed once the job went out.
#include <gtest/gtest.h>

#include <string>

#include "foundation/LayoutsImpressao.h"
#include "platform/print/GoldenTest.h"
#include "printing/U_ImpressaoNotaDevolucaoCalvestre.h"
#include "printing/tests/NotaDevolucaoTeste.h"

namespace nota_devolucao_teste {
namespace {

class Calvestre : public NotaDevolucaoTeste {
 protected:
  void SetUp() override {
    NotaDevolucaoTeste::SetUp();
    RegistraLayoutNotaDevolucaoCalvestre();
  }
  void TearDown() override {
    RemoveLayoutImpressao("ImprimeNotaDevolucaoCalvestre");
    NotaDevolucaoTeste::TearDown();
  }
  void Imprime() { NotaDevolucaoTeste::Imprime("ImprimeNotaDevolucaoCalvestre"); }
  std::string Trecho(int pagina, int linha, int coluna, size_t n = std::string::npos) {
    const std::string l = Linha(0, pagina, linha);
    return l.size() < static_cast<size_t>(coluna) ? std::string() : l.substr(static_cast<size_t>(coluna - 1), n);
  }
  size_t PaginasDoTrabalho() { return captura->Trabalhos().at(0).paginas.size(); }
};

TEST_F(Calvestre, GoldenPagesInEntryNumberOrderMarkingTheReturnsOnly) {
  Sql("UPDATE TALVO_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = :o WHERE ID_ITEM_GRUPO_ICMS = 1",
      {{"o", "ICMS RETIDO POR\r\nSUBSTITUICAO TRIBUTARIA"}});
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET QUANTIDADE_VOLUMES = 12 WHERE SEQUENCIAL_NOTA_SAIDA = 1001");
  Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE SET OBSERVACAO = 'DEVOLUCAO POR AVARIA NA CARGA' WHERE ID_DEVOLUCAO_CLIENTE = 1");
  Seleciona({2, 1});
  Imprime();
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  const print::Trabalho& t = captura->Trabalhos()[0];
  EXPECT_EQ(t.geometria.linhas, 66);
  EXPECT_EQ(t.geometria.colunas, 140);
  EXPECT_EQ(captura->ChamadasSetup(), 0);
  EXPECT_TRUE(print::CoincideComGolden(Paginas(), "printing/tests/fixtures/nota-devolucao-calvestre.txt"));
  EXPECT_EQ(Trecho(1, 3, 124), "5001") << "entry 5001 before 5002";
  EXPECT_EQ(Trecho(2, 3, 124), "5002");
  // Picanha is sold by weight: 2 x 25,00, not 20 kg x 25,00.
  EXPECT_EQ(Trecho(1, 21, 115, 11), "      50,00");
  EXPECT_EQ(Trecho(1, 22, 15), "ICMS RETIDO POR SUBSTITUICAO TRIBUTARIA") << "the row's note on the next line";
  EXPECT_EQ(Trecho(1, 51, 4, 2), "12") << "volumes of the returned invoice";
  for (int d : {1, 2}) {
    EXPECT_EQ(Situacao(d), "I");
    EXPECT_TRUE(NumeroImpresso(d).IsNull()) << "no number recorded";
  }
  EXPECT_EQ(Sequencia(1), 5000) << "the sequence untouched";
  EXPECT_FALSE(session_->InTransaction());
}

// 18 lines fill a page; the 19th row carries over, 17 rows then fill a continued page.
TEST_F(Calvestre, ItemRowsBreakAfterEighteenLinesThenSeventeen) {
  const struct {
    int itens;
    size_t paginas;
    int ultimaPagina, ultimaLinha;  // where the last row prints
  } casos[] = {{18, 1, 1, 38}, {19, 2, 2, 22}, {35, 2, 2, 38}, {36, 3, 3, 22}};
  int id = 60;
  for (const auto& c : casos) {
    captura.reset();
    captura = std::make_unique<print::Captura>();
    Devolucao(id, 1, 5100 + id, c.itens);
    Seleciona({id});
    Imprime();
    ASSERT_EQ(PaginasDoTrabalho(), c.paginas) << c.itens;
    EXPECT_NE(Linha(0, c.ultimaPagina, c.ultimaLinha).find("FIGADO BOVINO CONGELADO"), std::string::npos) << c.itens;
    EXPECT_EQ(Linha(0, c.ultimaPagina, c.ultimaLinha + 1), "") << c.itens;
    EXPECT_EQ(Linha(0, 1, 39).empty(), c.paginas == 1) << c.itens << ": A TRANSPORTAR only when a page follows";
    if (c.paginas > 1) {
      EXPECT_EQ(Trecho(1, 39, 28), "A TRANSPORTAR....    180,00") << c.itens;
      EXPECT_EQ(Trecho(1, 42, 14, 6), "******");
      EXPECT_EQ(Trecho(1, 51, 127, 7), "*******");
      EXPECT_EQ(Trecho(1, 63, 124), std::to_string(5100 + id)) << "the number at the foot of a continued page";
      EXPECT_EQ(Trecho(2, 21, 10), "DE TRANSPORTE .....  180,00") << c.itens;
      EXPECT_EQ(Trecho(2, 12, 104, 9), "01001-000") << "the continued header's postal code";
      EXPECT_EQ(Trecho(2, 3, 124), std::to_string(5100 + id));
    }
    if (c.paginas > 2) { EXPECT_EQ(Trecho(2, 39, 28), "A TRANSPORTAR....    350,00"); }
    EXPECT_NE(Linha(0, c.ultimaPagina, 62).find(std::to_string(5100 + id)), std::string::npos);
    EXPECT_EQ(Trecho(1, 12, 104, 8), "01001000") << "the first page's postal code as stored";
    ++id;
  }
}

// A continued header cuts the postal code's digits and shows the entry's time of day when it has one.
TEST_F(Calvestre, AContinuedHeaderShowsThePostalCodeCutAndTheEntryTime) {
  const struct {
    const char* cep;
    const char* entrada;  // DD/MM/YYYY HH24:MI:SS
    const char* codigo;
    const char* hora;
  } casos[] = {{"01001000", "11/03/2026 00:00:00", "01001-000", ""},
               {"01001-000", "11/03/2026 14:35:20", "01001-000", "14:35:20"}};
  int id = 80;
  for (const auto& c : casos) {
    captura.reset();
    captura = std::make_unique<print::Captura>();
    Devolucao(id, 1, 5100 + id, 19);
    Sql("UPDATE TALVO_FIN.CLIENTE SET CEP = :c WHERE CODIGO_CLIENTE = 100", {{"c", c.cep}});
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET DATA_ENTRADA = TO_DATE(:d, 'DD/MM/YYYY HH24:MI:SS')"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :k",
        {{"d", c.entrada}, {"k", 2000 + id}});
    Seleciona({id});
    Imprime();
    ASSERT_EQ(PaginasDoTrabalho(), 2u);
    EXPECT_EQ(Trecho(1, 12, 104, 9), std::string(c.cep).size() == 8 ? "01001000 " : "01001-000") << c.cep;
    EXPECT_EQ(Trecho(2, 12, 104, 9), c.codigo) << c.cep;
    EXPECT_EQ(Trecho(2, 14, 126), c.hora) << c.entrada;
    ++id;
  }
}

// A row with a note takes two lines and never leaves its note to the next page.
TEST_F(Calvestre, ANoteStaysOnTheRowsPage) {
  Sql("UPDATE TALVO_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'DIFERIMENTO PARCIAL' WHERE ID_ITEM_GRUPO_ICMS = 1");
  Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA)"
      " VALUES (3, '0500', 'SEBO BOVINO', 'KG')");
  // Nine rows with notes: 18 lines, one page.
  Devolucao(70, 1, 5170, 9);
  // A row without a note first: eight rows with notes reach line 37, the ninth goes over whole.
  Devolucao(71, 1, 5171, 9);
  Sql("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA,"
      " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (7199, 3071, 3, 1, 1, 5)");
  Seleciona({70, 71});
  Imprime();
  ASSERT_EQ(PaginasDoTrabalho(), 3u);
  EXPECT_EQ(Trecho(1, 38, 15), "DIFERIMENTO PARCIAL");
  EXPECT_EQ(Linha(0, 1, 39), "");
  EXPECT_NE(Trecho(2, 21, 10).find("SEBO BOVINO"), std::string::npos);
  EXPECT_EQ(Trecho(2, 37, 15), "DIFERIMENTO PARCIAL");
  EXPECT_EQ(Linha(0, 2, 38), "") << "the ninth row does not leave its note behind";
  EXPECT_EQ(Trecho(2, 39, 28), "A TRANSPORTAR....    85,00");
  EXPECT_EQ(Trecho(3, 21, 10), "DE TRANSPORTE .....  85,00");
  EXPECT_NE(Linha(0, 3, 22).find("FIGADO BOVINO CONGELADO"), std::string::npos);
  EXPECT_EQ(Trecho(3, 23, 15), "DIFERIMENTO PARCIAL");
}

// The stored number prints under any form control, cut to its last six digits.
TEST_F(Calvestre, TheEntryInvoicesStoredNumberPrints) {
  const struct {
    int controle;
    int numero;
    const char* impresso;
  } casos[] = {{0, 5001, "5001"}, {1, 5001, "5001"}, {1, 1234567, "234567"}, {0, 999999, "999999"}};
  for (const auto& c : casos) {
    captura.reset();
    captura = std::make_unique<print::Captura>();
    Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = :c", {{"c", c.controle}});
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET NOTA_ENTRADA = :n WHERE SEQUENCIAL_NOTA_ENTRADA = 2002", {{"n", c.numero}});
    Seleciona({2});
    Imprime();
    EXPECT_EQ(Trecho(1, 3, 124), c.impresso) << c.controle << " " << c.numero;
    EXPECT_EQ(Trecho(1, 62, 124), c.impresso);
    EXPECT_EQ(Sequencia(1), 5000);
  }
}

// The client's own name and number as stored, without the registry entity or
// the billing method: a foreign client's stored number prints in the person mask.
TEST_F(Calvestre, TheClientsOwnNameAndStoredNumberPrintWithoutItsEntity) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = 'METODO_C'");
  Sql("UPDATE TALVO_FIN.CLIENTE SET CGC = '98765432100', ID_ENTIDADE = NULL WHERE CODIGO_CLIENTE = 300");
  Seleciona({2});
  Imprime();
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  ASSERT_EQ(PaginasDoTrabalho(), 1u) << "a client without an entity still prints";
  EXPECT_EQ(Trecho(1, 10, 2, 17), "CARNES DEL SUR SA");
  EXPECT_EQ(Trecho(1, 10, 90, 14), "987.654.321-00");
}

// A cancelled entry invoice prints and leaves its return; a printed one is marked again.
TEST_F(Calvestre, ACancelledEntryInvoiceIsNotWrittenBack) {
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA = 2002");
  Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'C' WHERE ID_DEVOLUCAO_CLIENTE = 1");
  Seleciona({1, 2, 3});
  Imprime();
  ASSERT_EQ(PaginasDoTrabalho(), 3u);
  EXPECT_EQ(Situacao(1), "I") << "only the entry invoice's state guards";
  EXPECT_EQ(Situacao(2), "G");
  EXPECT_EQ(Situacao(3), "I");
  EXPECT_EQ(NumeroImpresso(3).AsFloat(), 5003) << "the stored number left as it was";
}

// Nothing is marked until the job went out: a preview closed without printing writes nothing.
TEST_F(Calvestre, APreviewClosedWithoutPrintingMarksNothing) {
  captura->ImprimeDoPreview(false);
  impressora.OpcoesPreview.Preview = true;
  Seleciona({1});
  Imprime();
  EXPECT_EQ(Situacao(1), "G");
  EXPECT_FALSE(session_->InTransaction());
}

TEST_F(Calvestre, FourReferredInvoicesTheirVolumesAndTheObservationOnThreeLines) {
  for (int i = 1; i <= 6; ++i)
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET QUANTIDADE_VOLUMES = :v WHERE SEQUENCIAL_NOTA_SAIDA = :k",
        {{"v", i}, {"k", 1700 + i}});
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET QUANTIDADE_VOLUMES = 100 WHERE SEQUENCIAL_NOTA_SAIDA = 1007");
  std::string obs;
  for (int k = 0; k < 30; ++k) obs += std::string(1, static_cast<char>('A' + k % 26)) + "23456789\r\n";
  Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE SET OBSERVACAO = :o WHERE ID_DEVOLUCAO_CLIENTE = 7", {{"o", obs}});
  Seleciona({7});
  Imprime();
  EXPECT_EQ(Trecho(1, 51, 4, 3), "121") << "the returned invoices' volumes, not the returned quantities";
  EXPECT_EQ(Trecho(1, 53, 23), "ENTRADA DEVOLUCAO REFERENTE A:");
  EXPECT_EQ(Trecho(1, 54, 23), "NOTA FISCAL Nro. 7007 EMITIDA EM: 02/03/2026");
  EXPECT_EQ(Trecho(1, 57, 23), "NOTA FISCAL Nro. 7703 EMITIDA EM: 02/03/2026");
  EXPECT_EQ(Linha(0, 1, 58), "") << "the fifth is not listed";
  // 80 characters a line (the trailing blank trimmed), 240 at most.
  EXPECT_EQ(Trecho(1, 36, 30), "A23456789 B23456789 C23456789 D23456789 E23456789 F23456789 G23456789 H23456789");
  EXPECT_EQ(Trecho(1, 37, 30, 10), "I23456789 ");
  EXPECT_EQ(Trecho(1, 38, 30), "Q23456789 R23456789 S23456789 T23456789 U23456789 V23456789 W23456789 X23456789");
  EXPECT_EQ(Linha(0, 1, 39), "");
}

}  // namespace
}  // namespace nota_devolucao_teste

namespace nota_devolucao_teste {
namespace {

// An empty selection opens and closes the job without a page; a return
// without items still prints its header, totals, referred invoice and foot.
TEST_F(Calvestre, AnEmptySelectionPrintsNoPageAndAReturnWithoutItemsItsFrame) {
  Seleciona({});
  Imprime();
  size_t paginas = 0;
  for (const auto& t : captura->Trabalhos()) paginas += t.paginas.size();
  EXPECT_EQ(paginas, 0u);
  captura.reset();
  captura = std::make_unique<print::Captura>();
  Devolucao(90, 1, 5190, 0);
  Seleciona({90});
  Imprime();
  ASSERT_EQ(PaginasDoTrabalho(), 1u);
  EXPECT_EQ(Trecho(1, 3, 124), "5190");
  EXPECT_EQ(Linha(0, 1, 21), "");
  EXPECT_EQ(Trecho(1, 54, 23), "NOTA FISCAL Nro. 7090 EMITIDA EM: 02/03/2026");
  EXPECT_EQ(Trecho(1, 62, 124), "5190");
  EXPECT_EQ(Situacao(90), "I");
}

}  // namespace
}  // namespace nota_devolucao_teste
