#include "journey/Journey.h"

#include <algorithm>
#include <cstdio>

#include "app/common/GlobalDefine.h"
#include "app/models/FmtM.h"
#include "app/models/Player.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/login/LoginGlobals.h"
#include "app/uitab/login/UILoginController.h"
#include "app/uitab/login/loginSever/severGame.h"
#include "base/Log.h"
#include "crawl/Controls.h"
#include "crawl/ScreenState.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "native/AppExit.h"
#include "platform/FileSystem.h"

namespace orv::journey {
namespace {

// Between a quit and the next start the player's clock runs on this long.
constexpr int64_t kRestartGapMillis = 30'000;

// The features whose screens the journey opens, by their unlock rows.
constexpr int kTasksFeature = 13;
constexpr int kSignInFeature = 25;
constexpr int kArenaFeature = 8;

int openLevel(int buildId) { return app::props::buildopenprop().openLevel(buildId).value_or(0); }

}  // namespace

Journey::Journey(const JourneyOptions& options, crawl::WorldProcess& world, WorldLink& link, JourneyReport& report)
    : options_(options), world_(world), link_(link), report_(report), judge_(report) {}

Journey::~Journey() { stopClient(); }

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
  settings.lockstep = true;
  crawl::resetClientGlobals();
  s->client = std::make_unique<crawl::CrawlClient>(settings);
  s->client->observer().setEcho(options_.echoLog);
  // Every line of the client's log is judged, not only those around a
  // fault: a refused reply leaves nothing else behind.
  auto observer = std::make_shared<LogSink>();
  *observer = setLogSink([this, observer](LogLevel level, std::string_view line) {
    judge_.hear(line);
    if (*observer) (*observer)(level, line);
  });
  s->previousLog = *observer;
  s->hooked = true;
  if (!s->client->start(error)) return false;
  crawl::CrawlBudget budget;
  budget.totalTaps = 1'000'000;
  budget.machineSeconds = options_.machineSeconds;
  s->explorer = std::make_unique<crawl::Explorer>(*s->client, report_.crawl, budget, folder, [this] {
    std::string why;
    return crawl::logIn(client(), account_, why);
  });
  s->explorer->watchGuideSteps([this](const crawl::Control& target) { onGuideStep(target); });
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
  // The crawl's pictures of this start lie in its own folder.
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
                    [this](const std::string& panel) { explorer().checkWayIn(panel); }))
    return false;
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
    const size_t faults = report_.faults.size();
    judge_.fault(FaultKind::Restart, step_, "the client did not start again: " + error);
    pictureFaultsSince(faults);
    return false;
  }
  // The world's clock stands where the quit left it until the new start.
  syncClock();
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
    logError("journey: the way in after the restart failed: %s", error.c_str());
  }
  RestartRecord r;
  r.after = after;
  r.zoneBefore = before.zoneName;
  r.zoneShown = zoneShown;
  r.playerBefore = before.nickname + " (" + std::to_string(before.playerId) + ")";
  r.playerAfter = now ? now->nickname + " (" + std::to_string(now->playerId) + ")" : "none";
  r.kept = restartFaults(before, zoneShown, now, named).empty();
  const size_t faults = report_.faults.size();
  judge_.restart(step_, before, zoneShown, now, named);
  pictureFaultsSince(faults);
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
  // confirmation quits. The desktop has no exit box (its back key does
  // nothing there): its player closes the window, which ends the frame loop.
  syncClock();
  client().backKey();
  client().settle();
  if (popupOpen()) {
    look();
    confirmPopup();
  }
  if (!exitRequested()) client().director().end();
  clearExitRequest();
}

// ---- the whole journey ----

bool Journey::play(std::string& error) {
  if (!startClient(error) || !logInFirst(error)) return false;
  // The first battle (the tutorial's) is under way: the first stage won.
  lastNext_ = nextNormalStage();
  if (options_.plant) options_.plant(link_, account_.user);
  std::vector<int> restarts = options_.restartsAfterStages;
  std::sort(restarts.begin(), restarts.end());
  size_t restartsDone = 0;
  int rescues = 0;
  bool mailDue = true;
  while (session_) {
    if (!settleIn()) {
      // A screen that holds the player (a guide with nothing to follow)
      // leaves a person one way out: to quit the game.
      if (++rescues > 2 || !restart("a screen that held the player")) break;
      continue;
    }
    checkpoint();
    const int level = app::Player ? app::Player->getLvl() : 0;
    const bool arenaOpen = level >= openLevel(kArenaFeature);
    // The restarts come after their stages, and those still owed when the
    // arena opens before the arena fight: the journey fights it after both.
    const bool restartDue =
        restartsDone < restarts.size() && (stagesWon_ >= restarts[restartsDone] || arenaOpen);
    if (restartDue) {
      ++restartsDone;
      const std::string after = report_.stages.empty() ? "the way in" : "stage " + report_.stages.back().stage;
      if (!restart(after)) break;
      mailDue = true;
      continue;
    }
    if (arenaOpen) {
      fightInArena();
      checkpoint();
      report_.finished = !report_.arenaFight.empty();
      break;
    }
    if (mailDue) claimMail();
    mailDue = false;
    if (level >= openLevel(kTasksFeature)) claimTasks();
    if (!signedIn_ && level >= openLevel(kSignInFeature)) signIn();
    checkpoint();
    if (stagesFought_ >= options_.maxStages) {
      noWayOn("the arena did not open within " + std::to_string(stagesFought_) + " stages");
      break;
    }
    // A stage that cannot be won ends the journey there.
    if (!playNextStage()) break;
  }
  finalChecks();
  if (report_.finished) report_.stopReason.clear();
  else if (report_.stopReason.empty()) report_.stopReason = "the client was lost on the way";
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
  // through the player's long waits (for stamina); its mail at entry comes
  // as at every entry.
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
