#include "database/demo/DemoTemplate.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "database/Schema.h"

namespace database {

namespace fs = std::filesystem;

namespace {

// The files of one embedded database: the file itself and its sequence store.
constexpr const char* kParts[] = {"", "-seq"};

uint64_t Fnv1a(const std::string& text, uint64_t h = 1469598103934665603ULL) {
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

// The library that holds the schema and the demo's rows: a template made by another
// build of it is never taken.
std::string LibraryIdentity(std::string& folder) {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&BuildDemoDatabase), &info) || !info.dli_fname)
    throw std::runtime_error("the demo template cannot find the database library");
  struct stat st{};
  if (::stat(info.dli_fname, &st) != 0) throw std::runtime_error(std::string("cannot read ") + info.dli_fname);
  folder = fs::path(info.dli_fname).parent_path().string();
  return std::string(info.dli_fname) + "|" + std::to_string(st.st_size) + "|" + std::to_string(st.st_mtim.tv_sec) +
         "." + std::to_string(st.st_mtim.tv_nsec);
}

fs::path TemplateFolder(const std::string& libraryFolder) {
  if (const char* dir = std::getenv("TALVO_DEMO_TEMPLATE_DIR"); dir && *dir) return dir;
  return fs::path(libraryFolder).parent_path() / "test-cache" / "demo";
}

// Holds an exclusive lock on a file for as long as it lives.
class FileLock {
public:
  explicit FileLock(const fs::path& file) : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0) throw std::runtime_error("cannot lock " + file.string());
  }
  ~FileLock() {
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

private:
  int fd_;
};

void RemoveParts(const std::string& base) {
  std::error_code ec;
  for (const char* p : kParts)
    for (const char* side : {"", "-wal", "-shm"}) fs::remove(base + p + side, ec);
}

std::string CredentialsKey(const DemoCredentials& c) {
  return c.user + '\n' + c.password + '\n' + c.rolePassword + '\n' + c.supervisorPassword + '\n' + c.certificado + '\n';
}

}  // namespace

std::unique_ptr<db::Connection> NewServerDemoDatabase(const DemoCredentials& credentials) {
  std::string libraryFolder;
  char key[17];
  std::snprintf(key, sizeof key, "%016llx",
                static_cast<unsigned long long>(Fnv1a(CredentialsKey(credentials), Fnv1a(LibraryIdentity(libraryFolder)))));
  return NewServerTestDatabaseFrom("demo", key, [&](db::Connection& c) { SeedDemoServerDatabase(c, credentials); });
}

void CopyDemoDatabase(const std::string& path, const DemoCredentials& credentials) {
  if (fs::exists(path)) throw std::runtime_error("the file already exists: " + path);
  std::string libraryFolder;
  const std::string identity = LibraryIdentity(libraryFolder);
  const fs::path folder = TemplateFolder(libraryFolder);
  fs::create_directories(folder);
  // The key names the build and the credentials, never the passwords themselves.
  char key[17];
  std::snprintf(key, sizeof key, "%016llx",
                static_cast<unsigned long long>(Fnv1a(CredentialsKey(credentials), Fnv1a(identity))));
  const std::string made = (folder / (std::string(key) + ".db")).string();
  {
    FileLock lock(folder / "lock");
    if (!fs::exists(made)) {
      // Templates of an older build of the library are of no use any more.
      for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != "lock") fs::remove(entry.path());
      const std::string building = (folder / (std::string(key) + ".building.db")).string();
      RemoveParts(building);
      BuildDemoDatabase(building, credentials);  // closes the file when done: nothing left in a journal
      // The sequence store first: the main file is the sign the template is whole.
      if (fs::exists(building + "-seq")) fs::rename(building + "-seq", made + "-seq");
      fs::rename(building, made);
    }
    try {
      for (const char* p : kParts)
        if (fs::exists(made + p)) fs::copy_file(made + p, path + p);
    } catch (...) {
      RemoveParts(path);
      throw;
    }
  }
  // Each test writes its own copy.
  for (const char* p : kParts)
    if (fs::exists(path + p))
      fs::permissions(path + p, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace database
