#include "app/uitab/lineup/upHero/herobBones.h"

#include <string>

#include "base/Log.h"

namespace orv::app {

void herobBones::doInit(HeroLook hero, bool immediate) {
  if (!immediate) logInfo("herobBones: hero %d is built at once; background loads come with the line-up", hero.id);
  hero_ = hero;
  setSpeed(kDefaultSpeed);
  MyArm::create("act_" + std::to_string(hero.id), kHeroDir, true);
  setVisible(false);
  built_ = true;
  if (initBackEvent_) {
    auto fn = initBackEvent_;  // the callback may replace itself
    fn(*this);
  }
}

void herobBones::up() {
  setVisible(true);
  play(std::string(kIdle), -1);
}

}  // namespace orv::app
