// Two desks saving the returns the company prints at the same time: the second desk's save waits
// for the first one's transaction on both invoice tables and then takes the next number, on both
// back-ends.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>
#include <unistd.h>

#include "NotaEntradaFixture.h"

namespace nota_entrada_teste {
namespace {

class NotaEntradaDuasMesas : public NotaEntradaFixture {
protected:
  std::unique_ptr<db::Connection> NovaBase() override {
    if (database::TestsOnServer()) return database::NewTestDatabase();
    caminho_ = std::filesystem::temp_directory_path() / ("talvo-notas-entrada-" + std::to_string(::getpid()) + ".db");
    Remove();
    return database::NewTestDatabaseFile(caminho_.string());
  }
  std::unique_ptr<db::Connection> OutraMesa() {
    if (database::TestsOnServer()) return database::NewServerSessionOn(*session);
    auto c = db::Connection::OpenFile(caminho_.string());
    c->Login("clerk", "pw");
    return c;
  }
  void TearDown() override {
    NotaEntradaFixture::TearDown();
    session.reset();
    if (!caminho_.empty()) Remove();
  }
  void Remove() {
    for (const char* s : {"", "-wal", "-shm", "-seq", "-seq-wal", "-seq-shm"})
      std::filesystem::remove(caminho_.string() + s);
  }
  std::filesystem::path caminho_;
};

TEST_F(NotaEntradaDuasMesas, PrintedReturnsSavedAtOnceTakeDifferentNumbers) {
  Insere({.seq = 1, .numero = 41, .categoria = 2});
  Lista();
  lista->utiliza_nfe = 1;
  lista->tipo_ambiente = 1;
  auto outra = OutraMesa();
  // The other desk saves its printed return as the header's save does and holds its transaction a
  // moment after the number was taken.
  std::promise<int64_t> numerada;
  std::string falha;
  std::thread mesa([&] {
    try {
      outra->StartTransaction();
      outra->Execute("LOCK TABLE TALVO_MAT.NOTA_SAIDA IN EXCLUSIVE MODE");
      outra->Execute("LOCK TABLE TALVO_MAT.NOTA_ENTRADA IN EXCLUSIVE MODE");
      const int64_t n = outra->QueryValue("SELECT TALVO_MAT.GERAR_NUMERO_NFE(1, 'DS') FROM DUAL").AsInteger();
      outra->ExecuteWith("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE,"
                     " SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_CLIENTE, ORIGEM, SITUACAO) VALUES (2, 1, :n, '1', 2, 20, 'D', 'A')",
                     {{"n", n}});
      numerada.set_value(n);
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      outra->Commit();
    } catch (const std::exception& e) {
      falha = e.what();
      numerada.set_value(0);
    }
  });
  const int64_t daOutra = numerada.get_future().get();
  D().MainTable = &Q();
  Q().Insert();
  D().HabilitaFornecedorOuCliente(1);
  C("CODIGO_CLIENTE").SetAsFloat(20);
  C("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(2);
  C("IMPRIME_NOTA").SetAsFloat(1);
  C("CODIGO_MODELO_DOCUMENTO").SetAsString("01");
  C("SERIE").SetAsString("1");
  C("ESPECIE").SetAsString("NF");
  D().Grava();
  mesa.join();
  EXPECT_EQ(falha, "");
  EXPECT_EQ(daOutra, 42);
  EXPECT_EQ(Conta("SELECT COUNT(DISTINCT NOTA_ENTRADA) FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 2"),
            3);
  EXPECT_EQ(Valor("SELECT MAX(NOTA_ENTRADA) FROM TALVO_MAT.NOTA_ENTRADA").AsInteger(), 43);
  outra.reset();
}

}  // namespace
}  // namespace nota_entrada_teste
