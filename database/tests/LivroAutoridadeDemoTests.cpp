// The demo authority's book written from a demo database: it lists the authorised
// notes with their protocols and starts the authority's count after the highest
// protocol of its shape that any document of the database holds, on either back-end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "database/demo/DemoBuilder.h"
#include "database/demo/DemoTemplate.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

class LivroAutoridadeDemo : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("talvo-livro-autoridade-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    database::DemoCredentials cred;
    cred.password = "demo";
    cred.rolePassword = "papel";
    if (database::TestsOnServer()) {
      c_ = database::NewServerDemoDatabase(cred);
    } else {
      database::CopyDemoDatabase((dir_ / "demo.db").string(), cred);
      c_ = db::Connection::OpenFile((dir_ / "demo.db").string());
    }
    c_->Login("DEMO", "demo");
  }
  void TearDown() override {
    c_.reset();
    fs::remove_all(dir_);
  }
  // The count the book starts from, and the counts of the protocols it lists.
  long long Livro(std::vector<long long>& listados) {
    const std::string livro = (dir_ / "autoridade.txt").string();
    database::WriteDemoAuthorityBook(*c_, livro);
    std::ifstream in(livro);
    std::string linha;
    long long inicio = -1;
    while (std::getline(in, linha)) {
      std::istringstream campos(linha);
      std::string tipo, a, b, protocolo;
      std::getline(campos, tipo, '\t');
      if (tipo == "sequencia") {
        std::getline(campos, a, '\t');
        inicio = std::stoll(a);
      } else if (tipo == "nfe") {
        std::getline(campos, a, '\t');
        std::getline(campos, b, '\t');
        std::getline(campos, protocolo, '\t');
        if (protocolo.size() == 15 && protocolo.rfind("135", 0) == 0) listados.push_back(std::stoll(protocolo.substr(3)));
      }
    }
    return inicio;
  }
  fs::path dir_;
  std::unique_ptr<db::Connection> c_;
};

TEST_F(LivroAutoridadeDemo, TheBookStartsAfterTheHighestProtocolTheDatabaseHolds) {
  std::vector<long long> listados;
  const long long inicio = Livro(listados);
  ASSERT_GE(inicio, 0) << "the book names where its count starts";
  for (long long p : listados) EXPECT_LE(p, inicio) << "protocol 135" << p << " would be given again";

  // Protocols held elsewhere than on an authorised note count too; other shapes do not.
  const struct {
    const char* nome;
    const char* sql;
    long long inicio;  // -1: as before
  } casos[] = {
      {"a note's protocol",
       "UPDATE TALVO_NFE.NOTA_FISCAL SET PROTOCOLO = '135000000080000' WHERE ID_NOTA_FISCAL = "
       "(SELECT MAX(ID_NOTA_FISCAL) FROM TALVO_NFE.NOTA_FISCAL)",
       80000},
      {"a cancellation's protocol",
       "UPDATE TALVO_NFE.NOTA_FISCAL SET PROTOCOLO_CANCELAMENTO = '135000000090001' WHERE ID_NOTA_FISCAL = "
       "(SELECT MIN(ID_NOTA_FISCAL) FROM TALVO_NFE.NOTA_FISCAL)",
       90001},
      {"a CT-e's protocol",
       "INSERT INTO TALVO_FIS.CTE (ID_CTE, NUMERO_PROTOCOLO) VALUES (987654, '135000000095000')", 95000},
      {"another authority's protocol", "UPDATE TALVO_FIS.CTE SET NUMERO_PROTOCOLO_CANCELAMENTO = '150000000099999'"
                                       " WHERE ID_CTE = 987654", -1},
  };
  long long esperado = inicio;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    c_->Execute(k.sql);
    if (k.inicio >= 0) esperado = std::max(esperado, k.inicio);
    std::vector<long long> ignorados;
    EXPECT_EQ(Livro(ignorados), esperado);
  }
}

}  // namespace
