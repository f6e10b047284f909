#pragma once
// The billing clerk's road to the issued-invoice list's "&Nota Fiscal" as the
// graphical host tests drive it through the window system: "Faturamento" with
// every situation ticked, the load list double-clicked, its invoices marked in
// the list with the mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <string>
#include <vector>

#include "host/tests/ClerkDriver.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"

namespace host_test {

// A mouse event where a person points, as the window system hands it over.
inline void Mouse(QWidget* w, QPoint p, QEvent::Type type, Qt::MouseButtons held) {
  QWindow* win = w->window()->windowHandle();
  const QPoint local = w->mapTo(w->window(), p);
  QMouseEvent e(type, QPointF(local), QPointF(win->mapToGlobal(local)), Qt::LeftButton, held, Qt::NoModifier);
  QCoreApplication::sendEvent(win, &e);
  QApplication::processEvents();
}
inline void DoubleClick(QWidget* w, QPoint p) {
  Click(w, p);
  Mouse(w, p, QEvent::MouseButtonDblClick, Qt::LeftButton);
  Mouse(w, p, QEvent::MouseButtonRelease, Qt::NoButton);
}

// The view row of an invoice in the issued-invoice list, -1 when it is not listed.
inline int LinhaDaNota(ui::DBGrid* grid, int chave) {
  grid->Flush();
  for (int r = 0; r < grid->ViewRowCount(); ++r)
    if (grid->RecordOfViewRow(r).Value("SEQUENCIAL_NOTA_SAIDA").AsInteger() == chave) return r;
  return -1;
}

// On the billing screen: every situation ticked, "Localiza", the load list
// double-clicked (its issued-invoice list runs modal inside the click), then
// the screen closed. A load list not listed fails the test with those listed.
inline void AbreRomaneio(QWidget* w, int romaneio) {
  auto* billing = dynamic_cast<ui::Form*>(w);
  ASSERT_NE(billing, nullptr);
  billing->resize(1180, 720);
  WaitFor([&] { return billing->isActiveWindow(); });
  for (const char* caixa : {"cbPendentes", "cbAptosFaturar", "cbFaturados", "cbAutorizados"})
    if (auto* c = billing->Find<ui::CheckBox>(caixa); c && !c->Checked()) Click(c->Widget());
  Click(billing->Find<ui::SpeedButton>("B_Localiza")->Widget());
  auto* grid = billing->Find<ui::GridView>("viewRomaneios");
  int row = -1;
  WaitFor([&] {
    grid->Flush();
    for (int r = 0; r < grid->ViewRowCount(); ++r)
      if (grid->RecordOfViewRow(r).Value("SEQUENCIAL_ROMANEIO").AsInteger() == romaneio) row = r;
    return row >= 0;
  });
  if (row < 0) {
    std::string listed;
    for (int r = 0; r < grid->ViewRowCount(); ++r)
      listed += " " + grid->RecordOfViewRow(r).Value("SEQUENCIAL_ROMANEIO").AsString();
    ADD_FAILURE() << "load list " << romaneio << " is not listed:" << listed;
    billing->Close();
    return;
  }
  // A busy machine may lose the double-click before the list answers it: then it
  // is given again, as a clerk would, up to three times. Only the issued-invoice
  // list itself counts (another window shown meanwhile is not it), and billing
  // closes once the list has been answered and closed: the double-click may come
  // back while the list is still up.
  Shown lista("F_Nota_Faturada");
  for (int vez = 0; vez < 3 && lista.count == 0; ++vez) {
    DoubleClick(grid, grid->CellRect(row, grid->Column(1)).center());
    QElapsedTimer espera;
    espera.start();
    while (lista.count == 0 && espera.elapsed() < 5000) {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(5);
    }
  }
  if (lista.count == 0)
    ADD_FAILURE() << "the issued-invoice list of load list " << romaneio << " did not open on three double-clicks";
  else
    ASSERT_TRUE(WaitFor([&] { return lista.CameAndWent() && OnTop(billing); }));
  billing->Close();
}

// The invoices marked in the issued-invoice list as a clerk marks them: a
// click on the first, Ctrl-clicks on the others.
inline void MarcaNotas(ui::DBGrid* grid, const std::vector<int>& chaves) {
  for (size_t i = 0; i < chaves.size(); ++i) {
    const int r = LinhaDaNota(grid, chaves[i]);
    ASSERT_GE(r, 0) << chaves[i] << " is not listed";
    QWidget* top = grid->Widget()->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, i ? Qt::ControlModifier : Qt::NoModifier,
                      grid->Widget()->mapTo(top, grid->CellRect(r, grid->Column(1)).center()));
    QApplication::processEvents();
  }
  WaitFor([&] { return grid->SelectedCount() == static_cast<int>(chaves.size()); });
}

}  // namespace host_test
