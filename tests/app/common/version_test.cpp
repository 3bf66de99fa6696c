// The one version type: what it reads, what it refuses, how it prints and
// how versions compare.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/common/Version.h"
#include "support/LogCapture.h"

namespace orv::app {
namespace {

TEST(VersionType, ReadsDecimalTextsAndNumbers) {
  struct Case {
    const char* label;
    nlohmann::json value;
    int64_t thousandths;
  };
  // A version is held as whole thousandths, so texts and JSON numbers meet in one integer: "1.23"
  // and 1.23 both give 1230. 1.205 has no exact binary form, yet must come out as 1205. Digits
  // past the third place are accepted only as zeros, as in "1.2300".
  const Case cases[] = {
      {"a text with two decimals", "1.23", 1230},
      {"three decimals", "1.230", 1230},
      {"a whole text", "1", 1000},
      {"blanks around it", " 2.5 ", 2500},
      {"zeros past the third place", "1.2300", 1230},
      {"the smallest step", "0.001", 1},
      {"no whole part", ".5", 500},
      {"zero", "0", 0},
      {"an exponent", "1e-3", 1},
      {"a JSON decimal", 1.23, 1230},
      {"a JSON whole number", 1, 1000},
      {"a JSON decimal with three places", 1.205, 1205},
      {"a JSON zero", 0, 0},
      {"a JSON decimal that is whole", 2.0, 2000},
      {"a large version", "999999999", int64_t{999999999000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh capture for each case keeps one case's errors out of the next one's count.
    test::LogCapture logs;
    auto v = Version::fromJson(c.value, "test");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->thousandths(), c.thousandths);
    EXPECT_TRUE(logs.errors().empty());
  }
}

TEST(VersionType, RefusesWhatIsNoVersionWithALogLine) {
  struct Case {
    const char* label;
    nlohmann::json value;
  };
  // Input that does not fit is refused, not rounded: 1.2345 would be 1234.5 thousandths. The
  // number 1 << 62 fits int64_t itself, but its thousandths would overflow.
  const Case cases[] = {
      {"a negative text", "-1.2"},
      {"a negative number", -1},
      {"a negative decimal", -0.5},
      {"four decimals", "1.2345"},
      {"a JSON number with four decimals", 1.2345},
      {"inf", "inf"},
      {"nan", "nan"},
      {"a JSON infinity", std::numeric_limits<double>::infinity()},
      {"a JSON nan", std::numeric_limits<double>::quiet_NaN()},
      {"letters", "abc"},
      {"a trailing letter", "1.2a"},
      {"two points", "1.2.3"},
      {"empty", ""},
      {"a lone point", "."},
      {"hexadecimal", "0x10"},
      {"too large", "1e30"},
      {"too large a number", int64_t{1} << 62},
      {"a boolean", true},
      {"null", nullptr},
      {"a list", nlohmann::json::array({1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    test::LogCapture logs;
    EXPECT_FALSE(Version::fromJson(c.value, "zone list CliVersion"));
    // Exactly one line is expected, and it must carry the source name passed in, so a reader of
    // the log can tell which input was bad.
    ASSERT_EQ(logs.errors().size(), 1u);
    EXPECT_NE(logs.errors()[0].find("zone list CliVersion: a version"), std::string::npos) << logs.errors()[0];
  }
}

TEST(VersionType, PrintsForTheLabelTheFileAndTheRequests) {
  struct Case {
    int64_t thousandths;
    const char* label;
    const char* plain;
    nlohmann::json number;
  };
  // The label keeps three decimals while the plain form drops trailing zeros: 1200 prints as
  // "1.200" and as "1.2".
  for (const Case& c : {Case{1230, "1.230", "1.23", 1.23}, Case{1200, "1.200", "1.2", 1.2}, Case{1000, "1.000", "1", 1},
                        Case{5, "0.005", "0.005", 0.005}, Case{0, "0.000", "0", 0}, Case{10001, "10.001", "10.001", 10.001}}) {
    SCOPED_TRACE(c.label);
    auto v = Version::fromThousandths(c.thousandths);
    EXPECT_EQ(v.label(), c.label);
    EXPECT_EQ(v.plain(), c.plain);
    EXPECT_EQ(v.toJson(), c.number);
    // The dumped text is compared too, because nlohmann::json treats 1 and 1.0 as equal and only
    // the text tells them apart.
    EXPECT_EQ(v.toJson().dump(), c.number.dump());
    // What is written reads back as the same version.
    EXPECT_EQ(Version::parse(v.plain(), "test"), v);
    EXPECT_EQ(Version::fromJson(v.toJson(), "test"), v);
  }
  EXPECT_EQ(Version::whole(1).toJson().dump(), "1");  // a whole version goes out as a whole number
}

TEST(VersionType, ComparesExactly) {
  // The result is dereferenced unchecked, so the texts passed here must be valid versions.
  const auto v = [](const char* t) { return *Version::parse(t, "test"); };
  EXPECT_LT(v("1.1"), v("1.2"));
  EXPECT_LT(v("1.2"), v("1.23"));
  // The part after the point is a decimal fraction, not a number of its own: 1.23 is 1230 and
  // comes before 1.3 at 1300, although 23 is greater than 3.
  EXPECT_LT(v("1.23"), v("1.3"));
  EXPECT_EQ(v("1.2"), v("1.200"));
  EXPECT_LT(v("0.999"), v("1"));
  EXPECT_LT(v("9.999"), v("10"));
}

}  // namespace
}  // namespace orv::app
