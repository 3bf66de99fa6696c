/*
 * Plays a figure's show act as a queue of steps moved on by the armature's movement events. start
 * picks a set, fills the queue and installs the callback; the end of the awaited movement starts
 * the next step, and finish or cancel takes the callback off again. Body and twin are held weakly,
 * so an act does not keep a figure alive.
 */
#include "app/uitab/maincity/partner/PartnerShowAct.h"

#include "app/common/GameplayConstants.h"
#include "app/common/MyArm.h"

namespace orv::app {

namespace {

std::string showActSkill(int set, int n) { return "skill" + std::to_string(set) + "_" + std::to_string(n); }

bool showActHas(MyArm& arm, const std::string& movement) {
  return !arm.isPlaceholder() && arm.getAnimation().hasMovement(movement);
}

}  // namespace

bool PartnerShowAct::start(MyArm& body, MyArm* twin, std::function<void()> done) {
  cancel();
  int set = 0;
  // i counts the tries while k wraps from 4 to 1: with nextSet_ 3 the order is 3, 4, 1, 2.
  for (int i = 0, k = nextSet_; i < kSets; ++i, k = k % kSets + 1) {
    if (showActHas(body, showActSkill(k, 1)) || showActHas(body, showActSkill(k, 2)) ||
        showActHas(body, showActSkill(k, 3))) {
      set = k;
      break;
    }
  }
  usedSet_ = set;
  if (set == 0) return false;
  nextSet_ = set % kSets + 1;

  steps_.clear();
  for (int n = 1; n <= 3; ++n) {
    std::optional<std::string> effect;
    if (twin && showActHas(*twin, showActSkill(set, n + 3))) effect = showActSkill(set, n + 3);
    const bool present = showActHas(body, showActSkill(set, n));
    // A missing movement 1 still gets a step without a body movement, so that its effect plays
    // beside the standing loop.
    if (!present && n > 1) continue;
    // Movement 2 gets 1 + 4 = 5 steps, so a full set makes seven, and its effect starts anew with
    // each.
    const int plays = n == 2 ? 1 + MAX_PLAY_NUM : 1;
    for (int p = 0; p < plays; ++p)
      steps_.push_back({present ? std::optional<std::string>(showActSkill(set, n)) : std::nullopt, effect});
  }
  body_ = std::static_pointer_cast<MyArm>(body.shared_from_this());
  twin_ = twin ? std::static_pointer_cast<MyArm>(twin->shared_from_this()) : std::weak_ptr<MyArm>();
  done_ = std::move(done);
  step_ = 0;
  running_ = true;
  body.setCallBack(guarded(
      life_, [this](engine::Armature*, engine::MovementEventType type, const std::string& m) { onMovement(type, m); }));
  playStep();
  return true;
}

void PartnerShowAct::cancel() {
  if (!running_) return;
  running_ = false;
  life_.reset();
  if (auto body = body_.lock()) body->setCallBack(nullptr);
  if (auto twin = twin_.lock()) twin->setVisible(false);
  done_ = nullptr;
}

void PartnerShowAct::playStep() {
  auto body = body_.lock();
  if (!body) return cancel();
  if (step_ >= steps_.size()) return finish();
  const Step& s = steps_[step_];
  if (s.body) {
    waitingFor_ = *s.body;
    body->setSpeed(kBodySpeed);
    body->play(*s.body, 0);
  } else {
    waitingFor_ = kStand;  // the standing loop already plays
  }
  if (s.effect)
    if (auto twin = twin_.lock()) {
      twin->setSpeed(kEffectSpeed);
      twin->playAndHide(*s.effect, 0);
    }
}

void PartnerShowAct::onMovement(engine::MovementEventType type, const std::string& movement) {
  // Any type but START counts as the end, so the looping stand can release its step too.
  if (!running_ || type == engine::MovementEventType::START || movement != waitingFor_) return;
  ++step_;
  playStep();
}

void PartnerShowAct::finish() {
  running_ = false;
  auto body = body_.lock();
  if (body) {
    body->setCallBack(nullptr);
    body->setSpeed(kBodySpeed);
    body->play(std::string(kStand), MaxLoopNum);
  }
  // The handler runs last and from a local, with running_ already false: it may set the figure
  // running, and the cancel this causes returns at once.
  auto done = std::move(done_);
  done_ = nullptr;
  life_.reset();
  if (done) done();
}

}  // namespace orv::app
