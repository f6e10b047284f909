// The printer object as the layouts drive it: job life, page changes, events,
// the set-up answer and delivery.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "platform/print/EscP.h"
#include "platform/print/GoldenTest.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/print/tests/Exemplo.h"
#include "platform/print/tests/QtApp.h"

namespace print {
namespace {

struct AbortoSilencioso {};  // what the layouts raise to end a run quietly

// The shape of the set-up layouts: open, ask, then print every invoice.
void ExecutaLayout(ImpressoraMatricial& rd) {
  print_tests::PreparaExemplo(rd);
  rd.Abrir();
  if (!rd.Setup()) throw AbortoSilencioso{};
  print_tests::ImprimeExemplo(rd);
  rd.Fechar();
}

std::string LeArquivo(const QString& caminho) {
  std::ifstream in(caminho.toStdString(), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(ImpressoraMatricial, TwoPageJobMatchesGoldenPagesAndPrinterCommands) {
  Captura cap;
  ImpressoraMatricial rd;
  ExecutaLayout(rd);
  EXPECT_EQ(cap.ChamadasSetup(), 1);
  ASSERT_EQ(cap.Trabalhos().size(), 1u);
  const Trabalho& t = cap.Trabalhos()[0];
  ASSERT_EQ(t.paginas.size(), 2u);
  EXPECT_EQ(t.geometria.linhas, 66);
  EXPECT_EQ(t.geometria.colunas, 136);
  EXPECT_TRUE(TrabalhoCoincideComGolden(t, "platform/print/tests/fixtures/nota_66x136.txt"));
  EXPECT_TRUE(CoincideComGolden(ComandosEscP(t), "platform/print/tests/fixtures/nota_66x136.escp",
                                true));
  // The printer object keeps the job it delivered.
  ASSERT_NE(rd.UltimoTrabalho(), nullptr);
  EXPECT_EQ(TextoGolden(*rd.UltimoTrabalho()), TextoGolden(t));
}

TEST(ImpressoraMatricial, CancelledSetupEndsTheRunWithoutOutput) {
  Captura cap(false);
  ImpressoraMatricial rd;
  EXPECT_THROW(ExecutaLayout(rd), AbortoSilencioso);
  EXPECT_TRUE(cap.Trabalhos().empty());
  // The job left open by the abort is dropped by the next run's Abrir.
  EXPECT_TRUE(rd.Aberto());
  cap.RespostaSetup(true);
  ExecutaLayout(rd);
  ASSERT_EQ(cap.Trabalhos().size(), 1u);
  EXPECT_EQ(cap.Trabalhos()[0].paginas.size(), 2u);
}

TEST(ImpressoraMatricial, PageSettingsAreFixedByTheJobsFirstText) {
  Captura cap;
  ImpressoraMatricial rd;
  rd.TamanhoQteLinhas = 10;
  rd.TamanhoQteColunas = 40;
  rd.Abrir();
  rd.Imp(10, 1, "última");
  rd.TamanhoQteLinhas = 66;
  rd.FonteTamanhoPadrao = FonteTamanho::S20cpp;
  rd.Acentuacao = TipoAcentuacao::SemAcento;
  rd.Imp(11, 1, "spill");
  rd.Fechar();
  const Trabalho& t = cap.Trabalhos().at(0);
  EXPECT_EQ(t.geometria.linhas, 10);
  EXPECT_EQ(t.geometria.padrao, FonteTamanho::S10cpp);
  ASSERT_EQ(t.paginas.size(), 2u);
  EXPECT_EQ(t.paginas[0].Texto(10), "última");
  EXPECT_EQ(t.paginas[1].Texto(1), "spill");
}

// A layout that sets its page after Abrir and Setup (or a dialog that
// changes it) still gets that page, as long as nothing was printed yet.
TEST(ImpressoraMatricial, SettingsMadeOnAnOpenJobBeforeItsFirstTextApply) {
  Captura cap;
  ImpressoraMatricial rd;
  rd.TamanhoQteLinhas = 10;
  rd.Abrir();
  rd.Setup();
  rd.TamanhoQteLinhas = 96;
  rd.TamanhoQteColunas = 150;
  rd.FonteTamanhoPadrao = FonteTamanho::S20cpp;
  rd.Acentuacao = TipoAcentuacao::SemAcento;
  rd.Novapagina();  // a page change is no text
  rd.Imp(50, 140, "ação");
  rd.Fechar();
  const Trabalho& t = cap.Trabalhos().at(0);
  EXPECT_EQ(t.geometria.linhas, 96);
  EXPECT_EQ(t.geometria.colunas, 150);
  EXPECT_EQ(t.geometria.padrao, FonteTamanho::S20cpp);
  ASSERT_EQ(t.paginas.size(), 2u);
  EXPECT_EQ(t.paginas[1].Texto(50).substr(139), "acao");
}

// Went out: printed directly, or from the preview with its print button;
// not a preview closed unprinted, a dropped job, or one still open.
TEST(ImpressoraMatricial, WhetherAClosedJobWentOut) {
  Captura cap;
  ImpressoraMatricial rd;
  struct Caso {
    bool preview, botaoAtivo, imprimeDoPreview, saiu;
  } casos[] = {
      {false, true, false, true},
      {true, true, true, true},
      {true, true, false, false},
      {true, false, true, false},
  };
  for (const Caso& c : casos) {
    cap.ImprimeDoPreview(c.imprimeDoPreview);
    rd.OpcoesPreview.Preview = c.preview;
    rd.OpcoesPreview.BotaoImprimir = c.botaoAtivo ? EstadoBotao::Ativo : EstadoBotao::Inativo;
    rd.Abrir();
    rd.Imp(1, 1, "x");
    EXPECT_FALSE(rd.Saiu()) << "open";
    rd.Fechar();
    EXPECT_EQ(rd.Saiu(), c.saiu) << c.preview << c.botaoAtivo << c.imprimeDoPreview;
  }
  rd.Abrir();
  rd.Abortar();
  EXPECT_FALSE(rd.Saiu());
  rd.Fechar();  // after a drop: nothing goes out
  EXPECT_FALSE(rd.Saiu());
}

TEST(ImpressoraMatricial, PagesAreDroppedFromAPageOn) {
  Captura cap;
  ImpressoraMatricial rd;
  rd.TamanhoQteLinhas = 5;
  rd.Abrir();
  for (int p = 1; p <= 3; ++p) {
    if (p > 1) rd.Novapagina();
    rd.Imp(1, 1, "pagina " + std::to_string(p));
  }
  rd.DescartaPaginasDesde(2);
  EXPECT_EQ(rd.QtePaginas(), 1);
  EXPECT_EQ(rd.PaginaAtual(), 1);
  rd.Imp(2, 1, "mais");  // the run goes on on the page before
  rd.DescartaPaginasDesde(9);  // past the job: nothing to drop
  rd.Novapagina();
  rd.Imp(1, 1, "nova");
  rd.Fechar();
  const Trabalho& t = cap.Trabalhos().at(0);
  ASSERT_EQ(t.paginas.size(), 2u);
  EXPECT_EQ(t.paginas[0].Texto(1), "pagina 1");
  EXPECT_EQ(t.paginas[0].Texto(2), "mais");
  EXPECT_EQ(t.paginas[1].Texto(1), "nova");

  rd.Abrir();
  rd.Imp(1, 1, "tudo");
  rd.DescartaPaginasDesde(1);
  EXPECT_EQ(rd.QtePaginas(), 1);
  rd.Fechar();
  EXPECT_TRUE(cap.Trabalhos().at(1).paginas.at(0).Vazia());
}

TEST(ImpressoraMatricial, TagIsTheCallersAndSurvivesJobs) {
  Captura cap;
  ImpressoraMatricial rd;
  EXPECT_EQ(rd.Tag, 0);
  rd.Tag = 7;
  rd.Abrir();
  rd.Fechar();
  EXPECT_EQ(rd.Tag, 7);
}

TEST(ImpressoraMatricial, LinesPastThePageRunOnToTheNextForm) {
  Captura cap;
  ImpressoraMatricial rd;
  rd.TamanhoQteLinhas = 5;
  rd.Abrir();
  rd.Imp(1, 1, "p1");
  rd.Imp(7, 1, "p2 line 2");
  rd.Imp(12, 3, "p3 line 2");
  rd.Imp(3, 1, "back on p1");  // positions stay relative to the current page
  rd.Novapagina();             // after the last form written
  EXPECT_EQ(rd.PaginaAtual(), 4);
  rd.Imp(1, 1, "p4");
  rd.Fechar();
  const Trabalho& t = cap.Trabalhos().at(0);
  ASSERT_EQ(t.paginas.size(), 4u);
  EXPECT_EQ(t.paginas[0].Texto(3), "back on p1");
  EXPECT_EQ(t.paginas[1].Texto(2), "p2 line 2");
  EXPECT_EQ(t.paginas[2].Texto(2), "  p3 line 2");
  EXPECT_EQ(t.paginas[3].Texto(1), "p4");
}

// The pitch each line of each page is advanced at, as a string per page ("66888866": 6 or 8 lpi).
std::string Espacos(const Pagina& p) {
  std::string s;
  for (int l = 1; l <= p.QteLinhas(); ++l) s += p.LPP(l) == TamanhoLPP::Oito ? '8' : '6';
  return s;
}

TEST(ImpressoraMatricial, TheLineSpacingChangesFromALineOnAsThePrintersSetting) {
  Captura cap;
  ImpressoraMatricial rd;
  rd.TamanhoQteLinhas = 6;
  rd.Abrir();
  rd.MudaLPP(3, TamanhoLPP::Oito);
  rd.MudaLPP(5, TamanhoLPP::Seis);
  rd.Imp(4, 1, "oito");
  rd.MudaLPP(10, TamanhoLPP::Oito);  // line 4 of the next form: the pitch holds on the forms after it
  rd.Imp(8, 1, "segunda");
  rd.Novapagina();
  EXPECT_EQ(Espacos(rd.Paginas().at(2)), "888888");
  rd.MudaLPP(2, TamanhoLPP::Seis);
  rd.Novapagina();
  rd.MudaLPP(1, TamanhoLPP::Oito);
  rd.Imp(1, 1, "descartada");
  rd.DescartaPaginasDesde(4);  // its change goes with it: a new fourth page is back at six
  rd.Novapagina();
  rd.Imp(1, 1, "quarta");
  rd.Fechar();
  const Trabalho& t = cap.Trabalhos().at(0);
  EXPECT_EQ(t.geometria.lpp, TamanhoLPP::Seis);  // the form's length is still counted at six
  ASSERT_EQ(t.paginas.size(), 4u);
  const char* esperado[] = {"668866", "666888", "866666", "666666"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Espacos(t.paginas[i]), esperado[i]) << "página " << i + 1;
  // Each line lies below the heights of those above it.
  EXPECT_DOUBLE_EQ(t.paginas[0].Topo(1), 0.0);
  EXPECT_DOUBLE_EQ(t.paginas[0].Topo(5), 2.0 / 6 + 2.0 / 8);
  EXPECT_DOUBLE_EQ(t.paginas[0].Topo(6), 3.0 / 6 + 2.0 / 8);

  // A job of its own starts at its own pitch, eight here, and changes come before its first text.
  rd.TamanhoQteLPP = TamanhoLPP::Oito;
  rd.Abrir();
  rd.MudaLPP(6, TamanhoLPP::Seis);
  rd.Imp(1, 1, "x");
  rd.Fechar();
  EXPECT_EQ(Espacos(cap.Trabalhos().at(1).paginas.at(0)), "888886");
  EXPECT_THROW(rd.MudaLPP(1, TamanhoLPP::Seis), ErroImpressao);  // no job open
  rd.Abrir();
  EXPECT_THROW(rd.MudaLPP(0, TamanhoLPP::Seis), ErroImpressao);
}

TEST(ImpressoraMatricial, NewPageEventRunsOnTheNewPage) {
  Captura cap;
  ImpressoraMatricial rd;
  std::vector<int> paginas;
  rd.OnNewPage = [&](ImpressoraMatricial& r, int pagina) {
    paginas.push_back(pagina);
    r.Imp(1, 1, "CABECALHO " + std::to_string(pagina));
  };
  rd.Abrir();
  rd.Imp(1, 1, "primeira");
  rd.Novapagina();
  rd.Novapagina();
  rd.Fechar();
  EXPECT_EQ(paginas, (std::vector<int>{2, 3}));
  const Trabalho& t = cap.Trabalhos().at(0);
  ASSERT_EQ(t.paginas.size(), 3u);
  EXPECT_EQ(t.paginas[0].Texto(1), "primeira");
  EXPECT_EQ(t.paginas[2].Texto(1), "CABECALHO 3");
}

TEST(ImpressoraMatricial, UserCancelDropsTheJobAndRaisesTheCancelEvent) {
  Captura cap;
  ImpressoraMatricial rd;
  int cancelamentos = 0;
  rd.OnCancel = [&](ImpressoraMatricial&) { ++cancelamentos; };
  rd.Abrir();
  rd.Imp(1, 1, "x");
  rd.Cancelar();
  EXPECT_EQ(cancelamentos, 1);
  EXPECT_FALSE(rd.Aberto());
  // A layout that goes on after the cancel prints nothing and fails nothing.
  rd.Imp(2, 1, "y");
  rd.Novapagina();
  rd.Fechar();
  EXPECT_TRUE(cap.Trabalhos().empty());

  // Abortar drops quietly, without the event.
  rd.Abrir();
  rd.Imp(1, 1, "z");
  rd.Abortar();
  rd.Fechar();
  EXPECT_EQ(cancelamentos, 1);
  EXPECT_TRUE(cap.Trabalhos().empty());
}

TEST(ImpressoraMatricial, CancelHandlerThatAbortsEndsTheRun) {
  Captura cap;
  ImpressoraMatricial rd;
  rd.OnCancel = [](ImpressoraMatricial&) { throw AbortoSilencioso{}; };
  rd.Abrir();
  rd.OnNewPage = [](ImpressoraMatricial& r, int) { r.Cancelar(); };
  EXPECT_THROW(rd.Novapagina(), AbortoSilencioso);
  EXPECT_FALSE(rd.Aberto());
  EXPECT_TRUE(cap.Trabalhos().empty());
}

TEST(ImpressoraMatricial, MisuseIsReportedNotIgnored) {
  Captura cap;
  ImpressoraMatricial rd;
  EXPECT_THROW(rd.Imp(1, 1, "sem Abrir"), ErroImpressao);
  EXPECT_THROW(rd.Novapagina(), ErroImpressao);
  EXPECT_THROW(rd.Fechar(), ErroImpressao);
  rd.TamanhoQteLinhas = 0;
  EXPECT_THROW(rd.Abrir(), ErroImpressao);
  rd.TamanhoQteLinhas = 66;
  rd.Abrir();
  for (auto [l, c] : {std::pair{0, 1}, {1, 0}, {-3, 5}, {5, -1}, {10000, 1}})
    EXPECT_THROW(rd.Imp(l, c, "x"), ErroImpressao) << l << "," << c;
  rd.Fechar();
  EXPECT_EQ(cap.Trabalhos().size(), 1u);
}

TEST(ImpressoraMatricial, EmptyJobStillDeliversOneBlankPage) {
  Captura cap;
  ImpressoraMatricial rd;
  rd.Abrir();
  rd.Fechar();
  ASSERT_EQ(cap.Trabalhos().size(), 1u);
  ASSERT_EQ(cap.Trabalhos()[0].paginas.size(), 1u);
  EXPECT_TRUE(cap.Trabalhos()[0].paginas[0].Vazia());
}

TEST(ImpressoraMatricial, PreviewOptionsAreReadWhenTheJobCloses) {
  Captura cap;
  ImpressoraMatricial rd;
  rd.Abrir();
  rd.OpcoesPreview.Preview = true;
  rd.OpcoesPreview.BotaoImprimir = EstadoBotao::Inativo;
  rd.Copias = 3;
  rd.Fechar();
  const Trabalho& t = cap.Trabalhos().at(0);
  EXPECT_TRUE(t.preview);
  EXPECT_FALSE(t.botaoImprimir);
  EXPECT_EQ(t.copias, 3);
}

TEST(ImpressoraMatricial, AccentHandlingDecidesWhatReachesThePage) {
  Captura cap;
  for (auto [modo, esperado] : {std::pair{TipoAcentuacao::Transliterate, "Ação"},
                                {TipoAcentuacao::Normal, "Ação"},
                                {TipoAcentuacao::SemAcento, "Acao"}}) {
    ImpressoraMatricial rd;
    rd.Acentuacao = modo;
    rd.Abrir();
    rd.Imp(1, 1, "Ação");
    rd.Fechar();
    EXPECT_EQ(cap.Trabalhos().back().paginas[0].Texto(1), esperado);
  }
}

TEST(ImpressoraMatricial, ClosingSendsToTheOutputTheSettingsChoose) {
  print_tests::GaranteApp();
  QTemporaryDir dir;
  ImpressoraMatricial rd;
  print_tests::PreparaExemplo(rd);

  // Printer port without the print service: ESC/P commands to the port.
  rd.UsaGerenciadorImpr = false;
  rd.PortaComunicacao = dir.filePath("porta.prn").toStdString();
  rd.Abrir();
  print_tests::ImprimeExemplo(rd);
  rd.Fechar();
  EXPECT_EQ(LeArquivo(dir.filePath("porta.prn")), ComandosEscP(*rd.UltimoTrabalho()));
  EXPECT_TRUE(rd.Saiu());

  // A PDF file named in the settings wins over the port.
  rd.ArquivoPdf = dir.filePath("nota.pdf").toStdString();
  rd.Abrir();
  print_tests::ImprimeExemplo(rd);
  rd.Fechar();
  const std::string pdf = LeArquivo(dir.filePath("nota.pdf"));
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_TRUE(rd.Saiu());

  // A printer the system does not have is a failure, not a silent success.
  rd.ArquivoPdf.clear();
  rd.UsaGerenciadorImpr = true;
  rd.Impressora = "talvo-impressora-inexistente";
  rd.Abrir();
  rd.Imp(1, 1, "x");
  EXPECT_THROW(rd.Fechar(), ErroImpressao);

  // An unwritable destination is a failure, not a silent success.
  rd.UsaGerenciadorImpr = false;
  rd.PortaComunicacao = dir.filePath("missing/dir/porta.prn").toStdString();
  rd.Abrir();
  rd.Imp(1, 1, "x");
  EXPECT_THROW(rd.Fechar(), ErroImpressao);
}

TEST(ImpressoraMatricial, PortNamesMapToDevices) {
  struct {
    const char* porta;
    const char* caminho;
  } casos[] = {{"LPT1", "/dev/lp0"}, {"lpt2:", "/dev/lp1"}, {"COM1", "/dev/ttyS0"},
               {"PRN", "/dev/lp0"},  {"LPT", "LPT"},        {"/tmp/x.prn", "/tmp/x.prn"}};
  for (const auto& c : casos) EXPECT_EQ(CaminhoDaPorta(c.porta), c.caminho) << c.porta;
}

TEST(ImpressoraMatricial, EachPartOfARunWritesAFileOfItsOwn) {
  struct {
    const char* arquivo;
    const char* parte;
    const char* esperado;
  } casos[] = {{"/tmp/boletos.pdf", "237", "/tmp/boletos-237.pdf"},
               {"/tmp/boletos-237.pdf", "237", "/tmp/boletos-237.pdf"},
               {"/tmp/boletos-1.pdf", "237", "/tmp/boletos-1-237.pdf"},
               {"boletos", "1", "boletos-1"},
               {"", "1", ""}};
  for (const auto& c : casos) EXPECT_EQ(ArquivoPdfDaParte(c.arquivo, c.parte), c.esperado) << c.arquivo;
}

TEST(ImpressoraMatricial, SetupHookAnswersAndCaptureRestoresHooks) {
  ImpressoraMatricial rd;
  auto anterior = DefineDialogoSetup([](ImpressoraMatricial& r) {
    r.OpcoesPreview.Preview = true;  // the user ticked preview
    return true;
  });
  {
    Captura cap(false);
    EXPECT_FALSE(rd.Setup());
    EXPECT_FALSE(rd.OpcoesPreview.Preview);
  }
  EXPECT_TRUE(rd.Setup());
  EXPECT_TRUE(rd.OpcoesPreview.Preview);
  DefineDialogoSetup(anterior);
}

}  // namespace
}  // namespace print

namespace print {
namespace {

// A hook set for a scope comes back out when the scope ends, by a throw as well, and once only.
TEST(ImpressoraMatricial, AHookSetForAScopeIsReplacedBackAlsoWhenItThrows) {
  int fora = 0, dentro = 0;
  const EntregaFn antes = DefineEntrega([&](const Trabalho&, ImpressoraMatricial&) { ++fora; });
  const auto entrega = [] {
    ImpressoraMatricial rd;
    rd.Abrir();
    rd.Imp(1, 1, "X");
    rd.Fechar();
  };
  try {
    EntregaDefinida gancho([&](const Trabalho&, ImpressoraMatricial&) { ++dentro; });
    entrega();
    throw std::runtime_error("falha");
  } catch (const std::runtime_error&) {
  }
  entrega();
  {
    EntregaDefinida gancho([&](const Trabalho&, ImpressoraMatricial&) { ++dentro; });
    gancho.Devolve();
    entrega();
  }
  EXPECT_EQ(dentro, 1);
  EXPECT_EQ(fora, 2);
  DefineEntrega(antes);
}

}  // namespace
}  // namespace print
