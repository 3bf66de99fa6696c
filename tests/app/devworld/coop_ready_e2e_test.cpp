// The pre-battle screens beyond the campaign's end to end against the built
// server: a demon invasion's stage (first while another player seals it,
// then free) and a union instance start their fights through the start
// handshake, whose answer closes the pre-battle screen; a special instance's
// level, opened by the testers' instance entry, fights through the stage
// start. Each battle opens on its instance.
#include <gtest/gtest.h>

#include "app/BattleM.h"
#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/CampaignEvents.h"
#include "app/devworld/ShotKeeper.h"
#include "app/login/DevServerClient.h"
#include "app/models/FmtM.h"
#include "app/models/Player.h"
#include "app/models/evil/EvilM.h"
#include "app/models/union/UnionM.h"
#include "app/uitab/battleReadyNew/UIEvilBattleReadyController.h"
#include "app/uitab/privateShop/shopTime.h"
#include "app/uitab/battleReadyNew/UISpeInsBattleReadyControllerNew.h"
#include "app/uitab/battleReadyNew/UIUnionInsBattleReady.h"
#include "app/host/DevInstance.h"
#include "app/common/GameplayConstants.h"
#include "app/uitab/common/PromptPanel.h"
#include "app/uitab/costDialongBox/lineup/LineupDBs.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "app/battlem/ShownScreens.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::coop_road {
namespace {

// Takes a headless client through the pre-battle screens of an invasion stage, a union instance
// and a special instance, and on into each battle. The fixture starts a server and enters the main
// city for every test. A test gets its screen open, calls doFight, answers the line-up question if
// one comes up, and waits for the battle screen. The invasion and union tests must feed their
// line-up and stage data into the client's models before opening the screen. At the end BattleM
// has to hold the instance asked for and the pre-battle screen has to be gone.
class CoopReadyRoad : public DevServerClient {
 protected:
  // The view is large enough for the shots, whose rectangle reaches 1124 by 614. The text service
  // is set here because the constructor runs before SetUp, which already enters the city.
  CoopReadyRoad() : DevServerClient(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  void SetUp() override {
    // Both files have to be in the server's directory before the process below starts on it.
    for (const char* f : {"battleend.json", "pvpstart.json"}) {
      auto text = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/" + f);
      ASSERT_TRUE(text);
      serverDir.write(std::string("fixtures/") + f, *text);
    }
    server = std::make_unique<DevServerProcess>(serverDir);
    ASSERT_NO_FATAL_FAILURE(enterMainCity());
    runFor(1.0);
    PromptPanel::close();
    // The listener joins after the city is entered, so the count leaves out whatever the login
    // road raised.
    ObjNotificationM->addEventListener(INSTANCE_DISTORY_UI, [this] { ++destroyed; }, "coop_road");
  }
  std::shared_ptr<UIBattleController> battleScreen() const { return shownBattleScreen(); }
  // Taps OK of the not-full question when the launcher asks it.
  void confirmIfAsked(const UIControlPtr& ui) {
    // Frames run first, so a question raised by doFight can reach the layer. When the screen is
    // already gone or holds no LineupDB, nothing is tapped and the caller simply goes on to wait
    // for the battle.
    runFor(0.3);
    if (!ui || !ui->getLayer()) return;
    for (const auto& c : ui->getLayer()->getChildren())
      if (auto* d = dynamic_cast<LineupDB*>(c.get())) {
        tapNode(*(d->sBtn()));
        return;
      }
  }

  int destroyed = 0;
  ShotKeeper shots{*director, "coop-ready-shots"};
};

TEST_F(CoopReadyRoad, AnInvasionsStageShowsItsSealerThenFightsOnceItIsFree) {
  constexpr int kStage = luaDefine::EVIL_WUGONG_INS_ID;
  constexpr int64_t kFinder = 7007;
  // The stage fights with its own line-up, filled here from the normal one.
  FmtM->setEvilWugong(FmtM->getNormal());
  // Feeds one invasion notice with a single stage. Given a PlayerIf, the stage is sealed by that
  // player, so PlayerID 8008 becomes SealPID 8008; without one, no SealPID is sent and the stage
  // is free.
  auto invasion = [&](nlohmann::json stage) {
    stage["InsID"] = kStage;
    stage["InsSID"] = 0;
    if (stage.contains("PlayerIf")) stage["SealPID"] = stage["PlayerIf"]["PlayerID"];
    // The notice carries server time, so the zone difference is taken off the client's time again.
    const int64_t serverNow = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
    EvilM->onEvilInstanceNtf(
        {{"EvilInIf", {{"TriPID", kFinder}, {"TriT", serverNow}, {"InsLst", nlohmann::json::array({stage})}}}});
    // A failed ASSERT inside the lambda leaves only the lambda, not the test.
    ASSERT_TRUE(EvilM->getEvilsByID(kFinder));
  };
  invasion({{"PlayerIf", {{"PlayerID", 8008}, {"Nickname", "Rook"}, {"MID", 4}, {"Lvl", 33}}}});
  auto ui = UIEvilBattleReadyController::open(kStage, 0, kFinder);
  ASSERT_TRUE(ui);
  runFor(1.0);
  auto* s = dynamic_cast<UIEvilBattleReadyController*>(ui->getControler());
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->badge(), nullptr);
  EXPECT_FALSE(s->enemyIcons().empty());
  EXPECT_FALSE(s->dropIcons().empty());
  ASSERT_TRUE(EvilM->getLastTimes(kFinder));
  // No frame runs between reading the label and working out the expected time, so the two describe
  // the same moment.
  EXPECT_EQ(s->countdownLabel()->getString(), shopTime::getStringTime(*EvilM->getLastTimes(kFinder)));
  EXPECT_GT(shots.keep("evil_battle_ready.png", engine::Rect(24, 14, 1100, 600)), 20u);

  // The second notice has the same finder and stage but no sealer. The badge must go at once: no
  // frame runs before the check.
  invasion(nlohmann::json::object());
  EXPECT_EQ(s->badge(), nullptr);
  s->doFight();
  confirmIfAsked(ui);
  ASSERT_TRUE(until([&] { return battleScreen() != nullptr; }, 30.0, 1.0 / 24));
  EXPECT_TRUE(ScenesM->realNamesOf(UIEvilBattleReadyController::kName).empty());
  EXPECT_GE(destroyed, 1);
  EXPECT_EQ(BattleM->pvpType, EPVP_DevilInvade);
  EXPECT_EQ(BattleM->params.insID, (battle::InsKey{kStage, 0}));
}

TEST_F(CoopReadyRoad, AUnionInstanceFightsThroughTheUnionHandshake) {
  constexpr int kIns = 40001;
  // As with the invasion, the union fight takes a line-up of its own, filled before the screen
  // opens.
  FmtM->setUnionIns(FmtM->getNormal());
  // The union opened chapter 1 and hurt its first instance; the player has
  // not fought it yet today.
  UnionM->setPubChapterInfo(1, {{"ChapterID", 1},
                                {"OpenTime", 100},
                                {"InsID", kIns},
                                {"LPInsID", 0},
                                {"EnemyIf", {{"EnemyHM", nlohmann::json::array({{{"Idx", 1}, {"MaxHP", 1000}, {"CurHP", 600}},
                                                                               {{"Idx", 2}, {"MaxHP", 1000}, {"CurHP", 1000}},
                                                                               {{"Idx", 3}, {"MaxHP", 1000}, {"CurHP", 1000}}})}}}});
  // Chapter and instance match the record fed above, where the first enemy has 600 of 1000 HP
  // left.
  auto ui = UIUnionInsBattleReady::open(1, kIns);
  ASSERT_TRUE(ui);
  runFor(1.0);
  auto* s = dynamic_cast<UIUnionInsBattleReady*>(ui->getControler());
  ASSERT_NE(s, nullptr);
  EXPECT_GT(shots.keep("union_battle_ready.png", engine::Rect(24, 14, 1100, 600)), 20u);
  s->doFight();
  confirmIfAsked(ui);
  ASSERT_TRUE(until([&] { return battleScreen() != nullptr; }, 30.0, 1.0 / 24));
  EXPECT_TRUE(ScenesM->realNamesOf(UIUnionInsBattleReady::kName).empty());
  EXPECT_EQ(BattleM->pvpType, EPVP_UnionIns);
  EXPECT_EQ(BattleM->params.insID, (battle::InsKey{kIns, 0}));
  EXPECT_EQ(UnionM->getBattleChapterID(), 1);
  // The battle's report gets the union's line-up and its share of the HP.
  ASSERT_TRUE(BattleM->endbcbf);
  // The callback is called by hand with a made-up result, so the test need not play the battle
  // out. It fills P6, a JSON text, and P7 in the block passed to it.
  battle::HalfPvpResultBlock report;
  report.P4 = {{"MonsterIf", nlohmann::json::array()}};
  BattleM->endbcbf(report);
  EXPECT_GT(nlohmann::json::parse(report.P6)["HeroFmt"]["Num"], 0);
  EXPECT_GT(report.P7, 0) << "every monster fell";
}

TEST_F(CoopReadyRoad, TheTestersInstanceEntryOpensASpecialLevelWhichFightsItsStage) {
  // No screen is opened directly here: the entry is only scheduled, and the loop below runs frames
  // until the screen's name is registered.
  scheduleDevInstance({TRIAL_START_INS_ID + 1, 0});
  ASSERT_TRUE(until([&] { return !ScenesM->realNamesOf(UISpeInsBattleReadyControllerNew::kName).empty(); }, 30.0,
                    1.0 / 24));
  auto ui = ScenesM->screenOf(ScenesM->realNamesOf(UISpeInsBattleReadyControllerNew::kName).back());
  ASSERT_TRUE(ui);
  runFor(0.5);
  auto* s = dynamic_cast<UISpeInsBattleReadyControllerNew*>(ui->getControler());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->selType(), SPEINS_SELT_YPE_TRIAL);
  EXPECT_GT(shots.keep("speins_battle_ready.png", engine::Rect(24, 14, 1100, 600)), 20u);
  s->doFight();
  confirmIfAsked(ui);
  ASSERT_TRUE(until([&] { return battleScreen() != nullptr; }, 30.0, 1.0 / 24));
  EXPECT_TRUE(ScenesM->realNamesOf(UISpeInsBattleReadyControllerNew::kName).empty());
  EXPECT_EQ(BattleM->params.insID, (battle::InsKey{TRIAL_START_INS_ID + 1, 0}));
}

}  // namespace
}  // namespace orv::app::coop_road
