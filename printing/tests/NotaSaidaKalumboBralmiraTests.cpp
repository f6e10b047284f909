// The Kalumbo and Bralmira outgoing-invoice layouts: one job for the whole
// selection, their pages against golden files, the number wrap, the body and
// page rules, the dialogs that stop a print, and the write-back only once
// the job went out.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/print/GoldenTest.h"
#include "platform/print/JanelaPreview.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/Screenshot.h"
#include "printing/U_ImpressaoNotaSaidaKalumboBralmira.h"
#include "printing/tests/NotaSaidaTeste.h"

namespace nota_saida_teste {
namespace {

using Layout = void (*)(void*);

// Drives the four Kalumbo and Bralmira layouts through one fixture and compares the captured job
// with the rows written afterwards. Set-up replaces the print dialog with a counting handler and
// adds the seal, order, property and lot data the forms read. Imprime fills both the scratch list
// and the key list and then calls the layout by pointer, so one test body can run over several
// layouts. The sequence starts at 4212. Tests that print an invoice again put it back to state
// "G", because one in "I" is a reprint and is neither renumbered nor written back.
class KalumboBralmira : public NotaSaidaTeste {
protected:
  void SetUp() override {
    NotaSaidaTeste::SetUp();
    // The answer is read from the flag at the moment a layout asks, so a test can change it after
    // set-up. Any dialog other than the print dialog fails the test.
    dialogoAnterior_ = ui::DefineExecucaoDialogo([this](ui::CommonDialog& d) {
      ++dialogos;
      EXPECT_NE(dynamic_cast<ui::PrintDialog*>(&d), nullptr) << d.Name();
      return confirmaDialogo;
    });
    // Tests below rely on these rows: category 210 has operation "T", order 11 is collected by
    // kind "CO", and property 7 has its own CNPJ, which the BralmiraNovo mask test reads.
    for (const char* s : {
             "UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 1 WHERE CODIGO_EMPRESA = 1",
             "UPDATE TALVO_MAT.NOTA_SAIDA SET SELO_FISCAL = 'SF0012345', OBSERVACAO = 'CARGA CONFERIDA NA EXPEDICAO',"
             " ALIQUOTA_FRETE = 12 WHERE SEQUENCIAL_NOTA_SAIDA = 101",
             "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO) VALUES (1, 'CO', 'BOLETO')",
             "INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, NOME_FANTASIA)"
             " VALUES (9, 'REPRESENTACOES CENTRO OESTE LTDA', 'REP CENTRO OESTE')",
             "UPDATE TALVO_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 1, PEDIDO_CLIENTE = 'PC-881', CODIGO_REPRESENTANTE = 9,"
             " OBSERVACAO_NOTA = 'MERCADORIA PARA REVENDA' WHERE SEQUENCIAL_PEDIDO = 11",
             "UPDATE TALVO_VEN.PEDIDO SET PEDIDO_CLIENTE = 'S/N' WHERE SEQUENCIAL_PEDIDO IN (12, 13)",
             "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE, OPERACAO)"
             " VALUES (210, 'TRANSFERENCIA', '1', 'NF', 'T')",
             // The SUFRAMA client's invoice goes to its rural property.
             "INSERT INTO TALVO_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, ENDERECO, BAIRRO, CIDADE, CEP, UF,"
             " TELEFONE, CNPJ, INSCRICAO_ESTADUAL) VALUES (7, 'FAZENDA BOA VISTA', 'ESTRADA DO BURITI KM 12', 'ZONA RURAL',"
             " 'MANACAPURU', '69400000', 'AM', '9233221100', '44555666000177', '041234567')",
             "UPDATE TALVO_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 7 WHERE SEQUENCIAL_NOTA_SAIDA = 102",
         })
      Sql(s);
    Lotes();
  }
  void TearDown() override {
    // The handler holds a pointer to this fixture, so the earlier one goes back before the fixture
    // is gone.
    ui::DefineExecucaoDialogo(dialogoAnterior_);
    NotaSaidaTeste::TearDown();
  }

  // Every item without one gets a lot of its weight, which the Bralmira
  // items read their weight from.
  void Lotes() {
    // Each lot takes its item's key as its own, which keeps the keys unique. Items that have a lot
    // are skipped, so the call can be repeated after new invoices are added.
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_ITEM_SAIDA_PRODUTO,"
        " QUANTIDADE, PESO) SELECT I.ID_ITEM_SAIDA_PRODUTO, I.ID_ITEM_SAIDA_PRODUTO, I.ID_ITEM_SAIDA_PRODUTO,"
        " I.QUANTIDADE, I.PESO FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I WHERE NOT EXISTS (SELECT 1"
        " FROM TALVO_VEN.ITEM_PEDIDO_LOTE L WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO)");
  }
  // New invoices must go through here and not through NotaComItens alone, or their items would
  // have no lot to give the Bralmira forms a weight.
  void Itens(int chave, int numero, int produtos) {
    NotaComItens(chave, numero, produtos);
    Lotes();
  }

  // Prints the invoices with a layout: the Kalumbo ones read the scratch
  // list, the Bralmira ones the key list.
  void Imprime(Layout layout, const std::vector<int>& chaves) {
    Abre();
    Seleciona(chaves);
    // The keys go in as given, {103, 101, 102} becoming "103,101,102"; the layouts do the
    // ordering. The list is cleared first so that no earlier keys stay in it, and an empty
    // selection leaves it empty.
    form->clausula_in.clear();
    for (int k : chaves) form->clausula_in += (form->clausula_in.empty() ? "" : ",") + std::to_string(k);
    layout(&F_Nota_Faturada);
  }

  const print::Trabalho& Ultimo() { return captura->Trabalhos().back(); }
  // Pages count from 1 here. at() throws for a page that was not printed, so a missing page ends
  // the test instead of reading past the vector.
  std::string Texto(int pagina, int linha) { return Ultimo().paginas.at(static_cast<size_t>(pagina - 1)).Texto(linha); }

  bool confirmaDialogo = true;
  int dialogos = 0;
  ui::ExecucaoDialogo dialogoAnterior_;
};

// Tells the family by the function's address. A new Bralmira layout has to be added here, or the
// tests would expect Kalumbo's columns and write-back from it.
bool Bralmira(Layout l) { return l == &ImprimeNotaSaidaBralmira || l == &ImprimeNotaSaidaBralmiraNovo; }

// --- pages of each layout ------------------------------------------------------------------------

struct CasoPagina {
  const char* nome;
  Layout layout;
  const char* arquivo;
  // setups and dialogos give the gate each layout passes before printing: Kalumbo opens the print
  // dialog, KalumboNorte the printer set-up, and the two Bralmira forms neither.
  int linhas, colunas, setups, dialogos;
};

// Joins the fixture with the case parameter, so each layout runs as a test of its own with a fresh
// set-up and a sequence that starts at 4212 again.
class PaginasKalumboBralmira : public KalumboBralmira, public ::testing::WithParamInterface<CasoPagina> {};

TEST_P(PaginasKalumboBralmira, TheSelectionPrintsInOneJobAndIsWrittenBackAfterIt) {
  const CasoPagina& c = GetParam();
  // Given out of order, so that the pages can only match the golden file if the layout sorts by
  // stored number.
  Imprime(c.layout, {103, 101, 102});
  ASSERT_EQ(captura->Trabalhos().size(), 1u) << "one job for the whole selection";
  const print::Trabalho& t = Ultimo();
  EXPECT_EQ(t.paginas.size(), 3u);
  EXPECT_EQ(t.geometria.linhas, c.linhas);
  EXPECT_EQ(t.geometria.colunas, c.colunas);
  EXPECT_EQ(captura->ChamadasSetup(), c.setups);
  EXPECT_EQ(dialogos, c.dialogos);
  EXPECT_TRUE(print::CoincideComGolden(print::TextoGolden(t), std::string("printing/tests/fixtures/") + c.arquivo));
  // Ascending stored number (102, 101, 103) takes the sequence's next numbers.
  EXPECT_EQ(Numero(102).AsFloat(), 4213);
  EXPECT_EQ(Numero(101).AsFloat(), 4214);
  EXPECT_EQ(Numero(103).AsFloat(), 4215);
  EXPECT_EQ(Sequencia(), 4215);
  // Both titles belong to invoice 101, which prints second, so their prefix goes from 502 to 4214
  // and the suffixes stay.
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"4214-1", "4214-2"}));
  for (int k : {101, 102, 103}) EXPECT_EQ(Situacao(k), "I") << k;
  EXPECT_FALSE(session_->InTransaction());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PaginasKalumboBralmira,
    ::testing::Values(
        CasoPagina{"Kalumbo", &ImprimeNotaSaidaKalumbo, "nota-saida-kalumbo.txt", 66, 96, 0, 1},
        CasoPagina{"KalumboNorte", &ImprimeNotaSaidaKalumboNorte, "nota-saida-kalumbonorte.txt", 66, 166, 1, 0},
        CasoPagina{"Bralmira", &ImprimeNotaSaidaBralmira, "nota-saida-bralmira.txt", 68, 80, 0, 0},
        CasoPagina{"BralmiraNovo", &ImprimeNotaSaidaBralmiraNovo, "nota-saida-bralmiranovo.txt", 68, 80, 0, 0}),
    [](const ::testing::TestParamInfo<CasoPagina>& i) { return std::string(i.param.nome); });

// --- numbers ---------------------------------------------------------------------------------------

using Numeracao = KalumboBralmira;

// After 999999 comes 1000000, whose last six digits are all zero. Kalumbo and Bralmira pass over
// it, store 1000001 and print "000001". KalumboNorte stores 1000000 and prints all seven digits.
// For 1234567 Kalumbo prints "234567" and KalumboNorte the whole number.
TEST_F(Numeracao, TheFormsShowSixDigitsAndKalumboAndBralmiraSkipTheNumberEndingInSixZeros) {
  struct Caso {
    const char* nome;
    Layout layout;
    double sequencia;
    // The number stored on the invoice, which the sequence must also hold after the print, even
    // when one number was skipped.
    double gravado;
    const char* impresso;
    int linha, coluna;
  } casos[] = {
      {"Kalumbo wraps", &ImprimeNotaSaidaKalumbo, 999999, 1000001, "000001", 3, 86},
      {"Kalumbo seven digits", &ImprimeNotaSaidaKalumbo, 1234566, 1234567, "234567", 3, 86},
      {"Kalumbo six digits", &ImprimeNotaSaidaKalumbo, 4212, 4213, "004213", 3, 86},
      {"KalumboNorte does not skip", &ImprimeNotaSaidaKalumboNorte, 999999, 1000000, "1000000", 2, 86},
      {"KalumboNorte seven digits", &ImprimeNotaSaidaKalumboNorte, 1234566, 1234567, "1234567", 2, 86},
      {"Bralmira wraps", &ImprimeNotaSaidaBralmira, 999999, 1000001, "000001", 3, 130},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The round before left the invoice printed; without this the next case would be a reprint
    // showing the old number.
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :s WHERE CODIGO_EMPRESA = 1", {{"s", c.sequencia}});
    Imprime(c.layout, {101});
    // Seven characters are compared although some forms print six digits. The number ends its
    // line, so a seventh digit on a six-digit form would make the strings differ.
    EXPECT_EQ(Texto(1, c.linha).substr(static_cast<size_t>(c.coluna - 1)).substr(0, 7),
              std::string(c.impresso).substr(0, 7));
    EXPECT_EQ(Numero(101).AsFloat(), c.gravado);
    EXPECT_EQ(Sequencia(), c.gravado);
  }
}

TEST_F(Numeracao, AnInvoicePrintedBeforeShowsItsStoredNumberAndIsNotWrittenBack) {
  for (Layout layout : {&ImprimeNotaSaidaKalumbo, &ImprimeNotaSaidaKalumboNorte, &ImprimeNotaSaidaBralmira}) {
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = 4100 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    // The round before gave 102 the number 4213. Without its old 501 it would sort after 101's
    // 4100 no longer, but for the wrong reason, and it would be a reprint too.
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G', NOTA_SAIDA = 501 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    Imprime(layout, {101, 102});
    ASSERT_EQ(Ultimo().paginas.size(), 2u);
    const bool b = Bralmira(layout);
    const int linha = layout == &ImprimeNotaSaidaKalumboNorte ? 2 : 3;
    const size_t coluna = b ? 129 : 85;
    // 102 (stored 501) comes first and takes the sequence's next number.
    EXPECT_EQ(Texto(1, linha).substr(coluna, 6), "004213");
    EXPECT_EQ(Texto(2, linha).substr(coluna, 6), "004100");
    EXPECT_EQ(Numero(101).AsFloat(), 4100);
    EXPECT_EQ(Numero(102).AsFloat(), 4213);
    EXPECT_EQ(Sequencia(), 4213);
    EXPECT_EQ(Titulos(), (std::vector<std::string>{"502-1", "502-2"})) << "a reprint renumbers no title";
    // Takes back the number this round used, so the next layout starts from 4212 again and also
    // gives out 4213.
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 4212 WHERE CODIGO_EMPRESA = 1");
  }
}

TEST_F(Numeracao, EnteredNumbersAdvanceOnKalumboAndStayOnBralmira) {
  for (Layout layout : {&ImprimeNotaSaidaKalumbo, &ImprimeNotaSaidaBralmira}) {
    // Only the state is reset. After the Kalumbo round 102 and 101 hold 9000 and 9001, so 102
    // still comes first for Bralmira.
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA IN (101, 102)");
    Abre();
    form->controla_formulario = 1;
    form->numero_nota_inicial = 9000;
    // Kalumbo reads the scratch list and Bralmira the key list, so both hold the selection.
    // Imprime is not used because the entered number has to be set after the form opens and before
    // the print.
    Seleciona({101, 102});
    form->clausula_in = "101,102";
    layout(&F_Nota_Faturada);
    const bool b = Bralmira(layout);
    const size_t coluna = b ? 129 : 85;
    EXPECT_EQ(Texto(1, 3).substr(coluna, 6), "009000");
    // Kalumbo adds one per invoice, 9000 then 9001, and leaves the form at 9002. Bralmira shows
    // the entered 9000 on both pages and leaves the form as it was.
    EXPECT_EQ(Texto(2, 3).substr(coluna, 6), b ? "009000" : "009001");
    if (b) {
      EXPECT_EQ(Situacao(101), "G") << "with entered numbers the Bralmira forms write nothing";
      EXPECT_EQ(form->numero_nota_inicial, 9000);
    } else {
      EXPECT_EQ(Numero(102).AsFloat(), 9000);
      EXPECT_EQ(Numero(101).AsFloat(), 9001);
      EXPECT_EQ(form->numero_nota_inicial, 9002);
    }
  }
}

// --- dialogs, preview and failures ------------------------------------------------------------------

using Trabalho = KalumboBralmira;

TEST_F(Trabalho, ACancelledDialogPrintsNothingAndLeavesNoJobOpen) {
  confirmaDialogo = false;
  // Kalumbo asks before it prints and, when refused, returns without an exception.
  Imprime(&ImprimeNotaSaidaKalumbo, {101, 102});
  EXPECT_EQ(dialogos, 1);
  EXPECT_EQ(captura->ChamadasSetup(), 0);
  EXPECT_FALSE(form->RDprint4.Aberto());

  // KalumboNorte is stopped at the printer set-up instead and raises EAbort, so a caller meets two
  // ways of cancelling. The flag for the print dialog, still false, plays no part in it.
  captura->RespostaSetup(false);
  EXPECT_THROW(Imprime(&ImprimeNotaSaidaKalumboNorte, {101, 102}), ui::EAbort);
  EXPECT_EQ(captura->ChamadasSetup(), 1);
  EXPECT_FALSE(form->RDprint.Aberto()) << "the cancelled set-up drops the job it opened";

  EXPECT_TRUE(captura->Trabalhos().empty());
  EXPECT_EQ(Situacao(101), "G");
  EXPECT_EQ(Numero(101).AsFloat(), 502);
  EXPECT_EQ(Sequencia(), 4212);
  EXPECT_FALSE(session_->InTransaction());
}

TEST_F(Trabalho, KalumboPrintsOnThePrinterAndCopiesChosenInTheDialog) {
  // Takes over from the fixture's handler for this test and fills in the choice as a clerk would.
  // The cast gives null for any other dialog, which is then confirmed untouched.
  ui::ExecucaoDialogoDefinida dialogo([](ui::CommonDialog& d) {
    auto* p = dynamic_cast<ui::PrintDialog*>(&d);
    if (p) {
      p->PrinterName = "EPSON-LX-350";
      p->Copies = 3;
    }
    return true;
  });
  std::string impressora;
  int copias = 0;
  // The printer's name is read from the printer component and the copies from the job, so both
  // ways the choice travels are checked.
  const print::EntregaDefinida entrega([&](const print::Trabalho& t, print::ImpressoraMatricial& rd) {
    impressora = rd.Impressora;
    copias = t.copias;
  });
  Imprime(&ImprimeNotaSaidaKalumbo, {101, 102});
  dialogo.Devolve();
  EXPECT_EQ(impressora, "EPSON-LX-350");
  EXPECT_EQ(copias, 3);
}

TEST_F(Trabalho, APreviewShowsConsecutiveNumbersWritesNothingAndOffersNoPrintButton) {
  Abre();
  // The option is set between opening the form and printing, which the Imprime helper leaves no
  // room for.
  form->RDprint.OpcoesPreview.Preview = true;
  Seleciona({101, 102});
  ImprimeNotaSaidaKalumboNorte(&F_Nota_Faturada);
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_TRUE(Ultimo().preview);
  EXPECT_FALSE(Ultimo().botaoImprimir);
  EXPECT_EQ(Texto(1, 2).substr(85, 6), "004213");
  // The preview counts on from the sequence, 4212 + 1 and 4212 + 2, without storing either number.
  EXPECT_EQ(Texto(2, 2).substr(85, 6), "004214");
  EXPECT_EQ(Situacao(101), "G");
  EXPECT_EQ(Situacao(102), "G");
  EXPECT_EQ(Sequencia(), 4212);
  EXPECT_FALSE(session_->InTransaction());
}

TEST_F(Trabalho, AJobThatCannotGoOutWritesNothingBack) {
  // Throwing from the delivery stands for a printer that fails after the pages were composed. The
  // earlier delivery is kept and put back at the end of the test.
  const auto anterior = print::DefineEntrega([](const print::Trabalho&, print::ImpressoraMatricial&) {
    throw print::ErroImpressao("Impressora sem papel");
  });
  // No reset is needed between the rounds: as the first layout writes nothing, the second starts
  // from the same rows.
  for (Layout layout : {&ImprimeNotaSaidaKalumbo, &ImprimeNotaSaidaBralmiraNovo}) {
    EXPECT_THROW(Imprime(layout, {101, 102}), print::ErroImpressao);
    EXPECT_EQ(Situacao(101), "G");
    EXPECT_EQ(Situacao(102), "G");
    EXPECT_EQ(Sequencia(), 4212);
    EXPECT_FALSE(session_->InTransaction());
  }
  print::DefineEntrega(anterior);
}

TEST_F(Trabalho, AFailedWriteBackKeepsKalumbosEarlierInvoicesAndNoneOfBralmiras) {
  // A printed invoice already holds 4214, the number 101 would take after 102.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = 4214 WHERE SEQUENCIAL_NOTA_SAIDA = 103");
  // Bralmira goes first because its failed write-back leaves the rows as they were, so Kalumbo
  // then starts from the same state.
  for (Layout layout : {&ImprimeNotaSaidaBralmira, &ImprimeNotaSaidaKalumbo}) {
    // Jobs add up in the capture over the loop, so each round is measured against the count before
    // it.
    const size_t antes = captura->Trabalhos().size();
    EXPECT_THROW(Imprime(layout, {101, 102}), std::runtime_error);
    EXPECT_EQ(captura->Trabalhos().size(), antes + 1) << "the job went out before the write-back";
    const bool b = Bralmira(layout);
    // Kalumbo writes back invoice by invoice, so 102 keeps 4213 when 101 fails on 4214. Bralmira
    // writes the selection as one unit, so 102 falls back to 501 and the sequence to 4212.
    EXPECT_EQ(Situacao(102), b ? "G" : "I");
    EXPECT_EQ(Numero(102).AsFloat(), b ? 501 : 4213);
    EXPECT_EQ(Situacao(101), "G");
    EXPECT_EQ(Numero(101).AsFloat(), 502);
    EXPECT_EQ(Sequencia(), b ? 4212 : 4213);
    EXPECT_FALSE(session_->InTransaction());
  }
}

TEST_F(Trabalho, AKalumboFailureWhileComposingSendsTheJobAndKeepsOnlyTheInvoicesBefore) {
  Abre();
  // The item query of 101, the second invoice by stored number, cannot be read.
  form->Q_Item_Nota.SQL().SetText(
      "SELECT I.QUANTIDADE FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"
      " AND TO_NUMBER(DECODE(I.SEQUENCIAL_NOTA_SAIDA, 101, 'X', '1')) = 1");
  Seleciona({101, 102, 103});
  EXPECT_ANY_THROW(ImprimeNotaSaidaKalumbo(&F_Nota_Faturada));
  ASSERT_EQ(captura->Trabalhos().size(), 1u) << "the job goes out with what it holds";
  // Page one is 102, complete; page two is 101, begun before its items failed. Invoice 103 was
  // never reached.
  EXPECT_EQ(Ultimo().paginas.size(), 2u);
  EXPECT_FALSE(form->RDprint4.Aberto());
  EXPECT_EQ(Situacao(102), "I");
  EXPECT_EQ(Numero(102).AsFloat(), 4213);
  EXPECT_EQ(Situacao(101), "G");
  EXPECT_EQ(Numero(101).AsFloat(), 502);
  EXPECT_EQ(Situacao(103), "G");
  EXPECT_EQ(Sequencia(), 4213);
  // The titles belong to 101, whose write-back did not take place.
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"502-1", "502-2"}));
  EXPECT_FALSE(session_->InTransaction());
}

// The job that a composing failure sends cannot go out: the clerk is told so
// before the failure passes on, and the invoices before it are not written back.
TEST_F(Trabalho, AKalumboJobThatCannotGoOutAfterAFailureIsToldAndWritesNothing) {
  Abre();
  // Fails on 101 as in the test before; here the delivery fails as well, so two errors meet in one
  // print.
  form->Q_Item_Nota.SQL().SetText(
      "SELECT I.QUANTIDADE FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"
      " AND TO_NUMBER(DECODE(I.SEQUENCIAL_NOTA_SAIDA, 101, 'X', '1')) = 1");
  Seleciona({101, 102, 103});
  const auto anterior = print::DefineEntrega([](const print::Trabalho&, print::ImpressoraMatricial&) {
    throw print::ErroImpressao("Impressora desligada");
  });
  messages->ExpectDlg("Não foi possível fechar o trabalho de impressão: Impressora desligada", ui::mtError, ui::mbOK);
  // The caller gets the database error that came first, not the printer's, which the clerk has
  // seen in the message.
  EXPECT_THROW(ImprimeNotaSaidaKalumbo(&F_Nota_Faturada), db::DbError) << "the composing failure passes on";
  print::DefineEntrega(anterior);
  messages->VerifyDone();
  EXPECT_FALSE(form->RDprint4.Aberto());
  // Invoice 102 was fully composed, yet it stays "G": it counts as printed only when the job that
  // holds it went out.
  EXPECT_EQ(Situacao(102), "G");
  EXPECT_EQ(Numero(102).AsFloat(), 501);
  EXPECT_EQ(Sequencia(), 4212);
  EXPECT_FALSE(session_->InTransaction());
}

TEST_F(Trabalho, ABralmiraFailureWhileComposingDropsTheJobAndNumbersNothing) {
  Abre();
  // The table does not exist, so the first invoice already fails. The parameter name is kept so
  // that the layout can still find it in the new text.
  form->Q_Item_Nota_Bralmira.SQL().SetText("SELECT X FROM TALVO_VEN.TABELA_QUE_NAO_EXISTE WHERE 1 = :SEQ_NOTA");
  Seleciona({101, 102});
  form->clausula_in = "101,102";
  EXPECT_ANY_THROW(ImprimeNotaSaidaBralmira(&F_Nota_Faturada));
  // Unlike Kalumbo, which sends what it has composed, Bralmira discards the job.
  EXPECT_TRUE(captura->Trabalhos().empty());
  EXPECT_FALSE(form->RDprint1.Aberto());
  EXPECT_EQ(Situacao(102), "G");
  EXPECT_EQ(Sequencia(), 4212);
  EXPECT_FALSE(session_->InTransaction()) << "the number lock ends with the failure";
}

TEST_F(Trabalho, TheKeyListReachesTheStatementAsNumbersOnly) {
  // Blanks after a comma are accepted and an empty list gives no keys. An empty piece, a sign, an
  // exponent or any other character raises an error, so the list is refused as a whole and not cut
  // down to its valid keys.
  EXPECT_EQ(nota_saida::ChavesDaLista("101, 102,103"), (std::vector<long long>{101, 102, 103}));
  EXPECT_TRUE(nota_saida::ChavesDaLista("").empty());
  for (const char* lista : {"101) OR (1=1", "101,,102", "101,", "1e3", "-5"})
    EXPECT_THROW(nota_saida::ChavesDaLista(lista), std::runtime_error) << lista;

  Abre();
  // The same refusal seen through a layout: it throws before a job is captured.
  form->clausula_in = "101) OR (1=1";
  EXPECT_THROW(ImprimeNotaSaidaBralmira(&F_Nota_Faturada), std::runtime_error);
  EXPECT_TRUE(captura->Trabalhos().empty());
  EXPECT_EQ(Situacao(101), "G");

  // An empty selection prints nothing, not an empty job.
  for (Layout layout : {&ImprimeNotaSaidaBralmira, &ImprimeNotaSaidaKalumbo, &ImprimeNotaSaidaKalumboNorte})
    Imprime(layout, {});
  // Covers the refused list and the three empty selections together, as the capture was empty at
  // the start of the test.
  EXPECT_TRUE(captura->Trabalhos().empty());
  EXPECT_FALSE(form->RDprint.Aberto());
}

// --- Kalumbo's body ---------------------------------------------------------------------------------

using CorpoKalumbo = KalumboBralmira;

TEST_F(CorpoKalumbo, TheBodyObservationFollowsTheItemCount) {
  struct Caso {
    int produtos;
    Layout layout;
    int linha;
  } casos[] = {
      {9, &ImprimeNotaSaidaKalumbo, 35},      {10, &ImprimeNotaSaidaKalumbo, 29},
      {11, &ImprimeNotaSaidaKalumbo, 36},     {13, &ImprimeNotaSaidaKalumbo, 37},
      {9, &ImprimeNotaSaidaKalumboNorte, 34}, {10, &ImprimeNotaSaidaKalumboNorte, 33},
  };
  int chave = 400;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.produtos) + (c.layout == &ImprimeNotaSaidaKalumbo ? " Kalumbo" : " KalumboNorte"));
    // A new key per case, which also serves as the invoice number, keeps the invoices from
    // colliding.
    ++chave;
    Itens(chave, chave, c.produtos);
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :o WHERE SEQUENCIAL_NOTA_SAIDA = :k",
        {{"o", "ENTREGA AGENDADA PARA SEGUNDA-FEIRA NO PERIODO DA MANHA, PROCURAR O SR. \"JOAO DA DOCA\" NA"
               " PORTARIA"},
         {"k", chave}});
    Imprime(c.layout, {chave});
    // The line of the last item: 19 + 10 - 1 = 28 for ten items on Kalumbo, 23 + 10 - 1 = 32 on
    // KalumboNorte.
    const int ultimoItem = (c.layout == &ImprimeNotaSaidaKalumbo ? 19 : 23) + c.produtos - 1;
    EXPECT_NE(Texto(1, ultimoItem).find("PRODUTO " + std::to_string(c.produtos)), std::string::npos);
    // Wrapped at 61 columns; the quoted name stays on one line.
    EXPECT_EQ(Texto(1, c.linha).substr(10), "ENTREGA AGENDADA PARA SEGUNDA-FEIRA NO PERIODO DA MANHA,");
    // The first line holds 56 characters; the next word, with its blank, would make 65 and pass
    // the limit of 61, so the text breaks there.
    EXPECT_EQ(Texto(1, c.linha + 1).substr(10), "PROCURAR O SR. \"JOAO DA DOCA\" NA PORTARIA");
  }
}

TEST_F(CorpoKalumbo, SlaughterhouseLinesByCompanyAndCategory) {
  struct Caso {
    // Company 1 prints the lines for category 1 but not for 210, the category with operation "T".
    // Company 2 prints them for both, and company 4 for neither.
    int empresa, categoria;
    const char* primeira;
  } casos[] = {
      {1, 1, "GADO ABATIDO NO FRIGOIFICO KALUMBO LTDA"},
      {1, 210, ""},
      {2, 1, "GADO ABATIDO NO FRIGORIFICO DRANVIK LTDA"},
      {2, 210, "GADO ABATIDO NO FRIGORIFICO DRANVIK LTDA"},
      {4, 1, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.empresa) + "/" + std::to_string(c.categoria));
    // The invoice's own company is changed and the session's is not, so the lines must follow the
    // invoice. The seal and the freight, tested further down, follow the session.
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G', CODIGO_EMPRESA = :e, SEQUENCIAL_CATEGORIA_PEDIDO = :c"
        " WHERE SEQUENCIAL_NOTA_SAIDA = 102",
        {{"e", c.empresa}, {"c", c.categoria}});
    Imprime(&ImprimeNotaSaidaKalumbo, {102});
    const std::string linha57 = Texto(1, 57), linha58 = Texto(1, 58);
    if (*c.primeira) {
      EXPECT_EQ(linha57, c.primeira);
      // Reached by companies 1 and 2 alone, as the case of company 4 expects no text.
      EXPECT_EQ(linha58.substr(0, 10), c.empresa == 1 ? "CERPALHA/S" : "BORVEDO/SP");
    } else {
      EXPECT_EQ(linha57, "");
      EXPECT_EQ(linha58, "");
    }
  }
}

TEST_F(CorpoKalumbo, KalumboNortePrintsTheDueDatesOfCollectionTitles) {
  Imprime(&ImprimeNotaSaidaKalumboNorte, {101});
  // Order 11 is collected by slip: the two due dates above the slaughterhouse lines.
  EXPECT_EQ(Texto(1, 55), "Venc. 13/04/2026  11/05/2026");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  // Changes the collection kind from "CO" to "CA"; the due dates are printed for "CO" and
  // disappear here, although the titles themselves are unchanged.
  Sql("UPDATE TALVO_FIN.ESPECIE_COBRANCA SET TIPO = 'CA'");
  Imprime(&ImprimeNotaSaidaKalumboNorte, {101});
  EXPECT_EQ(Texto(1, 55).find("Venc."), std::string::npos);
}

TEST_F(CorpoKalumbo, UnderMetodoETheItemsAreTheInvoicesOwnWeights) {
  // The lot of the first item weighs less than the item itself.
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO_LOTE SET PESO = 90 WHERE ID_ITEM_SAIDA_PRODUTO = 1");
  // The price is 12,50. METODO_A takes the lot's weight, 90 * 12,50 = 1.125,00; METODO_E takes the
  // item's own, 100 * 12,50 = 1.250,00. The leading blanks belong to the expected text because the
  // columns are right-aligned.
  struct Caso {
    const char* metodo;
    const char* peso;
    const char* total;
  } casos[] = {{"METODO_A", " 90,00", "  1.125,00"}, {"METODO_E", "100,00", "  1.250,00"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.metodo);
    Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = :m", {{"m", c.metodo}});
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    Imprime(&ImprimeNotaSaidaKalumbo, {101});
    EXPECT_EQ(Texto(1, 19).substr(64, 6), c.peso) << Texto(1, 19);
    EXPECT_EQ(Texto(1, 19).substr(82, 10), c.total) << Texto(1, 19);
  }
}

TEST_F(CorpoKalumbo, SealAndFreightFollowTheSessionsCompany) {
  Sql("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 0, IMPRIME_FRETE_NOTA = 0 WHERE CODIGO_EMPRESA = 5");
  // Invoice 101 (freight 150,00, FOB freight price) is company 1's; the desk works in company 1,
  // then in company 5, whose parameters print neither seal nor freight.
  for (int empresa : {1, 5}) {
    // Changes the session's company and leaves the invoice with company 1. Company 5 has its seal
    // and freight switched off above.
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(:e); END;", {{"e", empresa}});
    for (Layout layout : {&ImprimeNotaSaidaKalumbo, &ImprimeNotaSaidaKalumboNorte}) {
      const bool norte = layout == &ImprimeNotaSaidaKalumboNorte;
      SCOPED_TRACE(std::string(norte ? "KalumboNorte " : "Kalumbo ") + std::to_string(empresa));
      Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
      Imprime(layout, {101});
      const std::string selo = Texto(1, norte ? 15 : 16);
      // A line of nine characters or fewer counts as having no seal text, so an empty line can be
      // compared with "".
      EXPECT_EQ(selo.size() > 9 ? selo.substr(9) : "",
                empresa == 1 ? "ESTA NF ACOMPANHA SELO FISCAL N. SF0012345" : "");
      if (empresa == 1) {
        EXPECT_EQ(Texto(1, norte ? 42 : 43).substr(7, 6), "150,00") << Texto(1, norte ? 42 : 43);
      }
    }
  }
}

TEST_F(CorpoKalumbo, TheRegistrationIsPrintedInTheMaskOfTheClientsState) {
  // The database function is called directly, without a print. Punctuation is dropped before the
  // mask goes on, so "283.000.111" becomes "28.300.011-1". For BA, person numbers of eight and
  // nine digits get a dash before the last two, and the seven-digit company number stays as it is.
  // Text such as "ISENTO", type "E" and the state "XX" come back unchanged, and null stays null.
  struct Caso {
    db::Value inscricao;
    const char* tipo;
    const char* uf;
    db::Value esperado;
  } casos[] = {
      {db::Value("110042490114"), "J", "SP", db::Value("110.042.490.114")},
      {db::Value("283.000.111"), "J", "MS", db::Value("28.300.011-1")},
      {db::Value("1234567"), "J", "BA", db::Value("1234567")},
      {db::Value("12345678"), "F", "BA", db::Value("123456-78")},
      {db::Value("123456789"), "F", "BA", db::Value("1234567-89")},
      {db::Value("ISENTO"), "J", "SP", db::Value("ISENTO")},
      {db::Value("110042490114"), "E", "SP", db::Value("110042490114")},
      {db::Value("110042490114"), "J", "XX", db::Value("110042490114")},
      {db::Value(), "J", "SP", db::Value()},
  };
  for (const Caso& c : casos) {
    const db::Value r = session_->QueryValue("SELECT TALVO.FORMATA_RG_INSCRICAO(:i, :t, :u) FROM DUAL",
                                             {{"i", c.inscricao}, {"t", c.tipo}, {"u", c.uf}});
    // Null is compared first, because the text is read only when a value is expected.
    EXPECT_EQ(r.IsNull(), c.esperado.IsNull()) << c.uf;
    if (!c.esperado.IsNull()) { EXPECT_EQ(r.AsString(), c.esperado.AsString()) << c.uf; }
  }
}

// --- Bralmira's pages ---------------------------------------------------------------------------------

using PaginasBralmira = KalumboBralmira;

TEST_F(PaginasBralmira, TwentyLinesFillAPageAndEachContinuedPageHoldsNineteen) {
  struct Caso {
    int produtos;
    size_t paginas;
  } casos[] = {{20, 1}, {21, 2}, {39, 2}, {40, 3}};
  int chave = 500;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.produtos);
    ++chave;
    Itens(chave, chave, c.produtos);
    Imprime(&ImprimeNotaSaidaBralmira, {chave});
    ASSERT_EQ(Ultimo().paginas.size(), c.paginas);
    EXPECT_NE(Texto(1, 38).find("PRODUTO 20"), std::string::npos) << Texto(1, 38);
    if (c.paginas == 1) {
      EXPECT_EQ(Texto(1, 39).find("TRANSPORTAR"), std::string::npos);
      EXPECT_NE(Texto(1, 41).find("200,00"), std::string::npos) << "the last page's totals";
      continue;
    }
    // Each product comes to 10,00, so twenty carry 200,00 and, one page later, 39 carry 390,00.
    // The carried total is cumulative and does not start again on each page.
    EXPECT_EQ(Texto(1, 39).substr(31), "A TRANSPORTAR....    200,00");
    EXPECT_EQ(Texto(1, 41).substr(23, 6), "******") << "a continued page voids its boxes";
    EXPECT_EQ(Texto(2, 19).substr(31), "DE TRANSPORTE .....  200,00");
    EXPECT_NE(Texto(2, 20).find("PRODUTO 21"), std::string::npos) << Texto(2, 20);
    EXPECT_EQ(Texto(2, 64).substr(123), Texto(1, 64).substr(123)) << "the number on every page's foot";
    EXPECT_EQ(Texto(2, 16).find("Titulo"), std::string::npos) << "the title line only on the first page";
    if (c.paginas == 3) {
      EXPECT_NE(Texto(2, 38).find("PRODUTO 39"), std::string::npos) << Texto(2, 38);
      EXPECT_EQ(Texto(2, 39).substr(31), "A TRANSPORTAR....    390,00");
      EXPECT_NE(Texto(3, 20).find("PRODUTO 40"), std::string::npos);
    }
  }
}

TEST_F(PaginasBralmira, DiscountLinesCountDoubleAndGetAPageBeyondThePlannedOnes) {
  // 36 products and 3 discounts: 39 rows plan 2 pages; counted double the
  // discounts fill the second and the third takes the last one.
  Itens(600, 600, 36);
  int id = 600;
  for (const char* tipo : {"PR", "ES", "CO"})
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, VALOR, TIPO_DESCONTO,"
        " PERCENTUAL) VALUES (:id, 600, 1, :t, 1)",
        {{"id", ++id}, {"t", tipo}});
  // Page two takes products 21 to 36, sixteen of its nineteen places. The first discount raises
  // the count to 18 and the second to 20, which closes the page and sends the third discount to
  // page three.
  Imprime(&ImprimeNotaSaidaBralmira, {600});
  ASSERT_EQ(Ultimo().paginas.size(), 3u);
  EXPECT_NE(Texto(2, 35).find("PRODUTO 36"), std::string::npos) << Texto(2, 35);
  EXPECT_NE(Texto(2, 36).find("DESCONTO"), std::string::npos) << Texto(2, 36);
  EXPECT_NE(Texto(2, 37).find("DESCONTO"), std::string::npos) << Texto(2, 37);
  EXPECT_EQ(Texto(2, 38).substr(31), "A TRANSPORTAR....    360,00");
  EXPECT_EQ(Texto(3, 19).substr(31), "DE TRANSPORTE .....  360,00");
  EXPECT_NE(Texto(3, 20).find("DESCONTO"), std::string::npos) << Texto(3, 20);
  // The boxes are voided on continued pages only, and this page is the last although the plan
  // foresaw two.
  EXPECT_EQ(Texto(3, 41).find("******"), std::string::npos);
}

TEST_F(PaginasBralmira, TaxObservationLinesCountDoubleTakeTwoRowsAndGetAPageBeyondThePlannedOnes) {
  // 18 products and the observations of two ICMS groups: 20 rows plan one
  // page; the first observation fills it, the second goes to a new page.
  Itens(650, 650, 18);
  Sql("INSERT INTO TALVO_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESCRICAO, OBSERVACAO)"
      " VALUES (3, 'SUINOS', 'REDUCAO DE BASE CONFORME ANEXO II')");
  // Product codes are 1000 + key * 100 + row, so 66001 and 66002 are the first two products of
  // invoice 650. Two groups are needed to get two observations.
  Sql("UPDATE TALVO_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 1 WHERE SEQUENCIAL_PRODUTO = 66001");
  Sql("UPDATE TALVO_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 3 WHERE SEQUENCIAL_PRODUTO = 66002");
  Imprime(&ImprimeNotaSaidaBralmira, {650});
  ASSERT_EQ(Ultimo().paginas.size(), 2u);
  EXPECT_NE(Texto(1, 36).find("PRODUTO 18"), std::string::npos) << Texto(1, 36);
  EXPECT_EQ(Texto(1, 37).substr(23), "(1) ICMS DIFERIDO CONFORME ART. 12 DO RICMS");
  EXPECT_EQ(Texto(1, 38), "") << "an observation takes two rows";
  EXPECT_EQ(Texto(1, 39).substr(31), "A TRANSPORTAR....    180,00");
  EXPECT_EQ(Texto(1, 41).substr(23, 6), "******");
  EXPECT_EQ(Texto(2, 19).substr(31), "DE TRANSPORTE .....  180,00");
  EXPECT_EQ(Texto(2, 20).substr(23), "(3) REDUCAO DE BASE CONFORME ANEXO II");
  EXPECT_NE(Texto(2, 41).find("180,00"), std::string::npos) << "the real totals on the last page";
}

TEST_F(PaginasBralmira, APersonClientShowsThePersonMaskOnEveryPage) {
  // Twenty-one products are the fewest that give a second page, where the client's data is printed
  // again.
  Itens(700, 700, 21);
  Sql("UPDATE TALVO_FIN.CLIENTE SET TIPO_PESSOA = 'F', CGC = '52998224725' WHERE CODIGO_CLIENTE = 100");
  Imprime(&ImprimeNotaSaidaBralmira, {700});
  ASSERT_EQ(Ultimo().paginas.size(), 2u);
  for (int p : {1, 2}) EXPECT_EQ(Texto(p, 11).substr(100, 14), "529.982.247-25") << p;

  // BralmiraNovo: a rural property with a CNPJ takes the company mask.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G', ID_PROPRIEDADE_RURAL = 7 WHERE SEQUENCIAL_NOTA_SAIDA = 700");
  // The property's CNPJ comes before the client's own number here, so the box changes to the
  // company mask although the client is a person.
  Imprime(&ImprimeNotaSaidaBralmiraNovo, {700});
  for (int p : {1, 2}) EXPECT_EQ(Texto(p, 11).substr(100, 18), "44.555.666/0001-77") << p;
  // With no CNPJ on the property, BralmiraNovo falls back to the client's number and the person
  // mask.
  Sql("UPDATE TALVO_COOP.PROPRIEDADE_RURAL SET CNPJ = NULL");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 700");
  Imprime(&ImprimeNotaSaidaBralmiraNovo, {700});
  for (int p : {1, 2}) EXPECT_EQ(Texto(p, 11).substr(100, 14), "529.982.247-25") << p;
}

// A client abroad: its tax number, registration, phone, postal code and
// state stay blank, but the tax box still shows the mask's punctuation.
TEST_F(PaginasBralmira, AClientAbroadGetsTheBlankMaskInTheTaxBox) {
  Itens(720, 720, 3);
  Sql("UPDATE TALVO_FIN.CLIENTE SET UF = 'EX' WHERE CODIGO_CLIENTE = 100");
  struct Caso {
    const char* tipo;
    // The mask with blanks for digits, 18 characters for a company and 14 for a person.
    std::string mascara;
  } casos[] = {{"J", "  .   .   /    -  "}, {"F", "   .   .   -  "}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    Sql("UPDATE TALVO_FIN.CLIENTE SET TIPO_PESSOA = :t WHERE CODIGO_CLIENTE = 100", {{"t", c.tipo}});
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 720");
    Imprime(&ImprimeNotaSaidaBralmira, {720});
    // Padded so that the reads at fixed columns stay inside the string when the line ends early.
    const std::string linha = Texto(1, 11) + std::string(140, ' ');
    // Two more characters than the mask are compared, so digits printed right after it would be
    // caught as well.
    EXPECT_EQ(linha.substr(100, c.mascara.size() + 2), c.mascara + "  ") << Texto(1, 11);
    EXPECT_EQ(linha.substr(100, 24).find_first_of("0123456789"), std::string::npos) << "no digit of the tax number";
    EXPECT_EQ((Texto(1, 15) + std::string(140, ' ')).substr(91, 2), "  ") << "no state";
  }
}

// The title line names the invoice's number and the title's part after its
// first "-"; a title numbered without one is taken whole.
TEST_F(PaginasBralmira, TheTitleLineTakesTheSuffixAfterTheDashOrTheWholeNumber) {
  struct Caso {
    const char* numero;
    const char* sufixo;
  } casos[] = {{"502-1", "-1  VENC : "}, {"502-1-A", "-1-A  VENC : "}, {"5021", "-5021  VENC : "}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.numero);
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = :n WHERE SEQUENCIAL_TITULO_RECEBER = 1",
        {{"n", c.numero}});
    // Printed as a reprint, the invoice keeps 4100 in each round and its titles are not renamed,
    // so the title number set just above is the one the line shows.
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = 4100 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    Imprime(&ImprimeNotaSaidaBralmira, {101});
    // The text starts with the invoice's 4100 and not the title's own 502: "502-1-A" gives
    // "4100-1-A", and "5021", without a dash, gives "4100-5021".
    EXPECT_EQ(Texto(1, 16).substr(44), std::string("Titulo : 4100") + c.sufixo + "13/04/2026 Valor : 1397,5")
        << Texto(1, 16);
  }
}

// A continued invoice in full: the carried total, the voided boxes and the
// lines every page repeats, then the brought-forward total and the real totals.
TEST_F(PaginasBralmira, AContinuedInvoiceMatchesItsGoldenPages) {
  // One product more than a page holds, so the golden file covers a continued page and a last page
  // at the smallest size.
  Itens(750, 750, 21);
  Sql("UPDATE TALVO_VEN.PEDIDO SET PEDIDO_CLIENTE = 'PC-2207', CODIGO_REPRESENTANTE = 9 WHERE SEQUENCIAL_PEDIDO = 750");
  Imprime(&ImprimeNotaSaidaBralmira, {750});
  ASSERT_EQ(Ultimo().paginas.size(), 2u);
  EXPECT_TRUE(print::CoincideComGolden(print::TextoGolden(Ultimo()),
                                       "printing/tests/fixtures/nota-saida-bralmira-continua.txt"));
}

// The review picture of a continued Bralmira page, from the preview.
TEST_F(PaginasBralmira, ReviewPictureOfAContinuedPage) {
  Itens(800, 800, 24);
  Abre();
  // With the preview on, the job is captured for the window and the invoice stays in state "G".
  form->RDprint1.OpcoesPreview.Preview = true;
  form->clausula_in = "800";
  ImprimeNotaSaidaBralmira(&F_Nota_Faturada);
  ASSERT_EQ(Ultimo().paginas.size(), 2u);
  EXPECT_EQ(Situacao(800), "G");
  print::JanelaPreview janela(Ultimo(), [] {});
  janela.resize(1100, 1000);
  janela.Zoom(0.8);
  janela.show();
  // Lets the window handle its pending events, painting among them, before its picture is taken.
  ui::Application::ProcessMessages();
  const std::string nome = "nota-saida-bralmira-continua";
  // Setting the variable, to any value, writes the picture into the source tree's docs/screens;
  // otherwise it goes to the path ReviewShotPath gives, and a normal run leaves the stored picture
  // alone.
  const std::string caminho = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                                  ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/" + nome + ".png"
                                  : ui::ReviewShotPath(nome);
  EXPECT_TRUE(ui::GrabToPng(&janela, caminho));
}

}  // namespace
}  // namespace nota_saida_teste
