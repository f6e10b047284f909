#include "platform/ui/Form.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTabWidget>
#include <QWindow>
#include <stdexcept>

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ModalRunner.h"

namespace ui {

namespace {

// One stateless hook per process: it hands key presses to the form of the
// focused widget (short-cuts, key preview, accelerators) and tells forms
// where the focus went. Each form keeps its own state.
class Hooks : public QObject {
public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    Form* f = FormOf(w);
    if (!f) return false;
    QWidget* fw = f->focusWidget();
    // Key events travel up the parents when ignored; handle them once, at
    // the widget they were meant for.
    if (w != (fw ? fw : f)) return false;
    return f->HandleKey(static_cast<QKeyEvent*>(e), w);
  }
};

void EnsureHooks() {
  static QPointer<Hooks> hooks;
  if (hooks || !qApp) return;
  hooks = new Hooks;
  hooks->setParent(qApp);
  qApp->installEventFilter(hooks);
  QObject::connect(qApp, &QApplication::focusChanged, hooks, [](QWidget*, QWidget* now) {
    if (!now) return;
    if (Form* f = FormOf(now)) f->ControlFocused(ControlOf(now));
  });
}

ShortCut KeyOf(const QKeyEvent* e) {
  int key = e->key();
  if (key == Qt::Key_Enter) key = Qt::Key_Return;
  Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
  return QKeyCombination(mods, Qt::Key(key));
}

QString DefaultText(int key, Qt::KeyboardModifiers mods) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return "\r";
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Tab: return "\t";
    case Qt::Key_Backspace: return "\b";
    default: break;
  }
  if (mods & (Qt::ControlModifier | Qt::AltModifier)) return {};
  if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
    QChar c(key);
    return (mods & Qt::ShiftModifier) ? QString(c.toUpper()) : QString(c.toLower());
  }
  return {};
}

}  // namespace

Form* FormOf(QWidget* w) { return w ? dynamic_cast<Form*>(w->window()) : nullptr; }

Form::Form(Component* owner, std::string_view name) : QDialog(nullptr), Component(owner, {}) {
  SetUniqueName(name);
  setObjectName(QString::fromStdString(Name()));
  EnsureHooks();
  setSizeGripEnabled(false);
  ApplyWindowFlags();
}

Form::~Form() {
  if (!Destroying()) {
    Component::BeforeDestruction();
    DestroyComponents();
  }
}

void Form::BeforeDestruction() {
  if (Destroying()) return;
  // OnDestroy sees the whole form, then the components go while the
  // screen's own members still exist.
  if (OnDestroy) Dispatch(this, [this] { OnDestroy(this); });
  Component::BeforeDestruction();
  active_ = nullptr;
  DestroyComponents();
}

void Form::DoCreate() {
  if (created_) return;
  created_ = true;
  if (OnCreate) OnCreate(this);
}

std::string Form::Caption() const { return windowTitle().toStdString(); }
void Form::SetCaption(const std::string& c) { setWindowTitle(QString::fromStdString(c)); }

void Form::SetBorderStyle(BorderStyle b) {
  border_ = b;
  ApplyWindowFlags();
}

void Form::SetBorderIcons(unsigned icons) {
  icons_ = icons;
  ApplyWindowFlags();
}

void Form::ApplyWindowFlags() {
  Qt::WindowFlags f;
  switch (border_) {
    case BorderStyle::None: f = Qt::Dialog | Qt::FramelessWindowHint; break;
    case BorderStyle::Dialog: f = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint; break;
    case BorderStyle::ToolWindow:
    case BorderStyle::SizeToolWin: f = Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint; break;
    case BorderStyle::Single:
    case BorderStyle::Sizeable:
      f = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
      if (icons_ & biSystemMenu) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      if (icons_ & biMinimize) f |= Qt::WindowMinimizeButtonHint;
      if ((icons_ & biMaximize) && border_ == BorderStyle::Sizeable) f |= Qt::WindowMaximizeButtonHint;
      break;
  }
  bool wasVisible = isVisible();
  setWindowFlags(f);
  if (wasVisible) show();
}

void Form::SetClientSize(int w, int h) {
  const QSize size(w, h + (menuBar_ ? menuBar_->sizeHint().height() : 0));
  // A shown dialog border keeps the form's size fixed; a size set by code moves the fixed size along.
  if (minimumSize() == maximumSize()) setFixedSize(size);
  else resize(size);
  AlignChildren(this, ClientRect());
}

void Form::SetColor(const QColor& c) {
  QPalette p = palette();
  p.setColor(QPalette::Window, c);
  setPalette(p);
  setAutoFillBackground(true);
}

void Form::SetMenu(MainMenu* m) {
  menu_ = m;
  if (!m) {
    delete menuBar_;
    menuBar_ = nullptr;
  } else {
    if (!menuBar_) menuBar_ = new QMenuBar(this);
    m->FillMenuBar(menuBar_);
    menuBar_->show();
  }
  AlignChildren(this, ClientRect());
}

QRect Form::ClientRect() const {
  QRect r = rect();
  if (menuBar_) {
    int h = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, width(), h);
    r.setTop(h);
  }
  return r;
}

void Form::Realign() { AlignChildren(this, ClientRect()); }

void Form::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  AlignChildren(this, ClientRect());
}

namespace {

// The controls a container holds in the order a reader meets them: rows from
// the top (a widget joins a row while its top is above the row's middle), each
// row from the left; a page control's pages in their order.
void CollectTabChain(QWidget* parent, std::vector<QWidget*>& chain) {
  if (auto* tabs = qobject_cast<QTabWidget*>(parent)) {
    for (int i = 0; i < tabs->count(); ++i) CollectTabChain(tabs->widget(i), chain);
    return;
  }
  std::vector<QWidget*> kids;
  for (QObject* o : parent->children())
    if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) kids.push_back(w);
  std::stable_sort(kids.begin(), kids.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
  std::vector<std::vector<QWidget*>> rows;
  int rowBottom = 0;
  for (QWidget* w : kids) {
    if (rows.empty() || w->y() >= rowBottom) {
      rows.emplace_back();
      rowBottom = w->y() + std::max(1, w->height() / 2);
    }
    rows.back().push_back(w);
  }
  for (auto& row : rows) {
    std::stable_sort(row.begin(), row.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    for (QWidget* w : row) {
      Control* c = ControlOf(w);
      if (qobject_cast<QTabWidget*>(w)) CollectTabChain(w, chain);
      else if (c && c->Widget() == w && (w->focusPolicy() & Qt::TabFocus)) chain.push_back(w);
      else if (!c || c->Widget() != w || !(w->focusPolicy() & Qt::TabFocus)) CollectTabChain(w, chain);
    }
  }
}

}  // namespace

namespace {

FieldDataLink* DataLinkOf(Component* c) {
  FieldLink* link = nullptr;
  if (auto* e = dynamic_cast<DBEdit*>(c)) link = e->Field();
  else if (auto* m = dynamic_cast<DBMemo*>(c)) link = m->Field();
  else if (auto* k = dynamic_cast<DBCheckBox*>(c)) link = k->Field();
  else if (auto* r = dynamic_cast<DBRadioGroup*>(c)) link = r->Field();
  else if (auto* b = dynamic_cast<DBComboBox*>(c)) link = b->Field();
  else if (auto* l = dynamic_cast<DBLookupComboBox*>(c)) link = l->Field();
  else if (auto* d = dynamic_cast<DBDateEdit*>(c)) link = d->Field();
  else if (auto* n = dynamic_cast<DBNumberEdit*>(c)) link = n->Field();
  return dynamic_cast<FieldDataLink*>(link);
}

std::string CaptionText(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '&'), s.end());
  while (!s.empty() && (s.back() == ' ' || s.back() == ':')) s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

}  // namespace

void Form::NameFieldsByTheirLabels() {
  std::vector<Label*> labels;
  for (Component* c : Components())
    if (auto* l = dynamic_cast<Label*>(c); l && !dynamic_cast<DBText*>(c) && !CaptionText(l->Caption()).empty())
      labels.push_back(l);
  for (Component* c : Components()) {
    FieldDataLink* link = DataLinkOf(c);
    auto* ctl = dynamic_cast<Control*>(c);
    if (!link || !ctl || !link->Caption().empty()) continue;
    QWidget* w = ctl->Widget();
    const QRect r = w->geometry();
    // The label to its left on the same row, else the one just above it.
    Label* best = nullptr;
    int bestScore = 0;
    for (Label* l : labels) {
      QWidget* lw = l->Widget();
      if (lw->parentWidget() != w->parentWidget()) continue;
      const QRect g = lw->geometry();
      int score = 0;
      if (g.center().y() >= r.top() && g.center().y() <= r.bottom() && g.right() <= r.left() + 4)
        score = 10000 - (r.left() - g.right());
      else if (g.bottom() <= r.top() + 2 && r.top() - g.bottom() <= 24 && g.left() < r.right() && g.right() > r.left())
        score = 5000 - (r.top() - g.bottom());
      if (score > bestScore) {
        bestScore = score;
        best = l;
      }
    }
    if (best) link->SetCaption(CaptionText(best->Caption()));
  }
}

void Form::ArrangeTabOrder() {
  std::vector<QWidget*> chain;
  CollectTabChain(this, chain);
  for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void Form::PrepareShow() {
  AlignChildren(this, ClientRect());
  ArrangeTabOrder();
  NameFieldsByTheirLabels();
  if (border_ == BorderStyle::Single || border_ == BorderStyle::Dialog ||
      border_ == BorderStyle::None || border_ == BorderStyle::ToolWindow)
    setFixedSize(size());
  else {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  QRect area;
  switch (position_) {
    case Position::Designed: break;
    case Position::ScreenCenter:
    case Position::DesktopCenter:
      if (QScreen* s = QGuiApplication::primaryScreen()) area = s->availableGeometry();
      break;
    case Position::MainFormCenter:
    case Position::OwnerFormCenter:
      if (auto* of = dynamic_cast<Form*>(Owner()); of && of->isVisible())
        area = of->frameGeometry();
      else if (QScreen* s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
      break;
  }
  if (area.isValid()) move(area.center() - QPoint(width() / 2, height() / 2));
  if (maximized_) setWindowState(windowState() | Qt::WindowMaximized);
}

void Form::DoShowing() {
  if (OnShow) OnShow(this);
}

int Form::ShowModal() {
  if (modal_ || isVisible()) throw std::logic_error("Cannot make a visible window modal");
  modalResult_ = mrNone;
  modal_ = true;
  struct Reset {
    Form* f;
    ~Reset() {
      f->modal_ = false;
      f->active_state_ = false;
    }
  } reset{this};
  int r = ui::Modal().Run(*this);
  modalResult_ = r;
  return r;
}

void Form::SetModalResult(int r) {
  modalResult_ = r;
  if (modal_ && r != mrNone && loop_) loop_->quit();
}

bool Form::CloseModal() {
  bool can = true;
  CloseAction action = CloseAction::Hide;
  try {
    if (OnCloseQuery) OnCloseQuery(this, can);
    action = can ? CloseAction::Hide : CloseAction::None;
    if (can && OnClose) OnClose(this, action);
  } catch (...) {
    // A save asked on closing that failed: the failure is shown and the form
    // stays open with the clerk's edits.
    HandleException(this, std::current_exception());
    action = CloseAction::None;
  }
  if (action == CloseAction::None) {
    modalResult_ = mrNone;
    return false;
  }
  if (action == CloseAction::Free) Release();
  return true;
}

void Form::FollowOpener() {
  if (isVisible()) return;
  QWidget* top = QApplication::activeModalWidget();
  if (top == this) top = nullptr;
  // Opened while a modal window is up: modal as well, so it takes the input the
  // other one would refuse it, and kept above the window that opened it.
  if (!modal_) setWindowModality(top ? Qt::ApplicationModal : Qt::NonModal);
  QWidget* opener = top;
  if (!opener)
    if (auto* of = dynamic_cast<Form*>(Owner()); of && of->isVisible()) opener = of;
  if (!opener) opener = QApplication::activeWindow() != this ? QApplication::activeWindow() : nullptr;
  if (opener && opener->window() != this && opener->window()->windowHandle()) {
    create();
    if (QWindow* w = windowHandle()) w->setTransientParent(opener->window()->windowHandle());
  }
}

void Form::Show() {
  if (modal_) return;
  if (!isVisible()) {
    PrepareShow();
    DoShowing();
    FollowOpener();
  }
  show();
  if (QGuiApplication::platformName() != "offscreen") raise();
  activateWindow();
}

void Form::Hide() {
  if (modal_) {
    SetModalResult(mrCancel);
    return;
  }
  hide();
}

void Form::Close() {
  if (modal_) {
    SetModalResult(mrCancel);
    return;
  }
  bool can = true;
  if (OnCloseQuery) OnCloseQuery(this, can);
  if (!can) return;
  CloseAction action = CloseAction::Hide;
  if (OnClose) OnClose(this, action);
  switch (action) {
    case CloseAction::None: return;
    case CloseAction::Hide: hide(); return;
    case CloseAction::Minimize: showMinimized(); return;
    case CloseAction::Free:
      hide();
      Release();
      return;
  }
}

void Form::Release() {
  if (releasePending_) return;
  releasePending_ = true;
  QPointer<Form> self(this);
  // Queued on the application object: the form must not be deleted inside
  // a call delivered to itself.
  QMetaObject::invokeMethod(
      qApp, [self] { if (self) ui::Free(self.data()); }, Qt::QueuedConnection);
}

void Form::showEvent(QShowEvent* e) { QDialog::showEvent(e); }

void Form::hideEvent(QHideEvent* e) {
  QDialog::hideEvent(e);
  if (OnHide && !Destroying()) Dispatch(this, [this] { OnHide(this); });
}

void Form::closeEvent(QCloseEvent* e) {
  e->ignore();
  Dispatch(this, [this] { Close(); });
}

void Form::done(int r) { SetModalResult(r == QDialog::Accepted ? mrOk : mrCancel); }
void Form::reject() { Dispatch(this, [this] { Close(); }); }
void Form::accept() { SetModalResult(mrOk); }

void Form::keyPressEvent(QKeyEvent* e) {
  // No dialog defaults: Esc does not close and Enter presses no button;
  // screens decide through their short-cuts and key preview.
  QWidget::keyPressEvent(e);
}

void Form::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() != QEvent::ActivationChange || Destroying()) return;
  if (isActiveWindow()) {
    DoActivate();
  } else if (active_state_) {
    active_state_ = false;
    if (OnDeactivate) Dispatch(this, [this] { OnDeactivate(this); });
  }
}

void Form::DoActivate() {
  if (active_state_) return;
  active_state_ = true;
  if (OnActivate) Dispatch(this, [this] { OnActivate(this); });
}

void Form::ControlFocused(Control* c) {
  // Focus changes while an exit step runs (a message box closing, the step's
  // own SetFocus) are settled once the step is over.
  if (c == active_ || Destroying() || leaving_) return;
  Control* old = active_;
  if (!old) {
    active_ = c;
    if (c) Dispatch(c, [c] { c->DoEnter(); });
    return;
  }
  // The exit step runs with the control arriving as the active one, as the
  // design had it; the entry waits for its outcome.
  active_ = c;
  leaving_ = old;
  sentTo_ = nullptr;
  bool left = false;
  QPointer<Form> self(this);
  Dispatch(old, [old, &left] {
    old->DoExit();
    left = true;
  });
  if (!self) return;
  leaving_ = nullptr;
  if (active_ != c) return;  // the step closed the form or moved on by itself
  Control* sent = sentTo_;
  sentTo_ = nullptr;
  if (Destroying()) return;
  const auto usable = [](Control* x) {
    return x && x->Widget()->isVisible() && x->Widget()->isEnabled();
  };
  // The focus goes where the step sent it (SetFocus from an exit step waits for
  // the step's end: the control the move was heading for is neither left nor
  // entered); a refused exit (the check said why, or aborted silently) keeps
  // the clerk in the field refused.
  Control* target = c;
  if (usable(sent)) target = sent;
  else if (!left && usable(old)) target = old;
  active_ = target;
  if (target && target->Widget() != focusWidget()) {
    leaving_ = target;
    target->Widget()->setFocus(Qt::OtherFocusReason);
    leaving_ = nullptr;
  }
  if (target && target != old && active_ == target) Dispatch(target, [target] { target->DoEnter(); });
}

void Form::ControlDestroyed(Control* c) {
  if (active_ == c) active_ = nullptr;
}

void Form::SetActiveControl(Control* c) {
  if (leaving_) {
    // From an exit step: the focus goes there once the step is over.
    sentTo_ = c;
    return;
  }
  if (c == active_) {
    if (c) c->Widget()->setFocus(Qt::OtherFocusReason);
    return;
  }
  Control* old = active_;
  active_ = c;
  if (old) {
    try {
      Fire(old, [old] { old->DoExit(); });
    } catch (...) {
      active_ = old;  // a refused exit keeps the focus where it was
      throw;
    }
  }
  if (c) {
    c->Widget()->setFocus(Qt::OtherFocusReason);
    Fire(c, [c] { c->DoEnter(); });
  } else if (QWidget* fw = focusWidget()) {
    fw->clearFocus();
  }
}

void Form::SelectNext(bool forward) {
  QWidget* before = focusWidget();
  focusNextPrevChild(forward);
  QWidget* now = focusWidget();
  if (now != before && now) ControlFocused(ControlOf(now));
}

bool Form::TryMenuShortcut(QKeyEvent* e, QWidget* target) {
  ShortCut sc = KeyOf(e);
  for (QWidget* w = target; w && w != this; w = w->parentWidget())
    if (auto* c = dynamic_cast<Control*>(w); c && c->GetPopupMenu() && c->GetPopupMenu()->IsShortCut(sc))
      return true;
  if (popup_ && popup_->IsShortCut(sc)) return true;
  if (menu_ && menu_->IsShortCut(sc)) return true;
  return false;
}

bool Form::TryAccelerator(QKeyEvent* e) {
  if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) return false;
  int key = e->key();
  if (!((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))) return false;
  char16_t ch = QChar(key).toLower().unicode();
  for (Component* comp : Components()) {
    auto* b = dynamic_cast<ButtonBase*>(comp);
    auto* c = dynamic_cast<Control*>(comp);
    if (!b || !c || !c->Widget()->isVisibleTo(this) || !c->Widget()->isEnabled()) continue;
    if (b->Accelerator() == ch) {
      Dispatch(comp, [b] { b->Click(); });
      return true;
    }
  }
  return false;
}

namespace {
// An editor a grid opened in one of its cells (the grid's viewport holds it for that cell).
bool IsCellEditor(QWidget* w) {
  QWidget* viewport = w ? w->parentWidget() : nullptr;
  auto* view = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
  return view && view->viewport() == viewport && view->indexWidget(view->currentIndex()) == w;
}
}  // namespace

bool Form::HandleKey(QKeyEvent* e, QWidget* target) {
  if (keyRecursion_ || Destroying()) return false;
  // Esc in a cell's editor leaves the editor, as in any grid; the form's "Esc" (its "Sair") waits
  // for the next one.
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && IsCellEditor(target)) return false;
  QPointer<Form> self(this);
  if (TryMenuShortcut(e, target)) return true;
  if (!self) return true;
  Control* ctrl = ControlOf(target);
  if (ctrl && ctrl->Widget()->window() != this) ctrl = nullptr;
  int key = e->key();
  int shift = static_cast<int>(e->modifiers());
  if (keyPreview_ && OnKeyDown) {
    Dispatch(this, [&] { OnKeyDown(this, key, shift); });
    if (!self || key == 0) return true;
  }
  if (ctrl && ctrl->OnKeyDown) {
    Dispatch(ctrl, [&] { ctrl->OnKeyDown(ctrl, key, shift); });
    if (!self || key == 0) return true;
  }
  QString text = e->text();
  if (text.size() == 1 && e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab) {
    char16_t c = text.at(0).unicode();
    const char16_t original = c;
    if (keyPreview_ && OnKeyPress) {
      Dispatch(this, [&] { OnKeyPress(this, c); });
      if (!self) return true;
    }
    if (c != 0 && ctrl && ctrl->OnKeyPress) {
      Dispatch(ctrl, [&] { ctrl->OnKeyPress(ctrl, c); });
      if (!self) return true;
    }
    if (c == 0) return true;
    if (c != original) {
      // The handler changed the character: the control gets the new one.
      QKeyEvent replaced(QEvent::KeyPress, key, e->modifiers(), QString(QChar(c)));
      keyRecursion_ = true;
      QCoreApplication::sendEvent(target, &replaced);
      if (self) keyRecursion_ = false;
      return true;
    }
  }
  if (TryAccelerator(e)) return true;
  return false;
}

void Form::SendKey(int key, Qt::KeyboardModifiers mods, const QString& text) {
  QWidget* target = focusWidget() ? focusWidget() : this;
  QString t = text.isEmpty() ? DefaultText(key, mods) : text;
  QKeyEvent press(QEvent::KeyPress, key, mods, t);
  QPointer<QWidget> guard(target);
  QCoreApplication::sendEvent(target, &press);
  if (!guard) return;
  QKeyEvent release(QEvent::KeyRelease, key, mods, t);
  QCoreApplication::sendEvent(target, &release);
}

}  // namespace ui
