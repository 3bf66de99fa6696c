// The pre-battle screen of a demon invasion's stage over a scripted game
// server: what it shows, the time the invasion has left counted down to its
// end, the badge of another player sealing the stage and the closing when it
// is sealed or the invasion goes, and the fight through the invisible
// loading layer (or its refusal when the stage was taken meanwhile).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/events/EvilEvents.h"
#include "app/common/LangM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LuaDefine.h"
#include "ReadyTestSupport.h"
#include "support/ScreenFixture.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/evil/EvilM.h"
#include "app/uitab/battlePrepare/basePvpLoading.h"
#include "app/uitab/battlePrepare/coopLoadingData.h"
#include "app/uitab/battleReadyNew/UIEvilBattleReadyController.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/privateShop/shopTime.h"

namespace orv::app::models_test::evil_ready {
namespace {

using Json = nlohmann::json;
constexpr int kStage = luaDefine::EVIL_WUGONG_INS_ID;
constexpr int64_t kFinder = 7007;

class EvilReady : public ScreenFixture {
 protected:
  EvilReady() {
    ready::readyRoster({1, 2, 3});
    ready::readyLineUp(luaDefine::FMT_EVIL_WUGONG_INS, {ready::readySlot(1), ready::readySlot(2), ready::readySlot(3)});
    ModelsFixture::record({INSTANCE_DISTORY_UI});
  }
  // An invasion found by `finder` with `secs` left, pushed as the server
  // does; `stage` is the stage's own record (taken when it names a player).
  void invasion(int64_t secs, Json stage = Json::object(), bool finderTookOne = false, int64_t finder = kFinder) {
    stage["InsID"] = kStage;
    stage["InsSID"] = 0;
    if (stage.contains("PlayerIf")) stage["SealPID"] = stage["PlayerIf"]["PlayerID"];
    Json list = Json::array({stage});
    if (finderTookOne)
      list.push_back({{"InsID", luaDefine::EVIL_FAGONG_INS_ID},
                      {"InsSID", 0},
                      {"SealPID", kFinder},
                      {"PlayerIf", {{"PlayerID", kFinder}, {"Nickname", "Finch"}, {"MID", 3}, {"Lvl", 30}}}});
    const int64_t serverNow = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
    const int64_t stay = 3600;
    EvilM->onEvilInstanceNtf({{"EvilInIf", {{"TriPID", finder}, {"TriT", serverNow - (stay - secs)}, {"InsLst", list}}}});
  }
  // The invasion screen's removal of an invasion.
  static void removeInvasion(int64_t tri) {
    if (EvilM->getEvilsByID(tri)) EvilM->delEvil(tri);
    ObjNotificationM->postEvent(EVIL_REMOVE, EventData{{"TriPID", tri}});
  }
  UIEvilBattleReadyController* open() {
    ui = UIEvilBattleReadyController::open(kStage, 0, kFinder);
    EXPECT_TRUE(ui);
    runFor(0.2);
    return ui ? dynamic_cast<UIEvilBattleReadyController*>(ui->getControler()) : nullptr;
  }
  bool isOpen() const { return !ScenesM->realNamesOf(UIEvilBattleReadyController::kName).empty(); }
  static Json taker(const char* name) {
    return {{"PlayerIf", {{"PlayerID", 8008}, {"Nickname", name}, {"MID", 4}, {"Lvl", 33}}}};
  }

  UIControlPtr ui;
};

TEST_F(EvilReady, TheStageShowsTheFinderTheInvasionsRewardsAndTheStagesLineUp) {
  invasion(3600, Json::object(), true);
  auto* s = open();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->nickName(), "Finch");
  const InsObj ins = insObjOf(kStage, 0);
  ASSERT_FALSE(ins.name().empty());
  EXPECT_EQ(s->titleLabel()->getString(), getLangTxt("恶魔入侵") + " " + ins.name());
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(s->widget(("Image_title_star" + std::to_string(i)).c_str())->isVisible());
  EXPECT_EQ(s->suggestLabel()->getString(), getLangTxt("至少击败10个以上对手"));
  // The rewards are the invasion's, resources as resources.
  // Two previews differ in the draws only: the seal item shows about every second time.
  const auto encs = UIEvilBattleReadyController::getInsEncs(Player->getLvl());
  ASSERT_GE(encs.size(), 6u);
  ASSERT_GE(s->dropIcons().size(), 6u);
  ASSERT_LE(s->dropIcons().size(), 7u);
  EXPECT_FALSE(s->vitLabel()->isVisible());
  EXPECT_FALSE(s->timesLabel()->isVisible());
  EXPECT_EQ(s->countdownLabel()->getString(), "01:00:00");
  EXPECT_EQ(s->selfRow()->icons().size(), 3u);
  EXPECT_EQ(s->enemyIcons().size(), 4u);
  EXPECT_EQ(s->enemyIcons().back()->mid(), 10025);
  EXPECT_EQ(s->badge(), nullptr);

  // A finder who took none of the stages is "您".
  ScenesM->destroyCCSUI(ui->getRealName());
  runFor(0.1);
  invasion(3600);
  s = open();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->nickName(), getLangTxt("您"));
}

TEST_F(EvilReady, TheCountdownShowsTheLastSecondAndTheInvasionsEndClosesTheScreen) {
  EXPECT_EQ(shopTime::getStringTime(0), "00:00:00");
  EXPECT_EQ(shopTime::getStringTime(360000), "100:00:00");
  EXPECT_EQ(shopTime::getStringTime(3661), "01:01:01");
  invasion(3);
  auto* s = open();
  ASSERT_NE(s, nullptr);
  runFor(1.85);
  ASSERT_TRUE(isOpen());
  EXPECT_EQ(s->countdownLabel()->getString(), "00:00:01");
  EXPECT_TRUE(posted.empty());
  runFor(1.0);
  EXPECT_FALSE(isOpen());
  // It ran out once, and nobody is told again.
  EvilM->countLastStayTimes();
  EXPECT_EQ(EvilM->getEvilsByID(kFinder), nullptr);
  EXPECT_EQ(EvilM->getLastTimes(kFinder), std::nullopt);
}

TEST_F(EvilReady, AnotherInvasionsEndOrRemovalLeavesTheScreenAndItsOwnClosesIt) {
  invasion(3600);
  invasion(1, Json::object(), false, 1234);
  open();
  runFor(1.5);
  EXPECT_TRUE(isOpen());
  removeInvasion(1234);
  EXPECT_TRUE(isOpen());
  removeInvasion(kFinder);
  runFor(0.1);
  EXPECT_FALSE(isOpen());
  invasion(3600);
  open();
  ObjNotificationM->postEvent(INSTANCE_DISTORY_UI);
  runFor(0.1);
  EXPECT_FALSE(isOpen());
}

TEST_F(EvilReady, AnotherSealerShowsABadgeRefusesTheFightAndTheSealClosesTheScreen) {
  connect();
  invasion(3600, taker("Rook"));
  auto* s = open();
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->badge(), nullptr);
  EXPECT_EQ(s->badge()->nickname()->getString(), "Rook");
  EXPECT_EQ(s->badge()->title()->getString(), getLangTxt("挑战中") + "...");
  EXPECT_EQ(s->badge()->level()->getString(), "33");
  EXPECT_EQ(s->badge()->portrait()->getTexture().name, "res/common/texture/head/actor/4.png");
  EXPECT_EQ(s->badge()->getLocalZOrder(), challengerBadge::kZ);
  s->doFight();
  runFor(0.2);
  EXPECT_EQ(ready::toastTextOn(*ui->getLayer()),
            getLangTxt("您出手慢了一步") + ", Rook" + getLangTxt("已经抢先开始封印"));
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_TRUE(bodies("msgid_P_PVPB_REQ").empty());

  // The sealer gives up: the badge goes; then a seal closes the screen.
  invasion(3600);
  EXPECT_EQ(s->badge(), nullptr);
  Json sealed = taker("Rook");
  sealed["SealF"] = 1;
  invasion(3600, sealed);
  runFor(0.1);
  EXPECT_FALSE(isOpen());
}

TEST_F(EvilReady, AFreeStageStartsTheHandshakeOnAnInvisibleLayer) {
  connect();
  invasion(3600);
  auto* s = open();
  ASSERT_NE(s, nullptr);
  s->doFight();
  runFor(0.2);
  basePvpLoading* loading = nullptr;
  for (const auto& c : ui->getLayer()->getChildren())
    if (auto* l = dynamic_cast<basePvpLoading*>(c.get())) loading = l;
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(loading->isVisible());
  EXPECT_EQ(loading->getLocalZOrder(), 999999);
  ASSERT_TRUE(until([&] { return bodies("msgid_P_PVPB_REQ").size() == 1; }));
  EXPECT_EQ(bodies("msgid_P_PVPB_REQ")[0],
            (Json{{"PvpType", EPVP_DevilInvade}, {"EnemyID", 1000}, {"P", {{"P1", kFinder}, {"P2", kStage}, {"P3", 0}}}}));
  ASSERT_TRUE(EvilPvpData());
  EXPECT_EQ(EvilPvpData()->fmtTyp, luaDefine::FMT_EVIL_WUGONG_INS);
  EXPECT_EQ(EvilPvpData()->tagerData.mid, 10003);
  EXPECT_TRUE(FmtM->getFight().has_value());
}

TEST_F(EvilReady, TheStagesLineUpTypeFollowsItsInstance) {
  EXPECT_EQ(UIEvilBattleReadyController::fmtTypeOf(luaDefine::EVIL_WUGONG_INS_ID), luaDefine::FMT_EVIL_WUGONG_INS);
  EXPECT_EQ(UIEvilBattleReadyController::fmtTypeOf(luaDefine::EVIL_WUFANG_INS_ID), luaDefine::FMT_EVIL_WUFANG_INS);
  EXPECT_EQ(UIEvilBattleReadyController::fmtTypeOf(luaDefine::EVIL_FAGONG_INS_ID), luaDefine::FMT_EVIL_FAGONG_INS);
  EXPECT_EQ(UIEvilBattleReadyController::fmtTypeOf(luaDefine::EVIL_FAFANG_INS_ID), luaDefine::FMT_EVIL_FAFANG_INS);
  EXPECT_EQ(UIEvilBattleReadyController::fmtTypeOf(1), LINEUP_TYPE_INS);
  // A record that names no finder is refused whole.
  EXPECT_FALSE(readEvilInIf({{"TriT", 5}, {"InsLst", {{{"InsID", kStage}, {"InsSID", 0}}}}}, "test"));
  EXPECT_FALSE(readEvilInIf({{"TriPID", "7"}, {"InsLst", {{{"InsID", kStage}, {"InsSID", 0}}}}}, "test"));
  EXPECT_EQ(UIEvilBattleReadyController::open(kStage, 0, 4242), nullptr);
}

}  // namespace
}  // namespace orv::app::models_test::evil_ready
