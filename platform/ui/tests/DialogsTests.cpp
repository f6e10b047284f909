// The common dialog components answered through the replaceable hook.
#include <gtest/gtest.h>

#include <algorithm>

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
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!d || !d->isVisible()) return;
    poll.stop();
    EXPECT_EQ(d->objectName(), "TalvoPasta");
    inicial = d->directory().absolutePath().toStdString();
    titulo = d->windowTitle().toStdString();
    for (auto* b : d->findChildren<QAbstractButton*>())
      if (b->isVisible() && !b->text().isEmpty()) botoes.push_back(b->text().toStdString());
    const std::string foto = qEnvironmentVariable("TALVO_UPDATE_SCREENS") == "1"
                                 ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/pasta-em-portugues.png"
                                 : ReviewShotPath("pasta-em-portugues");
    EXPECT_TRUE(GrabToPng(d, foto));
    // The clerk types the folder's path in the name box (the chooser reads folders in the
    // background and may not list it yet).
    d->selectFile(escolhida.path());
    if (auto* nome = d->findChild<QLineEdit*>("fileNameEdit")) nome->setText(escolhida.path());
    QMetaObject::invokeMethod(d, "accept");
  });
  poll.start();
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
  QTimer poll;
  poll.setInterval(10);
  QElapsedTimer relogio;
  relogio.start();
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QFileDialog* d = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "TalvoArquivo" && w->isVisible()) d = qobject_cast<QFileDialog*>(w);
    if (!d) {
      // The chooser never came up: the test fails instead of waiting for ever.
      if (relogio.elapsed() > 5000) {
        poll.stop();
        ADD_FAILURE() << "the file chooser was not shown";
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* f = qobject_cast<QFileDialog*>(w)) f->reject();
      }
      return;
    }
    if (inicial.empty()) inicial = d->directory().absolutePath().toStdString();
    // The clerk types the file's path in the name box: the chooser reads its folder in the
    // background, and after another chooser of the same process it may not list the file yet.
    if (auto* nome = d->findChild<QLineEdit*>("fileNameEdit")) nome->setText(arquivo);
    const QStringList escolhidos = d->selectedFiles();
    if (escolhidos.size() == 1 && QFileInfo(escolhidos.front()) == QFileInfo(arquivo)) {
      poll.stop();
      QMetaObject::invokeMethod(d, "accept");
    } else if (relogio.elapsed() > 5000) {
      poll.stop();
      ADD_FAILURE() << "the file chooser never had " << arquivo.toStdString() << " selected";
      d->reject();
    }
  });
  poll.start();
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
