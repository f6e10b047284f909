#include "database/TestCache.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>

namespace database::testcache {

namespace fs = std::filesystem;

namespace {

// The database library itself (this unit is linked into it).
std::string LibraryPath() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&BuildKey), &info) || !info.dli_fname)
    throw std::runtime_error("the test cache cannot find the database library");
  return info.dli_fname;
}

}  // namespace

std::string Hash(const std::string& text) {
  uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ULL;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

std::string BuildKey() {
  const std::string path = LibraryPath();
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) throw std::runtime_error("cannot read " + path);
  return Hash(path + "|" + std::to_string(st.st_size) + "|" + std::to_string(st.st_mtim.tv_sec) + "." +
              std::to_string(st.st_mtim.tv_nsec));
}

namespace {

std::string LocalDay(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y%m%d", &local);
  return text;
}

}  // namespace

std::string Day() { return LocalDay(std::time(nullptr)); }

// Noon of today less a day: a day of 23 or 25 hours still gives yesterday.
std::string DayBefore() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  local.tm_hour = 12;
  local.tm_min = local.tm_sec = 0;
  local.tm_mday -= 1;
  local.tm_isdst = -1;
  return LocalDay(std::mktime(&local));
}

std::string Folder(const std::string& kind) {
  fs::path folder;
  if (const char* dir = std::getenv("TALVO_TEST_CACHE_DIR"); dir && *dir) folder = fs::path(dir) / kind;
  else folder = fs::path(LibraryPath()).parent_path().parent_path() / "test-cache" / kind;
  fs::create_directories(folder);
  return folder.string();
}

FileLock::FileLock(const std::string& file) : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
  if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0) {
    if (fd_ >= 0) ::close(fd_);
    throw std::runtime_error("cannot lock " + file);
  }
}

FileLock::~FileLock() {
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
}

}  // namespace database::testcache
