// Freed memory stays with the process once it is kept: a list read again finds its pages.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/sys/FreedMemory.h"

namespace {

// The heap's size after 100 MB of small blocks were allocated and freed again, in MB.
size_t HeapAfterAListWasFreed() {
  std::vector<void*> blocos(200000);
  for (void*& b : blocos) b = std::malloc(512);
  for (void* b : blocos) std::free(b);
  return mallinfo2().arena / (1024 * 1024);
}

}  // namespace

TEST(FreedMemory, AListsFreedBlocksStayWithTheProcessOnceKept) {
  // In a child: the allocator's setting is the whole process's.
  const pid_t filho = fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    const size_t antes = HeapAfterAListWasFreed();
    sys::KeepFreedMemory();
    const size_t depois = HeapAfterAListWasFreed();
    std::fprintf(stderr, "heap after the freed list: %zu MB by default, %zu MB kept\n", antes, depois);
    _exit(antes < 32 && depois >= 90 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(filho, &status, 0), filho);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the heap went back to the system by default and stayed once kept";
}
