#include "platform/ui/ModalRunner.h"

#include <QEventLoop>
#include <QGuiApplication>

#include "platform/ui/Form.h"

namespace ui {

namespace {

// Runs the event loop until the form has a modal result and agrees to close.
class EventLoopRunner : public ModalRunner {
public:
  int Run(Form& form) override {
    form.setWindowModality(Qt::ApplicationModal);
    form.PrepareShow();
    form.DoShowing();
    form.FollowOpener();
    form.show();
    if (QGuiApplication::platformName() != "offscreen") form.raise();
    form.activateWindow();
    QEventLoop loop;
    form.SetModalLoop(&loop);
    struct Reset {
      Form& f;
      ~Reset() {
        f.SetModalLoop(nullptr);
        f.hide();
        f.setWindowModality(Qt::NonModal);
      }
    } reset{form};
    for (;;) {
      if (form.GetModalResult() == mrNone) loop.exec(QEventLoop::DialogExec);
      if (form.GetModalResult() != mrNone && form.CloseModal()) break;
      if (!form.isVisible() && form.GetModalResult() == mrNone) form.SetModalResult(mrCancel);
    }
    return form.GetModalResult();
  }
};

std::shared_ptr<ModalRunner>& Current() {
  static std::shared_ptr<ModalRunner> current = std::make_shared<EventLoopRunner>();
  return current;
}

}  // namespace

ModalRunner& Modal() { return *Current(); }

std::shared_ptr<ModalRunner> SetModalRunner(std::shared_ptr<ModalRunner> r) {
  auto previous = Current();
  Current() = r ? std::move(r) : std::make_shared<EventLoopRunner>();
  return previous;
}

}  // namespace ui
