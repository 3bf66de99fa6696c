#include "app/uitab/common/effect/BaseEffectFactory.h"

#include "base/Log.h"
#include "engine/armature/ArmatureDataManager.h"

namespace orv::app {

BaseEffectFactory::BaseEffectFactory(const Params& p) : name_(p.name) {
  if (!p.plist) logError("BaseEffect params.plist == nil!");
  if (!p.png) logError("BaseEffect params.png == nil!");
  if (!p.xml) logError("BaseEffect params.xml == nil!");
  if (!p.name) logError("BaseEffect params.name == nil!");
  // Without the description there is nothing to register; a missing picture
  // or atlas only makes the bones draw placeholders.
  if (p.xml) engine::ArmatureDataManager::getInstance().addArmatureFileInfo(p.png.value_or(""), p.plist.value_or(""), *p.xml);
}

std::shared_ptr<engine::Armature> BaseEffectFactory::build() const {
  if (!name_) return engine::Armature::create();
  return engine::Armature::create(*name_);
}

}  // namespace orv::app
