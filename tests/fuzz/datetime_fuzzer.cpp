// Date-time fields: CQzDateTime in both directions and the text form read by
// string2time. Every value is tried, the extreme ones included (they must not
// overflow); within a range of some million years around 1970 the calendar
// fields read from a value build that value again, and fields already in
// their ranges read back unchanged.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "app/common/GlobalHelpers.h"
#include "native/QzDateTime.h"

namespace {

using orv::CQzDateTime;

constexpr int64_t kSane = 100'000'000'000'000;  // about 3 million years in seconds

bool sane(int64_t v) { return v > -kSane && v < kSane; }

bool leap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int monthDays(int64_t y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : kDays[m - 1];
}

void readBack(const CQzDateTime& t) {
  const int y = t.GetYear(), mo = t.GetMonth(), d = t.GetDay();
  const int h = t.GetHour(), mi = t.GetMinute(), s = t.GetSecond();
  const int wd = t.GetWeekDay(), yd = t.GetYearDay();
  t.Format("%Y-%m-%d %H:%M:%S %j %w %a %A %b %B %p %c %x %X %F %T %D %y %e %%");
  if (!sane(t.GetTimeValue()) || !sane(t.GetZoneShift())) return;
  FUZZ_CHECK(mo >= 1 && mo <= 12 && d >= 1 && d <= monthDays(y, mo));
  FUZZ_CHECK(h >= 0 && h < 24 && mi >= 0 && mi < 60 && s >= 0 && s < 60);
  FUZZ_CHECK(wd >= 0 && wd < 7 && yd >= 1 && yd <= (leap(y) ? 366 : 365));
  const CQzDateTime back = CQzDateTime::FromFields(y, mo, d, h, mi, s, t.GetZoneShift());
  FUZZ_CHECK(back.GetTimeValue() == t.GetTimeValue());
  // The next day is one calendar day on, one weekday later.
  CQzDateTime next = t;
  next.IncDay();
  FUZZ_CHECK(next.DiffDateDay(t) == 1 && next.GetWeekDay() == (wd + 1) % 7);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  orv::fuzz::beginInput(size);
  orv::fuzz::ByteReader in(data, size);
  switch (in.u8() % 4) {
    case 0: {  // a value and a zone shift
      const int64_t secs = in.i64(), shift = in.i64();
      CQzDateTime t(secs, shift);
      readBack(t);
      t.Format(std::string(in.rest()));
      break;
    }
    case 1: {  // calendar fields, in range or carried over
      const int y = in.i32(), mo = in.i32(), d = in.i32(), h = in.i32(), mi = in.i32(), s = in.i32();
      const int64_t shift = in.i64();
      const CQzDateTime t = CQzDateTime::FromFields(y, mo, d, h, mi, s, shift);
      readBack(t);
      const bool inRange = std::llabs(y) < 1'000'000 && mo >= 1 && mo <= 12 && d >= 1 && d <= monthDays(y, mo) &&
                           h >= 0 && h < 24 && mi >= 0 && mi < 60 && s >= 0 && s < 60 && sane(shift);
      if (inRange) {
        FUZZ_CHECK(t.GetYear() == y && t.GetMonth() == mo && t.GetDay() == d);
        FUZZ_CHECK(t.GetHour() == h && t.GetMinute() == mi && t.GetSecond() == s);
      }
      break;
    }
    case 2: {  // differences between two values
      const CQzDateTime a(in.i64(), in.i64()), b(in.i64(), in.i64());
      const int64_t units[] = {a.DiffSecond(b), a.DiffMinute(b), a.DiffHour(b), a.DiffDay(b),
                               a.DiffMonth(b),  a.DiffYear(b),   a.DiffDateDay(b)};
      const int64_t back[] = {b.DiffSecond(a), b.DiffMinute(a), b.DiffHour(a), b.DiffDay(a),
                              b.DiffMonth(a),  b.DiffYear(a),   b.DiffDateDay(a)};
      if (sane(a.GetTimeValue()) && sane(b.GetTimeValue()) && sane(a.GetZoneShift()) && sane(b.GetZoneShift()) &&
          a.GetZoneShift() == b.GetZoneShift()) {
        for (size_t i = 0; i < std::size(units); ++i) FUZZ_CHECK(units[i] == -back[i]);
      }
      break;
    }
    default: {  // the "YYYY-MM-DD hh:mm:ss" text
      orv::app::string2time(in.rest());
      break;
    }
  }
  return 0;
}
