// The demo company that expedites by hand, and its supervisor login, which
// exists only when the demo build is given the supervisor's password.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "database/demo/DemoTemplate.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

class ExpedicaoManualDemo : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("talvo-expedicao-demo-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A demo database built with this supervisor password, logged in as `usuario`.
  std::unique_ptr<db::Connection> Demo(const std::string& nome, const std::string& senhaSupervisor) {
    database::DemoCredentials cred;
    cred.password = "demo";
    cred.rolePassword = "papel";
    cred.supervisorPassword = senhaSupervisor;
    const std::string arquivo = (dir_ / (nome + ".db")).string();
    database::CopyDemoDatabase(arquivo, cred);
    return db::Connection::OpenFile(arquivo);
  }
  static int Conta(db::Connection& c, const std::string& sql) { return c.QueryValue(sql, {}).AsInteger(); }

  fs::path dir_;
};

TEST_F(ExpedicaoManualDemo, SupervisorExistsOnlyWithItsPassword) {
  auto sem = Demo("sem", "");
  EXPECT_THROW(sem->Login("SUPERVISOR", "supervisor"), std::exception);
  sem->Login("DEMO", "demo");
  EXPECT_EQ(Conta(*sem, "SELECT COUNT(*) FROM TALVO_RH.FUNCIONARIO WHERE USERNAME = 'SUPERVISOR'"), 0);
  // The rest of the company still expedites by hand.
  EXPECT_EQ(Conta(*sem, "SELECT EXPEDICAO_MANUAL_SIMPLIFICADA FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 2"), 1);

  auto com = Demo("com", "s3nha-sup");
  EXPECT_THROW(com->Login("SUPERVISOR", "supervisor"), std::exception);
  com->Login("SUPERVISOR", "s3nha-sup");
  EXPECT_EQ(Conta(*com, "SELECT COUNT(*) FROM TALVO_RH.FUNCIONARIO WHERE USERNAME = 'SUPERVISOR' "
                        "AND PERMITE_CLIENTE_DEV_ROMANEIO = 1 AND LIBERA_PEDIDO_SEM_SINTEGRA = 1"),
            1);
  EXPECT_EQ(Conta(*com, "SELECT COUNT(*) FROM TALVO.EMPRESA_USUARIO WHERE USERNAME = 'SUPERVISOR'"), 2);
}

}  // namespace
