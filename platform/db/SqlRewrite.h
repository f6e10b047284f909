#pragma once
// The rewrite step every statement passes through: Oracle-form SQL as the
// system writes it becomes SQL that SQLite runs with the same meaning.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/SqlTokenizer.h"

namespace db {

// The 16 schemas whose qualified names are mapped onto the one database file.
const std::vector<std::string>& KnownSchemas();
bool IsKnownSchema(std::string_view upperName);

// "TALVO_VEN", "ROMANEIO" -> "\"TALVO_VEN.ROMANEIO\"" (the quoted table identifier).
std::string TableIdentifier(std::string_view upperSchema, std::string_view upperName);
// "TALVO.PKG_TALVO.GET_EMPRESA" -> "TALVO__PKG_TALVO__GET_EMPRESA" (SQL function name).
std::string MangleRoutineName(std::string_view upperQualifiedName);

// Tells whether an upper-case qualified name ("TALVO.PKG_TALVO.GET_EMPRESA")
// is a registered routine that SQL may call as a function.
using RoutineLookup = std::function<bool(const std::string&)>;

// What the schema says of a bare column name ("DT_EMISSAO"): a DATE column in
// every table that has it, a column of another type, or not known / mixed.
enum class ColumnClass { Unknown, Date, Other };
using ColumnLookup = std::function<ColumnClass(const std::string& upperColumnName)>;

// What the rewrite may ask of the session: registered routines and the
// schema's column types. Either may be empty.
// Database links ("t@MASTER"): the name of the attached database a link
// reaches ("talvo_master"), or "" when the session has no such link.
using LinkLookup = std::function<std::string(const std::string& upperLink)>;

struct RewriteContext {
  RoutineLookup isRoutine;
  ColumnLookup columnClass;
  LinkLookup linkDatabase;
  // The link a routine called through it runs behind ("MASTER"): its tables
  // and sequences are the linked database's. Empty for the local database.
  std::string currentLink;
};

struct RewriteResult {
  std::string sql;
  bool forUpdate = false;  // the statement asked for row locks (FOR UPDATE)
  int lockWaitSeconds = -1;  // FOR UPDATE NOWAIT: 0, WAIT n: n, plain FOR UPDATE: -1
  // Per item of the outermost select list: true where the item is a date
  // expression whose column the database cannot type (MAX(d), NVL(d, SYSDATE)).
  std::vector<bool> dateColumns;
};

// SQLite reads "@MASTER(:a)" as one bind variable; after a name it is the
// link "@MASTER" and ordinary tokens. Splits such tokens apart.
std::vector<SqlToken> SplitDatabaseLinks(std::vector<SqlToken> tokens);

// FROM TABLE(f(args)) alias / JOIN TABLE(f(args)): Oracle's collection
// wrapper around a table function. Both back-ends call the function itself in
// FROM, so the wrapper and its closing parenthesis are dropped.
std::vector<SqlToken> UnwrapTableCalls(std::vector<SqlToken> tokens);

// A table or sequence named through a link that the session does not have
// raises ORA-02019.
RewriteResult RewriteSql(std::string_view oracleSql, const RewriteContext& context);
RewriteResult RewriteSql(std::string_view oracleSql, const RoutineLookup& isRoutine);

}  // namespace db
