#pragma once
// The client in this process, as the crawler plays it: the real client
// (ClientApp) on a headless director with real text rendering and software
// drawing, on a virtual clock and a fixed random seed, against a game world
// given by its user centre. Frames are stepped by the crawler; pictures are
// drawn only when it asks for one (drawing every frame would cost most of
// the run), but every frame visits the tree, so the texts a player saw come
// through the observer either way.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Clock.h"
#include "base/Random.h"
#include "base/Runtime.h"
#include "crawl/Observer.h"
#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "native/QzNetModule.h"

namespace orv::engine {
class HeadlessBackend;
class ScopedAudioEngine;
}  // namespace orv::engine
namespace orv::app {
class ClientApp;
class CoreServices;
class ScopedBuildConfig;
class UIBattleController;
}  // namespace orv::app

namespace orv::crawl {

struct ClientSettings {
  std::string userCenter;  // https://127.0.0.1:port
  std::string caFile;
  std::string language = "en";  // "en" or "cn"
  std::string writableDir;      // the client's settings and caches
  uint32_t seed = 1;
  // The virtual clock's start (epoch milliseconds; 0: the machine's now).
  int64_t startMillis = 0;
  std::string logFile;
  // Every frame waits (up to a few seconds of the machine's time) for what
  // the game server owes and takes it in that frame, so that an answer
  // reaches the client in the frame after its request however long the
  // machine took: a run of its own (the journey, the crawl) plays alike
  // each time. Off, and in any frame that follows a server's clock (a
  // duel's loading, a duel or a streamed battle), a frame waits at most its
  // own length, as a client following a server's clock must.
  bool lockstep = false;
};

// Why the client has not settled yet (all false: it has).
struct Busy {
  bool network = false;  // the game server owes an answer, or the spinner shows
  bool http = false;     // a user-centre or log-store transfer is under way
  bool loading = false;  // the loading overlay, a scene fade or queued loads
  bool moving = false;   // an action that ends by itself is running
  bool any() const { return network || http || loading || moving; }
  std::string describe() const;
};

struct SettleLimits {
  double virtualSeconds = 45;  // client time (a versus layer waits 30 s)
  double realSeconds = 20;     // machine time waited on the server or a transfer (one that never answers)
  // Animations alone are given up on after this long: a screen whose
  // effects chain forever is settled for a person.
  double movingSeconds = 12;
  double quietSeconds = 0.25;  // idle this long in a row counts as settled
};

struct SettleResult {
  bool settled = false;
  Busy stillBusy;  // why it did not settle
  double virtualSeconds = 0;
  int frames = 0;
};

class CrawlClient {
 public:
  static constexpr double kFrame = 1.0 / 32.0;
  static constexpr double kStepHorizon = 3.0;

  explicit CrawlClient(const ClientSettings& settings);
  ~CrawlClient();
  CrawlClient(const CrawlClient&) = delete;
  CrawlClient& operator=(const CrawlClient&) = delete;

  // Moves a world whose clock is held: called with the milliseconds the
  // client's clock has run since its start, each time a whole second more
  // has run and each time the moment of the world's next timer has come, at
  // the start of a frame in which nothing is owed (an answer the world gives
  // after the move would read the new time in one run and the old one in the
  // next). It gives back the moment of the world's next timer (milliseconds
  // in), or nothing when none waits. The world then counts what it counts
  // (an invasion's time, the stamina) and does what it does a while later (a
  // push, a duel's frames) on the client's clock, not on the machine's pace.
  using WorldClock = std::function<std::optional<int64_t>(int64_t millisIn)>;
  void followWorldClock(WorldClock move) { worldClock_ = std::move(move); }
  // Asks the world to handle the frames the client has sent on its
  // connection (named by its own port; their count) and gives back the
  // frames the world has sent it in all, or nothing. Called at the end of every frame in which the client sent
  // something and before each move of the world's clock: the client then
  // reads all it was sent before it goes on, so that what a background
  // request brings and what a request sets going on the world's clock (an
  // invitation's timer) come at the same frame on a loaded machine as on a
  // quiet one.
  using WorldAnswers = std::function<std::optional<uint64_t>(uint16_t port, uint64_t framesSent)>;
  void followWorldAnswers(WorldAnswers handled) { worldAnswers_ = std::move(handled); }

  // Starts the client (false with the reason when it refuses to).
  bool start(std::string& error);
  // Only the core services, on a scene of the caller's: the crawler's own
  // tests open screens of their own on it, with no login and no server.
  void startServices();
  // Ends the client (before the director and the observer go).
  void stop();

  engine::Director& director() { return *director_; }
  Observer& observer() { return *observer_; }
  VirtualClock& clock() { return clock_; }
  app::ClientApp* app() { return app_.get(); }

  // One frame of `dt` virtual seconds; a frame waits (a little real time) on
  // a game server that owes an answer, and takes `dt` of real time while
  // the client follows what the server runs on its own clock.
  void frame(double dt = kFrame);
  // A duel's loading waits for the server's start and both sides' loading,
  // or a battle the server fights is streamed: all come on the server's
  // clock, which is the machine's.
  static bool followsServerClock();
  // The open battle screen, if any.
  static std::shared_ptr<app::UIBattleController> battleScreen();
  // Its result is in, or the free duel's result screen is open: that result
  // comes from the server, not from the battle's own end.
  static bool battleOver(const app::UIBattleController& battle);
  Busy busy() const;
  SettleResult settle(const SettleLimits& limits = {});

  // A finger: down at `at`, one frame, up at the same place.
  void tap(engine::Vec2 at);
  // A finger dragged from `from` by `by` over a few frames, then lifted.
  void drag(engine::Vec2 from, engine::Vec2 by);
  // Text typed into the focused field, then the return key; false when no
  // field has the focus.
  bool type(const std::string& text);
  // The device's back key.
  void backKey();

  // Draws one frame (no time passes) and returns its picture; the
  // observer's frame texts are that frame's.
  std::optional<engine::Image> picture();
  // Draws the running scene as it stands into an image of `world` (world
  // coordinates, a pixel a point): no time passes and no text reaches the
  // observer, so a check may draw the frame again with a node hidden.
  std::optional<engine::Image> drawArea(const engine::Rect& world);

  uint64_t frames() const { return frames_; }
  uint64_t requestsSent() const;
  // Transfers started by the client's HTTP service (a replay's download, a
  // picture from the server).
  uint64_t httpRequestsStarted() const;

 private:
  ClientSettings settings_;
  VirtualClock clock_;
  Random random_;
  ScopedRuntime runtime_;
  std::unique_ptr<Observer> observer_;
  std::unique_ptr<engine::ScopedAudioEngine> audio_;
  std::unique_ptr<app::ScopedBuildConfig> config_;
  engine::HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<engine::Director> director_;
  CQzNetModule module_;
  std::unique_ptr<app::ClientApp> app_;
  std::unique_ptr<app::CoreServices> services_;
  void listen();
  void moveWorldClock();
  // Waits until the world has handled what the client sent and the client
  // has read all the world sent it. After a move of the world's clock it
  // asks even when nothing was sent since: the move's pushes are written
  // when the answer comes, but a loaded machine may hand them to the
  // client's socket a moment later. Gives back whether it asked.
  bool catchUpWithWorld(bool afterClockMove = false);
  std::string previousWritable_;
  uint64_t frames_ = 0;
  int64_t startMillis_ = 0;
  WorldClock worldClock_;
  WorldAnswers worldAnswers_;
  // The connection and the frames sent when the world was last caught up with.
  uint16_t caughtUpPort_ = 0;
  uint64_t caughtUpAt_ = 0;
  int64_t worldMillisIn_ = 0;
  std::optional<int64_t> worldTimer_;
};

}  // namespace orv::crawl
