// The Pastrilo continuous form, a layout of the list kind: its pages against
// a golden file, the number drawn from the sequence and written with the
// titles only once the job went out, the passed-over number, the index of the
// titles, the set-up gate and the page change.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/print/GoldenTest.h"
#include "platform/ui/Events.h"
#include "printing/U_ImpressaoNotaSaidaPastrilo.h"
#include "printing/tests/NotaSaidaTeste.h"

namespace nota_saida_teste {
namespace {

// Runs the Pastrilo layout on the shared invoice fixture. Lista opens the form and names the
// invoices, the test prints through the global form pointer, and the results are read back from
// the captured job (Trecho) and from the database.
class NotaSaidaPastrilo : public NotaSaidaTeste {
 protected:
  void SetUp() override {
    // The base goes first: it inserts the company 1 row, with activity 'FRIG', that the update
    // below turns into 'COME'. Run the other way round, the update would find no row and change
    // nothing.
    NotaSaidaTeste::SetUp();
    Sql("UPDATE TALVO_FIS.EMPRESA SET RAMO_ATIVIDADE = 'COME' WHERE CODIGO_EMPRESA = 1");
    RegistraLayoutNotaSaidaPastrilo();
  }
  void TearDown() override {
    // The base TearDown removes just the layouts named in its own export table, and this one is
    // not among them, so it has to be taken out here or it would outlive the test.
    RemoveLayoutImpressao("ImprimeNotaSaidaPastrilo");
    NotaSaidaTeste::TearDown();
  }
  void Lista(const std::string& chaves) {
    // Abre has to come before the assignment, because the form is null until its first call. The
    // keys go in as the comma-separated text of an IN list.
    Abre();
    form->clausula_in = chaves;
  }
  std::string Serie(int chave) {
    return session_->QueryValue("SELECT SERIE FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k", {{"k", chave}})
        .AsString();
  }
  std::string Trecho(int pagina, int linha, int coluna, int largura, size_t trabalho = 0) {
    const std::string l = Linha(trabalho, pagina, linha);
    // Columns count from 1. A line that ends before the wanted column gives an empty string;
    // without this check substr could be asked to start beyond the end and throw.
    if (static_cast<int>(l.size()) < coluna) return {};
    std::string t = l.substr(static_cast<size_t>(coluna - 1), static_cast<size_t>(largura));
    // Only trailing blanks go, so the leading padding of right-aligned amounts stays visible. On
    // an all-blank piece find_last_not_of gives npos, npos + 1 wraps to 0, and the whole text is
    // erased.
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
  }
};

TEST_F(NotaSaidaPastrilo, AnInvoiceNotYetPrintedTakesTheNextNumberWithItsTitlesOnceTheJobWentOut) {
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 122 WHERE CODIGO_EMPRESA = 1");
  Lista("101,102,103");
  ImprimeNotaSaidaPastrilo(&F_Nota_Faturada);
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  const auto& t = captura->Trabalhos()[0];
  EXPECT_EQ(t.geometria.linhas, 66);
  ASSERT_EQ(t.paginas.size(), 3u);
  // The comparison can be exact because Abre fixes the exit time at 08:15:00 in the print query.
  EXPECT_TRUE(print::TrabalhoCoincideComGolden(t, "printing/tests/fixtures/nota-saida-pastrilo.txt"));
  // Ascending stored number: 102, 101, 103 take 123, 124, 125.
  EXPECT_EQ(Numero(102).AsFloat(), 123);
  EXPECT_EQ(Numero(101).AsFloat(), 124);
  EXPECT_EQ(Numero(103).AsFloat(), 125);
  // The sequence row holds the last number given out, not the next one: 122 before the run, 122 +
  // 3 = 125 after it.
  EXPECT_EQ(Sequencia(), 125);
  // Invoice 101 is on page 2 because its stored 502 sorts after the 501 of invoice 102.
  EXPECT_EQ(Trecho(2, 17, 2, 10), "124-1") << "the titles print as they are written back";
  // Both titles belong to invoice 101 and were stored as 502-1 and 502-2; the prefix changes and
  // the instalment suffix stays.
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"124-1", "124-2"}));
  for (int k : {101, 102, 103}) {
    EXPECT_EQ(Situacao(k), "I");
    EXPECT_EQ(Serie(k), "1");
  }
  EXPECT_FALSE(session_->InTransaction());
}

TEST_F(NotaSaidaPastrilo, ANumberEndingInSixZerosIsPassedOver) {
  // The next number would be 999999 + 1 = 1000000, which ends in six zeros, so 1000001 is
  // expected.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 999999 WHERE CODIGO_EMPRESA = 1");
  Lista("101");
  ImprimeNotaSaidaPastrilo(&F_Nota_Faturada);
  EXPECT_EQ(Numero(101).AsFloat(), 1000001);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"1000001-1", "1000001-2"}));
}

TEST_F(NotaSaidaPastrilo, NothingIsWrittenWithoutASetUpOrWhenThePreviewIsNotPrinted) {
  Lista("101");
  // First run: the set-up is refused, so no job may reach the capture at all.
  captura->RespostaSetup(false);
  ImprimeNotaSaidaPastrilo(&F_Nota_Faturada);
  EXPECT_TRUE(captura->Trabalhos().empty());
  captura->RespostaSetup(true);
  // Second run: the job is shown in the preview but not printed from there. The capture still
  // records it, which lets the page be read while the database must stay as it was.
  captura->ImprimeDoPreview(false);
  form->RDprint3.OpcoesPreview.Preview = true;
  ImprimeNotaSaidaPastrilo(&F_Nota_Faturada);
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  // The page already carries the drawn number, 4212 + 1 = 4213, although the checks below find 502
  // and 4212 still stored.
  EXPECT_EQ(Trecho(1, 17, 2, 10), "4213-1");
  EXPECT_EQ(Situacao(101), "G");
  EXPECT_EQ(Numero(101).AsFloat(), 502);
  EXPECT_EQ(Sequencia(), 4212);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"502-1", "502-2"}));
  EXPECT_FALSE(session_->InTransaction()) << "the number's lock ends with the run";
}

// As on every list-kind form: an invoice is reached through its load-list items of kind "GE" or
// "EX", once however many it has; one without such an item is not printed nor numbered.
TEST_F(NotaSaidaPastrilo, OnlyInvoicesOfGeneralOrExportLoadListItemsPrintEachOnce) {
  Sql("UPDATE TALVO_VEN.ITEM_ROMANEIO SET TIPO_ITEM = 'DV' WHERE SEQUENCIAL_NOTA_SAIDA = 102");
  // Invoice 101 now has two load-list items, its 'GE' one from the fixture and this 'EX' one, so a
  // query that returned a row per item would print it twice.
  Sql("INSERT INTO TALVO_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA,"
      " SEQUENCIAL_PEDIDO, TIPO_ITEM) VALUES (901, 1, 101, 11, 'EX')");
  Lista("101,102");
  ImprimeNotaSaidaPastrilo(&F_Nota_Faturada);
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(captura->Trabalhos()[0].paginas.size(), 1u) << "invoice 101 once";
  EXPECT_EQ(Situacao(101), "I");
  EXPECT_EQ(Situacao(102), "G");
  EXPECT_EQ(Numero(102).AsFloat(), 501);
}

// With a rural property the client block is the property's: its name and
// address, a blank district, its town and its registration (none printed
// when the property has none).
TEST_F(NotaSaidaPastrilo, ARuralPropertyReplacesTheClientsAddressAndRegistration) {
  Sql("INSERT INTO TALVO_AGR.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, NOME, ENDERECO, CIDADE, UF, CEP,"
      " INSCRICAO_ESTADUAL) VALUES (40, 1, 'FAZENDA BOA VISTA', 'ROD. MS 080 KM 12', 'TERENOS', 'MS', '79190000',"
      " :ie)",
      {{"ie", db::Value()}});
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 40 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  // The empty string stands for a property without registration and is bound as null below; the
  // second pass gives it one.
  for (const char* inscricao : {"", "283445566"}) {
    SCOPED_TRACE(inscricao);
    Sql("UPDATE TALVO_AGR.PROPRIEDADE_RURAL SET INSCRICAO_ESTADUAL = :ie",
        {{"ie", *inscricao ? db::Value(inscricao) : db::Value()}});
    // The first pass leaves the invoice at 'I'. Setting it back to 'G' makes both passes print an
    // invoice not yet printed.
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    Lista("101");
    // Jobs pile up in the same capture, so the count before the run is also the index of the job
    // it adds.
    const size_t antes = captura->Trabalhos().size();
    ImprimeNotaSaidaPastrilo(&F_Nota_Faturada);
    ASSERT_EQ(captura->Trabalhos().size(), antes + 1);
    EXPECT_EQ(Trecho(1, 12, 2, 60, antes), "FAZENDA BOA VISTA-ROD. MS 080 KM 12");
    EXPECT_EQ(Trecho(1, 14, 64, 20, antes), inscricao);
  }
}

TEST_F(NotaSaidaPastrilo, TheFormsNumbersAdvanceByOneAndLeaveNumberAndTitles) {
  Lista("101,102");
  form->controla_formulario = 1;
  form->numero_nota_inicial = 500;
  ImprimeNotaSaidaPastrilo(&F_Nota_Faturada);
  // Two invoices move the form's counter from 500 to 502. The 502 checked for invoice 101 further
  // down is its stored fixture number and merely happens to be equal.
  EXPECT_EQ(form->numero_nota_inicial, 502);
  EXPECT_EQ(Serie(101), "U");
  EXPECT_EQ(Numero(101).AsFloat(), 502);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"502-1", "502-2"}));
}

// Each lot shipped on an invoice's order has its own product current-account
// row, which takes the invoice's printed number with the write-back; a lot of
// another order keeps its row as it was, and a preview not printed stamps none.
TEST_F(NotaSaidaPastrilo, TheLotsOfTheInvoicesOrdersTakeThePrintedNumberInTheirAccountRows) {
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 122 WHERE CODIGO_EMPRESA = 1");
  // Already printed, invoice 103 draws no number, so the sequence serves only 102 and 101.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 103");
  Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
      " SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (19, 1, 7019, 100, 1)");
  // Lot, order, its account row: orders 11 and 13 two lots each on their items,
  // order 12 one, order 19 (not printed) one with a document of its own.
  struct Lote {
    int lote, pedido, conta;
  } lotes[] = {{1, 11, 901}, {2, 11, 902}, {3, 12, 903}, {4, 13, 904}, {5, 13, 905}, {6, 19, 906}};
  for (const Lote& l : lotes) {
    // Order 19 is on none of the invoices, and its row starts with document 7777 to show that it
    // is left alone. The others start null, which reads back as an empty string.
    Sql("INSERT INTO TALVO_VEN.CONTA_CORRENTE_PRODUTO (SEQ_CONTA_CORRENTE, DESCRICAO, DOCUMENTO)"
        " VALUES (:c, 'Terceiros', :d)",
        {{"c", l.conta}, {"d", l.pedido == 19 ? db::Value(7777) : db::Value()}});
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO)"
        " VALUES (:i, :p, 1)",
        {{"i", 800 + l.lote}, {"p", l.pedido}});
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
        " SEQUENCIAL_CONTA_CORRENTE) VALUES (:l, :i, :p, :c)",
        {{"l", l.lote}, {"i", 800 + l.lote}, {"p", l.pedido}, {"c", l.conta}});
  }
  auto documentos = [&] {
    std::vector<std::string> d;
    for (const Lote& l : lotes)
      d.push_back(session_
                      ->QueryValue("SELECT DOCUMENTO FROM TALVO_VEN.CONTA_CORRENTE_PRODUTO WHERE SEQ_CONTA_CORRENTE = :c",
                                   {{"c", l.conta}})
                      .AsString());
    return d;
  };

  Lista("101,102,103");
  // The preview run has to come first, while the rows are still unstamped. It keeps no number
  // either, so the real run starts again at 123.
  captura->ImprimeDoPreview(false);
  form->RDprint3.OpcoesPreview.Preview = true;
  ImprimeNotaSaidaPastrilo(&F_Nota_Faturada);
  EXPECT_EQ(documentos(), (std::vector<std::string>{"", "", "", "", "", "7777"})) << "a preview stamps nothing";

  form->RDprint3.OpcoesPreview.Preview = false;
  ImprimeNotaSaidaPastrilo(&F_Nota_Faturada);
  // 102 and 101 take 123 and 124; the printed 103 keeps its 503.
  EXPECT_EQ(documentos(), (std::vector<std::string>{"124", "124", "123", "503", "503", "7777"}));
  EXPECT_FALSE(session_->InTransaction());
}

TEST_F(NotaSaidaPastrilo, TitlesInAnIndexPrintInReaisAtTheIssueDate) {
  Sql("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (77, 'DOLAR')");
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET CODIGO_INDICE = 77");
  struct Caso {
    const char* cotacao;
    const char* valor;
  } casos[] = {{"2.5", "3.493,75"}, {nullptr, "1.397,50"}};
  // With a quotation of 2.5 the title of 1397.50 prints as 1397.5 x 2.5 = 3493.75; with none, the
  // stored value prints unchanged.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.valor);
    Sql("DELETE FROM TALVO_FIN.COTACAO_INDICE");
    if (c.cotacao)
      Sql("INSERT INTO TALVO_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR)"
          " VALUES (77, TO_DATE('16/03/2026', 'DD/MM/YYYY'), :v)",
          {{"v", db::Value(2.5)}});
    // The old capture is destroyed before the new one is built; assigning alone would have both
    // alive for a moment. A new capture starts with no jobs and needs its preview answer set
    // again.
    captura.reset();
    captura = std::make_unique<print::Captura>();
    Lista("101");
    form->RDprint3.OpcoesPreview.Preview = true;
    captura->ImprimeDoPreview(false);
    ImprimeNotaSaidaPastrilo(&F_Nota_Faturada);
    ASSERT_EQ(captura->Trabalhos().size(), 1u);
    // The amount is right-aligned in 15 columns: "3.493,75" has 8 characters and so 7 blanks
    // before it.
    EXPECT_EQ(Trecho(1, 17, 31, 15), std::string(15 - std::string(c.valor).size(), ' ') + c.valor);
  }
}

TEST_F(NotaSaidaPastrilo, SixteenLinesFitOnePageAndSeventeenCarryToLine22) {
  Sql("UPDATE TALVO_VEN.ROMANEIO SET NUMERO_LACRE = NULL");
  struct Caso {
    int produtos;
    size_t paginas;
  } casos[] = {{16, 1}, {17, 2}};
  int chave = 130;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.produtos);
    // Each pass needs a key of its own, since the helper inserts new rows. Every product line is
    // worth 10.
    NotaComItens(chave, 600 + chave, c.produtos);
    captura.reset();
    captura = std::make_unique<print::Captura>();
    Lista(std::to_string(chave));
    ImprimeNotaSaidaPastrilo(&F_Nota_Faturada);
    ASSERT_EQ(captura->Trabalhos().size(), 1u);
    ASSERT_EQ(captura->Trabalhos()[0].paginas.size(), c.paginas);
    if (c.paginas == 2) {
      EXPECT_EQ(Trecho(1, 38, 28, 40), "A TRANSPORTAR....    160,00");
      EXPECT_EQ(Trecho(2, 22, 1, 40), "DE TRANSPORTE .....  160,00");
      EXPECT_FALSE(Trecho(2, 23, 2, 5).empty()) << "the 17th line";
    }
    ++chave;
  }
}

}  // namespace
}  // namespace nota_saida_teste
