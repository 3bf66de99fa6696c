// Free duels against the built server as "23456" (score 1230, the fixture's
// scripted peers), one server for the file's roads. The screen opens with
// the score, the tier, the online count and six opponents (truce entries
// dropped); inviting Morrow goes through the waiting dialog, both bars and
// the duel the server runs to the result, after which the score and
// Morrow's card show the new scores; Morrow's own invitation 20 s after
// matching is on is answered through the dialog into the duel; Tessaly
// refuses, Brisk never answers (the wait runs out at 12 s), Corwen has gone
// into truce and Vesper is in a duel. The server's clock runs in real time,
// so the client's frames are paced to it wherever a count on either side
// matters. Pictures: the screen, the answer dialog and the player popup.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/BattleM.h"
#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/battle/BDefine.h"
#include "app/battlem/ShownScreens.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/LadderEvents.h"
#include "app/devworld/ShotKeeper.h"
#include "app/login/DevServerClient.h"
#include "app/models/Player.h"
#include "app/models/ladder/ladderM.h"
#include "app/models/ladder/ladderPlayer.h"
#include "app/uitab/battleSettlement/UIPrivateShopSettlementController.h"
#include "app/uitab/freePK/freePKPlayer.h"
#include "app/uitab/freePK/freepkLoading.h"
#include "app/uitab/freePK/playerPKPanel.h"
#include "app/uitab/freePK/uiFreePK.h"
#include "app/uitab/ladder/UIImageMsg.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::ladder_road {
namespace {

using Json = nlohmann::json;

constexpr const char* kAccount = "23456";
constexpr int64_t kMorrow = 30001, kTessaly = 30002, kBrisk = 30003, kCorwen = 30004, kVesper = 30005;
constexpr int64_t kOwnScore = 1230, kMorrowScore = 1310, kDuelChange = 15;

// The file's roads share one server, whose records keep every duel fought:
// the opening look of the fixture's scores holds only before the first.
bool ladderRoadDuelFought = false;

class LadderRoad : public SharedServerRoad<LadderRoad> {
 public:
  // The shipped duel world, its battles three times as fast, so that a duel
  // ends within a minute.
  static void writeFixtures(orv::test::TempDir& dir) {
    auto text = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/ladder.json");
    Json f = text ? Json::parse(*text, nullptr, false) : Json();
    if (f.is_object()) {
      f["battleSpeed"] = 3;
      dir.write("fixtures/ladder.json", f.dump(1));
    }
    for (const char* name : {"pvpstart.json", "battleend.json"}) DevServerProcess::copyShipped(dir, name);
  }

 protected:
  LadderRoad() : SharedServerRoad(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(takeServer());
    ASSERT_NO_FATAL_FAILURE(enterMainCity(kAccount));
    duelsOver = std::make_shared<std::vector<Json>>();
    ObjNotificationM->addEventListener(
        FREEPK_BATTLE, [seen = duelsOver](EventData* payload) { seen->push_back(payload ? *payload : Json()); },
        "ladder_road");
  }

  void pacedFor(double secs) {
    paced([] { return false; }, secs);
  }

  // Opens free duels through the router and waits for the opening reply's
  // cards and for matching to be on.
  std::shared_ptr<uiFreePK> openFreeDuels() {
    auto ui = MenuM->clickFreePK();
    EXPECT_TRUE(ui);
    if (!ui) return nullptr;
    auto s = std::dynamic_pointer_cast<uiFreePK>(ui->controllerPtr());
    EXPECT_TRUE(s);
    if (!s) return nullptr;
    EXPECT_TRUE(paced([&] { return cardOf(*s, kMorrow) != nullptr && s->matching(); }, 20.0));
    return s;
  }
  static freePKPlayer* cardOf(const uiFreePK& s, int64_t id) {
    for (int tag = 1; tag <= uiFreePK::kCards; ++tag) {
      freePKPlayer* c = s.card(tag);
      if (c && c->isVisible() && c->enemyObj() && c->enemyObj()->getID() == id) return c;
    }
    return nullptr;
  }
  // A tap on a card's invite button, as the player gives it.
  void invite(const uiFreePK& s, int64_t id) {
    freePKPlayer* c = cardOf(s, id);
    ASSERT_TRUE(c) << id;
    ASSERT_TRUE(c->btn() && c->btn()->isVisible()) << id;
    tapNode(*c->btn());
  }
  UIImageMsg* dialogOnScene() { return firstOn<UIImageMsg>(*director->getRunningScene()); }
  // Matching is switched on at each opening, so Morrow invites again 20 s
  // later, also during a duel; the player declines those the road does
  // not answer.
  void declineStrayInvitation() {
    if (UIImageMsg* d = dialogOnScene(); d && d->state() == UIImageMsg::State::Answer && !d->accepted())
      d->pressRefuse();
  }
  freepkLoading* loadingOnScene() { return firstOn<freepkLoading>(*director->getRunningScene()); }
  static std::shared_ptr<UILadderSettlementController> ladderResult() {
    for (const auto& name : ScenesM->realNamesOf("Ladder"))
      if (auto ui = ScenesM->screenOf(name))
        if (auto c = std::dynamic_pointer_cast<UILadderSettlementController>(ui->controllerPtr())) return c;
    return nullptr;
  }
  static int64_t ownScore() {
    auto me = ladderM ? ladderM->getMyObj() : nullptr;
    return me && me->getData().ladScore ? *me->getData().ladScore : -1;
  }

  // From an agreed duel to its result: the loading's bars, the battle the
  // server runs, its result screen, and back through "Next". The player's
  // result (true: won), or nothing when the road broke.
  std::optional<bool> fightToTheResult() {
    std::optional<bool> won;
    EXPECT_TRUE(paced([&] { return shownBattleScreen() != nullptr; }, 30.0)) << "no battle screen";
    if (!shownBattleScreen()) return won;
    EXPECT_EQ(BattleM->pvpType, EPVP_Ladder);
    EXPECT_TRUE(paced(
        [&] {
          declineStrayInvitation();
          return !duelsOver->empty();
        },
        150.0))
        << "the duel did not end";
    ladderRoadDuelFought = true;
    if (duelsOver->empty()) return won;
    const Json& over = duelsOver->back();
    won = battle::isWin(static_cast<int>(over["data"].value("BTRlt", int64_t{0})));
    EXPECT_TRUE(paced([&] { return ladderResult() != nullptr; }, 30.0)) << "no result screen";
    if (auto r = ladderResult()) {
      EXPECT_TRUE(paced(
          [&] {
            declineStrayInvitation();
            return r->nextButton() && r->nextButton()->isVisible();
          },
          20.0));
      if (r->nextButton()) tapNode(*r->nextButton());
      EXPECT_TRUE(paced([&] { return ladderResult() == nullptr && shownBattleScreen() == nullptr; }, 20.0));
    }
    return won;
  }

  std::shared_ptr<std::vector<Json>> duelsOver;
  ShotKeeper shots{*director, "ladder-road-shots"};
};

TEST_F(LadderRoad, TheScreenOpensWithTheScoreTierOnlineCountAndSixOpponentsAndItsPopup) {
  auto s = openFreeDuels();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->scoreText(), std::to_string(ownScore()));
  if (!ladderRoadDuelFought) {
    EXPECT_EQ(ownScore(), kOwnScore);
    EXPECT_EQ(s->tierText(), "白银");
  }
  EXPECT_EQ(s->onlineText(), "37");
  EXPECT_EQ(s->switchText(), "求战中...");
  EXPECT_FALSE(s->lonelyShown());
  // The truce entries (Hollis, Fennet) are dropped: six of the eight show.
  std::vector<int64_t> shown;
  for (int tag = 1; tag <= uiFreePK::kCards; ++tag)
    if (auto* c = s->card(tag); c && c->isVisible() && c->enemyObj()) shown.push_back(c->enemyObj()->getID());
  EXPECT_EQ(shown, (std::vector<int64_t>{kMorrow, kTessaly, kBrisk, kCorwen, kVesper, 30006}));
  // Quill's ready look shows its badge instead of the invite button.
  ASSERT_TRUE(cardOf(*s, 30006));
  EXPECT_EQ(cardOf(*s, 30006)->look(), std::optional<int>(3));
  EXPECT_FALSE(cardOf(*s, 30006)->btn()->isVisible());
  pacedFor(1.0);
  EXPECT_GT(shots.keep("free_pk_screen.png", engine::Rect(200, 130, 736, 345)), 8u);

  // A tap on Vesper's card opens the popup with his tier.
  tapNode(*cardOf(*s, kVesper)->bg());
  ASSERT_TRUE(paced([&] { return s->detail() && s->detail()->isVisible(); }, 5.0));
  pacedFor(0.6);
  EXPECT_GT(shots.keep("free_pk_popup.png", engine::Rect(300, 100, 536, 440)), 8u);
}

TEST_F(LadderRoad, InvitingMorrowRunsTheDuelToItsResultAndRedrawsBothScores) {
  auto s = openFreeDuels();
  ASSERT_TRUE(s);
  const int64_t before = ownScore();
  ASSERT_TRUE(cardOf(*s, kMorrow)->enemyIfLst());
  const std::optional<int64_t> morrowBefore = cardOf(*s, kMorrow)->enemyIfLst()->score;
  if (!ladderRoadDuelFought) {
    EXPECT_EQ(before, kOwnScore);
    EXPECT_EQ(morrowBefore, std::optional<int64_t>(kMorrowScore));
  }
  ASSERT_TRUE(morrowBefore);
  ASSERT_NO_FATAL_FAILURE(invite(*s, kMorrow));
  // The waiting dialog shows Morrow until he accepts after 2 s.
  ASSERT_TRUE(paced([&] { return s->invite() != nullptr; }, 10.0));
  EXPECT_EQ(s->invite()->state(), UIImageMsg::State::Waiting);
  EXPECT_EQ(s->invite()->card().id, kMorrow);
  ASSERT_TRUE(s->invited());
  EXPECT_EQ(s->invited()->getID(), kMorrow);
  ASSERT_TRUE(paced([&] { return loadingOnScene() != nullptr; }, 10.0));
  EXPECT_TRUE(!s->invite() || s->invite()->closed());

  const std::optional<bool> won = fightToTheResult();
  ASSERT_TRUE(won.has_value());
  EXPECT_TRUE(*won) << "the fixture's line-up should beat Morrow's";
  const int64_t change = *won ? kDuelChange : -kDuelChange;
  EXPECT_EQ(duelsOver->size(), 1u);
  EXPECT_TRUE(duelsOver->back().value("isChall", false));
  // Back on the screen: the own score and tier, and Morrow's card.
  EXPECT_EQ(ownScore(), before + change);
  EXPECT_TRUE(paced([&] { return s->scoreText() == std::to_string(before + change); }, 5.0));
  freePKPlayer* morrow = cardOf(*s, kMorrow);
  ASSERT_TRUE(morrow);
  ASSERT_TRUE(morrow->enemyIfLst());
  EXPECT_EQ(morrow->enemyIfLst()->score, std::optional<int64_t>(*morrowBefore - change));
}

TEST_F(LadderRoad, MorrowsInvitationIsAnsweredThroughTheDialogIntoTheDuel) {
  auto s = openFreeDuels();
  ASSERT_TRUE(s);
  const int64_t before = ownScore();
  // Matching went on with the opening; Morrow invites 20 s later.
  ASSERT_TRUE(paced([&] { return dialogOnScene() != nullptr; }, 35.0));
  UIImageMsg* d = dialogOnScene();
  EXPECT_EQ(d->state(), UIImageMsg::State::Answer);
  EXPECT_EQ(d->card().id, kMorrow);
  EXPECT_EQ(d->secondsLeft(), UIImageMsg::kCountdownSecs);
  pacedFor(0.6);
  EXPECT_GT(shots.keep("free_pk_answer_dialog.png", engine::Rect(400, 200, 336, 240)), 8u);
  d->pressAccept();
  ASSERT_TRUE(paced([&] { return dialogOnScene() == nullptr; }, 10.0));
  // The invited side's loading sends nothing and waits for the server's
  // battle data.
  ASSERT_TRUE(paced([&] { return loadingOnScene() != nullptr || shownBattleScreen() != nullptr; }, 10.0));
  const std::optional<bool> won = fightToTheResult();
  ASSERT_TRUE(won.has_value());
  ASSERT_EQ(duelsOver->size(), 1u);
  EXPECT_FALSE(duelsOver->back().value("isChall", true));
  EXPECT_EQ(ownScore(), before + (*won ? kDuelChange : -kDuelChange));
}

TEST_F(LadderRoad, TessalyRefusesAndBrisksSilenceRunsTheWaitOutAtTwelveSeconds) {
  auto s = openFreeDuels();
  ASSERT_TRUE(s);
  struct Case {
    int64_t peer;
    double within;  // seconds until the refused state, at most
    double notBefore;
  };
  for (const Case& c : {Case{kTessaly, 8.0, 2.0}, Case{kBrisk, 16.0, 11.0}}) {
    SCOPED_TRACE(c.peer);
    ASSERT_NO_FATAL_FAILURE(invite(*s, c.peer));
    ASSERT_TRUE(paced(
        [&] {
          UIImageMsg* w = s->invite();
          return w && !w->closed() && w->state() == UIImageMsg::State::Waiting && w->card().id == c.peer;
        },
        10.0));
    UIImageMsg* d = s->invite();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(paced([&] { return d->state() == UIImageMsg::State::Refused; }, c.within));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(took, c.notBefore);
    EXPECT_FALSE(d->sure().isVisible());
    EXPECT_TRUE(d->cancel().isVisible());
    // "返回" closes it; nothing loads.
    d->pressRefuse();
    pacedFor(0.5);
    EXPECT_FALSE(loadingOnScene());
    EXPECT_TRUE(duelsOver->empty());
  }
}

TEST_F(LadderRoad, CorwenHasGoneIntoTruceAndVesperIsInADuel) {
  auto s = openFreeDuels();
  ASSERT_TRUE(s);
  // Corwen: the reply brings his fresh record in truce; his card turns to
  // the truce look and no dialog opens.
  ASSERT_NO_FATAL_FAILURE(invite(*s, kCorwen));
  EXPECT_TRUE(paced(
      [&] {
        freePKPlayer* c = cardOf(*s, kCorwen);
        return c && c->look() == 0;
      },
      10.0));
  EXPECT_FALSE(s->invite() && !s->invite()->closed());
  EXPECT_FALSE(cardOf(*s, kCorwen) && cardOf(*s, kCorwen)->btn()->isVisible());
  // Vesper: already fighting; the card shows the fighting look.
  ASSERT_NO_FATAL_FAILURE(invite(*s, kVesper));
  EXPECT_TRUE(paced(
      [&] {
        freePKPlayer* c = cardOf(*s, kVesper);
        return c && c->look() == 2;
      },
      10.0));
  EXPECT_FALSE(s->invite() && !s->invite()->closed());
  pacedFor(3.0);
  EXPECT_FALSE(loadingOnScene());
  EXPECT_TRUE(duelsOver->empty());
}

}  // namespace
}  // namespace orv::app::ladder_road
