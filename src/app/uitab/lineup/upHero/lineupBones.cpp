/*
 * Lets the player drag a figure on the grid or tap it off. A press hides the figure and puts an
 * icon under the finger, moves carry the icon, and the release shows the figure again and either
 * posts a drop or takes the hero off. Drop points are in the grid's space, because the icon is the
 * grid's child. The shared lineupIconMoving flag is tested before a release acts and raised by
 * takeOff, so no second change starts during a flight.
 */
#include "app/uitab/lineup/upHero/lineupBones.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/common/events/LineUpEvents.h"
#include "app/uitab/common/DrawnOver.h"
#include "app/uitab/lineup/LineupDef.h"
#include "app/uitab/lineup/LineupPayload.h"
#include "app/uitab/lineup/selectHero/listViewCtrl.h"

namespace orv::app {
namespace {

// A rectangle of `node`'s space on the screen.
engine::Rect onScreen(const engine::Node& node, const engine::Rect& r) {
  const engine::Vec2 a = node.convertToWorldSpace({r.minX(), r.minY()});
  const engine::Vec2 b = node.convertToWorldSpace({r.maxX(), r.maxY()});
  // Taking the smaller corner and absolute sizes keeps the rectangle valid for a mirrored node:
  // corners at x 300 and 220 give left 220 and width 80.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

}  // namespace

lineupBones::lineupBones(std::weak_ptr<engine::Node> grid, int idx, std::optional<LineupIconData> iconData)
    : fromClass_(std::move(grid)), idx_(idx), iconData_(std::move(iconData)) {}

std::shared_ptr<lineupBones> lineupBones::create(std::weak_ptr<engine::Node> grid, int idx,
                                                 std::optional<LineupIconData> iconData) {
  return engine::make<lineupBones>(std::move(grid), idx, std::move(iconData));
}

// The borders count as inside. The point is in screen coordinates, not the grid's.
bool lineupBones::onPlayArea(engine::Vec2 s) {
  return s.x >= kAreaLeft && s.x <= kAreaRight && s.y >= kAreaBottom && s.y <= kAreaTop;
}

std::optional<engine::Rect> lineupBones::bodyOnScreen() const {
  const herobBones* h = hero();
  // Before the build there is no body, so hitTest refuses every touch.
  if (!h || !built()) return std::nullopt;
  // A placeholder has no bones to measure, so its plate stands for the body.
  if (const engine::ui::Layout* plate = h->standInPlate()) {
    const engine::Size s = plate->getContentSize();
    return onScreen(*plate, {0, 0, s.width, s.height});
  }
  const engine::Rect pose = h->getBonesBoundingBox();
  if (pose.size.width <= 0 || pose.size.height <= 0) return std::nullopt;
  return onScreen(*h, pose);
}

// Tests the drawn body instead of the square node, and lets the front figure win. Where two bodies
// overlap, the one behind finds the other drawn over it at that point and refuses the touch.
bool lineupBones::hitTest(engine::Vec2 world) const {
  const std::optional<engine::Rect> body = bodyOnScreen();
  if (!body || !body->contains(world) || !isInsideClippingAncestors(world)) return false;
  const engine::Node* grid = getParent();
  if (!grid) return true;
  for (const auto& c : grid->getChildren()) {
    const auto* other = dynamic_cast<const lineupBones*>(c.get());
    // A hidden figure, such as one being dragged, covers nothing.
    if (!other || other == this || !other->isVisible() || !drawnOver(*other, *this)) continue;
    if (const auto b = other->bodyOnScreen(); b && b->contains(world)) return false;
  }
  return true;
}

void lineupBones::initTouch() {
  heroBonseProBar::initTouch();
  setTouchEnabled(true);
  std::weak_ptr<engine::Node> weak = weak_from_this();
  addTouchEventListener([weak](engine::ui::Widget&, engine::ui::TouchEventType type) {
    if (auto self = std::static_pointer_cast<lineupBones>(weak.lock())) self->onTouch(type);
  });
  // Runs after the bars and the touch listener are in place. The copy keeps the function alive if
  // it replaces initBack_ while running.
  if (initBack_) {
    auto fn = initBack_;
    fn(*this);
  }
}

void lineupBones::down() {
  // The figure stays on the grid while the light plays and must not be picked up again meanwhile.
  setTouchEnabled(false);
  // The icon hangs on the grid, not on the figure, so it would stay behind when the figure goes.
  removeMoveIcon();
  heroBonseProBar::down();
}

engine::Vec2 lineupBones::toGrid(engine::Vec2 world) const {
  const engine::Node* grid = getParent();
  return grid ? grid->convertToNodeSpace(world) : world;
}

void lineupBones::onTouch(engine::ui::TouchEventType type) {
  using T = engine::ui::TouchEventType;
  auto keep = ptr();  // the events below may take this figure off the grid
  switch (type) {
    case T::Began:
      pressPoint_ = toGrid(getTouchBeganPosition());
      // Cleared on each press, so a cancel without any move finds no end point from an earlier
      // drag.
      touchEndPoint_.reset();
      dragged_ = false;
      if (!moveIcon_) addMoveIcon(pressPoint_);
      setVisible(false);
      break;
    case T::Moved:
      dragged_ = true;
      // The screen point is kept for the play area test, the grid point for the drop.
      lastWorld_ = getTouchMovePosition();
      touchEndPoint_ = toGrid(lastWorld_);
      moveMoveIcon(*touchEndPoint_);
      break;
    case T::Ended: {
      setVisible(true);
      removeMoveIcon();
      // The figure is already visible again, so stopping here leaves it in its slot with nothing
      // posted.
      if (lineupIconMoving()) break;
      const engine::Vec2 at = toGrid(getTouchEndPosition());
      // Passing kTapSlack on one axis is enough for a drop. A wobble within it on both axes still
      // counts as a tap and takes the hero off.
      if (dragged_ && (std::fabs(at.x - pressPoint_.x) > kTapSlack || std::fabs(at.y - pressPoint_.y) > kTapSlack)) {
        dragged_ = false;
        postMoveEnd(at);
      } else {
        takeOff();
      }
      break;
    }
    case T::Canceled:
      setVisible(true);
      removeMoveIcon();
      // A flight or the first pass is under way: a landing icon must find
      // the grid as it left it, so the figure only goes back to its slot.
      if (lineupIconMoving()) break;
      // A press cancelled before any move changes nothing.
      if (!touchEndPoint_) break;
      // A drag cancelled outside the play area takes the hero off; inside, it counts as a drop at
      // the last point.
      if (!onPlayArea(lastWorld_)) takeOff();
      else postMoveEnd(*touchEndPoint_);
      break;
  }
}

void lineupBones::postMoveEnd(engine::Vec2 gridPoint) {
  if (ObjNotificationM)
    ObjNotificationM->postEvent(LINE_UP_MOVE_ICON_END,
                                EventData{{"point", lineupPayload::pointJson(gridPoint)}, {"idx", idx_}});
}

void lineupBones::takeOff() {
  // Read before the event goes out, since a listener may take the figure off the grid and its
  // place on the screen would be lost.
  const engine::Vec2 origin = convertToWorldSpace({0, 0});
  if (ObjNotificationM)
    ObjNotificationM->postEvent(LINEUP_SELECT_HERO_RMV,
                                EventData{{"id", heroID_},
                                          {"fmtValue", lineupPayload::slotJson(params_.fmtValue)},
                                          {"endPos", lineupPayload::pointJson({origin.x + kReturnShift, origin.y})}});
  // The list is told directly besides the event, and only while the open line-up record has one.
  if (LINEUP_DEF && LINEUP_DEF->SELHEROLSTCTRL) LINEUP_DEF->SELHEROLSTCTRL->rmvHero(heroID_, params_.fmtValue);
  setTouchEnabled(false);
  // Holds back releases on the other figures as well, because they test the same flag. This class
  // raises it but does not lower it.
  setLineupIconMoving(true);
}

void lineupBones::addMoveIcon(engine::Vec2 gridPoint) {
  // Without icon data or a grid no icon is made; the move and remove calls then do nothing.
  if (moveIcon_ || !iconData_) return;
  engine::Node* grid = getParent();
  if (!grid) return;
  moveIcon_ = lineupMovIcon::create(*iconData_);
  moveIcon_->setAnchorPoint({0.5f, 0.5f});
  moveIcon_->setPosition(gridPoint);
  grid->addChild(moveIcon_, kMoveIconZ);
}

void lineupBones::moveMoveIcon(engine::Vec2 gridPoint) {
  if (moveIcon_) moveIcon_->setPosition(gridPoint);
}

void lineupBones::removeMoveIcon() {
  if (!moveIcon_) return;
  moveIcon_->removeFromParent();
  moveIcon_.reset();
}

}  // namespace orv::app
