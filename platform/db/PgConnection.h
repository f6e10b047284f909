#pragma once
// A database session on a PostgreSQL server (libpq): what several
// workstations share where one SQLite file cannot serve them. It keeps the
// calls and the meaning of Connection: Oracle-form SQL (through PgDialect),
// Oracle error codes, statement-level rollback inside a transaction, day-number
// dates and decimal amounts at the boundary. Row locks, sequences, schemas and
// roles are the server's own.
// A session is used by one thread at a time.
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/OracleFunctions.h"
#include "platform/db/PgDialect.h"
#include "platform/db/Value.h"

struct pg_conn;
struct pg_result;

namespace db {

class PgConnection;

// One statement's result, read row by row as Connection's Statement is.
class PgStatement {
public:
  PgStatement(PgStatement&&) noexcept;
  PgStatement& operator=(PgStatement&&) noexcept;
  ~PgStatement();

  int ParamCount() const;                 // distinct names
  std::string ParamName(int index) const;  // 1-based, in the order of their first use
  void Bind(int index, const Value& v);                // 1-based; "" binds NULL as in Oracle
  void Bind(const std::string& name, const Value& v);  // every occurrence of :name
  void BindAll(const Params& params);                  // names not in the SQL are ignored
  void ClearBindings();

  bool Step();  // runs the statement at the first call; true when a row is available
  void Reset();
  int ColumnCount() const;
  std::string ColumnName(int i) const;  // upper case, as Oracle names columns
  Value Column(int i) const;
  bool IsSelect() const;
  // The column's type in the Oracle form ("DATE", "NUMBER(15,2)", "VARCHAR2(40)", "BLOB"): a table's
  // column as declared. The columns are known before the first row, as the server describes the statement.
  std::string ColumnDeclType(int i) const;
  bool ColumnIsDate(int i) const;
  // Prepares and describes the statement before values are bound: what the server refuses
  // raises now, except what only the values' types decide (described again when they are bound).
  void DescribeEarly();
  // The table ("TALVO_VEN.ROMANEIO") and column a result column reads, empty for an expression.
  struct Origin {
    std::string table, column;
    bool notNull = false;
  };
  Origin ColumnOrigin(int i) const;

private:
  friend class PgConnection;
  PgStatement(PgConnection* c, std::string sql, std::vector<std::string> params, int lockWait);
  void Run();
  // The result when the statement ran, else the server's description of it (null when it has none).
  const pg_result* Meta() const;
  bool readOnly_ = false;  // holds text a user typed: runs in a read-only transaction
  std::vector<std::string> readableSchemas_;  // ... reading only these schemas' tables (lower case)
  PgConnection* conn_ = nullptr;
  std::string sql_;
  std::vector<std::string> params_;
  std::vector<Value> values_;
  std::vector<bool> dates_;  // bound as a date, by placeholder
  int lockWait_ = -1;
  pg_result* result_ = nullptr;
  mutable std::shared_ptr<const pg_result> described_;
  bool ran_ = false;
  int row_ = -1;
  int rows_ = 0;
};

class PgConnection {
public:
  // Connects with a libpq connection string or URI ("host=… port=… dbname=…",
  // "postgresql://…"). user and password, when given, override it and never
  // appear in a trace or an error text. TLS follows the deployment setting
  // "sslmode" (libpq's values; "prefer" when unset) unless the string names one.
  // A refused login is ORA-01017, a server out of reach ORA-12541.
  static std::unique_ptr<PgConnection> Open(const std::string& conninfo, const std::string& user = {},
                                            const std::string& password = {});
  ~PgConnection();
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  // --- set-up (run by an administrator of the cluster) -----------------------
  // The schemas, orafce and the Oracle-compatibility schema (operators,
  // functions, DUAL) the dialect relies on. Idempotent.
  void InstallServerSupport();
  // A server login with a SCRAM password computed here: the clear text never
  // leaves the workstation. A clerk's login holds no rights of its own.
  void CreateUser(const std::string& user, const std::string& password);
  // An application role is two server roles: the role itself, which holds nothing and is
  // granted to the clerks who may use the program, and the program's own login
  // (ProgramLogin), whose password is the role's password and which holds the role's
  // rights. A clerk's login, typed into any client, reaches nothing of the system's.
  void CreateRole(const std::string& role, const std::string& password);
  void GrantRole(const std::string& role, const std::string& user);
  // ALTER ROLE ... PASSWORD with a verifier computed here, for a login and for a role's program login.
  void SetPassword(const std::string& user, const std::string& password);
  void SetRolePassword(const std::string& role, const std::string& password);
  // Everything in the known schemas, now and later, for role's program login.
  void GrantSchemas(const std::string& role);
  std::string ProgramLogin(const std::string& role) const;  // server name of role's program login

  // --- users and roles -------------------------------------------------------
  const std::string& SessionUser() const { return user_; }  // upper case, as the application names it
  // Logins and roles are the cluster's, not the database's: a database may give its
  // own a prefix (the database setting talvo.login_prefix), so that databases side
  // by side on one cluster (the tests') never share a name. The application never
  // sees it: every name it passes or reads is without it.
  const std::string& LoginPrefix() const { return loginPrefix_; }
  std::string ServerName(const std::string& userOrRole) const;  // lower case, with the prefix
  // Enables a role granted to the login (ORA-01924 when it is not) with its password
  // (ORA-01979 when wrong): the session goes on as the role's program login, in a new
  // server session (outside a transaction only), and still names the clerk in USER.
  void SetRole(const std::string& role, const std::string& password);

  // --- transactions ----------------------------------------------------------
  bool InTransaction() const { return inTransaction_; }
  void StartTransaction();  // raises when one is already open
  void Commit();
  void Rollback();
  // The longest wait for another session's row or table lock, in milliseconds
  // (then ORA-00054). Default 5000, or the deployment setting "lockTimeoutMs".
  void SetLockTimeout(int ms);
  int LockTimeout() const { return lockTimeoutMs_; }
  // The longest a read-only statement of PrepareReadOnly runs (statement_timeout), then
  // ORA-01013; 0 sets no limit. Default: DefaultGuardedQueryTimeoutMs().
  void SetGuardedQueryTimeout(int ms) { guardedQueryTimeoutMs_ = ms < 0 ? 0 : ms; }

  // --- statements ------------------------------------------------------------
  PgStatement Prepare(std::string_view oracleSql);
  // A statement that holds text a user typed: it runs read-only (as a transaction
  // of its own, or a read-only part of the open one, undone when it ends), and
  // whatever would write is refused with ORA-01031.
  // It may read the tables of the schemas named (upper case) and no other.
  PgStatement PrepareReadOnly(std::string_view oracleSql, const std::vector<std::string>& readableSchemas);
  // The schemas (upper case) of the tables the views among the relations ("SCHEMA.NAME",
  // upper case) read, through views of views too: a statement that names a view reads them.
  std::vector<std::string> SchemasBehindViews(const std::vector<std::string>& relations);
  int Execute(std::string_view oracleSql);
  int Execute(std::string_view oracleSql, Params& params);
  int ExecuteWith(std::string_view oracleSql, Params params);
  Value QueryValue(std::string_view oracleSql, const Params& params = {});
  int64_t LastRowsAffected() const { return lastChanges_; }
  // A DDL script in the Oracle form, statements separated by ';'.
  void ExecuteScript(std::string_view ddl);

  // --- sequences -------------------------------------------------------------
  int64_t NextVal(const std::string& sequence);
  int64_t CurrVal(const std::string& sequence);
  void RaiseSequence(const std::string& sequence, int64_t atLeast);

  // NLS settings of the session, sent to the server before the next statement.
  NlsSettings& Nls() { return nls_; }

  // The server process of this session (what an administrator would end).
  int BackendPid() const;
  pg_conn* Raw() const { return conn_; }
  std::string DatabaseName() const;  // as the server names it
  std::string Host() const;          // the host connected to ("localhost" for a local socket)

  // Called with the Oracle-form text of every statement the session runs.
  std::function<void(std::string_view)> Trace;
  // How many times the session has waited on the server: its statements and
  // the layer's own requests (prepares, descriptions, savepoints sent apart).
  uint64_t RoundTrips() const { return roundTrips_; }

  static constexpr size_t kPreparedCacheSize = 256;
  static constexpr size_t kRewriteCacheSize = 2000;

private:
  explicit PgConnection(pg_conn* c);
  friend class PgStatement;
  friend class Connection;  // the session on either back-end runs its scopes and blocks here
  // Runs SQL the layer writes itself (no rewrite, no trace); raises on failure.
  void Exec(const std::string& sql);
  void AlterPassword(const std::string& login, const std::string& password, int missing, const std::string& name);
  // libpq's requests, each counted as a round trip.
  pg_result* Run(const char* sql);
  pg_result* RunParams(const char* sql, int n, const unsigned* types, const char* const* values, const int* lengths,
                       const int* formats, int resultFormat);
  pg_result* RunPrepared(const char* name, int n, const char* const* values, const int* lengths, const int* formats,
                         int resultFormat);
  pg_result* RunPrepare(const char* name, const char* sql, int n, const unsigned* types);
  pg_result* RunDescribe(const char* name);
  uint64_t roundTrips_ = 0;
  // A statement scope's savepoint and release inside an open transaction go with the session's
  // next request instead of in a round trip of their own: nothing reaches the server between
  // them and that request, so the server sees the same order. A scope ended before any request
  // (its savepoint still owed) sends nothing at all.
  void OweSavepoint(const std::string& name);
  void OweRelease(const std::string& name);
  // True when the scope's savepoint is still owed: nothing ran since, nothing to undo.
  bool ForgetOwedSavepoint(const std::string& name);
  void SendOwed();  // in a round trip of its own, before a request that cannot carry them
  void SendOwedInPipeline(const char* preparedName, size_t n, const char* const* values, const int* lengths,
                          const int* formats, pg_result* (&tail)[3]);
  std::vector<std::string> owed_;
  [[noreturn]] void RaiseServerError(pg_result* r);
  void SyncNls();
  std::string Literal(const std::string& text);  // a quoted SQL literal of the layer's own text
  std::string PreparedKey(const std::string& sql, const std::vector<unsigned>& types);
  // Prepares sql under name through the session's quiet prepare (pg_temp.talvo_prepara): the
  // refusal's SQLSTATE, empty when it was prepared; the server's log keeps no error either way.
  std::string PreparesQuietly(const std::string& name, const std::string& sql, const unsigned* types, size_t n);
  // Empty when the server refuses it for a reason tolerated says may be passed over.
  std::string PreparedName(const std::string& sql, const std::vector<unsigned>& types,
                           bool (*tolerated)(const pg_result*) = nullptr);
  pg_result* RunScoped(const std::string& name, size_t n, const char* const* values, const int* lengths,
                       const int* formats);
  pg_result* Run(const std::string& sql, const std::vector<Value>& values, int lockWait,
                 const std::vector<std::string>* readableSchemas = nullptr, const std::vector<bool>* dates = nullptr);
  pg_result* RunReadOnly(const std::string& sql, size_t n, const unsigned* types, const char* const* values,
                         const int* lengths, const int* formats, const std::vector<std::string>& readableSchemas,
                         bool checkOnly = false);
  bool ExecuteSpecial(std::string_view sql);
  // The description of a statement (its result columns), kept per prepared statement.
  std::shared_ptr<const pg_result> Describe(const std::string& sql, const std::vector<Value>& values,
                                            const std::vector<bool>& dates, bool typesUnknown = false);
  // The server's description of a prepared statement (its parameters' and columns' types), kept.
  std::shared_ptr<const pg_result> Described(const std::string& preparedName);
  PgStatement::Origin ColumnOrigin(const pg_result* meta, int column);
  // CREATE GLOBAL TEMPORARY TABLE: kept in the catalog, made for this session now and for
  // every session at its start. False when sql is another statement.
  bool CreateTemporaryTable(std::string_view sql);
  void CreateSessionTemporaryTables();
  void CreateRowTrigger(std::string_view sql);
  void DropRowTrigger(const std::string& schema, const std::string& name, bool wellFormed);
  // After a failed statement: back to its savepoint and the session's lock timeout.
  void UndoStatement(bool scoped, bool ownWait);

  pg_conn* conn_ = nullptr;
  std::string conninfo_;  // as Open was given it: SetRole connects again with it
  std::string user_;
  std::string loginPrefix_;
  std::string loginAttributes_;  // what CreateUser gives a new login here besides LOGIN (the setting talvo.login_attributes)
  bool inTransaction_ = false;
  bool implicitTransaction_ = false;  // started by a SAVEPOINT sent as SQL
  std::string implicitSavepoint_;     // ... this one: releasing it commits
  int lockTimeoutMs_ = 5000;
  int guardedQueryTimeoutMs_ = 30000;
  int64_t lastChanges_ = 0;
  unsigned savepointCounter_ = 0;
  NlsSettings nls_;
  std::string sentDateFormat_;
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, PgRewrite, TextHash, std::equal_to<>> rewrites_;
  std::unordered_map<std::string, std::string> prepared_;
  std::unordered_map<std::string, std::shared_ptr<const pg_result>> descriptions_;  // prepared statement name -> its description
  std::map<std::pair<unsigned, int>, PgStatement::Origin> origins_;  // table and column number -> names
  std::unordered_set<std::string> tempTables_;  // global temporary tables, upper-case qualified names  // sql + parameter types -> statement name
  unsigned preparedCounter_ = 0;
  std::unordered_set<std::string> typedIntegers_;  // statements whose whole numbers are bound as numbers
  std::unordered_set<std::string> typedLater_;     // statements the server describes only with their values' types
  int internal_ = 0;
};

}  // namespace db
