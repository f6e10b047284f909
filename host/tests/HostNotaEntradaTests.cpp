// A clerk in talvo-host on the demo database types purchase invoices on "Notas Entrada" ("Módulos"):
// a carrier's CT-e with its totals, the two invoices it carried and a file, saved and listed, and
// the demo return opened again on its occurrence reports; and a supplier's NF-e whose key the XML
// store of the demo (talvo-fake-xmlstore, serving the demo's received documents) knows authorised,
// and the cancelled one the save refuses. Runs on a virtual X display (Xvfb) with the real billing
// plug-in, typing into the fields through the window system.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFileDialog>
#include <QProcess>
#include <QTabWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
  auto* g = f.Find<ui::DBGrid>(grade);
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
    options_.db = db_;
    options_.pluginDir = TALVO_BIN_DIR;
  }
  void TearDown() override {
    host_.reset();
    if (store_.state() != QProcess::NotRunning) {
      store_.terminate();
      store_.waitForFinished(5000);
    }
    unsetenv("TALVO_XML_STORE_URL");
    fs::remove_all(dir_);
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
  QProcess store_;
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
  // The two carried invoices were entered on other days than the bill: each was asked for.
  ASSERT_EQ(balcao.Messages().size(), 2u) << Todas(balcao);
  for (const auto& m : balcao.Messages()) EXPECT_NE(m.find("deseja prosseguir ?"), std::string::npos) << m;
  host_.reset();
  auto c = Base();
  const db::Value seq = c->QueryValue("SELECT SEQUENCIAL_NOTA_ENTRADA FROM TALVO_MAT.NOTA_ENTRADA WHERE NUMERO_NOTA = 30240"
                                      " AND CODIGO_FORNECEDOR = 13006 AND SITUACAO = 'A'");
  ASSERT_FALSE(seq.IsNull());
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
