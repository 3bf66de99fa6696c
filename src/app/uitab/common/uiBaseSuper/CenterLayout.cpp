/*
 * Runs the popup layer from its construction to its close, and the stack that decides which open
 * layer is dark. showActionByKey animates a child stored by addChildByParams and pushes the layer
 * onto the stack; closeActionByKey shrinks that child, then pops and removes the layer. The stack
 * holds weak handles and never owns a layer. It changes darkness only through setWhite and
 * setBlack, which treat the middle and both side panels alike.
 */
#include "app/uitab/common/uiBaseSuper/CenterLayout.h"

#include <algorithm>

#include "app/uitab/common/KitScene.h"
#include "engine/actions/Actions.h"

namespace orv::app {
namespace {

// Goes through the whole subtree, since a widget may sit below a plain node that takes no touches
// itself.
void stopTouchesUnder(engine::Node& node) {
  for (auto& c : node.getChildren()) {
    if (auto* w = dynamic_cast<engine::ui::Widget*>(c.get())) w->setTouchEnabled(false);
    stopTouchesUnder(*c);
  }
}

}  // namespace

CenterLayout::CenterLayout(bool blackBackdrop) {
  engine::Size screen = screenSize();
  setContentSize({kDesignWidth, screen.height});
  // On a screen 1280 wide the layer starts at 160; on one 800 wide it starts at -80, so the design
  // is cut evenly on both sides.
  setPosition((screen.width - kDesignWidth) / 2, 0);
  setTouchEnabled(true);
  if (blackBackdrop) {
    setBackGroundColor(engine::Color3B::black());
    setBackGroundColorOpacity(kBackdropOpacity);
  }
  // Must follow the backdrop settings, because the panels copy the layer's colour, type and
  // opacity as they are at this moment.
  initBackground();
}

std::shared_ptr<CenterLayout> CenterLayout::create(bool blackBackdrop) {
  return engine::make<CenterLayout>(blackBackdrop);
}

void CenterLayout::initBackground() {
  engine::Size screen = screenSize();
  float margin = (screen.width - kDesignWidth) / 2;
  // A screen narrower than the design has no margins; the panels then get zero width.
  if (margin < 0) margin = 0;
  auto makePanel = [&](float x) {
    auto pan = engine::ui::Layout::create();
    pan->setContentSize({margin, screen.height});
    pan->setPosition(x, 0);
    pan->setTouchEnabled(true);
    pan->setBackGroundColor(getBackGroundColor());  // also switches a solid colour on
    pan->setBackGroundColorType(getBackGroundColorType());
    pan->setBackGroundColorOpacity(getBackGroundColorOpacity());
    addChild(pan);
    return pan;
  };
  // Positions are relative to the layer: with a margin of 160 the left panel starts at -160 and
  // the right one at 960.
  lefPan_ = makePanel(-margin);
  rigPan_ = makePanel(kDesignWidth);
}

void CenterLayout::onEnter() {
  entered_ = true;
  bringDialogToFront(*this);
  engine::ui::Layout::onEnter();
}

void CenterLayout::addChildByParams(const ChildParams& p) {
  if (!p.child) return;
  addChild(p.child);
  // A repeated key points to the newer child; the earlier one stays on the layer but can no longer
  // be reached by key.
  keyed_[p.key] = p.child;
  // Converts from the parent's coordinates: with the layer at x 160, a child asked for at 480 is
  // set to 320.
  p.child->setPosition(p.x - getPositionX(), p.y - getPositionY());
  if (p.ZOrder) p.child->setLocalZOrder(*p.ZOrder);
}

engine::Node* CenterLayout::keyed(const std::string& key) const {
  auto it = keyed_.find(key);
  if (it == keyed_.end()) return nullptr;
  auto child = it->second.lock();
  // A child that was moved to another parent no longer counts, even while it is alive.
  return child && child->getParent() == this ? child.get() : nullptr;
}

void CenterLayout::showActionByKey(const std::string& key) {
  engine::Node* child = keyed(key);
  // An unknown key also skips the push, so the stack stays as it was.
  if (!child) return;
  child->setScale(0.1f);
  child->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2, 1.2f), engine::ScaleTo::create(0.1, 1.0f)));
  // shared_from_this needs a layer that is already held by a shared_ptr, as create returns it.
  CenterLayoutBackgroundColorCtrl::push(std::static_pointer_cast<CenterLayout>(shared_from_this()));
}

void CenterLayout::showActionEventByKey(const std::string& key, const std::function<void()>& callback) {
  showActionByKey(key);
  // Runs at once, before the animation has finished, and also when the key is unknown.
  if (callback) callback();
}

void CenterLayout::stopTouches() {
  setTouchEnabled(false);
  stopTouchesUnder(*this);
}

void CenterLayout::closeActionByKey(const std::string& key) {
  engine::Node* child = keyed(key);
  // A second close is ignored, so the layer is popped and removed once. With an unknown key the
  // layer stays open and keeps its touches.
  if (!child || closing_) return;
  closing_ = true;
  stopTouches();
  // A weak handle keeps the pending action from prolonging the layer's life; if the layer has gone
  // by then, the callback does nothing.
  std::weak_ptr<engine::Node> self = weak_from_this();
  child->runAction(engine::Sequence::create(engine::ScaleTo::create(kCloseTime, 0.1f), engine::CallFunc::create([self] {
    auto layer = std::static_pointer_cast<CenterLayout>(self.lock());
    if (!layer) return;
    // The pop must come before the removal. A layer that has left the screen counts as stale, so
    // pop would not see it as the top and the layer below would stay transparent.
    CenterLayoutBackgroundColorCtrl::pop(layer.get());
    layer->removeFromParent();
  })));
}

void CenterLayout::closeActionEventByKey(const std::string& key, const std::function<void()>& callback) {
  closeActionByKey(key);
  // Called when the shrinking starts, not when the layer has gone.
  if (callback) callback();
}

void CenterLayout::setWhite() {
  setBackGroundColorOpacity(0);
  if (lefPan_) lefPan_->setBackGroundColorOpacity(0);
  if (rigPan_) rigPan_->setBackGroundColorOpacity(0);
}

void CenterLayout::setBlack(uint8_t opacity) {
  setBackGroundColorOpacity(opacity);
  if (lefPan_) lefPan_->setBackGroundColorOpacity(opacity);
  if (rigPan_) rigPan_->setBackGroundColorOpacity(opacity);
}

namespace CenterLayoutBackgroundColorCtrl {
namespace {

std::vector<std::weak_ptr<CenterLayout>>& stack() {
  static std::vector<std::weak_ptr<CenterLayout>> entries;
  return entries;
}

// Gone, or left the screen without its close action.
bool stale(const std::shared_ptr<CenterLayout>& layer) {
  // A layer that has not entered yet is kept, because it may be pushed before it is put on the
  // scene.
  return !layer || (layer->hasEntered() && !layer->isRunning());
}

// The live top, after dropping stale entries above it.
std::shared_ptr<CenterLayout> liveTop() {
  auto& s = stack();
  while (!s.empty()) {
    auto top = s.back().lock();
    if (!stale(top)) return top;
    s.pop_back();
  }
  return nullptr;
}

}  // namespace

void push(const CenterLayoutPtr& layer) {
  if (!layer) return;
  // Only the previous top needs clearing. Pushing the current top again leaves its darkness alone,
  // and the new top keeps the opacity it came with.
  if (auto top = liveTop(); top && top != layer) top->setWhite();
  auto& s = stack();
  // Removes an earlier entry of the same layer, so a repeated push moves it to the top instead of
  // listing it twice.
  s.erase(std::remove_if(s.begin(), s.end(), [&](const auto& w) { return w.lock() == layer; }), s.end());
  s.push_back(layer);
}

void pop(const CenterLayout* layer) {
  // Has to be found out before the erase, after which the layer below would be the top.
  bool wasTop = liveTop().get() == layer;
  auto& s = stack();
  auto it = std::find_if(s.begin(), s.end(), [&](const auto& w) { return w.lock().get() == layer; });
  if (it == s.end()) return;
  s.erase(it);
  // Closing a layer from the middle of the stack leaves the dark top untouched.
  if (!wasTop) return;
  if (auto top = liveTop()) top->setBlack();
}

std::vector<CenterLayoutPtr> childs() {
  std::vector<CenterLayoutPtr> out;
  for (auto& w : stack())
    if (auto l = w.lock(); !stale(l)) out.push_back(l);
  return out;
}

void reset() { stack().clear(); }

}  // namespace CenterLayoutBackgroundColorCtrl

}  // namespace orv::app
