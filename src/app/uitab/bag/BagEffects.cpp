/*
 * Supplies armatures that start hidden and load after a short random delay, drawn from one
 * generator shared by all calls.
 */
#include "app/uitab/bag/BagEffects.h"

#include "app/common/GlobalHelpers.h"
#include "app/common/MyArm.h"
#include "base/OwnRandom.h"

namespace orv::app {

Random& bagEffectsRandom() {
  static OwnRandom r("bagEffects");
  return r.get();
}

// The upper bound 5 is excluded, so the longest delay is 0.04 s.
double bagEffectLoadDelay() { return 0.01 * static_cast<double>(randomRangOf(bagEffectsRandom(), 1, 5)); }

std::shared_ptr<MyArm> delayedBagEffect(const std::string& name, const std::string& dir) {
  auto arm = MyArm::newArm();
  arm->setVisible(false);
  // A strong capture would make the armature own itself through its schedule.
  std::weak_ptr<MyArm> weak = arm;
  arm->scheduleOnce(
      [weak, name, dir](float) {
        if (auto a = weak.lock()) a->create(name, dir, true);
      },
      bagEffectLoadDelay(), "bagEffect_load");
  return arm;
}

}  // namespace orv::app
