/*
 * Plays armature movements and counts their completions. Until create has run, plays, the callback
 * and the speed go into init_, moveCallFunc4init_ and speed4init_, and create applies them once
 * the node counts as loaded. After that, play and playNext pass through readyToPlay and start,
 * then install a movement callback that counts loopNum_ down and ends in finish or in the chained
 * movement. When the file set fails to load, the node still counts as loaded, but playable keeps
 * calls from reaching an animation without data.
 */
#include "app/common/MyArm.h"

#include "base/Log.h"
#include "engine/armature/ArmatureDataManager.h"

namespace orv::app {

std::shared_ptr<MyArm> MyArm::newArm(std::optional<std::string> name, std::optional<std::string> dir,
                                     std::optional<bool> initHide) {
  auto arm = engine::make<MyArm>();
  if (initHide) arm->initHide_ = *initHide;
  if (name && dir) arm->create(*name, *dir, arm->initHide_);
  return arm;
}

void MyArm::create(const std::string& name, const std::string& dir, bool initHide) {
  auto& manager = engine::ArmatureDataManager::getInstance();
  // A missing file set is logged once by the manager; the node stays empty
  // and ignores plays quietly.
  if (manager.addArmatureFileInfo(dir + name + ".png", dir + name + ".plist", dir + name + ".xml")) init(name);
  // Must be set before the calls below: with the flag still false, setCallBack, setSpeed and play
  // would store their arguments again instead of acting on them.
  initFlag_ = true;
  initHide_ = initHide;
  if (init_.hide || initHide_) setVisible(false);
  if (moveCallFunc4init_) setCallBack(moveCallFunc4init_);
  if (speed4init_) setSpeed(speed4init_);
  // The stored request is copied out and the members cleared before the replay, so nothing kept
  // from before loading is left behind to be applied twice.
  StoredPlay stored = init_;
  init_ = {};
  moveCallFunc4init_ = nullptr;
  speed4init_.reset();
  if (stored.name && stored.loops) {
    setVisible(true);
    if (stored.nextName) playNext(stored.name, stored.loops, stored.nextName, stored.nextLoops, stored.remove, stored.hide);
    else play(stored.name, stored.loops, stored.remove, stored.hide);
  }
}

void MyArm::start(const std::string& name, int loops) {
  // Once for 0; a positive count repeats the movement until the counter ends it.
  int engineLoop = loops > 0 ? engine::ArmatureAnimation::kLoopForever
                             : (loops == 0 ? 0 : engine::ArmatureAnimation::kLoopFileDefault);
  if (playable()) {
    getAnimation().play(name, engineLoop);
    getAnimation().setSpeedScale(speed_);
  }
}

void MyArm::finish(bool removeWhenDone, bool hideWhenDone) {
  // Removal wins when both flags are set, since a node taken from its parent needs no hiding.
  if (removeWhenDone) {
    removeFromParent();
  } else if (hideWhenDone) {
    setVisible(false);
    if (playable()) getAnimation().stop();
  }
}

bool MyArm::readyToPlay(StoredPlay request) {
  if (!initFlag_) {
    // Played once the file set is created.
    init_ = std::move(request);
    return false;
  }
  if (!request.name) {
    logInfo("play name nil");
    return false;
  }
  // A node created hidden is shown by its first valid play. The flag is then cleared, so later
  // plays leave the visibility as they find it.
  if (initHide_) {
    setVisible(true);
    initHide_ = false;
  }
  return true;
}

void MyArm::play(std::optional<std::string> name, std::optional<int> loops, bool removeWhenDone, bool hideWhenDone) {
  if (!readyToPlay(StoredPlay{name, loops, std::nullopt, std::nullopt, removeWhenDone, hideWhenDone})) return;
  loopNum_ = loops.value_or(0);
  start(*name, loopNum_);
  removeSelfFlag_ = removeWhenDone;
  hideFlag_ = hideWhenDone;
  if (!removeWhenDone && !hideWhenDone) return;
  // The callback lives in this armature's own animation and runs from its
  // step, which keeps the armature alive meanwhile.
  setMovementEventCallFunc([this](engine::Armature*, engine::MovementEventType type, const std::string&) {
    if (type == engine::MovementEventType::START) return;
    // With loops 0 the counter drops to -1 on the first completion, which also ends the play;
    // hence the test is <= 0 and not == 0.
    if (--loopNum_ <= 0) finish(removeSelfFlag_, hideFlag_);
  });
}

void MyArm::playNext(std::optional<std::string> name, std::optional<int> loops, std::optional<std::string> nextName,
                     std::optional<int> nextLoops, bool removeWhenDone, bool hideWhenDone) {
  if (!readyToPlay(StoredPlay{name, loops, nextName, nextLoops, removeWhenDone, hideWhenDone})) return;
  loopNum_ = loops.value_or(0);
  // Without a next name the same movement is played again, this time with nextLoops.
  nextName_ = nextName ? nextName : name;
  nextLoopNum_ = nextLoops.value_or(0);
  start(*name, loopNum_);
  removeSelfFlag_ = removeWhenDone;
  hideFlag_ = hideWhenDone;
  setMovementEventCallFunc([this](engine::Armature*, engine::MovementEventType type, const std::string&) {
    if (type == engine::MovementEventType::START) return;
    if (--loopNum_ > 0 || !nextName_) return;
    std::string next = *nextName_;
    // Cleared before play: when neither removal nor hiding is asked for, play leaves this callback
    // installed, and the empty name keeps it from chaining a second time. The name is copied first
    // because of this.
    nextName_.reset();
    play(next, nextLoopNum_, removeSelfFlag_, hideFlag_);
  });
}

void MyArm::playAndHide(std::optional<std::string> name, std::optional<int> loops) {
  if (!initFlag_) {
    init_ = StoredPlay{std::move(name), loops, std::nullopt, std::nullopt, false, true};
    return;
  }
  // An earlier playAndHide may have left the node hidden, and play by itself shows it only after a
  // hidden creation.
  setVisible(true);
  play(std::move(name), loops, false, true);
}

void MyArm::playAndRemove(std::optional<std::string> name, std::optional<int> loops) {
  if (!initFlag_) {
    init_ = StoredPlay{std::move(name), loops, std::nullopt, std::nullopt, true, false};
    return;
  }
  play(std::move(name), loops, true, false);
}

void MyArm::playNextAndHide(std::optional<std::string> name, std::optional<std::string> nextName,
                            std::optional<int> loops, std::optional<int> nextLoops) {
  playNext(std::move(name), loops, std::move(nextName), nextLoops, false, true);
}

void MyArm::playNextAndRemove(std::optional<std::string> name, std::optional<std::string> nextName,
                              std::optional<int> loops, std::optional<int> nextLoops) {
  playNext(std::move(name), loops, std::move(nextName), nextLoops, true, false);
}

void MyArm::setCallBack(MovementCallback fn) {
  if (!initFlag_) {
    moveCallFunc4init_ = std::move(fn);
    return;
  }
  // play with a remove or hide flag, and every playNext, use this same setter, so a callback meant
  // to stay has to be set after them.
  setMovementEventCallFunc(std::move(fn));
}

void MyArm::setMovementEventCallFunc(MovementCallback fn) { getAnimation().setMovementEventCallFunc(std::move(fn)); }

void MyArm::stop() {
  if (playable()) getAnimation().stop();
}

void MyArm::pause() {
  if (playable()) getAnimation().pause();
}

void MyArm::resume() {
  if (playable()) getAnimation().resume();
}

void MyArm::stopAndHide() {
  if (!initFlag_) return;
  stop();
  setVisible(false);
}

void MyArm::pauseAndHide() {
  if (!initFlag_) {
    init_.hide = true;
    return;
  }
  pause();
  setVisible(false);
}

void MyArm::resumeAndShow() {
  if (!initFlag_) {
    init_.hide = false;
    return;
  }
  resume();
  setVisible(true);
}

void MyArm::setSpeed(std::optional<float> s) {
  if (!initFlag_) {
    // An empty value needs no replay: create then skips setSpeed and speed_ keeps kDefaultSpeed.
    // After loading, start applies speed_ again with each movement, so the setting outlasts a
    // change of movement.
    speed4init_ = s;
    return;
  }
  speed_ = s.value_or(kDefaultSpeed);
  if (playable()) getAnimation().setSpeedScale(speed_);
}

std::optional<std::string> MyArm::getCurID() {
  if (!initFlag_) return std::nullopt;
  return getAnimation().getCurrentMovementID();
}

}  // namespace orv::app
