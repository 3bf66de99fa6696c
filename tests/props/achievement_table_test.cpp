// The achievement table: the rows the content fixes, what holds of the whole
// table (categories, kinds, power rows) and the refusal of rows that break it.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/props/achievementprop.h"
#include "app/props/core/TableFile.h"
#include "app/props/core/TableSet.h"

namespace orv::app::props {
namespace {

using nlohmann::json;

// EXPECT does not stop the test, so a failed read is recorded and the caller receives null JSON.
json shippedAchievementDoc() {
  const TableFileText read = readTableFile(TableSource{}.fileFor("achievementprop"));
  EXPECT_TRUE(read.text);
  return read.text ? json::parse(*read.text) : json{};
}

// Joins the faults into one text so that a search finds the wanted one wherever it stands; an edit
// may cause several.
std::string allFaults(const std::vector<LoadError>& errors) {
  std::string out;
  for (const auto& e : errors) out += e.describe() + "\n";
  return out;
}

TEST(AchievementTable, TheLevelRowsTenToFourteenReadAsShipped) {
  const auto& t = achievementprop();
  struct Case {
    int id, level;
    const char* cn;
    const char* en;
  };
  // The space that ends each English title is part of the shipped text, and the comparison is
  // exact.
  for (const Case& c : {Case{10, 90, "天下第一", "Top Seed "}, Case{11, 85, "迅捷之巅", "Rapid Dash "},
                        Case{12, 80, "迅捷之龙", "Rapid Drake "}, Case{13, 75, "迅捷之凰", "Rapid Phoenix "},
                        Case{14, 70, "迅捷之凤", "Rapid Bird "}}) {
    SCOPED_TRACE(c.id);
    const AchievementRow* row = t.getProp(c.id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Type, 1);
    EXPECT_EQ(row->AchieveKind, 1);
    EXPECT_EQ(row->Param1, c.level);
    // These rows use Param1 alone, for the level to reach.
    EXPECT_EQ(row->Param2 + row->Param3 + row->Param4, 0);
    EXPECT_EQ(row->AchieveMentTitle.cn, c.cn);
    EXPECT_EQ(row->AchieveMentTitle.en, c.en);
    const std::string lv = std::to_string(c.level);
    // A run pairs a colour with a text, 1 being the highlight. For level 90 the highlighted run is
    // "90级" here and "Lv.90" in the English text below.
    EXPECT_EQ(row->AchieveMentContent.cn.runs,
              (std::vector<AchieveTextRun>{{0, "大陆第一个战队等级达到"}, {1, lv + "级"}, {0, "的勇士"}}));
    EXPECT_EQ(row->AchieveMentContent.en.runs,
              (std::vector<AchieveTextRun>{{0, "The first one to reach "}, {1, "Lv." + lv}}));
  }
}

TEST(AchievementTable, EveryCategoryHasThreeOrMoreAndThePowerRowsStandInCategoryOne) {
  // Seven slots let categories 1 to 6 index directly, with slot 0 unused. The two range assertions
  // must come before the increment, or a bad category would write outside the vector.
  std::vector<int> perCategory(7, 0);
  int power = 0;
  for (const auto& row : achievementprop().rows()) {
    ASSERT_GE(row.Type, 1);
    ASSERT_LE(row.Type, 6);
    ++perCategory[row.Type];
    if (row.AchieveKind == AchievementProp::kPowerKind) {
      ++power;
      EXPECT_EQ(row.Type, 1) << row.AchieveMentID;
    }
  }
  for (int c = 1; c <= 6; ++c) EXPECT_GE(perCategory[c], 3) << c;
  // Power rows are counted in category 1 as well, so at least three of the nine expected there are
  // power rows.
  EXPECT_GE(power, 3);
  // The monument's pages: nine in the first category (4, 4, 1), eight in the third (4, 4).
  EXPECT_EQ(perCategory[1], 9);
  EXPECT_EQ(perCategory[3], 8);
}

TEST(AchievementTable, RowsThatBreakTheTablesRulesAreRefusedByName) {
  struct Case {
    const char* what;
    std::function<void(json&)> edit;
    const char* fault;
  };
  // The declared json& return type matters: without it the lambda would return a copy and the
  // edits would be lost. An unknown id falls back to the first row.
  auto rowOf = [](json& doc, int id) -> json& {
    for (auto& r : doc["rows"])
      if (r[0] == id) return r;
    return doc["rows"][0];
  };
  // Cells are addressed by position: 0 is the id, 1 the category, 2 the kind, 3 the value, 8 the
  // English title, 9 and 10 the content runs. Moving row 22 out of category 2 leaves two rows
  // there, one short of the minimum of three. Giving row 40 kind 2 makes it a power row outside
  // category 1.
  const std::vector<Case> cases = {
      {"a category of 7", [&](json& d) { rowOf(d, 20)[1] = 7; }, "expected a category of 1 to 6"},
      {"a category of 0", [&](json& d) { rowOf(d, 20)[1] = 0; }, "expected a category of 1 to 6"},
      {"two in a category", [&](json& d) { rowOf(d, 22)[1] = 4; }, "category 2 has 2 achievements"},
      {"a power row elsewhere", [&](json& d) { rowOf(d, 40)[2] = 2; }, "a power achievement stands in category 1"},
      {"a kind of 10", [&](json& d) { rowOf(d, 40)[2] = 10; }, "expected a kind of 1 to 9"},
      {"a level of 0", [&](json& d) { rowOf(d, 10)[3] = 0; }, "needs its value above 0"},
      {"a colour of 2", [&](json& d) { rowOf(d, 10)[9][1]["color"] = 2; }, "\"color\" expected 0 (plain) or 1"},
      {"no highlighted run", [&](json& d) { rowOf(d, 10)[10][1]["color"] = 0; }, "a highlighted run"},
      {"an empty run", [&](json& d) { rowOf(d, 10)[9][0]["txt"] = ""; }, "\"txt\" expected a text"},
      {"no runs", [&](json& d) { rowOf(d, 10)[9] = json::array(); }, "expected a list of runs"},
      {"no English title", [&](json& d) { rowOf(d, 30)[8] = ""; }, "expected a title"},
      {"an id of 0", [&](json& d) { rowOf(d, 30)[0] = 0; }, "an achievement id"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case edits a newly read document, so one broken cell does not carry over into the next
    // case.
    json doc = shippedAchievementDoc();
    c.edit(doc);
    const auto loaded = AchievementProp::load(doc.dump(), "test achievementprop");
    EXPECT_FALSE(loaded.table);
    EXPECT_NE(allFaults(loaded.errors).find(c.fault), std::string::npos) << allFaults(loaded.errors);
  }
  // The unedited document loads through the same dump and parse, so the refusals above come from
  // the edits.
  EXPECT_TRUE(AchievementProp::load(shippedAchievementDoc().dump(), "test achievementprop").table);
}

}  // namespace
}  // namespace orv::app::props
