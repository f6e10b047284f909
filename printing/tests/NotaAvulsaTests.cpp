// The stand-alone invoice layouts: one golden page grid per form, the run's
// selection, write-back and stops, and the family heads' hand-overs.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "foundation/LayoutsImpressao.h"
#include "platform/print/GoldenTest.h"
#include "platform/print/JanelaPreview.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "printing/U_ImpressaoNotaAvulsa.h"
#include "printing/tests/NotaAvulsaTeste.h"

namespace nota_avulsa_teste {
namespace {

constexpr const char* kExcesso = "A nota possui mais itens que o permitido!";

// --- one golden page grid per form -----------------------------------------------------

struct CasoForma {
  const char* rotina;
  const char* arquivo;
  int linhas, colunas;
};

class FormasNotaAvulsa : public NotaAvulsaTeste, public ::testing::WithParamInterface<CasoForma> {};

TEST_P(FormasNotaAvulsa, PrintsTheSelectionOnePagePerInvoiceAndWritesItBack) {
  const CasoForma& c = GetParam();
  // A substitution ICMS on the first invoice: the forms that show it read it under their own name.
  Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, VALOR_ICMS_SUBSTITUICAO)"
      " VALUES (1, 201, 7.5)");
  Seleciona({201, 202});  // companies 1 and 2: every form prints them itself
  Imprime(c.rotina);
  ASSERT_EQ(captura->Trabalhos().size(), 1u) << "one job for the run";
  const print::Trabalho& t = captura->Trabalhos()[0];
  EXPECT_EQ(t.geometria.linhas, c.linhas);
  EXPECT_EQ(t.geometria.colunas, c.colunas);
  EXPECT_EQ(t.paginas.size(), 2u) << "one page per invoice, none after the last";
  EXPECT_TRUE(print::CoincideComGolden(Paginas(), std::string("printing/tests/fixtures/") + c.arquivo));
  EXPECT_EQ(Situacao(201), "I");
  EXPECT_EQ(Situacao(202), "I");
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"987-1", "987-2"}));
  EXPECT_EQ(Sequencia(1), 987);
  EXPECT_EQ(Sequencia(2), 345) << "raised to the printed number";
  EXPECT_FALSE(session_->InTransaction());
}

INSTANTIATE_TEST_SUITE_P(
    Formas, FormasNotaAvulsa,
    ::testing::Values(CasoForma{"ImprimeNotaAvulsaVessaroSelbra", "nota-avulsa-selbra.txt", 96, 150},
                      CasoForma{"ImprimeNotaAvulsaVessaroDunqui", "nota-avulsa-dunqui.txt", 96, 150},
                      CasoForma{"ImprimeNotaAvulsaVessaro", "nota-avulsa-vessaro.txt", 86, 160},
                      CasoForma{"ImprimeNotaAvulsaSolamira", "nota-avulsa-solamira.txt", 66, 160},
                      CasoForma{"ImprimeNotaAvulsaLindavar", "nota-avulsa-lindavar.txt", 100, 165},
                      CasoForma{"ImprimeNotaAvulsaPirelto", "nota-avulsa-pirelto.txt", 100, 165},
                      CasoForma{"ImprimeNotaAvulsaBelqui", "nota-avulsa-belqui.txt", 100, 165}),
    [](const ::testing::TestParamInfo<CasoForma>& i) {
      std::string n = i.param.arquivo;
      return n.substr(12, n.size() - 16);
    });

using Avulsa = NotaAvulsaTeste;

std::string Linha(const print::Trabalho& t, int pagina, int linha) {
  return t.paginas.at(static_cast<size_t>(pagina - 1)).Texto(linha);
}

// The titles show the numbers the write-back gives them; a reprint shows
// them as stored and changes nothing.
TEST_F(Avulsa, TitlesPrintAsTheyWillBeNumberedAndAReprintChangesNothing) {
  Seleciona({201});
  Imprime("ImprimeNotaAvulsaVessaroSelbra");
  EXPECT_NE(Linha(captura->Trabalhos().at(0), 1, 17).find("987-1"), std::string::npos);
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = '555-' || SEQUENCIAL_TITULO_RECEBER");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1200 WHERE CODIGO_EMPRESA = 1");
  Imprime("ImprimeNotaAvulsaVessaroSelbra");
  ASSERT_EQ(captura->Trabalhos().size(), 2u);
  EXPECT_NE(Linha(captura->Trabalhos()[1], 1, 17).find("555-1"), std::string::npos);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"555-1", "555-2"}));
  EXPECT_EQ(Sequencia(1), 1200);
}

TEST_F(Avulsa, TheSequenceNeverMovesBackForAnOlderInvoice) {
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 990 WHERE CODIGO_EMPRESA = 1");
  Seleciona({201});
  Imprime("ImprimeNotaAvulsaLindavar");
  EXPECT_EQ(Situacao(201), "I");
  EXPECT_EQ(Sequencia(1), 990);
}

TEST_F(Avulsa, AnEmptySelectionShowsTheSetupAndSendsNoPage) {
  Seleciona({});
  Imprime("ImprimeNotaAvulsaVessaroSelbra");
  EXPECT_EQ(captura->ChamadasSetup(), 1);
  EXPECT_TRUE(captura->Trabalhos().empty());
}

TEST_F(Avulsa, ACancelledSetupPrintsAndWritesNothing) {
  captura->RespostaSetup(false);
  Seleciona({201});
  for (const char* r : {"ImprimeNotaAvulsaVessaroSelbra", "ImprimeNotaAvulsaSolamira", "ImprimeNotaAvulsaBelqui"}) {
    EXPECT_NO_THROW(Imprime(r)) << r;
    EXPECT_TRUE(captura->Trabalhos().empty()) << r;
    EXPECT_EQ(Situacao(201), "G") << r;
  }
}

// A preview writes back only what the clerk printed from it.
TEST_F(Avulsa, APreviewClosedUnprintedWritesNothing) {
  impressora.OpcoesPreview.Preview = true;
  captura->ImprimeDoPreview(false);
  Seleciona({201});
  Imprime("ImprimeNotaAvulsaVessaroDunqui");
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(Situacao(201), "G");
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"123-1", "123-2"}));
  EXPECT_EQ(Sequencia(1), 980);

  captura->ImprimeDoPreview(true);
  Imprime("ImprimeNotaAvulsaVessaroDunqui");
  EXPECT_EQ(Situacao(201), "I");
}

TEST_F(Avulsa, AJobThatCannotGoOutWritesNothingBack) {
  Seleciona({201});
  const auto anterior = print::DefineEntrega([](const print::Trabalho&, print::ImpressoraMatricial&) {
    throw print::ErroImpressao("Impressora sem papel");
  });
  EXPECT_THROW(Imprime("ImprimeNotaAvulsaVessaro"), print::ErroImpressao);
  print::DefineEntrega(anterior);
  EXPECT_EQ(Situacao(201), "G");
  EXPECT_FALSE(session_->InTransaction());
}

// Twenty body lines fill the form; the twenty-first stops the run: the
// invoice before it goes out and is written back, the refused one is
// dropped from the job and stays as it was.
TEST_F(Avulsa, TooManyBodyLinesStopTheRunAfterTheInvoicesBefore) {
  struct Caso {
    const char* rotina;
    int limite;
  } casos[] = {{"ImprimeNotaAvulsaVessaroSelbra", 20}, {"ImprimeNotaAvulsaSolamira", 13}, {"ImprimeNotaAvulsaPirelto", 20}};
  int chave = 300;
  for (const Caso& c : casos) {
    const int cabe = ++chave, excede = ++chave, depois = ++chave;
    Nota(cabe, 1, 1000 + cabe, c.limite);
    Nota(excede, 1, 1000 + excede, c.limite + 1);
    Nota(depois, 1, 1000 + depois, 1);
    Seleciona({cabe, excede, depois});
    const size_t antes = captura->Trabalhos().size();
    messages->ExpectDlg(kExcesso, ui::mtInformation, ui::mbOK);
    EXPECT_THROW(Imprime(c.rotina), ui::EAbort) << c.rotina;
    messages->VerifyDone();
    ASSERT_EQ(captura->Trabalhos().size(), antes + 1) << c.rotina;
    EXPECT_EQ(captura->Trabalhos().back().paginas.size(), 1u) << c.rotina << ": only the invoice that fits";
    EXPECT_EQ(Situacao(cabe), "I") << c.rotina;
    EXPECT_EQ(Situacao(excede), "G") << c.rotina;
    EXPECT_EQ(Situacao(depois), "G") << c.rotina;
    EXPECT_EQ(Sequencia(1), 1000 + cabe) << c.rotina;
  }
}

TEST_F(Avulsa, ARefusedFirstInvoiceSendsNoJob) {
  Nota(150, 1, 991, 21);  // before 201 by key
  Seleciona({150, 201});
  messages->ExpectDlg(kExcesso, ui::mtInformation, ui::mbOK);
  EXPECT_THROW(Imprime("ImprimeNotaAvulsaVessaro"), ui::EAbort);
  EXPECT_TRUE(captura->Trabalhos().empty());
  EXPECT_EQ(Situacao(201), "G");
}

// The family heads hand the whole selection to the sister of its highest
// company and end quietly.
TEST_F(Avulsa, FamilyHeadsHandTheSelectionToTheSisterOfItsHighestCompany) {
  struct Caso {
    const char* rotina;
    std::vector<int> selecao;
    int linhas;     // the form that printed; 0: none
    bool silencio;  // ended with the silent abort
  } casos[] = {
      {"ImprimeNotaAvulsaVessaro", {202, 203}, 96, true},   // companies 2 and 4: Selbra
      {"ImprimeNotaAvulsaVessaro", {203, 204}, 96, true},   // 4 and 5: Dunqui
      {"ImprimeNotaAvulsaVessaro", {201, 202}, 86, false},  // the firm's own form
      {"ImprimeNotaAvulsaLindavar", {204, 205}, 100, false},  // 3 and 5: Lindavar's own
  };
  for (const Caso& c : casos) {
    Seleciona(c.selecao);
    const size_t antes = captura->Trabalhos().size();
    if (c.silencio)
      EXPECT_THROW(Imprime(c.rotina), ui::EAbort);
    else
      EXPECT_NO_THROW(Imprime(c.rotina));
    ASSERT_EQ(captura->Trabalhos().size(), antes + 1);
    EXPECT_EQ(captura->Trabalhos().back().geometria.linhas, c.linhas);
    EXPECT_EQ(captura->Trabalhos().back().paginas.size(), c.selecao.size());
  }
  // Dunqui's form puts the number on line 2, Selbra's on line 3.
  EXPECT_NE(Linha(captura->Trabalhos()[1], 1, 2).find("1234567"), std::string::npos);
  EXPECT_NE(Linha(captura->Trabalhos()[0], 1, 3).find("000345"), std::string::npos);

  // Companies 1 and 3 go to the Velbrio layout by its registered name; this fixture
  // leaves it unregistered, so the name is what the clerk is told.
  Seleciona({201, 205});
  for (const char* r : {"ImprimeNotaAvulsaLindavar", "ImprimeNotaAvulsaPirelto", "ImprimeNotaAvulsaBelqui"}) {
    try {
      Imprime(r);
      ADD_FAILURE() << r;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), TextoLayoutNaoDisponivel("ImprimeNotaAvulsaVelbrio")) << r;
    }
  }
  EXPECT_EQ(Situacao(201), "I") << "printed by the firm form above, not touched since";
}

TEST_F(Avulsa, TheFirmFormLeavesTheProductionStatementOutForCompany15) {
  Seleciona({206, 201});
  Imprime("ImprimeNotaAvulsaVessaro");
  const print::Trabalho& t = captura->Trabalhos().at(0);
  EXPECT_NE(Linha(t, 1, 71).find("MERCADORIA PRODUZIDA POR FRIGORIFICO TALVO LTDA SIF 1234"), std::string::npos);
  EXPECT_EQ(Linha(t, 2, 71).find("MERCADORIA"), std::string::npos);
}

// Without a SIF number the plant forms still start the additional notes in
// their box (Selbra line 55, Dunqui 51), never over the body.
TEST_F(Avulsa, PlantFormsStartTheAdditionalNotesInTheirBoxWithoutSif) {
  Sql("UPDATE TALVO_FIS.EMPRESA SET SIF = NULL WHERE CODIGO_EMPRESA = 1");
  Seleciona({201});
  Imprime("ImprimeNotaAvulsaVessaroSelbra");
  Imprime("ImprimeNotaAvulsaVessaroDunqui");
  EXPECT_EQ(Linha(captura->Trabalhos().at(0), 1, 55).substr(4, 20), "PEDIDO DO CLIENTE 44");
  EXPECT_EQ(Linha(captura->Trabalhos().at(1), 1, 51).substr(4, 20), "PEDIDO DO CLIENTE 44");
}

// Solamira's titles run along lines 18 to 20 only: no title prints over the items.
TEST_F(Avulsa, SolamiraTitlesStayOnTheTitleLines) {
  for (int t = 3; t <= 12; ++t) {
    Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR,"
        " DATA_VENCIMENTO, SEQUENCIAL_ESPECIE_TITULO) VALUES (:t, 1, :n, 100, TO_DATE('01/06/2026', 'DD/MM/YYYY') + :t, 1)",
        {{"t", t}, {"n", "123-" + std::to_string(t)}});
    Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, SEQUENCIAL_TITULO_RECEBER,"
        " SEQUENCIAL_NOTA_SAIDA) VALUES (:t, :t, 201)",
        {{"t", t}});
  }
  Seleciona({201});
  Imprime("ImprimeNotaAvulsaSolamira");
  const print::Trabalho& t = captura->Trabalhos().at(0);
  EXPECT_NE(Linha(t, 1, 20).find("987-"), std::string::npos);
  EXPECT_EQ(Linha(t, 1, 21), "");
  EXPECT_EQ(Linha(t, 1, 22).find("987-"), std::string::npos);
}

// The forms' position tables, transcribed apart from the layouts' code: each
// text stands where its table puts it.
TEST_F(Avulsa, EveryTextStandsWhereItsFormsTablePutsIt) {
  std::ifstream f(std::string(TALVO_SOURCE_DIR) + "/printing/tests/fixtures/posicoes-nota-avulsa.txt");
  ASSERT_TRUE(f.good());
  std::map<std::string, print::Trabalho> paginas;
  std::string linha;
  int conferidas = 0;
  while (std::getline(f, linha)) {
    if (linha.empty() || linha[0] == '#') continue;
    std::stringstream ss(linha);
    std::string rotina, l, c, texto;
    std::getline(ss, rotina, '|');
    std::getline(ss, l, '|');
    std::getline(ss, c, '|');
    std::getline(ss, texto);
    if (!paginas.count(rotina)) {
      Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 201");
      Seleciona({201});
      Imprime(rotina);
      ASSERT_FALSE(captura->Trabalhos().empty()) << rotina;
      paginas[rotina] = captura->Trabalhos().back();
    }
    const std::string impressa = paginas[rotina].paginas.at(0).Texto(std::stoi(l));
    const size_t coluna = static_cast<size_t>(std::stoi(c) - 1);
    EXPECT_EQ(impressa.size() > coluna ? impressa.substr(coluna, texto.size()) : std::string(), texto)
        << rotina << " line " << l << " column " << c;
    ++conferidas;
  }
  EXPECT_GT(conferidas, 400);
}

// The review picture: the Selbra form as the preview shows it.
TEST_F(Avulsa, SelbraPageInThePreview) {
  Seleciona({201});
  Imprime("ImprimeNotaAvulsaVessaroSelbra");
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  print::JanelaPreview janela(captura->Trabalhos()[0], [] {});
  janela.resize(1100, 900);
  janela.Zoom(0.8);
  janela.show();
  ui::Application::ProcessMessages();
  const std::string nome = "nota-avulsa-selbra";
  const std::string caminho = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                                  ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/" + nome + ".png"
                                  : ui::ReviewShotPath(nome);
  EXPECT_TRUE(ui::GrabToPng(&janela, caminho));
}

}  // namespace
}  // namespace nota_avulsa_teste
