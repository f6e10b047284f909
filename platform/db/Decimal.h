#pragma once
// Oracle computes NUMBER in decimal; SQLite in binary doubles and, for two
// integers, integer division. These functions give SQL Oracle's results:
// the arithmetic operators (the rewrite turns a + b into TALVO_ADD(a, b) ...)
// and SUM / AVG with a decimal accumulator. C++ keeps doubles.
#include <string>

struct sqlite3;

namespace db {

struct NlsSettings;

// v rounded to 'digits' significant decimal digits (15: what a double holds exactly).
double RoundSignificant(double v, int digits = 15);

// SUM and AVG (aggregate and window forms, replacing SQLite's), TALVO_ADD,
// TALVO_SUB, TALVO_MUL, TALVO_DIV. Text operands convert with the session's
// decimal character; nls must outlive the connection (it is read at call time).
void RegisterDecimalFunctions(sqlite3* db, const NlsSettings* nls);

}  // namespace db
