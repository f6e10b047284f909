// Export table of billingpatch: its own form and print exports. DBSync, LibExit
// and the main block come from FrameExports.cpp.
#include "frame/Exports.h"
