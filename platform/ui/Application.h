#pragma once
// The library's application object. Each plug-in creates and owns one: it
// owns the forms created with it as owner, carries the plug-in's handler of
// unhandled exceptions and its language dispatcher. Nothing of this is a
// process global, so two plug-ins in one host process do not see each
// other's settings.
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Component.h"
#include "platform/ui/Language.h"

namespace ui {

// Called with the sender of the failed handler and the exception.
using ExceptionHandler = std::function<void(Component* sender, const std::exception& e)>;

class Application : public Component {
public:
  explicit Application(std::string_view name = "Application");
  ~Application() override;

  Application* GetApplication() const override { return const_cast<Application*>(this); }

  const std::string& Title() const { return title_; }
  void SetTitle(std::string t) { title_ = std::move(t); }

  // The handler of exceptions that escape event handlers; empty means the
  // default (a message box with the exception's text).
  void SetOnException(ExceptionHandler h) { onException_ = std::move(h); }
  const ExceptionHandler& OnException() const { return onException_; }
  void HandleException(Component* sender, std::exception_ptr e);
  // The default: a message box with the text, caption the title, error icon.
  void ShowException(const std::exception& e);

  LangDispatcher& Language() { return lang_; }

  // Creates a form owned by this application object (Form::Create).
  template <class F, class... Args>
  F* CreateForm(Args&&... args) {
    return F::template Create<F>(this, std::forward<Args>(args)...);
  }

  // Windows-style message box through the message service; returns the
  // IDxxx of the button pressed.
  int MessageBox(const std::string& text, const std::string& caption, unsigned flags = 0);

  // Lets the event loop handle what is waiting (repaints, queued releases).
  static void ProcessMessages();

private:
  void BeforeDestruction() override;

  std::string title_;
  ExceptionHandler onException_;
  LangDispatcher lang_;
};

// Hour-glass cursor for the lifetime of the object; restored also when an
// exception leaves the scope.
class WaitCursor {
public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// The system clipboard's text.
void SetClipboardText(const std::string& text);
std::string ClipboardText();

}  // namespace ui
