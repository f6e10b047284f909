#include "platform/sys/BrokenPipe.h"

#include <csignal>

namespace sys {

void IgnoreBrokenPipe() {
  struct sigaction atual {};
  if (::sigaction(SIGPIPE, nullptr, &atual) != 0) return;
  if ((atual.sa_flags & SA_SIGINFO) || atual.sa_handler != SIG_DFL) return;  // ignored already, or handled
  struct sigaction ignora {};
  ignora.sa_handler = SIG_IGN;
  sigemptyset(&ignora.sa_mask);
  ::sigaction(SIGPIPE, &ignora, nullptr);
}

}  // namespace sys
