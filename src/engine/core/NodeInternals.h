#pragma once
// Per-node action and timer storage. Kept out of Node.h so that only the
// engine's own stepping code depends on it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Node.h"

namespace orv::engine {

// One repeating or one-shot callback. Shared by node timers and global timers.
struct TimerEntry {
  std::function<void(float)> fn;
  std::string key;
  uint64_t id = 0;
  double interval = 0;
  double delay = 0;
  int repeat = -1;        // < 0 forever; n: fires n + 1 times
  int fired = 0;
  double elapsed = 0;     // towards the next firing
  double sinceLast = 0;   // handed to the callback as its dt
  bool useDelay = false;
  bool dead = false;
  bool paused = false;
  bool unscaled = false;  // advanced by the frame's own dt, whatever the time scale
  uint64_t bornFrame = 0;  // first advanced in the frame after this one

  // Advances by dt and fires when due. Returns false once the timer is spent.
  bool advance(double dt);
};

struct Node::Internals {
  std::vector<std::unique_ptr<Action>> actions;
  std::vector<std::unique_ptr<TimerEntry>> timers;
  int iterating = 0;         // > 0 while the scheduler steps this node
  bool needsCompact = false;  // entries were stopped during iteration
  uint64_t registeredWith = 0;  // scheduler generation this node is listed in

  bool hasWork() const;
  void compact();
};

}  // namespace orv::engine
