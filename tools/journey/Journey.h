#pragma once
// A new player's first hour, played: in one language, a fresh world, a
// player made by the quick registration, and then what a person does with
// it: the first battle and the tutorial, the campaign stage after stage,
// the mail, the tasks and the sign-in claimed, every guide that starts
// followed to its end, the client quit and started again twice, until the
// arena opens, and one arena fight. Every tap goes through the touch
// dispatcher at a control a finger reaches (the crawl's own taps, which
// play the battles and follow the guides too); the models and the world's
// record are only read, to check, and every settled state gets the crawl's
// checks.
//
// The world's clock is held and moved along the run's virtual clock, and
// every wait is a wait of that clock: two runs of one commit play alike.
//
// The class is one, its parts in files of their own: the client's life and
// the whole journey (Journey.cpp), what the player does (Errands.cpp), the
// checks along the way (Checkpoints.cpp) and the finger (Fingers.cpp).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Log.h"
#include "crawl/CrawlRun.h"
#include "crawl/Explorer.h"
#include "crawl/LoginRoad.h"
#include "crawl/WorldProcess.h"
#include "journey/JourneyReport.h"
#include "journey/Judge.h"
#include "journey/ScreenFinds.h"
#include "worldlink/WorldLink.h"

namespace orv::journey {

using worldlink::WorldLink;

struct JourneyOptions {
  std::string language = "en";
  std::string outDir;
  std::string serverProgram;
  std::string fixtures;
  uint32_t seed = 1;
  // The client is quit and started again once this many stages are won.
  std::vector<int> restartsAfterStages = {3, 7};
  // The journey ends at the arena fight; it gives up once it has fought
  // this many stages without the arena opening (0: it fights none).
  int maxStages = 40;
  // The crawl's bound on the machine's time: a safety net only (a run cut
  // by it fails), never what the journey waits by.
  double machineSeconds = 1500;
  bool echoLog = false;
  // Run once the player is first in the game: the journey's own tests
  // plant a fault in the world through it (a reply the client refuses).
  std::function<void(WorldLink& world, const std::string& account)> plant;
  // The crawl's kinds that fail the run (the journey's own always do).
  std::set<crawl::ViolationKind> gated = {std::begin(crawl::kAllViolationKinds), std::end(crawl::kAllViolationKinds)};
};

// The journey's moment of the world: 2027-01-04 10:00 of the server's day,
// a Monday morning far from the day's change.
inline constexpr int64_t kJourneyEpochSecs = 1799071200;

// Plays the journey and writes its report under options.outDir; the exit
// code of the program: 0 when nothing failed, 1 when a fault was found, 2
// when the world or the client could not start.
int runJourney(const JourneyOptions& options, JourneyReport& report);

class Journey {
 public:
  Journey(const JourneyOptions& options, crawl::WorldProcess& world, WorldLink& link, JourneyReport& report);
  ~Journey();
  Journey(const Journey&) = delete;
  Journey& operator=(const Journey&) = delete;

  // The whole journey; false when the client could not start or log in at all.
  bool play(std::string& error);

 private:
  struct Session;

  // ---- the client's life (Journey.cpp) ----
  bool startClient(std::string& error);
  void stopClient();
  // The quick registration and the way in; false with the reason.
  bool logInFirst(std::string& error);
  // Quits the client as a player does, starts it again and comes back in.
  bool restart(const std::string& after);
  void quit();
  // Where the player stands: who, in which zone, how far.
  Whereabouts whereabouts() const;

  // ---- what a player does (Errands.cpp) ----
  // Plays what is under way (a battle, a guide, a result) and comes back to
  // the main city with nothing over it; false when the journey cannot.
  bool settleIn();
  // What is under way goes on first: a battle played, a guide followed, a
  // result left by its way on. Nothing when nothing was under way; false
  // when it holds the player.
  std::optional<bool> carryOn();
  bool followGuides();
  bool playNextStage();
  void claimMail();
  void claimTasks();
  void signIn();
  bool fightInArena();
  // The challenge button of the first opponent the arena offers.
  std::optional<crawl::Control> arenaChallenge();
  // How the battle just fought ended, as its result says.
  std::string battleOutcome();
  // The team's level and experience as the player card shows them.
  std::optional<Standing> readPlayerCard();

  // ---- checks along the way (Checkpoints.cpp) ----
  // Notes a stage won since the last checkpoint, with the levels after it.
  void checkpoint();
  void checkLevels(const std::string& when, const std::optional<Standing>& card = std::nullopt);
  void noteFeatures(const std::string& when);
  // Looks at the guide's step before the crawl taps `target` for it.
  void onGuideStep(const crawl::Control& target);
  void finalChecks();
  // Pictures the faults found since `before` (the report's count then).
  void pictureFaultsSince(size_t before);
  void noWayOn(const std::string& detail);

  // ---- the finger (Fingers.cpp) ----
  crawl::CrawlClient& client();
  crawl::Explorer& explorer();
  engine::Node& scene();
  // The control a finger reaches that shows the node registered for the
  // guides as `name`, or named so.
  std::optional<crawl::Control> reach(const std::string& name);
  std::optional<crawl::Control> reachLabelled(const std::string& label);
  // The control showing `node` or a node under it.
  std::optional<crawl::Control> reachNode(const engine::Node* node);
  // The same as reach, waiting up to `seconds` of the player's clock for it.
  std::optional<crawl::Control> reachWithin(const std::string& name, double seconds);
  // Taps it as the crawl does (a battle played, a guide followed) and
  // checks the state it settles in; false when the client is lost.
  bool press(const crawl::Control& c, bool judgeDoor = true);
  bool pressNamed(const std::string& name, bool judgeDoor = true);
  // The pop-up on top: closed by its own way out, or its offer taken (its
  // button that is not its way out).
  bool closePopup();
  bool confirmPopup();
  void closePopups();
  // Drags the list that holds rows named `holding` toward its unseen part;
  // false when there is none to drag.
  bool dragList(const std::string& holding);
  // The crawl's checks of the state the client settled in.
  void look();
  // The world's clock moved on to the player's.
  void syncClock();
  // Runs the player's clock on for `seconds` (a wait as a person waits).
  void wait(double seconds);
  bool atCity();
  bool popupOpen();
  // A battle is on and not over yet.
  bool battleUnderWay();
  // A campaign fight's result screen is open.
  bool resultOpen();
  void moment(const std::string& caption);
  std::string picture(const std::string& stem);
  void logControls(const std::string& why);
  std::string nextStage() const;
  int64_t runSeconds();

  const JourneyOptions& options_;
  crawl::WorldProcess& world_;
  WorldLink& link_;
  JourneyReport& report_;
  Judge judge_;
  std::unique_ptr<Session> session_;
  int sessions_ = 0;
  crawl::Account account_;
  std::vector<crawl::TapStep> road_;
  std::optional<Stage> lastNext_;  // the next stage at the last checkpoint
  int stagesWon_ = 0;
  int stagesFought_ = 0;
  std::string step_ = "the way in";  // the journey's step now, for its faults
  std::set<int> guidesStarted_;
  std::set<int> featuresNoted_;
  bool signedIn_ = false;
  int pictures_ = 0;
  int64_t lastClientMillis_ = 0;
};

// One start of the client: the client, the crawl's explorer on it, and the
// journey's ear on the client's log; a restart makes a new one.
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

}  // namespace orv::journey
