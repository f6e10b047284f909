#pragma once
// The Oracle SQL functions the system's SQL uses, registered on a SQLite
// connection with Oracle's results (NULL and empty-string rules included).
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_context;

namespace db {

// The session's NLS settings that change function results. Oracle's defaults
// until TALVO.SET_NLS_PARAMETERS sets the ERP's (",." and "DD/MM/YYYY").
struct NlsSettings {
  char decimalSeparator = '.';  // D in number formats
  char groupSeparator = ',';    // G in number formats
  std::string dateFormat = "DD-MON-RR";  // TO_CHAR(date) / TO_DATE(text) without a format
};

// Upper (or lower) case as Oracle's UPPER/LOWER give it for the system's text: ASCII and
// the Latin-1 letters Portuguese uses ("Descrição" -> "DESCRIÇÃO"), in UTF-8.
std::string ChangeCase(const std::string& s, bool upper);

// NVL, NVL2, DECODE, TRUNC, ROUND, TO_CHAR, TO_DATE, TO_NUMBER, LPAD, RPAD,
// INSTR, ADD_MONTHS, LAST_DAY, SUBSTR, LENGTH, TALVO_CONCAT (the || operator) ...
// nls must outlive the connection; functions read it at call time.
void RegisterOracleFunctions(sqlite3* db, const NlsSettings* nls);

// Dates are REAL day numbers; a function that returns a date tags its result
// with this SQLite subtype so that TO_CHAR(d) and d || '...' format it as a
// date (NLS date format) instead of a number. Tags survive only from one
// function straight into another, as SQLite subtypes do.
constexpr unsigned kDateSubtype = 'D';
// Sets a date result (day number, tagged). For functions like TALVO_SYSDATE;
// register them with OracleDateResultFlags() added to the flags.
void ResultDate(sqlite3_context* ctx, double day);
int OracleDateResultFlags();

// TO_DATE's reading of text with a date format model (Oracle's implicit
// conversion uses the NLS date format). Text that does not match raises
// DbError with Oracle's code (ORA-01861, ORA-01858, ORA-01843 ...).
double ParseDateText(const std::string& text, std::string_view format);

// v rounded (or truncated) at 'digits' decimal places (negative: tens,
// hundreds ...), half away from zero in decimal: the value is taken at 15
// significant digits, so 1.005 rounds to 1.01 as in Oracle's decimal NUMBER,
// and binary noise (2.675 * 100) does not decide a rounding.
double DecimalRound(double v, int digits, bool truncate = false);

// v rounded as DecimalRound does at `decimals` places (0 or more) and written with exactly that
// many decimals, a point and no grouping ("1234.50", "0.00" for zero and for a value that rounds
// to zero): the text PrintFloat(DecimalRound(v, decimals), 'f', decimals) gives, written from the
// rounded digits themselves.
std::string DecimalRoundText(double v, int decimals);

// The functions raise Oracle errors through sqlite3_result_error with the
// full text ("ORA-01722: invalid number"). Splits such a message (as
// sqlite3_errmsg returns it) into code and text; false for any other message.
bool ParseOracleError(std::string_view message, int* code, std::string* text);

}  // namespace db
