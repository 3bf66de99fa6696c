#pragma once
// A node's touch handler. The dispatcher offers a new touch to listeners from
// the topmost drawn node down; a listener claims the touch by returning true
// from onBegan and then receives its moves and its end. A claiming listener
// that swallows stops the touch from reaching the listeners below it; the
// flag is read at every phase, so it may change in the middle of a touch.
#include <cstdint>
#include <functional>

#include "engine/core/Geometry.h"

namespace orv::engine {

class Node;

struct Touch {
  int id = 0;
  Vec2 location;       // world (design) coordinates
  Vec2 previous;       // location at the previous phase
  Vec2 start;          // location when the touch began
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class TouchListener {
 public:
  TouchListener() : id_(nextId()) {}
  // A copy is another listener: it has its own id and no owner.
  TouchListener(const TouchListener& o)
      : onBegan(o.onBegan), onMoved(o.onMoved), onEnded(o.onEnded), onCancelled(o.onCancelled),
        swallowTouches(o.swallowTouches), enabled(o.enabled), id_(nextId()) {}
  TouchListener& operator=(const TouchListener& o) {
    onBegan = o.onBegan;
    onMoved = o.onMoved;
    onEnded = o.onEnded;
    onCancelled = o.onCancelled;
    swallowTouches = o.swallowTouches;
    enabled = o.enabled;
    return *this;
  }

  std::function<bool(const Touch&)> onBegan;
  std::function<void(const Touch&)> onMoved;
  std::function<void(const Touch&)> onEnded;
  std::function<void(const Touch&)> onCancelled;

  bool swallowTouches = false;
  bool enabled = true;

  Node* owner() const { return owner_; }
  // Never given to another listener: the dispatcher knows a touch's
  // claimants by it, not by where they live in memory.
  uint64_t id() const { return id_; }

 private:
  static uint64_t nextId() {
    static uint64_t last = 0;
    return ++last;
  }
  friend class Node;
  Node* owner_ = nullptr;
  uint64_t id_;
};

}  // namespace orv::engine
