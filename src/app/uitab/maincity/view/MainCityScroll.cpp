/*
 * Scrolls the city by moving its near layer and placing every other layer at a fixed fraction of
 * that position. Touches pass from the touch layer's panel through onPartnerTouch to the began,
 * moved and ended handlers; a drag and the glide after a release both move the city through
 * moveStep. Each synchronised move also carries the followers along and checks whether the
 * sunshine should show or hide. Nodes are held weakly and callbacks are guarded by alive_, so
 * either side may go first.
 */
#include "app/uitab/maincity/view/MainCityScroll.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/common/MyArm.h"
#include "base/Log.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/Layout.h"

namespace orv::app {
namespace {

constexpr float kArmSpeed = 24.0f / AniFPS;

// The next glide speed on one axis: slowed by `decay` towards the travel
// direction's opposite, and 0 once it would change sign.
float decayed(float v, float decay, int dir) {
  // `dir` has to match the sign of `v`, or the speed would grow. With a decay of 3 and direction
  // 1, a speed of 10 goes 7, 4, 1 and then 0, since -2 would have changed sign.
  if (v == 0) return 0;
  const float next = v - decay * static_cast<float>(dir);
  return (next > 0) == (v > 0) && next != 0 ? next : 0;
}

}  // namespace

// Row n - 1 belongs to layer n. With the near layer at x = -100, the seventh layer stands at -35,
// while the first stands at +5: negative factors move against the drag.
const std::array<LayerFactor, MainCityScroll::kLayers>& MainCityScroll::factors() {
  static const std::array<LayerFactor, kLayers> table{{{-0.05f, -0.02f},
                                                       {-0.05f, -0.02f},
                                                       {-0.05f, -0.03f},
                                                       {-0.05f, -0.08f},
                                                       {-0.05f, -0.15f},
                                                       {0.15f, 0.05f},
                                                       {0.35f, 0.08f},
                                                       {0.52f, 0.22f},
                                                       {0.66f, 0.33f},
                                                       {0.82f, 0.6f},
                                                       {1, 1}}};
  return table;
}

// Layer 3 is looked up as "bg3_panel" and its picture as "bg3-1_img"; the city layout must use
// exactly these names.
std::string MainCityScroll::panelName(int layer) { return "bg" + std::to_string(layer) + "_panel"; }
std::string MainCityScroll::imageName(int layer) { return "bg" + std::to_string(layer) + "-1_img"; }

MainCityScroll::MainCityScroll(const engine::NodePtr& root, float screenWidth, std::function<int()> updateCount)
    : root_(root), screenWidth_(screenWidth), updateCount_(std::move(updateCount)) {
  if (!root) {
    logError("MainCityScroll: no city root; the city does not scroll");
    return;
  }
  for (int n = 1; n <= kLayers; ++n) {
    engine::Node* panel = root->seekByName(panelName(n));
    // A missing panel leaves its slot empty, layer(n) then answers null, and the remaining layers
    // still scroll.
    if (!panel) {
      logError("MainCityScroll: the city layout has no \"%s\"", panelName(n).c_str());
      continue;
    }
    layers_[n - 1] = panel->ptr();
  }
}

MainCityScroll::~MainCityScroll() { stop(); }

std::shared_ptr<engine::Node> MainCityScroll::layer(int n) const {
  // Layers are numbered from 1; a number out of range gives null, just like a layer that is gone.
  if (n < 1 || n > kLayers) return nullptr;
  return layers_[n - 1].lock();
}

// This is screenWidth_ - kLeftMargin, so each further point of screen width takes one point off
// the way the city can travel.
float MainCityScroll::minX() const { return -(kLeftMargin - screenWidth_); }

engine::Vec2 MainCityScroll::nearPosition() const {
  auto near = layer(kLayers);
  return near ? near->getPosition() : engine::Vec2{};
}

void MainCityScroll::setNearPosition(engine::Vec2 p) {
  // Moves the near layer and the followers alone; callers run syncHorizOrVertMove afterwards to
  // bring the other layers along.
  if (auto near = layer(kLayers)) near->setPosition(p);
  placeFollowers();
}

void MainCityScroll::setLayerImageScales() {
  auto root = root_.lock();
  if (!root) return;
  for (int n = 1; n <= kLayers; ++n) {
    if (engine::Node* img = root->seekByName(imageName(n))) img->setScale(n == kLayers ? kNearImageScale : 1.0f);
    else logError("MainCityScroll: the city layout has no \"%s\"", imageName(n).c_str());
  }
}

std::shared_ptr<MyArm> MainCityScroll::createSunshine() {
  auto host = layer(3);
  if (!host) return nullptr;
  auto arm = MyArm::newArm();
  arm->setName(kSunshine);
  arm->create(kSunshine, kSunshineDir);
  arm->setPosition(kSunshinePos);
  arm->setSpeed(kArmSpeed);
  // Played and paused at once, the animation waits at its beginning until the first sunshine event
  // resumes it.
  arm->play("sunshine_1");
  arm->pause();
  host->addChild(arm, 1);
  sunshine_ = arm;
  // The flag keeps a second call from registering again, and tells stop whether there is a
  // listener to remove.
  if (ObjNotification* bus = ObjNotificationM.tryGet(); bus && !sunshineListening_) {
    bus->addEventListener(
        kSunshineEvent,
        guarded(alive_,
                [this](EventData* p) {
                  // An event without a string under "name" is ignored, as reading it as text would
                  // throw.
                  if (p && p->is_object() && p->contains("name") && (*p)["name"].is_string())
                    onSunshineEvent((*p)["name"].get<std::string>());
                }),
        ListenerKey(MAXPRIORITY));
    sunshineListening_ = true;
  }
  return arm;
}

void MainCityScroll::onSunshineEvent(const std::string& name) {
  auto arm = sunshine_.lock();
  if (!arm) return;
  arm->resume();
  arm->setSpeed(kArmSpeed);
  if (name == "show") {
    arm->playNext("sunshine_1", 0, "sunshine_2", MaxLoopNum);
  } else if (name == "hide") {
    // If the light is still in its first animation, hiding goes straight to "sunshine_4";
    // otherwise "sunshine_3" comes before it.
    if (arm->getCurID() == std::optional<std::string>("sunshine_1")) arm->play("sunshine_4", 0);
    else arm->playNext("sunshine_3", 0, "sunshine_4", 0);
  }
}

void MainCityScroll::createTouchLayer(engine::Node& scene) {
  // While a touch layer exists, a second call adds nothing; after stop a new one can be made.
  if (touchLayer_.lock()) return;
  auto layer = engine::Layer::create();
  layer->setName("mainCityTouchLayer");
  layer->setTouchEnabled(true);
  layer->setSwallowTouches(true);
  auto panel = engine::ui::Layout::create();
  panel->setContentSize(layer->getContentSize());
  panel->setTouchEnabled(true);
  // A drag surface under everything: a tap on bare ground is not its to
  // answer, so it lets the touch go on to the layer, which ends it there.
  panel->setSwallowTouches(false);
  // The panel can outlive this object, so the callback checks the alive_ watch before touching any
  // member.
  engine::ui::Widget::TouchEventListener onTouch = [this, alive = alive_.watch()](engine::ui::Widget& w,
                                                                                  engine::ui::TouchEventType type) {
    if (alive.expired()) return;
    using T = engine::ui::TouchEventType;
    switch (type) {
      case T::Began: {
        const engine::Vec2 p = w.getTouchBeganPosition();
        lastPanel_ = {"began", p.x, p.y, p.x, p.y};
        break;
      }
      case T::Moved: {
        const engine::Vec2 p = w.getTouchMovePosition();
        // A move carries the last stored point along with the new one, because moveStep works on
        // the difference between the two.
        lastPanel_ = {"moved", lastPanel_.x, lastPanel_.y, p.x, p.y};
        break;
      }
      case T::Ended: {
        const engine::Vec2 p = w.getTouchEndPosition();
        lastPanel_.name = "ended";
        lastPanel_.x = p.x;
        lastPanel_.y = p.y;
        break;
      }
      case T::Canceled:
        return;
    }
    onPartnerTouch(lastPanel_);
  };
  panel->addTouchEventListener(std::move(onTouch));
  layer->addChild(panel);
  scene.addChild(layer, -MAXPRIORITY);
  touchLayer_ = layer;
  // Nothing runs per frame until the first press.
  stopCounter();
  stopGlide();
}

void MainCityScroll::stop() {
  // Works in any state and can be repeated: the destructor calls it too, after a caller may
  // already have done so.
  stopCounter();
  stopGlide();
  if (auto layer = touchLayer_.lock()) layer->removeFromParent();
  touchLayer_.reset();
  if (sunshineListening_) {
    if (ObjNotification* bus = ObjNotificationM.tryGet()) bus->removeEventListener(kSunshineEvent, ListenerKey(MAXPRIORITY));
    sunshineListening_ = false;
  }
}

void MainCityScroll::onPartnerTouch(const CityTouch& phase) {
  // Touches are dropped until updateCount_ answers at least 2; without that function all of them
  // are taken.
  if (updateCount_ && updateCount_() < 2) return;
  // A NaN would pass both border checks in moveStep, since its comparisons are false, and would
  // end up in the layers' positions.
  for (float v : {phase.x, phase.y, phase.prevX, phase.prevY})
    if (!std::isfinite(v)) {
      logError("MainCityScroll: a touch \"%s\" without a usable point is dropped", phase.name.c_str());
      return;
    }
  engine::Vec2 cur(phase.x, phase.y), prev(phase.prevX, phase.prevY);
  if (auto layer = touchLayer_.lock()) {
    // Both points go through the same conversion, so their difference is in the touch layer's own
    // units; without the layer the raw points are used.
    cur = layer->convertToNodeSpace(cur);
    prev = layer->convertToNodeSpace(prev);
  }
  if (phase.name == "began") onTouchBegan(cur.x, cur.y, prev.x, prev.y);
  else if (phase.name == "moved") onTouchMoved(cur.x, cur.y, prev.x, prev.y);
  else if (phase.name == "ended") onTouchEnded(cur.x, cur.y, prev.x, prev.y);
  else logError("MainCityScroll: a touch named \"%s\" is dropped", phase.name.c_str());
}

void MainCityScroll::setMainCityAlign(std::string_view side) {
  engine::Vec2 p = nearPosition();
  // Only the named axis changes and the other keeps its value; any other word does nothing.
  if (side == "left" || side == "right") {
    p.x = side == "left" ? kAlignLeft : kAlignRight;
    setNearPosition(p);
    syncHorizOrVertMove(true);
  } else if (side == "top" || side == "bottom") {
    p.y = side == "top" ? kAlignTop : kAlignBottom;
    setNearPosition(p);
    syncHorizOrVertMove(false);
  }
}

void MainCityScroll::syncHorizOrVertMove(bool horizontal) {
  const engine::Vec2 p = nearPosition();
  // The near layer is left out because the others are derived from it. Each call changes one axis
  // and keeps the other: with the near layer at y = -50, the tenth layer goes to -30.
  for (int n = 1; n < kLayers; ++n) {
    auto l = layer(n);
    if (!l) continue;
    const LayerFactor f = factors()[n - 1];
    const engine::Vec2 at = l->getPosition();
    if (horizontal) l->setPosition(p.x * f.horiz, at.y);
    else l->setPosition(at.x, p.y * f.vert);
  }
  // The followers copy their layers' positions, so they are placed after the layers have moved.
  placeFollowers();
  sunshineTest();
}

void MainCityScroll::placeFollowers() {
  for (const auto& [n, weak] : followers_)
    if (auto node = weak.lock(); node && layer(n)) node->setPosition(layer(n)->getPosition());
}

void MainCityScroll::follow(int n, const engine::NodePtr& node) {
  auto l = layer(n);
  if (!node || !l) {
    logError("MainCityScroll: nothing follows layer %d", n);
    return;
  }
  // Placed at once, the node is right before the first scroll. It is kept weakly, and
  // placeFollowers skips it once it is gone.
  node->setPosition(l->getPosition());
  followers_.emplace_back(n, node);
}

void MainCityScroll::sunshineTest() {
  const engine::Vec2 p = nearPosition();
  const bool inside = p.y >= kSunMinY && p.y <= kSunMaxY && p.x >= kSunMinX && p.x <= kSunMaxX;
  const char* post = nullptr;
  // sunshineIsHide_ lets an event out only when the near layer enters or leaves the area, not on
  // every step within it.
  if (inside && sunshineIsHide_ == 1) {
    sunshineIsHide_ = 0;
    post = "show";
  } else if (!inside && sunshineIsHide_ == 0) {
    sunshineIsHide_ = 1;
    post = "hide";
  }
  if (!post) return;
  // With a notification centre the event comes back through the listener set up in createSunshine;
  // without one the handler is called directly.
  if (ObjNotification* bus = ObjNotificationM.tryGet()) bus->postEvent(kSunshineEvent, EventData{{"name", post}});
  else onSunshineEvent(post);
}

void MainCityScroll::onTouchBegan(float x, float y, float, float) {
  // A press catches a gliding city. Both finger marks start at the same point, so a release
  // without any movement gives a speed of 0.
  stopGlide();
  prevFinger_ = curFinger_ = engine::Vec2(x, y);
  dx_ = dy_ = 0;
  counter_ = 1;
  startCounter();
}

void MainCityScroll::onTouchMoved(float x, float y, float px, float py) { moveStep(x, y, px, py); }

void MainCityScroll::onTouchEnded(float x, float y, float, float) {
  // A release counts only if an earlier press has set both marks.
  if (!curFinger_ || !prevFinger_) return;
  curFinger_ = engine::Vec2(x, y);
  // counter_ is 1 after each move step and rises every frame, so a finger that rests before
  // release leaves a weaker glide. A last move from x = 100 to 130 and a release there at a count
  // of 3 give 30 / 3 = 10 per frame, times kReleaseRate.
  const float frames = static_cast<float>(std::max(1, counter_));
  dx_ = (curFinger_->x - prevFinger_->x) / frames * kReleaseRate;
  dy_ = (curFinger_->y - prevFinger_->y) / frames * kReleaseRate * kReleaseRateY;
  // A speed of 0 gets -1, which has no effect because decayed returns 0 before using the
  // direction.
  xDir_ = dx_ > 0 ? 1 : -1;
  yDir_ = dy_ > 0 ? 1 : -1;
  stopCounter();
  // Set before startGlide, which clears it again if there is no near layer to run the glide on.
  easing_ = true;
  startGlide();
}

void MainCityScroll::onTouchCanceled(float, float, float, float) {}

void MainCityScroll::moveStep(float x, float y, float px, float py) {
  auto near = layer(kLayers);
  if (!near) return;
  const engine::Vec2 start = near->getPosition();
  // The horizontal move is finished, layers included, before the vertical one; each axis is held
  // within its own borders.
  float nx = start.x + (x - px);
  bool clamped = false;
  if (nx > kRightX) {
    nx = kRightX;
    clamped = true;
  } else if (nx < minX()) {
    nx = minX();
    clamped = true;
  }
  // Only a glide changes speed and direction at a border; a city dragged by the finger simply
  // stops there.
  if (clamped && easing_) {
    dx_ *= kBounce;
    xDir_ = -xDir_;
  }
  near->setPosition(nx, start.y);
  syncHorizOrVertMove(true);

  float ny = start.y + (y - py);
  clamped = false;
  if (ny > kTopY) {
    ny = kTopY;
    clamped = true;
  } else if (ny < kBottomY) {
    ny = kBottomY;
    clamped = true;
  }
  if (clamped && easing_) {
    dy_ *= kBounce;
    yDir_ = -yDir_;
  }
  near->setPosition(nx, ny);
  syncHorizOrVertMove(false);

  // In a glide these marks receive layer positions instead of finger points; the next press sets
  // both afresh.
  prevFinger_ = curFinger_;
  curFinger_ = engine::Vec2(x, y);
  counter_ = 1;
}

void MainCityScroll::glideFrame() {
  dx_ = decayed(dx_, kDecayX, xDir_);
  dy_ = decayed(dy_, kDecayY, yDir_);
  // The glide goes on while either axis still has speed, so a sideways glide is not cut short when
  // the vertical one ends.
  if (dx_ == 0 && dy_ == 0) {
    stopGlide();
    return;
  }
  const engine::Vec2 p = nearPosition();
  // Passing the current position as the previous point makes moveStep's difference exactly this
  // frame's speed, so a glide obeys the same borders as a drag.
  moveStep(p.x + dx_, p.y + dy_, p.x, p.y);
}

void MainCityScroll::startCounter() {
  auto root = root_.lock();
  if (!root) return;
  // An interval of 0 runs this every frame, from the press until the release or stop.
  root->schedule(guarded(alive_, [this](float) { ++counter_; }), 0, kCounterKey);
}

void MainCityScroll::stopCounter() {
  if (auto root = root_.lock()) root->unschedule(kCounterKey);
}

void MainCityScroll::startGlide() {
  auto near = layer(kLayers);
  if (!near) {
    easing_ = false;
    return;
  }
  near->schedule(guarded(alive_, [this](float) { glideFrame(); }), 0, kGlideKey);
}

void MainCityScroll::stopGlide() {
  // Cleared even when the near layer is gone, so that a later drag is not taken for a glide at the
  // borders.
  easing_ = false;
  if (auto near = layer(kLayers)) near->unschedule(kGlideKey);
}

}  // namespace orv::app
