#include "app/host/ClientHost.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "base/Log.h"
#include "base/Runtime.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/audio/AudioAccess.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Director.h"
#include "native/AppExit.h"
#include "platform/FileSystem.h"

#include <SDL.h>
#include <cstdlib>

namespace orv::app {
namespace {

std::unique_ptr<engine::Backend> makeBackend(const ClientOptions& o, bool& headless) {
  headless = o.headless;
  if (!headless) {
    std::string error;
    auto window = engine::SdlBackend::open("Orvane", 1136, 640, error);
    if (window) {
      if (o.screenshot) window->setCaptureFrames(true);
      return window;
    }
    logInfo("no display could be opened (%s); running headless", error.c_str());
    headless = true;
  }
  engine::HeadlessOptions ho;
  ho.softwareDrawing = o.screenshot.has_value();
  return std::make_unique<engine::HeadlessBackend>(ho);
}

// Where settings and downloaded updates live: the user's own data folder.
void chooseDirectories() {
  if (const char* w = std::getenv("ORVANE_WRITABLE_DIR"); w && *w) {
    fs::setWritableDir(w);
  } else if (char* pref = SDL_GetPrefPath("Orvane", "orvane")) {
    std::string p(pref);
    SDL_free(pref);
    if (!p.empty() && p.back() == '/') p.pop_back();
    fs::setWritableDir(p);
  }
  fs::makeDirectories(fs::writableDir());
  if (const char* r = std::getenv("ORVANE_RES_ROOT"); r && *r) {
    fs::setResourceRoot(r);
  } else if (char* base = SDL_GetBasePath()) {
    // An installed client keeps "res" beside the program.
    std::string b(base);
    SDL_free(base);
    if (fs::isDirectory(fs::joinPath(b, "res"))) fs::setResourceRoot(b);
  }
}

// ORVANE_PACED_HEADLESS=1 (tester builds): a headless run steps its virtual
// clock at the wall clock's pace, as a second client beside a live server
// must (its invitations, loadings and duels run on the server's clock).
bool pacedHeadless() {
#ifdef ORVANE_DEV_TOOLS
  const char* v = std::getenv("ORVANE_PACED_HEADLESS");
  return v && std::string(v) == "1";
#else
  return false;
#endif
}

}  // namespace

int runClient(const ClientOptions& o, const StartFunction& start) {
  chooseDirectories();
  bool headless = false;
  auto backend = makeBackend(o, headless);

  // Headless runs step a virtual clock by whole frames and never sleep, so a
  // run of N frames is fast and gives the same result every time.
  std::unique_ptr<VirtualClock> virtualClock;
  std::unique_ptr<ScopedRuntime> runtime;
  if (headless) {
    virtualClock = std::make_unique<VirtualClock>(SystemClock().deviceMillis());
    runtime = std::make_unique<ScopedRuntime>(*virtualClock, rng());
  }

  engine::ScopedAudioEngine audio(engine::makeAudioEngine(headless));
  engine::Director director(std::move(backend));
  director.addFramePoller([&director] {
    if (exitRequested()) director.end();
  });
  std::shared_ptr<void> app = start ? start(director) : nullptr;
  if (start && !app) {
    logError("orvane did not start");
    return 1;
  }

  uint64_t frames = o.frames.value_or(headless ? kDefaultHeadlessFrames : 0);
  if (virtualClock) {
    VirtualClock* vc = virtualClock.get();
    director.run(frames, [vc, paced = pacedHeadless(), started = std::chrono::steady_clock::now(),
                          total = 0.0](double dt) mutable {
      vc->advance(dt);
      // A tester's second client beside a real server keeps the server's pace.
      total += dt;
      if (paced) std::this_thread::sleep_until(started + std::chrono::duration<double>(total));
    });
  } else {
    director.run(frames);
  }

  int rc = 0;
  if (o.screenshot) {
    auto img = director.readLastFrame();
    if (img && engine::writePng(*img, *o.screenshot)) {
      logInfo("screenshot written to %s", o.screenshot->c_str());
    } else {
      logError("could not write the screenshot to %s", o.screenshot->c_str());
      rc = 1;
    }
  }
  logInfo("orvane stopped after %llu frames", static_cast<unsigned long long>(director.getTotalFrames()));
  app.reset();  // the application goes before the director it runs on
  return rc;
}

}  // namespace orv::app
