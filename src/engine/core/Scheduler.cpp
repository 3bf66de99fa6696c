#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/NodeInternals.h"

namespace orv::engine {
namespace {
// Live schedulers, the current one last. One that goes away leaves wherever
// it stands, so the current one is always alive. (Never freed: a scheduler
// in a static object may outlive any other static.)
std::vector<Scheduler*>& liveSchedulers() {
  static auto* live = new std::vector<Scheduler*>();
  return *live;
}
uint64_t gGeneration = 0;
constexpr double kEps = 1e-9;
}  // namespace

bool TimerEntry::advance(double dt) {
  if (dead) return false;
  elapsed += dt;
  sinceLast += dt;
  double due = useDelay ? delay : interval;
  if (due > 0 && elapsed + kEps < due) return true;
  float handed = static_cast<float>(sinceLast);
  if (due > 0) {
    elapsed -= due;
    // Never fire more than once per frame: after a long stall the missed
    // firings are dropped rather than replayed in a burst.
    if (interval > 0 && elapsed + kEps >= interval) elapsed = std::fmod(elapsed, interval);
  } else {
    elapsed = 0;
  }
  useDelay = false;
  sinceLast = 0;
  ++fired;
  bool spent = repeat >= 0 && fired > repeat;
  if (spent) dead = true;
  // Copy the callback: it may cancel this timer or add others.
  auto fnCopy = fn;
  fnCopy(handed);
  return !dead;
}

bool Node::Internals::hasWork() const { return !actions.empty() || !timers.empty(); }

void Node::Internals::compact() {
  if (iterating > 0 || !needsCompact) return;
  actions.erase(std::remove_if(actions.begin(), actions.end(), [](const ActionPtr& a) { return a->isStopped(); }),
                actions.end());
  timers.erase(std::remove_if(timers.begin(), timers.end(), [](const auto& t) { return t->dead; }), timers.end());
  needsCompact = false;
}

Scheduler::Scheduler() : generation_(++gGeneration) { makeCurrent(); }

Scheduler::~Scheduler() { std::erase(liveSchedulers(), this); }

Scheduler* Scheduler::current() {
  auto& live = liveSchedulers();
  return live.empty() ? nullptr : live.back();
}

void Scheduler::makeCurrent() {
  auto& live = liveSchedulers();
  if (!live.empty() && live.back() == this) return;
  std::erase(live, this);
  live.push_back(this);
}

void Scheduler::beginFrame() {
  ++frame_;
  frameOpen_ = true;
}

TimerId Scheduler::schedule(std::function<void(float)> fn, double interval, int repeat, double delay) {
  auto t = std::make_unique<TimerEntry>();
  t->bornFrame = frame_;
  t->fn = std::move(fn);
  t->id = nextId_++;
  t->interval = interval < 0 ? 0 : interval;
  t->repeat = repeat;
  t->delay = delay;
  t->useDelay = delay > 0;
  TimerId id = t->id;
  timers_.push_back(std::move(t));
  return id;
}

TimerId Scheduler::scheduleUnscaled(std::function<void(float)> fn, double interval, int repeat, double delay) {
  const TimerId id = schedule(std::move(fn), interval, repeat, delay);
  timers_.back()->unscaled = true;
  return id;
}

TimerId Scheduler::scheduleOnce(std::function<void(float)> fn, double delay) {
  auto id = schedule(std::move(fn), 0, 0, delay);
  return id;
}

void Scheduler::unschedule(TimerId id) {
  for (auto& t : timers_)
    if (t->id == id) t->dead = true;
}

bool Scheduler::isScheduled(TimerId id) const {
  for (auto& t : timers_)
    if (t->id == id && !t->dead) return true;
  return false;
}

void Scheduler::unscheduleAllGlobal() {
  for (auto& t : timers_) t->dead = true;
}

void Scheduler::registerNode(Node& node) {
  auto& in = node.internals();
  if (in.registeredWith == generation_) return;
  in.registeredWith = generation_;
  nodes_.push_back(node.weak_from_this());
}

void Scheduler::stepNode(Node& node, double dt) {
  auto& in = node.internals();
  ++in.iterating;
  // Only the work present when the step began runs now; work added by a
  // callback waits for the next frame.
  size_t nActions = in.actions.size();
  for (size_t i = 0; i < nActions && i < in.actions.size(); ++i) {
    Action* a = in.actions[i].get();
    if (a->isStopped() || a->bornFrame() >= frame_) continue;
    a->step(dt);
    if (!a->isStopped() && a->isDone()) {
      a->stop();
      a->markStopped();
      in.needsCompact = true;
    }
    if (!node.isRunning() || node.isPaused()) break;
  }
  size_t nTimers = in.timers.size();
  for (size_t i = 0; i < nTimers && i < in.timers.size(); ++i) {
    TimerEntry* t = in.timers[i].get();
    if (t->dead || t->bornFrame >= frame_) continue;
    if (!node.isRunning() || node.isPaused()) break;
    if (!t->advance(dt)) in.needsCompact = true;
  }
  --in.iterating;
  in.compact();
}

void Scheduler::update(double rawDt) {
  if (!frameOpen_) beginFrame();
  double dt = rawDt * timeScale_;
  size_t n = nodes_.size();
  bool anyIdle = false;
  for (size_t i = 0; i < n; ++i) {
    NodePtr node = nodes_[i].lock();  // keeps the node alive while it steps
    if (!node || node->internals().registeredWith != generation_) {
      anyIdle = true;
      continue;
    }
    if (node->isRunning() && !node->isPaused()) stepNode(*node, dt);
    if (!node->internals().hasWork()) anyIdle = true;
  }
  if (anyIdle) {
    // A node leaves the list only when it has no work left at this point, so
    // one that got new work during the frame is neither dropped nor listed twice.
    nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(),
                                [this](const std::weak_ptr<Node>& w) {
                                  auto p = w.lock();
                                  if (!p || p->internals().registeredWith != generation_) return true;
                                  if (p->internals().hasWork()) return false;
                                  p->internals().registeredWith = 0;
                                  return true;
                                }),
                 nodes_.end());
  }

  size_t nt = timers_.size();
  for (size_t i = 0; i < nt; ++i) {
    TimerEntry* t = timers_[i].get();
    if (t->dead || t->paused || t->bornFrame >= frame_) continue;
    t->advance(t->unscaled ? rawDt : dt);
  }
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->dead; }),
                timers_.end());
  frameOpen_ = false;
}

bool Scheduler::hasEndingActions() const {
  for (const auto& w : nodes_) {
    auto n = w.lock();
    if (!n || !n->isRunning() || n->isPaused()) continue;
    for (const auto& a : n->internals().actions)
      if (!a->isStopped() && !a->isDone() && a->duration() != kInfiniteDuration) return true;
  }
  return false;
}

bool Scheduler::hasOneShotWithin(double seconds) const {
  auto soon = [seconds](const TimerEntry& t) {
    if (t.dead || t.paused || t.repeat != 0) return false;
    const double due = t.useDelay ? t.delay : t.interval;
    return due - t.elapsed <= seconds;
  };
  for (const auto& t : timers_)
    if (soon(*t)) return true;
  for (const auto& w : nodes_) {
    auto n = w.lock();
    if (!n || !n->isRunning() || n->isPaused()) continue;
    for (const auto& t : n->internals().timers)
      if (soon(*t)) return true;
  }
  return false;
}

void Scheduler::stopAllActions() {
  for (auto& w : nodes_)
    if (auto n = w.lock()) n->stopAllActions();
}

}  // namespace orv::engine
