#pragma once
// Registers a list of kinds, each under its own HStatusId.
#include <memory>
#include <type_traits>

#include "app/battle/buff/BBuffRegistry.h"

namespace orv::app::battle {

template <class Kind>
std::unique_ptr<BBuff> makeBuffKind() {
  auto made = std::make_unique<Kind>();
  // A kind that overrides no end test along its bases ends by its time
  // alone: the type of the member pointer names the class that declares it.
  if constexpr (std::is_same_v<decltype(&Kind::endNotTimeCond), bool (BBuff::*)()>) made->endsByTimeOnly();
  return made;
}

template <class... Kinds>
void addBuffKinds(BBuffRegistry& registry) {
  (registry.add(Kinds::HStatusId, &makeBuffKind<Kinds>), ...);
}

}  // namespace orv::app::battle
