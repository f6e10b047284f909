#include "platform/ui/Application.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <stdexcept>

#include "platform/sys/FreedMemory.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace ui {

Application::Application(std::string_view name) : Component(nullptr, name) {
  // The screens' lists are read again and again: their pages stay with the program.
  sys::KeepFreedMemory();
}

Application::~Application() {
  if (!Destroying()) BeforeDestruction();
}

void Application::BeforeDestruction() {
  Component::BeforeDestruction();
  // Forms and the rest go with the application object, each through its
  // own destruction steps.
  DestroyComponents();
}

void Application::HandleException(Component* sender, std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& ex) {
    if (onException_) {
      try {
        onException_(sender, ex);
        return;
      } catch (const EAbort&) {
        return;
      } catch (const std::exception& inner) {
        // The handler itself failed (the error dialog could not reach the
        // database): show that failure plainly rather than lose it.
        ShowException(inner);
        return;
      } catch (...) {
        ShowException(std::runtime_error("Unknown exception"));
        return;
      }
    }
    ShowException(ex);
  } catch (...) {
    std::runtime_error unknown("Unknown exception");
    if (onException_) {
      try {
        onException_(sender, unknown);
        return;
      } catch (...) {
      }
    }
    ShowException(unknown);
  }
}

void Application::ShowException(const std::exception& e) {
  MessageBox(e.what(), title_, MB_OK | MB_ICONERROR);
}

int Application::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  MessageRequest r;
  r.kind = MessageKind::MessageBox;
  r.text = text;
  r.caption = caption;
  r.flags = flags;
  r.buttons = MessageBoxButtons(flags);
  return Messages().Show(r).result;
}

void Application::ProcessMessages() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

WaitCursor::WaitCursor() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    QGuiApplication::restoreOverrideCursor();
}

void SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::string ClipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }

}  // namespace ui
