// The rules-help texts: the shipped file against the table's fixed shape,
// and the faults a changed file is refused for.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/props/ruleprop.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::props {
namespace {

// Walks the rules-help rows in file order and rebuilds their sections from the Line numbers, then
// compares keys, titles and line counts with fixed values. The type lookup is checked over its
// whole range and just outside it. Last, single edits of the real text go to the loader, which
// must refuse each and name the column at fault.
TEST(RuleTextProp, TheShippedTextsHoldTwentyThreeKeysInTwentyNineSectionsWithTheirLineCounts) {
  const auto& t = ruleprop();
  std::map<std::string, std::vector<int>> lines;  // key -> lines per section
  std::vector<std::string> order;
  std::map<std::string, std::vector<std::string>> titles;
  for (const auto& row : t.rows()) {
    // The maps sort their keys, so the order of first appearance is kept apart in this list.
    if (lines.find(row.Key) == lines.end()) order.push_back(row.Key);
    auto& l = lines[row.Key];
    if (row.Line == 0) {
      l.push_back(0);
      titles[row.Key].push_back(row.Text + (row.Colon ? "：" : ""));
    } else {
      ++l.back();
      EXPECT_FALSE(row.Text.empty()) << row.ID;
    }
  }
  const std::vector<std::string> keys = {"warehouseProp", "evilProp",  "pirShopProp", "climbTower",    "escort",
                                         "donate",        "undress",   "heroShopProp", "mercenaryProp", "fmtProp",
                                         "mine",          "unionVote", "reborn",      "herocard",      "worldboss",
                                         "resonate",      "recastEquip", "recastGem", "moneytree",     "awaken",
                                         "wushuang",      "sky",       "autoRefine"};
  EXPECT_EQ(order, keys);
  int sections = 0, counted = 0;
  for (const auto& [key, l] : lines) {
    sections += static_cast<int>(l.size());
    // The autoRefine lines are left out of the total and only need to be above zero, so their
    // number may change freely. Its section still counts among the 29.
    if (key != "autoRefine")
      for (int n : l) counted += n;
  }
  EXPECT_EQ(sections, 29);
  EXPECT_EQ(counted, 177);
  // Titles are not counted: the first section has four lines below its title, the second seven.
  EXPECT_EQ(lines["pirShopProp"], (std::vector<int>{4, 7}));
  EXPECT_EQ(titles["pirShopProp"], (std::vector<std::string>{"神秘商人：", "神秘商店看守规则："}));
  EXPECT_EQ(lines["mine"], std::vector<int>{14});
  EXPECT_EQ(lines["wushuang"], (std::vector<int>{13, 3}));
  EXPECT_EQ(titles["escort"], (std::vector<std::string>{"护送神石护送规则", "护送神石战斗规则"}));
  EXPECT_EQ(titles["undress"], std::vector<std::string>{""});
  ASSERT_EQ(lines["autoRefine"].size(), 1u);
  EXPECT_GT(lines["autoRefine"][0], 0);
}

TEST(RuleTextProp, TypesOneToTwentyOneSelectTheirKeysAndNothingElseSelectsOne) {
  // Two of the 23 keys, wushuang and sky, have no type that selects them.
  const std::map<int, std::string> expected = {
      {1, "climbTower"},   {2, "pirShopProp"},    {3, "escort"},       {4, "donate"},      {5, "undress"},
      {6, "heroShopProp"}, {7, "evilProp"},       {8, "mercenaryProp"}, {9, "warehouseProp"}, {10, "fmtProp"},
      {11, "mine"},        {12, "unionVote"},     {13, "reborn"},      {14, "herocard"},   {15, "worldboss"},
      {16, "resonate"},    {17, "recastEquip"},   {18, "recastGem"},   {19, "moneytree"},  {20, "awaken"},
      {21, "autoRefine"}};
  for (const auto& [type, key] : expected) EXPECT_EQ(ruleKeyOfType(type), key) << type;
  for (int type : {0, -1, 22, 1000}) EXPECT_FALSE(ruleKeyOfType(type)) << type;
}

// The shipped file with one change, as text.
std::string changedRules(const std::string& from, const std::string& to) {
  std::string text = orv::fs::readFile(orv::fs::joinPath(orv::test::sourceRoot(), "res/props/ruleprop.json")).value_or("");
  // Only the first match is replaced. A text that is not found leaves the file as it was without
  // any report, so the caller has to check.
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(RuleTextProp, AFileThatLeavesTheShapeIsRefusedNamingWhere) {
  struct Case {
    const char* label;
    std::string from, to, column;
  };
  const Case cases[] = {
      {"a missing line", R"([7, "warehouseProp", 1, 6,)", R"([7, "warehouseProp", 1, 0,)", "Line"},
      {"an empty rule", R"("公会副本中获得的战利品会存入公会仓库，由公会统一分配。")", R"("")", "Text"},
      {"another title", R"("公会仓库", 1])", R"("公会库房", 1])", "Text"},
      {"a colon where none goes", R"("护送神石护送规则", 0])", R"("护送神石护送规则", 1])", "Colon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string text = changedRules(c.from, c.to);
    ASSERT_NE(text.find(c.to), std::string::npos);
    auto result = RuleTextProp::load(text, "res/props/ruleprop.json");
    ASSERT_FALSE(result.ok());
    // Only the first error is compared, so the edited spot must be the first thing the loader
    // reports.
    EXPECT_EQ(result.errors[0].column, c.column) << result.errors[0].describe();
  }
  // The control case: the same path through the helper and the loader must succeed, which ties the
  // refusals above to their edits.
  EXPECT_TRUE(RuleTextProp::load(changedRules("", ""), "res/props/ruleprop.json").ok());
}

}  // namespace
}  // namespace orv::app::props
