#pragma once
// Action base classes. Timing is exact and linear: an action started at time
// 0 and stepped with frame times sees their exact sum, the time carried past
// the end of one action in a sequence flows into the next, and an action of
// duration d finishes on the first step at which d has elapsed.
#include <cstdint>
#include <limits>
#include <memory>

namespace orv::engine {

class Node;

// Names one run of an action on a node (what runAction returns). Every run
// gets a number of its own that is never given out again, so a handle kept
// after its action finished or was stopped matches nothing, even when a new
// action now lives where the old one did. An empty handle matches nothing.
class ActionHandle {
 public:
  ActionHandle() = default;
  explicit operator bool() const { return id_ != 0; }
  uint64_t id() const { return id_; }
  friend bool operator==(ActionHandle, ActionHandle) = default;

 private:
  friend class Node;
  explicit ActionHandle(uint64_t id) : id_(id) {}
  uint64_t id_ = 0;
};

class Action {
 public:
  virtual ~Action() = default;
  virtual void startWithTarget(Node* target) { target_ = target; }
  // Called when the action ends or is stopped; it no longer touches its target.
  virtual void stop() { target_ = nullptr; }
  virtual void step(double dt) = 0;
  virtual bool isDone() const = 0;
  virtual std::unique_ptr<Action> clone() const = 0;
  // Time carried past the end on the step that finished the action.
  virtual double overshoot() const { return 0; }
  // Total duration; infinity for actions that never end.
  virtual double duration() const { return 0; }

  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  bool isStopped() const { return stopped_; }
  void markStopped() { stopped_ = true; }
  // The scheduler frame in which the action was started; it first moves in
  // the frame after (time spent before it existed is not its time).
  uint64_t bornFrame() const { return bornFrame_; }
  void setBornFrame(uint64_t f) { bornFrame_ = f; }
  // The run this action is (0 until a node runs it).
  uint64_t runId() const { return runId_; }

 protected:
  Node* target_ = nullptr;
  int tag_ = -1;
  bool stopped_ = false;  // set by the node when it is stopped during iteration
  uint64_t bornFrame_ = 0;

 private:
  friend class Node;
  uint64_t runId_ = 0;
};

using ActionPtr = std::unique_ptr<Action>;

inline constexpr double kInfiniteDuration = std::numeric_limits<double>::infinity();
inline constexpr double kTimeEpsilon = 1e-9;

// An action that runs over a duration and maps elapsed time onto update(t),
// t from 0 to 1.
class ActionInterval : public Action {
 public:
  explicit ActionInterval(double duration) : duration_(duration < 0 ? 0 : duration) {}
  void startWithTarget(Node* target) override {
    Action::startWithTarget(target);
    elapsed_ = 0;
  }
  // The step that finishes the action hands update() exactly 1, also when
  // the frame times fall a rounding error short of the duration, so every
  // tween lands on its end value.
  void step(double dt) override {
    elapsed_ += dt;
    double t = duration_ <= 0 || ActionInterval::isDone() ? 1.0 : elapsed_ / duration_;
    update(t > 1.0 ? 1.0 : (t < 0.0 ? 0.0 : t));
  }
  bool isDone() const override { return elapsed_ + kTimeEpsilon >= duration_; }
  double overshoot() const override { return elapsed_ > duration_ ? elapsed_ - duration_ : 0; }
  double duration() const override { return duration_; }
  double elapsed() const { return elapsed_; }
  virtual void update(double t) = 0;

 protected:
  double duration_;
  double elapsed_ = 0;
};

// An action that happens at once; the whole step's time carries on.
class ActionInstant : public Action {
 public:
  void startWithTarget(Node* target) override {
    Action::startWithTarget(target);
    done_ = false;
  }
  void step(double dt) override {
    if (done_) return;
    done_ = true;
    carried_ = dt;
    execute();
  }
  bool isDone() const override { return done_; }
  double overshoot() const override { return carried_; }
  virtual void execute() = 0;

 protected:
  bool done_ = false;
  double carried_ = 0;
};

}  // namespace orv::engine
