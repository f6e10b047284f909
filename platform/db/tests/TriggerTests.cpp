// Row triggers in the Oracle form: they run inside the statement that fires
// them (and go with it when it fails), see the row through :OLD and :NEW, and
// only the forms every back-end can run are accepted.
#include <gtest/gtest.h>

#include "platform/db/Connection.h"
#include "platform/db/SqlTrigger.h"
#include "platform/db/tests/TempDatabase.h"

using namespace db;
using db::testing::ErrorCode;

namespace {

// A table, a log with a sequence, and one trigger per event. The update
// trigger writes one row per column whose value changed (NULLs compare equal
// through DECODE) and a CASE ... END in the body must not end the script's statement.
const char* kSchema = R"(
CREATE TABLE TALVO_FIN.CONTA (CODIGO NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), LIMITE NUMBER(15,2), ABERTURA DATE);
CREATE TABLE TALVO.LOG (ID NUMBER(12) PRIMARY KEY, TABELA VARCHAR2(60) NOT NULL, CHAVE VARCHAR2(60), CAMPO VARCHAR2(60),
                        ANTES VARCHAR2(4000), DEPOIS VARCHAR2(4000), OPERACAO VARCHAR2(1), USUARIO VARCHAR2(30), QUANDO DATE);
CREATE SEQUENCE TALVO.SQ_LOG START WITH 1;

CREATE OR REPLACE TRIGGER TALVO_FIN.TG_CONTA_U
AFTER UPDATE ON TALVO_FIN.CONTA
FOR EACH ROW
BEGIN
  INSERT INTO TALVO.LOG (ID, TABELA, CHAVE, CAMPO, ANTES, DEPOIS, OPERACAO, USUARIO, QUANDO)
  SELECT TALVO.SQ_LOG.NEXTVAL, 'TALVO_FIN.CONTA', TO_CHAR(:NEW.CODIGO), M.CAMPO, M.ANTES, M.DEPOIS, 'U', USER, SYSDATE
    FROM (SELECT 'NOME' CAMPO, :OLD.NOME ANTES, :NEW.NOME DEPOIS FROM DUAL
          UNION ALL SELECT 'LIMITE', TO_CHAR(:OLD.LIMITE), TO_CHAR(:NEW.LIMITE) FROM DUAL) M
   WHERE DECODE(M.ANTES, M.DEPOIS, 0, 1) = 1;
  UPDATE TALVO.LOG SET OPERACAO = CASE WHEN OPERACAO = 'U' THEN 'U' ELSE 'X' END WHERE 1 = 0;
END;

CREATE TRIGGER TALVO_FIN.TG_CONTA_D AFTER DELETE ON TALVO_FIN.CONTA FOR EACH ROW
BEGIN
  INSERT INTO TALVO.LOG (ID, TABELA, CHAVE, OPERACAO, USUARIO, QUANDO)
  VALUES (TALVO.SQ_LOG.NEXTVAL, 'TALVO_FIN.CONTA', TO_CHAR(:OLD.CODIGO), 'D', USER, SYSDATE);
END TG_CONTA_D;
CREATE TABLE TALVO.DEPOIS_DO_GATILHO (ID NUMBER(10));
)";

std::unique_ptr<Connection> Fresh() {
  auto c = Connection::Create(":memory:");
  c->ExecuteScript(kSchema);
  c->CreateUser("ana", "pw");
  c->Login("ana", "pw");
  c->Execute("INSERT INTO TALVO_FIN.CONTA (CODIGO, NOME, LIMITE) VALUES (7, 'ANTIGO', 100.5)");
  return c;
}

std::string LogLines(Connection& c) {
  auto st = c.Prepare(
      "SELECT TABELA || '|' || CHAVE || '|' || CAMPO || '|' || ANTES || '|' || DEPOIS || '|' || OPERACAO || '|' || USUARIO"
      "  FROM TALVO.LOG ORDER BY ID");
  std::string out;
  while (st.Step()) out += st.Column(0).AsString() + "\n";
  return out;
}

}  // namespace

TEST(RowTriggers, UpdateLogsEachChangedColumnWithTheSessionUserAndDeleteLogsTheRow) {
  auto c = Fresh();
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO.DEPOIS_DO_GATILHO").AsInteger(), 0);  // the script went on

  c->Execute("UPDATE TALVO_FIN.CONTA SET NOME = 'NOVO', LIMITE = 100.5 WHERE CODIGO = 7");  // LIMITE unchanged
  c->Execute("UPDATE TALVO_FIN.CONTA SET LIMITE = NULL WHERE CODIGO = 7");
  c->Execute("UPDATE TALVO_FIN.CONTA SET LIMITE = NULL WHERE CODIGO = 7");  // NULL to NULL: nothing
  c->Execute("DELETE FROM TALVO_FIN.CONTA WHERE CODIGO = 7");
  EXPECT_EQ(LogLines(*c),
            "TALVO_FIN.CONTA|7|NOME|ANTIGO|NOVO|U|ANA\n"
            "TALVO_FIN.CONTA|7|LIMITE|100.5||U|ANA\n"
            "TALVO_FIN.CONTA|7||||D|ANA\n");
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO.LOG WHERE TRUNC(QUANDO) = TRUNC(SYSDATE)").AsInteger(), 3);
}

TEST(RowTriggers, TheTriggersWorkGoesWithTheStatementOrTransactionThatFiredIt) {
  auto c = Fresh();
  c->StartTransaction();
  c->Execute("UPDATE TALVO_FIN.CONTA SET NOME = 'X' WHERE CODIGO = 7");
  c->Rollback();
  EXPECT_EQ(LogLines(*c), "");

  // A trigger that fails (NOT NULL column left empty) fails the update, which leaves nothing.
  c->Execute(R"(CREATE OR REPLACE TRIGGER TALVO_FIN.TG_CONTA_U AFTER UPDATE OF NOME ON TALVO_FIN.CONTA FOR EACH ROW
               BEGIN INSERT INTO TALVO.LOG (ID, TABELA) VALUES (TALVO.SQ_LOG.NEXTVAL, NULL); END;)");
  EXPECT_EQ(ErrorCode([&] { c->Execute("UPDATE TALVO_FIN.CONTA SET NOME = 'Y' WHERE CODIGO = 7"); }), ora::CannotInsertNull);
  EXPECT_EQ(c->QueryValue("SELECT NOME FROM TALVO_FIN.CONTA WHERE CODIGO = 7").AsString(), "ANTIGO");
  // OR REPLACE took the old trigger's place; UPDATE OF NOME does not fire for another column.
  c->Execute("UPDATE TALVO_FIN.CONTA SET LIMITE = 5 WHERE CODIGO = 7");
  EXPECT_EQ(LogLines(*c), "");
  // Without OR REPLACE a second trigger of the same name is refused.
  EXPECT_NE(ErrorCode([&] {
              c->Execute("CREATE TRIGGER TALVO_FIN.TG_CONTA_D AFTER DELETE ON TALVO_FIN.CONTA FOR EACH ROW "
                         "BEGIN DELETE FROM TALVO.LOG; END;");
            }),
            0);
  // RAISE_APPLICATION_ERROR fails the firing statement with its code and text.
  c->Execute("CREATE TRIGGER TALVO_FIN.TG_CONTA_BLOQUEIO BEFORE UPDATE ON TALVO_FIN.CONTA FOR EACH ROW "
             "BEGIN RAISE_APPLICATION_ERROR(-20017, 'conta bloqueada pela matriz''s'); END;");
  try {
    c->Execute("UPDATE TALVO_FIN.CONTA SET LIMITE = 9 WHERE CODIGO = 7");
    ADD_FAILURE() << "the update went through";
  } catch (const DbError& e) {
    EXPECT_EQ(e.Code(), 20017);
    EXPECT_EQ(e.Text(), "conta bloqueada pela matriz's");
  }
  EXPECT_EQ(c->QueryValue("SELECT LIMITE FROM TALVO_FIN.CONTA WHERE CODIGO = 7").AsString(), "5");
  // DROP TRIGGER in the Oracle form removes it.
  c->Execute("DROP TRIGGER TALVO_FIN.TG_CONTA_D");
  c->Execute("DELETE FROM TALVO_FIN.CONTA WHERE CODIGO = 7");
  EXPECT_EQ(LogLines(*c), "");
}

TEST(RowTriggers, FormsOnlyOneBackEndCouldRunAreRefusedWithTheReason) {
  struct Case {
    const char* sql;
    const char* reason;
  } cases[] = {
      {"CREATE TRIGGER T AFTER INSERT OR UPDATE ON TALVO.LOG FOR EACH ROW BEGIN DELETE FROM TALVO.LOG; END;", "one event"},
      {"CREATE TRIGGER T AFTER INSERT ON TALVO.LOG FOR EACH ROW WHEN (NEW.ID > 1) BEGIN DELETE FROM TALVO.LOG; END;", "WHEN"},
      {"CREATE TRIGGER T AFTER INSERT ON TALVO.LOG FOR EACH ROW BEGIN IF :NEW.ID > 1 THEN NULL; END IF; END;", "PL/SQL"},
      {"CREATE TRIGGER T AFTER INSERT ON TALVO.LOG FOR EACH ROW DECLARE X NUMBER; BEGIN NULL; END;", "declarations"},
      {"CREATE TRIGGER T LATER INSERT ON TALVO.LOG FOR EACH ROW BEGIN DELETE FROM TALVO.LOG; END;", "INSTEAD OF row"},
      {"CREATE TRIGGER T INSTEAD OF UPDATE OF ID ON TALVO.LOG FOR EACH ROW BEGIN DELETE FROM TALVO.LOG; END;", "column list"},
      {"CREATE TRIGGER T AFTER INSERT ON TALVO.LOG BEGIN DELETE FROM TALVO.LOG; END;", "expected FOR"},
      {"CREATE TRIGGER T AFTER INSERT ON TALVO.LOG FOR EACH ROW BEGIN SELECT 1 FROM DUAL; END;", "only INSERT"},
      {"CREATE TRIGGER T AFTER INSERT ON TALVO.LOG FOR EACH ROW BEGIN DELETE FROM TALVO.LOG", "no END"},
      {"CREATE TRIGGER T AFTER INSERT ON TALVO.LOG FOR EACH ROW BEGIN RAISE_APPLICATION_ERROR(-1, 'x'); END;", "-20999"},
      {"CREATE TRIGGER T AFTER INSERT ON TALVO.LOG FOR EACH ROW BEGIN RAISE_APPLICATION_ERROR(-20001, :m); END;", "literal"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.sql);
    try {
      ParseRowTrigger(k.sql);
      ADD_FAILURE() << "accepted";
    } catch (const DbError& e) {
      EXPECT_NE(e.Text().find(k.reason), std::string::npos) << e.Text();
    }
  }
  const RowTrigger t = ParseRowTrigger(
      "create or replace trigger talvo.t before update of a, b on talvo.log for each row begin\n"
      "  update talvo.log set campo = :new.campo -- note\n where id = :old.id; end t;");
  EXPECT_TRUE(t.orReplace);
  EXPECT_EQ(t.schema + "." + t.name + " " + t.timing + " " + t.event + " " + t.tableSchema + "." + t.table,
            "TALVO.T BEFORE UPDATE TALVO.LOG");
  EXPECT_EQ(t.ofColumns, (std::vector<std::string>{"A", "B"}));
  ASSERT_EQ(t.body.size(), 1u);
  EXPECT_EQ(t.body[0].sql, "update talvo.log set campo = NEW.campo  \n where id = OLD.id");
}

// A view over a link table and its master, written through INSTEAD OF triggers:
// each statement changes the link table and reports the view rows it covered.
TEST(RowTriggers, AViewIsWrittenThroughItsInsteadOfTriggersWhichCountTheRowsTheyRanFor) {
  auto c = Fresh();
  c->ExecuteScript(R"(
CREATE TABLE TALVO_FIN.CONTA_GRUPO (ID NUMBER(10) PRIMARY KEY, CODIGO NUMBER(10), GRUPO NUMBER(5));
CREATE VIEW TALVO_FIN.V_CONTA_GRUPO AS
  SELECT G.ID, G.CODIGO, G.GRUPO, C.NOME FROM TALVO_FIN.CONTA_GRUPO G JOIN TALVO_FIN.CONTA C ON C.CODIGO = G.CODIGO;
CREATE OR REPLACE TRIGGER TALVO_FIN.TG_V_CONTA_GRUPO_I INSTEAD OF INSERT ON TALVO_FIN.V_CONTA_GRUPO FOR EACH ROW
BEGIN
  INSERT INTO TALVO_FIN.CONTA_GRUPO (ID, CODIGO, GRUPO) VALUES (:NEW.ID, :NEW.CODIGO, :NEW.GRUPO);
END;
CREATE TRIGGER TALVO_FIN.TG_V_CONTA_GRUPO_U INSTEAD OF UPDATE ON TALVO_FIN.V_CONTA_GRUPO FOR EACH ROW
BEGIN
  UPDATE TALVO_FIN.CONTA_GRUPO SET GRUPO = :NEW.GRUPO WHERE ID = :OLD.ID;
END;
CREATE TRIGGER TALVO_FIN.TG_V_CONTA_GRUPO_D INSTEAD OF DELETE ON TALVO_FIN.V_CONTA_GRUPO FOR EACH ROW
BEGIN
  DELETE FROM TALVO_FIN.CONTA_GRUPO WHERE ID = :OLD.ID;
END;
)");
  c->Execute("INSERT INTO TALVO_FIN.CONTA (CODIGO, NOME) VALUES (8, 'OUTRA')");
  EXPECT_EQ(c->ExecuteWith("INSERT INTO TALVO_FIN.V_CONTA_GRUPO (ID, CODIGO, GRUPO) VALUES (:i, 7, 1)", {{"i", 1}}), 1);
  EXPECT_EQ(c->Execute("INSERT INTO TALVO_FIN.V_CONTA_GRUPO (ID, CODIGO, GRUPO)"
                       " SELECT CODIGO + 10, CODIGO, 2 FROM TALVO_FIN.CONTA"),
            2);
  EXPECT_EQ(c->Execute("UPDATE TALVO_FIN.V_CONTA_GRUPO SET GRUPO = 5 WHERE CODIGO = 7"), 2);
  EXPECT_EQ(c->Execute("UPDATE TALVO_FIN.V_CONTA_GRUPO SET GRUPO = 5 WHERE CODIGO = 99"), 0);
  EXPECT_EQ(c->Execute("DELETE FROM TALVO_FIN.V_CONTA_GRUPO WHERE ID = 1"), 1);
  EXPECT_EQ(c->LastRowsAffected(), 1);
  auto rows = [&] {
    auto st = c->Prepare("SELECT ID || ':' || CODIGO || ':' || GRUPO FROM TALVO_FIN.CONTA_GRUPO ORDER BY ID");
    std::string out;
    while (st.Step()) out += st.Column(0).AsString() + " ";
    return out;
  };
  EXPECT_EQ(rows(), "17:7:5 18:8:2 ");
  // A failing write inside the trigger fails the statement on the view and leaves nothing of it.
  EXPECT_NE(ErrorCode([&] { c->Execute("INSERT INTO TALVO_FIN.V_CONTA_GRUPO (ID, CODIGO, GRUPO) VALUES (17, 8, 3)"); }), 0);
  c->StartTransaction();
  c->Execute("DELETE FROM TALVO_FIN.V_CONTA_GRUPO");
  EXPECT_EQ(rows(), "");
  c->Rollback();
  EXPECT_EQ(rows(), "17:7:5 18:8:2 ");
  // An INSTEAD OF trigger belongs on a view: on a table each back-end refuses it.
  EXPECT_NE(ErrorCode([&] {
              c->Execute("CREATE TRIGGER TALVO_FIN.TG_CONTA_I INSTEAD OF INSERT ON TALVO_FIN.CONTA FOR EACH ROW "
                         "BEGIN DELETE FROM TALVO.LOG; END;");
            }),
            0);
}

TEST(RowTriggers, TableColumnsFollowATableDroppedAndCreatedAgain) {
  auto c = Fresh();
  EXPECT_TRUE(c->TableColumns("TALVO_FIN.NOVA").empty());
  c->ExecuteScript("CREATE TABLE TALVO_FIN.NOVA (ID NUMBER(10) PRIMARY KEY);");
  ASSERT_EQ(c->TableColumns("TALVO_FIN.NOVA").size(), 1u) << "a table missing before is found once created";
  c->Execute("DROP TABLE TALVO_FIN.NOVA");
  c->ExecuteScript("CREATE TABLE TALVO_FIN.NOVA (ID NUMBER(10) PRIMARY KEY, OBS VARCHAR2(20), DATA DATE);");
  const auto cols = c->TableColumns("talvo_fin.nova");
  ASSERT_EQ(cols.size(), 3u);
  EXPECT_EQ(cols[1].name, "OBS");
  EXPECT_EQ(cols[2].type, "DATE");
}

TEST(RowTriggers, TableColumnsListsTheDeclaredColumnsInOrder) {
  auto c = Fresh();
  const auto cols = c->TableColumns("talvo_fin.conta");
  ASSERT_EQ(cols.size(), 4u);
  EXPECT_EQ(cols[0].name, "CODIGO");
  EXPECT_TRUE(cols[0].primaryKey);
  EXPECT_EQ(cols[2].name, "LIMITE");
  EXPECT_EQ(cols[2].type, "NUMBER(15,2)");
  EXPECT_FALSE(cols[2].primaryKey);
  EXPECT_EQ(cols[3].type, "DATE");
  EXPECT_TRUE(c->TableColumns("TALVO_FIN.NADA").empty());
}
