#pragma once
// What the host tests of the purchase-invoice screens share: a click on a named control of a form
// (its window brought to the front first), a screen step that receives the form, and the messages
// the clerk saw, for a failure's report.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/tests/ClerkDriver.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"

namespace host_test {

inline void ClicaEm(ui::Form& f, const char* nome) {
  auto* c = f.Find<ui::Control>(nome);
  ASSERT_NE(c, nullptr) << nome;
  QWidget* w = c->Widget();
  if (!w->window()->isActiveWindow()) {
    w->window()->activateWindow();
    WaitFor([w] { return w->window()->isActiveWindow(); }, 5000);
  }
  Click(w);
}

inline Desk::Screen NaTela(std::function<void(ui::Form&)> passo) {
  return [passo](QWidget* w) {
    if (auto* f = dynamic_cast<ui::Form*>(w)) passo(*f);
    else ADD_FAILURE() << "not a form: " << w->objectName().toStdString();
  };
}

inline std::string MensagensVistas(const Desk& desk) {
  std::string s;
  for (const auto& m : desk.Messages()) s += "  «" + m + "»\n";
  return s;
}

}  // namespace host_test
