// The line-up screen: the stage behind the grid and what OK does per mode,
// and the texts of its message toast.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/common/BattleOverConstants.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/fanout/ModelsFixture.h"
#include "app/models/HeroLineupMaxNum.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/lineup/ui/lineupMessages.h"
#include "app/uitab/lineup/ui/lineupModes.h"

namespace orv::app::lineup_screen_test {
namespace {

using Json = nlohmann::json;
using Stage = std::optional<std::pair<int, int>>;

TEST(LineupModes, EachModeShowsItsStageAndItsOkKind) {
  lineupModes::BackgroundInputs in;
  in.chosenStage = std::pair{10203, 0};
  in.towerFloor = 4;
  in.mineType = 1;
  in.robbedMineType = 2;
  struct Case {
    int mode;
    Stage stage;
    int ok;
    bool hired, bars;
  };
  const Case cases[] = {
      {LINEUP_TYPE_INS, std::pair{10203, 0}, OK_BTN_TYP_FIGHT, true, false},
      {FMT_MID_SPE_WOMAN_INS, std::pair{10203, 0}, OK_BTN_TYP_FIGHT, true, false},
      {luaDefine::FMT_EVIL_FAGONG_INS, std::pair{10203, 0}, OK_BTN_TYP_FIGHT, false, false},
      {luaDefine::FMT_UNION_INS, std::pair{10203, 0}, OK_BTN_TYP_FIGHT, false, false},
      {LINEUP_TYPE_WAR, std::pair{ARENA_INS_ID, 0}, OK_BTN_TYP_SAVE, false, false},
      {FMT_ARENA_CHLG_INS, std::pair{ARENA_INS_ID, 0}, OK_BTN_TYP_FIGHT, false, false},
      {LINEUP_TYPE_WALF, std::pair{LADDER_INS_ID, 0}, OK_BTN_TYP_SAVE, false, false},
      {LINEUP_TYPE_SHOPA, std::pair{MSHOP_MONSTER_ID, 0}, OK_BTN_TYP_FIGHT, false, false},
      {LINEUP_TYPE_SHOPD, std::pair{MSHOP_MONSTER_ID, 0}, OK_BTN_TYP_SAVE, false, false},
      {LINEUP_TYPE_CLIMBTOWER, std::pair{TOWER_INS_ID + 4, 10}, OK_BTN_TYP_SAVE, true, true},
      {LINEUP_TYPE_ESCORT, std::pair{luaDefine::ESCORT_INS_ID, 0}, OK_BTN_TYP_SAVE, false, false},
      {luaDefine::FMT_ESCORT_CHLG_INS, std::pair{luaDefine::ESCORT_INS_ID, 0}, OK_BTN_TYP_FIGHT, false, false},
      {LINEUP_TYPE_FRIENDPK, std::pair{FRIEND_CHLG_INS_ID, 0}, OK_BTN_TYP_FIGHT, false, false},
      {LINEUP_TYPE_MINE, std::pair{30006, 0}, OK_BTN_TYP_SAVE, false, false},
      {FMT_ROB_MINE_INS, std::pair{30007, 0}, OK_BTN_TYP_FIGHT, false, true},
      {FMT_WORLDBOSS_CHLG_INS, std::pair{luaDefine::WORLDBOSS_INS_ID, 0}, OK_BTN_TYP_SAVE, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(lineupModes::backgroundStage(c.mode, in), c.stage);
    const lineupModes::ModeLook look = lineupModes::lookOf(c.mode);
    EXPECT_EQ(look.okKind, c.ok);
    EXPECT_EQ(look.hired, c.hired);
    EXPECT_EQ(look.bars, c.bars);
  }
  in.mineType = 2;
  in.robbedMineType = 1;
  EXPECT_EQ(lineupModes::backgroundStage(LINEUP_TYPE_MINE, in), (Stage{std::pair{30007, 0}}));
  EXPECT_EQ(lineupModes::backgroundStage(FMT_ROB_MINE_INS, in), (Stage{std::pair{30006, 0}}));
  in.chosenStage.reset();
  EXPECT_EQ(lineupModes::backgroundStage(LINEUP_TYPE_INS, in), std::nullopt) << "no stage chosen, no background";
}

class LineupMessages : public models_test::ModelsFixture {
 protected:
  static std::string shown(const Json& payload, int mode, int level) {
    return lineupMessages::textOf(payload, mode, level).value_or("(nothing)");
  }
  const int four = *props::buildopenprop().openLevel(FMT4_OPEN);
  const int three = *props::buildopenprop().openLevel(FMT3_OPEN);
};

TEST_F(LineupMessages, KindsReadTheirTextsAndTheLevelLimitNamesTheNextStep) {
  constexpr int kFiveHeroes = LINEUP_TYPE_WAR;
  {
    BuildConfig cn = config();
    cn.ORVANE_LANGUAGE = "cn";
    ScopedBuildConfig use(cn);
    // A five-hero mode holds 4 from its first step and 5 from the next.
    heroLineupMaxNumProp->getMaxNum(three, kFiveHeroes);
    EXPECT_EQ(shown({{"type", 1}}, kFiveHeroes, three), " 上阵英雄已满");
    EXPECT_EQ(shown({{"type", 2}}, kFiveHeroes, three), "战队等级达" + std::to_string(four) + "级后可同时上阵5个英雄");
    EXPECT_EQ(shown({{"type", 2}}, kFiveHeroes, four), "上阵英雄已满");
    EXPECT_EQ(shown({{"type", 2}}, LINEUP_TYPE_WALF, 1), "自由PK最多只能上阵3个英雄");
    EXPECT_EQ(shown({{"type", 2}}, LINEUP_TYPE_WALF, 999), "自由PK最多只能上阵3个英雄");
    EXPECT_EQ(shown({{"type", 3}}, kFiveHeroes, three), "该英雄已经阵亡，重新选择英雄");
    EXPECT_EQ(shown({{"str", "任意"}}, kFiveHeroes, three), "任意");
    for (const Json& bad : {Json{{"type", 4}}, Json{{"type", "1"}}, Json{{"type", 1.5}}, Json::array(), Json()})
      EXPECT_EQ(lineupMessages::textOf(bad, kFiveHeroes, three), std::nullopt) << bad.dump();
  }
  BuildConfig en = config();
  en.ORVANE_LANGUAGE = "en";
  ScopedBuildConfig use(en);
  EXPECT_EQ(shown({{"type", 2}}, kFiveHeroes, three), "Squad Level reach " + std::to_string(four) + " deploye 5 heros");
  EXPECT_EQ(shown({{"type", 2}}, kFiveHeroes, four), "The line-up is full");
  EXPECT_EQ(shown({{"type", 1}}, kFiveHeroes, four), " The line-up is full");
  EXPECT_EQ(shown({{"type", 2}}, LINEUP_TYPE_WALF, 1), "A free duel takes at most 3 heroes");
  // The group last asked about decides: the ladder's single step is behind it.
  heroLineupMaxNumProp->getMaxNum(four, LINEUP_TYPE_WALF);
  EXPECT_EQ(shown({{"type", 2}}, kFiveHeroes, three), "The line-up is full");
}

}  // namespace
}  // namespace orv::app::lineup_screen_test
