#pragma once
// Form: a screen (a QDialog) that owns its components by name, with the
// VCL form's caption, border, position, modal result, key preview and
// events. Screens derive from the system's base forms, which derive from
// this. Create forms with Form::Create<TF_X>(owner) so that OnCreate runs
// once the whole screen is built, and free them with Free/Release.
#include <QDialog>
#include <QPointer>
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/Component.h"
#include "platform/ui/Control.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

class QEventLoop;
class QMenuBar;

namespace ui {

class MainMenu;
class PopupMenu;
class MenuItem;

enum class BorderStyle { None, Single, Sizeable, Dialog, ToolWindow, SizeToolWin };
enum class Position { Designed, ScreenCenter, DesktopCenter, MainFormCenter, OwnerFormCenter };
enum class CloseAction { None, Hide, Free, Minimize };
enum BorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };

using CloseEvent = std::function<void(Component* sender, CloseAction& action)>;
using CloseQueryEvent = std::function<void(Component* sender, bool& canClose)>;

class Form : public QDialog, public Component {
public:
  explicit Form(Component* owner, std::string_view name = {});
  ~Form() override;

  // Builds the form, then runs OnCreate. A failure (also in OnCreate) frees
  // the form and reaches the caller.
  template <class F, class... Args>
  static F* Create(Component* owner, Args&&... args) {
    F* f = new F(owner, std::forward<Args>(args)...);
    try {
      f->DoCreate();
    } catch (...) {
      ui::Free(f);
      throw;
    }
    return f;
  }

  QWidget* AsWidget() override { return this; }

  std::string Caption() const;
  void SetCaption(const std::string& c);

  BorderStyle GetBorderStyle() const { return border_; }
  void SetBorderStyle(BorderStyle b);
  unsigned BorderIcons() const { return icons_; }
  void SetBorderIcons(unsigned icons);
  Position GetPosition() const { return position_; }
  void SetPosition(Position p) { position_ = p; }
  void SetClientSize(int w, int h);
  int ClientWidth() const { return width(); }
  int ClientHeight() const { return height(); }
  void SetColor(const QColor& c);
  // Lays out the aligned controls (done on every resize).
  void Realign();
  void SetMaximized(bool on) { maximized_ = on; }

  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool on) { keyPreview_ = on; }

  PopupMenu* GetPopupMenu() const { return popup_; }
  void SetPopupMenu(PopupMenu* m) { popup_ = m; }
  MainMenu* Menu() const { return menu_; }
  void SetMenu(MainMenu* m);

  // Modal showing through the modal runner; returns the modal result.
  int ShowModal();
  bool Modal() const { return modal_; }
  int GetModalResult() const { return modalResult_; }
  // Setting a non-zero result while modal ends the modal loop (the form may
  // still refuse to close in OnCloseQuery / OnClose).
  void SetModalResult(int r);

  void Show();
  void Hide();
  bool Visible() const { return isVisible(); }
  // Modal: result Cancel. Otherwise: OnCloseQuery, OnClose, then the close
  // action (hide by default; Free releases the form).
  void Close();
  // Frees the form once the current event handler has finished.
  void Release();

  // The runner's close step: OnCloseQuery and OnClose; false when the form
  // refused (its modal result is then reset).
  bool CloseModal();

  // The control that has (or last had) the input focus in this form.
  Control* ActiveControl() const { return active_; }
  // Null takes the focus away from the active control (which then exits).
  void SetActiveControl(Control* c);
  // The dialog-control navigation: the next control in tab order (wraps).
  void SelectNext(bool forward = true);

  // Sends a key to the form as if typed on the active control (tests,
  // and code that posts keys). Runs shortcuts, key preview and the control.
  void SendKey(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {});

  NotifyEvent OnCreate;
  NotifyEvent OnShow;
  NotifyEvent OnActivate;
  NotifyEvent OnDeactivate;
  NotifyEvent OnHide;
  CloseQueryEvent OnCloseQuery;
  CloseEvent OnClose;
  NotifyEvent OnDestroy;
  KeyPressEvent OnKeyPress;
  KeyEvent OnKeyDown;

  // Runs OnCreate (Create<> does it).
  void DoCreate();
  // Runs OnShow (the runners and Show do it before the window appears; a
  // failure leaves the form hidden and reaches the caller).
  void DoShowing();

  // --- used by the layer ---
  void ControlFocused(Control* c);  // focus moved inside the form
  bool HandleKey(QKeyEvent* e, QWidget* target);
  void SetModalLoop(QEventLoop* loop) { loop_ = loop; }
  void PrepareShow();   // border, size, position and tab order before showing
  // Tab goes through the controls as they are laid out: rows from the top, each
  // from the left, into panels and pages where they stand (done by PrepareShow).
  void ArrangeTabOrder();
  // Each data-aware control's field is named, in its messages, by the label the
  // form shows beside it (to its left on its row, else just above it), unless
  // the field has a caption of its own (done by PrepareShow).
  void NameFieldsByTheirLabels();
  void DoActivate();    // fires OnActivate once per activation
  // Before the window appears: modal when a modal window is up, and above the
  // window that opened it (the modal one, the owner form, the active window).
  void FollowOpener();

protected:
  void BeforeDestruction() override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void done(int r) override;
  void reject() override;
  void accept() override;

private:
  bool TryMenuShortcut(QKeyEvent* e, QWidget* target);
  bool TryAccelerator(QKeyEvent* e);
  void ApplyWindowFlags();
  QRect ClientRect() const;

  BorderStyle border_ = BorderStyle::Sizeable;
  unsigned icons_ = biSystemMenu | biMinimize | biMaximize;
  Position position_ = Position::Designed;
  bool keyPreview_ = false;
  bool maximized_ = false;
  bool modal_ = false;
  bool active_state_ = false;
  bool created_ = false;
  bool releasePending_ = false;
  int modalResult_ = mrNone;
  PopupMenu* popup_ = nullptr;
  MainMenu* menu_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  Control* active_ = nullptr;
  // While a control's exit step runs: the control left, and where the step sent the focus.
  Control* leaving_ = nullptr;
  Control* sentTo_ = nullptr;
  QEventLoop* loop_ = nullptr;
  bool keyRecursion_ = false;

public:
  void ControlDestroyed(Control* c);
};

// The form a widget sits on, or null.
Form* FormOf(QWidget* w);

}  // namespace ui
