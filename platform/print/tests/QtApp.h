#pragma once
// One widget application for the whole test binary (fonts, PDF, windows).
#include <QApplication>

namespace print_tests {

inline void GaranteApp() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char nome[] = "talvo_print_tests";
  static char* argv[] = {nome, nullptr};
  new QApplication(argc, argv);  // lives until the process ends
}

}  // namespace print_tests
