/*
 * Checks describeJson, which renders a JSON value as compact text up to a given number of bytes
 * and marks a cut with three dots that come on top of that bound. Values that fit must equal
 * dump(), while larger ones are compared with prefixes counted by hand.
 */
#include "platform/JsonDescribe.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace orv {
namespace {

using nlohmann::json;

// Writes the text and parses it, so a depth of 2 gives [[]] or {"a":{"a":1}}. The innermost array
// can stay empty, but the innermost key needs a value, hence the 1.
json nested(char open, size_t depth) {
  std::string text;
  for (size_t i = 0; i < depth; ++i) text += open == '[' ? "[" : "{\"a\":";
  text += open == '[' ? "" : "1";
  for (size_t i = 0; i < depth; ++i) text += open == '[' ? ']' : '}';
  return json::parse(text);
}

TEST(JsonDescribe, SmallValuesReadAsTheirCompactText) {
  const json values[] = {
      json(5), json(-1.5), json(nullptr), json(true), json("abc"), json::array(), json::object(),
      json::parse(R"({"a": [1, 2, {"b": null}], "c": "x\"y"})"), json::parse("[[[]], {}, [1e300]]"),
  };
  for (const json& v : values) EXPECT_EQ(describeJson(v, 1000), v.dump()) << v.dump();
}

TEST(JsonDescribe, LongAndDeepValuesAreCutAtTheBound) {
  struct Case {
    const char* what;
    json value;
    std::string expected;
  };
  json longList = json::array();
  for (int i = 0; i < 100; ++i) longList.push_back(i);
  // With the bound of 40, the bracket (1), 0 to 9 with commas (20) and 10 to 15 with commas (18)
  // make 39 bytes, so just the first digit of 16 still fits.
  const Case cases[] = {
      {"long list", longList, "[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,1..."},
      {"long text", json(std::string(100, 'x')), "\"" + std::string(39, 'x') + "..."},
      {"deep lists", nested('[', 200000), std::string(40, '[') + "..."},
      {"deep objects", nested('{', 200000), "{\"a\":{\"a\":{\"a\":{\"a\":{\"a\":{\"a\":{\"a\":{\"a\":..."},
      {"exactly the bound", json(std::string(38, 'y')), "\"" + std::string(38, 'y') + "\""},
  };
  for (const Case& c : cases) EXPECT_EQ(describeJson(c.value, 40), c.expected) << c.what;
}

TEST(JsonDescribe, TextStaysValidUtf8) {
  // A cut never splits a character, and bytes that are not UTF-8 are replaced.
  std::string s = describeJson(json(std::string(30, 'a') + "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"), 36);
  // The quote and 30 letters take 31 bytes and two two-byte characters bring that to 35. A third
  // would end at 37, past the bound of 36, so it is dropped whole.
  EXPECT_EQ(s, "\"" + std::string(30, 'a') + "\xc3\xa9\xc3\xa9...");
  EXPECT_EQ(describeJson(json(std::string("a\xff")), 40), "\"a\xef\xbf\xbd\"");
  EXPECT_EQ(describeJson(json{{std::string("k\xfe"), 1}}, 40), "{\"k\xef\xbf\xbd\":1}");
}

}  // namespace
}  // namespace orv
