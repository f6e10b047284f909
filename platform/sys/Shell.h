#pragma once
// The workstation's shell: open a document or an address with the program
// the desktop associates with it (xdg-open), print a file on a printer (lp).
// The shell in use can be replaced; tests put a recorder in.
#include <memory>
#include <string>
#include <vector>

namespace sys {

class Shell {
public:
  virtual ~Shell() = default;
  // False when the program could not be started.
  virtual bool Open(const std::string& target) = 0;
  // An empty printer is the default printer.
  virtual bool Print(const std::string& file, const std::string& printer) = 0;
};

// The shell in use (xdg-open and lp unless replaced).
Shell& CurrentShell();
// Replaces the shell in use; returns the previous one. Null restores the desktop's.
std::shared_ptr<Shell> SetShell(std::shared_ptr<Shell> shell);

// Records what it was asked and starts nothing.
class ShellRecorder : public Shell {
public:
  struct Call {
    std::string action;  // "open" or "print"
    std::string target;
    std::string printer;
  };
  bool Open(const std::string& target) override {
    calls.push_back({"open", target, {}});
    return result;
  }
  bool Print(const std::string& file, const std::string& printer) override {
    calls.push_back({"print", file, printer});
    return result;
  }
  std::vector<Call> calls;
  bool result = true;
};

// Puts a shell in for a scope and restores the previous one.
class ShellScope {
public:
  explicit ShellScope(std::shared_ptr<Shell> shell) : previous_(SetShell(std::move(shell))) {}
  ~ShellScope() { SetShell(previous_); }
  ShellScope(const ShellScope&) = delete;
  ShellScope& operator=(const ShellScope&) = delete;

private:
  std::shared_ptr<Shell> previous_;
};

}  // namespace sys
