#include "platform/ui/Events.h"

#include <stdexcept>

#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace ui {

namespace {
thread_local int depth = 0;

struct DepthGuard {
  DepthGuard() { ++depth; }
  ~DepthGuard() { --depth; }
};

// Components without an application object: the text in a message box.
void DefaultHandler(const std::exception& e) {
  MessageRequest r;
  r.kind = MessageKind::MessageBox;
  r.text = e.what();
  r.flags = MB_OK | MB_ICONERROR;
  r.buttons = MessageBoxButtons(r.flags);
  try {
    Messages().Show(r);
  } catch (...) {
  }
}
}  // namespace

void Abort() { throw EAbort(); }

bool InHandler() { return depth > 0; }

OutermostScope::OutermostScope() : saved_(depth) { depth = 0; }
OutermostScope::~OutermostScope() { depth = saved_; }

void HandleException(Component* sender, std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const EAbort&) {
    return;
  } catch (...) {
  }
  Application* app = sender ? sender->GetApplication() : nullptr;
  if (app) {
    app->HandleException(sender, e);
    return;
  }
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    DefaultHandler(ex);
  } catch (...) {
    DefaultHandler(std::runtime_error("Unknown exception"));
  }
}

void Dispatch(Component* sender, const std::function<void()>& fn) {
  if (!fn) return;
  try {
    DepthGuard g;
    fn();
  } catch (...) {
    HandleException(sender, std::current_exception());
  }
}

void Fire(Component* sender, const std::function<void()>& fn) {
  if (!fn) return;
  if (depth > 0) {
    DepthGuard g;
    fn();
    return;
  }
  Dispatch(sender, fn);
}

}  // namespace ui
