#pragma once
// A database file name in the temporary folder, removed with everything the
// layer keeps beside it (write-ahead log, shared memory, sequence store).
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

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

}  // namespace db::testing
