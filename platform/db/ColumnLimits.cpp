#include "platform/db/ColumnLimits.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/db/OracleFunctions.h"
#include "platform/db/SqlTokenizer.h"

namespace db {

namespace {

// ---------------------------------------------------------------------------
// The SQL functions

// What the table's CHECK constraints and rounding triggers call. The checks
// see the value after the column's affinity: text that reads as a number is
// already a number in a NUMBER column, and a number is already text in a
// VARCHAR2 column.
constexpr const char* kIsNumber = "TALVO_IS_NUMBER";      // (value)
constexpr const char* kFitsNumber = "TALVO_FITS_NUMBER";  // (value, precision, scale)
constexpr const char* kFitsText = "TALVO_FITS_TEXT";      // (value, max characters, column)
constexpr const char* kUnrounded = "TALVO_UNROUNDED";     // (value, scale, value, scale ...)
constexpr const char* kRounded = "TALVO_ROUNDED";         // (value, scale)

// Oracle's precision limit: NUMBER has 38 digits.
constexpr int kMaxPrecision = 38;

void RaiseOracle(sqlite3_context* ctx, int code, const std::string& text) {
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", code);
  const std::string message = prefix + text;
  sqlite3_result_error(ctx, message.c_str(), static_cast<int>(message.size()));
}

// A number held either way SQLite holds it.
struct Number {
  bool isInteger;
  int64_t i;
  double d;
};

// The powers of ten a double holds exactly.
constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// 10^n for 0 <= n <= 18.
int64_t PowerOfTen(int n) {
  int64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// Whether d is already the double of a decimal with 'scale' decimals, so that
// DecimalRound would give it back unchanged. Most values written are (amounts
// the screens rounded, whole numbers), and this test is much cheaper than the
// decimal rounding: k / 10^s, both exact doubles, is the double nearest to
// the decimal k·10^-s, which is what DecimalRound returns for it.
bool AtScale(double d, int scale) {
  if (scale < 0 || scale > 22) return false;
  const double units = std::nearbyint(d * kPowers[scale]);
  return std::fabs(units) < 9007199254740992.0 && units / kPowers[scale] == d;  // below 2^53: k is exact
}

// v rounded to 'scale' decimals, half away from zero.
Number Rounded(const Number& v, int scale) {
  if (!v.isInteger) return {false, 0, AtScale(v.d, scale) ? v.d : DecimalRound(v.d, scale)};
  if (scale >= 0) return v;
  if (-scale > 18) return {true, 0, 0};
  const __int128 unit = PowerOfTen(-scale);
  const __int128 value = v.i;
  __int128 r = value / unit * unit;
  const __int128 rest = value - r;
  if ((rest < 0 ? -rest : rest) * 2 >= unit) r += rest < 0 ? -unit : unit;
  if (r > INT64_MAX || r < INT64_MIN) return {false, 0, static_cast<double>(r)};
  return {true, static_cast<int64_t>(r), 0};
}

// Whether a value rounded to 'scale' has at most 'precision' digits: it stays
// below 10^(precision - scale).
bool FitsPrecision(const Number& r, int precision, int scale) {
  const int integerDigits = precision - scale;
  if (r.isInteger) {
    if (integerDigits > 18) return true;  // any int64 has at most 19 digits, below 10^19
    if (integerDigits <= 0) return r.i == 0;
    const int64_t limit = PowerOfTen(integerDigits);
    return r.i < limit && r.i > -limit;
  }
  const double limit = integerDigits >= 0 && integerDigits <= 22 ? kPowers[integerDigits] : std::pow(10.0, integerDigits);
  return std::fabs(r.d) < limit;
}

// The number in a NUMBER column's value; false (with the error raised) for
// text and blobs, which Oracle would have refused converting.
bool ReadNumber(sqlite3_context* ctx, sqlite3_value* v, Number& out) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: out = {true, sqlite3_value_int64(v), 0}; return true;
    case SQLITE_FLOAT: out = {false, 0, sqlite3_value_double(v)}; return true;
    case SQLITE_BLOB: RaiseOracle(ctx, 932, "inconsistent datatypes: expected NUMBER got BLOB"); return false;
    default: RaiseOracle(ctx, 1722, "invalid number"); return false;
  }
}

void ResultNumber(sqlite3_context* ctx, const Number& n) {
  if (n.isInteger) sqlite3_result_int64(ctx, n.i);
  else sqlite3_result_double(ctx, n.d);
}

// TALVO_IS_NUMBER(value): 1, or ORA-01722 for text that is no number.
void IsNumber(sqlite3_context* ctx, int, sqlite3_value** argv) {
  Number v;
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || ReadNumber(ctx, argv[0], v)) sqlite3_result_int(ctx, 1);
}

// TALVO_FITS_NUMBER(value, precision, scale): 1, or ORA-01438 when the value
// rounded to the scale has more digits than the precision allows.
void FitsNumber(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_int(ctx, 1);
    return;
  }
  Number v;
  if (!ReadNumber(ctx, argv[0], v)) return;
  const int precision = sqlite3_value_int(argv[1]);
  const int scale = sqlite3_value_int(argv[2]);
  if (!FitsPrecision(Rounded(v, scale), precision, scale)) {
    RaiseOracle(ctx, 1438, "value larger than specified precision allowed for this column");
    return;
  }
  sqlite3_result_int(ctx, 1);
}

// Length of UTF-8 text in characters.
int64_t CharacterCount(const unsigned char* p, int bytes) {
  int64_t n = 0;
  for (int i = 0; i < bytes; ++i)
    if ((p[i] & 0xC0) != 0x80) ++n;
  return n;
}

// TALVO_FITS_TEXT(value, maximum, column): 1, or ORA-12899 naming the column
// when the text has more characters.
void FitsText(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {  // NULL; a blob is not measured
    sqlite3_result_int(ctx, 1);
    return;
  }
  const auto* text = sqlite3_value_text(argv[0]);
  const int size = sqlite3_value_bytes(argv[0]);
  const int64_t actual = CharacterCount(text, size);
  const int64_t maximum = sqlite3_value_int64(argv[1]);
  if (actual > maximum) {
    const auto* column = reinterpret_cast<const char*>(sqlite3_value_text(argv[2]));
    RaiseOracle(ctx, 12899,
                "value too large for column " + std::string(column ? column : "") + " (actual: " +
                    std::to_string(actual) + ", maximum: " + std::to_string(maximum) + ")");
    return;
  }
  sqlite3_result_int(ctx, 1);
}

// TALVO_UNROUNDED(value, scale, ...): whether any value differs from its
// rounding, so the rounding trigger runs only when it changes something.
void Unrounded(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  for (int k = 0; k + 1 < argc; k += 2) {
    const int type = sqlite3_value_type(argv[k]);
    const int scale = sqlite3_value_int(argv[k + 1]);
    bool differs = false;
    if (type == SQLITE_FLOAT) {
      const double d = sqlite3_value_double(argv[k]);
      differs = !AtScale(d, scale) && DecimalRound(d, scale) != d;
    } else if (type == SQLITE_INTEGER && scale < 0) {
      const Number r = Rounded({true, sqlite3_value_int64(argv[k]), 0}, scale);
      differs = !r.isInteger || r.i != sqlite3_value_int64(argv[k]);
    }
    if (differs) {
      sqlite3_result_int(ctx, 1);
      return;
    }
  }
  sqlite3_result_int(ctx, 0);
}

// TALVO_ROUNDED(value, scale): the value as the column keeps it.
void RoundedValue(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const int type = sqlite3_value_type(argv[0]);
  if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) {  // NULL; anything else the check refused
    sqlite3_result_value(ctx, argv[0]);
    return;
  }
  Number v{type == SQLITE_INTEGER, sqlite3_value_int64(argv[0]), sqlite3_value_double(argv[0])};
  ResultNumber(ctx, Rounded(v, sqlite3_value_int(argv[1])));
}

// ---------------------------------------------------------------------------
// Reading the CREATE TABLE statement

std::string Upper(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string QuoteIdentifier(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

std::string QuoteString(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

// The name Oracle reports: an unquoted identifier in upper case, a quoted one as written.
std::string OracleName(const SqlToken& t) {
  if (t.kind == TokenKind::QuotedIdent) return t.text.substr(1, t.text.size() - 2);
  return Upper(t.text);
}

// A column as the generated SQL names it: always quoted, so that a name SQLite
// takes for a keyword (ACTION, KEY ...) stays a name.
std::string SqlName(const SqlToken& t) {
  return t.kind == TokenKind::QuotedIdent ? t.text : QuoteIdentifier(t.text);
}


// Words that end a column's type and start its constraints.
bool StartsConstraint(const std::string& upper) {
  static const char* const words[] = {"CONSTRAINT", "PRIMARY", "NOT",        "NULL", "UNIQUE",    "CHECK",
                                      "DEFAULT",    "COLLATE", "REFERENCES", "AS",   "GENERATED", "ENABLE",
                                      "DISABLE"};
  for (const char* w : words)
    if (upper == w) return true;
  return false;
}

// Number: rounded to a scale and held to a precision. AnyNumber: Oracle's
// floating NUMBER and FLOAT, which only refuse what is no number.
enum class Limit { None, Number, AnyNumber, Characters };

struct Column {
  const SqlToken* name = nullptr;
  size_t typeEnd = 0;  // index (in the statement's tokens) of the type's last token, or the name's
  bool primaryKey = false;
  bool notNull = false;
  Limit limit = Limit::None;
  int precision = kMaxPrecision;  // Number
  int scale = 0;                  // Number
  int64_t length = 0;             // Characters
  bool date = false;              // DATE / TIMESTAMP: text written to it is read as a date
};

// The limit a declared type gives: NUMBER(p,s), NUMBER(p),
// DECIMAL/NUMERIC (scale 0 when not given), INTEGER/INT/SMALLINT (whole
// numbers), VARCHAR2(n), VARCHAR(n), NVARCHAR2(n), CHAR(n),
// NCHAR(n), CHAR alone (one character). NUMBER without arguments and FLOAT
// take any number; DATE, CLOB and the rest have no limit.
void ReadType(const std::vector<std::string>& words, const std::vector<const SqlToken*>& args, Column& c) {
  if (words.empty()) return;
  const std::string& type = words[0];
  // The arguments as numbers ("-" signs the next one).
  std::vector<int64_t> numbers;
  int sign = 1;
  for (const SqlToken* t : args) {
    if (t->kind == TokenKind::Number) {
      numbers.push_back(sign * std::strtoll(t->text.c_str(), nullptr, 10));
      sign = 1;
    } else if (t->text == "-") {
      sign = -1;
    }
  }
  if (type == "NUMBER" || type == "NUMERIC" || type == "DECIMAL" || type == "DEC") {
    if (numbers.empty()) {
      // Oracle's floating NUMBER has any scale; DECIMAL and NUMERIC are whole numbers.
      c.limit = type == "NUMBER" ? Limit::AnyNumber : Limit::Number;
      return;
    }
    c.limit = Limit::Number;
    c.precision = static_cast<int>(numbers[0]);
    c.scale = numbers.size() > 1 ? static_cast<int>(numbers[1]) : 0;
    return;
  }
  if (type == "INTEGER" || type == "INT" || type == "SMALLINT") {
    c.limit = Limit::Number;
    return;
  }
  if (type == "DATE" || type == "TIMESTAMP") {
    c.date = true;
    return;
  }
  if (type == "FLOAT" || type == "REAL" || type == "DOUBLE" || type == "BINARY_FLOAT" || type == "BINARY_DOUBLE") {
    c.limit = Limit::AnyNumber;
    return;
  }
  const bool national = type == "NVARCHAR2" || type == "NCHAR" || type == "NATIONAL";
  const bool text = national || type == "VARCHAR2" || type == "VARCHAR" || type == "CHAR" || type == "CHARACTER";
  if (!text) return;
  const bool varying = type == "VARCHAR2" || type == "VARCHAR" || type == "NVARCHAR2" ||
                       (words.size() > 1 && words.back() == "VARYING");
  if (numbers.empty()) {
    if (varying) return;  // Oracle requires the length; nothing to hold the text to
    c.limit = Limit::Characters;
    c.length = 1;  // CHAR alone is CHAR(1)
    return;
  }
  c.length = numbers[0];
  c.limit = Limit::Characters;
}

struct Table {
  bool parsed = false;
  bool temporary = false;
  bool ifNotExists = false;
  std::string sqliteName;  // as the statement names it
  std::string oracleName;  // "SCHEMA"."TABLE" for messages
  std::string plainName;   // SCHEMA.TABLE, for the names of the triggers
  std::vector<Column> columns;
};

// Splits the statement into table name, columns and constraints. Leaves
// 'parsed' false for anything that is no CREATE TABLE with a column list
// (CREATE TABLE ... AS SELECT, other statements).
Table ReadTable(const std::vector<SqlToken>& tokens) {
  Table table;
  std::vector<size_t> at;  // indexes of the tokens that are not blanks or comments
  for (size_t i = 0; i < tokens.size(); ++i)
    if (tokens[i].kind != TokenKind::Space && tokens[i].kind != TokenKind::Comment) at.push_back(i);
  auto tok = [&](size_t k) -> const SqlToken& {
    static const SqlToken none{TokenKind::Space, "", ""};
    return k < at.size() ? tokens[at[k]] : none;
  };
  size_t k = 0;
  if (tok(k++).upper != "CREATE") return table;
  if (tok(k).upper == "TEMP" || tok(k).upper == "TEMPORARY") {
    table.temporary = true;
    ++k;
  }
  if (tok(k++).upper != "TABLE") return table;
  if (tok(k).upper == "IF" && tok(k + 1).upper == "NOT" && tok(k + 2).upper == "EXISTS") {
    table.ifNotExists = true;
    k += 3;
  }
  // The name: "SCHEMA.TABLE" after the rewrite, or a plain name.
  std::vector<const SqlToken*> nameParts;
  while (k < at.size() && tok(k).text != "(" && tok(k).upper != "AS") {
    if (IsName(tok(k))) nameParts.push_back(&tok(k));
    table.sqliteName += tok(k).text;
    ++k;
  }
  if (tok(k).text != "(" || nameParts.empty()) return table;
  const std::string last = OracleName(*nameParts.back());
  table.plainName = last;
  const size_t dot = nameParts.size() == 1 ? last.find('.') : std::string::npos;
  if (nameParts.size() > 1) table.oracleName = QuoteIdentifier(OracleName(*nameParts[0])) + ".";
  if (dot != std::string::npos)
    table.oracleName = QuoteIdentifier(last.substr(0, dot)) + "." + QuoteIdentifier(last.substr(dot + 1));
  else table.oracleName += QuoteIdentifier(last);

  // The items between the parentheses, split at the commas of the first level.
  ++k;
  std::vector<std::vector<size_t>> items(1);  // each item as indexes into 'at'
  int depth = 0;
  for (; k < at.size(); ++k) {
    const std::string& s = tok(k).text;
    if (tok(k).kind == TokenKind::Symbol) {
      if (s == "(") ++depth;
      if (s == ")" && depth-- == 0) break;
      if (s == "," && depth == 0) {
        items.emplace_back();
        continue;
      }
    }
    items.back().push_back(k);
  }
  if (k >= at.size()) return table;  // unbalanced: let SQLite report it

  std::vector<std::string> keyColumns;  // named by a table-level PRIMARY KEY
  for (const auto& item : items) {
    if (item.empty()) continue;
    const SqlToken& first = tok(item[0]);
    const bool tableConstraint = first.kind == TokenKind::Word &&
                                 (first.upper == "CONSTRAINT" || first.upper == "PRIMARY" || first.upper == "UNIQUE" ||
                                  first.upper == "CHECK" || first.upper == "FOREIGN");
    if (tableConstraint) {
      for (size_t n = 0; n + 1 < item.size(); ++n) {
        if (tok(item[n]).upper != "PRIMARY" || tok(item[n + 1]).upper != "KEY") continue;
        // PRIMARY KEY (a, b): the first name of each entry (an entry may add ASC, DESC, COLLATE ...)
        int level = 0;
        bool expectName = false;
        for (size_t m = n + 2; m < item.size(); ++m) {
          const SqlToken& t = tok(item[m]);
          if (t.text == "(" && t.kind == TokenKind::Symbol) {
            if (level++ == 0) expectName = true;
            continue;
          }
          if (t.text == ")" && t.kind == TokenKind::Symbol) {
            if (--level == 0) break;
            continue;
          }
          if (level == 1 && t.text == ",") expectName = true;
          else if (level == 1 && expectName && IsName(t)) {
            keyColumns.push_back(Upper(OracleName(t)));
            expectName = false;
          }
        }
        break;
      }
      continue;
    }
    if (!IsName(first)) continue;
    Column c;
    c.name = &first;
    c.typeEnd = at[item[0]];
    // The type: words up to the first constraint word, then its arguments.
    std::vector<std::string> words;
    std::vector<const SqlToken*> args;
    size_t n = 1;
    while (n < item.size() && tok(item[n]).kind == TokenKind::Word && !StartsConstraint(tok(item[n]).upper)) {
      words.push_back(tok(item[n]).upper);
      c.typeEnd = at[item[n]];
      ++n;
    }
    if (!words.empty() && n < item.size() && tok(item[n]).text == "(") {
      int level = 0;
      for (; n < item.size(); ++n) {
        const SqlToken& t = tok(item[n]);
        if (t.text == "(") ++level;
        else if (t.text == ")" && --level == 0) {
          c.typeEnd = at[item[n]];
          ++n;
          break;
        } else args.push_back(&t);
      }
    }
    ReadType(words, args, c);
    // The constraints, outside any parentheses (a CHECK's own NOT NULL is not the column's).
    int level = 0;
    for (; n < item.size(); ++n) {
      const SqlToken& t = tok(item[n]);
      if (t.kind == TokenKind::Symbol && t.text == "(") ++level;
      if (t.kind == TokenKind::Symbol && t.text == ")") --level;
      if (level != 0 || n + 1 >= item.size()) continue;
      if (t.upper == "PRIMARY" && tok(item[n + 1]).upper == "KEY") c.primaryKey = true;
      if (t.upper == "NOT" && tok(item[n + 1]).upper == "NULL") c.notNull = true;
    }
    table.columns.push_back(c);
  }
  for (auto& c : table.columns)
    for (const auto& key : keyColumns)
      if (Upper(OracleName(*c.name)) == key) c.primaryKey = true;
  table.parsed = true;
  return table;
}

// The CHECK constraint that holds a column to its limit, or "".
std::string CheckOf(const Table& table, const Column& c) {
  switch (c.limit) {
    case Limit::Number:
      return std::string("CHECK (") + kFitsNumber + "(" + SqlName(*c.name) + ", " + std::to_string(c.precision) + ", " +
             std::to_string(c.scale) + "))";
    case Limit::AnyNumber: return std::string("CHECK (") + kIsNumber + "(" + SqlName(*c.name) + "))";
    case Limit::Characters:
      return std::string("CHECK (") + kFitsText + "(" + SqlName(*c.name) + ", " +
             std::to_string(c.length) + ", " +
             QuoteString(table.oracleName + "." + QuoteIdentifier(OracleName(*c.name))) + "))";
    case Limit::None: break;
  }
  return {};
}

}  // namespace

std::vector<std::string> TableWithColumnLimits(const std::string& createTableSql) {
  const std::vector<SqlToken> tokens = TokenizeSql(createTableSql);
  const Table table = ReadTable(tokens);
  if (!table.parsed) return {createTableSql};

  // The table: right after each column's type, before the constraints
  // written (so the limit is checked before the column's own CHECK, as
  // Oracle converts before it checks), NOT NULL for a key column and the
  // CHECK that holds the column to its limit.
  std::string create;
  for (size_t i = 0; i < tokens.size(); ++i) {
    create += tokens[i].text;
    for (const Column& c : table.columns) {
      if (c.typeEnd != i) continue;
      if (c.primaryKey && !c.notNull) create += " NOT NULL";
      const std::string check = CheckOf(table, c);
      if (!check.empty()) create += " " + check;
    }
  }
  std::vector<std::string> out{create};

  // Rounding to the scale: after a row is written, and only when some value
  // is not already rounded, the row's numbers are set to their rounded value.
  // A call takes at most 50 columns (SQLite's functions take 127 arguments):
  // a wide table's condition joins several calls with OR.
  constexpr int kColumnsPerCall = 50;
  std::string when, set, of;
  int inCall = 0;
  // Text written to a DATE column is read with the session's date format, as
  // Oracle converts it (or refuses it with the conversion error): never kept as text.
  std::string dateWhen;
  for (const Column& c : table.columns) {
    if (!c.date) continue;
    const std::string name = SqlName(*c.name);
    dateWhen += " OR typeof(NEW." + name + ") = 'text'";
    set += (set.empty() ? "" : ", ") + name + " = TALVO_AS_DATE(" + name + ")";
    of += (of.empty() ? "" : ", ") + name;
  }
  for (const Column& c : table.columns) {
    if (c.limit != Limit::Number) continue;
    const std::string name = SqlName(*c.name);
    const std::string scale = std::to_string(c.scale);
    if (inCall == kColumnsPerCall) {
      when += ") OR ";
      inCall = 0;
    }
    when += (inCall++ == 0 ? std::string(kUnrounded) + "(" : ", ") + "NEW." + name + ", " + scale;
    set += (set.empty() ? "" : ", ") + name + " = " + kRounded + "(" + name + ", " + scale + ")";
    of += (of.empty() ? "" : ", ") + name;
  }
  if (set.empty()) return out;
  if (!when.empty()) when += ")";
  when += dateWhen;
  if (when.rfind(" OR ", 0) == 0) when = when.substr(4);
  const std::string createTrigger =
      std::string("CREATE ") + (table.temporary ? "TEMP " : "") + "TRIGGER " + (table.ifNotExists ? "IF NOT EXISTS " : "");
  const std::string body = " FOR EACH ROW WHEN " + when + " BEGIN UPDATE " + table.sqliteName + " SET " + set +
                           " WHERE rowid = NEW.rowid; END";
  out.push_back(createTrigger + QuoteIdentifier(table.plainName + "#ROUND_INSERT") + " AFTER INSERT ON " +
                table.sqliteName + body);
  out.push_back(createTrigger + QuoteIdentifier(table.plainName + "#ROUND_UPDATE") + " AFTER UPDATE OF " + of +
                " ON " + table.sqliteName + body);
  return out;
}

void RegisterColumnLimitFunctions(sqlite3* db) {
  // Deterministic and harmless: they sit in the schema (CHECK constraints, triggers).
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
  sqlite3_create_function_v2(db, kIsNumber, 1, flags, nullptr, IsNumber, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, kFitsNumber, 3, flags, nullptr, FitsNumber, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, kFitsText, 3, flags, nullptr, FitsText, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, kUnrounded, -1, flags, nullptr, Unrounded, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, kRounded, 2, flags, nullptr, RoundedValue, nullptr, nullptr, nullptr);
}

}  // namespace db
