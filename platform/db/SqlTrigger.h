#pragma once
// Row triggers in the Oracle form the schema writes them in:
//
//   CREATE [OR REPLACE] TRIGGER [schema.]name
//     {BEFORE | AFTER} {INSERT | DELETE | UPDATE [OF column, ...]} ON [schema.]table
//   | INSTEAD OF {INSERT | DELETE | UPDATE} ON [schema.]view
//     FOR EACH ROW
//   BEGIN
//     statement; [statement; ...]
//   END;
//
// The body holds plain DML statements (INSERT, UPDATE, DELETE) that may read
// the row through :NEW.column and :OLD.column, and
// RAISE_APPLICATION_ERROR(-20nnn, 'text'), which fails the statement that
// fired the trigger with ORA-20nnn and the text. PL/SQL control flow, WHEN
// clauses and several events in one trigger are refused: the database keeps
// only triggers it can run on every back-end. An INSTEAD OF trigger makes a
// view writable: its body writes the view's tables, and each view row it runs
// for counts as a row the statement changed, as on Oracle.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace db {

struct RowTrigger {
  bool orReplace = false;
  std::string schema, name;          // upper case; schema may be empty
  std::string timing;                // "BEFORE", "AFTER" or "INSTEAD OF"
  std::string event;                 // "INSERT", "UPDATE" or "DELETE"
  std::vector<std::string> ofColumns;  // UPDATE OF ... (upper case)
  std::string tableSchema, table;    // upper case; tableSchema may be empty
  // Each step of the body: a statement, with :NEW./:OLD. written as NEW./OLD.,
  // or (errorCode != 0) the error it raises.
  struct Step {
    std::string sql;
    int errorCode = 0;  // 20000 ... 20999
    std::string errorText;
  };
  std::vector<Step> body;
};

// The statements of a DDL script separated by ';' (comments dropped, blank
// ones left out). A trigger's body holds ';' of its own: its statement ends at
// the ';' after the END that closes the body (CASE ... END inside it does not count).
std::vector<std::string> SplitSqlScript(std::string_view script);

// True when the statement starts with CREATE [OR REPLACE] TRIGGER.
bool IsCreateTrigger(std::string_view sql);

// Parses a trigger statement (with or without its final ';'). Raises DbError
// (ORA-00900 family) naming what is not supported.
RowTrigger ParseRowTrigger(std::string_view sql);

}  // namespace db
