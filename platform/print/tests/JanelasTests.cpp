// The preview window and the set-up dialog, driven headless.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/print/DialogoSetup.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/print/JanelaPaginas.h"
#include "platform/print/JanelaPreview.h"
#include "platform/print/tests/Exemplo.h"
#include "platform/print/tests/QtApp.h"

namespace print {
namespace {

class Janelas : public ::testing::Test {
protected:
  void SetUp() override { print_tests::GaranteApp(); }

  static Trabalho Exemplo(bool botao) {
    Captura cap;
    ImpressoraMatricial rd;
    print_tests::PreparaExemplo(rd);
    rd.OpcoesPreview.Preview = true;
    rd.OpcoesPreview.BotaoImprimir = botao ? EstadoBotao::Ativo : EstadoBotao::Inativo;
    rd.Abrir();
    print_tests::ImprimeExemplo(rd);
    rd.Fechar();
    return cap.Trabalhos().at(0);
  }
};

TEST_F(Janelas, PreviewPagesThroughTheJobAndPrintsOnRequest) {
  const Trabalho t = Exemplo(true);
  int impressoes = 0;
  JanelaPreview janela(t, [&] { ++impressoes; });
  EXPECT_EQ(janela.windowTitle().toStdString(), "Nota fiscal");
  EXPECT_EQ(janela.RotuloPagina()->text().toStdString(), "Página 1 de 2");
  janela.MostraPagina(5);
  EXPECT_EQ(janela.PaginaMostrada(), 1);
  EXPECT_EQ(janela.RotuloPagina()->text().toStdString(), "Página 2 de 2");
  janela.MostraPagina(-1);
  EXPECT_EQ(janela.PaginaMostrada(), 0);
  EXPECT_FALSE(janela.BotaoImprimir()->isHidden());
  janela.BotaoImprimir()->click();
  EXPECT_EQ(impressoes, 1);

  janela.Zoom(0.5);
  janela.show();
  if (const char* saida = std::getenv("TALVO_REVIEW_DIR"))
    janela.grab().save(QString::fromUtf8(saida) + QStringLiteral("/preview_matricial.png"));
}

TEST_F(Janelas, InactivePrintButtonIsNotOffered) {
  const Trabalho t = Exemplo(false);
  int impressoes = 0;
  JanelaPreview janela(t, [&] { ++impressoes; });
  EXPECT_TRUE(janela.BotaoImprimir()->isHidden());
  EXPECT_FALSE(janela.BotaoImprimir()->isEnabled());
  janela.BotaoImprimir()->click();
  EXPECT_EQ(impressoes, 0);
}

TEST_F(Janelas, PreviewPrintButtonSendsTheJobToTheConfiguredOutput) {
  QTemporaryDir dir;
  ImpressoraMatricial rd;
  print_tests::PreparaExemplo(rd);
  rd.ArquivoPdf = dir.filePath(QStringLiteral("preview.pdf")).toStdString();
  rd.OpcoesPreview.Preview = true;
  // Stand in for the user: press print in the window that Fechar opens, then close it.
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* j = dynamic_cast<JanelaPreview*>(w); j && j->isVisible()) {
        j->BotaoImprimir()->click();
        j->accept();
      }
  });
  // Never hang the run if the window was not found.
  QTimer::singleShot(10000, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* j = dynamic_cast<JanelaPreview*>(w)) j->reject();
  });
  rd.Abrir();
  print_tests::ImprimeExemplo(rd);
  rd.Fechar();
  EXPECT_TRUE(QFile::exists(QString::fromStdString(rd.ArquivoPdf)));
}

TEST_F(Janelas, SetupWritesTheChoicesBackOnlyWhenConfirmed) {
  ImpressoraMatricial rd;
  rd.UsaGerenciadorImpr = true;
  {
    DialogoSetup dlg(rd);
    dlg.Preview()->setChecked(true);
    dlg.Copias()->setValue(2);
    dlg.Destino()->setCurrentIndex(dlg.Destino()->findText(QStringLiteral("Arquivo PDF")));
    EXPECT_TRUE(dlg.ArquivoPdf()->isEnabled());
    dlg.ArquivoPdf()->setText(QStringLiteral("/tmp/x.pdf"));
    QTimer::singleShot(0, &dlg, &QDialog::reject);
    EXPECT_FALSE(dlg.Executa());
    EXPECT_FALSE(rd.OpcoesPreview.Preview);
    EXPECT_EQ(rd.Copias, 1);
    QTimer::singleShot(0, &dlg, &QDialog::accept);
    EXPECT_TRUE(dlg.Executa());
  }
  EXPECT_TRUE(rd.OpcoesPreview.Preview);
  EXPECT_EQ(rd.Copias, 2);
  EXPECT_EQ(rd.ArquivoPdf, "/tmp/x.pdf");

  DialogoSetup dlg(rd);
  EXPECT_EQ(dlg.Destino()->currentText().toStdString(), "Arquivo PDF");
  dlg.Destino()->setCurrentIndex(dlg.Destino()->findText(QStringLiteral("Porta LPT1 (comandos da impressora)")));
  dlg.Aplica();
  EXPECT_FALSE(rd.UsaGerenciadorImpr);
  EXPECT_TRUE(rd.ArquivoPdf.empty());
}

// Without a screen the page window is not shown (nothing waits for a clerk who
// is not there): the title goes to the function the host set, nothing is painted
// or printed, and once the function is taken back the window is made again.
TEST_F(Janelas, WithoutAScreenThePageWindowIsToldNotShown) {
  std::vector<std::string> ditas;
  int pinturas = 0, impressoes = 0;
  const SemTelaFn anterior = DefineSemTela([&](const std::string& titulo) { ditas.push_back(titulo); });
  MostraPaginas("DANFE da NF-e 7003", [&](QPagedPaintDevice&) { ++pinturas; }, [&] { ++impressoes; });
  DefineSemTela(anterior);
  EXPECT_EQ(ditas, std::vector<std::string>{"DANFE da NF-e 7003"});
  EXPECT_EQ(pinturas, 0);
  EXPECT_EQ(impressoes, 0);
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* j = qobject_cast<QDialog*>(w); j && j->objectName() == "JanelaPaginas") j->accept();
  });
  MostraPaginas("DANFE da NF-e 7003", [&](QPagedPaintDevice&) { ++pinturas; }, {});
  EXPECT_GT(pinturas, 0) << "with a screen the window is made";
}

}  // namespace
}  // namespace print
