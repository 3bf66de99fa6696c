#include "app/uitab/uiBattle/UIBSingleArm.h"

#include "app/uitab/uiBattle/UIBArmM.h"
#include "base/Log.h"

namespace orv::app {

bool UIBSingleArm::initS(const std::shared_ptr<UIBArmM>& registry, const std::string& name, int id) {
  armM_ = registry;
  singleID_ = id;
  bool loaded = init(name);
  setSpeed(1.0f);
  return loaded;
}

void UIBSingleArm::setSpeed(std::optional<float> factor) {
  if (factor) speedScale_ = *factor;
  if (playable()) getAnimation().setSpeedScale(kAniFPS * speedScale_ / kAniFPSBattle);
}

bool UIBSingleArm::refused(const std::optional<std::string>& name, const char* stopLine, const char* nilLine) const {
  if (manualStopFlag_ && name != "die") {
    logInfo(stopLine);
    return true;
  }
  if (!name) {
    logError(nilLine);
    return true;
  }
  return false;
}

void UIBSingleArm::start(const std::string& name, int loops) {
  if (!playable()) return;
  holdPause_ = false;
  // Once for 0; a positive count repeats until the counter ends it.
  getAnimation().play(name, loops > 0 ? engine::ArmatureAnimation::kLoopForever : 0);
  setSpeed();
}

void UIBSingleArm::setCallback(engine::ArmatureAnimation::MovementEventCallback callback) {
  getAnimation().setMovementEventCallFunc(std::move(callback));
}

bool UIBSingleArm::play(std::optional<std::string> name, int loops, bool removeWhenDone, bool hideWhenDone,
                        EndFunc endCallback) {
  if (refused(name, "UIBSingleArm arm is manual stop", "UIBSingleArm play name nil")) return false;
  loopNum_ = loops;
  nextName_.reset();
  removeSelfFlag_ = removeWhenDone;
  hideFlag_ = hideWhenDone;
  endFunc_ = removeWhenDone || hideWhenDone ? std::move(endCallback) : nullptr;
  if (removeWhenDone || hideWhenDone) {
    // The callback lives in this armature's own animation and runs from its
    // step, which keeps the armature alive meanwhile.
    setCallback([this](engine::Armature*, engine::MovementEventType type, const std::string& movement) {
      if (type == engine::MovementEventType::START) return;
      if (--loopNum_ <= 0) finish(movement);
    });
  }
  // Otherwise a callback the caller set stays; one left from an earlier
  // counted play finds nothing to remove or hide.
  start(*name, loops);
  return true;
}

bool UIBSingleArm::playNext(std::optional<std::string> name, int loops, std::optional<std::string> nextName,
                            int nextLoops, bool removeWhenDone, bool hideWhenDone) {
  if (refused(name, "arm is manual stop", "play name nil")) return false;
  loopNum_ = loops;
  nextName_ = nextName ? nextName : name;
  nextLoopNum_ = nextLoops;
  removeSelfFlag_ = removeWhenDone;
  hideFlag_ = hideWhenDone;
  endFunc_ = nullptr;
  setCallback([this](engine::Armature*, engine::MovementEventType type, const std::string&) {
    if (type == engine::MovementEventType::START) return;
    if (--loopNum_ > 0 || !nextName_) return;
    std::string next = *nextName_;
    nextName_.reset();
    play(next, nextLoopNum_, removeSelfFlag_, hideFlag_);
  });
  start(*name, loops);
  return true;
}

void UIBSingleArm::finish(const std::string& movement) {
  // The end callback may replace the movement or remove the armature; keep
  // it alive and decide on what was asked when the movement started.
  auto self = std::static_pointer_cast<UIBSingleArm>(ptr());
  bool remove = removeSelfFlag_, hide = hideFlag_;
  EndFunc fn = std::move(endFunc_);
  endFunc_ = nullptr;
  if (fn) fn(*this, movement);
  if (remove) {
    removeSelfArm();
  } else if (hide) {
    setVisible(false);
    stop();
  }
}

bool UIBSingleArm::setMovementEventCallFunc(engine::ArmatureAnimation::MovementEventCallback callback) {
  if (manualStopFlag_) {
    logInfo("arm is manual stop");
    return false;
  }
  setCallback(std::move(callback));
  return true;
}

void UIBSingleArm::removeSelfArm() {
  auto self = std::static_pointer_cast<UIBSingleArm>(ptr());
  if (auto registry = armM_.lock()) registry->removeSelf(singleID_);
  removeFromParent();
}

void UIBSingleArm::stop() {
  if (playable()) getAnimation().stop();
}

void UIBSingleArm::pause() {
  if (playable()) getAnimation().pause();
}

void UIBSingleArm::resume() {
  if (playable() && !holdPause_) getAnimation().resume();
}

void UIBSingleArm::holdPause() {
  holdPause_ = true;
  pause();
}

void UIBSingleArm::releasePause() {
  holdPause_ = false;
  resume();
}

std::string UIBSingleArm::getCurrentMovementID() {
  return playable() ? getAnimation().getCurrentMovementID() : std::string();
}

// A pose drops what an earlier play left pending (its removal, hiding or
// follow-up) but keeps a callback the owner set, such as a body's own
// cycle handler.
void UIBSingleArm::dropPending() {
  loopNum_ = 0;
  nextName_.reset();
  removeSelfFlag_ = false;
  hideFlag_ = false;
  endFunc_ = nullptr;
}

void UIBSingleArm::gotoAndPauseIn(const std::string& movement, int frame) {
  if (!playable() || !getAnimation().hasMovement(movement)) return;
  dropPending();
  getAnimation().play(movement, 0);
  setSpeed();
  getAnimation().gotoAndPause(frame);
  holdPause_ = true;
}

void UIBSingleArm::gotoHurtAndPause(int frame) { gotoAndPauseIn("hurt2_3", frame); }

void UIBSingleArm::gotoStandAndPause(int frame) { gotoAndPauseIn("stand", frame); }

void UIBSingleArm::resumeByPause() {
  dropPending();
  holdPause_ = false;
  start("stand", kMaxLoopNum);
  resume();
}

}  // namespace orv::app
