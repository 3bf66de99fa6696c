#pragma once
// The battle's two timer queues. Both run only when the battle frame calls
// them and read a clock of the battle:
//  - BTimeEvent reads battle time (skill phases, delayed status changes,
//    the friend-death event, kill effects, endless-wave births);
//  - BPSTimeEvent reads pre-skill time and holds the battle still while any
//    of its entries has not yet come due (the wind-up of an energy skill).
//
// A callback is a plain function given the battle, the owner's handle and a
// few parameters: no captured object, so a timer can never reach something
// that is gone, and adding one allocates nothing once the queue has grown.
// Entries due in the same pass fire in the order they were added.
#include <cstdint>
#include <limits>
#include <vector>

namespace orv::app::battle {

struct BattleContext;

// The owner is a handle that the callback resolves through the battle (a
// unit, a skill, a side); 0 names nothing.
struct TimerParams {
  int64_t a = 0, b = 0;
  double x = 0, y = 0;
};
using TimerCallback = void (*)(BattleContext& battle, uint32_t owner, const TimerParams& params);

class BattleTimerQueue {
 public:
  BattleTimerQueue(const double& clock, bool holdsPause) : clock_(clock), holdsPause_(holdsPause) {}
  BattleTimerQueue(const BattleTimerQueue&) = delete;
  BattleTimerQueue& operator=(const BattleTimerQueue&) = delete;

  // Drops every entry; the next id handed out is 1 again.
  void clrEvent();
  // A new entry due `delay` seconds of this queue's clock from now; its id
  // (never 0).
  int64_t addOnceEvent(double delay, TimerCallback callBack, uint32_t owner, TimerParams params = {});
  int64_t addForeverEvent(double delay, TimerCallback callBack, uint32_t owner, TimerParams params = {});
  // Fires the entries that were due at the start of the pass.
  void run(BattleContext& battle);
  // Gives a running entry a new delay with the same fraction already run.
  // True for id 0 (nothing to do) and for a rescaled entry; false for an id
  // that names no entry.
  bool resetEventTime(int64_t id, double newDelay);
  void delEvent(int64_t id);

  // Pre-skill queue: entries still holding the battle still.
  int refNum() const { return refNum_; }
  std::size_t size() const { return live_; }
  bool has(int64_t id) const { return find(id) != nullptr; }
  // Room for entries and for a pass's snapshot, so that later additions and
  // passes allocate nothing.
  void reserve(std::size_t entries);

 private:
  struct Entry {
    int64_t id = 0;
    bool once = true;
    bool removed = false;
    bool decrefFlag = false;
    double startTime = 0;
    double delayTime = 0;
    TimerCallback callBack = nullptr;
    uint32_t owner = 0;
    TimerParams params;
  };
  struct Snap {
    std::size_t index;
  };

  int64_t add(double delay, bool once, TimerCallback callBack, uint32_t owner, const TimerParams& params);
  Entry* find(int64_t id);
  const Entry* find(int64_t id) const;
  void remove(Entry& e);
  void compact();

  const double& clock_;
  const bool holdsPause_;
  std::vector<Entry> entries_;  // in id order; removed entries are swept out
  // Beside entries_, place for place: each entry's due time (start plus
  // delay), or never once removed, so that a pass finds the due ones
  // reading a compact array rather than the entries themselves.
  std::vector<double> dues_;
  std::vector<Snap> snapshot_;
  int64_t eventID_ = 0;
  int refNum_ = 0;
  std::size_t live_ = 0;
  std::size_t removed_ = 0;  // marked removed, not yet swept out
  int running_ = 0;
  uint64_t generation_ = 0;  // bumped by clrEvent, so a pass stops short
  // No live entry comes due before this (start plus delay, summed as the
  // due test sums them): a pass at a time not past it has nothing to fire,
  // and most frames fire nothing. A lower bound only: it may be early.
  double nextDue_ = kNever;
  static constexpr double kNever = std::numeric_limits<double>::infinity();
};

// Battle-time queue.
class BTimeEvent final : public BattleTimerQueue {
 public:
  explicit BTimeEvent(const double& battleTime) : BattleTimerQueue(battleTime, false) {}
};

// Pre-skill queue.
class BPSTimeEvent final : public BattleTimerQueue {
 public:
  explicit BPSTimeEvent(const double& preSkillTime) : BattleTimerQueue(preSkillTime, true) {}
};

}  // namespace orv::app::battle
