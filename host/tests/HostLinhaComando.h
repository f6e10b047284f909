#pragma once
// talvo-host run from the command line, without a screen, on a copy of the
// demo database in a folder of the test's own (the current folder of every
// run, where layouts that write files leave them): the print roads' host tests.
// A fixture names its folder, the plug-ins it loads and any environment the
// host needs beside the logins (a deployment setting).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "database/demo/DemoTemplate.h"

class HostLinhaComando : public ::testing::Test {
protected:
  HostLinhaComando(std::string pasta, std::string plugins, std::string ambiente = {})
      : pasta_(std::move(pasta)), plugins_(std::move(plugins)), ambiente_(std::move(ambiente)) {}

  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("talvo-host-" + pasta_ + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "dados");
    db_ = (dir_ / "dados" / "talvo.db").string();
    database::DemoCredentials logins;
    logins.password = kPassword;
    logins.rolePassword = kRolePassword;
    database::CopyDemoDatabase(db_, logins);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  struct Outcome {
    int exitCode = -1;
    std::string out;  // what the host wrote, both streams
  };
  // ambiente: settings of this run only, as NAME=value words.
  Outcome Host(const std::string& args, const std::string& ambiente = {}) {
    const std::string cmd = "cd '" + dir_.string() + "' && env " + ambiente_ + " " + ambiente + " TALVO_ROLE_PASSWORD='" +
                            kRolePassword + "' TALVO_PASSWORD='" + kPassword + "' '" + TALVO_BIN_DIR +
                            "/talvo-host' --headless --db '" + db_ + "' --plugin-dir '" + TALVO_BIN_DIR +
                            "' --plugins " + plugins_ + " " + args + " 2>&1";
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }

  static std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }

  static constexpr const char* kPassword = "Senha-Da-Linha-De-Comando-6e1b";
  static constexpr const char* kRolePassword = "ROLE6L2CM9";

  std::filesystem::path dir_;
  std::string db_;

private:
  std::string pasta_, plugins_, ambiente_;
};
