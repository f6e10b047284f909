#pragma once
// The clerk's hands on the purchase-invoice screens in talvo-host: a field typed into and left with
// Tab, a control clicked, a screen step for Desk::On, and the messages the desk answered.
#include <QTest>
#include <functional>
#include <string>

#include "host/tests/ClerkDriver.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace host_test::nota_entrada {

inline void Ativa(QWidget* w) {
  w = w->window();
  if (w->isActiveWindow()) return;
  w->activateWindow();
  WaitFor([w] { return w->isActiveWindow(); }, 5000);
}
inline QWidget* W(ui::Form& f, const char* nome) {
  auto* c = f.Find<ui::Control>(nome);
  EXPECT_NE(c, nullptr) << nome;
  return c ? c->Widget() : nullptr;
}
// A field clicked into, its text replaced by what is typed, and left with Tab.
inline void Digita(ui::Form& f, const char* nome, const std::string& texto) {
  QWidget* w = W(f, nome);
  if (!w) return;
  Ativa(w);
  Click(w);
  QTest::keyClick(w->window()->windowHandle(), Qt::Key_End);
  QTest::keyClick(w->window()->windowHandle(), Qt::Key_Home, Qt::ShiftModifier);
  QTest::keyClick(w->window()->windowHandle(), Qt::Key_Delete);
  Type(w, QString::fromStdString(texto));
  Key(&f, Qt::Key_Tab);
  Settle();
}
inline void Clica(ui::Form& f, const char* nome) {
  if (QWidget* w = W(f, nome)) {
    Ativa(w);
    Click(w);
  }
}
inline Desk::Screen NaTela(std::function<void(ui::Form&)> passo) {
  return [passo](QWidget* w) {
    if (auto* f = dynamic_cast<ui::Form*>(w)) passo(*f);
    else ADD_FAILURE() << "not a form: " << w->objectName().toStdString();
  };
}
inline std::string Todas(const Desk& desk) {
  std::string s;
  for (const auto& m : desk.Messages()) s += "  «" + m + "»\n";
  return s;
}

}  // namespace host_test::nota_entrada
