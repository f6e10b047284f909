#pragma once
// Drives the graphical host as a clerk does, through the window system: clicks
// and keys go to the window under the pointer (a window a modal one blocks
// drops them) and from there to the widget under the pointer or in focus.
// Modal windows are answered as they come up, one step per window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <source_location>
#include <string>
#include <vector>

#include "platform/ui/Screenshot.h"

namespace host_test {

// The caller's line of source as it stands in the file, trimmed: what a wait waited for.
inline std::string SourceLine(const std::source_location& at) {
  // The compiler names the file as the build saw it: relative to the build folder, which holds bin/.
  std::string file = at.file_name();
  if (!file.empty() && file.front() != '/') file = std::string(TALVO_BIN_DIR) + "/../" + file;
  std::ifstream in(file);
  std::string line;
  for (unsigned n = 0; n < at.line() && std::getline(in, line);) ++n;
  const auto start = line.find_first_not_of(" \t");
  return start == std::string::npos ? std::string() : line.substr(start);
}

// Runs the event loop until the condition holds. The time is generous: it only matters
// when the machine is loaded (a whole parallel run), and a wait that holds returns at once.
// A wait that runs out fails the test at the caller's line, with what it waited for, and
// returns false so the caller can stop there.
inline bool WaitFor(const std::function<bool()>& done, int ms = 20000,
                    const std::source_location at = std::source_location::current()) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) {
      ADD_FAILURE_AT(at.file_name(), static_cast<int>(at.line()))
          << "nothing came within " << ms << " ms of the wait for: " << SourceLine(at);
      return false;
    }
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

// The window the clerk works in: the active one, or the modal window on top. Offscreen, a
// window is not made active again when a modal window above it closes: a wait for it to be
// active would never end, while the modal stack says at once that the clerk is back in it.
inline bool OnTop(const QWidget* w) { return w && (w->isActiveWindow() || QApplication::activeModalWidget() == w); }

// Counts the shows and hides of the window of one name (a form's name) while it lives. A click
// that opens a window is done when that window has come and gone and the clerk is back where the
// click was: the window clicked in is on top before the click is answered, and it may still look
// active while the new window is up (offscreen), so neither alone says the window was answered.
class Shown : public QObject {
public:
  explicit Shown(std::string name) : name_(std::move(name)) { qApp->installEventFilter(this); }
  ~Shown() override { qApp->removeEventFilter(this); }
  int count = 0, hidden = 0;
  bool CameAndWent() const { return count > 0 && hidden >= count; }

protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && o->isWidgetType() &&
        static_cast<QWidget*>(o)->isWindow() && o->objectName().toStdString() == name_)
      ++(e->type() == QEvent::Show ? count : hidden);
    return false;
  }

private:
  std::string name_;
};

// Lets queued work (a grid catching up, a repaint) run.
inline void Settle() {
  for (int i = 0; i < 10; ++i) {
    QApplication::processEvents();
    QThread::msleep(10);
  }
}

inline std::string ShotPath(const std::string& name) {
  return qEnvironmentVariable("TALVO_UPDATE_SCREENS") == "1"
             ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/" + name + ".png"
             : ui::ReviewShotPath(name);
}

// A click where a person points: to the top-level window at that spot.
inline void Click(QWidget* w, QPoint p) {
  QWidget* top = w->window();
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(top, p));
  QApplication::processEvents();
}
inline void Click(QWidget* w) { Click(w, w->rect().center()); }

// Answers the modal windows as they come up, by kind: a screen by its form's name, a message
// box by its text (the answer names the button to click, "" for the first). Every message
// shown is kept, in order. A window seen before is not answered again. A screen still the one
// in front 30 s after its step ended (a save refused, a button that did nothing) fails the
// test and is closed, so the test ends there instead of idling until it is killed.
class Desk : public QObject {
public:
  using Screen = std::function<void(QWidget*)>;
  using Answer = std::function<std::string(const std::string& text)>;
  Desk() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start();
  }
  void On(const std::string& form, Screen s) { screens_[form] = std::move(s); }
  void Answers(Answer a) { answer_ = std::move(a); }
  const std::vector<std::string>& Messages() const { return messages_; }
  const std::vector<std::string>& Screens() const { return opened_; }

protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Hide) {
      for (auto it = seen_.begin(); it != seen_.end(); ++it)
        if (*it == o) {
          seen_.erase(it);
          break;
        }
      std::erase_if(ended_, [o](const auto& r) { return !r.first || r.first == o; });
    }
    return false;
  }

private:
  void Poll() {
    // A window hidden since it was answered (the error dialog is one for the program) is
    // answered again when it comes back.
    for (auto it = seen_.begin(); it != seen_.end();)
      it = (!*it || !(*it)->isVisible()) ? seen_.erase(it) : it + 1;
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) return;
    for (const QPointer<QWidget>& s : seen_)
      if (s == w) {
        Stale(w);
        return;
      }
    seen_.push_back(w);
    // Its hiding ends the answer even when it is shown again before the next poll (a dialog a form
    // keeps and shows twice in one click).
    w->installEventFilter(this);
    QPointer<QWidget> janela(w);
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      messages_.push_back(box->text().toStdString());
      const std::string escolha = answer_ ? answer_(messages_.back()) : std::string();
      QTimer::singleShot(0, this, [janela, escolha] {
        auto* b = qobject_cast<QMessageBox*>(janela.data());
        if (!b) return;
        for (QAbstractButton* botao : b->buttons())
          if (escolha.empty() || botao->text().remove('&') == QString::fromStdString(escolha)) {
            Click(botao);
            return;
          }
        ADD_FAILURE() << "no button " << escolha << " in " << b->text().toStdString();
        b->buttons().front()->click();
      });
      return;
    }
    const std::string nome = w->objectName().toStdString();
    opened_.push_back(nome);
    auto it = screens_.find(nome);
    if (it == screens_.end()) {
      ADD_FAILURE() << "unexpected window " << nome << " " << w->windowTitle().toStdString();
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
      return;
    }
    Screen s = it->second;
    QTimer::singleShot(0, this, [this, s, janela] {
      if (!janela) return;
      s(janela);
      if (janela && janela->isVisible()) ended_.push_back({janela, {}}), ended_.back().second.start();
    });
  }
  // The screen in front, answered and its step over: failed and closed once it has waited too long.
  void Stale(QWidget* w) {
    for (auto it = ended_.begin(); it != ended_.end(); ++it) {
      if (it->first != w) continue;
      if (it->second.elapsed() < kStaleMs) return;
      ended_.erase(it);
      std::string boxes;
      for (const std::string& m : messages_) boxes += "  «" + m + "»\n";
      ADD_FAILURE() << "the screen " << w->objectName().toStdString() << " (" << w->windowTitle().toStdString()
                    << ") stayed open " << kStaleMs / 1000 << " s after its step; messages so far:\n"
                    << boxes;
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
      else w->close();
      return;
    }
  }
  static constexpr qint64 kStaleMs = 30000;
  std::vector<std::pair<QPointer<QWidget>, QElapsedTimer>> ended_;
  std::map<std::string, Screen> screens_;
  Answer answer_;
  std::vector<std::string> messages_, opened_;
  std::vector<QPointer<QWidget>> seen_;
  QTimer timer_;
};

// A key pressed in the window, which hands it to the widget in focus.
inline void Key(QWidget* in, Qt::Key key) {
  QTest::keyClick(in->window()->windowHandle(), key);
  QApplication::processEvents();
}
// Text typed in the window, a key per character.
inline void Type(QWidget* in, const QString& text) {
  QWindow* win = in->window()->windowHandle();
  for (QChar c : text) {
    if (c.unicode() < 128)
      QTest::keyClick(win, static_cast<char>(c.unicode()));
    else
      QTest::sendKeyEvent(QTest::Click, win, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QApplication::processEvents();
  }
}

// A menu entry chosen with the mouse: the menu's title in the bar, then the entry whose
// caption starts with the text. Returns false when either is missing; a window the entry
// opens modal runs its loop inside the click.
inline bool ChooseFromMenu(QMainWindow* window, QMenu* menu, const QString& start) {
  QAction* entry = nullptr;
  for (QAction* a : menu->actions())
    if (!a->text().isEmpty() && a->text().startsWith(start)) entry = a;
  QMenuBar* bar = window->menuBar();
  if (!entry || !bar) return false;
  Click(bar, bar->actionGeometry(menu->menuAction()).center());
  if (!WaitFor([&] { return menu->isVisible(); })) return false;
  if (!QTest::qWaitForWindowExposed(menu->windowHandle())) return false;
  QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
  return true;
}

}  // namespace host_test
