#include "crawl/CrawlClient.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "app/BattleM.h"
#include "app/ClientApp.h"
#include "app/CoreServices.h"
#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/ScenesM.h"
#include "app/ZAR/ZARPlugins.h"
#include "app/common/HttpM.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/battlePrepare/basePvpLoading.h"
#include "app/uitab/battleSettlement/UIPrivateShopSettlementController.h"
#include "app/uitab/common/MumPanel.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "base/Log.h"
#include "crawl/MachineClock.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioAccess.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/probe/DrawProbe.h"
#include "engine/render/Renderer.h"
#include "engine/resources/TextureCache.h"
#include "engine/ui/ScrollView.h"
#include "native/AppExit.h"
#include "platform/FileSystem.h"

namespace orv::crawl {
namespace {

int64_t startOf(const ClientSettings& s) { return s.startMillis > 0 ? s.startMillis : SystemClock().deviceMillis(); }

// Whether a list or a page view under `n` is still gliding to where it
// stops (a page turning, a list scrolled to a row): it steps on a repeating
// timer, not an action, but ends by itself, and until then its next page
// shows a strip of itself inside the frame that the resting view clips away.
bool autoScrolling(const engine::Node& n, int depth) {
  if (depth > 64 || !n.isVisible()) return false;
  if (auto* sv = dynamic_cast<const engine::ui::ScrollView*>(&n); sv && sv->isRunning() && sv->isAutoScrolling())
    return true;
  for (const auto& c : n.getChildren())
    if (autoScrolling(*c, depth + 1)) return true;
  return false;
}

}  // namespace

std::string Busy::describe() const {
  std::string out;
  auto add = [&](bool on, const char* what) {
    if (!on) return;
    if (!out.empty()) out += ", ";
    out += what;
  };
  add(network, "the game server owes an answer");
  add(http, "an HTTP transfer is under way");
  add(loading, "a loading does not complete");
  add(moving, "an animation does not end");
  return out.empty() ? "idle" : out;
}

CrawlClient::CrawlClient(const ClientSettings& settings)
    : settings_(settings),
      clock_(startOf(settings)),
      random_(settings.seed),
      runtime_(clock_, random_),
      startMillis_(clock_.deviceMillis()) {
  observer_ = std::make_unique<Observer>(settings.logFile);
  audio_ = std::make_unique<engine::ScopedAudioEngine>(std::make_shared<engine::RecordingAudio>());
  app::BuildConfig b = app::config();
  b.ORVANE_LANGUAGE = settings.language == "cn" ? "cn" : "en";
  app::applyRunTimeSettings(b, settings.userCenter.c_str(), settings.caFile.c_str());
  config_ = std::make_unique<app::ScopedBuildConfig>(b);
  previousWritable_ = fs::writableDir();
  if (!settings.writableDir.empty()) {
    fs::setWritableDir(settings.writableDir);
    fs::makeDirectories(settings.writableDir);
  }
  auto backend = std::make_unique<engine::HeadlessBackend>(engine::HeadlessOptions{true, 1136, 640});
  backend_ = backend.get();
  backend_->setDrawing(false);
  director_ = std::make_unique<engine::Director>(std::move(backend));
  director_->setTextService(std::make_unique<engine::TtfTextService>());
}

CrawlClient::~CrawlClient() {
  stop();
  director_.reset();
  config_.reset();
  audio_.reset();
  fs::setWritableDir(previousWritable_);
  observer_.reset();
}

bool CrawlClient::start(std::string& error) {
  std::vector<std::string> faults;
  app_ = app::ClientApp::start(*director_, module_, faults);
  if (!app_) {
    error = faults.empty() ? "the client did not start" : faults.front();
    return false;
  }
  listen();
  return true;
}

void CrawlClient::startServices() {
  services_ = std::make_unique<app::CoreServices>(module_);
  // The back key answers as the whole client's does.
  director_->setBackKeyHandler([] { app::javaCallLua4BackKey(); });
  listen();
}

void CrawlClient::listen() {
  // What the player is told of a server's refusal, and which router
  // entries the taps reach, go to the observer as well.
  Observer* obs = observer_.get();
  if (app::NetworkM) {
    auto& hooks = app::NetworkM->hooks();
    auto previous = hooks.openErrorPrompt;
    hooks.openErrorPrompt = [obs, previous](std::optional<int> code, std::function<void()> onConfirm) {
      obs->noteErrorPrompt(code);
      if (previous) previous(code, std::move(onConfirm));
    };
  }
  if (app::MenuM) {
    app::MenuM->hooks().entryAsked = [obs](const std::string& entry, bool built) { obs->noteEntry(entry, built); };
    app::MenuM->hooks().lockedFeature = [obs](const std::string& feature, int level) { obs->noteLocked(feature, level); };
  }
}

void CrawlClient::stop() {
  if (!app_ && !services_) return;
  if (app::MenuM) {
    app::MenuM->hooks().entryAsked = nullptr;
    app::MenuM->hooks().lockedFeature = nullptr;
  }
  app_.reset();
  if (services_) director_->setBackKeyHandler(nullptr);
  services_.reset();
  clearExitRequest();
}

bool CrawlClient::catchUpWithWorld(bool afterClockMove) {
  if (!worldAnswers_ || !app::NetworkM) return false;
  const uint64_t sent = app::NetworkM->framesSent();
  // A new connection counts from 0 again.
  const uint16_t port = app::NetworkM->localPort();
  if (port == 0 || sent == 0 || (!afterClockMove && sent == caughtUpAt_ && port == caughtUpPort_)) return false;
  caughtUpAt_ = sent;
  caughtUpPort_ = port;
  constexpr double kCatchUpSeconds = 5;
  // A second request of the same frame waits in the client's outbox until
  // its I/O runs; the world would wait for it to its bound and answer short.
  app::NetworkM->waitForWrites(kCatchUpSeconds);
  const auto owed = worldAnswers_(port, sent);
  if (owed) app::NetworkM->waitForFrames(*owed, kCatchUpSeconds);
  return true;
}

void CrawlClient::moveWorldClock() {
  catchUpWithWorld();
  if (!worldClock_ || (app::NetworkM && app::NetworkM->awaitsPeer())) return;
  const int64_t in = clock_.deviceMillis() - startMillis_;
  const bool nextSecond = in / 1000 > worldMillisIn_ / 1000;
  const bool timerDue = worldTimer_ && in >= *worldTimer_;
  if (!nextSecond && !timerDue) return;
  worldMillisIn_ = in;
  worldTimer_ = worldClock_(in);
  catchUpWithWorld(true);
}

void CrawlClient::frame(double dt) {
  clock_.advance(dt);
  // Before the frame: what it asks of the world is answered at its time.
  moveWorldClock();
  observer_->beginFrame();
  director_->stepFrame(dt);
  ++frames_;
  // A frame of client time may not outrun a server on machine time; a
  // world that follows the client's clock is never behind it.
  const bool serverClock = !worldClock_ && followsServerClock();
  if (app::NetworkM && settings_.lockstep && !serverClock) {
    constexpr double kLockstepSeconds = 5;
    const double until = machineSeconds() + kLockstepSeconds;
    while (app::NetworkM->awaitsPeer() && machineSeconds() < until) {
      app::NetworkM->waitForPeer(until - machineSeconds());
      app::NetworkM->poll();
    }
    // A transfer (the user centre's login, a picture) ends before the next
    // frame too: its answer comes in the same frame of the client's clock
    // on a loaded machine as on a quiet one.
    if (app::HttpM) app::HttpM->client().waitForTransfers(std::max(0.0, until - machineSeconds()));
    // What the world sent after the answer waited for (a push the answer
    // set off) is delivered in this frame too, as it is when it came with
    // the answer: a loaded machine may hand it over a moment later.
    if (catchUpWithWorld()) app::NetworkM->poll();
  } else if (app::NetworkM) {
    app::NetworkM->waitForPeer(dt);
  }
  // Run ahead of such a server, the client would give up on a duel's start
  // its timer still owes, or count a streamed battle as stuck long before
  // the server has fought it.
  if (serverClock) std::this_thread::sleep_for(std::chrono::duration<double>(dt));
}

bool CrawlClient::followsServerClock() {
  if (app::basePvpLoading::openLayers() > 0) return true;
  // A free duel is fought on the server from its start; a live battle is watched as it streams.
  if (!app::BattleM || !(app::BattleM->wholePvpType() || app::BattleM->watchingLive())) return false;
  auto battle = battleScreen();
  return battle && !battleOver(*battle);
}

bool CrawlClient::battleOver(const app::UIBattleController& battle) {
  if (battle.result().has_value()) return true;
  if (!app::ScenesM) return false;
  for (const auto& name : app::ScenesM->openScreens())
    if (auto ui = app::ScenesM->screenOf(name))
      if (std::dynamic_pointer_cast<app::UILadderSettlementController>(ui->controllerPtr())) return true;
  return false;
}

std::shared_ptr<app::UIBattleController> CrawlClient::battleScreen() {
  if (!app::ScenesM) return nullptr;
  for (const auto& name : app::ScenesM->openScreens())
    if (auto ui = app::ScenesM->screenOf(name))
      if (auto c = std::dynamic_pointer_cast<app::UIBattleController>(ui->controllerPtr())) return c;
  return nullptr;
}

uint64_t CrawlClient::requestsSent() const { return app::NetworkM ? app::NetworkM->requestsSent() : 0; }
uint64_t CrawlClient::httpRequestsStarted() const { return app::HttpM ? app::HttpM->client().started() : 0; }

Busy CrawlClient::busy() const {
  Busy b;
  b.network = (app::NetworkM && app::NetworkM->awaitsPeer()) || app::MumPanel::isShown();
  b.http = app::HttpM && app::HttpM->client().pending() > 0;
  auto& textures = director_->textureCache();
  b.loading = (app::ScenesM && app::ScenesM->loadingTab()) || director_->isInTransition() ||
              textures.hasQueuedLoads() || textures.pendingAsyncCount() > 0 ||
              engine::ArmatureDataManager::getInstance().pendingAsyncCount() > 0 ||
              app::basePvpLoading::waitingLayers() > 0;
  // A step set out on a timer that comes within a few seconds (a deal of
  // cards, a reward that flies in) is part of what is still changing.
  b.moving = director_->scheduler().hasEndingActions() || director_->scheduler().hasOneShotWithin(kStepHorizon);
  if (!b.moving)
    if (engine::Node* scene = director_->getRunningScene()) b.moving = autoScrolling(*scene, 0);
  return b;
}

SettleResult CrawlClient::settle(const SettleLimits& limits) {
  SettleResult r;
  // Machine time bounds only the waits on something outside the client (a
  // server's answer, a transfer): a load, a fade and an animation run on the
  // client's frames and are bounded by client time, which a slow or busy
  // machine only stretches (a battle's loading took more than 20 s of a
  // loaded machine's time).
  double waitedReal = 0, lastReal = machineSeconds();
  double quiet = 0, movingOnly = 0;
  while (true) {
    const Busy b = busy();
    const bool blocking = b.network || b.http || b.loading;
    const double nowReal = machineSeconds();
    if (b.network || b.http) waitedReal += nowReal - lastReal;
    lastReal = nowReal;
    if (!b.any()) {
      quiet += kFrame;
      movingOnly = 0;
    } else if (!blocking) {
      // Only animations: settled once they have had their time.
      movingOnly += kFrame;
      quiet = movingOnly >= limits.movingSeconds ? quiet + kFrame : 0;
    } else {
      quiet = 0;
      movingOnly = 0;
    }
    if (quiet >= limits.quietSeconds) {
      r.settled = true;
      return r;
    }
    if (r.virtualSeconds >= limits.virtualSeconds || waitedReal >= limits.realSeconds) {
      r.stillBusy = b;
      return r;
    }
    // While the game server owes an answer, or a transfer runs, no client
    // time passes: the crawl waits on the machine's clock, so that a slower
    // answer changes nothing of what the client does (its animations and
    // the draws they make), and two runs play alike.
    if ((app::NetworkM && app::NetworkM->awaitsPeer()) || b.http) {
      if (app::NetworkM) {
        // Everything the world owes for what was sent (a tap's requests
        // leave as its touch ends, between frames) is read before any of it
        // is delivered: two answers delivered a poll apart would leave the
        // spinner up for a frame on one machine and not on another.
        catchUpWithWorld();
        app::NetworkM->waitForPeer(0.01);
        app::NetworkM->poll();
      }
      if (app::HttpM) app::HttpM->poll();
      if (b.http) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    frame(kFrame);
    r.virtualSeconds += kFrame;
    ++r.frames;
  }
}

void CrawlClient::tap(engine::Vec2 at) {
  director_->injectTouch(engine::TouchPhase::Began, 0, at);
  frame(kFrame);
  director_->injectTouch(engine::TouchPhase::Ended, 0, at);
}

void CrawlClient::drag(engine::Vec2 from, engine::Vec2 by) {
  constexpr int kSteps = 8;
  director_->injectTouch(engine::TouchPhase::Began, 0, from);
  frame(kFrame);
  for (int i = 1; i <= kSteps; ++i) {
    const float f = static_cast<float>(i) / kSteps;
    director_->injectTouch(engine::TouchPhase::Moved, 0, {from.x + by.x * f, from.y + by.y * f});
    frame(kFrame);
  }
  director_->injectTouch(engine::TouchPhase::Ended, 0, {from.x + by.x, from.y + by.y});
}

bool CrawlClient::type(const std::string& text) {
  if (!director_->getTextInputFocus()) return false;
  director_->injectText(text);
  director_->injectEditKey(engine::EditKey::Return);
  return true;
}

void CrawlClient::backKey() { director_->injectBackKey(); }

std::optional<engine::Image> CrawlClient::picture() {
  backend_->setDrawing(true);
  observer_->beginFrame();
  director_->stepFrame(0);
  auto img = director_->readLastFrame();
  backend_->setDrawing(false);
  return img;
}

std::optional<engine::Image> CrawlClient::drawArea(const engine::Rect& world) {
  engine::Node* scene = director_->getRunningScene();
  const int w = static_cast<int>(std::lround(world.size.width));
  const int h = static_cast<int>(std::lround(world.size.height));
  if (!scene || w <= 0 || h <= 0) return std::nullopt;
  backend_->setDrawing(true);
  engine::DrawProbe* probe = engine::setDrawProbe(nullptr);
  engine::Renderer& r = director_->renderer();
  std::optional<engine::Image> img;
  if (r.beginOffscreen(world.origin, w, h)) {
    scene->visit(r, engine::DrawState{});
    img = r.endOffscreen();
  }
  engine::setDrawProbe(probe);
  backend_->setDrawing(false);
  return img;
}

}  // namespace orv::crawl
