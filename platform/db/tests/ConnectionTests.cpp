#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "platform/db/Connection.h"
#include "platform/db/Routines.h"
#include "platform/db/tests/ManyParametersCheck.h"
#include "platform/db/tests/TempDatabase.h"

using namespace db;

namespace {

const char* kSchema = R"(
CREATE TABLE TALVO.ITEM (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40));
CREATE SEQUENCE TALVO.SEQ_ITEM START WITH 10 INCREMENT BY 5;
CREATE GLOBAL TEMPORARY TABLE TALVO.CLAUSULA_IN (
  CHAVE NUMBER(5), NUMERO NUMBER, DATA DATE, CARACTER VARCHAR2(100)
) ON COMMIT PRESERVE ROWS;
)";

std::unique_ptr<Connection> Fresh() {
  auto c = Connection::Create(":memory:");
  c->ExecuteScript(kSchema);
  return c;
}

using db::testing::TempFile;

int64_t Count(Connection& c, const char* sql) { return c.QueryValue(sql).AsInteger(); }

}  // namespace

TEST(Connection, StatementsOutsideATransactionCommitByThemselves) {
  TempFile f;
  {
    auto c = Connection::Create(f.path.string());
    c->ExecuteScript(kSchema);
    c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (1, 'A')");
  }
  auto again = Connection::OpenFile(f.path.string());
  EXPECT_EQ(Count(*again, "SELECT COUNT(*) FROM talvo.item"), 1);
}

TEST(Connection, RollbackUndoesOnlyWorkAfterASelfCommittingRoutine) {
  RegisterRoutine("TEST.PKG.GRAVA_E_COMITA", RoutineKind::Procedure, [](Connection& c, std::vector<Value>& a) {
    c.ExecuteWith("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (:id, 'bloco')", {{"id", a.at(0)}});
    c.CommitWork();
    return Value();
  });
  auto c = Fresh();
  c->StartTransaction();
  c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (1, 'antes')");
  c->ExecuteWith("BEGIN TEST.PKG.GRAVA_E_COMITA(:id); END;", {{"id", 2}});
  EXPECT_TRUE(c->InTransaction());
  c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (3, 'depois')");
  c->Rollback();
  EXPECT_EQ(Count(*c, "SELECT COUNT(*) FROM TALVO.ITEM WHERE ID IN (1, 2)"), 2);
  EXPECT_EQ(Count(*c, "SELECT COUNT(*) FROM TALVO.ITEM WHERE ID = 3"), 0);
}

TEST(Connection, StartTransactionRefusesASecondOne) {
  auto c = Fresh();
  c->StartTransaction();
  EXPECT_THROW(c->StartTransaction(), std::logic_error);
  c->Rollback();
  EXPECT_FALSE(c->InTransaction());
}

TEST(Connection, ScratchListRowsArePrivateToTheirConnection) {
  TempFile f;
  {
    auto c = Connection::Create(f.path.string());
    c->ExecuteScript(kSchema);
  }
  auto a = Connection::OpenFile(f.path.string());
  auto b = Connection::OpenFile(f.path.string());
  a->Execute("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 42)");
  b->Execute("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 7)");
  EXPECT_EQ(Count(*a, "SELECT SUM(NUMERO) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0"), 42);
  EXPECT_EQ(Count(*b, "SELECT SUM(NUMERO) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0"), 7);
}

TEST(Connection, SequencesStartAndStepAsDeclaredAndCurrvalIsPerSession) {
  auto c = Fresh();
  EXPECT_THROW(c->QueryValue("SELECT TALVO.SEQ_ITEM.CURRVAL FROM DUAL"), DbError);
  EXPECT_EQ(c->QueryValue("SELECT TALVO.SEQ_ITEM.NEXTVAL FROM DUAL").AsInteger(), 10);
  EXPECT_EQ(c->QueryValue("SELECT talvo.seq_item.nextval FROM DUAL").AsInteger(), 15);
  EXPECT_EQ(c->QueryValue("SELECT SEQ_ITEM.CURRVAL FROM DUAL").AsInteger(), 15);
  try {
    c->QueryValue("SELECT TALVO.SEQ_NADA.NEXTVAL FROM DUAL");
    FAIL();
  } catch (const DbError& e) {
    EXPECT_EQ(e.Code(), 2289);
  }
}

TEST(Connection, UsersAndRolesRefuseWrongPasswords) {
  auto c = Fresh();
  c->CreateUser("joao", "s3nha");
  c->CreateRole("TALVO_USER", "ROLEPW");
  c->GrantRole("TALVO_USER", "JOAO");
  try {
    c->Login("joao", "errada");
    FAIL();
  } catch (const DbError& e) {
    EXPECT_STREQ(e.what(), "ORA-01017: invalid username/password; logon denied");
  }
  EXPECT_THROW(c->Login("maria", "s3nha"), DbError);
  c->Login("Joao", "s3nha");
  EXPECT_EQ(c->QueryValue("SELECT USER FROM DUAL").AsString(), "JOAO");
  EXPECT_THROW(c->Execute("SET ROLE TALVO_USER IDENTIFIED BY WRONG"), DbError);
  c->Execute("SET ROLE TALVO_USER IDENTIFIED BY ROLEPW");
  EXPECT_EQ(c->ActiveRoles(), std::vector<std::string>{"TALVO_USER"});
  // The hash, not the password, is stored.
  EXPECT_EQ(Count(*c, "SELECT COUNT(*) FROM \"SYS.USERS\" WHERE HASH LIKE '%s3nha%' OR SALT LIKE '%s3nha%'"), 0);
}

// A copied database gets passwords of its own: the new ones let in, the old ones no more.
TEST(Connection, ANewPasswordAndRoleSecretReplaceTheOldOnes) {
  auto c = Fresh();
  c->CreateUser("joao", "velha");
  c->CreateRole("TALVO_USER", "papel-velho");
  c->GrantRole("TALVO_USER", "JOAO");
  c->SetPassword("Joao", "nova");
  c->SetRolePassword("talvo_user", "papel-novo");
  const auto codigo = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const DbError& e) {
      return e.Code();
    }
    return 0;
  };
  EXPECT_EQ(codigo([&] { c->Login("joao", "velha"); }), 1017);
  c->Login("joao", "nova");
  EXPECT_EQ(codigo([&] { c->SetRole("TALVO_USER", "papel-velho"); }), codigo([&] { c->SetRole("TALVO_USER", "x"); }));
  EXPECT_NE(codigo([&] { c->SetRole("TALVO_USER", "papel-velho"); }), 0);
  c->SetRole("TALVO_USER", "papel-novo");
  EXPECT_EQ(c->ActiveRoles(), std::vector<std::string>{"TALVO_USER"});
  EXPECT_EQ(codigo([&] { c->SetPassword("maria", "x"); }), 1918);
  EXPECT_EQ(codigo([&] { c->SetRolePassword("NENHUM", "x"); }), 1919);
}

TEST(Connection, BlocksPassBindVariablesInAndOutAndRaiseOracleErrors) {
  RegisterRoutine("TEST.PKG.DOBRA", RoutineKind::Procedure, [](Connection&, std::vector<Value>& a) {
    a.at(1) = Value(a.at(0).AsInteger() * 2);
    return Value();
  });
  RegisterRoutine("TEST.PKG.RECUSA", RoutineKind::Procedure, [](Connection&, std::vector<Value>&) -> Value {
    RaiseApplicationError(-20001, "Romaneio não pode ser faturado");
  });
  RegisterRoutine("TEST.PKG.SOMA", RoutineKind::Function, [](Connection&, std::vector<Value>& a) {
    return Value(a.at(0).AsInteger() + a.at(1).AsInteger());
  });
  auto c = Fresh();
  Params p{{"entrada", 21}, {"saida", Value()}};
  c->Execute("BEGIN test.pkg.dobra(:entrada, :saida); END;", p);
  EXPECT_EQ(p[1].value.AsInteger(), 42);
  Params r{{"x", Value()}};
  c->Execute("BEGIN :x := TEST.PKG.SOMA(2, 3); END;", r);
  EXPECT_EQ(r[0].value.AsInteger(), 5);
  EXPECT_EQ(c->QueryValue("SELECT TEST.PKG.SOMA(40, 2) FROM DUAL").AsInteger(), 42);
  try {
    c->Execute("BEGIN TEST.PKG.RECUSA; END;");
    FAIL();
  } catch (const DbError& e) {
    EXPECT_EQ(e.Code(), 20001);
    EXPECT_STREQ(e.what(), "ORA-20001: Romaneio não pode ser faturado");
  }
  EXPECT_THROW(c->Execute("BEGIN TEST.PKG.NAO_EXISTE(1); END;"), DbError);
}

TEST(Connection, ErrorsCarryOracleCodes) {
  auto c = Fresh();
  c->Execute("INSERT INTO TALVO.ITEM (ID) VALUES (1)");
  struct Case { const char* sql; int code; } cases[] = {
      {"INSERT INTO TALVO.ITEM (ID) VALUES (1)", 1},
      {"SELECT * FROM TALVO.NAO_EXISTE", 942},
      {"SELECT NADA FROM TALVO.ITEM", 904},
  };
  for (const auto& k : cases) {
    try {
      c->Execute(k.sql);
      ADD_FAILURE() << k.sql;
    } catch (const DbError& e) {
      EXPECT_EQ(e.Code(), k.code) << k.sql << " -> " << e.what();
    }
  }
}

TEST(Connection, AUniqueIndexRefusalNamesTheIndexWithItsSchemaAsOracleNamesTheConstraint) {
  auto c = Fresh();
  c->ExecuteScript(R"(
CREATE TABLE TALVO.LINHA (FORNECEDOR NUMBER(10), FAMILIA NUMBER(5), GRUPO NUMBER(5), CHAVE NUMBER(5));
CREATE UNIQUE INDEX TALVO.MAT0148_0005 ON TALVO.LINHA (FORNECEDOR, FAMILIA, GRUPO);
CREATE UNIQUE INDEX TALVO.MAT0148_0009 ON TALVO.LINHA (COALESCE(CHAVE, 0));
)");
  c->Execute("INSERT INTO TALVO.LINHA VALUES (1, 2, 3, 1)");
  c->Execute("INSERT INTO TALVO.ITEM (ID) VALUES (1)");
  struct Caso {
    const char* sql;
    const char* nome;  // what the message names
  } casos[] = {
      {"INSERT INTO TALVO.LINHA VALUES (1, 2, 3, 2)", "(TALVO.MAT0148_0005)"},
      {"INSERT INTO TALVO.LINHA VALUES (1, 2, 4, 1)", "(TALVO.MAT0148_0009)"},
      // A key without a named index keeps SQLite's subject.
      {"INSERT INTO TALVO.ITEM (ID) VALUES (1)", "(TALVO.ITEM.ID)"},
  };
  for (const auto& k : casos) {
    try {
      c->Execute(k.sql);
      ADD_FAILURE() << k.sql;
    } catch (const DbError& e) {
      EXPECT_EQ(e.Code(), 1) << k.sql;
      EXPECT_NE(std::string(e.what()).find(k.nome), std::string::npos) << k.sql << " -> " << e.what();
    }
  }
}

TEST(Connection, OpeningAMissingOrForeignFileFailsClearly) {
  EXPECT_THROW(Connection::OpenFile("/nonexistent/x.db"), DbError);
  TempFile f;
  { std::ofstream(f.path) << "this is not a database, just some text that is long enough to look like a header"; }
  try {
    Connection::OpenFile(f.path.string());
    FAIL();
  } catch (const DbError& e) {
    EXPECT_NE(std::string(e.what()).find("not a database"), std::string::npos) << e.what();
    EXPECT_EQ(e.Code(), 1034);
  }
  // A copy cut short is a damaged database, not a foreign file.
  TempFile whole, cut;
  {
    auto c = Connection::Create(whole.path.string());
    c->ExecuteScript(kSchema);
    for (int i = 0; i < 200; ++i) c->ExecuteWith("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (:i, 'x')", {{"i", i}});
  }
  std::filesystem::copy_file(whole.path, cut.path, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::resize_file(cut.path, std::filesystem::file_size(whole.path) / 2);
  try {
    Connection::OpenFile(cut.path.string());
    FAIL();
  } catch (const DbError& e) {
    EXPECT_EQ(e.Code(), 1578) << e.what();
  }
}

TEST(Connection, ImageCopiesAreIndependent) {
  auto base = Fresh();
  auto image = base->Image();
  auto a = Connection::FromImage(image);
  auto b = Connection::FromImage(image);
  a->Execute("INSERT INTO TALVO.ITEM (ID) VALUES (1)");
  EXPECT_EQ(Count(*b, "SELECT COUNT(*) FROM TALVO.ITEM"), 0);
  // Session-private tables exist in every copy.
  b->Execute("INSERT INTO TALVO.CLAUSULA_IN (CHAVE) VALUES (1)");
}

TEST(ConnectionBlocks, PlainStatementsInsideABlockRunOnTheSession) {
  RegisterRoutine("TEST.PKG.NADA", RoutineKind::Procedure, [](Connection&, std::vector<Value>&) { return Value(); });
  auto c = Fresh();
  c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (1, 'a')");
  c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (2, 'b')");
  Params p{{"id", 1}};
  c->Execute("BEGIN  TEST.PKG.NADA;  DELETE TALVO.ITEM WHERE ID = :id;  UPDATE talvo.item SET NOME = 'x' WHERE ID IN (2, 3);END;", p);
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO.ITEM").AsInteger(), 1);
  EXPECT_EQ(c->QueryValue("SELECT NOME FROM TALVO.ITEM").AsString(), "x");
}

TEST(ConnectionTrace, CountsTheStatementsSentABlockAsOne) {
  auto c = Fresh();
  RegisterRoutine("TEST.PKG.DUAS_LINHAS", RoutineKind::Procedure, [](Connection& s, std::vector<Value>&) {
    s.Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (21, 'a')");
    s.Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (22, 'b')");
    return Value();
  });
  std::vector<std::string> sent;
  c->Trace = [&](std::string_view sql) { sent.emplace_back(sql); };
  const uint64_t before = c->StatementCount();
  c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (20, 'x')");
  c->Execute("BEGIN TEST.PKG.DUAS_LINHAS; END;");
  c->QueryValue("SELECT TALVO.SEQ_ITEM.NEXTVAL FROM DUAL");  // the number's own bookkeeping is not counted
  c->StartTransaction();
  c->Execute("COMMIT");
  EXPECT_EQ(c->StatementCount() - before, sent.size());
  EXPECT_EQ(sent.size(), 4u);
  EXPECT_EQ(Count(*c, "SELECT COUNT(*) FROM TALVO.ITEM"), 3);
  // Counted whether or not anyone traces; on this back-end every statement is one call.
  c->Trace = nullptr;
  c->QueryValue("SELECT COUNT(*) FROM TALVO.ITEM");
  EXPECT_EQ(c->StatementCount() - before, 6u);
  EXPECT_EQ(c->RoundTrips(), c->StatementCount());
}

TEST(ConnectionTrace, ShowsTheStatementsSentButNeverARolePassword) {
  auto c = Fresh();
  c->CreateUser("joao", "pw");
  c->CreateRole("TALVO_USER", "ROLEPW");
  c->GrantRole("TALVO_USER", "JOAO");
  c->Login("joao", "pw");
  std::vector<std::string> sent;
  c->Trace = [&](std::string_view sql) { sent.emplace_back(sql); };
  c->Execute("SET ROLE TALVO_USER IDENTIFIED BY ROLEPW");
  c->QueryValue("SELECT TALVO.SEQ_ITEM.NEXTVAL FROM DUAL");
  EXPECT_EQ(sent, (std::vector<std::string>{"SET ROLE TALVO_USER IDENTIFIED BY ****",
                                            "SELECT TALVO.SEQ_ITEM.NEXTVAL FROM DUAL"}));
}

// The session keeps prepared statements for the texts it runs again: a text
// open twice at once (a routine's statement inside the same statement) steps
// each copy on its own, a text with its ';' or blanks is the same statement,
// and the idle ones stay one per text and no more than the cache holds.
TEST(ConnectionStatementCache, TextsOpenTwiceAtOnceStepApartAndTheIdleOnesStayBounded) {
  auto c = Fresh();
  for (int i = 1; i <= 3; ++i)
    c->ExecuteWith("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (:i, 'n' || :i)", {{"i", i}});
  const std::string sql = "SELECT ID FROM TALVO.ITEM WHERE ID >= :de ORDER BY ID";
  const size_t idle = c->StatementCacheCount();
  {
    Statement a = c->Prepare(sql);
    a.BindAll({{"de", 1}});
    ASSERT_TRUE(a.Step());
    Statement b = c->Prepare(sql + " ;\n");
    b.BindAll({{"de", 2}});
    ASSERT_TRUE(b.Step());
    EXPECT_EQ(a.Column(0).AsInteger(), 1);
    EXPECT_EQ(b.Column(0).AsInteger(), 2);
    ASSERT_TRUE(a.Step());
    EXPECT_EQ(a.Column(0).AsInteger(), 2);
    ASSERT_TRUE(b.Step());
    EXPECT_EQ(b.Column(0).AsInteger(), 3);
  }
  EXPECT_EQ(c->StatementCacheCount(), idle + 1);
  // Taken again from the cache, its bindings and position start afresh.
  Statement again = c->Prepare(sql);
  again.BindAll({{"de", 3}});
  ASSERT_TRUE(again.Step());
  EXPECT_EQ(again.Column(0).AsInteger(), 3);
  EXPECT_FALSE(again.Step());
  for (size_t i = 0; i < Connection::kStatementCacheSize + 10; ++i)
    c->QueryValue("SELECT " + std::to_string(i) + " FROM DUAL");
  EXPECT_EQ(c->StatementCacheCount(), Connection::kStatementCacheSize);
  EXPECT_EQ(c->QueryValue("SELECT 5 FROM DUAL").AsInteger(), 5);
}

TEST(ConnectionBinding, ManyParametersBindByNameAsFewDo) {
  auto c = Fresh();
  db::testing::CheckManyParametersBindAsByComparison(*c);
}

// The file keeps the login hashes and the services' secrets: it and every file beside it are
// the owner's alone, whatever the umask, and a link planted at the name is never written through.
TEST(ConnectionFiles, TheDatabaseAndTheFilesBesideItAreTheOwnersAlone) {
  TempFile f;
  const mode_t umaskAnterior = ::umask(022);
  {
    auto c = Connection::Create(f.str());
    c->ExecuteScript("CREATE TABLE TALVO.ITEM (ID NUMBER(10) PRIMARY KEY); CREATE SEQUENCE TALVO.SQ_ITEM START WITH 1;");
    c->StartTransaction();
    c->Execute("INSERT INTO TALVO.ITEM (ID) VALUES (1)");
    c->NextVal("TALVO.SQ_ITEM");
    int vistos = 0;
    for (const char* suffix : {"", "-wal", "-shm", "-journal", "-seq", "-seq-wal", "-seq-shm"}) {
      const std::filesystem::path p = f.str() + suffix;
      if (!std::filesystem::exists(p)) continue;
      ++vistos;
      EXPECT_EQ(std::filesystem::status(p).permissions() & std::filesystem::perms::all,
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
          << suffix;
    }
    EXPECT_GE(vistos, 4);  // the file, its log and shared memory, the sequence store
    c->Commit();
  }
  ::umask(umaskAnterior);

  // A link at the name: refused, and the file it names is untouched.
  TempFile outro;
  std::ofstream(outro.path) << "de outro";
  const std::filesystem::path link = f.str() + ".link";
  std::filesystem::create_symlink(outro.path, link);
  EXPECT_EQ(db::testing::ErrorCode([&] { Connection::Create(link.string()); }), 1920);
  std::filesystem::remove(link);
  EXPECT_EQ(std::filesystem::file_size(outro.path), 8u);
}
