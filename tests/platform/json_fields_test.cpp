/*
 * Pins down how typed readers take a field out of a decoded JSON object. intValue, numberValue,
 * boolValue and stringValue judge a single value and give nothing on a mismatch, while the read
 * functions look up a key first and return a Field that is present, absent or invalid. A value
 * readInt refuses also leaves one error line naming the caller's context; a missing key leaves
 * none. The tables of JSON text go through body(), so the readers meet numbers in the form CJson
 * gives them.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "platform/CJson.h"
#include "platform/JsonFields.h"
#include "support/LogCapture.h"

namespace orv::platform {
namespace {

using nlohmann::json;
// As a double this rounds up to 2^63, which no int64_t holds, so a range check done purely in
// doubles would let 2^63 through. The edge rows below guard against that.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// The body {"V": <text>} as the session would decode it.
json body(const std::string& valueText) {
  // A text that does not decode fails the test here and yields null, so an empty result is not
  // dereferenced.
  auto j = CJson::decode("{\"V\":" + valueText + "}");
  EXPECT_TRUE(j) << valueText;
  return j ? *j : json();
}

TEST(JsonFields, WholeNumbersAreExactOrRefused) {
  // The rows near the limits follow the spacing of doubles: 1024 just below 2^63 and 2048 just
  // beyond -2^63. The last double that fits is therefore 2^63 - 1024 = 9223372036854774784, and
  // the first one too low is -2^63 - 2048.
  struct Case {
    std::string text;
    std::optional<int64_t> full;   // read over the whole 64-bit range
    std::optional<int64_t> small;  // read in [-100, 100]
  } cases[] = {
      {"0", 0, 0},
      {"-0.0", 0, 0},
      {"40", 40, 40},
      {"40.0", 40, 40},  // a peer that keeps numbers as doubles
      {"100", 100, 100},
      {"101", 101, std::nullopt},
      {"-100", -100, -100},
      {"-101", -101, std::nullopt},
      {"1.5", std::nullopt, std::nullopt},
      {"-0.5", std::nullopt, std::nullopt},
      {"1e-300", std::nullopt, std::nullopt},
      {"1e300", std::nullopt, std::nullopt},
      {"-1e300", std::nullopt, std::nullopt},
      {"9223372036854775807", kMax, std::nullopt},
      {"-9223372036854775808", kMin, std::nullopt},
      {"9223372036854775808", std::nullopt, std::nullopt},   // 2^63 as an integer
      {"18446744073709551615", std::nullopt, std::nullopt},  // 2^64 - 1
      {"9223372036854775808.0", std::nullopt, std::nullopt}, // 2^63 as a double
      {"9.2233720368547748e18", 9223372036854774784, std::nullopt},  // the last double below 2^63
      {"-9223372036854775808.0", kMin, std::nullopt},        // -2^63 is exact
      {"-9223372036854777856.0", std::nullopt, std::nullopt},  // the first double below -2^63
      {"\"5\"", std::nullopt, std::nullopt},
      {"\"NaN\"", std::nullopt, std::nullopt},
      {"true", std::nullopt, std::nullopt},
      {"false", std::nullopt, std::nullopt},
      {"null", std::nullopt, std::nullopt},
      {"[5]", std::nullopt, std::nullopt},
      {"{\"V\":5}", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const json b = body(c.text);
    EXPECT_EQ(intValue(b["V"]), c.full);
    EXPECT_EQ(intValue(b["V"], -100, 100), c.small);
    // Capture starts after the intValue calls, so the error count below belongs to readInt alone.
    test::LogCapture logs;
    Field<int64_t> f = readInt(b, "V", -100, 100, "test reply");
    EXPECT_EQ(f.value, c.small);
    EXPECT_EQ(f.present(), c.small.has_value());
    EXPECT_EQ(f.invalid(), !c.small.has_value());
    EXPECT_EQ(logs.errors().size(), c.small ? 0u : 1u);
    if (!c.small) {
      EXPECT_TRUE(logs.contains("test reply: field V is not a whole number from -100 to 100"));
    }
  }
}

// JSON text has no spelling for NaN or infinity, so these values are built directly instead of
// going through body().
TEST(JsonFields, NonFiniteNumbersMadeInMemoryAreRefused) {
  for (double d : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(d);
    json v = d;
    EXPECT_EQ(intValue(v), std::nullopt);
    EXPECT_EQ(numberValue(v), std::nullopt);
    test::LogCapture logs;
    EXPECT_TRUE(readNumber(json{{"V", d}}, "V", "test").invalid());
    EXPECT_TRUE(readInt(json{{"V", d}}, "V", kMin, kMax, "test").invalid());
  }
}

TEST(JsonFields, EachReaderTakesOnlyItsOwnType) {
  // A row fills at most one of the three columns, because no reader converts between types. 2^64 -
  // 1 is too big for int64_t but is still a number here, rounded to the nearest double.
  struct Case {
    std::string text;
    std::optional<double> number;
    std::optional<bool> flag;
    std::optional<std::string> str;
  } cases[] = {
      {"1.5", 1.5, std::nullopt, std::nullopt},
      {"-1e300", -1e300, std::nullopt, std::nullopt},
      {"18446744073709551615", 18446744073709551615.0, std::nullopt, std::nullopt},
      {"true", std::nullopt, true, std::nullopt},
      {"false", std::nullopt, false, std::nullopt},
      {"0", 0.0, std::nullopt, std::nullopt},  // 0 is no false
      {"\"\"", std::nullopt, std::nullopt, ""},
      {"\"true\"", std::nullopt, std::nullopt, "true"},
      {"null", std::nullopt, std::nullopt, std::nullopt},
      {"[]", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const json b = body(c.text);
    test::LogCapture logs;
    EXPECT_EQ(readNumber(b, "V", "t").value, c.number);
    EXPECT_EQ(readBool(b, "V", "t").value, c.flag);
    EXPECT_EQ(readString(b, "V", "t").value, c.str);
    EXPECT_EQ(numberValue(b["V"]), c.number);
    EXPECT_EQ(boolValue(b["V"]), c.flag);
    EXPECT_EQ(stringValue(b["V"]), c.str);
  }
}

TEST(JsonFields, AbsentIsNotInvalidAndIsNotLogged) {
  // An array, a plain number and null hold no key at all, and a lookup in them counts as absent
  // just like one in an object without the key.
  const json containers[] = {json::object(), json{{"Other", 1}}, json::array({1}), json(5), json()};
  for (const auto& obj : containers) {
    SCOPED_TRACE(obj.dump());
    test::LogCapture logs;
    EXPECT_TRUE(readInt(obj, "V", 0, 10, "t").absent());
    EXPECT_TRUE(readNumber(obj, "V", "t").absent());
    EXPECT_TRUE(readBool(obj, "V", "t").absent());
    EXPECT_TRUE(readString(obj, "V", "t").absent());
    EXPECT_TRUE(logs.errors().empty());
  }
  EXPECT_EQ(readInt(json::object(), "V", 0, 10, "t").valueOr(7), 7);
  EXPECT_EQ(readInt(json{{"V", 3}}, "V", 0, 10, "t").valueOr(7), 3);
}

// The log line names what was found without printing the value's content,
// however large or deep it is.
TEST(JsonFields, LogLineShowsTheTypeOrTheNumberOnly) {
  json deep = json::array();
  json* cursor = &deep;
  // Each pass puts an empty array into the innermost one and steps into it. The pointer stays
  // valid because an array gets no further elements once the cursor has moved past it.
  for (int i = 0; i < 900; ++i) {
    cursor->push_back(json::array());
    cursor = &(*cursor)[0];
  }
  struct Case {
    json value;
    std::string shown;
  } cases[] = {
      {json(1e300), "found 1.0000000000000001e+300"},
      {json(uint64_t{1} << 63), "found 9223372036854775808"},
      {json(-5), "found -5"},
      {json(std::string(100000, 's')), "found string"},
      {deep, "found array"},
  };
  for (const auto& c : cases) {
    test::LogCapture logs;
    readInt(json{{"Key", c.value}}, "Key", 0, 10, "where");
    ASSERT_EQ(logs.errors().size(), 1u);
    EXPECT_NE(logs.errors()[0].find(c.shown), std::string::npos) << logs.errors()[0];
    // The 100000-character string would break this limit if its content reached the line.
    EXPECT_LT(logs.errors()[0].size(), 200u);
  }
}

}  // namespace
}  // namespace orv::platform
