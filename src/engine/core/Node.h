#pragma once
// The scene-graph node. Nodes are shared objects (create them with
// Node::create or make<T>()); a parent owns its children, a child knows its
// parent by a plain pointer that the parent clears when it goes away.
//
// Drawing order: children with negative z, the node itself, then children
// with z >= 0; equal z keeps insertion order. Actions and node timers run
// only while the node is on the running scene and not paused, and they are
// owned by the node, so they never outlive it.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"
#include "engine/core/ShaderState.h"

namespace orv::engine {

class Node;
class Renderer;
class TouchListener;
using NodePtr = std::shared_ptr<Node>;

template <typename T, typename... Args>
std::shared_ptr<T> make(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

// What a draw call needs from the path down to a node.
struct DrawState {
  AffineTransform world;
  uint8_t opacity = 255;  // displayed opacity after cascading
  Color3B color;          // displayed colour after cascading
};

class Node : public std::enable_shared_from_this<Node> {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  static NodePtr create() { return make<Node>(); }

  // ---- tree ----
  void addChild(const NodePtr& child);
  void addChild(const NodePtr& child, int localZOrder);
  void addChild(const NodePtr& child, int localZOrder, int tag);
  void addChild(const NodePtr& child, int localZOrder, const std::string& name);
  void removeChild(Node* child, bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  Node* getParent() const { return parent_; }
  // Children in drawing order (sorted by z, then insertion).
  const std::vector<NodePtr>& getChildren() const;
  size_t getChildrenCount() const { return children_.size(); }
  Node* getChildByName(std::string_view name) const;  // direct children only
  Node* getChildByTag(int tag) const;
  // Depth-first search of the whole subtree (the node itself excluded).
  Node* seekByName(std::string_view name) const;
  template <typename T>
  T* seekByNameAs(std::string_view name) const { return dynamic_cast<T*>(seekByName(name)); }
  NodePtr ptr() { return shared_from_this(); }
  bool isAncestorOf(const Node* other) const;

  // ---- identity ----
  const std::string& getName() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  int getTag() const { return tag_; }
  void setTag(int t) { tag_ = t; }
  std::any& userData() { return userData_; }
  virtual const char* typeName() const { return "Node"; }

  // ---- geometry ----
  int getLocalZOrder() const { return localZ_; }
  void setLocalZOrder(int z);
  Vec2 getPosition() const { return position_; }
  void setPosition(Vec2 p);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  Vec2 getAnchorPoint() const { return anchor_; }
  void setAnchorPoint(Vec2 a);
  Size getContentSize() const { return contentSize_; }
  virtual void setContentSize(Size s);
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  float getScale() const { return scaleX_; }
  void setScaleX(float s);
  void setScaleY(float s);
  void setScale(float s);
  void setScale(float sx, float sy);
  float getRotation() const { return rotation_; }
  void setRotation(float degrees);
  // Bounding box in the parent's space.
  Rect getBoundingBox() const;

  // ---- look ----
  bool isVisible() const { return visible_; }
  virtual void setVisible(bool v) { visible_ = v; }
  uint8_t getOpacity() const { return opacity_; }
  virtual void setOpacity(uint8_t o) { opacity_ = o; }
  // Opacity does not pass to children unless cascading is switched on.
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
  Color3B getColor() const { return color_; }
  virtual void setColor(Color3B c) { color_ = c; }
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
  ShaderState getShaderState() const { return shader_; }
  void setShaderState(ShaderState s) { shader_ = s; }
  // Displayed values after cascading from ancestors.
  uint8_t getDisplayedOpacity() const;
  Color3B getDisplayedColor() const;

  // ---- life on the running scene ----
  bool isRunning() const { return running_; }
  virtual void onEnter();
  virtual void onExit();
  // Optional callbacks run from onEnter/onExit (after children entered / before they exit).
  void setOnEnterCallback(std::function<void()> cb) { onEnterCb_ = std::move(cb); }
  void setOnExitCallback(std::function<void()> cb) { onExitCb_ = std::move(cb); }
  // Observers of the node leaving the running scene; several may watch one
  // node. An observer may remove itself (or others) when it is called.
  using ObserverId = uint64_t;
  ObserverId addExitObserver(std::function<void()> fn);
  void removeExitObserver(ObserverId id);
  // The scene this node is on, or nullptr.
  Node* getScene();

  // ---- transforms ----
  AffineTransform nodeToParentTransform() const;
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const;
  Vec2 convertToNodeSpace(Vec2 world) const;
  Vec2 convertToWorldSpace(Vec2 local) const;

  // ---- actions ----
  // Starts an action; the handle names this run only (empty for no action).
  ActionHandle runAction(std::unique_ptr<Action> action);
  // Stops the run the handle names when it is still going on this node;
  // a stale handle stops nothing.
  void stopAction(ActionHandle handle);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  void stopAllActions();
  // The first running action with the tag; empty when there is none.
  ActionHandle getActionByTag(int tag) const;
  bool isActionRunning(ActionHandle handle) const;
  size_t getNumberOfRunningActions() const;

  // ---- node timers (paused with the node) ----
  // A repeating callback; interval 0 runs every frame. `repeat` < 0 repeats
  // forever, n >= 0 runs n + 1 times. Re-using a key replaces that timer.
  void schedule(std::function<void(float)> cb, double interval, const std::string& key, int repeat = -1,
                double delay = 0);
  void scheduleOnce(std::function<void(float)> cb, double delay, const std::string& key);
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();
  bool isScheduled(const std::string& key) const;

  // ---- pause ----
  // Pauses this node's actions, timers and touch listener (not its children).
  void pause();
  void resume();
  bool isPaused() const { return paused_; }
  // Pause or resume the node and everything under it.
  void pauseRecursive();
  void resumeRecursive();

  // ---- touch ----
  void setTouchListener(std::shared_ptr<TouchListener> l);
  TouchListener* getTouchListener() const { return touch_.get(); }

  // ---- drawing ----
  // Visits the subtree: computes state and calls draw() in drawing order.
  virtual void visit(Renderer& r, const DrawState& parent);
  // Draws the node itself; the base node draws nothing.
  virtual void draw(Renderer& r, const DrawState& state);
  DrawState drawStateFor(const DrawState& parent) const;

  // ---- cloning (editor layouts) ----
  // Makes a copy of this node and its subtree (properties, not actions or timers).
  NodePtr clone() const;

  // Engine internals (action manager and scheduler use these).
  struct Internals;
  Internals& internals() { return *internals_; }

 protected:
  // Subclasses copy their own properties into `copy` (created by makeEmptyCopy).
  virtual NodePtr makeEmptyCopy() const { return make<Node>(); }
  virtual void copyPropertiesTo(Node& copy) const;

 private:
  void insertChild(const NodePtr& child, int z);
  void sortChildren() const;
  void detachChild(const NodePtr& child, bool cleanup);

  Node* parent_ = nullptr;
  mutable std::vector<NodePtr> children_;
  mutable bool childrenDirty_ = false;
  std::string name_;
  int tag_ = -1;
  int localZ_ = 0;
  uint64_t arrival_ = 0;
  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool visible_ = true;
  uint8_t opacity_ = 255;
  bool cascadeOpacity_ = false;
  Color3B color_;
  bool cascadeColor_ = false;
  ShaderState shader_ = ShaderState::Normal;
  bool running_ = false;
  bool paused_ = false;
  std::function<void()> onEnterCb_, onExitCb_;
  std::vector<std::pair<ObserverId, std::function<void()>>> exitObservers_;
  std::shared_ptr<TouchListener> touch_;
  std::any userData_;
  std::unique_ptr<Internals> internals_;
};

}  // namespace orv::engine
