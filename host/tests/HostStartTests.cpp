// Starts of the real talvo-host that must fail: each with its exit code and
// its exact message, and none may touch the database or leave files beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "database/demo/DemoTemplate.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Do-Teste-41c9";
constexpr const char* kRolePassword = "ROLE7H3KQ2";

// Bytes are read in binary mode, so the comparison is exact. A file that cannot be opened reads as
// an empty string.
std::string ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  // Keyed by name, so two snapshots compare equal whatever order the directory iterator returns
  // the entries in.
  std::map<std::string, std::string> files;
  // A subfolder counts only by its presence. Its contents are not read, so a change inside one
  // would not show.
  for (const auto& e : fs::directory_iterator(dir))
    files[e.path().filename().string()] = e.is_regular_file() ? ReadAll(e.path()) : "<folder>";
  return files;
}

// What one run of the host left: its exit code and everything it wrote to stderr. An exitCode
// still at -1 means that no normal exit was seen.
struct Outcome {
  int exitCode = -1;
  std::string err;
  // Compares whole lines, so other stderr output may surround the message, but one extra character
  // on the message's own line makes it fail.
  bool HasLine(const std::string& line) const {
    std::istringstream in(err);
    for (std::string l; std::getline(in, l);)
      if (l == line) return true;
    return false;
  }
};

class HostStart : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    // What an earlier run with the same id left is removed next.
    dir_ = fs::temp_directory_path() / ("talvo-host-start-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "dados");
    // An unprivileged user must reach the files to be refused for the right reason.
    fs::permissions(dir_, fs::perms(0755));
    fs::permissions(dir_ / "dados", fs::perms(0755));
    db_ = (dir_ / "dados" / "talvo.db").string();
    database::CopyDemoDatabase(db_, {"DEMO", kPassword, kRolePassword});
    // A second company the demo user has no rights to.
    auto c = db::Connection::OpenFile(db_);
    // The row makes company 98 exist, so asking for it must fail on rights, while company 9 must
    // fail as unknown. The connection is local to SetUp and is gone before a test copies the file
    // or takes a snapshot.
    c->Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (98, 'Filial Dourados Ltda')");
  }
  void TearDown() override {
    // With an error_code these calls report failure without throwing, so a problem in the clean-up
    // cannot hide the result of the test.
    std::error_code ec;
    fs::permissions(dir_ / "dados", fs::perms(0755), ec);
    fs::remove_all(dir_, ec);
  }

  // Runs the host with no display and the given environment before the
  // arguments; optionally as an unprivileged user. Only stderr is kept.
  Outcome Host(const std::string& args, const std::string& env = "", bool unprivileged = false) {
    // QT_QPA_PLATFORM is dropped with the display variables, so a platform chosen in the caller's
    // environment cannot stand in for a screen. The env text comes after the role password as
    // further NAME=value words for env, and its values need their own shell quotes.
    std::string cmd = "cd '" + dir_.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM" +
                      " TALVO_ROLE_PASSWORD='" + kRolePassword + "' " + env + " ";
    // Root passes over file modes, so a root run gives up its user, group and supplementary groups
    // first. When the tests already run as an ordinary user, the command stays as it is.
    if (unprivileged && ::geteuid() == 0) cmd += "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    // The order of the redirections matters: stderr is first pointed at the pipe, then stdout
    // alone goes to /dev/null. The other way round both would be discarded and err would stay
    // empty. The arguments go to the shell as given, so callers quote their paths.
    cmd += "'" + std::string(TALVO_BIN_DIR) + "/talvo-host' " + args + " 2>&1 >/dev/null";
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.err.append(buf.data(), n);
    // pclose returns a wait status, not the exit code, so the code has to be unpacked. A command
    // ended by a signal gives -1, which no case expects.
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }

  fs::path dir_;
  std::string db_;
};

const std::string kOpen = "talvo-host: Não foi possível abrir o banco de dados ";

}  // namespace

// One table drives all the refusals. The damaged and protected copies are made once, before the
// first snapshot, and each case then runs the real program against the same folder.
TEST_F(HostStart, BadStartsEndWithTheirCodeAndExactMessageAndTouchNothing) {
  const fs::path data = dir_ / "dados";
  { std::ofstream(data / "aleatorio.db", std::ios::binary) << std::string(8192, '\x5a'); }
  fs::copy_file(db_, data / "cortado.db");
  // Half the file keeps the beginning of a real database but loses later pages, so it must be
  // reported as corrupt. The file of 0x5a bytes has no database header at all and must be reported
  // as not a database.
  fs::resize_file(data / "cortado.db", fs::file_size(db_) / 2);
  // The correct password goes with each case that must fail for another reason, so a refused login
  // cannot hide the expected message.
  const std::string ok = "TALVO_PASSWORD='" + std::string(kPassword) + "'";
  const std::string db = "--headless --db '" + db_ + "'";
  const std::string readOnly = (data / "somente-leitura.db").string();
  fs::copy_file(db_, readOnly);
  // Mode 0444 lets everyone read and nobody write, which leaves write permission as the only
  // obstacle.
  fs::permissions(readOnly, fs::perms(0444));
  const std::string unreadable = (data / "sem-leitura.db").string();
  fs::copy_file(db_, unreadable);
  fs::permissions(unreadable, fs::perms(0600));

  // A case is its label for failure output, the arguments and environment, the user to run as, and
  // the expected code and stderr line.
  struct Case {
    const char* what;
    std::string args, env;
    bool unprivileged;
    int code;
    std::string message;
  } cases[] = {
      {"missing file", "--headless --db '" + (data / "nao-existe.db").string() + "'", ok, false, 3,
       kOpen + (data / "nao-existe.db").string() + ": o arquivo não existe."},
      {"directory", "--headless --db '" + data.string() + "'", ok, false, 3,
       kOpen + data.string() + ": o caminho é uma pasta, não um arquivo de banco de dados."},
      {"random bytes", "--headless --db '" + (data / "aleatorio.db").string() + "'", ok, false, 3,
       kOpen + (data / "aleatorio.db").string() + ": o arquivo não é um banco de dados do TALVO (ORA-01034)."},
      {"truncated copy", "--headless --db '" + (data / "cortado.db").string() + "'", ok, false, 3,
       kOpen + (data / "cortado.db").string() +
           ": o arquivo está corrompido; a verificação de integridade falhou (ORA-01578)."},
      {"read-only file", "--headless --db '" + readOnly + "'", ok, true, 3,
       kOpen + readOnly +
           ": o arquivo é somente leitura (sem permissão de escrita para este usuário); o TALVO grava no banco e "
           "não o abre só para leitura."},
      {"unreadable file", "--headless --db '" + unreadable + "'", ok, true, 3,
       kOpen + unreadable + ": sem permissão de leitura do arquivo."},
      {"unknown company", db + " --company 9", ok, false, 2, "talvo-host: A empresa 9 não existe."},
      {"company without rights", db + " --company 98", ok, false, 2,
       "talvo-host: O usuário DEMO não tem permissão para a empresa 98."},
      {"wrong password", db, "TALVO_PASSWORD=errada", false, 4,
       "talvo-host: Usuário ou senha inválidos (ORA-01017)."},
      {"unknown user", db + " --user NINGUEM", ok, false, 4, "talvo-host: Usuário ou senha inválidos (ORA-01017)."},
      {"no password", db, "", false, 4, "talvo-host: Sem senha: defina TALVO_PASSWORD."},
      {"no display without --headless", "--db '" + db_ + "'", ok, false, 2,
       "talvo-host: Nenhuma tela gráfica disponível: a variável DISPLAY não está definida. Para rodar sem tela, "
       "use --headless (com a senha em TALVO_PASSWORD)."},
      {"unknown option", "--banco x", ok, false, 2, "talvo-host: opção desconhecida: --banco."},
  };
  // Root without setpriv cannot give up its rights, and the two permission cases would then open
  // their files. The whole test is skipped, not just those two.
  if (::geteuid() == 0 && ::access("/usr/bin/setpriv", X_OK) != 0)
    GTEST_SKIP() << "running as root without setpriv: permissions cannot be tested";
  for (const Case& k : cases) {
    // Taken anew for every case, so a change is reported against the case that made it and not
    // against the ones after it.
    const auto before = Snapshot(data);
    const Outcome r = Host(k.args, k.env, k.unprivileged);
    EXPECT_EQ(r.exitCode, k.code) << k.what << "\n" << r.err;
    EXPECT_TRUE(r.HasLine(k.message)) << k.what << ": expected\n" << k.message << "\ngot\n" << r.err;
    EXPECT_EQ(Snapshot(data), before) << k.what << ": the folder changed";
  }
}

TEST_F(HostStart, AReadOnlyFolderIsRefusedBeforeSQLiteLeavesItsFilesThere) {
  if (::geteuid() == 0 && ::access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "needs setpriv as root";
  const fs::path data = dir_ / "dados";
  // Writable file, folder that is not: the journal could not be created beside it.
  fs::permissions(db_, fs::perms(0666));
  // The companion file is opened up as well, so neither file's own mode can be the reason for the
  // refusal and only the folder is left.
  fs::permissions(db_ + "-seq", fs::perms(0666));
  const auto before = Snapshot(data);
  const Outcome r = Host("--headless --db '" + db_ + "'", "TALVO_PASSWORD='" + std::string(kPassword) + "'", true);
  EXPECT_EQ(r.exitCode, 3) << r.err;
  EXPECT_TRUE(r.HasLine(kOpen + db_ + ": a pasta " + data.string() +
                        " é somente leitura (sem permissão de escrita para este usuário), e o banco precisa criar seus "
                        "arquivos de trabalho nela; o TALVO grava no banco e não o abre só para leitura."))
      << r.err;
  EXPECT_EQ(Snapshot(data), before);
}

TEST_F(HostStart, AGoodStartLeavesNoWorkFilesBesideTheDatabase) {
  const auto before = Snapshot(dir_ / "dados");
  const Outcome r = Host("--headless --db '" + db_ + "' --plugins billingpatch",
                     "TALVO_PASSWORD='" + std::string(kPassword) + "'");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const auto after = Snapshot(dir_ / "dados");
  // Only names are compared. A good start may write to the database, so its bytes may differ, but
  // a name that was not there before is a failure.
  for (const auto& [name, bytes] : after) EXPECT_TRUE(before.count(name)) << "left behind: " << name;
}

TEST_F(HostStart, HelpIsPortugueseAndNamesOptionsVariablesAndExitCodes) {
  // Run directly and not through Host(), which throws stdout away. Here the pipe carries stdout,
  // so help text printed to stderr would not be found.
  const std::string cmd = "'" + std::string(TALVO_BIN_DIR) + "/talvo-host' --help";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  // A wait status of 0 already means a normal exit with code 0, so nothing has to be unpacked.
  ASSERT_EQ(pclose(p), 0);
  for (const char* s : {"Uso: talvo-host", "--db ARQUIVO", "--user NOME", "--company N", "--language N",
                        "--plugin-dir PASTA", "--plugins a,b", "--headless", "--call", "--session-row", "TALVO_DB",
                        "TALVO_PASSWORD", "Banco padrão: ", "demo/talvo-demo.db", "Códigos de saída:", "  2  uso",
                        "  3  banco de dados", "  4  acesso", "  5  biblioteca", "  6  exportação",
                        "--print EXP CHAVE", "--saida ARQUIVO", "  7  documento"})
    EXPECT_NE(out.find(s), std::string::npos) << s;
  EXPECT_EQ(out.find("usage"), std::string::npos);
}
