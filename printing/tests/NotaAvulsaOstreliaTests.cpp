// Ostrelia's stand-alone form: the dialogs, the continued pages with the
// footer on each, the body note among the item lines, the "KG" lines, the
// carrier's document and the blocks under the totals.
#include <gtest/gtest.h>

#include "foundation/LayoutsImpressao.h"
#include "platform/print/GoldenTest.h"
#include "platform/ui/Dialogs.h"
#include "printing/TelaNotaAvulsa.h"
#include "printing/U_ImpressaoNotaAvulsaOstrelia.h"
#include "printing/tests/NotaAvulsaTeste.h"

namespace nota_avulsa_teste {
namespace {

constexpr const char* kOstrelia = "ImprimeNotaAvulsaOstrelia";

class NotaAvulsaOstrelia : public NotaAvulsaTeste {
protected:
  void SetUp() override {
    NotaAvulsaTeste::SetUp();
    RegistraLayoutsNotaAvulsaOstrelia();
    anterior_ = ui::DefineExecucaoDialogo([this](ui::CommonDialog& d) {
      ++dialogos;
      EXPECT_EQ(d.Name(), "PrintDialog1");
      return confirma;
    });
    tela = ui::Form::Create<TF_Nota_Avulsa>(app.get(), &module_.Database1);
  }
  void TearDown() override {
    ui::Free(tela);
    ui::DefineExecucaoDialogo(anterior_);
    RemoveLayoutImpressao(kOstrelia);
    NotaAvulsaTeste::TearDown();
  }
  void ImprimeDaTela(const std::vector<int>& chaves) {
    NovaCaptura();
    Seleciona(chaves);
    ImprimeLayout(kOstrelia, TipoImpressao::NotaAvulsa, static_cast<ui::Component*>(tela), &impressora);
  }
  void NovaCaptura() {
    captura.reset();
    captura = std::make_unique<print::Captura>();
  }
  size_t Paginas() { return captura->Trabalhos().at(0).paginas.size(); }
  std::string Linha(int p, int l) {
    return captura->Trabalhos().at(0).paginas.at(static_cast<size_t>(p - 1)).Texto(l);
  }
  // The text from a column on (1-based), "" when the line is shorter.
  std::string Desde(int p, int l, int coluna) {
    const std::string t = Linha(p, l);
    return t.size() < static_cast<size_t>(coluna) ? std::string() : t.substr(static_cast<size_t>(coluna - 1));
  }
  std::string Trecho(int p, int l, int coluna, size_t n) { return Desde(p, l, coluna).substr(0, n); }

  TF_Nota_Avulsa* tela = nullptr;
  bool confirma = true;
  int dialogos = 0;
  ui::ExecucaoDialogo anterior_;
};

bool Contem(const std::string& linha, const std::string& texto) { return linha.find(texto) != std::string::npos; }

TEST_F(NotaAvulsaOstrelia, PrintsItsGrid) {
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I'");  // a reprint: every run prints the same
  ImprimeDaTela({201, 202, 203});
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  const auto& g = captura->Trabalhos()[0].geometria;
  EXPECT_EQ(g.linhas, 66);
  EXPECT_EQ(g.colunas, 160);
  EXPECT_EQ(Paginas(), 3u);
  EXPECT_TRUE(print::CoincideComGolden(NotaAvulsaTeste::Paginas(), "printing/tests/fixtures/nota-avulsa-ostrelia.txt"));
}

// The screen's print dialog first, then the printer's set-up; a cancelled
// dialog prints and writes nothing. Printed, the invoice is written back
// with its stored number; a reprint writes nothing.
TEST_F(NotaAvulsaOstrelia, DialogsFirstThenTheStoredNumberIsWrittenBack) {
  confirma = false;
  ImprimeDaTela({201});
  EXPECT_EQ(dialogos, 1);
  EXPECT_TRUE(captura->Trabalhos().empty());
  EXPECT_EQ(captura->ChamadasSetup(), 0);
  EXPECT_EQ(Situacao(201), "G");

  confirma = true;
  ImprimeDaTela({201});
  EXPECT_EQ(captura->ChamadasSetup(), 1);
  EXPECT_EQ(Trecho(1, 3, 144, 6), "000987");
  EXPECT_EQ(Trecho(1, 63, 144, 6), "000987");
  EXPECT_EQ(Situacao(201), "I");
  EXPECT_EQ(Sequencia(1), 987);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"987-1", "987-2"}));

  Sql("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 2000 WHERE CODIGO_EMPRESA = 1");
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = 'X-1'");
  ImprimeDaTela({201});
  EXPECT_EQ(Sequencia(1), 2000);
  EXPECT_EQ(Titulos().at(0), "X-1");
}

// 17 lines on the first page, 16 under "DE TRANSPORTE" on a later one; the
// footer on every page, the totals only on the last.
TEST_F(NotaAvulsaOstrelia, ItemLinesContinueWithTheFooterOnEveryPage) {
  Nota(301, 1, 100, 17);
  Nota(302, 1, 101, 18);
  Nota(303, 1, 102, 34);
  const struct {
    int chave;
    size_t paginas;
  } casos[] = {{301, 1}, {302, 2}, {303, 3}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.chave);
    ImprimeDaTela({c.chave});
    ASSERT_EQ(Paginas(), c.paginas);
    for (size_t p = 1; p <= c.paginas; ++p) {
      const int pg = static_cast<int>(p);
      const bool ultima = p == c.paginas;
      EXPECT_TRUE(Contem(Linha(pg, 63), "Valor Total: ")) << "page " << p;
      EXPECT_EQ(Contem(Linha(pg, 36), "A TRANSPORTAR....    "), !ultima) << "page " << p;
      EXPECT_EQ(Contem(Linha(pg, 42), "******"), !ultima) << "page " << p;
      if (!ultima) {
        EXPECT_TRUE(Contem(Linha(pg, 35), "PRODUTO ")) << "a full item area, page " << p;
      }
    }
  }
  ImprimeDaTela({302});
  EXPECT_TRUE(Contem(Linha(1, 19), "PRODUTO 1 "));
  EXPECT_EQ(Desde(1, 36, 28), "A TRANSPORTAR....    170,00");
  EXPECT_EQ(Desde(2, 19, 10), "DE TRANSPORTE .....  170,00");
  EXPECT_TRUE(Contem(Linha(2, 20), "PRODUTO 18"));
  EXPECT_EQ(Trecho(2, 42, 138, 6), "180,00") << "the real totals on the last page";
  ImprimeDaTela({303});
  EXPECT_TRUE(Contem(Linha(2, 35), "PRODUTO 33"));
  EXPECT_EQ(Desde(3, 19, 10), "DE TRANSPORTE .....  330,00");
  EXPECT_TRUE(Contem(Linha(3, 20), "PRODUTO 34"));

  // Nothing carried: no opening line on the next page.
  Sql("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET VALOR_TOTAL = 0 WHERE SEQUENCIAL_NOTA_SAIDA = 302");
  ImprimeDaTela({302});
  EXPECT_EQ(Desde(1, 36, 28), "A TRANSPORTAR....    0,00");
  EXPECT_FALSE(Contem(Linha(2, 19), "TRANSPORTE"));
  EXPECT_TRUE(Contem(Linha(2, 20), "PRODUTO 18"));
}

// The body note under the last item line: pieces of 130, each line of a
// piece on its own line, line feeds dropped; its lines count on the page.
TEST_F(NotaAvulsaOstrelia, BodyNoteLineByLineAmongTheItemLines) {
  const std::string longa(200, 'B');
  const struct {
    const char* caso;
    int itens;
    std::string nota;
    std::vector<std::pair<int, std::string>> linhas;  // page 1 lines from column 1
    size_t paginas;
  } casos[] = {
      {"breaks", 2, "ENTREGAR NA DOCA 3.\r\nCONFERIR TEMPERATURA.\r\nLIGAR ANTES",
       {{21, "ENTREGAR NA DOCA 3."}, {22, "CONFERIR TEMPERATURA."}, {23, "LIGAR ANTES"}, {24, ""}}, 1},
      {"two pieces", 2, longa, {{21, std::string(130, 'B')}, {22, std::string(70, 'B')}, {23, ""}}, 1},
      {"page full", 16, "UM\r\nDOIS", {{35, "UM"}}, 2},
  };
  int chave = 300;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    ++chave;
    Nota(chave, 1, chave - 200, c.itens);  // a number of its own: a printed number is kept once
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :o WHERE SEQUENCIAL_NOTA_SAIDA = :k",
        {{"o", c.nota}, {"k", chave}});
    ImprimeDaTela({chave});
    ASSERT_EQ(Paginas(), c.paginas);
    for (const auto& [l, texto] : c.linhas) EXPECT_EQ(Linha(1, l), texto) << l;
  }
  EXPECT_EQ(Linha(2, 20), "DOIS") << "the note's next line on the next page";
}

// A line in "KG" prints its quantity at 58 and its weight in the quantity
// column; another unit with quantity 0 leaves the column empty; a line
// without a product code still prints and counts.
TEST_F(NotaAvulsaOstrelia, KgLinesSwapQuantityAndWeight) {
  ImprimeDaTela({202});
  EXPECT_EQ(Trecho(1, 19, 58, 7), "    050");
  EXPECT_EQ(Trecho(1, 19, 91, 12), "      50,000");
  Sql("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET CODIGO_UNIDADE_MEDIDA = 'CX', QUANTIDADE = 0, CODIGO_PRODUTO = NULL"
      " WHERE SEQUENCIAL_NOTA_SAIDA = 202");
  ImprimeDaTela({202});
  EXPECT_EQ(Trecho(1, 19, 58, 7), "       ");
  EXPECT_EQ(Trecho(1, 19, 88, 13), "             ");
  EXPECT_EQ(Trecho(1, 19, 14, 18), "PICANHA EXPORTACAO");
  EXPECT_EQ(Trecho(1, 19, 126, 10), "    500,00");
}

TEST_F(NotaAvulsaOstrelia, CarrierDocumentByTheCarriersKind) {
  Sql("UPDATE TALVO_VEN.TRANSPORTADORA SET ID_ENTIDADE = 2 WHERE SEQUENCIAL_TRANSPORTADORA = 1");
  const struct {
    const char* tipo;
    const char* cgc;
    const char* impresso;
  } casos[] = {{"J", "55666777000188", "55.666.777/0001-88"},
               {"F", "12345678909", "123.456.789-09"},
               {"J", ".", "."},
               {"X", "55666777000188", "55666777000188"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.cgc);
    Sql("UPDATE TALVO_VEN.ENTIDADE SET TIPO_ENTIDADE = :t WHERE ID_ENTIDADE = 2", {{"t", c.tipo}});
    Sql("UPDATE TALVO_VEN.TRANSPORTADORA SET CGC = :c WHERE SEQUENCIAL_TRANSPORTADORA = 1", {{"c", c.cgc}});
    ImprimeDaTela({201});
    EXPECT_EQ(Desde(1, 47, 128), c.impresso);
  }
}

// The breakdown's heading and rows move the additional notes down; long
// notes take pieces of 79, the fifth only above line 59.
TEST_F(NotaAvulsaOstrelia, BreakdownAndAdditionalNotes) {
  const auto linha = [](int i) {
    return "INSERT INTO TALVO_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO,"
           " CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, OBSERVACOES)"
           " VALUES (" + std::to_string(i) + ", 201, 1, 1, '6101', " + std::to_string(100 * i) + ", 7, " + std::to_string(7 * i) +
           ", 'INTERESTADUAL')";
  };
  const std::string nota(400, 'A');
  const struct {
    const char* caso;
    int linhas;  // breakdown rows
    std::string adicionais;
    int primeira, ultima;  // of the additional notes
  } casos[] = {{"no rows", 0, "PEDIDO 4471", 54, 54},
               {"two rows", 2, "PEDIDO 4471", 57, 57},
               {"no rows, 400", 0, nota, 54, 58},
               {"one row, 400", 1, nota, 56, 59}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Sql("DELETE FROM TALVO_FIS.TRIBUTACAO_SAIDA");
    for (int i = 1; i <= c.linhas; ++i) Sql(linha(i));
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = :o WHERE SEQUENCIAL_NOTA_SAIDA = 201",
        {{"o", c.adicionais}});
    ImprimeDaTela({201});
    EXPECT_EQ(Contem(Linha(1, 54), "Nat. Op. Base Calculo ICMS"), c.linhas > 0);
    if (c.linhas > 0) {
      EXPECT_EQ(Trecho(1, 55, 2, 27), "   6101" + std::string(8, ' ') + "100,00 INTER");
    }
    for (int l = 54; l <= 60; ++l) {
      const bool nota = l >= c.primeira && l <= c.ultima;
      EXPECT_EQ(Trecho(1, l, 70, 5) == "AAAAA" || Contem(Linha(1, l), "PEDIDO 4471"), nota) << l;
    }
  }
  EXPECT_EQ(Linha(1, 56), std::string(79, 'A'));
  EXPECT_EQ(Trecho(1, 59, 30, 30), std::string(30, 'A')) << "under the classification pairs";
}

TEST_F(NotaAvulsaOstrelia, IcmsNotesAndClassificationPairs) {
  Sql("UPDATE TALVO_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = :o", {{"o", std::string(152, 'N') + std::string(48, 'M')}});
  ImprimeDaTela({201});
  EXPECT_EQ(Linha(1, 37), std::string(152, 'N'));
  EXPECT_EQ(Linha(1, 38), std::string(48, 'M'));
  EXPECT_EQ(Trecho(1, 59, 1, 27), "A-02013000       B-02062990");
}

}  // namespace
}  // namespace nota_avulsa_teste
