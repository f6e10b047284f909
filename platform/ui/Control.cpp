#include "platform/ui/Control.h"

#include <QContextMenuEvent>
#include <algorithm>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

namespace ui {

QColor ReadOnlyColor() { return QColor(0xF0, 0xF0, 0xF0); }

Control* ControlOf(QWidget* w) {
  for (; w; w = w->parentWidget()) {
    if (auto* c = dynamic_cast<Control*>(w)) return c;
    if (w->isWindow()) break;
  }
  return nullptr;
}

void Control::SetVisible(bool on) {
  Widget()->setVisible(on);
  if (QWidget* p = Widget()->parentWidget()) {
    if (auto* tb = dynamic_cast<ToolBar*>(p)) tb->ArrangeButtons();
    else if (align_ != Align::None) AlignChildren(p);
  }
}

std::string Control::Hint() const { return Widget()->toolTip().toStdString(); }
void Control::SetHint(const std::string& h) { Widget()->setToolTip(QString::fromStdString(h)); }

void Control::SetLeft(int x) {
  if (auto* tb = dynamic_cast<ToolBar*>(Widget()->parentWidget())) {
    tb->MoveControl(Widget(), x);
    return;
  }
  SetBounds(x, Top(), Width(), Height());
}

void Control::SetBounds(int x, int y, int w, int h) {
  Widget()->setGeometry(x, y, w, h);
  AlignChildren(Widget());
  if (align_ != Align::None)
    if (QWidget* p = Widget()->parentWidget()) AlignChildren(p);
}

void Control::SetAlign(Align a) {
  align_ = a;
  if (QWidget* p = Widget()->parentWidget()) AlignChildren(p);
}

QColor Control::Color() const { return Widget()->palette().color(Widget()->backgroundRole()); }

void Control::SetColor(const QColor& c) {
  QWidget* w = Widget();
  QPalette p = w->palette();
  p.setColor(w->backgroundRole(), c);
  if (w->backgroundRole() != QPalette::Base) p.setColor(QPalette::Base, c);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

void Control::SetFontColor(const QColor& c) {
  QWidget* w = Widget();
  QPalette p = w->palette();
  // Active and inactive only: a disabled control keeps the style's grey text, so it looks disabled.
  bool same = true;
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
      same = same && p.isBrushSet(g, r) && p.color(g, r) == c;
      p.setColor(g, r, c);
    }
  // The same colour again (a figure refreshed with its sign unchanged) sets nothing.
  if (!same) w->setPalette(p);
}

void Control::SetFontBold(bool bold) {
  QFont f = Widget()->font();
  f.setBold(bold);
  Widget()->setFont(f);
}

void Control::SetFontSize(int points) {
  QFont f = Widget()->font();
  f.setPointSize(points);
  Widget()->setFont(f);
}

bool Control::TabStop() const { return (Widget()->focusPolicy() & Qt::TabFocus) != 0; }

void Control::SetTabStop(bool on) {
  QWidget* w = Widget();
  // A control off the tab order can still be clicked into.
  w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

void Control::SetPopupMenu(PopupMenu* m) {
  popup_ = m;
  QWidget* w = Widget();
  if (!m) {
    w->setContextMenuPolicy(Qt::DefaultContextMenu);
    return;
  }
  w->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::disconnect(w, &QWidget::customContextMenuRequested, nullptr, nullptr);
  QObject::connect(w, &QWidget::customContextMenuRequested, w, [this, w](const QPoint& pos) {
    if (popup_) popup_->Popup(w->mapToGlobal(pos));
  });
}

Form* Control::ParentForm() const { return FormOf(const_cast<QWidget*>(Widget())); }

bool Control::CanFocus() const {
  const QWidget* w = Widget();
  Form* f = ParentForm();
  return w->isEnabled() && w->focusPolicy() != Qt::NoFocus && (!f || w->isVisibleTo(f));
}

bool Control::Focused() const {
  Form* f = ParentForm();
  return f && f->ActiveControl() == this;
}

void Control::SetFocus() {
  if (Form* f = ParentForm()) f->SetActiveControl(this);
  else Widget()->setFocus();
}

void Control::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void Control::DoExit() {
  if (OnExit) OnExit(this);
}

namespace {
void CollectControls(QWidget* w, std::vector<Control*>& out) {
  for (QObject* o : w->children()) {
    if (!o->isWidgetType()) continue;
    auto* cw = static_cast<QWidget*>(o);
    if (cw->isWindow()) continue;
    if (auto* c = dynamic_cast<Control*>(cw)) out.push_back(c);
    else CollectControls(cw, out);
  }
}
}  // namespace

std::vector<Control*> ChildControls(QWidget* container) {
  std::vector<Control*> out;
  if (auto* pc = dynamic_cast<PageControl*>(container)) {
    for (int i = 0; i < pc->PageCount(); ++i) out.push_back(pc->Page(i));
    return out;
  }
  if (container) CollectControls(container, out);
  return out;
}

void ControlPlaced(QWidget* w) {
  if (auto* tb = dynamic_cast<ToolBar*>(w->parentWidget())) tb->ArrangeButtons();
}

void ControlGoing(Control* c, QWidget* w) {
  if (Form* f = FormOf(w)) f->ControlDestroyed(c);
}

void Control::Realign() { AlignChildren(Widget()); }

void AlignChildren(QWidget* container) {
  if (auto* f = dynamic_cast<Form*>(container)) {
    f->Realign();
    return;
  }
  AlignChildren(container, container->contentsRect());
}

void AlignChildren(QWidget* container, QRect r) {
  std::vector<std::pair<Control*, Align>> aligned;
  for (QObject* o : container->children()) {
    if (!o->isWidgetType()) continue;
    auto* c = dynamic_cast<Control*>(static_cast<QWidget*>(o));
    if (!c || c->GetAlign() == Align::None || c->Widget()->isHidden()) continue;
    aligned.emplace_back(c, c->GetAlign());
  }
  for (Align pass : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) {
    for (auto& [c, a] : aligned) {
      if (a != pass) continue;
      QWidget* w = c->Widget();
      QRect g;
      switch (a) {
        case Align::Top:
          g = QRect(r.left(), r.top(), r.width(), w->height());
          r.setTop(r.top() + w->height());
          break;
        case Align::Bottom:
          g = QRect(r.left(), r.bottom() + 1 - w->height(), r.width(), w->height());
          r.setBottom(r.bottom() - w->height());
          break;
        case Align::Left:
          g = QRect(r.left(), r.top(), w->width(), r.height());
          r.setLeft(r.left() + w->width());
          break;
        case Align::Right:
          g = QRect(r.right() + 1 - w->width(), r.top(), w->width(), r.height());
          r.setRight(r.right() - w->width());
          break;
        case Align::Client: g = r; break;
        case Align::None: break;
      }
      if (g.width() < 0) g.setWidth(0);
      if (g.height() < 0) g.setHeight(0);
      if (w->geometry() != g) {
        w->setGeometry(g);
        AlignChildren(w);
      }
    }
  }
}

}  // namespace ui
