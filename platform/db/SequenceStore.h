#pragma once
// Where sequence numbers come from. Oracle hands a number out once, whatever
// the caller's transaction does afterwards: a rolled-back invoice number is
// never given to another document. SQLite has one transaction per
// connection, so the numbers live in a store of their own beside the
// database file (an in-memory one for in-memory databases), written in its
// own short transactions, never in the caller's.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

struct SequenceState {
  std::string name;  // upper-case qualified name
  int64_t lastValue;
  int64_t increment;
};

class SequenceStore {
public:
  // The store beside a database file ("<file>-seq"), for the database whose
  // identity is databaseId: a store left by another database is started anew.
  static std::unique_ptr<SequenceStore> ForFile(const std::string& databasePath, const std::string& databaseId,
                                                int lockTimeoutMs);
  static std::unique_ptr<SequenceStore> InMemory();
  ~SequenceStore();

  // Defines a sequence, or brings a known one forward to lastValue (a number
  // already handed out is never handed out again).
  void Define(const SequenceState& s);
  // The next number of the sequence; nullopt when there is no such sequence.
  std::optional<int64_t> Next(const std::string& upperName);
  // Names of the sequences whose name ends in "." + upperName (unqualified lookup).
  std::vector<std::string> Qualified(const std::string& upperName);
  std::vector<SequenceState> All();
  // Brings an ascending sequence forward so that its next number is above atLeast; a
  // sequence already past it is left alone. False when there is no such sequence.
  bool Raise(const std::string& upperName, int64_t atLeast);

  // Bounded wait for another session's number (milliseconds).
  void SetLockTimeout(int ms);

private:
  explicit SequenceStore(sqlite3* db);
  void Exec(const char* sql);
  sqlite3* db_;
  sqlite3_stmt* next_ = nullptr;  // Next's statement, kept prepared
};

}  // namespace db
