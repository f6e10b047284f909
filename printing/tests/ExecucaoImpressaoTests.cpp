// The layout kit: text pieces and masks as the forms print them, the run
// frame's ledger and stop rule on a small layout of its own, and the
// numbering across two connections.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/print/GoldenTest.h"
#include "platform/ui/Events.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/TelaNotaAvulsa.h"
#include "printing/U_ImpressaoNotaSaida.h"
#include "printing/U_ImpressaoNotaSaidaUmTrabalho.h"
#include "printing/tests/NotaAvulsaTeste.h"

namespace nota_avulsa_teste {
namespace {

using nota_saida::Pecas;

// Holds the text helpers to literal expected strings, then drives the print run with a small
// layout and ends with the drawing of invoice numbers. In the Kit tests the run walks a query over
// the keys in CLAUSULA_IN, calls the layout for a row, and keeps the write-back the layout returns
// until the job has gone out. The tests read the outcome from the captured jobs, the invoices'
// SITUACAO and the session's transaction state. Messages have to be announced with ExpectDlg
// before the run that shows them, in the order they appear.
TEST(KitTexto, PiecesOfAWidthOnlyWhileTheTextIsLonger) {
  const auto texto = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
    return s;
  };
  // A maximum of 0 means no limit: 250 characters at width 48 give five full pieces and one of 10.
  // With a maximum of 4 the rest is dropped, so 200 characters at width 45 print 180 and lose 20.
  // A text of exactly the width gives one piece with no empty one after it, and an empty text
  // gives none.
  struct Caso {
    int tamanho, largura, maximo;
    std::vector<int> pecas;  // lengths
  } casos[] = {
      {0, 45, 4, {}},           {45, 45, 4, {45}},         {46, 45, 4, {45, 1}},
      {100, 45, 4, {45, 45, 10}}, {200, 45, 4, {45, 45, 45, 45}}, {250, 50, 4, {50, 50, 50, 50}},
      {250, 48, 0, {48, 48, 48, 48, 48, 10}},
  };
  for (const Caso& c : casos) {
    const auto p = Pecas(texto(c.tamanho), c.largura, c.maximo);
    std::vector<int> tamanhos;
    for (const auto& s : p) tamanhos.push_back(nota_saida::Comprimento(s));
    EXPECT_EQ(tamanhos, c.pecas) << c.tamanho << "/" << c.largura;
  }
  // Characters, not bytes.
  EXPECT_EQ(Pecas("ação é", 3, 2), (std::vector<std::string>{"açã", "o é"}));
}

// The digits fill the mask from the left and its separators print even when digits run out, so
// "1234" becomes "12.34./-". Digits beyond the mask are dropped: 12345678000190 under the
// eleven-digit person mask loses its last 190. Punctuation already in the stored number is not
// doubled.
TEST(KitTexto, ClientDocumentsByPersonKind) {
  struct Caso {
    const char *tipo, *numero, *impresso;
  } casos[] = {
      {"J", "12345678000190", "12.345.678/0001-90"},
      {"J", "12.345.678/0001-90", "12.345.678/0001-90"},
      {"F", "12345678909", "123.456.789-09"},
      {"F", "12345678000190", "123.456.780-00"},  // another kind than J takes the person mask by position
      {"E", "", "00.000.000/0000-00"},
      {"J", "", ""},    // no number: as stored
      {"F", ".", "."},  // no digit: as stored
      {"J", "1234", "12.34./-"},
  };
  for (const Caso& c : casos) EXPECT_EQ(nota_saida::DocumentoCliente(c.tipo, c.numero), c.impresso) << c.numero;
}

TEST(KitTexto, AlignedFieldsAndObservationLines) {
  // "D" puts the blanks on the left and "E" on the right. A text longer than the field comes back
  // whole, so a caller that needs a fixed column has to cut it first; CompletaBrancos does cut.
  EXPECT_EQ(nota_saida::AlinhaTexto("12", 5, "D"), "   12");
  EXPECT_EQ(nota_saida::AlinhaTexto("12", 5, "E"), "12   ");
  EXPECT_EQ(nota_saida::AlinhaTexto("123456", 5, "D"), "123456");
  // The width counts characters: "ação" has four, though it takes six bytes in UTF-8, so two
  // blanks are added.
  EXPECT_EQ(nota_saida::CompletaBrancos("ação", 6), "ação  ");
  EXPECT_EQ(nota_saida::CompletaBrancos("123456", 4), "1234");
  EXPECT_EQ(nota_saida::CompletaBrancos("x", 0), "");
  using V = std::vector<std::string>;
  EXPECT_EQ(nota_saida::LinhasObservacao("  ", 10), V{});
  // The prefix counts towards the width and the line break leaves a single blank: "OBS: LOTE 7
  // SIF" is 15 characters, cut at 12, and the remaining "SIF" is filled up with nine asterisks.
  EXPECT_EQ(nota_saida::LinhasObservacao(" LOTE 7\r\n SIF ", 12), (V{"OBS: LOTE 7 ", "SIF*********"}));
  EXPECT_EQ(nota_saida::LinhasObservacao("ABCDE", 10), V{"OBS: ABCDE"}) << "exactly the width: no asterisk";
  // A long observation ends: 2 000 characters in pieces of 128.
  const auto longa = nota_saida::LinhasObservacao(std::string(2000, 'x'), 128);
  // The prefix makes it 2005 characters: 15 full lines take 1920, and the sixteenth holds the last
  // 85 and 43 asterisks.
  ASSERT_EQ(longa.size(), 16u);
  EXPECT_EQ(longa.back(), std::string(2005 - 15 * 128, 'x') + std::string(128 - (2005 - 15 * 128), '*'));
}

TEST(KitTexto, InvoiceNumbersAndNatureCodes) {
  EXPECT_EQ(nota_saida::Mascara("000000", 345), "000345");
  // The mask is a minimum width, so a seventh digit is kept here, while NumeroSeisDigitos keeps
  // just the last six.
  EXPECT_EQ(nota_saida::Mascara("000000", 1234567), "1234567");
  EXPECT_EQ(nota_saida::NumeroSeisDigitos(345), "000345");
  EXPECT_EQ(nota_saida::NumeroSeisDigitos(1234567), "234567");
  // This is why the numbering can be told to pass over such numbers (saltaSeisZeros): on six
  // digits, 1000000 would print as all zeros.
  EXPECT_EQ(nota_saida::NumeroSeisDigitos(1000000), "000000");
  EXPECT_EQ(nota_saida::CodigoOperacao(" 5101 "), "5.101");
  EXPECT_EQ(nota_saida::CodigoOperacao(""), ".");
  EXPECT_EQ(nota_saida::RetRec("12", 5), "   12");
  EXPECT_EQ(nota_saida::RetRec("123456", 5), "123456");
}

// --- the run frame on a layout of its own --------------------------------------------------

class Kit : public NotaAvulsaTeste {
protected:
  // A one-page-per-document layout over the selection that marks each
  // printed document; `falha` stops at that key.
  // `falhaGravacao`: the write-back of that key fails.
  int Executa(const impressao::Execucao& e, int falha = 0, bool recusa = true, int falhaGravacao = 0) {
    db::Query q(&module_.Database1);
    q.SQL().SetText("SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO");
    q.Open();
    // The layout reads its key from the row q stands on, so it relies on the run to move the query
    // between calls.
    return impressao::Executa(impressora, module_.Database1, q, e, [&]() -> impressao::Gravacao {
      const int chave = static_cast<int>(q.FieldByName("NUMERO").AsFloat());
      impressora.Imp(1, 1, "DOCUMENTO " + std::to_string(chave));
      impressora.Novapagina();  // a second page of its own
      impressora.Imp(1, 1, "CONTINUACAO " + std::to_string(chave));
      // The stop comes after both pages were printed, so the run has to take back pages already in
      // the job, not merely skip a document.
      if (chave == falha) {
        // Recusa leaves by an exception, so the plain failure below is reached only with `recusa`
        // false.
        if (recusa) nota_saida::Recusa("A nota possui mais itens que o permitido!");
        throw std::runtime_error("falha do banco");
      }
      // The write-back runs after this call has returned and the query may have moved on, so it
      // captures the key by value.
      return [chave, falhaGravacao](db::Connection& c) {
        if (chave == falhaGravacao) throw std::runtime_error("gravação recusada pelo banco");
        c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = :k", {{"k", chave}});
      };
    });
  }
};

TEST_F(Kit, DocumentsAreWrittenBackOnlyOnceTheirJobWentOut) {
  Seleciona({201, 202});
  impressao::Execucao e;
  e.pagina = {20, 40};
  EXPECT_EQ(Executa(e), 2);
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  // Two documents of two pages each share the one job.
  EXPECT_EQ(captura->Trabalhos()[0].paginas.size(), 4u);
  EXPECT_EQ(captura->Trabalhos()[0].geometria.linhas, 20);
  EXPECT_EQ(Situacao(201), "I");
  EXPECT_EQ(Situacao(202), "I");
}

TEST_F(Kit, OneJobPerDocumentWritesEachBackAfterItsOwnJob) {
  Seleciona({201, 202, 203});
  impressao::Execucao e;
  e.umTrabalhoPorDocumento = true;
  EXPECT_EQ(Executa(e), 3);
  EXPECT_EQ(captura->Trabalhos().size(), 3u);
  // The printer setup is asked again for each job, not once for the run.
  EXPECT_EQ(captura->ChamadasSetup(), 3);
}

// The stop drops the document in progress, sends the ones before it and
// writes them back; a refusal is shown then, any other failure passes on.
TEST_F(Kit, AStopSendsTheDocumentsBeforeItAndWritesThemBack) {
  Seleciona({201, 202, 203});
  impressao::Execucao e;
  messages->ExpectDlg("A nota possui mais itens que o permitido!", ui::mtInformation, ui::mbOK);
  // The run shows the refusal itself and then leaves with EAbort, so callers don't report it a
  // second time.
  EXPECT_THROW(Executa(e, 202), ui::EAbort);
  messages->VerifyDone();
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  const auto& paginas = captura->Trabalhos()[0].paginas;
  ASSERT_EQ(paginas.size(), 2u) << "the stopped document's pages are dropped";
  EXPECT_EQ(paginas[1].Texto(1), "CONTINUACAO 201");
  EXPECT_EQ(Situacao(201), "I");
  EXPECT_EQ(Situacao(202), "G");
  EXPECT_EQ(Situacao(203), "G");

  // Puts 201 back to "G" so that the second stop starts from unprinted invoices; the selection is
  // still the one made above.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
  EXPECT_THROW(Executa(e, 203, false), std::runtime_error);
  // The stop at 203 leaves 201 and 202 in the job, two pages each.
  EXPECT_EQ(captura->Trabalhos().back().paginas.size(), 4u);
  EXPECT_EQ(Situacao(202), "I");
  EXPECT_EQ(Situacao(203), "G");
  EXPECT_FALSE(session_->InTransaction());
}

// The stop ends the job with what it holds; when that job cannot go out, or
// what went out cannot be written back, the clerk reads why before the refusal.
TEST_F(Kit, AStopWhoseJobCannotBeEndedIsToldBeforeTheRefusal) {
  // The stop is at 202 in both cases, so 201 is the one document whose job or write-back can fail.
  // A gravacaoFalha of 0 matches no key.
  const struct Caso {
    const char* nome;
    bool entregaFalha;
    int gravacaoFalha;
    const char* mensagem;
    size_t trabalhos;
  } casos[] = {
      {"the job cannot go out", true, 0,
       "Não foi possível fechar o trabalho de impressão: Impressora sem papel", 0},
      {"what went out cannot be written back", false, 201,
       "Não foi possível gravar o que já foi impresso: gravação recusada pelo banco", 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
    Seleciona({201, 202, 203});
    // Captured jobs add up over the cases, so each case counts from here.
    const size_t antes = captura->Trabalhos().size();
    print::EntregaFn anterior;
    // The failing delivery takes the place of the capturing one, so this case records no job; the
    // earlier one is put back below before the next case runs.
    if (c.entregaFalha)
      anterior = print::DefineEntrega([](const print::Trabalho&, print::ImpressoraMatricial&) {
        throw print::ErroImpressao("Impressora sem papel");
      });
    messages->ExpectDlg(c.mensagem, ui::mtError, ui::mbOK);
    messages->ExpectDlg("A nota possui mais itens que o permitido!", ui::mtInformation, ui::mbOK);
    impressao::Execucao e;
    EXPECT_THROW(Executa(e, 202, true, c.gravacaoFalha), ui::EAbort);
    if (c.entregaFalha) print::DefineEntrega(anterior);
    messages->VerifyDone();
    EXPECT_EQ(captura->Trabalhos().size() - antes, c.trabalhos);
    EXPECT_FALSE(impressora.Aberto());
    // In the second case 201 was printed and still stays "G", because its write-back failed.
    EXPECT_EQ(Situacao(201), "G");
    EXPECT_FALSE(session_->InTransaction());
  }
}

TEST_F(Kit, TheScreensPrintDialogAndSetupGateTheRun) {
  Seleciona({201});
  impressao::Execucao e;
  int dialogos = 0;
  // Answers no on the first call and yes from the second on.
  e.confirma = [&] { return ++dialogos > 1; };
  EXPECT_EQ(Executa(e), 0);
  EXPECT_EQ(captura->ChamadasSetup(), 0) << "a cancelled print dialog opens no job";
  EXPECT_EQ(Executa(e), 1);
  EXPECT_EQ(captura->ChamadasSetup(), 1);
  // Without setup the document still prints, but the setup count stays at 1.
  e.setup = false;
  EXPECT_EQ(Executa(e), 1);
  EXPECT_EQ(captura->ChamadasSetup(), 1);
}

TEST_F(Kit, TheHighestCompanyOfTheSelectionChoosesTheSister) {
  Seleciona({});
  EXPECT_EQ(impressao::EmpresaDaSelecao(module_.Database1), 0);
  Seleciona({201, 203, 202});
  EXPECT_EQ(impressao::EmpresaDaSelecao(module_.Database1), 4);
  int irma = 0;
  // After running the sister's entry the dispatch throws EAbort, which keeps the calling layout
  // from printing the same invoices as well.
  EXPECT_THROW(impressao::DespachaIrma(4, {{4, [&] { irma = 4; }}, {5, [&] { irma = 5; }}}), ui::EAbort);
  EXPECT_EQ(irma, 4);
  // Company 2 has no entry, so the call returns normally and the caller goes on with its own
  // layout.
  EXPECT_NO_THROW(impressao::DespachaIrma(2, {{4, [&] { irma = 0; }}}));
  EXPECT_EQ(irma, 4);
}

// A layout finds the host's stand-alone invoice screen behind its owner
// argument, and nothing behind another owner.
TEST_F(Kit, TheStandAloneScreenIsFoundBehindTheOwner) {
  auto* tela = ui::Form::Create<TF_Nota_Avulsa>(app.get(), &module_.Database1);
  tela->Mostra(4, 203);
  tela->id_propriedade_rural = 7;
  TF_Nota_Avulsa* achada = TelaNotaAvulsaDoDono(static_cast<ui::Component*>(tela));
  ASSERT_EQ(achada, tela);
  EXPECT_EQ(achada->Q_Empresa.FieldByName("RAZAO_SOCIAL").AsString(), "FRIGORIFICO SELBRA");
  EXPECT_EQ(achada->sequencial_nota_saida, 203);
  EXPECT_NE(achada->PrintDialog1, nullptr);
  EXPECT_EQ(TelaNotaAvulsaDoDono(static_cast<ui::Component*>(app.get())), nullptr);
  EXPECT_EQ(TelaNotaAvulsaDoDono(nullptr), nullptr);
  ui::Free(tela);
}

// --- numbering --------------------------------------------------------------------------

TEST_F(Kit, NumbersRunOnWithinARunAndCommitWithTheWriteBacks) {
  // The number after 999999 is 1000000, which is passed over, so the first one drawn is 1000001.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 999999 WHERE CODIGO_EMPRESA = 4");
  {
    impressao::Numeracao n(module_.Database1);
    n.saltaSeisZeros = true;
    EXPECT_EQ(n.Proximo(4), 1000001) << "a number ending in 000000 is passed over";
    EXPECT_EQ(n.Proximo(4), 1000002);
    EXPECT_EQ(n.Proximo(1), 981);
    EXPECT_TRUE(session_->InTransaction()) << "held until the write-back";
    try {
      n.Proximo(60);
      ADD_FAILURE();
    } catch (const nota_saida::RecusaLayout& r) {
      EXPECT_EQ(std::string(r.what()), "Não há sequência de notas fiscais cadastrada para a empresa 60.");
    }
  }
  EXPECT_FALSE(session_->InTransaction()) << "a run that ends without its write-back gives the numbers back";

  Seleciona({201, 202});
  impressao::Numeracao n(module_.Database1);
  impressao::Execucao e;
  e.numeracao = &n;
  db::Query q(&module_.Database1);
  q.SQL().SetText("SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO");
  q.Open();
  impressao::Executa(impressora, module_.Database1, q, e, [&]() -> impressao::Gravacao {
    // The draws above were given back, so the two documents get 981 and 982. Both are drawn before
    // either write-back runs, so the second number has to come from n's own count.
    const double numero = n.Proximo(1);
    return [numero](db::Connection& c) {
      c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :n WHERE CODIGO_EMPRESA = 1",
                    {{"n", numero}});
    };
  });
  EXPECT_FALSE(session_->InTransaction());
  EXPECT_EQ(Sequencia(1), 982);
}

// Two workstations: while one holds its numbers, the other cannot draw one;
// once the first committed, the other draws the next.
TEST_F(Kit, TwoConnectionsNeverDrawOneNumber) {
  // The process id keeps test processes running at the same time off each other's file.
  const auto caminho = std::filesystem::temp_directory_path() / ("talvo-kit-numeros-" + std::to_string(::getpid()) + ".db");
  const auto apaga = [&] {
    for (const char* s : {"", "-wal", "-shm", "-seq"}) std::filesystem::remove(caminho.string() + s);
  };
  // Two sessions of one database: on the server two sessions of the test's, on the embedded
  // back-end two connections to a file copy of it.
  std::unique_ptr<db::Connection> primeira, segunda;
  if (database::TestsOnServer()) {
    primeira = database::NewServerSessionOn(*session_);
    segunda = database::NewServerSessionOn(*session_);
  } else {
    apaga();
    const std::vector<unsigned char> imagem = session_->Image();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a connection opens it.
    std::ofstream(caminho, std::ios::binary)
        .write(reinterpret_cast<const char*>(imagem.data()), static_cast<std::streamsize>(imagem.size()));
    // SQLite stores the WAL mode in the file, so this short-lived connection sets it for the two
    // opened next.
    db::Connection::OpenFile(caminho.string())->Execute("PRAGMA journal_mode = WAL");
    primeira = db::Connection::OpenFile(caminho.string());
    segunda = db::Connection::OpenFile(caminho.string());
  }
  // Makes the blocked draw below give up soon instead of holding up the test.
  segunda->SetLockTimeout(50);
  db::Database a, b;
  a.AttachHandle(primeira.get());
  b.AttachHandle(segunda.get());
  {
    impressao::Numeracao na(a), nb(b);
    EXPECT_EQ(na.Proximo(1), 981);
    EXPECT_ANY_THROW(nb.Proximo(1)) << "the second desk waits on the first one's lock";
    // Ends the failed attempt, so that the next draw starts afresh and sees what the first desk
    // committed.
    nb.Desfaz();
    // Stands in for a layout's write-back: the number has to be stored before Confirma commits and
    // lets go of the lock, or the second desk would draw 981 too.
    a.Session().ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 981 WHERE CODIGO_EMPRESA = 1", {});
    na.Confirma();
    EXPECT_EQ(nb.Proximo(1), 982);
  }
  // The databases only borrow the connections, so they let go before the connections are closed,
  // and the files are removed last.
  a.DetachHandle();
  b.DetachHandle();
  primeira.reset();
  segunda.reset();
  if (!database::TestsOnServer()) apaga();
}

}  // namespace
}  // namespace nota_avulsa_teste
