/*
 * Walks a figure through its movements on armature events: a tap enters playAct, which repeats
 * stepOnce until a movement is left running with a callback, and that callback either calls
 * playAct again or returns the figure to its stand. playIndex_ carries the position from one tap
 * to the next, keepPlayNum_ counts replays and isPlaying_ holds off the built-in tap action
 * meanwhile. Callbacks hold the figure weakly, so a pending event does not keep it alive.
 */
#include "app/uitab/heroCard/heroArm.h"

#include <string>
#include <utility>
#include <vector>

#include "app/common/GlobalDefine.h"
#include "base/Log.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"

namespace orv::app {

namespace {

constexpr int kOverlayDisplay = 1;
// A tap area for a figure whose armature has no size (the placeholder).
constexpr float kFallbackW = 120, kFallbackH = 160;

bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// "skill1_2" -> "skill1_5": the effect movement of a skill phase.
std::optional<std::string> effectNameOf(const std::string& movement) {
  const size_t us = movement.find('_');
  if (us == std::string::npos) return std::nullopt;
  size_t end = us + 1;
  while (end < movement.size() && movement[end] >= '0' && movement[end] <= '9') ++end;
  // Only digits straight after the first underscore count: "skill1_x" yields nothing, and the
  // limit of three digits keeps stoi within int.
  if (end == us + 1 || end - us > 4) return std::nullopt;
  const int phase = std::stoi(movement.substr(us + 1, end - us - 1));
  return movement.substr(0, us) + "_" + std::to_string(phase + 3);
}

}  // namespace

heroArm::heroArm(int heroId, int star) : id_(heroId), star_(star) {}

// The touch panel needs a weak reference to the figure, which exists only once the object is
// shared, so setup runs here and not in the constructor. The armature comes first because the
// panel takes its size from it.
std::shared_ptr<heroArm> heroArm::create(int heroId, int star) {
  auto arm = engine::make<heroArm>(heroId, star);
  arm->MyArm::create("act_" + std::to_string(heroId), kHeroDir);
  arm->addTouchPanel();
  arm->play(std::string(kStand), kMaxLoopNum);
  arm->setAwakenArm(star);
  return arm;
}

std::weak_ptr<heroArm> heroArm::weakSelf() { return std::static_pointer_cast<heroArm>(ptr()); }

void heroArm::addTouchPanel() {
  engine::Size size = getContentSize();
  if (size.width <= 0 || size.height <= 0) size = {kFallbackW, kFallbackH};
  touchPanel_ = engine::ui::Layout::create();
  touchPanel_->setName("touchPanel");
  touchPanel_->setContentSize(size);
  touchPanel_->setAnchorPoint({0.5f, 0.5f});
  touchPanel_->setPosition(0, kTouchY);
  touchPanel_->setTouchEnabled(true);
  touchPanel_->setSwallowTouches(false);  // what lies beneath gets the touch too
  auto self = weakSelf();
  touchPanel_->addTouchEventListener([self](engine::ui::Widget&, engine::ui::TouchEventType t) {
    if (t != engine::ui::TouchEventType::Ended) return;
    if (auto me = self.lock()) me->onTap();
  });
  addChild(touchPanel_, kTouchZ);
}

void heroArm::setTouchEnabled(bool enabled) {
  if (touchPanel_) touchPanel_->setTouchEnabled(enabled);
}

void heroArm::setTouchEvent(std::function<void()> fn) { touchEvent_ = std::move(fn); }

void heroArm::setAnimation(std::shared_ptr<MyArm> effectFigure) {
  animation_ = effectFigure;
}

void heroArm::onTap() {
  if (touchEvent_) {
    auto fn = touchEvent_;  // the action may remove this figure
    fn();
    return;
  }
  // Guards the built-in sequence alone; a touch action set from outside runs even while a movement
  // plays.
  if (isPlaying_) return;
  passStandingMove();
  playAct();
}

void heroArm::passStandingMove() {
  // The figures list their standing loop among the moves a tap walks
  // through; starting it again on a figure that already stands shows the
  // player nothing, so the tap goes on to the move after it.
  if (isPlaceholder()) return;
  const std::vector<std::string> names = getAnimation().getMovementNames();
  const int count = static_cast<int>(names.size());
  const std::string now = getAnimation().getCurrentMovementID();
  // An index at or past count reads as 1, as it does in stepOnce. With two movements and the
  // figure standing in movement 1, each pass finds the same match, so the guard is what ends the
  // loop.
  for (int guard = 0; guard < count; ++guard) {
    const int next = playIndex_ < count ? playIndex_ : 1;
    if (next >= count || names[static_cast<size_t>(next)] != now) return;
    playIndex_ = next + 1;
  }
}

void heroArm::setAwakenArm(int star) {
  if (star <= 5) return;
  // A star of 7 gives level 2 and plays "awaken_2".
  const int level = star - 5;
  engine::ArmatureDataManager::getInstance().addArmatureFileInfo(std::string(kAwakenDir) + kAwaken + ".png",
                                                                 std::string(kAwakenDir) + kAwaken + ".plist",
                                                                 std::string(kAwakenDir) + kAwaken + ".xml");
  showOverlay(armAwaken1_, kAwakenBone1, level);
  showOverlay(armAwaken2_, kAwakenBone2, level);
  awakenLevel_ = level;
}

void heroArm::showOverlay(std::shared_ptr<MyArm>& arm, const char* boneName, int level) {
  engine::Bone* bone = getBone(boneName);
  if (!bone) return;  // a figure without the bone shows no overlay
  // arm refers to the member itself, so the overlay is made and attached once and later calls just
  // change its movement.
  if (!arm) {
    arm = MyArm::newArm(std::string(kAwaken), std::string(kAwakenDir));
    arm->setSpeed(kAwakenSpeed);
    bone->addDisplay(arm, kOverlayDisplay);
    arm->setLocalZOrder(MAXPRIORITY);
  }
  arm->play(std::string(kAwaken) + "_" + std::to_string(level), kMaxLoopNum);
  bone->changeDisplayWithIndex(kOverlayDisplay, true);
}

void heroArm::playAct() {
  setAwakenArm(star_);
  // A bounded loop instead of recursion: skipped movements run the next step
  // at once.
  const int count = isPlaceholder() ? 0 : getAnimation().getMovementCount();
  // Each skip raises playIndex_ and the wrap returns false: with five movements and playIndex_ at
  // 2, at most four passes run.
  for (int guard = 0; guard <= count + 1; ++guard)
    if (!stepOnce()) return;
  endSequence();
}

bool heroArm::stepOnce() {
  const int count = isPlaceholder() ? 0 : getAnimation().getMovementCount();
  if (count < 2) {
    // Nothing to play, or nothing to wrap around to: no event will come.
    endSequence();
    return false;
  }
  auto self = weakSelf();
  // The wrap plays movement 1 itself, so the next step continues at 2; movement 0 has no place in
  // the walk.
  if (playIndex_ >= count) {
    playIndex_ = 2;
    isPlaying_ = true;
    getAnimation().playWithIndex(1);
    getAnimation().setSpeedScale(getSpeed());
    setVisible(true);
    setDefaultCallback();
    return false;
  }
  const std::string name = getAnimation().getMovementNames().at(static_cast<size_t>(playIndex_));
  setMovementEventCallFunc(nullptr);
  getAnimation().playWithIndex(playIndex_);
  getAnimation().setSpeedScale(getSpeed());
  isPlaying_ = true;
  setVisible(false);
  ++playIndex_;
  if (has(name, "run") || has(name, "stand")) {
    setVisible(true);
    setDefaultCallback();
    return false;
  }
  if (!has(name, "skill")) return true;  // skipped
  playEffect(name);
  setVisible(true);
  if (has(name, "_2")) {
    setMovementEventCallFunc([self](engine::Armature*, engine::MovementEventType type, const std::string&) {
      if (type == engine::MovementEventType::START) return;
      auto me = self.lock();
      if (!me) return;
      // Stepping back undoes the advance made in stepOnce, so the same movement plays again. From
      // a count of 0 this gives four replays, five plays in all; the fifth completion leaves
      // playIndex_ on the next movement.
      if (me->keepPlayNum_ < MAX_PLAY_NUM) {
        --me->playIndex_;
        ++me->keepPlayNum_;
      }
      me->playAct();
    });
    return false;
  }
  if (has(name, "_3")) {
    setDefaultCallback();
    return false;
  }
  // effectNameOf maps phases 1 to 3 onto these names, so they are meant for the effect figure and
  // passed over here.
  if (has(name, "_4") || has(name, "_5") || has(name, "_6")) {
    setVisible(false);
    return true;
  }
  setMovementEventCallFunc([self](engine::Armature*, engine::MovementEventType type, const std::string&) {
    if (type == engine::MovementEventType::START) return;
    if (auto me = self.lock()) me->playAct();
  });
  return false;
}

void heroArm::playEffect(const std::string& movement) {
  const auto effect = effectNameOf(movement);
  if (!effect || !getAnimation().hasMovement(*effect)) return;
  auto fx = animation_.lock();
  if (!fx) {
    engine::Node* parent = getParent();
    if (!parent) return;  // nowhere to stand the effect figure
    fx = MyArm::newArm("act_" + std::to_string(id_), std::string(kHeroDir), true);
    fx->setPosition(getPositionX() + kEffectDx, getPositionY());
    parent->addChild(fx, kEffectZ);
    // Held weakly: the parent keeps it, and once it is gone the next skill effect makes another.
    animation_ = fx;
  }
  fx->playAndHide(*effect, 0);
}

void heroArm::setDefaultCallback() {
  keepPlayNum_ = 0;
  auto self = weakSelf();
  setMovementEventCallFunc([self](engine::Armature*, engine::MovementEventType type, const std::string&) {
    // START comes as the movement begins; acting on it would end the sequence at once.
    if (type == engine::MovementEventType::START) return;
    auto me = self.lock();
    if (!me) return;
    me->endSequence();
  });
}

void heroArm::endSequence() {
  keepPlayNum_ = 0;
  isPlaying_ = false;
  // Cleared before the stand starts, or its loop events would call back into here. playIndex_ is
  // left alone, so the next tap resumes the walk.
  setMovementEventCallFunc(nullptr);
  setVisible(true);
  play(std::string(kStand), kMaxLoopNum);
}

}  // namespace orv::app
