/*
 * Builds one or two copies of an armature from a single factory and starts each on the host,
 * leaving every copy to remove itself when its movement completes.
 */
#include "app/uitab/common/equip/SuccessEffect.h"

#include "app/common/GlobalDefine.h"
#include "app/uitab/common/effect/BaseEffectFactory.h"
#include "base/Log.h"
#include "engine/armature/Armature.h"

namespace orv::app {

void playSuccessCopies(engine::Node& host, engine::Vec2 at, const std::string& set, const std::string& dir,
                       const SuccessCopy& behind, const std::optional<SuccessCopy>& front) {
  BaseEffectFactory factory({dir + set + ".png", dir + set + ".plist", dir + set + ".xml", set});
  // The front copy is optional and becomes a null entry that the loop skips.
  for (const SuccessCopy* copy : {&behind, front ? &*front : nullptr}) {
    if (!copy) continue;
    auto arm = factory.build();
    if (arm->isPlaceholder()) {
      logInfo("success effect %s: no animation data; nothing played", set.c_str());
      return;
    }
    arm->setAnchorPoint({0.5f, 0.5f});
    arm->setPosition(at);
    // The callback lives in the copy's own animation and removes only the copy.
    arm->getAnimation().setMovementEventCallFunc(
        [](engine::Armature* a, engine::MovementEventType type, const std::string&) {
          if (type == engine::MovementEventType::COMPLETE && a) a->removeFromParent();
        });
    host.addChild(arm, copy->zOrder);
    arm->getAnimation().play(copy->movement, 0);
    // Scales playback to a rate of 24: an AniFPS of 60 would give 0.4.
    arm->getAnimation().setSpeedScale(24.0f / AniFPS);
  }
}

}  // namespace orv::app
