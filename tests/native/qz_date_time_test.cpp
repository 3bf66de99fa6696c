/*
 * Pins down CQzDateTime, which pairs a count of UTC seconds since 1970 with a zone shift in
 * seconds. The shift is added when calendar fields are read and taken off when FromFields builds a
 * value, so the two directions are tested as inverses. Further tests cover stepping, whole-unit
 * differences, formatting and independence from the TZ variable, and the last two check saturation
 * at the limits of int64_t seconds and int years. One table of known dates serves both the field
 * test and the TZ test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <optional>

#include "native/QzDateTime.h"

namespace orv {
namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;
constexpr int64_t k2026 = 1767225600;  // 2026-01-01 00:00:00 UTC, a Thursday

// The instant is always UTC; text and weekday describe it after the shift is added. Weekdays count
// from Sunday as 0, so Thursday is 4.
struct FieldCase {
  int64_t seconds;
  int64_t shift;
  const char* text;  // "%Y-%m-%d %H:%M:%S"
  int weekday;
};

// The row for -1 needs division that rounds down: day -1 with 86399 seconds left is 23:59:59 on
// Wednesday. Truncating toward zero would give day 0 and a negative time.
const FieldCase kFieldCases[] = {
    {0, 0, "1970-01-01 00:00:00", 4},
    {-1, 0, "1969-12-31 23:59:59", 3},
    {k2026, 0, "2026-01-01 00:00:00", 4},
    {k2026, -4 * kHour, "2025-12-31 20:00:00", 3},      // a server four hours behind UTC
    {k2026, 8 * kHour, "2026-01-01 08:00:00", 4},
    {k2026, 5 * kHour + 1800, "2026-01-01 05:30:00", 4},  // half-hour zones stay exact
    {951782400, 0, "2000-02-29 00:00:00", 2},           // leap day of a 400-year leap year
    {4107542399, 0, "2100-02-28 23:59:59", 0},          // 2100 is no leap year
    {4107542400, 0, "2100-03-01 00:00:00", 1},
};

TEST(CQzDateTime, CalendarFieldsAndWeekday) {
  for (const auto& c : kFieldCases) {
    SCOPED_TRACE(c.text);
    CQzDateTime t(c.seconds, c.shift);
    EXPECT_EQ(t.Format("%Y-%m-%d %H:%M:%S"), c.text);
    EXPECT_EQ(t.GetWeekDay(), c.weekday);
    // Built back from its own fields it gives the same value.
    auto back = CQzDateTime::FromFields(t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(),
                                        t.GetSecond(), c.shift);
    EXPECT_EQ(back.GetTimeValue(), c.seconds);
  }
}

TEST(CQzDateTime, FromFieldsCarriesOverLikeMktime) {
  EXPECT_EQ(CQzDateTime::FromFields(2025, 13, 1, 0, 0, 0).Format("%F"), "2026-01-01");
  // Day 0 is the day before the 1st, which makes it the last day of the previous month.
  EXPECT_EQ(CQzDateTime::FromFields(2026, 3, 0, 0, 0, 0).Format("%F"), "2026-02-28");
  EXPECT_EQ(CQzDateTime::FromFields(2026, 1, 1, 24, 0, 0).Format("%F %T"), "2026-01-02 00:00:00");
  // Month 0 of 2026 is December 2025; one second before its first midnight falls on November 30.
  EXPECT_EQ(CQzDateTime::FromFields(2026, 0, 1, 0, 0, -1).Format("%F %T"), "2025-11-30 23:59:59");
  // Fields given in a zone come back as that zone's instant.
  EXPECT_EQ(CQzDateTime::FromFields(2026, 1, 1, 8, 0, 0, 8 * kHour).GetTimeValue(), k2026);
}

TEST(CQzDateTime, StepsMoveInPlace) {
  CQzDateTime t(k2026);
  // The chained calls must all change t itself: midnight of January 1 goes to December 31 00:00,
  // then December 30 22:00, then 21:30.
  t.DecDay().DecHour(2).DecMinute(30);
  EXPECT_EQ(t.Format("%F %T"), "2025-12-30 21:30:00");
  t.IncDay(62);
  EXPECT_EQ(t.Format("%F %T"), "2026-03-02 21:30:00");  // across the short February
  t.IncSecond(-30).IncMinute(1);
  EXPECT_EQ(t.Format("%T"), "21:30:30");
}

TEST(CQzDateTime, WholeUnitDifferences) {
  // Each row lists what now.DiffX(then) returns. Units up to days count full elapsed spans, so 3 h
  // 59 min is 3 hours and 239 minutes. A month counts only once its day is reached again, so
  // January 31 to February 28 is 28 days but 0 months. dateDays compares calendar dates and
  // ignores the time of day.
  struct Case {
    int64_t then, now;
    int64_t years, months, days, hours, minutes, seconds, dateDays;
  } cases[] = {
      {k2026, k2026 + 59, 0, 0, 0, 0, 0, 59, 0},
      {k2026, k2026 + 90, 0, 0, 0, 0, 1, 90, 0},
      {k2026, k2026 + 3 * kHour + 59 * 60, 0, 0, 0, 3, 239, 14340, 0},
      {k2026, k2026 + 25 * kHour, 0, 0, 1, 25, 1500, 90000, 1},
      {k2026, k2026 + 30 * kDay, 0, 0, 30, 720, 43200, 2592000, 30},  // Jan 1 to Jan 31
      {k2026, k2026 + 31 * kDay, 0, 1, 31, 744, 44640, 2678400, 31},  // Jan 1 to Feb 1
      {k2026, k2026 + 45 * kDay, 0, 1, 45, 1080, 64800, 3888000, 45},
      {k2026 + 30 * kDay, k2026 + 58 * kDay, 0, 0, 28, 672, 40320, 2419200, 28},  // Jan 31 to Feb 28
      {k2026, k2026 + 365 * kDay, 1, 12, 365, 8760, 525600, 31536000, 365},
      {k2026 - 60, k2026 + 60, 0, 0, 0, 0, 2, 120, 1},  // 23:59 to 00:01: one calendar day
      {k2026 + 90, k2026, 0, 0, 0, 0, -1, -90, 0},      // earlier: negative, toward zero
      {k2026 + 31 * kDay, k2026, 0, -1, -31, -744, -44640, -2678400, -31},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.then << " -> " << c.now);
    CQzDateTime then(c.then), now(c.now);
    EXPECT_EQ(now.DiffYear(then), c.years);
    EXPECT_EQ(now.DiffMonth(then), c.months);
    EXPECT_EQ(now.DiffDay(then), c.days);
    EXPECT_EQ(now.DiffHour(then), c.hours);
    EXPECT_EQ(now.DiffMinute(then), c.minutes);
    EXPECT_EQ(now.DiffSecond(then), c.seconds);
    EXPECT_EQ(now.DiffDateDay(then), c.dateDays);
  }
}

TEST(CQzDateTime, DateDayFollowsTheZoneShift) {
  // 2026-01-01 02:00 UTC is 22:00 of Dec 31 on a UTC-4 clock; 26 hours later it
  // is 00:00 of Jan 2 there: two dates on, though only one UTC date.
  const int64_t a = k2026 + 2 * kHour, b = a + 26 * kHour;
  EXPECT_EQ(CQzDateTime(b, -4 * kHour).DiffDateDay(CQzDateTime(a, -4 * kHour)), 2);
  EXPECT_EQ(CQzDateTime(b).DiffDateDay(CQzDateTime(a)), 1);
  // One second less is 23:59:59 on January 1 there, so only one date has passed.
  EXPECT_EQ(CQzDateTime(b - 1, -4 * kHour).DiffDateDay(CQzDateTime(a, -4 * kHour)), 1);
}

TEST(CQzDateTime, Formatting) {
  CQzDateTime t(k2026 + 9 * kHour + 5 * 60 + 7 - 6 * kDay);  // Fri 2025-12-26 09:05:07
  // %j counts from 1: December 26 has five days after it in a 365-day year, hence 360.
  EXPECT_EQ(t.Format("%Y|%y|%m|%d|%e|%H|%M|%S|%j|%w"), "2025|25|12|26|26|09|05|07|360|5");
  EXPECT_EQ(t.Format("%a %A %b %B %p"), "Fri Friday Dec December AM");
  // An unknown conversion such as %q is copied through unchanged, as is a lone % at the end of the
  // format.
  EXPECT_EQ(t.Format("%x %X %D %T %F %% %q"), "12/26/25 09:05:07 12/26/25 09:05:07 2025-12-26 % %q");
  EXPECT_EQ(CQzDateTime(0).ToString(), "Thu Jan  1 00:00:00 1970");
  EXPECT_EQ(t.Format("trailing %"), "trailing %");
}

// Everything above must hold whatever the machine's zone is.
TEST(CQzDateTime, IgnoresTheMachineTimeZone) {
  const char* prior = std::getenv("TZ");
  // Copied into a string because setenv may invalidate the pointer from getenv. The optional keeps
  // an unset TZ apart from an empty one, so the right state can be restored.
  std::optional<std::string> saved = prior ? std::optional<std::string>(prior) : std::nullopt;
  std::vector<std::string> results;
  for (const char* zone : {"Asia/Shanghai", "Asia/Kolkata", "UTC"}) {
    setenv("TZ", zone, 1);
    // Makes the C library read the new TZ; without it localtime or mktime might go on using the
    // old zone and hide a dependency on it.
    tzset();
    std::string r;
    for (const auto& c : kFieldCases) {
      CQzDateTime t(c.seconds, c.shift);
      r += t.Format("%c %w|") + std::to_string(t.DiffDateDay(CQzDateTime(0, c.shift))) + "|" +
           std::to_string(CQzDateTime::FromFields(2026, 6, 1, 12, 0, 0, c.shift).GetTimeValue()) + "\n";
    }
    results.push_back(r);
  }
  if (saved) setenv("TZ", saved->c_str(), 1);
  else unsetenv("TZ");
  tzset();
  // Index 2 is the UTC run, the reference for both other zones.
  EXPECT_EQ(results[0], results[2]);
  EXPECT_EQ(results[1], results[2]);
}


// Server times are outside input: any 64-bit value, shift or field must give
// bounded results, never an overflow (the sanitizers watch every case).
TEST(CQzDateTime, ExtremeValuesSaturate) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
  constexpr int kIntMax = std::numeric_limits<int>::max(), kIntMin = std::numeric_limits<int>::min();
  // The shifted sum saturates instead of wrapping: kMax plus 8 hours stays at the top. kMax with
  // kMin sums to exactly -1, which is the last second of 1969. The int64_t range spans roughly 292
  // billion years each way, far more than an int year holds, so the year is clamped as well.
  struct Case {
    int64_t seconds, shift;
    int year;  // the calendar stops at the years an int holds
  } cases[] = {
      {kMax, 0, kIntMax},          {kMin, 0, kIntMin},         {kMax, kMax, kIntMax},
      {kMin, kMin, kIntMin},       {kMax, kMin, 1969},         {kMin, kMax, 1969},
      {kMax - 1, 8 * kHour, kIntMax}, {0, kMax, kIntMax},      {0, kMin, kIntMin},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << " shift " << c.shift);
    CQzDateTime t(c.seconds, c.shift);
    EXPECT_EQ(t.GetYear(), c.year);
    EXPECT_GE(t.GetMonth(), 1);
    EXPECT_LE(t.GetMonth(), 12);
    EXPECT_GE(t.GetDay(), 1);
    EXPECT_LE(t.GetDay(), 31);
    EXPECT_GE(t.GetWeekDay(), 0);
    EXPECT_LE(t.GetWeekDay(), 6);
    EXPECT_GE(t.GetYearDay(), 1);
    EXPECT_LE(t.GetYearDay(), 366);
    EXPECT_FALSE(t.ToString().empty());
    // The differences are not compared with anything; they run so that an overflow inside them
    // would be caught.
    for (const CQzDateTime& other : {CQzDateTime(kMax), CQzDateTime(kMin), CQzDateTime(0, c.shift)}) {
      t.DiffSecond(other);
      t.DiffMonth(other);
      t.DiffYear(other);
      t.DiffDateDay(other);
    }
  }
  // The years at the ends of the calendar are exact and come back whole.
  auto last = CQzDateTime::FromFields(kIntMax, 12, 31, 23, 59, 59);
  EXPECT_EQ(last.Format("%m-%d %T"), "12-31 23:59:59");
  EXPECT_EQ(last.GetYear(), kIntMax);
  // One second past the last representable year still reads as its final second, rather than
  // rolling over to January.
  EXPECT_EQ(CQzDateTime(last.GetTimeValue() + 1).Format("%m-%d %T"), "12-31 23:59:59");
  auto first = CQzDateTime::FromFields(kIntMin, 1, 1, 0, 0, 0);
  EXPECT_EQ(first.GetYear(), kIntMin);
  EXPECT_EQ(first.Format("%m-%d %T"), "01-01 00:00:00");
  EXPECT_EQ(CQzDateTime(first.GetTimeValue() - 1).GetYear(), kIntMin);
}

TEST(CQzDateTime, ArithmeticStopsAtTheEndsOfTheRange) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
  constexpr int kIntMax = std::numeric_limits<int>::max(), kIntMin = std::numeric_limits<int>::min();
  // The true difference is 2^64 - 1, so it is clamped to the largest value.
  EXPECT_EQ(CQzDateTime(kMax).DiffSecond(CQzDateTime(kMin)), kMax);
  EXPECT_EQ(CQzDateTime(kMin).DiffSecond(CQzDateTime(kMax)), kMin);
  EXPECT_EQ(CQzDateTime(kMax).DiffSecond(CQzDateTime(-1)), kMax);
  EXPECT_EQ(CQzDateTime(kMin).DiffSecond(CQzDateTime(1)), kMin);
  // Days derive from the already clamped seconds, so the result is kMax / 86400, about half the
  // true distance.
  EXPECT_EQ(CQzDateTime(kMax).DiffDay(CQzDateTime(kMin)), kMax / 86400);
  EXPECT_EQ(CQzDateTime(kMax - 1).DiffSecond(CQzDateTime(kMax)), -1);  // exact where it fits

  // Each step starts at a raw second count, applies move and compares the exact end value.
  // DecSecond(kMin) cannot be done by negating its argument, since -kMin does not fit. From kMax -
  // 59 one minute overshoots by 1 and is clamped, while from kMax - 60 it lands exactly on kMax.
  // In the row from the bottom the step is kMax + 53 seconds, too large by itself, yet the sum
  // from kMin fits and must be exact.
  struct Step {
    const char* name;
    int64_t start;
    std::function<void(CQzDateTime&)> move;
    int64_t expected;
  } steps[] = {
      {"IncSecond past the top", kMax - 1, [](CQzDateTime& t) { t.IncSecond(2); }, kMax},
      {"DecSecond of the lowest", 0, [](CQzDateTime& t) { t.DecSecond(kMin); }, kMax},
      {"DecSecond past the bottom", kMin + 1, [](CQzDateTime& t) { t.DecSecond(2); }, kMin},
      {"IncDay by the largest count", 0, [](CQzDateTime& t) { t.IncDay(kMax); }, kMax},
      {"IncDay by the lowest count", 0, [](CQzDateTime& t) { t.IncDay(kMin); }, kMin},
      {"DecDay by the lowest count", 0, [](CQzDateTime& t) { t.DecDay(kMin); }, kMax},
      {"DecHour by the largest count", 0, [](CQzDateTime& t) { t.DecHour(kMax); }, kMin},
      {"IncMinute near the top", kMax - 59, [](CQzDateTime& t) { t.IncMinute(1); }, kMax},
      {"IncMinute just fits", kMax - 60, [](CQzDateTime& t) { t.IncMinute(1); }, kMax},
      // A step whose own size overflows still lands where the true sum is.
      {"IncMinute from the bottom", kMin, [](CQzDateTime& t) { t.IncMinute(kMax / 60 + 1); },
       (kMin + 60) + kMax / 60 * 60},
      {"DecDay from the top", kMax, [](CQzDateTime& t) { t.DecDay(kMax / 86400); }, kMax % 86400},
      {"DecMinute just fits", kMin + 60, [](CQzDateTime& t) { t.DecMinute(1); }, kMin},
  };
  for (auto& s : steps) {
    SCOPED_TRACE(s.name);
    CQzDateTime t(s.start);
    s.move(t);
    EXPECT_EQ(t.GetTimeValue(), s.expected);
  }

  // Field carry-over of any int, and a shift that pushes the sum out of range.
  EXPECT_EQ(CQzDateTime::FromFields(kIntMax, kIntMax, kIntMax, kIntMax, kIntMax, kIntMax, kMin).GetTimeValue(),
            kMax);
  EXPECT_EQ(CQzDateTime::FromFields(kIntMin, kIntMin, kIntMin, kIntMin, kIntMin, kIntMin, kMax).GetTimeValue(),
            kMin);
  auto carried = CQzDateTime::FromFields(2026, kIntMin, 1, 0, 0, 0);
  // The zero-based month is reduced modulo 12, rounding down; here the remainder is 3, so the
  // month is April. The subtraction is done in int64_t because kIntMin - 1 overflows an int.
  EXPECT_EQ(carried.GetMonth(), 1 + static_cast<int>(((int64_t{kIntMin} - 1) % 12 + 12) % 12));
  // The shift is kept as given even when the time value had to be clamped.
  EXPECT_EQ(CQzDateTime::FromFields(kIntMax, 1, 1, 0, 0, 0, kMin).GetZoneShift(), kMin);
}

}  // namespace
}  // namespace orv
