#include "app/uitab/lineup/selectHero/lineupMovIcon.h"

#include <cmath>

#include "app/effects/MyEffectM.h"
#include "app/uitab/lineup/LineupDef.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

std::shared_ptr<lineupMovIcon> lineupMovIcon::create(const LineupIconData& data, std::optional<int> mode) {
  return make<lineupMovIcon>(data, mode);
}

Vec2 lineupMovIcon::backTarget(Vec2 start, Vec2 end) {
  Vec2 d = end - start;
  float len = d.length();
  if (!(len > kMaxBackDistance)) return end;
  return start + d * (kMaxBackDistance / len);
}

void lineupMovIcon::movToAction(Flight flight) {
  callBack_ = std::move(flight.callBack);
  flying_ = true;
  setPosition(flight.startPos);
  std::weak_ptr<Node> self = weak_from_this();
  auto land = CallFunc::create([self] {
    if (auto n = std::dynamic_pointer_cast<lineupMovIcon>(self.lock())) n->land();
  });
  runAction(Sequence::create(
      Spawn::create(MoveTo::create(kFlight, flight.endPos), ScaleTo::create(kShrinkTime, kShrinkTo)), std::move(land)));
}

void lineupMovIcon::movBackAction(Flight flight) {
  callBack_ = std::move(flight.callBack);
  flying_ = true;
  setPosition(flight.startPos);
  std::weak_ptr<Node> self = weak_from_this();
  auto landIfAlive = [self] {
    if (auto n = std::dynamic_pointer_cast<lineupMovIcon>(self.lock())) n->land();
  };
  // The picture is drawn from the icon's own place on the screen.
  const Vec2 from = getParent() ? getParent()->convertToWorldSpace(flight.startPos) : flight.startPos;
  const Vec2 target = backTarget(flight.startPos, flight.endPos);
  const Vec2 worldTarget = getParent() ? getParent()->convertToWorldSpace(target) : target;
  const double distance = std::hypot(worldTarget.x - from.x, worldTarget.y - from.y);
  if (MyEffectM && distance > 0) MyEffectM->MoveOut(ptr(), worldTarget, kFlight, distance / kFlight, landIfAlive);
  else setVisible(false);
  // The picture may not be made (no scene running, nothing drawn): the
  // icon's own timer ends the flight then, so the lock never stays set.
  runAction(Sequence::create(DelayTime::create(kFlight), CallFunc::create(landIfAlive)));
}

void lineupMovIcon::land() {
  if (!flying_) return;
  flying_ = false;
  setLineupIconMoving(false);
  auto cb = std::move(callBack_);
  callBack_ = nullptr;
  auto keep = ptr();  // the callback may drop the last outside handle
  if (cb) cb();
  removeFromParent();
}

}  // namespace orv::app
