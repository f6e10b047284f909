#pragma once
// The library's application object: owner of the library's singletons and of
// the screens it opens, holder of its exception handler and language. Each
// plug-in has its own (system code is linked into each plug-in separately).
#include "platform/ui/Application.h"

extern ui::Application* Application;

// Creates the application object when there is none (the load step).
ui::Application& LibraryApplication();
