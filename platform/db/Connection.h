#pragma once
// A database session: what the host opens and hands to the plug-ins as its
// database handle. Oracle semantics the system relies on live here: users and
// roles, per-session package state, transactions, sequences, session-private
// scratch tables and the routine dispatch of anonymous blocks.
// A session is used by one thread at a time, as a database session of the
// original was; SQLite's own per-call locking is left off for that reason.
#include <chrono>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/DbError.h"
#include "platform/db/OracleFunctions.h"
#include "platform/db/ReadOnlyGuard.h"
#include "platform/db/SqlRewrite.h"
#include "platform/db/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Connection;
class SequenceStore;
class PgConnection;
class PgStatement;

// Bind values by parameter name (without ':'), matched case-insensitively.
// Blocks write OUT values back into the same list.
struct Param {
  std::string name;
  Value value;
  // A day number the caller typed as a date (a dataset's date parameter): a server binds it as one.
  bool date = false;
};
using Params = std::vector<Param>;

// One prepared statement. Columns keep the names SQLite reports; callers that
// need Oracle's upper-case names ask for ColumnName(i) in upper case.
class Statement {
public:
  Statement(Statement&&) noexcept;
  Statement& operator=(Statement&&) noexcept;
  ~Statement();

  int ParamCount() const;
  std::string ParamName(int index) const;  // 1-based, without ':'
  void Bind(int index, const Value& v);    // 1-based; "" binds NULL as in Oracle
  void Bind(const std::string& name, const Value& v);  // every occurrence of :name
  void BindAll(const Params& params);      // names not in the SQL are ignored
  void ClearBindings();

  bool Step();   // true when a row is available
  void Reset();
  int ColumnCount() const;
  std::string ColumnName(int i) const;
  std::string ColumnDeclType(int i) const;
  Value Column(int i) const;
  // A result column that holds dates although the database declares no type
  // for it (an expression such as MAX(d) or NVL(d, SYSDATE)).
  bool ColumnIsDate(int i) const;
  bool IsSelect() const;
  // Where a result column comes from: table and column when it is a plain
  // column of a table (empty for expressions), and whether that column is NOT NULL.
  struct Origin {
    std::string table, column;
    bool notNull = false;
  };
  Origin ColumnOrigin(int i) const;

  // Every result column at once (name, declared type, date typing, origin), as
  // a dataset's opening needs them. On the embedded back-end kept per session
  // and statement text until the session runs DDL: a screen reopening its
  // query asks the database for none of it again. The same object while that
  // holds, so a caller may keep what it builds from it.
  struct ColumnInfo {
    std::string name, declType;
    bool isDate = false;
    Origin origin;
  };
  using Description = std::vector<ColumnInfo>;
  std::shared_ptr<const Description> Describe() const;

private:
  friend class Connection;
  Statement(Connection* c, sqlite3_stmt* s, bool forUpdate);
  void Release();
  // A statement on a server session; its calls go there (null on the embedded back-end).
  std::unique_ptr<PgStatement> server_;
  Connection* conn_ = nullptr;
  bool cached_ = false;  // goes back to the connection's statement cache when done
  sqlite3_stmt* stmt_ = nullptr;
  bool forUpdate_ = false;
  bool done_ = false;
  // Holds text a user typed: the run, from its first step to its last row, ends after this
  // long (0: no limit). A limit per step let a search of many quick rows run on for ever.
  int guardedMs_ = 0;
  std::chrono::steady_clock::time_point guardedEnd_{};
  bool guardedStarted_ = false;
  std::vector<bool> dateColumns_;
  unsigned generation_ = 0;  // the session's schema generation it was prepared in
};

struct UserInfo {
  std::string name;  // upper-case
};

// A session on either back-end: the embedded one (an SQLite file, one
// workstation) or a PostgreSQL server (several workstations). Which one is
// chosen when the session is opened; every call means the same on both.
class Connection {
public:
  // Opens the database a target names: "postgresql://…" (or "postgres://…") a
  // server database, anything else a database file (OpenFile).
  static std::unique_ptr<Connection> Open(const std::string& target);
  // A session on a PostgreSQL server: a libpq connection string or URI. user and
  // password, when given, override the string's and are never traced. Raises
  // ORA-01017 on a refused login, ORA-12541 when the server is out of reach.
  static std::unique_ptr<Connection> OpenServer(const std::string& conninfo, const std::string& user = {},
                                                const std::string& password = {});
  static bool IsServerTarget(std::string_view target);
  // Opens an existing database file. Raises DbError when the file is missing
  // (ORA-12154), not a database or lacks the catalog a TALVO database has
  // (ORA-01034), or is damaged, as a truncated copy is (ORA-01578).
  static std::unique_ptr<Connection> OpenFile(const std::string& path);
  // Creates a new, empty database (with the catalog) at path, or in memory when path is ":memory:".
  static std::unique_ptr<Connection> Create(const std::string& path);
  // A private in-memory copy of a database image (tests copy one schema per test).
  static std::unique_ptr<Connection> FromImage(const std::vector<unsigned char>& image);
  std::vector<unsigned char> Image();

  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  const std::string& Path() const { return path_; }
  // The server session behind this one, or null on the embedded back-end.
  PgConnection* Server() const { return server_.get(); }
  // What the session environment says of the database (Oracle's DB_NAME and
  // SERVER_HOST): the server's database and host; on the embedded back-end
  // the file's name without folder and extension, and "localhost".
  std::string DatabaseName() const;
  std::string ServerHost() const;

  // --- users and roles -----------------------------------------------------
  // Refuses a wrong user or password with ORA-01017; on success USER is that user.
  void Login(const std::string& user, const std::string& password);
  const std::string& SessionUser() const { return user_; }
  void CreateUser(const std::string& user, const std::string& password);
  // The application role: on the server the role granted to clerks holds nothing, and its
  // rights go to the program's own login, whose password is the role's (see PgConnection).
  void CreateRole(const std::string& role, const std::string& password);
  void GrantRole(const std::string& role, const std::string& user);
  // A clerk's login that may use the program: a login granted the application role and
  // nothing else, so that on the server it reads and writes nothing of the system's alone.
  void CreateClerk(const std::string& user, const std::string& password, const std::string& role = "TALVO_USER");
  // A new password for an existing login, and a new secret for an existing role (on the server:
  // its program login's password). Raise ORA-01918 / ORA-01919 when there is none of the name.
  void SetPassword(const std::string& user, const std::string& password);
  void SetRolePassword(const std::string& role, const std::string& password);
  // SET ROLE r IDENTIFIED BY p: refused unless granted and the password matches.
  void SetRole(const std::string& role, const std::string& password);
  const std::vector<std::string>& ActiveRoles() const { return roles_; }

  // --- package state (current company, screen rights, NLS) ------------------
  Value PackageState(const std::string& key) const;
  void SetPackageState(const std::string& key, const Value& v);

  // --- transactions --------------------------------------------------------
  // Outside a transaction every statement commits by itself. A transaction
  // takes the database's write lock when it starts (waiting at most
  // LockTimeout(), then ORA-00054), so it never fails later on a stale snapshot.
  bool InTransaction() const { return server_ ? ServerInTransaction() : inTransaction_; }
  void StartTransaction();  // raises when one is already open
  // Raises ORA-02091 when the database rolled the transaction back by itself.
  void Commit();
  void Rollback();
  // The database ended the transaction by itself after an error (disk full,
  // I/O error ...): every statement is refused until the caller rolls back.
  bool TransactionFailed() const { return !server_ && txFailed_; }

  // Makes what runs while it lives one statement, as Oracle does with a
  // statement or a block: if it is not Released, its effects are undone (and
  // only its own) when it goes, by exception or otherwise.
  class StatementScope {
  public:
    explicit StatementScope(Connection& c);
    ~StatementScope();
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;
    void Release();

  private:
    Connection& c_;
    std::string name_;
    bool open_ = true;
    bool ownsTransaction_ = false;  // began outside a transaction: it commits or rolls back alone
  };

  // The longest wait for another session's lock, in milliseconds (FOR UPDATE,
  // LOCK TABLE, a transaction's write lock, a busy writer). Default 5000, or
  // the deployment setting "lockTimeoutMs".
  void SetLockTimeout(int ms);
  int LockTimeout() const { return lockTimeoutMs_; }
  // The longest a statement holding text a user typed (a guarded criterion) may run, in
  // milliseconds: then it ends with ORA-01013 and the message kTempoConsultaEsgotado.
  // Default 30000, or the deployment setting "guardedQueryTimeoutMs"; 0 sets no limit.
  void SetGuardedQueryTimeout(int ms);
  int GuardedQueryTimeout() const { return guardedQueryTimeoutMs_; }
  // A routine whose block ends in COMMIT: commits everything the session holds;
  // an open transaction stays open for the work that follows.
  void CommitWork();

  // --- statements ----------------------------------------------------------
  Statement Prepare(std::string_view oracleSql);
  // Prepares a statement that holds text a user typed: it may only do what
  // the policy allows, else it is refused with ORA-01031.
  Statement Prepare(std::string_view oracleSql, const ReadPolicy& policy);
  // The policy a statement the screen wrote itself needs (its schemas and functions).
  ReadPolicy ReadPolicyOf(std::string_view oracleSql);
  // Runs one statement (or an anonymous block) and returns the rows affected.
  int Execute(std::string_view oracleSql);
  int Execute(std::string_view oracleSql, Params& params);
  int ExecuteWith(std::string_view oracleSql, Params params);
  // First column of the first row, or null.
  Value QueryValue(std::string_view oracleSql, const Params& params = {});
  int64_t LastRowsAffected() const { return server_ ? ServerRowsAffected() : lastChanges_; }

  // Runs a DDL script in the Oracle form (tables, sequences, global temporary
  // tables, indexes, row triggers), statements separated by ';' at line ends.
  void ExecuteScript(std::string_view ddl);

  // The columns of a table ("TALVO_FIN.CLIENTE") in their order, as declared;
  // empty when there is no such table.
  struct TableColumn {
    std::string name;  // upper case
    std::string type;  // the declared type, upper case ("NUMBER(15,2)")
    bool primaryKey = false;
  };
  // Kept per session until it runs DDL.
  std::vector<TableColumn> TableColumns(const std::string& qualifiedTable);

  // --- other sessions of the same desk ---------------------------------------
  // A new session on this session's database, as a second connection of the
  // same workstation: on the server through the same connection string, as
  // `user` (empty: the string's login); on a database file the file, logged in
  // as `user` when one is given. Its clock offset and lock wait are this
  // session's. An in-memory database has no second session (ORA-12154);
  // CanOpenAnother says so beforehand.
  std::unique_ptr<Connection> OpenAnother(const std::string& user, const std::string& password) const;
  bool CanOpenAnother() const;
  // Runs fn once when the session's transaction ends (committed, rolled back,
  // or the session closing with it open), after the end and in the order the
  // calls came; at once when no transaction is open. fn must handle its own
  // failures: what it raises is dropped, the transaction's end stands.
  void AfterTransactionEnds(std::function<void()> fn);
  size_t PendingAfterTransaction() const { return afterTransaction_.size(); }

  // --- database links ------------------------------------------------------
  // Attaches the TALVO database file at path as the database link `link`
  // ("MASTER"): statements then name its tables schema.table@MASTER and its
  // sequences schema.seq.NEXTVAL@MASTER, and a block calls a routine against
  // it as BEGIN pkg.proc@MASTER(args); END;. Both files change in the
  // session's one transaction. OpenFile attaches "MASTER" itself when the
  // deployment setting masterDatabase names a file. Outside a transaction,
  // embedded back-end only. Raises ORA-12154 / ORA-01034 as OpenFile does.
  void AttachLink(const std::string& link, const std::string& path);
  bool HasLink(const std::string& link) const;
  // The link a routine runs behind while it is called through one ("" locally).
  const std::string& CurrentLink() const { return currentLink_; }

  // --- sequences and clock -------------------------------------------------
  // Numbers are taken outside the caller's transaction and never handed out twice.
  int64_t NextVal(const std::string& sequence);
  int64_t CurrVal(const std::string& sequence);
  // Moves a sequence ([schema.]name) forward so that its next number is above atLeast (rows
  // stored with numbers of their own, a load of another database's rows); one already past it
  // is left alone. ORA-02289 when there is no such sequence.
  void RaiseSequence(const std::string& sequence, int64_t atLeast);
  // SYSDATE = local time + offset (days); tests move the server clock with it. A server told at
  // connect of its distance from the desk's clock (talvo.clock_offset in the connection's
  // options, PGOPTIONS) keeps it beneath the offset.
  void SetClockOffset(double days);
  double ClockOffset() const { return clockOffset_; }
  double SysDate() const;

  // NLS settings of the session (set by TALVO.SET_NLS_PARAMETERS).
  NlsSettings& Nls() { return server_ ? ServerNls() : nls_; }

  sqlite3* Raw() const { return db_; }

  // The rewrite of one statement text, cached per text.
  // lockWait: -1 plain FOR UPDATE, 0 NOWAIT, n WAIT n (seconds).
  const std::string& Rewritten(std::string_view oracleSql, bool* forUpdate = nullptr,
                               const std::vector<bool>** dateColumns = nullptr, int* lockWait = nullptr);

  // Called with the Oracle-form text of every statement the session runs
  // (what a SQL monitor shows); tests read the SQL the code sends with it.
  std::function<void(std::string_view)> Trace;
  // How many statements the session has sent (each one the trace shows,
  // counted whether or not Trace is set): the cost of a clerk's action in
  // statements. RoundTrips() on the server back-end adds what the layer and
  // the routines send for them.
  uint64_t StatementCount() const { return statements_; }
  uint64_t RoundTrips() const;

  // Translates the current SQLite error into a DbError (Oracle code and text).
  // stmt, when given, is the statement that failed (some codes depend on its kind).
  [[noreturn]] void RaiseSqliteError(int rc, std::string_view context = {}, sqlite3_stmt* stmt = nullptr);
  // "SCHEMA.INDEX" of the unique index a SQLite failure's subject stands for (its columns, or the
  // index's own name when it is on expressions), as Oracle names the constraint; empty when none.
  std::string UniqueIndexName(const std::string& subject);

  // How many rewrites and prepared statements the session keeps (least recently used go first).
  static constexpr size_t kRewriteCacheSize = 2000;
  static constexpr size_t kStatementCacheSize = 64;
  size_t RewriteCacheCount() const { return rewriteCache_.size(); }
  size_t StatementCacheCount() const { return statementCache_.size(); }

private:
  explicit Connection(sqlite3* db, std::string path);
  bool ServerInTransaction() const;
  int64_t ServerRowsAffected() const;
  NlsSettings& ServerNls();
  // The server session: what Connection's calls mean there.
  std::unique_ptr<PgConnection> server_;
  std::string serverTarget_;  // the connection string, for a login as another user
  int ServerExecute(std::string_view oracleSql, Params& params);
  void SendPackageState(const std::string& upperKey, const Value& v);
  void ServerSavepoint(const std::string& statement);
  std::vector<TableColumn> ServerTableColumns(const std::string& upperQualifiedTable);
  std::vector<TableColumn> ReadTableColumns(const std::string& upperQualifiedTable);
  std::unordered_map<std::string, std::vector<TableColumn>> tableColumns_;
  unsigned tableColumnsGeneration_ = 0;
  void Bootstrap(bool create);
  void RegisterSessionFunctions();
  void EnsureRoutineFunctions();
  void CreateSessionTemporaryTables();
  bool CheckPassword(const char* table, const char* keyColumn, const std::string& key, const std::string& password);
  void TakeWriteLock(int waitMs = -1);
  void ProbeWriteLock(int waitMs);
  void BeginWrite();
  void CheckUsable();
  void NoteFailure();
  void OpenSequences();
  void RunAfterTransaction();
  void SyncSequencesToCatalog();
  sqlite3_stmt* TakeCached(std::string_view sql);
  void ReturnCached(sqlite3_stmt* st, unsigned generation);
  bool ExecuteSpecial(std::string_view sql, Params& params, int& rows);
  int ExecuteBlock(std::string_view sql, Params& params);
  void CreateRowTrigger(std::string_view sql);
  void Exec(const std::string& rawSql);

  sqlite3* db_ = nullptr;
  std::string path_;
  std::string user_;
  std::vector<std::string> roles_;
  int guardedQueryTimeoutMs_ = 30000;
  std::map<std::string, Value> package_;
  NlsSettings nls_;
  bool inTransaction_ = false;
  bool writeLocked_ = false;
  bool txFailed_ = false;
  std::string failure_;  // what the database said when it ended the transaction
  bool implicitTransaction_ = false;  // started by a SAVEPOINT sent as SQL
  std::string implicitSavepoint_;     // ... this one: releasing it commits
  int lockTimeoutMs_ = 5000;
  unsigned savepointCounter_ = 0;
  // Savepoints of the statement scopes still open (re-established after a COMMIT inside a block).
  std::vector<std::string> scopes_;
  // Work waiting for the transaction's end (AfterTransactionEnds), first come first.
  std::deque<std::function<void()>> afterTransaction_;
  bool runningAfterTransaction_ = false;
  std::unique_ptr<SequenceStore> sequences_;
  struct Link {
    std::string schema;  // the attached database's name in SQL
    std::unique_ptr<SequenceStore> sequences;
  };
  std::map<std::string, Link> links_;
  std::string currentLink_;
  std::string databaseId_;
  double clockOffset_ = 0;
  double serverClockBase_ = 0;  // the server's distance from the desk's clock, told at connect
  int64_t lastChanges_ = 0;
  // View rows an INSTEAD OF trigger ran for: SQLite counts none of them as changed.
  int64_t insteadRows_ = 0;
  unsigned routineGeneration_ = 0;
  std::unordered_map<std::string, int64_t> currval_;
  ColumnClass ColumnClassOf(const std::string& upperColumn);
  // Grows with every table created through the session; rewrites depend on the columns' types.
  unsigned schemaGeneration_ = 0;
  unsigned columnClassGeneration_ = 0;
  bool columnClassesBuilt_ = false;
  std::unordered_map<std::string, ColumnClass> columnClasses_;
  struct CachedRewrite {
    std::string key;
    std::string sql;
    bool forUpdate;
    int lockWaitSeconds;
    std::vector<bool> dateColumns;
    unsigned generation;
    unsigned schemaGeneration;
  };
  // Most recently used first; the map points into the list.
  std::list<CachedRewrite> rewriteOrder_;
  std::unordered_map<std::string_view, std::list<CachedRewrite>::iterator> rewriteCache_;
  struct CachedStatement {
    std::string sql;
    sqlite3_stmt* stmt;
  };
  std::list<CachedStatement> statementCache_;  // idle prepared statements, most recent first
  // The schema generation the idle statements were prepared in: a statement prepared before
  // the session's DDL describes the old columns until it is stepped, so the cache goes then.
  unsigned statementCacheGeneration_ = 0;
  // Statement::Describe's results by statement text, for the schema generation they were read in.
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::shared_ptr<const Statement::Description>, TextHash, std::equal_to<>>
      descriptions_;
  unsigned descriptionsGeneration_ = 0;
  struct FunctionContext;
  struct TableFunctionModule;
  std::vector<std::unique_ptr<FunctionContext>> functionContexts_;
  // An error raised inside a routine called from SQL, rethrown when the statement fails.
  std::optional<DbError> pendingError_;
  // Statements the layer runs for itself (sequences, users) are not traced.
  int internal_ = 0;
  uint64_t statements_ = 0;
  struct Internal {
    Connection& c;
    explicit Internal(Connection& conn) : c(conn) { ++c.internal_; }
    ~Internal() { --c.internal_; }
  };
  friend struct ConnectionAccess;
  friend class Statement;
};

}  // namespace db
