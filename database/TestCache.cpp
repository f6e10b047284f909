#include "database/TestCache.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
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

namespace {

// The GNU build ID of the loaded object holding `address` (as hex), or "" when it has none.
std::string BuildId(const void* address) {
  struct Busca {
    uintptr_t address;
    std::string id;
  } busca{reinterpret_cast<uintptr_t>(address), {}};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto& b = *static_cast<Busca*>(data);
        bool contem = false;
        for (int i = 0; i < info->dlpi_phnum && !contem; ++i) {
          const ElfW(Phdr)& ph = info->dlpi_phdr[i];
          const uintptr_t inicio = info->dlpi_addr + ph.p_vaddr;
          contem = ph.p_type == PT_LOAD && b.address >= inicio && b.address < inicio + ph.p_memsz;
        }
        if (!contem) return 0;
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& ph = info->dlpi_phdr[i];
          if (ph.p_type != PT_NOTE) continue;
          const char* p = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
          const char* fim = p + ph.p_memsz;
          while (p + sizeof(ElfW(Nhdr)) <= fim) {
            const auto* nota = reinterpret_cast<const ElfW(Nhdr)*>(p);
            const char* nome = p + sizeof(ElfW(Nhdr));
            const char* desc = nome + ((nota->n_namesz + 3) & ~3u);
            if (nota->n_type == NT_GNU_BUILD_ID && nota->n_namesz == 4 && std::string(nome, 3) == "GNU") {
              static const char hex[] = "0123456789abcdef";
              for (ElfW(Word) k = 0; k < nota->n_descsz; ++k) {
                const auto byte = static_cast<unsigned char>(desc[k]);
                b.id += hex[byte >> 4];
                b.id += hex[byte & 15];
              }
              return 1;
            }
            p = desc + ((nota->n_descsz + 3) & ~3u);
          }
        }
        return 1;
      },
      &busca);
  return busca.id;
}

}  // namespace

std::string BuildKey() {
  // The linker's build ID names the library's contents. Not the file's time: a clock moved by
  // libfaketime moves the times stat reports too, so two processes would see two builds and
  // each would clear away the other's files.
  const std::string path = LibraryPath();
  if (const std::string id = BuildId(reinterpret_cast<void*>(&BuildKey)); !id.empty()) return Hash(path + "|" + id);
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) throw std::runtime_error("cannot read " + path);
  return Hash(path + "|" + std::to_string(st.st_size) + "|" + std::to_string(st.st_ino));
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
