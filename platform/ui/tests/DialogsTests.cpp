// The common dialog components answered through the replaceable hook.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/ui/Dialogs.h"
#include "platform/ui/Language.h"
#include "platform/ui/Screenshot.h"

namespace ui {
namespace {

// Answers Qt's chooser named `nome` once it is shown: `olha` reads it, then the path is typed in its
// name box, as a clerk types it, and the chooser confirmed. selectFile() would leave the box as it was
// while the box has the focus (which depends on the windows earlier tests left), and a chooser that
// was never confirmed would wait for ever: one that is not shown, or not closed, within five seconds
// is cancelled and the test fails.
class Responde {
public:
  Responde(const char* nome, QString caminho, std::function<void(QFileDialog&)> olha)
      : nome_(nome), caminho_(std::move(caminho)), olha_(std::move(olha)) {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this] { Passo(); });
    relogio_.start();
    poll_.start();
  }

private:
  QFileDialog* Dialogo() const {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == nome_ && w->isVisible())
        if (auto* d = qobject_cast<QFileDialog*>(w)) return d;
    return nullptr;
  }
  void Passo() {
    QFileDialog* d = Dialogo();
    if (d && !respondido_) {
      respondido_ = true;
      olha_(*d);
      auto* nomeArquivo = d->findChild<QLineEdit*>("fileNameEdit");
      EXPECT_NE(nomeArquivo, nullptr) << "Qt's chooser has no name box";
      if (nomeArquivo) nomeArquivo->setText(caminho_);
      QMetaObject::invokeMethod(d, "accept");
      return;
    }
    if (!d && respondido_) {
      poll_.stop();
      return;
    }
    if (relogio_.elapsed() > 5000) {
      poll_.stop();
      ADD_FAILURE() << (respondido_ ? "the chooser did not take " + caminho_.toStdString() : std::string("the chooser was not shown"));
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<QFileDialog*>(w)) f->reject();
    }
  }

  QString nome_, caminho_;
  std::function<void(QFileDialog&)> olha_;
  QTimer poll_;
  QElapsedTimer relogio_;
  bool respondido_ = false;
};

TEST(Dialogs, TheHookAnswersEveryDialogAndAnEmptyOneIsRestored) {
  Component dono;
  auto* salvar = new SaveDialog(&dono, "SaveDialog1");
  auto* impressora = new PrintDialog(&dono, "PrintDialog1");
  std::vector<std::string> vistos;
  auto anterior = DefineExecucaoDialogo([&](CommonDialog& d) {
    vistos.push_back(d.Name());
    if (auto* s = dynamic_cast<SaveDialog*>(&d)) s->FileName = "/tmp/relatorio";
    if (auto* p = dynamic_cast<PrintDialog*>(&d)) p->Copies = 3;
    return d.Name() == "SaveDialog1";
  });
  EXPECT_TRUE(salvar->Execute());
  EXPECT_EQ(salvar->FileName, "/tmp/relatorio");
  EXPECT_FALSE(impressora->Execute());
  EXPECT_EQ(impressora->Copies, 3);
  EXPECT_EQ(vistos, (std::vector<std::string>{"SaveDialog1", "PrintDialog1"}));
  EXPECT_FALSE(DefineExecucaoDialogo(anterior) == nullptr);
}

TEST(Dialogs, TheFolderDialogIsAnsweredByTheHookAndACancelKeepsTheStartingFolder) {
  Component dono;
  auto* pasta = new FolderDialog(&dono, "siSelecionaPasta");
  pasta->Directory = "/home/faturamento";
  for (bool confirma : {false, true}) {
    auto anterior = DefineExecucaoDialogo([&](CommonDialog& d) {
      auto* f = dynamic_cast<FolderDialog*>(&d);
      EXPECT_NE(f, nullptr);
      if (f && confirma) f->Directory = "/tmp/notas";
      return confirma;
    });
    EXPECT_EQ(pasta->Execute(), confirma);
    EXPECT_EQ(pasta->Directory, confirma ? "/tmp/notas" : "/home/faturamento");
    DefineExecucaoDialogo(anterior);
  }
}

// The folder chooser as a clerk meets it ("Exporta XML"): Qt's dialog in
// Portuguese once the translations are loaded, opening in the user's home
// folder, and the next time in the folder chosen last.
TEST(Dialogs, TheFolderChooserSpeaksPortugueseAndStartsWhereTheClerkWorks) {
  if (!CarregaTraducoesQt()) GTEST_SKIP() << "Qt's translations are not installed (qt6-translations-l10n)";
  FolderDialog::UltimaPasta().clear();
  Component dono;
  FolderDialog pasta(&dono, "siSelecionaPasta");
  QTemporaryDir escolhida;
  std::string inicial, titulo;
  std::vector<std::string> botoes;
  Responde resposta("TalvoPasta", escolhida.path(), [&](QFileDialog& d) {
    inicial = d.directory().absolutePath().toStdString();
    titulo = d.windowTitle().toStdString();
    for (auto* b : d.findChildren<QAbstractButton*>())
      if (b->isVisible() && !b->text().isEmpty()) botoes.push_back(b->text().toStdString());
    const std::string foto = qEnvironmentVariable("TALVO_UPDATE_SCREENS") == "1"
                                 ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/pasta-em-portugues.png"
                                 : ReviewShotPath("pasta-em-portugues");
    EXPECT_TRUE(GrabToPng(&d, foto));
  });
  ASSERT_TRUE(pasta.Execute());
  EXPECT_EQ(inicial, QDir::homePath().toStdString()) << "not the program's own folder";
  EXPECT_EQ(titulo, "Selecione a pasta");
  EXPECT_NE(std::find(botoes.begin(), botoes.end(), "Cancelar"), botoes.end()) << ::testing::PrintToString(botoes);
  EXPECT_EQ(std::find(botoes.begin(), botoes.end(), "Cancel"), botoes.end());
  EXPECT_EQ(QDir(QString::fromStdString(pasta.Directory)), QDir(escolhida.path()));
  FolderDialog outra(&dono, "outra");
  EXPECT_EQ(outra.PastaInicial(), pasta.Directory) << "the next one starts where the last ended";
  FolderDialog::UltimaPasta().clear();
}

// The file chooser ("Fazer carga do XML manualmente") opens in the user's home folder, not the
// program's, then where the clerk last took a file; a starting folder given wins while it exists.
TEST(Dialogs, TheFileChooserStartsInTheHomeFolderThenWhereTheLastFileWasTaken) {
  OpenDialog::UltimaPasta().clear();
  Component dono;
  OpenDialog abrir(&dono, "OpenDialogXml");
  QTemporaryDir pasta;
  const QString arquivo = pasta.path() + "/nota.xml";
  {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<nfeProc/>");
  }
  std::string inicial;
  Responde resposta("TalvoArquivo", arquivo,
                    [&](QFileDialog& d) { inicial = d.directory().absolutePath().toStdString(); });
  ASSERT_TRUE(abrir.Execute());
  EXPECT_EQ(inicial, QDir::homePath().toStdString()) << "not the program's own folder";
  EXPECT_EQ(QFileInfo(QString::fromStdString(abrir.FileName)), QFileInfo(arquivo));
  OpenDialog outro(&dono, "outro");
  EXPECT_EQ(QDir(QString::fromStdString(outro.PastaInicial())), QDir(pasta.path())) << "where the last file was taken";
  outro.InitialDir = "/tmp";
  EXPECT_EQ(outro.PastaInicial(), "/tmp");
  outro.InitialDir = pasta.path().toStdString() + "/sumiu";
  EXPECT_EQ(QDir(QString::fromStdString(outro.PastaInicial())), QDir(pasta.path()));
  OpenDialog::UltimaPasta().clear();
  EXPECT_EQ(outro.PastaInicial(), QDir::homePath().toStdString());
}

TEST(Dialogs, TheOpenDialogTakesTheChosenFileOnlyWhenConfirmed) {
  Component dono;
  auto* abrir = new OpenDialog(&dono, "OpenDialog1");
  abrir->FileName = "/tmp/anterior.txt";
  for (bool confirma : {false, true}) {
    std::string inicial;
    auto anterior = DefineExecucaoDialogo([&](CommonDialog& d) {
      auto* o = dynamic_cast<OpenDialog*>(&d);
      EXPECT_NE(o, nullptr);
      if (!o) return false;
      inicial = o->InitialDir;
      if (confirma) o->FileName = "/tmp/retorno.txt";
      return confirma;
    });
    abrir->InitialDir = "/srv/armazem";
    EXPECT_EQ(abrir->Execute(), confirma);
    EXPECT_EQ(inicial, "/srv/armazem");
    EXPECT_EQ(abrir->FileName, confirma ? "/tmp/retorno.txt" : "/tmp/anterior.txt");
    DefineExecucaoDialogo(anterior);
  }
}

TEST(Dialogs, TheDefaultExtensionGoesOnlyOnNamesWithoutOne) {
  SaveDialog d(nullptr);
  d.DefaultExt = "xlsx";
  struct Caso {
    std::string nome, esperado;
  };
  for (const Caso& c : std::vector<Caso>{{"/tmp/a", "/tmp/a.xlsx"},
                                         {"/tmp/a.pdf", "/tmp/a.pdf"},
                                         {"/tmp/pasta.v2/a", "/tmp/pasta.v2/a.xlsx"},
                                         {"", ""}})
    EXPECT_EQ(d.WithDefaultExt(c.nome), c.esperado) << c.nome;
  d.DefaultExt.clear();
  EXPECT_EQ(d.WithDefaultExt("/tmp/a"), "/tmp/a");
}

}  // namespace
}  // namespace ui
