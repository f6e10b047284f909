#include "platform/sys/FreedMemory.h"

#include <malloc.h>

namespace sys {

void KeepFreedMemory() {
  // The trim threshold: how much free memory at the heap's top is kept before it goes
  // back. Set, it also stops the library from moving the threshold on its own.
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
}

}  // namespace sys
