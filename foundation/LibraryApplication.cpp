#include "foundation/LibraryApplication.h"

ui::Application* Application = nullptr;

ui::Application& LibraryApplication() {
  if (!Application) Application = new ui::Application("Application");
  return *Application;
}
