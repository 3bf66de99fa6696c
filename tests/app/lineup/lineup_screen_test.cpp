// The line-up screen: the stage behind the grid and what OK does per mode,
// and the texts of its message toast.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/common/BattleOverConstants.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/ArenaEvents.h"
#include "app/common/events/LineUpEvents.h"
#include "app/common/events/MineEvents.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "support/ModelsFixture.h"
#include "support/ScreenFixture.h"
#include "app/models/FmtM.h"
#include "app/models/HeroLineupMaxNum.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/lineup/LineupDef.h"
#include "app/uitab/lineup/fmt/inSideLineup.h"
#include "app/uitab/lineup/ui/heroFmtView.h"
#include "app/uitab/lineup/ui/lineupController.h"
#include "app/uitab/lineup/ui/lineupMessages.h"
#include "app/uitab/lineup/ui/lineupModes.h"
#include "app/uitab/lineup/upHero/lineupBones.h"
#include "app/uitab/lineup/upHero/lineupHeroPos.h"
#include "app/uitab/lineup/upHero/styleBox.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "support/WorldBox.h"

namespace orv::app::lineup_screen_test {
namespace {

using Json = nlohmann::json;
using Stage = std::optional<std::pair<int, int>>;

// Runs one table through two pure lookups: backgroundStage gives the stage behind the grid, and
// lookOf gives the OK kind and the hired and bars flags. A new mode needs its row here with the
// four expected values.
TEST(LineupModes, EachModeShowsItsStageAndItsOkKind) {
  // Each input has a value of its own, so a mode that reads the wrong field gives a visibly
  // different stage. The two mine types differ for the same reason.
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
  // With these inputs, floor 4 turns into TOWER_INS_ID + 4 with 10 as the second number, the
  // defended mine of type 1 into 30006 and the robbed mine of type 2 into 30007. The campaign
  // modes pass the chosen stage through unchanged.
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
  // Exchanging the two types must exchange the stages: the defence now gets 30007 and the robbery
  // 30006. This proves that each mode follows its own field and that neither number is tied to the
  // mode.
  in.mineType = 2;
  in.robbedMineType = 1;
  EXPECT_EQ(lineupModes::backgroundStage(LINEUP_TYPE_MINE, in), (Stage{std::pair{30007, 0}}));
  EXPECT_EQ(lineupModes::backgroundStage(FMT_ROB_MINE_INS, in), (Stage{std::pair{30006, 0}}));
  // The floor moves only the first number; the 10 stays the same for floor 1 as for floor 4.
  in.towerFloor = 1;
  EXPECT_EQ(lineupModes::backgroundStage(LINEUP_TYPE_CLIMBTOWER, in), (Stage{std::pair{TOWER_INS_ID + 1, 10}}));
  in.chosenStage.reset();
  EXPECT_EQ(lineupModes::backgroundStage(LINEUP_TYPE_INS, in), std::nullopt) << "no stage chosen, no background";
}

class LineupMessages : public models_test::ModelsFixture {
 protected:
  // Turns a missing text into a readable word, so that a failed comparison prints both sides as
  // plain strings. Payloads that must yield no text are checked on textOf itself.
  static std::string shown(const Json& payload, int mode, int level) {
    return lineupMessages::textOf(payload, mode, level).value_or("(nothing)");
  }
  // The levels are read from the table, so the expected texts follow it when a step is moved to
  // another level. Both keys need a row there, because the results are dereferenced here.
  const int four = *props::buildopenprop().openLevel(FMT4_OPEN);
  const int three = *props::buildopenprop().openLevel(FMT3_OPEN);
};

// The type 2 text depends on state outside the call: heroLineupMaxNumProp remembers the size group
// of its last getMaxNum question. The calls to getMaxNum in this test are therefore part of the
// setup, and moving them changes the expected texts.
TEST_F(LineupMessages, KindsReadTheirTextsAndTheLevelLimitNamesTheNextStep) {
  constexpr int kFiveHeroes = LINEUP_TYPE_WAR;
  {
    // The inner block bounds the Chinese setting, which ends before the English one is put in
    // place below.
    BuildConfig cn = config();
    cn.ORVANE_LANGUAGE = "cn";
    ScopedBuildConfig use(cn);
    // A five-hero mode holds 4 from its first step and 5 from the next.
    heroLineupMaxNumProp->getMaxNum(three, kFiveHeroes);
    EXPECT_EQ(shown({{"type", 1}}, kFiveHeroes, three), " 上阵英雄已满");
    // At the level of the third place the next step is the one at `four`, which brings 5 heroes.
    // At `four` itself no step adds a place, so the text falls back to the plain "full" one, here
    // without the leading space that type 1 has.
    EXPECT_EQ(shown({{"type", 2}}, kFiveHeroes, three), "战队等级达" + std::to_string(four) + "级后可同时上阵5个英雄");
    EXPECT_EQ(shown({{"type", 2}}, kFiveHeroes, four), "上阵英雄已满");
    // The ladder's text is fixed: levels 1 and 999 give the same limit of 3.
    EXPECT_EQ(shown({{"type", 2}}, LINEUP_TYPE_WALF, 1), "自由PK最多只能上阵3个英雄");
    EXPECT_EQ(shown({{"type", 2}}, LINEUP_TYPE_WALF, 999), "自由PK最多只能上阵3个英雄");
    EXPECT_EQ(shown({{"type", 3}}, kFiveHeroes, three), "该英雄已经阵亡，重新选择英雄");
    EXPECT_EQ(shown({{"str", "任意"}}, kFiveHeroes, three), "任意");
    // An unknown number, a number as a string, a fraction, an array and null must each give no
    // text instead of throwing.
    for (const Json& bad : {Json{{"type", 4}}, Json{{"type", "1"}}, Json{{"type", 1.5}}, Json::array(), Json()})
      EXPECT_EQ(lineupMessages::textOf(bad, kFiveHeroes, three), std::nullopt) << bad.dump();
  }
  BuildConfig en = config();
  en.ORVANE_LANGUAGE = "en";
  ScopedBuildConfig use(en);
  // Still the next-step text, although the ladder's texts were asked for in between: textOf with
  // the ladder mode leaves the remembered group alone, and only getMaxNum changes it.
  EXPECT_EQ(shown({{"type", 2}}, kFiveHeroes, three), "Squad Level reach " + std::to_string(four) + " deploye 5 heros");
  EXPECT_EQ(shown({{"type", 2}}, kFiveHeroes, four), "The line-up is full");
  EXPECT_EQ(shown({{"type", 1}}, kFiveHeroes, four), " The line-up is full");
  EXPECT_EQ(shown({{"type", 2}}, LINEUP_TYPE_WALF, 1), "A free duel takes at most 3 heroes");
  // The group last asked about decides: the ladder's single step is behind it.
  heroLineupMaxNumProp->getMaxNum(four, LINEUP_TYPE_WALF);
  // Same payload, mode and level as the first English check, but another answer, because the
  // ladder is now the remembered group.
  EXPECT_EQ(shown({{"type", 2}}, kFiveHeroes, three), "The line-up is full");
}

constexpr int64_t kMe = 9001;  // the mail fixture's player
using Slots = std::map<int, int>;

// Opens the real controller on a saved line-up, drives it with the events the list and the grid
// post, and compares what the grid draws with what the model holds.
class LineupScreen : public models_test::ScreenFixture {
 protected:
  LineupScreen() {
    // Tests that place heroes through the model's own rules must pick them from this roster. Only
    // the event names recorded below turn up in postedNames(); the selection events that the tests
    // post themselves do not.
    models_test::ready::readyRoster({1, 2, 4, 5});
    record({LINEUP_WARING_STR, ARENA_FMT_CHANGE, MINE_RESUME_COMPARE, LINE_UP_CLOSE_PANEL});
    connect();
  }
  // Saves the line-up first and only then creates the controller, so that the screen opens on it.
  // The two seconds let the opening movement finish before a test looks at the figures.
  lineupController& open(int mode, const Slots& saved) {
    LineUp l;
    for (const auto& [k, hero] : saved) l.set(k, SlotRecord{kMe, hero});
    FmtM->set(inSideLineup::savedFormationType(mode), l);
    // The campaign line-up is also kept as the normal one, which is what the save on the way back
    // is checked against.
    if (mode == LINEUP_TYPE_INS) FmtM->setNormal(l);
    controller = std::make_shared<lineupController>(mode, LineupLimit{});
    screen = ScenesM->addCCSUI(controller, lineupController::kLayout, lineupController::kScreenName);
    settle(2.0);
    return *controller;
  }
  // Valid only after open(), since the controller is null until then.
  styleBox& grid() { return *controller->fmtView()->getStyleBox(); }
  Slots shown() {
    Slots out;
    for (const auto& [k, f] : grid().figures()) out[k] = f->id();
    return out;
  }
  // Lists occupied slots only, numbered from 1. An empty result can mean an empty grid or no model
  // at all, so check that the screen is open where the difference matters.
  Slots inModel() {
    Slots out;
    if (!lineupModel()) return out;
    for (int k = 1; k <= kLineUpSlots; ++k)
      if (const SlotRecord* r = lineupModel()->getFmt().slot(k).record()) out[k] = r->HeroID;
    return out;
  }
  // Selecting passes the point as "startPos", removing as "endPos"; the hero's owner is the
  // player, so it counts as an own hero.
  static EventData heroPayload(int hero, const char* pointKey) {
    return EventData{
        {"id", hero}, {"fmtValue", {{"HeroID", hero}, {"PlayerID", kMe}}}, {pointKey, {{"x", 900}, {"y", 300}}}};
  }
  // Asks ScenesM by name, because `screen` stays set after the screen has been destroyed.
  bool isOpen() const { return screen && ScenesM->screenOf(screen->getRealName()) != nullptr; }
  // Destroys the screen directly and so goes round onBack() with its refusal and its save.
  void close() {
    ScenesM->destroyCCSUI(screen->getRealName());
    settle(0.1);
  }
  std::shared_ptr<lineupController> controller;
  UIControlPtr screen;
};

TEST_F(LineupScreen, TheCampaignShowsItsSavedLineUpPlacesAndRemovesHeroesAndSavesOnBack) {
  open(LINEUP_TYPE_INS, {{2, 1}, {6, 2}});
  ASSERT_TRUE(controller->built());
  ASSERT_TRUE(LINEUP_DEF);
  EXPECT_EQ(LINEUP_DEF->TYPE, LINEUP_TYPE_INS);
  EXPECT_EQ(controller->okKind(), OK_BTN_TYP_FIGHT);
  EXPECT_TRUE(controller->okButton()->seekByName("Image_fight")->isVisible());
  EXPECT_FALSE(controller->okButton()->seekByName("Image_save")->isVisible());
  EXPECT_EQ(shown(), (Slots{{2, 1}, {6, 2}}));
  // The maximum depends on the level, so it is taken from the model and not written out.
  const auto [count, maximum] = lineupModel()->getHeroNum();
  EXPECT_EQ(count, 2);
  EXPECT_EQ(controller->fmtView()->getFmtRateLab()->getString(), "2/" + std::to_string(maximum));
  EXPECT_FALSE(lineupIconMoving()) << "the first figures stand and the lock is off";
  {
    // The rules button stands at the title bar's left end, on its middle
    // line, with its question mark centred on it.
    engine::Node* bar = controller->fmtView()->getFmtRateLab()->getParent();
    ASSERT_NE(bar, nullptr);
    const engine::Rect barBox = orv::test::worldBox(*bar);
    int buttons = 0;
    for (const auto& child : bar->getChildren()) {
      if (!dynamic_cast<engine::ui::Button*>(child.get()) || child->getChildren().empty()) continue;
      ++buttons;
      const engine::Rect button = orv::test::worldBox(*child);
      EXPECT_NEAR(button.minX(), barBox.minX(), 0.5f);
      EXPECT_NEAR(orv::test::boxCentre(button).y, orv::test::boxCentre(barBox).y, 0.5f);
      for (const auto& mark : child->getChildren()) {
        if (!dynamic_cast<engine::ui::ImageView*>(mark.get())) continue;
        EXPECT_NEAR(orv::test::boxCentre(orv::test::worldBox(*mark)).x, orv::test::boxCentre(button).x, 0.5f);
        EXPECT_NEAR(orv::test::boxCentre(orv::test::worldBox(*mark)).y, orv::test::boxCentre(button).y, 0.5f);
      }
    }
    // Guards the loop above, which would check nothing if no button with children were found.
    EXPECT_EQ(buttons, 1);
  }

  // A hero picked in the list flies to the slot the model gives it.
  ObjNotificationM->postEvent(LINEUP_SELECT_HERO, heroPayload(4, "startPos"));
  settle(1.0);
  // Adding rearranges the others: hero 4 gets slot 1 and hero 1 moves from 2 to 3, while hero 2
  // keeps slot 6.
  EXPECT_EQ(inModel(), (Slots{{1, 4}, {3, 1}, {6, 2}}));
  EXPECT_EQ(shown(), inModel());
  EXPECT_FALSE(lineupIconMoving());
  EXPECT_EQ(controller->fmtView()->getFmtRateLab()->getString(), "3/" + std::to_string(maximum));

  // Taken off again: the others slide back to their places.
  ObjNotificationM->postEvent(LINEUP_SELECT_HERO_RMV, heroPayload(1, "endPos"));
  settle(1.0);
  // Hero 4, now without its neighbour, moves from 1 to 2, the slot hero 1 had at the start.
  EXPECT_EQ(inModel(), (Slots{{2, 4}, {6, 2}}));
  EXPECT_EQ(shown(), inModel());

  // The answer must be in place before onBack(), which sends the save request.
  peer.answer("msgid_P_FMT_REQ", "msgid_P_FMT_ACK", Json{{"ErrCode", 0}, {"FmtType", FMT_NORMAL_INS}}.dump());
  controller->onBack();
  ASSERT_TRUE(until([&] { return !isOpen(); }));
  settle(0.2);
  EXPECT_FALSE(LINEUP_DEF) << "the open record goes with the screen";
  const std::vector<Json> saves = bodies("msgid_P_FMT_REQ");
  ASSERT_EQ(saves.size(), 1u);
  // HeroIf counts from 0 and the slots from 1, so slot 2 is index 1 and slot 6 is index 5.
  EXPECT_EQ(saves[0]["HeroIf"][1], models_test::ready::readySlot(4));
  EXPECT_EQ(saves[0]["HeroIf"][5], models_test::ready::readySlot(2));
  const LineUp kept = FmtM->getNormal();
  EXPECT_EQ(kept.slot(2), (FmtSlot{SlotRecord{kMe, 4}}));
  EXPECT_TRUE(kept.slot(1).empty());
  EXPECT_EQ(postedNames(), (std::vector<std::string>{std::string(LINE_UP_CLOSE_PANEL)}));
}

TEST_F(LineupScreen, ADropMovesOrSwapsByHandAndEmptyingTheGridEndsTheHandArrangement) {
  open(LINEUP_TYPE_INS, {{2, 1}, {6, 2}});
  // Imitates the end of a drag: `point` is where the figure is let go, `from` the slot it was
  // taken from.
  auto drop = [&](engine::Vec2 point, int from) {
    ObjNotificationM->postEvent(LINE_UP_MOVE_ICON_END,
                                EventData{{"point", {{"x", point.x}, {"y", point.y}}}, {"idx", from}});
    settle(0.5);
  };
  // Onto its own slot, or outside every slot: nothing changes.
  drop({400, 100}, 2);
  drop({495, 100}, 2);
  EXPECT_EQ(inModel(), (Slots{{2, 1}, {6, 2}}));
  EXPECT_FALSE(lineupManual());
  // Onto the empty slot 8: moved, and by hand from now on.
  drop({60, 100}, 2);
  // Hero 1 stays exactly where it was dropped and hero 2 does not move, unlike the rearranging
  // after a pick from the list.
  EXPECT_EQ(inModel(), (Slots{{6, 2}, {8, 1}}));
  EXPECT_EQ(shown(), inModel());
  EXPECT_TRUE(lineupManual());
  for (int hero : {1, 2}) {
    ObjNotificationM->postEvent(LINEUP_SELECT_HERO_RMV, heroPayload(hero, "endPos"));
    settle(1.0);
  }
  EXPECT_TRUE(inModel().empty());
  EXPECT_FALSE(lineupManual());
}

TEST_F(LineupScreen, BackWithOnlyHiredHeroesIsRefusedOutsideTheTowerAndTheArenaHearsOfItsDefence) {
  open(LINEUP_TYPE_INS, {});
  // Put straight into the model with an owner other than kMe, which makes hero 9 a hired one and
  // the line-up one without own heroes.
  lineupModel()->getFmt().set(2, SlotRecord{7001, 9});
  controller->onBack();
  settle(0.2);
  EXPECT_TRUE(isOpen());
  // Only the warning was posted: the screen stays open, and no save request goes out.
  ASSERT_EQ(postedNames(), (std::vector<std::string>{std::string(LINEUP_WARING_STR)}));
  EXPECT_TRUE(bodies("msgid_P_FMT_REQ").empty());
  close();
  const std::vector<std::string> names = postedNames();
  // Counts one name instead of comparing the whole list, since the warning from before is still in
  // it.
  EXPECT_EQ(std::count(names.begin(), names.end(), std::string(ARENA_FMT_CHANGE)), 0);

  // Drops the first screen's events, so that the exact comparison at the end sees the arena screen
  // alone.
  posted.clear();
  open(LINEUP_TYPE_WAR, {{2, 1}});
  EXPECT_EQ(controller->okKind(), OK_BTN_TYP_SAVE);
  close();
  // The arena event follows the closing one, and it is posted although nothing in the line-up was
  // changed.
  EXPECT_EQ(postedNames(), (std::vector<std::string>{std::string(LINE_UP_CLOSE_PANEL), std::string(ARENA_FMT_CHANGE)}));
}

}  // namespace
}  // namespace orv::app::lineup_screen_test
