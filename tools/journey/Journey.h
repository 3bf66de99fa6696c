#pragma once
// A new player's first hour, played: in one language, a fresh world, a
// player made by the quick registration, and then what a person does with
// it: the first battle and the tutorial, the campaign stage after stage,
// the tasks, the mail and the sign-in claimed, every guide that starts
// followed to its end, the client quit and started again twice, until the
// arena opens, and one arena fight. Every tap goes through the touch
// dispatcher at a control a finger reaches (the crawl's own taps, which
// play the battles and follow the guides too); the models and the world's
// record are only read, to check.
//
// The world's clock is held and moved along the run's virtual clock, and
// every wait is a wait of that clock: two runs of one commit play alike.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "crawl/CrawlRun.h"
#include "crawl/Explorer.h"
#include "crawl/LoginRoad.h"
#include "crawl/WorldProcess.h"
#include "journey/JourneyReport.h"
#include "journey/WorldLink.h"

namespace orv::journey {

struct JourneyOptions {
  std::string language = "en";
  std::string outDir;
  std::string serverProgram;
  std::string fixtures;
  uint32_t seed = 1;
  // The client is quit and started again after this many stages won.
  std::vector<int> restartsAfterStages = {3, 7};
  // The journey ends at the arena fight; it gives up after this many
  // stages fought without the arena opening, or this much of the player's time.
  int maxStages = 40;
  int64_t maxClientSeconds = 6 * 3600;
  // The crawl's bound on the machine's time: a safety net only (a run cut
  // by it fails), never what the journey waits by.
  double machineSeconds = 1500;
  bool echoLog = false;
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

  // ---- the client's life ----
  bool startClient(std::string& error);
  void stopClient();
  // The quick registration and the way in; false with the reason.
  bool logInFirst(std::string& error);
  // Quits the client as a player does, starts it again and comes back in.
  bool restart(const std::string& after);
  void quit();
  // Where the player stands: who, in which zone, how far.
  Whereabouts whereabouts() const;

  // ---- what a player does ----
  // Plays what is under way (a battle, a guide) and comes back to the main
  // city with nothing over it; false when the journey cannot go on.
  bool settleIn();
  bool followGuides();
  bool playNextStage();
  void claimTasks();
  void claimMail();
  void signIn();
  bool fightInArena();

  // ---- checks ----
  void checkpoint(const std::string& when);
  void checkLevels(const std::string& when);
  void noteFeatures(const std::string& when);
  void noteGuides();
  void drainLog(const std::string& when);
  void onGuideStep(const crawl::Control& target);

  // ---- fingers ----
  crawl::CrawlClient& client();
  crawl::Explorer& explorer();
  engine::Node& scene();
  // The control a finger reaches that shows the node registered for the
  // guides as `name`, or named so.
  std::optional<crawl::Control> reach(const std::string& name);
  std::optional<crawl::Control> reachLabelled(const std::string& label);
  // The same, waiting up to `seconds` of the player's clock for it to show.
  std::optional<crawl::Control> reachWithin(const std::string& name, double seconds);
  // A campaign fight's result screen is open.
  bool resultOpen();
  // Taps it as the crawl does (a battle played, a guide followed) and
  // checks the state it settles in; false when the client is lost.
  bool press(const crawl::Control& c, bool judgeDoor = true);
  bool pressNamed(const std::string& name, bool judgeDoor = true);
  // Closes the pop-up on top by its own way out.
  bool closePopup();
  // Takes the pop-up's offer: its button that is not its way out.
  bool confirmPopup();
  void look();
  void syncClock();
  bool atCity();
  // A battle is on and not over yet.
  bool battleUnderWay();
  // Runs the player's clock on for `seconds` (a wait as a person waits).
  void wait(double seconds);
  void moment(const std::string& caption);
  void fault(FaultKind kind, const std::string& when, const std::string& detail, bool picture = false);
  void logControls(const std::string& why);
  bool outOfTime() const;
  std::string nextStage() const;
  int64_t runSeconds();
  std::string picture(const std::string& stem);

  const JourneyOptions& options_;
  crawl::WorldProcess& world_;
  WorldLink& link_;
  JourneyReport& report_;
  std::unique_ptr<Session> session_;
  int sessions_ = 0;
  crawl::Account account_;
  std::vector<crawl::TapStep> road_;
  std::string lastNext_;   // the next stage at the last checkpoint
  int stagesWon_ = 0;
  int stagesFought_ = 0;
  std::string step_ = "the way in";  // the journey's step now, for its faults
  std::set<int> guidesStarted_;
  std::set<int> featuresNoted_;
  bool signedIn_ = false;
  int pictures_ = 0;
  int64_t lastClientMillis_ = 0;
  std::vector<std::string> logLines_;  // lines of the client's log not yet judged
};

}  // namespace orv::journey
