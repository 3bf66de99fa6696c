/*
 * Puts a status's ground armature on the move layer and later ends it. init makes its checks
 * before it stores anything, so a refused new object holds no armature and clr does nothing.
 */
#include "app/uitab/uiBattle/UIBSceneBuff.h"

#include "base/Log.h"

namespace orv::app {

std::string UIBSceneBuff::movement(int part) const {
  return "buff_" + std::to_string(buffID_) + "_" + std::to_string(part);
}

bool UIBSceneBuff::init(const std::shared_ptr<UIBArmM>& armM, const std::shared_ptr<engine::Node>& moveLayer,
                        int status, int idx, battle::BPos pos) {
  if (!armM || !moveLayer) return false;
  // The name of the art comes from the checked number alone.
  if (status < kMinStatus || status > kMaxStatus) {
    logError("UIBSceneBuff: ground effect %d has status %d, outside %d to %d; not shown", idx, status, kMinStatus,
             kMaxStatus);
    return false;
  }
  if (!pos.finite()) {
    logError("UIBSceneBuff: ground effect %d has no finite point; not shown", idx);
    return false;
  }
  buffID_ = status;
  idx_ = idx;
  // Status 73 given at (100, 40) is kept and drawn at (568, 150).
  pos_ = status == kMidFieldStatus ? kMidField : pos;
  buffArm_ = armM->createArm(kFolder, "buff_" + std::to_string(status));
  buffArm_->setPosition(static_cast<float>(pos_.x), static_cast<float>(pos_.y));
  moveLayer->addChild(buffArm_, -1);
  // movement() reads buffID_, so that is set first; status 5 plays buff_5_1 once, then loops
  // buff_5_2.
  buffArm_->playNext(movement(1), 0, movement(2), UIBSingleArm::kMaxLoopNum);
  return true;
}

void UIBSceneBuff::clr() {
  if (!buffArm_) return;
  // Art without the end movement would never end: it goes at once.
  if (buffArm_->getAnimation().hasMovement(movement(3))) buffArm_->play(movement(3), 0, true);
  else buffArm_->removeSelfArm();
  // The end movement plays on without this pointer, and a second clr finds nothing to do.
  buffArm_.reset();
}

}  // namespace orv::app
