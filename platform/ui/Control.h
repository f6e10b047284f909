#pragma once
// The common part of visual controls: a Qt widget that is also a named
// component of its form, with VCL-like geometry, alignment, colours, hint,
// pop-up menu and enter/exit/key events.
#include <QColor>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Events.h"

namespace ui {

class Form;
class PopupMenu;

enum class Align { None, Top, Bottom, Left, Right, Client };

// The colour of read-only edits (the system's menu colour).
QColor ReadOnlyColor();

class Control : public Component {
public:
  Control(Component* owner, std::string_view name) : Component(owner, name) {}

  virtual QWidget* Widget() = 0;
  const QWidget* Widget() const { return const_cast<Control*>(this)->Widget(); }
  QWidget* AsWidget() override { return Widget(); }

  bool Enabled() const { return Widget()->isEnabled(); }
  virtual void SetEnabled(bool on) { Widget()->setEnabled(on); }
  // Visible means "shown when its parent is": a control of a hidden form is
  // still Visible.
  bool Visible() const { return !Widget()->isHidden(); }
  void SetVisible(bool on);
  std::string Hint() const;
  void SetHint(const std::string& h);

  int Left() const { return Widget()->x(); }
  int Top() const { return Widget()->y(); }
  int Width() const { return Widget()->width(); }
  int Height() const { return Widget()->height(); }
  void SetLeft(int x);
  void SetTop(int y) { SetBounds(Left(), y, Width(), Height()); }
  void SetWidth(int w) { SetBounds(Left(), Top(), w, Height()); }
  void SetHeight(int h) { SetBounds(Left(), Top(), Width(), h); }
  void SetBounds(int x, int y, int w, int h);

  Align GetAlign() const { return align_; }
  void SetAlign(Align a);

  QColor Color() const;
  virtual void SetColor(const QColor& c);
  void SetFontColor(const QColor& c);
  void SetFontBold(bool bold);
  void SetFontSize(int points);

  bool TabStop() const;
  void SetTabStop(bool on);
  void SetCursor(Qt::CursorShape shape) { Widget()->setCursor(shape); }

  PopupMenu* GetPopupMenu() const { return popup_; }
  void SetPopupMenu(PopupMenu* m);

  Form* ParentForm() const;
  bool CanFocus() const;
  bool Focused() const;
  // Makes this the active control of its form.
  void SetFocus();

  NotifyEvent OnEnter;
  NotifyEvent OnExit;
  KeyEvent OnKeyDown;
  KeyPressEvent OnKeyPress;

  // Called by the form when the control becomes or stops being its active
  // control. Data-aware edits write their text into the field on exit.
  virtual void DoEnter();
  virtual void DoExit();

  // Applies Align to the children of this control (containers).
  void Realign();

private:
  Align align_ = Align::None;
  PopupMenu* popup_ = nullptr;
};

// Lays out the aligned controls among the children of a container widget:
// top, bottom, left, right, then client, each group in creation order.
void AlignChildren(QWidget* container, QRect client);
void AlignChildren(QWidget* container);

// The controls placed directly on a container (a form, panel, group box,
// page control, tab sheet), in creation order; Qt's inner widgets of a
// control are not controls and are looked through.
std::vector<Control*> ChildControls(QWidget* container);

// The control a widget belongs to (itself or the nearest control above it).
Control* ControlOf(QWidget* w);
// Tells the control's form that the control is going (it may be active).
void ControlGoing(Control* c, QWidget* w);
// A control was placed on its parent (tool bars lay it out then).
void ControlPlaced(QWidget* w);

template <class W>
class WidgetControl : public W, public Control {
public:
  WidgetControl(Component* owner, std::string_view name, QWidget* parent)
      : W(ResolveParent(owner, parent)), Control(owner, name) {
    this->setObjectName(QString::fromStdString(std::string(name)));
    if (this->parentWidget() && this->parentWidget()->isVisible()) this->show();
    ControlPlaced(this);
  }
  ~WidgetControl() override { ControlGoing(this, this); }
  QWidget* Widget() override { return this; }

protected:
  static QWidget* ResolveParent(Component* owner, QWidget* parent) {
    return parent ? parent : owner ? owner->AsWidget() : nullptr;
  }
  void resizeEvent(QResizeEvent* e) override {
    W::resizeEvent(e);
    AlignChildren(this);
  }
};

}  // namespace ui
