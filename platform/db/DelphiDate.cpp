#include "platform/db/DelphiDate.h"
#include "platform/db/UtcOffset.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace db {

namespace {
// Days from 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
long DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(long z, int& y, int& m, int& d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

constexpr long kDelphiEpoch = -25569;  // 1899-12-30 in days from 1970-01-01
}  // namespace

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  return days[(month - 1) % 12];
}

TDateTime EncodeDate(int year, int month, int day) {
  return static_cast<double>(DaysFromCivil(year, month, day) - kDelphiEpoch);
}

TDateTime EncodeDateTime(const DateParts& p) {
  double time = (p.hour * 3600000.0 + p.minute * 60000.0 + p.second * 1000.0 + p.msec) / 86400000.0;
  return EncodeDate(p.year, p.month, p.day) + time;
}

DateParts DecodeDateTime(TDateTime t) {
  DateParts p;
  // Round to the millisecond first so 23:59:59.9999 does not split across days.
  double ms = std::round(t * 86400000.0);
  double days = std::floor(ms / 86400000.0);
  long msOfDay = static_cast<long>(ms - days * 86400000.0);
  CivilFromDays(static_cast<long>(days) + kDelphiEpoch, p.year, p.month, p.day);
  p.hour = static_cast<int>(msOfDay / 3600000);
  p.minute = static_cast<int>(msOfDay / 60000 % 60);
  p.second = static_cast<int>(msOfDay / 1000 % 60);
  p.msec = static_cast<int>(msOfDay % 1000);
  return p;
}

TDateTime NowLocal() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t tt = system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&tt, &tm);
  int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  return EncodeDateTime({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms});
}

int OffsetMinutes(const std::string& offset, int fallback) {
  const auto digito = [&](size_t i) { return offset[i] >= '0' && offset[i] <= '9'; };
  if (offset.size() != 6 || (offset[0] != '-' && offset[0] != '+') || offset[3] != ':' || !digito(1) || !digito(2) ||
      !digito(4) || !digito(5))
    return fallback;
  const int h = (offset[1] - '0') * 10 + (offset[2] - '0'), m = (offset[4] - '0') * 10 + (offset[5] - '0');
  return (offset[0] == '-' ? -1 : 1) * (h * 60 + m);
}

TDateTime NowAtOffset(const std::string& offset) {
  using namespace std::chrono;
  const auto segundos = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
  // 25569: 1970-01-01 in days since 1899-12-30.
  return 25569.0 + static_cast<double>(segundos + OffsetMinutes(offset) * 60) / 86400.0;
}

}  // namespace db
