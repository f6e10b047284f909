// The stand-alone continuous forms of Vessaro, Talpeda, Morvilo and
// Fenzolas Colvarim: one golden grid each, where a full page breaks and
// resumes, the carried value, and the plant hand-over.
#include <gtest/gtest.h>

#include "foundation/LayoutsImpressao.h"
#include "platform/print/GoldenTest.h"
#include "printing/U_ImpressaoNotaAvulsaContinuo.h"
#include "printing/tests/NotaAvulsaTeste.h"

namespace nota_avulsa_teste {
namespace {

class Continuos : public NotaAvulsaTeste {
protected:
  void SetUp() override {
    NotaAvulsaTeste::SetUp();
    RegistraLayoutsNotaAvulsaContinuo();
  }
  void TearDown() override {
    for (const char* r : {"ImprimeNotaAvulsaVessaroContinuo", "ImprimeNotaAvulsaVessaroTalpeda",
                          "ImprimeNotaAvulsaVessaroMorvilo", "ImprimeNotaAvulsaFenzolasColvarim"})
      RemoveLayoutImpressao(r);
    NotaAvulsaTeste::TearDown();
  }
  // The old capture goes first: its end would undo the new one's hook.
  void NovaCaptura() {
    captura.reset();
    captura = std::make_unique<print::Captura>();
  }
  const print::Trabalho& Trabalho() { return captura->Trabalhos().at(0); }
  std::string Linha(int pagina, int linha) { return Trabalho().paginas.at(static_cast<size_t>(pagina - 1)).Texto(linha); }
};

bool Contem(const std::string& linha, const std::string& texto) { return linha.find(texto) != std::string::npos; }

TEST_F(Continuos, EachFormPrintsItsGrid) {
  const struct {
    const char* rotina;
    const char* arquivo;
  } casos[] = {{"ImprimeNotaAvulsaVessaroContinuo", "nota-avulsa-vessaro-continuo.txt"},
               {"ImprimeNotaAvulsaVessaroTalpeda", "nota-avulsa-vessaro-talpeda.txt"},
               {"ImprimeNotaAvulsaVessaroMorvilo", "nota-avulsa-vessaro-morvilo.txt"},
               {"ImprimeNotaAvulsaFenzolasColvarim", "nota-avulsa-fenzolas-colvarim.txt"}};
  for (const auto& c : casos) {
    NovaCaptura();
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
    Seleciona({201, 202});
    Imprime(c.rotina);
    ASSERT_EQ(captura->Trabalhos().size(), 1u) << c.rotina;
    EXPECT_EQ(Trabalho().geometria.linhas, 88);
    EXPECT_EQ(Trabalho().geometria.colunas, 165);
    EXPECT_TRUE(print::CoincideComGolden(Paginas(), std::string("printing/tests/fixtures/") + c.arquivo)) << c.rotina;
    EXPECT_EQ(Situacao(201), "I") << c.rotina;
  }
}

// One line more than a page holds: the page closes with the carried total and
// its boxes filled, the next one repeats the header, carries the total in and
// resumes on the line after.
TEST_F(Continuos, AFullPageBreaksAndTheNextResumes) {
  const struct {
    const char* rotina;
    int porPagina, transportar, deTransporte, totais, natureza;
  } casos[] = {{"ImprimeNotaAvulsaVessaroContinuo", 25, 53, 28, 57, 10},
               {"ImprimeNotaAvulsaVessaroTalpeda", 24, 52, 28, 53, 9},
               {"ImprimeNotaAvulsaVessaroMorvilo", 25, 52, 27, 52, 9},
               {"ImprimeNotaAvulsaFenzolasColvarim", 32, 56, 24, 59, 9}};
  int chave = 400;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.rotina);
    for (int extra : {0, 1}) {
      NovaCaptura();
      ++chave;
      Nota(chave, 1, 700 + chave, c.porPagina + extra);
      Seleciona({chave});
      Imprime(c.rotina);
      if (extra == 0) {
        ASSERT_EQ(Trabalho().paginas.size(), 1u) << "a full page of lines fits";
        EXPECT_TRUE(Contem(Linha(1, c.transportar - 1), "PRODUTO " + std::to_string(c.porPagina)));
        continue;
      }
      ASSERT_EQ(Trabalho().paginas.size(), 2u);
      // Morvilo's first totals row shares the line: its asterisks print over the words.
      EXPECT_TRUE(Contem(Linha(1, c.transportar), "A TRANSPO"));
      EXPECT_EQ(Linha(1, c.transportar).substr(37, 6), std::to_string(c.porPagina * 10) + ",00");
      EXPECT_TRUE(Contem(Linha(1, c.totais), "********"));
      EXPECT_TRUE(Contem(Linha(2, c.natureza), "5.101")) << "the header again";
      EXPECT_EQ(Linha(2, c.deTransporte).substr(9),
                "DE TRANSPORTE....           " + std::to_string(c.porPagina * 10) + ",00");
      EXPECT_TRUE(Contem(Linha(2, c.deTransporte + 1), "PRODUTO " + std::to_string(c.porPagina + 1)));
      EXPECT_FALSE(Contem(Linha(2, c.totais), "********")) << "the last page has the real totals";
    }
  }
}

// A page that breaks inside a description carries that item's value.
TEST_F(Continuos, ABreakInsideADescriptionCarriesItsItemsValue) {
  Nota(401, 1, 801, 25);
  Sql("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = :d, VALOR_TOTAL = 99 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 40125",
      {{"d", std::string(45, 'A') + std::string(45, 'B') + std::string(10, 'C')}});
  Seleciona({401});
  Imprime("ImprimeNotaAvulsaVessaroContinuo");
  ASSERT_EQ(Trabalho().paginas.size(), 2u);
  EXPECT_TRUE(Contem(Linha(1, 52), std::string(45, 'A')));
  EXPECT_EQ(Linha(1, 53).substr(9), "A TRANSPORTAR....           339,00");
  EXPECT_TRUE(Contem(Linha(2, 28), "339,00"));
  EXPECT_TRUE(Contem(Linha(2, 29), std::string(45, 'B')));
  EXPECT_TRUE(Contem(Linha(2, 30), "CCCCCCCCCC"));
}

// Companies 4 and 5 go to their plants' forms; Fenzolas prints them itself.
TEST_F(Continuos, ThePlantsHighestCompanyChoosesTheForm) {
  const struct {
    const char* rotina;
    int chave, colunas;
  } casos[] = {{"ImprimeNotaAvulsaVessaroContinuo", 203, 150},
               {"ImprimeNotaAvulsaVessaroTalpeda", 204, 150},
               {"ImprimeNotaAvulsaVessaroMorvilo", 203, 150},
               {"ImprimeNotaAvulsaFenzolasColvarim", 203, 165}};
  for (const auto& c : casos) {
    NovaCaptura();
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
    Seleciona({201, c.chave});
    if (c.colunas == 165) Imprime(c.rotina);
    else EXPECT_THROW(Imprime(c.rotina), ui::EAbort) << c.rotina;
    ASSERT_EQ(captura->Trabalhos().size(), 1u) << c.rotina;
    EXPECT_EQ(Trabalho().geometria.colunas, c.colunas) << c.rotina;
    EXPECT_EQ(Trabalho().paginas.size(), 2u) << c.rotina << ": the whole selection";
  }
}

// Morvilo: its number three times on an invoice's last page, twice on the others.
TEST_F(Continuos, MorviloPrintsItsNumberThriceOnTheLastPage) {
  Nota(401, 1, 4321, 26);
  Seleciona({401});
  Imprime("ImprimeNotaAvulsaVessaroMorvilo");
  ASSERT_EQ(Trabalho().paginas.size(), 2u);
  for (int pagina : {1, 2}) {
    EXPECT_TRUE(Contem(Linha(pagina, 3), "004321"));
    EXPECT_TRUE(Contem(Linha(pagina, 83), "004321"));
    EXPECT_EQ(Contem(Linha(pagina, 69), "004321"), pagina == 2);
  }
}

// Morvilo's production statement names the plant by its company; Talpeda's
// follows the firm's rule (no fixed name for company 9); company 15 and a
// company without SIF print none.
TEST_F(Continuos, TheProductionStatementNamesThePlantByItsCompany) {
  const struct {
    const char* rotina;
    int empresa;
    const char* declaracao;  // "" for none
  } casos[] = {
      {"ImprimeNotaAvulsaVessaroMorvilo", 2, "MERCADORIA PRODUZIDA POR FRIGORIFICO BRISQUETA S/A SIF 2222"},
      {"ImprimeNotaAvulsaVessaroMorvilo", 6, "MERCADORIA PRODUZIDA POR IND. COM. ALIM. SELVANTE LTDA SIF 6666"},
      {"ImprimeNotaAvulsaVessaroMorvilo", 9, "MERCADORIA PRODUZIDA POR TOVIRA. IND. COM. ALIM. LTDA. SIF 9999"},
      {"ImprimeNotaAvulsaVessaroMorvilo", 1, "MERCADORIA PRODUZIDA POR FRIGORIFICO TALVO LTDA SIF 1234"},
      {"ImprimeNotaAvulsaVessaroMorvilo", 15, ""},
      {"ImprimeNotaAvulsaVessaroMorvilo", 7, ""},
      {"ImprimeNotaAvulsaVessaroTalpeda", 9, "MERCADORIA PRODUZIDA POR FRIGORIFICO NOVE SIF 9999"},
  };
  int chave = 450;
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.rotina) + " " + std::to_string(c.empresa));
    captura.reset();
    captura = std::make_unique<print::Captura>();
    ++chave;
    Nota(chave, c.empresa, 4000 + chave, 1);
    Seleciona({chave});
    Imprime(c.rotina);
    const std::string paginas = Paginas();
    if (*c.declaracao) EXPECT_NE(paginas.find(c.declaracao), std::string::npos) << paginas;
    else EXPECT_EQ(paginas.find("MERCADORIA PRODUZIDA"), std::string::npos) << paginas;
  }
}

}  // namespace
}  // namespace nota_avulsa_teste
