#pragma once
// What the tests of one build share between their processes (ctest runs each test in a
// process of its own): files made once per build of the database library, in a folder
// beside it, under file locks.
#include <string>

namespace database::testcache {

// Names the database library as built (its path and the linker's build ID): what was made from
// another build of it is never taken. A hex text, safe in a file name.
std::string BuildKey();

// The firm's day on this machine's clock (local time, YYYYMMDD): what is made of the demo's
// "today" is of the day it was made, and a run that crosses midnight must not take it after.
std::string Day();
// The day before Day().
std::string DayBefore();

// The folder of one kind of shared file ("schema", "demo"): TALVO_TEST_CACHE_DIR/<kind>
// when set, else "test-cache/<kind>" in the build folder. Made when missing.
std::string Folder(const std::string& kind);

// 64-bit FNV-1a of a text, as 16 hex digits: names a file after its contents.
std::string Hash(const std::string& text);

// Holds an exclusive lock on a file for as long as it lives.
class FileLock {
public:
  explicit FileLock(const std::string& file);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

private:
  int fd_;
};

}  // namespace database::testcache
