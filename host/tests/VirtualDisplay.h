#pragma once
// An X display for the graphical host tests: the one the application already has, or an Xvfb
// of the tests' own, started once per process with the application on it.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <string>

namespace host_test {

class VirtualDisplay {
public:
  static VirtualDisplay& Get() {
    static VirtualDisplay d;
    return d;
  }
  bool Usable() const { return usable_; }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }

private:
  VirtualDisplay() {
    if (qApp) {
      usable_ = QGuiApplication::platformName() == "xcb";
      return;
    }
    if (access("/usr/bin/Xvfb", X_OK) != 0) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      // Not on the test's output: a test process that dies would leave the server holding
      // it, and whoever reads that output (ctest) waiting.
      const int nulo = open("/dev/null", O_WRONLY);
      if (nulo >= 0) {
        dup2(nulo, 1);
        dup2(nulo, 2);
      }
      const std::string fd = std::to_string(fds[1]);
      execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
      if (pid_ > 0) waitpid(pid_, nullptr, 0);
      pid_ = -1;
      return;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    static int argc = 1;
    static char name[] = "talvo-host";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives until the process ends
    usable_ = true;
  }
  pid_t pid_ = -1;
  bool usable_ = false;
};

}  // namespace host_test
