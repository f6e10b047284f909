// The Pastrilo return form: returns in entry-number order, pages of fifteen
// item lines (the carried total taking the first line of a later page), the
// product's note with its lots, the ICMS notes and the referred invoices as
// text rows, each return's own number (drawn under the sequence lock with
// the form control off), and the closing write-back that marks the return
// and stamps its lots once the job went out.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/LayoutsImpressao.h"
#include "platform/print/GoldenTest.h"
#include "printing/U_ImpressaoNotaDevolucaoPastrilo.h"
#include "printing/tests/NotaDevolucaoTeste.h"

namespace nota_devolucao_teste {
namespace {

class Pastrilo : public NotaDevolucaoTeste {
 protected:
  void SetUp() override {
    NotaDevolucaoTeste::SetUp();
    RegistraLayoutNotaDevolucaoPastrilo();
  }
  void TearDown() override {
    RemoveLayoutImpressao("ImprimeNotaDevolucaoPastrilo");
    NotaDevolucaoTeste::TearDown();
  }
  void Imprime() { NotaDevolucaoTeste::Imprime("ImprimeNotaDevolucaoPastrilo"); }
  void NovaCaptura() {
    captura.reset();
    captura = std::make_unique<print::Captura>();
  }
  size_t PaginasDoTrabalho() { return captura->Trabalhos().back().paginas.size(); }
  // A lot of a returned item with its stock-account entry.
  void Lote(int id, int item, const std::string& numero) {
    Sql("INSERT INTO TALVO_VEN.CONTA_CORRENTE_PRODUTO (SEQ_CONTA_CORRENTE, DESCRICAO) VALUES (:i, 'DEVOLUCAO')",
        {{"i", id}});
    Sql("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE (ID_DEVOLUCAO_CLIENTE_ITEM_LOTE, ID_DEVOLUCAO_CLIENTE_ITEM,"
        " NUMERO_LOTE, QUANTIDADE, SEQUENCIAL_CONTA_CORRENTE) VALUES (:i, :item, :n, 1, :i)",
        {{"i", id}, {"item", item}, {"n", numero}});
  }
  db::Value Documento(int conta) {
    return session_->QueryValue("SELECT DOCUMENTO FROM TALVO_VEN.CONTA_CORRENTE_PRODUTO WHERE SEQ_CONTA_CORRENTE = :c",
                                {{"c", conta}});
  }
  // Keys of the fixture's rows of a return: its outgoing invoice and its entry invoice.
  static int Saida(int devolucao) { return 1000 + devolucao; }
  static int Entrada(int devolucao) { return 2000 + devolucao; }
};

// Return 1 (two items, the first with its note and two lots, an ICMS note,
// a rural property on its invoice) and return 7 (seven referred invoices),
// numbered 5001 and 5002 from company 1's sequence.
TEST_F(Pastrilo, PrintsItsGrid) {
  Sql("UPDATE TALVO_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'ICMS DIFERIDO CONFORME ART. 8 DO ANEXO III DO RICMS'"
      " WHERE ID_ITEM_GRUPO_ICMS = 1");
  Sql("UPDATE TALVO_VEN.PRODUTO SET OBSERVACAO = 'MANTER RESFRIADO' WHERE SEQUENCIAL_PRODUTO = 1");
  Lote(901, 11, "L0412");
  Lote(902, 11, "L0413");
  Sql("INSERT INTO TALVO_AGR.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, NOME, ENDERECO, CIDADE, UF,"
      " INSCRICAO_ESTADUAL) VALUES (40, 1, 'FAZENDA BOA VISTA', 'ROD. MS 080 KM 12', 'TERENOS', 'MS', '283445566')");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 40, QUANTIDADE_VOLUMES = 12"
      " WHERE SEQUENCIAL_NOTA_SAIDA = :k", {{"k", Saida(1)}});
  Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE SET OBSERVACAO = 'DEVOLUCAO POR AVARIA NA CARGA' WHERE ID_DEVOLUCAO_CLIENTE = 1");
  Seleciona({7, 1});
  Imprime();
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  const print::Trabalho& t = captura->Trabalhos()[0];
  EXPECT_EQ(t.geometria.linhas, 66);
  EXPECT_EQ(t.geometria.colunas, 140);
  EXPECT_FALSE(t.preview);
  EXPECT_EQ(captura->ChamadasSetup(), 1);
  EXPECT_TRUE(print::CoincideComGolden(Paginas(), "printing/tests/fixtures/nota-devolucao-pastrilo.txt"));
  EXPECT_EQ(Trecho(1, 61, 5), "005001") << "entry 5001 first";
  EXPECT_EQ(Trecho(2, 61, 5), "005002");
  EXPECT_EQ(Trecho(1, 12, 2, 36), "FAZENDA BOA VISTA-ROD. MS 080 KM 12 ");
  EXPECT_EQ(Trecho(2, 12, 2, 9), "FAZENDA B") << "the first return's property serves the run";
  EXPECT_EQ(Trecho(1, 23, 8), "MANTER RESFRIADO     Lotes: L0412, L0413");
  EXPECT_EQ(NumeroImpresso(1).AsFloat(), 5001);
  EXPECT_EQ(NumeroImpresso(7).AsFloat(), 5002);
  EXPECT_EQ(Sequencia(1), 5002);
  EXPECT_EQ(Documento(901).AsFloat(), 5001);
  EXPECT_EQ(Documento(902).AsFloat(), 5001);
  EXPECT_FALSE(session_->InTransaction());
}

// Fifteen lines fill the first page; a later page takes fourteen rows under
// its carried total; the referred-invoices text follows after a blank line.
TEST_F(Pastrilo, ItemRowsBreakAfterFifteenLinesThenFourteen) {
  const struct {
    int itens;
    size_t paginas;
    int ultimaPagina, ultimaLinha;  // where the last row prints
    int textoPagina, textoLinha;    // where the referred invoices print
  } casos[] = {{15, 2, 1, 36, 2, 24}, {16, 2, 2, 23, 2, 25}, {29, 3, 2, 36, 3, 24}, {30, 3, 3, 23, 3, 25}};
  int id = 60;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.itens);
    NovaCaptura();
    Devolucao(id, 4, 4100 + id, c.itens);
    Seleciona({id});
    Imprime();
    ASSERT_EQ(PaginasDoTrabalho(), c.paginas);
    EXPECT_EQ(Trecho(c.ultimaPagina, c.ultimaLinha, 8, 23), "FIGADO BOVINO CONGELADO");
    EXPECT_EQ(Trecho(1, 37, 28), "A TRANSPORTAR....    150,00");
    EXPECT_EQ(Trecho(2, 22, 1), "DE TRANSPORTE .....  150,00");
    EXPECT_EQ(Trecho(c.textoPagina, c.textoLinha - 1, 1), "") << "a blank line before the text row";
    EXPECT_EQ(Trecho(c.textoPagina, c.textoLinha, 2), "DEVOLUCAO REFERENTE NF(s): " + std::to_string(7000 + id));
    ++id;
  }
}

// A row with two note lines that does not fit goes whole to the next page.
TEST_F(Pastrilo, ARowAndItsNoteLinesStayTogether) {
  Devolucao(60, 4, 4160, 14);
  Sql("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA,"
      " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (106099, 3060, 1, 1, 1, 10)");
  Sql("UPDATE TALVO_VEN.PRODUTO SET OBSERVACAO = :o WHERE SEQUENCIAL_PRODUTO = 1", {{"o", std::string(100, 'o')}});
  Seleciona({60});
  Imprime();
  ASSERT_EQ(PaginasDoTrabalho(), 2u);
  EXPECT_EQ(Trecho(1, 35, 8, 6), "FIGADO") << "the fourteenth row";
  EXPECT_EQ(Trecho(1, 36, 28, 13), "A TRANSPORTAR");
  EXPECT_EQ(Trecho(2, 23, 8, 7), "PICANHA");
  EXPECT_EQ(Trecho(2, 24, 8), std::string(55, 'o'));
  EXPECT_EQ(Trecho(2, 25, 8), std::string(30, 'o')) << "85 characters at most, with the lots";
}

// The product's note: up to 55 characters on one condensed line, longer on
// two, and nothing past the 85th; the rate "%" alone when the row has none.
TEST_F(Pastrilo, ProductNotesAndRates) {
  const struct {
    size_t tamanho;
    int linhas;
  } casos[] = {{31, 1}, {55, 1}, {56, 2}};
  int id = 70;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tamanho);
    NovaCaptura();
    Devolucao(id, 4, 4100 + id, 0);
    Sql("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA,"
        " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (:i, :r, 1, 2, 2, 10)",
        {{"i", 107000 + id}, {"r", 3000 + id}});
    Sql("UPDATE TALVO_VEN.PRODUTO SET OBSERVACAO = :o WHERE SEQUENCIAL_PRODUTO = 1", {{"o", std::string(c.tamanho, 'n')}});
    Seleciona({id});
    Imprime();
    EXPECT_EQ(Trecho(1, 23, 8), std::string(std::min<size_t>(c.tamanho, 55), 'n'));
    EXPECT_EQ(Trecho(1, 24, 8), c.linhas == 2 ? std::string(c.tamanho - 55, 'n') : "");
    ++id;
  }
  // The rate: "%" alone without one, "0%" for zero.
  for (const auto& [aliquota, texto] : std::vector<std::pair<db::Value, std::string>>{{db::Value(), "%"}, {0, "0%"}}) {
    Sql("UPDATE TALVO_VEN.ITEM_GRUPO_ICMS SET ALIQUOTA_ICMS = :a", {{"a", aliquota}});
    NovaCaptura();
    Seleciona({1});
    Imprime();
    EXPECT_EQ(Trecho(1, 22, 94), texto);
    Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G'");
  }
}

// A box product is taxed as its material's unit product: the product of the
// same material in the material's unit with one unit a box; without one, by
// its own group.
TEST_F(Pastrilo, ABoxProductIsTaxedAsItsMaterialsUnitProduct) {
  Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES (60, 'FIGADO', 'KG')");
  Sql("INSERT INTO TALVO_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESCRICAO) VALUES (2, 'MIUDOS')");
  Sql("INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO,"
      " CODIGO_REGIAO_UF, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS) VALUES (2, 2, 1, 2, '040', 7)");
  Sql("UPDATE TALVO_VEN.PRODUTO SET CODIGO_MATERIAL = 60, QUANTIDADE_CAIXA = 12 WHERE SEQUENCIAL_PRODUTO = 2");
  Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, CODIGO_MATERIAL,"
      " QUANTIDADE_CAIXA, SEQUENCIAL_GRUPO_ICMS) VALUES (3, '2021', 'FIGADO BOVINO KG', 'KG', 60, :q, 2)",
      {{"q", 1}});
  Devolucao(80, 4, 4180, 0);
  Sql("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA,"
      " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (108000, 3080, 2, 2, 24, 10)");
  const struct {
    int caixa;
    const char *cst, *aliquota;
  } casos[] = {{1, "040", "7%"}, {2, "000", "12%"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caixa);
    NovaCaptura();
    Sql("UPDATE TALVO_VEN.PRODUTO SET QUANTIDADE_CAIXA = :q WHERE SEQUENCIAL_PRODUTO = 3", {{"q", c.caixa}});
    Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G'");
    Seleciona({80});
    Imprime();
    EXPECT_EQ(Trecho(1, 22, 48, 3), c.cst) << Linha(captura->Trabalhos().size() - 1, 1, 22);
    EXPECT_EQ(Trecho(1, 22, 94), c.aliquota);
  }
}

// Three referred invoices: one text row, after the ICMS notes.
TEST_F(Pastrilo, ReferredInvoicesFollowTheIcmsNotes) {
  Sql("UPDATE TALVO_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'ICMS DIFERIDO' WHERE ID_ITEM_GRUPO_ICMS = 1");
  Devolucao(80, 1, 5080, 1);
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET NOTA_SAIDA = 102 WHERE SEQUENCIAL_NOTA_SAIDA = :k", {{"k", Saida(80)}});
  for (const auto& [k, numero] : std::vector<std::pair<int, int>>{{1801, 103}, {1802, 101}}) {
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, CODIGO_CLIENTE,"
        " SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (:k, 1, :n, 'I', 100, 1)",
        {{"k", k}, {"n", numero}});
    Sql("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, ID_DEVOLUCAO_CLIENTE,"
        " SEQUENCIAL_NOTA_SAIDA) VALUES (:k, 80, :k)",
        {{"k", k}});
  }
  Seleciona({80});
  Imprime();
  EXPECT_EQ(Trecho(1, 24, 2), "ICMS DIFERIDO");
  EXPECT_EQ(Trecho(1, 25, 2), "DEVOLUCAO REFERENTE NF(s): 101/102/103");
}

// With the form control off: sequence 999999 gives 1000001 (one ending in
// six zeros is passed over), stored once the job went out with the lots'
// document; a preview closed unprinted writes nothing.
TEST_F(Pastrilo, NumbersUnderTheLockOnceTheJobWentOut) {
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 999999 WHERE CODIGO_EMPRESA = 4");
  Lote(911, 100401, "L9");
  Seleciona({4});
  impressora.OpcoesPreview.Preview = true;
  captura->ImprimeDoPreview(false);
  Imprime();
  EXPECT_EQ(Situacao(4), "G");
  EXPECT_TRUE(NumeroImpresso(4).IsNull());
  EXPECT_EQ(Sequencia(4), 999999);
  EXPECT_TRUE(Documento(911).IsNull());
  EXPECT_FALSE(session_->InTransaction());
  captura->ImprimeDoPreview(true);
  Imprime();
  EXPECT_EQ(Trecho(1, 61, 5), "1000001");
  EXPECT_EQ(Situacao(4), "I");
  EXPECT_EQ(NumeroImpresso(4).AsFloat(), 1000001);
  EXPECT_EQ(Sequencia(4), 1000001);
  EXPECT_EQ(Documento(911).AsFloat(), 1000001);
  EXPECT_FALSE(session_->InTransaction());
}

// Each return its own number: drawn ones follow each other; an entry
// invoice printed or cancelled, a "T" return and a reprint show their stored
// number and draw none; the "T" return is still marked and its lots stamped.
TEST_F(Pastrilo, EachReturnPrintsItsOwnNumber) {
  Devolucao(90, 1, 5090, 1);
  Devolucao(91, 1, 5091, 1);
  Devolucao(92, 1, 5092, 1);
  Devolucao(93, 1, 5093, 1);
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA = :k", {{"k", Entrada(90)}});
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_ENTRADA = :k", {{"k", Entrada(91)}});
  Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE SET TIPO_NOTA = 'T' WHERE ID_DEVOLUCAO_CLIENTE = 92");
  Lote(921, 100001 + 92 * 100, "LT");
  Seleciona({2, 3, 90, 91, 92, 93});
  Imprime();
  ASSERT_EQ(PaginasDoTrabalho(), 6u);
  const struct {
    int pagina;
    const char* numero;
  } esperados[] = {{1, "005001"}, {2, "005003"}, {3, "005090"}, {4, "005091"}, {5, "005092"}, {6, "005002"}};
  for (const auto& e : esperados) EXPECT_EQ(Trecho(e.pagina, 61, 5), e.numero) << e.pagina;
  EXPECT_EQ(NumeroImpresso(2).AsFloat(), 5001);
  EXPECT_EQ(NumeroImpresso(93).AsFloat(), 5002);
  EXPECT_EQ(Sequencia(1), 5002);
  for (int d : {90, 91, 92}) {
    EXPECT_EQ(Situacao(d), "I") << d;
    EXPECT_TRUE(NumeroImpresso(d).IsNull()) << d;
  }
  EXPECT_EQ(Documento(921).AsFloat(), 5092);
  EXPECT_EQ(Situacao(3), "I");
  EXPECT_EQ(NumeroImpresso(3).AsFloat(), 5003) << "the reprint writes nothing";
}

// With the form control on, each return shows its stored number and none is drawn.
TEST_F(Pastrilo, UnderFormControlTheStoredNumbersPrint) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = 1");
  Seleciona({2, 4});
  Imprime();
  EXPECT_EQ(Trecho(1, 61, 5), "004001");
  EXPECT_EQ(Trecho(2, 61, 5), "005002");
  EXPECT_EQ(Sequencia(1), 5000);
  EXPECT_EQ(Sequencia(4), 4000);
  EXPECT_EQ(Situacao(2), "I");
  EXPECT_TRUE(NumeroImpresso(2).IsNull());
}

// A cancelled Setup prints and writes nothing.
TEST_F(Pastrilo, ACancelledSetupWritesNothing) {
  captura->RespostaSetup(false);
  Seleciona({1});
  Imprime();
  EXPECT_EQ(captura->ChamadasSetup(), 1);
  for (const auto& t : captura->Trabalhos()) EXPECT_TRUE(t.paginas.empty());
  EXPECT_EQ(Situacao(1), "G");
  EXPECT_EQ(Sequencia(1), 5000);
  EXPECT_FALSE(session_->InTransaction());
}

// The number at the foot of a continued page keeps its last six digits.
TEST_F(Pastrilo, TheFootOfAContinuedPageShowsSixDigits) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = 1");
  Devolucao(95, 4, 1234567, 16);
  Seleciona({95});
  Imprime();
  ASSERT_EQ(PaginasDoTrabalho(), 2u);
  EXPECT_EQ(Trecho(1, 63, 5), "234567");
  EXPECT_EQ(Trecho(2, 61, 5), "1234567");
}

}  // namespace
}  // namespace nota_devolucao_teste
