#include "crawl/CrawlRun.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/MenuM.h"
#include "app/ScreenGlobals.h"
#include "app/common/GlobalDefine.h"
#include "app/NetworkM.h"
#include "app/network/LoginReqCache.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/UiKitState.h"
#include "base/Log.h"
#include "crawl/MachineClock.h"
#include "crawl/TimedDoors.h"
#include "crawl/WorldProcess.h"
#include "platform/FileSystem.h"
#include "worldlink/WorldLink.h"

namespace orv::crawl {
namespace {

// 2027-01-04 10:00 UTC, a Monday morning.
constexpr int64_t kCrawlEpochMillis = 1799056800000LL;
// The world's clock is held at the same date in every run and set to one
// time of the server's day: 21:06, a minute into the world boss's window
// (21:05 to 21:35), and far from the day's change. From there it moves with
// the client's clock alone: a world on the machine's clock would count an
// invasion's time or a refill further on a slow machine than on a fast one,
// and the two runs would be offered other things at the same tap. A crawl
// lasts an hour and a half of that clock and the window closes half an hour
// in, so the crawl meets the boss only because it takes the city's timed
// doors first (TimedDoors.h), as a player of the evening goes to the boss;
// the invasion's entry, which an invasion keeps an hour, comes next.
constexpr const char* kServerTimeOfDay = "midnight-10440s";
// The second time a crawl may be set to: the next day's 04:00, twenty hours
// before its midnight, when the day's counts (free draws, sign-in, tasks)
// have just started again. A day on, not back: what the fixtures' players
// did before the crawl's moment stays in their past.
constexpr const char* kDayStartSteps[] = {"+1d", "midnight-72000s"};

// How many times the world's log says it let a player into the game.
size_t entriesInLog(const std::string& log) {
  static constexpr std::string_view kEntered = "enter game -> ErrCode 0 (player";
  size_t n = 0;
  for (size_t at = log.find(kEntered); at != std::string::npos; at = log.find(kEntered, at + 1)) ++n;
  return n;
}

}  // namespace

std::vector<std::string> worldClockSteps(bool dayStart) {
  if (dayStart) return {std::begin(kDayStartSteps), std::end(kDayStartSteps)};
  return {kServerTimeOfDay};
}

std::vector<std::string> crawlWorldOptions() {
  // The client's heartbeat comes every ten seconds of the client's clock,
  // and a crawl spends the machine's time between taps (pictures, checks)
  // that passes none of it: a loaded machine went 30 s without one, the
  // world closed the session, and the crawl reported the reconnect box that
  // a player, whose heartbeat keeps the machine's pace, never sees.
  return {"--hold-clock", std::to_string(kCrawlEpochMillis / 1000), "--idle-timeout", "86400"};
}

const std::vector<OnOffSwitch>& onOffSwitches() {
  static const std::vector<OnOffSwitch> kSwitches{
      {"--every-frame", &RunOptions::everyFrame, "check every frame a tap changes, not only a state's first"},
      {"--cut-text", &RunOptions::cutText, "report a text ended in \"...\" as an overflow"},
      {"--kick", &RunOptions::kick, "the world drops the session once mid-crawl, and the client must come back"},
      {"--empty-view", &RunOptions::emptyView, "report a list that shows no row and no line saying why"},
      {"--every-control", &RunOptions::everyControl, "read every control a finger reaches for a label, not only buttons"},
      {"--hidden-text", &RunOptions::hiddenText, "report a text partly hidden under a picture or a control"},
      {"--control-overlap", &RunOptions::controlOverlap, "report two controls whose pictures stand on each other"},
      {"--by-ink", &RunOptions::byInk,
       "read texts by their glyphs: lines over lines by over 2 points, and up or down out of their box"},
      {"--each-row", &RunOptions::eachRow, "open each further hero or item kind of a list once and read its panel"}};
  return kSwitches;
}

std::string crawlUsage() {
  std::string gated;
  const RunOptions defaults;
  for (ViolationKind k : kAllViolationKinds)
    if (defaults.gated.count(k)) gated += std::string(gated.empty() ? "" : ",") + kindName(k);
  std::string text = "usage: orvane-crawl [options]\n"
         "  --account new|veteran|full   who plays (default veteran)\n"
         "  --lang en|cn                 the build's language (default en)\n"
         "  --out DIR                    the report's folder (default build/crawl/<account>-<lang>)\n"
         "  --ready FILE                 a running development server's ready file (default: start one)\n"
         "  --server PATH                the development server program (default: beside this one)\n"
         "  --fixtures DIR               its fixtures (default tools/devserver/fixtures)\n"
         "  --taps N                     taps in all (default 3000)\n"
         "  --taps-per-state N           taps in one state (default 60)\n"
         "  --depth N                    states deep (default 8)\n"
         "  --seconds N                  machine seconds the crawl may take (default 1200)\n"
         "  --gate KIND,...              the kinds that fail the run (default " +
         gated +
         ")\n"
         "  --back-key on|off            the device's back key pressed once on every view (default " +
         std::string(defaults.backKey ? "on" : "off") +
         ")\n"
         "  --day-start                  the world's clock at the next day's 04:00 (default: Monday 21:06)\n";
  // Each switch's line: its name and "on|off" in the options' column, what
  // it reads, and its default.
  for (const auto& sw : onOffSwitches()) {
    std::string head = std::string(sw.name) + " on|off";
    head.resize(std::max<size_t>(head.size() + 1, 29), ' ');
    text += "  " + head + sw.what + " (default " + (defaults.*sw.member ? "on" : "off") + ")\n";
  }
  return text +
         "  --echo                       the client's log on the console too\n"
         "orvane-crawl --summarize REPORT.json...   the runs' counts side by side and their coverage\n";
}

SessionDrop worldSessionDrop(worldlink::WorldLink& link, std::function<std::string()> worldLog, std::string account) {
  struct Watch {
    size_t entriesBefore = 0;
    double nextRead = 0;
    bool entered = false, asked = false;
    std::shared_ptr<bool> answered = std::make_shared<bool>(false);
  };
  auto watch = std::make_shared<Watch>();
  SessionDrop d;
  d.drop = [&link, worldLog, account, watch](std::string& why) {
    watch->entriesBefore = entriesInLog(worldLog());
    auto said = link.command("kick", {account}, why);
    if (!said) return false;
    if ((*said)["ok"] != true) {
      why = said->value("text", std::string("the world refused"));
      return false;
    }
    return true;
  };
  d.back = [worldLog, watch] {
    if (!watch->entered) {
      // The log is read a few times a second, not at every poll.
      if (machineSeconds() < watch->nextRead) return false;
      watch->nextRead = machineSeconds() + 0.1;
      watch->entered = entriesInLog(worldLog()) > watch->entriesBefore;
      if (!watch->entered) return false;
    }
    if (!watch->asked && app::NetworkM) {
      // The session entered again answers a request of the client's.
      watch->asked = true;
      app::NetworkM->regExtCB(app::MsgID::msgid_P_HEARTBEAT_ACK, [answered = watch->answered](app::MsgData&) {
        *answered = true;
      });
      app::NetworkM->sendMsg(app::MsgID::msgid_P_HEARTBEAT_REQ, std::string(R"({"Ext":0})"));
    }
    return *watch->answered;
  };
  return d;
}

void resetClientGlobals() {
  app::resetUiKitState();
  app::g_loginReqCache().wipe();
  app::sessionGlobals() = app::SessionGlobals{};
}

std::optional<Account> accountNamed(const std::string& name) {
  if (name == "new") return Account{"new", "", "", true};
  if (name == "veteran") return Account{"veteran", "12345", "pw", false};
  if (name == "full") return Account{"full", "77777", "pw", false};
  return std::nullopt;
}

int runCrawl(const RunOptions& o, CrawlReport& report) {
  const double started = machineSeconds();
  report.account = o.account;
  report.language = o.language;
  report.worldTime = o.dayStart ? "Tuesday 04:00" : "Monday 21:06";
  auto account = accountNamed(o.account);
  if (!account) {
    std::fprintf(stderr, "crawl: no account named %s (new, veteran, full)\n", o.account.c_str());
    return 2;
  }
  fs::removeAll(o.outDir);
  fs::makeDirectories(o.outDir);
  WorldProcess world;
  worldlink::WorldLink link;
  std::string error;
  const bool worldUp =
      o.readyFile.empty()
          ? world.start(o.serverProgram, o.fixtures, o.outDir + "/world", o.language, error, crawlWorldOptions()) &&
                link.open(world.readyFile(), error)
          : world.attach(o.readyFile, error);
  if (!worldUp) {
    std::fprintf(stderr, "crawl: %s\n", error.c_str());
    return 2;
  }
  if (o.readyFile.empty()) {
    for (const auto& step : worldClockSteps(o.dayStart)) {
      auto said = link.command("clock", {step}, error);
      if (!said || (*said)["ok"] != true) {
        std::fprintf(stderr, "crawl: the world's clock was not set: %s\n",
                     said ? said->value("text", std::string()).c_str() : error.c_str());
        return 2;
      }
    }
  }

  ClientSettings settings;
  settings.userCenter = world.userCenter();
  settings.caFile = world.caFile();
  settings.language = o.language;
  settings.writableDir = o.outDir + "/writable";
  settings.seed = o.seed;
  // The device's clock starts at the same moment in every run: what the
  // client seeds from it (the loading pictures' sequence) repeats too.
  settings.startMillis = kCrawlEpochMillis;
  settings.logFile = o.outDir + "/client.log";
  // An answer reaches the client in the frame after its request however
  // busy the machine: without it a loaded machine lets more client time
  // pass before each answer, and what walks or counts down on the client's
  // clock (the city's strolling partners, a timer) stands elsewhere at the
  // next tap.
  settings.lockstep = true;
  resetClientGlobals();
  auto client = std::make_unique<CrawlClient>(settings);
  client->observer().setEcho(o.echoLog);
  // A world of its own follows the client's clock; a running one named by
  // its ready file keeps its own.
  if (o.readyFile.empty())
    client->followWorldClock([&link, warned = false](int64_t millisIn) mutable -> std::optional<int64_t> {
      std::string why;
      if (!link.clockToMillis(millisIn, why) && !warned) {
        warned = true;
        logError("crawl: the world's clock does not follow the client's: %s", why.c_str());
      }
      return link.nextTimerIn();
    });
  // The world has handled what each frame asked (its entry too) before the
  // next frame (a world of its own; a running one is another's).
  if (o.readyFile.empty())
    client->followWorldAnswers([&link](uint16_t port, uint64_t framesSent) -> std::optional<uint64_t> {
      std::string why;
      return link.handled(port, framesSent, why);
    });
  if (!client->start(error)) {
    std::fprintf(stderr, "crawl: %s\n", error.c_str());
    return 2;
  }
  client->settle();
  Account who = *account;
  Account handedOut;
  // After a logout the login screen is back: in again as the same account.
  auto relogin = [&]() -> bool {
    std::string why;
    if (who.quickRegister || who.user.empty()) return false;
    if (logIn(*client, who, why)) return true;
    logError("crawl: the login again as %s failed: %s", who.name.c_str(), why.c_str());
    return false;
  };
  Explorer explorer(*client, report, o.budget, o.outDir, relogin);
  // The way in is looked at as a player sees it, though the crawl takes it
  // by a road of its own.
  if (!logIn(*client, who, error, &handedOut, [&](const std::string& panel) { explorer.checkWayIn(panel); })) {
    std::fprintf(stderr, "crawl: the login as %s failed: %s\n", who.name.c_str(), error.c_str());
    for (const auto& line : client->observer().logTail(30)) std::fprintf(stderr, "  %s\n", line.c_str());
    return 2;
  }
  // A quick registration's account logs in by name from then on.
  if (who.quickRegister && !handedOut.user.empty()) who = handedOut;
  if (app::MenuM) report.routerEntries = app::MenuM->controllerEntries();
  // The city's timed pushes (a duel invitation among them) and the fixture
  // peer's challenge come now, before the first tap, as they come to a
  // player who has just entered.
  if (o.readyFile.empty()) {
    if (int n = world.sendCityPushes(who.user, error); n > 0) logInfo("crawl: %d city push(es) sent", n);
    std::string said;
    if (world.startSeriesPeer(who.user, said)) logInfo("crawl: the fixture peer's challenge started");
    client->settle();
  }

  explorer.tryFirst(timedCityDoors());
  explorer.pressBackKeys(o.backKey);
  explorer.checkEveryFrame(o.everyFrame);
  explorer.reportCutTexts(o.cutText);
  if (o.kick && o.readyFile.empty())
    explorer.dropSessionOnce(worldSessionDrop(link, [&world] { return world.log(); }, who.user));
  explorer.reportEmptyViews(o.emptyView);
  explorer.checkEveryControl(o.everyControl);
  explorer.reportHiddenTexts(o.hiddenText);
  explorer.reportControlOverlaps(o.controlOverlap);
  explorer.readTextsByInk(o.byInk);
  explorer.readEachRow(o.eachRow);
  explorer.run();
  report.clientSeconds = static_cast<double>(client->frames()) * CrawlClient::kFrame;
  report.machineSeconds = machineSeconds() - started;
  if (!report.write(o.outDir, &client->director().textService(), error))
    std::fprintf(stderr, "crawl: %s\n", error.c_str());
  client->stop();
  client.reset();
  resetClientGlobals();

  int gated = 0;
  for (ViolationKind k : o.gated) gated += static_cast<int>(report.failing(k));
  return gated > 0 ? 1 : 0;
}

}  // namespace orv::crawl
