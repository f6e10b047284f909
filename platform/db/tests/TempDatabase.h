#pragma once
// What the layer's tests share: a database file name in the temporary
// folder, removed with everything the layer keeps beside it (write-ahead
// log, shared memory, sequence store), and the code of an Oracle error.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/db/DbError.h"

namespace db::testing {

struct TempFile {
  std::filesystem::path path;
  TempFile() {
    path = std::filesystem::temp_directory_path() /
           ("talvo-conn-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".db");
    Remove();
  }
  ~TempFile() { Remove(); }
  void Remove() {
    for (const char* suffix : {"", "-wal", "-shm", "-journal", "-seq", "-seq-wal", "-seq-shm", "-seq-journal"})
      std::filesystem::remove(path.string() + suffix);
  }
  std::string str() const { return path.string(); }
};

// The Oracle code f fails with, 0 when it does not fail.
inline int ErrorCode(const std::function<void()>& f) {
  try {
    f();
  } catch (const DbError& e) {
    return e.Code();
  }
  return 0;
}

}  // namespace db::testing
