// The stand-alone forms whose item lines continue on further pages: Kalumbo,
// Kalumbo Norte and Dranvik.
#include <gtest/gtest.h>

#include <regex>

#include "foundation/LayoutsImpressao.h"
#include "platform/db/FormatFloat.h"
#include "platform/print/GoldenTest.h"
#include "platform/print/JanelaPreview.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Messages.h"
#include "printing/TelaNotaAvulsa.h"
#include "printing/U_ImpressaoNotaAvulsaKalumbo.h"
#include "printing/tests/NotaAvulsaTeste.h"

namespace nota_avulsa_teste {
namespace {

// Prints invoices by the same path as the stand-alone screen and compares the captured pages, the
// stored numbers and the sequence with what is expected. The fixture registers the three forms,
// answers the print dialog through a hook and creates the screen that is passed to the export.
// Tests set up rows by SQL, select keys, print, and read the first captured job back with pages
// and lines counted from 1. Printing marks an invoice and can move the sequence, so a test that
// loops over forms renews the capture and, where it reuses an invoice, puts its row back.
class Continuadas : public NotaAvulsaTeste {
protected:
  void SetUp() override {
    NotaAvulsaTeste::SetUp();
    RegistraLayoutsNotaAvulsaKalumbo();
    // The hook stands in for showing the dialog: it counts the call, checks which dialog asked,
    // and answers with the value the test chose. The lambda holds this fixture's pointer, so the
    // previous hook is kept and must be put back before the fixture ends.
    anterior_ = ui::DefineExecucaoDialogo([this](ui::CommonDialog& d) {
      ++dialogos;
      EXPECT_EQ(d.Name(), "PrintDialog1");
      return confirma;
    });
    tela = ui::Form::Create<TF_Nota_Avulsa>(app.get(), &module_.Database1);
  }
  void TearDown() override {
    // The screen goes first, then the hook and the forms, and the base fixture last, in reverse of
    // SetUp.
    ui::Free(tela);
    ui::DefineExecucaoDialogo(anterior_);
    for (const char* r : {"ImprimeNotaAvulsaKalumbo", "ImprimeNotaAvulsaKalumboNorte", "ImprimeNotaAvulsaDranvik"})
      RemoveLayoutImpressao(r);
    NotaAvulsaTeste::TearDown();
  }
  // As the stand-alone screen calls the export.
  void ImprimeDaTela(const std::string& rotina) {
    ImprimeLayout(rotina, TipoImpressao::NotaAvulsa, static_cast<ui::Component*>(tela), &impressora);
  }
  std::string Linha(int pagina, int linha) {
    return captura->Trabalhos().at(0).paginas.at(static_cast<size_t>(pagina - 1)).Texto(linha);
  }
  // The old capture goes first: its end would undo the new one's hook.
  void NovaCaptura() {
    captura.reset();
    captura = std::make_unique<print::Captura>();
  }
  size_t PaginasDoTrabalho() { return captura->Trabalhos().at(0).paginas.size(); }
  // Read as a double. The numbers used here have at most seven digits, which a double holds
  // exactly, so the tests can compare them with EXPECT_EQ.
  double NumeroGuardado(int chave) {
    return session_->QueryValue("SELECT NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                                {{"k", chave}})
        .AsFloat();
  }

  TF_Nota_Avulsa* tela = nullptr;
  // The answer the hooked print dialog gives; false acts as a cancelled dialog.
  bool confirma = true;
  // Counts dialogs over the whole test; a new capture does not reset it.
  int dialogos = 0;
  ui::ExecucaoDialogo anterior_;
};

bool Contem(const std::string& linha, const std::string& texto) { return linha.find(texto) != std::string::npos; }

// --- one golden grid per form ----------------------------------------------------------

TEST_F(Continuadas, EachFormPrintsItsGrid) {
  const struct {
    const char* rotina;
    const char* arquivo;
    int colunas;
  } casos[] = {{"ImprimeNotaAvulsaKalumbo", "nota-avulsa-kalumbo.txt", 96},
               {"ImprimeNotaAvulsaKalumboNorte", "nota-avulsa-kalumbo-norte.txt", 166},
               {"ImprimeNotaAvulsaDranvik", "nota-avulsa-dranvik.txt", 166}};
  Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = 1");  // stored numbers, so every run prints the same
  for (const auto& c : casos) {
    NovaCaptura();
    Seleciona({201, 202, 203});
    ImprimeDaTela(c.rotina);
    ASSERT_EQ(captura->Trabalhos().size(), 1u) << c.rotina;
    EXPECT_EQ(captura->Trabalhos()[0].geometria.linhas, 66);
    EXPECT_EQ(captura->Trabalhos()[0].geometria.colunas, c.colunas);
    // The client block's time is the server's clock.
    const std::string paginas = std::regex_replace(Paginas(), std::regex(R"(\b\d\d:\d\d\b)"), "HH:MM");
    EXPECT_TRUE(print::CoincideComGolden(paginas, std::string("printing/tests/fixtures/") + c.arquivo)) << c.rotina;
    // The run marked the invoices as printed; the next form must find them unprinted again.
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
  }
}

// --- paging ---------------------------------------------------------------------------------

// Pages, the carried lines and where the next page resumes.
TEST_F(Continuadas, ItemLinesContinueOnFurtherPagesWithTheCarriedTotal) {
  // The last four columns are line numbers. One-page cases leave the two carry lines at 0, since
  // the loop moves on before it reads them. Kalumbo Norte needs 22 items for a third page: 11 on
  // the first and 10 on the second make 21.
  const struct {
    const char* rotina;
    int itens;
    size_t paginas;
    int ultimaDaPrimeira, transportar, deTransporte, totais;
  } casos[] = {
      {"ImprimeNotaAvulsaKalumbo", 14, 1, 32, 0, 0, 41},
      {"ImprimeNotaAvulsaKalumbo", 15, 2, 32, 33, 19, 41},
      {"ImprimeNotaAvulsaKalumboNorte", 11, 1, 32, 0, 0, 40},
      {"ImprimeNotaAvulsaKalumboNorte", 12, 2, 32, 33, 22, 40},
      {"ImprimeNotaAvulsaKalumboNorte", 22, 3, 32, 33, 22, 40},
      {"ImprimeNotaAvulsaDranvik", 15, 2, 33, 34, 20, 42},
  };
  int chave = 300;
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.rotina) + " " + std::to_string(c.itens));
    NovaCaptura();
    // The key rises with each case, so no invoice is inserted twice.
    Nota(++chave, 1, 0, c.itens);
    Seleciona({chave});
    ImprimeDaTela(c.rotina);
    ASSERT_EQ(PaginasDoTrabalho(), c.paginas);
    EXPECT_TRUE(Contem(Linha(1, c.ultimaDaPrimeira), "PRODUTO ")) << "the page is full";
    if (c.paginas == 1) {
      // The shortened word matches both A TRANSPORTAR and DE TRANSPORTE, so one search rules out
      // either carry line.
      for (int l = 1; l <= 66; ++l) EXPECT_FALSE(Contem(Linha(1, l), "TRANSPORT")) << l;
      EXPECT_FALSE(Contem(Linha(1, c.totais), "*"));
      continue;
    }
    // Works back from the last item line to the first: Kalumbo 32 - 13 = 19, Kalumbo Norte 32 - 10
    // = 22, Dranvik 33 - 13 = 20. That makes 14, 11 and 14 items on page 1. The std::string is
    // needed because == on two char pointers would compare addresses, not text.
    const int primeira = c.ultimaDaPrimeira - (c.rotina == std::string("ImprimeNotaAvulsaKalumboNorte") ? 10 : 13);
    const int porPagina = c.ultimaDaPrimeira - primeira + 1;
    // Each item is worth 10,00, so a first page of 14 carries 140,00 and one of 11 carries 110,00.
    EXPECT_TRUE(Contem(Linha(1, c.transportar), "A TRANSPORTAR....    " + std::to_string(porPagina * 10) + ",00"))
        << Linha(1, c.transportar);
    EXPECT_TRUE(Contem(Linha(1, c.totais), "******")) << "a page that continues has no totals";
    EXPECT_TRUE(Contem(Linha(2, c.deTransporte), "DE TRANSPORTE .....  ")) << Linha(2, c.deTransporte);
    // The line under the carried total resumes with the next item, number 15 or 12, so none is
    // lost or repeated at the break.
    EXPECT_TRUE(Contem(Linha(2, c.deTransporte + 1), "PRODUTO " + std::to_string(porPagina + 1)))
        << Linha(2, c.deTransporte + 1);
    EXPECT_TRUE(Contem(Linha(static_cast<int>(c.paginas), c.deTransporte + 1), "PRODUTO "))
        << "the last page resumes the lines";
    EXPECT_FALSE(Contem(Linha(static_cast<int>(c.paginas), c.totais), "******")) << "the last page has the real totals";
  }
}

TEST_F(Continuadas, KalumboPageOneClosesWithTheSumOfFourteenAndAsterisks) {
  Nota(301, 1, 0, 15);
  Seleciona({301});
  ImprimeDaTela("ImprimeNotaAvulsaKalumbo");
  ASSERT_EQ(PaginasDoTrabalho(), 2u);
  EXPECT_EQ(Linha(1, 33).substr(27), "A TRANSPORTAR....    140,00");
  EXPECT_TRUE(Contem(Linha(1, 41), "******"));
  EXPECT_TRUE(Contem(Linha(1, 46), "****************"));
  // The invoice was stored with number 0. What prints is the next number of the sequence, 980 + 1,
  // filled to six digits, and it stands at the foot of a page that continues too.
  EXPECT_TRUE(Contem(Linha(1, 61), "000981"));
  EXPECT_TRUE(Contem(Linha(2, 3), "000981")) << "the header again";
  EXPECT_EQ(Linha(2, 19).substr(9), "DE TRANSPORTE .....  140,00");
  EXPECT_TRUE(Contem(Linha(2, 20), "PRODUTO 15"));
  // All 15 items count here, 140,00 brought in plus the last 10,00.
  EXPECT_TRUE(Contem(Linha(2, 41), "150,00")) << "the invoice's own totals on its last page";
}

// Nothing carried: the page still closes with 0,00, and the next one has no
// "DE TRANSPORTE" line.
TEST_F(Continuadas, AllValuesZeroCarryNothing) {
  Nota(301, 1, 0, 15);
  Sql("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET VALOR_TOTAL = 0 WHERE SEQUENCIAL_NOTA_SAIDA = 301");
  Seleciona({301});
  ImprimeDaTela("ImprimeNotaAvulsaKalumbo");
  ASSERT_EQ(PaginasDoTrabalho(), 2u);
  EXPECT_TRUE(Contem(Linha(1, 33), "A TRANSPORTAR....") && Contem(Linha(1, 33), "0,00"));
  for (int l = 1; l <= 66; ++l) EXPECT_FALSE(Contem(Linha(2, l), "DE TRANSPORTE")) << l;
}

// Dranvik: a full block reaches line 33; the body note goes below it.
TEST_F(Continuadas, DranvikBodyNoteStartsBelowTheLastItemLine) {
  Nota(301, 1, 0, 14);
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'ENTREGA NA PLATAFORMA 2' WHERE SEQUENCIAL_NOTA_SAIDA = 301");
  Nota(302, 1, 0, 3);
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'ENTREGA NA PLATAFORMA 2' WHERE SEQUENCIAL_NOTA_SAIDA = 302");
  Seleciona({301, 302});
  ImprimeDaTela("ImprimeNotaAvulsaDranvik");
  ASSERT_EQ(PaginasDoTrabalho(), 2u);
  EXPECT_TRUE(Contem(Linha(1, 33), "PRODUTO 14"));
  EXPECT_TRUE(Contem(Linha(1, 34), "ENTREGA NA PLATAFORMA 2"));
  EXPECT_TRUE(Contem(Linha(2, 33), "ENTREGA NA PLATAFORMA 2")) << "a short block leaves the note on its line";
}

// --- numbering and write-back -------------------------------------------------------------------

TEST_F(Continuadas, NumbersFromTheSequenceStoredOnlyOnceTheJobWentOut) {
  // Kalumbo prints six digits, so after 999999 it passes over 1000000, which would show as 000000,
  // and takes 1000001, shown as 000001. Kalumbo Norte prints the whole number and takes 1000000 as
  // it comes. The numero column is what must be stored, impresso what must be on paper.
  const struct {
    const char* rotina;
    double sequencia;
    double numero;
    const char* impresso;
  } casos[] = {{"ImprimeNotaAvulsaKalumbo", 980, 981, "000981"},
               {"ImprimeNotaAvulsaKalumbo", 999999, 1000001, "000001"},
               {"ImprimeNotaAvulsaKalumboNorte", 999999, 1000000, "1000000"},
               {"ImprimeNotaAvulsaDranvik", 1234566, 1234567, "1234567"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.rotina) + " " + c.impresso);
    NovaCaptura();
    // The stored 987 differs from each expected number, so a form that printed it instead of
    // drawing from the sequence would fail.
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G', NOTA_SAIDA = 987 WHERE SEQUENCIAL_NOTA_SAIDA = 201");
    // An earlier case renamed the titles after its invoice; this gives them their old names back
    // so that the next renaming shows.
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = '123-' || SEQUENCIAL_TITULO_RECEBER");
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :s WHERE CODIGO_EMPRESA = 1", {{"s", c.sequencia}});
    Seleciona({201});
    ImprimeDaTela(c.rotina);
    ASSERT_EQ(PaginasDoTrabalho(), 1u);
    const int rodape = c.rotina == std::string("ImprimeNotaAvulsaDranvik") ? 63 : 61;
    EXPECT_EQ(Linha(1, rodape).substr(85), c.impresso);
    EXPECT_EQ(Situacao(201), "I");
    EXPECT_EQ(NumeroGuardado(201), c.numero);
    // The sequence ends on the number actually used, so in the second case it goes from 999999
    // straight to 1000001.
    EXPECT_EQ(Sequencia(1), c.numero);
    // The title takes the full number, even where the paper shows only its last six digits:
    // 1000001-1, not 000001-1. The format "0" writes the double without decimals.
    EXPECT_EQ(Titulos().at(0), db::FormatFloat("0", c.numero) + "-1");
    EXPECT_FALSE(session_->InTransaction());
  }
}

TEST_F(Continuadas, APreviewOnlyOrACancelledDialogChangesNothing) {
  Seleciona({201});
  confirma = false;
  ImprimeDaTela("ImprimeNotaAvulsaKalumbo");
  // The dialog did come up once, so the empty capture is due to the answer and not to an export
  // that stopped earlier.
  EXPECT_EQ(dialogos, 1);
  EXPECT_TRUE(captura->Trabalhos().empty());
  EXPECT_EQ(Situacao(201), "G");
  // No number is used up: the sequence still stands at 980.
  EXPECT_EQ(Sequencia(1), 980);
  EXPECT_FALSE(session_->InTransaction());
}

// With the form control on, or printed before, the stored number prints;
// a reprint writes nothing.
TEST_F(Continuadas, StoredNumberWithFormControlAndReprintWritesNothing) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = 1");
  Seleciona({201, 202});
  ImprimeDaTela("ImprimeNotaAvulsaKalumbo");
  EXPECT_TRUE(Contem(Linha(1, 61), "000987"));
  EXPECT_TRUE(Contem(Linha(2, 61), "000345"));
  EXPECT_EQ(NumeroGuardado(201), 987);
  // With the control on, the printed number is also written to the company's sequence, which stood
  // at 980 before.
  EXPECT_EQ(Sequencia(1), 987);
  // With the control off again, only the earlier printing can explain why the stored number is
  // kept.
  Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = 0");
  // 2000 is far from 987, so either mistake would show: a newly drawn number would be 2001, and
  // writing the old one back would lower the sequence.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 2000 WHERE CODIGO_EMPRESA = 1");
  NovaCaptura();
  Seleciona({201});
  ImprimeDaTela("ImprimeNotaAvulsaKalumbo");
  EXPECT_TRUE(Contem(Linha(1, 61), "000987")) << "a reprint keeps its number";
  EXPECT_EQ(NumeroGuardado(201), 987);
  EXPECT_EQ(Sequencia(1), 2000);
}

// A company without a sequence row: its invoice is refused by name and
// nothing of it prints; the invoices before it go out and are written back.
TEST_F(Continuadas, ACompanyWithoutASequenceIsRefused) {
  Nota(150, 60, 0, 2);
  Seleciona({150, 201});
  // The message must be announced before the call, because it comes up during the export.
  messages->ExpectDlg("Não há sequência de notas fiscais cadastrada para a empresa 60.", ui::mtInformation, ui::mbOK);
  EXPECT_THROW(ImprimeDaTela("ImprimeNotaAvulsaKalumbo"), ui::EAbort);
  messages->VerifyDone();
  // A job may have been opened before the refusal, so the check is that no captured job has a
  // page, not that there is no job.
  for (const auto& t : captura->Trabalhos()) EXPECT_TRUE(t.paginas.empty());
  EXPECT_EQ(Situacao(150), "G");
  // The refused invoice comes first, and the abort ends the run before 201 is printed or marked.
  EXPECT_EQ(Situacao(201), "G");
}

// The family's forms read nothing of the issuing company's row: an invoice
// whose company is not registered still prints under its stored number.
TEST_F(Continuadas, AnInvoiceOfAnUnregisteredCompanyStillPrints) {
  // The stored 4321 prints with the control on, so the case does not depend on a sequence for
  // company 77.
  Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = 1");
  Nota(150, 77, 4321, 2);  // company 77 has no row
  for (const char* r : {"ImprimeNotaAvulsaKalumbo", "ImprimeNotaAvulsaKalumboNorte", "ImprimeNotaAvulsaDranvik"}) {
    SCOPED_TRACE(r);
    NovaCaptura();
    // Back to unprinted before each form, so that the situation checked below was set by this form
    // and not by the one before.
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 150");
    Seleciona({150});
    ImprimeDaTela(r);
    ASSERT_EQ(captura->Trabalhos().size(), 1u);
    EXPECT_EQ(PaginasDoTrabalho(), 1u);
    // Searched over all the text, because the forms do not put the number in the same place.
    EXPECT_NE(Paginas().find("004321"), std::string::npos) << Paginas();
    EXPECT_EQ(Situacao(150), "I");
  }
}

// The client document takes a firm's mask for "J" and a person's for any other
// kind: a foreign client ("E") gets no zero pattern on these forms.
TEST_F(Continuadas, AForeignClientsDocumentTakesThePersonsMask) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = 1");
  // The subquery finds the client of invoice 201, so the test needs no client key. The document
  // has 11 digits, which the person's mask shows as 123.456.789-09.
  Sql("UPDATE TALVO_FIN.CLIENTE SET TIPO_PESSOA = 'E', CGC = '12345678909'"
      " WHERE CODIGO_CLIENTE = (SELECT CODIGO_CLIENTE FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 201)");
  Seleciona({201});
  ImprimeDaTela("ImprimeNotaAvulsaKalumbo");
  EXPECT_EQ(Paginas().find("00.000.000/0000-00"), std::string::npos);
  EXPECT_TRUE(Contem(Linha(1, 11), "123.456.789-09")) << Linha(1, 11);
}

// Review picture: the first page of a continued Kalumbo invoice, closed with
// the carried total and its boxes filled with asterisks.
TEST_F(Continuadas, ContinuedKalumboPageInThePreview) {
  Nota(301, 1, 0, 15);
  Seleciona({301});
  ImprimeDaTela("ImprimeNotaAvulsaKalumbo");
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  print::JanelaPreview janela(captura->Trabalhos()[0], [] {});
  janela.resize(1000, 900);
  janela.Zoom(0.8);
  // The preview counts pages from 0, unlike Linha, which counts from 1.
  janela.MostraPagina(0);
  janela.show();
  // Pending events are handled first, so that the window is laid out and painted before the grab.
  ui::Application::ProcessMessages();
  const std::string nome = "nota-avulsa-continuada";
  // With the variable set, even to an empty value, the picture goes into the source tree's
  // docs/screens; otherwise it goes to the path the helper gives. The test only requires that the
  // file is written and compares it with nothing.
  const std::string caminho = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                                  ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/" + nome + ".png"
                                  : ui::ReviewShotPath(nome);
  EXPECT_TRUE(ui::GrabToPng(&janela, caminho));
}

}  // namespace
}  // namespace nota_avulsa_teste
