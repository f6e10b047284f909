#include "platform/db/PgConnection.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_set>

#include "platform/db/DelphiDate.h"
#include "platform/db/OracleFunctions.h"
#include "platform/db/PgCompat.h"
#include "platform/db/PgDialect.h"
#include "platform/db/ReadOnlyGuard.h"
#include "platform/db/Value.h"
#include "platform/db/SqlRewrite.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/db/SqlTrigger.h"
#include "platform/sys/Settings.h"

namespace db {

namespace {

// Type numbers of the server's built-in types (pg_type.oid; fixed since 7.x).
constexpr Oid kText = 25;
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700;

// Names the server gives folded to lower case, as Oracle gives them (upper case, the
// accented letters of a quoted alias such as "Descrição" too).
std::string Upper(const std::string& s) { return ChangeCase(s, true); }

// A result column's name as the other back-end and Oracle give it: an unquoted name (the server
// folds it to lower case) in upper case; a quoted alias with capitals ("Razão Social") as written,
// so that a statement wrapping this one can name the column again.
std::string NomeDeColuna(const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 'A' && c <= 'Z') return s;
    if (c == 0xC3 && i + 1 < s.size()) {
      const unsigned char d = static_cast<unsigned char>(s[i + 1]);
      if (d >= 0x80 && d <= 0x9E && d != 0x97) return s;
    }
  }
  return Upper(s);
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// The desk's zone by its name (the TZ of the process, else the system's), empty when none is
// known or it holds what a zone name never does.
std::string DeskTimeZone() {
  std::string z;
  if (const char* tz = std::getenv("TZ"); tz && *tz) {
    z = tz[0] == ':' ? tz + 1 : tz;
  } else {
    std::ifstream f("/etc/timezone");
    if (!(f && std::getline(f, z)) || z.empty()) {
      std::error_code ec;
      const std::string alvo = std::filesystem::read_symlink("/etc/localtime", ec).string();
      const size_t k = alvo.find("zoneinfo/");
      z = ec || k == std::string::npos ? std::string() : alvo.substr(k + 9);
    }
  }
  while (!z.empty() && std::isspace(static_cast<unsigned char>(z.back()))) z.pop_back();
  for (unsigned char ch : z)
    if (!std::isalnum(ch) && ch != '/' && ch != '_' && ch != '+' && ch != '-') return {};
  return z;
}

int DefaultLockTimeoutMs() {
  const std::string v = sys::DeploymentSetting("lockTimeoutMs");
  if (v.empty()) return 5000;
  try {
    return std::max(0, std::stoi(v));
  } catch (const std::exception&) {
    return 5000;
  }
}

// "2026-03-05 10:30:00[.123456][+00]" (ISO output) -> day number. By hand:
// a scan reads one per row and column.
double DayNumberOf(const char* s, int len) {
  auto num = [&](int at, int n) {
    int v = 0;
    for (int i = at; i < at + n && i < len; ++i) v = v * 10 + (s[i] - '0');
    return v;
  };
  if (len < 10 || s[4] != '-') return 0;  // BC years and infinity have no day number here
  DateParts p;
  p.year = num(0, 4);
  p.month = num(5, 2);
  p.day = num(8, 2);
  if (len >= 19) {
    p.hour = num(11, 2);
    p.minute = num(14, 2);
    p.second = num(17, 2);
    if (len >= 23 && s[19] == '.') p.msec = num(20, 3);
  }
  return EncodeDateTime(p);
}

// The server writes numbers in the C form whatever the workstation's locale.
double CNumber(const char* s, int len) {
  double v = 0;
  ReadCNumber(s, s + len, v);
  return v;
}

Value FromText(const char* s, int len, Oid type) {
  switch (type) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: return Value(static_cast<int64_t>(std::strtoll(s, nullptr, 10)));
    case kBool: return Value(static_cast<int64_t>(s[0] == 't' ? 1 : 0));
    case kFloat4:
    case kFloat8: return Value(CNumber(s, len));
    case kNumeric: {
      // Whole numbers read as integers, as the SQLite back-end gives them.
      if (!std::strpbrk(s, ".eEIN") && len <= 18) return Value(static_cast<int64_t>(std::strtoll(s, nullptr, 10)));
      return Value(CNumber(s, len));
    }
    case kDate:
    case kTimestamp:
    case kTimestampTz: return Value(DayNumberOf(s, len));
    case kBytea: {
      size_t n = 0;
      unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(s), &n);
      Blob b(raw, raw + n);
      PQfreemem(raw);
      return Value(std::move(b));
    }
    default:
      if (len == 0) return Value();  // Oracle has no empty string
      return Value(std::string(s, static_cast<size_t>(len)));
  }
}

struct ResultGuard {
  PGresult* r;
  ~ResultGuard() {
    if (r) PQclear(r);
  }
};

bool StartsPrepared(const std::string& sql) {
  size_t i = 0;
  // Past blanks and comments (/*PRG# 4405*/ SELECT ...).
  for (;;) {
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
    if (sql.compare(i, 2, "/*") == 0) {
      const size_t close = sql.find("*/", i + 2);
      i = close == std::string::npos ? sql.size() : close + 2;
    } else if (sql.compare(i, 2, "--") == 0) {
      const size_t eol = sql.find('\n', i);
      i = eol == std::string::npos ? sql.size() : eol + 1;
    } else {
      break;
    }
  }
  std::string w;
  while (i < sql.size() && std::isalpha(static_cast<unsigned char>(sql[i])))
    w += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i++])));
  return w == "SELECT" || w == "INSERT" || w == "UPDATE" || w == "DELETE" || w == "WITH";
}

}  // namespace

namespace {
// The server's refusals that depend on the types of the bound values.
bool ParameterTypeState(const std::string& s) {
  return s == "42725" || s == "42P18" || s == "42P08" || s == "42804" || s == "42883";
}
bool ParameterTypeError(const PGresult* r) {
  const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
  return state && ParameterTypeState(state);
}

// Prepares a statement under a name as the protocol's prepare does, but answers the refusal's
// SQLSTATE instead of raising it: a statement tried with its values' types left to the server is
// refused quietly when they are not clear from it, and the server's log keeps no error for a
// statement that is then sent with its types bound. A function of the session's own, made when
// it logs in.
constexpr const char* kPreparaFunction =
    "CREATE FUNCTION pg_temp.talvo_prepara(p_nome text, p_sql text, p_tipos oid[]) RETURNS text"
    " LANGUAGE plpgsql AS $f$ DECLARE lista text; BEGIN"
    " SELECT string_agg(CASE WHEN t = 0 THEN 'unknown' ELSE format_type(t, NULL) END, ',' ORDER BY n)"
    "   INTO lista FROM unnest(p_tipos) WITH ORDINALITY AS u(t, n);"
    " EXECUTE 'PREPARE ' || quote_ident(p_nome) || COALESCE('(' || lista || ')', '') || ' AS ' || p_sql;"
    " RETURN NULL;"
    " EXCEPTION WHEN OTHERS THEN RETURN SQLSTATE; END $f$";
}  // namespace

// ---------------------------------------------------------------------------
// Statement

PgStatement::PgStatement(PgConnection* c, std::string sql, std::vector<std::string> params, int lockWait)
    : conn_(c), sql_(std::move(sql)), params_(std::move(params)), values_(params_.size()), dates_(params_.size()),
      lockWait_(lockWait) {}

PgStatement::PgStatement(PgStatement&& o) noexcept { *this = std::move(o); }

PgStatement& PgStatement::operator=(PgStatement&& o) noexcept {
  if (this != &o) {
    if (result_) PQclear(result_);
    conn_ = o.conn_;
    sql_ = std::move(o.sql_);
    params_ = std::move(o.params_);
    values_ = std::move(o.values_);
    dates_ = std::move(o.dates_);
    lockWait_ = o.lockWait_;
    readOnly_ = o.readOnly_;
    readableSchemas_ = std::move(o.readableSchemas_);
    result_ = o.result_;
    ran_ = o.ran_;
    row_ = o.row_;
    rows_ = o.rows_;
    described_ = std::move(o.described_);
    o.result_ = nullptr;
  }
  return *this;
}

PgStatement::~PgStatement() {
  if (result_) PQclear(result_);
}

namespace {
std::vector<std::string> Distinct(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const auto& n : names)
    if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
  return out;
}
}  // namespace

int PgStatement::ParamCount() const { return static_cast<int>(Distinct(params_).size()); }

std::string PgStatement::ParamName(int index) const { return Distinct(params_).at(static_cast<size_t>(index - 1)); }

void PgStatement::Bind(int index, const Value& v) { Bind(ParamName(index), v); }

void PgStatement::Bind(const std::string& name, const Value& v) {
  const std::string want = Upper(name);
  bool found = false;
  for (size_t i = 0; i < params_.size(); ++i) {
    if (params_[i] == want) {
      values_[i] = v;
      found = true;
    }
  }
  if (!found) throw DbError(1006, "bind variable does not exist: " + name);
}

void PgStatement::BindAll(const Params& params) {
  if (params_.size() * params.size() > kBindByComparison) {
    const auto byName = FirstByName(params, [](const Param& p) -> std::string_view { return p.name; });
    for (size_t i = 0; i < params_.size(); ++i)
      if (const auto it = byName.find(SqlNameKey(params_[i])); it != byName.end()) {
        values_[i] = params[it->second].value;
        dates_[i] = params[it->second].date;
      }
    return;
  }
  for (size_t i = 0; i < params_.size(); ++i) {
    for (const auto& p : params) {
      if (SameSqlName(p.name, params_[i])) {
        values_[i] = p.value;
        dates_[i] = p.date;
        break;
      }
    }
  }
}

void PgStatement::ClearBindings() {
  std::fill(values_.begin(), values_.end(), Value());
  std::fill(dates_.begin(), dates_.end(), false);
}

void PgStatement::Run() {
  if (result_) PQclear(result_);
  result_ = conn_->Run(sql_, values_, lockWait_, readOnly_ ? &readableSchemas_ : nullptr, &dates_);
  ran_ = true;
  row_ = -1;
  rows_ = PQresultStatus(result_) == PGRES_TUPLES_OK ? PQntuples(result_) : 0;
  const char* affected = PQcmdTuples(result_);
  conn_->lastChanges_ = affected && *affected ? std::atoll(affected) : 0;
}

bool PgStatement::Step() {
  if (!ran_) Run();
  if (row_ + 1 >= rows_) {
    row_ = rows_;
    return false;
  }
  ++row_;
  return true;
}

void PgStatement::Reset() {
  ran_ = false;
  row_ = -1;
  rows_ = 0;
}

const pg_result* PgStatement::Meta() const {
  if (result_) return result_;
  if (!described_) described_ = conn_->Describe(sql_, values_, dates_);
  return described_.get();
}

int PgStatement::ColumnCount() const {
  const PGresult* m = Meta();
  return m ? PQnfields(m) : 0;
}

std::string PgStatement::ColumnName(int i) const {
  const PGresult* m = Meta();
  const char* n = m ? PQfname(m, i) : nullptr;
  return n ? NomeDeColuna(n) : std::string();
}

Value PgStatement::Column(int i) const {
  if (!result_ || row_ < 0 || row_ >= rows_ || PQgetisnull(result_, row_, i)) return Value();
  return FromText(PQgetvalue(result_, row_, i), PQgetlength(result_, row_, i), PQftype(result_, i));
}

bool PgStatement::IsSelect() const {
  const PGresult* m = Meta();
  return m && PQnfields(m) > 0;
}

std::string PgStatement::ColumnDeclType(int i) const {
  const PGresult* m = Meta();
  if (!m || i < 0 || i >= PQnfields(m)) return {};
  // The type modifier of a table's column holds its size: varchar n + 4, numeric ((p << 16) | s) + 4.
  const int mod = PQfmod(m, i);
  switch (PQftype(m, i)) {
    case kDate: case kTimestamp: case kTimestampTz: return "DATE";
    case kNumeric:
      if (mod >= 4) {
        const int p = ((mod - 4) >> 16) & 0xffff, sc = (mod - 4) & 0xffff;
        return "NUMBER(" + std::to_string(p) + (sc ? "," + std::to_string(sc) : std::string()) + ")";
      }
      return "NUMBER";
    case kInt2: case kInt4: case kInt8: case kFloat4: case kFloat8: return "NUMBER";
    case kBytea: return "BLOB";
    case 25: return PQftable(m, i) != InvalidOid ? "CLOB" : "VARCHAR2";  // a text column is a CLOB; text of an expression is not
    case 1042: return mod >= 4 ? "CHAR(" + std::to_string(mod - 4) + ")" : "CHAR";
    case 1043: return mod >= 4 ? "VARCHAR2(" + std::to_string(mod - 4) + ")" : "VARCHAR2";
    default: return {};
  }
}

PgStatement::Origin PgStatement::ColumnOrigin(int i) const {
  const PGresult* m = Meta();
  if (!m || i < 0 || i >= PQnfields(m) || PQftable(m, i) == InvalidOid || PQftablecol(m, i) <= 0) return {};
  return conn_->ColumnOrigin(m, i);
}

bool PgStatement::ColumnIsDate(int i) const { return ColumnDeclType(i) == "DATE"; }

// ---------------------------------------------------------------------------
// Opening

PgConnection::PgConnection(pg_conn* c) : conn_(c) {}

PgConnection::~PgConnection() {
  descriptions_.clear();
  if (conn_) PQfinish(conn_);  // an open transaction is rolled back by the server
}

std::unique_ptr<PgConnection> PgConnection::Open(const std::string& conninfo, const std::string& user,
                                                 const std::string& password) {
  // Does the string name sslmode itself? Then it wins over the deployment setting.
  bool namesSslMode = false;
  char* parseError = nullptr;
  if (PQconninfoOption* opts = PQconninfoParse(conninfo.c_str(), &parseError)) {
    for (PQconninfoOption* o = opts; o->keyword; ++o)
      if (std::strcmp(o->keyword, "sslmode") == 0 && o->val && *o->val) namesSslMode = true;
    PQconninfoFree(opts);
  } else {
    if (parseError) PQfreemem(parseError);  // may quote the string, which may carry a password
    throw DbError(12154, "could not resolve the connect identifier: the server connection setting is malformed");
  }
  std::string sslmode = namesSslMode ? std::string() : sys::DeploymentSetting("sslmode");
  if (!namesSslMode && sslmode.empty()) sslmode = "prefer";

  std::vector<const char*> keys{"dbname", "application_name"};
  std::vector<const char*> values{conninfo.c_str(), "talvo"};
  const std::string lowerUser = Lower(user);
  if (!user.empty()) {
    keys.push_back("user");
    values.push_back(lowerUser.c_str());
  }
  if (!password.empty()) {
    keys.push_back("password");
    values.push_back(password.c_str());
  }
  if (!sslmode.empty()) {
    keys.push_back("sslmode");
    values.push_back(sslmode.c_str());
  }
  keys.push_back(nullptr);
  values.push_back(nullptr);
  PGconn* raw = PQconnectdbParams(keys.data(), values.data(), 1);
  std::unique_ptr<PgConnection> c(new PgConnection(raw));
  if (!raw) throw DbError(4030, "out of process memory");
  c->conninfo_ = conninfo;
  if (PQstatus(raw) != CONNECTION_OK) {
    std::string msg = PQerrorMessage(raw);
    while (!msg.empty() && std::isspace(static_cast<unsigned char>(msg.back()))) msg.pop_back();
    if (!password.empty())
      for (size_t p; (p = msg.find(password)) != std::string::npos;) msg.replace(p, password.size(), "****");
    // An unknown login is told like a wrong password: the answer never says which names exist.
    if (msg.find("authentication failed") != std::string::npos || msg.find("no password supplied") != std::string::npos ||
        (msg.find("role \"") != std::string::npos && msg.find("does not exist") != std::string::npos))
      throw DbError(ora::LogonDenied, "invalid username/password; logon denied");
    if (msg.find("database \"") != std::string::npos && msg.find("does not exist") != std::string::npos)
      throw DbError(12514, "TNS:listener does not currently know of service requested (" + msg + ")");
    throw DbError(12541, "TNS:no listener (" + msg + ")");
  }
  // The server's notices (a schema that already exists ...) are not the user's business.
  PQsetNoticeProcessor(raw, [](void*, const char*) {}, nullptr);
  // One round trip for the session's settings and the database's login prefix.
  // JIT compiling is off: the lists' statements carry hundreds of expressions,
  // and compiling them took longer than running them (11 s of a 100 000-title
  // list), while the screens' other statements are too short to gain from it.
  {
    const std::string setup = std::string("SET search_path = ") + kPgSearchPath +
                              "; SET DateStyle = 'ISO, DMY'; SET jit = off; " + kPreparaFunction +
                              "; SELECT current_setting('talvo.login_prefix', true), "
                              "current_setting('talvo.login_attributes', true)";
    PGresult* r = PQexec(raw, setup.c_str());
    if (PQresultStatus(r) != PGRES_TUPLES_OK) c->RaiseServerError(r);
    if (PQntuples(r) == 1 && !PQgetisnull(r, 0, 0)) c->loginPrefix_ = Lower(PQgetvalue(r, 0, 0));
    if (PQntuples(r) == 1 && !PQgetisnull(r, 0, 1)) {
      // Role attributes only, by name: the setting never carries other SQL into CREATE ROLE.
      std::istringstream words(Upper(PQgetvalue(r, 0, 1)));
      for (std::string w; words >> w;)
        if (w == "SUPERUSER" || w == "CREATEROLE" || w == "CREATEDB" || w == "INHERIT") c->loginAttributes_ += " " + w;
    }
    PQclear(r);
  }
  // SYSDATE is the desk's clock, as on the embedded back-end, wherever the server stands: the
  // session takes the desk's zone (by name; a name the server does not know, by its offset now).
  {
    const std::string zona = DeskTimeZone();
    PGresult* r = zona.empty() ? nullptr : PQexec(raw, ("SET TimeZone = '" + zona + "'").c_str());
    const bool posta = r && PQresultStatus(r) == PGRES_COMMAND_OK;
    if (r) PQclear(r);
    if (!posta) {
      const std::time_t agora = std::time(nullptr);
      std::tm local{};
      localtime_r(&agora, &local);
      const long minutos = local.tm_gmtoff / 60;
      char offset[32];
      std::snprintf(offset, sizeof offset, "%c%02ld:%02ld", minutos < 0 ? '-' : '+', std::labs(minutos) / 60,
                    std::labs(minutos) % 60);
      PQclear(PQexec(raw, (std::string("SET TIME ZONE INTERVAL '") + offset + "' HOUR TO MINUTE").c_str()));
    }
  }
  std::string login = Lower(PQuser(raw));
  if (!c->loginPrefix_.empty() && login.rfind(c->loginPrefix_, 0) == 0) login.erase(0, c->loginPrefix_.size());
  c->user_ = Upper(login);
  c->SetLockTimeout(DefaultLockTimeoutMs());
  c->guardedQueryTimeoutMs_ = DefaultGuardedQueryTimeoutMs();
  c->SyncNls();
  c->CreateSessionTemporaryTables();
  return c;
}

// Statements whose meaning is the session's, not the server's: transaction
// control sent as SQL, table locks outside a transaction, blocks, global
// temporary tables.
bool PgConnection::ExecuteSpecial(std::string_view sql) {
  // The plain statements are none of the forms below: spared the tokenizing.
  static const std::unordered_set<std::string> kSpecial = {"BEGIN",    "COMMIT", "CREATE",   "DECLARE",
                                                           "DROP",     "LOCK",   "RELEASE",  "ROLLBACK",
                                                           "SAVEPOINT", "SET"};
  if (const std::string lead = FirstSqlWord(sql); !lead.empty() && !kSpecial.count(lead)) return false;
  const auto toks = TokenizeSql(sql);
  std::vector<const SqlToken*> w;
  for (const auto& t : toks)
    if (t.kind != TokenKind::Space && t.kind != TokenKind::Comment && !IsSym(t, ";")) w.push_back(&t);
  auto word = [&](size_t i) { return i < w.size() && w[i]->kind == TokenKind::Word ? w[i]->upper : std::string(); };
  const std::string first = word(0);
  if (first.empty()) return false;
  auto traced = [&] {
    if (Trace && internal_ == 0) Trace(sql);
    return true;
  };
  const bool alone = w.size() == 1 || (w.size() == 2 && word(1) == "WORK");
  if ((first == "COMMIT" || first == "ROLLBACK") && alone) {
    // Sent as SQL it ends the work so far; the caller's transaction goes on (it ends with Commit or Rollback).
    if (!inTransaction_) return traced();
    if (implicitTransaction_) {
      first == "COMMIT" ? Commit() : Rollback();
      return traced();
    }
    Exec(first);
    Exec("BEGIN");
    return traced();
  }
  if (first == "SAVEPOINT" && w.size() == 2 && w[1]->kind == TokenKind::Word) {
    // Never a transaction the session does not know of: it joins the open one or starts one.
    if (!inTransaction_) {
      StartTransaction();
      implicitTransaction_ = true;
      implicitSavepoint_ = w[1]->upper;
    }
    Exec("SAVEPOINT " + w[1]->upper);
    return traced();
  }
  if ((first == "ROLLBACK" && word(1) == "TO") || first == "RELEASE") {
    const size_t at = first == "RELEASE" ? 1 : 2;
    const size_t nameAt = word(at) == "SAVEPOINT" ? at + 1 : at;
    if (nameAt + 1 != w.size() || w[nameAt]->kind != TokenKind::Word)
      throw DbError(ora::GenericSql, "invalid " + first + " statement");
    const std::string name = w[nameAt]->upper;
    if (!inTransaction_) throw DbError(1086, "savepoint '" + name + "' never established in this session or is invalid");
    // A statement's own savepoint around it, so that a name never established fails alone
    // (on success the operation takes that newer savepoint with it), sent with
    // it in one round trip: a failure of the operation leaves that savepoint standing.
    try {
      Exec("SAVEPOINT talvo_statement; " + std::string(first == "RELEASE" ? "RELEASE SAVEPOINT " : "ROLLBACK TO SAVEPOINT ") +
           name);
    } catch (const DbError&) {
      UndoStatement(true, false);
      throw DbError(1086, "savepoint '" + name + "' never established in this session or is invalid");
    }
    // Releasing the savepoint that opened the transaction ends it, as on the embedded back-end.
    if (first == "RELEASE" && implicitTransaction_ && name == implicitSavepoint_) Commit();
    return traced();
  }
  if (first == "LOCK" && word(1) == "TABLE" && !inTransaction_) {
    // Outside a transaction a lock lasts no longer than its statement: taken and let go,
    // it tells at once (NOWAIT) or after the wait whether another session holds it.
    traced();
    const PgRewrite rw = RewriteForPostgres(sql, &tempTables_);
    Exec("BEGIN");
    try {
      if (rw.lockWaitSeconds > 0) Exec("SET LOCAL lock_timeout = " + std::to_string(rw.lockWaitSeconds * 1000));
      Exec(rw.sql);
    } catch (...) {
      if (PQstatus(conn_) == CONNECTION_OK) PQclear(Run("ROLLBACK"));
      throw;
    }
    Exec("COMMIT");
    return true;
  }
  if (first == "SET" && word(1) == "ROLE") {
    // SET ROLE r [IDENTIFIED BY p]: the password is the program login's, checked by logging in
    // with it; never sent as SQL, where the server log could keep it, nor traced.
    const bool withPassword = w.size() == 6 && word(3) == "IDENTIFIED" && word(4) == "BY";
    if ((w.size() != 3 && !withPassword) || word(2).empty()) throw DbError(ora::GenericSql, "invalid SET ROLE statement");
    if (Trace && internal_ == 0) Trace("SET ROLE " + word(2) + (withPassword ? " IDENTIFIED BY ****" : ""));
    std::string pw = withPassword ? w[5]->text : std::string();
    if (withPassword && w[5]->kind == TokenKind::QuotedIdent) pw = pw.substr(1, pw.size() - 2);
    SetRole(word(2), pw);
    return true;
  }
  if (first == "CREATE" && (word(1) == "TRIGGER" || (word(1) == "OR" && word(2) == "REPLACE" && word(3) == "TRIGGER"))) {
    traced();
    CreateRowTrigger(sql);
    return true;
  }
  if (first == "DROP" && word(1) == "TRIGGER") {
    traced();
    DropRowTrigger(w.size() == 5 && IsSym(*w[3], ".") ? word(2) : std::string(), w.size() == 5 ? word(4) : word(2),
                   w.size() == 3 || (w.size() == 5 && IsSym(*w[3], ".")));
    return true;
  }
  if (first == "BEGIN" || first == "DECLARE")
    // The registered routines run on the embedded back-end's session; never a half-run block here.
    throw DbError(ora::RoutineNotFound, "PLS-00103: anonymous blocks do not run on the server database in this version");
  return CreateTemporaryTable(sql);
}

void PgConnection::CreateSessionTemporaryTables() {
  if (QueryValue("SELECT CAST(to_regclass('talvo_sys.temp_tables') AS text)").IsNull()) return;  // no TALVO database
  auto st = Prepare("SELECT NAME, DDL FROM talvo_sys.temp_tables");
  std::vector<std::pair<std::string, std::string>> tables;
  while (st.Step()) tables.emplace_back(st.Column(0).AsString(), st.Column(1).AsString());
  // The session's own copies belong to its login; the application role it switches to uses them too
  // (no other session ever sees them). One round trip for all.
  std::string script;
  for (const auto& [name, ddl] : tables) {
    script += ddl + "; GRANT ALL ON " + PgTemporaryTable(name) + " TO PUBLIC; ";
    tempTables_.insert(name);
  }
  if (!script.empty()) Exec(script);
  rewrites_.clear();
}

bool PgConnection::CreateTemporaryTable(std::string_view sql) {
  const auto toks = TokenizeSql(sql);
  std::vector<const SqlToken*> w;
  for (const auto& t : toks)
    if (t.kind != TokenKind::Space && t.kind != TokenKind::Comment) w.push_back(&t);
  auto word = [&](size_t i) { return i < w.size() && w[i]->kind == TokenKind::Word ? w[i]->upper : std::string(); };
  if (word(0) != "CREATE" || word(1) != "GLOBAL" || word(2) != "TEMPORARY" || word(3) != "TABLE") return false;
  if (word(4).empty() || word(6).empty() || !IsSym(*w[5], "."))
    throw DbError(ora::GenericSql, "a global temporary table is named with its schema");
  const std::string name = word(4) + "." + word(6);
  // The columns and what follows them, as written.
  std::string body;
  bool started = false;
  for (const auto& t : toks) {
    if (&t == w[6]) {
      started = true;
      continue;
    }
    if (started) body += t.text;
  }
  while (!body.empty() && (std::isspace(static_cast<unsigned char>(body.back())) || body.back() == ';')) body.pop_back();
  bool onCommit = false;
  for (size_t i = 7; i + 1 < w.size(); ++i) onCommit = onCommit || (word(i) == "ON" && word(i + 1) == "COMMIT");
  // Oracle's default keeps rows to the end of the transaction, the server's to the end of the session.
  if (!onCommit) body += " ON COMMIT DELETE ROWS";
  std::unordered_set<std::string> self{name};
  std::string ddl = RewriteForPostgres("CREATE TEMPORARY TABLE " + name + body, &self).sql;
  ddl.insert(std::strlen("CREATE TEMPORARY TABLE "), "IF NOT EXISTS ");
  if (Trace && internal_ == 0) Trace(sql);
  // All or nothing, and inside a transaction a failure undoes only this statement.
  const bool scoped = inTransaction_;
  Exec(scoped ? "SAVEPOINT talvo_statement" : "BEGIN");
  try {
    Exec("INSERT INTO talvo_sys.temp_tables (name, ddl) VALUES (" + Literal(name) + ", " + Literal(ddl) +
         ") ON CONFLICT (name) DO UPDATE SET ddl = EXCLUDED.ddl");
    Exec(ddl);
    Exec("GRANT ALL ON " + PgTemporaryTable(name) + " TO PUBLIC");
  } catch (...) {
    if (PQstatus(conn_) == CONNECTION_OK) {
      if (scoped) UndoStatement(true, false);
      else PQclear(Run("ROLLBACK"));
    }
    throw;
  }
  Exec(scoped ? "RELEASE SAVEPOINT talvo_statement" : "COMMIT");
  tempTables_.insert(name);
  rewrites_.clear();
  return true;
}

// A row trigger becomes a PL/pgSQL trigger function running its statements,
// rewritten as every other statement is, and the trigger that calls it; both
// or neither. OR REPLACE replaces both in the same step.
// Its statements keep :NEW and :OLD as parameters (generic plans): a plan made
// for the row's values would convert them while planning — TO_NUMBER of a text,
// a value too wide for the column set — also in a statement whose condition
// rules the row out, where Oracle evaluates nothing.
void PgConnection::CreateRowTrigger(std::string_view sql) {
  const RowTrigger t = ParseRowTrigger(sql);
  const std::string table = t.tableSchema.empty() ? t.table : t.tableSchema + "." + t.table;
  const std::string schema = t.schema.empty() ? t.tableSchema : t.schema;
  const std::string function = (schema.empty() ? "" : schema + ".") + "TRG_" + t.name;
  std::string body;
  for (const RowTrigger::Step& step : t.body) {
    if (step.errorCode) {
      body += "  RAISE EXCEPTION USING MESSAGE = " +
              Literal("ORA-" + std::to_string(step.errorCode) + ": " + step.errorText) + ";\n";
      continue;
    }
    const PgRewrite rw = RewriteForPostgres(step.sql, &tempTables_);
    if (!rw.params.empty()) throw DbError(ora::GenericSql, "a trigger's statement takes no bind variables");
    if (rw.sql.find("$talvo_trigger$") != std::string::npos)
      throw DbError(ora::GenericSql, "a trigger's statement may not hold the text $talvo_trigger$");
    body += "  " + rw.sql + ";\n";
  }
  const std::string result = t.timing == "AFTER" ? "NULL" : t.event == "DELETE" ? "OLD" : "NEW";
  std::string trigger = "CREATE TRIGGER " + t.name + " " + t.timing + " " + t.event;
  if (!t.ofColumns.empty()) {
    trigger += " OF ";
    for (size_t k = 0; k < t.ofColumns.size(); ++k) trigger += (k ? ", " : "") + t.ofColumns[k];
  }
  trigger += " ON " + table + " FOR EACH ROW EXECUTE FUNCTION " + function + "()";
  const bool scoped = inTransaction_;
  Exec(scoped ? "SAVEPOINT talvo_statement" : "BEGIN");
  try {
    Exec(std::string(t.orReplace ? "CREATE OR REPLACE" : "CREATE") + " FUNCTION " + function +
         "() RETURNS trigger LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan"
         " AS $talvo_trigger$\nBEGIN\n" + body + "  RETURN " + result +
         ";\nEND\n$talvo_trigger$");
    if (t.orReplace) Exec("DROP TRIGGER IF EXISTS " + t.name + " ON " + table);
    Exec(trigger);
  } catch (...) {
    if (PQstatus(conn_) == CONNECTION_OK) {
      if (scoped) UndoStatement(true, false);
      else PQclear(Run("ROLLBACK"));
    }
    throw;
  }
  Exec(scoped ? "RELEASE SAVEPOINT talvo_statement" : "COMMIT");
}

// DROP TRIGGER [schema.]name: the server names a trigger per table, Oracle per
// schema; the trigger is the one whose function CreateRowTrigger made in that schema.
void PgConnection::DropRowTrigger(const std::string& schema, const std::string& name, bool wellFormed) {
  if (!wellFormed || name.empty()) throw DbError(ora::GenericSql, "invalid DROP TRIGGER statement");
  std::string find =
      "SELECT pg_catalog.quote_ident(n.nspname) || '.' || pg_catalog.quote_ident(c.relname), "
      "       pg_catalog.quote_ident(fn.nspname) || '.' || pg_catalog.quote_ident(p.proname) "
      "  FROM pg_catalog.pg_trigger t JOIN pg_catalog.pg_class c ON c.oid OPERATOR(pg_catalog.=) t.tgrelid "
      "  JOIN pg_catalog.pg_namespace n ON n.oid OPERATOR(pg_catalog.=) c.relnamespace "
      "  JOIN pg_catalog.pg_proc p ON p.oid OPERATOR(pg_catalog.=) t.tgfoid "
      "  JOIN pg_catalog.pg_namespace fn ON fn.oid OPERATOR(pg_catalog.=) p.pronamespace "
      " WHERE NOT t.tgisinternal AND t.tgname OPERATOR(pg_catalog.=) " + Literal(Lower(name)) +
      "   AND p.proname OPERATOR(pg_catalog.=) " + Literal(Lower("TRG_" + name));
  if (!schema.empty()) find += " AND fn.nspname OPERATOR(pg_catalog.=) " + Literal(Lower(schema));
  PGresult* r = Run(find.c_str());
  if (PQresultStatus(r) != PGRES_TUPLES_OK) RaiseServerError(r);
  if (PQntuples(r) == 0) {
    PQclear(r);
    throw DbError(4080, "trigger '" + (schema.empty() ? name : schema + "." + name) + "' does not exist");
  }
  const std::string table = PQgetvalue(r, 0, 0), function = PQgetvalue(r, 0, 1);
  PQclear(r);
  // Both or neither, and inside a transaction a failure undoes only this statement.
  const bool scoped = inTransaction_;
  Exec(scoped ? "SAVEPOINT talvo_statement" : "BEGIN");
  try {
    Exec("DROP TRIGGER " + Lower(name) + " ON " + table);
    Exec("DROP FUNCTION " + function + "()");
  } catch (...) {
    if (PQstatus(conn_) == CONNECTION_OK) {
      if (scoped) UndoStatement(true, false);
      else PQclear(Run("ROLLBACK"));
    }
    throw;
  }
  Exec(scoped ? "RELEASE SAVEPOINT talvo_statement" : "COMMIT");
}

std::string PgConnection::Literal(const std::string& text) {
  char* q = PQescapeLiteral(conn_, text.c_str(), text.size());
  if (!q) throw DbError(4030, "out of process memory");
  std::string out = q;
  PQfreemem(q);
  return out;
}

std::string PgConnection::DatabaseName() const {
  const char* d = PQdb(conn_);
  return d ? d : "";
}

std::string PgConnection::Host() const {
  const char* h = PQhost(conn_);
  if (!h || !*h || *h == '/') return "localhost";  // a socket folder is no host name
  return h;
}

int PgConnection::BackendPid() const { return PQbackendPID(conn_); }

// ---------------------------------------------------------------------------
// Errors

void PgConnection::RaiseServerError(pg_result* r) {
  ResultGuard guard{r};
  if (PQstatus(conn_) != CONNECTION_OK) {
    // The server ended the session (killed, restarted): its transaction is gone.
    inTransaction_ = false;
    implicitTransaction_ = false;
    throw DbError(3113, "end-of-file on communication channel");
  }
  const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
  const std::string sqlstate = state ? state : "";
  const char* primary = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  const std::string msg = primary ? primary : PQerrorMessage(conn_);
  auto field = [&](int code) {
    const char* f = r ? PQresultErrorField(r, code) : nullptr;
    return f ? Upper(f) : std::string();
  };
  const std::string schema = field(PG_DIAG_SCHEMA_NAME), table = field(PG_DIAG_TABLE_NAME),
                    column = field(PG_DIAG_COLUMN_NAME), constraint = field(PG_DIAG_CONSTRAINT_NAME);
  // PL/pgSQL and the compatibility functions raise Oracle's codes as "ORA-nnnnn: text".
  if (msg.rfind("ORA-", 0) == 0) {
    const int code = std::atoi(msg.c_str() + 4);
    const size_t colon = msg.find(": ");
    if (code > 0) throw DbError(code, colon == std::string::npos ? msg : msg.substr(colon + 2));
  }
  if (sqlstate == "23505") throw DbError(ora::UniqueConstraint, "unique constraint (" + schema + "." + constraint + ") violated");
  if (sqlstate == "23503") {
    if (msg.rfind("update or delete", 0) == 0)
      throw DbError(ora::ChildRecordFound, "integrity constraint (" + schema + "." + constraint + ") violated - child record found");
    throw DbError(ora::ParentKeyNotFound, "integrity constraint (" + schema + "." + constraint + ") violated - parent key not found");
  }
  if (sqlstate == "23502")
    throw DbError(ora::CannotInsertNull, "cannot insert NULL into (\"" + schema + "\".\"" + table + "\".\"" + column + "\")");
  if (sqlstate == "23514") throw DbError(2290, "check constraint (" + schema + "." + constraint + ") violated");
  if (sqlstate == "22001") throw DbError(ora::ValueTooLarge, "value too large for column (" + msg + ")");
  if (sqlstate == "22003") throw DbError(ora::PrecisionTooLarge, "value larger than specified precision allowed for this column");
  if (sqlstate == "22012") throw DbError(ora::DivisorIsZero, "divisor is equal to zero");
  if (sqlstate == "22P02") throw DbError(ora::InvalidNumber, "invalid number (" + msg + ")");
  if (sqlstate == "22008") throw DbError(1843, "not a valid month (" + msg + ")");
  if (sqlstate == "22007") throw DbError(ora::NotADate, "a non-numeric character was found where a numeric was expected (" + msg + ")");
  if (sqlstate == "55P03") throw DbError(ora::ResourceBusy, "resource busy and acquire with NOWAIT specified or timeout expired");
  if (sqlstate == "40P01") throw DbError(60, "deadlock detected while waiting for resource");
  if (sqlstate == "40001") throw DbError(8177, "can't serialize access for this transaction");
  if (sqlstate == "57014") throw DbError(1013, "user requested cancel of current operation");
  if (sqlstate == "42501") throw DbError(ora::InsufficientPrivileges, "insufficient privileges (" + msg + ")");
  if (sqlstate == "42P01" || sqlstate == "3F000") {
    if (msg.find("sequence") != std::string::npos) throw DbError(ora::SequenceNotFound, "sequence does not exist (" + msg + ")");
    throw DbError(ora::TableNotFound, "table or view does not exist (" + msg + ")");
  }
  if (sqlstate == "42703" && msg.rfind("column ", 0) == 0 && msg.find(" does not exist") != std::string::npos) {
    // Said as on the embedded back-end: the name as the statement wrote it, upper case.
    std::string name = msg.substr(7, msg.find(" does not exist") - 7);
    name.erase(std::remove(name.begin(), name.end(), '"'), name.end());
    throw DbError(ora::InvalidIdentifier, "invalid identifier (no such column: " + Upper(name) + ")");
  }
  if (sqlstate == "42703" || sqlstate == "42883") throw DbError(ora::InvalidIdentifier, "invalid identifier (" + msg + ")");
  if (sqlstate == "55000" && msg.find("currval") != std::string::npos)
    throw DbError(ora::SequenceCurrval, "sequence CURRVAL is not yet defined in this session");
  if (sqlstate == "42710" && msg.rfind("role ", 0) == 0)
    throw DbError(1920, "user name conflicts with another user or role name (" + msg + ")");
  if (sqlstate == "53100") throw DbError(1653, "unable to extend table: " + msg);
  throw DbError(ora::GenericSql, msg);
}

// ---------------------------------------------------------------------------
// Running

pg_result* PgConnection::Run(const char* sql) {
  SendOwed();
  ++roundTrips_;
  return PQexec(conn_, sql);
}

void PgConnection::OweSavepoint(const std::string& name) { owed_.push_back("SAVEPOINT " + name); }

// A release goes behind a guard savepoint of its own: should its savepoint be gone already (an
// outer one rolled back to), the guard undoes the refusal and the release is moot.
void PgConnection::OweRelease(const std::string& name) {
  if (ForgetOwedSavepoint(name)) return;  // taken and let go with nothing between: neither is sent
  owed_.push_back("SAVEPOINT talvo_owed");
  owed_.push_back("RELEASE SAVEPOINT " + name);  // on success it takes the guard with it
}

bool PgConnection::ForgetOwedSavepoint(const std::string& name) {
  if (owed_.empty() || owed_.back() != "SAVEPOINT " + name) return false;
  owed_.pop_back();
  return true;
}

void PgConnection::SendOwed() {
  if (owed_.empty()) return;
  if (!PQenterPipelineMode(conn_)) RaiseServerError(nullptr);
  PGresult* none[3] = {nullptr, nullptr, nullptr};
  SendOwedInPipeline(nullptr, 0, nullptr, nullptr, nullptr, none);
}

// In pipeline mode: the owed statements, then (when name is given) the statement between its
// own savepoint and release, one sync, one round trip. A refused owed release is moot (its
// savepoint went with an outer one): its guard undoes the refusal and the rest is sent again.
// The statement's savepoint, its own and its release's results go to tail; any other refusal
// is raised.
void PgConnection::SendOwedInPipeline(const char* name, size_t n, const char* const* values, const int* lengths,
                                      const int* formats, pg_result* (&tail)[3]) {
  auto lost = [this] {
    if (PQpipelineStatus(conn_) != PQ_PIPELINE_OFF) PQexitPipelineMode(conn_);
    RaiseServerError(nullptr);
  };
  const std::vector<std::string> owed = std::move(owed_);
  owed_.clear();
  bool sent = true;
  for (const std::string& o : owed)
    sent = sent && PQsendQueryParams(conn_, o.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
  if (name)
    sent = sent && PQsendQueryParams(conn_, "SAVEPOINT talvo_statement", 0, nullptr, nullptr, nullptr, nullptr, 0) &&
           PQsendQueryPrepared(conn_, name, static_cast<int>(n), values, lengths, formats, 0) &&
           PQsendQueryParams(conn_, "RELEASE SAVEPOINT talvo_statement", 0, nullptr, nullptr, nullptr, nullptr, 0);
  sent = sent && PQpipelineSync(conn_);
  ++roundTrips_;  // all go in one
  // One result per query (each followed by a null), then the sync.
  const size_t count = owed.size() + (name ? 3 : 0);
  std::vector<PGresult*> results(count, nullptr);
  bool synced = false;
  if (sent) {
    size_t q = 0;
    for (; q < count; ++q) {
      results[q] = PQgetResult(conn_);
      if (!results[q]) break;
      while (PGresult* extra = PQgetResult(conn_)) PQclear(extra);
    }
    if (q == count)
      if (PGresult* sync = PQgetResult(conn_)) {
        synced = PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
        PQclear(sync);
      }
  }
  if (!synced) {
    for (PGresult* r : results) PQclear(r);
    lost();
  }
  PQexitPipelineMode(conn_);
  size_t refused = owed.size();
  for (size_t q = 0; q < owed.size() && refused == owed.size(); ++q)
    if (PQresultStatus(results[q]) != PGRES_COMMAND_OK) refused = q;
  if (refused == owed.size()) {
    for (size_t q = 0; q < owed.size(); ++q) PQclear(results[q]);
    for (size_t q = 0; name && q < 3; ++q) tail[q] = results[owed.size() + q];
    return;
  }
  PGresult* failure = results[refused];
  for (size_t q = 0; q < count; ++q)
    if (q != refused) PQclear(results[q]);
  if (owed[refused].rfind("RELEASE SAVEPOINT ", 0) != 0) RaiseServerError(failure);
  PQclear(failure);
  PGresult* undo = PQexec(conn_, "ROLLBACK TO SAVEPOINT talvo_owed; RELEASE SAVEPOINT talvo_owed");
  ++roundTrips_;
  const bool undone = PQresultStatus(undo) == PGRES_COMMAND_OK;
  PQclear(undo);
  if (!undone) RaiseServerError(nullptr);
  owed_.assign(owed.begin() + static_cast<std::ptrdiff_t>(refused) + 1, owed.end());
  if (!owed_.empty() || name) {
    if (!PQenterPipelineMode(conn_)) lost();
    SendOwedInPipeline(name, n, values, lengths, formats, tail);
  }
}

pg_result* PgConnection::RunParams(const char* sql, int n, const unsigned* types, const char* const* values,
                                   const int* lengths, const int* formats, int resultFormat) {
  SendOwed();
  ++roundTrips_;
  return PQexecParams(conn_, sql, n, reinterpret_cast<const Oid*>(types), values, lengths, formats, resultFormat);
}

pg_result* PgConnection::RunPrepared(const char* name, int n, const char* const* values, const int* lengths,
                                     const int* formats, int resultFormat) {
  SendOwed();
  ++roundTrips_;
  return PQexecPrepared(conn_, name, n, values, lengths, formats, resultFormat);
}

pg_result* PgConnection::RunPrepare(const char* name, const char* sql, int n, const unsigned* types) {
  SendOwed();
  ++roundTrips_;
  return PQprepare(conn_, name, sql, n, reinterpret_cast<const Oid*>(types));
}

pg_result* PgConnection::RunDescribe(const char* name) {
  SendOwed();
  ++roundTrips_;
  return PQdescribePrepared(conn_, name);
}

void PgConnection::Exec(const std::string& sql) {
  PGresult* r = Run(sql.c_str());
  const ExecStatusType s = PQresultStatus(r);
  if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) RaiseServerError(r);
  PQclear(r);
}

void PgConnection::SyncNls() {
  if (nls_.dateFormat == sentDateFormat_) return;
  // orafce's TO_CHAR(date) and TO_DATE(text) read it; the format is ours, never a user's text.
  char* lit = PQescapeLiteral(conn_, nls_.dateFormat.c_str(), nls_.dateFormat.size());
  std::string sql = std::string("SET orafce.nls_date_format = ") + (lit ? lit : "''");
  if (lit) PQfreemem(lit);
  Exec(sql);
  sentDateFormat_ = nls_.dateFormat;
}

std::string PgConnection::PreparedKey(const std::string& sql, const std::vector<unsigned>& types) {
  std::string key = sql;
  key += '\x01';
  for (unsigned t : types) key += std::to_string(t) + ",";
  return key;
}

pg_result* PgConnection::RunScoped(const std::string& name, size_t n, const char* const* values, const int* lengths,
                                   const int* formats) {
  auto lost = [this] {
    if (PQpipelineStatus(conn_) != PQ_PIPELINE_OFF) PQexitPipelineMode(conn_);
    RaiseServerError(nullptr);
  };
  if (!PQenterPipelineMode(conn_)) lost();
  // The savepoints owed by statement scopes go first, in the same round trip.
  PGresult* results[3] = {nullptr, nullptr, nullptr};
  SendOwedInPipeline(name.c_str(), n, values, lengths, formats, results);
  PGresult* statement = results[1];
  const bool ok = results[0] && PQresultStatus(results[0]) == PGRES_COMMAND_OK && statement &&
                  (PQresultStatus(statement) == PGRES_COMMAND_OK || PQresultStatus(statement) == PGRES_TUPLES_OK) &&
                  results[2] && PQresultStatus(results[2]) == PGRES_COMMAND_OK;
  const bool savepointTaken = results[0] && PQresultStatus(results[0]) == PGRES_COMMAND_OK;
  PQclear(results[0]);
  PQclear(results[2]);
  if (ok) return statement;
  // Back to before the statement, then its error (the savepoint's own, should that have failed).
  PGresult* failed = statement && PQresultStatus(statement) == PGRES_FATAL_ERROR ? statement : nullptr;
  if (!failed) PQclear(statement);
  if (savepointTaken) UndoStatement(true, false);
  RaiseServerError(failed);
}

std::string PgConnection::PreparesQuietly(const std::string& name, const std::string& sql, const unsigned* types,
                                          size_t n) {
  std::string tipos = "{";
  for (size_t i = 0; i < n; ++i) tipos += (i ? "," : "") + std::to_string(types[i]);
  tipos += "}";
  const char* values[3] = {name.c_str(), sql.c_str(), tipos.c_str()};
  PGresult* q = RunParams("SELECT pg_temp.talvo_prepara($1, $2, $3::oid[])", 3, nullptr, values, nullptr, nullptr, 0);
  if (PQresultStatus(q) != PGRES_TUPLES_OK) RaiseServerError(q);
  const std::string state = PQgetisnull(q, 0, 0) ? std::string() : PQgetvalue(q, 0, 0);
  PQclear(q);
  return state;
}

std::string PgConnection::PreparedName(const std::string& sql, const std::vector<unsigned>& types,
                                       bool (*tolerated)(const pg_result*)) {
  std::string key = PreparedKey(sql, types);
  auto it = prepared_.find(key);
  if (it != prepared_.end()) return it->second;
  if (prepared_.size() >= kPreparedCacheSize) {
    Exec("DEALLOCATE ALL");
    prepared_.clear();
    descriptions_.clear();  // a statement still open keeps the one it took
  }
  const std::string name = "talvo_" + std::to_string(++preparedCounter_);
  if (tolerated) {
    // Tried quietly first: a refusal for the values' types is the caller's to handle.
    const std::string state = PreparesQuietly(name, sql, types.data(), types.size());
    if (state.empty()) {
      prepared_.emplace(std::move(key), name);
      return name;
    }
    if (ParameterTypeState(state)) return {};
    // Any other refusal is raised with its own text by the prepare below.
  }
  PGresult* r = RunPrepare(name.c_str(), sql.c_str(), static_cast<int>(types.size()),
                          reinterpret_cast<const Oid*>(types.data()));
  if (PQresultStatus(r) != PGRES_COMMAND_OK) {
    if (tolerated && tolerated(r)) {
      PQclear(r);
      return {};
    }
    RaiseServerError(r);
  }
  PQclear(r);
  prepared_.emplace(std::move(key), name);
  return name;
}

std::shared_ptr<const pg_result> PgConnection::Described(const std::string& name) {
  auto known = descriptions_.find(name);
  if (known != descriptions_.end()) return known->second;
  PGresult* d = RunDescribe(name.c_str());
  if (PQresultStatus(d) != PGRES_COMMAND_OK) RaiseServerError(d);
  std::shared_ptr<const pg_result> out(d, [](const pg_result* r) { PQclear(const_cast<pg_result*>(r)); });
  descriptions_.emplace(name, out);
  return out;
}

namespace {
// A whole number goes as text the server types by where it stands: where that is a date, the
// number is a day number (Oracle writes the date it means), so the text sent is that date.
void DayNumbersAsDates(const std::vector<Value>& values, const std::vector<unsigned>& types, const pg_result* described,
                       std::vector<std::string>& text, std::vector<const char*>& ptrs, std::vector<int>& lengths) {
  for (size_t i = 0; i < values.size(); ++i) {
    if (types[i] != 0 || !values[i].IsInteger() || static_cast<int>(i) >= PQnparams(described)) continue;
    const Oid server = PQparamtype(described, static_cast<int>(i));
    if (server != kTimestamp && server != kDate && server != kTimestampTz) continue;
    const DateParts d = DecodeDateTime(static_cast<double>(values[i].AsInteger()));
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d 00:00:00", d.year, d.month, d.day);
    text[i] = buf;
    ptrs[i] = text[i].c_str();
    lengths[i] = static_cast<int>(text[i].size());
  }
}
}  // namespace

pg_result* PgConnection::Run(const std::string& sql, const std::vector<Value>& values, int lockWait,
                             const std::vector<std::string>* readableSchemas, const std::vector<bool>* dates) {
  SyncNls();
  // Parameters go as text; a float goes as NUMERIC (a day number becomes a date
  // where a date is wanted), anything else as "unknown", typed by where it stands.
  std::vector<std::string> text(values.size());
  std::vector<const char*> ptrs(values.size(), nullptr);
  std::vector<int> lengths(values.size(), 0), formats(values.size(), 0);
  std::vector<unsigned> types(values.size(), 0);
  const bool typed = typedIntegers_.count(sql) > 0;
  for (size_t i = 0; i < values.size(); ++i) {
    const Value& v = values[i];
    if (v.IsNull()) continue;
    if (v.IsInteger() && !(dates && i < dates->size() && (*dates)[i])) {
      text[i] = std::to_string(v.AsInteger());
      if (typed) types[i] = kNumeric;
    } else if (v.IsText() && typed && !std::get<std::string>(v.raw()).empty()) {
      text[i] = std::get<std::string>(v.raw());
      types[i] = kText;
    } else if (v.IsNumber() && dates && i < dates->size() && (*dates)[i]) {
      const DateParts d = DecodeDateTime(v.AsFloat());
      char buf[40];
      std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
      text[i] = buf;
      types[i] = kTimestamp;
    } else if (v.IsFloat()) {
      char buf[64];
      auto res = std::to_chars(buf, buf + sizeof buf, v.AsFloat());
      text[i].assign(buf, res.ptr);
      types[i] = kNumeric;
    } else if (v.IsText()) {
      text[i] = std::get<std::string>(v.raw());
      if (text[i].empty()) continue;  // "" is NULL, as in Oracle
    } else {
      const Blob& b = v.AsBlob();
      text[i].assign(reinterpret_cast<const char*>(b.data()), b.size());
      formats[i] = 1;
      lengths[i] = static_cast<int>(b.size());
      types[i] = kBytea;
    }
    ptrs[i] = text[i].c_str();
    if (!formats[i]) lengths[i] = static_cast<int>(text[i].size());
  }

  bool wholeNumbers = false;  // sent as text, typed by the server
  for (size_t i = 0; i < values.size(); ++i) wholeNumbers = wholeNumbers || (types[i] == 0 && values[i].IsInteger());

  if (readableSchemas)
    return RunReadOnly(sql, values.size(), types.data(), ptrs.data(), lengths.data(), formats.data(),
                       *readableSchemas);
  // Inside a transaction a failed statement undoes only itself, as in Oracle.
  const bool scoped = inTransaction_;
  // WAIT n: the lock timeout of this statement only.
  const bool ownWait = lockWait > 0;
  if (scoped && !ownWait && StartsPrepared(sql)) {
    // Savepoint, statement and release in one round trip once the statement is prepared.
    const std::string key = PreparedKey(sql, types);
    auto known = prepared_.find(key);
    if (known != prepared_.end()) {
      if (wholeNumbers) DayNumbersAsDates(values, types, Described(known->second).get(), text, ptrs, lengths);
      return RunScoped(known->second, values.size(), ptrs.data(), lengths.data(), formats.data());
    }
  }
  if (scoped) Exec("SAVEPOINT talvo_statement");
  PGresult* r = nullptr;
  try {
    if (ownWait) Exec("SET lock_timeout = " + std::to_string(lockWait * 1000));
    if (StartsPrepared(sql)) {
      std::string name = PreparedName(sql, types, typedIntegers_.count(sql) ? nullptr : ParameterTypeError);
      if (name.empty()) {
        // The server could not tell which of a function's forms an untyped whole number
        // means (TO_CHAR(:n)): whole numbers go as numbers to this statement from now on.
        if (scoped) PQclear(Run("ROLLBACK TO SAVEPOINT talvo_statement"));
        typedIntegers_.insert(sql);
        for (size_t i = 0; i < values.size(); ++i) {
          if (values[i].IsInteger()) types[i] = kNumeric;
          else if (values[i].IsText() && types[i] == 0 && ptrs[i]) types[i] = kText;
        }
        name = PreparedName(sql, types);
      }
      if (wholeNumbers) DayNumbersAsDates(values, types, Described(name).get(), text, ptrs, lengths);
      r = RunPrepared(name.c_str(), static_cast<int>(values.size()), ptrs.data(), lengths.data(),
                         formats.data(), 0);
    } else {
      r = RunParams(sql.c_str(), static_cast<int>(values.size()), reinterpret_cast<const Oid*>(types.data()),
                       ptrs.data(), lengths.data(), formats.data(), 0);
    }
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      PGresult* failed = r;
      r = nullptr;
      RaiseServerError(failed);
    }
    if (ownWait) Exec("SET lock_timeout = " + std::to_string(std::max(1, lockTimeoutMs_)));
    if (scoped) Exec("RELEASE SAVEPOINT talvo_statement");
  } catch (const DbError& e) {
    if (r) PQclear(r);
    UndoStatement(scoped, ownWait);
    // The server says "relation does not exist" of a sequence as of a table.
    if (e.Code() == ora::TableNotFound && (sql.find("nextval('") != std::string::npos || sql.find("currval('") != std::string::npos))
      throw DbError(ora::SequenceNotFound, "sequence does not exist (" + e.Text() + ")");
    throw;
  } catch (...) {
    if (r) PQclear(r);
    UndoStatement(scoped, ownWait);
    throw;
  }
  return r;
}


namespace {
const char* const kRefused = "insufficient privileges: ";
}  // namespace

std::vector<std::string> PgConnection::SchemasBehindViews(const std::vector<std::string>& relations) {
  // One round trip for them all: the names joined by commas (unquoted names hold none).
  std::string nomes;
  for (const std::string& relation : relations)
    if (relation.find('.') != std::string::npos) nomes += (nomes.empty() ? "" : ",") + Lower(relation);
  if (nomes.empty()) return {};
  const char* values[1] = {nomes.c_str()};
  PGresult* r = RunParams(
      "WITH RECURSIVE lidas(oid) AS ("
      " SELECT c.oid FROM pg_catalog.unnest(pg_catalog.string_to_array($1, ',')) AS a(nome)"
      "   JOIN pg_catalog.pg_namespace n ON n.nspname OPERATOR(pg_catalog.=) pg_catalog.split_part(a.nome, '.', 1)"
      "   JOIN pg_catalog.pg_class c ON c.relnamespace OPERATOR(pg_catalog.=) n.oid"
      "    AND c.relname OPERATOR(pg_catalog.=) pg_catalog.split_part(a.nome, '.', 2) AND c.relkind IN ('v', 'm')"
      " UNION"
      " SELECT d.refobjid FROM lidas JOIN pg_catalog.pg_rewrite w ON w.ev_class OPERATOR(pg_catalog.=) lidas.oid"
      "   JOIN pg_catalog.pg_depend d ON d.objid OPERATOR(pg_catalog.=) w.oid"
      "    AND d.classid OPERATOR(pg_catalog.=) 'pg_catalog.pg_rewrite'::pg_catalog.regclass"
      "    AND d.refclassid OPERATOR(pg_catalog.=) 'pg_catalog.pg_class'::pg_catalog.regclass)"
      " SELECT DISTINCT n.nspname FROM lidas JOIN pg_catalog.pg_class c ON c.oid OPERATOR(pg_catalog.=) lidas.oid"
      "  JOIN pg_catalog.pg_namespace n ON n.oid OPERATOR(pg_catalog.=) c.relnamespace",
      1, nullptr, values, nullptr, nullptr, 0);
  if (PQresultStatus(r) != PGRES_TUPLES_OK) RaiseServerError(r);
  std::vector<std::string> out;
  for (int row = 0; row < PQntuples(r); ++row) out.push_back(Upper(PQgetvalue(r, row, 0)));
  PQclear(r);
  return out;
}

pg_result* PgConnection::RunReadOnly(const std::string& sql, size_t n, const unsigned* types,
                                     const char* const* values, const int* lengths, const int* formats,
                                     const std::vector<std::string>& readableSchemas, bool checkOnly) {
  // Queries and DML only: transaction control, DDL and session commands have no read-only form.
  if (!StartsPrepared(sql)) throw DbError(ora::InsufficientPrivileges, std::string(kRefused) + "comando não permitido em uma consulta");
  // The dialect writes Oracle's sequence calls as these.
  for (const char* pseudo : {"NEXTVAL", "CURRVAL"})
    if (sql.find(Lower(pseudo) + "('") != std::string::npos)
      throw DbError(ora::InsufficientPrivileges, std::string(kRefused) + "uso de sequência (" + pseudo + ") não permitido");
  if (checkOnly && n > 0) {
    // Tried quietly first: a statement whose values' types are not clear from it is checked again
    // with its values, and the server's log keeps no error for the untyped try.
    const std::string state = PreparesQuietly("talvo_verifica", sql, types, n);
    if (state.empty()) Exec("DEALLOCATE talvo_verifica");
    else if (ParameterTypeState(state)) return nullptr;
    // Any other refusal is raised below, as the plan meets it.
  }
  // A read-only part of the open transaction (a savepoint with the setting, which
  // goes with it), or a read-only transaction of its own; undone either way, since
  // it changed nothing.
  const bool scoped = inTransaction_;
  // Bounded in time too; the setting ends with the savepoint or the transaction.
  Exec(std::string(scoped ? "SAVEPOINT talvo_read_only; SET LOCAL transaction_read_only = on" : "BEGIN READ ONLY") +
       "; SET LOCAL statement_timeout = " + std::to_string(guardedQueryTimeoutMs_));
  auto undo = [&] {
    if (PQstatus(conn_) == CONNECTION_OK)
      PQclear(Run(scoped ? "ROLLBACK TO SAVEPOINT talvo_read_only; RELEASE SAVEPOINT talvo_read_only"
                                   : "ROLLBACK"));
  };
  auto params = [&](const std::string& text) {
    return RunParams(text.c_str(), static_cast<int>(n), reinterpret_cast<const Oid*>(types), values,
                        lengths, formats, 0);
  };
  // The tables the server's plan reads, each of a schema the statement may read.
  PGresult* plan = params("EXPLAIN (VERBOSE, FORMAT JSON) " + sql);
  if (PQresultStatus(plan) != PGRES_TUPLES_OK) {
    undo();
    const char* state = PQresultErrorField(plan, PG_DIAG_SQLSTATE);
    const std::string sqlstate = state ? state : "";
    const char* primary = PQresultErrorField(plan, PG_DIAG_MESSAGE_PRIMARY);
    const std::string msg = primary ? primary : "";
    if (sqlstate == "42P01" && msg.find('"') != std::string::npos) {
      // A table it may not read, whether or not it exists.
      const size_t q = msg.find('"');
      const std::string name = msg.substr(q + 1, msg.find('"', q + 1) - q - 1);
      PQclear(plan);
      throw DbError(ora::InsufficientPrivileges, std::string(kRefused) + "leitura da tabela \"" + Upper(name) + "\" não permitida");
    }
    if (checkOnly && ParameterTypeError(plan)) {
      PQclear(plan);
      return nullptr;  // checked again with the values
    }
    RaiseServerError(plan);  // not even planned: a syntax error, an unknown name ...
  }
  std::string text;
  for (int row = 0; row < PQntuples(plan); ++row) text += PQgetvalue(plan, row, 0);
  PQclear(plan);
  static const std::string kRelation = "\"Relation Name\": \"", kSchema = "\"Schema\": \"";
  for (size_t at = text.find(kRelation); at != std::string::npos; at = text.find(kRelation, at + 1)) {
    const size_t nameStart = at + kRelation.size();
    const std::string table = text.substr(nameStart, text.find('"', nameStart) - nameStart);
    const size_t found = text.find(kSchema, nameStart);
    if (found == std::string::npos) continue;
    const size_t schemaStart = found + kSchema.size();
    const std::string schema = text.substr(schemaStart, text.find('"', schemaStart) - schemaStart);
    if (schema == "talvo_ora" || schema.rfind("pg_temp", 0) == 0) continue;  // DUAL, the session's scratch tables
    if (std::find(readableSchemas.begin(), readableSchemas.end(), schema) == readableSchemas.end()) {
      undo();
      throw DbError(ora::InsufficientPrivileges,
                    std::string(kRefused) + "leitura da tabela \"" + Upper(schema + "." + table) + "\" não permitida");
    }
  }
  if (checkOnly) {
    undo();
    return nullptr;
  }
  PGresult* r = params(sql);
  const ExecStatusType status = PQresultStatus(r);
  const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
  undo();
  if (ok) return r;
  const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
  if (state && std::strcmp(state, "25006") == 0) {
    PQclear(r);
    throw DbError(ora::InsufficientPrivileges, std::string(kRefused) + "gravação não permitida em uma consulta");
  }
  if (state && std::strcmp(state, "57014") == 0) {
    PQclear(r);
    RaiseGuardedQueryTimedOut(guardedQueryTimeoutMs_);
  }
  RaiseServerError(r);
}

void PgStatement::DescribeEarly() {
  // A statement only its values' types make clear is described when they are bound, each time.
  if (result_ || described_ || conn_->typedLater_.count(sql_)) return;
  described_ = conn_->Describe(sql_, values_, dates_, true);
  if (!described_) conn_->typedLater_.insert(sql_);
}


std::shared_ptr<const pg_result> PgConnection::Describe(const std::string& sql, const std::vector<Value>& values,
                                                        const std::vector<bool>& dates, bool typesUnknown) {
  if (!StartsPrepared(sql)) return nullptr;  // described once it runs
  // The parameter types Run gives the same values: the statement prepared here is the one it runs.
  std::vector<unsigned> types(values.size(), 0);
  const bool typed = typedIntegers_.count(sql) > 0;
  for (size_t i = 0; i < values.size(); ++i) {
    if (values[i].IsNumber() && i < dates.size() && dates[i]) types[i] = kTimestamp;
    else if (typed && values[i].IsText() && !std::get<std::string>(values[i].raw()).empty()) types[i] = kText;
    else if (values[i].IsFloat() || (typed && values[i].IsInteger())) types[i] = kNumeric;
    else if (values[i].IsBlob()) types[i] = kBytea;
  }
  std::string name;
  const bool scoped = inTransaction_ && prepared_.find(PreparedKey(sql, types)) == prepared_.end();
  // A statement the server refuses (an unknown table ...) fails alone, as in Oracle.
  if (scoped) Exec("SAVEPOINT talvo_statement");
  try {
    name = PreparedName(sql, types, typesUnknown || !typed ? ParameterTypeError : nullptr);
    if (name.empty() && !typesUnknown) {
      // The values are bound: typed as Run sends them once the server cannot tell (TO_CHAR(:n), :a + :b).
      if (scoped) Exec("ROLLBACK TO SAVEPOINT talvo_statement");
      typedIntegers_.insert(sql);
      for (size_t i = 0; i < values.size(); ++i) {
        if (values[i].IsInteger()) types[i] = kNumeric;
        else if (values[i].IsText() && types[i] == 0 && !std::get<std::string>(values[i].raw()).empty()) types[i] = kText;
      }
      name = PreparedName(sql, types);
    }
  } catch (...) {
    if (scoped) UndoStatement(true, false);
    throw;
  }
  if (scoped) Exec(name.empty() ? "ROLLBACK TO SAVEPOINT talvo_statement; RELEASE SAVEPOINT talvo_statement"
                                : "RELEASE SAVEPOINT talvo_statement");
  if (name.empty()) return nullptr;  // the bound values' types will decide
  return Described(name);
}

// The names of a result's columns are asked for all its columns at once: a
// list of 130 columns opened on a fresh session took 130 round trips.
PgStatement::Origin PgConnection::ColumnOrigin(const pg_result* meta, int i) {
  const auto key = std::make_pair(static_cast<unsigned>(PQftable(meta, i)), PQftablecol(meta, i));
  if (auto known = origins_.find(key); known != origins_.end()) return known->second;
  std::string relations = "{", numbers = "{";
  std::set<std::pair<unsigned, int>> wanted;
  for (int j = 0; j < PQnfields(meta); ++j) {
    const auto k = std::make_pair(static_cast<unsigned>(PQftable(meta, j)), PQftablecol(meta, j));
    if (k.first == InvalidOid || k.second <= 0 || origins_.count(k) || !wanted.insert(k).second) continue;
    if (wanted.size() > 1) {
      relations += ',';
      numbers += ',';
    }
    relations += std::to_string(k.first);
    numbers += std::to_string(k.second);
  }
  relations += '}';
  numbers += '}';
  const char* values[] = {relations.c_str(), numbers.c_str()};
  PGresult* r = RunParams(
      "SELECT a.attrelid, a.attnum, pg_catalog.upper(pg_catalog.concat(n.nspname, '.', c.relname)),"
      "       pg_catalog.upper(a.attname), a.attnotnull"
      "  FROM ROWS FROM (pg_catalog.unnest($1::pg_catalog.oid[]), pg_catalog.unnest($2::pg_catalog.int2[])) w(rel, num)"
      "  JOIN pg_catalog.pg_attribute a ON a.attrelid OPERATOR(pg_catalog.=) w.rel AND a.attnum OPERATOR(pg_catalog.=) w.num"
      "  JOIN pg_catalog.pg_class c ON c.oid OPERATOR(pg_catalog.=) a.attrelid "
      "  JOIN pg_catalog.pg_namespace n ON n.oid OPERATOR(pg_catalog.=) c.relnamespace",
      2, nullptr, values, nullptr, nullptr, 0);
  if (PQresultStatus(r) != PGRES_TUPLES_OK) RaiseServerError(r);
  // A column the catalog no longer has stays without a name, as before.
  for (const auto& k : wanted) origins_.emplace(k, PgStatement::Origin{});
  for (int row = 0; row < PQntuples(r); ++row) {
    unsigned rel = 0;
    int num = 0;
    std::from_chars(PQgetvalue(r, row, 0), PQgetvalue(r, row, 0) + PQgetlength(r, row, 0), rel);
    std::from_chars(PQgetvalue(r, row, 1), PQgetvalue(r, row, 1) + PQgetlength(r, row, 1), num);
    PgStatement::Origin& o = origins_[{rel, num}];
    o.table = PQgetvalue(r, row, 2);
    o.column = PQgetvalue(r, row, 3);
    o.notNull = PQgetvalue(r, row, 4)[0] == 't';
    // A session's own copy of a global temporary table is named as the system names that table.
    if (o.table.rfind("PG_TEMP", 0) == 0) o.table = o.table.substr(o.table.find('.') + 1);
  }
  PQclear(r);
  return origins_[key];
}

void PgConnection::UndoStatement(bool scoped, bool ownWait) {
  if (PQstatus(conn_) != CONNECTION_OK) return;
  if (scoped) {
    PQclear(Run("ROLLBACK TO SAVEPOINT talvo_statement"));
    PQclear(Run("RELEASE SAVEPOINT talvo_statement"));
  }
  if (ownWait) PQclear(Run(("SET lock_timeout = " + std::to_string(std::max(1, lockTimeoutMs_))).c_str()));
}

PgStatement PgConnection::Prepare(std::string_view oracleSql) {
  if (Trace && internal_ == 0) Trace(oracleSql);
  // Screens run the same texts over and over: the rewrite is kept per text.
  auto it = rewrites_.find(oracleSql);
  if (it == rewrites_.end()) {
    if (rewrites_.size() >= kRewriteCacheSize) rewrites_.clear();
    it = rewrites_.emplace(std::string(oracleSql), RewriteForPostgres(oracleSql, &tempTables_)).first;
  }
  const PgRewrite& rw = it->second;
  if (rw.sql.empty()) throw DbError(ora::GenericSql, "empty statement");
  return PgStatement(this, rw.sql, rw.params, rw.lockWaitSeconds);
}

PgStatement PgConnection::PrepareReadOnly(std::string_view oracleSql, const std::vector<std::string>& readableSchemas) {
  PgStatement st = Prepare(oracleSql);
  st.readOnly_ = true;
  for (const std::string& schema : readableSchemas) st.readableSchemas_.push_back(Lower(schema));
  // A table of another of the system's schemas, named in the text (the plan may leave out
  // what a false condition never reads).
  {
    const auto toks = TokenizeSql(oracleSql);
    std::vector<const SqlToken*> w;
    for (const auto& t : toks)
      if (t.kind != TokenKind::Space && t.kind != TokenKind::Comment) w.push_back(&t);
    for (size_t i = 0; i + 2 < w.size(); ++i) {
      if (w[i]->kind != TokenKind::Word || !IsSym(*w[i + 1], ".") || w[i + 2]->kind != TokenKind::Word) continue;
      if ((i > 0 && IsSym(*w[i - 1], ".")) || !IsKnownSchema(w[i]->upper)) continue;
      const SqlToken* after = i + 3 < w.size() ? w[i + 3] : nullptr;
      if (after && (IsSym(*after, "(") || IsSym(*after, "."))) continue;  // a routine, a sequence, a column
      if (std::find(st.readableSchemas_.begin(), st.readableSchemas_.end(), Lower(w[i]->upper)) ==
          st.readableSchemas_.end())
        throw DbError(ora::InsufficientPrivileges, std::string(kRefused) + "leitura da tabela \"" + w[i]->upper + "." +
                                                       w[i + 2]->upper + "\" não permitida");
    }
  }
  // Checked now, as the embedded back-end checks while it prepares (null values); again when it runs.
  const std::vector<const char*> none(st.params_.size(), nullptr);
  const std::vector<unsigned> unknown(st.params_.size(), 0);
  RunReadOnly(st.sql_, none.size(), unknown.data(), none.data(), nullptr, nullptr, st.readableSchemas_, true);
  return st;
}

int PgConnection::Execute(std::string_view oracleSql) {
  Params none;
  return Execute(oracleSql, none);
}

int PgConnection::ExecuteWith(std::string_view oracleSql, Params params) { return Execute(oracleSql, params); }

int PgConnection::Execute(std::string_view oracleSql, Params& params) {
  if (ExecuteSpecial(oracleSql)) {
    lastChanges_ = 0;
    return 0;
  }
  auto st = Prepare(oracleSql);
  st.BindAll(params);
  st.Run();
  if (st.IsSelect()) lastChanges_ = 0;
  return static_cast<int>(lastChanges_);
}

Value PgConnection::QueryValue(std::string_view oracleSql, const Params& params) {
  auto st = Prepare(oracleSql);
  st.BindAll(params);
  if (!st.Step()) return Value();
  return st.Column(0);
}

void PgConnection::ExecuteScript(std::string_view ddl) {
  auto toks = TokenizeSql(ddl);
  std::string stmt;
  auto run = [&]() {
    std::string s = stmt;
    stmt.clear();
    if (s.find_first_not_of(" \t\r\n") == std::string::npos) return;
    try {
      Execute(s);
    } catch (const DbError& e) {
      const size_t b = s.find_first_not_of(" \t\r\n");
      throw DbError(e.Code(), e.Text() + " in: " + s.substr(b, 200));
    }
  };
  for (const auto& t : toks) {
    if (t.kind == TokenKind::Symbol && t.text == ";") {
      run();
      continue;
    }
    if (t.kind == TokenKind::Comment) continue;
    stmt += t.text;
  }
  run();
}

// ---------------------------------------------------------------------------
// Transactions

void PgConnection::StartTransaction() {
  if (inTransaction_ && implicitTransaction_) {
    implicitTransaction_ = false;  // the caller takes over the transaction a SAVEPOINT opened
    return;
  }
  if (inTransaction_) throw std::logic_error("A user transaction is already in progress.");
  Exec("BEGIN");
  inTransaction_ = true;
}

void PgConnection::Commit() {
  owed_.clear();  // the end of the transaction takes every savepoint with it
  if (!inTransaction_) return;
  inTransaction_ = false;
  implicitTransaction_ = false;
  PGresult* r = Run("COMMIT");
  if (PQresultStatus(r) != PGRES_COMMAND_OK) RaiseServerError(r);
  // The server answers a COMMIT of a transaction an error has ended with ROLLBACK: never a silent loss.
  const bool rolledBack = std::strcmp(PQcmdStatus(r), "ROLLBACK") == 0;
  PQclear(r);
  if (rolledBack)
    throw DbError(ora::TransactionRolledBack, "transaction rolled back: the database ended it after an error");
}

void PgConnection::Rollback() {
  owed_.clear();
  if (!inTransaction_) return;
  // Whatever happens, the session leaves the transaction.
  inTransaction_ = false;
  implicitTransaction_ = false;
  if (PQstatus(conn_) == CONNECTION_OK) PQclear(Run("ROLLBACK"));
}

void PgConnection::SetLockTimeout(int ms) {
  lockTimeoutMs_ = std::max(0, ms);
  // 0 would mean "wait for ever" to the server; the layer's 0 means "do not wait".
  Exec("SET lock_timeout = " + std::to_string(std::max(1, lockTimeoutMs_)));
}

// ---------------------------------------------------------------------------
// Sequences

int64_t PgConnection::NextVal(const std::string& sequence) {
  ++internal_;
  struct Done { int& n; ~Done() { --n; } } done{internal_};
  return QueryValue("SELECT " + Upper(sequence) + ".NEXTVAL FROM DUAL").AsInteger();
}

void PgConnection::RaiseSequence(const std::string& sequence, int64_t atLeast) {
  ++internal_;
  struct Done { int& n; ~Done() { --n; } } done{internal_};
  // The next number, taken (a number skipped is never a number twice), then the sequence set
  // to the larger of it and atLeast: the following one is above both.
  QueryValue("SELECT " + Upper(sequence) + ".NEXTVAL FROM DUAL");
  Exec("SELECT pg_catalog.setval(" + Literal(Upper(sequence)) + ", GREATEST(pg_catalog.currval(" +
       Literal(Upper(sequence)) + "), " + std::to_string(atLeast) + "))");
}

int64_t PgConnection::CurrVal(const std::string& sequence) {
  ++internal_;
  struct Done { int& n; ~Done() { --n; } } done{internal_};
  return QueryValue("SELECT " + Upper(sequence) + ".CURRVAL FROM DUAL").AsInteger();
}

// ---------------------------------------------------------------------------
// Set-up, users and roles

namespace {
std::string Identifier(PGconn* c, const std::string& name) {
  const std::string lower = Lower(name);
  char* q = PQescapeIdentifier(c, lower.c_str(), lower.size());
  if (!q) throw DbError(ora::InvalidIdentifier, "invalid identifier");
  std::string out = q;
  PQfreemem(q);
  return out;
}
}  // namespace

void PgConnection::InstallServerSupport() {
  // One installer at a time: sessions of a test run may start together.
  Exec("SELECT pg_advisory_lock(20266)");
  try {
    for (const std::string& schema : KnownSchemas()) Exec("CREATE SCHEMA IF NOT EXISTS " + Lower(schema));
    PGresult* r = Run(PgCompatSql());
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) RaiseServerError(r);
    PQclear(r);
  } catch (...) {
    PQclear(Run("SELECT pg_advisory_unlock(20266)"));
    throw;
  }
  Exec("SELECT pg_advisory_unlock(20266)");
}

std::string PgConnection::ServerName(const std::string& userOrRole) const { return loginPrefix_ + Lower(userOrRole); }

void PgConnection::CreateUser(const std::string& user, const std::string& password) {
  const std::string lower = ServerName(user);
  char* verifier = PQencryptPasswordConn(conn_, password.c_str(), lower.c_str(), "scram-sha-256");
  if (!verifier) throw DbError(ora::GenericSql, "could not compute the password verifier");
  char* lit = PQescapeLiteral(conn_, verifier, std::strlen(verifier));
  PQfreemem(verifier);
  std::string sql = "CREATE ROLE " + Identifier(conn_, lower) + " LOGIN" +
                    (loginAttributes_.find("INHERIT") == std::string::npos ? " NOINHERIT" : "") + loginAttributes_ +
                    " PASSWORD " + (lit ? lit : "NULL");
  if (lit) PQfreemem(lit);
  Exec(sql);
}

void PgConnection::CreateRole(const std::string& role, const std::string& password) {
  if (password.empty()) throw DbError(1979, "missing or invalid password for role '" + Upper(role) + "'");
  Exec("CREATE ROLE " + Identifier(conn_, ServerName(role)) + " NOLOGIN");
  const std::string program = ProgramLogin(role);
  char* verifier = PQencryptPasswordConn(conn_, password.c_str(), program.c_str(), "scram-sha-256");
  if (!verifier) throw DbError(ora::GenericSql, "could not compute the password verifier");
  char* lit = PQescapeLiteral(conn_, verifier, std::strlen(verifier));
  PQfreemem(verifier);
  // What CreateUser gives a login here (a test database's SUPERUSER) the program has too.
  std::string attributes = loginAttributes_;
  if (const size_t at = attributes.find(" INHERIT"); at != std::string::npos) attributes.erase(at, 8);
  const std::string sql = "CREATE ROLE " + Identifier(conn_, program) + " LOGIN NOINHERIT" + attributes + " PASSWORD " +
                          (lit ? lit : "NULL");
  if (lit) PQfreemem(lit);
  Exec(sql);
}

// ALTER ROLE login PASSWORD verifier, the verifier computed here; ORA-`missing` when no such login.
void PgConnection::AlterPassword(const std::string& login, const std::string& password, int missing,
                                 const std::string& name) {
  PGconn* conn = conn_;
  if (QueryValue("SELECT COUNT(*) FROM pg_roles WHERE rolname = :r", {{"r", login}}).AsInteger() == 0)
    throw DbError(missing, (missing == 1918 ? "user '" : "role '") + Upper(name) + "' does not exist");
  char* verifier = PQencryptPasswordConn(conn, password.c_str(), login.c_str(), "scram-sha-256");
  if (!verifier) throw DbError(ora::GenericSql, "could not compute the password verifier");
  char* lit = PQescapeLiteral(conn, verifier, std::strlen(verifier));
  PQfreemem(verifier);
  const std::string sql = "ALTER ROLE " + Identifier(conn, login) + " PASSWORD " + (lit ? lit : "NULL");
  if (lit) PQfreemem(lit);
  Exec(sql);
}

void PgConnection::SetPassword(const std::string& user, const std::string& password) {
  AlterPassword(ServerName(user), password, 1918, user);
}

void PgConnection::SetRolePassword(const std::string& role, const std::string& password) {
  if (password.empty()) throw DbError(1979, "missing or invalid password for role '" + Upper(role) + "'");
  AlterPassword(ProgramLogin(role), password, 1919, role);
}

std::string PgConnection::ProgramLogin(const std::string& role) const { return ServerName(role) + "_app"; }

void PgConnection::GrantRole(const std::string& role, const std::string& user) {
  Exec("GRANT " + Identifier(conn_, ServerName(role)) + " TO " + Identifier(conn_, ServerName(user)));
}

void PgConnection::GrantSchemas(const std::string& role) {
  const std::string r = Identifier(conn_, ProgramLogin(role));
  for (const std::string& schema : KnownSchemas()) {
    const std::string s = Lower(schema);
    Exec("GRANT USAGE ON SCHEMA " + s + " TO " + r);
    Exec("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA " + s + " TO " + r);
    Exec("GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA " + s + " TO " + r);
    Exec("ALTER DEFAULT PRIVILEGES IN SCHEMA " + s + " GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO " + r);
    Exec("ALTER DEFAULT PRIVILEGES IN SCHEMA " + s + " GRANT USAGE, SELECT ON SEQUENCES TO " + r);
  }
}

void PgConnection::SetRole(const std::string& role, const std::string& password) {
  const std::string upper = Upper(role);
  if (inTransaction_) throw DbError(ora::GenericSql, "SET ROLE is not allowed inside a transaction");
  // The clerk (not the program's login a session that took a role already runs as) must be granted it.
  const std::string clerk = ServerName(user_);
  bool granted = false;
  {
    const std::string marker = ServerName(role);
    const char* values[2] = {clerk.c_str(), marker.c_str()};
    PGresult* r = RunParams(
        "SELECT pg_catalog.pg_has_role(u.oid, g.oid, 'MEMBER') FROM pg_catalog.pg_roles u, pg_catalog.pg_roles g "
        "WHERE u.rolname OPERATOR(pg_catalog.=) $1 AND g.rolname OPERATOR(pg_catalog.=) $2",
        2, nullptr, values, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) RaiseServerError(r);
    granted = PQntuples(r) == 1 && std::strcmp(PQgetvalue(r, 0, 0), "t") == 0;
    PQclear(r);
  }
  if (!granted) throw DbError(ora::RoleNotGranted, "role '" + upper + "' not granted or does not exist");
  std::unique_ptr<PgConnection> next;
  try {
    if (password.empty()) throw DbError(ora::LogonDenied, "no password");
    next = Open(conninfo_, ProgramLogin(role), password);
  } catch (const DbError& e) {
    if (e.Code() == ora::LogonDenied) throw DbError(1979, "missing or invalid password for role '" + upper + "'");
    throw;
  }
  // The new server session takes this one's place; what the statements kept of the old one goes.
  std::swap(conn_, next->conn_);
  std::swap(tempTables_, next->tempTables_);
  sentDateFormat_ = next->sentDateFormat_;
  roundTrips_ += next->roundTrips_;
  prepared_.clear();
  descriptions_.clear();
  origins_.clear();
  rewrites_.clear();
  next.reset();
  SetLockTimeout(lockTimeoutMs_);
  SyncNls();
  // USER and UID name the clerk, not the program's login.
  char* lit = PQescapeLiteral(conn_, clerk.c_str(), clerk.size());
  const std::string set = std::string("SELECT pg_catalog.set_config('talvo.clerk', ") + (lit ? lit : "''") + ", false)";
  if (lit) PQfreemem(lit);
  PQclear(Run(set.c_str()));
}

}  // namespace db
