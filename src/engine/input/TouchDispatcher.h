#pragma once
// Delivers touches to the listeners of the running scene. Touches come from
// the backend (mouse, touch screen) or are injected by tests and the tutorial.
#include <map>
#include <memory>
#include <vector>

#include "engine/input/TouchListener.h"

namespace orv::engine {

class Node;

class TouchDispatcher {
 public:
  // Delivers one phase of touch `id` at `location` (world coordinates) on `scene`.
  void dispatch(Node* scene, TouchPhase phase, int id, Vec2 location);
  // Cancels every touch in progress (scene change, going to the background).
  void cancelAll();
  bool isTouchActive(int id) const { return active_.count(id) > 0; }
  // Whether some node holds a touch that has not ended yet (a finger is down).
  bool anyTouchActive() const { return !active_.empty(); }

  // Listeners in the order a new touch would be offered to them (topmost first).
  static std::vector<TouchListener*> listenersInPriorityOrder(Node* scene);

 private:
  // A claimant is its node and the id of the listener that claimed; when the
  // node has since been given another listener, that one never saw the touch.
  struct Claim {
    std::weak_ptr<Node> node;
    uint64_t listenerId;
  };
  // The listener still in place for a claim (holder keeps its node alive), or nullptr.
  static TouchListener* claimant(const Claim& c, std::shared_ptr<Node>& holder);
  struct ActiveTouch {
    Touch touch;
    std::vector<Claim> claims;
  };
  std::map<int, ActiveTouch> active_;
};

}  // namespace orv::engine
