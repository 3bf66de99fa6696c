/*
 * Checks how an error code becomes the prompt shown to the player. A code leads to a name and the
 * name to a text in the current language, so either step can come up empty. The tests go through
 * the shipped table, then the lookup by language and by raw JSON value, and last a small table
 * with faulty entries.
 */
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "app/config/BuildConfig.h"
#include "app/network/CliPrompt.h"
#include "support/LogCapture.h"

namespace orv::app {
namespace {

// Everything but the language keeps its default. The result takes effect only while a
// ScopedBuildConfig holds it.
BuildConfig withPromptLanguage(const char* lang) {
  BuildConfig c;
  c.ORVANE_LANGUAGE = lang;
  return c;
}

TEST(CliPrompt, ShippedTableNamesCodesOneToHundredAndTwoAndTheReplayDownloadWithBothTexts) {
  const CliPromptTable& t = CliPrompt();
  // 102 codes in a row plus the single code 418 make 103 names.
  EXPECT_EQ(t.nameCount(), 103u);
  std::vector<int> codes;
  for (int code = 1; code <= 102; ++code) codes.push_back(code);
  codes.push_back(418);
  for (int code : codes) {
    auto name = t.nameOf(code);
    ASSERT_TRUE(name.has_value()) << code;
    EXPECT_FALSE(t.textOf(*name, "CN").value_or("").empty()) << *name;
    EXPECT_FALSE(t.textOf(*name, "EN").value_or("").empty()) << *name;
  }
  EXPECT_EQ(t.nameOf(5), "player_not_exist");
  EXPECT_EQ(t.nameOf(40), "coin_not_enough");
  EXPECT_EQ(t.nameOf(98), "verify_sid_timeout");
  EXPECT_EQ(t.nameOf(99), "verify_sid_failed");
  EXPECT_EQ(t.nameOf(100), "wine_not_enough");
  EXPECT_EQ(t.nameOf(101), "nickname_exist");  // the naming's own refusals
  EXPECT_EQ(t.nameOf(102), "nickname_too_long");
  EXPECT_EQ(t.nameOf(418), "blog_download_failed");
  EXPECT_EQ(t.textOf("blog_download_failed", "EN"), "The battle replay could not be downloaded.");
}

TEST(CliPrompt, PromptTextFollowsTheLanguageAndFallsBackForUnknownCodes) {
  {
    ScopedBuildConfig cn(withPromptLanguage("cn"));
    EXPECT_EQ(cliPromptLanguage(), "CN");
    EXPECT_EQ(errorPromptText(40), "金币不足");
    // 103 has no name, so the prompt falls back to the general text. errorOwnText gives nothing
    // instead, which lets a caller tell the two apart.
    EXPECT_EQ(errorPromptText(103), "未知错误");
    EXPECT_EQ(errorOwnText(103), std::nullopt);
  }
  ScopedBuildConfig en(withPromptLanguage("en"));
  EXPECT_EQ(errorPromptText(40), "Not enough coins.");
  EXPECT_EQ(errorPromptText(100000), "Unknown error");
  EXPECT_EQ(errorOwnText(40), "Not enough coins.");
  // Zero and negative codes are not errors and give no prompt at all, not even the general one.
  for (int64_t noPrompt : {0, -1, -40}) EXPECT_EQ(errorPromptText(noPrompt), std::nullopt) << noPrompt;
}

TEST(CliPrompt, ErrCodeFieldOfAReplyIsReadAsItCame) {
  ScopedBuildConfig en(withPromptLanguage("en"));
  using nlohmann::json;
  EXPECT_EQ(errorPromptText(json(40)), "Not enough coins.");
  EXPECT_EQ(errorPromptText(json(40.0)), "Not enough coins.");
  // 40.0 is taken as 40, but 40.5 is not cut down to it.
  EXPECT_EQ(errorPromptText(json(40.5)), "Unknown error");
  // 2 to the power 63 is one more than a signed 64-bit number can hold. It must read as an unknown
  // error and not wrap round to a negative code, which would show nothing.
  EXPECT_EQ(errorPromptText(json(uint64_t(1) << 63)), "Unknown error");
  for (const json& none : {json("40"), json(nullptr), json::object(), json(0), json(-3), json(0.5)})
    EXPECT_EQ(errorPromptText(none), std::nullopt) << none.dump();
}

TEST(CliPromptTable, NameWithoutTextGivesAnEmptyPromptAndBrokenEntriesAreLogged) {
  test::LogCapture log;
  // Only "1" and "2" are kept as names. "x" is no number, "0" is not a positive code, and 3 has a
  // number where its name should be. Each is logged and skipped without losing the rest.
  auto t = CliPromptTable::parse(R"({
    "names": {"1": "only_cn", "2": "no_texts", "x": "bad", "0": "zero", "3": 7},
    "texts": {"only_cn": {"CN": "只有中文", "EN": 5}, "broken": "nope"}
  })",
                                 "t.json");
  EXPECT_EQ(t.nameCount(), 2u);
  EXPECT_EQ(t.promptText(1, "CN"), "只有中文");
  EXPECT_EQ(t.promptText(1, "EN"), "");
  EXPECT_EQ(t.promptText(2, "EN"), "");
  // For a named code without a text, promptText gives an empty string, while ownText gives no
  // value.
  EXPECT_EQ(t.ownText(1, "EN"), std::nullopt);
  EXPECT_EQ(t.ownText(2, "CN"), std::nullopt);
  EXPECT_TRUE(log.contains("error code entry \"x\""));
  EXPECT_TRUE(log.contains("error code entry \"0\""));
  EXPECT_TRUE(log.contains("error code entry \"3\""));
  EXPECT_TRUE(log.contains("EN text of only_cn is not a text"));
  EXPECT_TRUE(log.contains("texts of broken are not an object"));

  // Cleared so that the count below holds only the error of the second parse.
  log.clear();
  auto empty = CliPromptTable::parse("[]", "e.json");
  EXPECT_EQ(empty.nameCount(), 0u);
  EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
}  // namespace orv::app
