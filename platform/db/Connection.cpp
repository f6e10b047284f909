#include "platform/db/Connection.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <regex>
#include <unordered_set>

#include "platform/db/ColumnLimits.h"
#include "platform/db/Decimal.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/ReadOnlyGuard.h"
#include "platform/db/SqlDateTypes.h"
#include "platform/db/OracleFunctions.h"
#include "platform/db/PgConnection.h"
#include "platform/db/Routines.h"
#include "platform/db/SqlRewrite.h"
#include "platform/db/SqlTrigger.h"
#include "platform/db/SequenceStore.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/sys/Settings.h"

namespace db {

namespace {

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// The statement without a trailing ';' (BDE sends statements without one,
// but the system's SQL texts sometimes carry it), in place.
std::string_view StrippedView(std::string_view s) {
  auto trim = [](std::string_view v) {
    size_t b = 0, e = v.size();
    while (b < e && std::isspace(static_cast<unsigned char>(v[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(v[e - 1]))) --e;
    return v.substr(b, e - b);
  };
  std::string_view t = trim(s);
  while (!t.empty() && t.back() == ';') t = trim(t.substr(0, t.size() - 1));
  return t;
}

std::string StripTerminator(std::string_view s) { return std::string(StrippedView(s)); }

constexpr const char* kCatalogFormat = "talvo-db-1";

std::string Hex(const unsigned char* p, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    out += digits[p[i] >> 4];
    out += digits[p[i] & 15];
  }
  return out;
}

// PBKDF2-HMAC-SHA256 at the iteration count current guidance gives (OWASP,
// 2023: 600 000). A stored salt reads "pbkdf2-sha256$<iterations>$<salt>";
// a bare salt is a hash of the earlier cost, still accepted and replaced at
// the next successful login.
constexpr int kHashIterations = 600000;
constexpr int kLegacyHashIterations = 20000;

struct StoredSalt {
  std::string salt;
  int iterations;
};

StoredSalt ParseSalt(const std::string& stored) {
  const std::string prefix = "pbkdf2-sha256$";
  if (stored.rfind(prefix, 0) != 0) return {stored, kLegacyHashIterations};
  const size_t sep = stored.find('$', prefix.size());
  if (sep == std::string::npos) return {stored, kLegacyHashIterations};
  return {stored.substr(sep + 1), std::atoi(stored.c_str() + prefix.size())};
}

std::string HashPassword(const std::string& password, const StoredSalt& salt) {
  unsigned char out[32];
  PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                    reinterpret_cast<const unsigned char*>(salt.salt.data()), static_cast<int>(salt.salt.size()),
                    salt.iterations, EVP_sha256(), sizeof out, out);
  return Hex(out, sizeof out);
}

std::string RandomHex(size_t bytes) {
  unsigned char raw[32];
  if (bytes > sizeof raw || RAND_bytes(raw, static_cast<int>(bytes)) != 1)
    throw std::runtime_error("no random source for password salt");
  return Hex(raw, bytes);
}

std::string NewSalt() { return "pbkdf2-sha256$" + std::to_string(kHashIterations) + "$" + RandomHex(16); }

// Checks a password against a stored salt and hash. An unknown name is
// checked against a made-up salt at the same cost, so the time taken does
// not tell which user names exist.
bool PasswordMatches(const std::string& password, const Value* salt, const Value* hash) {
  if (!salt || !hash) {
    static const StoredSalt decoy{"decoy-salt-for-unknown-names", kHashIterations};
    HashPassword(password, decoy);
    return false;
  }
  const std::string computed = HashPassword(password, ParseSalt(salt->AsString()));
  const std::string stored = hash->AsString();
  return computed.size() == stored.size() && CRYPTO_memcmp(computed.data(), stored.data(), stored.size()) == 0;
}

int DefaultLockTimeoutMs() {
  static const int ms = [] {
    const std::string v = sys::DeploymentSetting("lockTimeoutMs");
    if (v.empty()) return 5000;
    try {
      return std::max(0, std::stoi(v));
    } catch (const std::exception&) {
      return 5000;
    }
  }();
  return ms;
}

Value FromSqlite(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return Value(static_cast<int64_t>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return Value(sqlite3_value_double(v));
    case SQLITE_TEXT:
      return Value(std::string(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                               static_cast<size_t>(sqlite3_value_bytes(v))));
    case SQLITE_BLOB: {
      auto* p = static_cast<const unsigned char*>(sqlite3_value_blob(v));
      return Value(Blob(p, p + sqlite3_value_bytes(v)));
    }
    default: return Value();
  }
}

void ResultValue(sqlite3_context* ctx, const Value& v) {
  if (v.IsNull()) sqlite3_result_null(ctx);
  else if (v.IsInteger()) sqlite3_result_int64(ctx, v.AsInteger());
  else if (v.IsFloat()) sqlite3_result_double(ctx, v.AsFloat());
  else if (v.IsText()) {
    const std::string& s = std::get<std::string>(v.raw());
    if (s.empty()) sqlite3_result_null(ctx);  // Oracle has no empty string
    else sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  } else {
    const Blob& b = v.AsBlob();
    sqlite3_result_blob(ctx, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
  }
}

void BindValue(sqlite3_stmt* stmt, int index, const Value& v) {
  if (v.IsNull()) sqlite3_bind_null(stmt, index);
  else if (v.IsInteger()) sqlite3_bind_int64(stmt, index, v.AsInteger());
  else if (v.IsFloat()) sqlite3_bind_double(stmt, index, v.AsFloat());
  else if (v.IsText()) {
    const std::string& s = std::get<std::string>(v.raw());
    if (s.empty()) sqlite3_bind_null(stmt, index);
    else sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  } else {
    const Blob& b = v.AsBlob();
    sqlite3_bind_blob(stmt, index, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
  }
}

}  // namespace

namespace {
std::string MaskedForTrace(std::string_view sql);
}

struct Connection::FunctionContext {
  Connection* conn;
  std::string routine;
  // The registry's entry, found once: entries are never removed, and registering a name again
  // replaces the entry in place, so a call made per row need not look the name up again.
  const Routine* entry = nullptr;
};

// ---------------------------------------------------------------------------
// Statement

Statement::Statement(Connection* c, sqlite3_stmt* s, bool forUpdate) : conn_(c), stmt_(s), forUpdate_(forUpdate) {}
Statement::Statement(Statement&& o) noexcept { *this = std::move(o); }
Statement& Statement::operator=(Statement&& o) noexcept {
  if (this != &o) {
    Release();
    conn_ = o.conn_;
    stmt_ = o.stmt_;
    cached_ = o.cached_;
    forUpdate_ = o.forUpdate_;
    done_ = o.done_;
    guardedMs_ = o.guardedMs_;
    guardedEnd_ = o.guardedEnd_;
    guardedStarted_ = o.guardedStarted_;
    generation_ = o.generation_;
    dateColumns_ = std::move(o.dateColumns_);
    server_ = std::move(o.server_);
    o.stmt_ = nullptr;
  }
  return *this;
}
Statement::~Statement() { Release(); }

void Statement::Release() {
  if (!stmt_) return;
  if (cached_ && conn_) conn_->ReturnCached(stmt_, generation_);
  else sqlite3_finalize(stmt_);
  stmt_ = nullptr;
}

int Statement::ParamCount() const { return server_ ? server_->ParamCount() : sqlite3_bind_parameter_count(stmt_); }

std::string Statement::ParamName(int index) const {
  if (server_) return server_->ParamName(index);
  const char* n = sqlite3_bind_parameter_name(stmt_, index);
  if (!n) return {};
  return n[0] == ':' ? std::string(n + 1) : std::string(n);
}

void Statement::Bind(int index, const Value& v) {
  if (server_) return server_->Bind(index, v);
  BindValue(stmt_, index, v);
}

void Statement::Bind(const std::string& name, const Value& v) {
  if (server_) return server_->Bind(name, v);
  const std::string want = Upper(name);
  bool found = false;
  for (int i = 1; i <= ParamCount(); ++i) {
    if (Upper(ParamName(i)) == want) {
      BindValue(stmt_, i, v);
      found = true;
    }
  }
  if (!found) throw DbError(1006, "bind variable does not exist: " + name);
}

namespace {
// The names of a statement's n parameters by number, read from its text in one
// pass: SQLite gives the name of a number by walking its list of names, so
// asking for each of a thousand took half a million steps. SQLite numbers a
// name at its first place and gives its later places the same number; empty
// when the text has another form of parameter (?, ?NNN) or the count differs.
std::vector<std::string> ParameterNames(const char* sql, int n) {
  std::vector<std::string> names;
  if (!sql) return names;
  std::unordered_set<std::string> seen;
  for (const SqlToken& t : TokenizeSql(sql)) {
    if (t.kind == TokenKind::Symbol && t.text == "?") return {};
    if (t.kind == TokenKind::Param && seen.insert(t.text).second) names.push_back(t.text.substr(1));
  }
  if (static_cast<int>(names.size()) != n) return {};
  return names;
}
}  // namespace

void Statement::BindAll(const Params& params) {
  if (server_) return server_->BindAll(params);
  const int n = ParamCount();
  auto nameOf = [this](int i) {
    const char* name = sqlite3_bind_parameter_name(stmt_, i);
    return !name ? std::string_view() : name[0] == ':' ? std::string_view(name + 1) : std::string_view(name);
  };
  if (static_cast<size_t>(n) * params.size() > kBindByComparison) {
    const auto byName = FirstByName(params, [](const Param& p) -> std::string_view { return p.name; });
    std::vector<std::string> names = ParameterNames(sqlite3_sql(stmt_), n);
    // The first and the last numbers as SQLite has them, or its own names throughout.
    if (!names.empty() && (names.front() != nameOf(1) || names.back() != nameOf(n))) names.clear();
    for (int i = 1; i <= n; ++i) {
      const std::string_view want = names.empty() ? nameOf(i) : std::string_view(names[static_cast<size_t>(i - 1)]);
      if (const auto it = byName.find(SqlNameKey(want)); it != byName.end())
        BindValue(stmt_, i, params[it->second].value);
    }
    return;
  }
  for (int i = 1; i <= n; ++i) {
    const std::string_view want = nameOf(i);
    for (const auto& p : params) {
      if (SameSqlName(p.name, want)) {
        BindValue(stmt_, i, p.value);
        break;
      }
    }
  }
}

void Statement::ClearBindings() {
  if (server_) return server_->ClearBindings();
  sqlite3_clear_bindings(stmt_);
}

bool Statement::Step() {
  if (server_) return server_->Step();
  if (done_) return false;
  conn_->pendingError_.reset();
  const int64_t insteadBefore = conn_->insteadRows_;
  int rc;
  bool timedOut = false;
  if (guardedMs_ > 0) {
    // Text a user typed runs for a bounded time: SQLite asks every few thousand steps.
    if (!guardedStarted_) {
      guardedEnd_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(guardedMs_);
      guardedStarted_ = true;
    }
    struct Limite {
      std::chrono::steady_clock::time_point fim;
      bool passou = false;
    } limite{guardedEnd_};
    sqlite3_progress_handler(
        conn_->db_, 10000,
        [](void* p) {
          auto* l = static_cast<Limite*>(p);
          l->passou = l->passou || std::chrono::steady_clock::now() >= l->fim;
          return l->passou ? 1 : 0;
        },
        &limite);
    rc = sqlite3_step(stmt_);
    sqlite3_progress_handler(conn_->db_, 0, nullptr, nullptr);
    timedOut = limite.passou;
  } else {
    rc = sqlite3_step(stmt_);
  }
  if (rc == SQLITE_ROW) return true;
  if (timedOut && rc == SQLITE_INTERRUPT) {
    done_ = true;
    sqlite3_reset(stmt_);
    conn_->NoteFailure();
    RaiseGuardedQueryTimedOut(guardedMs_);
  }
  done_ = true;
  if (rc == SQLITE_DONE) {
    conn_->lastChanges_ = sqlite3_changes64(conn_->db_) + conn_->insteadRows_ - insteadBefore;
    return false;
  }
  sqlite3_reset(stmt_);
  conn_->NoteFailure();
  conn_->RaiseSqliteError(rc, {}, stmt_);
}

void Statement::Reset() {
  if (server_) return server_->Reset();
  sqlite3_reset(stmt_);
  done_ = false;
  guardedStarted_ = false;
}

int Statement::ColumnCount() const { return server_ ? server_->ColumnCount() : sqlite3_column_count(stmt_); }

std::string Statement::ColumnName(int i) const {
  if (server_) return server_->ColumnName(i);
  const char* n = sqlite3_column_name(stmt_, i);
  return n ? n : "";
}

std::string Statement::ColumnDeclType(int i) const {
  if (server_) return server_->ColumnDeclType(i);
  const char* n = sqlite3_column_decltype(stmt_, i);
  return n ? n : "";
}

bool Statement::ColumnIsDate(int i) const {
  if (server_) return server_->ColumnIsDate(i);
  return i >= 0 && static_cast<size_t>(i) < dateColumns_.size() && dateColumns_[static_cast<size_t>(i)];
}

Value Statement::Column(int i) const {
  return server_ ? server_->Column(i) : FromSqlite(sqlite3_column_value(stmt_, i));
}

bool Statement::IsSelect() const { return server_ ? server_->IsSelect() : sqlite3_column_count(stmt_) > 0; }

Statement::Origin Statement::ColumnOrigin(int i) const {
  Origin o;
  if (server_) {
    const PgStatement::Origin s = server_->ColumnOrigin(i);
    o.table = s.table;
    o.column = s.column;
    o.notNull = s.notNull;
    return o;
  }
  const char* table = sqlite3_column_table_name(stmt_, i);
  const char* column = sqlite3_column_origin_name(stmt_, i);
  const char* dbName = sqlite3_column_database_name(stmt_, i);
  if (!table || !column) return o;
  o.table = table;
  o.column = column;
  int notNull = 0;
  if (sqlite3_table_column_metadata(sqlite3_db_handle(stmt_), dbName, table, column, nullptr, nullptr, &notNull,
                                    nullptr, nullptr) == SQLITE_OK)
    o.notNull = notNull != 0;
  return o;
}

std::shared_ptr<const Statement::Description> Statement::Describe() const {
  const int n = ColumnCount();
  auto read = [&] {
    auto d = std::make_shared<Description>();
    d->reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) d->push_back({ColumnName(i), ColumnDeclType(i), ColumnIsDate(i), ColumnOrigin(i)});
    return d;
  };
  if (server_ || !conn_) return read();
  // The declared types and origins come from the schema (a look-up of each
  // column's table); the text and the session's DDL decide them.
  Connection& c = *conn_;
  if (c.descriptionsGeneration_ != c.schemaGeneration_ || c.descriptions_.size() > Connection::kRewriteCacheSize) {
    c.descriptions_.clear();
    c.descriptionsGeneration_ = c.schemaGeneration_;
  }
  const char* sql = sqlite3_sql(stmt_);
  const std::string_view key = sql ? std::string_view(sql) : std::string_view();
  if (auto it = c.descriptions_.find(key); it != c.descriptions_.end()) {
    // Still the same columns (another session's DDL makes SQLite compile the text anew).
    const Description& d = *it->second;
    bool same = static_cast<int>(d.size()) == n;
    for (int i = 0; same && i < n; ++i) {
      const char* name = sqlite3_column_name(stmt_, i);
      same = name && d[static_cast<size_t>(i)].name == name && d[static_cast<size_t>(i)].isDate == ColumnIsDate(i);
    }
    if (same) return it->second;
    c.descriptions_.erase(it);
  }
  std::shared_ptr<const Description> d = read();
  c.descriptions_.emplace(std::string(key), d);
  return d;
}

// ---------------------------------------------------------------------------
// Opening

Connection::Connection(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

Connection::~Connection() {
  if (!afterTransaction_.empty()) {
    // Closing with a transaction open takes it back; what waited for its end runs now.
    try {
      Rollback();
    } catch (...) {
    }
    RunAfterTransaction();
  }
  for (auto& c : statementCache_) sqlite3_finalize(c.stmt);
  if (db_) sqlite3_close_v2(db_);
}

sqlite3_stmt* Connection::TakeCached(std::string_view sql) {
  if (statementCacheGeneration_ != schemaGeneration_) {
    for (auto& c : statementCache_) sqlite3_finalize(c.stmt);
    statementCache_.clear();
    statementCacheGeneration_ = schemaGeneration_;
  }
  for (auto it = statementCache_.begin(); it != statementCache_.end(); ++it) {
    if (it->sql == sql) {
      sqlite3_stmt* st = it->stmt;
      statementCache_.erase(it);
      return st;
    }
  }
  return nullptr;
}

void Connection::ReturnCached(sqlite3_stmt* st, unsigned generation) {
  if (generation != schemaGeneration_ || statementCacheGeneration_ != schemaGeneration_) {
    sqlite3_finalize(st);
    return;
  }
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  const char* text = sqlite3_sql(st);
  const std::string_view sql = text ? std::string_view(text) : std::string_view();
  for (const auto& c : statementCache_) {
    if (c.sql == sql) {  // one idle copy per text is enough
      sqlite3_finalize(st);
      return;
    }
  }
  statementCache_.push_front({std::string(sql), st});
  if (statementCache_.size() > kStatementCacheSize) {
    sqlite3_finalize(statementCache_.back().stmt);
    statementCache_.pop_back();
  }
}

bool Connection::IsServerTarget(std::string_view target) {
  return target.rfind("postgresql://", 0) == 0 || target.rfind("postgres://", 0) == 0;
}

std::unique_ptr<Connection> Connection::Open(const std::string& target) {
  return IsServerTarget(target) ? OpenServer(target) : OpenFile(target);
}

namespace {

// The distance a server was told at connect (talvo.clock_offset given in the connection's
// options) between its clock and the desks': a desk whose clock is moved (a run on a moved
// clock) keeps the server on the same moment, and a test's offset is counted from it.
double ServerClockBase(PgConnection& server) {
  const std::string text =
      server.QueryValue("SELECT COALESCE(current_setting('talvo.clock_offset', true), '')").AsString();
  double base = 0;
  if (!text.empty()) std::from_chars(text.data(), text.data() + text.size(), base);  // locale-independent
  return base;
}

}  // namespace

std::unique_ptr<Connection> Connection::OpenServer(const std::string& conninfo, const std::string& user,
                                                   const std::string& password) {
  auto server = PgConnection::Open(conninfo, user, password);
  PGconn* raw = server->Raw();
  // Named without the password the connection string may carry.
  std::string where = std::string("postgresql://") + (PQhost(raw) ? PQhost(raw) : "") + ":" +
                      (PQport(raw) ? PQport(raw) : "") + "/" + (PQdb(raw) ? PQdb(raw) : "");
  std::unique_ptr<Connection> c(new Connection(nullptr, std::move(where)));
  c->serverTarget_ = conninfo;
  c->server_ = std::move(server);
  c->user_ = c->server_->SessionUser();
  c->lockTimeoutMs_ = c->server_->LockTimeout();
  c->guardedQueryTimeoutMs_ = DefaultGuardedQueryTimeoutMs();
  c->serverClockBase_ = ServerClockBase(*c->server_);
  c->server_->Trace = [conn = c.get()](std::string_view sql) {
    if (conn->internal_ != 0) return;
    ++conn->statements_;
    if (conn->Trace) conn->Trace(sql);
  };
  return c;
}

bool Connection::ServerInTransaction() const { return server_->InTransaction(); }

std::string Connection::DatabaseName() const {
  if (server_) return server_->DatabaseName();
  if (path_.empty() || path_ == ":memory:") return "MEMORY";
  return std::filesystem::path(path_).stem().string();
}

std::string Connection::ServerHost() const { return server_ ? server_->Host() : "localhost"; }
int64_t Connection::ServerRowsAffected() const { return server_->LastRowsAffected(); }
NlsSettings& Connection::ServerNls() { return server_->Nls(); }
// Nothing crosses a network on the embedded back-end: there it is the statements sent.
uint64_t Connection::RoundTrips() const { return server_ ? server_->RoundTrips() : statements_; }

void Connection::SetGuardedQueryTimeout(int ms) {
  guardedQueryTimeoutMs_ = std::max(0, ms);
  if (server_) server_->SetGuardedQueryTimeout(guardedQueryTimeoutMs_);
}

void Connection::SetClockOffset(double days) {
  clockOffset_ = days;
  if (!server_) return;
  Internal guard(*this);
  // std::to_chars: a point whatever the desk's locale (std::to_string would write "0,5" under pt_BR).
  char texto[32];
  const auto fim = std::to_chars(texto, texto + sizeof texto, serverClockBase_ + days).ptr;
  server_->Exec("SET talvo.clock_offset = '" + std::string(texto, fim) + "'");
}

// The server session runs blocks here, where the registered routines live: they
// take this Connection and run on the server session and its transaction.
int Connection::ServerExecute(std::string_view oracleSql, Params& params) {
  // A plain statement (SELECT, INSERT, UPDATE ...) goes straight to the server
  // session, spared the tokenizing of its whole text.
  static const std::unordered_set<std::string> kHere = {"ALTER",   "BEGIN", "COMMIT", "CREATE",
                                                        "DECLARE", "DROP",  "SET"};
  if (const std::string lead = FirstSqlWord(oracleSql); !lead.empty() && !kHere.count(lead))
    return server_->Execute(oracleSql, params);
  const std::string sql = StripTerminator(oracleSql);
  const auto toks = TokenizeSql(sql);
  std::vector<std::string> words;
  for (const auto& t : toks) {
    if (t.kind == TokenKind::Space || t.kind == TokenKind::Comment) continue;
    words.push_back(t.upper);
    if (words.size() > 2) break;
  }
  const std::string first = words.empty() ? std::string() : words[0];
  // DDL changes what TableColumns knows of the tables.
  if (first == "ALTER" || first == "DROP" || first == "CREATE") ++schemaGeneration_;
  if (first == "COMMIT" && (words.size() == 1 || (words.size() == 2 && words[1] == "WORK"))) {
    // The statements still running (a block that commits halfway) keep their undo points.
    if (internal_ == 0) {
      ++statements_;
      if (Trace) Trace(sql);
    }
    CommitWork();
    return 0;
  }
  if (first == "SET" && words.size() > 1 && words[1] == "ROLE") {
    // Here, where the session's state is sent again to the new server session the role takes.
    if (internal_ == 0) {
      ++statements_;
      if (Trace) Trace(MaskedForTrace(sql));
    }
    int rows = 0;
    Internal guard(*this);
    ExecuteSpecial(sql, params, rows);
    return 0;
  }
  if (first == "BEGIN" || first == "DECLARE") {
    if (internal_ == 0) {
      ++statements_;
      if (Trace) Trace(MaskedForTrace(sql));
    }
    int rows;
    {
      Internal guard(*this);
      StatementScope scope(*this);
      rows = ExecuteBlock(sql, params);
      scope.Release();
    }
    return rows;
  }
  return server_->Execute(oracleSql, params);
}

void Connection::ServerSavepoint(const std::string& statement) {
  ++server_->internal_;
  struct Done {
    int& n;
    ~Done() { --n; }
  } done{server_->internal_};
  Params none;
  server_->Execute(statement, none);
}

// The declared columns of a server table, their types in the Oracle form.
std::vector<Connection::TableColumn> Connection::ServerTableColumns(const std::string& upperQualifiedTable) {
  std::string name = upperQualifiedTable;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
  const char* sql =
      "SELECT pg_catalog.upper(a.attname), pg_catalog.format_type(a.atttypid, a.atttypmod), "
      "EXISTS(SELECT 1 FROM pg_catalog.pg_index i WHERE i.indrelid = a.attrelid AND i.indisprimary "
      "AND a.attnum = ANY(i.indkey)) FROM pg_catalog.pg_attribute a WHERE a.attrelid = pg_catalog.to_regclass($1) "
      "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum";
  const char* values[] = {name.c_str()};
  PGresult* r = server_->RunParams(sql, 1, nullptr, values, nullptr, nullptr, 0);
  if (PQresultStatus(r) != PGRES_TUPLES_OK) server_->RaiseServerError(r);
  std::vector<TableColumn> out;
  for (int row = 0; row < PQntuples(r); ++row) {
    TableColumn c;
    c.name = PQgetvalue(r, row, 0);
    std::string type = PQgetvalue(r, row, 1);
    auto args = [&](size_t from) {
      const size_t open = type.find('(', from);
      return open == std::string::npos ? std::string() : type.substr(open, type.find(')', open) - open + 1);
    };
    if (type.rfind("numeric", 0) == 0 || type == "integer" || type == "bigint" || type == "smallint")
      c.type = "NUMBER" + args(0);
    else if (type.rfind("character varying", 0) == 0) c.type = "VARCHAR2" + args(0);
    else if (type.rfind("character", 0) == 0) c.type = "CHAR" + args(0);
    else if (type.rfind("timestamp", 0) == 0 || type == "date") c.type = "DATE";
    else if (type == "bytea") c.type = "BLOB";
    else if (type == "text") c.type = "CLOB";
    else c.type = Upper(type);
    c.primaryKey = PQgetvalue(r, row, 2)[0] == 't';
    out.push_back(std::move(c));
  }
  PQclear(r);
  return out;
}

static void CreateOwnerOnlyFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int e = errno;
    if (e == EEXIST) throw DbError(1920, "database already exists: " + path);
    throw DbError(12154, "could not create database " + path + ": " + std::strerror(e));
  }
  ::close(fd);
}

std::unique_ptr<Connection> Connection::OpenFile(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec))
    throw DbError(12154, "could not open database: file not found: " + path);
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  std::unique_ptr<Connection> c(new Connection(raw, path));
  if (rc != SQLITE_OK) throw DbError(12154, "could not open database " + path + ": " + sqlite3_errstr(rc));
  c->Bootstrap(false);
  // A replicated installation reaches its master database through the link MASTER.
  const std::string master = sys::DeploymentSetting("masterDatabase");
  if (!master.empty()) c->AttachLink("MASTER", master);
  return c;
}

bool Connection::HasLink(const std::string& link) const { return links_.count(Upper(link)) > 0; }

void Connection::AttachLink(const std::string& link, const std::string& path) {
  const std::string name = Upper(link);
  if (server_) throw DbError(ora::DatabaseLinkNotFound, "database link " + name + " is not available on a server session");
  if (name.empty() || name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") != std::string::npos)
    throw DbError(ora::GenericSql, "invalid database link name: " + link);
  if (links_.count(name)) throw DbError(ora::GenericSql, "database link " + name + " is already attached");
  if (InTransaction()) throw DbError(ora::GenericSql, "a database link is attached outside a transaction");
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec))
    throw DbError(12154, "could not open database of link " + name + ": file not found: " + path);
  Internal guard(*this);
  std::string schema = "talvo_link_" + name;
  std::transform(schema.begin(), schema.end(), schema.begin(), [](unsigned char ch) { return std::tolower(ch); });
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, ("ATTACH DATABASE ?1 AS " + schema).c_str(), -1, &st, nullptr) != SQLITE_OK)
    RaiseSqliteError(sqlite3_errcode(db_));
  sqlite3_bind_text(st, 1, path.c_str(), -1, SQLITE_TRANSIENT);
  const int rc = sqlite3_step(st);
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) RaiseSqliteError(rc, "ATTACH " + name);
  auto detach = [&] {
    Exec("DETACH DATABASE " + schema);
  };
  // Only a TALVO database: its catalog says so and names its sequences' store.
  std::string id;
  st = nullptr;
  const bool ok = sqlite3_prepare_v2(db_, ("SELECT (SELECT VALUE FROM " + schema + ".\"SYS.CATALOG\" WHERE KEY = 'FORMAT'), "
                                           "(SELECT VALUE FROM " + schema + ".\"SYS.CATALOG\" WHERE KEY = 'ID')").c_str(),
                                     -1, &st, nullptr) == SQLITE_OK &&
                  sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0) &&
                  std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), kCatalogFormat) == 0;
  if (ok && sqlite3_column_text(st, 1)) id = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
  if (st) sqlite3_finalize(st);
  if (!ok || id.empty()) {
    detach();
    throw DbError(1034, "could not open database of link " + name + " (" + path + "): the file is not a TALVO database");
  }
  Link l;
  l.schema = schema;
  l.sequences = SequenceStore::ForFile(path, id, lockTimeoutMs_);
  sqlite3_prepare_v2(db_, ("SELECT NAME, LAST_VALUE, INCREMENT_BY FROM " + schema + ".\"SYS.SEQUENCES\"").c_str(), -1, &st,
                     nullptr);
  while (st && sqlite3_step(st) == SQLITE_ROW)
    l.sequences->Define({reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_int64(st, 1),
                         sqlite3_column_int64(st, 2)});
  if (st) sqlite3_finalize(st);
  links_[name] = std::move(l);
  ++schemaGeneration_;  // statements refused for want of the link may run now
}

std::unique_ptr<Connection> Connection::Create(const std::string& path) {
  if (path != ":memory:") {
    std::error_code ec;
    if (std::filesystem::exists(path, ec) || std::filesystem::is_symlink(path, ec))
      throw DbError(1920, "database already exists: " + path);
    // Made here, new and for the owner alone (it keeps the login hashes and the services'
    // secrets); SQLite gives its journal and companion files the same mode.
    CreateOwnerOnlyFile(path);
  }
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  std::unique_ptr<Connection> c(new Connection(raw, path));
  if (rc != SQLITE_OK) throw DbError(12154, "could not create database " + path + ": " + sqlite3_errstr(rc));
  c->Bootstrap(true);
  return c;
}

std::unique_ptr<Connection> Connection::FromImage(const std::vector<unsigned char>& image) {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  std::unique_ptr<Connection> c(new Connection(raw, ":memory:"));
  auto* buf = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
  if (!buf) throw std::bad_alloc();
  std::memcpy(buf, image.data(), image.size());
  int rc = sqlite3_deserialize(raw, "main", buf, static_cast<sqlite3_int64>(image.size()),
                               static_cast<sqlite3_int64>(image.size()),
                               SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
  if (rc != SQLITE_OK) throw DbError(12154, "could not load database image");
  c->Bootstrap(false);
  return c;
}

std::vector<unsigned char> Connection::Image() {
  if (server_) throw DbError(ora::GenericSql, "a server database has no image");
  SyncSequencesToCatalog();
  sqlite3_int64 size = 0;
  unsigned char* p = sqlite3_serialize(db_, "main", &size, 0);
  if (!p) throw DbError(ora::GenericSql, "could not serialize database");
  std::vector<unsigned char> out(p, p + size);
  sqlite3_free(p);
  return out;
}

void Connection::Exec(const std::string& rawSql) {
  char* err = nullptr;
  int rc = sqlite3_exec(db_, rawSql.c_str(), nullptr, nullptr, &err);
  if (err) sqlite3_free(err);
  if (rc != SQLITE_OK) {
    NoteFailure();
    RaiseSqliteError(rc);
  }
}

void Connection::Bootstrap(bool create) {
  sqlite3_extended_result_codes(db_, 1);
  lockTimeoutMs_ = DefaultLockTimeoutMs();
  guardedQueryTimeoutMs_ = DefaultGuardedQueryTimeoutMs();
  sqlite3_busy_timeout(db_, lockTimeoutMs_);
  // Double quotes name identifiers only, as in Oracle: a misspelt "COLUMN"
  // must fail instead of silently becoming a text value.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  Exec("PRAGMA foreign_keys = ON");
  Exec("PRAGMA case_sensitive_like = ON");
  // The session's temporary tables (scratch lists) live in memory: a screen
  // that lists thousands of keys one statement at a time otherwise truncated
  // a temporary file at every one.
  Exec("PRAGMA temp_store = MEMORY");
  if (create) {
    Exec("PRAGMA journal_mode = WAL");
    Exec("BEGIN");
    Exec("CREATE TABLE \"SYS.CATALOG\"(KEY TEXT PRIMARY KEY, VALUE TEXT)");
    Exec(std::string("INSERT INTO \"SYS.CATALOG\" VALUES('FORMAT', '") + kCatalogFormat + "')");
    Exec("INSERT INTO \"SYS.CATALOG\" VALUES('ID', '" + RandomHex(16) + "')");
    Exec("CREATE TABLE \"SYS.USERS\"(USERNAME TEXT PRIMARY KEY, SALT TEXT NOT NULL, HASH TEXT NOT NULL)");
    Exec("CREATE TABLE \"SYS.ROLES\"(ROLE TEXT PRIMARY KEY, SALT TEXT NOT NULL, HASH TEXT NOT NULL)");
    Exec("CREATE TABLE \"SYS.ROLE_GRANTS\"(ROLE TEXT NOT NULL, USERNAME TEXT NOT NULL, PRIMARY KEY(ROLE, USERNAME))");
    Exec("CREATE TABLE \"SYS.SEQUENCES\"(NAME TEXT PRIMARY KEY, LAST_VALUE INTEGER NOT NULL, "
         "INCREMENT_BY INTEGER NOT NULL DEFAULT 1)");
    Exec("CREATE TABLE \"SYS.TEMP_TABLES\"(NAME TEXT PRIMARY KEY, DDL TEXT NOT NULL)");
    Exec("CREATE TABLE DUAL(DUMMY TEXT)");
    Exec("INSERT INTO DUAL VALUES('X')");
    Exec("COMMIT");
  } else {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT VALUE FROM \"SYS.CATALOG\" WHERE KEY = 'FORMAT'", -1, &st, nullptr);
    bool ok = rc == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
              std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), kCatalogFormat) == 0;
    if (st) sqlite3_finalize(st);
    if (!ok) {
      // A database whose pages are missing or damaged (a truncated copy) is
      // told apart from a file that never was one: the user's remedy differs.
      if ((rc & 0xff) == SQLITE_CORRUPT || (sqlite3_errcode(db_) & 0xff) == SQLITE_CORRUPT)
        throw DbError(1578, "could not open database " + path_ + ": the database file is corrupt");
      std::string why = rc == SQLITE_NOTADB || sqlite3_errcode(db_) == SQLITE_NOTADB
                            ? "the file is not a database"
                            : "the file is not a TALVO database";
      throw DbError(1034, "could not open database " + path_ + ": " + why);
    }
    if (path_ != ":memory:") Exec("PRAGMA journal_mode = WAL");
  }
  OpenSequences();
  RegisterOracleFunctions(db_, &nls_);
  RegisterDecimalFunctions(db_, &nls_);
  RegisterColumnLimitFunctions(db_);
  RegisterDateTypeFunctions(db_, &nls_);
  RegisterSessionFunctions();
  EnsureRoutineFunctions();
  CreateSessionTemporaryTables();
}

void Connection::CreateSessionTemporaryTables() {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db_, "SELECT DDL FROM \"SYS.TEMP_TABLES\"", -1, &st, nullptr);
  std::vector<std::string> ddl;
  while (st && sqlite3_step(st) == SQLITE_ROW) ddl.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  if (st) sqlite3_finalize(st);
  for (const auto& d : ddl) Exec(d);
  // The columns of the schemas' tables and views, as the server's catalog view lists them.
  Exec("CREATE TEMP VIEW IF NOT EXISTS ALL_TAB_COLUMNS AS"
       " SELECT UPPER(SUBSTR(t.name, 1, INSTR(t.name, '.') - 1)) AS OWNER,"
       " UPPER(SUBSTR(t.name, INSTR(t.name, '.') + 1)) AS TABLE_NAME, UPPER(c.name) AS COLUMN_NAME,"
       " UPPER(c.type) AS DATA_TYPE, c.cid + 1 AS COLUMN_ID"
       " FROM main.sqlite_schema t, pragma_table_info(t.name, 'main') c"
       " WHERE t.type IN ('table', 'view') AND INSTR(t.name, '.') > 1 AND t.name NOT LIKE 'SYS.%'");
}

// ---------------------------------------------------------------------------
// SQL functions bound to the session

void Connection::RegisterSessionFunctions() {
  auto sysdate = [](sqlite3_context* ctx, int, sqlite3_value**) {
    auto* c = static_cast<Connection*>(sqlite3_user_data(ctx));
    ResultDate(ctx, c->SysDate());
  };
  auto user = [](sqlite3_context* ctx, int, sqlite3_value**) {
    auto* c = static_cast<Connection*>(sqlite3_user_data(ctx));
    if (c->user_.empty()) sqlite3_result_null(ctx);
    else sqlite3_result_text(ctx, c->user_.c_str(), -1, SQLITE_TRANSIENT);
  };
  sqlite3_create_function_v2(db_, "TALVO_SYSDATE", 0, SQLITE_UTF8 | OracleDateResultFlags(), this, sysdate, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(
      db_, "TALVO_UID", 0, SQLITE_UTF8, this,
      [](sqlite3_context* ctx, int, sqlite3_value**) {
        auto* c = static_cast<Connection*>(sqlite3_user_data(ctx));
        Internal guard(*c);
        Value id = c->QueryValue("SELECT ROWID FROM \"SYS.USERS\" WHERE USERNAME = :u", {{"u", c->user_}});
        if (id.IsNull()) sqlite3_result_null(ctx);
        else sqlite3_result_int64(ctx, id.AsInteger());
      },
      nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db_, "TALVO_USER", 0, SQLITE_UTF8, this, user, nullptr, nullptr, nullptr);
  // Called once per view row by each INSTEAD OF trigger (see CreateRowTrigger).
  sqlite3_create_function_v2(
      db_, "TALVO_INSTEAD_ROW", 0, SQLITE_UTF8, this,
      [](sqlite3_context* ctx, int, sqlite3_value**) {
        ++static_cast<Connection*>(sqlite3_user_data(ctx))->insteadRows_;
        sqlite3_result_null(ctx);
      },
      nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(
      db_, "TALVO_NEXTVAL", 1, SQLITE_UTF8, this,
      [](sqlite3_context* ctx, int n, sqlite3_value** a) {
        static_cast<void>(n);
        auto* c = static_cast<Connection*>(sqlite3_user_data(ctx));
        std::string name = reinterpret_cast<const char*>(sqlite3_value_text(a[0]));
        try {
          sqlite3_result_int64(ctx, c->NextVal(name));
        } catch (const DbError& e) {
          c->pendingError_ = e;
          sqlite3_result_error(ctx, e.what(), -1);
        }
      },
      nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(
      db_, "TALVO_SEQ_SAME", 1, SQLITE_UTF8, this,
      [](sqlite3_context* ctx, int, sqlite3_value** a) {
        auto* c = static_cast<Connection*>(sqlite3_user_data(ctx));
        std::string name = reinterpret_cast<const char*>(sqlite3_value_text(a[0]));
        try {
          sqlite3_result_int64(ctx, c->CurrVal(name));  // the row's first NEXTVAL took it
        } catch (const DbError& e) {
          c->pendingError_ = e;
          sqlite3_result_error(ctx, e.what(), -1);
        }
      },
      nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(
      db_, "TALVO_CURRVAL", 1, SQLITE_UTF8, this,
      [](sqlite3_context* ctx, int n, sqlite3_value** a) {
        static_cast<void>(n);
        auto* c = static_cast<Connection*>(sqlite3_user_data(ctx));
        std::string name = reinterpret_cast<const char*>(sqlite3_value_text(a[0]));
        try {
          sqlite3_result_int64(ctx, c->CurrVal(name));
        } catch (const DbError& e) {
          c->pendingError_ = e;
          sqlite3_result_error(ctx, e.what(), -1);
        }
      },
      nullptr, nullptr, nullptr);
}

void Connection::OpenSequences() {
  Internal guard(*this);
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT VALUE FROM \"SYS.CATALOG\" WHERE KEY = 'ID'", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    databaseId_ = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  if (databaseId_.empty()) {
    // Databases made before the catalog held an identity get one now.
    databaseId_ = RandomHex(16);
    Exec("INSERT INTO \"SYS.CATALOG\" VALUES('ID', '" + databaseId_ + "')");
  }
  sequences_ = path_ == ":memory:" ? SequenceStore::InMemory()
                                   : SequenceStore::ForFile(path_, databaseId_, lockTimeoutMs_);
  // The catalog keeps each sequence's definition; the store its numbers.
  sqlite3_prepare_v2(db_, "SELECT NAME, LAST_VALUE, INCREMENT_BY FROM \"SYS.SEQUENCES\"", -1, &st, nullptr);
  while (st && sqlite3_step(st) == SQLITE_ROW)
    sequences_->Define({reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_int64(st, 1),
                        sqlite3_column_int64(st, 2)});
  sqlite3_finalize(st);
}

void Connection::SyncSequencesToCatalog() {
  Internal guard(*this);
  for (const SequenceState& q : sequences_->All())
    ExecuteWith("UPDATE \"SYS.SEQUENCES\" SET LAST_VALUE = :v WHERE NAME = :n", {{"v", q.lastValue}, {"n", q.name}});
}

// Table functions on the embedded database: an eponymous virtual table per
// function, its arguments hidden columns that FROM f(a, b) binds by position.
namespace {

struct TableFunctionVtab {
  sqlite3_vtab base{};
  Connection* conn;
  std::string routine;
  size_t columns;
  size_t arguments;
};

struct TableFunctionCursor {
  sqlite3_vtab_cursor base{};
  TableRows rows;
  size_t at = 0;
};

}  // namespace

struct Connection::TableFunctionModule {
  static int Connect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char**) {
    auto* fc = static_cast<FunctionContext*>(aux);
    const Routine* r = FindRoutine(fc->routine);
    if (!r) return SQLITE_ERROR;
    std::string ddl = "CREATE TABLE x(";
    for (size_t i = 0; i < r->columns.size(); ++i) ddl += (i ? ", \"" : "\"") + r->columns[i] + "\"";
    for (size_t i = 0; i < r->arguments.size(); ++i)
      ddl += std::string(r->columns.empty() && i == 0 ? "\"" : ", \"") + "ARG_" + r->arguments[i] + "\" HIDDEN";
    ddl += ")";
    const int rc = sqlite3_declare_vtab(db, ddl.c_str());
    if (rc != SQLITE_OK) return rc;
    auto* v = new TableFunctionVtab{{}, fc->conn, fc->routine, r->columns.size(), r->arguments.size()};
    *out = &v->base;
    return SQLITE_OK;
  }
  static int Disconnect(sqlite3_vtab* v) {
    delete reinterpret_cast<TableFunctionVtab*>(v);
    return SQLITE_OK;
  }
  // Every argument given is an equality on its hidden column; the plan passes them in argument order.
  static int BestIndex(sqlite3_vtab* vt, sqlite3_index_info* info) {
    auto* v = reinterpret_cast<TableFunctionVtab*>(vt);
    int mask = 0;
    for (int i = 0; i < info->nConstraint; ++i) {
      const auto& c = info->aConstraint[i];
      if (c.iColumn < static_cast<int>(v->columns)) continue;
      if (c.op != SQLITE_INDEX_CONSTRAINT_EQ) continue;
      if (!c.usable) return SQLITE_CONSTRAINT;  // an argument from a later table: another order
      const int arg = c.iColumn - static_cast<int>(v->columns);
      info->aConstraintUsage[i].argvIndex = arg + 1;
      info->aConstraintUsage[i].omit = 1;
      mask |= 1 << arg;
    }
    // Arguments left out at the end are null; one left out in the middle is not allowed.
    const int given = mask == 0 ? 0 : 32 - __builtin_clz(static_cast<unsigned>(mask));
    if (mask != (given == 0 ? 0 : (1 << given) - 1)) {
      vt->zErrMsg = sqlite3_mprintf("a table function's arguments are given in order");
      return SQLITE_ERROR;
    }
    info->idxNum = given;
    info->estimatedCost = 10;
    info->estimatedRows = 10;
    return SQLITE_OK;
  }
  static int Open(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
    *out = &(new TableFunctionCursor)->base;
    return SQLITE_OK;
  }
  static int Close(sqlite3_vtab_cursor* c) {
    delete reinterpret_cast<TableFunctionCursor*>(c);
    return SQLITE_OK;
  }
  static int Filter(sqlite3_vtab_cursor* cur, int given, const char*, int argc, sqlite3_value** argv) {
    auto* c = reinterpret_cast<TableFunctionCursor*>(cur);
    auto* v = reinterpret_cast<TableFunctionVtab*>(cur->pVtab);
    std::vector<Value> args(v->arguments);
    for (int i = 0; i < argc && i < given && static_cast<size_t>(i) < args.size(); ++i) args[i] = FromSqlite(argv[i]);
    c->rows.clear();
    c->at = 0;
    try {
      const Routine* r = FindRoutine(v->routine);
      if (!r || r->kind != RoutineKind::Table) throw DbError(ora::RoutineNotFound, "PLS-00201: identifier '" + v->routine + "' must be declared");
      c->rows = r->rows(*v->conn, args);
      for (const auto& row : c->rows)
        if (row.size() != v->columns) throw DbError(20000, v->routine + ": a row with the wrong number of columns");
    } catch (const DbError& e) {
      v->conn->pendingError_ = e;
      sqlite3_free(v->base.zErrMsg);
      v->base.zErrMsg = sqlite3_mprintf("%s", e.what());
      return SQLITE_ERROR;
    } catch (const std::exception& e) {
      v->conn->pendingError_ = DbError(20000, e.what());
      sqlite3_free(v->base.zErrMsg);
      v->base.zErrMsg = sqlite3_mprintf("%s", e.what());
      return SQLITE_ERROR;
    }
    return SQLITE_OK;
  }
  static int Next(sqlite3_vtab_cursor* cur) {
    ++reinterpret_cast<TableFunctionCursor*>(cur)->at;
    return SQLITE_OK;
  }
  static int Eof(sqlite3_vtab_cursor* cur) {
    auto* c = reinterpret_cast<TableFunctionCursor*>(cur);
    return c->at >= c->rows.size();
  }
  static int Column(sqlite3_vtab_cursor* cur, sqlite3_context* ctx, int i) {
    auto* c = reinterpret_cast<TableFunctionCursor*>(cur);
    const auto& row = c->rows[c->at];
    if (static_cast<size_t>(i) < row.size()) ResultValue(ctx, row[static_cast<size_t>(i)]);
    else sqlite3_result_null(ctx);
    return SQLITE_OK;
  }
  static int Rowid(sqlite3_vtab_cursor* cur, sqlite3_int64* id) {
    *id = static_cast<sqlite3_int64>(reinterpret_cast<TableFunctionCursor*>(cur)->at + 1);
    return SQLITE_OK;
  }
  static const sqlite3_module& Module() {
    static const sqlite3_module m = [] {
      sqlite3_module x{};
      x.iVersion = 0;
      x.xCreate = nullptr;  // eponymous only: it exists without CREATE VIRTUAL TABLE
      x.xConnect = Connect;
      x.xBestIndex = BestIndex;
      x.xDisconnect = Disconnect;
      x.xDestroy = Disconnect;
      x.xOpen = Open;
      x.xClose = Close;
      x.xFilter = Filter;
      x.xNext = Next;
      x.xEof = Eof;
      x.xColumn = Column;
      x.xRowid = Rowid;
      return x;
    }();
    return m;
  }
};

void Connection::EnsureRoutineFunctions() {
  unsigned gen = RoutineGeneration();
  if (gen == routineGeneration_) return;
  routineGeneration_ = gen;
  for (const Routine* r : AllRoutines()) {
    if (r->kind == RoutineKind::Table) {
      auto ctx = std::make_unique<FunctionContext>(FunctionContext{this, r->name});
      sqlite3_create_module_v2(db_, MangleRoutineName(r->name).c_str(), &TableFunctionModule::Module(), ctx.get(),
                               nullptr);
      functionContexts_.push_back(std::move(ctx));
      continue;
    }
    if (r->kind != RoutineKind::Function) continue;
    auto ctx = std::make_unique<FunctionContext>(FunctionContext{this, r->name, r});
    sqlite3_create_function_v2(
        db_, MangleRoutineName(r->name).c_str(), -1, SQLITE_UTF8, ctx.get(),
        [](sqlite3_context* sctx, int argc, sqlite3_value** argv) {
          auto* fc = static_cast<FunctionContext*>(sqlite3_user_data(sctx));
          const Routine* routine = fc->entry;
          std::vector<Value> args;
          args.reserve(static_cast<size_t>(argc));
          for (int i = 0; i < argc; ++i) args.push_back(FromSqlite(argv[i]));
          try {
            ResultValue(sctx, routine->fn(*fc->conn, args));
          } catch (const DbError& e) {
            fc->conn->pendingError_ = e;
            sqlite3_result_error(sctx, e.what(), -1);
          } catch (const std::exception& e) {
            fc->conn->pendingError_ = DbError(20000, e.what());
            sqlite3_result_error(sctx, e.what(), -1);
          }
        },
        nullptr, nullptr, nullptr);
    functionContexts_.push_back(std::move(ctx));
  }
}

// ---------------------------------------------------------------------------
// Errors

namespace {

// "TALVO_VEN.ROMANEIO.ID" (as SQLite names a column) -> "TALVO_VEN"."ROMANEIO"."ID" (as Oracle does).
std::string OracleColumnName(const std::string& sqliteName) {
  std::string out = "\"";
  for (char c : sqliteName) out += c == '.' ? std::string("\".\"") : std::string(1, c);
  return out + "\"";
}

// The text after "<kind> constraint failed: " in SQLite's message.
std::string ConstraintSubject(const std::string& msg) {
  const size_t p = msg.find("failed: ");
  return p == std::string::npos ? msg : msg.substr(p + 8);
}

std::string FirstWord(const char* sql) {
  std::string w;
  if (!sql) return w;
  while (*sql && std::isspace(static_cast<unsigned char>(*sql))) ++sql;
  while (*sql && std::isalpha(static_cast<unsigned char>(*sql)))
    w += static_cast<char>(std::toupper(static_cast<unsigned char>(*sql++)));
  return w;
}

}  // namespace

void Connection::NoteFailure() {
  // SQLite ends the whole transaction by itself on some errors (disk full,
  // I/O error, interrupt, ROLLBACK conflict resolution). Believing it still
  // open would let the next statement commit alone.
  if (inTransaction_ && !txFailed_ && sqlite3_get_autocommit(db_)) {
    txFailed_ = true;
    writeLocked_ = false;
    failure_ = sqlite3_errmsg(db_);
  }
}

void Connection::CheckUsable() {
  if (txFailed_)
    throw DbError(ora::TransactionRolledBack,
                  "transaction rolled back: the database ended it after an error (" + failure_ +
                      "); roll back before going on");
}

std::string Connection::UniqueIndexName(const std::string& subject) {
  // Rows of a statement on this connection's handle, each column as text.
  auto rows = [this](const std::string& sql, const std::string& arg) {
    std::vector<std::vector<std::string>> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return out;
    if (!arg.empty()) sqlite3_bind_text(st, 1, arg.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::vector<std::string> r;
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        const unsigned char* t = sqlite3_column_text(st, i);
        r.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
      }
      out.push_back(std::move(r));
    }
    sqlite3_finalize(st);
    return out;
  };
  auto upper = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  auto trim = [](std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.erase(s.begin());
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
  };
  std::vector<std::string> schemas;
  for (const auto& r : rows("PRAGMA database_list", "")) schemas.push_back(r.at(1));
  // The schema's tables and indexes are named "SCHEMA.NAME" in the main file; an attached file names its schema.
  auto qualificado = [&upper](const std::string& schema, const std::string& nome) {
    return nome.find('.') != std::string::npos || upper(schema) == "MAIN" ? upper(nome) : upper(schema) + "." + upper(nome);
  };
  // An index on expressions: SQLite names it ("index 'NAME'").
  if (subject.rfind("index '", 0) == 0 && subject.size() > 8) {
    const std::string nome = subject.substr(7, subject.size() - 8);
    for (const std::string& s : schemas)
      if (!rows("SELECT 1 FROM \"" + s + "\".sqlite_master WHERE type = 'index' AND name = ?1 COLLATE NOCASE", nome).empty())
        return qualificado(s, nome);
    return {};
  }
  // An index on columns: SQLite gives its columns ("TABLE.A, TABLE.B").
  std::string tabela;
  std::vector<std::string> colunas;
  size_t inicio = 0;
  while (inicio <= subject.size()) {
    const size_t fim = std::min(subject.find(',', inicio), subject.size());
    const std::string parte = trim(subject.substr(inicio, fim - inicio));
    const size_t ponto = parte.rfind('.');
    if (ponto == std::string::npos) return {};
    const std::string t = upper(parte.substr(0, ponto));
    if (!tabela.empty() && t != tabela) return {};
    tabela = t;
    colunas.push_back(upper(parte.substr(ponto + 1)));
    inicio = fim + 1;
  }
  for (const std::string& s : schemas) {
    for (const auto& indice : rows("PRAGMA \"" + s + "\".index_list(\"" + tabela + "\")", "")) {
      if (indice.size() < 3 || indice[2] != "1" || upper(indice[1]).rfind("SQLITE_", 0) == 0) continue;
      std::vector<std::string> deste;
      for (const auto& c : rows("PRAGMA \"" + s + "\".index_info(\"" + indice[1] + "\")", "")) deste.push_back(upper(c.at(2)));
      if (deste == colunas) return qualificado(s, indice[1]);
    }
  }
  return {};
}

void Connection::RaiseSqliteError(int rc, std::string_view context, sqlite3_stmt* stmt) {
  if (pendingError_) {
    DbError e = *pendingError_;
    pendingError_.reset();
    throw e;
  }
  std::string msg = sqlite3_errmsg(db_);
  // SQL functions (and the column checks) report Oracle errors in their message text.
  int oraCode = 0;
  std::string oraText;
  if (ParseOracleError(msg, &oraCode, &oraText)) throw DbError(oraCode, oraText);
  if (!context.empty()) msg = std::string(context) + ": " + msg;
  switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
      switch (rc) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY: {
          const std::string indice = UniqueIndexName(ConstraintSubject(msg));
          throw DbError(ora::UniqueConstraint,
                        "unique constraint (" + (indice.empty() ? ConstraintSubject(msg) : indice) + ") violated");
        }
        case SQLITE_CONSTRAINT_NOTNULL:
          throw DbError(ora::CannotInsertNull, "cannot insert NULL into (" + OracleColumnName(ConstraintSubject(msg)) + ")");
        case SQLITE_CONSTRAINT_FOREIGNKEY: {
          // SQLite says "FOREIGN KEY constraint failed" for both sides; the statement tells which.
          const std::string kind = stmt ? FirstWord(sqlite3_sql(stmt)) : std::string();
          if (kind == "DELETE") throw DbError(ora::ChildRecordFound, "integrity constraint violated - child record found");
          throw DbError(ora::ParentKeyNotFound, "integrity constraint violated - parent key not found");
        }
        case SQLITE_CONSTRAINT_CHECK:
          throw DbError(2290, "check constraint (" + ConstraintSubject(msg) + ") violated");
        default:
          throw DbError(ora::GenericSql, msg);
      }
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      throw DbError(ora::ResourceBusy, "resource busy and acquire with NOWAIT specified or timeout expired");
    case SQLITE_FULL:
      throw DbError(1653, "unable to extend table: " + msg);
    case SQLITE_IOERR:
      throw DbError(1114, "IO error writing block to file: " + msg);
    case SQLITE_INTERRUPT:
      throw DbError(1013, "user requested cancel of current operation");
    case SQLITE_NOMEM:
      throw DbError(4030, "out of process memory");
    case SQLITE_READONLY:
      throw DbError(16000, "database open for read-only access");
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      throw DbError(1034, "database file is corrupt or not a database: " + msg);
    default:
      break;
  }
  if (msg.find("no such table") != std::string::npos) throw DbError(ora::TableNotFound, "table or view does not exist (" + msg + ")");
  if (msg.find("no such column") != std::string::npos || msg.find("no such function") != std::string::npos)
    throw DbError(ora::InvalidIdentifier, "invalid identifier (" + msg + ")");
  if (msg.find("no such savepoint") != std::string::npos)
    throw DbError(1086, "savepoint never established in this session or is invalid (" + msg + ")");
  throw DbError(ora::GenericSql, msg);
}

// ---------------------------------------------------------------------------
// Users and roles

void Connection::CreateUser(const std::string& user, const std::string& password) {
  if (server_) return server_->CreateUser(user, password);
  Internal guard(*this);
  std::string salt = NewSalt();
  ExecuteWith("INSERT INTO \"SYS.USERS\"(USERNAME, SALT, HASH) VALUES(:u, :s, :h)",
              {{"u", Upper(user)}, {"s", salt}, {"h", HashPassword(password, ParseSalt(salt))}});
}

void Connection::CreateRole(const std::string& role, const std::string& password) {
  if (server_) return server_->CreateRole(role, password);
  Internal guard(*this);
  std::string salt = NewSalt();
  ExecuteWith("INSERT INTO \"SYS.ROLES\"(ROLE, SALT, HASH) VALUES(:r, :s, :h)",
              {{"r", Upper(role)}, {"s", salt}, {"h", HashPassword(password, ParseSalt(salt))}});
}

void Connection::CreateClerk(const std::string& user, const std::string& password, const std::string& role) {
  CreateUser(user, password);
  GrantRole(role, user);
}

void Connection::SetPassword(const std::string& user, const std::string& password) {
  if (server_) return server_->SetPassword(user, password);
  Internal guard(*this);
  const std::string salt = NewSalt();
  ExecuteWith("UPDATE \"SYS.USERS\" SET SALT = :s, HASH = :h WHERE USERNAME = :u",
              {{"u", Upper(user)}, {"s", salt}, {"h", HashPassword(password, ParseSalt(salt))}});
  if (LastRowsAffected() == 0) throw DbError(1918, "user '" + Upper(user) + "' does not exist");
}

void Connection::SetRolePassword(const std::string& role, const std::string& password) {
  if (server_) return server_->SetRolePassword(role, password);
  Internal guard(*this);
  const std::string salt = NewSalt();
  ExecuteWith("UPDATE \"SYS.ROLES\" SET SALT = :s, HASH = :h WHERE ROLE = :r",
              {{"r", Upper(role)}, {"s", salt}, {"h", HashPassword(password, ParseSalt(salt))}});
  if (LastRowsAffected() == 0) throw DbError(1919, "role '" + Upper(role) + "' does not exist");
}

void Connection::GrantRole(const std::string& role, const std::string& user) {
  if (server_) return server_->GrantRole(role, user);
  Internal guard(*this);
  ExecuteWith("INSERT OR IGNORE INTO \"SYS.ROLE_GRANTS\"(ROLE, USERNAME) VALUES(:r, :u)",
              {{"r", Upper(role)}, {"u", Upper(user)}});
}

namespace {
// A hash of the earlier, cheaper cost is replaced once the password is known
// to be right. Best effort: a busy or read-only database keeps the old hash.
void UpgradeHash(Connection& c, const char* table, const char* keyColumn, const std::string& key,
                 const std::string& password, const Value& salt) {
  if (ParseSalt(salt.AsString()).iterations >= kHashIterations || c.InTransaction()) return;
  const std::string fresh = NewSalt();
  try {
    c.ExecuteWith(std::string("UPDATE \"") + table + "\" SET SALT = :s, HASH = :h WHERE " + keyColumn + " = :k",
                  {{"s", fresh}, {"h", HashPassword(password, ParseSalt(fresh))}, {"k", key}});
  } catch (const DbError&) {
  }
}
}  // namespace

// Whether password is the one stored for key in SYS.USERS or SYS.ROLES; a
// hash of the earlier cost is replaced once the password proves right.
bool Connection::CheckPassword(const char* table, const char* keyColumn, const std::string& key,
                               const std::string& password) {
  Value salt, hash;
  bool known;
  {
    auto st = Prepare(std::string("SELECT SALT, HASH FROM \"") + table + "\" WHERE " + keyColumn + " = :k");
    st.Bind("k", key);
    known = st.Step();
    if (known) {
      salt = st.Column(0);
      hash = st.Column(1);
    }
  }
  if (!PasswordMatches(password, known ? &salt : nullptr, known ? &hash : nullptr)) return false;
  UpgradeHash(*this, table, keyColumn, key, password, salt);
  return true;
}

void Connection::Login(const std::string& user, const std::string& password) {
  if (server_) {
    // On the server a login is a session of that server login: a new one replaces this one.
    auto next = PgConnection::Open(serverTarget_, server_->ServerName(user), password);
    next->Trace = std::move(server_->Trace);
    if (lockTimeoutMs_ != next->LockTimeout()) next->SetLockTimeout(lockTimeoutMs_);
    next->SetGuardedQueryTimeout(guardedQueryTimeoutMs_);
    server_ = std::move(next);
    if (clockOffset_ != 0) SetClockOffset(clockOffset_);
    for (const auto& [key, value] : package_) SendPackageState(key, value);
    user_ = server_->SessionUser();
    roles_.clear();
    return;
  }
  Internal guard(*this);
  const std::string u = Upper(user);
  if (!CheckPassword("SYS.USERS", "USERNAME", u, password))
    throw DbError(ora::LogonDenied, "invalid username/password; logon denied");
  user_ = u;
  roles_.clear();
}

void Connection::SetRole(const std::string& role, const std::string& password) {
  if (server_) {
    // The session goes on in a new server session: it takes the session's state again.
    server_->SetRole(role, password);
    roles_ = {Upper(role)};
    if (clockOffset_ != 0) SetClockOffset(clockOffset_);
    for (const auto& [key, value] : package_) SendPackageState(key, value);
    return;
  }
  Internal guard(*this);
  const std::string r = Upper(role);
  {
    auto granted = Prepare("SELECT 1 FROM \"SYS.ROLE_GRANTS\" WHERE ROLE = :r AND USERNAME = :u");
    granted.Bind("r", r);
    granted.Bind("u", user_);
    if (!granted.Step()) throw DbError(ora::RoleNotGranted, "role '" + r + "' not granted or does not exist");
  }
  if (!CheckPassword("SYS.ROLES", "ROLE", r, password))
    throw DbError(1979, "missing or invalid password for role '" + r + "'");
  roles_ = {r};
}

// ---------------------------------------------------------------------------
// Package state

// A routine called through a database link keeps the linked database's
// package state (its replication mode), apart from the local session's.
Value Connection::PackageState(const std::string& key) const {
  auto it = package_.find(currentLink_.empty() ? Upper(key) : Upper(key) + "@" + currentLink_);
  return it == package_.end() ? Value() : it->second;
}

void Connection::SetPackageState(const std::string& key, const Value& v) {
  const std::string k = currentLink_.empty() ? Upper(key) : Upper(key) + "@" + currentLink_;
  package_[k] = v;
  if (server_) SendPackageState(k, v);
}

// The server's functions that read package state (the current company ...) read
// it from the session's settings talvo.pkg_<key>; an empty text is null.
void Connection::SendPackageState(const std::string& upperKey, const Value& v) {
  if (upperKey.empty() || upperKey.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") != std::string::npos)
    return;  // not a name the server's settings take; no server function reads it
  std::string text;
  if (v.IsFloat()) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v.AsFloat());
    text.assign(buf, res.ptr);
  } else if (!v.IsNull() && !v.IsBlob()) {
    text = v.AsString();
  }
  const std::string name = "talvo.pkg_" + Lower(upperKey);
  const char* values[] = {name.c_str(), text.c_str()};
  PGresult* r = server_->RunParams("SELECT pg_catalog.set_config($1, $2, false)", 2, nullptr, values,
                             nullptr, nullptr, 0);
  if (PQresultStatus(r) != PGRES_TUPLES_OK) server_->RaiseServerError(r);
  PQclear(r);
}

// ---------------------------------------------------------------------------
// Transactions

void Connection::SetLockTimeout(int ms) {
  lockTimeoutMs_ = std::max(0, ms);
  if (server_) return server_->SetLockTimeout(lockTimeoutMs_);
  sqlite3_busy_timeout(db_, lockTimeoutMs_);
  if (sequences_) sequences_->SetLockTimeout(lockTimeoutMs_);
}

void Connection::BeginWrite() {
  // The write lock from the start (waiting at most the lock timeout): a
  // transaction that has read can then always write.
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) RaiseSqliteError(rc);
  writeLocked_ = true;
}

void Connection::StartTransaction() {
  if (server_) {
    if (!server_->InTransaction()) scopes_.clear();
    return server_->StartTransaction();
  }
  if (inTransaction_ && implicitTransaction_ && !txFailed_) {
    implicitTransaction_ = false;  // the caller takes over the transaction a SAVEPOINT opened
    return;
  }
  if (inTransaction_) throw std::logic_error("A user transaction is already in progress.");
  BeginWrite();
  inTransaction_ = true;
  txFailed_ = false;
  implicitTransaction_ = false;
  scopes_.clear();
}

void Connection::Commit() {
  if (server_) {
    scopes_.clear();
    const bool open = server_->InTransaction();
    try {
      server_->Commit();
    } catch (...) {
      if (open && !server_->InTransaction()) RunAfterTransaction();
      throw;
    }
    if (open) RunAfterTransaction();
    return;
  }
  if (!inTransaction_) return;
  CheckUsable();
  if (!sqlite3_get_autocommit(db_)) Exec("COMMIT");
  inTransaction_ = false;
  writeLocked_ = false;
  implicitTransaction_ = false;
  scopes_.clear();
  RunAfterTransaction();
}

void Connection::Rollback() {
  if (server_) {
    scopes_.clear();
    const bool open = server_->InTransaction();
    server_->Rollback();
    // Package state outlives a rollback, as on Oracle: the settings the rollback took back are set again.
    for (const auto& [key, value] : package_) SendPackageState(key, value);
    if (open) RunAfterTransaction();
    return;
  }
  if (!inTransaction_) return;
  // Whatever happens, the session leaves the transaction: nothing of it stays pending.
  inTransaction_ = false;
  writeLocked_ = false;
  txFailed_ = false;
  implicitTransaction_ = false;
  scopes_.clear();
  struct AtEnd {
    Connection& c;
    ~AtEnd() { c.RunAfterTransaction(); }
  } atEnd{*this};
  if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
}

void Connection::AfterTransactionEnds(std::function<void()> fn) {
  if (!fn) return;
  if (InTransaction() || runningAfterTransaction_) {
    // While the queue runs, later work waits behind what came first.
    afterTransaction_.push_back(std::move(fn));
    return;
  }
  try {
    fn();
  } catch (...) {
  }
}

void Connection::RunAfterTransaction() {
  if (runningAfterTransaction_) return;
  runningAfterTransaction_ = true;
  // Work a job starts a transaction for (on this session) waits for that one's end: it is run
  // by the Commit or Rollback that ends it, still in order.
  while (!afterTransaction_.empty() && !InTransaction()) {
    std::function<void()> fn = std::move(afterTransaction_.front());
    afterTransaction_.pop_front();
    try {
      fn();
    } catch (...) {
    }
  }
  runningAfterTransaction_ = false;
}

bool Connection::CanOpenAnother() const {
  if (server_) return true;
  return !path_.empty() && path_ != ":memory:" && path_.rfind("file:", 0) != 0;
}

std::unique_ptr<Connection> Connection::OpenAnother(const std::string& user, const std::string& password) const {
  std::unique_ptr<Connection> c;
  if (server_) {
    c = user.empty() ? OpenServer(serverTarget_) : OpenServer(serverTarget_, server_->ServerName(user), password);
  } else {
    if (!CanOpenAnother())
      throw DbError(12154, "TNS:could not resolve the connect identifier specified (an in-memory database has no "
                           "second session)");
    c = OpenFile(path_);
    if (!user.empty()) c->Login(user, password);
  }
  if (clockOffset_ != 0) c->SetClockOffset(clockOffset_);
  if (c->LockTimeout() != lockTimeoutMs_) c->SetLockTimeout(lockTimeoutMs_);
  return c;
}

void Connection::CommitWork() {
  if (server_) {
    if (!server_->InTransaction()) return;
    if (server_->implicitTransaction_) return Commit();
    server_->Commit();
    server_->StartTransaction();
    // The statements still running (a block that commits halfway) keep their undo point.
    for (const std::string& sp : scopes_) ServerSavepoint("SAVEPOINT " + sp);
    return;
  }
  if (!inTransaction_) return;  // outside a transaction everything is committed already
  CheckUsable();
  if (implicitTransaction_) return Commit();
  if (!sqlite3_get_autocommit(db_)) Exec("COMMIT");
  writeLocked_ = false;
  try {
    BeginWrite();
    // The statements still running (a block that commits halfway) keep their undo point.
    for (const std::string& sp : scopes_) Exec("SAVEPOINT " + sp);
  } catch (const DbError& e) {
    txFailed_ = true;
    failure_ = e.Text();
    throw;
  }
}

void Connection::TakeWriteLock(int waitMs) {
  if (inTransaction_ && writeLocked_) return;
  ProbeWriteLock(waitMs < 0 ? lockTimeoutMs_ : waitMs);
  if (inTransaction_) writeLocked_ = true;
}

void Connection::ProbeWriteLock(int waitMs) {
  // Outside a transaction a lock lasts no longer than its statement; the
  // probe tells at once (NOWAIT) or after the wait whether another session
  // holds the write lock, as Oracle's row lock would.
  sqlite3_busy_timeout(db_, waitMs);
  int rc;
  if (sqlite3_get_autocommit(db_)) {
    rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  } else {
    // Inside a statement's own transaction: any write takes the lock for good.
    rc = sqlite3_exec(db_, "UPDATE \"SYS.CATALOG\" SET VALUE = VALUE WHERE KEY = 'FORMAT'", nullptr, nullptr, nullptr);
  }
  sqlite3_busy_timeout(db_, lockTimeoutMs_);
  if (rc != SQLITE_OK) {
    NoteFailure();
    RaiseSqliteError(rc);
  }
}

Connection::StatementScope::StatementScope(Connection& c) : c_(c) {
  c.CheckUsable();
  name_ = "TALVO_STATEMENT_" + std::to_string(++c.savepointCounter_);
  if (c.server_) {
    // Outside a transaction the savepoint opens one, which releasing it commits.
    ownsTransaction_ = !c.server_->InTransaction();
    // Inside a transaction the savepoint goes with the statement that follows (one round trip).
    if (ownsTransaction_) c.ServerSavepoint("SAVEPOINT " + name_);
    else c.server_->OweSavepoint(name_);
    c.scopes_.push_back(name_);
    return;
  }
  ownsTransaction_ = sqlite3_get_autocommit(c.db_) != 0;
  c.Exec("SAVEPOINT " + name_);
  c.scopes_.push_back(name_);
}

void Connection::StatementScope::Release() {
  if (!open_) return;
  open_ = false;
  auto& scopes = c_.scopes_;
  scopes.erase(std::remove(scopes.begin(), scopes.end(), name_), scopes.end());
  if (c_.server_) {
    if (!c_.server_->InTransaction()) return;
    if (ownsTransaction_) c_.ServerSavepoint("RELEASE " + name_);  // it commits
    else c_.server_->OweRelease(name_);
    return;
  }
  if (sqlite3_get_autocommit(c_.db_)) return;  // the database ended the transaction: nothing to keep
  c_.Exec("RELEASE " + name_);
}

Connection::StatementScope::~StatementScope() {
  if (!open_) return;
  open_ = false;
  auto& scopes = c_.scopes_;
  scopes.erase(std::remove(scopes.begin(), scopes.end(), name_), scopes.end());
  if (c_.server_) {
    // Undo this statement's effects only; a transaction it opened ends with nothing in it.
    if (!c_.server_->InTransaction()) return;
    if (!ownsTransaction_ && c_.server_->ForgetOwedSavepoint(name_)) return;  // nothing reached the server since
    try {
      c_.ServerSavepoint("ROLLBACK TO " + name_);
      c_.ServerSavepoint("RELEASE " + name_);
      if (ownsTransaction_) c_.server_->Rollback();
    } catch (const DbError&) {
      c_.server_->Rollback();  // never a transaction left half undone
    }
    return;
  }
  if (sqlite3_get_autocommit(c_.db_)) {
    c_.NoteFailure();
    return;
  }
  // Undo this statement's effects only; earlier work of the transaction stays pending.
  if (sqlite3_exec(c_.db_, ("ROLLBACK TO " + name_).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(c_.db_, ("RELEASE " + name_).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    if (ownsTransaction_ && !sqlite3_get_autocommit(c_.db_)) sqlite3_exec(c_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
    c_.NoteFailure();
  }
}

// ---------------------------------------------------------------------------
// Statements

ColumnClass Connection::ColumnClassOf(const std::string& upperColumn) {
  if (columnClassGeneration_ != schemaGeneration_ || !columnClassesBuilt_) {
    columnClasses_.clear();
    Internal guard(*this);
    sqlite3_stmt* st = nullptr;
    // Every column of every table (temporary ones included) with its declared type.
    const char* sql =
        "SELECT UPPER(c.name), UPPER(c.type) FROM sqlite_schema t, pragma_table_info(t.name) c WHERE t.type = 'table' "
        "UNION ALL SELECT UPPER(c.name), UPPER(c.type) FROM sqlite_temp_schema t, pragma_table_info(t.name, 'temp') c "
        "WHERE t.type = 'table'";
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const char* type = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        const ColumnClass cls = type && std::strncmp(type, "DATE", 4) == 0 ? ColumnClass::Date : ColumnClass::Other;
        auto [it, added] = columnClasses_.emplace(name, cls);
        if (!added && it->second != cls) it->second = ColumnClass::Unknown;  // a date here, something else there
      }
    }
    sqlite3_finalize(st);
    columnClassGeneration_ = schemaGeneration_;
    columnClassesBuilt_ = true;
  }
  auto it = columnClasses_.find(upperColumn);
  return it == columnClasses_.end() ? ColumnClass::Unknown : it->second;
}

const std::string& Connection::Rewritten(std::string_view oracleSql, bool* forUpdate,
                                         const std::vector<bool>** dateColumns, int* lockWait) {
  if (server_) throw std::logic_error("the embedded back-end's rewrite asked of a server session");
  EnsureRoutineFunctions();
  // Behind a link the same text names other tables: its own cache entry.
  std::string linkedKey;
  if (!currentLink_.empty()) {
    linkedKey = "@" + currentLink_ + "\n";
    linkedKey += oracleSql;
  }
  const std::string_view key = currentLink_.empty() ? oracleSql : std::string_view(linkedKey);
  auto found = rewriteCache_.find(key);
  std::list<CachedRewrite>::iterator it;
  if (found != rewriteCache_.end()) {
    it = found->second;
    rewriteOrder_.splice(rewriteOrder_.begin(), rewriteOrder_, it);  // most recently used first
  }
  if (found == rewriteCache_.end() || it->generation != routineGeneration_ ||
      it->schemaGeneration != schemaGeneration_) {
    RewriteContext context;
    context.isRoutine = [](const std::string& name) {
      const Routine* routine = FindRoutine(name);
      return routine && routine->kind != RoutineKind::Procedure;
    };
    context.columnClass = [this](const std::string& column) { return ColumnClassOf(column); };
    context.linkDatabase = [this](const std::string& link) {
      auto l = links_.find(link);
      return l == links_.end() ? std::string() : l->second.schema;
    };
    context.currentLink = currentLink_;
    auto r = RewriteSql(oracleSql, context);
    if (found == rewriteCache_.end()) {
      rewriteOrder_.push_front(CachedRewrite{std::string(key), {}, false, -1, {}, 0, 0});
      it = rewriteOrder_.begin();
      rewriteCache_.emplace(std::string_view(it->key), it);
      if (rewriteOrder_.size() > kRewriteCacheSize) {
        rewriteCache_.erase(std::string_view(rewriteOrder_.back().key));
        rewriteOrder_.pop_back();
      }
    }
    it->sql = std::move(r.sql);
    it->forUpdate = r.forUpdate;
    it->lockWaitSeconds = r.lockWaitSeconds;
    it->dateColumns = std::move(r.dateColumns);
    it->generation = routineGeneration_;
    it->schemaGeneration = schemaGeneration_;
  }
  if (forUpdate) *forUpdate = it->forUpdate;
  if (dateColumns) *dateColumns = &it->dateColumns;
  if (lockWait) *lockWait = it->lockWaitSeconds;
  return it->sql;
}

Statement Connection::Prepare(std::string_view oracleSql) { return Prepare(oracleSql, ReadPolicy{}); }

Statement Connection::Prepare(std::string_view oracleSql, const ReadPolicy& policy) {
  if (server_) {
    // Text a user typed runs read-only there: the server refuses what would write.
    Statement out(this, nullptr, false);
    out.server_ = std::make_unique<PgStatement>(policy.Empty() ? server_->Prepare(oracleSql)
                                                               : server_->PrepareReadOnly(oracleSql, policy.schemas));
    // Prepared and described now, as on the embedded back-end: a statement the database
    // cannot take fails here, and its columns are known before the first row.
    if (policy.Empty()) out.server_->DescribeEarly();
    return out;
  }
  if (internal_ == 0) {
    ++statements_;
    if (Trace) Trace(oracleSql);
  }
  CheckUsable();
  bool forUpdate = false;
  int lockWait = -1;
  const std::vector<bool>* dateColumns = nullptr;
  // Views into the rewrite cache's entry, which stays as it is until this statement is prepared.
  const std::string_view sql = StrippedView(Rewritten(StrippedView(oracleSql), &forUpdate, &dateColumns, &lockWait));
  Statement out(this, nullptr, forUpdate);
  out.generation_ = schemaGeneration_;
  if (dateColumns) out.dateColumns_ = *dateColumns;
  if (policy.Empty()) {
    // Prepared statements are kept per session: screens run the same texts over and over.
    out.stmt_ = TakeCached(sql);
    if (!out.stmt_) {
      int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &out.stmt_, nullptr);
      if (rc != SQLITE_OK) RaiseSqliteError(rc);
    }
    out.cached_ = true;
  } else {
    // Never from the cache: the authorizer only looks at statements while they are prepared.
    ReadOnlyGuard guard(db_, policy);
    out.guardedMs_ = guardedQueryTimeoutMs_;
    int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &out.stmt_, nullptr);
    if (rc != SQLITE_OK && !guard.Refusal().empty())
      throw DbError(ora::InsufficientPrivileges, "insufficient privileges: " + guard.Refusal());
    if (rc != SQLITE_OK) RaiseSqliteError(rc);
  }
  if (!out.stmt_) throw DbError(ora::GenericSql, "empty statement");
  if (forUpdate) TakeWriteLock(lockWait >= 0 ? lockWait * 1000 : -1);
  return out;
}

ReadPolicy Connection::ReadPolicyOf(std::string_view oracleSql) {
  if (server_) {
    // The schemas the statement names and the package functions it calls.
    ReadPolicy policy;
    policy.restricts = true;
    std::vector<std::string> relations;
    const auto toks = TokenizeSql(StripTerminator(oracleSql));
    std::vector<const SqlToken*> w;
    for (const auto& t : toks)
      if (t.kind != TokenKind::Space && t.kind != TokenKind::Comment) w.push_back(&t);
    for (size_t i = 0; i + 2 < w.size(); ++i) {
      if (w[i]->kind != TokenKind::Word || !IsSym(*w[i + 1], ".") || w[i + 2]->kind != TokenKind::Word) continue;
      if (i > 0 && IsSym(*w[i - 1], ".")) continue;
      if (!IsKnownSchema(w[i]->upper)) continue;
      std::string name = w[i]->upper + "." + w[i + 2]->upper;
      if (i + 4 < w.size() && IsSym(*w[i + 3], ".") && w[i + 4]->kind == TokenKind::Word) name += "." + w[i + 4]->upper;
      if (const Routine* r = FindRoutine(name); r && r->kind == RoutineKind::Function) {
        if (std::find(policy.functions.begin(), policy.functions.end(), name) == policy.functions.end())
          policy.functions.push_back(name);
      } else {
        if (std::find(policy.schemas.begin(), policy.schemas.end(), w[i]->upper) == policy.schemas.end())
          policy.schemas.push_back(w[i]->upper);
        if (std::find(relations.begin(), relations.end(), name) == relations.end()) relations.push_back(name);
      }
    }
    // The server's plan names the tables behind a view: what the views read is read too.
    for (const std::string& schema : server_->SchemasBehindViews(relations))
      if (std::find(policy.schemas.begin(), policy.schemas.end(), schema) == policy.schemas.end())
        policy.schemas.push_back(schema);
    return policy;
  }
  return PolicyOf(db_, StripTerminator(Rewritten(StripTerminator(oracleSql))));
}

int Connection::Execute(std::string_view oracleSql) {
  Params none;
  return Execute(oracleSql, none);
}

int Connection::ExecuteWith(std::string_view oracleSql, Params params) { return Execute(oracleSql, params); }

namespace {
// The statement as a SQL monitor may show it: whatever follows IDENTIFIED BY
// (a role's password, quoted or not) is masked whole.
std::string MaskedForTrace(std::string_view sql) {
  const auto toks = TokenizeSql(sql);
  std::string out;
  const SqlToken* prev = nullptr;
  for (const auto& t : toks) {
    out += t.text;
    if (t.kind == TokenKind::Space || t.kind == TokenKind::Comment) continue;
    if (prev && prev->upper == "IDENTIFIED" && t.upper == "BY") return out + " ****";
    prev = &t;
  }
  return out;
}
}  // namespace

int Connection::Execute(std::string_view oracleSql, Params& params) {
  if (server_) return ServerExecute(oracleSql, params);
  int rows = 0;
  bool special;
  {
    Internal guard(*this);
    special = ExecuteSpecial(oracleSql, params, rows);
  }
  if (special) {
    // Forms SQLite lacks are traced here; the rest is traced by Prepare.
    if (internal_ == 0) {
      ++statements_;
      if (Trace) Trace(MaskedForTrace(oracleSql));
    }
    lastChanges_ = rows;
    return rows;
  }
  auto st = Prepare(oracleSql);
  st.BindAll(params);
  while (st.Step()) {
  }
  if (st.IsSelect()) lastChanges_ = 0;  // else the count Step took, view rows included
  NoteFailure();  // a routine inside the statement may have met an error that ended the transaction
  return static_cast<int>(lastChanges_);
}

Value Connection::QueryValue(std::string_view oracleSql, const Params& params) {
  auto st = Prepare(oracleSql);
  st.BindAll(params);
  if (!st.Step()) return Value();
  return st.Column(0);
}


// Statement forms SQLite has no counterpart for: anonymous blocks, roles,
// table locks, COMMIT/ROLLBACK sent as SQL, and Oracle DDL for sequences.
bool Connection::ExecuteSpecial(std::string_view sqlIn, Params& params, int& rows) {
  // The plain statements (SELECT, INSERT, UPDATE ...) are none of the forms
  // below: they are spared the tokenizing of their whole text.
  static const std::unordered_set<std::string> kSpecial = {"ALTER",  "BEGIN", "COMMENT", "COMMIT",    "CREATE",
                                                           "DECLARE", "DROP", "LOCK",    "RELEASE",   "ROLLBACK",
                                                           "SAVEPOINT", "SET"};
  if (const std::string lead = FirstSqlWord(sqlIn); !lead.empty() && !kSpecial.count(lead)) return false;
  const std::string sql = StripTerminator(sqlIn);
  auto toks = TokenizeSql(sql);
  std::vector<const SqlToken*> words;
  for (const auto& t : toks)
    if (t.kind != TokenKind::Space && t.kind != TokenKind::Comment) words.push_back(&t);
  if (words.empty()) return true;
  const std::string first = words[0]->upper;
  auto word = [&](size_t i) {
    if (i >= words.size()) return std::string();
    return words[i]->upper.empty() ? words[i]->text : words[i]->upper;
  };
  rows = 0;
  if (first == "ROLLBACK" && (words.size() == 1 || (words.size() == 2 && word(1) == "WORK"))) {
    if (inTransaction_) {
      const bool keep = !implicitTransaction_;
      Rollback();
      // Rolled back as SQL, the caller's transaction goes on (it ends with Commit or Rollback).
      if (keep) {
        try {
          BeginWrite();
        } catch (const DbError& e) {
          inTransaction_ = true;
          txFailed_ = true;
          failure_ = e.Text();
          throw;
        }
        inTransaction_ = true;
      }
    }
    return true;
  }
  CheckUsable();
  if (first == "BEGIN" || first == "DECLARE") {
    // A block is one statement: when it fails, all it did is undone, and only that.
    StatementScope scope(*this);
    rows = ExecuteBlock(sql, params);
    scope.Release();
    return true;
  }
  if (first == "COMMIT" && (words.size() == 1 || (words.size() == 2 && word(1) == "WORK"))) {
    CommitWork();
    return true;
  }
  if (first == "SAVEPOINT" && words.size() == 2 && words[1]->kind == TokenKind::Word) {
    // Never a transaction the session does not know of: it joins the open one or starts one.
    if (!inTransaction_) {
      StartTransaction();
      implicitTransaction_ = true;
      implicitSavepoint_ = words[1]->upper;
    }
    Exec("SAVEPOINT " + words[1]->upper);
    return true;
  }
  if ((first == "ROLLBACK" && word(1) == "TO") || first == "RELEASE") {
    // ROLLBACK TO [SAVEPOINT] name; RELEASE [SAVEPOINT] name
    const size_t at = first == "RELEASE" ? 1 : 2;
    const size_t nameAt = word(at) == "SAVEPOINT" ? at + 1 : at;
    if (nameAt + 1 != words.size() || words[nameAt]->kind != TokenKind::Word)
      throw DbError(ora::GenericSql, "invalid " + first + " statement");
    const std::string name = words[nameAt]->upper;
    if (!inTransaction_ || sqlite3_get_autocommit(db_))
      throw DbError(1086, "savepoint '" + name + "' never established in this session or is invalid");
    Exec((first == "RELEASE" ? "RELEASE " : "ROLLBACK TO ") + name);
    // Releasing the savepoint that opened the transaction ends it, as in SQLite.
    if (first == "RELEASE" && implicitTransaction_ && name == implicitSavepoint_) Commit();
    return true;
  }
  if (first == "SET" && word(1) == "ROLE") {
    // SET ROLE r IDENTIFIED BY p
    if (words.size() != 6 || word(3) != "IDENTIFIED" || word(4) != "BY")
      throw DbError(ora::GenericSql, "invalid SET ROLE statement");
    std::string pw = words[5]->text;
    if (words[5]->kind == TokenKind::QuotedIdent) pw = pw.substr(1, pw.size() - 2);
    if (words[5]->kind == TokenKind::Param) {
      const std::string want = words[5]->upper;
      pw.clear();
      for (const auto& p : params)
        if (Upper(p.name) == want) pw = p.value.AsString();
    }
    SetRole(word(2), pw);
    return true;
  }
  if (first == "LOCK" && word(1) == "TABLE") {
    // LOCK TABLE t IN EXCLUSIVE MODE [NOWAIT | WAIT n]
    int waitMs = -1;
    if (word(words.size() - 1) == "NOWAIT") waitMs = 0;
    else if (words.size() >= 2 && word(words.size() - 2) == "WAIT")
      waitMs = std::atoi(words.back()->text.c_str()) * 1000;
    TakeWriteLock(waitMs);
    return true;
  }
  if (first == "CREATE" && IsCreateTrigger(sql)) {
    CreateRowTrigger(sql);
    return true;
  }
  if (first == "CREATE" && word(1) == "TABLE") {
    // The table with Oracle's column limits (checks, key columns, rounding),
    // all or nothing: never a table left without its limits.
    StatementScope scope(*this);
    for (const std::string& statement : TableWithColumnLimits(StripTerminator(Rewritten(sql)))) Exec(statement);
    scope.Release();
    ++schemaGeneration_;
    return true;
  }
  if (first == "CREATE" && word(1) == "SEQUENCE") {
    // CREATE SEQUENCE [schema.]name [START WITH n] [INCREMENT BY n] ...
    std::string name = word(2);
    size_t i = 3;
    if (word(3) == ".") {
      name += "." + word(4);
      i = 5;
    }
    int64_t start = 1, inc = 1;
    for (; i < words.size(); ++i) {
      if (word(i) == "START" && word(i + 1) == "WITH") start = std::stoll(words[i + 2]->text);
      if (word(i) == "INCREMENT" && word(i + 1) == "BY") {
        std::string n = words[i + 2]->text;
        if (n == "-" && i + 3 < words.size()) n = "-" + words[i + 3]->text;
        inc = std::stoll(n);
      }
    }
    ExecuteWith("INSERT INTO \"SYS.SEQUENCES\"(NAME, LAST_VALUE, INCREMENT_BY) VALUES(:n, :v, :i)",
                {{"n", name}, {"v", start - inc}, {"i", inc}});
    sequences_->Define({name, start - inc, inc});
    return true;
  }
  if (first == "CREATE" && word(1) == "GLOBAL" && word(2) == "TEMPORARY" && word(3) == "TABLE") {
    // Session-private: every connection gets its own TEMP copy of the table.
    std::string name = word(4);
    size_t next = 5;
    if (word(5) == ".") {
      name = TableIdentifier(word(4), word(6));
      next = 7;
    }
    std::string body;
    int depth = 0;
    bool started = false;
    for (const auto& t : toks) {
      if (&t == words[next]) started = true;
      if (!started) continue;
      if (t.text == "(") ++depth;
      body += t.text;
      if (t.text == ")" && --depth == 0) break;
    }
    std::string ddl;
    for (const std::string& statement :
         TableWithColumnLimits(Rewritten("CREATE TEMP TABLE IF NOT EXISTS " + name + " " + body)))
      ddl += statement + ";\n";
    ExecuteWith("INSERT INTO \"SYS.TEMP_TABLES\"(NAME, DDL) VALUES(:n, :d)", {{"n", name}, {"d", ddl}});
    Exec(ddl);
    ++schemaGeneration_;
    return true;
  }
  if (first == "COMMENT" && word(1) == "ON") return true;
  // Other DDL changes the columns the rewrite types dates by.
  if (first == "ALTER" || first == "DROP" || first == "CREATE") ++schemaGeneration_;
  return false;
}

// BEGIN name(args); [:x := name(args);] ... END;
int Connection::ExecuteBlock(std::string_view sql, Params& params) {
  auto all = SplitDatabaseLinks(TokenizeSql(sql));
  std::vector<SqlToken> t;
  for (auto& tok : all)
    if (tok.kind != TokenKind::Space && tok.kind != TokenKind::Comment) t.push_back(tok);
  // The block's text is never part of the message: it may carry a password.
  if (t.empty() || t[0].upper != "BEGIN")
    throw DbError(ora::RoutineNotFound, "PLS-00103: unsupported block (only BEGIN ... END is supported)");
  size_t i = 1;
  auto paramIndex = [&](const std::string& upperName) -> Param* {
    for (auto& p : params)
      if (Upper(p.name) == upperName) return &p;
    return nullptr;
  };
  while (i < t.size() && t[i].upper != "END") {
    std::string target;  // :x := f(...)
    if (t[i].kind == TokenKind::Param && i + 1 < t.size() && t[i + 1].text == ":=") {
      target = t[i].upper;
      i += 2;
    }
    if (i >= t.size() || t[i].kind != TokenKind::Word) throw DbError(ora::RoutineNotFound, "PLS-00103: unexpected text in block");
    std::string name = t[i].upper;
    ++i;
    while (i + 1 < t.size() && t[i].text == "." && t[i + 1].kind == TokenKind::Word) {
      name += "." + t[i + 1].upper;
      i += 2;
    }
    // pkg.proc@LINK(...): the routine runs against the linked database.
    std::string link;
    if (i < t.size() && t[i].kind == TokenKind::Param && t[i].text.size() > 1 && t[i].text[0] == '@') {
      link = Upper(t[i].text.substr(1));
      ++i;
      if (!HasLink(link))
        throw DbError(ora::DatabaseLinkNotFound,
                      "connection description for remote database not found (database link " + link +
                          " is not configured: set the deployment setting masterDatabase)");
    }
    if (name == "COMMIT") {
      CommitWork();
      if (i < t.size() && t[i].text == ";") ++i;
      continue;
    }
    if (name == "DELETE" || name == "UPDATE" || name == "INSERT" || name == "MERGE") {
      // A plain statement inside the block: its text up to the ';', run on this session.
      size_t start = i - 1;
      while (start > 0 && t[start].upper != name) --start;
      std::string text;
      int depth = 0;
      for (i = start; i < t.size(); ++i) {
        if (t[i].text == "(") ++depth;
        if (t[i].text == ")") --depth;
        if (t[i].text == ";" && depth == 0) break;
        // Blanks between tokens, none around the dots of qualified names.
        if (!text.empty() && t[i].text != "." && text.back() != '.') text += ' ';
        text += t[i].text;
      }
      if (i < t.size()) ++i;  // ';'
      Execute(text, params);
      continue;
    }
    if (name == "NULL") {
      if (i < t.size() && t[i].text == ";") ++i;
      continue;
    }
    // Arguments: a bind variable is passed by reference, anything else is evaluated.
    std::vector<Value> args;
    std::vector<std::string> refs;
    if (i < t.size() && t[i].text == "(") {
      ++i;
      int depth = 0;
      std::string expr;
      std::vector<const SqlToken*> argToks;
      auto flush = [&]() {
        if (argToks.size() == 1 && argToks[0]->kind == TokenKind::Param) {
          Param* p = paramIndex(argToks[0]->upper);
          args.push_back(p ? p->value : Value());
          refs.push_back(argToks[0]->upper);
        } else {
          try {
            args.push_back(QueryValue("SELECT " + expr, params));
          } catch (const DbError& e) {
            // Said without the argument's text, which may be a password.
            throw DbError(ora::RoutineNotFound, "PLS-00103: argument " + std::to_string(args.size() + 1) + " of " +
                                                    name + " cannot be evaluated (ORA-" +
                                                    std::to_string(100000 + e.Code()).substr(1) + ")");
          }
          refs.emplace_back();
        }
        expr.clear();
        argToks.clear();
      };
      for (; i < t.size(); ++i) {
        if (t[i].text == "(") ++depth;
        if (t[i].text == ")" && depth-- == 0) break;
        if (t[i].text == "," && depth == 0) {
          flush();
          continue;
        }
        expr += t[i].text + " ";
        argToks.push_back(&t[i]);
      }
      if (!argToks.empty()) flush();
      ++i;  // ')'
    }
    if (i < t.size() && t[i].text == ";") ++i;
    const Routine* r = FindRoutine(name);
    if (!r) throw DbError(ora::RoutineNotFound, "PLS-00201: identifier '" + name + "' must be declared");
    if (r->kind == RoutineKind::Table)
      throw DbError(ora::RoutineNotFound, "PLS-00221: '" + name + "' is not a procedure or is undefined");
    Value result;
    if (link.empty()) {
      result = r->fn(*this, args);
    } else {
      struct LinkScope {
        std::string& current;
        std::string saved;
        LinkScope(std::string& c, const std::string& to) : current(c), saved(c) { current = to; }
        ~LinkScope() { current = saved; }
      } scope(currentLink_, link);
      result = r->fn(*this, args);
    }
    for (size_t k = 0; k < refs.size(); ++k) {
      if (refs[k].empty()) continue;
      if (Param* p = paramIndex(refs[k])) p->value = args[k];
    }
    if (!target.empty()) {
      if (Param* p = paramIndex(target)) p->value = result;
      else params.push_back({target, result});
    }
  }
  return 1;
}

// A row trigger becomes the database's own trigger, its statements rewritten
// as every other statement is. OR REPLACE drops the old one in the same step.
void Connection::CreateRowTrigger(std::string_view sql) {
  const RowTrigger t = ParseRowTrigger(sql);
  auto identifier = [](const std::string& schema, const std::string& name) {
    return schema.empty() ? "\"" + name + "\"" : TableIdentifier(schema, name);
  };
  const std::string name = identifier(t.schema.empty() ? t.tableSchema : t.schema, t.name);
  std::string ddl = "CREATE TRIGGER " + name + " " + t.timing + " " + t.event;
  if (!t.ofColumns.empty()) {
    ddl += " OF ";
    for (size_t k = 0; k < t.ofColumns.size(); ++k) ddl += (k ? ", " : "") + t.ofColumns[k];
  }
  ddl += " ON " + identifier(t.tableSchema, t.table) + " FOR EACH ROW BEGIN\n";
  if (t.timing == "INSTEAD OF") ddl += "SELECT TALVO_INSTEAD_ROW();\n";
  for (const RowTrigger::Step& step : t.body) {
    if (step.errorCode) {
      std::string text = "ORA-" + std::to_string(step.errorCode) + ": " + step.errorText, quoted;
      for (char ch : text) quoted += ch == '\'' ? std::string("''") : std::string(1, ch);
      ddl += "SELECT RAISE(ABORT, '" + quoted + "');\n";
    } else {
      ddl += StripTerminator(Rewritten(step.sql)) + ";\n";
    }
  }
  ddl += "END";
  StatementScope scope(*this);
  if (t.orReplace) Exec("DROP TRIGGER IF EXISTS " + name);
  Exec(ddl);
  scope.Release();
}

std::vector<Connection::TableColumn> Connection::TableColumns(const std::string& qualifiedTable) {
  const std::string table = Upper(qualifiedTable);  // the table's name in the file is its qualified name
  // Kept until the session runs DDL: routines that copy rows ask for the same
  // table once per row.
  if (tableColumnsGeneration_ != schemaGeneration_) {
    tableColumns_.clear();
    tableColumnsGeneration_ = schemaGeneration_;
  }
  if (auto known = tableColumns_.find(table); known != tableColumns_.end()) return known->second;
  std::vector<TableColumn> out = server_ ? ServerTableColumns(table) : ReadTableColumns(table);
  if (!out.empty()) tableColumns_.emplace(table, out);
  return out;
}

std::vector<Connection::TableColumn> Connection::ReadTableColumns(const std::string& table) {
  std::vector<TableColumn> out;
  Internal guard(*this);
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT UPPER(name), UPPER(type), pk FROM pragma_table_info(?1) ORDER BY cid", -1, &st,
                         nullptr) != SQLITE_OK)
    RaiseSqliteError(sqlite3_errcode(db_));
  sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
  while (sqlite3_step(st) == SQLITE_ROW) {
    TableColumn c;
    c.name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    const unsigned char* type = sqlite3_column_text(st, 1);
    c.type = type ? reinterpret_cast<const char*>(type) : "";
    c.primaryKey = sqlite3_column_int(st, 2) != 0;
    out.push_back(std::move(c));
  }
  sqlite3_finalize(st);
  return out;
}

void Connection::ExecuteScript(std::string_view ddl) {
  for (const std::string& s : SplitSqlScript(ddl)) {
    try {
      Execute(s);
    } catch (const DbError& e) {
      throw DbError(e.Code(), e.Text() + " in: " + s.substr(0, 200));
    }
  }
}

// ---------------------------------------------------------------------------
// Sequences and clock

int64_t Connection::NextVal(const std::string& sequence) {
  if (server_) return server_->NextVal(sequence);
  std::string name = Upper(sequence);
  if (const size_t at = name.find('@'); at != std::string::npos) {
    // schema.seq@LINK: the linked database's own numbers.
    auto l = links_.find(name.substr(at + 1));
    if (l == links_.end())
      throw DbError(ora::DatabaseLinkNotFound, "connection description for remote database not found (" + name + ")");
    std::optional<int64_t> v = l->second.sequences->Next(name.substr(0, at));
    if (!v) throw DbError(ora::SequenceNotFound, "sequence does not exist (" + name + ")");
    currval_[name] = *v;
    return *v;
  }
  std::optional<int64_t> v = sequences_->Next(name);
  if (!v && name.find('.') == std::string::npos) {
    // An unqualified name finds the one sequence of that name in any schema.
    const auto qualified = sequences_->Qualified(name);
    if (!qualified.empty()) {
      name = qualified.front();
      v = sequences_->Next(name);
    }
  }
  if (!v) throw DbError(ora::SequenceNotFound, "sequence does not exist (" + name + ")");
  currval_[name] = *v;
  return *v;
}

void Connection::RaiseSequence(const std::string& sequence, int64_t atLeast) {
  if (server_) return server_->RaiseSequence(sequence, atLeast);
  std::string name = Upper(sequence);
  if (name.find('.') == std::string::npos)
    if (const auto qualified = sequences_->Qualified(name); !qualified.empty()) name = qualified.front();
  if (!sequences_->Raise(name, atLeast))
    throw DbError(ora::SequenceNotFound, "sequence does not exist (" + name + ")");
}

int64_t Connection::CurrVal(const std::string& sequence) {
  if (server_) return server_->CurrVal(sequence);
  std::string name = Upper(sequence);
  auto it = currval_.find(name);
  if (it == currval_.end()) {
    for (auto& [k, v] : currval_)
      if (k.size() > name.size() && k.compare(k.size() - name.size() - 1, std::string::npos, "." + name) == 0) return v;
    throw DbError(ora::SequenceCurrval, "sequence " + name + ".CURRVAL is not yet defined in this session");
  }
  return it->second;
}

double Connection::SysDate() const { return NowLocal() + clockOffset_; }

}  // namespace db
