// The database link MASTER: a second database file attached to the session,
// named in statements as schema.table@MASTER, changed in the same transaction.
#include <gtest/gtest.h>

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/PgDialect.h"
#include "platform/db/Routines.h"
#include "platform/db/SqlRewrite.h"
#include "platform/db/tests/TempDatabase.h"

using namespace db;
using db::testing::ErrorCode;
using db::testing::TempFile;

namespace {

RewriteContext WithMaster(std::string currentLink = {}) {
  RewriteContext c;
  c.isRoutine = [](const std::string& n) { return n == "TALVO.PKG_TALVO.GET_EMPRESA"; };
  c.linkDatabase = [](const std::string& link) { return link == "MASTER" ? std::string("talvo_link_master") : ""; };
  c.currentLink = std::move(currentLink);
  return c;
}

}  // namespace

TEST(DatabaseLinkRewrite, LinkedNamesReachTheAttachedDatabase) {
  struct Case {
    const char* oracle;
    const char* expected;
    const char* currentLink;
  };
  const Case cases[] = {
      {"SELECT * FROM talvo_ven.pedido@MASTER p WHERE p.x = :x",
       "SELECT * FROM talvo_link_master.\"TALVO_VEN.PEDIDO\" p WHERE p.x = :x", ""},
      {"select 1 from talvo_ven.pedido@master", "select 1 from talvo_link_master.\"TALVO_VEN.PEDIDO\"", ""},
      // a local and a linked table in one statement
      {"SELECT i.a FROM talvo_ven.item_pedido@MASTER i, talvo_ven.pedido p WHERE i.b = p.b",
       "SELECT i.a FROM talvo_link_master.\"TALVO_VEN.ITEM_PEDIDO\" i, \"TALVO_VEN.PEDIDO\" p WHERE i.b = p.b", ""},
      {"INSERT INTO talvo_ven.item_pedido_lote@MASTER (id) SELECT talvo_ven.sq_item_pedido_lote.nextval@MASTER FROM dual",
       "INSERT INTO talvo_link_master.\"TALVO_VEN.ITEM_PEDIDO_LOTE\" (id) SELECT "
       "TALVO_NEXTVAL('TALVO_VEN.SQ_ITEM_PEDIDO_LOTE@MASTER') FROM dual",
       ""},
      {"DELETE talvo_ven.item_pedido_lote@MASTER WHERE id = :id",
       "DELETE FROM talvo_link_master.\"TALVO_VEN.ITEM_PEDIDO_LOTE\" WHERE id = :id", ""},
      {"UPDATE talvo_ven.item_pedido_lote@MASTER l SET l.item = :i WHERE l.id = :id",
       "UPDATE talvo_link_master.\"TALVO_VEN.ITEM_PEDIDO_LOTE\" AS l SET item = :i WHERE l.id = :id", ""},
      // a local sequence stays local beside a linked table
      {"INSERT INTO talvo_ven.lote@MASTER (id) VALUES (talvo_ven.sq_lote.nextval)",
       "INSERT INTO talvo_link_master.\"TALVO_VEN.LOTE\" (id) VALUES (TALVO_NEXTVAL('TALVO_VEN.SQ_LOTE'))", ""},
      // inside a routine called through the link every table and sequence is the link's
      {"UPDATE talvo_ven.item_pedido SET q = talvo_ven.sq_x.nextval",
       "UPDATE talvo_link_master.\"TALVO_VEN.ITEM_PEDIDO\" SET q = TALVO_NEXTVAL('TALVO_VEN.SQ_X@MASTER')", "MASTER"},
      // ... but its package functions stay calls
      {"SELECT TALVO.PKG_TALVO.GET_EMPRESA FROM talvo_ven.pedido",
       "SELECT TALVO__PKG_TALVO__GET_EMPRESA() FROM talvo_link_master.\"TALVO_VEN.PEDIDO\"", "MASTER"},
      // written without a blank before the column list or the arguments
      {"INSERT INTO talvo_ven.lote@MASTER(id, peso) VALUES (:id, :p)",
       "INSERT INTO talvo_link_master.\"TALVO_VEN.LOTE\"(id, peso) VALUES (:id, :p)", ""},
      // an @ inside a text is no link
      {"SELECT 'a@MASTER' FROM talvo_ven.pedido", "SELECT 'a@MASTER' FROM \"TALVO_VEN.PEDIDO\"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RewriteSql(c.oracle, WithMaster(c.currentLink)).sql, c.expected) << c.oracle;
  }
}

TEST(DatabaseLinkRewrite, AMissingLinkIsRefusedWithWhatToSet) {
  const char* refused[] = {
      "SELECT * FROM talvo_ven.pedido@OUTRO",
      "SELECT talvo_ven.sq_lote.nextval@OUTRO FROM dual",
  };
  for (const char* sql : refused) {
    try {
      RewriteSql(sql, WithMaster());
      ADD_FAILURE() << "not refused: " << sql;
    } catch (const DbError& e) {
      EXPECT_EQ(e.Code(), ora::DatabaseLinkNotFound) << sql;
      EXPECT_NE(std::string(e.what()).find("OUTRO"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("masterDatabase"), std::string::npos) << e.what();
    }
  }
  // a session without any link
  RewriteContext none;
  EXPECT_EQ(ErrorCode([&] { RewriteSql("SELECT * FROM talvo_ven.pedido@MASTER", none); }), ora::DatabaseLinkNotFound);
}

// A server database holds every site's rows itself: a statement through a link
// is refused there with the same code, never sent with "@MASTER" as a bind.
TEST(DatabaseLinkRewrite, AServerDatabaseRefusesALink) {
  EXPECT_EQ(ErrorCode([] { RewriteForPostgres("SELECT * FROM talvo_ven.pedido@MASTER WHERE x = :x"); }),
            ora::DatabaseLinkNotFound);
  EXPECT_EQ(ErrorCode([] { RewriteForPostgres("SELECT * FROM talvo_ven.pedido WHERE x = :x"); }), 0);
}

namespace {

constexpr const char* kDdl =
    "CREATE TABLE TALVO_VEN.LINK_LOTE (ID NUMBER(10) NOT NULL, ITEM NUMBER(10), PESO NUMBER(12,3),\n"
    "  CONSTRAINT PK_LINK_LOTE PRIMARY KEY (ID));\n"
    "CREATE SEQUENCE TALVO_VEN.SQ_LINK_LOTE START WITH 1;\n";

// A local database file and a master file, each with a few lots; the local
// session has the master attached as MASTER.
class DatabaseLink : public ::testing::Test {
protected:
  TempFile localFile, masterFile;
  std::unique_ptr<Connection> local;

  void SetUp() override {
    {
      auto m = Connection::Create(masterFile.str());
      m->ExecuteScript(kDdl);
      for (int k = 0; k < 20; ++k) m->NextVal("TALVO_VEN.SQ_LINK_LOTE");  // the master's numbers run ahead
      m->Execute("INSERT INTO TALVO_VEN.LINK_LOTE VALUES (900, 9, 1.5)");
    }
    local = Connection::Create(localFile.str());
    local->ExecuteScript(kDdl);
    local->Execute("INSERT INTO TALVO_VEN.LINK_LOTE VALUES (1, 1, 10.25)");
    local->Execute("INSERT INTO TALVO_VEN.LINK_LOTE VALUES (2, 1, 11.5)");
    local->AttachLink("MASTER", masterFile.str());
  }

  // What another session sees in the master file.
  std::vector<std::string> MasterRows() {
    auto m = Connection::OpenFile(masterFile.str());
    std::vector<std::string> rows;
    auto st = m->Prepare("SELECT ID, ITEM, PESO FROM TALVO_VEN.LINK_LOTE ORDER BY ID");
    while (st.Step())
      rows.push_back(st.Column(0).AsString() + "/" + st.Column(1).AsString() + "/" + st.Column(2).AsString());
    return rows;
  }
  int64_t LocalCount() { return local->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.LINK_LOTE").AsInteger(); }

  // Moves local lot `id` to the master under the master's next number, as a replicated move does.
  void MoveToMaster(int id) {
    Params p{{"id", id}};
    local->Execute(
        "INSERT INTO talvo_ven.link_lote@MASTER (id, item, peso) SELECT talvo_ven.sq_link_lote.nextval@MASTER, 9, "
        "l.peso FROM talvo_ven.link_lote l WHERE l.id = :id",
        p);
    local->Execute("DELETE talvo_ven.link_lote WHERE id = :id", p);
  }
};

}  // namespace

TEST_F(DatabaseLink, ARowMovesBetweenTheFilesInOneTransaction) {
  local->StartTransaction();
  MoveToMaster(1);
  local->Commit();
  EXPECT_EQ(MasterRows(), (std::vector<std::string>{"21/9/10.25", "900/9/1.5"}));  // the master's sequence
  EXPECT_EQ(LocalCount(), 1);
  // and back, with the local sequence
  local->StartTransaction();
  local->Execute("INSERT INTO talvo_ven.link_lote (id, item, peso) SELECT talvo_ven.sq_link_lote.nextval, 1, peso "
                 "FROM talvo_ven.link_lote@MASTER WHERE id = 21");
  local->Execute("DELETE FROM talvo_ven.link_lote@MASTER WHERE id = 21");
  local->Commit();
  EXPECT_EQ(MasterRows(), (std::vector<std::string>{"900/9/1.5"}));
  EXPECT_EQ(local->QueryValue("SELECT PESO FROM TALVO_VEN.LINK_LOTE WHERE ID = 1").AsString(), "10.25");
}

TEST_F(DatabaseLink, AFailureInTheMiddleLeavesBothFilesAsTheyWere) {
  local->StartTransaction();
  MoveToMaster(1);
  // the master already has id 900: the second copy fails
  EXPECT_EQ(ErrorCode([&] { local->Execute("INSERT INTO talvo_ven.link_lote@MASTER (id) VALUES (900)"); }),
            ora::UniqueConstraint);
  local->Rollback();
  EXPECT_EQ(MasterRows(), (std::vector<std::string>{"900/9/1.5"}));
  EXPECT_EQ(LocalCount(), 2);
}

TEST_F(DatabaseLink, ARoutineCalledThroughTheLinkWorksOnTheMaster) {
  RegisterRoutine("TALVO.PKG_LINK_TESTE.MARCA", RoutineKind::Procedure, [](Connection& c, std::vector<Value>& a) {
    // what a package does: its own statements, its own state
    Params p{{"item", a.at(0)}};
    c.Execute("UPDATE talvo_ven.link_lote SET item = :item", p);
    c.SetPackageState("MARCADO", Value(1));
    return Value();
  });
  Params p{{"item", 7}};
  local->StartTransaction();
  local->Execute("BEGIN TALVO.PKG_LINK_TESTE.MARCA@MASTER(:item); END;", p);
  local->Commit();
  EXPECT_EQ(MasterRows(), (std::vector<std::string>{"900/7/1.5"}));
  EXPECT_EQ(local->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.LINK_LOTE WHERE ITEM = 1").AsInteger(), 2);
  // the master's package state is not the local session's
  EXPECT_TRUE(local->PackageState("MARCADO").IsNull());
  // the same text called locally changes the local rows (no cached rewrite of the linked call)
  local->Execute("BEGIN TALVO.PKG_LINK_TESTE.MARCA(:item); END;", p);
  EXPECT_EQ(local->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.LINK_LOTE WHERE ITEM = 7").AsInteger(), 2);
  EXPECT_EQ(local->PackageState("MARCADO").AsInteger(), 1);
}

TEST(DatabaseLinkSession, WithoutTheSettingARemoteStatementFailsClearly) {
  TempFile f;
  auto c = Connection::Create(f.str());
  c->ExecuteScript(kDdl);
  EXPECT_FALSE(c->HasLink("MASTER"));
  for (const char* sql : {"SELECT COUNT(*) FROM talvo_ven.link_lote@MASTER",
                          "BEGIN TALVO.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER; END;"}) {
    try {
      c->Execute(sql);
      ADD_FAILURE() << "not refused: " << sql;
    } catch (const DbError& e) {
      EXPECT_EQ(e.Code(), ora::DatabaseLinkNotFound) << sql;
      EXPECT_NE(std::string(e.what()).find("masterDatabase"), std::string::npos) << e.what();
    }
  }
}

TEST(DatabaseLinkSession, OnlyATalvoDatabaseIsAttachedAndOnlyOutsideATransaction) {
  TempFile f, other, missing;
  auto c = Connection::Create(f.str());
  {
    std::FILE* out = std::fopen(other.str().c_str(), "w");
    std::fputs("not a database at all", out);
    std::fclose(out);
  }
  EXPECT_EQ(ErrorCode([&] { c->AttachLink("MASTER", missing.str()); }), 12154);
  EXPECT_NE(ErrorCode([&] { c->AttachLink("MASTER", other.str()); }), 0);
  EXPECT_FALSE(c->HasLink("MASTER"));
  TempFile master;
  Connection::Create(master.str());
  c->StartTransaction();
  EXPECT_NE(ErrorCode([&] { c->AttachLink("MASTER", master.str()); }), 0);
  c->Rollback();
  c->AttachLink("MASTER", master.str());
  EXPECT_TRUE(c->HasLink("master"));
}
