#include "journey/Journey.h"

#include <algorithm>
#include <cstdio>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/guide/GuideM.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/instance/InsM.h"
#include "app/props/buildopenprop.h"
#include "app/props/guideprop.h"
#include "app/props/instanceprop.h"
#include "app/uitab/battleSettlement/UIChapterSettlementController.h"
#include "app/uitab/login/LoginGlobals.h"
#include "app/uitab/login/UILoginController.h"
#include "app/uitab/login/loginSever/severGame.h"
#include "app/uitab/task/UITaskController.h"
#include "base/Log.h"
#include "crawl/Controls.h"
#include "crawl/ScreenState.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "native/AppExit.h"
#include "platform/FileSystem.h"

namespace orv::journey {
namespace {

using crawl::Control;

// Between a quit and the next start the player's clock runs on this long.
constexpr int64_t kRestartGapMillis = 30'000;
// A step of the journey is given this many taps before it is given up.
constexpr int kStepTries = 16;
// How long a person waits for a screen that plays in to show its way on.
constexpr double kPatienceSeconds = 15;
// A long wait (for stamina) runs the client in frames of this many seconds.
constexpr double kWaitFrame = 1.0;

bool isCity(const crawl::ScreenState& s) { return s.hasScreen(app::Menu::kMainCityName); }

template <class T>
std::shared_ptr<T> openController() {
  if (!app::ScenesM) return nullptr;
  for (const auto& name : app::ScenesM->openScreens())
    if (auto ui = app::ScenesM->screenOf(name))
      if (auto c = std::dynamic_pointer_cast<T>(ui->controllerPtr())) return c;
  return nullptr;
}

std::string stageName(int id, int sid, const std::string& language) {
  if (const auto* row = app::props::instanceprop().getProp(id, sid)) return row->Name.pick(language);
  return {};
}

// The level a feature of the unlock table opens at; 0 when it has no row.
int openLevel(int buildId) { return app::props::buildopenprop().openLevel(buildId).value_or(0); }

constexpr int kTasksFeature = 13;
constexpr int kSignInFeature = 25;
constexpr int kArenaFeature = 8;

}  // namespace

struct Journey::Session {
  std::string folder;  // relative to the report's folder
  std::unique_ptr<crawl::CrawlClient> client;
  std::unique_ptr<crawl::Explorer> explorer;
  LogSink previousLog;
  bool hooked = false;
  ~Session() {
    explorer.reset();
    if (hooked) setLogSink(std::move(previousLog));
    client.reset();
  }
};

Journey::Journey(const JourneyOptions& options, crawl::WorldProcess& world, WorldLink& link, JourneyReport& report)
    : options_(options), world_(world), link_(link), report_(report) {}

Journey::~Journey() { stopClient(); }

crawl::CrawlClient& Journey::client() { return *session_->client; }
crawl::Explorer& Journey::explorer() { return *session_->explorer; }
engine::Node& Journey::scene() { return *client().director().getRunningScene(); }

// ---- the client's life ----

bool Journey::startClient(std::string& error) {
  ++sessions_;
  auto s = std::make_unique<Session>();
  s->folder = "client-" + std::to_string(sessions_);
  const std::string folder = options_.outDir + "/" + s->folder;
  fs::makeDirectories(folder);
  crawl::ClientSettings settings;
  settings.userCenter = world_.userCenter();
  settings.caFile = world_.caFile();
  settings.language = options_.language;
  // One device: the client finds its settings (the account it logged in
  // with) where the last start left them.
  settings.writableDir = options_.outDir + "/writable";
  settings.seed = options_.seed + static_cast<uint32_t>(sessions_) - 1;
  settings.startMillis = lastClientMillis_ > 0 ? lastClientMillis_ + kRestartGapMillis : kJourneyEpochSecs * 1000;
  settings.logFile = folder + "/client.log";
  crawl::resetClientGlobals();
  s->client = std::make_unique<crawl::CrawlClient>(settings);
  s->client->observer().setEcho(options_.echoLog);
  // Every line of the client's log is judged too, not only those around a
  // fault: a refused reply leaves nothing else behind.
  auto observer = std::make_shared<LogSink>();
  *observer = setLogSink([this, observer](LogLevel level, std::string_view line) {
    // The journey's own lines quote what they judge.
    if (line.rfind("journey: ", 0) != 0 && (refusesOutOfRange(line) || guideGaveUp(line))) logLines_.emplace_back(line);
    if (*observer) (*observer)(level, line);
  });
  s->previousLog = *observer;
  s->hooked = true;
  if (!s->client->start(error)) return false;
  crawl::CrawlBudget budget;
  budget.totalTaps = 1'000'000;
  budget.machineSeconds = options_.machineSeconds;
  s->explorer = std::make_unique<crawl::Explorer>(
      *s->client, report_.crawl, budget, folder,
      [this] {
        std::string why;
        return crawl::logIn(client(), account_, why);
      });
  s->explorer->watchGuideSteps([this](const Control& target) { onGuideStep(target); });
  session_ = std::move(s);
  client().settle();
  return true;
}

void Journey::stopClient() {
  if (!session_) return;
  if (session_->client) {
    lastClientMillis_ = session_->client->clock().deviceMillis();
    report_.clientSeconds = runSeconds();
  }
  // The pictures of this start lie in its own folder.
  const std::string prefix = session_->folder + "/";
  for (auto& v : report_.crawl.violations)
    if (v.screenshot.rfind("screens/", 0) == 0) v.screenshot = prefix + v.screenshot;
  for (auto& s : report_.crawl.states)
    if (s.screenshot.rfind("screens/", 0) == 0) s.screenshot = prefix + s.screenshot;
  if (session_->client) session_->client->stop();
  session_.reset();
  crawl::resetClientGlobals();
}

bool Journey::logInFirst(std::string& error) {
  account_ = crawl::Account{"new", "", "", true};
  crawl::Account handedOut;
  if (!crawl::logIn(client(), account_, error, &handedOut,
                    [this](const std::string& panel) { explorer().checkWayIn(panel); })) {
    return false;
  }
  if (handedOut.user.empty()) {
    error = "the quick registration handed out no account";
    return false;
  }
  account_ = handedOut;
  return true;
}

bool Journey::restart(const std::string& after) {
  step_ = "the restart after " + after;
  if (!settleIn()) return false;
  const Whereabouts before = whereabouts();
  moment("before the restart after " + after);
  quit();
  stopClient();

  std::string error;
  if (!startClient(error)) {
    fault(FaultKind::Restart, step_, "the client did not start again: " + error);
    return false;
  }
  std::string zoneShown;
  bool named = false;
  const bool in = crawl::logIn(client(), account_, error, nullptr, [&](const std::string& panel) {
    explorer().checkWayIn(panel);
    if (panel == "the zone entry panel" && app::loginController() && app::loginController()->zoneEntryPanel())
      zoneShown = app::loginController()->zoneEntryPanel()->severName().getString();
    if (panel == "the naming dialog") named = true;
  });
  std::optional<Whereabouts> now;
  if (in) {
    client().settle();
    now = whereabouts();
  } else {
    logError("journey: the login after the restart failed: %s", error.c_str());
  }
  RestartRecord r;
  r.after = after;
  r.zoneBefore = before.zoneName;
  r.zoneShown = zoneShown;
  r.playerBefore = before.nickname + " (" + std::to_string(before.playerId) + ")";
  r.playerAfter = now ? now->nickname + " (" + std::to_string(now->playerId) + ")" : "none";
  logInfo("journey: the campaign line-up before the restart \"%s\", after it \"%s\"", before.lineUp.c_str(),
          now ? now->lineUp.c_str() : "-");
  const auto lost = restartFaults(before, zoneShown, now, named);
  for (const auto& line : lost) fault(FaultKind::Restart, step_, line, true);
  r.kept = lost.empty();
  report_.restarts.push_back(r);
  moment("after the restart after " + after + (r.kept ? "" : " (lost)"));
  return in;
}

Whereabouts Journey::whereabouts() const {
  Whereabouts w;
  w.playerId = app::Player ? app::Player->getID() : 0;
  w.nickname = app::Player ? app::Player->getNickname() : "";
  w.zoneId = app::sessionGlobals().ZoneID;
  w.zoneName = app::sessionGlobals().ZoneName;
  w.level = app::Player ? app::Player->getLvl() : 0;
  w.nextStage = nextStage();
  if (app::FmtM) {
    const app::LineUp campaign = app::FmtM->getNormal();
    for (int k = 1; k <= app::kLineUpSlots; ++k) {
      const app::FmtSlot& slot = campaign.slot(k);
      std::optional<int> hero = slot.record() ? std::optional<int>(slot.record()->HeroID) : slot.bareId();
      if (!hero) continue;
      if (!w.lineUp.empty()) w.lineUp += " ";
      w.lineUp += std::to_string(k) + ":" + std::to_string(*hero);
    }
  }
  return w;
}

void Journey::quit() {
  // A phone's back key in the main city asks whether to quit, and its
  // confirmation quits; the desktop has no exit box (its back key does
  // nothing there), and its player closes the window, which ends the frame
  // loop.
  syncClock();
  client().backKey();
  client().settle();
  if (!crawl::currentState(scene()).modal.empty()) {
    look();
    const auto controls = crawl::scanControls(scene());
    const auto cancel = crawl::leaveControl(controls, true);
    for (const auto& c : controls)
      if (c.button && !c.backdrop && (!cancel || c.id != cancel->id)) {
        logInfo("journey: quits with \"%s\" (%s)", c.label.c_str(), c.id.c_str());
        client().tap(c.at);
        client().settle();
        break;
      }
  }
  if (!exitRequested()) client().director().end();
  clearExitRequest();
}

std::optional<Control> Journey::reachWithin(const std::string& name, double seconds) {
  // A screen that plays in shows its way on once it has (a battle's result
  // lays out its rewards first); a person waits that moment.
  constexpr double kLook = 0.5;
  for (double waited = 0;; waited += kLook) {
    if (auto c = reach(name)) return c;
    if (waited >= seconds) return std::nullopt;
    for (double t = 0; t < kLook; t += crawl::CrawlClient::kFrame) client().frame();
    client().settle();
  }
}

bool Journey::resultOpen() { return openController<app::UIChapterSettlementController>() != nullptr; }

// ---- what a player does ----

bool Journey::settleIn() {
  for (int i = 0; i < kStepTries * 2; ++i) {
    if (!session_) return false;
    if (battleUnderWay()) {
      explorer().playBattle(road_);
      client().settle();
      look();
      continue;
    }
    if (explorer().guideMask()) {
      if (!followGuides()) return false;
      continue;
    }
    if (atCity()) {
      road_.clear();
      return true;
    }
    // The battle's result: its own way on.
    if (resultOpen())
      if (auto next = reachWithin(app::UIChapterSettlementController::kGuideName, kPatienceSeconds)) {
        press(*next, false);
        continue;
      }
    if (!crawl::currentState(scene()).modal.empty() && closePopup()) continue;
    syncClock();
    if (!explorer().leaveToCity()) break;
    look();
  }
  if (atCity()) return true;
  fault(FaultKind::NoWayOn, step_, "the journey found no way back to the main city", true);
  return false;
}

bool Journey::followGuides() {
  syncClock();
  explorer().followGuide(road_);
  look();
  if (!explorer().guideMask()) return true;
  std::string which = "a guide";
  if (app::GuideM && app::GuideM->curGuideProp()) {
    which = "guide " + std::to_string(app::GuideM->curGuideProp()->ID);
    if (const auto* step = app::GuideM->itemProp(); step && step->nodeName())
      which += " at its step on " + *step->nodeName();
  }
  fault(FaultKind::Guide, step_, which + " shows no control a finger can follow", true);
  logControls("a guide that cannot be followed");
  return false;
}

bool Journey::playNextStage() {
  const std::string target = nextStage();
  step_ = "stage " + target;
  const auto dash = target.find('-');
  if (target.empty() || dash == std::string::npos) {
    fault(FaultKind::NoWayOn, step_, "the campaign names no next stage");
    return false;
  }
  const std::string node = "instance_" + target.substr(0, dash) + "_" + target.substr(dash + 1);
  int fights = 0;
  for (int i = 0; i < kStepTries && nextStage() == target; ++i) {
    if (!session_) return false;
    if (battleUnderWay()) {
      explorer().playBattle(road_);
      client().settle();
      look();
      continue;
    }
    if (explorer().guideMask()) {
      if (!followGuides()) return false;
      continue;
    }
    if (resultOpen())
      if (auto next = reachWithin(app::UIChapterSettlementController::kGuideName, kPatienceSeconds)) {
        press(*next, false);
        continue;
      }
    if (auto fight = reach("instance_fight_btn")) {
      // A person without the stamina waits for it.
      const int cost = [&] {
        const auto* row = app::props::instanceprop().getProp(std::stoi(target.substr(0, dash)),
                                                             std::stoi(target.substr(dash + 1)));
        return row ? row->CostVit : 0;
      }();
      if (app::Player && app::Player->getVitM() && app::Player->getVitM()->getVit() < cost) {
        const int64_t lack = cost - app::Player->getVitM()->getVit();
        logInfo("journey: %lld stamina short of stage %s; the player waits", static_cast<long long>(lack),
                target.c_str());
        wait(static_cast<double>(lack) * static_cast<double>(app::Player->getVitM()->getVitRefr()) + 5);
      }
      if (++fights > 3) break;
      ++stagesFought_;
      const int battles = report_.crawl.battles;
      press(*fight);
      // A line-up left short asks whether to fight anyway: a person does.
      if (report_.crawl.battles == battles && crawl::currentState(scene()).modal == "LineupDB") confirmPopup();
      if (report_.crawl.battles == battles) logControls("the fight button started no battle");
      if (nextStage() == target && report_.crawl.battles != battles) {
        StageRecord r;
        r.stage = target;
        r.name = stageName(std::stoi(target.substr(0, dash)), std::stoi(target.substr(dash + 1)), options_.language);
        r.won = false;
        r.client = {app::Player->getLvl(), app::Player->getExp()};
        r.clientSecond = runSeconds();
        report_.stages.push_back(r);
      }
      continue;
    }
    if (auto fight = reach("lineupFightBtn")) {
      press(*fight);
      continue;
    }
    if (auto stage = reach(node)) {
      press(*stage);
      continue;
    }
    if (atCity()) {
      if (!pressNamed("instance")) break;
      continue;
    }
    if (!crawl::currentState(scene()).modal.empty() && closePopup()) continue;
    // Somewhere else: home first, as a player finds his way.
    if (!settleIn()) return false;
    if (!pressNamed("instance")) break;
  }
  if (nextStage() != target) return true;
  fault(FaultKind::NoWayOn, step_, "the journey could not win stage " + target, true);
  logControls("a stage that could not be won");
  return false;
}

void Journey::claimTasks() {
  step_ = "the tasks";
  if (!settleIn() || !pressNamed("task")) return;
  auto screen = openController<app::UITaskController>();
  if (!screen) {
    fault(FaultKind::NoWayOn, step_, "the main menu's quests open no task screen", true);
    settleIn();
    return;
  }
  std::map<int, int> rows;
  for (int kind = 1; kind <= app::UITaskController::kKinds; ++kind) {
    if (screen->selectedKind() != kind) {
      auto* tab = screen->tabButton(kind);
      if (!tab) continue;
      std::optional<Control> c;
      for (const auto& k : crawl::scanControls(scene()))
        if (k.node.lock().get() == tab) c = k;
      if (!c || !press(*c)) continue;
      screen = openController<app::UITaskController>();
      if (!screen) return;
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
      if (!claim) break;
      auto c = reachLabelled(*claim);
      if (!c || !press(*c)) break;
      while (openController<app::UITaskController>() && !crawl::currentState(scene()).modal.empty() && closePopup()) {
      }
      screen = openController<app::UITaskController>();
      if (!screen) return;
    }
  }
  if (auto empty = emptyQuestFault(rows)) fault(FaultKind::EmptyQuests, step_, *empty, true);
  moment("the tasks");
  settleIn();
  checkLevels("after the tasks");
}

void Journey::claimMail() {
  step_ = "the mail";
  if (!settleIn() || !pressNamed("mailbox")) return;
  // Every attachment at once, as the mailbox offers.
  if (auto all = reachLabelled(app::getLangTxt("一键领取"))) {
    press(*all);
    for (int i = 0; i < kStepTries && !crawl::currentState(scene()).modal.empty() && closePopup(); ++i) {
    }
  }
  moment("the mail");
  settleIn();
  checkLevels("after the mail");
}

void Journey::signIn() {
  step_ = "the sign-in";
  if (!settleIn() || !pressNamed("mainEnterSign")) return;
  logControls("the sign-in");
  signedIn_ = true;
  settleIn();
}

bool Journey::fightInArena() {
  step_ = "the arena";
  report_.arenaOpened = true;
  if (!settleIn()) return false;
  for (int i = 0; i < kStepTries && report_.arenaFight.empty(); ++i) {
    if (!session_) return false;
    if (battleUnderWay()) {
      explorer().playBattle(road_);
      client().settle();
      look();
      continue;
    }
    if (explorer().guideMask()) {
      if (!followGuides()) return false;
      continue;
    }
    if (auto c = reach("area_player_item_click")) {
      const int battles = report_.crawl.battles;
      press(*c);
      if (report_.crawl.battles != battles) report_.arenaFight = "fought";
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
    logControls("the arena");
    if (!crawl::currentState(scene()).modal.empty() && closePopup()) continue;
    break;
  }
  moment("the arena fight");
  if (report_.arenaFight.empty()) {
    fault(FaultKind::NoWayOn, step_, "the journey could not fight in the arena", true);
    return false;
  }
  settleIn();
  return true;
}

// ---- checks ----

void Journey::checkpoint(const std::string& when) {
  drainLog(when);
  noteGuides();
  const std::string next = nextStage();
  if (!lastNext_.empty() && next != lastNext_) {
    ++stagesWon_;
    StageRecord r;
    r.stage = lastNext_;
    const auto dash = lastNext_.find('-');
    r.name = stageName(std::stoi(lastNext_.substr(0, dash)), std::stoi(lastNext_.substr(dash + 1)), options_.language);
    r.won = true;
    r.client = {app::Player->getLvl(), app::Player->getExp()};
    r.clientSecond = runSeconds();
    std::string error;
    if (auto state = link_.stateOf(account_.user, error)) {
      const auto rec = state->find(std::to_string(app::Player->getID()));
      if (rec != state->end())
        if (auto levels = levelsOfRecord(*rec)) r.world = levels->team;
    }
    report_.stages.push_back(r);
    const std::string after = "after stage " + lastNext_;
    checkLevels(after);
    noteFeatures(after);
    moment("stage " + lastNext_ + " won: level " + std::to_string(r.client.level));
  }
  lastNext_ = next;
}

void Journey::checkLevels(const std::string& when) {
  if (!app::Player || !app::HeroM) return;
  std::string error;
  auto state = link_.stateOf(account_.user, error);
  if (!state) {
    fault(FaultKind::NoWayOn, when, "the world's record cannot be read: " + error);
    return;
  }
  const auto rec = state->find(std::to_string(app::Player->getID()));
  if (rec == state->end()) {
    fault(FaultKind::Restart, when, "the world holds no player " + std::to_string(app::Player->getID()) +
                                        " for account " + account_.user);
    return;
  }
  auto world = levelsOfRecord(*rec);
  if (!world) return;
  Levels shown;
  shown.team = {app::Player->getLvl(), app::Player->getExp()};
  for (const auto& [id, hero] : app::HeroM->getHeroLst())
    if (hero) shown.heroes[id] = {hero->getData().lvl, hero->getData().exp};
  for (const auto& line : levelFaults(*world, shown)) fault(FaultKind::Level, when, line);
}

void Journey::noteFeatures(const std::string& when) {
  if (!app::Player) return;
  const int level = app::Player->getLvl();
  for (const auto& row : app::props::buildopenprop().rows()) {
    if (row.OpenLevel <= 1 || row.OpenLevel > level || featuresNoted_.count(row.BuildID)) continue;
    featuresNoted_.insert(row.BuildID);
    report_.features.push_back({row.BuildID, row.Name.pick(options_.language), row.OpenLevel, when, level});
  }
  std::stable_sort(report_.features.begin(), report_.features.end(),
                   [](const FeatureRecord& a, const FeatureRecord& b) { return a.openLevel < b.openLevel; });
}

void Journey::noteGuides() {
  if (!app::GuideM) return;
  if (const auto* row = app::GuideM->curGuideProp()) guidesStarted_.insert(row->ID);
}

void Journey::onGuideStep(const Control& target) {
  if (!app::GuideM) return;
  const auto* row = app::GuideM->curGuideProp();
  if (row) guidesStarted_.insert(row->ID);
  const auto* step = app::GuideM->itemProp();
  if (!step || !step->nodeName()) return;
  // A step that points at a stage of the campaign points at the next one.
  int id = 0, sid = 0;
  char rest = 0;
  if (std::sscanf(step->nodeName()->c_str(), "instance_%d_%d%c", &id, &sid, &rest) == 2) {
    const std::string stage = std::to_string(id) + "-" + std::to_string(sid);
    if (stage != nextStage())
      fault(FaultKind::Guide, step_,
            "guide " + std::to_string(row ? row->ID : 0) + " points at stage " + stage + ", but the next stage is " +
                nextStage(),
            true);
  }
  (void)target;
}

void Journey::drainLog(const std::string& when) {
  for (const auto& line : std::exchange(logLines_, {})) {
    // Digits change from run to run in what a line names (ids, times): the
    // fault is the line's kind.
    std::string kindOf = line;
    if (refusesOutOfRange(line)) fault(FaultKind::OutOfRange, when, "the client's log says \"" + kindOf + "\"");
    else fault(FaultKind::Guide, when, "the client's log says \"" + kindOf + "\"");
  }
}

// ---- fingers ----

std::optional<Control> Journey::reach(const std::string& name) {
  std::shared_ptr<engine::Node> target;
  if (app::GuideM)
    if (auto t = app::GuideM->getGuideTarget(name)) target = t->node;
  const auto controls = crawl::scanControls(scene());
  for (const auto& c : controls) {
    auto n = c.node.lock();
    if (!n || c.backdrop) continue;
    if (target && (n == target || target->isAncestorOf(n.get()))) return c;
  }
  for (const auto& c : controls) {
    auto n = c.node.lock();
    if (n && !c.backdrop && n->getName() == name) return c;
  }
  return std::nullopt;
}

std::optional<Control> Journey::reachLabelled(const std::string& label) {
  for (const auto& c : crawl::scanControls(scene()))
    if (!c.backdrop && c.label == label) return c;
  return std::nullopt;
}

bool Journey::press(const Control& c, bool judgeDoor) {
  syncClock();
  road_.push_back({c.id, c.label});
  const bool ok = explorer().tap(c, road_, judgeDoor);
  for (const auto& [feature, level] : client().observer().windowLocked())
    if (app::Player && app::Player->getLvl() >= level)
      fault(FaultKind::Level, step_,
            "the client refuses " + app::getLangTxt(feature) + " at team level " +
                std::to_string(app::Player->getLvl()) + "; it opens at " + std::to_string(level),
            true);
  look();
  if (atCity()) road_.clear();
  return ok;
}

bool Journey::pressNamed(const std::string& name, bool judgeDoor) {
  auto c = reach(name);
  if (!c) {
    logControls("no control shows " + name);
    fault(FaultKind::NoWayOn, step_, "no control a finger reaches shows " + name, true);
    return false;
  }
  return press(*c, judgeDoor);
}

bool Journey::confirmPopup() {
  const auto controls = crawl::scanControls(scene());
  const engine::Node* popup = crawl::popupNode(scene());
  std::vector<Control> own;
  for (const auto& c : controls) {
    auto n = c.node.lock();
    if (c.button && !c.backdrop && n && popup && popup->isAncestorOf(n.get())) own.push_back(c);
  }
  // The kit's dialogs title their buttons from the text table.
  const std::set<std::string> yes = {app::getLangTxt("确 定"), app::getLangTxt("确定"), app::getLangTxt("确认")};
  const std::set<std::string> no = {app::getLangTxt("取 消"), app::getLangTxt("取  消"), app::getLangTxt("取消")};
  for (const auto& c : own)
    if (yes.count(c.label)) return press(c, false);
  const auto leave = crawl::leaveControl(own, false);
  for (const auto& c : own)
    if (!no.count(c.label) && !c.label.empty() && (!leave || c.id != leave->id)) return press(c, false);
  return false;
}

bool Journey::closePopup() {
  const auto controls = crawl::scanControls(scene());
  auto leave = crawl::leaveControl(controls, true);
  if (!leave) return false;
  return press(*leave, false);
}

void Journey::look() {
  if (!session_) return;
  const crawl::ScreenState s = explorer().state();
  explorer().checkSettled(s, road_, !report_.crawl.knows(s.key()));
}

void Journey::syncClock() {
  if (!session_) return;
  // Only while nothing is owed: a heartbeat answered after the move would
  // read the new time in one run and the old one in the next.
  if (client().busy().network) return;
  std::string error;
  if (!link_.clockTo(runSeconds(), error)) logError("journey: %s", error.c_str());
}

bool Journey::atCity() {
  const crawl::ScreenState s = crawl::currentState(scene());
  return isCity(s) && s.top() == app::Menu::kMainCityName && s.modal.empty() && !explorer().inBattle();
}

bool Journey::battleUnderWay() {
  // The battle screen stays under its result until the result is left.
  auto battle = crawl::clientBattle();
  return battle && !battle->over();
}

void Journey::wait(double seconds) {
  for (double t = 0; t < seconds; t += kWaitFrame) {
    client().frame(kWaitFrame);
    if (static_cast<int64_t>(t) % 30 == 0) {
      client().settle();
      syncClock();
    }
  }
  client().settle();
  syncClock();
}

void Journey::moment(const std::string& caption) {
  if (!session_) return;
  const std::string file = picture(caption);
  if (!file.empty()) report_.moments.push_back({caption, file});
}

std::string Journey::picture(const std::string& stem) {
  auto img = client().picture();
  if (!img) return {};
  std::string name;
  for (char c : stem) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  if (name.size() > 50) name.resize(50);
  char num[16];
  std::snprintf(num, sizeof num, "%03d", ++pictures_);
  const std::string rel = "moments/" + std::string(num) + "-" + name + ".png";
  fs::makeDirectories(options_.outDir + "/moments");
  return engine::writePng(*img, options_.outDir + "/" + rel) ? rel : std::string();
}

void Journey::fault(FaultKind kind, const std::string& when, const std::string& detail, bool withPicture) {
  Fault f{kind, when, detail, {}, 0};
  // The same fault again (a level held back after the next stage too) is
  // counted on the first, not listed once more.
  for (auto& k : report_.faults)
    if (k.kind == kind && sameFault(k.detail, detail)) {
      ++k.again;
      return;
    }
  if (withPicture && session_) f.screenshot = picture(std::string(faultName(kind)));
  logInfo("journey: %s %s: %s", faultName(kind), when.c_str(), detail.c_str());
  report_.add(std::move(f));
}

void Journey::logControls(const std::string& why) {
  if (!session_) return;
  logInfo("journey: %s; the state is %s; a finger reaches:", why.c_str(), explorer().state().key().c_str());
  for (const auto& c : crawl::scanControls(scene()))
    logInfo("journey:   %s \"%s\"", c.id.c_str(), c.label.c_str());
}

bool Journey::outOfTime() const { return report_.clientSeconds > options_.maxClientSeconds; }

std::string Journey::nextStage() const {
  if (!app::InsM) return {};
  auto next = app::InsM->getNextNormalIns();
  if (!next || !next->id) return {};
  return std::to_string(*next->id) + "-" + std::to_string(next->subStage);
}

int64_t Journey::runSeconds() {
  if (!session_ || !session_->client) return (lastClientMillis_ - kJourneyEpochSecs * 1000) / 1000;
  return (client().clock().deviceMillis() - kJourneyEpochSecs * 1000) / 1000;
}

// ---- the whole journey ----

bool Journey::play(std::string& error) {
  if (!startClient(error)) return false;
  if (!logInFirst(error)) return false;
  checkpoint("the way in");
  std::vector<int> restarts = options_.restartsAfterStages;
  std::sort(restarts.begin(), restarts.end());
  size_t restartsDone = 0;
  int guideRestarts = 0;
  bool mailDue = true;
  while (true) {
    report_.clientSeconds = runSeconds();
    if (outOfTime() || stagesFought_ >= options_.maxStages) {
      fault(FaultKind::NoWayOn, step_,
            "the arena did not open within " + std::to_string(stagesFought_) + " stages and " +
                std::to_string(report_.clientSeconds) + " s of the player's time");
      break;
    }
    if (!settleIn()) {
      // A guide that holds the screen leaves a player one way: to quit.
      if (!session_ || ++guideRestarts > 2 || !restart("a screen that held the player")) break;
      continue;
    }
    checkpoint(step_);
    if (!app::Player) break;
    const int level = app::Player->getLvl();
    if (level >= openLevel(kArenaFeature)) {
      fightInArena();
      checkpoint(step_);
      report_.finished = !report_.arenaFight.empty();
      break;
    }
    if (mailDue) {
      claimMail();
      mailDue = false;
    }
    if (level >= openLevel(kTasksFeature)) claimTasks();
    if (!signedIn_ && level >= openLevel(kSignInFeature)) signIn();
    checkpoint(step_);
    if (restartsDone < restarts.size() && stagesWon_ >= restarts[restartsDone]) {
      const std::string after = "stage " + (report_.stages.empty() ? std::string("?") : report_.stages.back().stage);
      ++restartsDone;
      if (!restart(after)) break;
      mailDue = true;
      continue;
    }
    if (!playNextStage()) {
      if (!session_) break;
      // A stage that could not be won: the journey goes on no further.
      break;
    }
  }
  if (session_) {
    checkpoint(step_);
    std::set<int> done;
    if (app::GuideM)
      for (int id : guidesStarted_)
        if (app::GuideM->haveDoGuide(id)) done.insert(id);
    for (int id : guidesLeftUndone(guidesStarted_, done))
      fault(FaultKind::Guide, "at the end", "guide " + std::to_string(id) + " started and was never finished");
    for (int id : done) report_.guidesDone.push_back(std::to_string(id));
    moment("the end");
  }
  if (!report_.finished && report_.stopReason.empty())
    report_.stopReason = report_.faults.empty() ? "it stopped before the arena" : report_.faults.back().detail;
  return true;
}

int runJourney(const JourneyOptions& o, JourneyReport& report) {
  report.language = o.language;
  report.crawl.account = "new";
  report.crawl.language = o.language;
  fs::removeAll(o.outDir);
  fs::makeDirectories(o.outDir);
  crawl::WorldProcess world;
  std::string error;
  // The world's clock stands until the journey moves it; its sessions wait
  // through the player's long waits (a wait for stamina).
  if (!world.start(o.serverProgram, o.fixtures, o.outDir + "/world", o.language, error,
                   {"--hold-clock", std::to_string(kJourneyEpochSecs), "--idle-timeout", "86400"})) {
    std::fprintf(stderr, "journey: %s\n", error.c_str());
    return 2;
  }
  WorldLink link;
  if (!link.open(world.readyFile(), error)) {
    std::fprintf(stderr, "journey: %s\n", error.c_str());
    return 2;
  }
  int rc = 0;
  {
    Journey journey(o, world, link, report);
    if (!journey.play(error)) {
      std::fprintf(stderr, "journey: %s\n", error.c_str());
      rc = 2;
    }
  }
  engine::TtfTextService captions;
  if (!report.write(o.outDir, &captions, error)) std::fprintf(stderr, "journey: %s\n", error.c_str());
  if (rc == 2) return rc;
  return report.failures(o.gated) > 0 || !report.finished ? 1 : 0;
}

}  // namespace orv::journey
