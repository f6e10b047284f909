#pragma once
// The clerk's hands on the purchase-invoice screens in talvo-host: a field typed into and left with
// Tab, a control clicked, a screen step for Desk::On, a grid's rows, the messages the desk answered,
// the advances refused and the error boxes noted; and the desk of a purchase walk, on a copy of the
// demo of its own, with the document service the import asks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "edoc/tests/FakeManagerService.h"
#include "host/HostWindow.h"
#include "host/tests/ClerkDriver.h"
#include "host/tests/DemoDoTeste.h"
#include "host/tests/VirtualDisplay.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace host_test::nota_entrada {

// The demo supplier's documents of the XML intake (database/demo/dadosxml) and their access keys.
inline const std::filesystem::path kDocumentos = std::filesystem::path(TALVO_SOURCE_DIR) / "database/demo/dadosxml";
inline const std::string kNFe400 = "50261213320456000180550010000063201133200010";
inline const std::string kNFe310 = "50261213320456000180550010000063211133200026";
inline const std::string kCTe300 = "50261213320456000180570010000063221133200039";
// Its documents of the older layouts, for the legacy import screen: the NF-e 2.00 6380 and the CT-e 1.04 6381.
inline const std::string kNFe200 = "50261213320456000180550010000063801133200809";
inline const std::string kCTe104 = "50261213320456000180570010000063811133200811";

inline void Ativa(QWidget* w) {
  w = w->window();
  if (w->isActiveWindow()) return;
  w->activateWindow();
  WaitFor([w] { return w->isActiveWindow(); }, 5000);
}
inline QWidget* W(ui::Form& f, const char* nome) {
  auto* c = f.Find<ui::Control>(nome);
  EXPECT_NE(c, nullptr) << nome;
  return c ? c->Widget() : nullptr;
}
// A field clicked into, its text replaced by what is typed, and left with Tab.
inline void Digita(ui::Form& f, const char* nome, const std::string& texto) {
  QWidget* w = W(f, nome);
  if (!w) return;
  Ativa(w);
  Click(w);
  QTest::keyClick(w->window()->windowHandle(), Qt::Key_End);
  QTest::keyClick(w->window()->windowHandle(), Qt::Key_Home, Qt::ShiftModifier);
  QTest::keyClick(w->window()->windowHandle(), Qt::Key_Delete);
  Type(w, QString::fromStdString(texto));
  Key(&f, Qt::Key_Tab);
  Settle();
}
inline void Clica(ui::Form& f, const char* nome) {
  if (QWidget* w = W(f, nome)) {
    Ativa(w);
    Click(w);
  }
}
inline Desk::Screen NaTela(std::function<void(ui::Form&)> passo) {
  return [passo](QWidget* w) {
    if (auto* f = dynamic_cast<ui::Form*>(w)) passo(*f);
    else ADD_FAILURE() << "not a form: " << w->objectName().toStdString();
  };
}
// A file's bytes as they are (the suppliers' documents the walks import).
inline std::string LeArquivo(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
inline std::string Todas(const Desk& desk) {
  std::string s;
  for (const auto& m : desk.Messages()) s += "  «" + m + "»\n";
  return s;
}
// The rows behind a form's grid, or null when it has none.
inline db::DataSet* Dados(ui::Form& f, const char* grade) {
  auto* g = f.Find<ui::GridView>(grade);
  return g && g->DataSource() ? g->DataSource()->GetDataSet() : nullptr;
}
// The supplier's open advances the load offers are not taken.
inline void RecusaAdiantamentos(Desk& desk) {
  desk.Answers([](const std::string& texto) {
    return texto.rfind("Foram localizados adiantamentos", 0) == 0 || texto.rfind("Foi localizado um título", 0) == 0
               ? "Não"
               : "";
  });
}
// Each error box's text added to `erros`, and the box closed.
inline void AnotaErros(Desk& desk, std::string& erros) {
  desk.On("F_Erro", NaTela([&erros](ui::Form& e) {
    auto* texto = e.Find<ui::Memo>("Memo1");
    erros += "  erro «" + (texto ? texto->Text() : std::string("?")) + "»\n";
    WaitFor([&] { return e.isActiveWindow(); });
    host_test::Settle();
    Clica(e, "SpeedButton1");
  }));
}

// A purchase walk's desk: a copy of the demo for the test alone, on the back-end the run chose
// (admin_ is the test's own connection to it, as the demo user), the host's options on it and on the
// plug-ins; everything is taken away afterwards.
class Balcao : public ::testing::Test {
protected:
  Balcao(std::string pasta, std::string senha, std::string senhaPapel)
      : pasta_(std::move(pasta)), senha_(std::move(senha)), senhaPapel_(std::move(senhaPapel)) {}
  void SetUp() override {
    if (!VirtualDisplay::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
    dir_ = std::filesystem::temp_directory_path() / (pasta_ + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    database::DemoCredentials credenciais;
    credenciais.password = senha_;
    credenciais.rolePassword = senhaPapel_;
    admin_ = AbreDemoDoTeste(dir_, credenciais, options_);
    setenv("TALVO_ROLE_PASSWORD", senhaPapel_.c_str(), 1);
    // The demo site's password of the document service, as its talvo.ini holds it.
    setenv("TALVO_XML_SENHA", "demo", 1);
    options_.pluginDir = TALVO_BIN_DIR;
  }
  void TearDown() override {
    unsetenv("TALVO_XML_SENHA");
    host_.reset();
    admin_.reset();
    std::filesystem::remove_all(dir_);
  }
  // The test's connection to its copy of the demo.
  db::Connection* Base() { return admin_.get(); }
  // `servico` as company 1's document service, holding the NF-e of `chave` read from `arquivo`; the
  // folders the dialogs remember go to the walk's own settings.
  void ServicoComNFe(edoc::test::FakeManagerService& servico, const std::string& chave,
                     const std::filesystem::path& arquivo) {
    servico.setCredentials("edoc", "demo");
    servico.adicionaDocumentoNFe(chave, LeArquivo(arquivo));
    Base()->ExecuteWith("UPDATE TALVO_NFE.PARAMETROS SET XML_PORTA = :p WHERE CODIGO_EMPRESA = 1",
                        {{"p", servico.port()}});
    setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
  }
  // "Módulos" → "Notas Entrada" in a host started for the walk: the invoices of `chaves` opened one
  // after the other with "&Altera" (the desk's steps take each form), then the list left.
  void AbreNotas(Desk& balcao, std::vector<int> chaves) {
    bool lista = false;
    balcao.On("F_Nota_Entrada_Novo", NaTela([&lista, chaves](ui::Form& l) {
      lista = true;
      WaitFor([&] { return l.isActiveWindow(); });
      auto* v = l.Find<ui::GridView>("view_NotasEntrada");
      db::DataSet* q = v && v->DataSource() ? v->DataSource()->GetDataSet() : nullptr;
      ASSERT_NE(q, nullptr);
      for (int chave : chaves) {
        ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(chave))) << chave;
        Clica(l, "B_Altera");
        host_test::Settle();
      }
      Clica(l, "B_Sair");
    }));
    host_ = host::StartGraphical(options_, senha_);
    ASSERT_NE(host_, nullptr);
    ASSERT_TRUE(host_test::ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Notas Entrada"));
    WaitFor([&] { return lista && !QApplication::activeModalWidget(); }, 60000);
    host_.reset();
  }

  // "Módulos" → "Notas Entrada" → the "Importa XML" tab → "Dados XML" → "NFe" and the access key →
  // "Importa" in a host started for the walk; the import screen is the caller's desk step, which sets
  // `importou` once it has closed; then the dialog and the list are left.
  void ImportaNFe(Desk& balcao, const std::string& chave, const bool& importou) {
    ImportaDocumento(balcao, 0, chave, importou);
  }

  // As ImportaNFe, with "CTe" and the file `arquivo` (a CT-e is read from a file, not asked of the service).
  void ImportaCTe(Desk& balcao, const std::filesystem::path& arquivo, const bool& importou) {
    ImportaDocumento(balcao, 1, arquivo.string(), importou);
  }

  // "Dados XML" with the kind `tipo` (0 "NFe", 1 "CTe") and `texto` in the key edit, then "Importa".
  void ImportaDocumento(Desk& balcao, int tipo, const std::string& texto, const bool& importou) {
    bool dialogo = false;
    balcao.On("F_Dados_XML_Novo", NaTela([&](ui::Form& d) {
      dialogo = true;
      WaitFor([&] { return d.isActiveWindow(); });
      auto* especie = d.Find<ui::RadioGroup>("RGPTIPO");
      ASSERT_NE(especie, nullptr);
      especie->SetItemIndex(tipo);
      host_test::Settle();
      Digita(d, "edt_ChaveAcesso", texto);
      Clica(d, "B_Importa");
      WaitFor([&] { return importou && QApplication::activeModalWidget() == &d; }, 120000);
      Ativa(&d);
      host_test::Settle();
      Clica(d, "B_Sair");
    }));
    ASSERT_TRUE(AbreDadosXml(balcao, dialogo));
  }

  // "Módulos" → "Notas Entrada" → the "Importa XML" tab → "Dados XML" in a host started for the walk:
  // the dialog is the caller's desk step, which sets `dialogo` once it ran; back on the list, the list
  // is left. False when the host did not start or its menu has no "Notas Entrada".
  bool AbreDadosXml(Desk& balcao, const bool& dialogo) {
    bool abriu = false;
    balcao.On("F_Nota_Entrada_Novo", NaTela([&](ui::Form& l) {
      abriu = true;
      WaitFor([&] { return l.isActiveWindow(); });
      static_cast<QTabWidget*>(l.Find<ui::PageControl>("pgPrincipal"))->setCurrentWidget(l.Find<ui::TabSheet>("tsImportaXML"));
      host_test::Settle();
      Clica(l, "b_DadosXML");
      WaitFor([&] { return dialogo && QApplication::activeModalWidget() == &l; }, 240000);
      Ativa(&l);
      Clica(l, "B_Sair");
    }));
    host_ = host::StartGraphical(options_, senha_);
    if (!host_ || !host_test::ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Notas Entrada"))
      return false;
    WaitFor([&] { return abriu && !QApplication::activeModalWidget(); }, 300000);
    return true;
  }

  const std::string pasta_, senha_, senhaPapel_;
  std::filesystem::path dir_;
  std::unique_ptr<db::Connection> admin_;
  host::Options options_;
  std::unique_ptr<host::GraphicalHost> host_;
};

}  // namespace host_test::nota_entrada
