// The program's own files: a folder only the user enters, files made new for the user alone,
// never written through a link someone planted, and gone when the program ends.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/sys/PrivateFiles.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

unsigned Mode(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

// A temporary folder of the test's own, as TMPDIR, for the scope.
class OutraTemp {
public:
  OutraTemp() : anterior_(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "") {
    std::string modelo = (fs::temp_directory_path() / "tmp-XXXXXX").string();
    pasta_ = ::mkdtemp(modelo.data());
    ::chmod(pasta_.c_str(), 01777);  // as /tmp: anyone may make names in it
    ::setenv("TMPDIR", pasta_.c_str(), 1);
  }
  ~OutraTemp() {
    ::setenv("TMPDIR", anterior_.c_str(), 1);
    std::error_code ec;
    fs::remove_all(pasta_, ec);
  }
  const fs::path& Pasta() const { return pasta_; }
  fs::path DoUsuario() const { return pasta_ / ("talvo-" + std::to_string(::getuid())); }

private:
  std::string anterior_;
  fs::path pasta_;
};

}  // namespace

TEST(PrivateFiles, TheUsersFolderIsMadeForHimAloneAndOneHeDoesNotOwnOrThatIsOpenIsRefused) {
  {
    OutraTemp t;
    EXPECT_EQ(sys::PrivateUserFolder(), t.DoUsuario().string());
    EXPECT_EQ(Mode(t.DoUsuario()), 0700u);
    const fs::path run = sys::PrivateFolder();
    EXPECT_EQ(run.parent_path(), t.DoUsuario());
    EXPECT_EQ(Mode(run), 0700u);
  }
  // What another local user may have left at the name first.
  struct Caso {
    const char* what;
    void (*plant)(const fs::path& name, const fs::path& other);
  } casos[] = {
      {"a link to another folder", [](const fs::path& n, const fs::path& o) { fs::create_directory_symlink(o, n); }},
      {"a folder others may enter",
       [](const fs::path& n, const fs::path&) {
         fs::create_directory(n);
         ::chmod(n.c_str(), 0755);
       }},
      {"a folder of another user",
       [](const fs::path& n, const fs::path&) {
         fs::create_directory(n);
         ::chmod(n.c_str(), 0700);
         ASSERT_EQ(::chown(n.c_str(), 65534, 65534), 0) << "the test runs as root to give the folder away";
       }},
      {"a file", [](const fs::path& n, const fs::path&) { Write(n, "x"); }},
  };
  for (const Caso& c : casos) {
    if (::getuid() != 0 && std::string(c.what) == "a folder of another user") continue;
    OutraTemp t;
    const fs::path other = t.Pasta() / "alheia";
    fs::create_directory(other);
    c.plant(t.DoUsuario(), other);
    try {
      sys::PrivateFolder();
      ADD_FAILURE() << "used " << c.what;
    } catch (const sys::PrivateFileError& e) {
      EXPECT_EQ(std::string(e.what()), "A pasta temporária " + t.DoUsuario().string() +
                                           " não é uma pasta só deste usuário (outro usuário a criou, é um atalho ou "
                                           "outros podem abri-la). Apague-a ou peça ao administrador que a apague.")
          << c.what;
    }
    EXPECT_TRUE(fs::is_empty(other)) << c.what;
  }
}

TEST(PrivateFiles, AFileIsWrittenNewForTheUserAloneAndNeverThroughAPlantedLink) {
  OutraTemp t;
  const fs::path vitima = t.Pasta() / "vitima.txt";
  Write(vitima, "original");
  ::chmod(vitima.c_str(), 0644);
  struct Caso {
    const char* what;
    void (*plant)(const fs::path& at, const fs::path& victim);
  } casos[] = {
      {"nothing there", [](const fs::path&, const fs::path&) {}},
      {"a link to another's file", [](const fs::path& a, const fs::path& v) { fs::create_symlink(v, a); }},
      {"a dangling link", [](const fs::path& a, const fs::path& v) { fs::create_symlink(v.string() + ".novo", a); }},
      {"a file of an earlier run", [](const fs::path& a, const fs::path&) { Write(a, "antigo e mais comprido"); }},
  };
  int n = 0;
  for (const Caso& c : casos) {
    const fs::path alvo = t.Pasta() / ("arquivo-" + std::to_string(++n) + ".pdf");
    c.plant(alvo, vitima);
    sys::WriteFileSafely(alvo.string(), "novo");
    EXPECT_FALSE(fs::is_symlink(alvo)) << c.what;
    EXPECT_EQ(Read(alvo), "novo") << c.what;
    EXPECT_EQ(Mode(alvo), 0600u) << c.what;
  }
  EXPECT_EQ(Read(vitima), "original");
  EXPECT_EQ(Mode(vitima), 0644u);
  EXPECT_FALSE(fs::exists(vitima.string() + ".novo"));

  // A folder that is not there: refused, nothing left behind.
  try {
    sys::WriteFileSafely((t.Pasta() / "nao-existe" / "x.pdf").string(), "novo");
    ADD_FAILURE() << "wrote into a missing folder";
  } catch (const sys::PrivateFileError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Não foi possível gravar o arquivo " + (t.Pasta() / "nao-existe" / "x.pdf").string(), 0),
              0u)
        << e.what();
  }
  // Only what the cases made is there: no half-written companion stayed.
  int arquivos = 0;
  for (const auto& e : fs::directory_iterator(t.Pasta())) arquivos += e.is_regular_file() || e.is_symlink();
  EXPECT_EQ(arquivos, 1 + 4);
}

// The run's folder goes with the program, what it holds with it; one a run that ended without
// removing it left goes when the next run makes its own.
TEST(PrivateFiles, TheRunsFolderGoesWhenTheProgramEndsAndAnAbandonedOneAtTheNextRun) {
  OutraTemp t;
  fs::create_directories(t.DoUsuario());
  ::chmod(t.DoUsuario().c_str(), 0700);
  // A process number no process has now (pid_max is far below it).
  const fs::path abandonada = t.DoUsuario() / "999999999-abcdef";
  fs::create_directory(abandonada);
  Write(abandonada / "Dup.txt", "x");
  const fs::path lembrete = t.Pasta() / "pasta-do-filho";
  const pid_t filho = ::fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    const std::string pasta = sys::PrivateFolder();
    sys::WriteFileSafely(pasta + "/Dup.txt", "duplicatas");
    Write(lembrete, pasta);
    std::exit(fs::exists(pasta + "/Dup.txt") && !fs::exists(abandonada) ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(filho, &status, 0), filho);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string pastaDoFilho = Read(lembrete);
  ASSERT_FALSE(pastaDoFilho.empty());
  EXPECT_FALSE(fs::exists(pastaDoFilho));
  EXPECT_TRUE(fs::exists(t.DoUsuario()));
}

// The stand-in services' and the tests' scratch folders: each new, the user's alone, with a
// name no one can plant beforehand.
TEST(PrivateFiles, ANewPrivateFolderIsMadeNewForTheUserAloneUnderAnUnguessableName) {
  const std::string a = sys::NewPrivateFolder("talvo_servicos_"), b = sys::NewPrivateFolder("talvo_servicos_");
  EXPECT_NE(a, b);
  for (const std::string& p : {a, b}) {
    struct stat st {};
    ASSERT_EQ(::lstat(p.c_str(), &st), 0) << p;
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << p;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
    EXPECT_EQ(fs::path(p).filename().string().rfind("talvo_servicos_", 0), 0u) << p;
    fs::remove_all(p);
  }
}
