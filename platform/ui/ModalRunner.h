#pragma once
// Modal forms are run by one runner. Production runs an event loop until the
// form's modal result is set and the form agrees to close; tests install
// ScriptedDialogs, which plays the user through a handler per form class.
#include <memory>

namespace ui {

class Form;

class ModalRunner {
public:
  virtual ~ModalRunner() = default;
  // Shows the form modally and returns its modal result.
  virtual int Run(Form& form) = 0;
};

ModalRunner& Modal();
std::shared_ptr<ModalRunner> SetModalRunner(std::shared_ptr<ModalRunner> r);

class ScopedModalRunner {
public:
  explicit ScopedModalRunner(std::shared_ptr<ModalRunner> r)
      : previous_(SetModalRunner(std::move(r))) {}
  ~ScopedModalRunner() { SetModalRunner(previous_); }
  ScopedModalRunner(const ScopedModalRunner&) = delete;
  ScopedModalRunner& operator=(const ScopedModalRunner&) = delete;

private:
  std::shared_ptr<ModalRunner> previous_;
};

}  // namespace ui
