/*
 * Hangs a looping light on up to two named bones of a figure and remembers each pairing, so the
 * lights can be started again later. The attaching step fixes the movement name and fills the list
 * first, because the restart it ends with reads both.
 */
#include "app/common/AwakenLight.h"

#include <algorithm>

#include "app/common/GameplayConstants.h"
#include "app/common/GlobalDefine.h"
#include "engine/armature/Bone.h"

namespace orv::app {

// Star 8 gives min(8 - 5, 5) = 3, and star 12 gives 7, capped to 5.
int AwakenLight::stepOf(int star) { return star < kFirstStar ? 0 : std::min(star - (kFirstStar - 1), kLastStep); }

std::string AwakenLight::movementOf(int step) { return std::string(kArmature) + "_" + std::to_string(step); }

void AwakenLight::attach(engine::Armature& figure, int star, float speed) {
  const int step = stepOf(star);
  if (step == 0 || figure.isPlaceholder()) return;
  movement_ = movementOf(step);
  for (const char* name : {"awaken", "awaken2"}) {
    engine::Bone* bone = figure.getBone(name);
    if (!bone) continue;
    auto arm = MyArm::newArm(std::string(kArmature), std::string(kFolder));
    arm->setSpeed(speed);
    arm->setLocalZOrder(MAXPRIORITY);
    // A bone with no picture of its own takes the light as its first display.
    const int display = std::min(kDisplay, bone->getDisplayCount());
    bone->addDisplay(arm, display);
    lights_.push_back({bone->ptr(), arm, display});
  }
  restart();
}

void AwakenLight::restart() {
  for (const Light& l : lights_) {
    // The bone is held weakly, so one destroyed since attaching is skipped.
    auto bone = std::dynamic_pointer_cast<engine::Bone>(l.bone.lock());
    if (!bone) continue;
    bone->changeDisplayWithIndex(l.display, true);
    bone->setVisible(true);
    l.arm->setVisible(true);
    l.arm->play(movement_, MaxLoopNum);
  }
}

}  // namespace orv::app
