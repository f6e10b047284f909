#pragma once
// Include in one source file of a GoogleTest binary that uses screens: it
// creates the QApplication (offscreen in CTest) and turns the reports of the
// scripted message service and modal runner into test failures.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/ui/Testing.h"

namespace ui::testing {

class QtTestEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    if (!QApplication::instance()) {
      // Run directly (not under CTest), the binary still needs no display.
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
      static int argc = 1;
      static char name[] = "talvo-tests";
      static char* argv[] = {name, nullptr};
      app_ = new QApplication(argc, argv);
    }
    SetFailureReporter([](const std::string& m) { ADD_FAILURE() << m; });
  }
  void TearDown() override { SetFailureReporter(nullptr); }

private:
  QApplication* app_ = nullptr;
};

inline ::testing::Environment* const kQtTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

}  // namespace ui::testing
