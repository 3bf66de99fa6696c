/*
 * Drives one projectile's armature from the engine's steps. init checks the input, creates the
 * node and calls place, which picks between a stretched beam, a self-running arc and a straight
 * tween of one logic frame. changePos records each new step and normally calls place again, and
 * clr lets the node go. A null flyItem_ marks a projectile with nothing to draw, so later steps
 * and a second clr return at once.
 */
#include "app/uitab/uiBattle/UIBattleFlyItem.h"

#include <algorithm>
#include <cmath>

#include "app/battle/BDefine.h"
#include "app/battle/BFunc.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using battle::BPos;

namespace {

engine::Vec2 vecOf(const BPos& p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

constexpr float kArcTilt = 45.0f;

}  // namespace

// The height depends on the distance band: 150 gives 100, 300 gives 300 / 400 * 200 = 150, and 450
// gives 450 / 900 * 200 = 100.
double UIBattleFlyItem::arcHeight(double d) {
  if (d < 200) return 100;
  if (d < 400) return d / 400 * 200;
  return d / 900 * 200;
}

std::string UIBattleFlyItem::movement(const char* suffix) const { return bdef::flyArmName(flyType_) + suffix; }

bool UIBattleFlyItem::init(const std::shared_ptr<UIBArmM>& armM, const std::shared_ptr<engine::Node>& moveLayer,
                           int id, int flyType, BPos sPos, BPos ePos, BPos, int reachNeedCNum) {
  // Every check comes before the first member is written, so a refused call on a fresh object
  // leaves flyItem_ null.
  if (!armM || !moveLayer) return false;
  // The art's name comes from the checked kind alone.
  auto kind = bdef::flyKind(flyType);
  if (!kind) {
    logError("UIBattleFlyItem: projectile %d has kind %d, outside %d to %d; not shown", id, flyType,
             bdef::kMinFlyType, bdef::kMaxFlyType);
    return false;
  }
  if (!sPos.finite() || !ePos.finite()) {
    logError("UIBattleFlyItem: projectile %d has no finite start or end; not shown", id);
    return false;
  }
  id_ = id;
  flyType_ = flyType;
  kind_ = *kind;
  // At least one frame, because startArc multiplies the frame interval by this count and zero
  // would leave the arc no duration.
  reachNeedCNum_ = std::clamp(reachNeedCNum, 1, kMaxReachFrames);
  sPos_ = initStartPos_ = sPos;
  ePos_ = initEndPos_ = ePos;
  nPos_ = lastPos_ = sPos;

  flyItem_ = armM->createArm(kFolder, bdef::flyArmName(flyType));
  if (sPos.x > ePos.x) flyItem_->setScaleX(-flyItem_->getScaleX());
  moveLayer->addChild(flyItem_);
  flyItem_->setPosition(vecOf(sPos));
  place(true);
  // Two-stage art flies on its "_2" movement and keeps "_3" for clr.
  std::string flight = kind_.twoStage ? movement("_2") : bdef::flyArmName(flyType);
  if (!flyItem_->getAnimation().hasMovement(flight)) flight = UIBArmM::kPlaceholderName;
  flyItem_->play(flight, UIBSingleArm::kMaxLoopNum);
  return true;
}

void UIBattleFlyItem::place(bool creating) {
  rad_ = static_cast<float>(-battle::getPointDeg(sPos_, ePos_));
  if (!kind_.noRotate) flyItem_->setRotation(rad_);
  // The last step's tween has to stop first, or two moves would pull at the node together.
  if (action_) flyItem_->stopAction(action_);
  action_ = {};

  if (kind_.stretch) {
    // Anchored at its left middle, the beam grows away from the start point. Art 200 wide over a
    // distance of 500 gets scale 2.5, or -2.5 when the target lies to the left. The length is at
    // least 1, so the beam never collapses to zero.
    flyItem_->setAnchorPoint({0, 0.5f});
    flyItem_->setPosition(vecOf(initStartPos_));
    const BPos to = kind_.stretchToEnd ? initEndPos_ : nPos_;
    const double length = std::max(1.0, battle::getPointDis(initStartPos_, to));
    const float width = flyItem_->getContentSize().width;
    float sx = width > 0 ? static_cast<float>(length / width) : static_cast<float>(length);
    if (initStartPos_.x > to.x) sx = -sx;
    flyItem_->setScaleX(sx);
  } else if (kind_.curve) {
    if (creating) startArc();
  } else {
    const double t = battle::BattleLogicFrameInteval;
    if (kind_.noRotate) {
      action_ = flyItem_->runAction(engine::MoveTo::create(t, vecOf(nPos_)));
    } else {
      action_ = flyItem_->runAction(
          engine::Spawn::create(engine::MoveTo::create(t, vecOf(nPos_)), engine::RotateTo::create(t, rad_)));
    }
  }
  // A lower y gets a higher order: with a base of 380, y 100 gives 280 and is drawn over y 120,
  // which gives 260.
  flyItem_->setLocalZOrder(bdef::kFlyItemLayerBase - static_cast<int>(std::lround(nPos_.y)));
}

void UIBattleFlyItem::startArc() {
  // While this is set, changePos leaves the node's position to the arc; the callback at the end of
  // the sequence clears it.
  noMovePro_ = true;
  const bool leftward = initStartPos_.x > initEndPos_.x;
  flyItem_->setRotation(leftward ? -kArcTilt : kArcTilt);
  hight_ = arcHeight(battle::getPointDis(initStartPos_, initEndPos_));
  const double t = battle::BattleLogicFrameInteval * reachNeedCNum_;
  action_ = flyItem_->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::JumpTo::create(t, vecOf(initEndPos_), static_cast<float>(hight_), 1),
                            engine::RotateTo::create(t, leftward ? kArcTilt : -kArcTilt)),
      engine::CallFunc::create(guarded(alive_, [this] {
        noMovePro_ = false;
        action_ = {};
      }))));
}

void UIBattleFlyItem::changePos(BPos sPos, BPos ePos, BPos nPos, double, int dir) {
  if (!flyItem_) return;
  if (!sPos.finite() || !ePos.finite() || !nPos.finite()) {
    logError("UIBattleFlyItem: a step of projectile %d has a point that is not finite; dropped", id_);
    return;
  }
  lastPos_ = nPos_;
  sPos_ = sPos;
  ePos_ = ePos;
  nPos_ = nPos;
  // The points above are already stored, so clr can still end at the newest position in mid-arc.
  if (noMovePro_) {
    flyItem_->setLocalZOrder(bdef::kFlyItemLayerBase - static_cast<int>(std::lround(nPos_.y)));
    return;
  }
  // A step whose tween has not finished snaps to where it should be.
  flyItem_->setPosition(vecOf(lastPos_));
  if (dir == 1 || dir == -1) flyItem_->setScaleX(std::fabs(flyItem_->getScaleX()) * static_cast<float>(dir));
  place(false);
}

void UIBattleFlyItem::clr() {
  if (!flyItem_) return;
  // The arc's landing callback is guarded by this token and must not touch the object after the
  // projectile has ended.
  alive_.reset();
  const std::string end = movement("_3");
  if (kind_.twoStage && flyItem_->getAnimation().hasMovement(end)) {
    // A tween still running would carry the node away from the point where the end movement plays.
    flyItem_->stopAllActions();
    flyItem_->setPosition(vecOf(nPos_));
    flyItem_->setRotation(0);
    flyItem_->play(end, 0, true);
  } else {
    flyItem_->removeSelfArm();
  }
  flyItem_.reset();
  action_ = {};
}

}  // namespace orv::app
