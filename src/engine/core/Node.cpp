/*
 * Keeps the scene tree and lets each node carry its own actions and timers. Adding and removing
 * children drives onEnter and onExit through the subtree, and the running_ flag they set decides
 * whether a child added later enters at once. Starting an action or timer stores it in the node's
 * internals and registers the node with the current scheduler, if there is one; onEnter registers
 * the node again when it has work. Stopping first marks entries and then calls compact(), so
 * lookups have to skip marked ones. Children are sorted lazily, on the first getChildren() after a
 * change.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/NodeInternals.h"
#include "engine/core/Scheduler.h"
#include "engine/input/TouchListener.h"

namespace orv::engine {
namespace {
// Counts over all nodes, so a child that is removed and added again sorts behind its equals in z.
uint64_t gArrival = 0;
constexpr float kPiF = 3.14159265358979323846f;
}  // namespace

Node::Node() : internals_(std::make_unique<Internals>()) {}

Node::~Node() {
  // Children can be held elsewhere and outlive this node; their parent_ would otherwise dangle.
  for (auto& c : children_) c->parent_ = nullptr;
}

// ---- tree ----

void Node::addChild(const NodePtr& child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(const NodePtr& child, int z, int tag) {
  if (!child) return;
  child->tag_ = tag;
  addChild(child, z);
}

void Node::addChild(const NodePtr& child, int z, const std::string& name) {
  if (!child) return;
  child->name_ = name;
  addChild(child, z);
}

void Node::addChild(const NodePtr& child, int z) {
  // A child that still has a parent stays where it is, so moving one takes removeFromParent()
  // first. The ancestor test keeps cycles out, on which the walks along parent_ would never end.
  if (!child || child.get() == this || child->parent_ || child->isAncestorOf(this)) return;
  insertChild(child, z);
  // The child is linked first, so its onEnter can already reach the parent and the scene.
  if (running_) child->onEnter();
}

void Node::insertChild(const NodePtr& child, int z) {
  child->parent_ = this;
  child->localZ_ = z;
  child->arrival_ = ++gArrival;
  children_.push_back(child);
  childrenDirty_ = true;
}

void Node::sortChildren() const {
  if (!childrenDirty_) return;
  std::stable_sort(children_.begin(), children_.end(), [](const NodePtr& a, const NodePtr& b) {
    if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
    // Changing z leaves the arrival number alone: if A was added before B, both at z 0, and A goes
    // to 1 and back to 0, it is again drawn before B.
    return a->arrival_ < b->arrival_;
  });
  childrenDirty_ = false;
}

// The reference is to the live list, so copy it before calling code that may add or remove
// children.
const std::vector<NodePtr>& Node::getChildren() const {
  sortChildren();
  return children_;
}

void Node::detachChild(const NodePtr& child, bool cleanup) {
  // parent_ is still set here, so exit callbacks can walk up the tree although the child has
  // already left the list.
  if (child->running_) child->onExit();
  // Cleanup reaches the child itself, not its descendants. Without it actions and timers stay
  // stored, and onEnter registers them again if the child is added back.
  if (cleanup) {
    child->stopAllActions();
    child->unscheduleAllCallbacks();
  }
  child->parent_ = nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  auto it = std::find_if(children_.begin(), children_.end(), [&](const NodePtr& c) { return c.get() == child; });
  if (it == children_.end()) return;
  NodePtr keep = *it;  // the child may die when it leaves the list; finish with it first
  children_.erase(it);
  detachChild(keep, cleanup);
}

void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  // The list is emptied before any callback runs, so an onExit that adds children to this node
  // does not disturb the loop.
  auto old = std::move(children_);
  children_.clear();
  for (auto& c : old) detachChild(c, cleanup);
}

Node* Node::getChildByName(std::string_view name) const {
  for (auto& c : getChildren())
    if (c->name_ == name) return c.get();
  return nullptr;
}

Node* Node::getChildByTag(int tag) const {
  for (auto& c : getChildren())
    if (c->tag_ == tag) return c.get();
  return nullptr;
}

// A child is tested before its subtree, and that subtree before the next sibling; among duplicate
// names the first in this order wins.
Node* Node::seekByName(std::string_view name) const {
  for (auto& c : getChildren()) {
    if (c->name_ == name) return c.get();
    if (Node* n = c->seekByName(name)) return n;
  }
  return nullptr;
}

bool Node::isAncestorOf(const Node* other) const {
  for (const Node* p = other ? other->parent_ : nullptr; p; p = p->parent_)
    if (p == this) return true;
  return false;
}

Node* Node::getScene() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  // The topmost node counts as a scene only while it is running, so a detached tree gives nullptr.
  return n->running_ ? n : nullptr;
}

// ---- geometry ----

void Node::setLocalZOrder(int z) {
  if (z == localZ_) return;
  localZ_ = z;
  if (parent_) parent_->childrenDirty_ = true;
}

void Node::setPosition(Vec2 p) { position_ = p; }
void Node::setAnchorPoint(Vec2 a) { anchor_ = a; }
void Node::setContentSize(Size s) { contentSize_ = s; }
void Node::setScaleX(float s) { scaleX_ = s; }
void Node::setScaleY(float s) { scaleY_ = s; }
void Node::setScale(float s) { scaleX_ = scaleY_ = s; }
void Node::setScale(float sx, float sy) {
  scaleX_ = sx;
  scaleY_ = sy;
}
void Node::setRotation(float d) { rotation_ = d; }

Rect Node::getBoundingBox() const {
  // Covers the node's own content size; children that reach beyond it are not counted.
  return nodeToParentTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

uint8_t Node::getDisplayedOpacity() const {
  int o = opacity_;
  // The walk ends at the first ancestor that does not cascade, even if one above it does. Each
  // step rounds down: 128 under a parent of 128 gives 64.
  for (const Node* n = this; n->parent_ && n->parent_->cascadeOpacity_; n = n->parent_)
    o = o * n->parent_->opacity_ / 255;
  return static_cast<uint8_t>(o);
}

Color3B Node::getDisplayedColor() const {
  int r = color_.r, g = color_.g, b = color_.b;
  for (const Node* n = this; n->parent_ && n->parent_->cascadeColor_; n = n->parent_) {
    r = r * n->parent_->color_.r / 255;
    g = g * n->parent_->color_.g / 255;
    b = b * n->parent_->color_.b / 255;
  }
  return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

// ---- life ----

void Node::onEnter() {
  // Set before the children enter: a child that is removed and added back by a sibling's onEnter
  // then enters through addChild, and the loop's running_ test keeps it from entering twice.
  running_ = true;
  if (internals_->hasWork())
    if (auto* s = Scheduler::current()) s->registerNode(*this);
  // Copy: a child's onEnter may add or remove siblings.
  auto kids = getChildren();
  for (auto& c : kids)
    if (c->parent_ == this && !c->running_) c->onEnter();
  if (onEnterCb_) {
    // The copy keeps the function alive if the callback replaces itself while it runs.
    auto cb = onEnterCb_;
    cb();
  }
}

Node::ObserverId Node::addExitObserver(std::function<void()> fn) {
  // One counter serves all nodes and the first id is 1, so 0 can stand for no observer.
  static ObserverId next = 0;
  exitObservers_.emplace_back(++next, std::move(fn));
  return next;
}

void Node::removeExitObserver(ObserverId id) {
  std::erase_if(exitObservers_, [id](const auto& o) { return o.first == id; });
}

// Mirrors onEnter: callback and observers first, then the children. running_ falls last, so
// getScene() still finds the scene during the callbacks.
void Node::onExit() {
  if (onExitCb_) {
    auto cb = onExitCb_;
    cb();
  }
  if (!exitObservers_.empty()) {
    auto observers = exitObservers_;  // an observer may unregister itself
    for (auto& [id, fn] : observers) {
      const ObserverId wanted = id;
      // The copy may still hold an observer that an earlier one has just removed, so each is
      // looked up in the live list before its call.
      bool still = std::any_of(exitObservers_.begin(), exitObservers_.end(),
                               [wanted](const auto& o) { return o.first == wanted; });
      if (still && fn) fn();
    }
  }
  auto kids = getChildren();
  for (auto& c : kids)
    if (c->parent_ == this && c->running_) c->onExit();
  running_ = false;
}

// ---- transforms ----

AffineTransform Node::nodeToParentTransform() const {
  float rad = -rotation_ * kPiF / 180.0f;  // clockwise degrees
  float cs = std::cos(rad), sn = std::sin(rad);
  AffineTransform t;
  t.a = cs * scaleX_;
  t.b = sn * scaleX_;
  t.c = -sn * scaleY_;
  t.d = cs * scaleY_;
  Vec2 ap(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
  // Places the anchor point exactly on position_. With size 100x50, anchor (0.5, 0.5), scale 2 and
  // position (200, 100), ap is (50, 25) and the translation (100, 50), so (50, 25) maps to (200,
  // 100).
  t.tx = position_.x - (t.a * ap.x + t.c * ap.y);
  t.ty = position_.y - (t.b * ap.x + t.d * ap.y);
  return t;
}

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  // The parent goes on the left, so the node's own transform is applied first and the root's last.
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
  return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
Vec2 Node::convertToNodeSpace(Vec2 w) const { return worldToNodeTransform().apply(w); }
Vec2 Node::convertToWorldSpace(Vec2 l) const { return nodeToWorldTransform().apply(l); }

// ---- actions ----

ActionHandle Node::runAction(std::unique_ptr<Action> action) {
  if (!action) return {};
  // Run numbers are never reused, so a handle outlives its action harmlessly.
  static uint64_t lastRunId = 0;
  Action* raw = action.get();
  raw->runId_ = ++lastRunId;
  raw->startWithTarget(this);
  if (auto* s = Scheduler::current()) raw->setBornFrame(s->frame());
  internals_->actions.push_back(std::move(action));
  if (auto* s = Scheduler::current()) s->registerNode(*this);
  return ActionHandle(raw->runId_);
}

namespace {
// Leaves the entry in the list, because the callers may still be looping over it; they call
// compact() when the loop is done.
void stopEntry(Action& a, Node::Internals& in) {
  a.stop();
  a.markStopped();
  in.needsCompact = true;
}
}  // namespace

void Node::stopAction(ActionHandle handle) {
  if (!handle) return;
  auto& in = *internals_;
  for (auto& a : in.actions)
    if (a->runId_ == handle.id()) {
      if (!a->isStopped()) stopEntry(*a, in);
      break;
    }
  in.compact();
}

void Node::stopActionByTag(int tag) {
  auto& in = *internals_;
  for (auto& a : in.actions)
    if (!a->isStopped() && a->getTag() == tag) {
      stopEntry(*a, in);
      break;
    }
  in.compact();
}

void Node::stopAllActionsByTag(int tag) {
  auto& in = *internals_;
  for (auto& a : in.actions)
    if (!a->isStopped() && a->getTag() == tag) stopEntry(*a, in);
  in.compact();
}

void Node::stopAllActions() {
  auto& in = *internals_;
  for (auto& a : in.actions)
    if (!a->isStopped()) stopEntry(*a, in);
  in.compact();
}

ActionHandle Node::getActionByTag(int tag) const {
  // New actions are appended, so the first match is the one started earliest.
  for (auto& a : internals_->actions)
    if (!a->isStopped() && a->getTag() == tag) return ActionHandle(a->runId_);
  return {};
}

bool Node::isActionRunning(ActionHandle handle) const {
  if (!handle) return false;
  for (auto& a : internals_->actions)
    if (a->runId_ == handle.id()) return !a->isStopped();
  return false;
}

size_t Node::getNumberOfRunningActions() const {
  size_t n = 0;
  for (auto& a : internals_->actions)
    if (!a->isStopped()) ++n;
  return n;
}

// ---- node timers ----

void Node::schedule(std::function<void(float)> cb, double interval, const std::string& key, int repeat,
                    double delay) {
  // Must come before the new timer is stored, or it would kill that one too. A key thus names at
  // most one live timer.
  unschedule(key);
  auto t = std::make_unique<TimerEntry>();
  t->fn = std::move(cb);
  t->key = key;
  t->interval = interval < 0 ? 0 : interval;
  t->repeat = repeat;
  t->delay = delay;
  t->useDelay = delay > 0;
  if (auto* s = Scheduler::current()) t->bornFrame = s->frame();
  internals_->timers.push_back(std::move(t));
  if (auto* s = Scheduler::current()) s->registerNode(*this);
}

void Node::scheduleOnce(std::function<void(float)> cb, double delay, const std::string& key) {
  schedule(std::move(cb), 0, key, 0, delay);
  // schedule() sets useDelay only for delays above 0; this puts a delay of 0 on the same path. The
  // new timer was just appended, so it is the last entry.
  if (!internals_->timers.empty()) internals_->timers.back()->useDelay = true;
}

void Node::unschedule(const std::string& key) {
  for (auto& t : internals_->timers)
    if (!t->dead && t->key == key) {
      t->dead = true;
      internals_->needsCompact = true;
    }
  internals_->compact();
}

void Node::unscheduleAllCallbacks() {
  for (auto& t : internals_->timers) t->dead = true;
  internals_->needsCompact = !internals_->timers.empty();
  internals_->compact();
}

bool Node::isScheduled(const std::string& key) const {
  for (auto& t : internals_->timers)
    if (!t->dead && t->key == key) return true;
  return false;
}

// ---- pause ----

void Node::pause() { paused_ = true; }
void Node::resume() { paused_ = false; }

void Node::pauseRecursive() {
  pause();
  for (auto& c : children_) c->pauseRecursive();
}

// Nothing records who paused a node, so this also wakes nodes that were paused singly before
// pauseRecursive().
void Node::resumeRecursive() {
  resume();
  for (auto& c : children_) c->resumeRecursive();
}

// ---- touch ----

void Node::setTouchListener(std::shared_ptr<TouchListener> l) {
  // The old listener is released first, so setting the same listener again still ends with this
  // node as its owner.
  if (touch_) touch_->owner_ = nullptr;
  touch_ = std::move(l);
  if (touch_) touch_->owner_ = this;
}

// ---- drawing ----

DrawState Node::drawStateFor(const DrawState& parent) const {
  DrawState s;
  s.world = parent.world.concat(nodeToParentTransform());
  s.opacity = opacity_;
  s.color = color_;
  // The state passed in is already cascaded, so one step is enough here. A node without a parent
  // takes over only the transform and keeps its own opacity and colour.
  if (parent_ && parent_->cascadeOpacity_) s.opacity = static_cast<uint8_t>(opacity_ * parent.opacity / 255);
  if (parent_ && parent_->cascadeColor_) {
    s.color = {static_cast<uint8_t>(color_.r * parent.color.r / 255),
               static_cast<uint8_t>(color_.g * parent.color.g / 255),
               static_cast<uint8_t>(color_.b * parent.color.b / 255)};
  }
  return s;
}

void Node::visit(Renderer& r, const DrawState& parent) {
  // An invisible node hides its whole subtree, as the children are not visited either.
  if (!visible_) return;
  DrawState s = drawStateFor(parent);
  const auto& kids = getChildren();
  size_t i = 0;
  // Relies on the sorted order: with z of -2, -1, 0 and 3, two children are drawn before the node
  // and two after. kids is the live list, so drawing code must not add or remove children of this
  // node.
  for (; i < kids.size() && kids[i]->localZ_ < 0; ++i) kids[i]->visit(r, s);
  draw(r, s);
  for (; i < kids.size(); ++i) kids[i]->visit(r, s);
}

void Node::draw(Renderer&, const DrawState&) {}

// ---- cloning ----

void Node::copyPropertiesTo(Node& c) const {
  // Tree links, arrival number, running and pause flags, callbacks and touch listener stay behind.
  // userData_ is copied as a std::any, so a shared pointer in it ends up shared by both nodes.
  c.name_ = name_;
  c.tag_ = tag_;
  c.localZ_ = localZ_;
  c.position_ = position_;
  c.anchor_ = anchor_;
  c.contentSize_ = contentSize_;
  c.scaleX_ = scaleX_;
  c.scaleY_ = scaleY_;
  c.rotation_ = rotation_;
  c.visible_ = visible_;
  c.opacity_ = opacity_;
  c.cascadeOpacity_ = cascadeOpacity_;
  c.color_ = color_;
  c.cascadeColor_ = cascadeColor_;
  c.shader_ = shader_;
  c.userData_ = userData_;
}

NodePtr Node::clone() const {
  NodePtr copy = makeEmptyCopy();
  copyPropertiesTo(*copy);
  for (auto& child : getChildren()) {
    NodePtr cc = child->clone();
    // Plain linking is enough, as the copy is not running. Going through the children in drawing
    // order gives them rising arrival numbers, which keeps the order among equal z.
    copy->insertChild(cc, child->localZ_);
  }
  return copy;
}

}  // namespace orv::engine
