// A clerk in talvo-host on the demo database types purchase invoices on "Notas Entrada" ("Módulos"):
// a carrier's CT-e with its totals, the two invoices it carried and a file, saved and listed, and
// the demo return opened again on its occurrence reports; a supplier's NF-e whose key the XML
// store of the demo (talvo-fake-xmlstore, serving the demo's received documents) knows authorised,
// and the cancelled one the save refuses; and on the intake page a received NF-e manifested at the
// demo's tax authority (talvo-fake-sefaz) and the entered invoice's XML exported to the company's
// books folder. Runs on a virtual X display (Xvfb) with the real billing plug-in, typing into the
// fields through the window system.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QAbstractPrintDialog>
#include <QFileDialog>
#include <QProcess>
#include <QTabWidget>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "database/demo/DemoBuilder.h"
#include "database/demo/DemoTemplate.h"
#include "host/HostWindow.h"
#include "host/tests/ClerkDriver.h"
#include "host/tests/VirtualDisplay.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/fiscal/tests/FiscalTestSupport.h"
#include "platform/report/Documento.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Das-Entradas-5d2e";
constexpr const char* kRolePassword = "ROLE5ENTR4D4";

using host_test::Click;
using host_test::Desk;
using host_test::ShotPath;
using host_test::WaitFor;

// The form in front again, as the clerk's click on it makes it (without a window manager a
// window stays inactive once a dialog over it closed, and an inactive window hears no focus).
void Ativa(QWidget* w) {
  w = w->window();
  if (w->isActiveWindow()) return;
  w->activateWindow();
  WaitFor([w] { return w->isActiveWindow(); }, 5000);
}

QWidget* W(ui::Form& f, const char* nome) {
  auto* c = f.Find<ui::Control>(nome);
  EXPECT_NE(c, nullptr) << nome;
  return c ? c->Widget() : nullptr;
}

// A field clicked into, its text replaced by what is typed; it is left by the next click or key.
void Digita(ui::Form& f, const char* nome, const std::string& texto) {
  QWidget* w = W(f, nome);
  if (!w) return;
  Ativa(w);
  Click(w);
  QTest::keyClick(w->window()->windowHandle(), Qt::Key_End);
  QTest::keyClick(w->window()->windowHandle(), Qt::Key_Home, Qt::ShiftModifier);
  QTest::keyClick(w->window()->windowHandle(), Qt::Key_Delete);
  host_test::Type(w, QString::fromStdString(texto));
}
void Sai(ui::Form& f) {
  Ativa(&f);
  host_test::Key(&f, Qt::Key_Tab);
  host_test::Settle();
}
void Clica(ui::Form& f, const char* nome) {
  if (QWidget* w = W(f, nome)) {
    Ativa(w);
    Click(w);
  }
}
void Aba(ui::Form& f, const char* aba) {
  static_cast<QTabWidget*>(f.Find<ui::PageControl>("PageControl1"))->setCurrentWidget(f.Find<ui::TabSheet>(aba));
  host_test::Settle();
}
db::DataSet* Dados(ui::Form& f, const char* grade) {
  auto* g = f.Find<ui::GridView>(grade);
  return g && g->DataSource() ? g->DataSource()->GetDataSet() : nullptr;
}

Desk::Screen NaTela(std::function<void(ui::Form&)> passo) {
  return [passo](QWidget* w) {
    if (auto* f = dynamic_cast<ui::Form*>(w)) passo(*f);
    else ADD_FAILURE() << "not a form: " << w->objectName().toStdString();
  };
}

std::string Todas(const Desk& desk) {
  std::string s;
  for (const auto& m : desk.Messages()) s += "  «" + m + "»\n";
  return s;
}

class HostNotaEntrada : public ::testing::Test {
protected:
  void SetUp() override {
    if (!host_test::VirtualDisplay::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
    dir_ = fs::temp_directory_path() / ("talvo-host-nota-entrada-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_ = (dir_ / "talvo.db").string();
    database::CopyDemoDatabase(db_, {"DEMO", kPassword, kRolePassword});
    setenv("TALVO_ROLE_PASSWORD", kRolePassword, 1);
    // The demo site's password of the document service, as its talvo.ini holds it.
    setenv("TALVO_XML_SENHA", "demo", 1);
    options_.db = db_;
    options_.pluginDir = TALVO_BIN_DIR;
  }
  void TearDown() override {
    host_.reset();
    if (autoridade_ > 0) {
      kill(autoridade_, SIGTERM);
      waitpid(autoridade_, nullptr, 0);
    }
    unsetenv("TALVO_PASTA_CONFIGURACAO_EDOC");
    if (store_.state() != QProcess::NotRunning) {
      store_.terminate();
      store_.waitForFinished(5000);
    }
    unsetenv("TALVO_XML_STORE_URL");
    unsetenv("TALVO_XML_SENHA");
    if (edoc_.state() != QProcess::NotRunning) {
      edoc_.terminate();
      edoc_.waitForFinished(5000);
    }
    fs::remove_all(dir_);
  }
  // The demo's document manager as scripts/demo starts it, filing a document loaded by hand in the
  // database and in the list of received documents; company 1's settings pointing at it.
  void IniciaEdoc() {
    const std::string documentos = (dir_ / "xml-armazenados.txt").string();
    database::WriteDemoXmlStoreDocuments(*Base(), documentos);
    edoc_.start(QString(TALVO_BIN_DIR) + "/talvo-fake-edoc",
                {"--port", "0", "--banco", QString::fromStdString(db_), "--armazenados", QString::fromStdString(documentos)});
    ASSERT_TRUE(edoc_.waitForStarted(5000));
    ASSERT_TRUE(WaitFor([&] { return edoc_.canReadLine() || edoc_.waitForReadyRead(50); }, 10000));
    const std::string linha = edoc_.readLine().trimmed().toStdString();
    const size_t porta = linha.rfind(':');
    ASSERT_NE(porta, std::string::npos) << linha;
    Base()->ExecuteWith("UPDATE TALVO_NFE.PARAMETROS SET XML_PORTA = :p WHERE CODIGO_EMPRESA = 1",
                        {{"p", std::stoi(linha.substr(porta + 1))}});
  }
  std::unique_ptr<db::Connection> Base() {
    auto c = db::Connection::OpenFile(db_);
    c->Login("DEMO", kPassword);
    return c;
  }
  // The demo's XML store on the documents the demo database was made with, as scripts/demo starts it.
  void IniciaXmlStore() {
    const std::string documentos = (dir_ / "xml-armazenados.txt").string();
    database::WriteDemoXmlStoreDocuments(*Base(), documentos);
    store_.start(QString(TALVO_BIN_DIR) + "/talvo-fake-xmlstore", {"--documentos", QString::fromStdString(documentos)});
    ASSERT_TRUE(store_.waitForStarted(5000));
    ASSERT_TRUE(WaitFor([&] { return store_.canReadLine() || store_.waitForReadyRead(50); }, 10000));
    const std::string linha = store_.readLine().trimmed().toStdString();
    const size_t em = linha.find(" em http");
    ASSERT_NE(em, std::string::npos) << linha;
    const std::string url = linha.substr(em + 4, linha.find(' ', em + 4) - em - 4);
    setenv("TALVO_XML_STORE_URL", url.c_str(), 1);
  }
  // The demo's tax authority as scripts/demo starts it, its settings files where the host reads
  // them, and company 1's certificate the tests' own, which it trusts.
  void IniciaAutoridade() {
    const auto& pki = fiscal::test::TestPki::get();
    Base()->ExecuteWith("UPDATE TALVO_NFE.PARAMETROS SET TIPO_CERTIFICADO = 'A1', CAMINHO_CERTIFICADO = :c",
                        {{"c", pki.clientPfx()}});
    const fs::path config = dir_ / "fiscal-config";
    fs::create_directories(config);
    const std::string senha = (dir_ / "pfx-password").string(), log = (dir_ / "fake-sefaz.log").string();
    fiscal::test::writeText(senha, pki.password + "\n");
    autoridade_ = fork();
    if (autoridade_ == 0) {
      const std::string programa = std::string(TALVO_BIN_DIR) + "/talvo-fake-sefaz";
      const std::string pkiDir = pki.dir.string(), pasta = config.string(), livro = (dir_ / "fiscal").string();
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (freopen(log.c_str(), "w", stdout)) dup2(fileno(stdout), 2);
      const std::string terceiros = (dir_ / "xml-armazenados.txt").string();
      execl(programa.c_str(), programa.c_str(), "--pki", pkiDir.c_str(), "--config-dir", pasta.c_str(), "--data",
            livro.c_str(), "--pfx-password-file", senha.c_str(), "--terceiros", terceiros.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    if (!WaitFor([&] { return fs::exists(config / "cteConfig.ini"); }, 20000)) {
      QFile f(QString::fromStdString(log));
      f.open(QIODevice::ReadOnly);
      FAIL() << "talvo-fake-sefaz did not start: " << f.readAll().toStdString();
    }
    setenv("TALVO_PASTA_CONFIGURACAO_EDOC", config.c_str(), 1);
  }
  // "Módulos" → "Notas Entrada": the list's step runs while it is up, then the list is closed.
  void NaLista(Desk& balcao, std::function<void(ui::Form&)> passo) {
    bool abriu = false;
    balcao.On("F_Nota_Entrada_Novo", NaTela([&, passo](ui::Form& l) {
      abriu = true;
      WaitFor([&] { return l.isActiveWindow(); });
      passo(l);
      Clica(l, "B_Sair");
    }));
    host_ = host::StartGraphical(options_, kPassword);
    ASSERT_NE(host_, nullptr);
    ASSERT_TRUE(host_test::ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Notas Entrada"));
    WaitFor([&] { return abriu && !QApplication::activeModalWidget(); });
    EXPECT_TRUE(abriu) << "Notas Entrada did not open";
  }

  fs::path dir_;
  std::string db_;
  host::Options options_;
  std::unique_ptr<host::GraphicalHost> host_;
  QProcess store_, edoc_;
  pid_t autoridade_ = -1;
};

}  // namespace

// "&Novo" on the CT-e freight category: the transport page and "Rateio de Frete" shown, the totals
// typed give 1015, the two invoices the bill carried linked (each asked for, entered on another
// day), a file attached, "&Grava" stores the draft the list shows; "&Altera" on the demo's return
// shows its two occurrence reports.
TEST_F(HostNotaEntrada, ACarriersCteTypedOnTheHeaderIsStoredWithItsLinksAndFileAndTheReturnShowsItsReports) {
  const std::string anexo = (dir_ / "comprovante-cte-30240.txt").string();
  std::ofstream(anexo) << "Comprovante de entrega do CT-e 30240\n";
  std::string chave, emissao;
  {
    auto c = Base();
    chave = c->QueryValue("SELECT CHAVE FROM TALVO_FIS.MDE_CONSULTARETORNO WHERE NNF = 30240 AND TIPO_CONSULTA = 'CTE'")
                .AsString();
    emissao = c->QueryValue("SELECT TO_CHAR(DHEMI, 'DDMMYYYY') FROM TALVO_FIS.MDE_CONSULTARETORNO WHERE CHAVE = :k",
                            {{"k", chave}})
                  .AsString();
  }
  ASSERT_EQ(chave.size(), 44u);
  Desk balcao;
  int detalhes = 0, ligacoes = 0;
  bool transporte = false, rateio = false;
  std::string total;
  int linhasFrete = -1, linhasAnexo = -1, boletins = -1;
  const std::vector<std::pair<std::string, std::string>> carregadas = {{"13001", "4512"}, {"13003", "881"}};
  // The save gives the draft its closing verdict: the divergences it found are shown and left.
  int divergencias = 0;
  balcao.On("F_Consulta_Divergencia_Detalhe_Novo", NaTela([&](ui::Form& d) {
    ++divergencias;
    // Shown again in the same click (the verdict, then the close it leads to), the dialog may not be
    // made the active window: its "Sair" is clicked on the dialog itself.
    host_test::Settle();
    host_test::Click(d.Find<ui::Control>("B_Sair")->Widget());
  }));
  balcao.On("F_Nota_Entrada_Detalhe_Novo", NaTela([&](ui::Form& f) {
    WaitFor([&] { return f.isActiveWindow(); });
    if (++detalhes == 2) {
      boletins = Dados(f, "grd_BO") ? Dados(f, "grd_BO")->RecordCount() : -1;
      EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("host-nota-entrada-devolucao")));
      Clica(f, "B_Sair");
      return;
    }
    Digita(f, "DBEdit_Categoria", "1303");
    Digita(f, "DBEdtCNPJPessoa", "77331155000135");
    Digita(f, "DBEdit4", "30240");
    Digita(f, "DBEdit2", "CTE");
    Digita(f, "DBEdit_Serie", "1");
    Digita(f, "DBDateEdit_Emissao", emissao);
    Digita(f, "DBEdit_ChaveAcessoNFe", chave);
    Digita(f, "DBEdit19", "2");
    Digita(f, "DBEdit22", "1");
    transporte = W(f, "tbsTransporte") && W(f, "tbsTransporte")->isVisibleTo(&f);
    rateio = static_cast<QTabWidget*>(f.Find<ui::PageControl>("PageControl1"))
                 ->isTabVisible(static_cast<QTabWidget*>(f.Find<ui::PageControl>("PageControl1"))
                                    ->indexOf(f.Find<ui::TabSheet>("TabSheetFrete")));
    for (const auto& [campo, valor] : std::vector<std::pair<const char*, const char*>>{
             {"DBEdit7", "1000"}, {"DBEdit8", "50"}, {"DBEdit6", "30"}, {"DBEdit9", "20"}, {"DBEdit27", "10"}, {"DBEdit26", "5"}})
      Digita(f, campo, valor);
    Sai(f);
    Sai(f);  // past "Valor Total" too, which shows its figure once left
    total = f.Find<ui::DBEdit>("DBEdit10")->Text();
    EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("host-nota-entrada-totais")));
    // "Rateio de Frete" saves the header first; each link is typed on its dialog.
    Aba(f, "TabSheetFrete");
    // The dialog is the same window each time: the desk sees it hidden before it comes back.
    for (size_t i = 0; i < carregadas.size(); ++i) {
      Clica(f, "B_Adiciona_Nota");
      host_test::Settle();
    }
    linhasFrete = Dados(f, "grd_FreteNota") ? Dados(f, "grd_FreteNota")->RecordCount() : -1;
    Aba(f, "tabAnexos");
    Clica(f, "B_AdicionaAnexos");
    linhasAnexo = Dados(f, "grd_Anexos") ? Dados(f, "grd_Anexos")->RecordCount() : -1;
    EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("host-nota-entrada-anexos")));
    Clica(f, "B_Grava");
  }));
  balcao.On("F_Nota_Entrada_Frete_Novo", NaTela([&](ui::Form& g) {
    WaitFor([&] { return g.isActiveWindow(); });
    const auto& [fornecedor, nota] = carregadas.at(ligacoes++ % carregadas.size());
    Digita(g, "DBEdit1", fornecedor);
    Digita(g, "DBEdit_Nota", nota);
    Sai(g);
    Clica(g, "B_Grava");
  }));
  balcao.On("F_Nota_Entrada_Detalhe_Anexos_Novo", NaTela([&](ui::Form& a) {
    WaitFor([&] { return a.isActiveWindow(); });
    Clica(a, "B_Anexo");
    Digita(a, "edtDescricao", "Comprovante de entrega");
    Clica(a, "B_Grava");
  }));
  // The file dialog: the file's path typed in its name field and confirmed, as the clerk does.
  const Desk::Screen arquivo = [&](QWidget* w) {
    EXPECT_NE(qobject_cast<QFileDialog*>(w), nullptr) << w->objectName().toStdString();
    Ativa(w);
    host_test::Settle();
    host_test::Type(w, QString::fromStdString(anexo));
    host_test::Key(w, Qt::Key_Return);
  };
  balcao.On("TalvoArquivo", arquivo);
  balcao.On("QFileDialog", arquivo);
  balcao.On("", arquivo);
  bool listada = false;
  NaLista(balcao, [&](ui::Form& l) {
    Clica(l, "B_Novo");
    db::DataSet* q = Dados(l, "view_NotasEntrada");
    if (!q) q = l.Find<ui::GridView>("view_NotasEntrada") && l.Find<ui::GridView>("view_NotasEntrada")->DataSource()
                    ? l.Find<ui::GridView>("view_NotasEntrada")->DataSource()->GetDataSet()
                    : nullptr;
    ASSERT_NE(q, nullptr);
    for (q->First(); !q->Eof(); q->Next())
      if (q->FieldByName("NOTA_ENTRADA").AsFloat() == 30240) listada = true;
    EXPECT_TRUE(ui::GrabToPng(&l, ShotPath("host-notas-entrada-cte-gravado")));
    ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(130306)));
    Clica(l, "B_Altera");
  });
  EXPECT_EQ(detalhes, 2);
  EXPECT_TRUE(transporte) << "the transport page of a CT-e";
  EXPECT_TRUE(rateio) << "the freight tab of a freight category";
  EXPECT_EQ(total, "1.015,00");
  EXPECT_EQ(ligacoes, 2);
  EXPECT_EQ(linhasFrete, 2);
  EXPECT_EQ(linhasAnexo, 1);
  EXPECT_TRUE(listada) << "the stored draft in the list";
  EXPECT_EQ(boletins, 2) << "the demo return's occurrence reports";
  // The two carried invoices were entered on other days than the bill: each was asked for; leaving
  // the form, the clerk was told the verdict's divergences are still there.
  ASSERT_EQ(balcao.Messages().size(), 3u) << Todas(balcao);
  for (size_t i = 0; i < 2; ++i)
    EXPECT_NE(balcao.Messages()[i].find("deseja prosseguir ?"), std::string::npos) << balcao.Messages()[i];
  EXPECT_EQ(balcao.Messages()[2], "Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?");
  EXPECT_GE(divergencias, 1) << Todas(balcao);
  host_.reset();
  auto c = Base();
  const db::Value seq = c->QueryValue("SELECT SEQUENCIAL_NOTA_ENTRADA FROM TALVO_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 30240"
                                      " AND CODIGO_FORNECEDOR = 13006");
  ASSERT_FALSE(seq.IsNull());
  // Stored with the verdict's situation, not as the open draft it was.
  const std::string situacao =
      c->QueryValue("SELECT SITUACAO FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :s", {{"s", seq}}).AsString();
  EXPECT_TRUE(situacao == "D" || situacao == "V") << situacao;
  EXPECT_EQ(c->QueryValue("SELECT VALOR_TOTAL FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :s", {{"s", seq}})
                .AsFloat(),
            1015);
  EXPECT_EQ(c->QueryValue("SELECT CHAVE_ACESSO_NFE FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :s",
                          {{"s", seq}})
                .AsString(),
            chave);
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.FRETE_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_FRETE = :s"
                          " AND SEQUENCIAL_NOTA_ENTRADA IN (130001, 130002)",
                          {{"s", seq}})
                .AsInteger(),
            2);
  EXPECT_EQ(c->QueryValue("SELECT NOME_ARQUIVO FROM TALVO_MAT.NOTA_ENTRADA_ANEXOS WHERE SEQUENCIAL_NOTA_ENTRADA = :s",
                          {{"s", seq}})
                .AsString(),
            "comprovante-cte-30240.txt");
}

// A supplier's NF-e typed by CNPJ: the two branches sharing it are offered, the key of received
// NF-e 890 shows the OK icon from the demo's XML store; the key of 891 is named cancelled and
// "&Grava" refuses the invoice.
TEST_F(HostNotaEntrada, TheKeyOfAReceivedNfeIsCheckedWithTheDemosXmlStore) {
  ASSERT_NO_FATAL_FAILURE(IniciaXmlStore());
  std::string autorizada, cancelada;
  {
    auto c = Base();
    const auto k = [&](int n) {
      return c->QueryValue("SELECT CHAVE FROM TALVO_FIS.MDE_CONSULTARETORNO WHERE NNF = :n AND TIPO_CONSULTA = 'NFE'",
                           {{"n", n}})
          .AsString();
    };
    autorizada = k(890);
    cancelada = k(891);
  }
  Desk balcao;
  balcao.Answers([](const std::string& texto) { return texto.rfind("Dados alterados", 0) == 0 ? "Não" : ""; });
  bool ok = false, recusada = false, aindaAberta = false;
  std::string fornecedor, rotulo;
  int ramos = -1;
  balcao.On("F_PesquisaGlobal5", NaTela([&](ui::Form& p) {
    WaitFor([&] { return p.isActiveWindow(); });
    for (ui::Component* c : p.Components())
      if (auto* g = dynamic_cast<ui::DBGrid*>(c); g && g->DataSource() && g->DataSource()->GetDataSet())
        ramos = g->DataSource()->GetDataSet()->RecordCount();
    Clica(p, "B_OK");  // the first branch, 13003
  }));
  balcao.On("F_Nota_Entrada_Detalhe_Novo", NaTela([&](ui::Form& f) {
    WaitFor([&] { return f.isActiveWindow(); });
    Digita(f, "DBEdit_Categoria", "1301");
    Digita(f, "DBEdtCNPJPessoa", "31884527000150");
    Digita(f, "DBEdit_ChaveAcessoNFe", autorizada);
    Sai(f);
    fornecedor = f.Find<ui::DBEdit>("DBEdit1")->Text();
    ok = WaitFor([&] { return f.Find<ui::Image>("SBResultadoSefazOk")->isVisible(); }, 10000);
    EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("host-nota-entrada-chave-ok")));
    Digita(f, "DBEdit_ChaveAcessoNFe", cancelada);
    Sai(f);
    WaitFor([&] { return f.Find<ui::Image>("SBResultadoSefazErro")->isVisible(); }, 10000);
    rotulo = f.Find<ui::Label>("LblResultadoSefaz")->Caption();
    Clica(f, "B_Grava");
    host_test::Settle();
    aindaAberta = f.isVisible();
    for (const auto& m : balcao.Messages())
      if (m.find("pois ela se encontra com a situação CANCELADA") != std::string::npos) recusada = true;
    Clica(f, "B_Sair");
  }));
  NaLista(balcao, [&](ui::Form& l) { Clica(l, "B_Novo"); });
  EXPECT_EQ(ramos, 2) << "the two branches of the CNPJ";
  EXPECT_EQ(fornecedor, "13003");
  EXPECT_TRUE(ok) << "the OK icon of an authorised key";
  EXPECT_EQ(rotulo, "Nota CANCELADA na SEFAZ!");
  EXPECT_TRUE(recusada) << Todas(balcao);
  EXPECT_TRUE(aindaAberta) << "the refused save keeps the form";
  host_.reset();
  EXPECT_EQ(Base()->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE IN (:a, :c)",
                               {{"a", autorizada}, {"c", cancelada}})
                .AsInteger(),
            0);
}

// On the list's intake page "Importação XML" over the demo's received documents: NF-e 4530 of Boa
// Vista ticked and "Manifestação" → "Conhecimento da Operação" → "Envia" registers the awareness
// event at the demo's tax authority (its protocol in the key's history) and the log says so;
// "Exportar XML em pasta local" over the month writes invoice 7781's stored XML, unchanged, under the
// company's books folder, and a second export keeps the file and says so.
TEST_F(HostNotaEntrada, AReceivedNfeIsManifestedAndTheEnteredInvoicesXmlExported) {
  ASSERT_NO_FATAL_FAILURE(IniciaAutoridade());
  const fs::path livros = dir_ / "livros";
  std::string chave, chave7781, xml7781, mes7781, cnpj;
  double hoje = 0, entrada7781 = 0;
  {
    auto c = Base();
    // The books folder, as scripts/demo names its own at each start (talvo-demo-db --pasta-livros).
    c->ExecuteWith("INSERT INTO TALVO_FIS.PARAMETRO_LIVROS (CODIGO_EMPRESA, CAMINHO_BASE) VALUES (1, :c)",
                   {{"c", livros.string()}});
    hoje = c->QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL").AsFloat();
    chave = c->QueryValue("SELECT CHAVE FROM TALVO_FIS.MDE_CONSULTARETORNO WHERE NNF = 4530").AsString();
    chave7781 = c->QueryValue("SELECT CHAVE_ACESSO_NFE FROM TALVO_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = 1 AND "
                              "NOTA_ENTRADA = 7781").AsString();
    entrada7781 = c->QueryValue("SELECT TRUNC(DATA_ENTRADA) FROM TALVO_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :k",
                                {{"k", chave7781}})
                      .AsFloat();
    mes7781 = c->QueryValue("SELECT TO_CHAR(DATA_ENTRADA, 'YYYY-MM') FROM TALVO_MAT.NOTA_ENTRADA WHERE "
                            "CHAVE_ACESSO_NFE = :k",
                            {{"k", chave7781}})
                  .AsString();
    xml7781 = c->QueryValue("SELECT ARQUIVO_XML FROM TALVO_FIS.MDE_XMLNFE WHERE CHAVE = :k", {{"k", chave7781}}).AsString();
    cnpj = c->QueryValue("SELECT TALVO.SO_NUMERO(CGC) FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").AsString();
  }
  ASSERT_EQ(chave.size(), 44u);
  ASSERT_EQ(chave7781.size(), 44u);
  Desk balcao;
  balcao.Answers([](const std::string& texto) {
    return texto.rfind("Deseja exportar o arquivo XML", 0) == 0 ? "Sim" : "";
  });
  std::vector<std::string> log, chavesDialogo;
  int linhasExportacao = -1;
  balcao.On("TF_Notas_Destinadas_Mde", NaTela([&](ui::Form& d) {
    WaitFor([&] { return d.isActiveWindow(); });
    chavesDialogo = d.Find<ui::Memo>("Memo1")->Lines();
    auto* evento = d.Find<ui::ComboBox>("ComboBox1");
    EXPECT_EQ(evento->Text(), "Conhecimento da Operação");
    EXPECT_TRUE(ui::GrabToPng(&d, ShotPath("host-nota-entrada-manifestacao")));
    Clica(d, "SpeedButton2");  // "Envia"
  }));
  balcao.On("TF_Nota_Entrada_ExportarXml", NaTela([&](ui::Form& e) {
    WaitFor([&] { return e.isActiveWindow(); });
    e.Find<ui::DateEdit>("edtDataInicial")->SetDate(entrada7781 - 1);
    e.Find<ui::DateEdit>("edtDataFinal")->SetDate(hoje);
    host_test::Settle();
    if (auto* g = e.Find<ui::GridView>("grdNotas"); g && g->DataSource() && g->DataSource()->GetDataSet())
      linhasExportacao = g->DataSource()->GetDataSet()->RecordCount();
    for (int vez = 0; vez < 2; ++vez) {
      Clica(e, "btnSelecionarTodos");
      Clica(e, "B_Grava");  // "&Exportar"
      host_test::Settle();
    }
    EXPECT_TRUE(ui::GrabToPng(&e, ShotPath("host-nota-entrada-exportar-xml")));
    Clica(e, "B_Sair");
  }));
  NaLista(balcao, [&](ui::Form& l) {
    l.Find<ui::DateEdit>("cxDataInicial")->SetDate(hoje - 10);
    l.Find<ui::DateEdit>("cxDataFinal")->SetDate(hoje);
    static_cast<QTabWidget*>(l.Find<ui::PageControl>("pgPrincipal"))->setCurrentWidget(l.Find<ui::TabSheet>("tsImportaXML"));
    host_test::Settle();
    Clica(l, "btnLocaliza");
    auto* grade = l.Find<ui::GridView>("view_ImportaXML");
    int linha = -1;
    WaitFor([&] {
      grade->Flush();
      for (int r = 0; r < grade->ViewRowCount(); ++r)
        if (grade->RecordOfViewRow(r).Value("CHAVE").AsString() == chave) linha = r;
      return linha >= 0;
    });
    ASSERT_GE(linha, 0) << "NF-e 4530 is not on the intake page";
    Ativa(grade);
    Click(grade, grade->CellRect(linha, grade->ColumnByFieldName("MARCA")).center());
    EXPECT_TRUE(WaitFor([&] { return grade->RecordOfViewRow(linha).Value("MARCA").AsInteger() == 1; }, 3000));
    Clica(l, "b_mde");
    WaitFor([&] {
      log = l.Find<ui::RichLog>("redtResultado")->Lines();
      return std::find(log.begin(), log.end(), "Operação executada com sucesso!") != log.end();
    });
    Clica(l, "btnExportarXmlLocal");
    WaitFor([&] { return QApplication::activeModalWidget() == &l; });
  });
  EXPECT_EQ(chavesDialogo, std::vector<std::string>{chave});
  EXPECT_NE(std::find(log.begin(), log.end(), "Chave: " + chave), log.end()) << ::testing::PrintToString(log);
  EXPECT_NE(std::find(log.begin(), log.end(), "Operação executada com sucesso!"), log.end())
      << ::testing::PrintToString(log);
  host_.reset();
  auto c = Base();
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = :k AND EVENTO = '2'"
                          " AND WEBSERVICE_RETORNO LIKE 'AUTORIZADA,135,%' AND PROTOCOLO IS NOT NULL",
                          {{"k", chave}})
                .AsInteger(),
            1);
  EXPECT_EQ(linhasExportacao, 1) << "invoice 7781, the one entered invoice whose XML is stored";
  const fs::path arquivo = livros / cnpj / mes7781 / ("NF" + chave7781 + ".xml");
  std::ifstream in(arquivo, std::ios::binary);
  EXPECT_TRUE(in.good()) << arquivo;
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), xml7781);
  std::vector<std::string> finais;
  for (const auto& m : balcao.Messages())
    if (m.rfind("Arquivos exportados com sucesso", 0) == 0) finais.push_back(m);
  ASSERT_EQ(finais.size(), 2u) << Todas(balcao);
  EXPECT_EQ(finais[0].find("já existia"), std::string::npos) << finais[0];
  EXPECT_NE(finais[1].find("0 arquivo(s) gravado(s); 1 já existia(m)"), std::string::npos) << finais[1];
}

// "Fazer carga do XML manualmente" on the intake page with supplier 13320's processed NF-e 6320 from
// the demo's folder: the demo's document manager files it among company 1's received documents, the
// page lists it on its own issue day at once, and "&Gerar Nota Entrada" on it passes the
// authority's situation check and opens the import screen.
TEST_F(HostNotaEntrada, ASupplierXmlLoadedByHandIsListedAndOpensTheImport) {
  ASSERT_NO_FATAL_FAILURE(IniciaAutoridade());
  ASSERT_NO_FATAL_FAILURE(IniciaEdoc());
  const std::string chave = "50261213320456000180550010000063201133200010";
  const std::string arquivo =
      (fs::path(TALVO_SOURCE_DIR) / "database" / "demo" / "dadosxml" / "nfe" / (chave + ".xml")).string();
  double hoje = 0;
  {
    auto c = Base();
    hoje = c->QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL").AsFloat();
    ASSERT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_FIS.MDE_CONSULTARETORNO WHERE CHAVE = :k", {{"k", chave}})
                  .AsInteger(),
              0);
  }
  Desk balcao;
  const Desk::Screen dialogo = [&](QWidget* w) {
    Ativa(w);
    host_test::Settle();
    host_test::Type(w, QString::fromStdString(arquivo));
    host_test::Key(w, Qt::Key_Return);
  };
  balcao.On("TalvoArquivo", dialogo);
  balcao.On("QFileDialog", dialogo);
  balcao.On("", dialogo);
  bool importacao = false;
  balcao.On("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", NaTela([&](ui::Form& f) {
    importacao = true;
    EXPECT_TRUE(WaitFor([&] { return f.isActiveWindow(); })) << "the import screen never came to the front";
    host_test::Settle();
    Clica(f, "B_Sair");
  }));
  // The supplier's two open advances are offered on the way, as on the key's road; none is taken.
  balcao.On("F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3", NaTela([&](ui::Form& d) {
    EXPECT_TRUE(WaitFor([&] { return d.isActiveWindow(); })) << "the advances' screen never came to the front";
    Clica(d, "B_Sair");
  }));
  std::vector<std::string> log;
  NaLista(balcao, [&](ui::Form& l) {
    l.Find<ui::DateEdit>("cxDataInicial")->SetDate(hoje);
    l.Find<ui::DateEdit>("cxDataFinal")->SetDate(hoje);
    static_cast<QTabWidget*>(l.Find<ui::PageControl>("pgPrincipal"))->setCurrentWidget(l.Find<ui::TabSheet>("tsImportaXML"));
    host_test::Settle();
    Clica(l, "btnLocaliza");
    Clica(l, "cxButton1");
    const std::string listado = "Documento " + chave + " listado: importe a Nota de Entrada.";
    ASSERT_TRUE(WaitFor([&] {
      log = l.Find<ui::RichLog>("redtResultado")->Lines();
      return std::find(log.begin(), log.end(), listado) != log.end();
    }, 20000)) << ::testing::PrintToString(log) << Todas(balcao);
    auto* grade = l.Find<ui::GridView>("view_ImportaXML");
    int linha = -1;
    ASSERT_TRUE(WaitFor([&] {
      grade->Flush();
      for (int r = 0; r < grade->ViewRowCount(); ++r)
        if (grade->RecordOfViewRow(r).Value("CHAVE").AsString() == chave) linha = r;
      return linha >= 0;
    })) << "the loaded NF-e is not on the intake page";
    EXPECT_EQ(grade->RecordOfViewRow(linha).Value("TEM_XML").AsString(), "Sim");
    EXPECT_TRUE(ui::GrabToPng(&l, ShotPath("host-nota-entrada-carga-manual")));
    Ativa(grade);
    Click(grade, grade->CellRect(linha, grade->ColumnByFieldName("MARCA")).center());
    EXPECT_TRUE(WaitFor([&] { return grade->RecordOfViewRow(linha).Value("MARCA").AsInteger() == 1; }, 3000));
    Clica(l, "b_importa_nota");
    const bool voltou = WaitFor([&] { return importacao && QApplication::activeModalWidget() == &l; }, 20000);
    log = l.Find<ui::RichLog>("redtResultado")->Lines();
    ASSERT_TRUE(voltou) << "the import screen did not open and close: " << ::testing::PrintToString(log) << Todas(balcao);
  });
  EXPECT_TRUE(importacao) << ::testing::PrintToString(log) << Todas(balcao);
  host_.reset();
  EXPECT_EQ(Base()->QueryValue("SELECT CODIGO_EMPRESA || ' ' || SITUACAO_NFE || ' ' || CHAVE_IMPORTADAMANUAL"
                               "  FROM TALVO_FIS.MDE_CONSULTARETORNO WHERE CHAVE = :k",
                               {{"k", chave}})
                .AsString(),
            "1 AUTORIZADA S");
}

// "&Altera" on the demo's draft 9188, of a category that moves stock, whose item (2 units of a demo
// material at 50 in the central warehouse) is on the items tab: "Modifica" opens "Detalhes Item Entrada" through the loaded
// plug-in, the unit price typed as 60 gives 120 of merchandise, and "&Grava" stores it after the
// item's checks.
TEST_F(HostNotaEntrada, AnItemOfADraftIsChangedOnItsScreenFromTheItemsTab) {
  {
    auto c = Base();
    // The draft's category moves stock (the demo's categories do not), so its quantities and prices are typed.
    c->Execute("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET ESTOQUE = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1304");
    c->Execute("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (501, 7101, 1)");
    c->Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO)"
               " SELECT '1949', 'Outra entrada', 'E', 'E' FROM DUAL WHERE NOT EXISTS"
               " (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '1949')");
    c->Execute("UPDATE TALVO_MAT.NATUREZA_OPERACAO SET OPERACAO = 'E' WHERE CODIGO_NATUREZA_OPERACAO = '1949'");
    c->Execute("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO) SELECT '041',"
               " 'Não tributada' FROM DUAL WHERE NOT EXISTS"
               " (SELECT 1 FROM TALVO_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = '041')");
    c->Execute("UPDATE TALVO_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_TRIBUTACAO = 2, DIFERIMENTO = 0"
               " WHERE CODIGO_SITUACAO_TRIBUTARIA = '041'");
    c->Execute("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO) SELECT '03',"
               " 'Entrada não tributada' FROM DUAL WHERE NOT EXISTS"
               " (SELECT 1 FROM TALVO_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = '03')");
    c->Execute("UPDATE TALVO_FIS.SITUACAO_TRIBUTARIA_IPI SET OPERACAO = 'E', CODIGO_TIPO_TRIBUTACAO = 2"
               " WHERE CODIGO_SITUACAO_IPI = '03'");
    c->Execute("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO) SELECT '70',"
               " 'Sem incidência' FROM DUAL WHERE NOT EXISTS"
               " (SELECT 1 FROM TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = '70')");
    c->Execute("UPDATE TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SET OPERACAO = 'E', CODIGO_TIPO_TRIBUTACAO = 2"
               " WHERE CODIGO_SITUACAO_PIS_COFINS = '70'");
    c->Execute("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
               " CODIGO_ALMOXARIFADO, QUANTIDADE_CONVERSAO, QUANTIDADE_UND, VALOR_UNITARIO_ITEM, VALOR_MERCADORIA,"
               " VALOR_TOTAL, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_TIPO_TRIBUTACAO, SITUACAO_TRIBUTARIA_IPI,"
               " SITUACAO_TRIBUTARIA_PIS, CODIGO_NATUREZA_OPERACAO, UTILIZACAO)"
               " VALUES (990001, 130302, 7101, 501, 2, 2, 50, 100, 100, '041', 2, '03', '70', '1949', 'C')");
  }
  Desk balcao;
  balcao.Answers([](const std::string& texto) { return texto.rfind("Dados alterados", 0) == 0 ? "Não" : ""; });
  int itens = -1;
  std::string titulo, almoxarifado, mercadoria;
  balcao.On("F_Nota_Entrada_Detalhe_Novo", NaTela([&](ui::Form& f) {
    WaitFor([&] { return f.isActiveWindow(); });
    itens = Dados(f, "grd_Itens") ? Dados(f, "grd_Itens")->RecordCount() : -1;
    Clica(f, "b_modifica_item");
    host_test::Settle();
    Clica(f, "B_Sair");
  }));
  balcao.On("F_Nota_Entrada_Detalhe_Item_Novo", NaTela([&](ui::Form& i) {
    WaitFor([&] { return i.isActiveWindow(); });
    titulo = i.windowTitle().toStdString();
    almoxarifado = i.Find<ui::DBEdit>("DBEdit_NomeAlmoxarifado")->Text();
    Digita(i, "DBEdit3", "60");
    Sai(i);
    mercadoria = i.Find<ui::DBEdit>("DBEdit14")->Text();
    EXPECT_TRUE(ui::GrabToPng(&i, ShotPath("host-nota-entrada-item")));
    Clica(i, "B_Grava");
  }));
  NaLista(balcao, [&](ui::Form& l) {
    db::DataSet* q = l.Find<ui::GridView>("view_NotasEntrada") && l.Find<ui::GridView>("view_NotasEntrada")->DataSource()
                         ? l.Find<ui::GridView>("view_NotasEntrada")->DataSource()->GetDataSet()
                         : nullptr;
    ASSERT_NE(q, nullptr);
    ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(130302)));
    Clica(l, "B_Altera");
  });
  EXPECT_EQ(itens, 1);
  EXPECT_EQ(titulo, "Detalhes Item Entrada");
  EXPECT_FALSE(almoxarifado.empty()) << "the warehouse's name";
  EXPECT_NE(mercadoria.find("120"), std::string::npos) << mercadoria;
  host_.reset();
  auto c = Base();
  EXPECT_EQ(c->QueryValue("SELECT VALOR_UNITARIO_ITEM FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 990001")
                .AsFloat(),
            60)
      << Todas(balcao);
  EXPECT_EQ(c->QueryValue("SELECT VALOR_MERCADORIA FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 990001")
                .AsFloat(),
            120);
}

// The clerk types an item on the demo's draft 6120 of cartons (a category that moves stock): "Adiciona"
// on the items tab, carton 7101 bought in bundles of 25, 4 bundles at 250 → 100 units in stock and
// 1 000 of merchandise, ICMS 18 % reduced by 33,33 %, IPI 10 %, PIS/COFINS 1,65/7,60. The sale CFOP
// 5102 is refused as it is left, with its message; 1102 is accepted with its credit base and the
// item stored with its taxes and the unit cost it enters stock at.
TEST_F(HostNotaEntrada, AClerkTypesAnItemOnADemoDraftAndTheItemChecksRefuseASaleCfop) {
  Desk balcao;
  balcao.Answers([](const std::string& texto) { return texto.rfind("Dados alterados", 0) == 0 ? "Não" : ""; });
  std::map<std::string, std::string> tela;
  std::vector<std::string> recusas;
  balcao.On("F_Nota_Entrada_Detalhe_Novo", NaTela([&](ui::Form& f) {
    WaitFor([&] { return f.isActiveWindow(); });
    Clica(f, "b_add_item");
    host_test::Settle();
    Clica(f, "B_Sair");
  }));
  balcao.On("F_Nota_Entrada_Detalhe_Item_Novo", NaTela([&](ui::Form& i) {
    WaitFor([&] { return i.isActiveWindow(); });
    const auto texto = [&](const char* nome) { return i.Find<ui::DBEdit>(nome)->Text(); };
    const auto aba = [&](const char* nome) {
      static_cast<QTabWidget*>(i.Find<ui::PageControl>("PageControl4")->Widget())
          ->setCurrentWidget(i.Find<ui::TabSheet>(nome)->Widget());
      host_test::Settle();
    };
    Digita(i, "DBEdit1", "7101");
    Sai(i);
    tela["material"] = texto("DBEdit_NomeMaterial");
    tela["almoxarifado"] = texto("DBEdit_NomeAlmoxarifado");
    // The bundle, chosen from the material's units by its first letter.
    QWidget* unidade = W(i, "DBLookupComboBox1");
    Ativa(unidade);
    unidade->setFocus();
    QTest::keyClicks(unidade, "F");
    Sai(i);
    Digita(i, "DBEdit13", "4");
    Sai(i);
    tela["estoque"] = texto("DBTxtQdtEstoque");
    Digita(i, "DBEdit3", "250");
    Sai(i);
    aba("TabSheet10");
    // A sale CFOP is refused as it is left, and the clerk stays on it to type the purchase's.
    const size_t antes = balcao.Messages().size();
    Digita(i, "DBEdit18", "5102");
    Sai(i);
    for (size_t k = antes; k < balcao.Messages().size(); ++k) recusas.push_back(balcao.Messages()[k]);
    tela["focoCfop"] = i.ActiveControl() ? i.ActiveControl()->Name() : "";
    for (auto [campo, valor] : {std::pair{"DBEdit18", "1102"}, std::pair{"DBEdit20", "020"}, std::pair{"DBEdit4", "18"},
                                std::pair{"DBEdit16", "33,33"}}) {
      Digita(i, campo, valor);
      Sai(i);
    }
    aba("TabSheet12");
    for (auto [campo, valor] : {std::pair{"DBEdit38", "00"}, std::pair{"DBEdit5", "10"}}) {
      Digita(i, campo, valor);
      Sai(i);
    }
    aba("TabSheet13");
    for (auto [campo, valor] : {std::pair{"DBEdit51", "50"}, std::pair{"DBEdit53", "1,65"}, std::pair{"DBEdit54", "7,60"}}) {
      Digita(i, campo, valor);
      Sai(i);
    }
    // The ICMS, PIS and COFINS credits taken: the stock's unit cost is what remains of them.
    for (const char* caixa : {"cbIcms", "cbPis", "cbCofins"}) Clica(i, caixa);
    for (const char* c : {"DBEdit14", "DBEdit10", "DBEdit_BaseIpi", "DBEdit_ValorIpiNfe", "DBEdit_BasePis",
                          "DBEdit_ValorPis", "DBEdit_BaseCofins", "DBEdit_ValorCofins"})
      tela[c] = texto(c);
    EXPECT_TRUE(ui::GrabToPng(&i, ShotPath("host-nota-entrada-item-piscofins")));
    aba("TabSheet12");
    EXPECT_TRUE(ui::GrabToPng(&i, ShotPath("host-nota-entrada-item-ipi")));
    aba("TabSheet10");
    tela["baseIcms"] = texto("DBEdit_BaseIcms");
    tela["valorIcms"] = texto("DBEdit_ValorIcms");
    EXPECT_TRUE(ui::GrabToPng(&i, ShotPath("host-nota-entrada-item-icms")));
    tela["descricaoCfop"] = texto("DBEdit_DescCfop");
    tela["baseCredito"] = texto("DBEdit49");
    Clica(i, "B_Grava");
  }));
  NaLista(balcao, [&](ui::Form& l) {
    db::DataSet* q = l.Find<ui::GridView>("view_NotasEntrada") && l.Find<ui::GridView>("view_NotasEntrada")->DataSource()
                         ? l.Find<ui::GridView>("view_NotasEntrada")->DataSource()->GetDataSet()
                         : nullptr;
    ASSERT_NE(q, nullptr);
    ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(131201)));
    Clica(l, "B_Altera");
  });
  EXPECT_EQ(tela["material"], "Caixa de papelão 20 kg");
  EXPECT_EQ(tela["almoxarifado"], "Almoxarifado de embalagens");
  ASSERT_EQ(recusas.size(), 1u) << Todas(balcao);
  EXPECT_NE(recusas[0].find("O CFOP informado não é de Entrada!"), std::string::npos) << recusas[0];
  EXPECT_EQ(tela["focoCfop"], "DBEdit18") << "the refused CFOP keeps the clerk on it";
  EXPECT_EQ(tela["descricaoCfop"], "Compra para comercialização");
  EXPECT_EQ(tela["baseCredito"], "01") << "the CFOP's credit base";
  host_.reset();
  auto c = Base();
  auto st = c->Prepare(
      "SELECT CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, QUANTIDADE_CONVERSAO, QUANTIDADE_UND, VALOR_MERCADORIA,"
      " CODIGO_NATUREZA_OPERACAO, BASE_CALCULO_ICMS, VALOR_ICMS_NFE, BASE_CALCULO_IPI, VALOR_IPI_NFE, VALOR_PIS_NFE,"
      " VALOR_COFINS_NFE, VALOR_UNITARIO, CODIGO_ALMOXARIFADO FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 131201");
  ASSERT_TRUE(st.Step()) << Todas(balcao);
  EXPECT_EQ(st.Column(0).AsFloat(), 7101);
  EXPECT_EQ(st.Column(1).AsString(), "FD");
  EXPECT_EQ(st.Column(3).AsFloat(), 100);
  EXPECT_EQ(st.Column(4).AsFloat(), 1000);
  EXPECT_EQ(st.Column(5).AsString(), "1102");
  EXPECT_EQ(st.Column(13).AsFloat(), 1312);
  // 1 000 reduced by 33,33 % at 18 %; IPI, PIS and COFINS on the merchandise.
  EXPECT_EQ(st.Column(6).AsString(), "666.7");
  EXPECT_EQ(st.Column(7).AsString(), "120.01");
  EXPECT_EQ(st.Column(8).AsFloat(), 1000);
  EXPECT_EQ(st.Column(9).AsFloat(), 100);
  EXPECT_EQ(st.Column(10).AsString(), "16.5");
  EXPECT_EQ(st.Column(11).AsFloat(), 76);
  // (1 000 − 120,01 − 16,50 − 76,00) / 100 units, shown as soon as the credits were ticked.
  EXPECT_EQ(st.Column(12).AsString(), "7.8749");
  EXPECT_EQ(tela["DBEdit10"], "7,8749000");
  // What the screen showed before the save is what was stored, in the item columns' formats.
  EXPECT_EQ(tela["baseIcms"], "666,70");
  EXPECT_EQ(tela["valorIcms"], "120,01");
  EXPECT_EQ(tela["DBEdit_ValorIpiNfe"], "100,00");
  EXPECT_EQ(tela["DBEdit_ValorPis"], "16,50");
  EXPECT_EQ(tela["DBEdit_ValorCofins"], "76,00");
  EXPECT_EQ(tela["estoque"], "100,0000");
  EXPECT_FALSE(st.Step()) << "one item";
}

// "&Recibo" on the demo's invoice 4520: the clerk confirms his own password, the system print
// dialog is confirmed, and the materials receipt goes to the printer with the invoice's cartons,
// its purchase order, the order's approval level's two authorisers, its buyer and the clerk as
// receiver. A wrong password prints nothing.
TEST_F(HostNotaEntrada, TheMaterialsReceiptOfADemoInvoicePrintsForTheClerkWhoConfirmedHisPassword) {
  std::string ano;
  {
    auto c = Base();
    ano = c->QueryValue("SELECT TO_CHAR(SYSDATE, 'YYYY') FROM DUAL").AsString();
  }
  std::vector<report::Documento> impressos;
  const report::ImprimeFn anterior = report::DefineImpressao(
      [&](const report::Documento& d, const std::string&, int) { impressos.push_back(d); });
  Desk balcao;
  std::vector<std::string> senhas = {"senha-errada", kPassword};
  int logins = 0, dialogos = 0;
  bool usuarioFixo = true;
  balcao.On("F_Login_Confirmacao", NaTela([&](ui::Form& f) {
    WaitFor([&] { return f.isActiveWindow(); });
    const size_t vez = logins++;
    auto* usuario = f.Find<ui::Edit>("Usuario");
    usuarioFixo = usuarioFixo && usuario && !usuario->Enabled() && usuario->Text() == "DEMO";
    Digita(f, "Senha", vez < senhas.size() ? senhas[vez] : "");
    Clica(f, "B_OK");
    // The refused password's message was answered: the screen stays for another try; the clerk gives up.
    if (vez == 0) {
      WaitFor([&] { return !balcao.Messages().empty(); }, 5000);
      host_test::Settle();
      if (f.isVisible()) Clica(f, "B_Cancela");
    }
  }));
  balcao.On("", [&](QWidget* w) {
    if (auto* d = qobject_cast<QAbstractPrintDialog*>(w)) {
      ++dialogos;
      host_test::Settle();
      d->accept();
      return;
    }
    ADD_FAILURE() << "unexpected window " << w->metaObject()->className() << " " << w->objectName().toStdString();
  });
  NaLista(balcao, [&](ui::Form& l) {
    auto* grade = l.Find<ui::GridView>("view_NotasEntrada");
    db::DataSet* q = grade && grade->DataSource() ? grade->DataSource()->GetDataSet() : nullptr;
    ASSERT_NE(q, nullptr);
    ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(130012)));
    Clica(l, "b_recibo");
    host_test::Settle();
    EXPECT_TRUE(impressos.empty()) << "a refused password prints nothing";
    Clica(l, "b_recibo");
    WaitFor([&] { return !impressos.empty(); }, 10000);
  });
  report::DefineImpressao(anterior);
  EXPECT_EQ(logins, 2) << Todas(balcao);
  EXPECT_TRUE(usuarioFixo) << "the clerk's own user, not to be changed";
  EXPECT_EQ(dialogos, 1);
  ASSERT_EQ(impressos.size(), 1u) << Todas(balcao);
  const report::Documento& recibo = impressos[0];
  ASSERT_GT(recibo.QtePaginas(), 0);
  std::string textos;
  for (const std::string& t : recibo.Textos(0)) textos += t + "\n";
  for (const std::string& trecho : {std::string("4520"), std::string("Caixa de papelão 20 kg"), "12/" + ano + "; ",
                                   std::string("GERENTE.COMPRAS; SUPERVISOR; "), std::string("DEMO; "),
                                   std::string("1.200,00")})
    EXPECT_NE(textos.find(trecho), std::string::npos) << trecho << " in\n" << textos;
  EXPECT_EQ(std::count(balcao.Messages().begin(), balcao.Messages().end(), "Senha e usuário não combinam !"), 1)
      << Todas(balcao);
}

// On the demo's draft 6120 the clerk adds an item by Agropecuária Boa Vista's own code of the
// carton, "BV-CX20" in "Código Fabricante": the carton comes with its bundle unit and its warehouse,
// as typed by its code. A CFOP from another state is refused for this supplier of the company's
// state, the purchase within it brings its credit base. The 10 kg carton is blocked (a warning, the
// item may take it); the dehydrated garlic has no warehouse and is refused.
TEST_F(HostNotaEntrada, AnItemTypedByTheSuppliersCodeBringsItsMaterialAndABlockedOneIsWarned) {
  Desk balcao;
  balcao.Answers([](const std::string& texto) { return texto.rfind("Dados alterados", 0) == 0 ? "Não" : ""; });
  std::map<std::string, std::string> tela;
  balcao.On("F_Nota_Entrada_Detalhe_Novo", NaTela([&](ui::Form& f) {
    WaitFor([&] { return f.isActiveWindow(); });
    Clica(f, "b_add_item");
    host_test::Settle();
    Clica(f, "B_Sair");
  }));
  balcao.On("F_Nota_Entrada_Detalhe_Item_Novo", NaTela([&](ui::Form& i) {
    WaitFor([&] { return i.isActiveWindow(); });
    const auto texto = [&](const char* nome) { return i.Find<ui::DBEdit>(nome)->Text(); };
    Digita(i, "Edit1", "BV-CX20");
    Sai(i);
    tela["material"] = texto("DBEdit1");
    tela["nome"] = texto("DBEdit_NomeMaterial");
    tela["almoxarifado"] = texto("DBEdit_NomeAlmoxarifado");
    tela["unidade"] = i.Find<ui::DBLookupComboBox>("DBLookupComboBox1")->KeyValue();
    EXPECT_TRUE(ui::GrabToPng(&i, ShotPath("host-nota-entrada-item-fornecedor")));
    tela["antes"] = std::to_string(balcao.Messages().size());
    // A CFOP of a purchase from another state does not suit a supplier of the company's own state;
    // the purchase within it brings its credit base and type.
    static_cast<QTabWidget*>(i.Find<ui::PageControl>("PageControl4")->Widget())
        ->setCurrentWidget(i.Find<ui::TabSheet>("TabSheet10")->Widget());
    host_test::Settle();
    Digita(i, "DBEdit18", "2102");
    Sai(i);
    tela["focoCfop"] = i.ActiveControl() ? i.ActiveControl()->Name() : "";
    Digita(i, "DBEdit18", "1102");
    Sai(i);
    tela["baseCredito"] = texto("DBEdit49");
    tela["descricaoCfop"] = texto("DBEdit_DescCfop");
    // The supplier's code would bring its carton back each time it is left: the clerk clears it to
    // type the materials' own codes.
    Digita(i, "Edit1", "");
    Digita(i, "DBEdit1", "7102");
    Sai(i);
    tela["bloqueado"] = texto("DBEdit_NomeMaterial");
    Digita(i, "DBEdit1", "7204");
    Sai(i);
    Clica(i, "B_Sair");
  }));
  NaLista(balcao, [&](ui::Form& l) {
    db::DataSet* q = l.Find<ui::GridView>("view_NotasEntrada") && l.Find<ui::GridView>("view_NotasEntrada")->DataSource()
                         ? l.Find<ui::GridView>("view_NotasEntrada")->DataSource()->GetDataSet()
                         : nullptr;
    ASSERT_NE(q, nullptr);
    ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(131201)));
    Clica(l, "B_Altera");
  });
  EXPECT_EQ(tela["material"], "7101") << Todas(balcao);
  EXPECT_EQ(tela["nome"], "Caixa de papelão 20 kg");
  EXPECT_EQ(tela["almoxarifado"], "Almoxarifado de embalagens");
  EXPECT_EQ(tela["unidade"], "FD") << "its purchase unit";
  EXPECT_EQ(tela["bloqueado"], "Caixa de papelão 10 kg");
  const auto& m = balcao.Messages();
  const size_t antes = std::stoul(tela["antes"]);
  ASSERT_GE(m.size(), antes + 3) << Todas(balcao);
  EXPECT_NE(m[antes].find("Não pode utilizar este CFOP, pois não é de Dentro do Estado!"), std::string::npos)
      << Todas(balcao);
  EXPECT_EQ(tela["focoCfop"], "DBEdit18") << "the refused CFOP keeps the clerk on it";
  EXPECT_EQ(tela["descricaoCfop"], "Compra para comercialização");
  EXPECT_EQ(tela["baseCredito"], "01");
  EXPECT_NE(m[antes + 1].find("Código informado pertence a um material Bloqueado, verifique!"), std::string::npos)
      << Todas(balcao);
  EXPECT_NE(m[antes + 2].find("Este material não possui almoxarifado !"), std::string::npos) << Todas(balcao);
  host_.reset();
  EXPECT_EQ(Base()->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 131201")
                .AsInteger(),
            0)
      << "nothing stored";
}

// "&Altera" on the demo's draft 6230: "Modifica" on the seed shows its two batches (2 and 3 boxes of
// 10 kg) adding up to the item's 50 kg on "Lote Validade"; on the cleaning service "Previdência"
// shows the withholding: 110,00 less 10,00 of subcontractors and the 30,00 of the judicial process
// is 70,00, the additional 40,00, 110,00 in all.
TEST_F(HostNotaEntrada, TheDemoDraftsSeedArrivedInTwoBatchesAndItsServiceWithholdsSocialSecurity) {
  Desk balcao;
  balcao.Answers([](const std::string& texto) { return texto.rfind("Dados alterados", 0) == 0 ? "Não" : ""; });
  std::map<std::string, std::string> tela;
  int aberturas = 0;
  balcao.On("F_Nota_Entrada_Detalhe_Novo", NaTela([&](ui::Form& f) {
    WaitFor([&] { return f.isActiveWindow(); });
    db::DataSet* itens = Dados(f, "grd_Itens");
    ASSERT_NE(itens, nullptr);
    for (int item : {131623, 131624}) {
      ASSERT_TRUE(itens->Locate("SEQUENCIAL_ITEM_ENTRADA", db::Value(item)));
      Clica(f, "b_modifica_item");
      host_test::Settle();
    }
    Clica(f, "B_Sair");
  }));
  balcao.On("F_Nota_Entrada_Detalhe_Item_Novo", NaTela([&](ui::Form& i) {
    WaitFor([&] { return i.isActiveWindow(); });
    const auto texto = [&](const char* nome) { return i.Find<ui::DBEdit>(nome)->Text(); };
    if (++aberturas == 1) {
      tela["material"] = texto("DBEdit_NomeMaterial");
      Aba(i, "TabLoteValidade");
      db::DataSet* lotes = Dados(i, "DBGrid2");
      tela["lotes"] = lotes ? std::to_string(lotes->RecordCount()) : "-";
      tela["total"] = texto("DBTxtTotalLote");
      EXPECT_TRUE(ui::GrabToPng(&i, ShotPath("host-nota-entrada-item-lote")));
    } else {
      static_cast<QTabWidget*>(i.Find<ui::PageControl>("PageControl4")->Widget())
          ->setCurrentWidget(i.Find<ui::TabSheet>("tbPrevidencia")->Widget());
      host_test::Settle();
      tela["servico"] = texto("DBEdit_NomeMaterial");
      tela["tipo"] = texto("txtTipoImposto");
      tela["principal"] = texto("edtPrincipalTotal");
      tela["adicional"] = texto("edtAdicionalTotal");
      tela["geral"] = texto("edtTotalGeralPrevidencia");
      EXPECT_TRUE(ui::GrabToPng(&i, ShotPath("host-nota-entrada-item-previdencia")));
    }
    Clica(i, "B_Sair");
  }));
  NaLista(balcao, [&](ui::Form& l) {
    db::DataSet* q = l.Find<ui::GridView>("view_NotasEntrada") && l.Find<ui::GridView>("view_NotasEntrada")->DataSource()
                         ? l.Find<ui::GridView>("view_NotasEntrada")->DataSource()->GetDataSet()
                         : nullptr;
    ASSERT_NE(q, nullptr);
    ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(131623)));
    Clica(l, "B_Altera");
  });
  EXPECT_EQ(aberturas, 2) << Todas(balcao);
  EXPECT_EQ(tela["material"], "Semente de braquiária");
  EXPECT_EQ(tela["lotes"], "2");
  EXPECT_EQ(tela["total"], "50,000");
  EXPECT_EQ(tela["servico"], "Limpeza industrial");
  EXPECT_EQ(tela["tipo"], "INSS retido sobre serviços");
  EXPECT_EQ(tela["principal"], "70,00");
  EXPECT_EQ(tela["adicional"], "40,00");
  EXPECT_EQ(tela["geral"], "110,00");
}
