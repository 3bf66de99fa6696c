/*
 * Fills the page with two fixed dwarves at 22% and 78% of its width and schedules a repeating run
 * that sends a new one across. The mine type picks the animations and the running direction.
 * stop() ends the schedule, empties the layout and takes it off its parent.
 */
#include "app/uitab/mine/mineInfo/mineDwarves.h"

#include <string>

#include "app/common/MyArm.h"
#include "base/OwnRandom.h"
#include "engine/actions/Actions.h"

namespace orv::app::mineUi {

using namespace engine;

namespace {

constexpr float kGroundY = 40;
constexpr float kRunnerY = 30;

}  // namespace

mineDwarves::mineDwarves(int mineType) : mineType_(mineType) {}

std::shared_ptr<mineDwarves> mineDwarves::create(int mineType, Size size) {
  auto d = make<mineDwarves>(mineType);
  d->build(size);
  return d;
}

void mineDwarves::build(Size size) {
  setContentSize(size);
  setAnchorPoint({0, 0});
  const bool gold = mineType_ != 2;
  digger_ = MyArm::newArm(std::string(kArmature), std::string(kDir));
  digger_->setScale(kScale);
  digger_->setPosition(size.width * 0.22f, kGroundY);
  digger_->play(gold ? "stand1_1" : "stand2_2", 1);
  addChild(digger_);
  sleeper_ = MyArm::newArm(std::string(kArmature), std::string(kDir));
  sleeper_->setScale(-kScale, kScale);  // mirrored
  sleeper_->setPosition(size.width * 0.78f, kGroundY);
  sleeper_->play("sleep", 1);
  addChild(sleeper_);

  // below(8) gives 0 to 7, so the delay is 1 to 8 whole seconds.
  delay_ = static_cast<int>(kMinDelay + mineDwarfRandom().below(kMaxDelay - kMinDelay + 1));
  schedule(guarded(life_, [this](float) { run(); }), kRunEvery, kRunKey, -1, delay_);
}

void mineDwarves::run() {
  const Size size = getContentSize();
  const bool gold = mineType_ != 2;
  auto runner = MyArm::newArm(std::string(kArmature), std::string(kDir));
  // Both ends lie 40 points outside the page: at a width of 960 a gold runner goes from -40 to
  // 1000.
  const float from = gold ? -40.0f : size.width + 40;
  const float to = gold ? size.width + 40 : -40.0f;
  if (gold) runner->setScale(kScale);
  else runner->setScale(-kScale, kScale);
  runner->setPosition(from, kRunnerY);
  runner->play(gold ? "run_1" : "run_2", 1);
  addChild(runner, 1);
  // runner_ is weak, so it reads as null once RemoveSelf has taken the runner off the page.
  runner->runAction(Sequence::create(MoveTo::create(kRunSeconds, {to, kRunnerY}), RemoveSelf::create()));
  runner_ = runner;
  ++runs_;
}

void mineDwarves::stop() {
  // Reset first, so that a run still due finds its guard gone and adds no runner.
  life_.reset();
  if (isScheduled(kRunKey)) unschedule(kRunKey);
  removeAllChildren();
  digger_.reset();
  sleeper_.reset();
  runner_.reset();
  removeFromParent();
}

Random& mineDwarfRandom() {
  static OwnRandom r("mineDwarves");
  return r.get();
}

}  // namespace orv::app::mineUi
