// What the journey's player does: the way home, the guides, the next stage
// of the campaign, the mail, the tasks, the sign-in and the arena. Each
// errand looks at what the screen shows and takes the step a person takes
// from there, so that a guide that leads elsewhere on the way is followed
// and the errand goes on from where it left the player.
#include <map>
#include <set>

#include "app/common/LangM.h"
#include "app/guide/GuideM.h"
#include "app/models/Player.h"
#include "app/props/guideprop.h"
#include "app/uitab/activity/content/sign/ContentSign.h"
#include "app/uitab/arena/myArena/challengeEnemyItem.h"
#include "app/uitab/battleSettlement/UIChapterSettlementController.h"
#include "app/uitab/headAttr/PlayerDataCtrl.h"
#include "app/uitab/headAttr/UIHeadAttrController.h"
#include "app/uitab/signIn/uiSignInController.h"
#include "app/uitab/task/UITaskController.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "base/Log.h"
#include "crawl/Controls.h"
#include "crawl/ScreenState.h"
#include "journey/Journey.h"

namespace orv::journey {
namespace {

using crawl::Control;

// A step of the journey is given this many taps before it is given up.
constexpr int kStepTries = 16;
// How long a person waits for a screen that plays in to show its way on.
constexpr double kPatienceSeconds = 15;
// A fight is tried this often before the stage counts as one the player
// cannot win.
constexpr int kFightsPerStage = 3;
// What the player card (portrait, name and level, one control) is named in
// the main city's head.
constexpr const char* kPortrait = "heroIcon";

}  // namespace

bool Journey::settleIn() {
  for (int i = 0; i < kStepTries * 2; ++i) {
    if (!session_) return false;
    if (auto went = carryOn()) {
      if (!*went) return false;
      continue;
    }
    if (atCity()) {
      road_.clear();
      return true;
    }
    if (popupOpen() && closePopup()) continue;
    syncClock();
    if (!explorer().leaveToCity()) break;
    look();
  }
  if (atCity()) return true;
  noWayOn("the journey found no way back to the main city");
  return false;
}

std::optional<bool> Journey::carryOn() {
  if (battleUnderWay()) {
    explorer().playBattle(road_);
    client().settle();
    look();
    return true;
  }
  if (explorer().guideMask()) return followGuides();
  // A battle's result: its own way on.
  if (resultOpen())
    if (auto next = reachWithin(app::UIChapterSettlementController::kGuideName, kPatienceSeconds))
      return press(*next, false);
  return std::nullopt;
}

bool Journey::followGuides() {
  syncClock();
  explorer().followGuide(road_);
  const size_t heard = report_.faults.size();
  judge_.drain(step_);
  pictureFaultsSince(heard);
  look();
  if (!explorer().guideMask()) return true;
  std::string which = "a guide";
  if (app::GuideM && app::GuideM->curGuideProp()) {
    which = "guide " + std::to_string(app::GuideM->curGuideProp()->ID);
    if (const auto* step = app::GuideM->itemProp(); step && step->nodeName())
      which += " at its step on " + *step->nodeName();
  }
  const size_t faults = report_.faults.size();
  judge_.fault(FaultKind::Guide, step_, which + " shows no control a finger can follow");
  pictureFaultsSince(faults);
  logControls("a guide that cannot be followed");
  return false;
}

bool Journey::playNextStage() {
  const std::optional<Stage> target = nextNormalStage();
  if (!target) {
    noWayOn("the campaign names no next stage");
    return false;
  }
  step_ = "stage " + target->text();
  int fights = 0;
  for (int i = 0; i < kStepTries && nextNormalStage() == target; ++i) {
    if (!session_) return false;
    if (auto went = carryOn()) {
      if (!*went) return false;
      continue;
    }
    if (auto fight = reach("instance_fight_btn")) {
      if (++fights > kFightsPerStage) break;
      // A person without the stamina waits for it.
      if (auto* vit = app::Player ? app::Player->getVitM() : nullptr; vit && vit->getVit() < target->cost()) {
        const int64_t lack = target->cost() - vit->getVit();
        logInfo("journey: %lld stamina short of stage %s; the player waits", static_cast<long long>(lack),
                target->text().c_str());
        wait(static_cast<double>(lack * vit->getVitRefr()) + 5);
      }
      ++stagesFought_;
      const int battles = report_.crawl.battles;
      press(*fight);
      // A line-up left short asks whether to fight anyway: a person does.
      if (report_.crawl.battles == battles && crawl::currentState(scene()).modal == "LineupDB") confirmPopup();
      if (report_.crawl.battles == battles) {
        logControls("the fight button started no battle");
      } else if (battleOutcome() != "won") {
        StageRecord lost;
        lost.stage = target->text();
        lost.name = target->name(options_.language);
        lost.client = {app::Player->getLvl(), app::Player->getExp()};
        report_.stages.push_back(lost);
      }
      continue;
    }
    if (auto fight = reach("lineupFightBtn")) {
      press(*fight);
      continue;
    }
    if (auto stage = reach(target->node())) {
      press(*stage);
      continue;
    }
    if (atCity()) {
      if (!pressNamed("instance")) break;
      continue;
    }
    if (popupOpen() && closePopup()) continue;
    // Somewhere else: home first, as a player finds his way.
    if (!settleIn() || !pressNamed("instance")) break;
  }
  if (nextNormalStage() != target) return true;
  noWayOn("the journey could not win stage " + target->text());
  logControls("a stage that could not be won");
  return false;
}

void Journey::claimMail() {
  step_ = "the mail";
  if (!settleIn() || !pressNamed("mailbox")) return;
  // Every attachment at once, as the mailbox offers.
  if (auto all = reachLabelled(app::getLangTxt("一键领取"))) {
    press(*all);
    closePopups();
  }
  moment("the mail");
  settleIn();
  checkLevels("after the mail");
}

void Journey::claimTasks() {
  step_ = "the tasks";
  if (!settleIn() || !pressNamed("task")) return;
  auto screen = openController<app::UITaskController>();
  if (!screen) {
    noWayOn("the main menu's quests open no task screen");
    settleIn();
    return;
  }
  std::map<int, int> rows;
  for (int kind = 1; kind <= app::UITaskController::kKinds; ++kind) {
    if (screen->selectedKind() != kind) {
      auto tab = reachNode(screen->tabButton(kind));
      if (!tab || !press(*tab)) continue;
      if (!(screen = openController<app::UITaskController>())) return;
    }
    rows[kind] = static_cast<int>(screen->rowTasks().size());
    // Every task done is claimed, one after the other.
    for (int claims = 0; claims < kStepTries; ++claims) {
      std::optional<std::string> claim;
      for (const auto& [line, idx] : screen->rowTasks())
        if (auto view = screen->rowView(line, idx); view && view->action == app::UITaskController::RowAction::Claim) {
          claim = view->button;
          break;
        }
      std::optional<Control> button = claim ? reachLabelled(*claim) : std::nullopt;
      if (!button || !press(*button)) break;
      closePopups();
      if (!(screen = openController<app::UITaskController>())) return;
    }
  }
  const size_t faults = report_.faults.size();
  judge_.quests(step_, rows);
  pictureFaultsSince(faults);
  moment("the tasks");
  settleIn();
  checkLevels("after the tasks");
}

void Journey::signIn() {
  step_ = "the sign-in";
  if (!settleIn() || !pressNamed("mainEnterSign")) return;
  signedIn_ = true;
  // The activities open on their first; the day's sign-in is one of those
  // their list offers.
  std::set<std::string> tried;
  for (int i = 0; i < kStepTries * 2 && !findNode<app::activityUi::ContentSign>(scene()); ++i) {
    std::optional<Control> item;
    for (const auto& c : crawl::scanControls(scene()))
      if (c.id.find("ActivityMenuItem") != std::string::npos && !tried.count(crawl::doorKey(c))) {
        item = c;
        break;
      }
    if (!item) {
      // More further down the list: a drag brings them up.
      if (!dragList("ActivityMenuItem")) break;
      continue;
    }
    tried.insert(crawl::doorKey(*item));
    if (!press(*item)) return;
  }
  auto* sign = findNode<app::activityUi::ContentSign>(scene());
  if (!sign || !sign->signView()) {
    noWayOn("the activities offer no sign-in");
    settleIn();
    return;
  }
  std::optional<int> claimable;
  for (const auto& cell : sign->signView()->cells())
    if (cell.claimable) claimable = cell.n;
  if (claimable) {
    if (auto c = reach("SignCell_" + std::to_string(*claimable))) {
      press(*c);
      closePopups();
    } else {
      noWayOn("the day's sign-in reward lies where no finger reaches it");
    }
  }
  moment("the sign-in");
  settleIn();
  checkLevels("after the sign-in");
}

bool Journey::fightInArena() {
  step_ = "the arena";
  report_.arenaOpened = true;
  if (!settleIn()) return false;
  const int battlesBefore = report_.crawl.battles;
  for (int i = 0; i < kStepTries && report_.arenaFight.empty(); ++i) {
    if (!session_) return false;
    if (report_.crawl.battles > battlesBefore && !battleUnderWay()) {
      report_.arenaFight = battleOutcome();
      break;
    }
    if (auto went = carryOn()) {
      if (!*went) return false;
      continue;
    }
    // The defence line-up the guide opens is saved as it stands, short or not.
    if (crawl::currentState(scene()).modal == "LineupDB") {
      confirmPopup();
      continue;
    }
    if (auto c = reach("lineupFightBtn")) {
      press(*c);
      continue;
    }
    if (auto c = arenaChallenge()) {
      press(*c);
      continue;
    }
    if (auto c = reach("arena_jjc")) {
      press(*c);
      continue;
    }
    if (atCity()) {
      if (!pressNamed("arena")) break;
      continue;
    }
    if (popupOpen() && closePopup()) continue;
    logControls("the arena");
    break;
  }
  moment("the arena fight" + (report_.arenaFight.empty() ? std::string() : ": " + report_.arenaFight));
  if (report_.arenaFight.empty()) {
    noWayOn("the journey could not fight in the arena");
    return false;
  }
  settleIn();
  return true;
}

std::optional<Control> Journey::arenaChallenge() {
  std::vector<app::myArena::challengeEnemyItem*> cards;
  std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
    if (!n.isVisible()) return;
    if (auto* card = dynamic_cast<app::myArena::challengeEnemyItem*>(&n); card && card->shown() && card->isActive())
      cards.push_back(card);
    for (const auto& c : n.getChildren()) walk(*c);
  };
  walk(scene());
  for (auto* card : cards)
    if (auto c = reachNode(card->fightButton())) return c;
  return std::nullopt;
}

std::string Journey::battleOutcome() {
  // The battle's own result: 1 and 3 are wins, as the result screens read them.
  auto battle = crawl::CrawlClient::battleScreen();
  if (!battle || !battle->result()) return "fought";
  const int result = battle->result()->first;
  return result == 1 || result == 3 ? "won" : "lost";
}

std::optional<Standing> Journey::readPlayerCard() {
  const std::string was = step_;
  step_ = "the player card";
  std::optional<Standing> read;
  if (settleIn() && pressNamed(kPortrait)) {
    if (auto card = openController<app::UIHeadAttrController>(); card && card->playerDataCtrl()) {
      // "Team level: 3" and "Team EXP: 15 / 25": the numbers as shown.
      long long level = 0, exp = 0, need = 0;
      const std::string lvl = card->playerDataCtrl()->value("lvl"), xp = card->playerDataCtrl()->value("exp");
      if (std::sscanf(lvl.c_str(), "%lld", &level) == 1 && std::sscanf(xp.c_str(), "%lld / %lld", &exp, &need) == 2)
        read = Standing{static_cast<int>(level), exp};
      else
        noWayOn("the player card shows no team level and experience (\"" + lvl + "\", \"" + xp + "\")");
    }
    settleIn();
  }
  step_ = was;
  return read;
}

}  // namespace orv::journey
