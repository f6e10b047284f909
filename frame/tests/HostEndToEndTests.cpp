// The real talvo-host process loading the real plug-ins on a database file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "database/demo/DemoTemplate.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

// Also the text searched for in the host's output and in the raw database file, so it has to be
// one that could not turn up there by chance.
constexpr const char* kPassword = "Senha-Do-Demo-7f3a";
constexpr const char* kRolePassword = "ROLE9X2KQ7PZ";

// Gives each test its own copy of the demo database and runs the host on it as a child process.
// Tests see only the exit code and the merged output, which Section cuts into the lines of one
// diagnostic call.
class HostEndToEnd : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps two test runs at the same time in separate directories.
    dir_ = fs::temp_directory_path() / ("talvo-e2e-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left; a missing directory is no
    // error.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_ = (dir_ / "demo.db").string();
    database::CopyDemoDatabase(db_, {"DEMO", kPassword, kRolePassword});
  }
  void TearDown() override { fs::remove_all(dir_); }

  struct Result {
    int exitCode;
    std::string out;
  };

  // Runs talvo-host headless with the given arguments; stderr joins stdout.
  Result Host(const std::string& args, const std::string& password = kPassword) {
    // The shell takes the single-quoted parts literally, so password and path must hold no single
    // quote. args goes in as it is: callers quote their own values, since a bare | or * in a
    // session row would be read by the shell.
    std::string cmd = "env TALVO_PASSWORD='" + password + "' TALVO_ROLE_PASSWORD='" + kRolePassword + "' '" +
                      TALVO_BIN_DIR + "/talvo-host' --headless --db '" + db_ + "' " + args + " 2>&1";
    Result r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    // Comes after the output is read to its end; waiting first could block for good once the host
    // had filled the pipe.
    int status = pclose(p);
    // An abnormal end gives -1, which matches none of the codes the tests expect.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }

  // The lines a library reported for one diagnostic call, in order.
  static std::vector<std::string> Section(const std::string& out, const std::string& header, int occurrence = 0) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    std::string line;
    // Starts at -1 so that the first header counts as occurrence 0. With occurrence 1 the first
    // header gives 0 and stays closed, the second gives 1 and opens.
    int seen = -1;
    bool inside = false;
    while (std::getline(in, line)) {
      if (line == header) {
        inside = ++seen == occurrence;
        continue;
      }
      if (inside) {
        // The first line with none of these prefixes closes the block, and only another header can
        // open it again. A later PARAM: line from elsewhere is therefore not collected.
        if (line.rfind("PARAM:", 0) == 0 || line.rfind("LANGUAGE:", 0) == 0 || line.rfind("COMPANY:", 0) == 0 ||
            line.rfind("ERRO:", 0) == 0)
          lines.push_back(line);
        else
          inside = false;
      }
    }
    return lines;
  }

  fs::path dir_;
  std::string db_;
};

const std::string kBillingState = "billingpatch TalvoDiagnostico:";

}  // namespace

TEST_F(HostEndToEnd, SessionRowsBecomeParameterLinesInOrderWithoutTheMarker) {
  // A row reads name|order|value. SEGUNDO is passed first with order 2 and must still come after
  // PRIMEIRO with order 1; the marker is dropped inside a name too, so TER*BDE*CEIRO becomes
  // TERCEIRO.
  auto r = Host(
      "--plugins billingpatch"
      " --session-row '*BDE*SEGUNDO|2|dois' --session-row '*BDE*PRIMEIRO|1|um'"
      " --session-row '*BDE*TER*BDE*CEIRO|3|tres' --session-row '*BDE*LANGUAGE|4|3'"
      " --call TalvoDiagnostico=estado");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(Section(r.out, kBillingState),
            (std::vector<std::string>{"PARAM:PRIMEIRO=um", "PARAM:SEGUNDO=dois", "PARAM:TERCEIRO=tres",
                                      "PARAM:LANGUAGE=3", "LANGUAGE:3"}));
}

TEST_F(HostEndToEnd, LanguageFallsBackToPortuguese) {
  // Two ways to have no usable language: a value that is not a number, and no LANGUAGE row at all.
  for (const char* rows : {"--session-row '*BDE*LANGUAGE|1|x'", "--session-row '*BDE*OUTRO|1|y'"}) {
    auto r = Host(std::string("--plugins billingpatch ") + rows + " --call TalvoDiagnostico=estado");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    auto state = Section(r.out, kBillingState);
    ASSERT_FALSE(state.empty()) << r.out;
    EXPECT_EQ(state.back(), "LANGUAGE:1") << rows;
  }
}

TEST_F(HostEndToEnd, ASecondDBSyncWithoutRowsLeavesNoParametersAndPortuguese) {
  auto r = Host(
      "--language 2 --call billingpatch:TalvoDiagnostico=estado --call billingpatch:DBSync-sem-linhas"
      " --call billingpatch:TalvoDiagnostico=estado");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  auto first = Section(r.out, kBillingState, 0);
  // Stops the test on a wrong size, because first[2] below would read past the end of a shorter
  // list.
  ASSERT_EQ(first.size(), 6u) << r.out;
  EXPECT_EQ(first[2], "PARAM:PASSWORD=****") << "the password is never shown";
  EXPECT_EQ(first.back(), "LANGUAGE:2");
  EXPECT_EQ(Section(r.out, kBillingState, 1), std::vector<std::string>{"LANGUAGE:1"});
  // Searches the whole output, not just the section, so a password printed on any other line fails
  // as well.
  EXPECT_EQ(r.out.find(kPassword), std::string::npos);
}

TEST_F(HostEndToEnd, BothLibrariesGetTheirOwnParametersFromRowsWrittenAgain) {
  auto r = Host("--language 3 --call TalvoDiagnostico=estado");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("carregado: billingpatch\ncarregado: orderpatch\n"), std::string::npos) << r.out;
  EXPECT_EQ(Section(r.out, kBillingState).back(), "LANGUAGE:3");
  EXPECT_EQ(Section(r.out, "orderpatch TalvoDiagnostico:").back(), "LANGUAGE:3");
}

TEST_F(HostEndToEnd, AConnectionOfItsOwnTakesTheDefaultCompany) {
  auto own = [&](const std::string& company) {
    std::string rows = "--session-row '*BDE*SERVER NAME|1|" + db_ + "' --session-row '*BDE*USER NAME|2|DEMO'" +
                       " --session-row '*BDE*PASSWORD|3|" + kPassword + "' --session-row '*BDE*DEFAULT COMPANY|4|" +
                       company + "'";
    auto r = Host("--plugins billingpatch " + rows + " --call TalvoDiagnostico=conexao-propria");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    // The refusal must also appear as a line of its own starting with "talvo:", besides the ERRO:
    // line returned below.
    if (company == "9") {
      EXPECT_NE(r.out.find("talvo: A empresa 9 "), std::string::npos) << "logged: " << r.out;
    }
    auto s = Section(r.out, kBillingState);
    return s.empty() ? std::string() : s.back();
  };
  EXPECT_EQ(own("7"), "COMPANY:7");
  EXPECT_EQ(own("abc"), "COMPANY:1");
  // The rows are the host's command line: a company the user was not given is refused, not taken.
  EXPECT_EQ(own("9"), "ERRO:ORA-20001: A empresa 9 não está entre as empresas permitidas ao usuário; a conexão foi recusada.");
}

TEST_F(HostEndToEnd, NoSessionRowOrPasswordReachesTheDatabaseFile) {
  auto r = Host("--call TalvoDiagnostico=estado");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  auto c = db::Connection::OpenFile(db_);
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO.TALVO_SESSION").AsInteger(), 0);
  // Lets go of the connection before the file is read as plain bytes.
  c.reset();
  // A deleted row can leave its bytes in the file or in SQLite's write-ahead log, so the zero
  // count above is not enough. If there is no -wal file, the stream yields an empty string and the
  // check passes.
  for (const char* suffix : {"", "-wal"}) {
    std::ifstream f(db_ + suffix, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find(kPassword), std::string::npos) << "password found in " << db_ << suffix;
  }
}

TEST_F(HostEndToEnd, BadInputEndsWithAClearMessageAndItsExitCode) {
  { std::ofstream(dir_ / "lixo.db") << std::string(8192, 'x'); }
  struct Case {
    std::string args, password, message;
    int code;
  } cases[] = {
      {"", "senha-errada", "Usuário ou senha inválidos", 4},
      {"--plugins nao_existe", kPassword, "Biblioteca não encontrada", 5},
      {"--call billingpatch:ex_nao_existe", kPassword, "não exporta ex_nao_existe", 6},
      {"--company abc", kPassword, "valor inválido para --company", 2},
  };
  for (const auto& k : cases) {
    auto r = Host(k.args, k.password);
    EXPECT_EQ(r.exitCode, k.code) << k.args << "\n" << r.out;
    EXPECT_NE(r.out.find(k.message), std::string::npos) << r.out;
  }
  // A missing file and one that is no database both end with 3, not the 4 of a wrong password,
  // although the password here is wrong too.
  for (const std::string& file : {(dir_ / "nao-existe.db").string(), (dir_ / "lixo.db").string()}) {
    std::string cmd = "env TALVO_PASSWORD=x '" + std::string(TALVO_BIN_DIR) + "/talvo-host' --headless --db '" +
                      file + "' >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 3) << file;
  }
  EXPECT_FALSE(fs::exists(dir_ / "nao-existe.db")) << "opening must not create the file";
}
