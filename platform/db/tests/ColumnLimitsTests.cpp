// Oracle's column limits on tables created through the connection: numbers
// rounded to the column's scale and refused past its precision, text refused
// past its length, key columns refusing NULL.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <unistd.h>

#include "platform/db/Connection.h"

using namespace db;

namespace {

const char* kSchema = R"(
-- One column of each kind the schema files declare.
CREATE TABLE TALVO_VEN.LIMITE (
  ID         NUMBER(10) PRIMARY KEY,
  VALOR      NUMBER(15,2) DEFAULT 0,
  TAXA       NUMBER(3,2),
  FLAG       NUMBER(1),
  CENTENA    NUMBER(5,-2),
  LIVRE      NUMBER,
  FRACAO     FLOAT,
  QTD        INTEGER,
  OBS        VARCHAR2(2),
  SIGLA      CHAR(2),
  LETRA      CHAR,
  NOME       NVARCHAR2(3),
  TEXTO      VARCHAR(3),
  MEMO       CLOB,
  DATA       DATE
);
)";

std::unique_ptr<Connection> Fresh() {
  auto c = Connection::Create(":memory:");
  c->ExecuteScript(kSchema);
  return c;
}

// The Oracle error a statement raises, or nullopt when it runs.
std::optional<DbError> ErrorOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const DbError& e) {
    return e;
  }
  return std::nullopt;
}

struct TempFile {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("talvo-limits-" + std::to_string(::getpid()) + ".db");
  TempFile() { Remove(); }
  ~TempFile() { Remove(); }
  void Remove() {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
  }
};

constexpr int kPrecision = 1438;
constexpr int kInvalidNumber = 1722;

struct NumberCase {
  const char* column;
  Value written;
  double stored;  // when no error
  int error;      // ORA code, or 0
};

}  // namespace

// Every number written is kept as Oracle keeps it, whether INSERT or UPDATE
// wrote it: rounded half away from zero in decimal, then held to the precision.
TEST(ColumnLimits, NumbersAreRoundedToTheScaleAndRefusedPastThePrecision) {
  const NumberCase cases[] = {
      {"VALOR", 1.005, 1.01, 0},  // binary 1.00499999...
      {"VALOR", -1.005, -1.01, 0},
      {"VALOR", 2.675, 2.68, 0},
      {"VALOR", 0.1 + 0.2, 0.3, 0},
      {"VALOR", 12, 12, 0},
      {"VALOR", "12.345", 12.35, 0},  // text that reads as a number
      {"VALOR", 9999999999999.99, 9999999999999.99, 0},
      {"VALOR", 1e13, 0, kPrecision},
      {"TAXA", 9.994, 9.99, 0},
      {"TAXA", 9.995, 0, kPrecision},  // 10.00 after rounding has three integer digits
      {"TAXA", -9.995, 0, kPrecision},
      {"TAXA", 0.005, 0.01, 0},
      {"FLAG", 9, 9, 0},
      {"FLAG", 1.5, 2, 0},
      {"FLAG", -1.5, -2, 0},
      {"FLAG", 9.49, 9, 0},
      {"FLAG", 9.5, 0, kPrecision},
      {"FLAG", 12, 0, kPrecision},
      {"FLAG", -10, 0, kPrecision},
      {"CENTENA", 12349, 12300, 0},  // negative scale: rounded to hundreds
      {"CENTENA", 12350, 12400, 0},
      {"CENTENA", -12350, -12400, 0},
      {"CENTENA", 9999949.0, 9999900, 0},
      {"CENTENA", 9999950, 0, kPrecision},
      {"LIVRE", 1.005, 1.005, 0},  // NUMBER and FLOAT take any number as it is
      {"LIVRE", 1e30, 1e30, 0},
      {"FRACAO", 1.005, 1.005, 0},
      {"QTD", 2.5, 3, 0},  // INTEGER is NUMBER(38)
      {"VALOR", "abc", 0, kInvalidNumber},
      {"VALOR", "1,5", 0, kInvalidNumber},
      {"FLAG", "x", 0, kInvalidNumber},
      {"LIVRE", "abc", 0, kInvalidNumber},
      {"FRACAO", "1.0.0", 0, kInvalidNumber},
      {"QTD", "dois", 0, kInvalidNumber},
      {"VALOR", Blob{1, 2}, 0, 932},
  };
  auto c = Fresh();
  int id = 0;
  for (const auto& k : cases) {
    const std::string column = k.column;
    const std::string what = column + " <- " + k.written.AsString();
    for (const bool update : {false, true}) {
      SCOPED_TRACE(what + (update ? " (UPDATE)" : " (INSERT)"));
      ++id;
      if (update) c->ExecuteWith("INSERT INTO TALVO_VEN.LIMITE (ID) VALUES (:id)", {{"id", id}});
      const std::string sql = update ? "UPDATE TALVO_VEN.LIMITE SET " + column + " = :v WHERE ID = :id"
                                     : "INSERT INTO TALVO_VEN.LIMITE (ID, " + column + ") VALUES (:id, :v)";
      const std::string read = "SELECT " + column + " FROM TALVO_VEN.LIMITE WHERE ID = :id";
      const Value before = c->QueryValue(read, {{"id", id}});
      auto error = ErrorOf([&] { c->ExecuteWith(sql, {{"id", id}, {"v", k.written}}); });
      if (k.error) {
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->Code(), k.error) << error->what();
        if (k.error == kPrecision) {
          EXPECT_EQ(error->Text(), "value larger than specified precision allowed for this column");
        } else if (k.error == kInvalidNumber) {
          EXPECT_EQ(error->Text(), "invalid number");
        }
        EXPECT_EQ(c->QueryValue(read, {{"id", id}}), before) << "the refused value was written";
        continue;
      }
      ASSERT_FALSE(error.has_value()) << error->what();
      Value stored = c->QueryValue(read, {{"id", id}});
      ASSERT_TRUE(stored.IsNumber()) << stored.AsString();
      EXPECT_EQ(stored.AsFloat(), k.stored);
    }
  }
}

TEST(ColumnLimits, RoundingHoldsForEveryRowOfSetWritesAndForDefaults) {
  auto c = Fresh();
  c->Execute("INSERT INTO TALVO_VEN.LIMITE (ID, VALOR) VALUES (1, 10)");
  c->Execute("INSERT INTO TALVO_VEN.LIMITE (ID, VALOR) VALUES (2, 20)");
  c->Execute("UPDATE TALVO_VEN.LIMITE SET VALOR = VALOR / 3");
  EXPECT_EQ(c->QueryValue("SELECT VALOR FROM TALVO_VEN.LIMITE WHERE ID = 1").AsFloat(), 3.33);
  EXPECT_EQ(c->QueryValue("SELECT VALOR FROM TALVO_VEN.LIMITE WHERE ID = 2").AsFloat(), 6.67);

  c->Execute("INSERT INTO TALVO_VEN.LIMITE (ID, VALOR, FLAG) SELECT ID + 10, VALOR * 1.5, 0.7 FROM TALVO_VEN.LIMITE");
  EXPECT_EQ(c->QueryValue("SELECT VALOR FROM TALVO_VEN.LIMITE WHERE ID = 11").AsFloat(), 5.0);  // 4.995
  EXPECT_EQ(c->QueryValue("SELECT VALOR FROM TALVO_VEN.LIMITE WHERE ID = 12").AsFloat(), 10.01);  // 10.005
  EXPECT_EQ(c->QueryValue("SELECT SUM(FLAG) FROM TALVO_VEN.LIMITE").AsInteger(), 2);

  // A default goes through the same rounding; the key column too.
  c->Execute("CREATE TABLE TALVO_VEN.PADRAO (ID NUMBER(10) PRIMARY KEY, TAXA NUMBER(5,2) DEFAULT 1.005)");
  c->Execute("INSERT INTO TALVO_VEN.PADRAO (ID) VALUES (7.5)");
  EXPECT_EQ(c->QueryValue("SELECT TAXA FROM TALVO_VEN.PADRAO WHERE ID = 8").AsFloat(), 1.01);
}

// A table as wide as the ERP's document tables: every column is rounded.
TEST(ColumnLimits, EveryColumnOfAWideTableIsRounded) {
  constexpr int kColumns = 120;
  std::string ddl = "CREATE TABLE TALVO_VEN.LARGA (ID NUMBER(10) PRIMARY KEY";
  for (int i = 1; i <= kColumns; ++i) ddl += ", V" + std::to_string(i) + " NUMBER(15,2)";
  auto c = Connection::Create(":memory:");
  c->Execute(ddl + ")");
  for (int column : {1, 50, 51, 101, kColumns}) {
    SCOPED_TRACE(column);
    const std::string name = "V" + std::to_string(column);
    c->ExecuteWith("INSERT INTO TALVO_VEN.LARGA (ID, " + name + ") VALUES (:id, 1.005)", {{"id", column}});
    EXPECT_EQ(c->QueryValue("SELECT " + name + " FROM TALVO_VEN.LARGA WHERE ID = :id", {{"id", column}}).AsFloat(), 1.01);
    c->ExecuteWith("UPDATE TALVO_VEN.LARGA SET " + name + " = 2.675 WHERE ID = :id", {{"id", column}});
    EXPECT_EQ(c->QueryValue("SELECT " + name + " FROM TALVO_VEN.LARGA WHERE ID = :id", {{"id", column}}).AsFloat(), 2.68);
  }
}

// The row is refused whole, and a statement over many rows writes none when
// one of them does not fit; the transaction's earlier work stays.
TEST(ColumnLimits, ARefusedRowLeavesNothingOfItsStatement) {
  auto c = Fresh();
  c->Execute("CREATE TABLE TALVO_VEN.ORIGEM (ID NUMBER(10), OBS VARCHAR2(10))");
  c->Execute("INSERT INTO TALVO_VEN.ORIGEM VALUES (1, 'A')");
  c->Execute("INSERT INTO TALVO_VEN.ORIGEM VALUES (2, 'BB')");
  c->Execute("INSERT INTO TALVO_VEN.ORIGEM VALUES (3, 'CCC')");
  c->StartTransaction();
  c->Execute("INSERT INTO TALVO_VEN.LIMITE (ID, OBS) VALUES (100, 'ok')");
  auto error = ErrorOf([&] { c->Execute("INSERT INTO TALVO_VEN.LIMITE (ID, OBS) SELECT ID, OBS FROM TALVO_VEN.ORIGEM"); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->Code(), 12899);
  error = ErrorOf([&] { c->Execute("UPDATE TALVO_VEN.LIMITE SET VALOR = 1, TAXA = 99 WHERE ID = 100"); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->Code(), kPrecision);
  c->Commit();
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.LIMITE").AsInteger(), 1);
  EXPECT_EQ(c->QueryValue("SELECT NVL(VALOR, -1) FROM TALVO_VEN.LIMITE").AsInteger(), 0) << "the default, untouched";
}

// Text is measured in characters, and the refusal names the column the way
// Oracle does.
TEST(ColumnLimits, TextLongerThanTheColumnIsRefusedNamingTheColumn) {
  struct Case {
    const char* column;
    Value written;
    const char* error;  // the message's text, or nullptr when it fits
  } cases[] = {
      {"OBS", "AB", nullptr},
      {"OBS", "ÁÇ", nullptr},
      {"OBS", "ABC", R"(value too large for column "TALVO_VEN"."LIMITE"."OBS" (actual: 3, maximum: 2))"},
      {"OBS", "ÁÇÕ", R"(value too large for column "TALVO_VEN"."LIMITE"."OBS" (actual: 3, maximum: 2))"},
      {"OBS", 123, R"(value too large for column "TALVO_VEN"."LIMITE"."OBS" (actual: 3, maximum: 2))"},
      {"OBS", 1.5, R"(value too large for column "TALVO_VEN"."LIMITE"."OBS" (actual: 3, maximum: 2))"},
      {"SIGLA", "SP", nullptr},
      {"SIGLA", "SPO", R"(value too large for column "TALVO_VEN"."LIMITE"."SIGLA" (actual: 3, maximum: 2))"},
      {"LETRA", "S", nullptr},
      {"LETRA", "SN", R"(value too large for column "TALVO_VEN"."LIMITE"."LETRA" (actual: 2, maximum: 1))"},
      {"NOME", "ÃÕÊ", nullptr},
      {"NOME", "ABCD", R"(value too large for column "TALVO_VEN"."LIMITE"."NOME" (actual: 4, maximum: 3))"},
      {"TEXTO", "ABCD", R"(value too large for column "TALVO_VEN"."LIMITE"."TEXTO" (actual: 4, maximum: 3))"},
      {"MEMO", std::string(5000, 'x'), nullptr},
  };
  auto c = Fresh();
  int id = 0;
  for (const auto& k : cases) {
    const std::string column = k.column;
    for (const bool update : {false, true}) {
      SCOPED_TRACE(column + " <- " + k.written.AsString() + (update ? " (UPDATE)" : " (INSERT)"));
      ++id;
      if (update) c->ExecuteWith("INSERT INTO TALVO_VEN.LIMITE (ID) VALUES (:id)", {{"id", id}});
      const std::string sql = update ? "UPDATE TALVO_VEN.LIMITE SET " + column + " = :v WHERE ID = :id"
                                     : "INSERT INTO TALVO_VEN.LIMITE (ID, " + column + ") VALUES (:id, :v)";
      auto error = ErrorOf([&] { c->ExecuteWith(sql, {{"id", id}, {"v", k.written}}); });
      if (!k.error) {
        EXPECT_FALSE(error.has_value()) << error->what();
        EXPECT_EQ(c->QueryValue("SELECT " + column + " FROM TALVO_VEN.LIMITE WHERE ID = :id", {{"id", id}}).AsString(),
                  k.written.AsString());
        continue;
      }
      ASSERT_TRUE(error.has_value());
      EXPECT_EQ(error->Code(), 12899);
      EXPECT_EQ(error->Text(), k.error);
    }
  }
}

// A key column refuses NULL whichever way the key is declared; other columns
// still take it. (SQLite would let every key but an INTEGER one hold NULLs.)
TEST(ColumnLimits, KeyColumnsRefuseNull) {
  auto c = Connection::Create(":memory:");
  c->ExecuteScript(R"(
    CREATE TABLE TALVO.COLUNA (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(10));
    CREATE TABLE TALVO.NOMEADA (ID VARCHAR2(3) CONSTRAINT PK_NOMEADA PRIMARY KEY, NOME VARCHAR2(10));
    CREATE TABLE TALVO.COMPOSTA (
      EMPRESA NUMBER(5), "Serie" VARCHAR2(3), NUMERO NUMBER(10), OBS VARCHAR2(10),
      CONSTRAINT PK_COMPOSTA PRIMARY KEY (EMPRESA, "Serie" DESC, NUMERO)
    );
    CREATE TABLE TALVO.JA_OBRIGATORIA (ID NUMBER(10) NOT NULL PRIMARY KEY);
  )");
  const struct {
    const char* sql;
    bool refused;
  } cases[] = {
      {"INSERT INTO TALVO.COLUNA (ID, NOME) VALUES (NULL, 'A')", true},
      {"INSERT INTO TALVO.COLUNA (NOME) VALUES ('A')", true},
      {"INSERT INTO TALVO.COLUNA (ID) VALUES (1)", false},
      {"INSERT INTO TALVO.NOMEADA (NOME) VALUES ('A')", true},
      {"INSERT INTO TALVO.NOMEADA (ID) VALUES ('X')", false},
      {"INSERT INTO TALVO.COMPOSTA (EMPRESA, \"Serie\") VALUES (1, '1')", true},
      {"INSERT INTO TALVO.COMPOSTA (EMPRESA, NUMERO) VALUES (1, 1)", true},
      {"INSERT INTO TALVO.COMPOSTA (\"Serie\", NUMERO) VALUES ('1', 1)", true},
      {"INSERT INTO TALVO.COMPOSTA (EMPRESA, \"Serie\", NUMERO) VALUES (1, '1', 1)", false},
      {"INSERT INTO TALVO.JA_OBRIGATORIA (ID) VALUES (NULL)", true},
      {"UPDATE TALVO.COLUNA SET ID = NULL", true},
  };
  for (const auto& k : cases) {
    auto error = ErrorOf([&] { c->Execute(k.sql); });
    if (!k.refused) {
      EXPECT_FALSE(error.has_value()) << k.sql << ": " << error->what();
      continue;
    }
    ASSERT_TRUE(error.has_value()) << k.sql;
    EXPECT_EQ(error->Code(), ora::CannotInsertNull) << k.sql << ": " << error->what();
  }
}

// The forms the schema files and the tests write: defaults, named
// constraints, references, checks, table-level keys, comments, lower case.
// The limits hold, the rest keeps working, and the declared types stay as
// written (the datasets type their fields from them).
TEST(ColumnLimits, TheDdlFormsTheSchemaUsesKeepTheirMeaning) {
  auto c = Connection::Create(":memory:");
  c->ExecuteScript(R"(
    CREATE TABLE TALVO_VEN.CLIENTE (ID NUMBER(10) PRIMARY KEY, CNPJ VARCHAR2(14) UNIQUE);
  )");
  c->Execute(R"(create table talvo_ven.pedido (
      id            number(10) constraint pk_pedido primary key,  -- the order's number
      id_cliente    number(10) not null references talvo_ven.cliente (id) on delete cascade,
      valor         number(15,2) default 0 not null,
      desconto      number(5, 2) check (desconto is not null or valor >= 0),
      situacao      char(1) default 'A' check (situacao in ('A', 'F')),
      criado        date default sysdate,
      usuario       varchar2(30) default user,
      /* a free note */ obs varchar2(5),
      constraint uk_pedido unique (id_cliente, obs),
      foreign key (id_cliente) references talvo_ven.cliente (id)
    ))");
  c->Execute("INSERT INTO TALVO_VEN.CLIENTE (ID, CNPJ) VALUES (1, '12345678000199')");
  c->Execute("INSERT INTO TALVO_VEN.PEDIDO (ID, ID_CLIENTE, VALOR, OBS) VALUES (1, 1, 10.005, 'nota')");
  EXPECT_EQ(c->QueryValue("SELECT VALOR FROM TALVO_VEN.PEDIDO").AsFloat(), 10.01);
  EXPECT_EQ(c->QueryValue("SELECT SITUACAO FROM TALVO_VEN.PEDIDO").AsString(), "A");
  EXPECT_FALSE(c->QueryValue("SELECT CRIADO FROM TALVO_VEN.PEDIDO").IsNull());
  EXPECT_TRUE(c->QueryValue("SELECT DESCONTO FROM TALVO_VEN.PEDIDO").IsNull()) << "a CHECK's NOT NULL is no column's";

  const struct {
    const char* sql;
    int code;
  } refused[] = {
      {"INSERT INTO TALVO_VEN.PEDIDO (ID, ID_CLIENTE, OBS) VALUES (2, 1, 'nota')", 1},  // UNIQUE(ID_CLIENTE, OBS)
      {"INSERT INTO TALVO_VEN.PEDIDO (ID, ID_CLIENTE, OBS) VALUES (2, 1, 'longa demais')", 12899},
      {"INSERT INTO TALVO_VEN.PEDIDO (ID, ID_CLIENTE) VALUES (2, 9)", ora::ParentKeyNotFound},
      {"INSERT INTO TALVO_VEN.PEDIDO (ID, ID_CLIENTE, VALOR) VALUES (2, 1, NULL)", ora::CannotInsertNull},
      {"INSERT INTO TALVO_VEN.PEDIDO (ID, ID_CLIENTE, DESCONTO) VALUES (2, 1, 1000)", kPrecision},
      {"INSERT INTO TALVO_VEN.PEDIDO (ID, ID_CLIENTE, SITUACAO) VALUES (2, 1, 'AB')", 12899},
      {"INSERT INTO TALVO_VEN.CLIENTE (ID, CNPJ) VALUES (2, '123456780001999')", 12899},
  };
  for (const auto& k : refused) {
    auto error = ErrorOf([&] { c->Execute(k.sql); });
    ASSERT_TRUE(error.has_value()) << k.sql;
    EXPECT_EQ(error->Code(), k.code) << k.sql << ": " << error->what();
  }
  // CHECK (SITUACAO IN ...) still refuses on its own.
  EXPECT_TRUE(ErrorOf([&] { c->Execute("INSERT INTO TALVO_VEN.PEDIDO (ID, ID_CLIENTE, SITUACAO) VALUES (3, 1, 'X')"); }));

  c->Execute("DELETE FROM TALVO_VEN.CLIENTE WHERE ID = 1");
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO").AsInteger(), 0) << "ON DELETE CASCADE";

  auto types = c->Prepare("SELECT ID, VALOR, DESCONTO, SITUACAO, USUARIO, OBS FROM TALVO_VEN.PEDIDO");
  const char* declared[] = {"number(10)", "number(15,2)", "number(5, 2)", "char(1)", "varchar2(30)", "varchar2(5)"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(types.ColumnDeclType(i), declared[i]);
}

// A session-private table gets its limits on every connection that opens the
// database, and creating it again leaves it as it is.
TEST(ColumnLimits, SessionPrivateTablesHaveTheLimitsInEverySession) {
  TempFile f;
  {
    auto c = Connection::Create(f.path.string());
    c->ExecuteScript(R"(
      CREATE GLOBAL TEMPORARY TABLE TALVO.RASCUNHO (
        CHAVE NUMBER(5) NOT NULL, VALOR NUMBER(15,2), TEXTO VARCHAR2(3)
      ) ON COMMIT PRESERVE ROWS;
    )");
    c->Execute("INSERT INTO TALVO.RASCUNHO (CHAVE, VALOR) VALUES (1, 1.005)");
    EXPECT_EQ(c->QueryValue("SELECT VALOR FROM TALVO.RASCUNHO").AsFloat(), 1.01);
  }
  for (int session = 0; session < 2; ++session) {
    auto c = Connection::OpenFile(f.path.string());
    EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO.RASCUNHO").AsInteger(), 0);
    c->Execute("INSERT INTO TALVO.RASCUNHO (CHAVE, VALOR) VALUES (1, 2.675)");
    c->Execute("UPDATE TALVO.RASCUNHO SET VALOR = VALOR + 0.005");
    EXPECT_EQ(c->QueryValue("SELECT VALOR FROM TALVO.RASCUNHO").AsFloat(), 2.69);
    auto error = ErrorOf([&] { c->Execute("INSERT INTO TALVO.RASCUNHO (CHAVE, TEXTO) VALUES (2, 'ABCD')"); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Text(), R"(value too large for column "TALVO"."RASCUNHO"."TEXTO" (actual: 4, maximum: 3))");
    error = ErrorOf([&] { c->Execute("INSERT INTO TALVO.RASCUNHO (CHAVE, VALOR) VALUES (123456, 0)"); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Code(), kPrecision);
  }
}

// What has no column list is left to SQLite as written.
TEST(ColumnLimits, ATableMadeFromAQueryIsCreatedAsWritten) {
  auto c = Fresh();
  c->Execute("INSERT INTO TALVO_VEN.LIMITE (ID, VALOR, OBS) VALUES (1, 2.5, 'ok')");
  c->Execute("CREATE TABLE TALVO_VEN.COPIA AS SELECT ID, VALOR, OBS FROM TALVO_VEN.LIMITE");
  EXPECT_EQ(c->QueryValue("SELECT VALOR FROM TALVO_VEN.COPIA WHERE ID = 1").AsFloat(), 2.5);
}
