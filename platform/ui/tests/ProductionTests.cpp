// The production message service and modal runner, driven from inside their
// own event loops by queued calls (nothing waits for a person).
#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/tests/TestSupport.h"

using namespace ui;

namespace uitest {
namespace {

class Production : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    ui::SetMessageService(nullptr);  // the Qt dialogs
    ui::SetModalRunner(nullptr);     // the event loop
  }
  // Clicks the button with this text on the message box once it is up.
  static void AnswerBox(const QString& buttonText, QString* shownText, QString* shownTitle) {
    QTimer::singleShot(0, [=] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || !box->isVisible()) continue;
        *shownText = box->text();
        *shownTitle = box->windowTitle();
        for (QAbstractButton* b : box->buttons())
          if (b->text() == buttonText) b->click();
      }
    });
  }
};

TEST_F(Production, MessageDlgAndMessageBoxMapTheButtonsClicked) {
  QString text, title;
  AnswerBox("&Não", &text, &title);
  EXPECT_EQ(MessageDlg("Dados alterados. Deseja gravar o registro?", mtConfirmation, mbYesNoCancel),
            mrNo);
  EXPECT_EQ(text, "Dados alterados. Deseja gravar o registro?");
  EXPECT_EQ(title, "Confirmação");
  AnswerBox("&Sim", &text, &title);
  EXPECT_EQ(app->MessageBox("Confirma?", ".:Aviso:.", MB_YESNO | MB_ICONQUESTION), IDYES);
  EXPECT_EQ(title, ".:Aviso:.");
}

TEST_F(Production, TheEventLoopEndsWhenTheResultIsSetAndEscDoesNotClose) {
  auto* f = Form::Create<Form>(app.get(), "F_Dialogo");
  f->SetPosition(Position::ScreenCenter);
  f->SetBorderStyle(BorderStyle::Single);
  f->SetClientSize(200, 100);
  auto* ok = new Button(f, "B_OK");
  ok->ModalResult = mrOk;
  bool visibleInside = false;
  QTimer::singleShot(0, [&] {
    visibleInside = f->isVisible();
    f->SendKey(Qt::Key_Escape);  // no dialog default: still open
    if (f->isVisible()) ok->click();
  });
  EXPECT_EQ(f->ShowModal(), mrOk);
  EXPECT_TRUE(visibleInside);
  EXPECT_FALSE(f->isVisible());
  QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE(std::abs(f->geometry().center().x() - screen.center().x()), 1);
  EXPECT_LE(std::abs(f->geometry().center().y() - screen.center().y()), 1);
  EXPECT_EQ(f->minimumSize(), f->maximumSize());  // single border: fixed size
}

TEST(ShortCuts, TextsBecomeKeys) {
  EXPECT_EQ(TextToShortCut("Esc"), MakeShortCut(Qt::Key_Escape));
  EXPECT_EQ(TextToShortCut("Ctrl+S"), MakeShortCut(Qt::Key_S, Qt::ControlModifier));
  EXPECT_EQ(TextToShortCut("Alt+Enter"), MakeShortCut(Qt::Key_Return, Qt::AltModifier));
  EXPECT_EQ(TextToShortCut("Ctrl+Del"), MakeShortCut(Qt::Key_Delete, Qt::ControlModifier));
  EXPECT_EQ(TextToShortCut("Ins"), MakeShortCut(Qt::Key_Insert));
  EXPECT_EQ(TextToShortCut("Ctrl+F4"), MakeShortCut(Qt::Key_F4, Qt::ControlModifier));
  EXPECT_EQ(TextToShortCut("Enter"), MakeShortCut(Qt::Key_Return));
  EXPECT_EQ(TextToShortCut(""), ShortCut{});
}

using Menus = UiTest;

TEST_F(Menus, MainMenuAndControlMenusRunTheirShortCuts) {
  auto* f = Form::Create<Form>(app.get(), "F_Menu");
  auto* grid = new Edit(f, "Grid");
  auto* other = new Edit(f, "Edit2");
  auto* main = new MainMenu(f, "MainMenu1");
  auto* arquivo = new MenuItem(f, "Arquivo1");
  arquivo->SetCaption("&Arquivo");
  main->Add(arquivo);
  auto* grava = new MenuItem(f, "Grava1", arquivo);
  grava->SetCaption("&Grava");
  grava->SetShortCut("Ctrl+S");
  auto* child = new PopupMenu(f, "Child_PopupMenu");
  auto* adiciona = new MenuItem(f, "Adiciona1");
  adiciona->SetShortCut("Ctrl+Ins");
  child->Add(adiciona);
  grid->SetPopupMenu(child);
  f->SetMenu(main);
  int saves = 0, adds = 0;
  grava->OnClick = [&](Component*) { ++saves; };
  adiciona->OnClick = [&](Component*) { ++adds; };
  f->Show();
  other->SetFocus();
  f->SendKey(Qt::Key_S, Qt::ControlModifier);
  f->SendKey(Qt::Key_Insert, Qt::ControlModifier);  // not in the grid: nothing
  grid->SetFocus();
  f->SendKey(Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(adds, 1);
  auto* bar = f->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->actions().size(), 1);
  EXPECT_EQ(bar->actions()[0]->text(), "&Arquivo");
  EXPECT_GE(grid->Top(), 0);
  f->Close();
}

}  // namespace
}  // namespace uitest
