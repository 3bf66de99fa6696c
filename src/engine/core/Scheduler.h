#pragma once
// The frame scheduler: global timers (not paused with any node) and the
// stepping of every node's actions and timers. One scheduler is current at a
// time (the director's); nodes register with it when they get work.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace orv::engine {

class Node;
struct TimerEntry;

using TimerId = uint64_t;

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // The scheduler nodes register with; nullptr when none exists. A new
  // scheduler becomes current; when the current one goes away, the one
  // current before it (still alive) is current again.
  static Scheduler* current();
  void makeCurrent();

  // Global repeating timer; interval 0 runs every frame. `repeat` < 0 repeats
  // forever, n >= 0 fires n + 1 times. The first firing comes after `delay`
  // when it is given, else after one interval.
  TimerId schedule(std::function<void(float)> fn, double interval, int repeat = -1, double delay = 0);
  TimerId scheduleOnce(std::function<void(float)> fn, double delay);
  // A global repeating timer on the frames' own time, which the time scale
  // leaves alone (a clock of its own that speeds up only by its own rules).
  TimerId scheduleUnscaled(std::function<void(float)> fn, double interval, int repeat = -1, double delay = 0);
  void unschedule(TimerId id);
  bool isScheduled(TimerId id) const;
  void unscheduleAllGlobal();

  // Scales every dt handed to actions and timers (battle speed-up).
  void setTimeScale(double s) { timeScale_ = s; }
  double getTimeScale() const { return timeScale_; }

  // Opens a frame: work started from now until the frame's update ends
  // belongs to this frame and first moves in the next one. The director calls
  // it before its pollers and input; update() opens a frame itself when none is.
  void beginFrame();
  // One frame: steps node actions and timers, then global timers.
  void update(double dt);
  // The frame that work started now belongs to.
  uint64_t frame() const { return frame_; }

  // Called by Node when it gets its first action or timer.
  void registerNode(Node& node);
  uint64_t generation() const { return generation_; }
  size_t activeNodeCount() const { return nodes_.size(); }

  // Stops every action of every registered node (the scene loader's cleanup).
  void stopAllActions();
  // Whether a running, unpaused node has an action that ends by itself (a
  // fade, a move, a sequence of them): the screen is still changing. Actions
  // that repeat forever (a glow, a turning flower) do not count.
  bool hasEndingActions() const;
  // Whether a one-shot timer (global, or of a running, unpaused node) fires
  // within `seconds`: a sequence of steps set out on timers is under way.
  bool hasOneShotWithin(double seconds) const;

 private:
  void stepNode(Node& node, double dt);

  std::vector<std::weak_ptr<Node>> nodes_;
  std::vector<std::unique_ptr<TimerEntry>> timers_;
  TimerId nextId_ = 1;
  double timeScale_ = 1.0;
  uint64_t generation_;
  bool frameOpen_ = false;
  uint64_t frame_ = 0;
};

}  // namespace orv::engine
