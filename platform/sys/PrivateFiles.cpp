#include "platform/sys/PrivateFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace sys {

namespace fs = std::filesystem;

namespace {

std::string Motivo() { return std::strerror(errno); }

// A folder only this user may enter: a real folder (not a link), the user's, no bits for others.
bool SoDoUsuario(const std::string& pasta) {
  struct stat st {};
  return ::lstat(pasta.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// This run's folder; removed with what it holds when the library unloads (the program ends).
struct PastaDaExecucao {
  std::mutex m;
  std::string caminho;
  pid_t dono = 0;
  ~PastaDaExecucao() {
    std::error_code ec;
    if (!caminho.empty() && dono == ::getpid()) fs::remove_all(caminho, ec);  // links inside go, never followed
  }
};

PastaDaExecucao& Execucao() {
  static PastaDaExecucao p;
  return p;
}

// The folders of runs whose process is gone ("<pid>-XXXXXX").
void RemoveAbandonadas(const std::string& usuario) {
  std::error_code ec;
  for (fs::directory_iterator it(usuario, ec), fim; !ec && it != fim; it.increment(ec)) {
    const std::string nome = it->path().filename().string();
    const size_t traco = nome.find('-');
    if (traco == std::string::npos || traco == 0 || nome.size() != traco + 7) continue;
    char* resto = nullptr;
    const long pid = std::strtol(nome.c_str(), &resto, 10);
    if (resto != nome.c_str() + traco || pid <= 0) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    std::error_code e2;
    fs::remove_all(it->path(), e2);
  }
}

}  // namespace

std::string PrivateUserFolder() {
  std::error_code ec;
  std::string base = fs::temp_directory_path(ec).string();
  if (ec || base.empty()) base = "/tmp";
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  const std::string pasta = base + "/talvo-" + std::to_string(::getuid());
  if (::mkdir(pasta.c_str(), 0700) != 0 && errno != EEXIST)
    throw PrivateFileError("Não foi possível criar a pasta temporária " + pasta + ": " + Motivo() + ".");
  if (!SoDoUsuario(pasta))
    throw PrivateFileError("A pasta temporária " + pasta +
                           " não é uma pasta só deste usuário (outro usuário a criou, é um atalho ou outros "
                           "podem abri-la). Apague-a ou peça ao administrador que a apague.");
  return pasta;
}

std::string PrivateFolder() {
  const std::string usuario = PrivateUserFolder();
  PastaDaExecucao& p = Execucao();
  std::lock_guard<std::mutex> lock(p.m);
  // Made again when a cleaner took it, or in a child process (each run has its own).
  if (!p.caminho.empty() && p.dono == ::getpid() && p.caminho.rfind(usuario + "/", 0) == 0 && SoDoUsuario(p.caminho))
    return p.caminho;
  RemoveAbandonadas(usuario);
  std::string modelo = usuario + "/" + std::to_string(::getpid()) + "-XXXXXX";
  if (!::mkdtemp(modelo.data()))
    throw PrivateFileError("Não foi possível criar a pasta temporária em " + usuario + ": " + Motivo() + ".");
  p.caminho = modelo;
  p.dono = ::getpid();
  return p.caminho;
}

void WriteFileSafely(const std::string& path, std::string_view bytes) {
  std::string modelo = path + ".XXXXXX";
  const int fd = ::mkostemp(modelo.data(), O_CLOEXEC);  // O_CREAT | O_EXCL: a new file, mode 0600
  if (fd < 0) throw PrivateFileError("Não foi possível gravar o arquivo " + path + ": " + Motivo() + ".");
  bool ok = true;
  for (size_t feito = 0; ok && feito < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + feito, bytes.size() - feito);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) feito += static_cast<size_t>(n);
  }
  std::string motivo = ok ? std::string() : Motivo();
  if (::close(fd) != 0 && ok) {
    ok = false;
    motivo = Motivo();
  }
  // rename replaces the name itself: a link there is replaced, not followed.
  if (ok && ::rename(modelo.c_str(), path.c_str()) != 0) {
    ok = false;
    motivo = Motivo();
  }
  if (!ok) {
    ::unlink(modelo.c_str());
    throw PrivateFileError("Não foi possível gravar o arquivo " + path + ": " + motivo + ".");
  }
}

}  // namespace sys
