#pragma once
// Event types and the one event dispatcher. Every handler of a screen runs
// through Dispatch (events that come from Qt) or Fire (events raised by
// code): a silent abort ends it quietly, any other exception goes to the
// exception handler of the sender's application object. Nothing escapes
// into Qt.
#include <exception>
#include <functional>
#include <string>

namespace ui {

class Component;

using NotifyEvent = std::function<void(Component* sender)>;
// key: the character; set it to 0 to swallow the key.
using KeyPressEvent = std::function<void(Component* sender, char16_t& key)>;
// key: the Qt key code; set it to 0 to swallow the key.
using KeyEvent = std::function<void(Component* sender, int& key, int shift)>;

// Binds a member handler: OnClick = Handler(this, &TF_X::B_SairClick).
template <class T>
NotifyEvent Handler(T* obj, void (T::*m)(Component*)) {
  return [obj, m](Component* s) { (obj->*m)(s); };
}
template <class T>
KeyPressEvent KeyHandler(T* obj, void (T::*m)(Component*, char16_t&)) {
  return [obj, m](Component* s, char16_t& k) { (obj->*m)(s, k); };
}

// The silent abort. Its message is never shown.
class EAbort : public std::exception {
public:
  const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] void Abort();

// Runs fn as the handler of an event that arrived from Qt (a click, a
// timer, a key): catches everything.
void Dispatch(Component* sender, const std::function<void()>& fn);

// Runs fn as the handler of an event raised by code (Click(), setting a
// value): inside another handler the exception travels on to that handler's
// caller, as a direct call would; at the outermost level it is dispatched.
void Fire(Component* sender, const std::function<void()>& fn);

// True while a handler runs (on this thread's outermost dispatch chain).
bool InHandler();

// Makes the code inside act as if it came from the event loop (used by the
// modal runner when a test handler plays the user inside a dialog).
class OutermostScope {
public:
  OutermostScope();
  ~OutermostScope();
  OutermostScope(const OutermostScope&) = delete;
  OutermostScope& operator=(const OutermostScope&) = delete;

private:
  int saved_;
};

// Routes an exception to the sender's application (or the default handler
// when the sender has none). EAbort is dropped.
void HandleException(Component* sender, std::exception_ptr e);

}  // namespace ui
