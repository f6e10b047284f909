// One QApplication for the whole binary (offscreen under CTest).
#include "platform/ui/testing/QtTestEnvironment.h"
