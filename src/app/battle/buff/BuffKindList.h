#pragma once
// Registers a list of kinds, each under its own HStatusId.
#include <memory>

#include "app/battle/buff/BBuffRegistry.h"

namespace orv::app::battle {

template <class Kind>
std::unique_ptr<BBuff> makeBuffKind() {
  return std::make_unique<Kind>();
}

template <class... Kinds>
void addBuffKinds(BBuffRegistry& registry) {
  (registry.add(Kinds::HStatusId, &makeBuffKind<Kinds>), ...);
}

}  // namespace orv::app::battle
