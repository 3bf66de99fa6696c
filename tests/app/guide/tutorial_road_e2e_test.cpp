// A new player's tutorial, end to end against the built server: the team is
// named, the first battle runs its scripted moments behind the tutorial's
// layers and its result screen leads back to the city, where the first
// function guide points at the hero button and finishes in the roster. Both
// guides reach the server's record, a second login starts neither again,
// and a player who skips the tutorials is recorded as such and sees none.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/ScreenGlobals.h"
#include "app/battlem/ShownScreens.h"
#include "app/devworld/ShotKeeper.h"
#include "app/guide/GuideStepDisplay.h"
#include "app/props/guideprop.h"
#include "app/login/DevServerClient.h"
#include "app/models/Player.h"
#include "app/uitab/maincity/playerNickname.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "engine/backend/sdl/TtfTextService.h"

namespace orv::app {
namespace {

constexpr const char* kNewPlayer = "81818";
constexpr int kFirstBattleGuide = 10101;
constexpr int kHeroGearGuide = 1;
constexpr int kCampaignGuide = 2;

class TutorialRoad : public DevServerClient {
 protected:
  explicit TutorialRoad(engine::HeadlessOptions options = {}) : DevServerClient(options) {}
  static GuideStepDisplay* display() {
    return GuideM ? dynamic_cast<GuideStepDisplay*>(GuideM->stepView()) : nullptr;
  }
  static int running() { return GuideM && GuideM->curGuideProp() ? GuideM->curGuideProp()->ID : 0; }
  // A step is up, past its delay, with its target placed.
  static bool stepReady() {
    auto* d = display();
    if (!d || !d->showing() || !d->currentStep()) return false;
    if (auto* blocker = d->delayBlocker(); blocker && blocker->isVisible()) return false;
    return !d->currentStep()->isTarget() || (d->targetArea() && d->targetArea()->isVisible());
  }
  // Does what the step asks: taps its target, or anywhere on a message step.
  void playStep() {
    auto* d = display();
    if (d->currentStep()->isTarget()) tapMiddle(*d->targetArea());
    else tap(568, 320);
    runFor(0.1);
  }
  // Plays the steps that come until `done` holds.
  bool playUntil(const std::function<bool()>& done, double secs = 60) {
    return until(
        [&] {
          if (done()) return true;
          if (stepReady()) playStep();
          return false;
        },
        secs, 1.0 / 32);
  }
  std::vector<int> serverRecord() {
    std::vector<int> ids;
    const nlohmann::json player = serverPlayer(kNewPlayer);
    for (const auto& id : player["PlayerIf"]["Guide"]["RcdID"]) ids.push_back(id.get<int>());
    return ids;
  }
  bool recorded(int id) {
    auto ids = serverRecord();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
  void nameTheTeam() {
    playerNickname* dialog = nullptr;
    ASSERT_TRUE(until([&] {
      auto city = screenGlobals().MaincityUIC.lock();
      dialog = city && city->getLayer() ? firstOn<playerNickname>(*city->getLayer()) : nullptr;
      return dialog && !dialog->editBox().getText().empty();
    }));
    tapMiddle(dialog->sureBtn());
  }
  // What the road found when a wait ran out.
  std::string state() {
    std::string out = "running " + std::to_string(running()) + ", battle screen " +
                      (shownBattleScreen() ? "up" : "gone") + ", recorded";
    for (int id : serverRecord()) out += " " + std::to_string(id);
    if (auto* d = display(); d && d->currentStep()) {
      const auto* name = d->currentStep()->nodeName();
      out += std::string(", step ") + (d->showing() ? "showing" : "ended") + " on \"" + (name ? *name : "?") + "\"";
    }
    return out;
  }
};

// The same road, drawn, for pictures of its steps.
class TutorialShots : public TutorialRoad {
 protected:
  TutorialShots() : TutorialRoad(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  ShotKeeper shots{*director, "tutorial-shots"};
};

TEST_F(TutorialRoad, TheFirstBattleAndTheFirstGuideRunOnceAndReachTheServer) {
  // A loaded machine may step the battle's frames slower than real time: the
  // client's heartbeats, on its virtual clock, may then come further apart
  // than the server waits by default.
  server = std::make_unique<DevServerProcess>(serverDir, std::vector<std::string>{"--idle-timeout", "900"});
  ASSERT_NO_FATAL_FAILURE(enterMainCity(kNewPlayer));
  EXPECT_TRUE(serverRecord().empty());
  ASSERT_NO_FATAL_FAILURE(nameTheTeam());

  // The first battle: hands off until its first scripted moment.
  ASSERT_TRUE(until([&] { return shownBattleScreen() != nullptr; }, 60.0, 1.0 / 32));
  EXPECT_EQ(running(), kFirstBattleGuide);
  EXPECT_TRUE(GuideM->battleStartBlockShown());
  ASSERT_TRUE(until(stepReady, 60.0, 1.0 / 32));
  EXPECT_FALSE(GuideM->battleStartBlockShown());

  // Through the battle's moments to the result screen and back to the city.
  ASSERT_TRUE(playUntil([&] { return recorded(kFirstBattleGuide) && shownBattleScreen() == nullptr; }, 240))
      << state();
  EXPECT_EQ(GuideM->BattleGuide_ToCity, 1);

  // The city: the hero gear guide talks first, then points at the hero button.
  ASSERT_TRUE(until([&] { return running() == kHeroGearGuide && stepReady(); }, 30.0, 1.0 / 32));
  EXPECT_EQ(display()->currentStep()->MsgType, 0);
  ASSERT_NE(display()->portrait(), nullptr);
  ASSERT_TRUE(playUntil([&] {
    const auto* s = display() ? display()->currentStep() : nullptr;
    return s && s->nodeName() && *s->nodeName() == "Fendohero" && stepReady();
  }));
  playStep();  // the forwarded tap opens the roster, whose steps follow
  ASSERT_TRUE(playUntil([&] { return running() == 0 && recorded(kHeroGearGuide); }, 120));
  EXPECT_TRUE(GuideM->haveDoGuide(kHeroGearGuide));

  // The next login: neither guide again; the campaign guide points at its building.
  ASSERT_NO_FATAL_FAILURE(logInAgain(kNewPlayer));
  ASSERT_TRUE(until([&] { return running() != 0 && stepReady(); }, 30.0, 1.0 / 32));
  EXPECT_EQ(running(), kCampaignGuide);
  EXPECT_TRUE(GuideM->haveDoGuide(kFirstBattleGuide));
  EXPECT_TRUE(GuideM->haveDoGuide(kHeroGearGuide));
  ASSERT_TRUE(playUntil([&] {
    const auto* s = display() ? display()->currentStep() : nullptr;
    return s && s->nodeName() && *s->nodeName() == "instance" && stepReady();
  }));
  runFor(0.4);
  EXPECT_NE(display()->spotlight(), nullptr);
  EXPECT_NE(display()->finger(), nullptr);
}

TEST_F(TutorialShots, TheFirstBattlesFirstStep) {
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_NO_FATAL_FAILURE(enterMainCity(kNewPlayer));
  ASSERT_NO_FATAL_FAILURE(nameTheTeam());
  ASSERT_TRUE(until([&] { return shownBattleScreen() != nullptr; }, 60.0, 1.0 / 32));
  ASSERT_TRUE(until(stepReady, 60.0, 1.0 / 32));
  runFor(0.4);  // the spotlight settles
  // The captain's bust and the speech box over the dimmed field.
  EXPECT_GT(shots.keep("tutorial_battle_step.png", engine::Rect(0, 0, 1136, 640)), 8u);
}

// Apart from the long road, so that each stays well inside a test's time.
class TutorialSkipRoad : public TutorialRoad {};

TEST_F(TutorialSkipRoad, SkippingTheTutorialsIsRecordedAndNoGuideRuns) {
  server = std::make_unique<DevServerProcess>(serverDir);
  // The tester panel's skip option, set on the login screen before the zone is entered.
  ASSERT_NO_FATAL_FAILURE(enterMainCity(kNewPlayer, "pw", [] { sessionGlobals().IsSkipGuideF = true; }));
  ASSERT_TRUE(until([&] { return recorded(SipAllGuideID); }));
  ASSERT_NO_FATAL_FAILURE(nameTheTeam());
  runFor(5.0);
  EXPECT_EQ(shownBattleScreen(), nullptr);  // no tutorial battle either
  EXPECT_EQ(running(), 0);
  ASSERT_NO_FATAL_FAILURE(logInAgain(kNewPlayer));
  runFor(3.0);
  EXPECT_TRUE(GuideM->skipped());
  EXPECT_EQ(running(), 0);
}

}  // namespace
}  // namespace orv::app
