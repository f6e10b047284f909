// The Talpeda and Morvilo continuous return forms: companies 4 and 5 handed
// to the Selbra and Dunqui forms, a company that cannot be read stopping the
// run after its warning, the item area of 24 (Talpeda) or 25 (Morvilo) lines
// over as many pages as it takes, the last row moving with the observation
// lines, a text row taking a line for each of its lines, and the returned
// invoices listed down to line 77.
#include <gtest/gtest.h>

#include "foundation/LayoutsImpressao.h"
#include "platform/db/FormatFloat.h"
#include "platform/print/GoldenTest.h"
#include "platform/ui/Events.h"
#include "printing/U_ImpressaoNotaDevolucao.h"
#include "printing/U_ImpressaoNotaDevolucaoTalpedaMorvilo.h"
#include "printing/tests/NotaDevolucaoTeste.h"

namespace nota_devolucao_teste {
namespace {

constexpr const char* kTalpeda = "ImprimeNotaDevolucaoVessaroTalpeda";
constexpr const char* kMorvilo = "ImprimeNotaDevolucaoVessaroMorvilo";

class TalpedaMorvilo : public NotaDevolucaoTeste {
protected:
  void SetUp() override {
    NotaDevolucaoTeste::SetUp();
    RegistraLayoutsNotaDevolucaoTalpedaMorvilo();
  }
  void TearDown() override {
    RemoveLayoutImpressao(kTalpeda);
    RemoveLayoutImpressao(kMorvilo);
    NotaDevolucaoTeste::TearDown();
  }
  void NovaCaptura() {
    captura.reset();
    captura = std::make_unique<print::Captura>();
  }
  void ImprimeSo(const char* rotina, int devolucao) {
    NovaCaptura();
    Seleciona({devolucao});
    Imprime(rotina);
    ASSERT_EQ(captura->Trabalhos().size(), 1u);
  }
  size_t Paginas() { return captura->Trabalhos().at(0).paginas.size(); }
  std::string De(int pagina, int linha, size_t coluna) {
    const std::string t = Linha(0, pagina, linha);
    return t.size() >= coluna ? t.substr(coluna - 1) : std::string();
  }
  // A product without a code whose ICMS-group note has three lines: the item
  // query gives it as a text row, sorted by its description. The registry
  // insists on a code, so the test lifts that rule: on the server by dropping
  // the constraint, on the embedded file (which cannot) with a product table
  // of its own holding the fixture's two products again.
  void ProdutoDeTexto(const std::string& descricao) {
    try {
      Sql("ALTER TABLE TALVO_VEN.PRODUTO ALTER COLUMN CODIGO_PRODUTO DROP NOT NULL");
    } catch (const std::exception&) {
      Sql("DROP TABLE TALVO_VEN.PRODUTO");
      Sql("CREATE TABLE TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO NUMBER(10) PRIMARY KEY, CODIGO_PRODUTO VARCHAR2(20),"
          " DESCRICAO VARCHAR2(120), DESCRICAO_FATURAMENTO VARCHAR2(120), UNIDADE_MEDIDA VARCHAR2(6),"
          " ID_CLASSIFICACAO_FISCAL NUMBER(10), SEQUENCIAL_GRUPO_ICMS NUMBER(10))");
      Sql("INSERT INTO TALVO_VEN.PRODUTO VALUES (1, '1010', 'PICANHA', 'PICANHA BOVINA RESFRIADA', 'KG', 1, 1)");
      Sql("INSERT INTO TALVO_VEN.PRODUTO VALUES (2, '2020', 'FIGADO BOVINO CONGELADO', NULL, 'CX', 1, 1)");
    }
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA,"
        " SEQUENCIAL_GRUPO_ICMS) VALUES (3, NULL, :d, 'UN', 2)",
        {{"d", descricao}});
    Sql("INSERT INTO TALVO_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESCRICAO) VALUES (2, 'NOTAS')");
    Sql("INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO,"
        " CODIGO_REGIAO_UF, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS, OBSERVACAO) VALUES (2, 2, 1, 2, '040', 0, :o)",
        {{"o", "ISENCAO CONFORME ART. 8\r\nDO ANEXO I DO REGULAMENTO\r\nDO ICMS"}});
  }
  void ItemDeTexto(int devolucao) {
    Sql("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA,"
        " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (:i, :r, 3, 1, 0, 99)",
        {{"i", 900000 + devolucao}, {"r", 3000 + devolucao}});
  }
};

TEST_F(TalpedaMorvilo, OneGoldenPageGridPerForm) {
  const struct {
    const char* rotina;
    int itens;
    const char* arquivo;
  } casos[] = {{kTalpeda, 25, "nota-devolucao-talpeda.txt"}, {kMorvilo, 26, "nota-devolucao-morvilo.txt"}};
  Devolucao(40, 1, 5040, 0);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.rotina);
    Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G' WHERE ID_DEVOLUCAO_CLIENTE IN (1, 2, 40)");
    Sql("DELETE FROM TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM WHERE ID_DEVOLUCAO_CLIENTE_NOTA = 3040");
    for (int i = 1; i <= c.itens; ++i)
      Sql("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA,"
          " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (:i, 3040, 2, 1, 2, 10)",
          {{"i", 104000 + i}});
    NovaCaptura();
    Seleciona({1, 2, 40});
    Imprime(c.rotina);
    ASSERT_EQ(captura->Trabalhos().size(), 1u);
    const print::Trabalho& t = captura->Trabalhos()[0];
    EXPECT_EQ(t.geometria.linhas, 88);
    EXPECT_EQ(t.geometria.colunas, 165);
    EXPECT_EQ(t.geometria.lpp, print::TamanhoLPP::Oito);
    EXPECT_EQ(t.paginas.size(), 4u) << "one page each for 1 and 2, two for the long one";
    EXPECT_EQ(captura->ChamadasSetup(), 1) << "Setup after Abrir, no print dialog";
    EXPECT_TRUE(print::CoincideComGolden(NotaDevolucaoTeste::Paginas(), std::string("printing/tests/fixtures/") + c.arquivo));
    EXPECT_FALSE(session_->InTransaction());
  }
}

// Where a page fills: 24 lines on Talpeda (28 to 51), 25 on Morvilo (27 to
// 51), a later page's "DE TRANSPORTE" line included; the transport line on
// 52, the carried total of the rows before the break.
TEST_F(TalpedaMorvilo, ThePageFillsAtItsLineLimitAndCarriesTheTotal) {
  const struct {
    const char* rotina;
    int itens;
    size_t paginas;
    int primeira;  // the first item line
  } casos[] = {{kTalpeda, 24, 1, 28}, {kTalpeda, 25, 2, 28}, {kTalpeda, 48, 3, 28},
               {kMorvilo, 25, 1, 27}, {kMorvilo, 26, 2, 27}, {kMorvilo, 50, 3, 27}};
  int id = 40;
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.rotina) + " " + std::to_string(c.itens));
    Devolucao(id, 1, 5000 + id, c.itens);
    ImprimeSo(c.rotina, id);
    ASSERT_EQ(Paginas(), c.paginas);
    const int limite = 52 - c.primeira;
    EXPECT_NE(Linha(0, 1, 51).find("FIGADO"), std::string::npos) << "the area ends on line 51";
    for (size_t p = 1; p < c.paginas; ++p) {
      const int pagina = static_cast<int>(p);
      const int ate = limite + (pagina - 1) * (limite - 1);  // rows placed up to this page's end
      const std::string transporte = "A TRANSPORTAR....           " + db::FormatFloat("#,##0.00", ate * 10.0);
      EXPECT_EQ(De(pagina, 52, 10).substr(0, transporte.size() + 1), transporte + (c.rotina == kMorvilo ? " " : ""));
      EXPECT_EQ(De(pagina + 1, c.primeira, 10), "DE TRANSPORTE....           " + db::FormatFloat("#,##0.00", ate * 10.0));
      EXPECT_NE(Linha(0, pagina + 1, c.primeira + 1).find("FIGADO"), std::string::npos) << "the next row under it";
    }
    const int ultima = c.paginas == 1 ? c.primeira + c.itens - 1
                                      : c.primeira + (c.itens - limite - 1) % (limite - 1) + 1;
    EXPECT_NE(Linha(0, static_cast<int>(c.paginas), ultima).find("FIGADO"), std::string::npos) << ultima;
    EXPECT_EQ(De(static_cast<int>(c.paginas), ultima + 1, 1).substr(0, 15).find_first_not_of(' '), std::string::npos);
    ++id;
  }
}

TEST_F(TalpedaMorvilo, AContinuedPageHasTheHeaderAndAsterisksAndTheLastOneTheValues) {
  Devolucao(40, 1, 5040, 25);
  ImprimeSo(kTalpeda, 40);
  ASSERT_EQ(Paginas(), 2u);
  for (int p : {1, 2}) {
    EXPECT_EQ(De(p, 1, 147), "005040") << "the number at the top of every page";
    EXPECT_EQ(De(p, 81, 147), "005040") << "and at its foot";
    EXPECT_EQ(De(p, 13, 3).substr(0, 26), "100 - ACOUGUE CENTRAL LTDA");
  }
  for (const auto& [linha, coluna] : std::vector<std::pair<int, size_t>>{
           {53, 18}, {53, 145}, {56, 19}, {56, 145}, {60, 98}, {60, 133}, {62, 80}, {62, 133}, {65, 5}, {65, 145}})
    EXPECT_EQ(De(1, linha, coluna).substr(0, 8), "********") << linha << "," << coluna;
  EXPECT_EQ(De(1, 60, 92).substr(0, 2), "* ");
  EXPECT_EQ(De(1, 62, 119).substr(0, 3), "** ");
  EXPECT_EQ(De(2, 53, 145), "250,00") << "the values on the last page";
  EXPECT_EQ(De(2, 56, 145), "250,00");

  // Morvilo's transport line stands on its tax-box line: the boxes under its text keep the text.
  Devolucao(41, 1, 5041, 26);
  ImprimeSo(kMorvilo, 41);
  EXPECT_EQ(De(1, 52, 10).substr(0, 34), "A TRANSPORTAR....           250,00");
  EXPECT_EQ(De(1, 52, 85).substr(0, 8), "********");
  EXPECT_EQ(De(1, 52, 145), "********");
  EXPECT_EQ(De(1, 54, 19).substr(0, 8), "********");
  EXPECT_EQ(De(1, 62, 11).substr(0, 6), "***** ");
  EXPECT_EQ(De(2, 69, 108), "005041") << "Morvilo prints its number at the foot once more";
  EXPECT_EQ(De(2, 83, 147), "005041");
}

// The observation follows the last row without an empty line; when the two
// do not fit on the page the last row moves to the next page with it.
TEST_F(TalpedaMorvilo, TheLastRowMovesWithTheObservationLines) {
  const struct {
    int comprimento;  // characters of the observation
    size_t paginas;
    int linhasObservacao;
  } casos[] = {{0, 1, 0}, {141, 1, 1}, {142, 1, 2}, {564, 1, 4}, {565, 2, 5}};
  int id = 40;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.comprimento);
    Devolucao(id, 1, 5000 + id, 20);
    std::string obs;
    for (int k = 0; k < c.comprimento; ++k) obs += static_cast<char>('A' + k % 26);
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET OBSERVACOES = :o WHERE SEQUENCIAL_NOTA_ENTRADA = :k",
        {{"o", obs.empty() ? db::Value() : db::Value(obs)}, {"k", 2000 + id}});
    ImprimeSo(kTalpeda, id);
    ASSERT_EQ(Paginas(), c.paginas);
    // Row 20 and the observation lines under it.
    const int pagina = static_cast<int>(c.paginas);
    const int linha20 = c.paginas == 1 ? 47 : 29;
    EXPECT_NE(Linha(0, pagina, linha20).find("FIGADO"), std::string::npos);
    for (int k = 0; k < c.linhasObservacao; ++k)
      EXPECT_EQ(De(pagina, linha20 + 1 + k, 10), obs.substr(static_cast<size_t>(141 * k), 141)) << k;
    EXPECT_EQ(Linha(0, pagina, linha20 + 1 + c.linhasObservacao), "");
    if (c.paginas == 2) {
      EXPECT_EQ(De(1, 47, 10), "A TRANSPORTAR....           190,00") << "where row 20 would have stood";
      EXPECT_EQ(De(2, 28, 10), "DE TRANSPORTE....           190,00");
      EXPECT_EQ(Linha(0, 1, 48), "");
    }
    ++id;
  }
}

// A text row takes a line for each of its lines, each of which may change the page.
TEST_F(TalpedaMorvilo, ATextRowOfThreeLinesTakesThreeLines) {
  ProdutoDeTexto("OBSERVACAO FISCAL");  // between FIGADO and PICANHA
  Devolucao(40, 1, 5040, 21);
  ItemDeTexto(40);
  ImprimeSo(kTalpeda, 40);
  ASSERT_EQ(Paginas(), 1u) << "21 rows and three text lines fill the 24 lines";
  EXPECT_NE(Linha(0, 1, 48).find("FIGADO"), std::string::npos) << "row 21";
  EXPECT_EQ(De(1, 49, 8), "ISENCAO CONFORME ART. 8");
  EXPECT_EQ(De(1, 50, 8), "DO ANEXO I DO REGULAMENTO");
  EXPECT_EQ(De(1, 51, 8), "DO ICMS");

  // Two rows more: the text's later lines change the page, the last row follows them.
  Devolucao(41, 1, 5041, 23);
  ItemDeTexto(41);
  Sql("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA,"
      " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (910041, 3041, 1, 1, 3, 5)");
  ImprimeSo(kTalpeda, 41);
  ASSERT_EQ(Paginas(), 2u);
  EXPECT_EQ(De(1, 51, 8), "ISENCAO CONFORME ART. 8") << "its first line on the page's last line";
  EXPECT_EQ(De(1, 52, 10), "A TRANSPORTAR....           230,00");
  EXPECT_EQ(De(2, 28, 10), "DE TRANSPORTE....           230,00");
  EXPECT_EQ(De(2, 29, 8), "DO ANEXO I DO REGULAMENTO");
  EXPECT_EQ(De(2, 30, 8), "DO ICMS");
  EXPECT_NE(Linha(0, 2, 31).find("PICANHA"), std::string::npos) << "the last row under the text";
}

TEST_F(TalpedaMorvilo, RowsInDescriptionOrderDiscountsAmongThemAndTheReferencedInvoices) {
  ImprimeSo(kTalpeda, 1);
  EXPECT_EQ(De(1, 28, 10).substr(0, 33), "DESCONTO CONCEDIDO.......:  2.50%");
  EXPECT_EQ(De(1, 28, 135), "     13,50");
  EXPECT_EQ(De(1, 29, 10), "DESCONTO PROMOCIONAL.....:  0.00%") << "worth nothing: no value";
  EXPECT_NE(De(1, 30, 10).find("FIGADO BOVINO CONGELADO"), std::string::npos);
  EXPECT_NE(De(1, 31, 10).find("PICANHA BOVINA RESFRIADA"), std::string::npos);
  EXPECT_EQ(De(1, 31, 1).substr(0, 7), "   1010");
  EXPECT_EQ(De(1, 31, 53).substr(0, 8), "     002");
  EXPECT_EQ(De(1, 31, 79).substr(0, 10), "    20,000");
  EXPECT_EQ(De(1, 31, 110).substr(0, 10), "    500,00");
  // The observation's lines joined into one, under the last row.
  EXPECT_EQ(De(1, 32, 10), "MERCADORIA DEVOLVIDA POR AVARIA NO TRANSPORTE. CONFERIDA NA DOCA 2.");
  EXPECT_EQ(De(1, 60, 133), "55666777000188") << "the carrier's number as stored";
  EXPECT_EQ(De(1, 65, 117).substr(0, 9), "   26,500");

  // Ten returned invoices: Talpeda lists nine (69 to 77), Morvilo all ten from 65.
  for (int i = 7; i <= 9; ++i) {
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, CODIGO_CLIENTE,"
        " SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO) VALUES (:k, 1, :n, 'I', 100, 1, TO_DATE('02/03/2026', 'DD/MM/YYYY'))",
        {{"k", 1700 + i}, {"n", 7700 + i}});
    Sql("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, ID_DEVOLUCAO_CLIENTE,"
        " SEQUENCIAL_NOTA_SAIDA) VALUES (:r, 7, :k)",
        {{"r", 3700 + i}, {"k", 1700 + i}});
  }
  ImprimeSo(kTalpeda, 7);
  EXPECT_EQ(De(1, 68, 3), "ENTRADA DEVOLUCAO REFERENTE A:");
  EXPECT_EQ(De(1, 69, 3), "NOTA FISCAL Nro. 7007 EMITIDA EM: 02/03/2026");
  EXPECT_EQ(De(1, 77, 3), "NOTA FISCAL Nro. 7708 EMITIDA EM: 02/03/2026") << "nine of the ten";
  EXPECT_EQ(De(1, 78, 3), "");
  ImprimeSo(kMorvilo, 7);
  EXPECT_EQ(De(1, 64, 3), "ENTRADA DEVOLUCAO REFERENTE A:");
  EXPECT_EQ(De(1, 74, 3), "NOTA FISCAL Nro. 7709 EMITIDA EM: 02/03/2026") << "all ten";
  EXPECT_EQ(De(1, 75, 3), "");
}

// The current return's company picks the form: 4 Selbra, 5 Dunqui (then a
// silent abort), any other the plant's own, for the whole selection.
TEST_F(TalpedaMorvilo, CompaniesFourAndFiveGoToTheSelbraAndDunquiForms) {
  const struct {
    const char* rotina;
    int atual;
    bool irma;
  } casos[] = {{kTalpeda, 4, true}, {kTalpeda, 5, true}, {kTalpeda, 6, false}, {kTalpeda, 0, false},
               {kMorvilo, 4, true}, {kMorvilo, 5, true}, {kMorvilo, 2, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.rotina) + " " + std::to_string(c.atual));
    NovaCaptura();
    Seleciona({c.atual ? c.atual : 6, 1});
    if (c.atual == 0) tela->Q_Devolucao.Close();
    if (c.irma)
      EXPECT_THROW(Imprime(c.rotina), ui::EAbort);
    else
      EXPECT_NO_THROW(Imprime(c.rotina));
    ASSERT_EQ(captura->Trabalhos().size(), 1u);
    const print::Trabalho& t = captura->Trabalhos()[0];
    EXPECT_EQ(t.paginas.size(), 2u) << "both returns, whatever their company";
    EXPECT_EQ(t.geometria.linhas == 88 && t.geometria.colunas == 165, !c.irma);
  }
}

// Without the company the form is not known: the warning, and nothing prints.
TEST_F(TalpedaMorvilo, ACompanyThatCannotBeReadStopsTheRunAfterItsWarning) {
  Seleciona({4});
  Sql("DROP TABLE TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA");
  for (const char* rotina : {kTalpeda, kMorvilo}) {
    SCOPED_TRACE(rotina);
    messages->ExpectBox("Nota Fiscal não encontrada para impressão.", ".:: Advertência ::.");
    EXPECT_NO_THROW(Imprime(rotina));
    messages->VerifyDone();
    EXPECT_TRUE(captura->Trabalhos().empty());
    EXPECT_EQ(captura->ChamadasSetup(), 0);
    EXPECT_EQ(Situacao(4), "G");
  }
}

TEST_F(TalpedaMorvilo, PrintedReturnsAreWrittenBackOnceAndReprintsAreNot) {
  Seleciona({1, 3});
  Imprime(kMorvilo);
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(Situacao(1), "I");
  EXPECT_EQ(NumeroImpresso(1).AsFloat(), 5001);
  EXPECT_EQ(Sequencia(1), 5001) << "the reprint of 5003 does not move the sequence";
  EXPECT_EQ(De(2, 3, 147), "005003") << "printed before: its stored number";
}

}  // namespace
}  // namespace nota_devolucao_teste
