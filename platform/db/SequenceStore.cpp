/*
 * Hands out sequence numbers from a SQLite connection of its own, so a rollback on the caller's
 * connection cannot take a number back. Opening a file store sets up its tables and checks, in one
 * transaction, which database the numbers belong to. After that each operation is a single
 * statement, or two, that commits by itself. SQLite failures become DbError exceptions.
 */
#include "platform/db/SequenceStore.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "platform/db/DbError.h"

namespace db {

namespace {

// The store's statements; failures become Oracle-style errors.
[[noreturn]] void Fail(sqlite3* db, int rc) {
  // The low byte is the primary code: the extended SQLITE_BUSY_SNAPSHOT, 517, gives 5,
  // SQLITE_BUSY.
  const int primary = rc & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
    throw DbError(ora::ResourceBusy, "resource busy and acquire with NOWAIT specified or timeout expired");
  throw DbError(ora::GenericSql, std::string("sequence store: ") + sqlite3_errmsg(db));
}

// Owns one statement for one scope. If preparing fails the constructor throws and the destructor
// does not run, but SQLite has then left st null, so nothing leaks.
struct Stmt {
  sqlite3* db;
  sqlite3_stmt* st = nullptr;
  Stmt(sqlite3* d, const char* sql) : db(d) {
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) Fail(db, rc);
  }
  ~Stmt() { sqlite3_finalize(st); }
  Stmt& Text(int i, const std::string& s) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so s may go away before Step.
    sqlite3_bind_text(st, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Stmt& Int(int i, int64_t v) {
    sqlite3_bind_int64(st, i, v);
    return *this;
  }
  bool Step() {
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(db, rc);
  }
};

}  // namespace

SequenceStore::SequenceStore(sqlite3* db) : db_(db) {}

SequenceStore::~SequenceStore() {
  // Finalized before the close; sqlite3_close_v2 would otherwise keep the connection alive until
  // its last statement is gone.
  sqlite3_finalize(next_);
  sqlite3_close_v2(db_);
}

void SequenceStore::Exec(const char* sql) {
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Fail(db_, rc);
}

std::unique_ptr<SequenceStore> SequenceStore::ForFile(const std::string& databasePath, const std::string& databaseId,
                                                      int lockTimeoutMs) {
  sqlite3* raw = nullptr;
  const std::string path = databasePath + "-seq";
  // For the owner alone, as the database file (SQLite gives its companions the same mode).
  if (std::error_code ec; !std::filesystem::exists(path, ec)) {
    // O_EXCL lets just one of several openers create the file; the others get a negative fd, and
    // the SQLite open below uses the file that exists or reports the failure.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
  }
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  // SQLite can return a handle even when the open fails, so the object takes it before rc is
  // checked and closes it if this throws.
  std::unique_ptr<SequenceStore> s(new SequenceStore(raw));
  if (rc != SQLITE_OK) throw DbError(12154, "could not open the sequence store " + path + ": " + sqlite3_errstr(rc));
  // Set before the first statement, since the switch to WAL and BEGIN IMMEDIATE may have to wait
  // for another session.
  s->SetLockTimeout(lockTimeoutMs);
  s->Exec("PRAGMA journal_mode = WAL");
  s->Exec("PRAGMA synchronous = NORMAL");
  // Takes the write lock at once, so two sessions opening the store cannot both find a foreign id
  // and clear the sequences; the second sees the id the first stored.
  s->Exec("BEGIN IMMEDIATE");
  try {
    s->Exec("CREATE TABLE IF NOT EXISTS CATALOG(KEY TEXT PRIMARY KEY, VALUE TEXT)");
    s->Exec("CREATE TABLE IF NOT EXISTS SEQUENCES(NAME TEXT PRIMARY KEY, LAST_VALUE INTEGER NOT NULL, "
            "INCREMENT_BY INTEGER NOT NULL)");
    Stmt id(raw, "SELECT VALUE FROM CATALOG WHERE KEY = 'DATABASE'");
    const bool known = id.Step();
    const std::string stored = known ? reinterpret_cast<const char*>(sqlite3_column_text(id.st, 0)) : "";
    // A new file has no DATABASE row, so stored is empty and a non-empty databaseId is recorded
    // here too.
    if (stored != databaseId) {
      // Left by a database that was removed and created again: its numbers mean nothing here.
      s->Exec("DELETE FROM SEQUENCES");
      Stmt(raw, "INSERT OR REPLACE INTO CATALOG(KEY, VALUE) VALUES('DATABASE', ?)").Text(1, databaseId).Step();
    }
    s->Exec("COMMIT");
  } catch (...) {
    // Called directly because Exec could throw and replace the error being passed on.
    sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  return s;
}

std::unique_ptr<SequenceStore> SequenceStore::InMemory() {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  std::unique_ptr<SequenceStore> s(new SequenceStore(raw));
  s->Exec("CREATE TABLE SEQUENCES(NAME TEXT PRIMARY KEY, LAST_VALUE INTEGER NOT NULL, INCREMENT_BY INTEGER NOT NULL)");
  return s;
}

void SequenceStore::SetLockTimeout(int ms) { sqlite3_busy_timeout(db_, ms); }

// In the update, LAST_VALUE is the stored number and excluded.LAST_VALUE the offered one. With
// increment 1 and 120 stored, offering 100 keeps 120 and offering 150 stores 150. The new
// increment replaces the old one either way.
void SequenceStore::Define(const SequenceState& s) {
  // A known sequence only moves forward (backward for a descending one).
  Stmt(db_,
       "INSERT INTO SEQUENCES(NAME, LAST_VALUE, INCREMENT_BY) VALUES(?1, ?2, ?3) ON CONFLICT(NAME) DO UPDATE SET "
       "LAST_VALUE = CASE WHEN excluded.INCREMENT_BY >= 0 THEN MAX(LAST_VALUE, excluded.LAST_VALUE) "
       "ELSE MIN(LAST_VALUE, excluded.LAST_VALUE) END, INCREMENT_BY = excluded.INCREMENT_BY")
      .Text(1, s.name)
      .Int(2, s.lastValue)
      .Int(3, s.increment)
      .Step();
}

std::optional<int64_t> SequenceStore::Next(const std::string& upperName) {
  // Prepared once: a routine that copies rows takes a number per row.
  if (!next_) {
    const int rc = sqlite3_prepare_v3(
        db_, "UPDATE SEQUENCES SET LAST_VALUE = LAST_VALUE + INCREMENT_BY WHERE NAME = ? RETURNING LAST_VALUE", -1,
        SQLITE_PREPARE_PERSISTENT, &next_, nullptr);
    if (rc != SQLITE_OK) Fail(db_, rc);
  }
  // Runs on every exit, exceptions included, so the kept statement holds no lock or old name when
  // Next is called again.
  struct Reset {
    sqlite3_stmt* st;
    ~Reset() {
      sqlite3_reset(st);
      sqlite3_clear_bindings(st);
    }
  } reset{next_};
  sqlite3_bind_text(next_, 1, upperName.data(), static_cast<int>(upperName.size()), SQLITE_TRANSIENT);
  auto step = [this] {
    const int rc = sqlite3_step(next_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(db_, rc);
  };
  if (!step()) return std::nullopt;
  const int64_t v = sqlite3_column_int64(next_, 0);
  // The value is read first because a further step invalidates the column. Stepping to the end
  // completes the statement and its commit; if that fails, the number is not returned.
  while (step()) {
  }
  return v;
}

std::vector<std::string> SequenceStore::Qualified(const std::string& upperName) {
  Stmt st(db_, "SELECT NAME FROM SEQUENCES WHERE NAME LIKE ? ESCAPE '\\' ORDER BY NAME");
  std::string pattern = "%.";
  for (char c : upperName) {
    // Escapes LIKE's wildcards: A_B becomes %.A\_B, which does not match X.A1B.
    if (c == '%' || c == '_' || c == '\\') pattern += '\\';
    pattern += c;
  }
  st.Text(1, pattern);
  std::vector<std::string> out;
  while (st.Step()) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st.st, 0)));
  return out;
}

// With increment 1 and 480 stored, atLeast 500 stores 500 and the next number is 501; a stored 510
// stays. A descending sequence is left unchanged but still returns true.
bool SequenceStore::Raise(const std::string& upperName, int64_t atLeast) {
  Stmt(db_, "UPDATE SEQUENCES SET LAST_VALUE = MAX(LAST_VALUE, ?1) WHERE NAME = ?2 AND INCREMENT_BY > 0")
      .Int(1, atLeast)
      .Text(2, upperName)
      .Step();
  // Asked separately because the update changes no row both for an unknown name and for a
  // descending sequence.
  Stmt known(db_, "SELECT 1 FROM SEQUENCES WHERE NAME = ?");
  known.Text(1, upperName);
  return known.Step();
}

std::vector<SequenceState> SequenceStore::All() {
  Stmt st(db_, "SELECT NAME, LAST_VALUE, INCREMENT_BY FROM SEQUENCES ORDER BY NAME");
  std::vector<SequenceState> out;
  // Column text lasts only until the next step, so each name is copied into its SequenceState
  // first.
  while (st.Step())
    out.push_back({reinterpret_cast<const char*>(sqlite3_column_text(st.st, 0)), sqlite3_column_int64(st.st, 1),
                   sqlite3_column_int64(st.st, 2)});
  return out;
}

}  // namespace db
