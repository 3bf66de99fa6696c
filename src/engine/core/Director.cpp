#include "engine/core/Director.h"

#include <chrono>
#include <thread>
#include <vector>

#include "base/Runtime.h"
#include "engine/backend/Backend.h"
#include "engine/core/NodeInternals.h"
#include "engine/input/TextInput.h"
#include "engine/nodes/Transition.h"
#include "engine/render/Renderer.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/text/TextService.h"

namespace orv::engine {
namespace {
// Live directors, oldest first; the newest is current. One that goes away
// leaves wherever it stands, so the current one is always alive. (Never
// freed: a director in a static object may outlive any other static.)
std::vector<Director*>& liveDirectors() {
  static auto* live = new std::vector<Director*>();
  return *live;
}

// Stops the actions and timers of a whole subtree.
void cleanupRecursive(Node& n) {
  n.stopAllActions();
  n.unscheduleAllCallbacks();
  for (auto& c : n.getChildren()) cleanupRecursive(*c);
}

// A scene being left no longer waits for pictures: the loads its nodes asked
// for are dropped (those that fill the cache go on).
void dropQueuedLoads(Node& n, TextureCache& textures) {
  if (!textures.hasQueuedLoads()) return;
  textures.dropLoadsOf(n.weak_from_this());
  for (auto& c : n.getChildren()) dropQueuedLoads(*c, textures);
}

struct Fallback {
  TextureCache textures;
  SpriteFrameCache frames{textures};
  FixedMetricsTextService text;
};
Fallback& fallback() {
  static Fallback f;
  return f;
}
}  // namespace

Director::Director(std::unique_ptr<Backend> backend, DirectorOptions options)
    : backend_(std::move(backend)),
      scheduler_(std::make_unique<Scheduler>()),
      textures_(std::make_unique<TextureCache>()),
      frames_(std::make_unique<SpriteFrameCache>(*textures_)),
      designSize_(options.designSize),
      frameInterval_(options.frameInterval) {
  text_ = backend_->makeTextService();
  if (!text_) text_ = std::make_unique<FixedMetricsTextService>();
  // Frames that become no pixels need no picture's pixels, only its size.
  textures_->setDecodeOnDemand(!backend_->drawsPixels());
  backend_->renderer().setDesignSize(designSize_);
  liveDirectors().push_back(this);
  scheduler_->makeCurrent();
}

Director::~Director() {
  // The scenes' exit callbacks run with this director and its scheduler
  // current, also when a newer director exists.
  auto& live = liveDirectors();
  std::erase(live, this);
  live.push_back(this);
  scheduler_->makeCurrent();
  if (transition_) {
    // Destroyed during a fade: the scene being faded from is still on.
    auto fade = std::move(transition_);
    transition_.reset();
    if (fade->from() && fade->from()->isRunning()) fade->from()->onExit();
  }
  if (running_ && running_->isRunning()) running_->onExit();
  running_.reset();
  next_.reset();
  std::erase(live, this);
}

Director* Director::current() {
  auto& live = liveDirectors();
  return live.empty() ? nullptr : live.back();
}

Renderer& Director::renderer() { return backend_->renderer(); }

void Director::setTextService(std::unique_ptr<TextService> t) {
  if (t) text_ = std::move(t);
}

void Director::runWithScene(ScenePtr scene) {
  if (!scene) return;
  if (running_) {
    replaceScene(std::move(scene));
    return;
  }
  running_ = std::move(scene);
  running_->onEnter();
  running_->onEnterTransitionDidFinish();
}

void Director::replaceScene(ScenePtr scene, double fadeSeconds, Color3B fadeColor) {
  if (!scene) return;
  next_ = std::move(scene);
  nextFade_ = fadeSeconds;
  nextFadeColor_ = fadeColor;
}

bool Director::isInTransition() const { return transition_ != nullptr; }

void Director::retireScene(const ScenePtr& scene) {
  if (!scene) return;
  if (scene->isRunning()) scene->onExit();
  cleanupRecursive(*scene);
  dropQueuedLoads(*scene, *textures_);
}

void Director::applyNextScene() {
  if (!next_) return;
  ScenePtr incoming = std::move(next_);
  next_.reset();
  touches_.cancelAll();
  if (transition_) {  // a new change cuts the fade in progress short
    retireScene(transition_->from());
    transition_.reset();
  }
  ScenePtr outgoing = std::move(running_);
  running_ = incoming;
  if (outgoing) dropQueuedLoads(*outgoing, *textures_);
  if (nextFade_ > 0 && outgoing) {
    transition_ = std::make_shared<Transition>(outgoing, incoming, nextFade_, nextFadeColor_);
    incoming->onEnter();
    return;
  }
  retireScene(outgoing);
  incoming->onEnter();
  incoming->onEnterTransitionDidFinish();
}

PollerId Director::addFramePoller(std::function<void()> fn) {
  PollerId id = nextPoller_++;
  pollers_.push_back({id, std::move(fn)});
  return id;
}

void Director::removeFramePoller(PollerId id) {
  for (auto& p : pollers_)
    if (p.id == id) p.dead = true;
}

void Director::stepFrame(double dt) {
  lastDelta_ = dt;
  scheduler_->beginFrame();
  size_t n = pollers_.size();
  for (size_t i = 0; i < n; ++i) {
    if (pollers_[i].dead) continue;
    auto fn = pollers_[i].fn;
    fn();
  }
  std::erase_if(pollers_, [](const Poller& p) { return p.dead; });
  textures_->poll();
  backend_->pollEvents(*this);
  if (!paused_) scheduler_->update(dt);
  if (transition_ && transition_->advance(dt)) {
    auto done = std::move(transition_);
    transition_.reset();
    retireScene(done->from());
    done->to()->onEnterTransitionDidFinish();
  }
  applyNextScene();
  drawFrame();
  ++frames_count_;
}

void Director::drawFrame() {
  Renderer& r = renderer();
  r.beginFrame({0, 0, 0, 255});
  DrawState root;
  if (transition_) {
    transition_->setContentSize(designSize_);
    transition_->visit(r, root);
  } else if (running_) {
    running_->visit(r, root);
  }
  r.endFrame();
}

void Director::run(uint64_t maxFrames, std::function<void(double)> advanceVirtualClock) {
  double last = clock().monotonicSeconds();
  while (!ending_ && (maxFrames == 0 || frames_count_ < maxFrames)) {
    if (advanceVirtualClock) {
      advanceVirtualClock(frameInterval_);
      stepFrame(frameInterval_);
      if (peerWait_) peerWait_(frameInterval_);
      continue;
    }
    double now = clock().monotonicSeconds();
    double dt = now - last;
    last = now;
    stepFrame(dt);
    double spent = clock().monotonicSeconds() - now;
    if (spent < frameInterval_)
      std::this_thread::sleep_for(std::chrono::duration<double>(frameInterval_ - spent));
  }
}

void Director::injectTouch(TouchPhase phase, int id, Vec2 location) {
  if (transition_ || background_) return;
  // A tap elsewhere finishes the text being edited first, so whatever the tap
  // reaches (a button that reads the field) sees the finished text.
  if (phase == TouchPhase::Began && textFocus_) textFocus_->touchBegins(location);
  touches_.dispatch(running_.get(), phase, id, location);
}

void Director::setTextInputFocus(TextInputSink* sink) { textFocus_ = sink; }

void Director::injectText(const std::string& utf8) {
  if (textFocus_) textFocus_->insertText(utf8);
}

void Director::injectEditKey(EditKey key) {
  if (textFocus_) textFocus_->editKey(key);
}

void Director::setLifecycleHandlers(std::function<void()> onBackground, std::function<void()> onForeground) {
  onBackground_ = std::move(onBackground);
  onForeground_ = std::move(onForeground);
}

void Director::injectBackKey() {
  if (!onBackKey_) return;
  auto handler = onBackKey_;  // the handler may replace itself
  handler();
}

void Director::enterBackground() {
  if (background_) return;
  background_ = true;
  touches_.cancelAll();
  if (onBackground_) onBackground_();
}

void Director::enterForeground() {
  if (!background_) return;
  background_ = false;
  if (onForeground_) onForeground_();
}

TexturePtr Director::snapshot(Node& node) {
  Renderer& r = renderer();
  int w = static_cast<int>(designSize_.width), h = static_cast<int>(designSize_.height);
  if (!r.beginOffscreen({0, 0}, w, h)) return nullptr;
  node.visit(r, DrawState{});
  Image img = r.endOffscreen();
  return std::make_shared<Texture>("snapshot", std::move(img));
}

std::optional<Image> Director::readLastFrame() { return renderer().readFrame(); }

TextureCache& textureCache() {
  Director* d = Director::current();
  return d ? d->textureCache() : fallback().textures;
}
SpriteFrameCache& spriteFrameCache() {
  Director* d = Director::current();
  return d ? d->spriteFrameCache() : fallback().frames;
}
TextService& textService() {
  Director* d = Director::current();
  return d ? d->textService() : fallback().text;
}

}  // namespace orv::engine
