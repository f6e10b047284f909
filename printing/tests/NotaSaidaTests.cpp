// The outgoing-invoice layouts: their pages against golden files, the frame's
// selection, numbering and write-back, the body limits, the continuous forms
// and the Vessaro company dispatch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "billing/U_Nota_Faturada_Impressao.h"
#include "database/Schema.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/print/GoldenTest.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "printing/U_ImpressaoNotaSaida.h"
#include "printing/U_ImpressaoNotaSaidaVessaro.h"
#include "printing/tests/NotaSaidaTeste.h"

namespace nota_saida_teste {
namespace {

// Wording of the refusal dialog, shared by the Vessaro and Solamira limit tests, so both layouts
// have to raise the same text.
constexpr const char* kExcesso = "A nota possui mais itens que o permitido!";

// Joins the jobs in the order they were captured, so a golden file fixes the order of the invoices
// as well as their pages.
std::string Junta(const std::vector<print::Trabalho>& trabalhos) {
  std::string s;
  for (const auto& t : trabalhos) s += print::TextoGolden(t);
  return s;
}

// --- 1 and 6: each export from the form's print button, pages against golden files ---------

struct CasoLayout {
  // Value written to IMPRIME_NOTA_SAIDA, by which the print button finds the layout.
  const char* exportacao;
  // Golden file name. It must start with the 11 characters "nota-saida-" and end in ".txt",
  // because the test's name is cut out of it.
  const char* arquivo;
  int linhas, colunas;
};

class PaginasNotaSaida : public NotaSaidaTeste, public ::testing::WithParamInterface<CasoLayout> {};

TEST_P(PaginasNotaSaida, ThePrintButtonPrintsTheSelectionOnTheConfiguredForm) {
  const CasoLayout& c = GetParam();
  // The layout is chosen through the configuration, not by a direct call, so the button's way from
  // the stored export name to the layout is tested too.
  Sql("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_NOTA_SAIDA = :e", {{"e", c.exportacao}});
  Abre();
  // Marked out of printing order on purpose: the numbers below come out right only if the stored
  // number decides, not the order of marking.
  MarcaNaGrade({103, 101, 102});
  form->b_imprime_notaClick(nullptr);

  ASSERT_EQ(captura->Trabalhos().size(), 3u) << "one job per invoice";
  for (const auto& t : captura->Trabalhos()) {
    EXPECT_EQ(t.geometria.linhas, c.linhas);
    EXPECT_EQ(t.geometria.colunas, c.colunas);
    EXPECT_FALSE(t.preview);
  }
  EXPECT_TRUE(print::CoincideComGolden(Junta(captura->Trabalhos()), std::string("printing/tests/fixtures/") + c.arquivo));
  // Ascending stored number (102, 101, 103) takes the sequence's next numbers.
  EXPECT_EQ(Numero(102).AsFloat(), 4213);
  EXPECT_EQ(Numero(101).AsFloat(), 4214);
  EXPECT_EQ(Numero(103).AsFloat(), 4215);
  // The sequence row holds the last number taken: 4212 before the run, plus three invoices.
  EXPECT_EQ(Sequencia(), 4215);
  // The titles belong to invoice 101 and carry its number before the dash. They were 502-1 and
  // 502-2, and follow the invoice to 4214 with their instalment suffix kept.
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"4214-1", "4214-2"}));
  for (int k : {101, 102, 103}) EXPECT_EQ(Situacao(k), "I") << k;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PaginasNotaSaida,
    ::testing::Values(CasoLayout{"ex_impressao_nota_saida_vessaro", "nota-saida-vessaro.txt", 86, 160},
                      CasoLayout{"ex_impressao_nota_saida_vessaro_selbra", "nota-saida-selbra.txt", 96, 150},
                      CasoLayout{"ex_impressao_nota_saida_vessaro_dunqui", "nota-saida-dunqui.txt", 96, 150},
                      CasoLayout{"ex_impressao_nota_saida_vessaro_continuo", "nota-saida-continuo.txt", 88, 165},
                      CasoLayout{"ex_impressao_nota_saida_talpeda", "nota-saida-talpeda.txt", 88, 165},
                      CasoLayout{"ex_impressao_nota_saida_vessaro_morvilo", "nota-saida-morvilo.txt", 88, 165},
                      CasoLayout{"ex_ImpressaoNotaSaidaSolamira", "nota-saida-solamira.txt", 66, 160}),
    [](const ::testing::TestParamInfo<CasoLayout>& i) {
      // "nota-saida-vessaro.txt" has 22 characters: skipping 11 and keeping 22 - 15 = 7 leaves
      // "vessaro". The rest has to be letters, digits or underscores, since GoogleTest accepts
      // nothing else in a parameter name.
      std::string n = i.param.arquivo;
      n = n.substr(11, n.size() - 15);
      return n;
    });

// --- 2: the frame --------------------------------------------------------------------------------

using Frame = NotaSaidaTeste;

TEST_F(Frame, ControlledFormsTakeTheEnteredNumberAndTheNextOnes) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = 1");
  Abre();
  form->controla_formulario = 1;
  // First number to give out. Each invoice takes the current value and moves it on by one, so 9000
  // to 9002 are used here and 9003 is left for the next run.
  form->numero_nota_inicial = 9000;
  Seleciona({101, 102, 103});
  ImprimeNotaSaidaVessaro(&F_Nota_Faturada);
  ASSERT_EQ(captura->Trabalhos().size(), 3u);
  EXPECT_EQ(Numero(102).AsFloat(), 9000);
  EXPECT_EQ(Numero(101).AsFloat(), 9001);
  EXPECT_EQ(Numero(103).AsFloat(), 9002);
  EXPECT_EQ(form->numero_nota_inicial, 9003);
  EXPECT_EQ(Linha(1, 1, 4).substr(97), "009001") << "the page shows the number it is written back with";
}

TEST_F(Frame, AnInvoicePrintedBeforeShowsItsNumberAndChangesNothing) {
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = 4100 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  // Brings the titles in line with an invoice already printed as 4100, so that a second renaming
  // would show up in the checks below.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = REPLACE(NUMERO_TITULO, '502', '4100')");
  // A reprint has to keep its number under both ways of numbering, the company's sequence and the
  // entered form number.
  for (double controla : {0.0, 1.0}) {
    SCOPED_TRACE(controla);
    Abre();
    form->controla_formulario = controla;
    form->numero_nota_inicial = 9000;
    Seleciona({101});
    ImprimeNotaSaidaVessaro(&F_Nota_Faturada);
    ASSERT_FALSE(captura->Trabalhos().empty());
    // The capture keeps the jobs of both passes, so the last one belongs to the current pass.
    const auto& pagina = captura->Trabalhos().back().paginas.at(0);
    EXPECT_EQ(pagina.Texto(4).substr(97), "004100");
    EXPECT_NE(pagina.Texto(25).find("4100-1"), std::string::npos) << pagina.Texto(25);
    EXPECT_EQ(Numero(101).AsFloat(), 4100);
    EXPECT_EQ(Sequencia(), 4212) << "the sequence does not advance";
    EXPECT_EQ(Titulos(), (std::vector<std::string>{"4100-1", "4100-2"}));
    EXPECT_EQ(form->numero_nota_inicial, controla > 0 ? 9000 : form->numero_nota_inicial);
  }
}

TEST_F(Frame, APreviewWritesNothingAndOffersNoPrintButton) {
  Abre();
  // Set after Abre, because the flag lives on the form's own printer component.
  form->RDprint.OpcoesPreview.Preview = true;
  Seleciona({101, 102});
  ImprimeNotaSaidaVessaro(&F_Nota_Faturada);
  ASSERT_EQ(captura->Trabalhos().size(), 2u);
  for (const auto& t : captura->Trabalhos()) {
    EXPECT_TRUE(t.preview);
    EXPECT_FALSE(t.botaoImprimir);
  }
  // Both show the next number; the titles read as they will once printed.
  EXPECT_EQ(Linha(0, 1, 4).substr(97), "004213");
  EXPECT_EQ(Linha(1, 1, 4).substr(97), "004213");
  // Job 1 is invoice 101, the one with titles. Its page shows 4213-1 while the stored title,
  // checked below, is still 502-1.
  EXPECT_NE(Linha(1, 1, 25).find("4213-1"), std::string::npos);
  EXPECT_EQ(Situacao(101), "G");
  EXPECT_EQ(Numero(101).AsFloat(), 502);
  EXPECT_EQ(Sequencia(), 4212);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"502-1", "502-2"}));
  // A preview must not leave a transaction open behind it, or the numbering could stay locked for
  // other desks.
  EXPECT_FALSE(session_->InTransaction());
}

TEST_F(Frame, AnEmptySelectionPrintsNothing) {
  Abre();
  Seleciona({});
  ImprimeNotaSaidaSolamira(&F_Nota_Faturada);
  EXPECT_TRUE(captura->Trabalhos().empty());
  EXPECT_EQ(Sequencia(), 4212);
  // With nothing selected the run ends before the printer setup is even asked for.
  EXPECT_EQ(captura->ChamadasSetup(), 0);
}

TEST_F(Frame, TheFreightBoxFollowsTheSessionsCompanyParameters) {
  // The invoice's company (1) prints no freight; the host's company (5) does. A FOB invoice shows
  // its freight only by that parameter.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET TIPO_FRETE = 'F' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  // The products are made FOB like the invoice, so no item row can bring the freight in and the
  // parameter alone decides.
  Sql("UPDATE TALVO_VEN.PRODUTO SET TIPO_FRETE = 'F' WHERE SEQUENCIAL_PRODUTO IN (1, 2)");
  Sql("UPDATE TALVO_VEN.PARAMETROS SET IMPRIME_FRETE_NOTA = 0 WHERE CODIGO_EMPRESA = 1");
  Sql("UPDATE TALVO_VEN.PARAMETROS SET IMPRIME_FRETE_NOTA = 1 WHERE CODIGO_EMPRESA = 5");
  // Puts the session in company 5 while invoice 101 stays with company 1. The two parameters above
  // differ, so the freight box tells which company was consulted.
  Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(5); END;");
  const struct {
    const char* nome;
    void (*imprime)(void*);
    int linha;
  } layouts[] = {{"Vessaro", &ImprimeNotaSaidaVessaro, 59}, {"Solamira", &ImprimeNotaSaidaSolamira, 43}};
  for (const auto& l : layouts) {
    SCOPED_TRACE(l.nome);
    // The first layout leaves the invoice at 'I'. Going back to 'G' lets the second one print it
    // as a new invoice too.
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    Abre();
    Seleciona({101});
    // Jobs pile up across the loop, so the count before the call is also the index of the job it
    // adds.
    const size_t antes = captura->Trabalhos().size();
    l.imprime(&F_Nota_Faturada);
    ASSERT_EQ(captura->Trabalhos().size(), antes + 1);
    EXPECT_EQ(Linha(antes, 1, l.linha).substr(18, 6), "150,00") << Linha(antes, 1, l.linha);
  }
}

TEST_F(Frame, WithoutTheFreightParameterTheFreightTypeOfTheLastItemRowDecides) {
  // Invoice 101's items are followed by its discount, seal and observation rows.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET IMPRIME_FRETE_NOTA = 0 WHERE CODIGO_EMPRESA = 1");
  // The order of the cases matters: the text rows are deleted for the first case without them and
  // not put back, so the cases that need them must come first.
  struct Caso {
    const char* nome;
    const char* tipoNota;
    const char* tipoProdutos;
    bool linhasDeTexto;
    const char* frete;
  } casos[] = {
      {"CIF with text rows", "C", "C", true, "150,00"},
      {"FOB with text rows", "F", "F", true, "0,00"},
      // The text rows last carry the invoice's freight type, not the products'.
      {"CIF invoice of FOB products, text rows last", "C", "F", true, "150,00"},
      {"FOB invoice of CIF products, text rows last", "F", "C", true, "0,00"},
      // From here on the text rows are gone.
      {"CIF, items only", "C", "C", false, "150,00"},
      {"FOB, items only", "F", "F", false, "0,00"},
      {"CIF invoice of FOB products, items only", "C", "F", false, "0,00"},
  };
  struct Layout {
    const char* nome;
    void (*imprime)(void*);
    int linha;
  } layouts[] = {{"Vessaro", &ImprimeNotaSaidaVessaro, 59}, {"Solamira", &ImprimeNotaSaidaSolamira, 43}};
  for (const Caso& c : casos) {
    // The state goes back to 'G' once per case, not per layout. Solamira therefore reprints an
    // invoice that Vessaro has just marked 'I', and the freight box must read the same in both.
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET TIPO_FRETE = :t, SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 101",
        {{"t", c.tipoNota}});
    Sql("UPDATE TALVO_VEN.PRODUTO SET TIPO_FRETE = :t WHERE SEQUENCIAL_PRODUTO IN (1, 2)", {{"t", c.tipoProdutos}});
    // The three sources of text rows after the products: the seal number on the load list, the
    // body observation and the discount. All have to go, or a remaining one would still be the
    // last row and carry the invoice's freight type.
    if (!c.linhasDeTexto) {
      Sql("UPDATE TALVO_VEN.ROMANEIO SET NUMERO_LACRE = NULL WHERE SEQUENCIAL_ROMANEIO = 1");
      Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 101");
      Sql("DELETE FROM TALVO_MAT.NOTA_SAIDA_DESCONTO WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    }
    for (const Layout& l : layouts) {
      SCOPED_TRACE(std::string(c.nome) + " on " + l.nome);
      Abre();
      Seleciona({101});
      const size_t antes = captura->Trabalhos().size();
      l.imprime(&F_Nota_Faturada);
      ASSERT_EQ(captura->Trabalhos().size(), antes + 1);
      const std::string linha = Linha(antes, 1, l.linha);
      // Compares one character more than the amount, so that "0,00" has to end there and cannot
      // pass as the start of a longer number.
      EXPECT_EQ(linha.substr(18, std::string(c.frete).size() + 1), std::string(c.frete) + " ") << linha;
    }
  }
}

TEST_F(Frame, AFailureLeavesEarlierInvoicesWrittenBackAndTheCurrentOneUntouched) {
  // 21 products and the seal number make 22 body lines, against the 20 that Vessaro holds.
  NotaComItens(110, 510, 21);  // after 101, 102 and 103 in stored number; too long for the form
  Abre();
  Seleciona({101, 102, 110});
  messages->ExpectDlg(kExcesso, ui::mtInformation, ui::mbOK);
  EXPECT_THROW(ImprimeNotaSaidaVessaro(&F_Nota_Faturada), ui::EAbort);
  EXPECT_EQ(captura->Trabalhos().size(), 3u) << "the refused invoice's job is closed too";
  EXPECT_EQ(Situacao(102), "I");
  EXPECT_EQ(Situacao(101), "I");
  EXPECT_EQ(Situacao(110), "G");
  EXPECT_EQ(Numero(110).AsFloat(), 510);
  // Two invoices were printed, 4212 + 2. The refused one takes no number, so it leaves no gap in
  // the sequence.
  EXPECT_EQ(Sequencia(), 4214);
  EXPECT_FALSE(session_->InTransaction()) << "the lock ends with the refusal";
}

TEST_F(Frame, TheOverflowMessageWaitsWithTheInvoiceNumberLockReleased) {
  NotaComItens(110, 510, 21);  // too long for the form
  Abre();
  Seleciona({110});
  // The clerk reads the message: meanwhile no transaction, hence no lock of the
  // numbering, is held for another desk to wait on.
  struct Observa : ui::testing::ScriptedMessages {
    db::Connection* sessao = nullptr;
    int vistas = 0;
    // Starts as true so that the check below also fails if the message never appears.
    bool emTransacao = true;
    ui::MessageReply Show(const ui::MessageRequest& r) override {
      ++vistas;
      // Read before the scripted reply, at the moment the clerk would be looking at the dialog.
      emTransacao = sessao->InTransaction();
      return ScriptedMessages::Show(r);
    }
  };
  auto observa = std::make_shared<Observa>();
  observa->sessao = session_.get();
  observa->ExpectDlg(kExcesso, ui::mtInformation, ui::mbOK);
  // Installing a service hands back the one it replaces, which is restored below before the
  // checks. EXPECT_THROW does not end the test when it fails, so the restore runs in that case
  // too.
  const auto anterior = ui::SetMessageService(observa);
  EXPECT_THROW(ImprimeNotaSaidaVessaro(&F_Nota_Faturada), ui::EAbort);
  ui::SetMessageService(anterior);
  observa->VerifyDone();
  EXPECT_EQ(observa->vistas, 1);
  EXPECT_FALSE(observa->emTransacao) << "the numbering lock is released before the message";
  EXPECT_EQ(Sequencia(), 4212) << "no number taken";
  EXPECT_EQ(Situacao(110), "G");
}

// Two desks on one database file: while the first desk's clerk reads the
// overflow message, the second desk takes the next invoice number at once.
TEST_F(Frame, AnotherDeskTakesItsNumberWhileTheOverflowMessageWaits) {
  NotaComItens(110, 510, 21);  // too long for the form
  // The process id in the name keeps test runs going on at the same time from sharing a file.
  const auto caminho =
      std::filesystem::temp_directory_path() / ("talvo-duas-mesas-" + std::to_string(::getpid()) + ".db");
  // Removes the database together with the side files kept next to it. A leftover log from an
  // earlier run could otherwise be read as part of the new file.
  const auto apaga = [&] {
    for (const char* s : {"", "-wal", "-shm", "-seq"}) std::filesystem::remove(caminho.string() + s);
  };
  // The other desk: on the server a second session of the test's database; on the embedded
  // back-end both desks on a file copy of it.
  std::unique_ptr<db::Connection> outra;
  if (database::TestsOnServer()) {
    outra = database::NewServerSessionOn(*session_);
  } else {
    apaga();
    {
      const std::vector<unsigned char> imagem = session_->Image();
      // The stream is a temporary, closed at the end of this statement, so the whole image is on
      // disk before the file is opened as a database.
      std::ofstream(caminho, std::ios::binary)
          .write(reinterpret_cast<const char*>(imagem.data()), static_cast<std::streamsize>(imagem.size()));
      // SQLite stores the WAL mode in the file itself, so this short-lived connection sets it for
      // both desks. In this mode readers do not block a writer, which leaves the numbering lock as
      // the thing under test.
      db::Connection::OpenFile(caminho.string())->Execute("PRAGMA journal_mode = WAL");
    }
    // The form's queries reach the data through Database1. It lets go of the old handle before
    // session_ is replaced, then takes the new one, so it does not point at a closed connection in
    // between.
    module_.Database1.DetachHandle();
    session_ = db::Connection::OpenFile(caminho.string());
    module_.Database1.AttachHandle(session_.get());
    // The company is a setting of the session, so the newly opened connection has to choose it
    // again.
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    outra = db::Connection::OpenFile(caminho.string());
  }
  // A short wait turns a numbering lock still held by the first desk into a quick error instead of
  // a stalled test.
  outra->SetLockTimeout(50);

  Abre();
  Seleciona({110});
  // Plays the second desk from inside the first desk's dialog: Show is called in the middle of the
  // print run, so whatever that run still locks is locked against `outra` as well.
  struct OutraMesa : ui::testing::ScriptedMessages {
    db::Connection* outra = nullptr;
    double numero = 0;
    std::string erro;
    ui::MessageReply Show(const ui::MessageRequest& r) override {
      try {
        outra->StartTransaction();
        // The last argument asks for the locking read that a real print uses. The call only
        // returns the next number; the UPDATE that follows is what takes it.
        numero = nota_saida::ProximoNumeroNota(*outra, 1, true);
        outra->ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :n WHERE CODIGO_EMPRESA = 1",
                           {{"n", numero}});
        outra->Commit();
      } catch (const std::exception& e) {
        // The error is kept for the check after the run. Thrown from here, it would pass through
        // the print code and be mistaken for a failure of that code.
        erro = e.what();
        // StartTransaction itself may have failed, and then there is nothing to roll back.
        if (outra->InTransaction()) outra->Rollback();
      }
      return ScriptedMessages::Show(r);
    }
  };
  auto mesa = std::make_shared<OutraMesa>();
  mesa->outra = outra.get();
  mesa->ExpectDlg(kExcesso, ui::mtInformation, ui::mbOK);
  const auto anterior = ui::SetMessageService(mesa);
  EXPECT_THROW(ImprimeNotaSaidaVessaro(&F_Nota_Faturada), ui::EAbort);
  ui::SetMessageService(anterior);
  mesa->VerifyDone();
  EXPECT_EQ(mesa->erro, "") << "the other desk waited on the numbering";
  // 4212 + 1: the refused invoice had not used up the number.
  EXPECT_EQ(mesa->numero, 4213);
  EXPECT_EQ(Sequencia(), 4213) << "the other desk's number stays taken";
  EXPECT_EQ(Situacao(110), "G");
  // The second desk's connection is closed before its files are removed.
  outra.reset();
  if (!database::TestsOnServer()) apaga();
}

TEST_F(Frame, AJobThatCannotGoOutWritesNothingBack) {
  Abre();
  Seleciona({101});
  // Stands in for the printer, failing at the moment the finished job is handed over. The earlier
  // delivery routine is returned and must be put back, since the replacement would otherwise serve
  // later tests.
  const auto anterior = print::DefineEntrega([](const print::Trabalho&, print::ImpressoraMatricial&) {
    throw print::ErroImpressao("Impressora sem papel");
  });
  EXPECT_THROW(ImprimeNotaSaidaVessaro(&F_Nota_Faturada), print::ErroImpressao);
  print::DefineEntrega(anterior);
  // The write-back has to follow a successful delivery. Were it done first, an invoice that never
  // reached paper would be marked as issued and its number used up.
  EXPECT_EQ(Situacao(101), "G");
  EXPECT_EQ(Sequencia(), 4212);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"502-1", "502-2"}));
  EXPECT_FALSE(session_->InTransaction());
}

// The job of a refused invoice cannot be closed either: the clerk reads why,
// then the refusal; nothing of that invoice is written back.
TEST_F(Frame, AJobThatCannotBeClosedAfterARefusalIsToldBeforeTheRefusal) {
  NotaComItens(110, 510, 21);  // too long for the form
  Abre();
  Seleciona({110});
  // Closing the refused invoice's job delivers it, which fails here, so two problems meet in one
  // run.
  const auto anterior = print::DefineEntrega([](const print::Trabalho&, print::ImpressoraMatricial&) {
    throw print::ErroImpressao("Impressora sem papel");
  });
  // The expectations are listed in the order the clerk must see them: the printer's error first,
  // then the refusal that ends the run.
  messages->ExpectDlg("Não foi possível fechar o trabalho de impressão: Impressora sem papel", ui::mtError, ui::mbOK);
  messages->ExpectDlg(kExcesso, ui::mtInformation, ui::mbOK);
  EXPECT_THROW(ImprimeNotaSaidaVessaro(&F_Nota_Faturada), ui::EAbort);
  print::DefineEntrega(anterior);
  messages->VerifyDone();
  // The printer must count as closed even though closing it failed, or the next run would start on
  // a job still open.
  EXPECT_FALSE(form->RDprint.Aberto());
  EXPECT_EQ(Situacao(110), "G");
  EXPECT_EQ(Sequencia(), 4212);
  EXPECT_FALSE(session_->InTransaction());
}

// Two workstations on one database: the second cannot read the number while
// the first holds it, and reads the next one once the first wrote back.
TEST(NumeracaoDuasEstacoes, TwoConnectionsPrintingAtOnceGetDifferentNumbers) {
  const auto caminho =
      std::filesystem::temp_directory_path() / ("talvo-nota-saida-" + std::to_string(::getpid()) + ".db");
  for (const char* s : {"", "-wal", "-shm", "-seq"}) std::filesystem::remove(caminho.string() + s);
  {
    // Lives only in this block: the connection that builds the file is closed before the two
    // workstations open it.
    auto c = database::NewTestDatabaseFile(caminho.string());
    c->Execute("INSERT INTO TALVO_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (1, 4212)");
  }
  auto a = db::Connection::OpenFile(caminho.string());
  auto b = db::Connection::OpenFile(caminho.string());
  // Without a short limit the expected failure of `b` would come only after the default wait.
  b->SetLockTimeout(50);

  a->StartTransaction();
  // Holds the number for `a` until its transaction ends, but does not change the stored value.
  const double primeiro = nota_saida::ProximoNumeroNota(*a, 1, true);
  EXPECT_EQ(primeiro, 4213);
  EXPECT_THROW(nota_saida::ProximoNumeroNota(*b, 1, true), db::DbError) << "the number is held";
  // `a` has written nothing yet, so the preview still computes 4212 + 1 and may show a number that
  // another desk ends up taking.
  EXPECT_EQ(nota_saida::ProximoNumeroNota(*b, 1, false), 4213) << "a preview reads without the lock";
  a->ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :n WHERE CODIGO_EMPRESA = 1",
                 {{"n", primeiro}});
  // The new value and the release of the lock reach `b` together, so it cannot read 4213 a second
  // time.
  a->Commit();
  b->StartTransaction();
  EXPECT_EQ(nota_saida::ProximoNumeroNota(*b, 1, true), 4214);
  b->Rollback();
  a.reset();
  b.reset();
  for (const char* s : {"", "-wal", "-shm", "-seq"}) std::filesystem::remove(caminho.string() + s);
}

// --- 3: body limits ------------------------------------------------------------------------------

using Limites = NotaSaidaTeste;

TEST_F(Limites, TheBodyHoldsTwentyLinesOnVessaroAndThirteenOnSolamira) {
  struct Caso {
    const char* nome;
    void (*layout)(void*);
    // One less than the lines in the case's name, since the seal number takes a line: 19 products
    // fill the 20 lines of Vessaro.
    int produtos;
    // A freight costs one line of the limit in both layouts: Vessaro then takes 19 lines and not
    // 20, Solamira 12 and not 13.
    double frete;
    bool imprime;
  } casos[] = {
      // Every invoice of the load list also carries its seal-number line.
      {"Vessaro 20 lines", &ImprimeNotaSaidaVessaro, 19, 0, true},
      {"Vessaro 21 lines", &ImprimeNotaSaidaVessaro, 20, 0, false},
      {"Vessaro 19 lines and freight", &ImprimeNotaSaidaVessaro, 18, 50, true},
      {"Vessaro 20 lines and freight", &ImprimeNotaSaidaVessaro, 19, 50, false},
      {"Solamira 12 lines", &ImprimeNotaSaidaSolamira, 11, 0, true},
      {"Solamira 13 lines", &ImprimeNotaSaidaSolamira, 12, 0, true},
      {"Solamira 14 lines", &ImprimeNotaSaidaSolamira, 13, 0, false},
      {"Solamira 12 lines and freight", &ImprimeNotaSaidaSolamira, 11, 50, true},
      {"Solamira 13 lines and freight", &ImprimeNotaSaidaSolamira, 12, 50, false},
  };
  // Each case gets an invoice of its own. The key doubles as stored number, which is why a refused
  // invoice can be checked against its key below.
  int chave = 200;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ++chave;
    NotaComItens(chave, chave, c.produtos, c.frete);
    Abre();
    Seleciona({chave});
    const size_t antes = captura->Trabalhos().size();
    if (c.imprime) {
      c.layout(&F_Nota_Faturada);
      EXPECT_EQ(Situacao(chave), "I");
    } else {
      messages->ExpectDlg(kExcesso, ui::mtInformation, ui::mbOK);
      EXPECT_THROW(c.layout(&F_Nota_Faturada), ui::EAbort);
      EXPECT_EQ(Situacao(chave), "G");
      EXPECT_EQ(Numero(chave).AsFloat(), chave);
    }
    // A refusal comes after the job was opened, and the job is closed rather than dropped, so both
    // outcomes add exactly one.
    EXPECT_EQ(captura->Trabalhos().size(), antes + 1);
  }
}

TEST_F(Limites, SolamiraGivesTheEmptyRowBeforeTheFreightOnlyBelowTwelveLines) {
  for (int produtos : {10, 11}) {  // 11 and 12 body lines with the seal number
    SCOPED_TRACE(produtos);
    const int chave = 300 + produtos;
    NotaComItens(chave, chave, produtos, 50);
    Abre();
    Seleciona({chave});
    ImprimeNotaSaidaSolamira(&F_Nota_Faturada);
    const int ultimaLinha = 21 + produtos + 1;
    const int frete = produtos + 1 < 12 ? ultimaLinha + 2 : ultimaLinha + 1;
    EXPECT_EQ(Linha(captura->Trabalhos().size() - 1, 1, frete).substr(10, 9), "VENDA SOB");
  }
}

// --- 4: continuous forms -------------------------------------------------------------------------

using Continuas = NotaSaidaTeste;

TEST_F(Continuas, PageBreaksCarryTheTotalAndRepeatTheHeader) {
  struct Caso {
    const char* nome;
    void (*layout)(void*);
    // First body line, the row that carries the total over, and a totals row that is voided on
    // continued pages.
    int primeiraLinha, quebra, totalAnulado;
  } casos[] = {
      {"Continuo", &ImprimeNotaSaidaVessaroContinuo, 28, 53, 57},
      {"Talpeda", &ImprimeNotaSaidaVessaroTalpeda, 28, 52, 53},
      // Morvilo's break row is its first totals row: the voided boxes cover part of the text.
      {"Morvilo", &ImprimeNotaSaidaVessaroMorvilo, 27, 52, 54},
  };
  // 50 products are enough for three pages on each form, so there is a middle page with a carried
  // total at both its top and its bottom.
  NotaComItens(150, 150, 50);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Abre();
    // A preview writes nothing back, so the same invoice can serve all three layouts without being
    // reset.
    form->RDprint.OpcoesPreview.Preview = true;
    Seleciona({150});
    c.layout(&F_Nota_Faturada);
    const auto& t = captura->Trabalhos().back();
    ASSERT_EQ(t.paginas.size(), 3u);
    // For Continuo 53 - 28 = 25 products; the following page holds 24, ending at product 49, and
    // product 50 opens the third.
    const int porPrimeira = c.quebra - c.primeiraLinha;  // items on the first page
    const int porSeguinte = porPrimeira - 1;              // "DE TRANSPORTE" takes one
    // Each product costs 10,00, so 25 products carry 250,00 over.
    const std::string transportado = db::FormatFloat("##,###,##0.00", porPrimeira * 10.0);
    const auto& p1 = t.paginas[0];
    const auto& p2 = t.paginas[1];
    EXPECT_NE(p1.Texto(c.primeiraLinha).find("PRODUTO 1"), std::string::npos) << p1.Texto(c.primeiraLinha);
    EXPECT_NE(p1.Texto(c.quebra - 1).find("PRODUTO " + std::to_string(porPrimeira)), std::string::npos);
    // Only the start of the text is compared, because the voided boxes cover part of it on
    // Morvilo.
    EXPECT_EQ(p1.Texto(c.quebra).substr(9, 9), "A TRANSPO");
    EXPECT_NE(p1.Texto(c.quebra).find(transportado), std::string::npos) << p1.Texto(c.quebra);
    EXPECT_EQ(p2.Texto(c.primeiraLinha).substr(9), "DE TRANSPORTE....           " + transportado);
    EXPECT_NE(p2.Texto(c.primeiraLinha + 1).find("PRODUTO " + std::to_string(porPrimeira + 1)), std::string::npos)
        << p2.Texto(c.primeiraLinha + 1);
    EXPECT_NE(p2.Texto(c.quebra - 1).find("PRODUTO " + std::to_string(porPrimeira + porSeguinte)), std::string::npos)
        << p2.Texto(c.quebra - 1);
    EXPECT_EQ(p2.Texto(c.quebra).substr(9, 9), "A TRANSPO");
    EXPECT_NE(p1.Texto(c.totalAnulado).find("********"), std::string::npos) << "continued pages void their totals";
    // The last page has to show the invoice's real totals, so no asterisks may stand there.
    EXPECT_EQ(t.paginas[2].Texto(c.totalAnulado).find("********"), std::string::npos);
    EXPECT_NE(t.paginas[2].Texto(c.primeiraLinha + 1).find("PRODUTO " + std::to_string(porPrimeira + porSeguinte + 1)),
              std::string::npos);
  }
}

TEST_F(Continuas, TheCarriedTotalCountsDiscountsButNotObservations) {
  NotaComItens(160, 160, 22);
  Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, VALOR, TIPO_DESCONTO,"
      " PERCENTUAL) VALUES (9, 160, 5, 'CO', 2)");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'PRIMEIRA LINHA\rSEGUNDA LINHA\rTERCEIRA LINHA'"
      " WHERE SEQUENCIAL_NOTA_SAIDA = 160");
  Abre();
  Seleciona({160});
  ImprimeNotaSaidaVessaroContinuo(&F_Nota_Faturada);
  const auto& t = captura->Trabalhos().back();
  ASSERT_EQ(t.paginas.size(), 2u);
  // 22 products, the discount, the seal number and the observation's first line fill the
  // first page; its second line asks for the break.
  EXPECT_NE(t.paginas[0].Texto(50).find("DESCONTO CONCEDIDO"), std::string::npos) << t.paginas[0].Texto(50);
  EXPECT_EQ(t.paginas[0].Texto(52).substr(10), "PRIMEIRA LINHA");
  // 22 products of 10,00 less the discount of 5,00. The seal number and the observation add
  // nothing.
  EXPECT_EQ(t.paginas[0].Texto(53).substr(9), "A TRANSPORTAR....           215,00");
  EXPECT_EQ(t.paginas[1].Texto(28).substr(9), "DE TRANSPORTE....           215,00");
  EXPECT_EQ(t.paginas[1].Texto(29).substr(10), "SEGUNDA LINHA");
  EXPECT_EQ(t.paginas[1].Texto(30).substr(10), "TERCEIRA LINHA");
}

TEST_F(Continuas, ContinuoPrintsTheFreightTaxForACompanyInMatoGrossoDoSul) {
  for (const char* uf : {"MS", "SP"}) {
    SCOPED_TRACE(uf);
    Sql("UPDATE TALVO_FIS.EMPRESA SET UF = :uf WHERE CODIGO_EMPRESA = 1", {{"uf", uf}});
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    Abre();
    Seleciona({101});
    ImprimeNotaSaidaVessaroContinuo(&F_Nota_Faturada);
    const auto& p = captura->Trabalhos().back().paginas.at(0);
    std::string frete;
    for (int l = 28; l <= 52; ++l)
      if (p.Texto(l).find("FRETE") != std::string::npos) frete = p.Texto(l).substr(10);
    // In MS the row shows the tax, 150,00 at 12 % = 18,00; elsewhere it shows the CIF clause with
    // the amount.
    if (std::string(uf) == "MS")
      EXPECT_EQ(frete, "Base Cálculo FRETE:   150,00   Valor ICMS Frete:   18,00 Aliq: 12,00");
    else
      EXPECT_EQ(frete, "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 150,00");
  }
}

// The freight tax is the decimal product rounded to the cent: 20,30 at 5 % is
// 1,015, which binary floating point holds as 1,01499... and printed 1,01.
TEST_F(Continuas, ContinuoRoundsTheFreightTaxOnTheDecimalAmount) {
  // The other cases probe the same rounding: 0,30 at 5 % is 0,015 and goes up to 0,02, while
  // 1.234,56 at 17 % is 209,8752 and gives 209,88. The amounts are padded, so the columns are
  // checked too.
  struct Caso {
    double frete, aliquota;
    const char* linha;
  } casos[] = {
      {20.30, 5, "Base Cálculo FRETE:    20,30   Valor ICMS Frete:    1,02 Aliq: 5,00"},
      {0.30, 5, "Base Cálculo FRETE:     0,30   Valor ICMS Frete:    0,02 Aliq: 5,00"},
      {1234.56, 17, "Base Cálculo FRETE: 1.234,56   Valor ICMS Frete:  209,88 Aliq: 17,00"},
  };
  // Outside MS the row would show the CIF clause and no tax to compare.
  Sql("UPDATE TALVO_FIS.EMPRESA SET UF = 'MS' WHERE CODIGO_EMPRESA = 1");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linha);
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G', VALOR_FRETE = :f, ALIQUOTA_FRETE = :a"
        " WHERE SEQUENCIAL_NOTA_SAIDA = 101",
        {{"f", c.frete}, {"a", c.aliquota}});
    Abre();
    Seleciona({101});
    ImprimeNotaSaidaVessaroContinuo(&F_Nota_Faturada);
    const auto& p = captura->Trabalhos().back().paginas.at(0);
    std::string frete;
    for (int l = 28; l <= 52; ++l)
      if (p.Texto(l).find("FRETE") != std::string::npos) frete = p.Texto(l).substr(10);
    EXPECT_EQ(frete, c.linha);
  }
}

// --- 5: the company dispatch ------------------------------------------------------------------------

using Despacho = NotaSaidaTeste;

TEST_F(Despacho, TheGridRowsCompanyPicksThePlantLayoutForTheWholeSelection) {
  // Company given to the current row, the page size that must come out, and the layout that is
  // called. Company 5 calls Continuo, an 88 by 165 form, and has to get the plant's 96 by 150
  // instead.
  struct Caso {
    int empresa, linhas, colunas;
    void (*layout)(void*);
  } casos[] = {
      {4, 96, 150, &ImprimeNotaSaidaVessaro},
      {5, 96, 150, &ImprimeNotaSaidaVessaroContinuo},
      {1, 86, 160, &ImprimeNotaSaidaVessaro},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.empresa);
    // Only invoice 102 changes company, and it is not among the invoices printed below, so the
    // page size can follow only the grid's current row.
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G', CODIGO_EMPRESA = :e WHERE SEQUENCIAL_NOTA_SAIDA = 102",
        {{"e", c.empresa}});
    Abre();
    ASSERT_TRUE(form->Q_Nota_Fiscal.Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(102)));
    // Keeps the invoices at 'G' with their stored numbers, so that each company starts from the
    // same data.
    form->RDprint.OpcoesPreview.Preview = true;
    Seleciona({101, 103});
    const size_t antes = captura->Trabalhos().size();
    if (c.empresa == 1) {
      c.layout(&F_Nota_Faturada);
    } else {
      // The abort comes after the plant's layout has printed the whole selection, so the two jobs
      // are there. It keeps the called layout from printing the invoices a second time.
      EXPECT_THROW(c.layout(&F_Nota_Faturada), ui::EAbort) << "the plant layout ends the call";
    }
    ASSERT_EQ(captura->Trabalhos().size(), antes + 2);
    for (size_t i = antes; i < captura->Trabalhos().size(); ++i) {
      EXPECT_EQ(captura->Trabalhos()[i].geometria.linhas, c.linhas);
      EXPECT_EQ(captura->Trabalhos()[i].geometria.colunas, c.colunas);
    }
  }
}

// --- text routines -------------------------------------------------------------------------------------

TEST(TextosNotaSaida, DocumentsCodesAndBlocks) {
  EXPECT_EQ(nota_saida::DocumentoCliente("J", "12345678000190"), "12.345.678/0001-90");
  EXPECT_EQ(nota_saida::DocumentoCliente("F", "12345678901"), "123.456.789-01");
  // An empty document still gets the mask for "J", filled with zeros.
  EXPECT_EQ(nota_saida::DocumentoCliente("E", ""), "00.000.000/0000-00");
  // A document that already has its punctuation passes through unchanged instead of being masked
  // twice.
  EXPECT_EQ(nota_saida::DocumentoCliente("J", "12.345.678/0001-90"), "12.345.678/0001-90");
  EXPECT_EQ(nota_saida::CodigoOperacao(" 6101 "), "6.101");
  // The width counts characters, not bytes: "ção" takes five bytes in UTF-8 and would get no
  // padding if bytes were counted.
  EXPECT_EQ(nota_saida::RetRec("ção", 5), "  ção");
  // Text longer than the width is kept whole, so a long value pushes its column out rather than
  // losing digits.
  EXPECT_EQ(nota_saida::RetRec("123456", 5), "123456");
  // Positions start at 1 and count characters, so an accented letter is not cut in half.
  EXPECT_EQ(nota_saida::Copia("AÇÚCAR", 2, 3), "ÇÚC");

  print::Captura cap;
  print::ImpressoraMatricial rd;
  rd.TamanhoQteLinhas = 20;
  rd.TamanhoQteColunas = 160;
  rd.Abrir();
  int linha = 2, contador = 0;
  nota_saida::ImprimeTextoEmBlocos(rd, linha, contador, std::string(300, 'x'), 143, 11);
  EXPECT_EQ(linha, 5);
  EXPECT_EQ(contador, 3);
  nota_saida::ImprimeTextoEmBlocos(rd, linha, contador, std::string(500, 'y'), 143, 11);
  EXPECT_EQ(contador, 6) << "characters past the third block are not printed";
  int passos = 0;
  // The callback runs at each move to a new row, so three texts give two calls. Unlike the block
  // routine, `linha` stays on the last row printed: 8, 9, then 10.
  nota_saida::ImprimeTextoLinhas(rd, linha, contador, "UM\r\nDOIS\rTRÊS", 11, [&] { ++passos; });
  EXPECT_EQ(passos, 2);
  EXPECT_EQ(linha, 10);
  // A trailing carriage return moves to the next row, as one in the middle does.
  linha = 12;
  contador = 0;
  passos = 0;
  nota_saida::ImprimeTextoLinhas(rd, linha, contador, "QUATRO\r\n", 11, [&] { ++passos; });
  EXPECT_EQ(linha, 13);
  EXPECT_EQ(contador, 1);
  EXPECT_EQ(passos, 1);
  // The job reaches the capture when it is closed, so the pages are read only after this.
  rd.Fechar();
  const auto& p = cap.Trabalhos().at(0).paginas.at(0);
  // Column 11 means ten spaces before the text; the 14 characters are the rest of 300 - 2 * 143.
  EXPECT_EQ(p.Texto(4), std::string(10, ' ') + std::string(14, 'x'));
  EXPECT_EQ(p.Texto(8).substr(10), "UM");
  EXPECT_EQ(p.Texto(9).substr(10), "DOIS");
  // "TRÊS" was sent, but the captured page holds it without the accent.
  EXPECT_EQ(p.Texto(10).substr(10), "TRES");
  EXPECT_EQ(p.Texto(12).substr(10), "QUATRO");
}

}  // namespace
}  // namespace nota_saida_teste
