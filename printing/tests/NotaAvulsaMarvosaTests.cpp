// The Marvosa goods-and-services form: its grid, the two blocks over further
// pages, the preview that cannot print, the additional data from line 59 and
// the carrier's number.
#include <gtest/gtest.h>

#include "platform/print/GoldenTest.h"
#include "platform/print/JanelaPreview.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "printing/U_ImpressaoNotaAvulsaMarvosa.h"
#include "printing/tests/NotaAvulsaServicosTeste.h"

namespace nota_avulsa_teste {
namespace {

class NotaAvulsaMarvosa : public NotaAvulsaServicosTeste {
protected:
  void SetUp() override {
    NotaAvulsaServicosTeste::SetUp();
    RegistraLayoutNotaAvulsaMarvosa();
  }
  void TearDown() override {
    RemoveLayoutImpressao("ImprimeNotaAvulsaMarvosa");
    NotaAvulsaServicosTeste::TearDown();
  }
  void Imprime() { ImprimeDaTela("ImprimeNotaAvulsaMarvosa"); }
  // Two more titles of invoice 201, falling due after its two.
  void MaisTitulos() {
    for (int t = 3; t <= 4; ++t) {
      Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR,"
          " DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, SEQUENCIAL_ESPECIE_TITULO)"
          " VALUES (:t, 1, :num, :v, TO_DATE('16/03/2026', 'DD/MM/YYYY') + 28 * :t,"
          " TO_DATE('16/03/2026', 'DD/MM/YYYY') + 30 * :t, 1)",
          {{"t", t}, {"num", "123-" + std::to_string(t)}, {"v", t == 4 ? 1234567.5 : 80.25}});
      Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,"
          " SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (:t, :t, 201)",
          {{"t", t}});
    }
  }
};

// --- the form's grid ------------------------------------------------------------------------

// The full invoice with four titles, two products (one of 120 characters),
// a service that withholds income tax, the ISS, the body note and the ICMS
// note; on one page of the 72 x 83 form in the preview, with its print
// button inactive.
TEST_F(NotaAvulsaMarvosa, PrintsItsGrid) {
  MaisTitulos();
  Linha(201, 3, "S", "MANUTENCAO DA CAMARA FRIA E RECARGA DE GAS REFRIGERANTE", 1000, 1.5, nullptr);
  Sql("INSERT INTO TALVO_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO,"
      " CODIGO_TIPO_TRIBUTACAO, IMPOSTO_DEBITADO) VALUES (9, 201, 11, 1, 50)");
  Seleciona({201});
  Imprime();
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  const print::Trabalho& t = Trabalho();
  EXPECT_EQ(t.geometria.linhas, 72);
  EXPECT_EQ(t.geometria.colunas, 83);
  EXPECT_EQ(t.geometria.lpp, print::TamanhoLPP::Seis);
  EXPECT_EQ(t.geometria.padrao, print::FonteTamanho::S10cpp);
  EXPECT_TRUE(t.preview);
  EXPECT_FALSE(t.botaoImprimir);
  EXPECT_EQ(captura->ChamadasSetup(), 1);
  EXPECT_EQ(dialogos, 0) << "the form asks no print dialog";
  EXPECT_TRUE(print::CoincideComGolden(Paginas(), "printing/tests/fixtures/nota-avulsa-marvosa.txt"));
  // The condensed nature ends on paper before the code's column: every word of it is on the page.
  EXPECT_NE(Paginas().find("VENDA DE PRODUCAO DO ESTABELECIMENTO DEN5.101"), std::string::npos) << Paginas();
  // Previewed only: nothing written back.
  EXPECT_EQ(Situacao(201), "G");
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"123-1", "123-2", "123-3", "123-4"}));
  EXPECT_EQ(Sequencia(1), 980);
}

// Titles three to a row from line 21; the fourth opens line 22 in the first slot.
TEST_F(NotaAvulsaMarvosa, TitlesFillRowsOfThree) {
  MaisTitulos();
  Seleciona({201});
  Imprime();
  EXPECT_EQ(Em(1, 21, 8).substr(0, 10), "13/04/2026");
  EXPECT_EQ(Em(1, 21, 19).substr(0, 10), "  1.325,00");
  EXPECT_EQ(Em(1, 21, 34).substr(0, 10), "11/05/2026");
  EXPECT_EQ(Em(1, 21, 60).substr(0, 21), "08/06/2026      80,25");
  EXPECT_EQ(Em(1, 22, 8), "06/07/2026 1.234.567,50") << "the short mask groups as the long one";
}

// --- the two blocks over further pages ---------------------------------------------------------

// Products from line 25, ten a page; services from line 39, five a pass.
TEST_F(NotaAvulsaMarvosa, BlocksBreakAtTheirCapacities) {
  const struct {
    int produtos, servicos;
    size_t paginas;
    int ultimoProduto, ultimoServico;  // (line on the last page) of the last row; 0: none
  } casos[] = {
      {10, 0, 1, 34, 0},
      {11, 0, 2, 26, 0},  // under the carry-in line on 25
      {0, 6, 2, 0, 40},   // under the carry-in line on 39
      {12, 1, 2, 27, 39},  // the service held back while the first page's products fill it
  };
  int chave = 300;
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.produtos) + " produtos, " + std::to_string(c.servicos) + " servicos");
    ++chave;
    NotaServicos(chave, c.produtos, c.servicos);
    Seleciona({chave});
    NovaCaptura();
    Imprime();
    ASSERT_EQ(Trabalho().paginas.size(), c.paginas);
    const int u = static_cast<int>(c.paginas);
    if (c.ultimoProduto) {
      EXPECT_TRUE(Comeca(u, c.ultimoProduto, 8, "PRODUTO " + std::to_string(c.produtos))) << Texto(u, c.ultimoProduto);
    }
    if (c.ultimoServico) {
      EXPECT_TRUE(Comeca(u, c.ultimoServico, 8, "SERVICO " + std::to_string(c.servicos))) << Texto(u, c.ultimoServico);
    }
    for (int p = 1; p <= c.produtos; ++p) EXPECT_EQ(Vezes("PRODUTO " + std::to_string(p)), 1) << p;
    for (int s = 1; s <= c.servicos; ++s) EXPECT_EQ(Vezes("SERVICO " + std::to_string(s)), 1) << s;
    // The totals and the full stub only on the last page.
    EXPECT_EQ(Ocorrencias("ACOUGUE CENTRAL LTDA"), u + 1) << "header of every page, stub once";
    EXPECT_NE(Texto(u, 69).find("100 - ACOUGUE"), std::string::npos);
  }
}

TEST_F(NotaAvulsaMarvosa, ElevenProductsBreakAfterTheTenth) {
  NotaServicos(310, 11, 0);
  Seleciona({310});
  Imprime();
  ASSERT_EQ(Trabalho().paginas.size(), 2u);
  for (int l = 25; l <= 34; ++l) EXPECT_TRUE(Comeca(1, l, 8, "PRODUTO " + std::to_string(l - 24))) << l;
  EXPECT_EQ(Em(1, 35, 28), "A TRANSPORTAR....    100,00");
  // The page left is voided and numbered at its foot; it has no service row, so no service marks.
  EXPECT_TRUE(Comeca(1, 47, 2, "**********"));
  EXPECT_TRUE(Comeca(1, 56, 71, "**********"));
  EXPECT_EQ(Texto(1, 42).find('*'), std::string::npos);
  EXPECT_EQ(Em(1, 69, 71), "000310");
  EXPECT_EQ(Texto(1, 69).find("ACOUGUE"), std::string::npos) << "a continued page's stub has the number only";
  EXPECT_EQ(Texto(1, 18).find(':'), std::string::npos) << "the first page has no time";
  const std::string hora = Em(2, 18, 74);
  EXPECT_TRUE(hora.size() == 8 && hora[2] == ':' && hora[5] == ':') << Texto(2, 18);
  EXPECT_TRUE(Comeca(2, 25, 8, "DE TRANSPORTE ..... 100,00"));
  EXPECT_TRUE(Comeca(2, 26, 8, "PRODUTO 11"));
  EXPECT_EQ(Em(2, 47, 70), "    110,00") << "the products' total on the last page";
  EXPECT_EQ(Texto(2, 47).find('*'), std::string::npos) << "the last page is not voided";
}

TEST_F(NotaAvulsaMarvosa, SixServicesCarryTheirTotalToTheNextPage) {
  NotaServicos(311, 0, 6);
  Seleciona({311});
  Imprime();
  ASSERT_EQ(Trabalho().paginas.size(), 2u);
  for (int l = 39; l <= 43; ++l) EXPECT_TRUE(Comeca(1, l, 8, "SERVICO " + std::to_string(l - 38))) << l;
  EXPECT_EQ(Em(1, 44, 28).substr(0, 26), "A TRANSPORTAR....    50,00");
  EXPECT_EQ(Em(1, 42, 70), "******");
  EXPECT_EQ(Em(1, 44, 70), "******");
  EXPECT_TRUE(Comeca(2, 39, 2, "DE TRANSPORTE ..... 50,00"));
  EXPECT_TRUE(Comeca(2, 40, 8, "SERVICO 6"));
  // The services' total and ISS on the last page.
  EXPECT_EQ(Em(2, 44, 70), "     60,00");
  EXPECT_EQ(Em(2, 42, 70), "      0,00");
}

// One short product with thirteen short services: the product is held while
// more than twelve service passes remain and fewer than ten products fill the
// page. Every row still prints once and the run ends.
TEST_F(NotaAvulsaMarvosa, AHeldProductStillPrintsAndTheRunEnds) {
  NotaServicos(312, 1, 13);
  Seleciona({312});
  Imprime();
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(Vezes("PRODUTO 1"), 1);
  for (int s = 1; s <= 13; ++s) EXPECT_EQ(Vezes("SERVICO " + std::to_string(s)), 1) << s;
  EXPECT_EQ(Trabalho().paginas.size(), 3u);
}

// A product's description in a piece of 27 and six of 32 (219 characters);
// a service's in pieces of 27, its last character alone on the next line,
// with the income tax withheld so far after each pass.
TEST_F(NotaAvulsaMarvosa, LongDescriptionsRunInPieces) {
  std::string longa;
  for (char c = 'A'; longa.size() < 250; c = c == 'Z' ? 'A' : static_cast<char>(c + 1)) longa += c;
  Nota(313, 1, 313, 0);
  Linha(313, 1, "P", longa, 10);
  Linha(313, 2, "S", std::string(27, 'S') + "X", 100, 1.5);
  Seleciona({313});
  Imprime();
  EXPECT_EQ(Em(1, 25, 8).substr(0, 27), longa.substr(0, 27));
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Em(1, 26 + k, 8), longa.substr(27 + 32 * static_cast<size_t>(k), 32)) << k;
  EXPECT_EQ(Texto(1, 32).find_first_not_of(' '), std::string::npos) << "nothing after the 219th character";
  EXPECT_EQ(Em(1, 39, 8), std::string(27, 'S'));
  EXPECT_EQ(Em(1, 40, 8), "Imposto de Renda Retido na Fonte 1,50");
  EXPECT_EQ(Em(1, 41, 8), "X");
  EXPECT_EQ(Em(1, 42, 8).substr(0, 37), "Imposto de Renda Retido na Fonte 1,50");
}

// --- preview, direct print and the write-back --------------------------------------------------

TEST_F(NotaAvulsaMarvosa, TheSetupChoiceDecidesPreviewAndWriteBack) {
  const struct {
    const char* caso;
    bool confirma, preview;
    size_t trabalhos;
    const char* situacao;
    std::vector<std::string> titulos;
    double sequencia;
  } casos[] = {
      {"preview kept: print button inactive, nothing written", true, true, 1, "G", {"123-1", "123-2"}, 980},
      {"set-up cancelled: no job", false, true, 0, "G", {"123-1", "123-2"}, 980},
      {"direct print: written back", true, false, 1, "I", {"987-1", "987-2"}, 987},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
    NovaCaptura();
    RespostaSetup setup(c.confirma, c.preview);
    Seleciona({201});
    Imprime();
    ASSERT_EQ(captura->Trabalhos().size(), c.trabalhos);
    if (c.trabalhos) {
      EXPECT_EQ(Trabalho().preview, c.preview);
      EXPECT_EQ(Trabalho().botaoImprimir, !c.preview);
    }
    EXPECT_EQ(Situacao(201), c.situacao);
    EXPECT_EQ(Titulos(), c.titulos);
    EXPECT_EQ(Sequencia(1), c.sequencia);
  }
  // Printed before: printed again, nothing written.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = '555-1' WHERE SEQUENCIAL_TITULO_RECEBER = 1");
  NovaCaptura();
  RespostaSetup direto(true, false);
  Imprime();
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"555-1", "987-2"}));
}

// --- the additional data from line 59 ------------------------------------------------------------

// A sale to a public body shows the ICMS it discounts: each line's base less
// its reduction and the invoice's discount percentages, at the line's ICMS
// rate (and at its ISS rate), then the additional notes; another sale shows
// the reduced bases by rate, or the additional notes only when no line
// carries a registered product.
TEST_F(NotaAvulsaMarvosa, AdditionalDataFromLine59) {
  for (const char* s : {
           "INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO) VALUES ('000', 'TRIBUTADA')",
           "INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO) VALUES ('090', 'OUTRAS')",
           "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE,"
           " VENDA_ORGAO_PUBLICO) VALUES (2, 'VENDA A ORGAO PUBLICO', '1', 'NF', 1)",
           "INSERT INTO TALVO_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO_DESCONTO,"
           " PERCENTUAL, VALOR) VALUES (1, 201, 'PR', 2, 53)",
           "UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET REDUCAO_BASE_ICMS = 10 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 1",
       })
    Sql(s);
  // ICMS of 1250 - 125 - 25 = 1100, 1400 - 28 = 1372 and the service's 200 - 4 = 196 at 12 %, and ISS of
  // 196 at 5 %: 132,00 + 164,64 + 23,52 + 9,80.
  Linha(201, 3, "S", "LAUDO TECNICO", 200, 0, nullptr);
  const std::string adicionais = "PEDIDO DO CLIENTE 4471; PAGAMENTO EM CARTEIRA";
  const struct {
    const char* caso;
    const char* preparo;
    std::vector<std::pair<int, std::string>> linhas;  // (line, text from column 2)
  } casos[] = {
      {"public body", "UPDATE TALVO_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 2",
       {{59, "Valor do ICMS descontado R$ 329,96"}, {60, adicionais}}},
      {"reduced base",
       "UPDATE TALVO_VEN.ITEM_GRUPO_ICMS SET PERCENTUAL_REDUCAO_BASE = 10, SEQUENCIAL_CATEGORIA_PEDIDO = 1",
       {{59, "Base Calc.Reduzida12%.R$     2.650,00"}, {60, "ICMS DIFERIDO CONFORME ART. 12 DO RICMS"}}},
      {"registered products, no reduced base", "UPDATE TALVO_VEN.ITEM_GRUPO_ICMS SET PERCENTUAL_REDUCAO_BASE = 0",
       {{59, "ICMS DIFERIDO CONFORME ART. 12 DO RICMS"}, {60, ""}}},
      {"no registered product", "UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = '9999'",
       {{59, adicionais}, {60, ""}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Sql(c.preparo);
    NovaCaptura();
    Seleciona({201});
    Imprime();
    for (const auto& [l, texto] : c.linhas) EXPECT_EQ(Em(1, l, 2), texto) << l;
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 1");
  }
}

// A long additional note runs in four pieces of 70 under the discounted ICMS.
TEST_F(NotaAvulsaMarvosa, AdditionalNotesRunInPiecesOf70) {
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE,"
      " VENDA_ORGAO_PUBLICO) VALUES (2, 'VENDA A ORGAO PUBLICO', '1', 'NF', 1)");
  std::string nota;
  for (char c : std::string("ABCDE")) nota += std::string(70, c);
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 2, OBSERVACOES_ADICIONAIS = :o"
      " WHERE SEQUENCIAL_NOTA_SAIDA = 201",
      {{"o", nota}});
  Seleciona({201});
  Imprime();
  // No tax situation rows: nothing discounted, the note starts on 59.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Em(1, 59 + k, 2), std::string(70, static_cast<char>('A' + k))) << k;
  EXPECT_EQ(Em(1, 63, 2), "") << "the fifth piece is not printed";
}

// --- the carrier's number --------------------------------------------------------------------------

// A number without digits prints as stored instead of stopping the run.
TEST_F(NotaAvulsaMarvosa, TheCarriersNumberPrintsMaskedOrAsStored) {
  const struct {
    const char* guardado;
    const char* impresso;
  } casos[] = {
      {"55666777000188", "55.666.777/0001-88"},
      {"55.666.777/0001-88", "55.666.777/0001-88"},
      {"123", "00.000.000/0001-23"},
      {".", "."},
      {"", ""},
      {"ISENTO", "ISENTO"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.guardado);
    Sql("UPDATE TALVO_VEN.TRANSPORTADORA SET CGC = :c WHERE SEQUENCIAL_TRANSPORTADORA = 1", {{"c", c.guardado}});
    NovaCaptura();
    Seleciona({201});
    Imprime();
    ASSERT_EQ(captura->Trabalhos().size(), 1u);
    EXPECT_EQ(Em(1, 52, 65), c.impresso);
  }
}

// Review picture: the Marvosa page in the preview.
TEST_F(NotaAvulsaMarvosa, PageInThePreview) {
  MaisTitulos();
  Linha(201, 3, "S", "MANUTENCAO DA CAMARA FRIA E RECARGA DE GAS REFRIGERANTE", 1000, 1.5, nullptr);
  Seleciona({201});
  Imprime();
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  print::JanelaPreview janela(captura->Trabalhos()[0], [] {});
  janela.resize(1000, 1000);
  janela.Zoom(0.8);
  janela.MostraPagina(0);
  janela.show();
  ui::Application::ProcessMessages();
  const std::string nome = "nota-avulsa-marvosa";
  const std::string caminho = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                                  ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/" + nome + ".png"
                                  : ui::ReviewShotPath(nome);
  EXPECT_TRUE(ui::GrabToPng(&janela, caminho));
}

}  // namespace
}  // namespace nota_avulsa_teste
