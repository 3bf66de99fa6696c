// A new player's tutorial, end to end against the built server: the team is
// named, the first battle runs its scripted moments behind the tutorial's
// layers and its result screen leads back to the city, where the first
// function guide points at the hero button and finishes in the roster. Both
// guides reach the server's record, a second login starts neither again,
// and a player who skips the tutorials is recorded as such and sees none.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "app/ScreenGlobals.h"
#include "app/battlem/ShownScreens.h"
#include "app/devworld/ShotKeeper.h"
#include "app/guide/GuideM.h"
#include "app/guide/GuideStepDisplay.h"
#include "app/props/guideprop.h"
#include "app/login/DevServerClient.h"
#include "app/models/Player.h"
#include "app/models/evil/EvilM.h"
#include "app/uitab/awaken/UIAwakenController.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/costDialongBox/lineup/LineupDBs.h"
#include "app/uitab/evil/uiEvilController.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/maincity/UIMainCityController.h"
#include "app/uitab/maincity/playerNickname.h"
#include "app/uitab/mine/UIMineController.h"
#include "app/uitab/mine/selectHeroPanel/selectMineHero.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "platform/FileSystem.h"
#include "support/WorldBox.h"
#include "support/CheckoutPaths.h"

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
    if (d->currentStep()->isTarget()) tapNode(*d->targetArea());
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
  std::vector<int> serverRecord(const std::string& account = kNewPlayer) {
    std::vector<int> ids;
    const nlohmann::json player = serverPlayer(account);
    if (!player.is_object()) return ids;
    for (const auto& id : player["PlayerIf"]["Guide"]["RcdID"]) ids.push_back(id.get<int>());
    return ids;
  }
  // Whose record state() reads.
  std::string account_ = kNewPlayer;
  bool recorded(int id, const std::string& account = kNewPlayer) {
    auto ids = serverRecord(account);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
  void nameTheTeam() {
    playerNickname* dialog = nullptr;
    ASSERT_TRUE(until([&] {
      auto city = screenGlobals().MaincityUIC.lock();
      dialog = city && city->getLayer() ? firstOn<playerNickname>(*city->getLayer()) : nullptr;
      return dialog && !dialog->editBox().getText().empty();
    }));
    tapNode(dialog->sureBtn());
  }
  // A guide that lost its target ends without its steps being played: the
  // engine logs it so. None may.
  bool guideLostATarget() const { return logs.contains("not reg") || logs.contains("the guide ends"); }
  // What the road found when a wait ran out.
  std::string state() {
    std::string out = "running " + std::to_string(running()) + ", battle screen " +
                      (shownBattleScreen() ? "up" : "gone") + ", recorded";
    for (int id : serverRecord(account_)) out += " " + std::to_string(id);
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

  // Through the battle's moments to the result screen and back to the city
  // (hero 1 of a new team is at level 1: on a loaded machine the battle's
  // frames may take minutes).
  ASSERT_TRUE(playUntil([&] { return shownBattleScreen() == nullptr && recorded(kFirstBattleGuide); }, 900))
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
  // Every step found its target: the talisman the bag held is on slot 1.
  EXPECT_FALSE(guideLostATarget()) << state();
  ASSERT_TRUE(until([&] {
    const nlohmann::json rec = serverPlayer(kNewPlayer);
    const nlohmann::json* hero = heroIn(rec, 1);
    if (!hero) return false;
    for (const auto& e : (*hero)["EquipIf"])
      if (e.value("Pos", 0) == 1 && e.value("ID", 0) == 1025) return true;
    return false;
  }));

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

// A team named before it ever entered the city (its name came with the
// account): the city itself sends it into the first battle.
class NamedTeamRoad : public TutorialRoad {
 protected:
  // The new player's record with a name, before the server starts.
  void nameTheRecord(const std::string& name) {
    auto text = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame." + kNewPlayer + ".json");
    ASSERT_TRUE(text);
    auto rec = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_TRUE(rec.is_object());
    rec["PlayerIf"]["Nickname"] = name;
    serverDir.write(std::string("fixtures/entergame.") + kNewPlayer + ".json", rec.dump(1));
  }
};

TEST_F(NamedTeamRoad, TheCitySendsANamedNewTeamIntoTheFirstBattleAndOnToItsFirstGuide) {
  ASSERT_NO_FATAL_FAILURE(nameTheRecord("Thistle"));
  server = std::make_unique<DevServerProcess>(serverDir, std::vector<std::string>{"--idle-timeout", "900"});
  ASSERT_NO_FATAL_FAILURE(enterMainCity(kNewPlayer));
  auto city = screenGlobals().MaincityUIC.lock();
  ASSERT_TRUE(city && city->getLayer());
  EXPECT_EQ(firstOn<playerNickname>(*city->getLayer()), nullptr);  // nothing to name

  ASSERT_TRUE(until([&] { return shownBattleScreen() != nullptr; }, 60.0, 1.0 / 32)) << state();
  EXPECT_EQ(running(), kFirstBattleGuide);
  ASSERT_TRUE(playUntil([&] { return shownBattleScreen() == nullptr && recorded(kFirstBattleGuide); }, 900))
      << state();
  ASSERT_TRUE(until([&] { return running() == kHeroGearGuide && stepReady(); }, 30.0, 1.0 / 32)) << state();
}

TEST_F(NamedTeamRoad, ATeamThatFoughtTheFirstBattleIsNotSentIntoItAgain) {
  // "60607": named, level 1 and no experience, every tutorial on its record.
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_NO_FATAL_FAILURE(enterMainCity("60607"));
  ASSERT_TRUE(Player && Player->getLvl() == 1 && Player->getExp() == 0 && !Player->getNickname().empty());
  runFor(5.0);
  EXPECT_EQ(shownBattleScreen(), nullptr);
  EXPECT_EQ(running(), 0);
}

// A feature that opens at a later level: the player who reaches it meets its
// guide in the city, is led to its building and through its screen, and the
// guide reaches the server's record.
class LevelGuideRoad : public TutorialRoad {
 protected:
  // Whose record the road plays, and what the city must hear first.
  struct Road {
    std::string account = "12345";
    // Runs once the city is up, before the guide is waited for.
    std::function<void()> inCity;
    // The record to play instead of the account's shipped one.
    std::optional<nlohmann::json> record = std::nullopt;
  };
  // The player (the shared "12345", without a mine and below the tower's
  // top floor, unless told) at the feature's unlock level, every guide but
  // this one done: the guide starts in the city and is played to its end.
  void playGuideAt(int guide, int level, const char* screenName) { playGuideAt(guide, level, screenName, Road()); }
  void playGuideAt(int guide, int level, const char* screenName, const Road& road) {
    const std::string file = road.account == "12345" ? "entergame.json" : "entergame." + road.account + ".json";
    auto text = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/" + file);
    ASSERT_TRUE(text);
    auto rec = road.record ? *road.record : nlohmann::json::parse(*text, nullptr, false);
    ASSERT_TRUE(rec.is_object());
    account_ = road.account;
    rec["PlayerIf"]["Lvl"] = level;
    auto& done = rec["PlayerIf"]["Guide"]["RcdID"];
    ASSERT_TRUE(done.is_array());
    done.erase(std::remove(done.begin(), done.end(), nlohmann::json(guide)), done.end());
    serverDir.write("fixtures/" + file, rec.dump(1));
    server = std::make_unique<DevServerProcess>(serverDir);
    ASSERT_NO_FATAL_FAILURE(enterMainCity(road.account));
    if (road.inCity) {
      ASSERT_NO_FATAL_FAILURE(road.inCity());
    }
    ASSERT_TRUE(until([&] { return running() == guide && stepReady(); }, 30.0, 1.0 / 32)) << state();
    ASSERT_TRUE(playUntil([&] { return running() == 0; }, 120)) << state();
    EXPECT_TRUE(recorded(guide, road.account));
    // Played to its end: no step lost its target on the way.
    EXPECT_FALSE(guideLostATarget()) << state();
    if (screenName) {
      EXPECT_NE(screen(screenName), nullptr);
    }
  }
  // The new player's record at `level`, every guide done but `guide`, for
  // the guides a brand-new team meets: hero 1 wears the talisman the first
  // equipment guide put on, and the stones and coins of a strengthening.
  static nlohmann::json newTeamAt(int level, int guide) {
    auto rec = nlohmann::json::parse(*fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/newplayer.json"));
    rec["PlayerIf"]["Nickname"] = "Wren";
    rec["PlayerIf"]["Lvl"] = level;
    rec["PlayerIf"]["Coin"] = 100000;
    auto& done = rec["PlayerIf"]["Guide"]["RcdID"];
    for (const props::GuideRow& g : props::guideprop().rows())
      if (g.ID != guide) done.push_back(g.ID);
    rec["HeroLst"]["HeroIf"][0]["EquipIf"] = nlohmann::json::array(
        {{{"ID", 1025}, {"Pos", 1}, {"Lvl", 0}, {"InlayGem", {0, 0, 0, 0}}}});
    // The new player's bag but the talisman, which he wears.
    nlohmann::json& goods = rec["BagIf"]["GoodsLst"];
    goods.erase(std::remove_if(goods.begin(), goods.end(), [](const nlohmann::json& g) { return g["ID"] == 1025; }),
                goods.end());
    rec["BagIf"]["Num"] = goods.size();
    // The first stage won, as after the first battle.
    rec["InstIf"]["Normal"] = {{"InstNum", 1},
                               {"InstIf", {{{"ID", 1}, {"Score", 3}, {"LPNum", 1}, {"LPTime", 0}, {"ReNum", 0},
                                            {"ReTime", 0}}}}};
    rec["InstIf"]["NSID"] = 0;
    return rec;
  }
};

TEST_F(LevelGuideRoad, TheMineGuideLeadsToTheOffersOfAGoldMine) {
  ASSERT_NO_FATAL_FAILURE(playGuideAt(24, 28, "uiMine"));
  auto mine = screen("uiMine");
  auto* controller = mine ? dynamic_cast<mineUi::UIMineController*>(mine->getControler()) : nullptr;
  ASSERT_TRUE(controller && controller->selectHeroPanel());
  // The offers open on the world's answer, which may come a few frames after
  // the guide's last step on a loaded machine.
  EXPECT_TRUE(until([&] { return controller->selectHeroPanel()->shown(); }, 10.0, 1.0 / 32)) << state();
}

TEST_F(LevelGuideRoad, TheTowerGuideLeadsIntoTheTower) { playGuideAt(25, 15, "uiClimbTower"); }

// The guides a brand-new team meets in its first hour, each from the city
// to its end on the new player's record.
TEST_F(LevelGuideRoad, TheCampaignGuideSendsTheNewTeamIntoItsNextStage) {
  ASSERT_NO_FATAL_FAILURE(playGuideAt(2, 1, nullptr, {.account = "12345", .inCity = {}, .record = newTeamAt(1, 2)}));
  EXPECT_TRUE(until([&] { return shownBattleScreen() != nullptr; }, 60.0, 1.0 / 32)) << state();
}

// The campaign guide comes back after a restart with its stage fought
// already: "choose the next stage" points at the stage the team is on, and
// its tip does not lie over it.
TEST_F(LevelGuideRoad, ACampaignGuideResumedAfterItsStageWasWonPointsAtTheStageNowNext) {
  nlohmann::json rec = newTeamAt(1, 2);
  rec["InstIf"]["NSID"] = 1;  // 1-1 won too: 1-2 is next
  auto onNextStage = [&] {
    const auto* s = display() ? display()->currentStep() : nullptr;
    return s && s->nodeName() && *s->nodeName() == "instance_next" && stepReady();
  };
  // Played by hand up to the stage step, then looked at.
  serverDir.write("fixtures/entergame.json", rec.dump(1));
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_NO_FATAL_FAILURE(enterMainCity("12345"));
  ASSERT_TRUE(until([&] { return running() == 2 && stepReady(); }, 30.0, 1.0 / 32)) << state();
  ASSERT_TRUE(playUntil(onNextStage, 60)) << state();
  runFor(0.4);  // the area settles on its stage
  auto next = GuideM->getGuideTarget("instance_next");
  auto wanted = GuideM->getGuideTarget("instance_1_2");
  ASSERT_TRUE(next && wanted);
  EXPECT_EQ(next->node, wanted->node);
  ASSERT_TRUE(display()->speechBox() && display()->targetArea());
  EXPECT_FALSE(orv::test::worldBox(*display()->speechBox()).intersects(orv::test::worldBox(*display()->targetArea())));
  // The tap on it goes on to the fight.
  ASSERT_TRUE(playUntil([&] { return running() == 0; }, 120)) << state();
  EXPECT_FALSE(guideLostATarget()) << state();
  EXPECT_TRUE(until([&] { return shownBattleScreen() != nullptr; }, 60.0, 1.0 / 32)) << state();
}

TEST_F(LevelGuideRoad, TheFormationGuideSendsTheNewTeamIntoItsNextStageFromTheLineUp) {
  ASSERT_NO_FATAL_FAILURE(playGuideAt(3, 1, nullptr, {.account = "12345", .inCity = {}, .record = newTeamAt(1, 3)}));
  // Two heroes where more may fight: the line-up asks once, and its OK fights.
  LineupDB* ask = nullptr;
  ASSERT_TRUE(until([&] {
    ask = runningScene() ? firstOn<LineupDB>(*runningScene()) : nullptr;
    return ask != nullptr;
  }, 30.0, 1.0 / 32)) << state();
  tapNode(*ask->sBtn());
  EXPECT_TRUE(until([&] { return shownBattleScreen() != nullptr; }, 60.0, 1.0 / 32)) << state();
}

TEST_F(LevelGuideRoad, TheBagGuideOpensTheBag) {
  ASSERT_NO_FATAL_FAILURE(playGuideAt(4, 1, "uiBag", {.account = "12345", .inCity = {}, .record = newTeamAt(1, 4)}));
}

TEST_F(LevelGuideRoad, TheAltarGuideOpensTheAltar) {
  ASSERT_NO_FATAL_FAILURE(playGuideAt(5, 9, "uiAltar", {.account = "12345", .inCity = {}, .record = newTeamAt(9, 5)}));
}

TEST_F(LevelGuideRoad, TheStrengtheningGuideStrengthensTheTalismanOfTheFirstGuide) {
  ASSERT_NO_FATAL_FAILURE(
      playGuideAt(6, 15, UIHeroAttrController::kScreenName, {.account = "12345", .inCity = {}, .record = newTeamAt(15, 6)}));
  EXPECT_TRUE(until([&] {
    const nlohmann::json rec = serverPlayer();
    const nlohmann::json* hero = heroIn(rec, 1);
    return hero && !(*hero)["EquipIf"].empty() && (*hero)["EquipIf"][0].value("Lvl", 0) == 1;
  }));
}

TEST_F(LevelGuideRoad, TheTaskGuideOpensTheQuests) { playGuideAt(7, 2, "uiTaskController"); }

TEST_F(LevelGuideRoad, TheEscortGuideOpensTheEscort) { playGuideAt(9, 30, "UIEscortController"); }

TEST_F(LevelGuideRoad, TheFriendsGuideOpensTheFriends) { playGuideAt(10, 9, "uiFriend"); }

TEST_F(LevelGuideRoad, TheArenaGuideEndsOnTheDefenceLineUp) {
  ASSERT_NO_FATAL_FAILURE(playGuideAt(8, 8, "UIArena"));
  EXPECT_NE(screen("uiLineup"), nullptr);
}

TEST_F(LevelGuideRoad, TheInvasionGuideOpensTheStagesOfTheOwnInvasion) {
  // The server hands the player an invasion of his own as he enters; the
  // city may look for a guide before it has heard of it, and looks again
  // when the player comes back to it, as a campaign result screen has it do.
  auto heard = [&] {
    ASSERT_TRUE(until([] { return EvilM && EvilM->ifHaveMyWar(); }, 30.0, 1.0 / 32));
    if (running() == 0) GuideM->ckGuideNextFrame(GuideScreen{UIMainCityController::kClassName, true, false});
  };
  ASSERT_NO_FATAL_FAILURE(playGuideAt(11, 26, evilUi::uiEvilController::kName, {.inCity = heard}));
  auto ui = screen(evilUi::uiEvilController::kName);
  auto* list = ui ? dynamic_cast<evilUi::uiEvilController*>(ui->getControler()) : nullptr;
  ASSERT_TRUE(list);
  EXPECT_TRUE(until([&] { return list->panelTriPID() == Player->getID(); }, 10.0, 1.0 / 32));
}

// "70707": heroes 29 and 19 at level 30, their artifacts at 9, and magic
// stones to spare; either leads the roster.
TEST_F(LevelGuideRoad, TheArtifactGuideRefinesTheArtifactOfAHeroWhoCan) {
  ASSERT_NO_FATAL_FAILURE(playGuideAt(12, 30, UIHeroAttrController::kScreenName, {.account = "70707", .inCity = {}}));
}

TEST_F(LevelGuideRoad, TheGemGuideEndsOnTheGemsOfAWornItem) {
  ASSERT_NO_FATAL_FAILURE(playGuideAt(13, 32, UIHeroAttrController::kScreenName));
}

TEST_F(LevelGuideRoad, TheAwakeningGuideOpensTheAwakening) {
  ASSERT_NO_FATAL_FAILURE(playGuideAt(14, 35, UIAwakenController::kName, {.account = "70707", .inCity = {}}));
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
