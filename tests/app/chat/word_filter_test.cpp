// The sensitive-word table: masking on whole characters in both languages,
// and the rule that keeps its words usable.
#include <gtest/gtest.h>

#include "app/props/wordfilteren.h"

namespace orv::app::props {
namespace {

// Wraps bare rows in the table's JSON envelope, so a test states only its words.
std::optional<WordFilterEn> wordTable(const std::string& rows) {
  return WordFilterEn::load(R"({"table":"wordfilteren","keys":["ID"],
    "columns":[{"name":"ID","type":"int"},{"name":"Word","type":"text"}],"rows":)" + rows + "}", "test")
      .table;
}

TEST(WordFilter, ListedWordsBecomeOneStarPerCharacter) {
  // The third word is the end of the first: the longer match must give two stars, and the short
  // word still matches alone. Stars count characters, not UTF-8 bytes.
  const auto t = wordTable(R"([[1,"坏蛋"],[2,"scam"],[3,"蛋"]])");
  ASSERT_TRUE(t);
  struct Case {
    std::string in, out;
  };
  for (const Case& c : {Case{"你是坏蛋吗", "你是**吗"}, Case{"a SCAM here", "a **** here"}, Case{"scamscam", "********"},
                        Case{"clean text", "clean text"}, Case{"", ""}, Case{"蛋糕", "*糕"}})
    EXPECT_EQ(t->replaceSensitiveWord(c.in), c.out) << c.in;
}

TEST(WordFilter, TheShippedListIsUsableAndTheRuleRefusesBadWords) {
  EXPECT_TRUE(checkWordFilter(wordfilteren(), "res/props/wordfilteren.json").empty());
  EXPECT_GT(wordfilteren().rowCount(), 10u);
  // Row 1 is empty, row 2 contains the mask character, and row 4 repeats row 3 when case is
  // ignored. Only the later duplicate is reported.
  const auto bad = wordTable(R"([[1,""],[2,"a*b"],[3,"Scam"],[4,"scam"],[5,"ok"]])");
  ASSERT_TRUE(bad);
  std::vector<int> rows;
  for (const auto& f : checkWordFilter(*bad, "f")) rows.push_back(f.row);
  EXPECT_EQ(rows, (std::vector<int>{1, 2, 4}));
}

}  // namespace
}  // namespace orv::app::props
