/*
 * Routes touches from their beginning to their end. A Began phase walks the scene, offers the
 * touch from the topmost node down and records its claimants in active_; later phases skip that
 * walk and go straight to the recorded claimants in the same order. Handlers may change the scene
 * or start other touches, so the code iterates over copies and looks each claimant up again just
 * before calling it.
 */
#include "engine/input/TouchDispatcher.h"

#include <functional>

#include "engine/core/Node.h"

namespace orv::engine {
namespace {

// Collects listeners in drawing order; hidden subtrees take no touches and a
// paused node's own listener is skipped.
void collect(Node* n, std::vector<Node*>& out) {
  if (!n->isVisible()) return;
  const auto& kids = n->getChildren();
  size_t i = 0;
  // Children with a negative z order come before their parent, the rest after it. The split stops
  // at the first non-negative child, so it relies on the children being sorted.
  for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collect(kids[i].get(), out);
  if (n->getTouchListener() && !n->isPaused()) out.push_back(n);
  for (; i < kids.size(); ++i) collect(kids[i].get(), out);
}

}  // namespace

TouchListener* TouchDispatcher::claimant(const Claim& c, std::shared_ptr<Node>& holder) {
  holder = c.node.lock();
  if (!holder) return nullptr;
  TouchListener* l = holder->getTouchListener();
  return l && l->id() == c.listenerId ? l : nullptr;
}

std::vector<TouchListener*> TouchDispatcher::listenersInPriorityOrder(Node* scene) {
  std::vector<Node*> nodes;
  if (scene) collect(scene, nodes);
  std::vector<TouchListener*> out;
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) out.push_back((*it)->getTouchListener());
  return out;
}

void TouchDispatcher::dispatch(Node* scene, TouchPhase phase, int id, Vec2 location) {
  if (phase == TouchPhase::Began) {
    // A repeated Began for a touch still in progress first cancels the old one at its last
    // location, so its claimants get a closing call.
    if (active_.count(id)) dispatch(scene, TouchPhase::Cancelled, id, active_[id].touch.location);
    std::vector<Node*> nodes;
    if (scene) collect(scene, nodes);
    // Hold every candidate: a handler may remove nodes below it.
    std::vector<NodePtr> held;
    held.reserve(nodes.size());
    for (auto* n : nodes) held.push_back(n->ptr());
    ActiveTouch at;
    at.touch.id = id;
    at.touch.location = at.touch.previous = at.touch.start = location;
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
      Node* n = it->get();
      TouchListener* l = n->getTouchListener();
      if (!l || !l->enabled || !l->onBegan) continue;
      if (!n->isRunning()) continue;
      if (l->onBegan(at.touch)) {
        at.claims.push_back({*it, l->id()});
        if (l->swallowTouches) break;
      }
    }
    // An unclaimed touch is not stored, so its later phases return at the lookup below.
    if (!at.claims.empty()) active_[id] = std::move(at);
    return;
  }

  auto found = active_.find(id);
  if (found == active_.end()) return;
  ActiveTouch at = found->second;  // handlers may start or end other touches
  // Erased before the handlers run, so a touch they begin under the same id is kept.
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) active_.erase(found);
  at.touch.previous = at.touch.location;
  at.touch.location = location;
  // Stored before the handlers run, for the next phase to build on: after moves to x = 15 and then
  // 18, the second has previous 15.
  if (phase == TouchPhase::Moved) {
    auto again = active_.find(id);
    if (again != active_.end()) again->second.touch = at.touch;
  }
  for (auto& c : at.claims) {
    NodePtr n;
    TouchListener* l = claimant(c, n);
    if (!l) continue;
    const std::function<void(const Touch&)>* fn = nullptr;
    switch (phase) {
      case TouchPhase::Moved: fn = &l->onMoved; break;
      case TouchPhase::Ended: fn = &l->onEnded; break;
      case TouchPhase::Cancelled: fn = &l->onCancelled; break;
      case TouchPhase::Began: break;
    }
    // Read before the call, since the handler may replace or remove its listener; the function is
    // copied for the same reason.
    bool swallow = l->swallowTouches;
    if (fn && *fn) {
      auto f = *fn;
      f(at.touch);
    }
    if (swallow) break;
  }
}

void TouchDispatcher::cancelAll() {
  auto all = active_;
  active_.clear();
  for (auto& [id, at] : all) {
    for (auto& c : at.claims) {
      NodePtr n;
      TouchListener* l = claimant(c, n);
      if (l && l->onCancelled) {
        auto f = l->onCancelled;
        f(at.touch);
      }
    }
  }
}

}  // namespace orv::engine
