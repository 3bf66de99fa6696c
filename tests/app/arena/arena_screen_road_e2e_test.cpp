// The ranked arena against the built server, one server for the file's
// roads, as the arena account ("23456": rank 40, five challenges, 2000
// diamonds). The hub counts today's challenges and opens the arena; the
// arena shows the rank, the defence and three opponents; a challenge goes
// through the attack line-up and the versus layer into the fight, whose
// result comes back as the new rank, one challenge less and new opponents.
// A fight quit halfway costs a challenge and starts the cool-down, during
// which a card only toasts and the server refuses a challenge; clearing it
// costs 50 diamonds. A report the server rejects ends in the fatal box. The
// screenshots: the hub, three cards, the top place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BattleM.h"
#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/battle/BDefine.h"
#include "app/battlem/ShownScreens.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/devworld/ShotKeeper.h"
#include "app/login/DevServerClient.h"
#include "app/models/Player.h"
#include "app/models/arena/ArenaM.h"
#include "app/network/MsgID.h"
#include "app/uitab/arena/UIArena.h"
#include "app/uitab/arena/myArena/challengeEnemyInfo.h"
#include "app/uitab/arena/myArena/challengeEnemyItem.h"
#include "app/uitab/arenaEntrance/arenaItem.h"
#include "app/uitab/arenaEntrance/uiArenaEntranceController.h"
#include "app/uitab/battleSettlement/UIArenaSettlementController.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/UIMsg.h"
#include "app/uitab/common/pvp/RankPanel.h"
#include "app/uitab/common/uiBaseSuper/dialogBox.h"
#include "app/uitab/costDialongBox/arena/arenaCDBuyDialogBox.h"
#include "app/uitab/lineup/ui/lineupController.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/Toasts.h"

namespace orv::app::arena_screen_road {
namespace {

using Json = nlohmann::json;

class ArenaScreenRoad : public SharedServerRoad<ArenaScreenRoad> {
 protected:
  ArenaScreenRoad() : SharedServerRoad(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(takeServer());
    ASSERT_NO_FATAL_FAILURE(enterMainCity("23456", "pw"));
  }

  template <class C>
  static std::shared_ptr<C> controllerNamed(const std::string& name) {
    for (const auto& real : ScenesM->realNamesOf(name))
      if (auto ui = ScenesM->screenOf(real))
        if (auto c = std::dynamic_pointer_cast<C>(ui->controllerPtr())) return c;
    return nullptr;
  }
  static std::shared_ptr<UIArena> arena() { return controllerNamed<UIArena>(UIArena::kName); }
  static std::shared_ptr<lineupController> lineup() {
    return controllerNamed<lineupController>(lineupController::kScreenName);
  }
  static std::shared_ptr<UIArenaSettlementController> result() {
    return controllerNamed<UIArenaSettlementController>("Arena");
  }
  static myArena::challengeEnemyItem* card(int i) {
    auto a = arena();
    return a && a->cards() ? a->cards()->card(i) : nullptr;
  }
  static int64_t rankOnCard(int i) {
    auto* c = card(i);
    return c && c->isActive() && c->shown() ? c->shown()->data.rank : 0;
  }
  static std::vector<int64_t> cardRanks() { return {rankOnCard(0), rankOnCard(1), rankOnCard(2)}; }

  // Opens the arena the way the router does and waits for its open answer.
  std::shared_ptr<UIArena> openArena() {
    MenuM->clickArena();
    EXPECT_TRUE(until([] { return arena() && arena()->fullRefreshes() > 0; }, 30.0, 1.0 / 24));
    runFor(1.2, 1.0 / 24);  // the cards' effects load a frame later; the refresh wait runs out
    return arena();
  }
  // A card's challenge through the attack line-up's fight button, until the
  // battle screen stands.
  void challenge(int cardIndex) {
    ASSERT_TRUE(card(cardIndex) && card(cardIndex)->fightButton());
    tapNode(*card(cardIndex)->fightButton());
    ASSERT_TRUE(until([] { return lineup() && lineup()->built(); }, 30.0, 1.0 / 24));
    runFor(1.0, 1.0 / 24);
    ASSERT_TRUE(lineup()->okButton());
    tapNode(*lineup()->okButton());
    // The versus layer has its answer and the fight stands on the field.
    ASSERT_TRUE(until([] { return shownBattleScreen() && shownBattleScreen()->player1(); }, 60.0, 1.0 / 24));
    EXPECT_EQ(BattleM->pvpType, EPVP_Arean);
    runFor(1.0, 1.0 / 24);
  }
  // The fading toasts on the running scene, trimmed.
  std::vector<std::string> toasts() const { return orv::test::toastsUnder(*director->getRunningScene()); }
  static bool anyMessageBox(engine::Node& n, const std::string& text) {
    if (auto* box = dynamic_cast<UIMsg*>(&n); box && box->label().getText() == text) return true;
    for (const auto& c : n.getChildren())
      if (anyMessageBox(*c, text)) return true;
    return false;
  }
  template <class T>
  static T* find(engine::Node& n) {
    if (auto* t = dynamic_cast<T*>(&n)) return t;
    for (const auto& c : n.getChildren())
      if (T* t = find<T>(*c)) return t;
    return nullptr;
  }
  // One request of the test's own and its answer.
  MsgData ask(int reqId, int ackId, const Json& body) {
    std::optional<MsgData> got;
    NetworkM->regExtCB(ackId, [&](MsgData& ack) { got = ack; });
    NetworkM->sendMsg(reqId, MsgData(body));
    EXPECT_TRUE(until([&] { return got.has_value(); }, 30.0, 1.0 / 24));
    return got.value_or(MsgData());
  }

  ShotKeeper shots{*director, "arena-screen-road-shots"};
};

// The road: hub, arena, a won challenge of rank 12, and back.
TEST_F(ArenaScreenRoad, AWonChallengeTakesTheOpponentsPlaceAndComesBackWithOneChallengeLessAndNewOpponents) {
  // The hub counts today's challenges; its arena tile opens the arena.
  MenuM->clickArenaEntrance();
  std::shared_ptr<uiArenaEntranceController> hub;
  ASSERT_TRUE(until(
      [&] {
        return (hub = controllerNamed<uiArenaEntranceController>(uiArenaEntranceController::Name)) && hub->item(1);
      },
      30.0, 1.0 / 24));
  runFor(0.5, 1.0 / 24);
  EXPECT_EQ(hub->item(1)->countLabel().getString(), "今日剩余次数: 5");
  EXPECT_GT(shots.keep("arena-hub.png", engine::Rect(0, 0, 1136, 640)), 4u);
  tapNode(hub->item(1)->bg());
  ASSERT_TRUE(until([] { return arena() && arena()->fullRefreshes() > 0; }, 30.0, 1.0 / 24));
  runFor(1.2, 1.0 / 24);

  auto a = arena();
  EXPECT_EQ(a->rankText(), "40");
  EXPECT_EQ(a->chlgNumText(), "剩余：5次  ");
  EXPECT_FALSE(a->cdShown());
  EXPECT_EQ(cardRanks(), (std::vector<int64_t>{12, 25, 33}));
  EXPECT_GT(shots.keep("arena-three-cards.png", engine::Rect(0, 0, 1136, 640)), 4u);

  ASSERT_NO_FATAL_FAILURE(challenge(0));
  ASSERT_TRUE(until([] { return shownBattleScreen() && shownBattleScreen()->result(); }, 300.0, 1.0 / 24));
  EXPECT_EQ(shownBattleScreen()->result()->first, battle::BWIN);
  ASSERT_TRUE(until([] { return result() != nullptr; }, 30.0, 1.0 / 24));
  auto r = result();
  // A new best place: its panel first, then the board and "Next".
  ASSERT_TRUE(until([&] { return r->rankLayer() && r->rankLayer()->isVisible() && r->rankPanel(); }, 30.0, 1.0 / 24));
  EXPECT_EQ(r->rankPanel()->curRank(), 12);
  runFor(1.0, 1.0 / 24);
  tapNode(*r->rankPanel()->confirmButton().getTarget());
  ASSERT_TRUE(until([&] { return r->board() != nullptr; }, 30.0, 1.0 / 24));
  ASSERT_TRUE(until([&] { return r->nextButton() && r->nextButton()->isVisible(); }, 30.0, 1.0 / 24));
  tapNode(*r->nextButton());
  ASSERT_TRUE(until([] { return !result(); }, 30.0, 1.0 / 24)) << "the result stays";
  ASSERT_TRUE(until([] { return !shownBattleScreen(); }, 30.0, 1.0 / 24)) << "the battle stays";

  // Back on the arena: the opponent's place, a challenge less, and the
  // opponents above the new place.
  ASSERT_TRUE(until([] { return arena() && arena()->rankText() == "12" && rankOnCard(0) != 12; }, 30.0, 1.0 / 24));
  a = arena();
  EXPECT_EQ(a->chlgNumText(), "剩余：4次  ");
  for (int64_t rank : cardRanks()) EXPECT_LT(rank, 12);
  EXPECT_EQ(arenaM->getData().rank, 12);
  EXPECT_EQ(serverPlayer("23456")["ArenaIf"].value("Rank", 0), 12);
}

// A fight quit halfway, the cool-down it starts, and its clearing.
TEST_F(ArenaScreenRoad, AQuitFightStartsTheCoolDownDuringWhichCardsToastAndTheServerRefusesUntilItIsCleared) {
  auto a = openArena();
  ASSERT_TRUE(a);
  const int64_t left = arenaM->getData().chlgNum.value_or(0);
  ASSERT_GT(left, 0);
  const std::vector<int64_t> before = cardRanks();
  ASSERT_NO_FATAL_FAILURE(challenge(2));
  runFor(2.0, 1.0 / 24);

  // Leaving asks first; confirming loses the fight.
  auto screen = shownBattleScreen();
  ASSERT_TRUE(screen && screen->player1());
  screen->player1()->onExit();
  std::shared_ptr<dialogBox> dialog;
  ASSERT_TRUE(until(
      [&] {
        for (const auto& c : screen->uiWidget()->getChildren())
          if (auto d = std::dynamic_pointer_cast<dialogBox>(c)) dialog = d;
        return dialog != nullptr;
      },
      10.0, 1.0 / 24));
  runFor(0.5, 1.0 / 24);
  tapNode(*dialog->sBtn());
  screen.reset();
  dialog.reset();
  ASSERT_TRUE(until([] { return !shownBattleScreen() && arena() && arena()->cdShown(); }, 30.0, 1.0 / 24));

  a = arena();
  EXPECT_EQ(arenaM->getData().chlgNum, left - 1);
  EXPECT_EQ(a->chlgNumText(), "剩余：" + std::to_string(left - 1) + "次  ");
  EXPECT_EQ(cardRanks(), before) << "a quit fight keeps the opponents";
  EXPECT_TRUE(a->cdText() == "冷却：10:00" || a->cdText() == "冷却：9:59") << a->cdText();

  // A card only toasts; the server refuses a challenge of its own.
  tapNode(*card(0)->fightButton());
  runFor(0.3, 1.0 / 24);
  EXPECT_FALSE(lineup());
  const std::vector<std::string> shown = toasts();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "挑战冷却中，请稍候再战"), shown.end());
  const MsgData refused = ask(MsgID::msgid_P_PVPB_REQ, MsgID::msgid_P_PVPB_NTF,
                              Json{{"EnemyID", card(0)->shown()->data.id}, {"PvpType", EPVP_Arean}});
  EXPECT_NE(refused.value("ErrCode", 0), 0);

  // "清除" pays 50 diamonds, and the strip goes at the next tick.
  const int64_t diamonds = Player->getGold();
  a->clickClearCD();
  arenaCDBuyDialogBox* clear = nullptr;
  ASSERT_TRUE(until([&] { return (clear = find<arenaCDBuyDialogBox>(*director->getRunningScene())) != nullptr; }, 10.0,
                    1.0 / 24));
  EXPECT_EQ(clear->price(), 50);
  runFor(0.5, 1.0 / 24);
  tapNode(*clear->sBtn());
  ASSERT_TRUE(until([&] { return Player->getGold() == diamonds - 50; }, 30.0, 1.0 / 24)) << "the clear dialog";
  runFor(1.5, 1.0 / 24);
  EXPECT_FALSE(arena()->cdShown());
  EXPECT_EQ(arenaM->getFailCD(), 0);
}

// A report the server rejects ends in the fatal box.
TEST_F(ArenaScreenRoad, AReportTheServerRejectsEndsTheFightInTheFatalBox) {
  auto a = openArena();
  ASSERT_TRUE(a);
  ASSERT_NO_FATAL_FAILURE(challenge(1));
  // A tampered report of the fight, ahead of the battle screen's own.
  NetworkM->sendMsg(
      MsgID::msgid_P_PVPB_RET_REQ,
      MsgData(Json{{"PvpType", EPVP_Arean}, {"BRet", 1}, {"Star", 3}, {"P", 0}, {"BMData", "not a battle"}}));
  const std::string fatal = getLangTxt("您的战斗数据异常，与服务器断开连接");
  ASSERT_TRUE(until([&] { return anyMessageBox(*director->getRunningScene(), fatal); }, 30.0, 1.0 / 24));
}

// The top place as the screen shows it: the server's open answer for rank 1
// is handed to the screen the way the session delivers it (no fixture
// account holds the top place).
TEST_F(ArenaScreenRoad, AtTheTopPlaceTheScreenShowsTheTitleAndNoOpponent) {
  auto a = openArena();
  ASSERT_TRUE(a);
  MsgData top(Json{{"ErrCode", 0},
                   {"Rank", 1},
                   {"HTRank", 1},
                   {"HTWS", 3},
                   {"CurWS", 3},
                   {"LeftChlgN", 5},
                   {"CanBuyNum", 10},
                   {"NxBuyGold", 10},
                   {"FailCD", 0},
                   {"RefrCD", 1},
                   {"LogIdx", 0},
                   {"Num", 0},
                   {"ResetCDNum", 0},
                   {"LstResetCDT", 0},
                   {"ChlgerLst", Json::array()}});
  NetworkM->dispatch(0, 0, MsgID::msgid_P_OPENARENA_ACK, &top, nullptr);
  runFor(1.5, 1.0 / 24);
  EXPECT_TRUE(a->isNoOne());
  EXPECT_TRUE(a->rankOneTitleShown());
  EXPECT_FALSE(a->arrowsShown());
  EXPECT_EQ(cardRanks(), (std::vector<int64_t>{0, 0, 0}));
  EXPECT_GT(shots.keep("arena-rank-one.png", engine::Rect(0, 0, 1136, 640)), 4u);
}

}  // namespace
}  // namespace orv::app::arena_screen_road
