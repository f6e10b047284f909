// The Calvestra stand-alone form.
#include <gtest/gtest.h>

#include "foundation/LayoutsImpressao.h"
#include "platform/print/GoldenTest.h"
#include "printing/U_ImpressaoNotaAvulsaCalvestra.h"
#include "printing/tests/NotaAvulsaTeste.h"

namespace nota_avulsa_teste {
namespace {

// Tests the form from stored rows to printed text: a test adjusts rows through SQL, selects
// invoices by key, prints, then reads the captured job or the database back. The fixture registers
// the form on top of the shared setup and adds readers that count pages, lines and columns from 1
// and look only at the first captured job. A test that prints more than once therefore needs a new
// capture between the runs, or it would read the earlier job again.
constexpr const char* kCalvestra = "ImprimeNotaAvulsaCalvestra";

class Calvestra : public NotaAvulsaTeste {
protected:
  void SetUp() override {
    NotaAvulsaTeste::SetUp();
    RegistraLayoutNotaAvulsaCalvestra();
    // The form prints the client's own address.
    Sql("UPDATE TALVO_FIN.CLIENTE SET ENDERECO = 'RUA DAS FLORES', NUMERO = '120', BAIRRO = 'CENTRO',"
        " CIDADE = 'SAO PAULO', CEP = '01001000', INSCRICAO_ESTADUAL = '110042490114' WHERE CODIGO_CLIENTE = 100");
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp, while the base fixture is still up.
    RemoveLayoutImpressao(kCalvestra);
    NotaAvulsaTeste::TearDown();
  }
  std::string Linha(int pagina, int linha) {
    // Both at() calls throw when the job or the page does not exist, so a missing page fails the
    // test instead of reading outside a vector.
    return captura->Trabalhos().at(0).paginas.at(static_cast<size_t>(pagina - 1)).Texto(linha);
  }
  std::string Em(int pagina, int linha, int coluna, size_t n) {
    const std::string l = Linha(pagina, linha);
    // A line that ends before the column gives an empty string, since substr throws when it starts
    // past the end. For column 10, a line of 9 characters gives nothing and a line of 10 gives its
    // last character.
    return l.size() < static_cast<size_t>(coluna) ? std::string() : l.substr(static_cast<size_t>(coluna - 1), n);
  }
  size_t PaginasDoTrabalho() { return captura->Trabalhos().at(0).paginas.size(); }
  void NovaCaptura() {
    // The old capture must be gone before the new one is built. A plain assignment would construct
    // the new one first and destroy the old one afterwards, and that end would undo the new hook.
    captura.reset();
    captura = std::make_unique<print::Captura>();
  }
  // Gives the page and line of each line that holds the text, by page and then by line. A line
  // counts once even if the text stands on it twice.
  std::vector<std::pair<int, int>> Onde(const std::string& texto) {
    std::vector<std::pair<int, int>> out;
    for (int p = 1; p <= static_cast<int>(PaginasDoTrabalho()); ++p)
      for (int l = 1; l <= 66; ++l)
        if (Linha(p, l).find(texto) != std::string::npos) out.emplace_back(p, l);
    return out;
  }
  std::string Serie(int chave) {
    const db::Value v =
        session_->QueryValue("SELECT SERIE FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k", {{"k", chave}});
    // A NULL series reads as an empty string.
    return v.IsNull() ? std::string() : v.AsString();
  }
};

TEST_F(Calvestra, PrintsItsGrid) {
  // Two invoices still go out as a single job.
  Seleciona({201, 202});
  Imprime(kCalvestra);
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(captura->Trabalhos()[0].geometria.linhas, 66);
  EXPECT_EQ(captura->Trabalhos()[0].geometria.colunas, 140);
  EXPECT_EQ(captura->ChamadasSetup(), 0);
  EXPECT_TRUE(print::CoincideComGolden(Paginas(), "printing/tests/fixtures/nota-avulsa-calvestra.txt"));
}

// A job without a page is dropped.
TEST_F(Calvestra, AnEmptySelectionPrintsNothing) {
  Seleciona({});
  Imprime(kCalvestra);
  EXPECT_TRUE(captura->Trabalhos().empty());
}

// The note of the client's state after the products: a blank line, then
// 55 characters and the next 100 in compressed print.
TEST_F(Calvestra, ALongIcmsNoteTakesTwoCompressedLinesUnderABlankOne) {
  // 158 characters: the N fill the first line, the M the second, and XYZ is the rest that must not
  // appear anywhere.
  const std::string nota = std::string(55, 'N') + std::string(100, 'M') + "XYZ";
  Sql("UPDATE TALVO_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = :o", {{"o", nota}});
  Seleciona({201});
  Imprime(kCalvestra);
  // Item 1's name of 120 characters on lines 21 to 23, item 2 on 24.
  EXPECT_EQ(Em(1, 21, 10, 10), "PICANHA BO");
  EXPECT_EQ(Em(1, 24, 10, 13), "FIGADO BOVINO");
  EXPECT_EQ(Linha(1, 25), "");
  // substr(6) runs from column 7 to the end of the line, so the comparison also proves that
  // nothing follows the 55 characters.
  EXPECT_EQ(Linha(1, 26).substr(6), std::string(55, 'N'));
  EXPECT_EQ(Linha(1, 27).substr(6), std::string(100, 'M'));
  EXPECT_TRUE(Onde("XYZ").empty());
  // A short note on one line.
  NovaCaptura();
  Sql("UPDATE TALVO_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'ICMS DIFERIDO'");
  // The selection made above still holds; only the capture and the note are new.
  Imprime(kCalvestra);
  EXPECT_EQ(Linha(1, 25), "");
  EXPECT_EQ(Linha(1, 26).substr(6), "ICMS DIFERIDO");
  EXPECT_EQ(Linha(1, 27), "");
}

// The stored number in both modes (its last six digits); the form control
// also sets the series "U". Every printed invoice is marked, printed before or not.
TEST_F(Calvestra, TheStoredNumberPrintsAndTheInvoiceIsMarked) {
  const struct {
    int controle;
    const char* situacao;
    const char* serie;
  } casos[] = {{0, "G", "1"}, {1, "G", "U"}, {0, "I", "1"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << "control " << c.controle << ", situation " << c.situacao);
    NovaCaptura();
    Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = :c", {{"c", c.controle}});
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET NOTA_SAIDA = 1234567, SITUACAO = :s, SERIE = '1'"
        " WHERE SEQUENCIAL_NOTA_SAIDA = 201",
        {{"s", c.situacao}});
    Seleciona({201});
    Imprime(kCalvestra);
    // 1234567 loses its leading 1, at the head and at the foot alike.
    EXPECT_EQ(Linha(1, 3).substr(123), "234567");
    EXPECT_EQ(Linha(1, 63).substr(123), "234567");
    EXPECT_EQ(Situacao(201), "I");
    EXPECT_EQ(Serie(201), c.serie);
    EXPECT_FALSE(session_->InTransaction());
  }
}

// March before April before May, whatever their text says; two a line.
TEST_F(Calvestra, TitlesInDueDateOrderTwoToALine) {
  // This title has the highest key but the earliest due date. Sorted as text, 11/05/2026 would
  // come before 13/04/2026 and 20/03/2026, exactly the reverse of the order expected here.
  Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR,"
      " DATA_VENCIMENTO, SEQUENCIAL_ESPECIE_TITULO) VALUES (3, 1, '123-3', 50, TO_DATE('20/03/2026', 'DD/MM/YYYY'), 1)");
  Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,"
      " SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (3, 3, 201)");
  Seleciona({201});
  Imprime(kCalvestra);
  EXPECT_EQ(Em(1, 17, 2, 5), "123-3");
  EXPECT_EQ(Em(1, 17, 24, 10), "20/03/2026");
  // The value is right-aligned in 21 columns: 16 blanks and the five characters of 50,00.
  EXPECT_EQ(Em(1, 17, 44, 21), std::string(16, ' ') + "50,00");
  EXPECT_EQ(Em(1, 17, 70, 5), "123-1");
  EXPECT_EQ(Em(1, 17, 89, 10), "13/04/2026");
  EXPECT_EQ(Em(1, 18, 2, 5), "123-2");
  EXPECT_EQ(Em(1, 18, 24, 10), "11/05/2026");
}

// 14 lines on the first page, 13 after the carry line on the next ones.
TEST_F(Calvestra, ItemLinesContinueWithTheCarriedTotal) {
  // The counts sit on the page limits: 14 just fit, 15 spill over, and 28 is one more than the 14
  // + 13 = 27 that two pages hold.
  const struct {
    int itens;
    size_t paginas;
  } casos[] = {{14, 1}, {15, 2}, {28, 3}};
  int chave = 300;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.itens);
    NovaCaptura();
    ++chave;
    Nota(chave, 1, 5000 + chave, c.itens);
    Seleciona({chave});
    Imprime(kCalvestra);
    ASSERT_EQ(PaginasDoTrabalho(), c.paginas);
    EXPECT_EQ(Onde("PRODUTO 14").at(0), std::make_pair(1, 34));
    const auto transportar = Onde("A TRANSPORTAR");
    const auto deTransporte = Onde("DE TRANSPORTE");
    // Asserted and not merely expected, because the loop below indexes both vectors without a
    // bounds check.
    ASSERT_EQ(transportar.size(), c.paginas - 1);
    ASSERT_EQ(deTransporte.size(), c.paginas - 1);
    const std::string numero = std::to_string(5000 + chave);
    for (int p = 1; p < static_cast<int>(c.paginas); ++p) {
      EXPECT_EQ(transportar[static_cast<size_t>(p - 1)], std::make_pair(p, p == 1 ? 35 : 34));
      EXPECT_EQ(deTransporte[static_cast<size_t>(p - 1)], std::make_pair(p + 1, 20));
      EXPECT_EQ(Em(p, 42, 14, 6), "******");
      EXPECT_EQ(Linha(p, 63).substr(123), numero) << "the number at every foot";
      EXPECT_EQ(Linha(p + 1, 3).substr(123), numero);
    }
    if (c.paginas > 1) {
      // Each item is worth 10,00, so 14 of them carry 140,00.
      EXPECT_EQ(Linha(1, 35).substr(27), "A TRANSPORTAR....    140,00");
      EXPECT_EQ(Linha(2, 20).substr(9), "DE TRANSPORTE .....  140,00");
      EXPECT_EQ(Onde("PRODUTO 15").at(0), std::make_pair(2, 21));
    }
    if (c.paginas > 2) {
      // The carried total accumulates over the pages: 140,00 brought in plus 13 items of 10,00.
      EXPECT_EQ(Linha(2, 34).substr(27), "A TRANSPORTAR....    270,00");
      EXPECT_EQ(Onde("PRODUTO 28").at(0), std::make_pair(3, 21));
    }
    // The asterisks belong to pages that continue; the last page must not have them.
    EXPECT_NE(Em(static_cast<int>(c.paginas), 42, 14, 6), "******");
  }
}

}  // namespace
}  // namespace nota_avulsa_teste
