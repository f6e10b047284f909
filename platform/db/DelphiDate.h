#pragma once
// Dates are doubles in the Delphi TDateTime convention: whole days since
// 1899-12-30, the fraction is the time of day. Oracle date arithmetic
// (d + 1, d1 - d2, TRUNC(d)) works on them unchanged.
#include <string>

namespace db {

using TDateTime = double;

struct DateParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0, msec = 0;
};

TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeDateTime(const DateParts& p);
DateParts DecodeDateTime(TDateTime t);
bool IsValidDate(int year, int month, int day);
int DaysInMonth(int year, int month);
// Local wall-clock time now.
TDateTime NowLocal();

}  // namespace db
