#pragma once
// A date and time: a seconds value plus the zone shift used to read calendar
// fields from it. Fields are the UTC calendar of (seconds + zone shift), so
// results never depend on the machine's TZ setting. Two common uses:
//   CQzDateTime(epochSecs, 8 * 3600)  an instant read on a UTC+8 wall clock;
//   CQzDateTime(wallSecs)             a value that already carries its zone
//                                     shift (the server wall-clock scale), read
//                                     as it stands.
// The shift is fixed per object: there is no daylight saving inside the class.
//
// Values often come from the server, so no input can overflow: moving a value
// and taking differences saturate at the ends of the 64-bit range, and the
// calendar is read within the years an int holds (a value beyond them reads
// as the first or the last second of that span).
#include <cstdint>
#include <string>

#include "native/SaturatingInt.h"

namespace orv {

class CQzDateTime {
 public:
  explicit CQzDateTime(int64_t seconds = 0, int64_t zoneShiftSeconds = 0)
      : seconds_(seconds), zoneShift_(zoneShiftSeconds) {}

  // Builds the value whose calendar fields (read with the given shift) are the
  // given ones. Out-of-range fields carry over like mktime: month 13 is January
  // of the next year, day 0 the last day of the previous month. Any int fields
  // are accepted; the result saturates like the rest of the class.
  static CQzDateTime FromFields(int year, int month, int day, int hour, int minute, int second,
                                int64_t zoneShiftSeconds = 0);

  int64_t GetTimeValue() const { return seconds_; }
  int64_t GetZoneShift() const { return zoneShift_; }

  int GetYear() const;
  int GetMonth() const;    // 1 to 12
  int GetDay() const;      // 1 to 31
  int GetHour() const;     // 0 to 23
  int GetMinute() const;   // 0 to 59
  int GetSecond() const;   // 0 to 59
  int GetWeekDay() const;  // 0 = Sunday to 6 = Saturday
  int GetYearDay() const;  // 1 to 366

  // Moves the value in place by whole units (saturating).
  CQzDateTime& IncDay(int64_t n = 1) { return move(n, 86400); }
  CQzDateTime& DecDay(int64_t n = 1) { return move(n, -86400); }
  CQzDateTime& IncHour(int64_t n = 1) { return move(n, 3600); }
  CQzDateTime& DecHour(int64_t n = 1) { return move(n, -3600); }
  CQzDateTime& IncMinute(int64_t n = 1) { return move(n, 60); }
  CQzDateTime& DecMinute(int64_t n = 1) { return move(n, -60); }
  CQzDateTime& IncSecond(int64_t n = 1) { return move(n, 1); }
  CQzDateTime& DecSecond(int64_t n = 1) { return move(n, -1); }

  // Whole units elapsed from `other` to this (negative when this is earlier),
  // truncated toward zero. Days, hours, minutes and seconds compare the time
  // values (a difference beyond the 64-bit range is its nearest end); months
  // and years compare calendar fields: Jan 1 to Jan 31 is no month, Jan 31 to
  // Feb 28 none either, Jan 1 to Feb 1 one.
  int64_t DiffSecond(const CQzDateTime& other) const { return satSub(seconds_, other.seconds_); }
  int64_t DiffMinute(const CQzDateTime& other) const { return DiffSecond(other) / 60; }
  int64_t DiffHour(const CQzDateTime& other) const { return DiffSecond(other) / 3600; }
  int64_t DiffDay(const CQzDateTime& other) const { return DiffSecond(other) / 86400; }
  int64_t DiffMonth(const CQzDateTime& other) const;
  int64_t DiffYear(const CQzDateTime& other) const { return DiffMonth(other) / 12; }
  // Calendar days between the two dates, whatever the clock times
  // (23:59 to 00:01 of the next day is one day).
  int64_t DiffDateDay(const CQzDateTime& other) const;

  // strftime-like text in the C locale: %Y %y %m %d %e %H %M %S %j %w %a %A %b
  // %B %p %c %x %X %F %T %D %%; anything else is copied as it stands.
  std::string Format(const std::string& pattern) const;
  // The C locale's default date-and-time text, e.g. "Thu Jan  1 00:00:00 1970".
  std::string ToString() const { return Format("%c"); }

 private:
  struct Fields {
    int year, month, day, hour, minute, second, weekday, yearday;
  };
  Fields fields() const;
  CQzDateTime& move(int64_t n, int64_t unit) {
    seconds_ = satAddScaled(seconds_, n, unit);
    return *this;
  }
  // The value on its wall clock (saturating).
  int64_t localSeconds() const { return satAdd(seconds_, zoneShift_); }

  int64_t seconds_;
  int64_t zoneShift_;
};

}  // namespace orv
