// A billing clerk bills a truck in talvo-host on the demo company, through the loaded
// plug-in and the window system, and the road ends in authorised notes, stored bank slips
// and a DANFE that carries the slips' digitable lines: "Módulos" → "Faturamento", load
// list 2 focused and "&Faturar" with its questions answered, the load list ticked and
// "e&Doc", "Envia" to the demo's tax authority (talvo-fake-sefaz on loopback), "Preview" in the
// system's own window.
// Runs on the embedded database and on the server (a database of its own copied from the
// demo's template). Review pictures go to the review folder, or to docs/screens with
// TALVO_UPDATE_SCREENS=1.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "database/Schema.h"
#include "database/demo/DemoBuilder.h"
#include "database/demo/DemoTemplate.h"
#include "host/HostWindow.h"
#include "platform/office/Mesclagem.h"
#include "platform/office/Suite.h"
#include "platform/report/Documento.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Dialogs.h"
#include "host/tests/ClerkDriver.h"
#include "host/tests/DemoDoTeste.h"
#include "services/tests/FakeServicos.h"
#include "services/tests/FakeSiviraFull.h"
#include "host/tests/VirtualDisplay.h"
#include "platform/db/Connection.h"
#include "platform/db/PgConnection.h"
#include "platform/fiscal/tests/FiscalTestSupport.h"
#include "platform/print/JanelaPaginas.h"
#include "platform/print/JanelaPreview.h"
#include "platform/slip/CodigoBarras.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Screenshot.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Do-Faturamento-5c21";
constexpr const char* kRolePassword = "ROLE7FT4QX2B";

using Display = host_test::VirtualDisplay;

using host_test::Click;
using host_test::Desk;
using host_test::ShotPath;
using host_test::WaitFor;

// A screen's step on its form; the confirmation of the run answered "Sim", any other
// message with its first (only) button.
Desk::Screen NaTela(std::function<void(ui::Form&)> passo) {
  return [passo](QWidget* w) {
    auto* f = dynamic_cast<ui::Form*>(w);
    if (!f) {
      ADD_FAILURE() << "not a form: " << w->objectName().toStdString();
      return;
    }
    passo(*f);
  };
}
std::string Responde(const std::string& texto) {
  return texto.rfind("Confirma a geração do Faturamento", 0) == 0 ? "Sim" : "";
}

// Every message of the road shown, one a line.
std::string Todas(const Desk& desk) {
  std::string s;
  for (const auto& m : desk.Messages()) s += "  «" + m + "»\n";
  return s;
}

// The values of the elements of one name, in document order, with the path of each.
struct NoXml {
  std::string caminho, valor;
};
std::vector<NoXml> Elementos(const std::string& xml, const std::string& nome) {
  std::vector<NoXml> r;
  QXmlStreamReader rd(QString::fromStdString(xml));
  std::vector<std::string> pilha;
  while (!rd.atEnd()) {
    rd.readNext();
    if (rd.isStartElement()) {
      pilha.push_back(rd.name().toString().toStdString());
      if (pilha.back() == nome) {
        std::string caminho;
        for (const auto& p : pilha) caminho += "/" + p;
        const std::string valor = rd.readElementText(QXmlStreamReader::IncludeChildElements).toStdString();
        pilha.pop_back();
        r.push_back({caminho, valor});
      }
    } else if (rd.isEndElement()) {
      if (!pilha.empty()) pilha.pop_back();
    }
  }
  return r;
}
std::string Primeiro(const std::string& xml, const std::string& nome) {
  auto v = Elementos(xml, nome);
  return v.empty() ? std::string() : v.front().valor;
}
// An amount of the XML ("5394.00") in cents; the schema allows no other form.
int64_t Centavos(const std::string& v) {
  int64_t inteiro = 0, fracao = 0;
  int casas = -1;
  for (char ch : v) {
    if (ch == '.') casas = 0;
    else if (casas < 0) inteiro = inteiro * 10 + (ch - '0');
    else if (casas++ < 2) fracao = fracao * 10 + (ch - '0');
  }
  while (casas < 2) {
    fracao *= 10;
    casas = casas < 0 ? 1 : casas + 1;
  }
  return inteiro * 100 + fracao;
}
// The sum of the element's values under a path part (the items' vProd, not the total's).
int64_t Soma(const std::string& xml, const std::string& nome, const std::string& sob) {
  int64_t s = 0;
  for (const auto& e : Elementos(xml, nome))
    if (e.caminho.find(sob) != std::string::npos) s += Centavos(e.valor);
  return s;
}

int Roda(const std::string& comando, std::string* saida = nullptr) {
  return fiscal::test::run(comando, saida);
}

class HostBillingRoad : public ::testing::Test {
protected:
  void SetUp() override {
    if (!Display::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
    dir_ = fs::temp_directory_path() / ("talvo-host-faturamento-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "edoc");
    // The temporary files of the prints (the preview's merged DANFE) in the test's own folder.
    fs::create_directories(dir_ / "tmp");
    // The tests' certificates, made once for the process, where no test's folder removes them.
    fiscal::test::TestPki::get();
    if (const char* t = getenv("TMPDIR")) tmpdir_ = t;
    setenv("TMPDIR", (dir_ / "tmp").c_str(), 1);
    admin_ = host_test::AbreDemoDoTeste(dir_, {"DEMO", kPassword, kRolePassword}, options_);
    // The demo's certificate: the tests' own, which the fake authority trusts.
    const auto& pki = fiscal::test::TestPki::get();
    admin_->ExecuteWith("UPDATE TALVO_NFE.PARAMETROS SET TIPO_CERTIFICADO = 'A1', CAMINHO_CERTIFICADO = :c",
                        {{"c", pki.clientPfx()}});
    IniciaAutoridade(pki);
    setenv("TALVO_ROLE_PASSWORD", kRolePassword, 1);
    setenv("TALVO_PASTA_CONFIGURACAO_EDOC", (dir_ / "edoc").c_str(), 1);
    options_.pluginDir = TALVO_BIN_DIR;
    shell_ = std::make_shared<sys::ShellRecorder>();
    scope_ = std::make_unique<sys::ShellScope>(shell_);
  }
  void TearDown() override {
    // The document managers "e&Doc" opened (F_eDoc_Nativo, F_eDoc_Nativo_1...) stay with the library's application object
    // until the library unloads; this process keeps the libraries, so it goes here,
    // while the window system is still up.
    std::vector<QPointer<QWidget>> janelas;
    for (QWidget* w : QApplication::topLevelWidgets()) janelas.emplace_back(w);
    for (const QPointer<QWidget>& w : janelas)
      if (auto* f = w ? dynamic_cast<ui::Form*>(w.data()) : nullptr; f && f->Name().rfind("F_eDoc_Nativo", 0) == 0) ui::Free(f);
    host_.reset();
    scope_.reset();
    ParaAutoridade();
    unsetenv("TALVO_PASTA_CONFIGURACAO_EDOC");
    if (tmpdir_.empty()) unsetenv("TMPDIR");
    else setenv("TMPDIR", tmpdir_.c_str(), 1);
    admin_.reset();
    fs::remove_all(dir_);
  }

  // The demo's tax authority as the demo starts it: its settings files in the folder the
  // host reads them from, the certificate password in a file of its own, its book in `dados`
  // (the fiscal folder unless told). Started again, it keeps its port, so the host's settings hold.
  void IniciaAutoridade(const fiscal::test::TestPki& pki, const std::string& dados = {}) {
    const std::string senha = (dir_ / "pfx-password").string();
    fiscal::test::writeText(senha, pki.password + "\n");
    fs::remove(dir_ / "edoc" / "cteConfig.ini");
    const std::string log = (dir_ / ("fake-sefaz-" + std::to_string(++partidas_) + ".log")).string();
    autoridade_ = fork();
    if (autoridade_ == 0) {
      const std::string programa = std::string(TALVO_BIN_DIR) + "/talvo-fake-sefaz";
      const std::string config = (dir_ / "edoc").string();
      const std::string livro = dados.empty() ? (dir_ / "fiscal").string() : dados;
      const std::string pkiDir = pki.dir.string(), porta = std::to_string(porta_);
      // It goes with the test process, and never holds the test's output (ctest reads it to the end).
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (freopen(log.c_str(), "w", stdout)) dup2(fileno(stdout), 2);
      execl(programa.c_str(), programa.c_str(), "--pki", pkiDir.c_str(), "--config-dir", config.c_str(), "--data",
            livro.c_str(), "--pfx-password-file", senha.c_str(), "--port", porta.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // Up to 20 s: on a machine loaded by the whole parallel run its start can take seconds.
    for (int i = 0; i < 1000 && !fs::exists(dir_ / "edoc" / "cteConfig.ini"); ++i) usleep(20000);
    if (!fs::exists(dir_ / "edoc" / "cteConfig.ini")) {
      QFile f(QString::fromStdString(log));
      f.open(QIODevice::ReadOnly);
      FAIL() << "talvo-fake-sefaz did not start: " << f.readAll().toStdString();
    }
    if (porta_ == 0) {
      // "talvo-fake-sefaz: https://127.0.0.1:PORT (contingência …"
      std::string saida;
      for (int i = 0; i < 1000 && saida.find(" (conting") == std::string::npos; ++i) {
        usleep(20000);
        QFile f(QString::fromStdString(log));
        if (f.open(QIODevice::ReadOnly)) saida = f.readAll().toStdString();
      }
      const size_t p = saida.find("127.0.0.1:");
      ASSERT_NE(p, std::string::npos) << saida;
      porta_ = std::stoi(saida.substr(p + 10));
    }
  }
  void ParaAutoridade() {
    if (autoridade_ <= 0) return;
    kill(autoridade_, SIGTERM);
    waitpid(autoridade_, nullptr, 0);
    autoridade_ = -1;
  }

  void Inicia() {
    host_ = host::StartGraphical(options_, kPassword);
    ASSERT_NE(host_, nullptr);
  }
  // "Módulos" → "Faturamento" with the mouse; the screen runs inside the click.
  bool AbreFaturamento() {
    return host_test::ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Faturamento");
  }

  // On the billing screen: every situation listed, the load list's row.
  static int Linha(ui::Form& f, int romaneio) {
    for (const char* caixa : {"cbPendentes", "cbAptosFaturar", "cbFaturados", "cbAutorizados"})
      if (auto* c = f.Find<ui::CheckBox>(caixa); c && !c->Checked()) Click(c);
    Click(f.Find<ui::SpeedButton>("B_Localiza"));
    auto* grid = f.Find<ui::GridView>("viewRomaneios");
    int linha = -1;
    WaitFor([&] {
      grid->Flush();
      for (int r = 0; r < grid->ViewRowCount(); ++r)
        if (grid->RecordOfViewRow(r).Value("SEQUENCIAL_ROMANEIO").AsInteger() == romaneio) linha = r;
      return linha >= 0;
    });
    return linha;
  }

  // A click on the row's tick box, when it is not ticked yet.
  static void Marca(ui::GridView& grid, int linha) {
    if (grid.RecordOfViewRow(linha).Value("SELECAO_EDOC").AsInteger() == 1) return;
    Click(&grid, grid.CellRect(linha, grid.ColumnByFieldName("SELECAO_EDOC")).center());
    EXPECT_TRUE(WaitFor([&] { return grid.RecordOfViewRow(linha).Value("SELECAO_EDOC").AsInteger() == 1; }, 3000));
  }
  int64_t Conta(const std::string& sql) { return admin_->QueryValue(sql).AsInteger(); }
  // Company 1's last NF-e numbers, series by series.
  std::string Numeracao() {
    std::string r;
    auto st = admin_->Prepare("SELECT SERIE, ULTIMO_NUMERO FROM TALVO_MAT.NUMERACAO_NFE WHERE CODIGO_EMPRESA = 1 "
                              "ORDER BY SERIE");
    while (st.Step()) r += st.Column(0).AsString() + ":" + st.Column(1).AsString() + " ";
    return r;
  }

  fs::path dir_;
  std::string tmpdir_;
  host::Options options_;
  host::Plugin* Biblioteca(const std::string& nome) {
    for (const auto& p : host_->plugins)
      if (p->Name() == nome) return p.get();
    return nullptr;
  }

  std::unique_ptr<db::Connection> admin_;
  std::unique_ptr<host::GraphicalHost> host_;
  std::shared_ptr<sys::ShellRecorder> shell_;
  std::unique_ptr<sys::ShellScope> scope_;
  pid_t autoridade_ = -1;
  int porta_ = 0, partidas_ = 0;
};

constexpr const char* kNotasRomaneio2 =
    "SELECT NF.ID_NOTA_FISCAL, NF.SITUACAO, NF.ARQUIVO_NFE, NF.LINHA_DIGITAVEL, C.UF, NS.SEQUENCIAL_NOTA_SAIDA "
    "FROM TALVO_MAT.NOTA_SAIDA NS JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL "
    "JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE WHERE NS.SEQUENCIAL_ROMANEIO = 2 "
    "ORDER BY NS.SEQUENCIAL_NOTA_SAIDA";

}  // namespace

// All the texts of a printed report, page after page.
static std::string TextosDe(const report::Documento& d) {
  std::string r;
  for (int p = 0; p < d.QtePaginas(); ++p)
    for (const std::string& t : d.Textos(p)) r += t + "\n";
  return r;
}
static size_t Ocorrencias(const std::string& texto, const std::string& trecho) {
  size_t n = 0;
  for (size_t i = texto.find(trecho); i != std::string::npos; i = texto.find(trecho, i + trecho.size())) ++n;
  return n;
}

TEST_F(HostBillingRoad, ATruckBilledFromTheMenuEndsInAuthorisedNotesSlipsAndADanfeWithTheDigitableLine) {
  ASSERT_NO_FATAL_FAILURE(Inicia());
  Desk balcao;
  balcao.Answers(Responde);
  bool faturou = false, enviou = false;
  std::string log;
  balcao.On("F_Faturamento", NaTela([&](ui::Form& f) {
    f.resize(1180, 720);
    auto* grid = f.Find<ui::GridView>("viewRomaneios");
    int linha = Linha(f, 2);
    if (linha < 0) {
      ADD_FAILURE() << "load list 2 is not listed";
      f.Close();
      return;
    }
    // Ticked, then "&Faturar".
    Marca(*grid, linha);
    Click(f.Find<ui::Button>("b_faturar"));
    faturou = true;
    // Billed, the list read again: ticked for the document manager.
    linha = Linha(f, 2);
    Marca(*grid, linha);
    EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("host-faturamento-romaneio-faturado")));
    Click(f.Find<ui::Button>("b_edoc"));
    f.Close();
  }));
  balcao.On("F_eDoc_Nativo", NaTela([&](ui::Form& g) {
    g.resize(1180, 760);
    Click(g.Find<ui::SpeedButton>("b_SelecionarTodos"));
    EXPECT_FALSE(g.Find<ui::Button>("BtnCertificados")->Visible()) << "the NF-e page's, not the load list's";
    Click(g.Find<ui::Button>("btnEnvia"));
    enviou = WaitFor([&] { return Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA NS JOIN TALVO_NFE.NOTA_FISCAL NF "
                                      "ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL WHERE NS.SEQUENCIAL_ROMANEIO = 2 "
                                      "AND NF.SITUACAO = 'A'") == 3; },
                   30000);
    QApplication::processEvents();
    if (auto* rich = g.Find<ui::RichLog>("RichProgresso"))
      for (const auto& l : rich->Lines()) log += l + "\n";
    EXPECT_TRUE(ui::GrabToPng(&g, ShotPath("host-edoc-notas-autorizadas")));
    Click(g.Find<ui::Button>("btnPreview"));
    // "Comprovantes" → "Impressão Comprovantes" → "Visualiza": the authorised notes' delivery
    // receipts in the preview.
    Click(g.Find<ui::Button>("btnComprovante"));
    // "Termo Compromisso": the demo's term of commitment for the load list, to the chosen printer.
    Click(g.Find<ui::Button>("btnTermoCompromisso"));
    g.Close();
  }));
  std::vector<std::string> termos, impressoes;
  const office::ExecutorProcesso executor =
      office::DefineExecutorProcesso([&](const std::string& p, const std::vector<std::string>& a) {
        if (p == "lp") {
          std::string linha = p;
          for (size_t i = 0; i + 1 < a.size(); ++i) linha += " " + a[i];
          impressoes.push_back(linha);
          return 0;
        }
        termos.push_back(office::TextoDocumento(a.back()));
        std::ofstream(fs::path(a[a.size() - 2]) / (fs::path(a.back()).stem().string() + ".pdf")) << "%PDF";
        return 0;
      });
  const office::LocalizadorOffice localizador = office::DefineLocalizadorOffice([] { return std::string("soffice"); });
  office::DefinePausa([](std::chrono::milliseconds) {});
  office::DefineContadorFila([](const std::string&) { return 0; });
  ui::ExecucaoDialogoDefinida dialogo([](ui::CommonDialog& d) {
    if (auto* p = dynamic_cast<ui::PrintDialog*>(&d)) {
      p->PrinterName = "Expedicao";
      p->Copies = 1;
    }
    return true;
  });
  balcao.On("F_eDoc_Impressao_Comprovantes", NaTela([&](ui::Form& d) { Click(d.Find<ui::SpeedButton>("B_Visualiza")); }));
  std::vector<std::string> previas;
  balcao.On("F_Preview", NaTela([&](ui::Form& p) {
    host_test::Settle();
    previas.push_back(p.Find<ui::Label>("L_Status")->Caption());
    Click(p.Find<ui::SpeedButton>("B_Imprime"));
    Click(p.Find<ui::SpeedButton>("B_Sair"));
  }));
  std::vector<report::Documento> comprovantes;
  const report::ImprimeFn impressao = report::DefineImpressao(
      [&](const report::Documento& d, const std::string&, int) { comprovantes.push_back(d); });
  // "Preview" shows the DANFE of the ticked notes in the system's own window.
  int paginasPreview = 0;
  balcao.On("JanelaPaginas", [&](QWidget* w) {
    auto* janela = dynamic_cast<print::JanelaPaginas*>(w);
    if (!janela) {
      ADD_FAILURE() << "not the page preview";
      return;
    }
    janela->resize(900, 1000);
    paginasPreview = janela->QtePaginas();
    EXPECT_TRUE(ui::GrabToPng(janela, ShotPath("host-edoc-preview-danfe")));
    janela->accept();
  });
  const bool abriu = AbreFaturamento();
  report::DefineImpressao(impressao);
  office::DefineExecutorProcesso(executor);
  office::DefineLocalizadorOffice(localizador);
  office::DefinePausa({});
  office::DefineContadorFila({});
  dialogo.Devolve();
  ASSERT_TRUE(abriu);
  ASSERT_TRUE(faturou) << Todas(balcao);
  EXPECT_TRUE(enviou) << log << Todas(balcao);
  for (const std::string& m : balcao.Messages())
    EXPECT_TRUE(m == "Confirma a geração do Faturamento ?" || m == "Processamento Concluído!" ||
                m == "Processo Concluído!")
        << m;
  EXPECT_EQ(std::count(balcao.Messages().begin(), balcao.Messages().end(), "Processo Concluído!"), 1) << "the term";
  // The three notes' receipts, two copies each with the note's items. The stub list takes the
  // notes of species "NFe" only: billing's notes here are of species "NF", so only the receipts
  // open, a page a note.
  ASSERT_EQ(comprovantes.size(), 1u) << Todas(balcao);
  EXPECT_EQ(previas, std::vector<std::string>{"Página 1 de 3"});
  const std::string recibos = TextosDe(comprovantes[0]);
  EXPECT_EQ(Ocorrencias(recibos, "COMPROVANTE DE ENTREGA"), 6u) << recibos;
  EXPECT_EQ(Ocorrencias(recibos, "Itens: "), 6u) << recibos;
  EXPECT_EQ(Ocorrencias(recibos, "Itens: 0"), 0u) << recibos;
  const std::string placa =
      admin_->QueryValue("SELECT PLACA_VEICULO FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 2").AsString();
  EXPECT_EQ(termos, (std::vector<std::string>{"TERMO DE COMPROMISSO\nRomaneio 2, veículo " + placa +
                                              ".\nO motorista compromete-se a entregar a carga lacrada e refrigerada.\n"}))
      << Todas(balcao);
  EXPECT_EQ(impressoes, std::vector<std::string>{"lp -d Expedicao -n 1"});

  // What the road left: one invoice per order, each authorised, with its signed XML.
  struct Nota {
    int64_t id;
    std::string situacao, xml, linha, uf;
    int64_t notaSaida;
  };
  std::vector<Nota> notas;
  {
    auto st = admin_->Prepare(kNotasRomaneio2);
    while (st.Step())
      notas.push_back({st.Column(0).AsInteger(), st.Column(1).AsString(), st.Column(2).AsString(),
                       st.Column(3).AsString(), st.Column(4).AsString(), st.Column(5).AsInteger()});
  }
  ASSERT_EQ(notas.size(), 3u);
  std::set<std::string> destinos;
  const std::string esquemas = fiscal::test::schemaDir();
  const auto& pki = fiscal::test::TestPki::get();
  for (const Nota& n : notas) {
    SCOPED_TRACE("NF-e " + std::to_string(n.id) + " para " + n.uf);
    EXPECT_EQ(n.situacao, "A");
    ASSERT_EQ(n.xml.rfind("<nfeProc", 0) == 0 || n.xml.rfind("<?xml", 0) == 0, true) << n.xml.substr(0, 80);
    const std::string arquivo = (dir_ / ("nfe-" + std::to_string(n.id) + ".xml")).string();
    fiscal::test::writeText(arquivo, n.xml);
    std::string saida;
    EXPECT_EQ(Roda("xmllint --noout --schema '" + esquemas + "/procNFe_v4.00.xsd' '" + arquivo + "'", &saida), 0)
        << saida;
    EXPECT_EQ(Roda("xmlsec1 --verify --trusted-pem '" + pki.ca() +
                       "' --id-attr:Id http://www.portalfiscal.inf.br/nfe:infNFe '" + arquivo + "'",
                   &saida),
              0)
        << saida;
    // The totals are the items' sums.
    const int64_t vProd = Soma(n.xml, "vProd", "/det/prod");
    EXPECT_EQ(Soma(n.xml, "vProd", "/ICMSTot"), vProd);
    EXPECT_EQ(Soma(n.xml, "vBC", "/ICMSTot"), Soma(n.xml, "vBC", "/det/imposto/ICMS"));
    EXPECT_EQ(Soma(n.xml, "vICMS", "/ICMSTot"), Soma(n.xml, "vICMS", "/det/imposto/ICMS"));
    EXPECT_GT(vProd, 0);
    // Destination and CFOP by the recipient's state: the company is in MS.
    const std::string idDest = Primeiro(n.xml, "idDest");
    const std::string esperado = n.uf == "EX" ? "3" : n.uf == "MS" ? "1" : "2";
    EXPECT_EQ(idDest, esperado);
    for (const auto& cfop : Elementos(n.xml, "CFOP"))
      EXPECT_EQ(cfop.valor.substr(0, 1), std::string(1, static_cast<char>('4' + std::stoi(esperado)))) << cfop.valor;
    destinos.insert(idDest);

    // Its titles: those paid by slip carry the slip engine's bar code and digitable line,
    // and the stored slip; the note carries their lines, and so does its text.
    auto st = admin_->Prepare(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.LINHA_DIGITAVEL_BOLETO, T.CODIGO_BANCO, E.TIPO, "
        "(SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_BOLETO B WHERE B.SEQUENCIAL_TITULO_RECEBER = "
        "T.SEQUENCIAL_TITULO_RECEBER) BOLETOS FROM TALVO_FIN.TITULO_RECEBER T "
        "JOIN TALVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA "
        "WHERE T.SEQUENCIAL_NOTA_SAIDA = :n ORDER BY T.NUMERO_TITULO");
    st.BindAll({{"n", n.notaSaida}});
    int titulos = 0;
    std::string linhas;
    while (st.Step()) {
      ++titulos;
      const std::string linha = st.Column(1).AsString();
      if (st.Column(3).AsString() != "CO") {
        EXPECT_TRUE(linha.empty()) << "a title paid otherwise has no slip";
        continue;
      }
      // The line and the bar code it stands for pass the banks' check digits and begin
      // with the title's bank.
      EXPECT_TRUE(slip::ValidaLinhaDigitavel(QString::fromStdString(linha))) << linha;
      const QString barras = slip::CodigoBarrasDaLinha(slip::SomenteDigitos(QString::fromStdString(linha)));
      EXPECT_TRUE(slip::ValidaCodigoBarras(barras)) << barras.toStdString();
      char banco[8];
      std::snprintf(banco, sizeof banco, "%03lld", static_cast<long long>(st.Column(2).AsInteger()));
      EXPECT_EQ(barras.left(3).toStdString(), banco) << linha;
      EXPECT_EQ(st.Column(4).AsInteger(), 1) << "the slip is stored";
      linhas += (linhas.empty() ? "" : " / ") + linha;
    }
    EXPECT_GT(titulos, 0);
    EXPECT_EQ(n.linha, linhas);
    if (!linhas.empty()) { EXPECT_NE(Primeiro(n.xml, "infCpl").find(linhas), std::string::npos) << Primeiro(n.xml, "infCpl"); }
  }
  EXPECT_EQ(destinos, (std::set<std::string>{"1", "2", "3"}));

  // "Preview": the DANFE of the ticked notes, with the digitable lines in its additional data,
  // shown in the window page by page as the merged PDF holds them; nothing for the desktop's viewer.
  EXPECT_TRUE(shell_->calls.empty()) << shell_->calls.front().target;
  std::string pdf;
  // The program keeps its documents in the user's private folder inside the temporary one.
  for (const auto& e : fs::recursive_directory_iterator(dir_ / "tmp"))
    if (e.path().filename().string().rfind("Danfe", 0) == 0) pdf = e.path().string();
  ASSERT_FALSE(pdf.empty()) << log;
  std::string texto, info;
  ASSERT_EQ(Roda("pdfinfo '" + pdf + "'", &info), 0) << pdf;
  const size_t pos = info.find("Pages:");
  ASSERT_NE(pos, std::string::npos) << info;
  EXPECT_EQ(paginasPreview, std::stoi(info.substr(pos + 6)));
  ASSERT_EQ(Roda("pdftotext -layout '" + pdf + "' -", &texto), 0) << pdf;
  for (const Nota& n : notas)
    if (!n.linha.empty()) {
      EXPECT_NE(texto.find(n.linha.substr(0, 20)), std::string::npos) << "DANFE sem a linha digitável " << n.linha;
    }
  const std::string png = ShotPath("DANFE-linha-digitavel");
  EXPECT_EQ(Roda("pdftoppm -r 80 -f 1 -l 1 -png -singlefile '" + pdf + "' '" + png.substr(0, png.size() - 4) + "'"), 0);
}

// The titles a load list's billing writes are the clerk's to find at once: "&Faturar" on load list 2,
// then "Módulos" → "Títulos a Receber" lists every one of them among the company's open titles, and
// the search by "Nota Saida" finds a note's own. Each carries the collection kind's species and
// revenue account and the company as its local company, and is open for its whole value in reais.
TEST_F(HostBillingRoad, TheTitlesOfABilledLoadListAreInTheTitleList) {
  ASSERT_NO_FATAL_FAILURE(Inicia());
  Desk balcao;
  balcao.Answers(Responde);
  bool faturou = false;
  balcao.On("F_Faturamento", NaTela([&](ui::Form& f) {
    f.resize(1180, 720);
    const int linha = Linha(f, 2);
    if (linha < 0) {
      ADD_FAILURE() << "load list 2 is not listed";
      f.Close();
      return;
    }
    Marca(*f.Find<ui::GridView>("viewRomaneios"), linha);
    Click(f.Find<ui::Button>("b_faturar"));
    faturou = true;
    f.Close();
  }));
  ASSERT_TRUE(AbreFaturamento());
  ASSERT_TRUE(faturou) << Todas(balcao);

  // What billing wrote, read beside the screen: the titles of the load list's notes.
  std::set<std::string> billed, daNota;
  std::string nota, semDados;
  {
    auto st = admin_->Prepare(
        "SELECT T.NUMERO_TITULO, NS.NOTA_SAIDA, NS.SEQUENCIAL_NOTA_SAIDA,"
        " CASE WHEN T.CODIGO_EMPRESA_LOCAL = T.CODIGO_EMPRESA"
        "       AND T.SEQUENCIAL_ESPECIE_TITULO = EC.SEQUENCIAL_ESPECIE_TITULO"
        "       AND T.CODIGO_EMPENHO = EC.CODIGO_EMPENHO THEN 1 ELSE 0 END COMPLETO"
        " FROM TALVO_FIN.TITULO_RECEBER T JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA"
        " JOIN TALVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
        " WHERE NS.SEQUENCIAL_ROMANEIO = 2 ORDER BY NS.SEQUENCIAL_NOTA_SAIDA, T.NUMERO_TITULO");
    int64_t primeira = -1;
    while (st.Step()) {
      billed.insert(st.Column(0).AsString());
      if (primeira < 0) {
        primeira = st.Column(2).AsInteger();
        nota = st.Column(1).AsString();
      }
      if (st.Column(2).AsInteger() == primeira) daNota.insert(st.Column(0).AsString());
      if (st.Column(3).AsInteger() != 1) semDados += " " + st.Column(0).AsString();
    }
  }
  ASSERT_FALSE(billed.empty()) << "billing wrote titles";
  EXPECT_EQ(semDados, "") << "titles without the collection kind's species and account or the local company";

  std::set<std::string> listados, achados;
  std::string emAberto;
  balcao.On("F_Titulo_Receber_Novo", NaTela([&](ui::Form& lista) {
    auto* grade = lista.Find<ui::GridTableView>("cxGridTitulos");
    if (!grade) {
      ADD_FAILURE() << "no title grid";
      lista.Close();
      return;
    }
    db::DataSet& ds = *grade->DataSet();
    for (ds.First(); !ds.Eof(); ds.Next()) {
      const std::string numero = ds.FieldByName("NUMERO_TITULO").AsString();
      listados.insert(numero);
      const db::Field& aberto = ds.FieldByName("VALOR_ABERTO");
      // Nothing of them is received yet.
      if (billed.count(numero) && (aberto.IsNull() || aberto.AsFloat() != ds.FieldByName("VALOR").AsFloat()))
        emAberto += " " + numero + " (" + ds.FieldByName("VALOR_ABERTO").AsString() + " of " +
                    ds.FieldByName("VALOR").AsString() + ")";
    }
    // "Nota Saida" "=" the first note's number.
    lista.Find<ui::ComboBox>("ComboBox1")->SetItemIndex(6);
    lista.Find<ui::ComboBox>("ComboBox2")->SetItemIndex(3);
    lista.Find<ui::Edit>("Word_Search")->SetText(nota);
    Click(lista.Find<ui::Button>("B_Pesquisa"));
    for (ds.First(); !ds.Eof(); ds.Next()) achados.insert(ds.FieldByName("NUMERO_TITULO").AsString());
    lista.Close();
  }));
  ASSERT_TRUE(host_test::ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Títulos a Receber"));
  for (const std::string& t : billed) EXPECT_EQ(listados.count(t), 1u) << t << " is not listed";
  EXPECT_EQ(emAberto, "") << "billed titles whose open value is not their value";
  EXPECT_EQ(achados, daNota) << "note " << nota;
}

// "Certificados" belongs to the manager's NF-e page, for an authorised NF-e of origin "A", a typed
// invoice's (billing's own notes keep no origin, and the load-list page never shows the button):
// the demo's stand-alone invoice 4195 opens in the NF-e page as the ERP's own invoice screens open
// it; "Certificados" opens "Parâmetros de Impressão do Certificado / Guia" for it with the
// company's series, degrees and copies, and the preview shows the certificate of its lines on the
// configured layout, the Cordeva form.
TEST_F(HostBillingRoad, CertificadosOnTheNFePageOpensTheCertificateDialogForTheNote) {
  ASSERT_NO_FATAL_FAILURE(Inicia());
  Desk balcao;
  const int64_t idNota = 870195, notaSaida = 870195;
  ASSERT_EQ(admin_->QueryValue("SELECT NF.ORIGEM || NF.SITUACAO || '/' || NS.ORIGEM || NS.SITUACAO FROM TALVO_NFE.NOTA_FISCAL NF"
                               " JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL"
                               " WHERE NF.ID_NOTA_FISCAL = 870195")
                .AsString(),
            "AA/MI");
  bool dialogo = false;
  std::string serie, graus, vias, caption;
  int64_t linhas = -1;
  auto gerenciador = NaTela([&](ui::Form& g) {
    g.resize(1180, 760);
    auto* pagina = g.Find<ui::PageControl>("PageControl1");
    EXPECT_EQ(pagina->ActivePage(), g.Find<ui::TabSheet>("TabSheetNFe"));
    EXPECT_FALSE(g.Find<ui::TabSheet>("TabSheetRomaneio")->TabVisible());
    auto* certificados = g.Find<ui::Button>("BtnCertificados");
    EXPECT_TRUE(certificados->Visible());
    Click(certificados);
    g.Close();
  });
  balcao.On("F_eDoc_Nativo", gerenciador);
  balcao.On("F_eDoc_Nativo_1", gerenciador);
  balcao.On("F_Rel_Nota_Avulsa_Certificado_Inspecao", NaTela([&](ui::Form& d) {
    dialogo = true;
    caption = d.Caption();
    serie = d.Find<ui::Edit>("edSerie")->Text();
    graus = d.Find<ui::Edit>("edGrau1")->Text();
    vias = d.Find<ui::NumberEdit>("edVias")->Text();
    EXPECT_TRUE(ui::GrabToPng(&d, ShotPath("host-edoc-certificado-nota")));
    d.Find<ui::RadioGroup>("rgTipoDocumento")->SetItemIndex(1);
    Click(d.Find<ui::SpeedButton>("B_Visualiza"));
    d.Close();
  }));
  std::string previa;
  balcao.On("", [&](QWidget* w) {
    auto* janela = dynamic_cast<print::JanelaPreview*>(w);
    if (!janela) {
      ADD_FAILURE() << "unexpected window " << w->metaObject()->className();
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
      return;
    }
    previa = print::TextoGolden(janela->TrabalhoMostrado());
    EXPECT_TRUE(ui::GrabToPng(janela, ShotPath("host-edoc-certificado-cordeva")));
    for (QPushButton* b : janela->findChildren<QPushButton*>())
      if (b->text() == "&Fechar") Click(b);
  });
  linhas = Conta("SELECT COUNT(*) FROM TALVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = " +
                 std::to_string(notaSaida));
  auto* diagnostico = reinterpret_cast<const char* (*)(const char*)>(Biblioteca("billingpatch")->Find("TalvoDiagnostico"));
  ASSERT_NE(diagnostico, nullptr);
  const std::string r = diagnostico(("gerenciar-nfe:" + std::to_string(idNota)).c_str());
  EXPECT_EQ(r, "SITUACAO:A\n") << Todas(balcao);
  ASSERT_TRUE(dialogo) << Todas(balcao);
  EXPECT_EQ(caption, "Parâmetros de Impressão do Certificado / Guia");
  // The demo company's certificate parameters.
  EXPECT_EQ(serie, "A");
  EXPECT_EQ(graus, "4");
  EXPECT_EQ(vias, "3");
  EXPECT_EQ(linhas, 2) << "the invoice's lines are the certificate's rows";
  // The Cordeva form: its two lines from line 15, "*" down to the 22nd, the dialog's block.
  EXPECT_TRUE(balcao.Messages().empty()) << Todas(balcao);
  EXPECT_NE(previa.find("64 linhas x 160 colunas"), std::string::npos) << previa;
  EXPECT_NE(previa.find(" 16|      "), std::string::npos) << previa;
  EXPECT_NE(previa.find(" 17|      ******"), std::string::npos) << previa;
  EXPECT_NE(previa.find(" 36|      ******"), std::string::npos) << previa;
  EXPECT_NE(previa.find("4195"), std::string::npos) << previa;
}

// The demo's stand-alone invoices 4310 to 4316 through the manager's "Certificados", each with its
// firm's certificate configured: the dialog's preview shows the invoice's items on the firm's form
// with its closing block.
TEST_F(HostBillingRoad, CertificadosPrintTheFirmsCertificatesClosedByABlock) {
  ASSERT_NO_FATAL_FAILURE(Inicia());
  const struct {
    const char* exportacao;
    int numero;
    const char *pagina, *item;  // the page's geometry, the first item line
  } casos[] = {
      {"ex_impressao_certificado_sanitario_avulso_kxtbeef", 4310, "44 linhas x 142 colunas", " 14|    CARNE BOVINA CONGELADA - ACEM"},
      {"ex_impressao_certificado_sanitario_lrw_alimentos", 4311, "48 linhas x 136 colunas", " 12|      CARNE BOVINA RESFRIADA - ALCATRA"},
      {"ex_impressao_certificado_sanitario_tarumbo", 4312, "64 linhas x 133 colunas", " 14|    CARNE BOVINA CONGELADA - CUPIM"},
      {"ex_impressao_certificado_sanitario_pelundo", 4313, "44 linhas x 142 colunas", " 15|   CARNE BOVINA CONGELADA - ACEM"},
      {"ex_impressao_certificado_sanitario_pelundo", 4314, "44 linhas x 142 colunas", " 12|   FARINHA DE OSSO CALCINADO"},
      {"ex_impressao_certificado_sanitario_cordeva", 4315, "64 linhas x 160 colunas", " 15|      CARNE BOVINA CONGELADA - ACEM"},
      {"ex_impressao_certificado_sanitario_ostreva", 4316, "44 linhas x 142 colunas", "CARNE BOVINA CONGELADA - CUPIM"},
  };
  auto* diagnostico = reinterpret_cast<const char* (*)(const char*)>(Biblioteca("billingpatch")->Find("TalvoDiagnostico"));
  ASSERT_NE(diagnostico, nullptr);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.numero);
    admin_->ExecuteWith("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_CERTIFICADO_INSPECAO = :c", {{"c", c.exportacao}});
    Desk balcao;
    auto gerenciador = NaTela([&](ui::Form& g) {
      Click(g.Find<ui::Button>("BtnCertificados"));
      g.Close();
    });
    // Each manager opened in the session takes the next name.
    balcao.On("F_eDoc_Nativo", gerenciador);
    for (int k = 1; k <= 10; ++k) balcao.On("F_eDoc_Nativo_" + std::to_string(k), gerenciador);
    balcao.On("F_Rel_Nota_Avulsa_Certificado_Inspecao", NaTela([&](ui::Form& d) {
      d.Find<ui::RadioGroup>("rgTipoDocumento")->SetItemIndex(1);
      Click(d.Find<ui::SpeedButton>("B_Visualiza"));
      d.Close();
    }));
    std::string previa;
    balcao.On("", [&](QWidget* w) {
      auto* janela = dynamic_cast<print::JanelaPreview*>(w);
      if (!janela) {
        ADD_FAILURE() << "unexpected window " << w->metaObject()->className();
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        return;
      }
      previa = print::TextoGolden(janela->TrabalhoMostrado());
      if (c.numero == 4310) { EXPECT_TRUE(ui::GrabToPng(janela, ShotPath("host-edoc-certificado-kxtbeef"))); }
      for (QPushButton* b : janela->findChildren<QPushButton*>())
        if (b->text() == "&Fechar") Click(b);
    });
    const std::string r = diagnostico(("gerenciar-nfe:" + std::to_string(870000 + c.numero)).c_str());
    EXPECT_EQ(r, "SITUACAO:A\n") << Todas(balcao);
    EXPECT_TRUE(balcao.Messages().empty()) << Todas(balcao);
    EXPECT_NE(previa.find(c.pagina), std::string::npos) << previa;
    EXPECT_NE(previa.find(c.item), std::string::npos) << previa;
    EXPECT_NE(previa.find(std::to_string(c.numero)), std::string::npos) << previa;
  }
}

// The Vessaro family's ten forms on the demo's stand-alone invoices 4320 to 4329: the NF-e page's
// "Certificados" opens the dialog for the note, and the configured form of the chosen kind shows in
// the preview with the invoice's lines, its page flow and the firm's closing block.
TEST_F(HostBillingRoad, CertificadosPrintsEachVessaroFormOfItsNote) {
  ASSERT_NO_FATAL_FAILURE(Inicia());
  const struct {
    const char* exportacao;
    int tipo;  // 0 guide, 1 certificate
    int64_t nota;
    int paginas;
    int linha;           // a line of the form's closing block
    const char* bloco;   // what stands there
  } casos[] = {
      {"ex_impressao_certificado_sanitario_vessaro", 1, 870320, 2, 39, "VESSARO"},
      {"ex_impressao_certificado_sanitario_vessaro_talpeda", 1, 870321, 2, 35, "VESSARO"},
      {"ex_impressao_certificado_sanitario_vessaro_morvilo", 1, 870322, 1, 48, "XXXXXX"},
      {"ex_ImpressaoCertificadoSanitarioVessaroQuarne", 1, 870323, 1, 39, "VESSARO"},
      {"ex_impressao_certificado_sanitario_ternilo", 1, 870324, 1, 39, "VESSARO"},
      {"ex_impressao_guia_transito_vessaro", 0, 870325, 2, 39, "VESSARO"},
      {"ex_impressao_guia_transito_vessaro_talpeda", 0, 870326, 1, 35, "VESSARO"},
      {"ex_ImpressaoGuiaTransitoVessaroQuarne", 0, 870327, 2, 39, "VESSARO"},
      {"ex_impressao_guia_transito_fenzola", 0, 870328, 1, 38, "REZERADAROZ"},
      {"ex_impressao_guia_transito_quarne", 0, 870329, 2, 31, "SIF - "},
  };
  auto* diagnostico = reinterpret_cast<const char* (*)(const char*)>(Biblioteca("billingpatch")->Find("TalvoDiagnostico"));
  ASSERT_NE(diagnostico, nullptr);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.exportacao);
    admin_->ExecuteWith(c.tipo == 0 ? "UPDATE TALVO.CONFIG_TALVO SET IMPRIME_GUIA_TRANSITO = :n"
                                    : "UPDATE TALVO.CONFIG_TALVO SET IMPRIME_CERTIFICADO_INSPECAO = :n",
                        {{"n", std::string(c.exportacao)}});
    Desk balcao;
    auto gerenciador = NaTela([&](ui::Form& g) {
      Click(g.Find<ui::Button>("BtnCertificados"));
      g.Close();
    });
    // Each manager the library opens takes the next name.
    balcao.On("F_eDoc_Nativo", gerenciador);
    for (int i = 1; i <= 12; ++i) balcao.On("F_eDoc_Nativo_" + std::to_string(i), gerenciador);
    balcao.On("F_Rel_Nota_Avulsa_Certificado_Inspecao", NaTela([&](ui::Form& d) {
      d.Find<ui::RadioGroup>("rgTipoDocumento")->SetItemIndex(c.tipo);
      d.Find<ui::Memo>("Memo1")->SetText("CARGA MANTIDA ENTRE 0 E 4 GRAUS");
      Click(d.Find<ui::SpeedButton>("B_Visualiza"));
      d.Close();
    }));
    std::vector<print::Pagina> paginas;
    balcao.On("", [&](QWidget* w) {
      if (auto* janela = dynamic_cast<print::JanelaPreview*>(w)) {
        paginas = janela->TrabalhoMostrado().paginas;
        if (std::string(c.exportacao) == "ex_impressao_certificado_sanitario_vessaro") {
          janela->resize(1100, 900);
          host_test::Settle();
          EXPECT_TRUE(ui::GrabToPng(janela, ShotPath("host-certificado-avulso-vessaro")));
        }
        janela->reject();
        return;
      }
      ADD_FAILURE() << "unexpected window " << w->metaObject()->className();
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    });
    const std::string r = diagnostico(("gerenciar-nfe:" + std::to_string(c.nota)).c_str());
    EXPECT_EQ(r, "SITUACAO:A\n") << Todas(balcao);
    ASSERT_EQ(static_cast<int>(paginas.size()), c.paginas) << Todas(balcao);
    std::string texto;
    for (int l = 1; l <= paginas[0].QteLinhas(); ++l) texto += paginas[0].Texto(l) + "\n";
    EXPECT_NE(texto.find("lote 01"), std::string::npos)
        << texto;
    EXPECT_NE(texto.find("CARGA MANTIDA ENTRE 0 E 4 GRAUS"), std::string::npos) << texto;
    EXPECT_NE(paginas[0].Texto(c.linha).find(c.bloco), std::string::npos) << texto;
    EXPECT_EQ(texto.find("não está disponível"), std::string::npos);
    for (const std::string& m : balcao.Messages()) ADD_FAILURE() << m;
  }
}

// The Kalumbo family on the demo's stand-alone invoices 4340 to 4346 (company 1), each reached as
// a clerk reaches it: the manager's NF-e page of the note, "Certificados", the dialog with the
// firm's layout configured, the preview button (Dranvik's print button: its certificate ends in
// the preview all the same); the page shown is the firm's form.
TEST_F(HostBillingRoad, TheKalumboFamilyPrintsFromTheCertificateDialogOfTheNFePage) {
  ASSERT_NO_FATAL_FAILURE(Inicia());
  auto* diagnostico = reinterpret_cast<const char* (*)(const char*)>(Biblioteca("billingpatch")->Find("TalvoDiagnostico"));
  ASSERT_NE(diagnostico, nullptr);
  const struct {
    const char* exportacao;
    int64_t nota;
    int tipo;  // 0 guide, 1 certificate
    bool imprime;
    const char* marca;
    const char* tela;
  } casos[] = {
      {"ex_impressao_certificado_sanitario_kalumbo", 874340, 1, false, "CONTINUA...", nullptr},
      {"ex_impressao_certificado_sanitario_kalumbonorte", 874341, 1, false, "GUALTERO DISTRIBUIDORA LTDA", nullptr},
      {"ex_impressao_certificado_sanitario_dranvik", 874342, 1, true, "Obs:", nullptr},
      {"ex_impressao_certificado_sanitario_abrenta", 874344, 1, false, "BOI FORTE", nullptr},
      {"ex_impressao_certificado_sanitario_marvosa", 874345, 1, false, "MARVOSA - SIF", nullptr},
      {"ex_impressao_guia_transito_kalumbo", 874346, 0, false, "CARIMBO OFICIAL", "guia-kalumbo"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.exportacao);
    admin_->ExecuteWith(c.tipo == 0 ? "UPDATE TALVO.CONFIG_TALVO SET IMPRIME_GUIA_TRANSITO = :e"
                                    : "UPDATE TALVO.CONFIG_TALVO SET IMPRIME_CERTIFICADO_INSPECAO = :e",
                        {{"e", std::string(c.exportacao)}});
    Desk balcao;
    auto gerenciador = NaTela([&](ui::Form& g) {
      Click(g.Find<ui::Button>("BtnCertificados"));
      g.Close();
    });
    // Each opening of the manager names its form anew.
    balcao.On("F_eDoc_Nativo", gerenciador);
    for (int i = 1; i < 16; ++i) balcao.On("F_eDoc_Nativo_" + std::to_string(i), gerenciador);
    balcao.On("F_Rel_Nota_Avulsa_Certificado_Inspecao", NaTela([&](ui::Form& d) {
      d.Find<ui::RadioGroup>("rgTipoDocumento")->SetItemIndex(c.tipo);
      if (c.exportacao == std::string("ex_impressao_certificado_sanitario_dranvik"))
        d.Find<ui::Memo>("Memo1")->SetText("Manter congelado a -18 graus.");
      Click(d.Find<ui::SpeedButton>(c.imprime ? "B_Imprime" : "B_Visualiza"));
      d.Close();
    }));
    std::string pagina;
    int previas = 0;
    balcao.On("", [&](QWidget* w) {
      auto* janela = dynamic_cast<print::JanelaPreview*>(w);
      if (!janela) {
        ADD_FAILURE() << "unexpected window " << w->metaObject()->className();
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        return;
      }
      ++previas;
      janela->resize(1100, 760);
      host_test::Settle();
      pagina = print::TextoGolden(janela->TrabalhoMostrado());
      if (c.tela) { EXPECT_TRUE(ui::GrabToPng(janela, ShotPath(c.tela))); }
      janela->reject();
    });
    const std::string r = diagnostico(("gerenciar-nfe:" + std::to_string(c.nota)).c_str());
    EXPECT_EQ(r, "SITUACAO:A\n") << Todas(balcao);
    EXPECT_EQ(previas, 1) << Todas(balcao);
    EXPECT_NE(pagina.find("trabalho \"Certificado / Guia\""), std::string::npos) << pagina;
    EXPECT_NE(pagina.find(c.marca), std::string::npos) << pagina;
    EXPECT_EQ(balcao.Messages(), std::vector<std::string>{}) << Todas(balcao);
  }
}

// The master load list 6 and its child 7, which the demo's guide calls ready to bill: sealed with
// their freight closed, Ctrl+T on the billing screen shows the closed freight (not to be reopened
// or calculated again while sealed), and "&Faturar" makes the notes of both.
TEST_F(HostBillingRoad, TheSealedMasterLoadListWithItsFreightClosedBillsWithItsChild) {
  ASSERT_NO_FATAL_FAILURE(Inicia());
  Desk balcao;
  balcao.Answers([](const std::string& texto) {
    if (texto.rfind("Confirma a geração do Faturamento", 0) == 0) return std::string("Sim");
    return std::string();
  });
  int fretes = 0;
  balcao.On("F_Faturamento_Detalhe_Romaneio", NaTela([&](ui::Form& t) {
    auto* calcula = t.Find<ui::SpeedButton>("b_CalcularFrete");
    auto* fecha = t.Find<ui::SpeedButton>("b_FecharFrete");
    if (!calcula || !fecha || !fecha->isVisible()) {
      ADD_FAILURE() << "the freight detail opens without its freight buttons in sight";
    } else {
      EXPECT_EQ(fecha->Caption(), "Reabrir Frete");
      EXPECT_FALSE(fecha->isEnabled()) << "sealed: the freight stays closed";
      EXPECT_FALSE(calcula->isEnabled());
      ++fretes;
    }
    t.Close();
  }));
  bool faturou = false;
  balcao.On("F_Faturamento", NaTela([&](ui::Form& f) {
    f.resize(1180, 720);
    auto* grid = f.Find<ui::GridView>("viewRomaneios");
    int linha = Linha(f, 6);
    if (linha < 0) {
      ADD_FAILURE() << "load list 6 is not listed";
      f.Close();
      return;
    }
    Marca(*grid, linha);
    QTest::keyClick(f.windowHandle(), Qt::Key_T, Qt::ControlModifier);
    WaitFor([&] { return fretes > 0; });
    host_test::Settle();
    linha = Linha(f, 6);
    Marca(*grid, linha);
    Click(f.Find<ui::Button>("b_faturar"));
    faturou = true;
    f.Close();
  }));
  ASSERT_TRUE(AbreFaturamento());
  ASSERT_TRUE(faturou) << Todas(balcao);
  EXPECT_EQ(fretes, 1) << Todas(balcao);
  for (const std::string& m : balcao.Messages())
    EXPECT_EQ(m.find("calcular o frete na tela de fechamento"), std::string::npos) << Todas(balcao);
  for (int romaneio : {6, 7})
    EXPECT_GT(Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = " + std::to_string(romaneio) +
                    " AND NVL(SITUACAO, ' ') <> 'C'"),
              0)
        << "load list " << romaneio << Todas(balcao);
}

// A slip the bank's data cannot make stops the run: nothing of it stays, the load list is
// still to bill and no invoice number was used up.
TEST_F(HostBillingRoad, ASlipThatCannotBeMadeUndoesTheWholeRun) {
  const int64_t notasAntes = Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA");
  const int64_t nfeAntes = Conta("SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL");
  const int64_t titulosAntes = Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER");
  const std::string numeracao = Numeracao();
  admin_->Execute("UPDATE TALVO_FIN.AGENCIA SET CODIGO_AGENCIA = ' '");
  ASSERT_NO_FATAL_FAILURE(Inicia());
  Desk balcao;
  balcao.Answers(Responde);
  balcao.On("F_Faturamento", NaTela([&](ui::Form& f) {
    auto* grid = f.Find<ui::GridView>("viewRomaneios");
    const int linha = Linha(f, 2);
    if (linha >= 0) {
      Marca(*grid, linha);
      Click(f.Find<ui::Button>("b_faturar"));
    } else {
      ADD_FAILURE() << "load list 2 is not listed";
    }
    f.Close();
  }));
  ASSERT_TRUE(AbreFaturamento());
  ASSERT_GE(balcao.Messages().size(), 2u) << Todas(balcao);
  EXPECT_EQ(balcao.Messages().front(), "Confirma a geração do Faturamento ?");
  EXPECT_NE(balcao.Messages().back().find("Agência"), std::string::npos) << Todas(balcao);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA"), notasAntes);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL"), nfeAntes);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER"), titulosAntes);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 2 AND SITUACAO = 'F'"), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_BOLETO B JOIN TALVO_FIN.TITULO_RECEBER T ON "
                  "T.SEQUENCIAL_TITULO_RECEBER = B.SEQUENCIAL_TITULO_RECEBER WHERE T.SEQUENCIAL_ROMANEIO = 2"),
            0);
  EXPECT_EQ(Numeracao(), numeracao);
}

// The life of an authorised note at the desk: a cancellation the authority refuses (one that
// never saw the note), "Resolve" and "Envia" again leave it authorised under its protocol and its
// key is never authorised twice; started again with its book, the authority that authorised it
// accepts the cancellation, and the note is cancelled with its titles, its order given up.
TEST_F(HostBillingRoad, AnAuthorisedNoteStaysAuthorisedUntilItsCancellationIsAccepted) {
  ASSERT_NO_FATAL_FAILURE(Inicia());
  const auto& pki = fiscal::test::TestPki::get();
  Desk balcao;
  balcao.Answers([](const std::string& texto) {
    return texto.rfind("Confirma a geração do Faturamento", 0) == 0 || texto.rfind("Deseja realmente Cancelar", 0) == 0
               ? std::string("Sim")
               : std::string();
  });
  balcao.On("F_Faturamento", NaTela([&](ui::Form& f) {
    auto* grid = f.Find<ui::GridView>("viewRomaneios");
    int linha = Linha(f, 2);
    if (linha < 0) {
      ADD_FAILURE() << "load list 2 is not listed";
      f.Close();
      return;
    }
    Marca(*grid, linha);
    Click(f.Find<ui::Button>("b_faturar"));
    linha = Linha(f, 2);
    Marca(*grid, linha);
    Click(f.Find<ui::Button>("b_edoc"));
    f.Close();
  }));
  int cancelamentos = 0;
  balcao.On("F_eDocNFeCancelamento", NaTela([&](ui::Form& d) {
    ++cancelamentos;
    d.Find<ui::Memo>("MemoJustificativaCancelamento")->SetText("Pedido cancelado pelo cliente antes do embarque");
    Click(d.Find<ui::SpeedButton>("B_Sair"));
  }));

  struct Estado {
    std::string situacao, protocolo, cancelamento;
  };
  int64_t id = 0, notaSaida = 0, pedido = 0;
  std::string chave;
  auto estado = [&] {
    auto st = admin_->Prepare("SELECT SITUACAO, NVL(PROTOCOLO, ' '), NVL(PROTOCOLO_CANCELAMENTO, ' ') "
                              "FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id");
    st.BindAll({{"id", id}});
    Estado e;
    if (st.Step()) e = {st.Column(0).AsString(), st.Column(1).AsString(), st.Column(2).AsString()};
    return e;
  };
  std::vector<std::pair<std::string, bool>> linhasLog;  // text, red
  std::string protocolo;
  Estado aposRecusa, aposResolve, aposReenvio, aposCancelamento;
  balcao.On("F_eDoc_Nativo", NaTela([&](ui::Form& g) {
    g.resize(1180, 760);
    auto* rich = g.Find<ui::RichLog>("RichProgresso");
    auto registra = [&] {
      QApplication::processEvents();
      linhasLog.clear();
      const auto linhas = rich->Lines();
      for (size_t i = 0; i < linhas.size(); ++i)
        linhasLog.push_back({linhas[i], rich->LineColor(static_cast<int>(i)) == QColor(255, 0, 0)});
    };
    Click(g.Find<ui::SpeedButton>("b_SelecionarTodos"));
    Click(g.Find<ui::Button>("btnEnvia"));
    const bool autorizadas = WaitFor(
        [&] {
          return Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA NS JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL "
                       "= NS.ID_NOTA_FISCAL WHERE NS.SEQUENCIAL_ROMANEIO = 2 AND NF.SITUACAO = 'A'") == 3;
        },
        30000);
    if (!autorizadas) {
      registra();
      ADD_FAILURE() << "the load list's notes were not authorised";
      g.Close();
      return;
    }
    {
      auto st = admin_->Prepare("SELECT NF.ID_NOTA_FISCAL, NS.SEQUENCIAL_NOTA_SAIDA, NS.SEQUENCIAL_PEDIDO, "
                                "NF.CHAVE_ACESSO FROM TALVO_MAT.NOTA_SAIDA NS JOIN "
                                "TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL "
                                "WHERE NS.SEQUENCIAL_ROMANEIO = 2 ORDER BY NS.SEQUENCIAL_NOTA_SAIDA");
      if (!st.Step()) {
        ADD_FAILURE() << "no note on load list 2";
        g.Close();
        return;
      }
      id = st.Column(0).AsInteger();
      notaSaida = st.Column(1).AsInteger();
      pedido = st.Column(2).AsInteger();
      chave = st.Column(3).AsString();
    }
    protocolo = estado().protocolo;
    // Only that note ticked.
    auto* grid = g.Find<ui::GridView>("DBTVRomaneio");
    Click(g.Find<ui::SpeedButton>("b_DesmarcarTodos"));
    grid->Flush();
    for (int r = 0; r < grid->ViewRowCount(); ++r)
      if (grid->RecordOfViewRow(r).Value("ID_NOTA_FISCAL").AsInteger() == id) {
        Click(grid, grid->CellRect(r, grid->ColumnByFieldName("SEL")).center());
        EXPECT_TRUE(WaitFor([&] { return grid->RecordOfViewRow(r).Value("SEL").AsInteger() == 1; }, 3000));
      }

    // An authority that never saw the note refuses its cancellation.
    ParaAutoridade();
    IniciaAutoridade(pki, (dir_ / "outra-autoridade").string());
    Click(g.Find<ui::Button>("btnCancela"));
    registra();
    aposRecusa = estado();
    EXPECT_TRUE(std::any_of(linhasLog.begin(), linhasLog.end(), [](const auto& l) {
      return l.second && l.first.find("NF-e não consta na base de dados da SEFAZ") != std::string::npos;
    })) << "the refusal is said in red with the authority's text";
    EXPECT_TRUE(std::any_of(linhasLog.begin(), linhasLog.end(), [&](const auto& l) {
      return l.second && l.first.find("A NFe continua Autorizada: possui o protocolo de autorização " + protocolo) !=
                             std::string::npos;
    }));
    EXPECT_TRUE(ui::GrabToPng(&g, ShotPath("host-edoc-cancelamento-recusado")));
    Click(g.Find<ui::Button>("btnResolve"));
    aposResolve = estado();
    Click(g.Find<ui::Button>("btnEnvia"));
    aposReenvio = estado();

    // The authority that authorised it, started again on its book, accepts the cancellation.
    ParaAutoridade();
    IniciaAutoridade(pki);
    Click(g.Find<ui::Button>("btnCancela"));
    WaitFor([&] { return estado().situacao == "C"; }, 10000);
    registra();
    aposCancelamento = estado();
    g.Close();
  }));
  ASSERT_TRUE(AbreFaturamento());
  std::string log;
  for (const auto& [texto, vermelho] : linhasLog) log += (vermelho ? "[vermelho] " : "") + texto + "\n";
  ASSERT_NE(id, 0) << Todas(balcao);
  ASSERT_NE(protocolo, " ");
  EXPECT_EQ(cancelamentos, 2) << Todas(balcao);
  for (const auto& [quando, e] : {std::pair{"refused cancel", aposRecusa}, std::pair{"resolve", aposResolve},
                                  std::pair{"second send", aposReenvio}}) {
    SCOPED_TRACE(quando);
    EXPECT_EQ(e.situacao, "A");
    EXPECT_EQ(e.protocolo, protocolo);
    EXPECT_EQ(e.cancelamento, " ");
  }
  // Still authorised, "Resolve" and "Envia" leave it alone: the other authority never authorised it.
  for (const std::string recusa : {"Atenção! Somente é permitido resolver NFe em Processamento!",
                                    "Atenção! Somente é permitido enviar NFe em Digitação!"})
    EXPECT_TRUE(std::any_of(balcao.Messages().begin(), balcao.Messages().end(),
                            [&](const std::string& m) { return m.rfind(recusa, 0) == 0; }))
        << Todas(balcao);
  std::string livroOutra;
  fiscal::test::run("cat '" + (dir_ / "outra-autoridade" / "nfe" / "autoridade.txt").string() + "' 2>/dev/null",
                    &livroOutra);
  EXPECT_EQ(livroOutra.find(chave), std::string::npos) << livroOutra;

  // Accepted: cancelled under the authority's protocol, the note's open titles gone, the
  // sale given up (the only motive of a note without reader-shipped boxes) and its order cancelled.
  EXPECT_EQ(aposCancelamento.situacao, "C") << log << Todas(balcao);
  EXPECT_NE(aposCancelamento.cancelamento, " ");
  EXPECT_EQ(aposCancelamento.protocolo, protocolo);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NULL AND SEQUENCIAL_NOTA_SAIDA = " +
                  std::to_string(notaSaida)),
            0);
  EXPECT_EQ(admin_->QueryValue("SELECT SITUACAO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p", {{"p", pedido}})
                .AsString(),
            "C");
  EXPECT_EQ(admin_->QueryValue("SELECT SITUACAO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :n",
                               {{"n", notaSaida}})
                .AsString(),
            "C");
}

// Billing again after a cancellation, at the desk: authorised note 9841 of load list 984 is
// cancelled for "Novo Faturamento", its six boxes transferred to the free order 984102; load
// list 985 is then billed under a new number with new titles, and "Envia" authorises the new note.
TEST_F(HostBillingRoad, ACancelledNotesGoodsAreBilledAgainOnTheFreeOrderUnderANewNumber) {
  // The authority's book knows the notes the demo stores as authorised, 9841 among them.
  ParaAutoridade();
  database::WriteDemoAuthorityBook(*admin_, (dir_ / "fiscal" / "nfe" / "autoridade.txt").string());
  porta_ = 0;  // a port of its own: the host, not started yet, reads the settings it writes
  ASSERT_NO_FATAL_FAILURE(IniciaAutoridade(fiscal::test::TestPki::get()));
  ASSERT_NO_FATAL_FAILURE(Inicia());
  const int64_t maiorNumero = Conta("SELECT MAX(NOTA_SAIDA) FROM TALVO_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = 1");
  const std::string protocolo9841 =
      admin_->QueryValue("SELECT PROTOCOLO FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 984401").AsString();
  auto situacao = [&](const std::string& sql) {
    const db::Value v = admin_->QueryValue(sql);
    return v.IsNull() ? std::string("(nulo)") : v.AsString();
  };
  Desk balcao;
  balcao.Answers([](const std::string& texto) {
    return texto.rfind("Confirma a geração do Faturamento", 0) == 0 || texto.rfind("Deseja realmente Cancelar", 0) == 0
               ? std::string("Sim")
               : std::string();
  });
  int transferencias = 0;
  balcao.On("F_ExportacaoProdutosExpedidos", NaTela([&](ui::Form& t) {
    ++transferencias;  // the window moves every box of a plain order by itself when it shows
    t.Close();
  }));
  balcao.On("F_eDocNFeCancelamento", NaTela([&](ui::Form& d) {
    auto sai = [](ui::Control* c) { ui::Fire(c, [c] { c->DoExit(); }); };
    d.Find<ui::Memo>("MemoJustificativaCancelamento")->SetText("Mercadoria faturada para outro cliente");
    auto* recepcao = d.Find<ui::Edit>("edtRecepcaoFisica");
    recepcao->SetText("984201");
    sai(recepcao);  // closed, with the note's boxes
    Click(d.Find<ui::RadioButton>("rdbNovoFaturamento"));
    auto* destino = d.Find<ui::Edit>("edtPedidoDestino");
    destino->SetText("984102");
    sai(destino);  // approved, on a load list, without boxes
    Click(d.Find<ui::Button>("btnTranferenciaExpedicao"));
    Click(d.Find<ui::SpeedButton>("B_Sair"));
  }));
  int gerenciador = 0;
  std::string logEnvio;
  const auto naGerenciador = NaTela([&](ui::Form& g) {
    ++gerenciador;
    g.resize(1180, 760);
    auto* grid = g.Find<ui::GridView>("DBTVRomaneio");
    if (gerenciador == 1) {
      // Note 9841 alone ticked, and cancelled.
      Click(g.Find<ui::SpeedButton>("b_DesmarcarTodos"));
      grid->Flush();
      for (int r = 0; r < grid->ViewRowCount(); ++r)
        if (grid->RecordOfViewRow(r).Value("ID_NOTA_FISCAL").AsInteger() == 984401)
          Click(grid, grid->CellRect(r, grid->ColumnByFieldName("SEL")).center());
      Click(g.Find<ui::Button>("btnCancela"));
      WaitFor([&] { return situacao("SELECT SITUACAO FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 984401") == "C"; },
              10000);
    } else {
      Click(g.Find<ui::SpeedButton>("b_SelecionarTodos"));
      Click(g.Find<ui::Button>("btnEnvia"));
      WaitFor([&] {
        return Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA NS JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL "
                     "= NS.ID_NOTA_FISCAL WHERE NS.SEQUENCIAL_PEDIDO = 984102 AND NF.SITUACAO = 'A'") == 1;
      }, 30000);
      for (const std::string& l : g.Find<ui::RichLog>("RichProgresso")->Lines()) logEnvio += l + "\n";
    }
    g.Close();
  });
  // The manager opened first stays with the library: the second is a new form beside it.
  balcao.On("F_eDoc_Nativo", naGerenciador);
  balcao.On("F_eDoc_Nativo_1", naGerenciador);
  balcao.On("F_Faturamento", NaTela([&](ui::Form& f) {
    // Load lists 984 and 985 are of two days ago: the period from a week back.
    auto* periodo = f.Find<ui::ComboBox>("ComboPeriodo");
    periodo->PickItem(6);
    const double hoje = std::floor(admin_->SysDate());
    f.Find<ui::DateEdit>("DataInicial")->SetDate(hoje - 7);
    f.Find<ui::DateEdit>("DataFinal")->SetDate(hoje);
    auto* grid = f.Find<ui::GridView>("viewRomaneios");
    for (int romaneio : {984, 985, 985}) {
      const int linha = Linha(f, romaneio);
      if (linha < 0) {
        ADD_FAILURE() << "load list " << romaneio << " is not listed";
        break;
      }
      Marca(*grid, linha);
      // 984: its note cancelled in the manager; 985: billed, then sent.
      const bool fatura = romaneio == 985 && Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE "
                                                   "SEQUENCIAL_PEDIDO = 984102") == 0;
      Click(f.Find<ui::Button>(fatura ? "b_faturar" : "b_edoc"));
    }
    f.Close();
  }));
  ASSERT_TRUE(AbreFaturamento());
  EXPECT_EQ(transferencias, 1) << Todas(balcao);
  EXPECT_EQ(gerenciador, 2) << Todas(balcao);

  // The cancelled note and its order; the free order billed.
  EXPECT_EQ(situacao("SELECT SITUACAO FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 984401"), "C") << Todas(balcao);
  EXPECT_NE(situacao("SELECT NVL(PROTOCOLO_CANCELAMENTO, ' ') FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 984401"),
            " ");
  EXPECT_EQ(situacao("SELECT SITUACAO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 984401"), "C");
  EXPECT_EQ(situacao("SELECT SITUACAO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 984101"), "C");
  EXPECT_EQ(situacao("SELECT SITUACAO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 984102"), "F");
  const int64_t nota = Conta("SELECT NVL(MAX(SEQUENCIAL_NOTA_SAIDA), 0) FROM TALVO_MAT.NOTA_SAIDA "
                             "WHERE SEQUENCIAL_PEDIDO = 984102 AND SEQUENCIAL_ROMANEIO = 985");
  ASSERT_NE(nota, 0) << Todas(balcao);
  const std::string n = std::to_string(nota);
  // A new number, the six boxes, new titles adding up to it; authorised under a protocol of its own.
  EXPECT_GT(Conta("SELECT NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + n), maiorNumero);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_LOTE L JOIN TALVO_VEN.ITEM_SAIDA_PRODUTO I "
                  "ON I.ID_ITEM_SAIDA_PRODUTO = L.ID_ITEM_SAIDA_PRODUTO WHERE I.SEQUENCIAL_NOTA_SAIDA = " + n),
            6);
  EXPECT_GT(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = " + n), 0);
  EXPECT_EQ(situacao("SELECT SUM(VALOR) FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = " + n),
            situacao("SELECT VALOR_TOTAL FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + n));
  EXPECT_EQ(situacao("SELECT NF.SITUACAO FROM TALVO_NFE.NOTA_FISCAL NF JOIN TALVO_MAT.NOTA_SAIDA NS ON "
                     "NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL WHERE NS.SEQUENCIAL_NOTA_SAIDA = " + n),
            "A") << logEnvio << Todas(balcao);
  const std::string protocolo = situacao("SELECT NF.PROTOCOLO FROM TALVO_NFE.NOTA_FISCAL NF JOIN TALVO_MAT.NOTA_SAIDA "
                                         "NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL WHERE NS.SEQUENCIAL_NOTA_SAIDA = " + n);
  EXPECT_EQ(protocolo.size(), 15u);
  EXPECT_NE(protocolo, protocolo9841);
}

// "Documentos" of the trip page through the loaded billing plug-in: load list 3's manager, its
// "Viagem" tab with trip 1's CT-e 3103 and 3104 ticked; "Impressão de Documentos" offers the
// subcontracted trip's contracts (the demo's template), and showing them
// opens one filled document per CT-e and template through the desktop.
TEST_F(HostBillingRoad, TheTripsContractsOpenFilledForEachCTe) {
  ASSERT_NO_FATAL_FAILURE(Inicia());
  Desk balcao;
  balcao.Answers(Responde);
  bool aberto = false;
  balcao.On("F_Faturamento", NaTela([&](ui::Form& f) {
    f.resize(1180, 720);
    auto* grid = f.Find<ui::GridView>("viewRomaneios");
    const int linha = Linha(f, 3);
    if (linha < 0) {
      ADD_FAILURE() << "load list 3 is not listed";
      f.Close();
      return;
    }
    Marca(*grid, linha);
    Click(f.Find<ui::Button>("b_edoc"));
    f.Close();
  }));
  balcao.On("F_eDoc_Nativo", NaTela([&](ui::Form& g) {
    g.resize(1180, 760);
    g.Find<ui::PageControl>("PageControl1")->SetActivePage(g.Find<ui::TabSheet>("TabSheetViagem"));
    QApplication::processEvents();
    Click(g.Find<ui::SpeedButton>("b_SelecionarTodos"));
    Click(g.Find<ui::Button>("btnDocumentos"));
    g.Close();
  }));
  balcao.On("F_eDocImpressaoDocumentos", NaTela([&](ui::Form& d) {
    aberto = true;
    EXPECT_TRUE(d.Find<ui::CheckBox>("chkContrato")->Checked());
    EXPECT_TRUE(d.Find<ui::CheckBox>("chkCartaFrete")->Checked());
    EXPECT_TRUE(ui::GrabToPng(&d, ShotPath("host-impressao-documentos-cte")));
    // The letters and fuelling orders have their own tests; here the templates.
    d.Find<ui::CheckBox>("chkCartaFrete")->SetChecked(false);
    d.Find<ui::CheckBox>("chkAbastecimento")->SetChecked(false);
    d.Find<ui::CheckBox>("chkDeclaracao")->SetChecked(false);
    Click(d.Find<ui::SpeedButton>("B_Visualiza"));
    Click(d.Find<ui::SpeedButton>("B_Sair"));
  }));
  ASSERT_TRUE(AbreFaturamento());
  ASSERT_TRUE(aberto) << Todas(balcao);
  std::vector<std::string> textos;
  for (const auto& c : shell_->calls) {
    ASSERT_EQ(c.action, "open");
    textos.push_back(office::TextoDocumento(c.target));
  }
  std::sort(textos.begin(), textos.end());
  EXPECT_EQ(textos, (std::vector<std::string>{
                        "CONTRATO DE PRESTAÇÃO DE SERVIÇO DE TRANSPORTE\nCT-e 3103 série 1, subcontratado " +
                            admin_->QueryValue("SELECT E.NOME FROM TALVO_VEN.ENTIDADE E JOIN TALVO_FIS.CTE C ON "
                                               "C.SUBCONTRATADO_ID_ENTIDADE = E.ID_ENTIDADE WHERE C.ID_CTE = 5")
                                .AsString() +
                            ".\n",
                        "CONTRATO DE PRESTAÇÃO DE SERVIÇO DE TRANSPORTE\nCT-e 3104 série 1, subcontratado " +
                            admin_->QueryValue("SELECT E.NOME FROM TALVO_VEN.ENTIDADE E JOIN TALVO_FIS.CTE C ON "
                                               "C.SUBCONTRATADO_ID_ENTIDADE = E.ID_ENTIDADE WHERE C.ID_CTE = 6")
                                .AsString() +
                            ".\n"}))
      << Todas(balcao);
  EXPECT_EQ(std::count(balcao.Messages().begin(), balcao.Messages().end(), "Processo Concluído!"), 1) << Todas(balcao);
}

// The load list's delivery receipts at the desk: load list 3 ticked → "e&Doc" → the manager's
// load-list page, every note ticked → "Comprovantes" → "Impressão Comprovantes" with both receipts →
// "Visualiza": the notes not yet authorised are named and left out, and the delivery receipts of the
// authorised one (its item from its order), then the list of its stubs, open in the preview, each
// with its pages.
TEST_F(HostBillingRoad, TheLoadListsDeliveryReceiptsOpenInThePreview) {
  ASSERT_NO_FATAL_FAILURE(Inicia());
  Desk balcao;
  balcao.Answers(Responde);
  bool opcoes = false;
  std::vector<std::string> previas;
  balcao.On("F_Faturamento", NaTela([&](ui::Form& f) {
    f.resize(1180, 720);
    auto* grid = f.Find<ui::GridView>("viewRomaneios");
    const int linha = Linha(f, 3);
    if (linha < 0) {
      ADD_FAILURE() << "load list 3 is not listed";
      f.Close();
      return;
    }
    Marca(*grid, linha);
    Click(f.Find<ui::Button>("b_edoc"));
    f.Close();
  }));
  balcao.On("F_eDoc_Nativo", NaTela([&](ui::Form& g) {
    g.resize(1180, 760);
    EXPECT_EQ(g.Find<ui::PageControl>("PageControl1")->ActivePage(), g.Find<ui::TabSheet>("TabSheetRomaneio"));
    Click(g.Find<ui::SpeedButton>("b_SelecionarTodos"));
    auto* comprovantes = g.Find<ui::Button>("btnComprovante");
    EXPECT_TRUE(comprovantes->Visible());
    Click(comprovantes);
    g.Close();
  }));
  balcao.On("F_eDoc_Impressao_Comprovantes", NaTela([&](ui::Form& d) {
    opcoes = true;
    EXPECT_TRUE(d.Find<ui::CheckBox>("cbxComprovanteEntrega")->Checked());
    EXPECT_TRUE(d.Find<ui::CheckBox>("cbxRelacaoCanhotos")->Checked());
    Click(d.Find<ui::SpeedButton>("B_Visualiza"));
  }));
  balcao.On("F_Preview", NaTela([&](ui::Form& p) {
    p.resize(1000, 760);
    host_test::Settle();
    previas.push_back(p.Find<ui::Label>("L_Status")->Caption());
    EXPECT_TRUE(ui::GrabToPng(&p, ShotPath(previas.size() == 1 ? "host-edoc-comprovante-entrega" : "host-edoc-relacao-canhotos")));
    // The pages shown, as the preview's "Imprime" hands them over.
    Click(p.Find<ui::SpeedButton>("B_Imprime"));
    Click(p.Find<ui::SpeedButton>("B_Sair"));
  }));
  std::vector<report::Documento> paginas;
  const report::ImprimeFn anterior = report::DefineImpressao(
      [&](const report::Documento& d, const std::string&, int) { paginas.push_back(d); });
  const bool abriu = AbreFaturamento();
  report::DefineImpressao(anterior);
  ASSERT_TRUE(abriu);
  ASSERT_TRUE(opcoes) << Todas(balcao);
  ASSERT_EQ(previas.size(), 2u) << Todas(balcao);
  // The authorised note's two copies ("1a. Via", "2a. Via") share a page; one page of stubs.
  EXPECT_EQ(previas[0], "Página 1 de 1");
  EXPECT_EQ(previas[1], "Página 1 de 1");
  // Each copy lists the note's item from its order: one line, its weight and value.
  ASSERT_EQ(paginas.size(), 2u) << Todas(balcao);
  const std::string comprovante = TextosDe(paginas[0]);
  EXPECT_EQ(Ocorrencias(comprovante, "Itens: 1"), 2u) << comprovante;
  EXPECT_EQ(Ocorrencias(comprovante, "Itens: 0"), 0u) << comprovante;
  EXPECT_EQ(Ocorrencias(comprovante, "Traseiro bovino resfriado"), 2u) << comprovante;
  for (const auto& m : balcao.Messages())
    if (m.rfind("Não é permitido imprimir o Comprovante", 0) == 0) {
      EXPECT_NE(m.find("Os Comprovantes das demais notas selecionadas serão impressos."), std::string::npos) << m;
    }
}

// "Imprime" of "Impressão de Documentos" on the trip page, the templates left out: the freight
// letters of CT-e 3103 and 3104 go to the printer (3103's, whose trip order has a CIOT
// registration, with the CIOT notices instead of the fuel-station ones) and are registered as
// issued; then the trip's two open fuelling orders (the cancelled one and the one already turned
// into an invoice stay out).
TEST_F(HostBillingRoad, TheTripsFreightLettersAndOpenFuellingOrdersPrint) {
  ASSERT_NO_FATAL_FAILURE(Inicia());
  std::vector<report::Documento> impressos;
  const report::ImprimeFn anterior = report::DefineImpressao(
      [&](const report::Documento& d, const std::string&, int) { impressos.push_back(d); });
  Desk balcao;
  balcao.Answers(Responde);
  bool aberto = false;
  balcao.On("F_Faturamento", NaTela([&](ui::Form& f) {
    f.resize(1180, 720);
    const int linha = Linha(f, 3);
    if (linha < 0) {
      ADD_FAILURE() << "load list 3 is not listed";
      f.Close();
      return;
    }
    Marca(*f.Find<ui::GridView>("viewRomaneios"), linha);
    Click(f.Find<ui::Button>("b_edoc"));
    f.Close();
  }));
  balcao.On("F_eDoc_Nativo", NaTela([&](ui::Form& g) {
    g.resize(1180, 760);
    g.Find<ui::PageControl>("PageControl1")->SetActivePage(g.Find<ui::TabSheet>("TabSheetViagem"));
    QApplication::processEvents();
    Click(g.Find<ui::SpeedButton>("b_SelecionarTodos"));
    Click(g.Find<ui::Button>("btnDocumentos"));
    g.Close();
  }));
  balcao.On("F_eDocImpressaoDocumentos", NaTela([&](ui::Form& d) {
    aberto = true;
    EXPECT_TRUE(d.Find<ui::CheckBox>("chkAbastecimento")->Checked());
    d.Find<ui::CheckBox>("chkContrato")->SetChecked(false);
    d.Find<ui::CheckBox>("chkDeclaracao")->SetChecked(false);
    Click(d.Find<ui::SpeedButton>("B_Imprime"));
    Click(d.Find<ui::SpeedButton>("B_Sair"));
  }));
  const bool abriu = AbreFaturamento();
  report::DefineImpressao(anterior);
  ASSERT_TRUE(abriu);
  ASSERT_TRUE(aberto) << Todas(balcao);
  ASSERT_EQ(impressos.size(), 2u) << Todas(balcao);
  const std::string cartas = TextosDe(impressos[0]), ordens = TextosDe(impressos[1]);
  EXPECT_EQ(Ocorrencias(cartas, "REGISTRO NO CIOT: 000123456789"), 3u) << cartas;  // the three notices of 3103's letter
  EXPECT_EQ(Ocorrencias(cartas, "VALIDO PARA TROCA EM POSTOS DE COMBUSTÍVEIS"), 1u) << cartas;  // 3104's
  for (const char* cte : {"1/3103", "1/3104"}) EXPECT_NE(cartas.find(cte), std::string::npos) << cte << "\n" << cartas;
  EXPECT_EQ(Conta("SELECT COUNT(DISTINCT CF.ID_CTE) FROM TALVO_FIS.CTE_CARTA_FRETE_EMISSAO E JOIN TALVO_FIS.CTE_CARTA_FRETE CF"
                  " ON CF.SEQUENCIAL_CARTA_FRETE = E.ID_CTE_CARTA_FRETE WHERE CF.ID_CTE IN (5, 6)"),
            2);
  EXPECT_EQ(Ocorrencias(ordens, "ORDEM DE ABASTECIMENTO"), 2u) << ordens;
  EXPECT_NE(ordens.find("AUTO POSTO RODOVIA LTDA"), std::string::npos) << ordens;
  EXPECT_EQ(std::count(balcao.Messages().begin(), balcao.Messages().end(), "Processo Concluído!"), 1) << Todas(balcao);
}

// "Termo Compromisso" on the load-list page of load list 3's manager, its notes ticked: the demo's
// term of commitment is merged for the load list and, through LibreOffice in headless mode, goes
// to the printer the clerk chose, with his copies.
TEST_F(HostBillingRoad, TheTermOfCommitmentOfTheTickedLoadListPrintsFromTheDemoTemplate) {
  ASSERT_NO_FATAL_FAILURE(Inicia());
  std::vector<std::string> mesclados, impressoes;
  const office::ExecutorProcesso executor =
      office::DefineExecutorProcesso([&](const std::string& p, const std::vector<std::string>& a) {
        if (p == "lp") {
          std::string linha = p;
          for (size_t i = 0; i + 1 < a.size(); ++i) linha += " " + a[i];
          impressoes.push_back(linha);
          return 0;
        }
        mesclados.push_back(office::TextoDocumento(a.back()));
        std::ofstream(fs::path(a[a.size() - 2]) / (fs::path(a.back()).stem().string() + ".pdf")) << "%PDF";
        return 0;
      });
  const office::LocalizadorOffice localizador = office::DefineLocalizadorOffice([] { return std::string("soffice"); });
  office::DefinePausa([](std::chrono::milliseconds) {});
  office::DefineContadorFila([](const std::string&) { return 0; });
  ui::ExecucaoDialogoDefinida dialogo([](ui::CommonDialog& d) {
    if (auto* p = dynamic_cast<ui::PrintDialog*>(&d)) {
      p->PrinterName = "Expedicao";
      p->Copies = 2;
    }
    return true;
  });
  Desk balcao;
  balcao.Answers(Responde);
  bool clicou = false;
  balcao.On("F_Faturamento", NaTela([&](ui::Form& f) {
    f.resize(1180, 720);
    const int linha = Linha(f, 3);
    if (linha < 0) {
      ADD_FAILURE() << "load list 3 is not listed";
      f.Close();
      return;
    }
    Marca(*f.Find<ui::GridView>("viewRomaneios"), linha);
    Click(f.Find<ui::Button>("b_edoc"));
    f.Close();
  }));
  balcao.On("F_eDoc_Nativo", NaTela([&](ui::Form& g) {
    g.resize(1180, 760);
    EXPECT_EQ(g.Find<ui::PageControl>("PageControl1")->ActivePage(), g.Find<ui::TabSheet>("TabSheetRomaneio"));
    Click(g.Find<ui::SpeedButton>("b_SelecionarTodos"));
    auto* termo = g.Find<ui::Button>("btnTermoCompromisso");
    clicou = termo->Visible();
    Click(termo);
    g.Close();
  }));
  const bool abriu = AbreFaturamento();
  office::DefineExecutorProcesso(executor);
  office::DefineLocalizadorOffice(localizador);
  office::DefinePausa({});
  office::DefineContadorFila({});
  dialogo.Devolve();
  ASSERT_TRUE(abriu);
  ASSERT_TRUE(clicou) << "the button shows on the load-list page";
  const std::string placa = admin_->QueryValue("SELECT PLACA_VEICULO FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 3")
                                .AsString();
  EXPECT_EQ(mesclados, (std::vector<std::string>{"TERMO DE COMPROMISSO\nRomaneio 3, veículo " + placa +
                                                 ".\nO motorista compromete-se a entregar a carga lacrada e refrigerada.\n"}))
      << Todas(balcao);
  ASSERT_EQ(impressoes.size(), 1u) << Todas(balcao);
  EXPECT_EQ(impressoes[0], "lp -d Expedicao -n 2");
  EXPECT_EQ(std::count(balcao.Messages().begin(), balcao.Messages().end(), "Processo Concluído!"), 1) << Todas(balcao);
}

// Load list 3 of the demo carries clients 1 and 3 of the traceability programme: "e&Doc" and
// "Envia" authorise note 2002 and send the load list's orders 2106 and 2107 (its three traced
// boxes) through the traceability library the plug-in loads from the host's folder, to the
// service (a loopback fake here, at the address the company's parameters name); the log has no
// red line and the load list's traceability row ends sent.
TEST_F(HostBillingRoad, ATraceableClientsLoadListGoesToTheTraceabilityServiceAfterItsNotes) {
  services::testing::FakeServicos rastreio;
  rastreio.RespondeJson("/safetrace/LeitorCarnesWS", {200, "<return>Sucesso: XML recebido.</return>"});
  admin_->ExecuteWith("UPDATE TALVO_VEN.PARAMETROS SET URL_SAFE_TRACE = :u WHERE CODIGO_EMPRESA = 1",
                      {{"u", rastreio.Endereco() + "/safetrace/LeitorCarnesWS"}});
  setenv("SAFETRACE_CA_FILE", rastreio.Certificado().c_str(), 1);
  ASSERT_NO_FATAL_FAILURE(Inicia());
  Desk balcao;
  balcao.Answers(Responde);
  std::vector<std::pair<std::string, bool>> linhasLog;
  bool enviou = false;
  balcao.On("F_Faturamento", NaTela([&](ui::Form& f) {
    f.resize(1180, 720);
    auto* grid = f.Find<ui::GridView>("viewRomaneios");
    const int linha = Linha(f, 3);
    if (linha < 0) {
      ADD_FAILURE() << "load list 3 is not listed";
      f.Close();
      return;
    }
    Marca(*grid, linha);
    Click(f.Find<ui::Button>("b_edoc"));
    f.Close();
  }));
  balcao.On("F_eDoc_Nativo", NaTela([&](ui::Form& g) {
    g.resize(1180, 760);
    // Note 2002, in typing, ticked alone (the load list's other notes are authorised or not the road's).
    auto* notas = g.Find<ui::GridView>("DBTVRomaneio");
    WaitFor([&] {
      notas->Flush();
      return notas->ViewRowCount() > 0;
    });
    for (int r = 0; r < notas->ViewRowCount(); ++r) {
      const bool queremos = notas->RecordOfViewRow(r).Value("ID_NOTA_FISCAL").AsInteger() == 2002;
      if ((notas->RecordOfViewRow(r).Value("SEL").AsInteger() == 1) != queremos) {
        Click(notas, notas->CellRect(r, notas->ColumnByFieldName("SEL")).center());
        WaitFor([&] { return (notas->RecordOfViewRow(r).Value("SEL").AsInteger() == 1) == queremos; }, 3000);
      }
    }
    Click(g.Find<ui::Button>("btnEnvia"));
    enviou = WaitFor([&] { return Conta("SELECT COUNT(*) FROM TALVO_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = 3") == 1; },
                     30000);
    QApplication::processEvents();
    auto* rich = g.Find<ui::RichLog>("RichProgresso");
    const auto linhas = rich->Lines();
    for (size_t i = 0; i < linhas.size(); ++i)
      linhasLog.push_back({linhas[i], rich->LineColor(static_cast<int>(i)) == QColor(255, 0, 0)});
    g.Close();
  }));
  ASSERT_TRUE(AbreFaturamento());
  std::string log;
  for (const auto& [linha, vermelha] : linhasLog) log += (vermelha ? "[vermelho] " : "") + linha + "\n";
  ASSERT_TRUE(enviou) << log << Todas(balcao);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 2002 AND SITUACAO = 'A'"), 1) << log;
  EXPECT_EQ(admin_->QueryValue("SELECT SITUACAO FROM TALVO_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = 3").AsString(), "E")
      << log;
  EXPECT_NE(log.find("Iniciando o envio do XML da Safe Trace... Romaneio: 3"), std::string::npos) << log;
  EXPECT_NE(log.find("Envio do XML Concluído!"), std::string::npos) << log;
  for (const auto& [linha, vermelha] : linhasLog)
    if (vermelha) { EXPECT_EQ(linha.find("Safe Trace"), std::string::npos) << linha; }
  // Each traceable order of the load list went once; order 2107's XML carries its boxes and the farm.
  const auto pedidos = rastreio.Pedidos();
  ASSERT_EQ(pedidos.size(), 2u) << log;
  EXPECT_NE(pedidos[0].body.find("&lt;numeroPedido&gt;2106&lt;/numeroPedido&gt;"), std::string::npos);
  EXPECT_NE(pedidos[1].body.find("&lt;idCaixa&gt;947001&lt;/idCaixa&gt;"), std::string::npos) << pedidos[1].body;
  EXPECT_NE(pedidos[1].body.find("&lt;nomePropriedade&gt;Fazenda Rio Negro&lt;"), std::string::npos);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO.NOTIFICACAO WHERE TABELA = 'TALVO_VEN.SAFETRACE'"), 0);
  unsetenv("SAFETRACE_CA_FILE");
}

// Company 1 sending its trips to Trafegus (the loopback fake scripted as the demo's), load list 3
// on the demo's monitored truck, driver and carrier: "e&Doc" and "Envia" authorise note 2002 and
// then, unattended, send the load list's trip: the manager's log tells the integration concluded,
// not that it is unavailable, and the load list keeps its trip.
TEST_F(HostBillingRoad, AMonitoredLoadListsTripIsSentUnattendedAfterItsNotes) {
  services::testing::FakeServicos monitoramento;
  monitoramento.RespondeMonitoramentoDemo();
  admin_->ExecuteWith("UPDATE TALVO_MAT.INTEGRACAO_API SET URL = :u WHERE ID_INTEGRACAO_API = 8101",
                      {{"u", monitoramento.Endereco() + "/trafegus/"}});
  admin_->Execute("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'T',"
                  " ID_API_CARGA_TRAFEGUS = 8101, CODIGO_PGR_PADRAO = 812 WHERE CODIGO_EMPRESA = 1");
  admin_->Execute("UPDATE TALVO_VEN.ROMANEIO SET CODIGO_VEICULO = 8181, PLACA_VEICULO = 'TRF1A31',"
                  " CODIGO_MOTORISTA = 8181, CODIGO_ENTREGADOR = NULL, CODIGO_ENTREGADOR2 = NULL,"
                  " SEQUENCIAL_TRANSPORTADORA = 8181, STATUS_MONITORAMENTO = NULL WHERE SEQUENCIAL_ROMANEIO = 3");
  // Note 2001 goes on another truck: a load list is sent to monitoring only with no note pending.
  admin_->Execute("UPDATE TALVO_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 2001");
  setenv("TALVO_CA_MONITORAMENTO", monitoramento.Certificado().c_str(), 1);
  ASSERT_NO_FATAL_FAILURE(Inicia());
  Desk balcao;
  balcao.Answers(Responde);
  std::vector<std::pair<std::string, bool>> linhasLog;
  bool integrou = false;
  balcao.On("F_Faturamento", NaTela([&](ui::Form& f) {
    f.resize(1180, 720);
    auto* grid = f.Find<ui::GridView>("viewRomaneios");
    const int linha = Linha(f, 3);
    if (linha < 0) {
      ADD_FAILURE() << "load list 3 is not listed";
      f.Close();
      return;
    }
    Marca(*grid, linha);
    Click(f.Find<ui::Button>("b_edoc"));
    f.Close();
  }));
  balcao.On("F_eDoc_Nativo", NaTela([&](ui::Form& g) {
    g.resize(1180, 760);
    auto* notas = g.Find<ui::GridView>("DBTVRomaneio");
    WaitFor([&] {
      notas->Flush();
      return notas->ViewRowCount() > 0;
    });
    for (int r = 0; r < notas->ViewRowCount(); ++r) {
      const bool queremos = notas->RecordOfViewRow(r).Value("ID_NOTA_FISCAL").AsInteger() == 2002;
      if ((notas->RecordOfViewRow(r).Value("SEL").AsInteger() == 1) != queremos) {
        Click(notas, notas->CellRect(r, notas->ColumnByFieldName("SEL")).center());
        WaitFor([&] { return (notas->RecordOfViewRow(r).Value("SEL").AsInteger() == 1) == queremos; }, 3000);
      }
    }
    Click(g.Find<ui::Button>("btnEnvia"));
    auto* rich = g.Find<ui::RichLog>("RichProgresso");
    const auto tem = [&](const std::string& l) {
      const auto v = rich->Lines();
      return std::find(v.begin(), v.end(), l) != v.end();
    };
    integrou = WaitFor([&] { return tem("Envio da Integração Concluída!"); }, 30000);
    QApplication::processEvents();
    const auto linhas = rich->Lines();
    for (size_t i = 0; i < linhas.size(); ++i)
      linhasLog.push_back({linhas[i], rich->LineColor(static_cast<int>(i)) == QColor(255, 0, 0)});
    g.Close();
  }));
  ASSERT_TRUE(AbreFaturamento());
  unsetenv("TALVO_CA_MONITORAMENTO");
  std::string log;
  for (const auto& [linha, vermelha] : linhasLog) log += (vermelha ? "[vermelho] " : "") + linha + "\n";
  ASSERT_TRUE(integrou) << log << Todas(balcao);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 2002 AND SITUACAO = 'A'"), 1) << log;
  EXPECT_EQ(log.find("Integração Monitoramento de Viagens"), std::string::npos) << log;
  for (const auto& [linha, vermelha] : linhasLog)
    if (vermelha) { EXPECT_TRUE(linha.find("Integra") == std::string::npos && linha.find("Viagem") == std::string::npos)
        << linha;
    }
  EXPECT_NE(log.find("Viagem Efetivada com sucesso!"), std::string::npos) << log;
  EXPECT_EQ(admin_->QueryValue("SELECT STATUS_MONITORAMENTO || ' ' || ID_VIAGEM_TRAFEGUS FROM TALVO_VEN.ROMANEIO"
                               " WHERE SEQUENCIAL_ROMANEIO = 3")
                .AsString(),
            "2 818100");
}

// Company 1 sending its trips to Ravex's SiviraFull service (layout "R", the loopback fake with
// the demo's login), load list 3 on a carrier that uses a monitoring system: "e&Doc" and "Envia"
// authorise note 2002 and then send the load list as a trip; the manager's log shows it accepted
// and the load list keeps it ("A" with the service's trip id).
TEST_F(HostBillingRoad, ALayoutRLoadListGoesAsASiviraFullTripAfterItsNotes) {
  services::testing::FakeServicos monitoramento;
  services::testing::ServicoSiviraFullFalso sivira;
  sivira.ExigeLogin("riotaquari", "rioTaquari-132");
  sivira.Monta(monitoramento, "/sivirafull/Service.asmx");
  // The password as the parameters keep it: scrambled ("rioTaquari-132", as the demo's company 133).
  admin_->ExecuteWith("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'R',"
                      " WEB_SERVICE_URL = :u, WEB_SERVICE_USUARIO = 'riotaquari',"
                      " WEB_SERVICE_SENHA = '23DC082332D414C8699A4B27191C07' WHERE CODIGO_EMPRESA = 1",
                      {{"u", monitoramento.Endereco() + "/sivirafull/Service.asmx"}});
  admin_->Execute("UPDATE TALVO_VEN.TRANSPORTADORA SET UTILIZA_SISTEMA_MONITORAMENTO = 1 WHERE SEQUENCIAL_TRANSPORTADORA ="
                  " (SELECT SEQUENCIAL_TRANSPORTADORA FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 3)");
  admin_->Execute("UPDATE TALVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = NULL WHERE SEQUENCIAL_ROMANEIO = 3");
  // Note 2001 goes on another truck: a load list is sent to monitoring only with no note pending.
  admin_->Execute("UPDATE TALVO_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 2001");
  setenv("TALVO_CA_MONITORAMENTO", monitoramento.Certificado().c_str(), 1);
  ASSERT_NO_FATAL_FAILURE(Inicia());
  Desk balcao;
  balcao.Answers(Responde);
  std::vector<std::pair<std::string, bool>> linhasLog;
  bool aceita = false;
  balcao.On("F_Faturamento", NaTela([&](ui::Form& f) {
    f.resize(1180, 720);
    auto* grid = f.Find<ui::GridView>("viewRomaneios");
    const int linha = Linha(f, 3);
    if (linha < 0) {
      ADD_FAILURE() << "load list 3 is not listed";
      f.Close();
      return;
    }
    Marca(*grid, linha);
    Click(f.Find<ui::Button>("b_edoc"));
    f.Close();
  }));
  balcao.On("F_eDoc_Nativo", NaTela([&](ui::Form& g) {
    g.resize(1180, 760);
    auto* notas = g.Find<ui::GridView>("DBTVRomaneio");
    WaitFor([&] {
      notas->Flush();
      return notas->ViewRowCount() > 0;
    });
    for (int r = 0; r < notas->ViewRowCount(); ++r) {
      const bool queremos = notas->RecordOfViewRow(r).Value("ID_NOTA_FISCAL").AsInteger() == 2002;
      if ((notas->RecordOfViewRow(r).Value("SEL").AsInteger() == 1) != queremos) {
        Click(notas, notas->CellRect(r, notas->ColumnByFieldName("SEL")).center());
        WaitFor([&] { return (notas->RecordOfViewRow(r).Value("SEL").AsInteger() == 1) == queremos; }, 3000);
      }
    }
    Click(g.Find<ui::Button>("btnEnvia"));
    auto* rich = g.Find<ui::RichLog>("RichProgresso");
    aceita = WaitFor([&] {
      const auto v = rich->Lines();
      return std::find(v.begin(), v.end(), "7001 - Viagem importada com sucesso.") != v.end();
    }, 30000);
    QApplication::processEvents();
    const auto linhas = rich->Lines();
    for (size_t i = 0; i < linhas.size(); ++i)
      linhasLog.push_back({linhas[i], rich->LineColor(static_cast<int>(i)) == QColor(255, 0, 0)});
    g.Close();
  }));
  ASSERT_TRUE(AbreFaturamento());
  unsetenv("TALVO_CA_MONITORAMENTO");
  std::string log;
  for (const auto& [linha, vermelha] : linhasLog) log += (vermelha ? "[vermelho] " : "") + linha + "\n";
  ASSERT_TRUE(aceita) << log << Todas(balcao);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 2002 AND SITUACAO = 'A'"), 1) << log;
  EXPECT_NE(log.find("Iniciando o envio do XML da Viagem... Romaneio: 3\nEnvio do XML Concluído!\n"), std::string::npos)
      << log;
  for (const auto& [linha, vermelha] : linhasLog)
    if (vermelha) { EXPECT_EQ(linha.find("Viagem"), std::string::npos) << linha; }
  EXPECT_EQ(admin_->QueryValue("SELECT STATUS_MONITORAMENTO || ' ' || PROTOCOLO_ENVIO_MONI FROM TALVO_VEN.ROMANEIO"
                               " WHERE SEQUENCIAL_ROMANEIO = 3")
                .AsString(),
            "A 7001");
  EXPECT_EQ(sivira.Corpos("ImportarViagem").size(), 1u);
}

// The transit guides on the firms' own forms through the loaded billingpatch: for each firm's
// stand-alone invoice of the demo the manager's NF-e page → "Certificados" → "Parâmetros de
// Impressão do Certificado / Guia" → "Guia Trânsito" → "Visualiza" shows the guide configured in
// the installation's row, the firm's form with the invoice's lines.
TEST_F(HostBillingRoad, CertificadosPrintsEachFirmsTransitGuideOfItsInvoice) {
  ASSERT_NO_FATAL_FAILURE(Inicia());
  const struct {
    const char* exportacao;
    int numero;
    const char* texto;  // of the firm's form
    const char* foto;
  } guias[] = {
      {"ex_impressao_guia_transito_avulso_kxtbeef", 4354, "CONTINUA...", "host-guia-avulsa-kxtbeef"},
      {"ex_impressao_guia_transito_lrw_alimentos", 4355, "OBS: Carga lacrada", nullptr},
      {"ex_ImpressaoGuiaTransitoPelundo", 4356, "SEBO BOVINO NAO COMESTIVEL", nullptr},
      {"ex_impressao_guia_transito_tarumbo", 4357, "SIF 2471", nullptr},
      {"ex_impressao_guia_transito_lusterna", 4358, "LUSTERNA - S.I.F.: ", nullptr},
      {"ex_impressaoGuiaTransitoZembra", 4359, "ZEMBRA", nullptr},
      {"ex_impressao_guia_transito_zembra_pomarelo", 4364, "ZEMBRA", "host-guia-avulsa-zembra-pomarelo"},
      {"ex_impressao_guia_transito_cordeva", 4365, "OBS: Carga lacrada", nullptr},
  };
  auto* diagnostico = reinterpret_cast<const char* (*)(const char*)>(Biblioteca("billingpatch")->Find("TalvoDiagnostico"));
  ASSERT_NE(diagnostico, nullptr);
  for (const auto& g : guias) {
    SCOPED_TRACE(g.exportacao);
    admin_->ExecuteWith("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_GUIA_TRANSITO = :g", {{"g", std::string(g.exportacao)}});
    const int64_t nota = admin_
                             ->QueryValue("SELECT ID_NOTA_FISCAL FROM TALVO_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = 1"
                                          " AND NOTA_SAIDA = :n AND ORIGEM = 'M'",
                                          {{"n", g.numero}})
                             .AsInteger();
    Desk balcao;
    auto gerenciador = NaTela([&](ui::Form& m) {
      Click(m.Find<ui::Button>("BtnCertificados"));
      m.Close();
    });
    // Each manager opened takes the next name while the library keeps the ones before.
    balcao.On("F_eDoc_Nativo", gerenciador);
    for (int i = 1; i <= 12; ++i) balcao.On("F_eDoc_Nativo_" + std::to_string(i), gerenciador);
    balcao.On("F_Rel_Nota_Avulsa_Certificado_Inspecao", NaTela([&](ui::Form& d) {
      d.Find<ui::RadioGroup>("rgTipoDocumento")->SetItemIndex(0);
      d.Find<ui::Memo>("Memo1")->SetText("Carga lacrada e refrigerada");
      Click(d.Find<ui::SpeedButton>("B_Visualiza"));
      d.Close();
    }));
    std::string pagina;
    size_t paginas = 0;
    // The dot-matrix preview, untitled but for its job's title.
    balcao.On("", [&](QWidget* w) {
      auto* janela = dynamic_cast<print::JanelaPreview*>(w);
      if (!janela) {
        ADD_FAILURE() << "not the preview: " << w->windowTitle().toStdString();
        return;
      }
      const print::Trabalho& t = janela->TrabalhoMostrado();
      pagina = print::TextoGolden(t);
      paginas = t.paginas.size();
      host_test::Settle();
      if (g.foto) {
        EXPECT_TRUE(ui::GrabToPng(w, ShotPath(g.foto)));
      }
      static_cast<QDialog*>(w)->reject();
    });
    EXPECT_EQ(std::string(diagnostico(("gerenciar-nfe:" + std::to_string(nota)).c_str())), "SITUACAO:A\n")
        << Todas(balcao);
    ASSERT_FALSE(pagina.empty()) << Todas(balcao);
    EXPECT_GE(paginas, 1u);
    EXPECT_NE(pagina.find(g.texto), std::string::npos) << pagina;
    EXPECT_NE(pagina.find(std::to_string(g.numero)), std::string::npos) << pagina;
    EXPECT_EQ(pagina.find("não está disponível"), std::string::npos) << pagina;
    for (const std::string& m : balcao.Messages()) ADD_FAILURE() << m;
  }
}
