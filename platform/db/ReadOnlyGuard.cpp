#include "platform/db/ReadOnlyGuard.h"

#include <sqlite3.h>

#include "platform/db/DbError.h"
#include "platform/sys/Settings.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <iterator>
#include <map>
#include <mutex>
#include <unordered_map>

namespace db {

namespace {

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

bool Contains(const std::vector<std::string>& list, const std::string& upper) {
  return std::find(list.begin(), list.end(), upper) != list.end();
}

// SQLite keeps one authorizer per connection and has no call that reads it,
// so the guards remember what they installed, to put back what was there.
std::mutex hooksMutex;
std::unordered_map<sqlite3*, ReadOnlyGuard::Hook> hooks;

ReadOnlyGuard::Hook Install(sqlite3* db, ReadOnlyGuard::Hook hook) {
  std::lock_guard<std::mutex> lock(hooksMutex);
  ReadOnlyGuard::Hook previous;
  if (auto it = hooks.find(db); it != hooks.end()) previous = it->second;
  if (hook.fn) hooks[db] = hook;
  else hooks.erase(db);
  sqlite3_set_authorizer(db, hook.fn, hook.arg);
  return previous;
}

// The schema of a table identifier "SCHEMA.TABLE" (upper case), "" for a name
// without one (DUAL, SQLite's own tables, table-valued functions).
std::string SchemaOf(const std::string& table) {
  const size_t dot = table.find('.');
  return dot == std::string::npos ? std::string() : Upper(table.substr(0, dot));
}

// The sequence functions the rewrite calls for seq.NEXTVAL and seq.CURRVAL,
// by the pseudo-column the user wrote.
const char* SequencePseudoColumn(const std::string& upperFunction) {
  if (upperFunction == "TALVO_NEXTVAL" || upperFunction == "TALVO_SEQ_SAME") return "NEXTVAL";
  if (upperFunction == "TALVO_CURRVAL") return "CURRVAL";
  return nullptr;
}

// Package routines are SQL functions named after their qualified name with
// "__" for each '.'; they may do anything a package does.
bool IsRoutine(const std::string& upperFunction) { return upperFunction.find("__") != std::string::npos; }

std::string RoutineName(std::string upperFunction) {
  for (size_t p; (p = upperFunction.find("__")) != std::string::npos;) upperFunction.replace(p, 2, ".");
  return upperFunction;
}

// Functions that stay refused whatever the screen's statement did.
bool NeverAllowed(const std::string& upperFunction) {
  return upperFunction == "LOAD_EXTENSION" || upperFunction == "FTS3_TOKENIZER";
}

// Functions that change nothing although SQLite does not list them so: the
// layer's that read the clock, the session user or its date format, and LIKE,
// which PRAGMA case_sensitive_like registers again without flags.
bool KnownReader(const std::string& upperFunction) {
  static const char* const names[] = {"TALVO_SYSDATE", "TALVO_USER", "TALVO_UID", "TO_DATE", "TALVO_AS_DATE", "LIKE"};
  return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return upperFunction == n; });
}

// The functions registered on db that SQLite knows to be free of side effects:
// deterministic or innocuous, and not limited to direct use. A name counts
// only when every registration under it qualifies (the layer registers its own
// versions of some of SQLite's functions).
std::unordered_set<std::string> SideEffectFreeFunctions(sqlite3* db) {
  std::map<std::string, bool> byName;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name, flags FROM pragma_function_list", -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      const int flags = sqlite3_column_int(st, 1);
      const bool pure = (flags & (SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS)) != 0 && (flags & SQLITE_DIRECTONLY) == 0;
      auto [it, added] = byName.emplace(Upper(name ? name : ""), pure);
      if (!added) it->second = it->second && pure;
    }
  }
  sqlite3_finalize(st);
  std::unordered_set<std::string> out;
  for (const auto& [name, pure] : byName)
    if (pure) out.insert(name);
  return out;
}

struct Recorder {
  std::vector<std::string> schemas, functions;
  static int Record(void* self, int action, const char* a1, const char* a2, const char*, const char*) {
    auto* r = static_cast<Recorder*>(self);
    if (action == SQLITE_READ && a1) {
      const std::string schema = SchemaOf(a1);
      if (!schema.empty() && !Contains(r->schemas, schema)) r->schemas.push_back(schema);
    } else if (action == SQLITE_FUNCTION && a2) {
      const std::string name = Upper(a2);
      if (!Contains(r->functions, name)) r->functions.push_back(name);
    }
    return SQLITE_OK;
  }
};

}  // namespace

ReadOnlyGuard::ReadOnlyGuard(sqlite3* db, const ReadPolicy& policy) : db_(db), policy_(policy) {
  // Read the function list with no authorizer in place: an outer guard would refuse it.
  previous_ = Install(db_, Hook{});
  sideEffectFree_ = SideEffectFreeFunctions(db_);
  Install(db_, Hook{&ReadOnlyGuard::Authorize, this});
}

ReadOnlyGuard::~ReadOnlyGuard() { Install(db_, previous_); }

int ReadOnlyGuard::Deny(std::string reason) {
  if (refusal_.empty()) refusal_ = std::move(reason);  // the first one is what the user did
  return SQLITE_DENY;
}

bool ReadOnlyGuard::Readable(const std::string& table) const {
  if (Upper(table) == "DUAL") return true;
  const std::string schema = SchemaOf(table);
  // SYS holds the users' password hashes and the catalog: never readable here.
  return !schema.empty() && schema != "SYS" && Contains(policy_.schemas, schema);
}

bool ReadOnlyGuard::Granted(const std::string& upperFunction) const {
  return !NeverAllowed(upperFunction) && Contains(policy_.functions, upperFunction);
}

bool ReadOnlyGuard::Allowed(const std::string& f) const {
  if (Granted(f)) return true;
  if (NeverAllowed(f) || SequencePseudoColumn(f) || IsRoutine(f)) return false;
  return KnownReader(f) || sideEffectFree_.count(f) > 0;
}

int ReadOnlyGuard::Authorize(void* self, int action, const char* a1, const char* a2, const char*, const char*) {
  auto* g = static_cast<ReadOnlyGuard*>(self);
  const std::string first = a1 ? a1 : "";
  switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
      return SQLITE_OK;
    case SQLITE_READ:
      return g->Readable(first) ? SQLITE_OK : g->Deny("leitura da tabela \"" + first + "\" não permitida");
    case SQLITE_FUNCTION: {
      const std::string name = Upper(a2 ? a2 : "");
      if (g->Allowed(name)) return SQLITE_OK;
      if (const char* pseudo = SequencePseudoColumn(name))
        return g->Deny(std::string("uso de sequência (") + pseudo + ") não permitido");
      if (IsRoutine(name)) return g->Deny("rotina " + RoutineName(name) + " não permitida");
      return g->Deny("função " + name + " não permitida");
    }
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
      // CREATE and DROP begin by writing SQLite's own catalog
      if (first.rfind("sqlite_", 0) == 0) return g->Deny("alteração da estrutura do banco não permitida");
      return g->Deny("gravação na tabela \"" + first + "\" não permitida");
    case SQLITE_PRAGMA:
      return g->Deny("comando PRAGMA não permitido");
    case SQLITE_ATTACH:
      return g->Deny("comando ATTACH não permitido");
    case SQLITE_DETACH:
      return g->Deny("comando DETACH não permitido");
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
      return g->Deny("controle de transação não permitido");
    default:  // CREATE, DROP, ALTER, REINDEX, ANALYZE, virtual tables
      return g->Deny("alteração da estrutura do banco não permitida");
  }
}

ReadPolicy PolicyOf(sqlite3* db, const std::string& sqliteSql) {
  Recorder recorder;
  const ReadOnlyGuard::Hook previous = Install(db, ReadOnlyGuard::Hook{&Recorder::Record, &recorder});
  sqlite3_stmt* st = nullptr;
  // A statement that does not compile records what it got to; running it fails anyway.
  sqlite3_prepare_v2(db, sqliteSql.c_str(), static_cast<int>(sqliteSql.size()), &st, nullptr);
  sqlite3_finalize(st);
  Install(db, previous);
  ReadPolicy policy;
  policy.schemas = std::move(recorder.schemas);
  policy.functions = std::move(recorder.functions);
  std::sort(policy.schemas.begin(), policy.schemas.end());
  std::sort(policy.functions.begin(), policy.functions.end());
  policy.restricts = true;
  return policy;
}

int DefaultGuardedQueryTimeoutMs() {
  const std::string v = sys::DeploymentSetting("guardedQueryTimeoutMs");
  if (v.empty()) return 30000;
  int ms = 0;
  const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), ms);
  return error == std::errc() && end == v.data() + v.size() && ms >= 0 ? ms : 30000;
}

void RaiseGuardedQueryTimedOut(int ms) {
  const int s = (ms + 999) / 1000;
  throw DbError(ora::Cancelled, "consulta interrompida: passou do tempo limite de " + std::to_string(s) +
                                    (s == 1 ? " segundo" : " segundos") + "; restrinja o critério");
}

}  // namespace db
