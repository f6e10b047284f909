/*
 * Runs the dataset layer against an in-memory database and checks what a query holds in memory,
 * what its tables really hold, and how failures leave both. The fixture gives each of its tests a
 * fresh connection with three clients and three orders, and attaches a Database to it. Queries
 * then work through that Database, while the raw connection serves as a second way in, to inspect
 * stored rows or to play another user's change. Most editing tests follow one path: Edit or
 * Append, set fields, Post into the cache, ApplyUpdates to run the update object's statements,
 * CommitUpdates to forget the cache. The last two tests build their own connection, since they
 * need another table or a Database that dies before its queries.
 */
#include <functional>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "platform/db/Routines.h"
#include "platform/db/StoredProc.h"
#include "platform/db/UpdateSQL.h"

using namespace db;

namespace {

// Stands for the screens' silent abort.
struct SilentAbort : std::exception {};

// GoogleTest builds a new fixture object for each test, so rows changed, deleted or re-keyed in
// one test do not reach the next.
class DataSetTest : public ::testing::Test {
protected:
  void SetUp() override {
    conn = Connection::Create(":memory:");
    // The seed rows are chosen for the tests' arithmetic: client 1 has a fractional limit and two
    // orders, client 2 a zero limit and no orders, client 3 one order. NASCIMENTO, OBS and FOTO
    // are left null. Changing a row here shifts expected counts and name lists throughout.
    conn->ExecuteScript(R"(
      CREATE TABLE TALVO.CLIENTE (
        ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), LIMITE NUMBER(15,2),
        NASCIMENTO DATE, OBS CLOB, FOTO BLOB, QTD INTEGER);
      CREATE TABLE TALVO.PEDIDO (ID NUMBER(10) PRIMARY KEY, ID_CLIENTE NUMBER(10), VALOR NUMBER(15,2));
      INSERT INTO TALVO.CLIENTE (ID, NOME, LIMITE, QTD) VALUES (1, 'ANA', 1500.5, 3);
      INSERT INTO TALVO.CLIENTE (ID, NOME, LIMITE, QTD) VALUES (2, 'BRUNO', 0, 1);
      INSERT INTO TALVO.CLIENTE (ID, NOME, LIMITE, QTD) VALUES (3, 'CARLA', 250, 2);
      INSERT INTO TALVO.PEDIDO (ID, ID_CLIENTE, VALOR) VALUES (10, 1, 100);
      INSERT INTO TALVO.PEDIDO (ID, ID_CLIENTE, VALOR) VALUES (11, 1, 200);
      INSERT INTO TALVO.PEDIDO (ID, ID_CLIENTE, VALOR) VALUES (12, 3, 300);
    )");
    // Only the raw pointer is handed over; the fixture's unique_ptr stays the owner of the
    // connection.
    database.AttachHandle(conn.get());
  }

  // A cached query over CLIENTE with an update object keyed by the old ID.
  void MakeCached(Query& q, UpdateSQL& u) {
    // ID comes first in the select and in the order, so the cursor opens on ANA and Next moves to
    // BRUNO, then CARLA. The cached-update tests count on that order.
    q.SQL().Add("SELECT ID, NOME, LIMITE FROM TALVO.CLIENTE");
    q.SQL().Add("ORDER BY ID");
    q.SetCachedUpdates(true);
    // :OLD_ID binds to the key as it was read and :ID to the key as it is now. Changing ID from 1
    // to 100 therefore runs SET ID = 100 WHERE ID = 1; with :ID in the WHERE clause the row would
    // not be found.
    u.ModifySQL.Add("UPDATE TALVO.CLIENTE SET ID = :ID, NOME = :NOME, LIMITE = :LIMITE WHERE ID = :OLD_ID");
    u.InsertSQL.Add("INSERT INTO TALVO.CLIENTE (ID, NOME, LIMITE) VALUES (:ID, :NOME, :LIMITE)");
    u.DeleteSQL.Add("DELETE FROM TALVO.CLIENTE WHERE ID = :OLD_ID");
    // The query gets the address of the caller's object, so a statement changed in it later is the
    // one that runs at the next apply.
    q.SetUpdateObject(&u);
    q.Open();
  }

  // Reads through a query of its own, so it shows what the table holds and not another query's
  // pending changes. The first column is joined with commas in the order of the SQL; the seed rows
  // give "ANA,BRUNO,CARLA".
  std::string Names(const char* sql = "SELECT NOME FROM TALVO.CLIENTE ORDER BY ID") {
    Query q(&database);
    q.SQL().Add(sql);
    q.Open();
    std::string out;
    for (; !q.Eof(); q.Next()) out += (out.empty() ? "" : ",") + q.Fields(0).AsString();
    return out;
  }

  // Members are destroyed in reverse order of declaration, so the Database goes before the
  // connection whose pointer it holds. Swapping the two would leave it with a dangling handle
  // during its destruction.
  std::unique_ptr<Connection> conn;
  Database database;
};

}  // namespace

TEST_F(DataSetTest, FieldsComeInSelectOrderWithUpperCaseNamesAndDeclaredTypes) {
  // Dates are stored as day numbers: the whole part is the day and the fraction the time, so
  // 45000.5 is noon.
  conn->Execute("UPDATE TALVO.CLIENTE SET NASCIMENTO = 45000.5, OBS = 'texto' WHERE ID = 1");
  Query q(&database);
  // Statement, table and parameter are written in mixed case on purpose: unquoted names come out
  // in upper case, so Nome_Cliente is reported as NOME_CLIENTE.
  q.SQL().Add("select id, nome Nome_Cliente, limite, nascimento, obs, foto, qtd, limite * 2 dobro, 'x' letra");
  q.SQL().Add("  from talvo.cliente where id = :id");
  q.ParamByName("id").SetAsInteger(1);
  q.Open();
  // A NUMBER column gives Float even with no decimals, as ID does, while INTEGER gives Integer.
  // FOTO is null in this row and still a Blob, because the declared type decides, not the value.
  const std::vector<std::pair<std::string, FieldType>> expected = {
      {"ID", FieldType::Float},          {"NOME_CLIENTE", FieldType::String}, {"LIMITE", FieldType::Float},
      {"NASCIMENTO", FieldType::DateTime}, {"OBS", FieldType::Memo},        {"FOTO", FieldType::Blob},
      {"QTD", FieldType::Integer},       {"DOBRO", FieldType::Float},         {"LETRA", FieldType::String}};
  ASSERT_EQ(q.FieldCount(), static_cast<int>(expected.size()));
  for (int i = 0; i < q.FieldCount(); ++i) {
    EXPECT_EQ(q.Fields(i).FieldName(), expected[static_cast<size_t>(i)].first);
    EXPECT_EQ(q.Fields(i).DataType(), expected[static_cast<size_t>(i)].second) << q.Fields(i).FieldName();
  }
  // Comparing addresses proves that lookup by name, whatever its case, gives the very field object
  // that the index gives, not a copy.
  EXPECT_EQ(&q.FieldByName("nome_cliente"), &q.Fields(1));
  EXPECT_EQ(q.Fields(1).Size(), 40);
  EXPECT_EQ(q.FieldByName("ID").AsInteger(), 1);
  // Text conversion uses a decimal comma and adds no trailing zeros; a fixed number of decimals
  // needs a DisplayFormat.
  EXPECT_EQ(q.FieldByName("LIMITE").AsString(), "1500,5");
  EXPECT_DOUBLE_EQ(q.FieldByName("DOBRO").AsFloat(), 3001);
  EXPECT_EQ(q.FieldByName("NASCIMENTO").AsString(), DateTimeToStr(45000.5));
  EXPECT_DOUBLE_EQ(q.FieldByName("NASCIMENTO").AsDateTime(), 45000.5);
  EXPECT_TRUE(q.FieldByName("FOTO").IsNull());
  EXPECT_EQ(q.FieldByName("OBS").AsString(), "texto");
  // A try block is used where the message matters, as EXPECT_THROW checks only the type. FAIL
  // leaves the test if nothing was thrown.
  try {
    q.FieldByName("NAO_EXISTE");
    FAIL();
  } catch (const DataSetError& e) {
    EXPECT_STREQ(e.what(), "Field 'NAO_EXISTE' not found");
  }
}

TEST_F(DataSetTest, QuotedAliasesKeepTheirCase) {
  Query q(&database);
  // The unquoted nome becomes NOME, which is why the quoted "NOME" in the ORDER BY matches it.
  q.SQL().Add("SELECT SYSDATE \"Data\", nome FROM TALVO.CLIENTE WHERE ID = 1 ORDER BY \"NOME\"");
  q.Open();
  EXPECT_EQ(q.Fields(0).FieldName(), "Data");
  EXPECT_EQ(q.Fields(1).FieldName(), "NOME");
  // SYSDATE changes between runs, so only a lower bound can be checked. The lookup also shows that
  // DATA finds the field named Data: the alias keeps its case, the search ignores it.
  EXPECT_GT(q.FieldByName("DATA").AsDateTime(), 40000);
  // A name with accented letters is found in either case, as the server upper-cases it.
  Query a(&database);
  a.SQL().Add("SELECT ID \"CÓDIGO\", nome \"Descrição\" FROM TALVO.CLIENTE WHERE ID = 1");
  a.Open();
  EXPECT_EQ(&a.FieldByName("Código"), &a.Fields(0));
  EXPECT_EQ(&a.FieldByName("DESCRIÇÃO"), &a.Fields(1));
  // Only case is folded, not accents: Codigo without its accent is another name and finds nothing.
  EXPECT_EQ(a.FindField("Codigo"), nullptr);
}

TEST_F(DataSetTest, EveryFieldOfAWideResultIsFoundByItsNameOnly) {
  // Wide enough that names share slots of the name index and its probes wrap.
  Query q(&database);
  std::string sql = "SELECT ";
  // Builds "1 Campo_1, 2 Campo_2, ...", so the value of a column equals the number in its name. A
  // lookup that lands on the wrong field shows up as a wrong value too.
  for (int i = 1; i <= 60; ++i) sql += (i > 1 ? ", " : "") + std::to_string(i) + " Campo_" + std::to_string(i);
  q.SQL().Add(sql + ", ID, ID FROM TALVO.CLIENTE WHERE ID = 1");
  q.AddCalculatedField("Calculado", FieldType::Float);
  q.Open();
  // Sixty numbered columns, ID twice, and the calculated field make 63.
  ASSERT_EQ(q.FieldCount(), 63);
  for (int i = 1; i <= 60; ++i) {
    const std::string nome = "campo_" + std::to_string(i);
    // Columns are numbered from 1 and fields from 0, so campo_1 must be field 0 and campo_60 field
    // 59. ASSERT stops here because the next line would fail on a name that is not found.
    ASSERT_EQ(q.FindField(nome), &q.Fields(i - 1)) << nome;
    EXPECT_EQ(q.FieldByName(nome).AsInteger(), i);
  }
  // A repeated column takes a suffix; the calculated field follows the data ones.
  EXPECT_EQ(q.FindField("ID"), &q.Fields(60));
  EXPECT_EQ(q.FindField("id_1"), &q.Fields(61));
  EXPECT_EQ(q.FindField("CALCULADO"), &q.Fields(62));
  // Near misses: numbers just outside the range, a bare prefix, a trailing blank and a suffix one
  // past the last given. FindField answers null for them, where FieldByName throws.
  for (const char* ausente : {"CAMPO_61", "CAMPO_0", "CAMPO_", "CAMPO_1 ", "", "ID_2"}) EXPECT_EQ(q.FindField(ausente), nullptr) << ausente;
  // Opened again over other columns: the old names are gone, the persistent field stays.
  q.Close();
  q.SQL().Clear();
  q.SQL().Add("SELECT NOME FROM TALVO.CLIENTE WHERE ID = 1");
  q.Open();
  EXPECT_EQ(q.FindField("CAMPO_1"), nullptr);
  EXPECT_EQ(q.FindField("nome"), &q.Fields(0));
  // With a single data column the calculated field moves from index 62 to 1; an index kept from
  // the first open would be wrong now.
  EXPECT_EQ(q.FindField("calculado"), &q.Fields(1));
}

TEST_F(DataSetTest, ColumnsWithoutADeclaredTypeTakeItFromAllTheirRows) {
  // Expressions have no declared type on the embedded database: text in any row makes a
  // text field, else a fraction a float, else whole numbers an integer; only nulls, text.
  Query q(&database);
  // Read by column over the three rows: A is null, 2.5, null and so Float; B is 1, 'x', 3 and so
  // String; C is 1, null, 4 and so Integer; E is 7, 8, 9.5 and so Float; D has only nulls.
  q.SQL().Add("SELECT NULL A, 1 B, 1 C, NULL D, 7 E FROM DUAL");
  q.SQL().Add("UNION ALL SELECT 2.5, 'x', NULL, NULL, 8 FROM DUAL");
  q.SQL().Add("UNION ALL SELECT NULL, 3, 4, NULL, 9.5 FROM DUAL");
  q.Open();
  const std::vector<std::pair<const char*, FieldType>> esperados = {
      {"A", FieldType::Float}, {"B", FieldType::String}, {"C", FieldType::Integer}, {"D", FieldType::String},
      {"E", FieldType::Float}};
  for (const auto& [nome, tipo] : esperados) EXPECT_EQ(q.FieldByName(nome).DataType(), tipo) << nome;
  // The type found over the whole result applies to earlier rows as well: B's number 1 reads as
  // the text "1", and E's 7 reads as a float although the fraction comes two rows later.
  q.First();
  EXPECT_EQ(q.FieldByName("B").AsString(), "1");
  EXPECT_DOUBLE_EQ(q.FieldByName("E").AsFloat(), 7);
  q.Last();
  EXPECT_EQ(q.FieldByName("C").AsInteger(), 4);
  EXPECT_DOUBLE_EQ(q.FieldByName("E").AsFloat(), 9.5);
}

TEST_F(DataSetTest, DisplayFormatsAndEditMasks) {
  Query q(&database);
  q.SQL().Add("SELECT ID, NOME, LIMITE, NASCIMENTO FROM TALVO.CLIENTE WHERE ID = 1");
  q.Open();
  // In the format the comma asks for thousands grouping and the point marks the decimals; the
  // output uses the local signs, so 1500.5 shows as 1.500,50.
  q.FieldByName("LIMITE").DisplayFormat = ",0.00";
  EXPECT_EQ(q.FieldByName("LIMITE").DisplayText(), "1.500,50");
  q.FieldByName("ID").DisplayFormat = "000000";
  EXPECT_EQ(q.FieldByName("ID").DisplayText(), "000001");
  EXPECT_EQ(q.FieldByName("NASCIMENTO").DisplayText(), "");  // null shows nothing
  // The mask puts its hyphen into the displayed text only: ANA shows as A-NA, while Text still
  // gives the three letters that are stored.
  q.FieldByName("NOME").EditMask = "L-LL;0;_";
  EXPECT_EQ(q.FieldByName("NOME").DisplayText(), "A-NA");
  EXPECT_EQ(q.FieldByName("NOME").Text(), "ANA");
  EXPECT_EQ(q.FieldByName("NOME").DisplayLabel(), "NOME");
}

TEST_F(DataSetTest, NavigationFlagsAndScrollEvents) {
  Query q(&database);
  q.SQL().Add("SELECT ID FROM TALVO.CLIENTE ORDER BY ID");
  int scrolls = 0;
  // Set before Open on purpose: arriving on the first record counts as one scroll.
  q.AfterScroll = [&](DataSet&) { ++scrolls; };
  q.Open();
  EXPECT_EQ(scrolls, 1);
  EXPECT_TRUE(q.Bof());
  EXPECT_FALSE(q.Eof());
  EXPECT_EQ(q.RecordCount(), 3);
  std::vector<int64_t> ids;
  for (q.First(); !q.Eof(); q.Next()) ids.push_back(q.Fields(0).AsInteger());
  EXPECT_EQ(ids, (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(q.RecNo(), 3);  // Eof stays on the last record
  // The loop above ended with Eof set but the cursor still on record 3, so one Prior lands on
  // record 2, not back on 3.
  q.Prior();
  EXPECT_EQ(q.Fields(0).AsInteger(), 2);
  q.Last();
  EXPECT_TRUE(q.Eof());
  // Record numbers start at 1. Prior on the first record does not move; it only sets Bof.
  q.SetRecNo(1);
  q.Prior();
  EXPECT_TRUE(q.Bof());
  EXPECT_EQ(q.Fields(0).AsInteger(), 1);

  // With no rows the fields still exist and read as null, and the type comes from the column's
  // declaration, as there is no value to judge by.
  Query empty(&database);
  empty.SQL().Add("SELECT ID FROM TALVO.CLIENTE WHERE 1 = 0");
  empty.Open();
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_TRUE(empty.Eof() && empty.Bof());
  EXPECT_TRUE(empty.Fields(0).IsNull());
  EXPECT_EQ(empty.Fields(0).DataType(), FieldType::Float);
}

TEST_F(DataSetTest, LineMarkerRewriteKeepsParameterValuesAndTypes) {
  Query q(&database);
  q.SQL().Add("SELECT ID FROM TALVO.CLIENTE");
  q.SQL().Add("WHERE LIMITE >= :MINIMO AND NOME <> :NOME");
  q.SQL().Add("/* Clausula WHERE */");
  q.SQL().Add("AND ID <> :ID");
  q.ParamByName("MINIMO").SetAsFloat(100);
  q.ParamByName("NOME").SetAsString("ZECA");
  q.ParamByName("ID").SetAsInteger(3);

  // The filter code copies the parameters out, rewrites from the marker on, and copies them back.
  QueryParams saved = q.Params();
  // Lines are counted from 0, so the marker in the third line is index 2. Deleting from the end
  // down to that index leaves the two fixed lines and removes the marker with its old conditions.
  const int marker = q.SQL().IndexOfLast("/* Clausula WHERE */");
  ASSERT_EQ(marker, 2);
  while (q.SQL().Count() > marker) q.SQL().Delete(q.SQL().Count() - 1);
  q.SQL().Add("/* Clausula WHERE */");
  q.SQL().Add("AND ID >= :ID");
  q.SQL().Add("/* Clausula ORDER BY */");
  q.SQL().Add("ORDER BY \"ID\" DESC");
  // :ID left the text with the deleted lines and came back with the new ones, so its value 3 and
  // its Integer type have to come from the saved copy.
  q.Params().AssignValues(saved);

  ASSERT_EQ(q.ParamCount(), 3);
  EXPECT_EQ(q.ParamByName("MINIMO").DataType(), FieldType::Float);
  EXPECT_EQ(q.ParamByName("NOME").DataType(), FieldType::String);
  EXPECT_EQ(q.ParamByName("ID").DataType(), FieldType::Integer);
  EXPECT_EQ(q.ParamByName("ID").AsInteger(), 3);
  q.Open();
  // The limit keeps clients 1 (1500.5) and 3 (250) and drops client 2 (0). ID >= 3 then leaves
  // client 3 alone.
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.Fields(0).AsInteger(), 3);

  // Values of parameters that keep their name survive a rewrite; a cleared text loses them.
  q.SQL().SetLine(1, "WHERE LIMITE >= :MINIMO AND NOME <> :OUTRO");
  EXPECT_FALSE(q.Active());
  EXPECT_DOUBLE_EQ(q.ParamByName("MINIMO").AsFloat(), 100);
  EXPECT_TRUE(q.ParamByName("OUTRO").IsNull());
  q.SQL().Clear();
  q.SQL().Add("SELECT ID FROM TALVO.CLIENTE WHERE ID = :ID");
  EXPECT_TRUE(q.ParamByName("ID").IsNull());
  EXPECT_THROW(q.ParamByName("MINIMO"), DataSetError);
}

TEST_F(DataSetTest, DoubleColonIsALiteralNotAParameter) {
  Query q(&database);
  q.SQL().Add("SELECT ID FROM TALVO.CLIENTE WHERE ID = :ID");
  q.SQL().Add("/*CRITERIO(R) AND NOME = ::NOME CRITERIO(R)*/");
  // Were ::NOME taken for a parameter, the count would be 2 and the query would carry a NOME that
  // nobody gives a value.
  EXPECT_EQ(q.ParamCount(), 1);
  q.ParamByName("ID").SetAsInteger(2);
  q.Open();
  EXPECT_EQ(q.RecordCount(), 1);
}

TEST_F(DataSetTest, EmptyTextBindsAsNull) {
  Query ins(&database);
  ins.SQL().Add("INSERT INTO TALVO.CLIENTE (ID, NOME) VALUES (:ID, :NOME)");
  ins.ParamByName("ID").SetAsInteger(9);
  ins.ParamByName("NOME").SetAsString("");
  ins.ExecSQL();
  EXPECT_EQ(ins.RowsAffected(), 1);
  // Asked over the raw connection with IS NULL, so the check is on the stored value and not on how
  // a field would present it.
  EXPECT_EQ(conn->QueryValue("SELECT COUNT(*) FROM TALVO.CLIENTE WHERE ID = 9 AND NOME IS NULL").AsInteger(), 1);

  Query upd(&database);
  upd.SQL().Add("UPDATE TALVO.CLIENTE SET QTD = QTD + 1 WHERE ID <= :ATE");
  // A Float parameter compares with the key column as a number: ID <= 2 matches clients 1 and 2,
  // hence two rows affected.
  upd.ParamByName("ATE").SetAsFloat(2);
  upd.ExecSQL();
  EXPECT_EQ(upd.RowsAffected(), 2);
}

TEST_F(DataSetTest, DateParametersBindAsDayNumbers) {
  conn->Execute("UPDATE TALVO.CLIENTE SET NASCIMENTO = 45000.75 WHERE ID = 2");
  Query q(&database);
  // Both sides lose their time: TRUNC takes 45000.75 to 45000 and SetAsDate takes 45000.9 to
  // 45000. If either kept its fraction the equality would find no row.
  q.SQL().Add("SELECT ID FROM TALVO.CLIENTE WHERE TRUNC(NASCIMENTO) = :DIA");
  q.ParamByName("DIA").SetAsDate(45000.9);  // a date drops its time
  q.Open();
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.Fields(0).AsInteger(), 2);
}

TEST_F(DataSetTest, SilentAbortInBeforePostKeepsEditStateAndTheCachedChange) {
  Query q(&database);
  UpdateSQL u;
  MakeCached(q, u);
  bool refuse = false;
  // The flag is captured by reference, so the same hook lets the first Post through and refuses
  // the second once the flag is set. What it throws passes out of Post unchanged.
  q.BeforePost = [&](DataSet& ds) {
    if (refuse && ds.FieldByName("LIMITE").AsFloat() < 0) throw SilentAbort();
  };
  q.Edit();
  q.FieldByName("NOME").SetAsString("ANA MARIA");
  q.Post();
  ASSERT_TRUE(q.UpdatesPending());

  refuse = true;
  q.Next();
  q.Edit();
  q.FieldByName("LIMITE").SetAsFloat(-5);
  // Post must call the hook before it touches the cache or the state. The row therefore stays in
  // Edit with -5 still in the field, and ANA's change, posted earlier, is still pending.
  EXPECT_THROW(q.Post(), SilentAbort);
  EXPECT_EQ(q.State(), DataSetState::Edit);
  EXPECT_DOUBLE_EQ(q.FieldByName("LIMITE").AsFloat(), -5);
  EXPECT_TRUE(q.UpdatesPending());

  // No new Edit is needed, since the refused Post left the record in edit. With 10 the hook lets
  // it pass, and the apply then writes both cached rows.
  q.FieldByName("LIMITE").SetAsFloat(10);
  q.Post();
  q.ApplyUpdates();
  q.CommitUpdates();
  EXPECT_FALSE(q.UpdatesPending());
  EXPECT_EQ(conn->QueryValue("SELECT NOME FROM TALVO.CLIENTE WHERE ID = 1").AsString(), "ANA MARIA");
  EXPECT_DOUBLE_EQ(conn->QueryValue("SELECT LIMITE FROM TALVO.CLIENTE WHERE ID = 2").AsFloat(), 10);
}

TEST_F(DataSetTest, SilentAbortInBeforeInsertLeavesTheDataSetAsItWas) {
  Query q(&database);
  UpdateSQL u;
  MakeCached(q, u);
  q.Next();
  // The hook runs before a row is created, so throwing from it leaves nothing to undo: state,
  // position on client 2 and record count stay as they were.
  q.BeforeInsert = [](DataSet&) { throw SilentAbort(); };
  EXPECT_THROW(q.Append(), SilentAbort);
  EXPECT_EQ(q.State(), DataSetState::Browse);
  EXPECT_EQ(q.FieldByName("ID").AsInteger(), 2);
  EXPECT_EQ(q.RecordCount(), 3);
}

TEST_F(DataSetTest, ApplyUpdatesWritesThroughOldValueStatementsAndCancelUpdatesRestores) {
  Query q(&database);
  UpdateSQL u;
  MakeCached(q, u);
  // Change a key: the modify statement finds the row by its old key.
  q.Edit();
  q.FieldByName("ID").SetAsInteger(100);
  // OldValue keeps the key as read (1) while the field already holds 100; this is the value that
  // :OLD_ID binds.
  EXPECT_DOUBLE_EQ(q.FieldByName("ID").OldValue().AsFloat(), 1);
  q.Post();
  q.Next();
  q.Delete();  // BRUNO
  q.Append();
  q.FieldByName("ID").SetAsInteger(4);
  q.FieldByName("NOME").SetAsString("DIEGO");
  q.Post();
  EXPECT_EQ(q.GetUpdateStatus(), UpdateStatus::Inserted);
  EXPECT_EQ(Names(), "ANA,BRUNO,CARLA");  // nothing written yet

  // The order matters: the statements run inside the transaction, the transaction is committed,
  // and only then is the cache forgotten. Calling CommitUpdates before Commit would lose the
  // pending changes if the commit failed.
  database.StartTransaction();
  q.ApplyUpdates();
  database.Commit();
  q.CommitUpdates();
  // The table is read by ID, now 3, 4 and 100, so ANA comes last. The open query is not sorted
  // again: in memory ANA is still first, which is why First below lands on her.
  EXPECT_EQ(Names(), "CARLA,DIEGO,ANA");
  EXPECT_FALSE(q.UpdatesPending());

  // Cancel brings back read values, deleted rows, and drops new ones.
  q.First();
  q.Edit();
  q.FieldByName("NOME").SetAsString("MUDOU");
  q.Post();
  q.Last();
  q.Delete();
  q.Append();
  q.FieldByName("ID").SetAsInteger(5);
  q.Post();
  ASSERT_TRUE(q.UpdatesPending());
  // Undoes the three pending changes at once: MUDOU goes back to ANA, the deleted DIEGO returns
  // and the new row 5 disappears. The baseline is the last CommitUpdates, not the first open, so
  // DIEGO counts as a stored row.
  q.CancelUpdates();
  EXPECT_FALSE(q.UpdatesPending());
  std::string shown;
  for (q.First(); !q.Eof(); q.Next()) shown += q.FieldByName("NOME").AsString() + ";";
  EXPECT_EQ(shown, "ANA;CARLA;DIEGO;");  // rows keep their places in memory
}

TEST_F(DataSetTest, AFailedApplyKeepsTheCacheForAnotherTry) {
  Query q(&database);
  UpdateSQL u;
  MakeCached(q, u);
  q.Edit();
  q.FieldByName("NOME").SetAsString("NOVO");
  q.Post();
  // Someone else changed the key meanwhile: the old-value statement touches no row.
  conn->Execute("UPDATE TALVO.CLIENTE SET ID = 50 WHERE ID = 1");
  // The cached change runs UPDATE ... WHERE ID = 1, but that row now has key 50. Zero rows touched
  // is reported as a failure, so an edit is not lost in silence.
  database.StartTransaction();
  try {
    q.ApplyUpdates();
    FAIL();
  } catch (const DataSetError& e) {
    EXPECT_STREQ(e.what(), "Update failed");
  }
  database.Rollback();
  EXPECT_TRUE(q.UpdatesPending());
  // With the key back at 1, the same cached change is applied without editing the record again.
  // This works only because the failed apply and the rollback left the cache alone.
  conn->Execute("UPDATE TALVO.CLIENTE SET ID = 1 WHERE ID = 50");
  q.ApplyUpdates();
  q.CommitUpdates();
  EXPECT_EQ(conn->QueryValue("SELECT NOME FROM TALVO.CLIENTE WHERE ID = 1").AsString(), "NOVO");
}

TEST_F(DataSetTest, ApplyOrCancelWritesARemovalOrGivesTheRowBackWhenItFails) {
  Query q(&database);
  UpdateSQL u;
  MakeCached(q, u);
  q.Delete();
  // One call that writes the removal and settles the cache; there is no CommitUpdates to follow.
  q.ApplyOrCancelUpdates();
  EXPECT_FALSE(q.UpdatesPending());
  EXPECT_EQ(conn->QueryValue("SELECT COUNT(*) FROM TALVO.CLIENTE WHERE ID = 1").AsInteger(), 0);

  // The next row was changed by someone else: its removal touches nothing and is refused.
  const int id = q.FieldByName("ID").AsInteger();
  const int linhas = q.RecordCount();
  conn->Execute("UPDATE TALVO.CLIENTE SET ID = 50 WHERE ID = " + std::to_string(id));
  q.Delete();
  // Unlike ApplyUpdates, a failure here also drops the cached change before the exception gets
  // out: the row is back in memory and nothing is pending.
  EXPECT_THROW(q.ApplyOrCancelUpdates(), DataSetError);
  EXPECT_FALSE(q.UpdatesPending());
  EXPECT_EQ(q.RecordCount(), linhas);
}

TEST_F(DataSetTest, ASaveThatFailsHalfwayIsRolledBackAndAppliedWholeOnTheNextTry) {
  Query q(&database);
  UpdateSQL u;
  MakeCached(q, u);
  q.Edit();
  q.FieldByName("NOME").SetAsString("PRIMEIRO");
  q.Post();
  q.Next();
  q.Edit();
  q.FieldByName("ID").SetAsInteger(3);  // collides with CARLA
  database.StartTransaction();
  try {
    // Post is inside the try, after StartTransaction, so a refusal by Post and a failure of the
    // database take the same way out. The apply writes ANA's row first; BRUNO's new key 3 then
    // hits the primary key.
    q.Post();
    q.ApplyUpdates();
    database.Commit();
    q.CommitUpdates();
    FAIL();
  } catch (const DbError& e) {
    EXPECT_EQ(e.Code(), ora::UniqueConstraint);
    database.Rollback();
    // Rolled back first, then put in edit again. The user's input is in the cache, so the record
    // shows the colliding key 3 and can be corrected.
    q.Edit();  // the record goes back to edit with the user's input
  }
  EXPECT_EQ(Names(), "ANA,BRUNO,CARLA");  // the first row's write was rolled back too
  EXPECT_EQ(q.FieldByName("ID").AsInteger(), 3);
  // The failed apply must not move the old value forward. Were it 3 now, the next try would run
  // WHERE ID = 3 and change CARLA's row instead of BRUNO's.
  EXPECT_DOUBLE_EQ(q.FieldByName("ID").OldValue().AsFloat(), 2);
  q.FieldByName("ID").SetAsInteger(20);
  database.StartTransaction();
  q.Post();
  q.ApplyUpdates();
  database.Commit();
  q.CommitUpdates();
  // The second try writes both rows, also the first one that was rolled back. By ID the table is
  // now 1, 3, 20, which puts BRUNO last.
  EXPECT_EQ(Names(), "PRIMEIRO,CARLA,BRUNO");
  // CommitUpdates makes the written values the new baseline, so a later edit of this row would
  // look for key 20.
  EXPECT_DOUBLE_EQ(q.FieldByName("ID").OldValue().AsFloat(), 20);
}

TEST_F(DataSetTest, UpdateObjectStatementsCanBeSwappedAtRunTime) {
  Query q(&database);
  UpdateSQL u;
  MakeCached(q, u);
  const std::string saved = u.ModifySQL.Text();
  // Runs a whole save of the current record, first to last step, so each call shows which
  // statement is in force at that moment.
  auto grava = [&](const char* nome) {
    q.Edit();
    q.FieldByName("NOME").SetAsString(nome);
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
  };
  grava("ANA MARIA");
  EXPECT_EQ(Names(), "ANA MARIA,BRUNO,CARLA");
  // Touches DUAL's single row without changing it. The apply needs a statement that affects a row,
  // or it would report a failed update; this one satisfies it and leaves CLIENTE alone.
  u.ModifySQL.SetText("UPDATE DUAL SET DUMMY = DUMMY");
  grava("SO NA TELA");
  EXPECT_EQ(q.FieldByName("NOME").AsString(), "SO NA TELA");
  EXPECT_EQ(Names(), "ANA MARIA,BRUNO,CARLA") << "the new statement runs, not the one it replaced";
  EXPECT_FALSE(q.UpdatesPending());
  u.ModifySQL.SetText(saved);
  grava("ANA");
  EXPECT_EQ(Names(), "ANA,BRUNO,CARLA") << "and the first one again once it is back";
}

TEST_F(DataSetTest, CommentOnlyUpdateObjectEditsInMemoryOnly) {
  Query q(&database);
  // The condition is false, so the query gives only the fields, with no rows; the rows are added
  // in memory afterwards.
  q.SQL().Add("SELECT '     ' CONECTOR, '                              ' CAMPO, '          ' VALOR");
  q.SQL().Add("  FROM DUAL WHERE 1 = 0");
  UpdateSQL u;
  // A comment counts as a statement that is present: the apply accepts it without writing and
  // without the zero-row failure. The update object is needed all the same, since a query without
  // one cannot be edited.
  u.ModifySQL.Add("/* inserido para permitir alterar */");
  u.InsertSQL.Add("/* inserido para permitir inserir */");
  u.DeleteSQL.Add("/* inserido para permitir excluir */");
  q.SetCachedUpdates(true);
  q.SetUpdateObject(&u);
  q.Open();
  ASSERT_TRUE(q.IsEmpty());
  EXPECT_EQ(q.FieldByName("CAMPO").DataType(), FieldType::String);
  for (const char* campo : {"NOME", "ID", "LIMITE"}) {
    q.Append();
    q.FieldByName("CONECTOR").SetAsString("AND");
    q.FieldByName("CAMPO").SetAsString(campo);
    q.Post();
  }
  q.First();
  q.Edit();
  q.FieldByName("VALOR").SetAsString("X");
  q.Post();
  // Moves to the second row, ID, and removes it. NOME, with its value X, and LIMITE remain.
  q.Next();
  q.Delete();
  q.ApplyUpdates();
  q.CommitUpdates();
  EXPECT_EQ(q.RecordCount(), 2);
  q.First();
  EXPECT_EQ(q.FieldByName("VALOR").AsString(), "X");
  q.Next();
  EXPECT_EQ(q.FieldByName("CAMPO").AsString(), "LIMITE");
  EXPECT_EQ(conn->QueryValue("SELECT COUNT(*) FROM DUAL").AsInteger(), 1);

  // An empty statement is a fault, not a no-op.
  u.DeleteSQL.Clear();
  q.Delete();
  EXPECT_THROW(q.ApplyUpdates(), DataSetError);
}

TEST_F(DataSetTest, PostWithoutCachedUpdatesWritesAtOnceAndAPlainQueryIsReadOnly) {
  Query q(&database);
  UpdateSQL u;
  u.ModifySQL.Add("UPDATE TALVO.CLIENTE SET NOME = :NOME WHERE ID = :OLD_ID");
  q.SQL().Add("SELECT ID, NOME FROM TALVO.CLIENTE ORDER BY ID");
  // Cached updates stay off, so Post itself runs the modify statement, with no apply or commit
  // step. Only ModifySQL is filled in, as only an edit is posted.
  q.SetUpdateObject(&u);
  q.Open();
  q.Edit();
  q.FieldByName("NOME").SetAsString("ANITA");
  q.Post();
  EXPECT_EQ(Names(), "ANITA,BRUNO,CARLA");

  Query ro(&database);
  ro.SQL().Add("SELECT ID FROM TALVO.CLIENTE");
  ro.Open();
  try {
    ro.Edit();
    FAIL();
  } catch (const DataSetError& e) {
    EXPECT_STREQ(e.what(), "Estes dados são somente para consulta e não podem ser alterados.");
  }
  // Setting a field directly is refused as well, so the read-only rule cannot be passed by
  // skipping Edit.
  EXPECT_THROW(ro.Fields(0).SetAsInteger(1), DataSetError);

  // Cached updates alone do not make a query writable: it needs its update object.
  ro.SetCachedUpdates(true);
  EXPECT_THROW(ro.Edit(), DataSetError);
}

// A record in edit is changed only when its data differ from the stored row; writing a field
// again with what it held (a number as integer or as decimal, an empty text over null) is no
// change, though Modified() counts the write. A new record is changed only beyond the defaults
// its insert events gave it.
TEST_F(DataSetTest, ARecordIsChangedOnlyWhenItsDataDifferFromWhereItBegan) {
  Query q(&database);
  UpdateSQL u;
  MakeCached(q, u);
  EXPECT_FALSE(q.RecordChanged()) << "not in edit";
  q.Edit();
  EXPECT_FALSE(q.RecordChanged());
  q.FieldByName("NOME").SetAsString("ANA");
  q.FieldByName("LIMITE").SetAsFloat(1500.5);
  q.FieldByName("ID").SetAsInteger(1);
  EXPECT_TRUE(q.Modified());
  EXPECT_FALSE(q.RecordChanged()) << "the same values written again";
  // The comparison is with the stored value and not with a count of writes: 1500.25 differs from
  // 1500.5, and writing 1500.5 again makes the record unchanged.
  q.FieldByName("LIMITE").SetAsFloat(1500.25);
  EXPECT_TRUE(q.RecordChanged());
  q.FieldByName("LIMITE").SetAsFloat(1500.5);
  EXPECT_FALSE(q.RecordChanged()) << "put back as it was";
  q.Cancel();
  q.Locate("ID", {Value(2)});
  q.Edit();
  q.FieldByName("NOME").SetAsString("");
  EXPECT_TRUE(q.RecordChanged()) << "a name emptied";
  q.Cancel();

  // The insert's baseline is taken after this hook has run, so the limit of 100 it sets is not
  // counted as the user's change.
  q.AfterInsert = [](DataSet& d) { d.FieldByName("LIMITE").SetAsFloat(100); };
  q.Insert();
  EXPECT_FALSE(q.RecordChanged()) << "the defaults of the insert";
  q.FieldByName("NOME").SetAsString("");
  EXPECT_FALSE(q.RecordChanged()) << "an empty text over null";
  q.FieldByName("NOME").SetAsString("DORA");
  EXPECT_TRUE(q.RecordChanged());
  q.Cancel();
  EXPECT_FALSE(q.RecordChanged());
}

TEST_F(DataSetTest, FieldEventsAndNewRecordDefaults) {
  Query q(&database);
  UpdateSQL u;
  MakeCached(q, u);
  std::vector<std::string> log;
  // The new-record hook sets LIMITE, which has no hooks of its own, so the log gets just "new" for
  // it. Modified is cleared after the defaults, which lets an untouched new record be told from
  // one with input.
  q.OnNewRecord = [&](DataSet& ds) {
    ds.FieldByName("LIMITE").SetAsFloat(0);
    log.push_back("new");
  };
  // The hook already sees the new text through the field. Throwing refuses it: the former value
  // NOVO comes back and OnChange does not run, so the log ends with "validate PROIBIDO" and no
  // change after it.
  q.FieldByName("NOME").OnValidate = [&](Field& f) {
    log.push_back("validate " + f.AsString());
    if (f.AsString() == "PROIBIDO") throw std::runtime_error("Nome inválido");
  };
  q.FieldByName("NOME").OnChange = [&](Field& f) { log.push_back("change " + f.AsString()); };
  q.Insert();
  EXPECT_FALSE(q.Modified());  // defaults alone do not count as a change
  EXPECT_DOUBLE_EQ(q.FieldByName("LIMITE").AsFloat(), 0);
  q.FieldByName("NOME").SetAsString("NOVO");
  EXPECT_THROW(q.FieldByName("NOME").SetAsString("PROIBIDO"), std::runtime_error);
  EXPECT_EQ(q.FieldByName("NOME").AsString(), "NOVO");
  EXPECT_TRUE(q.FieldByName("NOME").Modified());
  EXPECT_TRUE(q.FieldByName("ID").IsNull());
  // A new record has no stored row behind it, so the old value is null even after the field was
  // given one.
  EXPECT_TRUE(q.FieldByName("NOME").OldValue().IsNull());
  EXPECT_EQ(log, (std::vector<std::string>{"new", "validate NOVO", "change NOVO", "validate PROIBIDO"}));
  q.Cancel();
  EXPECT_EQ(q.RecordCount(), 3);

  q.FieldByName("NOME").Required = true;
  q.Append();
  // The key is filled in so that the one field left to refuse is NOME.
  q.FieldByName("ID").SetAsInteger(4);  // a key column is required by itself (NOT NULL)
  try {
    q.Post();
    FAIL();
  } catch (const DataSetError& e) {
    EXPECT_STREQ(e.what(), "O campo \"NOME\" precisa ser preenchido.");
  }
  EXPECT_EQ(q.State(), DataSetState::Insert);
}

// The refusals a clerk meets while typing and saving: in Portuguese, the field
// named by its caption (its name where it has none), the typed text as typed.
TEST_F(DataSetTest, TheRefusalsAClerkMeetsArePortugueseAndNameTheFieldByItsCaption) {
  Query q(&database);
  q.SQL().Add("SELECT ID, NOME, LIMITE, NASCIMENTO, QTD FROM TALVO.CLIENTE ORDER BY ID");
  q.SetCachedUpdates(true);
  // Left without statements: it is here only to make the query editable, and the test applies
  // nothing.
  UpdateSQL u;
  q.SetUpdateObject(&u);
  q.Open();
  q.FieldByName("NOME").SetDisplayLabel("Razão Social");
  q.FieldByName("LIMITE").SetDisplayLabel("Limite de Crédito");
  q.FieldByName("NASCIMENTO").SetDisplayLabel("Data de Nascimento");
  q.FieldByName("QTD").ReadOnly = true;
  // Pairs an action with the exact message it must raise. ID and QTD get no caption, so their
  // cases show the fall back to the field name.
  struct Case {
    std::function<void()> act;
    std::string message;
  } cases[] = {
      {[&] { q.FieldByName("LIMITE").SetText("AB"); }, "\"AB\" não é um número válido para o campo \"Limite de Crédito\"."},
      {[&] { q.FieldByName("ID").SetText("12x"); }, "\"12x\" não é um número válido para o campo \"ID\"."},
      {[&] { q.FieldByName("NASCIMENTO").SetText("31/02/2024"); },
       "\"31/02/2024\" não é uma data válida para o campo \"Data de Nascimento\"."},
      {[&] { q.FieldByName("QTD").SetText("4"); }, "O campo \"QTD\" não pode ser alterado."},
      {[&] {
         // Must be the last case: NOME stays required and empty in the record afterwards, so a
         // Post in a case after it would be refused for NOME too.
         q.FieldByName("NOME").Required = true;
         q.FieldByName("NOME").Clear();
         q.Post();
       },
       "O campo \"Razão Social\" precisa ser preenchido."},
  };
  for (const Case& c : cases) {
    // A refusal leaves the record in edit, so the cases share one edit; Edit is called again only
    // if a case brought the dataset back to browsing.
    if (q.State() == DataSetState::Browse) q.Edit();
    try {
      c.act();
      // ADD_FAILURE records the fault and goes on, so one accepted input does not hide the result
      // of the other cases; FAIL would leave the test.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  EXPECT_EQ(q.State(), DataSetState::Edit) << "a refused save keeps the edit";
  q.Cancel();
  EXPECT_EQ(q.FieldByName("LIMITE").AsFloat(), 1500.5) << "a refused text leaves the value as it was";
}

TEST_F(DataSetTest, EditOnAnEmptyDataSetInsertsAndScrollingPostsOrCancels) {
  Query q(&database);
  UpdateSQL u;
  q.SQL().Add("SELECT ID, NOME, LIMITE FROM TALVO.CLIENTE WHERE ID > :ID ORDER BY ID");
  q.SetCachedUpdates(true);
  q.SetUpdateObject(&u);
  q.ParamByName("ID").SetAsInteger(99);
  q.Open();
  // With no record to edit, Edit starts a new one, so callers need not test for an empty dataset
  // first.
  q.Edit();
  EXPECT_EQ(q.State(), DataSetState::Insert);
  q.Cancel();

  // The parameter is given its new value while the query is closed and takes effect at Open: ID >
  // 0 brings the three clients.
  q.Close();
  q.ParamByName("ID").SetAsInteger(0);
  q.Open();
  q.Edit();
  q.Next();  // nothing changed: the edit is cancelled
  EXPECT_FALSE(q.UpdatesPending());
  q.Edit();
  // The change is posted into the cache by the scroll, not written to the table, which is why it
  // is still pending after the move.
  q.FieldByName("NOME").SetAsString("B");
  q.Next();  // a change is posted
  EXPECT_TRUE(q.UpdatesPending());
  EXPECT_EQ(q.State(), DataSetState::Browse);
}

TEST_F(DataSetTest, LocateAndLookupMatchExactly) {
  Query q(&database);
  q.SQL().Add("SELECT ID, NOME, LIMITE FROM TALVO.CLIENTE ORDER BY ID");
  q.Open();
  // The two option flags are, in order, ignore case and accept a beginning: {true, false} lets
  // bruno find BRUNO and {false, true} lets CAR find CARLA. Without them the text must match whole
  // and in case. A text such as "abc" sought in a number column is a miss, not an error.
  struct Case {
    const char* fields;
    std::vector<Value> values;
    LocateOptions options;
    int64_t expectId;  // 0: not found
  } cases[] = {
      {"ID", {3}, {}, 3},
      {"ID", {"2"}, {}, 2},  // numbers compare as numbers
      {"LIMITE", {1500.5}, {}, 1},
      {"NOME", {"CAR"}, {}, 0},
      {"NOME", {"CAR"}, {false, true}, 3},
      {"NOME", {"bruno"}, {}, 0},
      {"NOME", {"bruno"}, {true, false}, 2},
      {"ID;NOME", {2, "BRUNO"}, {}, 2},
      {"ID;NOME", {2, "ANA"}, {}, 0},
      {"ID", {"abc"}, {}, 0},
  };
  for (const auto& c : cases) {
    // Starts each case from client 1, so a miss can be recognised: the cursor must still be on ID
    // 1.
    q.First();
    const bool found = q.Locate(c.fields, c.values, c.options);
    EXPECT_EQ(found, c.expectId != 0) << c.fields;
    EXPECT_EQ(q.FieldByName("ID").AsInteger(), c.expectId ? c.expectId : 1) << c.fields;  // not found stays
  }
  EXPECT_EQ(q.Lookup("ID", {3}, "NOME").AsString(), "CARLA");
  EXPECT_TRUE(q.Lookup("ID", {7}, "NOME").IsNull());

  // A field whose name holds a blank (a quoted alias), and blanks around the names of a list.
  Query a(&database);
  a.SQL().Add("SELECT ID, NOME \"Razão Social\" FROM TALVO.CLIENTE ORDER BY ID");
  a.Open();
  EXPECT_TRUE(a.Locate("Razão Social", Value("CARLA")));
  EXPECT_EQ(a.FieldByName("ID").AsInteger(), 3);
  // The list is split at the semicolon and blanks are trimmed only at the ends of a name, so the
  // blank inside Razão Social stays part of it.
  EXPECT_TRUE(a.Locate(" ID ; Razão Social ", {2, "BRUNO"}));
  EXPECT_EQ(a.FieldByName("ID").AsInteger(), 2);
}

TEST_F(DataSetTest, BookmarksSurviveAReopen) {
  Query q(&database);
  q.SQL().Add("SELECT ID, NOME FROM TALVO.CLIENTE ORDER BY NOME");
  q.Open();
  q.Locate("ID", Value(3));
  Bookmark b = q.GetBookmark();
  q.First();
  q.GotoBookmark(b);
  EXPECT_EQ(q.FieldByName("ID").AsInteger(), 3);

  // Rows arrive before it; the reopened query still finds it.
  conn->Execute("INSERT INTO TALVO.CLIENTE (ID, NOME) VALUES (7, 'AAA')");
  conn->Execute("INSERT INTO TALVO.CLIENTE (ID, NOME) VALUES (8, 'AAB')");
  q.RefreshKeepingPosition();
  EXPECT_EQ(q.RecordCount(), 5);
  EXPECT_EQ(q.FieldByName("ID").AsInteger(), 3);

  // With a key field, a change to other columns does not lose it.
  q.FieldByName("ID").Flags |= pfInKey;
  // Taken again after ID was marked as key, so that the mark identifies the row by ID and can
  // still find it once NOME has changed.
  b = q.GetBookmark();
  conn->Execute("UPDATE TALVO.CLIENTE SET NOME = 'ZULMIRA' WHERE ID = 3");
  q.Close();
  q.Open();
  ASSERT_TRUE(q.BookmarkValid(b));
  q.GotoBookmark(b);
  EXPECT_EQ(q.FieldByName("NOME").AsString(), "ZULMIRA");

  // A row that is gone: the reopen stays on the first record.
  conn->Execute("DELETE FROM TALVO.CLIENTE WHERE ID = 3");
  // The record the cursor stood on no longer exists. The refresh settles on record 1 without an
  // error, while going to the old bookmark explicitly throws; BookmarkValid is the way to ask
  // first.
  q.RefreshKeepingPosition();
  EXPECT_FALSE(q.BookmarkValid(b));
  EXPECT_EQ(q.RecNo(), 1);
  EXPECT_THROW(q.GotoBookmark(b), DataSetError);
}

TEST_F(DataSetTest, InOutStoredProcedureParametersReadBack) {
  RegisterRoutine("TALVO_TESTE.ATUALIZA_CREDITO", RoutineKind::Procedure, [](Connection& c, std::vector<Value>& a) {
    // (P_CODIGO_CLIENTE in, P_ATUALIZOU in/out, P_EMPRESA_LOCAL in)
    c.ExecuteWith("UPDATE TALVO.CLIENTE SET QTD = QTD + :E WHERE ID = :ID", {{"E", a.at(2)}, {"ID", a.at(0)}});
    // Arguments arrive by reference and by position, so writing to the second one is how the
    // in/out value gets back to the caller: 10 sent in plus one row updated gives 11.
    a.at(1) = Value(a.at(1).AsInteger() + static_cast<int64_t>(c.LastRowsAffected()));
    return Value();
  });
  RegisterRoutine("TALVO_TESTE.DOBRO", RoutineKind::Function,
                  [](Connection&, std::vector<Value>& a) { return Value(a.at(0).AsFloat() * 2); });

  StoredProc sp(&database);
  sp.StoredProcName = "TALVO_TESTE.ATUALIZA_CREDITO";
  // Parameters are passed in the order they are created, and the routine reads them by position.
  // Creating them in another order would hand it the wrong values.
  sp.Params().CreateParam(FieldType::Float, "P_CODIGO_CLIENTE").SetAsFloat(1);
  sp.Params().CreateParam(FieldType::Integer, "P_ATUALIZOU", ParamDirection::InputOutput).SetAsInteger(10);
  sp.Params().CreateParam(FieldType::Integer, "P_EMPRESA_LOCAL").SetAsInteger(5);
  EXPECT_EQ(sp.CallText(), "BEGIN TALVO_TESTE.ATUALIZA_CREDITO(:P_CODIGO_CLIENTE, :P_ATUALIZOU, :P_EMPRESA_LOCAL); END;");
  sp.ExecProc();
  EXPECT_EQ(sp.ParamByName("P_ATUALIZOU").AsInteger(), 11);
  EXPECT_EQ(sp.ParamByName("P_ATUALIZOU").DataType(), FieldType::Integer);
  EXPECT_EQ(sp.ParamByName("P_EMPRESA_LOCAL").AsInteger(), 5);
  // The routine ran on the caller's connection: QTD was 3 and the third argument added 5.
  EXPECT_EQ(conn->QueryValue("SELECT QTD FROM TALVO.CLIENTE WHERE ID = 1").AsInteger(), 8);

  StoredProc fn(&database);
  fn.StoredProcName = "TALVO_TESTE.DOBRO";
  // A Result parameter receives the function's return value and is not counted among the
  // arguments, so N is still the routine's first one: 21 doubled is 42.
  fn.Params().CreateParam(FieldType::Float, "RESULT", ParamDirection::Result);
  fn.Params().CreateParam(FieldType::Float, "N").SetAsFloat(21);
  fn.ExecProc();
  EXPECT_DOUBLE_EQ(fn.ParamByName("RESULT").AsFloat(), 42);

  StoredProc missing(&database);
  missing.StoredProcName = "TALVO_TESTE.NAO_HA";
  EXPECT_THROW(missing.ExecProc(), DbError);

  // A query running a block reads its in-out parameters back too.
  Query q(&database);
  q.SQL().Add("BEGIN :R := TALVO_TESTE.DOBRO(:N); END;");
  q.ParamByName("N").SetAsFloat(4);
  // The direction has to be set by hand: the query finds :R in the text, and marking it
  // InputOutput is what has the block's result read back into it.
  q.ParamByName("R").SetDirection(ParamDirection::InputOutput);
  q.ExecSQL();
  EXPECT_DOUBLE_EQ(q.ParamByName("R").AsFloat(), 8);
}

TEST_F(DataSetTest, DetailFollowsItsMasterThroughADataSource) {
  Query master(&database);
  master.SQL().Add("SELECT ID FROM TALVO.CLIENTE ORDER BY ID");
  DataSource ds(&master);
  Query detail(&database);
  detail.SQL().Add("SELECT ID, VALOR FROM TALVO.PEDIDO WHERE ID_CLIENTE = :ID ORDER BY ID");
  // The detail's :ID has no value of its own, so it is taken from the master's field of the same
  // name, and the detail is read again as the master moves: two orders for client 1, none for 2,
  // one for 3.
  detail.SetDataSource(&ds);
  // The master opens first, so that it has a current row to supply :ID when the detail opens.
  master.Open();
  detail.Open();
  EXPECT_EQ(detail.RecordCount(), 2);
  master.Next();
  EXPECT_TRUE(detail.IsEmpty());
  master.Next();
  ASSERT_EQ(detail.RecordCount(), 1);
  EXPECT_EQ(detail.FieldByName("ID").AsInteger(), 12);

  // With the master's controls disabled the detail waits until they are enabled.
  master.DisableControls();
  master.First();
  // The master is already on client 1, but the detail still shows client 3's order 12. Code that
  // moves the master with controls disabled must not read the detail until they are enabled.
  EXPECT_EQ(detail.FieldByName("ID").AsInteger(), 12);
  master.EnableControls();
  EXPECT_EQ(detail.RecordCount(), 2);

  // A parameter given explicitly is not taken from the master.
  detail.ParamByName("ID").SetAsInteger(3);
  detail.Close();
  detail.Open();
  // Moves the master to client 2, who has no orders. The detail still shows order 12 of client 3,
  // so the value given by hand outranks the master.
  master.Next();
  EXPECT_EQ(detail.FieldByName("ID").AsInteger(), 12);
}

TEST_F(DataSetTest, DataSourceTellsLinksAboutTheDataSet) {
  Query q(&database);
  q.SQL().Add("SELECT ID FROM TALVO.CLIENTE ORDER BY ID");
  DataSource ds(&q);
  FunctionDataLink link;
  std::vector<DataEvent> events;
  link.SetDataSource(&ds);
  // Set after the link is attached, so the list begins with the events of Open. Open is reported
  // as ActiveChanged alone, with no Scrolled for the first record; the Scrolled comes from Next.
  link.Handler = [&](DataEvent e, Field*) { events.push_back(e); };
  int stateChanges = 0;
  ds.OnStateChange = [&](DataSource&) { ++stateChanges; };
  q.Open();
  q.Next();
  EXPECT_EQ(events, (std::vector<DataEvent>{DataEvent::ActiveChanged, DataEvent::Scrolled}));
  EXPECT_TRUE(link.Active());
  q.Close();
  EXPECT_FALSE(link.Active());
  EXPECT_EQ(stateChanges, 0);
}

TEST_F(DataSetTest, MemoryTablesAndCopyingRowsByPosition) {
  MemTable t;
  t.AddFieldDef("SEQUENCIAL_PEDIDO", FieldType::Float);
  t.AddFieldDef("ORDEM_CARREGAMENTO", FieldType::Integer);
  t.AddFieldDef("CLIENTE", FieldType::String, 40);
  t.Open();
  EXPECT_TRUE(t.IsEmpty());

  Query src(&database);
  src.SQL().Add("SELECT P.ID, 1 ORDEM, C.NOME FROM TALVO.PEDIDO P JOIN TALVO.CLIENTE C ON C.ID = P.ID_CLIENTE ORDER BY P.ID");
  src.Open();
  for (; !src.Eof(); src.Next()) {
    t.Append();
    // Copies by place and not by name, as the two sides name their columns differently: P.ID goes
    // to SEQUENCIAL_PEDIDO, ORDEM to ORDEM_CARREGAMENTO and NOME to CLIENTE. It has to stand
    // between Append and Post, while the target row can be written.
    CopyFieldsByPosition(src, t);
    t.Post();
  }
  ASSERT_EQ(t.RecordCount(), 3);
  t.Last();
  EXPECT_EQ(t.FieldByName("SEQUENCIAL_PEDIDO").AsInteger(), 12);
  EXPECT_EQ(t.FieldByName("CLIENTE").AsString(), "CARLA");
  EXPECT_EQ(t.FieldByName("ORDEM_CARREGAMENTO").DataType(), FieldType::Integer);
  t.Delete();
  EXPECT_EQ(t.RecordCount(), 2);
  t.EmptyTable();
  EXPECT_TRUE(t.IsEmpty());

  MemTable copy;
  // The loop above left the source at its end, and the copy still gets the three rows. Its fields
  // take the source's names, unlike the table filled by position.
  copy.LoadFromDataSet(src);
  EXPECT_EQ(copy.RecordCount(), 3);
  EXPECT_EQ(copy.Fields(2).FieldName(), "NOME");
}

TEST_F(DataSetTest, PersistentAndCalculatedFields) {
  Query q(&database);
  q.SQL().Add("SELECT ID, LIMITE FROM TALVO.CLIENTE ORDER BY ID");
  // Fields added before Open belong to the dataset and outlive a Close, so these references stay
  // usable after the reopen below.
  Field& limite = q.AddField("LIMITE", FieldType::Float);
  limite.DisplayFormat = ",0.00";
  Field& dobro = q.AddCalculatedField("DOBRO", FieldType::Float);
  // Runs for the record being shown, here 1500.5 * 2 = 3001, and may write the calculated field
  // although the query is not in edit.
  q.OnCalcFields = [](DataSet& ds) { ds.FieldByName("DOBRO").SetAsFloat(ds.FieldByName("LIMITE").AsFloat() * 2); };
  q.Open();
  EXPECT_EQ(&q.FieldByName("LIMITE"), &limite);
  EXPECT_EQ(limite.DisplayText(), "1.500,50");
  EXPECT_DOUBLE_EQ(dobro.AsFloat(), 3001);
  q.Close();
  q.Open();  // the same field objects after a reopen
  EXPECT_EQ(&q.FieldByName("LIMITE"), &limite);

  Query bad(&database);
  bad.SQL().Add("SELECT ID FROM TALVO.CLIENTE");
  bad.Name = "Q_Bad";
  // A persistent field must have its column in the result. Without one Open fails and leaves the
  // query closed, and the message begins with the dataset's Name to tell which one it was.
  bad.AddField("NOME", FieldType::String);
  try {
    bad.Open();
    FAIL();
  } catch (const DataSetError& e) {
    EXPECT_STREQ(e.what(), "Q_Bad: Field 'NOME' not found");
  }
  EXPECT_FALSE(bad.Active());
}

TEST_F(DataSetTest, ClosingTheDatabaseClosesItsDataSets) {
  auto q = std::make_unique<Query>(&database);
  q->SQL().Add("SELECT ID FROM TALVO.CLIENTE");
  q->Open();
  database.CloseDataSets();
  EXPECT_FALSE(q->Active());
  q->Open();
  // The query is destroyed while open. It has to leave the database's list, or the CloseDataSets
  // below would reach a freed object.
  q.reset();  // unregisters itself
  database.CloseDataSets();
}

TEST_F(DataSetTest, OpenRefusesStatementsWithoutRowsAndMissingSql) {
  Query q(&database);
  EXPECT_THROW(q.Open(), DataSetError);
  q.SQL().Add("DELETE FROM TALVO.PEDIDO");
  try {
    q.Open();
    FAIL();
  } catch (const DataSetError& e) {
    EXPECT_STREQ(e.what(), "Error creating cursor handle");
  }
  // The three orders are still there, so the DELETE was refused before it could run.
  EXPECT_EQ(conn->QueryValue("SELECT COUNT(*) FROM TALVO.PEDIDO").AsInteger(), 3);
  Query noDb;
  noDb.SQL().Add("SELECT 1 FROM DUAL");
  EXPECT_THROW(noDb.Open(), DataSetError);
}

TEST_F(DataSetTest, NotNullColumnsMakeRequiredFieldsWithTheirOrigin) {
  conn->Execute("CREATE TABLE TALVO.PRODUTO (CODIGO NUMBER(10) NOT NULL, DESCRICAO VARCHAR2(40) NOT NULL, OBS VARCHAR2(40))");
  Query q(&database);
  // The origin names the real table and column, not the alias P. DOBRO is computed from a NOT NULL
  // column and is still not required, so the rule follows plain columns only.
  q.SQL().Add("SELECT P.CODIGO, P.DESCRICAO, P.OBS, P.CODIGO * 2 DOBRO FROM TALVO.PRODUTO P");
  UpdateSQL u;
  u.InsertSQL.Add("INSERT INTO TALVO.PRODUTO (CODIGO, DESCRICAO, OBS) VALUES (:CODIGO, :DESCRICAO, :OBS)");
  q.SetUpdateObject(&u);
  q.Open();
  EXPECT_TRUE(q.FieldByName("CODIGO").Required);
  EXPECT_TRUE(q.FieldByName("DESCRICAO").Required);
  EXPECT_FALSE(q.FieldByName("OBS").Required);
  EXPECT_FALSE(q.FieldByName("DOBRO").Required) << "an expression has no column behind it";
  EXPECT_EQ(q.FieldByName("DESCRICAO").Origin, "TALVO.PRODUTO.DESCRICAO");
  EXPECT_EQ(q.FieldByName("DOBRO").Origin, "");
  q.Append();
  q.FieldByName("CODIGO").SetAsInteger(1);
  try {
    q.Post();
    FAIL();
  } catch (const DataSetError& e) {
    // Searches inside the message instead of comparing it whole, so this check covers the sentence
    // for DESCRICAO and not any text around it.
    EXPECT_NE(std::string(e.what()).find("O campo \"DESCRICAO\" precisa ser preenchido."), std::string::npos) << e.what();
  }
  EXPECT_EQ(q.State(), DataSetState::Insert);
}

// A column the database gives no type (a sum of decimal columns) is typed by the whole numbers
// it was read with; a fraction given to it afterwards is written as given, never rounded.
TEST(DataSetWholeNumbers, AFractionGivenToAWholeNumberColumnIsWrittenAsGiven) {
  auto conn = Connection::Create(":memory:");
  conn->ExecuteScript(
      "CREATE TABLE TALVO.DISTRIBUICAO (ID NUMBER(10) PRIMARY KEY, Q1 NUMBER(15,3), Q2 NUMBER(15,3), "
      "TOTAL NUMBER(15,3));"
      "INSERT INTO TALVO.DISTRIBUICAO (ID, Q1, Q2) VALUES (1, 6, NULL);");
  Database database;
  database.AttachHandle(conn.get());
  Query q(&database);
  UpdateSQL u;
  // With Q1 = 6 and Q2 null the sum is 6 + 0, a whole number, so TOTAL is typed from it as an
  // integer column.
  q.SQL().SetText("SELECT ID, Q1, Q2, NVL(Q1, 0) + NVL(Q2, 0) TOTAL FROM TALVO.DISTRIBUICAO");
  q.SetCachedUpdates(true);
  u.ModifySQL.SetText("UPDATE TALVO.DISTRIBUICAO SET Q2 = :Q2, TOTAL = :TOTAL WHERE ID = :OLD_ID");
  q.SetUpdateObject(&u);
  q.Open();
  q.Edit();
  q.FieldByName("Q2").SetAsFloat(6.5);
  // 6 + 6.5 = 12.5. Following the field's whole-number type here would store a rounded total, so
  // both the table and the field are checked for the exact fraction.
  q.FieldByName("TOTAL").SetAsFloat(12.5);
  q.Post();
  q.ApplyUpdates();
  EXPECT_EQ(conn->QueryValue("SELECT TOTAL FROM TALVO.DISTRIBUICAO WHERE ID = 1").AsFloat(), 12.5);
  EXPECT_EQ(q.FieldByName("TOTAL").AsFloat(), 12.5);
}

// A screen made once keeps its queries after the data module it was made on is gone: they close,
// refuse to open until bound again, bind to the next module (made where the old one stood too)
// and are destroyed later without reaching the freed object.
TEST(DataSetOutlivingItsDatabase, ClosesThenBindsAgainToTheNextDatabase) {
  // Declared before the query and the procedure and kept for both rounds, so only the Database
  // objects come and go over the same connection.
  auto conn = Connection::Create(":memory:");
  conn->ExecuteScript("CREATE TABLE TALVO.T (ID NUMBER(10)); INSERT INTO TALVO.T (ID) VALUES (7);");
  auto q = std::make_unique<Query>();
  StoredProc p;
  // The second round does the real work: it binds objects whose first Database has already been
  // destroyed.
  for (int volta = 0; volta < 2; ++volta) {
    SCOPED_TRACE(volta);
    auto base = std::make_unique<Database>();
    base->AttachHandle(conn.get());
    q->SetDatabase(base.get());
    p.SetDatabase(base.get());
    q->SQL().SetText("SELECT ID FROM TALVO.T");
    q->Open();
    EXPECT_EQ(q->Fields(0).AsInteger(), 7);
    int fechou = 0;
    q->AfterClose = [&](DataSet&) { ++fechou; };
    // Destroying the Database closes the open query, with its AfterClose run once, and sets the
    // database of both the query and the procedure to null.
    base.reset();
    EXPECT_FALSE(q->Active());
    EXPECT_EQ(fechou, 1);
    EXPECT_EQ(q->GetDatabase(), nullptr);
    EXPECT_EQ(p.GetDatabase(), nullptr);
    // The hook holds a reference to a counter that lives only in this round; left in place, a
    // later close would write to a variable that is gone.
    q->AfterClose = nullptr;
    EXPECT_THROW(q->Open(), DataSetError);
  }
  // Destroyed while bound to no database, so it has nothing to unregister from.
  q.reset();
}
