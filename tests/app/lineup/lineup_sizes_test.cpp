// The line-up sizes: the formation size table as shipped and its checks,
// the heroes each mode allows level by level (never more than five), the
// size group of a mode, and the next-step message of the group last used.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "support/ModelsFixture.h"
#include "app/models/HeroLineupMaxNum.h"
#include "app/props/buildopenprop.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/fmtheronumprop.h"
#include "platform/FileSystem.h"

namespace orv::app::lineup_test {
namespace {

using Json = nlohmann::json;

class LineupSizes : public models_test::ModelsFixture {
 protected:
  LineupSizes()
      : three(*props::buildopenprop().openLevel(FMT3_OPEN)),
        four(*props::buildopenprop().openLevel(FMT4_OPEN)),
        five(*props::buildopenprop().openLevel(FMT5_OPEN)) {
    EXPECT_LT(three, four);
    EXPECT_LT(four, five);
  }
  std::string step(int level, int heroes) const {
    return "战队等级达" + std::to_string(level) + "级后可同时上阵" + std::to_string(heroes) + "个英雄";
  }
  const int three, four, five;
};

TEST(FmtHeroNumTable, EveryLineUpHasItsNominalSizeAndTheChecksRefuseStrayRows) {
  std::map<int, int> expected{{3, 4},  {6, 5},  {7, 3},  {8, 4},  {9, 4},  {10, 5}, {11, 5}, {12, 4},
                              {13, 4}, {14, 4}, {15, 4}, {16, 5}, {17, 5}, {18, 4}, {19, 4}, {20, 4},
                              {21, 4}, {22, 4}, {23, 4}, {24, 5}, {25, 4}, {26, 5}};
  for (int type = 27; type <= 38; ++type) expected[type] = 5;
  std::map<int, int> shipped;
  for (const auto& row : props::fmtheronumprop().rows()) shipped[row.FmtType] = row.FmtHeroNum;
  EXPECT_EQ(shipped, expected);

  const Json doc = Json::parse(*orv::fs::readResource(props::tableFileName(props::FmtHeroNumProp::kName)));
  struct Case {
    const char* label;
    std::function<void(Json&)> edit;
    const char* column;
  };
  const Case cases[] = {
      {"a row of type 4",
       [](Json& d) {
         d["rows"].push_back({4, 4, "x"});
       },
       "FmtType"},
      {"six heroes", [](Json& d) { d["rows"][0][1] = 6; }, "FmtHeroNum"},
      {"two heroes", [](Json& d) { d["rows"][0][1] = 2; }, "FmtHeroNum"},
      {"the ladder missing", [](Json& d) { d["rows"].erase(2); }, "FmtType"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Json d = doc;
    c.edit(d);
    const auto loaded = props::FmtHeroNumProp::load(d.dump(), "test fmtheronumprop");
    EXPECT_FALSE(loaded.ok());
    ASSERT_FALSE(loaded.errors.empty());
    EXPECT_EQ(loaded.errors.front().column, c.column) << loaded.errors.front().describe();
  }
}

TEST_F(LineupSizes, EachModeOpensItsPlacesByLevelAndNeverPastFive) {
  struct Case {
    int mode;
    int level;
    int heroes;
  };
  const Case cases[] = {
      // Below the first step every mode holds two.
      {LINEUP_TYPE_WAR, three - 1, 2},
      {LINEUP_TYPE_INS, three - 1, 2},
      {LINEUP_TYPE_WALF, three - 1, 2},
      // A five-hero mode: 4, 5, and 5 again where the table's step says 6.
      {LINEUP_TYPE_WAR, three, 4},
      {LINEUP_TYPE_WAR, four - 1, 4},
      {LINEUP_TYPE_WAR, four, 5},
      {LINEUP_TYPE_WAR, five - 1, 5},
      {LINEUP_TYPE_WAR, five, 5},
      {FMT_WORLDBOSS_CHLG_INS, 999, 5},
      // A four-hero mode: 3 then 4.
      {LINEUP_TYPE_INS, three, 3},
      {LINEUP_TYPE_INS, four, 4},
      {LINEUP_TYPE_INS, five, 4},
      {FMT_MID_SPE_MAN_INS, four - 1, 3},
      // The ladder: 3 from the first step on.
      {LINEUP_TYPE_WALF, three, 3},
      {LINEUP_TYPE_WALF, five, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " level " << c.level);
    EXPECT_EQ(heroLineupMaxNumProp->getMaxNum(c.level, c.mode), c.heroes);
    EXPECT_LE(heroLineupMaxNumProp->getMaxNum(c.level, c.mode), LINEUP_MAX_HERO);
  }
}

TEST_F(LineupSizes, AModePicksItsGroupFromItsFormationsNominalSize) {
  struct Case {
    const char* label;
    int mode;
    int group;
  };
  const Case cases[] = {
      {"the shop guard is not mapped: type 5 has no row", LINEUP_TYPE_SHOPD, 1},
      {"a type without a row", 99, 1},
      {"no mode at all", 0, 1},
      {"3 is the ladder, not the campaign formation", 3, 3},
      {"7 is the escort, not the ladder formation", 7, 1},
      {"the campaign", LINEUP_TYPE_INS, 2},
      {"the climb tower", LINEUP_TYPE_CLIMBTOWER, 2},
      {"the friend sparring", LINEUP_TYPE_FRIENDPK, 1},
      {"the mine defence", LINEUP_TYPE_MINE, 1},
      {"the union instance", luaDefine::FMT_UNION_INS, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(HeroLineupMaxNum::getWarTypeID(c.mode), c.group);
  }
  // A mode without a row sizes as the five-hero group.
  EXPECT_EQ(heroLineupMaxNumProp->getMaxNum(four, LINEUP_TYPE_SHOPD), 5);
  EXPECT_EQ(heroLineupMaxNumProp->getMaxNum(four, 99), 5);
}

TEST_F(LineupSizes, TheNextStepMessageFollowsTheGroupLastAskedFor) {
  HeroLineupMaxNum& sizes = *heroLineupMaxNumProp;
  // Before any question: the keys of the five-hero group with 5, 4 and 3.
  EXPECT_EQ(sizes.upHerokeys(), (std::vector<int>{FMT5_OPEN, FMT4_OPEN, FMT3_OPEN}));
  EXPECT_EQ(sizes.upHeroNums(), (std::vector<int>{5, 4, 3}));
  EXPECT_EQ(sizes.getErrStr(three - 1), step(three, 3));
  EXPECT_EQ(sizes.getErrStr(three), step(four, 4));
  EXPECT_EQ(sizes.getErrStr(five, LINEUP_TYPE_WALF), "上阵英雄已满");

  // Another screen asked about the ladder: its single step counts now.
  sizes.getMaxNum(five, LINEUP_TYPE_WALF);
  EXPECT_EQ(sizes.getErrStr(three - 1), step(three, 3));
  EXPECT_EQ(sizes.getErrStr(three), "上阵英雄已满");

  sizes.getMaxNum(1, LINEUP_TYPE_INS);
  EXPECT_EQ(sizes.getErrStr(three - 1), step(three, 3));
  EXPECT_EQ(sizes.getErrStr(four - 1), step(four, 4));
  EXPECT_EQ(sizes.getErrStr(four), "上阵英雄已满");

  // The five-hero group: its top step adds no place, so it is never announced.
  sizes.getMaxNum(1, LINEUP_TYPE_WAR);
  EXPECT_EQ(sizes.getErrStr(three - 1), step(three, 4));
  EXPECT_EQ(sizes.getErrStr(three), step(four, 5));
  EXPECT_EQ(sizes.nextStep(three), (HeroLineupMaxNum::Step{four, 5}));
  EXPECT_EQ(sizes.getErrStr(four), "上阵英雄已满");
  EXPECT_EQ(sizes.nextStep(four), std::nullopt);
  EXPECT_EQ(sizes.getErrStr(five + 100), "上阵英雄已满");
}

}  // namespace
}  // namespace orv::app::lineup_test
