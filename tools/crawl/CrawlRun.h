#pragma once
// One crawl: a world, a client in this process logged in as one account in
// one language, the exploration, and its report on disk.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "crawl/Explorer.h"
#include "crawl/LoginRoad.h"
#include "crawl/Report.h"
#include "crawl/SessionDrop.h"

namespace orv::worldlink {
class WorldLink;
}

namespace orv::crawl {

struct RunOptions {
  std::string account = "veteran";  // "new", "veteran" or "full"
  std::string language = "en";
  std::string outDir;      // the report's folder
  std::string readyFile;   // a running server's, instead of starting one
  std::string serverProgram;
  std::string fixtures;
  CrawlBudget budget;
  uint32_t seed = 1;
  bool echoLog = false;
  // The texts and labels of every frame a tap changes are checked, not
  // only a state's first frame.
  bool everyFrame = true;
  bool backKey = true;  // the back key pressed once on every view
  // The world's clock at the next day's start (Tuesday, 04:00 of the
  // server's day, when the daily counts have just been reset) instead of
  // Monday at 21:06.
  bool dayStart = false;
  // A text the engine ended in an ellipsis is reported as an overflow
  // (`--cut-text off` leaves it unread).
  bool cutText = true;
  // The world drops the client's session once, mid-crawl, and the crawl
  // reconnects as a player does (SessionDrop.h); only in a world the crawl
  // started itself.
  bool kick = true;
  // A list on screen that shows no row and no line saying why is reported
  // (`--empty-view off` leaves lists unread).
  bool emptyView = true;
  // Every control a finger reaches (an image, a panel, a list's row) is
  // read for a label, not only the buttons (`--every-control off` reads
  // the buttons alone).
  bool everyControl = true;
  // A text partly hidden under a picture or a control drawn over it is
  // reported (`--hidden-text off` leaves it unread).
  bool hiddenText = true;
  // Two controls whose pictures stand on each other are reported
  // (`--control-overlap off` leaves them unread).
  bool controlOverlap = true;
  // Texts are read by their glyphs' pixels: two lines whose glyphs share
  // more than 2 points, and a line whose glyphs leave its box up or down,
  // are overflows (`--by-ink off` reads their line boxes instead).
  bool byInk = true;
  // Each further hero of the roster and item kind of a list is opened once
  // and its panel read (`Explorer::readEachRow`).
  bool eachRow = true;
  // The kinds that fail the run (a notice only for an entry the README
  // does not list as left out).
  std::set<ViolationKind> gated = {ViolationKind::Crash,           ViolationKind::Blank,
                                   ViolationKind::DeadEnd,         ViolationKind::Stuck,
                                   ViolationKind::SilentDoor,      ViolationKind::MissingResource,
                                   ViolationKind::WrongLanguage,   ViolationKind::Unlabelled,
                                   ViolationKind::TextOverflow,    ViolationKind::TextHidden,
                                   ViolationKind::ErrorPrompt,     ViolationKind::Notice,
                                   ViolationKind::EmptyView,       ViolationKind::ControlOverlap};
};

// A reading switched by "on" or "off" after its name: one table for the
// command line and its usage text, so that every switch is read and said.
struct OnOffSwitch {
  const char* name;
  bool RunOptions::*member;
  const char* what;
};
const std::vector<OnOffSwitch>& onOffSwitches();

// The program's usage text; the kinds that fail a run by default and each
// switch's default are read from RunOptions, so that the text says what the
// run does.
std::string crawlUsage();

// The accounts the crawl knows: a player made by the quick registration,
// the fixtures' veteran 12345 and their player with every feature open.
std::optional<Account> accountNamed(const std::string& name);

// What a client of this process leaves behind in the process-wide state,
// cleared before the next one logs in (a crawl's, a restarted client's).
void resetClientGlobals();

// The options of the world a crawl starts for itself: its clock held at the
// crawl's date, to be moved along the client's clock, and its sessions kept
// however long the client's clock stands.
std::vector<std::string> crawlWorldOptions();

// The clock commands that set a world started with crawlWorldOptions() to
// the crawl's moment: Monday 21:06, or with `dayStart` Tuesday 04:00.
std::vector<std::string> worldClockSteps(bool dayStart);

// The drop of `account`'s session by the world behind `link`, whose log is
// `worldLog`: it is back once the world has let the player enter the game
// again and answered a request of the client's since.
SessionDrop worldSessionDrop(worldlink::WorldLink& link, std::function<std::string()> worldLog, std::string account);

// Runs the crawl; the exit code of the program: 0 when no gated kind was
// found, 1 when one was, 2 when the crawl could not start or log in.
int runCrawl(const RunOptions& options, CrawlReport& report);

}  // namespace orv::crawl
