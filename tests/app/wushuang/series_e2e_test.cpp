// The series arenas against the built server as "23456", one server for the
// file's roads. The hub's peerless tile opens the peerless screen; a watched
// challenge plays fight 1 live from the server's streamed log into the
// mid-series panel ("第 1 场", "即将开始第 2 场"), then its other fights into
// the series result screen; a skipped one ends in the chat's system line; a
// series a fixture peer starts against the defence is watched after the live
// question and plays again from "重播". Pictures: the peerless screen and a
// mid-series panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/BattleM.h"
#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/battlem/ShownScreens.h"
#include "app/common/events/PeerlessEvents.h"
#include "app/devworld/ShotKeeper.h"
#include "app/login/DevServerClient.h"
#include "app/models/ChatScheduler.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/uitab/arenaEntrance/arenaItem.h"
#include "app/uitab/arenaEntrance/uiArenaEntranceController.h"
#include "app/uitab/battleSettlement/UIReplaySettlementController.h"
#include "app/uitab/battleSettlement/UISeriesSellementControllers.h"
#include "app/uitab/battleSettlement/UIWushuangMidSellementController.h"
#include "app/uitab/common/uiBaseSuper/dialogBox.h"
#include "app/uitab/wushuang/UIWushuangController.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::series_road {
namespace {

using Json = nlohmann::json;

constexpr const char* kAccount = "23456";

class SeriesRoad : public SharedServerRoad<SeriesRoad> {
 public:
  // The shipped series world without its timed peer (a road starts one), its
  // unseen series ending sooner.
  static void writeFixtures(orv::test::TempDir& dir) {
    auto text = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/series.json");
    Json f = text ? Json::parse(*text, nullptr, false) : Json();
    if (f.is_object()) {
      f.erase("peer");
      f["pace"] = 0.3;
      dir.write("fixtures/series.json", f.dump(1));
    }
    for (const char* name : {"live.json", "battleend.json"}) DevServerProcess::copyShipped(dir, name);
  }

 protected:
  SeriesRoad() : SharedServerRoad(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(takeServer());
    ASSERT_NO_FATAL_FAILURE(enterMainCity(kAccount));
    ends = std::make_shared<int>(0);
    ObjNotificationM->addEventListener(
        WS_BATTLE_END, [ends = ends](EventData*) { ++*ends; }, "series_road");
  }
  void TearDown() override {
    ObjNotificationM->removeEventListener(WS_BATTLE_END, ListenerKey("series_road"));
    SharedServerRoad::TearDown();
  }

  // The hub through the router, then its peerless tile.
  std::shared_ptr<UIWushuangController> openPeerless() {
    auto hubUi = MenuM->clickArenaEntrance();
    EXPECT_TRUE(hubUi);
    if (!hubUi) return nullptr;
    runFor(0.5);
    auto* hub = dynamic_cast<uiArenaEntranceController*>(hubUi->getControler());
    EXPECT_TRUE(hub && hub->item(arenaItem::kPeerless));
    if (!hub || !hub->item(arenaItem::kPeerless)) return nullptr;
    tapNode(hub->item(arenaItem::kPeerless)->bg());
    std::shared_ptr<UIWushuangController> s;
    EXPECT_TRUE(until([&] {
      if (auto ui = screen(UIWushuangController::kName))
        s = std::dynamic_pointer_cast<UIWushuangController>(ui->controllerPtr());
      return s && s->cardCount() > 0;
    })) << "no peerless screen with opponents";
    return s;
  }
  // The first offered opponent's challenge, then the VS panel's choice.
  void challenge(UIWushuangController& s, bool watch) {
    ASSERT_TRUE(s.card(0));
    auto* fight = s.card(0)->seekByNameAs<engine::ui::Button>("Button_fight");
    ASSERT_TRUE(fight);
    tapNode(*fight);
    frame();
    ASSERT_TRUE(s.shown("Panel_vs"));
    tapNode(*s.button(watch ? "Button_watch_fight" : "Button_skip_fight"));
    frame();
  }
  static UIWushuangMidSellementController* midPanel() {
    auto b = shownBattleScreen();
    if (!b || !b->uiCPtr()) return nullptr;
    for (const auto& child : b->uiCPtr()->getLayer()->getChildren())
      if (auto* p = dynamic_cast<UIWushuangMidSellementController*>(child.get()); p && p->isVisible()) return p;
    return nullptr;
  }
  // Says yes to the live question when it shows; true when it did.
  bool acceptLiveQuestion() {
    auto d = std::dynamic_pointer_cast<dialogBoxNew>(BattleM->liveConfirm());
    if (!d || !d->sBtn()) return false;
    runFor(0.3);  // popped in
    tapNode(*d->sBtn());
    frame();
    return true;
  }
  // Plays a watched series to its end, answering any live question; the
  // number of questions asked.
  int watchToTheEnd(std::shared_ptr<UIReplaySettlementController>& result) {
    int asked = 0;
    EXPECT_TRUE(until(
        [&] {
          if (acceptLiveQuestion()) ++asked;
          for (const auto& name : ScenesM->realNamesOf("Ladder"))
            if (auto ui = ScenesM->screenOf(name))
              if ((result = std::dynamic_pointer_cast<UIReplaySettlementController>(ui->controllerPtr()))) return true;
          return false;
        },
        240.0, 0.25))
        << "the watched series did not reach its result screen";
    return asked;
  }
  std::shared_ptr<int> ends;
  ShotKeeper shots{*director, "series-road-shots"};
};

TEST_F(SeriesRoad, TheHubOpensThePeerlessScreenAndAWatchedChallengePlaysEveryFightLiveIntoTheResultScreen) {
  auto s = openPeerless();
  ASSERT_TRUE(s);
  ASSERT_EQ(s->opens(), 1);
  runFor(0.5);
  EXPECT_GT(shots.keep("series_peerless.png", engine::Rect(40, 120, 1056, 320)), 8u);

  ASSERT_NO_FATAL_FAILURE(challenge(*s, true));
  EXPECT_TRUE(until([] { return shownBattleScreen() && BattleM->watchingLive(); }, 30.0)) << "fight 1 is not live";
  EXPECT_EQ(BattleM->live.BattleIdx, 1);
  EXPECT_EQ(BattleM->live.PvpType, 10);
  UIWushuangMidSellementController* mid = nullptr;
  EXPECT_TRUE(until([&] { return (mid = midPanel()) != nullptr; }, 240.0, 0.25)) << "no mid-series panel";
  ASSERT_TRUE(mid);
  ASSERT_TRUE(mid->title());
  EXPECT_EQ(mid->title()->getString(), "第 1 场");
  if (BattleM->live.MaxBattleNum != 1) {
    ASSERT_TRUE(mid->nextLine());
    EXPECT_EQ(mid->nextLine()->getString(), "即将开始第 2 场");
  }
  EXPECT_EQ(wushuangM->getDpsData().size(), 1u);
  EXPECT_GT(shots.keep("series_mid.png", engine::Rect(300, 200, 536, 240)), 2u);

  // The next fights play live from the log the server keeps after the
  // series ended there, then the series result screen.
  const int64_t fights = BattleM->live.MaxBattleNum;
  ASSERT_TRUE(fights == 2 || fights == 3) << fights;
  for (int64_t n = 2; n <= fights; ++n) {
    EXPECT_TRUE(until([n] { return BattleM->live.BattleIdx == n && shownBattleScreen() && !midPanel(); }, 60.0, 0.25))
        << "fight " << n << " is not live";
    if (n < fights) {
      EXPECT_TRUE(until([] { return midPanel() != nullptr; }, 240.0, 0.25)) << "fight " << n << " did not end";
    }
  }
  std::shared_ptr<UIWushuangSellementController> result;
  EXPECT_TRUE(until(
      [&] {
        for (const auto& name : ScenesM->realNamesOf("wushuang"))
          if (auto ui = ScenesM->screenOf(name))
            if ((result = std::dynamic_pointer_cast<UIWushuangSellementController>(ui->controllerPtr()))) return true;
        return false;
      },
      240.0, 0.25))
      << "no series result screen";
  EXPECT_EQ(wushuangM->getDpsData().size(), static_cast<std::size_t>(fights));
  EXPECT_EQ(*ends, 1);
  EXPECT_FALSE(wushuangM->getIsBattling());
}

TEST_F(SeriesRoad, ASkippedChallengeEndsInTheChatsSystemLine) {
  auto s = openPeerless();
  ASSERT_TRUE(s);
  // An earlier road's series may still run on the server (its notice ends it
  // here), and a lost one leaves a cool-down, cleared for diamonds.
  ASSERT_TRUE(until([] { return !wushuangM->getIsBattling(); }, 120.0, 0.25)) << "an earlier series did not end";
  *ends = 0;
  if (wushuangM->getFailCD() > 0) {
    wushuangM->network().resetCD(nullptr);
    ASSERT_TRUE(until([] { return wushuangM->getFailCD() == 0; }, 30.0)) << "the cool-down was not cleared";
  }
  ASSERT_NO_FATAL_FAILURE(challenge(*s, false));
  EXPECT_TRUE(until([&] { return *ends >= 1; }, 120.0)) << "the series did not end";
  EXPECT_FALSE(shownBattleScreen());
  const auto& lines = ChatScheduler->sysMsgList();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back()->MsgStr.find("无双战场"), std::string::npos) << lines.back()->MsgStr;
  EXPECT_NE(lines.back()->MsgStr.find("的自动挑战已经"), std::string::npos);
  EXPECT_FALSE(wushuangM->getSkipBattle());
}

TEST_F(SeriesRoad, APeersSeriesAgainstTheDefenceIsWatchedLiveAndPlaysAgain) {
  auto s = openPeerless();
  ASSERT_TRUE(s);
  ASSERT_TRUE(until([] { return !wushuangM->getIsBattling(); }, 120.0, 0.25)) << "an earlier series did not end";
  std::string out;
  ASSERT_EQ(server->ctl({"series-peer", kAccount, "peerless"}, &out), 0) << out;
  ASSERT_TRUE(until([&] { return s->shown("Button_watch"); }, 30.0)) << "no watch button";
  EXPECT_TRUE(wushuangM->getIsBeChChlg());
  tapNode(*s->button("Button_watch"));
  frame();
  // Still running on the server: the client asks before it watches.
  ASSERT_TRUE(until([] { return BattleM->liveConfirm() != nullptr || BattleM->watchingLive(); }, 30.0));
  EXPECT_TRUE(acceptLiveQuestion()) << "no live question";
  EXPECT_TRUE(until([] { return shownBattleScreen() && BattleM->watchingLive(); }, 30.0)) << "the series is not live";
  EXPECT_EQ(BattleM->live.BattleIdx, 1);
  const int64_t bsid = BattleM->live.BSID;

  std::shared_ptr<UIReplaySettlementController> result;
  watchToTheEnd(result);
  ASSERT_TRUE(result);
  ASSERT_TRUE(until([&] { return result->replayButton() != nullptr; }, 30.0, 1.0 / 24))
      << "no replay button; sentence " << (result->sentence() != nullptr) << " next "
      << (result->nextButton() != nullptr) << " shown " << (result->nextButton() && result->nextButton()->isVisible());
  const std::size_t fights = wushuangM->getDpsData().size();
  EXPECT_TRUE(fights == 2 || fights == 3) << fights;

  // "重播": the same series from its first fight.
  tapNode(*result->replayButton());
  frame();
  result.reset();
  EXPECT_TRUE(until(
      [&] {
        acceptLiveQuestion();
        return shownBattleScreen() && BattleM->watchingLive();
      },
      30.0))
      << "the series does not play again";
  EXPECT_EQ(BattleM->live.BSID, bsid);
  EXPECT_EQ(BattleM->live.BattleIdx, 1);
  watchToTheEnd(result);
  ASSERT_TRUE(result);
  EXPECT_EQ(wushuangM->getDpsData().size(), fights);
}

}  // namespace
}  // namespace orv::app::series_road
