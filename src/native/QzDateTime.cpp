/*
 * Converts between a seconds value and calendar fields with its own day arithmetic instead of the
 * C library's time functions. FromFields goes from fields to a day count to seconds and takes the
 * zone shift off; fields() adds the shift and goes the other way. The getters, DiffMonth and
 * Format read the calendar through fields(), which recomputes it on each call, while DiffDateDay
 * needs only the day numbers.
 */
#include "native/QzDateTime.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace orv {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back. The era
// arithmetic keeps both exact for negative years and days.
int64_t daysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the very end.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are lowered first: year -1 becomes -400 /
  // 400, era -1, and yoe stays within 0 to 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // (153 * n + 2) / 5 is the number of days before the n-th month after March: 31 for April, 306
  // for January.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01,
  // which therefore comes out as 0.
  return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int64_t& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days passed so far, so that dividing by 365 gives the year. The last term
  // is for the era's final day, 146096, which would otherwise land in year 400 instead of 399.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2);
}

// Rounds down where `/` rounds toward zero: floorDiv(-1, 86400) is -1, so the second before the
// epoch falls on the previous day.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The span of wall-clock seconds whose calendar year fits in an int.
const int64_t kFirstCalendarSecond = daysFromCivil(std::numeric_limits<int>::min(), 1, 1) * 86400;
const int64_t kLastCalendarSecond = daysFromCivil(std::numeric_limits<int>::max(), 12, 31) * 86400 + 86399;

const char* const kWeekdayShort[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kWeekdayLong[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthShort[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kMonthLong[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};

void appendNum(std::string& out, int64_t v, int width, char pad = '0') {
  char buf[32];
  std::snprintf(buf, sizeof buf, pad == '0' ? "%0*lld" : "%*lld", width, static_cast<long long>(v));
  out += buf;
}

}  // namespace

CQzDateTime CQzDateTime::FromFields(int year, int month, int day, int hour, int minute, int second,
                                    int64_t zoneShiftSeconds) {
  // Every term is widened first; with int fields the sum stays far inside the
  // 64-bit range (about 7e16), so only the zone shift can push it out.
  const int64_t months = int64_t{month} - 1;
  // Whole years are carried out of the month: month 0 gives months = -1, hence the year before and
  // m = 12.
  const int64_t y = int64_t{year} + floorDiv(months, 12);
  const int m = static_cast<int>(months - floorDiv(months, 12) * 12) + 1;
  // The day is added as a plain count from the first of the month, so it runs over by itself: 31
  // February 2023 is 3 March.
  const int64_t days = daysFromCivil(y, m, 1) + (int64_t{day} - 1);
  const int64_t local = days * 86400 + int64_t{hour} * 3600 + int64_t{minute} * 60 + int64_t{second};
  return CQzDateTime(satSub(local, zoneShiftSeconds), zoneShiftSeconds);
}

CQzDateTime::Fields CQzDateTime::fields() const {
  // Without this clamp the year could exceed an int and the cast below would change it.
  const int64_t local = std::clamp(localSeconds(), kFirstCalendarSecond, kLastCalendarSecond);
  const int64_t days = floorDiv(local, 86400);
  const int64_t secOfDay = local - days * 86400;
  Fields f{};
  int64_t y;
  civilFromDays(days, y, f.month, f.day);
  f.year = static_cast<int>(y);
  f.hour = static_cast<int>(secOfDay / 3600);
  f.minute = static_cast<int>(secOfDay / 60 % 60);
  f.second = static_cast<int>(secOfDay % 60);
  // days % 7 can be as low as -6; adding 11 keeps the sum positive and maps day 0 to 4.
  f.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  f.yearday = static_cast<int>(days - daysFromCivil(y, 1, 1) + 1);
  return f;
}

int CQzDateTime::GetYear() const { return fields().year; }
int CQzDateTime::GetMonth() const { return fields().month; }
int CQzDateTime::GetDay() const { return fields().day; }
int CQzDateTime::GetHour() const { return fields().hour; }
int CQzDateTime::GetMinute() const { return fields().minute; }
int CQzDateTime::GetSecond() const { return fields().second; }
int CQzDateTime::GetWeekDay() const { return fields().weekday; }
int CQzDateTime::GetYearDay() const { return fields().yearday; }

int64_t CQzDateTime::DiffMonth(const CQzDateTime& other) const {
  // Swapping the operands makes the result symmetric, so the code below handles only a
  // non-negative difference.
  if (DiffSecond(other) < 0) return -other.DiffMonth(*this);
  const Fields a = fields(), b = other.fields();
  int64_t months = (int64_t{a.year} * 12 + a.month) - (int64_t{b.year} * 12 + b.month);
  // The last month only counts once its day and clock time are reached again.
  const int64_t aRest = int64_t{a.day} * 86400 + a.hour * 3600 + a.minute * 60 + a.second;
  const int64_t bRest = int64_t{b.day} * 86400 + b.hour * 3600 + b.minute * 60 + b.second;
  // From 15 January 12:00 to 15 March 11:59 the fields differ by 2, but only 1 month is complete.
  if (months > 0 && aRest < bRest) --months;
  return months;
}

int64_t CQzDateTime::DiffDateDay(const CQzDateTime& other) const {
  return floorDiv(localSeconds(), 86400) - floorDiv(other.localSeconds(), 86400);
}

std::string CQzDateTime::Format(const std::string& pattern) const {
  const Fields f = fields();
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    // A lone % at the end has no letter after it and is copied as text.
    if (c != '%' || i + 1 == pattern.size()) {
      out += c;
      continue;
    }
    char k = pattern[++i];
    switch (k) {
      case 'Y': appendNum(out, f.year, 4); break;
      // The remainder of a negative year is negative, so it is shifted into 0 to 99: year -1 gives
      // 99.
      case 'y': appendNum(out, ((f.year % 100) + 100) % 100, 2); break;
      case 'm': appendNum(out, f.month, 2); break;
      case 'd': appendNum(out, f.day, 2); break;
      case 'e': appendNum(out, f.day, 2, ' '); break;
      case 'H': appendNum(out, f.hour, 2); break;
      case 'M': appendNum(out, f.minute, 2); break;
      case 'S': appendNum(out, f.second, 2); break;
      case 'j': appendNum(out, f.yearday, 3); break;
      case 'w': appendNum(out, f.weekday, 1); break;
      case 'a': out += kWeekdayShort[f.weekday]; break;
      case 'A': out += kWeekdayLong[f.weekday]; break;
      case 'b': out += kMonthShort[f.month - 1]; break;
      case 'B': out += kMonthLong[f.month - 1]; break;
      case 'p': out += f.hour < 12 ? "AM" : "PM"; break;
      case 'c': out += Format("%a %b %e %H:%M:%S %Y"); break;
      case 'x': case 'D': out += Format("%m/%d/%y"); break;
      case 'X': case 'T': out += Format("%H:%M:%S"); break;
      case 'F': out += Format("%Y-%m-%d"); break;
      case '%': out += '%'; break;
      default:
        out += '%';
        out += k;
    }
  }
  return out;
}

}  // namespace orv
