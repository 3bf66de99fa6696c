/*
 * Pins which texts and values CJson turns into each other and which it refuses, with nlohmann
 * values as the expected results. A refusal is checked from two sides: the call gives an empty
 * optional, and the LogCapture opened before it holds one error for each refused input. Depth and
 * index limits come from CJson's own constants, so the cases move with them.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "platform/CJson.h"
#include "support/LogCapture.h"

namespace orv {
namespace {

using nlohmann::json;

TEST(CJson, RoundTripsServerBodies) {
  json body = {{"ErrCode", 0}, {"UserID", 10234}, {"Nickname", "\xe5\x8b\x87\xe8\x80\x85"}, {"Rate", 0.125},
               {"HeroLst", json::array({1, 2, 3})}, {"Flag", false}, {"Ext", nullptr}};
  auto text = CJson::encode(body);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->find('\n'), std::string::npos) << "compact text expected";
  EXPECT_EQ(CJson::decode(*text), body);
  EXPECT_EQ(CJson::encode(json::object({{"Ext", 0}})), R"({"Ext":0})");
}

TEST(CJson, BadInputGivesNothingAndALogLine) {
  const std::string badTexts[] = {
      "",
      "{",
      "{\"a\":1,}",
      "[1 2]",
      "{\"a\":1} trailing",
      "{\"name\":\"\xff\xfe\"}",      // invalid UTF-8 inside a string
      "{\"name\":\"\xe4\xb8\"}",      // cut-off UTF-8 sequence
      std::string(CJson::kMaxDepth + 1, '[') + std::string(CJson::kMaxDepth + 1, ']'),
  };
  for (const auto& t : badTexts) {
    test::LogCapture log;
    EXPECT_EQ(CJson::decode(t), std::nullopt) << t.substr(0, 40);
    EXPECT_EQ(log.errors().size(), 1u) << t.substr(0, 40);
  }

  json deep;
  json* innermost = &deep;
  // push_back turns a null into an array, so each pass wraps one more level and steps into the new
  // null: kMaxDepth + 5 nested arrays in the end.
  for (size_t i = 0; i < CJson::kMaxDepth + 5; ++i) {
    innermost->push_back(json());
    innermost = &(*innermost)[0];
  }
  const json badValues[] = {
      json{{"name", "\xc3\x28"}},  // invalid UTF-8
      json{{"n", std::numeric_limits<double>::quiet_NaN()}},
      json{{"n", std::numeric_limits<double>::infinity()}},
      deep,
  };
  for (const auto& v : badValues) {
    test::LogCapture log;
    EXPECT_EQ(CJson::encode(v), std::nullopt);
    EXPECT_EQ(log.errors().size(), 1u);
  }
}

TEST(CJson, DepthAtTheLimitIsAccepted) {
  std::string text = std::string(CJson::kMaxDepth, '[') + std::string(CJson::kMaxDepth, ']');
  auto v = CJson::decode(text);
  ASSERT_TRUE(v);
  EXPECT_EQ(CJson::encode(*v), text);
  // Brackets inside strings are text, not nesting.
  EXPECT_TRUE(CJson::decode("[\"" + std::string(5000, '[') + "\"]"));
}

TEST(CJson, SparseArraysFillHolesWithNull) {
  auto arr = CJson::sparseArray({{0, "a"}, {3, 7}});
  ASSERT_TRUE(arr);
  EXPECT_EQ(CJson::encode(*arr), R"(["a",null,null,7])");
  EXPECT_EQ(CJson::sparseArray({}), json::array());

  test::LogCapture log;
  EXPECT_EQ(CJson::sparseArray({{0, 1}, {CJson::kMaxSparseIndex + 1, 2}}), std::nullopt);
  EXPECT_EQ(CJson::sparseArray({{-1, 1}}), std::nullopt);
  // 2^40 has its low 32 bits all zero, so an index narrowed to 32 bits would pass as 0.
  EXPECT_EQ(CJson::sparseArray({{int64_t{1} << 40, 1}}), std::nullopt);
  EXPECT_EQ(log.errors().size(), 3u);
  // The limit is inclusive: index 5 under a limit of 5 gives six elements, five of them holes.
  EXPECT_EQ(CJson::sparseArray({{5, 1}}, 5).value_or(json()).size(), 6u);
}

}  // namespace
}  // namespace orv
